#include "bunyard/models/GameItem.h"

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
void GameItem::destroy() { GameSprite::destroy(); }
void GameItem::setupSprite() {}

}  // namespace bunyard
