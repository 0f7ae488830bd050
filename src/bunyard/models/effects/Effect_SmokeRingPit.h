#pragma once
// The puff of smoke over the pit the slider fell into; drawn 12 units below its point.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SmokeRingPit : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
