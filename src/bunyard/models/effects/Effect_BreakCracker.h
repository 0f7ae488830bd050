#pragma once
// The crumbs of a cracker block that cracks or breaks, at the lower-left corner of its tile.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_BreakCracker : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
