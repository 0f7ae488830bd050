#pragma once
// The puff of smoke where the slider dies, other than after a fall.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SmokeRing : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
