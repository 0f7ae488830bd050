#pragma once
// The ranch ramekin (enemy type 4): it rests 30 frames, slides the way it faces, and after each
// stop against a wall turns a quarter turn clockwise on the screen (right, down, left, up), so in
// a closed room it runs round along the walls. The blue cheese ramekin (`Enemy5`) is the same
// turning the other way.
//
// Its skin has a four-frame walk for each facing (right 1 to 4, down 7 to 10, left 13 to 16, up 19
// to 22), walked in a twelve-step cycle in every state, and two turning frames between each pair
// of neighbouring facings (5 and 6, 11 and 12, 17 and 18, 23 and 24), shown over three frames when
// its facing changes from one axis to the other.

#include <array>

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy4 : public Enemy {
public:
    using Enemy::Enemy;

    // 1 clockwise, -1 counter-clockwise.
    double rotateDir = 1;
    // The facing before the last change, (0, 0) when no turn is being shown.
    double lastFacingDirX = 0;
    double lastFacingDirY = 0;
    // Position in the walk cycle, 0 to 11.
    int animFrameIndex = 0;
    static constexpr std::array<int, 12> animRightFrames{1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 2, 2};
    static constexpr std::array<int, 12> animDownFrames{7, 7, 8, 8, 9, 9, 10, 10, 9, 9, 8, 8};
    static constexpr std::array<int, 12> animLeftFrames{13, 13, 14, 14, 15, 15, 16, 16, 15, 15, 14, 14};
    static constexpr std::array<int, 12> animUpFrames{19, 19, 20, 20, 21, 21, 22, 22, 21, 21, 20, 20};

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // p1, a direction code, sets its direction and facing (no turn shown); otherwise it faces right.
    void setupParams(const PieceParams& params) override;
    void updateAnimation(bool initial = false) override;
    void startMove() override;
    // Remembers the old facing, so that the turn can be shown.
    void setFacingDir(double fx, double fy) override;
    // After a wall stop it turns a quarter, unless a box bouncer has just reversed it.
    void finishMove() override;
    void killEnemy() override;
    void updateEnemy() override;

private:
    const std::array<int, 12>& walkCycle() const;
};

}  // namespace bunyard
