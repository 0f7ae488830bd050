#pragma once
// The burst shown when the slider is hurt or starts to fall into a pit. It follows the slider's
// clip while the hurt knock-back carries the slider across tiles (both clips lie in the same room
// clip); with no slider clip to follow it stays where it is and still plays out.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_GetHurt : public Effect {
public:
    using Effect::Effect;
    void defineVars() override;
    // Takes the slider clip's position, then the base tick.
    void updateEffect() override;
};

}  // namespace bunyard
