/*
 * Supplies the pit puff's key, clip and downward offset.
 */
#include "bunyard/models/effects/Effect_SmokeRingPit.h"

namespace bunyard {

void Effect_SmokeRingPit::defineVars() { defineKind("SmokeRingPit", "effect_smokeringpit", 0, 12); }

}  // namespace bunyard
