/*
 * Opens, switches, closes and uses the popup that shows one scout in the lodge HUD. Most presses
 * go through the stage's hit testing, so the tests cover both which clip takes a press and what
 * the HUD then does. While the popup is open, swiping is held back and the menu type is "cancel";
 * closing restores both at once, though the popup still needs some frames to slide away. Its play
 * button puts the scout on, saves once and wipes back to the yard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/LodgeScout.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeHUD;
using tarnwick::ClipUtility;

namespace {

// The lodge entered with room 0's scouts 0, 1 and 3 owned and scout 0 worn.
class LodgeScoutPopupTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
        user().totalScore = 10;
        // Ownership and the worn scout are settled before the lodge is entered, so that room and
        // HUD are set up from them: scouts 1 and 3 stand in the room and scout 0 is worn.
        skins = game().skinData->getSkinsInRoom(0);
        for (double s : skins) user().skinsOwned[static_cast<size_t>(s)] = 0;
        for (size_t n : {0u, 1u, 3u}) user().skinsOwned[static_cast<size_t>(skins[n])] = 1;
        user().whichSkin = skins[0];
        rebuildYard(false);
        ASSERT_TRUE(slider().startSliding(-1, 0));
        ASSERT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().currentLodgeRoom->roomIsReady; }, 120));
        step(40);  // the panels have slid in
    }

    LodgeHUD& hud() { return *screen().lodgeHUD; }
    platform::Clip* popup() { return ClipUtility::childOf<platform::Clip>(hud().part("hud_lodge"), "popup"); }
    platform::Clip* button(int n) {
        return ClipUtility::childOf<platform::Clip>(hud().part("hud_lodge"), "button" + std::to_string(n));
    }
    // A stage point where a press reaches `node`, or where it reaches none of the HUD when `node`
    // is null (the play field).
    platform::Point pointOn(platform::DisplayContainer* node) {
        const double w = stage().stageWidth(), h = stage().stageHeight();
        for (double y = 1; y < h; y += 3) {
            for (double x = 1; x < w; x += 3) {
                platform::DisplayObject* hit = stage().hitTest({x, y});
                if (!hit) continue;
                // The conditional binds more loosely than &&, so both stage checks belong to the
                // null case: the hit must lie in the game stage and outside the HUD.
                if (node ? node->contains(hit) : game().gameStage->contains(hit) && !hud().clip->contains(hit))
                    return {x, y};
            }
        }
        // The failure is not fatal and a point is still returned, so tap goes on and presses at
        // the corner.
        ADD_FAILURE() << "nowhere to press " << (node ? node->name() : "the play field");
        return {0, 0};
    }
    void tap(platform::DisplayContainer* node) {
        const platform::Point p = pointOn(node);
        press(p.x, p.y);
        // A frame passes with the pointer held down, and another after the release.
        step(1);
        release(p.x, p.y);
        step(1);
    }
    std::string title() {
        auto* field = ClipUtility::childOf<platform::TextField>(popup(), "title_txt");
        return field ? field->text() : "<none>";
    }

    // Room 0's scouts in slot order: entry n belongs to button n.
    std::vector<double> skins;
};

TEST_F(LodgeScoutPopupTest, ButtonsOpenAndSwitchThePopupTheBackingKeepsItAndThePlayFieldClosesIt) {
    // Drops the sounds of the walk into the lodge, so that the single hit sound counted below
    // comes from this press.
    sound().clearCalls();
    tap(button(1));
    ASSERT_TRUE(hud().isShowingPopup);
    EXPECT_EQ(hud().popupSkinIndex, skins[1]);
    EXPECT_EQ(title(), game().skinData->getSliderTitle(skins[1]).value_or(""));
    EXPECT_TRUE(screen().preventSwiping);
    EXPECT_EQ(hud().menuType, "cancel");
    const std::vector<std::string> played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "slider_hitwall.wav"), 1);
    step(30);
    EXPECT_DOUBLE_EQ(popup()->y(), hud().popupTargetY);
    ASSERT_TRUE(hud().popupThumbBMP && hud().popupThumbBMP->bitmapData());
    EXPECT_GT(hud().popupThumbBMP->bitmapData()->width(), 0);

    tap(button(3));
    EXPECT_TRUE(hud().isShowingPopup) << "another scout's button switches it";
    EXPECT_EQ(hud().popupSkinIndex, skins[3]);
    {
        // Where the worn scout's button stands: it takes no press of its own.
        const platform::Rect r = button(0)->getBounds(&stage());
        // The middle is worked out from the button's bounds, because pointOn would report a
        // failure for a button that no press reaches.
        press(r.x + r.width / 2, r.y + r.height / 2);
        step(1);
        release(r.x + r.width / 2, r.y + r.height / 2);
        step(1);
    }
    // Closing leaves popupSkinIndex as it was, so the old value shows that no switch took place.
    EXPECT_EQ(hud().popupSkinIndex, skins[3]) << "the worn scout's button takes no press";
    EXPECT_FALSE(hud().isShowingPopup) << "so the press closes the popup";
    // A button brings the popup back even while it is still sliding away, unlike a click on a
    // scout standing in the room.
    tap(button(3));
    step(30);
    ASSERT_TRUE(hud().isShowingPopup);

    tap(ClipUtility::childOf<platform::Clip>(popup(), "bg"));
    EXPECT_TRUE(hud().isShowingPopup) << "the backing keeps it open";

    const auto tileBefore = sliderTile();
    tap(nullptr);
    EXPECT_FALSE(hud().isShowingPopup);
    EXPECT_FALSE(screen().preventSwiping);
    EXPECT_EQ(hud().menuType, "settings");
    // Long enough for a slide to show if the press had started one, and for the popup to come to
    // rest off screen.
    step(20);
    EXPECT_FALSE(slider().isMoving) << "the closing press never slides";
    EXPECT_EQ(sliderTile(), tileBefore);
    EXPECT_DOUBLE_EQ(popup()->y(), hud().popupOffscreenY);
}

TEST_F(LodgeScoutPopupTest, AScoutButtonPressedWhileTheSliderSlidesDoesNothing) {
    // Set by hand with no real slide, so the flag alone has to stop the press. It is cleared again
    // before the second tap, which must work.
    slider().isMoving = true;
    tap(button(1));
    slider().isMoving = false;
    EXPECT_FALSE(hud().isShowingPopup);
    tap(button(1));
    EXPECT_TRUE(hud().isShowingPopup);
}

TEST_F(LodgeScoutPopupTest, ClosingAcceleratesDownAndAStandingScoutOpensItOnlyOnceItHasLeft) {
    bunyard::LodgeRoom& room = *screen().currentLodgeRoom;
    // Scouts 1 and 3; the worn scout 0 does not stand in the room.
    ASSERT_EQ(room.scouts.size(), 2u);
    bunyard::LodgeScout& scout = *room.scouts.front();
    hud().showPopup(skins[1]);
    step(30);
    hud().hidePopup();
    std::vector<double> ys;
    for (int k = 0; k < 4; ++k) {
        step(1);
        ys.push_back(popup()->y());
    }
    // The step grows by 5 a frame: 10, 15 and 20 after the first position. At that pace the popup
    // passes 230 on the eleventh frame, so the four frames here and ten below are enough to bring
    // it to rest there.
    EXPECT_EQ(ys, (std::vector<double>{-85, -75, -60, -40}));
    // Calls the handler directly while the popup is on its way out; the later tap goes through the
    // stage.
    hud().clickedScoutInRoom(scout.skinIndex);
    EXPECT_FALSE(hud().isShowingPopup) << "still leaving";
    step(10);
    EXPECT_DOUBLE_EQ(popup()->y(), 230);
    tap(scout.clip.get());
    EXPECT_TRUE(hud().isShowingPopup);
    EXPECT_EQ(hud().popupSkinIndex, scout.skinIndex);
}

TEST_F(LodgeScoutPopupTest, PlayWearsTheScoutSavesOnceAndReturnsToTheYard) {
    hud().showPopup(skins[3]);
    step(30);
    // Counted just before the press, so that the difference is what this press saved.
    const size_t flushesBefore = storage().flushes().size();
    sound().clearCalls();
    auto* play = ClipUtility::childOf<platform::Clip>(popup(), "play_btn");
    tap(play);
    EXPECT_EQ(user().whichSkin, skins[3]);
    EXPECT_EQ(storage().flushes().size(), flushesBefore + 1);
    EXPECT_FALSE(hud().canInteract);
    // The HUD still exists during the wipe, so the button can be pressed again, but canInteract is
    // already false.
    tap(play);
    EXPECT_EQ(storage().flushes().size(), flushesBefore + 1) << "a press during the wipe does nothing";
    ASSERT_TRUE(stepUntil([this] { return !screen().lodgeHUD; }, 120));
    EXPECT_TRUE(screen().startingScreen);
    EXPECT_FALSE(screen().currentLodgeRoom);
    // The slider must have been handed over to the new yard by the time the HUD is gone.
    EXPECT_EQ(slider().currentRoom, static_cast<bunyard::Room*>(screen().startingScreen.get()));
}

}  // namespace
