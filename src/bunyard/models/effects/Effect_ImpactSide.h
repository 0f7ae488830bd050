#pragma once
// The impact on the left or right side of a box bouncer (the same art for both sides).
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_ImpactSide : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
