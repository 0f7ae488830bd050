/*
 * Supplies only the coin sparkle's key and clip to `Effect`.
 */
#include "bunyard/models/effects/Effect_GetCoin.h"

namespace bunyard {

void Effect_GetCoin::defineVars() { defineKind("GetCoin", "effect_getcoin"); }

}  // namespace bunyard
