/*
 * Derives the bottom-left corner bouncer from GameObject5, replacing type, clip, direction signs
 * and depth key.
 */
#include "bunyard/models/objects/GameObject7.h"

namespace bunyard {

void GameObject7::defineVars() {
    GameObject5::defineVars();
    type = 7;
    clipName = "object_cornerbouncer_bottomleft";
    dirx = 1;
    diry = -1;
}

// Calls GameObject's version directly, so an offset that GameObject5 might add does not count
// here.
double GameObject7::getDepthPos() const { return GameObject::getDepthPos() + 201; }

}  // namespace bunyard
