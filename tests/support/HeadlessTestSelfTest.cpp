// The harness itself: time, input and the records behave as the tests of the game rely on.
#include <filesystem>

#include "platform/Shape.h"
#include "support/HeadlessTest.h"

namespace {

using platform::Point;

class HarnessTest : public HeadlessTest {};

TEST_F(HarnessTest, StartsAtTheSetClockAndIsCurrent) {
    EXPECT_EQ(&platform::current(), &platform());
    EXPECT_DOUBLE_EQ(platform().clock().nowMs(), 1.7e12);
    EXPECT_DOUBLE_EQ(platform().clock().sinceStartMs(), 0);
    EXPECT_EQ(stage().stageWidth(), 320);
    EXPECT_EQ(stage().stageHeight(), 480);
    EXPECT_TRUE(std::filesystem::is_directory(headless().storageFolder()));
}

TEST_F(HarnessTest, StepTicksAtTheFrameRateAndRunsTimersBetween) {
    std::vector<std::string> order;
    // Both callbacks write to one list, so it shows order as well as time. The cast cuts the
    // fraction: 66.7 ms becomes "tick@66".
    stage().addFrameListener([&] { order.push_back("tick@" + std::to_string(static_cast<int>(platform().clock().sinceStartMs()))); });
    platform().timers().setInterval(50, [&] { order.push_back("timer@" + std::to_string(static_cast<int>(platform().clock().sinceStartMs()))); });
    step(3);  // 30 fps: ticks at 33.3, 66.7 and 100 ms; the timer at 50 and 100 ms, before the tick
    EXPECT_EQ(order, (std::vector<std::string>{"tick@33", "timer@50", "tick@66", "timer@100", "tick@100"}));
    EXPECT_DOUBLE_EQ(platform().clock().sinceStartMs(), 100);
    EXPECT_EQ(ticks(), 3u);

    // The new rate applies from the next step: one frame at 1 fps lasts 1000 ms, so the clock goes
    // from 100 to 1100.
    stage().setFrameRate(1);
    step(1);
    EXPECT_DOUBLE_EQ(platform().clock().sinceStartMs(), 1100);
}

TEST_F(HarnessTest, FrameRateZeroLetsTimePassWithoutTicks) {
    int frames = 0, timerRuns = 0;
    stage().addFrameListener([&] { ++frames; });
    platform().timers().setInterval(100, [&] { ++timerRuns; });
    stage().setFrameRate(0);
    // At rate 0 a step still takes 1/30 s: 30 steps make 1000 ms, enough for ten runs of the 100
    // ms timer, while no frame listener is called.
    step(30);  // a second of background
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(timerRuns, 10);
    // advanceTime also runs the timers that fall due, ten more here, and adds no tick.
    advanceTime(1000);
    EXPECT_EQ(timerRuns, 20);
    EXPECT_EQ(ticks(), 0u);
}

TEST_F(HarnessTest, LoadsCompleteOnTheNextStepNeverInsideTheCall) {
    std::string text;
    files().setFile("data/test.txt", "hello");
    platform().files().loadText("data/test.txt", [&](const std::string& t) { text = t; }, nullptr);
    EXPECT_EQ(text, "");
    step();
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(files().requested("data/test.txt"));
}

TEST_F(HarnessTest, PressesReachTheNodeUnderThePointer) {
    auto box = std::make_shared<platform::Shape>();
    box->fillRect(0, 0, 50, 50, 0xff0000);
    // On the stage the box now covers 100 to 150 both ways. The tap at (10, 10) would hit only in
    // the box's own coordinates; (120, 120) lands at (20, 20) inside it.
    box->setPosition(100, 100);
    stage().addChild(box);
    std::vector<std::string> seen;
    box->addEventListener(platform::events::POINTER_DOWN, [&](platform::Event&) { seen.push_back("down"); });
    box->addEventListener(platform::events::POINTER_UP, [&](platform::Event&) { seen.push_back("up"); });
    tap(10, 10);  // misses
    tap(120, 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(HarnessTest, DragMovesThePointerOneStepAFrame) {
    std::vector<double> xs;
    stage().addFrameListener([&] { xs.push_back(stage().pointer().x); });
    // 100 pixels over 4 frames is 25 a frame. The pointer moves before the listener runs, so the
    // first reading is 25 and not 0, and the button is up again when drag returns.
    drag(Point{0, 10}, Point{100, 10}, 4);
    EXPECT_EQ(xs, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_FALSE(stage().pointerPressed());
}

TEST_F(HarnessTest, SavesTheComposedFrame) {
    auto box = std::make_shared<platform::Shape>();
    // The box fills only the upper 240 rows, so the pixel at row 400 shows the black background.
    box->fillRect(0, 0, 320, 240, 0x336699);
    stage().addChild(box);
    const platform::BitmapDataPtr frame = headless().renderFrame();
    EXPECT_EQ(frame->getPixel(10, 10), 0x336699u);
    EXPECT_EQ(frame->getPixel(10, 400), 0x000000u);
    const std::string path = savePng("harness_frame");
    ASSERT_FALSE(path.empty());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(HarnessTest, TheRealArtLibraryIsLoaded) {
    if (!std::filesystem::is_directory(platform::findAssetRoot() + "/assets/library")) GTEST_SKIP() << "no art library yet";
    EXPECT_FALSE(platform().library().clipNames().empty() && platform().library().soundNames().empty());
    // Comparing addresses proves that the platform uses the shared library itself and not a copy.
    EXPECT_EQ(&platform().library(), artLibrary().get());
}

class SeededHarnessTest : public HeadlessTest {
protected:
    SeededHarnessTest() {
        useArtLibrary = false;
        options.seed = 42;
        options.epochMs = 5000;
    }
};

TEST_F(SeededHarnessTest, OptionsSetInTheConstructorApply) {
    EXPECT_DOUBLE_EQ(platform().clock().nowMs(), 5000);
    EXPECT_TRUE(platform().library().clipNames().empty());
    // Equal seeds give equal sequences, but the first numbers match only while nothing has drawn
    // from the platform's generator before this line.
    platform::Random same(42);
    EXPECT_DOUBLE_EQ(platform().random().next(), same.next());
}

}  // namespace

namespace {

class RecordingHarnessTest : public HeadlessTest {
protected:
    RecordingHarnessTest() {
        // A library given here keeps SetUp from putting in the shared one, so useArtLibrary can
        // stay true.
        options.library = std::make_shared<platform::ArtLibrary>();
        options.library->loadJson(R"({"sounds": {"slider_slide.wav": "slide.wav"}})", "test");
    }
};

TEST_F(RecordingHarnessTest, SoundsAreRecordedWithTheirChannels) {
    using Kind = platform::SoundCall::Kind;
    platform::SoundSystem& s = platform().sound();
    const platform::ChannelId a = s.playSound("slider_slide.wav", 2147483647, 0.5, -0.25);
    const platform::ChannelId unknown = s.playSound("nothing.wav", 1, 1, 0);
    EXPECT_NE(a, 0);
    EXPECT_EQ(unknown, 0);
    EXPECT_TRUE(s.isChannelPlaying(a));
    s.setChannelVolume(a, 0.2, 0);
    EXPECT_DOUBLE_EQ(sound().channelVolume(a), 0.2);
    s.stopChannel(a);
    EXPECT_FALSE(s.isChannelPlaying(a));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"slider_slide.wav"});
    const auto plays = sound().callsOf(Kind::Play);
    // The unknown sound is recorded as a Play call with channel 0, although soundsPlayed() leaves
    // it out: two calls, one sound started.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].loops, 2147483647);
    EXPECT_DOUBLE_EQ(plays[0].pan, -0.25);
    EXPECT_EQ(plays[1].channel, 0);
    EXPECT_TRUE(platformLogHas("nothing.wav"));
}

TEST_F(RecordingHarnessTest, MusicLoadsFollowTheFileControls) {
    using Kind = platform::SoundCall::Kind;
    platform::SoundSystem& s = platform().sound();
    files().setFile("assets/music/yard.mp3", "ID3");
    // The held load stays waiting through the step below, which leaves something for closeMusic to
    // cancel.
    files().holdLoads("assets/music/menu.mp3");
    int done = 0, failed = 0;
    const platform::MusicId yard = s.loadMusic("assets/music/yard.mp3", [&] { ++done; }, [&](const platform::LoadError&) { ++failed; });
    const platform::MusicId menu = s.loadMusic("assets/music/menu.mp3", [&] { ++done; }, [&](const platform::LoadError&) { ++failed; });
    s.loadMusic("assets/music/none.mp3", [&] { ++done; }, [&](const platform::LoadError&) { ++failed; });
    EXPECT_EQ(s.playMusic(yard, 1, 1), 0);  // not loaded yet
    step();
    // One step settles two of the three loads: yard succeeds, none.mp3 fails because no such file
    // was set, and menu is in neither count.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    const platform::ChannelId ch = s.playMusic(yard, 2147483647, 1);
    EXPECT_NE(ch, 0);
    s.closeMusic(menu);  // cancels the waiting load
    // 0 means that no load of this path was waiting any more, so the cancelled one cannot finish
    // later.
    EXPECT_EQ(files().completeWaiting("assets/music/menu.mp3"), 0);
    s.closeMusic(yard);  // frees the track and stops its channel
    EXPECT_FALSE(s.isChannelPlaying(ch));
    // Another step gives a wrongly kept callback the chance to run; done must stay at 1.
    step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sound().callsOf(Kind::MusicClose).size(), 2u);
}

TEST_F(RecordingHarnessTest, LinksStorageAndDeviceInfo) {
    EXPECT_TRUE(platform().links().openLink("https://example.com/"));
    EXPECT_FALSE(platform().links().openLink("http://example.com/"));
    EXPECT_EQ(links().opened(), std::vector<std::string>{"https://example.com/"});
    // The refused link is recorded too, but does not appear in opened().
    EXPECT_EQ(links().records().size(), 2u);

    auto so = platform().storage().getLocal("grillrangers", "/");
    so->data["coins"] = 5;
    // The outcome is queued before the flush that uses it. The flush then reports Pending until
    // finishPending(true) settles it, after which the file exists.
    storage().queueFlushOutcome(platform::FlushOutcome::Pending);
    EXPECT_EQ(so->flush(15360), platform::FlushStatus::Pending);
    EXPECT_TRUE(storage().finishPending(true));
    EXPECT_TRUE(std::filesystem::exists(headless().storageFolder() + "/grillrangers.json"));

    // The third value is the screen DPI; the 0 given here is replaced by 160.
    headless().setDeviceInfo({1080, 1920, 0, true});
    EXPECT_EQ(platform().device().screenDPI, 160);  // never 0
    EXPECT_TRUE(platform().device().touchSupported);
}

}  // namespace

namespace {

// A game object that reaches the platform when it goes, held by a derived fixture.
struct NeedsPlatformOnTheWayOut {
    // Calls current() while being destroyed, so a platform must still be current at that moment.
    ~NeedsPlatformOnTheWayOut() { platform::current().timers().clear(timer); }
    platform::TimerId timer = platform::current().timers().setTimeout(1000, [] {});
};

// C++ destroys a derived class's members before the base destructor runs. The member therefore
// clears its timer while the platform, taken down in ~HeadlessTest, still exists.
class MemberHarnessTest : public HeadlessTest {
protected:
    std::unique_ptr<NeedsPlatformOnTheWayOut> member;
    void SetUp() override {
        // The base SetUp must come first: the member's initializer sets a timer on the current
        // platform as soon as it is made.
        HeadlessTest::SetUp();
        member = std::make_unique<NeedsPlatformOnTheWayOut>();
    }
};

TEST_F(MemberHarnessTest, MembersGoBeforeThePlatform) {
    // Only the start is asserted; the order of destruction is put to use when the fixture goes
    // after the test.
    EXPECT_TRUE(platform().timers().active(member->timer));
}

}  // namespace
