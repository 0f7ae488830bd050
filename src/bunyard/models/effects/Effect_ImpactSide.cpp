/*
 * Sets one key and clip for both side impacts.
 */
#include "bunyard/models/effects/Effect_ImpactSide.h"

namespace bunyard {

void Effect_ImpactSide::defineVars() { defineKind("ImpactSide", "effect_impact_side"); }

}  // namespace bunyard
