#pragma once
// The test's clock: both readings are set and advanced by the caller, never by the system.

#include "platform/Services.h"

namespace platform {

class HeadlessClock : public Clock {
public:
    HeadlessClock(double epochMs, double sinceStartMs) : epochMs_(epochMs), sinceStartMs_(sinceStartMs) {}
    double nowMs() const override { return epochMs_; }
    double sinceStartMs() const override { return sinceStartMs_; }
    void set(double epochMs, double sinceStartMs) {
        epochMs_ = epochMs;
        sinceStartMs_ = sinceStartMs;
    }
    // Moves both readings on by the same amount, kept to whole nanoseconds so that steps of a
    // third of a millisecond add up to exact millisecond marks.
    void advance(double ms);

private:
    double epochMs_;
    double sinceStartMs_;
};

}  // namespace platform
