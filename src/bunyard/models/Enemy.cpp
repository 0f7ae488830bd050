#include "bunyard/models/Enemy.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"
#include "tarnwick/api/utils/ClipUtility.h"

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

void Enemy::hurtEnemy(double, double, bool byPlayer) {
    tarnwick::Tracer::log("HURT enemy " + platform::numToString(id));
    if (byPlayer && gameObj) {
        if (gameObj->challengeManager) gameObj->challengeManager->recordSquishEnemy(type);
        if (gameObj->userData) gameObj->userData->earnPoints(points);
    }
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound("hitenemy.wav");
    if (isMoving) {
        finishMove();
        isMoving = false;
    }
    // Destroys this enemy; nothing of it may run after the call.
    if (room) room->removeEnemy(id);
}

void Enemy::enemyHitSlider() {
    isMoving = false;
    didCauseDeath = true;
}

double Enemy::getDepthPos() const { return GameSprite::getDepthPos() + 200; }

namespace {

double alignX(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetX : 0; }
double alignY(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetY : 0; }

}  // namespace

void Enemy::setupSprite() {
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    clip->gotoAndStop(1);
    clip->setPosition(x + alignX(gameObj) + spriteOffsetX, y + alignY(gameObj) + spriteOffsetY);
    if (container) container->addChild(clip);
}

void Enemy::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

}  // namespace bunyard
