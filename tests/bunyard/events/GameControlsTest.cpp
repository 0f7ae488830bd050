/*
 * Plays a started game through stage notices, keys and single ticks, and checks the tick counter,
 * pause flags, frame rate, quality and music that result. Most tests begin with the fixture's
 * start helper and then move time by hand with step(), so each expected count follows from the
 * number of steps. Deactivation and activation work as a pair: the first saves the pause state and
 * the second restores it. The last two tests cover screen wipes, one while the game is paused and
 * one whose callback throws.
 */
#include "bunyard/events/GameControls.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameTransition.h"

using bunyard::GameModule;
using platform::Quality;

class GameControlsTest : public ShellTest {
protected:
    // The track file is registered before the game starts, so that a later
    // playMusic("grillrangers_track1") has something to load.
    GameModule& started() {
        serveGameFiles();
        files().setFile("assets/music/grillrangers_track1.mp3", "mp3");
        return startGame();
    }
    double timer() const { return entry->gameModule->controls->gameplayTimer; }
};

TEST_F(GameControlsTest, CountsUnpausedTicksFromTheStartAndStandsStillWhilePaused) {
    GameModule& g = started();
    step(5);
    EXPECT_EQ(timer(), 5);
    g.isPaused = true;
    step(5);
    EXPECT_EQ(timer(), 5);
    g.isPaused = false;
    step(1);
    EXPECT_EQ(timer(), 6);
}

TEST_F(GameControlsTest, BackgroundStopsTheLoopAndTheMusicAndTheForegroundRestoresThem) {
    GameModule& g = started();
    g.soundManager->playMusic("grillrangers_track1");
    step(2);
    ASSERT_TRUE(g.soundManager->currentTrackChannel);
    const platform::ChannelId before = g.soundManager->currentTrackChannel;
    const double ticksBefore = timer();

    // This stage is not at High when the notice comes, so the quality goes to High. A stage
    // already at High goes to Low, as a later test shows.
    stage().deactivate();
    EXPECT_TRUE(g.isDeactivated);
    EXPECT_TRUE(g.isPaused);
    // No pause was in force before the notice, and this flag remembers that. It is what lets the
    // activation below clear isPaused again.
    EXPECT_FALSE(g.wasDeactivatePaused);
    EXPECT_EQ(stage().frameRate(), 0);
    EXPECT_EQ(stage().quality(), Quality::High);
    EXPECT_FALSE(sound().isChannelPlaying(before));
    EXPECT_TRUE(logged("APP DEACTIVATED -- stop the music track."));
    step(30);
    EXPECT_EQ(timer(), ticksBefore);

    stage().activate();
    EXPECT_FALSE(g.isDeactivated);
    EXPECT_FALSE(g.isPaused);
    EXPECT_EQ(stage().frameRate(), 30);
    EXPECT_EQ(stage().quality(), Quality::Medium);
    step(2);
    // The track is loaded again and starts from its beginning.
    EXPECT_TRUE(g.soundManager->currentTrackChannel);
    // A new channel and a second MusicLoad show that the old channel is not resumed.
    EXPECT_NE(g.soundManager->currentTrackChannel, before);
    EXPECT_EQ(sound().callsOf(platform::SoundCall::Kind::MusicLoad).size(), 2u);
    EXPECT_EQ(timer(), ticksBefore + 2);
}

TEST_F(GameControlsTest, APauseInForceAtDeactivationComesBack) {
    GameModule& g = started();
    g.isPaused = true;
    stage().deactivate();
    EXPECT_TRUE(g.wasDeactivatePaused);
    stage().activate();
    EXPECT_TRUE(g.isPaused);
}

TEST_F(GameControlsTest, TwoDeactivationsInARowAreOne) {
    GameModule& g = started();
    g.handleAppDeactivate();
    // If the second notice were handled, it would find isPaused already true and save that as the
    // player's pause, so the activation would leave the game paused. It would also find High
    // quality and set Low.
    g.handleAppDeactivate();
    EXPECT_FALSE(g.wasDeactivatePaused);
    EXPECT_EQ(stage().quality(), Quality::High) << "the second notice must not switch the quality again";
    g.handleAppActivate();
    EXPECT_FALSE(g.isPaused);
    EXPECT_FALSE(g.isDeactivated);
    // An activation without a deactivation before it changes nothing.
    g.isPaused = true;
    g.handleAppActivate();
    EXPECT_TRUE(g.isPaused);
}

TEST_F(GameControlsTest, ADeactivationThatFindsHighQualitySetsLow) {
    started();
    stage().setQuality(Quality::High);
    stage().deactivate();
    EXPECT_EQ(stage().quality(), Quality::Low);
    stage().activate();
    EXPECT_EQ(stage().quality(), Quality::Medium);
}

TEST_F(GameControlsTest, TheKeyZeroSwitchesBetweenThirtyAndOneFramesASecond) {
    started();
    key(platform::KeyCode::Digit0);
    EXPECT_EQ(stage().frameRate(), 1);
    key(platform::KeyCode::Numpad0);
    EXPECT_EQ(stage().frameRate(), 30);
    key(platform::KeyCode::Other);
    key(platform::KeyCode::Escape);
    EXPECT_EQ(stage().frameRate(), 30);
    // 12 is neither of the two rates, and the key leads from it to 30, not to 1.
    stage().setFrameRate(12);
    key(platform::KeyCode::Digit0);
    EXPECT_EQ(stage().frameRate(), 30);
}

TEST_F(GameControlsTest, AWipeRunsToItsEndWhilePaused) {
    GameModule& g = started();
    int called = 0;
    g.showTransitionScreen(g.gameOverlay, false, [&] { ++called; });
    g.isPaused = true;
    // The steps must run the wipe although the game is paused. Its callback then fires exactly
    // once and the transition is released.
    step(WIPE_FRAMES);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(g.gameTransition);
}

TEST_F(GameControlsTest, AnErrorInATickIsLoggedAndTheNextTickRuns) {
    GameModule& g = started();
    g.showTransitionScreen(g.gameOverlay, false, [] { throw std::runtime_error("scene swap failed"); });
    // Fifteen ticks are enough to reach the callback, which throws inside the frame loop. The loop
    // logs the message, and the counter still gains one on the next tick.
    step(15);
    EXPECT_TRUE(logged("Error in the frame loop: scene swap failed"));
    const double ticks = timer();
    step(1);
    EXPECT_EQ(timer(), ticks + 1);
}
