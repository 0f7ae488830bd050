/*
 * Derives the bottom-right corner bouncer from GameObject5, replacing type, clip, direction signs
 * and depth key.
 */
#include "bunyard/models/objects/GameObject8.h"

namespace bunyard {

void GameObject8::defineVars() {
    GameObject5::defineVars();
    type = 8;
    clipName = "object_cornerbouncer_bottomright";
    dirx = -1;
    diry = -1;
}

// Built on GameObject's key, not GameObject5's, so the 201 is added to the plain default.
double GameObject8::getDepthPos() const { return GameObject::getDepthPos() + 201; }

}  // namespace bunyard
