#include "bunyard/models/GameItem.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/DataManager.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

GameItem::GameItem(GameModule* game, Room* r, double xt, double yt, double pid, PieceParams params,
                   platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    collRect = platform::Rect{-12, -12, 24, 24};
}

GameItem::~GameItem() = default;

double GameItem::getDepthPos() const { return GameSprite::getDepthPos() - 200; }

namespace {

double alignX(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetX : 0; }
double alignY(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetY : 0; }

}  // namespace

void GameItem::setupSprite() {
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    clip->setPosition(x + alignX(gameObj) + spriteOffsetX, y + alignY(gameObj) + spriteOffsetY);
    if (container) container->addChild(clip);
}

void GameItem::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

}  // namespace bunyard
