/*
 * Sets the popping burst's key and clip, adding no behaviour.
 */
#include "bunyard/models/effects/Effect_Impact.h"

namespace bunyard {

void Effect_Impact::defineVars() { defineKind("Impact", "effect_impact"); }

}  // namespace bunyard
