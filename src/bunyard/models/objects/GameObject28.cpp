/*
 * Fires both ways, then exchanges `dirx` and `diry`, so (1, 0) becomes (0, 1).
 */
#include "bunyard/models/objects/GameObject28.h"

namespace bunyard {

void GameObject28::defineVars() { defineCannon(28, "object_cannon_twoway_rotating"); }

void GameObject28::shootCannon() {
    GameObject25::shootCannon();
    const double oldX = dirx;
    dirx = diry;
    diry = oldX;
}

}  // namespace bunyard
