/*
 * Steps a screen wipe frame by frame and checks when it calls back, when it leaves the overlay and
 * what a second wipe does to the first. The hub holds one wipe at a time, whose clip is a child of
 * the overlay passed in. A wipe from frame 1 calls back at frame 16; one that starts covered
 * begins at 17, past that call.
 */
#include "bunyard/screens/GameTransition.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"

class GameTransitionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHub();
    }
    // Null once the hub has no wipe, so a caller that dereferences it needs a running one.
    platform::Clip* wipeClip() const { return hub->gameTransition ? hub->gameTransition->clip.get() : nullptr; }
};

TEST_F(GameTransitionTest, CallsBackOnceWhenTheScreenIsCoveredThenRemovesItself) {
    std::vector<int> framesAtCall;
    hub->showTransitionScreen(hub->gameOverlay, false, [&] { framesAtCall.push_back(wipeClip()->currentFrame()); });
    ASSERT_TRUE(wipeClip());
    EXPECT_EQ(hub->gameOverlay->getChildAt(hub->gameOverlay->numChildren() - 1), wipeClip());
    step(14);
    EXPECT_TRUE(framesAtCall.empty());
    step(1);
    EXPECT_EQ(framesAtCall, (std::vector<int>{16}));
    // From frame 16 this reaches WIPE_FRAMES - 1; one more step lands on the last frame and
    // removes the wipe.
    step(WIPE_FRAMES - 16 - 1);
    ASSERT_TRUE(hub->gameTransition) << "still uncovering on the last but one frame";
    step(1);
    EXPECT_FALSE(hub->gameTransition);
    EXPECT_EQ(hub->gameOverlay->numChildren(), 0);
    EXPECT_EQ(framesAtCall.size(), 1u);
}

TEST_F(GameTransitionTest, AWipeThatStartsCoveredOnlyUncovers) {
    bool called = false;
    hub->showTransitionScreen(hub->gameOverlay, true, [&] { called = true; });
    EXPECT_EQ(wipeClip()->currentFrame(), 17);
    step(WIPE_FRAMES - 17);
    EXPECT_FALSE(hub->gameTransition);
    EXPECT_FALSE(called);
}

TEST_F(GameTransitionTest, AReplacedWipeLosesItsCallback) {
    int first = 0, second = 0;
    hub->showTransitionScreen(hub->gameOverlay, false, [&] { ++first; });
    step(10);
    // Holding the old clip keeps its address from being reused, so the pointer comparison below
    // proves a new clip.
    platform::ClipPtr old = hub->gameTransition->clip;
    hub->showTransitionScreen(hub->gameOverlay, false, [&] { ++second; });
    EXPECT_NE(wipeClip(), old.get());
    EXPECT_FALSE(old->parent()) << "the old wipe's clip goes at once";
    EXPECT_EQ(hub->gameOverlay->numChildren(), 1);
    EXPECT_EQ(wipeClip()->currentFrame(), 1);
    step(WIPE_FRAMES);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(hub->gameTransition);
}

TEST_F(GameTransitionTest, ACallbackMayStartTheNextWipe) {
    int inner = 0;
    hub->showTransitionScreen(hub->gameOverlay, false, [&] {
        hub->showTransitionScreen(hub->gameOverlay, true, [&] { ++inner; });
    });
    // Step 15 reaches frame 16, where the callback replaces the very wipe that is calling it; the
    // new one must outlive that call.
    step(15);
    ASSERT_TRUE(hub->gameTransition);
    EXPECT_EQ(wipeClip()->currentFrame(), 17);
    EXPECT_EQ(hub->gameOverlay->numChildren(), 1);
    step(WIPE_FRAMES);
    EXPECT_FALSE(hub->gameTransition);
    EXPECT_EQ(inner, 0);
}

TEST_F(GameTransitionTest, RemovingWithoutAWipeDoesNothing) {
    hub->removeTransitionScreen();
    EXPECT_FALSE(hub->gameTransition);
}
