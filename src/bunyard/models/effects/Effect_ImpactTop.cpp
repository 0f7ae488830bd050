/*
 * Sets one key and clip for top and bottom impacts.
 */
#include "bunyard/models/effects/Effect_ImpactTop.h"

namespace bunyard {

void Effect_ImpactTop::defineVars() { defineKind("ImpactTop", "effect_impact_top"); }

}  // namespace bunyard
