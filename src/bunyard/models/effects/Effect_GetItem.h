#pragma once
// The sparkle of a collected red coin, gummy snipe or balloon.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_GetItem : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
