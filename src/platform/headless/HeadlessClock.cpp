#include "platform/headless/HeadlessClock.h"

#include <cmath>

namespace platform {

namespace {
double toNanosecond(double ms) { return std::round(ms * 1e6) / 1e6; }
}  // namespace

void HeadlessClock::advance(double ms) {
    if (!std::isfinite(ms) || ms <= 0) return;
    epochMs_ = toNanosecond(epochMs_ + ms);
    sinceStartMs_ = toNanosecond(sinceStartMs_ + ms);
}

}  // namespace platform
