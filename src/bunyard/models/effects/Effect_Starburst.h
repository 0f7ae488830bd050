#pragma once
// The burst over an opened treasure chest or a revealed yard gift. It stays hidden for a delay
// (8 updates unless its first parameter gives another), shows its first frame on the update that
// ends the delay and then plays as any effect: with the delay 8 and N frames, frame k shows at
// update 7 + k and the burst is gone at update 8 + N.
#include "bunyard/models/Effect.h"

namespace bunyard {

class Effect_Starburst : public Effect {
public:
    using Effect::Effect;

    double delayTimer = 0;
    double delayTimerMax = 8;

    void defineVars() override;
    // The first parameter, when there is one, is the delay in updates.
    void setupParams(const PieceParams& params) override;
    // Hidden on placement; a delay below one update shows at once.
    void placeEffect(double px, double py, platform::DisplayContainer* into) override;
    // Counts the delay, then the base tick.
    void updateEffect() override;
};

}  // namespace bunyard
