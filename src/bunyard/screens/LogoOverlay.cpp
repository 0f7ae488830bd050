/*
 * Holds the logo still, then accelerates it upward. `updateLogo` drives both phases through
 * `isLeaving`, and `destroy` may run again from the destructor because it checks and clears the
 * clip.
 */
#include "bunyard/screens/LogoOverlay.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/screens/GameScreen.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

LogoOverlay::LogoOverlay(GameModule* gameObj) : gameObj(gameObj) {
    clip = tarnwick::ClipUtility::getNewClip("gameLogoMC", false, false);
    clip->setPosition(34, 198);
    if (gameObj) {
        offscreenY += gameObj->OFFSCREEN_TOP;
        if (gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);
    }
}

LogoOverlay::~LogoOverlay() { destroy(); }

void LogoOverlay::updateLogo() {
    if (!clip) return;
    if (!isLeaving) {
        delayTimer += 1;
        if (delayTimer >= delayTimerMax) isLeaving = true;
        return;
    }
    // The speed grows before the move, so the steps are 4, 6, 8 and so on; over 200 units the
    // thirteenth step reaches the limit.
    tweenSpeed += tweenAccel;
    clip->setY(clip->y() - tweenSpeed);
    if (clip->y() <= offscreenY) {
        clip->setY(offscreenY);
        // Destroys this logo; the play screen frees it after the frame.
        if (gameObj && gameObj->gameScreen) gameObj->gameScreen->removeLogo();
    }
}

void LogoOverlay::forceLeave() { isLeaving = true; }

void LogoOverlay::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
