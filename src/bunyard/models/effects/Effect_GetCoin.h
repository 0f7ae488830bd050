#pragma once
// The sparkle of a collected coin.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_GetCoin : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
