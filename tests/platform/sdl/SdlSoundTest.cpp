// The desktop sound system against SDL's dummy audio driver: real mixing, no speaker.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sdl/SdlSound.h"

namespace {

namespace fs = std::filesystem;
using platform::SdlSound;

// A mono 16-bit WAV of silence-with-a-tick lasting `ms`.
void writeWav(const fs::path& path, int ms) {
    const int rate = 22050;
    // Multiplying before dividing keeps the loss below one sample: 20 ms gives 22050 * 20 / 1000 =
    // 441 samples.
    const int samples = rate * ms / 1000;
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the host's order; WAV fields are little-endian, so the helpers rely on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus two bytes a sample, so 36
    // + 882 = 918 for 441 samples.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The 16-byte format chunk has a fixed order: PCM, one channel, sample rate, bytes per second,
    // bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i % 50 == 0 ? 8000 : 0));
}

TEST(SdlSoundTest, MixerLoopsAndPanLevels) {
    EXPECT_EQ(SdlSound::mixerLoops(1), 0);
    EXPECT_EQ(SdlSound::mixerLoops(0), 0);
    // The mixer counts the repeats after the first playing, so 3 plays become 2 loops, and 0 plays
    // are treated like 1. From 1000000 plays on the result is -1, which SDL_mixer takes as
    // endless.
    EXPECT_EQ(SdlSound::mixerLoops(3), 2);
    EXPECT_EQ(SdlSound::mixerLoops(999999), 999998);
    EXPECT_EQ(SdlSound::mixerLoops(1000000), -1);
    EXPECT_EQ(SdlSound::mixerLoops(2147483647), -1);
    EXPECT_EQ(SdlSound::panLevels(0), (std::pair<int, int>{255, 255}));
    EXPECT_EQ(SdlSound::panLevels(-1), (std::pair<int, int>{255, 0}));
    EXPECT_EQ(SdlSound::panLevels(1), (std::pair<int, int>{0, 255}));
    // Panning keeps the nearer side at 255 and lowers the other: half right leaves 127.5 on the
    // left, given as 128. Values beyond -1 act like -1, and NaN counts as the centre.
    EXPECT_EQ(SdlSound::panLevels(0.5), (std::pair<int, int>{128, 255}));
    EXPECT_EQ(SdlSound::panLevels(-7), (std::pair<int, int>{255, 0}));
    EXPECT_EQ(SdlSound::panLevels(std::nan("")), (std::pair<int, int>{255, 255}));
}

// Gives each test a temporary folder with generated sounds, a library that names them and a sound
// system on the dummy driver. The sound system is built on the files object, so it is made after
// it and released before it.
class SdlSoundDeviceTest : public ::testing::Test {
protected:
    fs::path root;
    std::shared_ptr<platform::ArtLibrary> library = std::make_shared<platform::ArtLibrary>();
    std::unique_ptr<platform::LocalFiles> files;
    std::unique_ptr<SdlSound> sound;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sound-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be writable and holds the real
        // folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "assets" / "music");
        writeWav(root / "sounds" / "short.wav", 20);
        writeWav(root / "sounds" / "long.wav", 5000);
        writeWav(root / "assets" / "music" / "track.mp3", 3000);  // a WAV under an MP3 name decodes too
        std::ofstream(root / "assets" / "music" / "bad.mp3") << "not audio";
        // missing.wav is listed without a file on disk, which makes it a different failure from a
        // name the library does not know.
        ASSERT_TRUE(library->loadJson(R"({"sounds": {"short.wav": "sounds/short.wav", "long.wav": "sounds/long.wav",
                                          "missing.wav": "sounds/missing.wav"}})",
                                      "test", root.string()));
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        files = std::make_unique<platform::LocalFiles>(root.string());
        sound = std::make_unique<SdlSound>(library, *files);
        // SDL picks its audio driver when audio starts, so the environment variable has to be set
        // before open(). After a skip the test body does not run, but TearDown still cleans up.
        if (!sound->open()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        sound.reset();
        files.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        // The error_code form keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST_F(SdlSoundDeviceTest, ChannelsPlayStopAndAreNotReachedOnceReused) {
    const platform::ChannelId a = sound->playSound("long.wav", 1, 0.5, -1);
    ASSERT_NE(a, 0);
    EXPECT_TRUE(sound->isChannelPlaying(a));
    sound->stopChannel(a);
    EXPECT_FALSE(sound->isChannelPlaying(a));

    // The short sound ends by itself; the mixer then gives its channel to the next sound.
    const platform::ChannelId first = sound->playSound("short.wav", 1, 1, 0);
    ASSERT_NE(first, 0);
    // Waits at most 100 * 20 ms = 2 s for a 20 ms sound and leaves as soon as it ends, so a slow
    // machine has room.
    for (int i = 0; i < 100 && sound->isChannelPlaying(first); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(sound->isChannelPlaying(first));
    // A million plays count as endless, so the second sound cannot end by itself and spoil the
    // checks below.
    const platform::ChannelId second = sound->playSound("long.wav", 1000000, 1, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    sound->stopChannel(first);  // the old id must not stop the new playback
    sound->setChannelVolume(first, 0, 0);
    EXPECT_TRUE(sound->isChannelPlaying(second));
    sound->stopChannel(second);
    EXPECT_FALSE(sound->isChannelPlaying(second));
}

TEST_F(SdlSoundDeviceTest, UnknownAndBrokenSoundsGiveNoChannel) {
    EXPECT_EQ(sound->playSound("nothing.wav", 1, 1, 0), 0);
    EXPECT_EQ(sound->playSound("missing.wav", 1, 1, 0), 0);
    EXPECT_EQ(sound->playSound("missing.wav", 1, 1, 0), 0);  // the failure is remembered
}

TEST_F(SdlSoundDeviceTest, ManySoundsAtOnceGrowTheChannels) {
    std::vector<platform::ChannelId> ids;
    // Forty long sounds overlap, more than the 8 channels SDL_mixer has by default, and each must
    // still be playing when the last has started.
    for (int i = 0; i < 40; ++i) ids.push_back(sound->playSound("long.wav", 1, 0.1, 0));
    for (platform::ChannelId id : ids) EXPECT_TRUE(sound->isChannelPlaying(id));
}

TEST_F(SdlSoundDeviceTest, MusicLoadsAtThePumpPlaysTwiceAndCloses) {
    bool loaded = false;
    std::string error;
    // loadMusic only starts the load; its callbacks run inside files->pump(). That gap is what
    // lets the third load be cancelled before it reports.
    const platform::MusicId one = sound->loadMusic("assets/music/track.mp3", [&] { loaded = true; }, nullptr);
    const platform::MusicId bad = sound->loadMusic("assets/music/bad.mp3", nullptr, [&](const platform::LoadError& e) { error = e.text; });
    const platform::MusicId gone = sound->loadMusic("assets/music/none.mp3", nullptr, [&](const platform::LoadError&) { FAIL(); });
    sound->closeMusic(gone);  // cancelled while loading: no callback
    EXPECT_FALSE(loaded);
    EXPECT_EQ(sound->playMusic(one, 1, 1), 0);  // not loaded yet
    files->pump();
    EXPECT_TRUE(loaded);
    EXPECT_NE(error.find("cannot decode"), std::string::npos);
    EXPECT_EQ(sound->playMusic(bad, 1, 1), 0);

    const platform::ChannelId a = sound->playMusic(one, 2147483647, 1);
    // Volume 0 still takes a channel, as the incoming track of a cross-fade starts silent.
    const platform::ChannelId b = sound->playMusic(one, 2147483647, 0);  // a cross-fade plays two at once
    EXPECT_TRUE(sound->isChannelPlaying(a));
    EXPECT_TRUE(sound->isChannelPlaying(b));
    // Both channels play the same track, so closing it has to stop both.
    sound->closeMusic(one);
    EXPECT_FALSE(sound->isChannelPlaying(a));
    EXPECT_FALSE(sound->isChannelPlaying(b));
}

TEST(SdlSoundSilentTest, WithoutAnAudioDeviceEverythingIsQuiet) {
    const fs::path root = fs::temp_directory_path();
    platform::LocalFiles files(root.string());
    SdlSound sound(std::make_shared<platform::ArtLibrary>(), files);  // never opened: as without a device
    EXPECT_FALSE(sound.available());
    EXPECT_EQ(sound.playSound("slider_slide.wav", 1, 1, 0), 0);
    bool loaded = false, failed = false;
    const platform::MusicId m = sound.loadMusic("no-such-track.mp3", [&] { loaded = true; }, [&](const platform::LoadError&) { failed = true; });
    // The load fails because the file does not exist, and the callback still arrives, so callers
    // are not left waiting when there is no device.
    files.pump();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(sound.playMusic(m, 1, 1), 0);
    sound.closeMusic(m);
}

}  // namespace
