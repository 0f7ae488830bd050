/*
 * Sizes the GameObject19 patch to one column by two rows.
 */
#include "bunyard/models/objects/GameObject21.h"

namespace bunyard {

void GameObject21::defineVars() { definePatch(21, "object_stickyfloor_1x2", 1, 2); }

}  // namespace bunyard
