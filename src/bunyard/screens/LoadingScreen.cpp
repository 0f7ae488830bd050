#include "bunyard/screens/LoadingScreen.h"

#include "bunyard/core/GameModule.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

LoadingScreen::LoadingScreen(GameModule* gameObj) : gameObj(gameObj) {
    clip = tarnwick::ClipUtility::getNewClip("initialLoadingScreenMC");
    clip->setPosition(0, 0);
    if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);
}

LoadingScreen::~LoadingScreen() { destroy(); }

void LoadingScreen::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
