/*
 * Flies a ball in a straight line, one moveBullet() per update. Each step computes where the front
 * will be, tests that point and a box around it against walls, slider and enemies, then the
 * current tile against objects, and either splashes or moves. setupParams() must come before
 * placeObject(), which reads the start point from it. Removal from the room ends the ball's life,
 * so each path that removes it returns straight away.
 */
#include "bunyard/models/objects/GameObject23.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"

namespace bunyard {

namespace {

// Half the size of the ball: its box is 12 units square.
constexpr double BALL_HALF = 6;

}  // namespace

void GameObject23::defineVars() {
    type = 23;
    clipName = "object_cannonball";
    startingSpeed = 6;
    speed = startingSpeed;
    accel = 2;
    maxSpeed = 18;
    width = 7;
    height = 7;
    collRect = platform::Rect{-BALL_HALF, -BALL_HALF, 2 * BALL_HALF, 2 * BALL_HALF};
}

void GameObject23::setupParams(const PieceParams& params) {
    dirx = paramAt(params, 0).value_or(0);
    diry = paramAt(params, 1).value_or(0);
    useX = paramAt(params, 2).value_or(0);
    useY = paramAt(params, 3).value_or(0);
}

// Ignores the tile it is given: the position comes from useX and useY, and the tile is worked out
// from that.
void GameObject23::placeObject(double, double, platform::DisplayContainer* into) {
    x = useX;
    y = useY;
    xtile = tileOf(x);
    ytile = tileOf(y);
    createSprite(into);
    updateSpritePosition();
    updateAnimation(true);
}

void GameObject23::updateSpritePosition() {
    if (!clip) return;
    double ox = 0, oy = 0;
    if (gameObj && gameObj->dataManager) {
        ox = gameObj->dataManager->alignOffsetX;
        oy = gameObj->dataManager->alignOffsetY;
    }
    clip->setPosition(ox + x + spriteOffsetX, oy + y + spriteOffsetY);
}

void GameObject23::updateAnimation(bool) { showFrame(1); }

void GameObject23::updateObject() { moveBullet(); }

// At x 100, flying right at speed 8, the front will be at 100 + 8 + 7 = 115.
platform::Point GameObject23::leadPoint() const {
    platform::Point lead{x + dirx * speed, y + diry * speed};
    if (dirx != 0) lead.x += dirx * width;
    else if (diry != 0) lead.y += diry * height;
    return lead;
}

// Moves the ball on a hit, so that the splash appears at the wall: flying right into column 3, x
// becomes 108 - 7 = 101.
bool GameObject23::hitsWall(const platform::Point& lead) {
    LevelData* grid = getGrid();
    const int tx = static_cast<int>(std::floor(lead.x / 36));
    const int ty = static_cast<int>(std::floor(lead.y / 36));
    // The direction goes along because a tile can be solid on one axis only, as the one of
    // GameObject18 is.
    if (!grid || !grid->isSolid(tx, ty, static_cast<int>(dirx), static_cast<int>(diry))) return false;
    // Stops with its front on the wall's near face.
    if (dirx == 1) x = tx * 36 - width;
    else if (dirx == -1) x = tx * 36 + 36 + width;
    else if (diry == 1) y = ty * 36 - height;
    else if (diry == -1) y = ty * 36 + 36 + height;
    return true;
}

bool GameObject23::hitsSlider(const platform::Rect& box) {
    Slider* slider = getSlider();
    if (!slider || !slider->checkSpriteCollision(box)) return false;
    // A slider that is already dying or dead is not hurt again but still stops the ball.
    if (!slider->isDying && !slider->isDead) slider->hurtSlider(dirx, diry);
    return true;
}

bool GameObject23::hitsEnemies(const platform::Rect& box) {
    if (!room) return false;
    bool stopped = false;
    auto& enemies = room->enemies;
    // Runs backwards because a kill shortens the list during the loop; the entries still to be
    // visited keep their places.
    for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i) {
        // Guards the index in case one kill removed more than one entry.
        if (i >= static_cast<int>(enemies.size())) continue;
        Enemy* enemy = enemies[i].get();
        if (!enemy || !enemy->checkSpriteCollision(box)) continue;
        // A kill takes the enemy out of the list at once; the ball flies on.
        if (enemy->canHurt(dirx, diry)) enemy->hurtEnemy(0, 0, false);
        else if (enemy->stopCannonballIfNotHurt) stopped = true;
    }
    return stopped;
}

bool GameObject23::stoppedByObjects() const {
    if (!room) return false;
    // Looks at the tile the ball's centre is in now, not the one its front is about to reach.
    const double left = xtile * 36, top = ytile * 36;
    for (int i = static_cast<int>(room->objects.size()) - 1; i >= 0; --i) {
        const GameObject* o = room->objects[i].get();
        if (!o || !o->stopsCannonball || o->xtile != xtile || o->ytile != ytile) continue;
        // The flight direction plays no part. In column 2, from 72 to 108, a left edge stops the
        // ball once x is above 72 and a right edge while x is below 108; exactly at 72 the left
        // edge lets it pass.
        if ((o->stopCannonTopEdge && y > top) || (o->stopCannonBottomEdge && y < top + 36) ||
            (o->stopCannonLeftEdge && x > left) || (o->stopCannonRightEdge && x < left + 36))
            return true;
    }
    return false;
}

void GameObject23::moveBullet() {
    // Speeds up before moving, so the first step already covers 8 units, then 10, up to 18.
    if (speed < maxSpeed) speed = std::min(speed + accel, maxSpeed);
    // Taken before hitsWall() can pull x and y back, so the box below still stands at the full
    // step.
    const platform::Point lead = leadPoint();
    // Each test runs whatever the ones before found: a ball that splashes on a wall still hurts
    // what its box overlaps in that step.
    bool stopped = hitsWall(lead);
    // Centred on the front, not on the ball: with the front at 115 it spans 109 to 121.
    const platform::Rect box{lead.x - BALL_HALF, lead.y - BALL_HALF, 2 * BALL_HALF, 2 * BALL_HALF};
    if (hitsSlider(box)) stopped = true;
    if (hitsEnemies(box)) stopped = true;
    if (!stopped && stoppedByObjects()) stopped = true;
    if (stopped) {
        splash();
        return;
    }
    x += dirx * speed;
    y += diry * speed;
    xtile = tileOf(x);
    ytile = tileOf(y);
    // Past the grid's edge nothing can stop the ball any more: it goes, unseen and silent.
    const LevelData* grid = getGrid();
    if (grid && !grid->isInGrid(static_cast<int>(xtile), static_cast<int>(ytile))) {
        // The ball is gone after this call, so the return must come before the sprite update.
        if (room) room->removeObject(id);
        return;
    }
    updateSpritePosition();
}

void GameObject23::splash() {
    if (!room) return;
    // Effect and sound come before the removal because they need the ball's own position and
    // members.
    room->addEffect(x, y, "SplatCannonball");
    playCachedSound("cannon_splash.wav", 0.5);
    // Destroys this ball; nothing of it may run after the call.
    room->removeObject(id);
}

void GameObject23::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    out.insert(out.end(), {useX, useY});
}

}  // namespace bunyard
