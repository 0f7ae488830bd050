#pragma once
// The burst of a balloon that pops by itself.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_Impact : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
