/*
 * Keeps an enemy in place, since its frame update calls the animation and no slide code. The
 * skin's running direction must outlast the frame, so isReversing is a field and is added to the
 * state after the base's values.
 */
#include "bunyard/models/enemies/Enemy3.h"

namespace bunyard {

void Enemy3::defineVars() {
    type = 3;
    clipName = "enemy_bbq";
    doesSquash = true;
    points = 10;
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 20;
}

void Enemy3::updateAnimation(bool initial) {
    if (initial) showSkinFrame(1);
    else pingPongSkin(1, skinFrames(), isReversing);
}

void Enemy3::killEnemy() {
    addEffectAtCentre("SplatBBQ");
    Enemy::killEnemy();
}

void Enemy3::updateEnemy() { updateAnimation(); }

void Enemy3::appendState(std::vector<double>& out) const {
    Enemy::appendState(out);
    out.insert(out.end(), {static_cast<double>(isReversing)});
}

}  // namespace bunyard
