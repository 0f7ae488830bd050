#pragma once
// The splat of a killed spiky guac.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatGuac : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
