/*
 * Checks the hub's overlays without a game in play: save warning, loading overlay, message bar,
 * menu and logo. The hub holds the first four, and its show calls are repeated to see that an open
 * overlay is kept or its text replaced and never doubled. The logo is built by the test and
 * advanced by direct updateLogo calls, while the warning moves with the fixture's ticks.
 */
#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/screens/LoadingScreen.h"
#include "bunyard/screens/LogoOverlay.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/SaveWarningPopup.h"
#include "platform/TextField.h"

class OverlaysTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHub();
    }
    // Needs a warning on show, as the popup is not tested for null.
    double warningY() const { return hub->saveWarningPopup->clip->y(); }
    // Ticks until the warning rests at its target (-1 if it never does within 60).
    int ticksToRest(double target) {
        for (int i = 1; i <= 60; ++i) {
            step(1);
            // Exact equality is meant: the warning has to land on the target itself, not merely
            // near it.
            if (warningY() == target) return i;
        }
        return -1;
    }
};

TEST_F(OverlaysTest, TheSaveWarningDropsInAndAPressRemovesIt) {
    hub->showSaveWarningPopup();
    ASSERT_TRUE(hub->saveWarningPopup);
    bunyard::SaveWarningPopup* shown = hub->saveWarningPopup.get();
    EXPECT_EQ(warningY(), -64);
    // The last child is drawn on top, so the warning must cover what else the resizer clip holds.
    EXPECT_EQ(hub->resizerClip->getChildAt(hub->resizerClip->numChildren() - 1), shown->clip.get());
    // A second request while it is shown changes nothing.
    step(3);
    const double y = warningY();
    hub->showSaveWarningPopup();
    EXPECT_EQ(hub->saveWarningPopup.get(), shown);
    EXPECT_EQ(warningY(), y);

    EXPECT_EQ(ticksToRest(0), 12) << "15 ticks from the start";
    // Set before the press to show that the warning can be dismissed during a pause.
    hub->isPaused = true;
    press(160, 30);
    release(160, 30);
    EXPECT_FALSE(hub->saveWarningPopup);
    step(1);

    // The next failure brings it back from the top.
    hub->showSaveWarningPopup();
    EXPECT_EQ(warningY(), -64);
    EXPECT_EQ(ticksToRest(0), 15);
}

// At 360 by 720 the scale is 1.125 and the view is 640 units high, 160 more than the design, so
// its top lies at -80. The warning travels from -144 to -45, 99 units against 64 on the plain
// stage, in 16 ticks.
TEST_F(OverlaysTest, OnANotchedPhoneTheWarningRestsBelowTheCutOut) {
    stage().setSize(360, 720);
    hub->handleResize();
    hub->showSaveWarningPopup();
    EXPECT_EQ(warningY(), -80 - 64);
    EXPECT_EQ(ticksToRest(-80 + 35), 16);
}

TEST_F(OverlaysTest, TheLoadingOverlayIsShownOnceAndRemoved) {
    hub->showLoadingScreen();
    bunyard::LoadingScreen* first = hub->loadingScreen.get();
    // The second call replaces the message but keeps the overlay and its symbol.
    hub->showLoadingScreen("Loading", true);
    EXPECT_EQ(hub->loadingScreen.get(), first);
    EXPECT_EQ(hub->loadingMessage, "Loading");
    EXPECT_EQ(hub->gameOverlay->numChildren(), 1);
    EXPECT_EQ(first->clip->symbolName(), "initialLoadingScreenMC");
    hub->removeLoadingScreen();
    EXPECT_FALSE(hub->loadingScreen);
    EXPECT_EQ(hub->gameOverlay->numChildren(), 0);
    hub->removeLoadingScreen();
}

TEST_F(OverlaysTest, TheMessageBarShowsTheLatestTextUntilPressed) {
    hub->showMessageBar("first");
    hub->showMessageBar("Res: 320 x 480");
    ASSERT_TRUE(hub->messageClip);
    int bars = 0;
    // Adds 1 for each child that is the current bar; the child counts around it show that the
    // first bar did not stay behind.
    for (const auto& child : hub->resizerClip->children()) bars += child.get() == hub->messageClip.get();
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(hub->resizerClip->numChildren(), 3);
    auto* field = hub->messageClip->childAs<platform::TextField>("msg_txt");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "Res: 320 x 480");
    press(160, 20);
    EXPECT_FALSE(hub->messageClip);
    EXPECT_EQ(hub->resizerClip->numChildren(), 2);
}

TEST_F(OverlaysTest, TheMenuPausesAndItsRemovalClearsThePauseAndTheMessageBar) {
    hub->showMenuScreen();
    bunyard::MenuScreen* menu = hub->menuScreen.get();
    hub->showMenuScreen();
    EXPECT_EQ(hub->menuScreen.get(), menu);
    EXPECT_TRUE(hub->isPaused);
    hub->showMessageBar("debug");
    hub->removeMenuScreen();
    EXPECT_FALSE(hub->menuScreen);
    EXPECT_FALSE(hub->isPaused);
    EXPECT_FALSE(hub->messageClip);
    hub->isPaused = true;
    // Even with no menu open, removal clears the pause.
    hub->removeMenuScreen();
    EXPECT_FALSE(hub->isPaused);
}

TEST_F(OverlaysTest, TheLogoWaitsTwoSecondsThenFliesOut) {
    bunyard::LogoOverlay logo(hub.get());
    EXPECT_EQ(logo.clip->x(), 34);
    EXPECT_EQ(logo.clip->y(), 198);
    EXPECT_FALSE(logo.clip->mouseEnabled());
    EXPECT_FALSE(logo.clip->mouseChildren());
    EXPECT_EQ(logo.offscreenY, -2);
    // Sixty updates make up the two-second wait, at 30 ticks a second.
    for (int i = 0; i < 60; ++i) logo.updateLogo();
    EXPECT_TRUE(logo.isLeaving);
    EXPECT_EQ(logo.clip->y(), 198) << "it does not move on the tick it starts leaving";
    logo.updateLogo();
    logo.updateLogo();
    // The steps begin at 4 and grow by 2. Twelve of them cover 180 units and leave the logo at 18;
    // the 13th would bring 208, past the 200 needed, so it is held at -2.
    EXPECT_EQ(logo.clip->y(), 198 - 4 - 6);
    for (int i = 0; i < 10; ++i) logo.updateLogo();
    EXPECT_GT(logo.clip->y(), -2);
    logo.updateLogo();  // the 13th tick of leaving
    EXPECT_EQ(logo.clip->y(), -2);
}

TEST_F(OverlaysTest, ForceLeaveStartsTheFlightAtOnce) {
    stage().setSize(360, 780);
    hub->handleResize();
    bunyard::LogoOverlay logo(hub.get());
    EXPECT_EQ(logo.offscreenY, -109);
    logo.updateLogo();
    logo.forceLeave();
    logo.updateLogo();
    EXPECT_EQ(logo.clip->y(), 194);
    // Starts at 1 for the move just made. The way is 198 + 109 = 307 units: 16 growing steps cover
    // 304, so the 17th arrives.
    int leaving = 1;
    while (logo.clip->y() > -109 && leaving < 30) {
        logo.updateLogo();
        ++leaving;
    }
    EXPECT_EQ(leaving, 17);
}
