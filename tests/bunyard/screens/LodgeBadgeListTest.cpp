/*
 * Checks the lodge's badge list: the order and texts of its panels, the timer shown when no badge
 * is active, opening and cancelling, and the scrolling. Each test edits the user profile first if
 * it needs to, then enters the lodge, since the panels are built from the profile as it stands.
 * While the list is open it blocks swiping on the screen, and closing it or removing the HUD must
 * lift that block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeHUD;
using tarnwick::ClipUtility;

namespace {

class LodgeBadgeListTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
        user().totalScore = 10;
    }
    // Enters lodge room 0 with the profile as it stands and waits until it has settled.
    LodgeHUD& enter() {
        rebuildYard(false);
        EXPECT_TRUE(slider().startSliding(-1, 0));
        EXPECT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().currentLodgeRoom->roomIsReady; }, 120));
        return *screen().lodgeHUD;
    }
    std::string text(platform::DisplayObject* parent, const char* name) {
        auto* field = ClipUtility::childOf<platform::TextField>(parent, name);
        return field ? field->text() : "<none>";
    }
};

TEST_F(LodgeBadgeListTest, ActiveFirstThenEarnedThenTheRest) {
    user().activeBadge = 5;
    user().badgeLevels.assign(24, 0);
    user().badgeLevels[9] = 2;
    user().badgeLevels[5] = 1;
    LodgeHUD& hud = enter();
    ASSERT_EQ(hud.badgePanels.size(), 24u);
    EXPECT_FALSE(hud.badgeTimerPanel);
    // Panels stand 80 units apart from y 37, so the second is at 37 + 80 = 117.
    EXPECT_DOUBLE_EQ(hud.badgePanels[0]->y(), 37);
    EXPECT_DOUBLE_EQ(hud.badgePanels[1]->y(), 117);
    struct Row {
        size_t at;
        std::string level;
        bool tally, title;
    };
    // Badge 5 leads because it is active, although badge 9 has the higher level; only the active
    // one shows a tally, and unearned ones show no title.
    for (const Row& r : std::vector<Row>{{0, "Level 1", true, true}, {1, "Level 2", false, true}, {2, "Not Earned Yet", false, false}}) {
        SCOPED_TRACE(r.at);
        platform::Clip* panel = hud.badgePanels[r.at].get();
        EXPECT_EQ(text(panel, "level_txt"), r.level);
        EXPECT_EQ(text(panel, "tally_txt").empty(), !r.tally);
        EXPECT_EQ(text(panel, "title_txt").empty(), !r.title);
    }
    auto* icon = ClipUtility::childOf<platform::Clip>(hud.badgePanels[2].get(), "badgeicon");
    EXPECT_EQ(icon->currentFrame(), icon->totalFrames()) << "never earned: the last frame";
    // The lowest y the list may scroll to: 480 - 1920 - 37 = -1477.
    EXPECT_DOUBLE_EQ(hud.badgeScrollBounds, 480 - 80 * 24 - 37);
}

TEST_F(LodgeBadgeListTest, WithNoActiveBadgeTheTimerStandsFirst) {
    user().activeBadge = -1;
    LodgeHUD& hud = enter();
    ASSERT_TRUE(hud.badgeTimerPanel);
    EXPECT_EQ(hud.badgePanels.size(), 24u);
    // The timer panel takes the top place and pushes the first badge down from 37 to 75.
    EXPECT_DOUBLE_EQ(hud.badgePanels[0]->y(), 75);
    EXPECT_TRUE(hud.badgeRunningTimer);
    hud.showBadges();
    EXPECT_FALSE(text(hud.badgeTimerPanel.get(), "timer_txt").empty());
}

TEST_F(LodgeBadgeListTest, TheBadgeCaseOpensTheListAndCancelSlidesTheSliderBackDown) {
    LodgeHUD& hud = enter();
    // Sliding up from where the slider entered leads into the badge case, which opens the list.
    ASSERT_TRUE(slider().startSliding(0, -1));
    ASSERT_TRUE(stepUntil([&] { return hud.isShowingBadges; }, 60));
    EXPECT_TRUE(screen().preventSwiping);
    EXPECT_EQ(hud.menuType, "cancel");
    EXPECT_TRUE(ClipUtility::childOf<platform::DisplayObject>(hud.part("bar"), "badgetally_txt")->visible());
    EXPECT_FALSE(ClipUtility::childOf<platform::DisplayObject>(hud.part("bar"), "tally_txt")->visible());
    // The flags change at once but the panel travels, so its x is read only after 30 steps: 0 when
    // open, 340 when put away.
    step(30);
    EXPECT_DOUBLE_EQ(hud.part("badges")->x(), 0);
    platform::Event press(platform::events::POINTER_DOWN);
    ClipUtility::childOf<platform::Clip>(hud.part("hud_top_left"), "menu_btn")->dispatchEvent(press);
    EXPECT_FALSE(hud.isShowingBadges);
    EXPECT_FALSE(screen().preventSwiping);
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 60));
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
    step(30);
    EXPECT_DOUBLE_EQ(hud.part("badges")->x(), 340);
}

TEST_F(LodgeBadgeListTest, AWipeKeepsTheListShutAndARemovedHudLeavesNoSwipeBlocked) {
    LodgeHUD& hud = enter();
    hud.canInteract = false;  // a wipe back to the yard has begun
    hud.showBadges();
    EXPECT_FALSE(hud.isShowingBadges);
    EXPECT_FALSE(screen().preventSwiping);

    hud.canInteract = true;
    hud.showBadges();
    ASSERT_TRUE(screen().preventSwiping);
    // This ends the HUD that hud refers to, so from here on only the screen is asked.
    screen().removeLodgeHUD();
    EXPECT_FALSE(screen().preventSwiping) << "the list that blocked swipes is gone";
}

TEST_F(LodgeBadgeListTest, AFlickCoastsAndStopsAtTheBounds) {
    LodgeHUD& hud = enter();
    hud.showBadges();
    platform::Clip* holder = ClipUtility::childOf<platform::Clip>(hud.part("badges"), "holder");
    holder->setY(-300);
    hud.lastBadgeScrollY = -300;
    hud.badgeScrollSpeed = -70;
    std::vector<double> ys;
    for (int k = 0; k < 3; ++k) {
        hud.updateBadgeScroller();
        ys.push_back(holder->y());
    }
    // The speed of -70 is held to -40 and then shrinks by a fifth each call: moves of -40, -32 and
    // -25.6.
    EXPECT_EQ(ys, (std::vector<double>{-340, -372, -397.6}));
    for (int k = 0; k < 200; ++k) hud.updateBadgeScroller();
    EXPECT_GE(holder->y(), hud.badgeScrollBounds);
    // Shrinking by a fifth alone would leave a tiny remainder, so an exact 0 means the coast is
    // cut off once it is slow.
    EXPECT_DOUBLE_EQ(hud.badgeScrollSpeed, 0);
    // A slow release does not coast.
    hud.badgeScrollSpeed = 3;
    platform::Event release(platform::events::POINTER_UP);
    hud.releaseBadgeScroller(release);
    EXPECT_DOUBLE_EQ(hud.badgeScrollSpeed, 0);
}

}  // namespace
