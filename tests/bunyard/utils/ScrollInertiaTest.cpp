/*
 * Checks the scroll arithmetic on plain numbers, without a stage. track follows the pointer during
 * a drag, release decides whether the list coasts, and coast gives the step for each frame after
 * that. They keep their state in the caller's variables, so each call builds on the ones before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bunyard/utils/ScrollInertia.h"

using bunyard::ScrollInertia;

namespace {

TEST(ScrollInertiaTest, AFlickCoastsCappedAndSlowsByTheDecay) {
    struct Case {
        double decay;
        std::vector<double> steps;
    };
    for (const Case& c : std::vector<Case>{{0.8, {40, 32, 25.6}}, {0.9, {45, 40.5, 36.45}}}) {
        SCOPED_TRACE(c.decay);
        // The cap comes before the decay: 70 is cut to 50, then 50 * 0.8 gives 40, then 32 and
        // 25.6.
        double speed = 70;
        for (double expected : c.steps) EXPECT_NEAR(ScrollInertia::coast(speed, 50, c.decay), expected, 1e-9);
        int frames = 0;
        // The limit of 100 ends the loop if the speed never reaches exactly zero.
        while (speed != 0 && frames < 100) {
            ScrollInertia::coast(speed, 50, c.decay);
            ++frames;
        }
        EXPECT_LT(frames, 100);
        EXPECT_EQ(ScrollInertia::coast(speed, 50, c.decay), 0) << "stopped once a unit a frame or less";
    }
    double negative = -70;
    EXPECT_NEAR(ScrollInertia::coast(negative, 50, 0.9), -45, 1e-9);
}

TEST(ScrollInertiaTest, TheDragSpeedIsHeldThroughThreeStillFramesAndASlowReleaseStops) {
    double last = 0, speed = 0, still = 0;
    ScrollInertia::track(12, last, speed, still);
    EXPECT_EQ(speed, 12);
    std::vector<double> speeds;
    for (int k = 0; k < 4; ++k) {
        ScrollInertia::track(12, last, speed, still);
        speeds.push_back(speed);
    }
    EXPECT_EQ(speeds, (std::vector<double>{12, 12, 12, 0}));
    speed = 3;
    ScrollInertia::release(20, last, speed);
    EXPECT_EQ(speed, 0);
    EXPECT_EQ(last, 20);
    speed = -3.5;
    ScrollInertia::release(30, last, speed);
    EXPECT_EQ(speed, -3.5) << "a faster release coasts";
    EXPECT_EQ(last, 20);
}

}  // namespace
