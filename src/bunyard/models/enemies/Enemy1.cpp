/*
 * Gives the shared slide code a horizontal path: startMove takes the direction from facingDirX,
 * and finishMove flips that facing for the next slide.
 */
#include "bunyard/models/enemies/Enemy1.h"

namespace bunyard {

void Enemy1::defineVars() {
    type = 1;
    clipName = "enemy_mustard";
    doesSquash = true;
    canFaceX = true;
    points = 10;
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 20;
}

void Enemy1::setupParams(const PieceParams& params) {
    Enemy::setupParams(params);
    // The base runs first, so a p1 of 1 or -1 has the last word; a 0 or 2 changes nothing here.
    std::optional<double> code = paramAt(params, 1);
    if (code && (*code == 1 || *code == -1)) {
        dirx = *code;
        facingDirX = *code;
    }
}

void Enemy1::updateAnimation(bool initial) {
    const bool right = facingDirX == 1;
    if (initial) showSkinFrame(right ? skinFrames() : 1);
    else showSkinFrame(skinFrame() + (right ? 1 : -1));
}

void Enemy1::startMove() { startSliding(facingDirX, 0); }

void Enemy1::finishMove() {
    // A false flag skips a single flip, then is set again so that the next stop turns it.
    if (shouldUpdateAfterStopping) facingDirX = -facingDirX;
    else shouldUpdateAfterStopping = true;
}

void Enemy1::killEnemy() {
    addEffectAtCentre("SplatMustard");
    Enemy::killEnemy();
}

void Enemy1::updateEnemy() { updateSlidingEnemy(); }

}  // namespace bunyard
