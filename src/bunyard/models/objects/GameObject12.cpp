/*
 * Calls the base defaults first, since they would overwrite its own three.
 */
#include "bunyard/models/objects/GameObject12.h"

namespace bunyard {

void GameObject12::defineVars() {
    GameObject10::defineVars();
    type = 12;
    clipName = "object_onewaydoor_bottom";
    solidDir = -2;
}

}  // namespace bunyard
