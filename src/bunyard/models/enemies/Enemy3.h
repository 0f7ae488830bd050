#pragma once
// The BBQ basher (enemy type 3): it stands on its tile for the whole room and only animates, its
// skin running forward to its last frame and back. It never hurts the slider, which squishes it
// from any side.

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy3 : public Enemy {
public:
    using Enemy::Enemy;

    // The skin runs backward.
    bool isReversing = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void updateAnimation(bool initial = false) override;
    void killEnemy() override;
    void updateEnemy() override;
};

}  // namespace bunyard
