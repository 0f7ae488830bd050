// The in-run HUD: the timer's text, colour, clock and pop; the points count-up; the bar's rise; the
// badge, out-of-time and high-score banners with their timings and texts; reset; the menu button.

#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/PlayFixture.h"
#include "bunyard/screens/GameHUD.h"
#include "platform/TextField.h"

namespace bunyard::test {
namespace {

// Boots the game and tests the HUD owned by its play screen; hud is a borrowed pointer and is
// valid only while that screen keeps the HUD. The tests call updateHUD by hand instead of stepping
// the game, so one call is one animation step and the frame counts can be exact.
class GameHUDTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        boot();
        hud = screen().hud.get();
        ASSERT_NE(hud, nullptr);
    }

    GameHUD* hud = nullptr;

    platform::DisplayContainer& part(const std::string& name) {
        auto* p = hud->clip->childAs<platform::DisplayContainer>(name);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
    platform::TextField& text(const std::string& group, const std::string& name) {
        auto* t = part(group).childAs<platform::TextField>(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    platform::Clip& clock() { return *part("hud_left").childAs<platform::Clip>("clock"); }
    platform::DisplayObject& banner(const std::string& name) { return *hud->clip->getChildByName(name); }

    // Brings the bar up at once.
    void barUp() {
        // Skips the rise by putting the clip at its target. Badge banners wait for the bar, so a
        // test that counts their frames has to start from here.
        hud->showHUD();
        hud->clip->setY(hud->targetY);
    }
};

// Ten is the last value in the normal colour and nine the first in red, so both sides of the limit
// are checked.
TEST_F(GameHUDTest, TheTimerTurnsRedAndPopsBelowTenSeconds) {
    barUp();
    sound().clearCalls();
    hud->updateTimer(10);
    EXPECT_EQ(text("hud_left", "time_txt").text(), "10");
    EXPECT_EQ(text("hud_left", "time_txt").textFormat().color, 0xAEAEAEu);
    EXPECT_EQ(clock().currentFrame(), 1);
    EXPECT_TRUE(soundsPlayed().empty());

    hud->updateTimer(9);
    // The leading space keeps a single digit two characters wide.
    EXPECT_EQ(text("hud_left", "time_txt").text(), " 9");
    EXPECT_EQ(text("hud_left", "time_txt").textFormat().color, 0xFE5151u);
    EXPECT_EQ(clock().currentFrame(), 2);
    EXPECT_DOUBLE_EQ(clock().scaleX(), 1.4);
    auto plays = sound().callsOf(platform::SoundCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "timer_pop.wav");
    EXPECT_DOUBLE_EQ(plays[0].volume, 0.6);

    int frames = 0;
    // The clock loses 0.4 of scale in 20 or 21 calls, about 0.02 a call; the range leaves room for
    // one more call through rounding. The limit of 40 ends the loop if the scale never becomes
    // exactly 1.
    while (clock().scaleX() != 1 && frames < 40) {
        hud->updateHUD();
        ++frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
}

// The expected numbers follow the shown value plus a quarter of the gap, rounded. For 10 that is
// 2.5 shown as 3, then 3 + 7/4 = 4.75 as 5, then 5 + 5/4 = 6.25 as 6. From 9 a quarter is only
// 0.25, yet the count still has to reach 10, and the repeated 10 checks that it stays there.
TEST_F(GameHUDTest, PointsCountUpByAQuarterOfTheGap) {
    struct Case {
        double to;
        std::vector<std::string> shown;
    } cases[] = {{10, {"3", "5", "6", "7", "8", "9", "10", "10"}},
                 {1, {"1", "1"}},
                 {100, {"25", "44", "58", "69", "77"}}};
    for (const Case& c : cases) {
        // Puts the tally back to 0; without it the second case would start from the first one's
        // 10.
        hud->reset();
        user().todayScore = c.to;
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            hud->updateHUD();
            shown.push_back(text("hud_right", "points_txt").text());
        }
        EXPECT_EQ(shown, c.shown) << c.to;
    }
}

TEST_F(GameHUDTest, TheBarRisesByAQuarterOfTheGapAndSnaps) {
    ASSERT_EQ(hud->clip->y(), game->OFFSCREEN_BOTTOM + 42);
    hud->updateHUD();
    EXPECT_EQ(hud->clip->y(), 522) << "hidden until shown";
    hud->showHUD();
    hud->updateHUD();
    // The bar starts 42 below its target of 480, so the first call moves it by 10.5 to 511.5.
    EXPECT_DOUBLE_EQ(hud->clip->y(), 522 - 42.0 / 4);
    for (int i = 0; i < 40; ++i) hud->updateHUD();
    // Quarter steps alone would still be about 0.0003 short after 41 calls, so exact equality
    // holds only because the bar snaps to its target.
    EXPECT_EQ(hud->clip->y(), hud->targetY);
    EXPECT_EQ(hud->targetY, 480);
}

// Counted in calls: the banner lands on the 25th with its timer at 1, the timer reads 60 on the
// 84th, the 85th clears the flag without moving the banner, and the 86th starts the sinking.
TEST_F(GameHUDTest, ABadgeBannerRisesHoldsAndSinksOnItsTimings) {
    barUp();
    hud->showBadgeBanner(0);
    platform::DisplayObject& b = banner("badge_banner");
    ASSERT_EQ(b.y(), 36);
    int frame = 0;
    while (b.y() != -34 && frame < 60) {
        hud->updateHUD();
        ++frame;
    }
    EXPECT_EQ(frame, 25);
    EXPECT_EQ(hud->badgeBannerTimer, 1);
    for (int i = 0; i < 59; ++i) hud->updateHUD();
    EXPECT_EQ(hud->badgeBannerTimer, 60);
    EXPECT_TRUE(hud->isShowingBadgeBanner);
    hud->updateHUD();
    EXPECT_FALSE(hud->isShowingBadgeBanner);
    EXPECT_EQ(b.y(), -34);
    hud->updateHUD();
    EXPECT_GT(b.y(), -34) << "it sinks from the next frame";
    EXPECT_EQ(text("badge_banner", "label_txt").text(), game->challengeManager->getChallengeTitle(0));
    EXPECT_EQ(text("badge_banner", "label_txt").textFormat().color, 0x84C326u);
}

TEST_F(GameHUDTest, ABannerWaitsForTheBarToRise) {
    hud->showHUD();
    hud->showBadgeBanner(0);
    platform::DisplayObject& b = banner("badge_banner");
    hud->updateHUD();
    EXPECT_EQ(b.y(), 36) << "the bar is still at or below the bottom line plus 2";
    // The bar comes within 2 of its target on the 11th call (42 * 0.75^11 is about 1.8), so 30
    // more calls leave the banner time to start.
    for (int i = 0; i < 30; ++i) hud->updateHUD();
    EXPECT_LT(b.y(), 36);
}

TEST_F(GameHUDTest, EarnedBannersNameTheLevelFromTwoOn) {
    barUp();
    // With every badge at level 1 the text leaves the level out; raising badge 3 to level 2 below
    // makes it appear.
    user().badgeLevels.assign(24, 1);
    sound().clearCalls();
    hud->showBadgeBanner(3, true);
    EXPECT_EQ(text("badge_banner", "label_txt").text(), "EARNED!    +10 COINS");
    EXPECT_EQ(text("badge_banner", "label_txt").textFormat().color, 0xFFFFFFu);
    EXPECT_EQ(timesPlayed("get_badge.wav"), 1);
    user().badgeLevels[3] = 2;
    hud->showBadgeBanner(3, true);
    EXPECT_EQ(text("badge_banner", "label_txt").text(), "EARNED! LEVEL 2    +10 COINS");
    auto* icon = part("badge_banner").childAs<platform::Clip>("badgeicon");
    EXPECT_EQ(icon->currentFrame(), game->challengeManager->getBadgeIconFrame(3));
    // A negative index shows nothing.
    hud->isShowingBadgeBanner = false;
    // The flag was cleared by hand just before, since the previous banner had left it set and
    // would hide whether this call raises one.
    hud->showBadgeBanner(-1);
    EXPECT_FALSE(hud->isShowingBadgeBanner);
}

// The bar is deliberately not brought up first: unlike a badge banner, this one must not wait for
// it.
TEST_F(GameHUDTest, RunningOutOfTimeRaisesItsBannerAndStopsTheBadgeBanner) {
    hud->showHUD();
    hud->showBadgeBanner(0);
    hud->updateTimer(0);
    EXPECT_TRUE(hud->isShowingTimeBanner);
    EXPECT_FALSE(hud->isShowingBadgeBanner);
    EXPECT_TRUE(banner("outoftime_banner").visible());
    hud->updateHUD();
    EXPECT_LT(banner("outoftime_banner").y(), 36) << "it rises even while the bar is still rising";
    for (int i = 0; i < 60; ++i) hud->updateHUD();
    EXPECT_EQ(banner("outoftime_banner").y(), -34);
}

TEST_F(GameHUDTest, TheHighScoreBannerShowsOncePerRunAndNotOverABadgeBanner) {
    barUp();
    user().highScore = 0;
    user().todayScore = 50;
    hud->updatePoints();
    EXPECT_FALSE(hud->isShowingScoreBanner) << "no high score to beat yet";

    user().highScore = 40;
    hud->showBadgeBanner(0);
    hud->updatePoints();
    // A refusal must not use up the one showing of the run, so the same call succeeds once the
    // badge banner is gone.
    EXPECT_FALSE(hud->didShowScoreBanner) << "refused while the badge banner shows";
    hud->isShowingBadgeBanner = false;
    sound().clearCalls();
    hud->updatePoints();
    EXPECT_TRUE(hud->isShowingScoreBanner);
    EXPECT_TRUE(banner("highscore_banner").visible());
    EXPECT_EQ(timesPlayed("new_highscore.wav"), 1);
    // Only the showing flag is cleared, so what prevents a second banner here is
    // didShowScoreBanner.
    hud->isShowingScoreBanner = false;
    hud->updatePoints();
    EXPECT_EQ(timesPlayed("new_highscore.wav"), 1) << "at most once a run";

    // A badge banner raised meanwhile ends it.
    hud->isShowingScoreBanner = true;
    hud->showBadgeBanner(0);
    EXPECT_FALSE(hud->isShowingScoreBanner);
}

// Time, room, points and bar are all moved away from their starting values first, so that the
// checks after reset mean something. The bar must be back offscreen at once, with no updateHUD
// call in between.
TEST_F(GameHUDTest, ResetPutsEverythingBackForTheNextRun) {
    barUp();
    hud->updateTimer(0);
    hud->setRoomNumber(7);
    user().todayScore = 90;
    hud->updateHUD();
    hud->reset();
    EXPECT_EQ(text("hud_left", "time_txt").text(), "30");
    EXPECT_EQ(text("hud_left", "time_txt").textFormat().color, 0xAEAEAEu);
    EXPECT_EQ(text("hud_right", "room_txt").text(), "1");
    EXPECT_EQ(text("hud_right", "points_txt").text(), "0");
    EXPECT_EQ(hud->currentPointTally, 0);
    EXPECT_FALSE(hud->isShowing);
    EXPECT_EQ(hud->clip->y(), hud->offscreenY);
    EXPECT_FALSE(banner("outoftime_banner").visible());
    EXPECT_FALSE(hud->isShowingTimeBanner);
    EXPECT_FALSE(hud->didShowScoreBanner);
}

TEST_F(GameHUDTest, TheMenuButtonOpensTheMenu) {
    auto* button = part("hud_left").childAs<platform::Clip>("menu_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentFrame(), 2);
    sound().clearCalls();
    platform::PointerEvent e(platform::events::POINTER_DOWN);
    // The event goes straight to the button without a hit test, so this covers the handler alone,
    // which acts on the press and needs no release.
    button->dispatchEvent(e);
    EXPECT_EQ(timesPlayed("slider_hitwall.wav"), 1);
    EXPECT_TRUE(game->isPaused);
    EXPECT_TRUE(logged("CLICK MENU"));
}

TEST_F(GameHUDTest, OnlyTheMenuButtonTakesPresses) {
    EXPECT_FALSE(hud->clip->mouseEnabled());
    EXPECT_FALSE(part("hud_right").mouseChildren());
    EXPECT_FALSE(part("badge_banner").mouseChildren());
    // hud_left refuses presses itself but leaves its children open, because menu_btn sits inside
    // it; closing the children as in hud_right would shut the button off too.
    EXPECT_FALSE(part("hud_left").mouseEnabled());
    EXPECT_TRUE(part("hud_left").mouseChildren());
    EXPECT_TRUE(part("hud_left").getChildByName("menu_btn")->mouseEnabled());
}

}  // namespace
}  // namespace bunyard::test
