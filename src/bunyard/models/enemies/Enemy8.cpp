/*
 * Crawls along walls by keeping two directions at right angles: travel (dirx, diry) and the side
 * its wall is on (huggingDirX, huggingDirY). startInRoom picks the first wall and sets both; after
 * that moveEnemy steps, looks at the tile ahead and the tile on the hugged side, and swaps the two
 * directions through turn at a corner. turn also records the old facing, from which
 * updateAnimation plays the turning frames. wasHuggingSolid carries the state of the hugged side
 * between frames and keeps one corner from being turned twice.
 */
#include "bunyard/models/enemies/Enemy8.h"

#include <array>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/screens/GameScreen.h"

namespace bunyard {

namespace {

constexpr double CRAWL_SPEED = 4;

// Position of a facing's key frame in a ring: left 0, down 3, right 6, up 9.
int keyIndex(double fx, double fy) {
    if (fx == -1) return 0;
    if (fy == 1) return 3;
    if (fx == 1) return 6;
    return 9;
}

}  // namespace

void Enemy8::defineVars() {
    type = 8;
    clipName = "enemy_blazeberry";
    doesSquash = true;
    canFaceY = true;
    points = 0;
    canGetHurtBySpikes = false;
    startingSpeed = CRAWL_SPEED;
    accel = 0;
    maxSpeed = CRAWL_SPEED;
}

void Enemy8::setupParams(const PieceParams& params) {
    Enemy::setupParams(params);
    std::optional<double> code = paramAt(params, 1);
    if (!code) return;
    // The sign alone gives the sense; a code of 0 leaves it at 1.
    if (*code == 1 || *code == 2) rotationDir = 1;
    else if (*code == -1 || *code == -2) rotationDir = -1;
    if (std::optional<platform::Point> way = directionOfCode(*code)) {
        paramsFacingDirX = way->x;
        paramsFacingDirY = way->y;
    }
}

bool Enemy8::isWallFor(double tx, double ty, double dx, double dy, bool outsideIsWall) const {
    LevelData* level = grid();
    return level && level->isSolid(static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(dx),
                                   static_cast<int>(dy), true, outsideIsWall);
}

void Enemy8::startInRoom() {
    isMoving = true;
    speed = CRAWL_SPEED;
    // Below, above, left, right: the first wall found is hugged.
    const std::array<std::array<double, 4>, 4> sides{{
        {0, 1, rotationDir, 0},
        {0, -1, rotationDir, 0},
        {-1, 0, 0, rotationDir},
        {1, 0, 0, rotationDir},
    }};
    bool found = false;
    // Each row holds the side to test and then the travel along it. With rotationDir 1, a wall
    // below gives hugging (0, 1) and travel (1, 0), to the right.
    for (const auto& [hx, hy, cx, cy] : sides) {
        // Outside the grid does not count here, though it does during the crawl: the edge can turn
        // a crawler but cannot be picked as its first wall.
        if (!isWallFor(xtile + hx, ytile + hy, hx, hy, false)) continue;
        huggingDirX = hx;
        huggingDirY = hy;
        dirx = cx;
        diry = cy;
        setFacingDir(cx, cy);
        wasHuggingSolid = true;
        found = true;
        break;
    }
    if (!found) {
        // With no wall to follow, updateEnemy skips the move and only the row's facing is shown.
        isMoving = false;
        setFacingDir(paramsFacingDirX, paramsFacingDirY);
    }
    updateAnimation(true);
}

void Enemy8::updateEnemy() {
    if (isMoving && !playerWasHurt) moveEnemy();
    updateAnimation();
}

void Enemy8::turn(double ndx, double ndy, double nhx, double nhy) {
    // Taken before setFacingDir overwrites them, since the animation needs both ends of the turn.
    lastFacingDirX = facingDirX;
    lastFacingDirY = facingDirY;
    setFacingDir(ndx, ndy);
    dirx = ndx;
    diry = ndy;
    huggingDirX = nhx;
    huggingDirY = nhy;
}

void Enemy8::moveEnemy() {
    if (!grid()) return;
    const double oldRow = ytile;

    double lookX = x + dirx * CRAWL_SPEED;
    double lookY = y + diry * CRAWL_SPEED;
    // Looks from the leading edge after the step, not from the centre. At x 90 going right, 90 + 4
    // + 18 = 112 lies in tile 3, which starts at 108.
    if (dirx != 0) lookX += HALF_TILE * dirx;
    else if (diry != 0) lookY += HALF_TILE * diry;
    const double tx = tileOf(lookX);
    const double ty = tileOf(lookY);
    const bool wallAhead = isWallFor(tx, ty, dirx, diry, true);

    if (wallAhead) {
        // Stops flush with the wall instead of stepping: for tile 3 ahead, x becomes 108 - 18 =
        // 90.
        if (dirx == 1) x = tx * 36 - HALF_TILE;
        else if (dirx == -1) x = tx * 36 + 36 + HALF_TILE;
        else if (diry == 1) y = ty * 36 - HALF_TILE;
        else if (diry == -1) y = ty * 36 + 36 + HALF_TILE;
    } else {
        x += dirx * CRAWL_SPEED;
        y += diry * CRAWL_SPEED;
    }
    // Refreshed before the hugged side is tested, so that test uses the tile it has moved into.
    xtile = tileOf(x);
    ytile = tileOf(y);

    const bool wallAlongX = huggingDirY != 0;
    const bool huggedIsWall = isWallFor(xtile + huggingDirX, ytile + huggingDirY, huggingDirX, huggingDirY, true);
    // True once the leading edge has passed into the next tile, which is when the centre has just
    // left the middle of its own tile.
    const bool leavesTileAlongWall = wallAlongX ? tx != xtile : ty != ytile;
    const double oldDirX = dirx, oldDirY = diry;
    const double oldHugX = huggingDirX, oldHugY = huggingDirY;

    if (leavesTileAlongWall && !huggedIsWall && wasHuggingSolid) {
        // The wall ends here: turn about its end, toward it.
        if (wallAlongX) x = tileCentre(xtile);
        else y = tileCentre(ytile);
        // Travelling right with the wall below, it now travels down with the wall on its left.
        turn(oldHugX, oldHugY, -oldDirX, -oldDirY);
        // Just after the turn the tile on the new hugged side is still the open one it came past.
        // The cleared flag stops a second turn until the wall's side is reached.
        wasHuggingSolid = false;
    } else if (huggedIsWall && !wasHuggingSolid) {
        // Takes precedence over a wall ahead; the position is already flush, so that turn is made
        // on the next frame.
        wasHuggingSolid = true;
    } else if (wallAhead) {
        // A wall ahead becomes its wall.
        if (wallAlongX) x = tileCentre(xtile);
        else y = tileCentre(ytile);
        // Travelling right with the wall below and another ahead, it now travels up with the wall
        // on its right.
        turn(-oldHugX, -oldHugY, oldDirX, oldDirY);
    }

    updateSpritePosition();
    // Drawing order is refreshed only when the row has changed.
    if (ytile != oldRow) {
        if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->shouldDepthSort = true;
    }
}

void Enemy8::updateAnimation(bool initial) {
    // The first ring while the wall is on its right-hand side: the right of travel (dx, dy) is
    // (-dy, dx) on the screen.
    const bool firstRing = (huggingDirX != 0 || huggingDirY != 0) && huggingDirX == -diry && huggingDirY == dirx;
    // One that hugs nothing uses the second ring: standing and facing right it shows 14 + 6 = 20.
    const int ringStart = firstRing ? 1 : 14;
    // The double remainder brings a negative index back into the ring: -1 becomes 11, frame 12 of
    // the first ring.
    auto frameAt = [ringStart](int index) { return ringStart + ((index % 12) + 12) % 12; };
    const int key = keyIndex(facingDirX, facingDirY);

    // Needs a last facing on the other axis, so a cleared (0, 0) shows the key frame.
    const bool turning = !initial && (((facingDirX != 0) && lastFacingDirY != 0 && lastFacingDirX == 0) ||
                                      ((facingDirY != 0) && lastFacingDirX != 0 && lastFacingDirY == 0));
    if (!turning) {
        showSkinFrame(frameAt(key));
        return;
    }
    // Neighbouring keys lie three apart; step the short way round the ring.
    const int oldKey = keyIndex(lastFacingDirX, lastFacingDirY);
    // From right (6) to down (3) the difference is 9, so it steps back: first ring frames 6, 5,
    // then 4. From up (9) to left (0) it is 3, so it steps on: 11, 12, then 1.
    const int way = ((key - oldKey + 12) % 12) == 3 ? 1 : -1;
    const int first = frameAt(oldKey + way);
    const int second = frameAt(key - way);
    const int current = skinFrame();
    // The frame on show tells how far the turn is; any other frame starts it.
    if (current == first) {
        showSkinFrame(second);
    } else if (current == second) {
        showSkinFrame(frameAt(key));
        lastFacingDirX = 0;
        lastFacingDirY = 0;
    } else {
        showSkinFrame(first);
    }
}

void Enemy8::appendState(std::vector<double>& out) const {
    Enemy::appendState(out);
    out.insert(out.end(), {huggingDirX, huggingDirY, static_cast<double>(wasHuggingSolid), lastFacingDirX,
                           lastFacingDirY, rotationDir});
}

}  // namespace bunyard
