/*
 * Moves its clip onto the slider's before each base tick.
 */
#include "bunyard/models/effects/Effect_GetHurt.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"

namespace bunyard {

void Effect_GetHurt::defineVars() { defineKind("GetHurt", "effect_gethurt"); }

void Effect_GetHurt::updateEffect() {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    // Each link to the slider's clip is tested first; a missing one skips only the move, not the
    // tick.
    if (clip && screen && screen->slider && screen->slider->clip)
        clip->setPosition(screen->slider->clip->x(), screen->slider->clip->y());
    Effect::updateEffect();
}

}  // namespace bunyard
