#pragma once
// The blazeberry (enemy type 8): it crawls along walls at a steady 4 units a frame from the moment
// its room is ready, hugging one side. It turns about outer corners (where its wall ends) and at
// inner corners (where a wall stands ahead), so it circles a block or follows the walls of its
// area for the whole room. Nothing hurts it: every touch hurts the slider, cannonballs pass
// through it, spikes and spinners are walls to it and a puck's hit does nothing. It ignores pits
// and bubblegum and never leaves the grid, whose edge is a wall to its crawl. One that finds no
// wall beside it when the room starts stands still, facing the way its row says.
//
// Its skin has two rings of twelve frames (1 to 12, and 14 to 25): the first while its wall is on
// its right-hand side, the second otherwise. In each ring the key frames of the facings left, down,
// right and up lie three apart; the two frames between neighbouring keys show the turn.

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy8 : public Enemy {
public:
    using Enemy::Enemy;

    // The side on which its wall lies ((0, 0) when it found none).
    double huggingDirX = 0;
    double huggingDirY = 0;
    // The wall on the hugged side has been seen since the last turn about an outer corner.
    bool wasHuggingSolid = false;
    // The facing before the last turn, while the turn is being shown.
    double lastFacingDirX = 0;
    double lastFacingDirY = 0;
    // The sense of its crawl from the row: 1 or -1.
    double rotationDir = 1;
    // The facing from the row, used only when it stands still.
    double paramsFacingDirX = 1;
    double paramsFacingDirY = 0;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // p1's sign is the sense, its direction the standing facing.
    void setupParams(const PieceParams& params) override;
    void updateAnimation(bool initial = false) override;
    // Chooses its wall among the four neighbours and starts crawling.
    void startInRoom() override;
    void updateEnemy() override;
    // The crawl step, in place of the enemy slide step.
    void moveEnemy() override;
    bool canHurt(double, double) const override { return false; }
    void hurtEnemy(double = 0, double = 0, bool = false) override {}

private:
    // Whether (tx, ty) is a wall for a mover going (dx, dy): raised spikes and spinners are walls.
    bool isWallFor(double tx, double ty, double dx, double dy, bool outsideIsWall) const;
    // Turns to travel (ndx, ndy) with its wall on the side (nhx, nhy).
    void turn(double ndx, double ndy, double nhx, double nhy);
};

}  // namespace bunyard
