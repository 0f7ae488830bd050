/*
 * Runs a delay, an eased rise and a hold in turn, without calling the base update.
 */
#include "bunyard/models/effects/Effect_PrizeCoins.h"

#include <cmath>

#include "bunyard/models/Room.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void Effect_PrizeCoins::defineVars() { defineKind("PrizeCoins", "effect_prizecoins"); }

void Effect_PrizeCoins::placeEffect(double px, double py, platform::DisplayContainer* into) {
    Effect::placeEffect(px, py, into);
    if (clip) clip->setVisible(false);
}

void Effect_PrizeCoins::updateEffect() {
    if (delayTimer < delayTimerMax) {
        delayTimer += 1;
        if (delayTimer >= delayTimerMax) {
            if (clip) clip->setVisible(true);
            // Turns the rise into an absolute height, once only: placed at y 100, -20 becomes 80.
            prizeTargetY = y + prizeTargetY;
        }
        return;
    }
    if (y != prizeTargetY) {
        const double gap = prizeTargetY - y;
        // Quarter steps alone only creep towards the target, and the hold waits for exact
        // equality. A gap of 20 shrinks to 15, 11.25 and so on, and snaps on the twelfth step.
        if (std::abs(gap) <= 1.1) y = prizeTargetY;
        else y += gap / 4;
    }
    if (clip) clip->setY(alignY() + y + spriteOffsetY);
    if (y == prizeTargetY) {
        prizeTimer += 1;
        if (prizeTimer >= prizeTimerMax) {
            tarnwick::Tracer::log("REMOVE!");
            // Destroys this effect; nothing of it may run after the call.
            if (room) room->removeEffect(id);
        }
    }
}

}  // namespace bunyard
