/*
 * Gives `Effect` the key and clip of the item sparkle.
 */
#include "bunyard/models/effects/Effect_GetItem.h"

namespace bunyard {

void Effect_GetItem::defineVars() { defineKind("GetItem", "effect_getitem"); }

}  // namespace bunyard
