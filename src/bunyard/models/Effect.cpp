#include "bunyard/models/Effect.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Room.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

Effect::Effect(GameModule* game, Room* r, double px, double py, double pid, PieceParams params,
               platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    x = px;
    y = py;
    xtile = tileOf(px);
    ytile = tileOf(py);
    id = pid;
}

Effect::~Effect() = default;

void Effect::setupSprite() {
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    clip->gotoAndStop(1);
    double ox = 0, oy = 0;
    if (gameObj && gameObj->dataManager) {
        ox = gameObj->dataManager->alignOffsetX;
        oy = gameObj->dataManager->alignOffsetY;
    }
    clip->setPosition(x + ox + spriteOffsetX, y + oy + spriteOffsetY);
    if (container) container->addChild(clip);
}

void Effect::updateEffect() {
    if (!clip) return;
    if (clip->currentFrame() < clip->totalFrames()) {
        clip->nextFrame();
    } else if (room) {
        // Destroys this effect; nothing of it may run after the call.
        room->removeEffect(id);
    }
}

void Effect::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

}  // namespace bunyard
