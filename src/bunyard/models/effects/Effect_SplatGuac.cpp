/*
 * Names the key and clip of the guac splat.
 */
#include "bunyard/models/effects/Effect_SplatGuac.h"

namespace bunyard {

void Effect_SplatGuac::defineVars() { defineKind("SplatGuac", "effect_splat_guac"); }

}  // namespace bunyard
