/*
 * Drives the lodge HUD inside a running game: the fixture sends the slider left out of the yard
 * and waits for a settled lodge room, so a test starts with a live HUD. Two tests change the
 * user's scout data and then call populateHUD, comparing the labels and button states that call
 * writes. The others step frames or press through the stage to check where the panels rest, how
 * the play button leads back to the yard and how the pause menu opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Format.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeHUD;
using tarnwick::ClipUtility;

namespace {

class LodgeHUDTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
        // The score opens the lodge house. It is set before the yard is rebuilt so that the new
        // yard takes it in; the slide to the left below needs that way open.
        user().totalScore = 10;
        rebuildYard(false);
        ASSERT_TRUE(slider().startSliding(-1, 0));
        ASSERT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().currentLodgeRoom->roomIsReady; }, 120));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so hud() can go without a
        // null check.
        ASSERT_TRUE(screen().lodgeHUD);
    }

    // Valid only while the screen holds a lodge HUD. Once the wipe may have removed it, ask
    // screen().lodgeHUD instead, as the play button test does.
    LodgeHUD& hud() { return *screen().lodgeHUD; }
    platform::Clip* button(int n) {
        return ClipUtility::childOf<platform::Clip>(hud().part("hud_lodge"), "button" + std::to_string(n));
    }
    std::string text(platform::DisplayObject* parent, const char* name) {
        auto* field = ClipUtility::childOf<platform::TextField>(parent, name);
        return field ? field->text() : "<none>";
    }
    std::string title() { return text(hud().part("hud_lodge"), "total_txt"); }
    // Presses and releases the pointer on a stage point where `node` takes the press; fails when
    // there is none.
    void tap(platform::DisplayContainer* node, bool andRelease = true) {
        const double w = stage().stageWidth(), h = stage().stageHeight();
        // Probes the stage in steps of three and takes the first point whose hit lies inside the
        // node, so spots covered by something else are passed over. A part thinner than the step
        // can slip between two probes.
        for (double y = 1; y < h; y += 3) {
            for (double x = 1; x < w; x += 3) {
                platform::DisplayObject* hit = stage().hitTest({x, y});
                if (!hit || !node->contains(hit)) continue;
                press(x, y);
                if (!andRelease) return;  // the stand-in menu closes on its first frame
                release(x, y);
                step(1);
                return;
            }
        }
        ADD_FAILURE() << "nowhere to press " << node->name();
    }
};

TEST_F(LodgeHUDTest, TitleLettersNamesAndTheShareOfScoutsHad) {
    const std::vector<double> skins = game().skinData->getSkinsInRoom(0);
    // Ownership is cleared first so that the share depends on the three scouts set below: 3 of 5
    // gives the 60% in the title.
    for (double s : skins) user().skinsOwned[static_cast<size_t>(s)] = 0;
    user().skinsOwned[static_cast<size_t>(skins[0])] = 1;
    user().skinsOwned[static_cast<size_t>(skins[2])] = 1;
    user().skinsOwned[static_cast<size_t>(skins[4])] = 1;
    // Slot 2 is both owned and worn, so it shows button_active, while the owned slots 0 and 4 show
    // button_choose.
    user().whichSkin = skins[2];
    hud().populateHUD(0);
    EXPECT_EQ(title(), "Room A - " + bunyard::UserData::defaultLodgeRoomNames[0] + ": 60%");
    const std::vector<std::string> shown = {"button_choose", "questionmark", "button_active", "questionmark", "button_choose"};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // All three state clips are looked at, because one left visible beside the right one would
        // be just as wrong.
        for (const char* state : {"button_active", "button_choose", "questionmark"})
            EXPECT_EQ(ClipUtility::childOf<platform::Clip>(button(n), state)->visible(), shown[static_cast<size_t>(n)] == state);
        EXPECT_EQ(button(n)->mouseEnabled(), shown[static_cast<size_t>(n)] == "button_choose") << "only owned, not worn, press";
    }
    hud().populateHUD(15);
    // With a start position of 0, rfind can match at the beginning alone, so this tests the prefix
    // and leaves the name and share open. Letters count from zero, which makes index 15 P.
    EXPECT_EQ(title().rfind("Room P - ", 0), 0u) << title();
    EXPECT_EQ(LodgeHUD::convertNumberToLetter(25), "Z");
    // Past Z the plain number comes back.
    EXPECT_EQ(LodgeHUD::convertNumberToLetter(26), "26");
}

TEST_F(LodgeHUDTest, StarsAndTheLockedTexts) {
    // One locked scout of each kind: a rank reward, a star scout and one given by neither.
    const bunyard::SkinData& skins = *game().skinData;
    const bunyard::GameData& data = *game().gameData;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        bool found = false;
        // Searches the catalogue room by room until a scout fits, so the test relies on no fixed
        // index.
        for (double room = 0; room < skins.getTotalRooms() && !found; ++room) {
            const std::vector<double> inRoom = skins.getSkinsInRoom(room);
            for (size_t n = 0; n < inRoom.size() && !found; ++n) {
                const double s = inRoom[n];
                const double rank = data.getSkinRank(s);
                // A rank counts only strictly between -1 and 999. Because this is tested before
                // the star check, a star scout that also has such a rank falls under kind 0.
                const bool isRank = rank > -1 && rank < 999;
                const bool fits = kind == 0 ? isRank : kind == 1 ? (!isRank && skins.isStarSkin(s)) : (!isRank && !skins.isStarSkin(s));
                if (!fits) continue;
                found = true;
                // Locking the scout makes its button show the questionmark clip, which holds the
                // rank_txt compared below.
                user().skinsOwned[static_cast<size_t>(s)] = 0;
                if (user().whichSkin == s) continue;
                hud().populateHUD(room);
                const std::string expected = kind == 0   ? "Rank " + platform::numToString(rank)
                                             : kind == 1 ? platform::numToString(skins.getSliderStarsRequired(s)) + " Stars"
                                                         : "Rank ???";
                EXPECT_EQ(text(ClipUtility::childOf<platform::Clip>(button(static_cast<int>(n)), "questionmark"), "rank_txt"), expected);
            }
        }
        if (!found) ADD_FAILURE() << "no scout of this kind in the catalogue";
    }
    // Stars of an owned scout.
    const std::vector<double> room0 = skins.getSkinsInRoom(0);
    user().skinsOwned[static_cast<size_t>(room0[1])] = 1;
    user().skinStars[static_cast<size_t>(room0[1])] = 2;
    // A worn scout shows button_active, so another is put on to keep slot 1 on button_choose,
    // whose stars are read next.
    if (user().whichSkin == room0[1]) user().whichSkin = room0[0];
    hud().populateHUD(0);
    auto* choose = ClipUtility::childOf<platform::Clip>(button(1), "button_choose");
    // With two stars, star1 and star2 stand on frame 2 and star3 on frame 1.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(ClipUtility::childOf<platform::Clip>(choose, "star" + std::to_string(k))->currentFrame(), k <= 2 ? 2 : 1);
}

TEST_F(LodgeHUDTest, PanelsSlideInAndTheHudGoesOnlyOnceOffScreenWithNoRoom) {
    // Sixty frames let the panels come to rest, and the comparisons then ask for the exact
    // targets.
    step(60);
    EXPECT_DOUBLE_EQ(hud().part("hud_lodge")->y(), hud().targetY);
    EXPECT_DOUBLE_EQ(hud().part("hud_top_right")->x(), hud().rightTargetX);
    EXPECT_DOUBLE_EQ(hud().part("bar")->y(), hud().barTargetY);
    // Hidden while a lodge room is current: it slides off but stays.
    hud().hideHUD();
    step(60);
    EXPECT_DOUBLE_EQ(hud().part("hud_lodge")->y(), hud().offscreenY);
    EXPECT_DOUBLE_EQ(hud().part("hud_top_left")->x(), hud().offscreenX);
    EXPECT_TRUE(screen().lodgeHUD);
}

TEST_F(LodgeHUDTest, ThePlayButtonWipesBackToTheYardAndRefusesFurtherPresses) {
    step(60);
    auto* play = ClipUtility::childOf<platform::Clip>(hud().part("hud_top_right"), "menu_btn");
    ASSERT_TRUE(play);
    tap(play);
    ASSERT_TRUE(screen().lodgeHUD);
    // The press clears canInteract at once, while the HUD itself stays until the wipe takes it
    // away.
    EXPECT_FALSE(hud().canInteract);
    auto* menu = ClipUtility::childOf<platform::Clip>(hud().part("hud_top_left"), "menu_btn");
    tap(menu);
    EXPECT_FALSE(game().menuScreen) << "no menu once the wipe has started";
    ASSERT_TRUE(stepUntil([this] { return !screen().lodgeHUD; }, 120));
    EXPECT_FALSE(screen().currentLodgeRoom);
    EXPECT_FALSE(screen().previousLodgeRoom);
    EXPECT_TRUE(screen().startingScreen);
}

TEST_F(LodgeHUDTest, TheMenuButtonOpensThePauseMenuInTheSettingsState) {
    auto* menu = ClipUtility::childOf<platform::Clip>(hud().part("hud_top_left"), "menu_btn");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->currentFrame(), 2);
    // Returns straight after the press, with no release and no frame stepped, so both checks read
    // the state that the press alone produced.
    tap(menu, false);
    EXPECT_TRUE(game().menuScreen);
    EXPECT_TRUE(game().isPaused);
}

}  // namespace
