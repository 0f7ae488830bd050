/*
 * Tests sound effects and the single music track against a headless sound device that records each
 * call. Asking for a track starts a load, and the track plays only when pump() or a step completes
 * it; meanwhile the track before it goes on, and afterwards it fades out. The requested name, the
 * current and previous channels and the fade timer are the state that these steps share. Muting,
 * stopping and moving to the background each act on that state differently, and the tests go
 * through these in turn.
 */
#include "bunyard/managers/SoundManager.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"

using bunyard::SoundManager;
using Kind = platform::SoundCall::Kind;

class SoundManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The manager is built on this hub, so the hub has to come first.
        bareHub();
        for (const char* name : {"a", "b", "c"}) files().setFile(std::string("assets/music/") + name + ".mp3", "mp3");
        manager = std::make_unique<SoundManager>(hub.get());
    }
    void TearDown() override {
        // The manager is released before the base fixture takes down what it was built on.
        manager.reset();
        ShellTest::TearDown();
    }
    std::vector<platform::SoundCall> calls(Kind kind) { return headless().sound().callsOf(kind); }
    size_t musicLoads() { return calls(Kind::MusicLoad).size(); }
    // Lets loads complete without a frame tick.
    void pump() { headless().pump(); }
    double volume(platform::ChannelId c) { return headless().sound().channelVolume(c); }

    std::unique_ptr<SoundManager> manager;
};

TEST_F(SoundManagerTest, CachedEffectsPlayOncePerCallAndNotWhileMuted) {
    manager->playCachedSound("slider_hitwall.wav");
    manager->playCachedSound("slider_hitwall.wav", 0.5, -1);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"slider_hitwall.wav", "slider_hitwall.wav"}));
    EXPECT_EQ(calls(Kind::Play).back().volume, 0.5);
    EXPECT_EQ(calls(Kind::Play).back().pan, -1);
    // Two plays of one sound leave a single name in the list.
    EXPECT_EQ(manager->cachedSoundNames, (std::vector<std::string>{"slider_hitwall.wav"}));

    manager->muteSound();
    manager->playCachedSound("slider_slide.wav");
    EXPECT_EQ(soundsPlayed().size(), 2u);
    EXPECT_EQ(manager->cachedSoundNames.size(), 1u) << "a muted call caches nothing";

    manager->unmuteSound();
    manager->playCachedSound("getcoin_missing.wav");
    // A sound that is not in the library is only logged. It does not enter the list of cached
    // names.
    EXPECT_TRUE(logged("ERROR PLAYING CACHED SOUND: (getcoin_missing.wav): no such sound in the library"));
    EXPECT_EQ(manager->cachedSoundNames.size(), 1u);
}

TEST_F(SoundManagerTest, AFreshLoopAskedWhileMutedPlaysSilentlyAndStaysSilent) {
    manager->muteSound();
    // A sound that plays once is skipped while muted, and 0 stands for no channel.
    EXPECT_EQ(manager->playSound("earnpoints.wav"), 0);
    // A loop still gets a real channel at volume 0, so the caller has something to stop later.
    const platform::ChannelId loop = manager->playSound("earnpoints.wav", true);
    ASSERT_NE(loop, 0);
    EXPECT_EQ(calls(Kind::Play).back().loops, SoundManager::LOOP_FOREVER);
    EXPECT_EQ(volume(loop), 0);
    manager->unmuteSound();
    // Unmuting does not raise a loop that began silently; it stays at 0 until it is stopped.
    EXPECT_EQ(volume(loop), 0);
    manager->stopChannel(loop);
    EXPECT_FALSE(headless().sound().isChannelPlaying(loop));
    EXPECT_EQ(manager->playSound("no_such.wav"), 0);
}

TEST_F(SoundManagerTest, ANewTrackPlaysOnceLoadedWhileTheOldOneFadesOut) {
    manager->playMusic("a");
    EXPECT_EQ(calls(Kind::MusicLoad).back().name, "assets/music/a.mp3");
    // The load has not completed, so there is no channel yet.
    EXPECT_EQ(manager->currentTrackChannel, 0);
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    ASSERT_NE(a, 0);
    EXPECT_EQ(volume(a), 1);
    EXPECT_EQ(calls(Kind::MusicPlay).back().loops, SoundManager::LOOP_FOREVER);
    EXPECT_TRUE(logged("Music loaded, play!"));

    manager->playMusic("b");
    // The playing channel moves to the previous slot at the request, which leaves the current slot
    // free for the new track.
    EXPECT_EQ(manager->previousTrackChannel, a);
    EXPECT_EQ(volume(a), 1) << "the old track goes on until the new one has loaded";
    pump();
    const platform::ChannelId b = manager->currentTrackChannel;
    ASSERT_NE(b, 0);
    advanceTime(100);
    // The fade takes one second in a straight line: 0.9 after 100 ms, 0.5 after 500 ms. At 900 ms
    // the old track still plays, and at 1000 ms it is stopped and its channel and timer are
    // cleared.
    EXPECT_NEAR(volume(a), 0.9, 1e-9);
    advanceTime(400);
    EXPECT_NEAR(volume(a), 0.5, 1e-9);
    advanceTime(400);
    EXPECT_TRUE(headless().sound().isChannelPlaying(a));
    advanceTime(100);
    EXPECT_FALSE(headless().sound().isChannelPlaying(a));
    EXPECT_EQ(manager->previousTrackChannel, 0);
    EXPECT_EQ(manager->fadeTimer, 0u);
    EXPECT_TRUE(headless().sound().isChannelPlaying(b));
    EXPECT_EQ(volume(b), 1);
}

