/*
 * Measures a drag frame by frame, then decides at release whether the list stops or coasts.
 */
#include "bunyard/utils/ScrollInertia.h"

#include <algorithm>
#include <cmath>

namespace bunyard {

void ScrollInertia::track(double position, double& lastPosition, double& speed, double& framesAtZero) {
    const double d = position - lastPosition;
    // Still frames raise the count to 1, 2 and 3 with the speed kept; the next one finds 3 and
    // stores a speed of 0.
    if (d != 0 || framesAtZero > 2) {
        lastPosition = position;
        speed = d;
        framesAtZero = 0;
    } else {
        framesAtZero += 1;
    }
}

void ScrollInertia::release(double position, double& lastPosition, double& speed) {
    if (std::abs(speed) > 3) return;
    speed = 0;
    lastPosition = position;
}

double ScrollInertia::coast(double& speed, double maxSpeed, double decay) {
    if (speed == 0 || !std::isfinite(speed)) {
        speed = 0;
        return 0;
    }
    // Capped before slowing: speed 100 with cap 40 and decay 0.9 gives 36.
    speed = std::clamp(speed, -maxSpeed, maxSpeed) * decay;
    if (std::abs(speed) <= 1) speed = 0;
    return speed;
}

}  // namespace bunyard
