#pragma once
// The splash of a cannonball that met a wall, the slider, an enemy or a bouncer edge.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_SplatCannonball : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
};

}  // namespace bunyard
