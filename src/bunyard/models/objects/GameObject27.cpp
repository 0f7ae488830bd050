/*
 * Fires along the current direction as the base cannon does, then turns `dirx` and `diry` for the
 * next volley.
 */
#include "bunyard/models/objects/GameObject27.h"

namespace bunyard {

void GameObject27::defineVars() { defineCannon(27, "object_cannon_rotating"); }

void GameObject27::setupParams(const PieceParams& params) {
    GameObject24::setupParams(params);
    if (auto sense = paramAt(params, 4)) rotationDir = *sense;
}

void GameObject27::shootCannon() {
    GameObject24::shootCannon();
    // The first assignment overwrites `dirx`, so its old value is kept for the second. With sense
    // 1, (1, 0) becomes (0, 1), then (-1, 0).
    const double oldX = dirx;
    if (rotationDir == 1) {
        dirx = -diry;
        diry = oldX;
    } else {
        dirx = diry;
        diry = -oldX;
    }
}

void GameObject27::appendState(std::vector<double>& out) const {
    GameObject24::appendState(out);
    out.insert(out.end(), {rotationDir});
}

}  // namespace bunyard
