#pragma once
// The ketchup crasher (enemy type 2): the mustard masher's design on the vertical axis. It rests
// 30 frames, slides up or down the way it faces, and after each stop against a wall faces the
// other way. Its skin turns from facing down (frame 1) to facing up (the last frame).

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy2 : public Enemy {
public:
    using Enemy::Enemy;

    void defineVars() override;
    // p1 2 faces it down, any other p1 up; without p1 it has no vertical facing and its slides
    // never leave its tile.
    void setupParams(const PieceParams& params) override;
    void updateAnimation(bool initial = false) override;
    void startMove() override;
    // After a wall stop it turns round, unless a box bouncer has just reversed it.
    void finishMove() override;
    void killEnemy() override;
    void updateEnemy() override;
};

}  // namespace bunyard
