/*
 * Names the cannonball splash's key and clip for `Effect`.
 */
#include "bunyard/models/effects/Effect_SplatCannonball.h"

namespace bunyard {

void Effect_SplatCannonball::defineVars() { defineKind("SplatCannonball", "effect_splat_cannonball"); }

}  // namespace bunyard
