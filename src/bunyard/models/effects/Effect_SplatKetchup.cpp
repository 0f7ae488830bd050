/*
 * Names the key and clip of the ketchup splat.
 */
#include "bunyard/models/effects/Effect_SplatKetchup.h"

namespace bunyard {

void Effect_SplatKetchup::defineVars() { defineKind("SplatKetchup", "effect_splat_ketchup"); }

}  // namespace bunyard
