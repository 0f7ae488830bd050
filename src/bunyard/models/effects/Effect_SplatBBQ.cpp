/*
 * Names the key and clip of the BBQ splat.
 */
#include "bunyard/models/effects/Effect_SplatBBQ.h"

namespace bunyard {

void Effect_SplatBBQ::defineVars() { defineKind("SplatBBQ", "effect_splat_bbq"); }

}  // namespace bunyard
