/*
 * Moves a hand-driven clock forward, ignoring steps that are zero, negative or not finite and
 * absorbing rounding drift.
 */
#include "platform/headless/HeadlessClock.h"

#include <cmath>

namespace platform {

void HeadlessClock::advance(double ms) {
    if (!std::isfinite(ms) || ms <= 0) return;
    sinceStartMs_ += ms;
    const double whole = std::round(sinceStartMs_);
    if (std::abs(sinceStartMs_ - whole) < 1e-6) sinceStartMs_ = whole;
}

}  // namespace platform
