/*
 * Runs the statue screen in two ways: its picture fitting on a bare holder clip, and the whole
 * trip from a yard slide into the statue and back to a new yard. The trip sets uses and coins on
 * the profile, rebuilds the yard from it, slides the slider up and then steps the statue clip
 * frame by frame. On the way it notes the frame on which each sound plays and on which the
 * inventory grows. Cost, balance and inventory are read before the slide, because the screen
 * changes them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/StatueScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Clip.h"
#include "platform/Shape.h"

using bunyard::StatueScreen;

namespace {

// Adds up the counts of all kinds, so a growth shows the award before the test knows which kind
// the prize will be.
double pieces(const bunyard::UserData& u) {
    double n = 0;
    for (const auto& entry : u.furniInventory) n += entry.inInventory;
    return n;
}

}  // namespace

class StatueScreenTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }
};

TEST_F(StatueScreenTest, FurniturePicturesFitIntoFortySixUnitsAndStandOnTheHolder) {
    struct Case {
        double w, h;
        double shownW, shownH;
    };
    // The longer side decides the scale: 92 by 30 shrinks by 46/92 to 46 by 15. A picture that
    // already fits, 40 by 20, is not enlarged.
    for (const Case& c : std::vector<Case>{{92, 30, 46, 15}, {30, 92, 15, 46}, {60, 60, 46, 46}, {40, 20, 40, 20}}) {
        SCOPED_TRACE(std::to_string(c.w) + " by " + std::to_string(c.h));
        platform::Clip holder;
        auto picture = std::make_shared<platform::Clip>();
        auto box = std::make_shared<platform::Shape>();
        // The box starts at (10, -5), away from the picture's own origin, so the fit has to work
        // from the drawn bounds to centre it.
        box->fillRect(10, -5, c.w, c.h, 0x808080);
        picture->addChild(box);
        holder.addChild(picture);
        StatueScreen::fitFurniture(*picture);
        // Bounds taken in the holder's space include the scale and position that the fit gave the
        // picture.
        const platform::Rect b = picture->getBounds(&holder);
        EXPECT_NEAR(b.width, c.shownW, 1e-9);
        EXPECT_NEAR(b.height, c.shownH, 1e-9);
        // The position may be off by up to half a unit, while the size above must match almost
        // exactly.
        EXPECT_NEAR(b.x + b.width / 2, 0, 0.5) << "centred on the holder's x";
        EXPECT_NEAR(b.y + b.height, 0, 0.5) << "standing on its y";
    }
}

TEST_F(StatueScreenTest, TheStatueTakesItsCostGivesFurnitureOnFrame188AndWipesBackToANewYard) {
    // A fifth use costs 125; the balance is short of it, so it ends at 0.
    for (double uses : {0.0, 4.0}) {
        SCOPED_TRACE("after " + std::to_string(static_cast<int>(uses)) + " uses");
        user().statueUses = uses;
        user().totalCoins = uses == 0 ? 40 : 200;
        // Read before the run, since the award raises statueUses by one.
        const double cost = user().getCoinCostForStatue();
        const double coins = user().totalCoins;
        const double had = pieces(user());
        // The yard is built from the profile as it stands, so uses and coins have to be set before
        // this call.
        bunyard::StartingScreen* y = &rebuildYard(false);
        ASSERT_FALSE(y->shouldBlockStatue);
        ASSERT_TRUE(slide(0, -1));
        EXPECT_EQ(sliderTile(), std::make_pair(5, 3));
        ASSERT_TRUE(stepUntil([this] { return screen().statueScreen != nullptr; }, 120)) << "behind the wipe";
        EXPECT_FALSE(screen().startingScreen) << "the yard is gone";
        StatueScreen& s = *screen().statueScreen;
        // Every profile owns the whole prize pool: the prize is furniture.
        EXPECT_TRUE(s.giveFurniture);
        EXPECT_EQ(s.skinIndex, -1);
        ASSERT_FALSE(s.furniSKU.empty());
        EXPECT_EQ(s.clip->childAs<platform::Clip>("message")->currentFrame(), 3);
        EXPECT_EQ(s.scoutClip->symbolName(), "furni_" + s.furniSKU);
        EXPECT_TRUE(user().hasTrainedShrine);
        // The last expected sound falls on frame 200, so a shorter clip could not reach every cue.
        ASSERT_GT(s.clip->totalFrames(), 200);

        // Drops the sounds of the slide and the wipe, so the loop sees only those of the statue
        // clip.
        sound().clearCalls();
        std::map<std::string, int> soundFrame;
        int awardFrame = 0;
        int wipes = 0;
        const std::string sku = s.furniSKU;
        // The baseline for this one kind, taken before the clip reaches the award.
        const double skuHad = user().getFurniAmount(sku);
        while (screen().statueScreen && s.clip->currentFrame() < s.clip->totalFrames()) {
            const size_t seen = sound().calls().size();
            step(1);
            // Only calls added by this step are looked at: with 3 seen before, the scan starts at
            // index 3. Each new sound is filed under the frame the clip shows after the step, and
            // a repeated sound keeps its latest frame.
            for (size_t i = seen; i < sound().calls().size(); ++i)
                if (sound().calls()[i].kind == platform::SoundCall::Kind::Play) soundFrame[sound().calls()[i].name] = s.clip->currentFrame();
            // Zero means no award yet. Once the frame is set the sum is not taken again, so a
            // later change cannot move it.
            if (!awardFrame && pieces(user()) > had) awardFrame = s.clip->currentFrame();
        }
        EXPECT_EQ(awardFrame, 188);
        EXPECT_EQ(user().getFurniAmount(sku), skuHad + 1);
        EXPECT_EQ(user().totalCoins, coins - cost);
        EXPECT_EQ(user().statueUses, uses + 1);
        EXPECT_EQ(number(savedProfile(), "coins"), coins - cost) << "saved at the award";
        const std::map<std::string, int> expected = {
            {"statue_lever.wav", 20},       {"statue_opendoor.wav", 53},  {"statue_coinsfall.wav", 64},
            {"statue_closedoor.wav", 68},   {"statue_running.wav", 77},   {"grillrangers_statue4.wav", 77},
            {"statue_openmouth.wav", 191},  {"grillrangers_statuenewscout.wav", 200}};
        // Looking up a sound that did not play gives frame 0, which matches no expected frame and
        // so fails.
        for (const auto& [name, frame] : expected) EXPECT_EQ(soundFrame[name], frame) << name;

        // The clip stays on its last frame while the wipe covers; the wipe starts once.
        for (int i = 0; i < 5 && screen().statueScreen; ++i) {
            step(1);
            // The flag counts as 0 or 1, so this adds one for each of these frames on which it is
            // set.
            wipes += s.didStartTransition;
            EXPECT_EQ(s.clip->currentFrame(), s.clip->totalFrames());
        }
        EXPECT_TRUE(s.didStartTransition);
        ASSERT_TRUE(stepUntil([this] { return screen().statueScreen == nullptr; }, 120));
        ASSERT_TRUE(screen().startingScreen) << "a new yard";
        EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
        ASSERT_TRUE(screen().startingHUD);
        EXPECT_FALSE(screen().startingHUD->isShowingTally) << "no tally after the statue";
        EXPECT_GT(wipes, 0);
    }
}
