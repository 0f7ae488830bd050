#pragma once
// The splat of a killed mustard masher.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatMustard : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
