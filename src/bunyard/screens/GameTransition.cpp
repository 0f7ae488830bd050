/*
 * Plays the covering clip and reads its frame once per tick. The trigger test and the end test
 * exclude each other, so a tick that reaches the covered frame leaves removal to a later one.
 */
#include "bunyard/screens/GameTransition.h"

#include "bunyard/core/GameModule.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

GameTransition::GameTransition(GameModule* gameObj, platform::DisplayContainer* layer, bool startAtCenter,
                               std::function<void()> readyFunction)
    : gameObj(gameObj), startAtCenter(startAtCenter), readyFunction(std::move(readyFunction)) {
    clip = tarnwick::ClipUtility::getNewClip("gameTransitionMC");
    if (layer) layer->addChild(clip);
    if (startAtCenter) clip->gotoAndPlay(triggerFrame + 1);
}

GameTransition::~GameTransition() { destroy(); }

void GameTransition::updateScreen() {
    if (!clip) return;
    const int frame = clip->currentFrame();
    if (!didReachTrigger && frame >= triggerFrame) {
        didReachTrigger = true;
        // Dropped before it runs: the callback may start a new wipe that replaces this one.
        std::function<void()> ready = std::move(readyFunction);
        // A moved-from function has no guaranteed state, so it is emptied by hand.
        readyFunction = nullptr;
        if (!startAtCenter && ready) ready();
    } else if (frame >= clip->totalFrames()) {
        // The hub may free this object during the call, so nothing after it touches a member.
        if (gameObj) gameObj->removeTransitionScreen();
    }
}

void GameTransition::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    readyFunction = nullptr;
    gameObj = nullptr;
}

}  // namespace bunyard
