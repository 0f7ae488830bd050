#pragma once
// The splat of a killed ranch or blue cheese ramekin.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatRanch : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
