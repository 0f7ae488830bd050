/*
 * Names the key and clip of the mustard splat.
 */
#include "bunyard/models/effects/Effect_SplatMustard.h"

namespace bunyard {

void Effect_SplatMustard::defineVars() { defineKind("SplatMustard", "effect_splat_mustard"); }

}  // namespace bunyard
