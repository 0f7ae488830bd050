/*
 * Takes over the whole GameObject15 toggle and changes only its identity and starting state.
 */
#include "bunyard/models/objects/GameObject16.h"

namespace bunyard {

void GameObject16::defineVars() {
    GameObject15::defineVars();
    type = 16;
    clipName = "object_heartblock";
    isActivated = false;
    isDeactivated = true;
}

}  // namespace bunyard
