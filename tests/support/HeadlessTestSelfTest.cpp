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
    stage().addFrameListener([&] { order.push_back("tick@" + std::to_string(static_cast<int>(platform().clock().sinceStartMs()))); });
    platform().timers().setInterval(50, [&] { order.push_back("timer@" + std::to_string(static_cast<int>(platform().clock().sinceStartMs()))); });
    step(3);  // 30 fps: ticks at 33.3, 66.7 and 100 ms; the timer at 50 and 100 ms, before the tick
    EXPECT_EQ(order, (std::vector<std::string>{"tick@33", "timer@50", "tick@66", "timer@100", "tick@100"}));
    EXPECT_DOUBLE_EQ(platform().clock().sinceStartMs(), 100);
    EXPECT_EQ(ticks(), 3u);

    stage().setFrameRate(1);
    step(1);
    EXPECT_DOUBLE_EQ(platform().clock().sinceStartMs(), 1100);
}

TEST_F(HarnessTest, FrameRateZeroLetsTimePassWithoutTicks) {
    int frames = 0, timerRuns = 0;
    stage().addFrameListener([&] { ++frames; });
    platform().timers().setInterval(100, [&] { ++timerRuns; });
    stage().setFrameRate(0);
    step(30);  // a second of background
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(timerRuns, 10);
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
    drag(Point{0, 10}, Point{100, 10}, 4);
    EXPECT_EQ(xs, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_FALSE(stage().pointerPressed());
}

TEST_F(HarnessTest, SavesTheComposedFrame) {
    auto box = std::make_shared<platform::Shape>();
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
    EXPECT_FALSE(platform().library().clipNames().empty());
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
    platform::Random same(42);
    EXPECT_DOUBLE_EQ(platform().random().next(), same.next());
}

}  // namespace
