/*
 * Names the one key and clip both ramekins share.
 */
#include "bunyard/models/effects/Effect_SplatRanch.h"

namespace bunyard {

void Effect_SplatRanch::defineVars() { defineKind("SplatRanch", "effect_splat_ranch"); }

}  // namespace bunyard
