/*
 * Checks how the hub maps its 320 by 480 design space onto stages of other shapes, and how it
 * tells a tablet from a phone. fit() sizes the stage and refits the hub; the tests then read the
 * scale, the visible bounds in design units, the notch margins and the place of the root layer.
 * The hub lives on between calls to fit(), so state from an earlier size can carry over.
 */
#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"

class ScreenFittingTest : public ShellTest {
protected:
    bunyard::GameModule& fit(double width, double height) {
        if (!hub) bareHub();
        stage().setSize(width, height);
        hub->handleResize();
        return *hub;
    }
};

TEST_F(ScreenFittingTest, FitsTheDesignSpaceToTheStage) {
    // The scale is the smaller of short side / 320 and long side / 480; the spare length is split
    // evenly and rounded outwards. For 480 by 800: 480 / 320 = 1.5, 800 / 1.5 = 533.3, half of the
    // spare 53.3 is 26.7, so top is -27 and bottom 507. The bounds stop 107 units beyond top and
    // bottom and 20 beyond the sides: 360 by 800 would need 115.6 and gets 107.
    const struct {
        double w, h, scale, top, bottom, left, right;
        bool notched;
        double padTop, padBottom;
    } cases[] = {
        {320, 480, 1, 0, 480, 0, 320, false, 0, 0},
        {640, 960, 2, 0, 480, 0, 320, false, 0, 0},
        {600, 960, 1.875, -16, 496, 0, 320, false, 0, 0},
        {480, 800, 1.5, -27, 507, 0, 320, false, 0, 0},
        {360, 640, 1.125, -45, 525, 0, 320, false, 0, 0},
        {360, 720, 1.125, -80, 560, 0, 320, true, 35, 20},
        {360, 780, 1.125, -107, 587, 0, 320, true, 38, 20},
        {360, 800, 1.125, -107, 587, 0, 320, true, 38, 20},
        {450, 600, 1.25, 0, 480, -20, 340, false, 0, 0},
        {600, 600, 1.25, 0, 480, -20, 340, false, 0, 0},
        // A landscape stage is fitted as if it were portrait.
        {480, 320, 1, 0, 480, 0, 320, false, 0, 0},
        // An aspect of exactly 1.5 keeps the width exact.
        {300, 450, 0.9375, 0, 480, 0, 320, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " by " + std::to_string(c.h));
        // Notch margins outlive a refit, so a hub kept from the 360 by 720 case would fail the
        // later cases that expect none.
        hub.reset();
        bunyard::GameModule& g = fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(g.upscaleAmount, c.scale);
        EXPECT_EQ(g.OFFSCREEN_TOP, c.top);
        EXPECT_EQ(g.OFFSCREEN_BOTTOM, c.bottom);
        EXPECT_EQ(g.OFFSCREEN_LEFT, c.left);
        EXPECT_EQ(g.OFFSCREEN_RIGHT, c.right);
        EXPECT_EQ(g.isNotchedPhone, c.notched);
        EXPECT_EQ(g.screenPaddingTop, c.padTop);
        EXPECT_EQ(g.screenPaddingBottom, c.padBottom);
        // The root layer carries the scale and the centring; the clamps move only the bounds.
        const double shortSide = std::min(c.w, c.h), longSide = std::max(c.w, c.h);
        EXPECT_DOUBLE_EQ(g.resizerClip->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(g.resizerClip->x(), (shortSide - 320 * c.scale) / 2);
        EXPECT_DOUBLE_EQ(g.resizerClip->y(), (longSide - 480 * c.scale) / 2);
    }
}

TEST_F(ScreenFittingTest, NotchMarginsStayOnceSetAndRenderQualityGoesBackToMedium) {
    fit(360, 720);
    ASSERT_TRUE(hub->isNotchedPhone);
    // Set to another value first, so that Medium afterwards must come from the refit.
    stage().setQuality(platform::Quality::High);
    fit(320, 480);
    EXPECT_EQ(hub->OFFSCREEN_TOP, 0);
    EXPECT_TRUE(hub->isNotchedPhone);
    EXPECT_EQ(hub->screenPaddingTop, 35);
    EXPECT_EQ(hub->screenPaddingBottom, 20);
    EXPECT_EQ(stage().quality(), platform::Quality::Medium);
    EXPECT_EQ(hub->defaultQuality, platform::Quality::Medium);
}

TEST_F(ScreenFittingTest, AStageResizeRefitsAStartedGameAndAnEmptySizeIsIgnored) {
    serveGameFiles();
    startGame();
    bunyard::GameModule& g = *entry->gameModule;
    stage().setSize(640, 960);
    EXPECT_EQ(g.upscaleAmount, 2);
    // A zero size would give a zero scale, so the last good fit has to stay.
    stage().setSize(0, 0);
    EXPECT_EQ(g.upscaleAmount, 2);
    EXPECT_EQ(g.OFFSCREEN_BOTTOM, 480);
}

// The limit is a diagonal of six inches, six itself included: 3.6 squared plus 4.8 squared is 36,
// while 359 pixels at 100 DPI give 3.59 inches and a diagonal of about 5.99.
TEST_F(ScreenFittingTest, TellsTabletsFromPhonesByTheDiagonal) {
    bareHub();
    const struct {
        double x, y, dpi;
        bool tablet;
    } cases[] = {
        {600, 960, 160, true},    // 3.75 by 6.0 inches, diagonal about 7.08
        {480, 800, 240, false},   // 2.0 by 3.33 inches, diagonal about 3.89
        {360, 480, 100, true},    // 3.6 by 4.8 inches: exactly 6
        {359, 480, 100, false},
    };
    for (const auto& c : cases) {
        platform().device().screenResolutionX = c.x;
        platform().device().screenResolutionY = c.y;
        platform().device().screenDPI = c.dpi;
        EXPECT_EQ(hub->isTablet(), c.tablet) << c.x << " by " << c.y << " at " << c.dpi;
    }
    // A device that reports no DPI never reaches a division by it.
    platform().device().screenDPI = 0;
    EXPECT_FALSE(hub->isTablet());
}
