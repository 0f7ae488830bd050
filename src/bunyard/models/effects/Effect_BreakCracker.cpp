/*
 * Names the cracker crumbs' key and clip; `Effect` does the rest.
 */
#include "bunyard/models/effects/Effect_BreakCracker.h"

namespace bunyard {

void Effect_BreakCracker::defineVars() { defineKind("BreakCracker", "effect_breakcracker"); }

}  // namespace bunyard
