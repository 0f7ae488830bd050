#include "bunyard/models/Enemy.h"

namespace bunyard {

Enemy::Enemy(GameModule* game, Room* r, double xt, double yt, double pid, double objID, PieceParams params,
             platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    screenObjID = objID;
    collRect = platform::Rect{-12, -12, 24, 24};
}
Enemy::~Enemy() = default;
bool Enemy::canHurt(double, double) const { return true; }
void Enemy::hurtEnemy(double, double, bool) {}
void Enemy::enemyHitSlider() {
    isMoving = false;
    didCauseDeath = true;
}
double Enemy::getDepthPos() const { return GameSprite::getDepthPos() + 200; }
void Enemy::destroy() { GameSprite::destroy(); }
void Enemy::setupSprite() {}

}  // namespace bunyard
