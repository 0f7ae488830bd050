/*
 * Moves a block that is a wall while it rests and an enemy-hitting slider while it moves. A knock
 * arrives through somethingHitTile or hurtEnemy, which free the tile and start the slide;
 * updateEnemy then moves it and tests for contacts, and finishMove writes the wall back on the new
 * tile. isWall, wallX and wallY tie each removal to the tile that was written, so the wall must be
 * freed before a new one is recorded.
 */
#include "bunyard/models/enemies/Enemy6.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/screens/GameScreen.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void Enemy6::defineVars() {
    type = 6;
    clipName = "enemy_puck";
    collRect = platform::Rect{-18, -18, 36, 36};
    spriteOffsetY = -18;
    points = 0;
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 20;
    canGetHurtBySpikes = false;
    fallType = "shortfall";
}

void Enemy6::updateAnimation(bool initial) {
    if (initial) showSkinFrame(1);
}

// ---- Its wall ----------------------------------------------------------------------------------

void Enemy6::addWall() {
    LevelData* level = grid();
    if (!level) return;
    // Frees a wall still held before wallX and wallY are overwritten, or the old tile would stay
    // solid with nothing left to point to it.
    if (isWall) removeWall();
    wallX = xtile;
    wallY = ytile;
    level->addCollision(static_cast<int>(wallX), static_cast<int>(wallY));
    isWall = true;
}

void Enemy6::removeWall() {
    // Makes repeated calls harmless: a knock removes the wall here and startSliding calls this
    // again, but the grid is changed once.
    if (!isWall) return;
    isWall = false;
    if (LevelData* level = grid()) level->removeCollision(static_cast<int>(wallX), static_cast<int>(wallY));
}

void Enemy6::startInRoom() { addWall(); }

void Enemy6::finishMove() {
    // A falling puck leaves no wall behind on the tile it fell from.
    if (isFalling) return;
    addWall();
    if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->shouldDepthSort = true;
}

void Enemy6::startSliding(double dx, double dy) {
    if (playerWasHurt) return;
    removeWall();
    Enemy::startSliding(dx, dy);
}

// ---- Knocks and hits ---------------------------------------------------------------------------

void Enemy6::recordPuck() {
    if (didRecordForChallenge) return;
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordPuck();
    didRecordForChallenge = true;
}

void Enemy6::somethingHitTile(double tx, double ty, double dx, double dy, bool byPlayer) {
    // The notice names a tile, and only the puck standing on it reacts.
    if (tx != xtile || ty != ytile) return;
    removeWall();
    startSliding(dx, dy);
    if (byPlayer) recordPuck();
}

void Enemy6::hurtEnemy(double pushX, double pushY, bool byPlayer) {
    tarnwick::Tracer::log("HURT PUCK ENEMY");
    removeWall();
    // A hit without direction frees the tile but starts no slide and is not counted.
    if (pushX == 0 && pushY == 0) return;
    startSliding(pushX, pushY);
    if (byPlayer) recordPuck();
}

// ---- Frame -------------------------------------------------------------------------------------

void Enemy6::updateEnemy() {
    if (isMoving) {
        if (!playerWasHurt) {
            moveEnemy();
            // The move can leave the puck without a room, and the contact test can too, so room is
            // tested after both.
            if (!room) return;
            // Only a puck still under way meets what it overlaps: one that has just come to rest
            // (against a wall, on gum, in a pit) hits nothing.
            if (isMoving) checkForHittingEnemies();
            if (!room) return;
        }
    } else if (isFalling) {
        // A true result ends the frame here, before the skin is touched.
        if (countFall()) return;
    }
    updateAnimation();
}

void Enemy6::checkForHittingEnemies() {
    if (!room) return;
    const platform::Rect box{x - 18, y - 18, 36, 36};
    Room* r = room;
    // Runs from the end because a hit may remove enemies from the list; the bound is tested again
    // in case it shrank by more than one.
    for (int i = static_cast<int>(r->enemies.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(r->enemies.size())) continue;
        Enemy* other = r->enemies[i].get();
        if (!other || other == this || !other->checkSpriteCollision(box)) continue;
        // The other enemy decides whether the hit counts as the player's: another puck answers
        // true by default.
        auto hit = [&] { other->hurtEnemy(dirx, diry, other->hurtCountsByDefault()); };
        if (!other->isMoving) {
            hit();
        } else if (other->dirx == dirx && other->diry == diry) {
            // Going right at x 100, an enemy at 120 moving the same way is ahead and is hit; one
            // at 80 has caught up from behind, so this puck starts its own slide again and ends
            // the scan.
            const bool ahead = (dirx == 1 && other->x > x) || (dirx == -1 && other->x < x) ||
                               (diry == 1 && other->y > y) || (diry == -1 && other->y < y);
            if (!ahead) {
                startSliding(dirx, diry);
                return;
            }
            hit();
        } else if ((dirx != 0 && other->dirx == -dirx && other->diry == diry) ||
                   (diry != 0 && other->diry == -diry && other->dirx == dirx)) {
            // A head-on meeting, such as dirx 1 against -1, hits the other and ends the scan;
            // crossing paths hit and go on to the next enemy.
            hit();
            return;
        } else {
            hit();
        }
        if (!room) return;
    }
}

void Enemy6::appendState(std::vector<double>& out) const {
    Enemy::appendState(out);
    out.insert(out.end(), {static_cast<double>(isWall), wallX, wallY});
}

}  // namespace bunyard
