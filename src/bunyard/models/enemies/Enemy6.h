#pragma once
// The shuffleboard puck (enemy type 6): a block that movers knock across the room. At rest it is a
// wall on its own tile, so the slider and sliding enemies stop in front of it; the stop's tile-hit
// notice frees its tile and sends it sliding the mover's way. Sliding, it kills the ordinary
// enemies it runs into (without reward) and knocks other pucks on; when it stops against a wall
// it becomes a wall again on its new tile; on bubblegum it stops without becoming one; over a pit
// it falls. It is never killed and gives no points. Each puck counts once for the puck badge,
// when the slider knocks it or another sliding puck's contact hits it.
//
// The puck takes away only the wall it wrote itself: a puck that is hit while sliding, or while
// resting on gum, leaves the tile under it (a pit, gum, a bouncer) as it is.

#include "bunyard/models/Enemy.h"

namespace bunyard {

class Enemy6 : public Enemy {
public:
    using Enemy::Enemy;

    // This puck has counted for the puck badge.
    bool didRecordForChallenge = false;
    // It holds a wall on (wallX, wallY) of the room's grid.
    bool isWall = false;
    double wallX = 0;
    double wallY = 0;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void updateAnimation(bool initial = false) override;
    // Becomes a wall on its tile.
    void startInRoom() override;
    // After a stop against a wall: a wall on its new tile.
    void finishMove() override;
    // A mover stopped against its tile: the knock.
    void somethingHitTile(double tx, double ty, double dx, double dy, bool byPlayer) override;
    // Frees its tile and, for a push, slides that way; counts for the badge when by the slider.
    void hurtEnemy(double pushX = 0, double pushY = 0, bool byPlayer = true) override;
    // A hurt without the flag counts as by the slider.
    bool hurtCountsByDefault() const override { return true; }
    // A puck that starts moving is no longer a wall.
    void startSliding(double dx, double dy) override;
    void killEnemy() override {}
    void enemyHitSlider() override {}
    void updateEnemy() override;
    // Its contact while sliding: the enemies whose boxes its tile-sized box overlaps.
    void checkForHittingEnemies();

private:
    void addWall();
    void removeWall();
    void recordPuck();
};

}  // namespace bunyard
