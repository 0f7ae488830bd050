#pragma once
// The spiky guac (enemy type 7): it stands on its tile facing one way, its spikes toward that side.
// An attacker moving against its face cannot hurt it: a slider that meets its face is hurt (and
// knocked the way it faces), a cannonball flying at its face splashes on it. From its other sides
// it is squished or killed like any enemy. Its skin has four frames for each facing (right 1 to 4,
// down 5 to 8, up 9 to 12, left 13 to 16), run forward and back on every second frame.

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy7 : public Enemy {
public:
    using Enemy::Enemy;

    bool isReversing = false;
    // The skin frames of its facing.
    int minFrame = 1;
    int maxFrame = 4;
    double animTimer = 0;
    double animTimerMax = 2;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // p1, a direction code, sets its direction, facing and frames; otherwise it faces right.
    void setupParams(const PieceParams& params) override;
    void updateAnimation(bool initial = false) override;
    // False for an attacker moving against its facing.
    bool canHurt(double dirx, double diry) const override;
    void killEnemy() override;
    void updateEnemy() override;
};

}  // namespace bunyard
