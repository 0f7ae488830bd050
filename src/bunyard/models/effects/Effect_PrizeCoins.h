#pragma once
// The coins won from a treasure chest or the yard gift. Hidden for 8 updates, the picture then
// shows at its point and eases up 20 units (a quarter of the gap each update, snapping once the
// gap is at most 1.1 units), holds there and is removed on the 20th update at the top
// (`prizeTimerMax`): shown at update 8, at the top from update 20, gone at update 39. Its clip
// never leaves frame 1.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_PrizeCoins : public Effect {
public:
    using Effect::Effect;

    double delayTimer = 0;
    double delayTimerMax = 8;
    double prizeTimer = 0;
    double prizeTimerMax = 20;
    // The rise until the delay ends, then the target y in room units.
    double prizeTargetY = -20;

    void defineVars() override;
    // Hidden on placement.
    void placeEffect(double px, double py, platform::DisplayContainer* into) override;
    // The frame never advances.
    void updateAnimation() override {}
    // The delay, then the rise, then the hold; removes itself when the hold is over.
    void updateEffect() override;
};

}  // namespace bunyard
