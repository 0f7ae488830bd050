/*
 * Fires along four fixed directions instead of `dirx` and `diry`, so a missing p1 still leaves the
 * cannon aimed.
 */
#include "bunyard/models/objects/GameObject26.h"

namespace bunyard {

void GameObject26::defineVars() { defineCannon(26, "object_cannon_fourway"); }

bool GameObject26::readDirection(const std::optional<double>&) { return true; }

void GameObject26::shootCannon() {
    fireBall(-1, 0);
    fireBall(1, 0);
    fireBall(0, 1);
    fireBall(0, -1);
    finishVolley();
}

}  // namespace bunyard
