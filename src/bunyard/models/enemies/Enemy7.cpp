/*
 * Stands still and animates, guarding the side it faces. setupParams turns one direction code into
 * both the facing, which canHurt tests attackers against, and the range of skin frames that
 * updateAnimation runs through.
 */
#include "bunyard/models/enemies/Enemy7.h"

#include <cmath>

namespace bunyard {

void Enemy7::defineVars() {
    type = 7;
    clipName = "enemy_guac";
    canFaceX = true;
    canFaceY = true;
    spriteOffsetX = -18;
    points = 10;
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 20;
    stopCannonballIfNotHurt = true;
}

void Enemy7::setupParams(const PieceParams& params) {
    Enemy::setupParams(params);
    std::optional<double> code = paramAt(params, 1);
    if (!code) return;
    std::optional<platform::Point> way = directionOfCode(*code);
    if (!way) return;
    dirx = facingDirX = way->x;
    diry = facingDirY = way->y;
    // Reached only with a valid direction, so other codes keep frames 1 to 4. Code -2 starts at 9
    // and ends at 12.
    if (*code == 1) minFrame = 1;
    else if (*code == 2) minFrame = 5;
    else if (*code == -2) minFrame = 9;
    else minFrame = 13;
    maxFrame = minFrame + 3;
}

void Enemy7::updateAnimation(bool initial) {
    if (initial) {
        showSkinFrame(minFrame);
        return;
    }
    animTimer += 1;
    // With animTimerMax 2 the skin steps on calls 2, 4, 6 and so on.
    if (std::fmod(animTimer, animTimerMax) == 0) pingPongSkin(minFrame, maxFrame, isReversing);
}

bool Enemy7::canHurt(double ax, double ay) const {
    // Facing right, an attacker with ax -1 is refused and one with ax 1 is not. The test for a
    // nonzero facing matters: without it, the idle axis would match 0 with 0 and refuse that
    // second attacker too.
    if (facingDirX != 0 && ax == -facingDirX) return false;
    if (facingDirY != 0 && ay == -facingDirY) return false;
    return true;
}

void Enemy7::killEnemy() {
    addEffectAtCentre("SplatGuac");
    Enemy::killEnemy();
}

void Enemy7::updateEnemy() { updateAnimation(); }

void Enemy7::appendState(std::vector<double>& out) const {
    Enemy::appendState(out);
    out.insert(out.end(), {static_cast<double>(isReversing)});
}

}  // namespace bunyard
