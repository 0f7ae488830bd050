#pragma once
// The impact on the top or bottom of a box bouncer (the same art for both sides).
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_ImpactTop : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
