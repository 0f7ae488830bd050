/*
 * Fires two opposite balls at each volley along the axis that setup stored in `dirx` and `diry`: a
 * horizontal (1, 0) gives balls (1, 0) and then (-1, 0).
 */
#include "bunyard/models/objects/GameObject25.h"

namespace bunyard {

void GameObject25::defineVars() { defineCannon(25, "object_cannon_double"); }

bool GameObject25::readDirection(const std::optional<double>& p1) {
    if (!p1) return false;
    const bool horizontal = *p1 == 0;
    dirx = horizontal ? 1 : 0;
    diry = horizontal ? 0 : 1;
    return true;
}

int GameObject25::groupFirstFrame() const { return dirx != 0 ? 1 : 5; }

void GameObject25::shootCannon() {
    fireBall(dirx, diry);
    fireBall(-dirx, -diry);
    finishVolley();
}

}  // namespace bunyard
