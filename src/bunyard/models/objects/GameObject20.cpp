/*
 * Sizes the GameObject19 patch to two columns by one row.
 */
#include "bunyard/models/objects/GameObject20.h"

namespace bunyard {

void GameObject20::defineVars() { definePatch(20, "object_stickyfloor_2x1", 2, 1); }

}  // namespace bunyard
