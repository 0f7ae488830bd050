#include "bunyard/models/GameObject.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/DataManager.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

GameObject::GameObject(GameModule* game, Room* r, double xt, double yt, double pid, double objID,
                       PieceParams params, platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    screenObjID = objID;
}

GameObject::~GameObject() = default;

namespace {

double alignX(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetX : 0; }
double alignY(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetY : 0; }

}  // namespace

void GameObject::setupSprite() {
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    clip->gotoAndStop(1);
    clip->setPosition(x + alignX(gameObj) + spriteOffsetX, y + alignY(gameObj) + spriteOffsetY);
    if (container) container->addChild(clip);
}

void GameObject::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

}  // namespace bunyard
