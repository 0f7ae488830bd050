/*
 * Derives the top-right corner bouncer from GameObject5 by replacing its type, clip and direction
 * signs after the base set-up.
 */
#include "bunyard/models/objects/GameObject6.h"

namespace bunyard {

void GameObject6::defineVars() {
    GameObject5::defineVars();
    type = 6;
    clipName = "object_cornerbouncer_topright";
    dirx = -1;
    diry = 1;
}

}  // namespace bunyard
