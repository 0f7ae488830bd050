/*
 * Drives the timer queue from a clock that moves only when a test sets it, so due times are exact
 * and nothing sleeps. Each step sets an absolute time and runs what is due, while callbacks leave
 * traces in a log or a counter that the tests then compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Services.h"

namespace {

struct ManualClock : platform::Clock {
    double ms = 0;
    double nowMs() const override { return 1.7e12 + ms; }
    double sinceStartMs() const override { return ms; }
};

class TimersTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Declared after the clock, because it binds to it on construction and must be destroyed
    // before it.
    platform::Timers timers{clock};
    std::vector<std::string> log;

    void at(double ms) {
        clock.ms = ms;
        timers.runDue();
    }
};

TEST_F(TimersTest, OneShotRunsOnceWhenDue) {
    timers.setTimeout(100, [&] { log.push_back("a"); });
    at(99);
    EXPECT_TRUE(log.empty());
    at(100);
    at(500);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(TimersTest, DueTimersRunInTimeOrderNotSetOrder) {
    timers.setTimeout(300, [&] { log.push_back("late"); });
    timers.setTimeout(100, [&] { log.push_back("early"); });
    timers.setTimeout(100, [&] { log.push_back("early2"); });
    at(1000);
    // Timers due at the same time keep the order in which they were set.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "early2", "late"}));
}

TEST_F(TimersTest, IntervalRunsOncePerCallWithoutCatchingUp) {
    int runs = 0;
    const platform::TimerId id = timers.setInterval(100, [&] { ++runs; });
    at(100);
    at(200);
    EXPECT_EQ(runs, 2);
    at(1000);  // eight periods late: one run, and the next one a period from now
    EXPECT_EQ(runs, 3);
    // The late run at 1000 moved the next one to 1100, so 1099 is still too early.
    at(1099);
    EXPECT_EQ(runs, 3);
    at(1100);
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(timers.active(id));
    EXPECT_DOUBLE_EQ(timers.msUntilNext(), 100);
}

TEST_F(TimersTest, ClearingFromCallbacks) {
    // Both ids exist before the callbacks that capture them by reference, and are read only when
    // those run.
    platform::TimerId second = 0;
    platform::TimerId self = 0;
    timers.setTimeout(10, [&] {
        log.push_back("first");
        timers.clear(second);  // due in the same call, must not run
    });
    second = timers.setTimeout(10, [&] { log.push_back("second"); });
    self = timers.setInterval(10, [&] {
        log.push_back("interval");
        timers.clear(self);
    });
    at(50);
    at(100);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "interval"}));
    EXPECT_FALSE(timers.active(self));
    // -1 means that no timer is left waiting.
    EXPECT_EQ(timers.msUntilNext(), -1);
}

TEST_F(TimersTest, TimerSetInsideACallbackWaitsForTheNextCall) {
    // Captures itself by reference to set itself again. With a delay of 0 the new timer is due at
    // once, so a pass that accepted it would never end.
    std::function<void()> chain = [&] {
        log.push_back("tick");
        timers.setTimeout(0, chain);
    };
    timers.setTimeout(0, chain);
    at(0);
    EXPECT_EQ(log.size(), 1u);
    at(0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimersTest, ThrowingCallbackDoesNotStopTheOthers) {
    // Set first for the same time, so it throws before the other callback has run.
    timers.setTimeout(5, [] { throw std::runtime_error("boom"); });
    timers.setTimeout(5, [&] { log.push_back("after"); });
    EXPECT_NO_THROW(at(5));
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(TimersTest, BadDelaysMeanAsSoonAsPossible) {
    timers.setTimeout(-5, [&] { log.push_back("negative"); });
    timers.setTimeout(std::nan(""), [&] { log.push_back("nan"); });
    const platform::TimerId zero = timers.setInterval(0, [&] { log.push_back("zero"); });
    at(0);
    EXPECT_EQ(log, (std::vector<std::string>{"negative", "nan"}));
    at(1);  // a repeating timer's period is at least 1 ms
    EXPECT_EQ(log.back(), "zero");
    timers.clear(zero);
}

}  // namespace
