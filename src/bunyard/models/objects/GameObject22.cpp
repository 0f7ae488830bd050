/*
 * Sizes the GameObject19 patch to two columns by two rows.
 */
#include "bunyard/models/objects/GameObject22.h"

namespace bunyard {

void GameObject22::defineVars() { definePatch(22, "object_stickyfloor_2x2", 2, 2); }

}  // namespace bunyard
