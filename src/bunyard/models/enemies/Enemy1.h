#pragma once
// The mustard masher (enemy type 1): it shuttles left and right on its own timer. It rests 30
// frames, slides the way it faces, and after each stop against a wall faces the other way. Its
// skin is a turn from facing left (frame 1) to facing right (the last frame), played one frame a
// game frame whenever its facing changes.

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy1 : public Enemy {
public:
    using Enemy::Enemy;

    void defineVars() override;
    // p1, when 1 or -1, is its horizontal direction and facing; otherwise it faces right.
    void setupParams(const PieceParams& params) override;
    void updateAnimation(bool initial = false) override;
    void startMove() override;
    // After a wall stop it turns round, unless a box bouncer has just reversed it.
    void finishMove() override;
    void killEnemy() override;
    void updateEnemy() override;
};

}  // namespace bunyard