TEST_F(SoundManagerTest, TheCurrentNameIsLeftAloneAndAnotherNameCutsALoadingOne) {
    manager->playMusic("a");
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    manager->playMusic("b");
    // The name is already the requested one, so there is no third load, even though "b" is not
    // playing yet.
    manager->playMusic("b");
    EXPECT_EQ(musicLoads(), 2u);
    manager->playMusic("c");
    EXPECT_FALSE(headless().sound().isChannelPlaying(a)) << "the older track is cut at once";
    EXPECT_EQ(musicLoads(), 3u);
    pump();
    // The two plays are "a" and "c". The load of "b" was given up, so its completion must not
    // start anything.
    EXPECT_EQ(calls(Kind::MusicPlay).size(), 2u) << "b never plays";
    // Compares the handles to make sure that the track playing is the one loaded last.
    EXPECT_EQ(calls(Kind::MusicPlay).back().music, calls(Kind::MusicLoad).back().music);
}

TEST_F(SoundManagerTest, NoneStopsAtOnceAndTheSameNameAfterItStartsAgain) {
    manager->playMusic("a");
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    manager->playMusic(std::nullopt);
    EXPECT_FALSE(headless().sound().isChannelPlaying(a));
    // The name has to be cleared with the channel. If it stayed, the next request for "a" would
    // look like the current track and be ignored.
    EXPECT_FALSE(manager->currentTrackName.has_value());
    manager->playMusic("a");
    pump();
    EXPECT_EQ(musicLoads(), 2u);
    EXPECT_TRUE(headless().sound().isChannelPlaying(manager->currentTrackChannel));
}

TEST_F(SoundManagerTest, MutedMusicLoadsSilentlyAndUnmutingMakesItAudible) {
    manager->muteMusic();
    manager->playMusic("a");
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    EXPECT_EQ(volume(a), 0);
    manager->unmuteMusic();
    // Only the volume of the running channel changes, so the track goes on from where it is.
    EXPECT_EQ(volume(a), 1);
    EXPECT_EQ(calls(Kind::MusicPlay).size(), 1u) << "not restarted";

    std::vector<std::string> events;
    for (const char* type : {"soundIsMuted", "soundIsNotMuted", "musicIsMuted", "musicIsNotMuted"}) {
        manager->addEventListener(type, [&events](platform::Event& e) { events.push_back(e.type); });
    }
    manager->muteSound();
    manager->unmuteSound();
    manager->muteMusic();
    // Each call sends one event of its own, so the list must match in content and in order.
    manager->unmuteMusic();
    EXPECT_EQ(events, (std::vector<std::string>{"soundIsMuted", "soundIsNotMuted", "musicIsMuted", "musicIsNotMuted"}));
}

TEST_F(SoundManagerTest, AFailedTrackCanBeAskedForAgain) {
    manager->playMusic("a");
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    files().failLoads("assets/music/missing.mp3");
    manager->playMusic("missing");
    pump();
    EXPECT_TRUE(logged("Error loading music track: Error #2032: Stream Error."));
    EXPECT_TRUE(headless().sound().isChannelPlaying(a)) << "the old track goes on";
    manager->playMusic("missing");
    // The loads are "a" and twice "missing". The failed name must not remain as the current one,
    // or the second request would be ignored.
    EXPECT_EQ(musicLoads(), 3u);
}

TEST_F(SoundManagerTest, BackgroundStopsTheMusicAndTheForegroundStartsItFromTheTop) {
    manager->playMusic("a");
    pump();
    const platform::ChannelId a = manager->currentTrackChannel;
    manager->appDeactivated();
    EXPECT_FALSE(headless().sound().isChannelPlaying(a));
    // Unlike a stop, the background keeps the name, which tells appActivated() what to load again.
    EXPECT_EQ(manager->currentTrackName, std::optional<std::string>("a"));
    manager->appActivated();
    EXPECT_TRUE(logged("APP ACTIVATED -- start the music track back up."));
    pump();
    EXPECT_EQ(musicLoads(), 2u);
    EXPECT_TRUE(headless().sound().isChannelPlaying(manager->currentTrackChannel));
}

TEST_F(SoundManagerTest, ATrackThatLoadsInTheBackgroundWaitsForTheForeground) {
    manager->playMusic("a");
    // The flag on the hub is set by hand, since only the sound manager is told here. The load that
    // completes below must find the game in the background and not play.
    hub->isDeactivated = true;
    manager->appDeactivated();
    pump();
    EXPECT_EQ(manager->currentTrackChannel, 0);
    EXPECT_TRUE(calls(Kind::MusicPlay).empty());
    hub->isDeactivated = false;
    manager->appActivated();
    pump();
    EXPECT_NE(manager->currentTrackChannel, 0);
    // This one play belongs to the foreground; the load that ended in the background added none.
    EXPECT_EQ(calls(Kind::MusicPlay).size(), 1u);

    // After a stop, coming back leaves the music stopped.
    manager->playMusic(std::nullopt);
    manager->appDeactivated();
    manager->appActivated();
    pump();
    // The stop cleared the name, so the activation finds no track to start and the count stays at
    // 1.
    EXPECT_EQ(calls(Kind::MusicPlay).size(), 1u);
}
