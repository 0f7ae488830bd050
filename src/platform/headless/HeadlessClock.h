#pragma once
// The test's clock: both readings are set and advanced by the caller, never by the system.

#include "platform/Services.h"

namespace platform {

class HeadlessClock : public Clock {
public:
    HeadlessClock(double epochMs, double sinceStartMs) { set(epochMs, sinceStartMs); }
    double nowMs() const override { return epochAtSet_ + (sinceStartMs_ - sinceStartAtSet_); }
    double sinceStartMs() const override { return sinceStartMs_; }
    void set(double epochMs, double sinceStartMs) {
        epochAtSet_ = epochMs;
        sinceStartAtSet_ = sinceStartMs_ = sinceStartMs;
    }
    // Moves both readings on by the same amount. A reading within a nanosecond of a whole
    // millisecond becomes that millisecond, so that three steps of 1000 / 30 ms end at 100 ms.
    void advance(double ms);

private:
    double epochAtSet_ = 0;
    double sinceStartAtSet_ = 0;
    double sinceStartMs_ = 0;
};

}  // namespace platform
