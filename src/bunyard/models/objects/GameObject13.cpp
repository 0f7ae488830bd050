/*
 * Keeps the base offsets and activation, replacing only type, clip and direction.
 */
#include "bunyard/models/objects/GameObject13.h"

namespace bunyard {

void GameObject13::defineVars() {
    GameObject10::defineVars();
    type = 13;
    clipName = "object_onewaydoor_top";
    solidDir = 2;
}

}  // namespace bunyard
