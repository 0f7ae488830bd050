#pragma once
// The splat of a killed ketchup crasher.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatKetchup : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
