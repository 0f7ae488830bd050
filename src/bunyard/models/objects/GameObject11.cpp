/*
 * Turns the left ramp into the right one by replacing three defaults.
 */
#include "bunyard/models/objects/GameObject11.h"

namespace bunyard {

void GameObject11::defineVars() {
    GameObject10::defineVars();
    type = 11;
    clipName = "object_onewaydoor_right";
    solidDir = -1;
}

}  // namespace bunyard
