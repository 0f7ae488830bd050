#include "bunyard/models/GameObject.h"

namespace bunyard {

GameObject::GameObject(GameModule* game, Room* r, double xt, double yt, double pid, double objID, PieceParams params,
                       platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    screenObjID = objID;
}
GameObject::~GameObject() = default;
void GameObject::destroy() { GameSprite::destroy(); }
void GameObject::setupSprite() {}

}  // namespace bunyard
