/*
 * Runs a one-shot animation from placement to removal. The clip name and offsets must be set, as
 * defineKind does, before setupSprite builds the clip; updates then step it until updateAnimation
 * asks the room to remove it by id.
 */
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
    points = 0;
}

Effect::~Effect() = default;

void Effect::defineKind(const std::string& key, const std::string& clip, double offsetX, double offsetY) {
    typeName = key;
    clipName = clip;
    spriteOffsetX = offsetX;
    spriteOffsetY = offsetY;
}

// placeEffect adds these once, so a later change of the offsets does not move a clip already
// placed.
double Effect::alignX() const { return gameObj && gameObj->dataManager ? gameObj->dataManager->alignOffsetX : 0; }
double Effect::alignY() const { return gameObj && gameObj->dataManager ? gameObj->dataManager->alignOffsetY : 0; }

void Effect::setupSprite() {
    setupParams(extraParams);
    placeEffect(x, y, container);
}

void Effect::setupParams(const PieceParams&) {}

void Effect::placeEffect(double px, double py, platform::DisplayContainer* into) {
    x = px;
    y = py;
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    clip->gotoAndStop(1);
    if (into) into->addChild(clip);
    clip->setPosition(alignX() + x + spriteOffsetX, alignY() + y + spriteOffsetY);
}

// A three-frame clip shows frames 2 and 3 on its first two updates and is removed on the third.
// Without a clip the effect does nothing and does not ask for removal.
void Effect::updateAnimation() {
    if (!clip) return;
    if (clip->currentFrame() < clip->totalFrames()) {
        clip->nextFrame();
    } else if (room) {
        // Destroys this effect; nothing of it may run after the call.
        room->removeEffect(id);
    }
}

void Effect::updateEffect() { updateAnimation(); }

// The row outweighs the column: column 3 in row 5 gives 500003.
double Effect::getDepthPos() const { return xtile + 100000 * ytile; }

void Effect::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

}  // namespace bunyard
