#pragma once
// The splat of a killed BBQ basher.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatBBQ : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
