/*
 * Checks how log lines are formed and filtered: time code, prefix, joined values, levels and the
 * guarding of handlers. Each test sets the level, prefix function or clock it needs, logs, and
 * then compares the captured lines. Tracer's state is static, so the fixture's capture resets it
 * around each test to keep one test's settings out of the next.
 */
#include "tarnwick/api/utils/Tracer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/HeadlessTest.h"
#include "support/LogCapture.h"

using tarnwick::Tracer;

class TracerTest : public HeadlessTest {
protected:
    // Only the second clock value varies, and the time code is drawn from it: 65004 ms reads as
    // 01:05:004.
    void at(double msSinceStart) { headless().setClock(1.7e12, msSinceStart); }

    LogCapture capture;
    std::vector<std::string>& lines = capture.lines;
};

TEST_F(TracerTest, FormsTheLineWithTimeCodePrefixAndText) {
    Tracer::setLevel(Tracer::ALL);
    // The prefix brings its own trailing spaces; the line adds none between it and the text.
    Tracer::setPrefixFunction([] { return std::string("152   "); });
    at(3457);
    Tracer::log("DATA LOADED!");
    Tracer::setPrefixFunction([] { return std::string("950   "); });
    at(65004);
    Tracer::error("Already loaded data?");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[00:03:457]   152   DATA LOADED!");
    EXPECT_EQ(lines[1], "3:[01:05:004]   950   Already loaded data?");
}

TEST_F(TracerTest, TimeCodesArePaddedToTwoTwoAndThreeDigits) {
    // Fractions of a millisecond are dropped, not rounded, so 3457.9 ends in 457. Minutes have no
    // upper limit and no hours field: 6000000 ms gives 100:00:000.
    const struct {
        double ms;
        const char* text;
    } cases[] = {
        {0, "00:00:000"},      {5, "00:00:005"},          {1045, "00:01:045"},       {59999, "00:59:999"},
        {61100, "01:01:100"},  {599999, "09:59:999"},     {6000000, "100:00:000"},   {3457.9, "00:03:457"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tracer::formatTimeCode(c.ms), c.text) << c.ms;
}

TEST_F(TracerTest, JoinsValuesWithCommasAndPrintsNumbersAndBooleansAsTheGameDoes) {
    Tracer::log("Level data", true);
    Tracer::log(14.0, -0.5, false);
    // A vector is flattened into the same comma-separated form as separate arguments, and whole
    // doubles lose their decimal point.
    Tracer::log(std::vector<double>{1, 2.5, 3});
    Tracer::info("Rooms", std::vector<std::string>{"a", "b"}, 7);
    ASSERT_EQ(lines.size(), 4u);
    // Until the hub sets the level, lines carry no time code and no prefix.
    EXPECT_EQ(lines[0], "Level data,true");
    EXPECT_EQ(lines[1], "14,-0.5,false");
    EXPECT_EQ(lines[2], "1,2.5,3");
    EXPECT_EQ(lines[3], "Rooms,a,b,7");
}

TEST_F(TracerTest, LevelsDecideWhichMessagesAreFormed) {
    int prefixCalls = 0;
    Tracer::setPrefixFunction([&] {
        ++prefixCalls;
        return std::string();
    });
    // At this level only the error passes. The prefix function runs once for four calls, so
    // filtered messages cost no prefix work.
    Tracer::setLevel(Tracer::WARN_LEVEL);
    Tracer::info("info");
    Tracer::debug("debug");
    Tracer::log("log");
    Tracer::error("error");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "3:[00:00:000]   error");
    EXPECT_EQ(prefixCalls, 1);

    // Passing false leaves out the time code. The info line passes but the log line does not, so
    // "info" stays last.
    Tracer::setLevel(Tracer::INFO_LEVEL, false);
    Tracer::info("info");
    Tracer::log("log");
    EXPECT_EQ(lines.back(), "info");

    // Clearing the lines and the counter makes the checks below cover the OFF level alone, which
    // silences errors too.
    lines.clear();
    prefixCalls = 0;
    Tracer::setLevel(Tracer::OFF);
    Tracer::error("error");
    Tracer::log("log");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(prefixCalls, 0);
}

TEST_F(TracerTest, APrefixThatFailsGivesEmptyText) {
    Tracer::setLevel(Tracer::ALL, false);
    // The exception must not escape from log(): the prefix is replaced by empty text and the
    // message itself is kept.
    Tracer::setPrefixFunction([]() -> std::string { throw std::runtime_error("no frame loop"); });
    Tracer::log("still logged");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "still logged");
}

TEST_F(TracerTest, AGuardedHandlerLogsWhatItThrowsAndTheCallerGoesOn) {
    Tracer::setLevel(Tracer::ALL, false);
    bool ran = false;
    Tracer::guarded("resize", [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(lines.empty()) << "a handler that throws nothing logs nothing";
    Tracer::guarded("the frame loop", [] { throw std::runtime_error("no room"); });
    // An int carries no message, unlike the runtime_error before it, so the line ends after the
    // handler's name.
    Tracer::guarded("start-up", [] { throw 7; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "3:Error in the frame loop: no room");
    EXPECT_EQ(lines[1], "3:Error in start-up");
}
