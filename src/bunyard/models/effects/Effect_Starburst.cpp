#include "bunyard/models/effects/Effect_Starburst.h"

#include <cmath>

namespace bunyard {

void Effect_Starburst::defineVars() { defineKind("Starburst", "effect_starburst"); }

void Effect_Starburst::setupParams(const PieceParams& params) {
    if (params && !params->empty() && std::isfinite(params->front())) delayTimerMax = params->front();
}

void Effect_Starburst::placeEffect(double px, double py, platform::DisplayContainer* into) {
    Effect::placeEffect(px, py, into);
    // A delay that is over before the first update would leave the burst hidden for good.
    if (clip) clip->setVisible(delayTimerMax <= 0);
}

void Effect_Starburst::updateEffect() {
    if (delayTimer < delayTimerMax) {
        delayTimer += 1;
        if (delayTimer >= delayTimerMax && clip) clip->setVisible(true);
        return;
    }
    Effect::updateEffect();
}

}  // namespace bunyard
