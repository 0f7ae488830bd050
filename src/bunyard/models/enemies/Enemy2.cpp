/*
 * Gives the shared slide code a vertical path: startMove takes the direction from facingDirY, and
 * finishMove flips that facing for the next slide.
 */
#include "bunyard/models/enemies/Enemy2.h"

namespace bunyard {

void Enemy2::defineVars() {
    type = 2;
    clipName = "enemy_ketchup";
    doesSquash = true;
    canFaceY = true;
    points = 10;
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 20;
}

void Enemy2::setupParams(const PieceParams& params) {
    Enemy::setupParams(params);
    if (std::optional<double> code = paramAt(params, 1)) {
        // Only 2 gives 1, down the screen; 1, -2 and even 0 all give -1, up.
        const double way = *code == 2 ? 1 : -1;
        diry = way;
        facingDirY = way;
    }
}

void Enemy2::updateAnimation(bool initial) {
    const bool up = facingDirY == -1;
    if (initial) showSkinFrame(up ? skinFrames() : 1);
    else showSkinFrame(skinFrame() + (up ? 1 : -1));
}

void Enemy2::startMove() { startSliding(0, facingDirY); }

void Enemy2::finishMove() {
    // Negating a facing of 0 leaves it 0, so an enemy without p1 gains no direction here.
    if (shouldUpdateAfterStopping) facingDirY = -facingDirY;
    else shouldUpdateAfterStopping = true;
}

void Enemy2::killEnemy() {
    addEffectAtCentre("SplatKetchup");
    Enemy::killEnemy();
}

void Enemy2::updateEnemy() { updateSlidingEnemy(); }

}  // namespace bunyard
