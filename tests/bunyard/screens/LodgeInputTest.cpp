// The lodge as a finger meets it on windows of several sizes: the badge list dragged one to one
// with the pointer, the play button tapped while the slider is still on its way into the badge
// case, and a quick walk from the yard into the lodge and straight back out.

#include <gtest/gtest.h>

#include <string>

#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Clip.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeHUD;
using tarnwick::ClipUtility;

namespace {

// The game on a window `scale` times the design size, walked from its first yard into lodge
// room 0 with real swipes.
class LodgeInputFixture : public YardFixture {
protected:
    explicit LodgeInputFixture(double scale) : scale(scale) {
        options.stageWidth = 320 * scale;
        options.stageHeight = 480 * scale;
    }
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
        user().totalScore = 10;
        rebuildYard(false);
        step(20);
    }

    const double scale;

    // Swipes the slider in (dx, dy) design directions once the play screen takes a swipe.
    void swipeWhenReady(double dx, double dy) {
        ASSERT_TRUE(stepUntil([this] { return screen().canMove(); }, 200)) << "no swipe taken";
        swipe(dx * 60 * scale, dy * 60 * scale);
    }
    LodgeHUD& walkIntoLodge() {
        swipeWhenReady(-1, 0);
        EXPECT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().currentLodgeRoom->roomIsReady; }, 200));
        EXPECT_TRUE(screen().lodgeHUD);
        return *screen().lodgeHUD;
    }
    platform::DisplayObject* lodgeButton(LodgeHUD& hud, const char* group) {
        auto* parent = hud.part(group);
        return parent ? parent->getChildByName("menu_btn") : nullptr;
    }
};

class LodgeDragTest : public LodgeInputFixture, public ::testing::WithParamInterface<double> {
protected:
    LodgeDragTest() : LodgeInputFixture(GetParam()) {}
};

TEST_P(LodgeDragTest, TheBadgeListFollowsThePointerOneToOne) {
    LodgeHUD& hud = walkIntoLodge();
    swipeWhenReady(0, -1);
    ASSERT_TRUE(stepUntil([&hud] { return hud.isShowingBadges; }, 60)) << "the badge case opens the list";
    platform::Clip* badges = hud.part("badges");
    ASSERT_TRUE(stepUntil([badges] { return badges->x() == 0; }, 60));
    auto* holder = ClipUtility::childOf<platform::Clip>(badges, "holder");
    ASSERT_DOUBLE_EQ(holder->y(), 0);

    const std::optional<platform::Point> at = pointOn(badges);
    ASSERT_TRUE(at);
    press(at->x, at->y);
    step(1);
    // 50 design units upward, in five frames of 10.
    for (int k = 1; k <= 5; ++k) {
        move(at->x, at->y - k * 10 * scale);
        step(1);
        EXPECT_NEAR(holder->y(), -10.0 * k, 1e-9) << "frame " << k;
    }
    EXPECT_NEAR(hud.badgeScrollSpeed, -10, 1e-9) << "the speed in design units per frame";
    // Back down by 20 and held still: a slow release does not coast.
    move(at->x, at->y - 30 * scale);
    step(1);
    EXPECT_NEAR(holder->y(), -30, 1e-9);
    step(4);
    release(at->x, at->y - 30 * scale);
    step(5);
    EXPECT_NEAR(holder->y(), -30, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WindowScales, LodgeDragTest, ::testing::Values(1.0, 1.95, 2.25),
                         [](const ::testing::TestParamInfo<double>& info) {
                             std::string name = "x" + platform::numToString(info.param);
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

class LodgeTripTest : public LodgeInputFixture {
protected:
    LodgeTripTest() : LodgeInputFixture(1.95) {}
};

TEST_F(LodgeTripTest, PlayTappedWhileTheSliderSlidesIntoTheBadgeCaseLeavesTheNewYardSwipeable) {
    LodgeHUD& hud = walkIntoLodge();
    ASSERT_TRUE(stepUntil([&] { return lodgeButton(hud, "hud_top_right")->getBounds(&stage()).right() <= stage().stageWidth() + 0.5; }, 60));
    swipeWhenReady(0, -1);
    ASSERT_TRUE(slider().isMoving);
    ASSERT_TRUE(tapOn(lodgeButton(hud, "hud_top_right")));
    EXPECT_FALSE(hud.canInteract);
    ASSERT_TRUE(stepUntil([this] { return screen().lodgeHUD == nullptr && screen().startingScreen; }, 120))
        << "the wipe brings back the yard";
    EXPECT_FALSE(screen().preventSwiping);

    // The new yard takes a swipe: the slider goes down from its start tile.
    ASSERT_TRUE(stepUntil([this] { return !game().gameTransition; }, 60));
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 60));
    const auto start = sliderTile();
    swipeWhenReady(0, 1);
    EXPECT_TRUE(slider().isMoving || sliderTile() != start) << "the swipe moved the slider";
}

TEST_F(LodgeTripTest, AQuickTripIntoTheLodgeAndBackShowsTheYardHudAfresh) {
    bunyard::StartingHUD* before = yardHUD();
    ASSERT_TRUE(before);
    swipeWhenReady(-1, 0);
    ASSERT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().canMove(); }, 60));
    ASSERT_TRUE(yardHUD()) << "the yard HUD is still sliding away";
    EXPECT_FALSE(yardHUD()->isShowing);
    // Straight back out of room 0 to the right, as soon as a swipe is taken.
    swipeWhenReady(1, 0);
    ASSERT_TRUE(stepUntil([this] { return screen().startingScreen && screen().startingScreen->isCurrentRoom &&
                                          !screen().currentLodgeRoom; },
                          200));
    bunyard::StartingHUD* hud = yardHUD();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isShowing);
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving && screen().canMove(); }, 200));
    step(30);
    ASSERT_TRUE(yardHUD());
    auto* top = yardHUD()->clip->childAs<platform::DisplayContainer>("hud_top");
    ASSERT_TRUE(top);
    EXPECT_DOUBLE_EQ(top->x(), yardHUD()->targetX) << "the top panel with the menu button is in place";
    ASSERT_TRUE(tapOn(top->getChildByName("menu_btn")));
    EXPECT_TRUE(game().menuScreen) << "the menu button works";
}

}  // namespace
