/*
 * Supplies the death puff's key and clip to `Effect`.
 */
#include "bunyard/models/effects/Effect_SmokeRing.h"

namespace bunyard {

void Effect_SmokeRing::defineVars() { defineKind("SmokeRing", "effect_smokering"); }

}  // namespace bunyard
