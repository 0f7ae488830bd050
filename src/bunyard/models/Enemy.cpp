/*
 * Drives an enemy that waits, slides in a straight line until something stops it, and may fall
 * into a pit. updateSlidingEnemy picks one of these states per update from isMoving and isFalling;
 * startSliding and fallEnemy switch between them, and moveEnemy does the collision work. Position
 * is kept twice, as a point in room units and as a tile, and the tile is derived again from the
 * point after a step. Removal goes through the room by id and ends the enemy's life, so code that
 * may trigger it must leave straight afterwards.
 */
#include "bunyard/models/Enemy.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/screens/GameScreen.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

double alignX(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetX : 0; }
double alignY(GameModule* g) { return g && g->dataManager ? g->dataManager->alignOffsetY : 0; }

// Where the container keeps the skin: its child "inside", or the container itself when the art
// lacks that child.
platform::DisplayContainer* insideOf(const platform::ClipPtr& clip) {
    if (!clip) return nullptr;
    auto* inside = clip->childAs<platform::DisplayContainer>("inside");
    return inside ? inside : clip.get();
}

// An empty name gives a blank clip, so a kind without art can still be placed and animated.
platform::ClipPtr makeClip(const std::string& name) {
    if (name.empty()) return std::make_shared<platform::Clip>();
    return tarnwick::ClipUtility::getNewClip(name, false, false);
}

}  // namespace

// Takes its place in tiles, while placeEnemy works out the point from them. The collision box is
// 24 by 24, centred on that point.
Enemy::Enemy(GameModule* game, Room* r, double xt, double yt, double pid, double objID, PieceParams params,
             platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    screenObjID = objID;
    collRect = platform::Rect{-12, -12, 24, 24};
}

Enemy::~Enemy() = default;

// ---- Set-up ------------------------------------------------------------------------------------

void Enemy::setupSprite() {
    setupParams(extraParams);
    placeEnemy(xtile, ytile, container);
}

// The base reads only parameter 0. When it is absent, difficulty keeps the value it had.
void Enemy::setupParams(const PieceParams& params) {
    if (std::optional<double> minDifficulty = paramAt(params, 0)) difficulty = *minDifficulty;
}

void Enemy::placeEnemy(double xt, double yt, platform::DisplayContainer* into) {
    xtile = xt;
    ytile = yt;
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    skinClip = makeClip(clipName);
    clip = makeClip("enemy_model");
    // The skin sits inside the model clip, so the model's squash animation carries the skin along
    // while the skin keeps its own frame.
    insideOf(clip)->addChild(skinClip);
    if (doesSquash) clip->gotoAndPlay("stand");
    else clip->gotoAndStop("staticstand");
    updateSpritePosition();
    if (into) into->addChild(clip);
    // Comes last because a kind's override may need both clips in place.
    updateAnimation(true);
}

void Enemy::updateAnimation(bool) {}

// NaN counts as a parameter that was not given, just like an index past the end of the list.
std::optional<double> Enemy::paramAt(const PieceParams& params, size_t i) {
    if (!params || i >= params->size() || std::isnan((*params)[i])) return std::nullopt;
    return (*params)[i];
}

// The size of the code picks the axis and its sign the direction: 1 is right, -1 left, 2 down and
// -2 up. Other codes, 0 included, give no direction.
std::optional<platform::Point> Enemy::directionOfCode(double code) {
    if (code == 1) return platform::Point{1, 0};
    if (code == -1) return platform::Point{-1, 0};
    if (code == 2) return platform::Point{0, 1};
    if (code == -2) return platform::Point{0, -1};
    return std::nullopt;
}

// ---- Frame -------------------------------------------------------------------------------------

void Enemy::updateSlidingEnemy() {
    if (isMoving) {
        // Once the player has been hurt, a sliding enemy freezes in place but goes on animating.
        if (!playerWasHurt) {
            moveEnemy();
            // The step may have taken the enemy out of its room (off the screen).
            if (!room) return;
        }
    } else if (isFalling) {
        // True means the room has been asked to remove this enemy, so the animation below must not
        // run.
        if (countFall()) return;
    } else {
        // Counts updates spent at rest. With enemyTimerMax at 30, startMove runs on the thirtieth.
        enemyTimer += 1;
        if (enemyTimer >= enemyTimerMax) {
            startMove();
            enemyTimer = 0;
        }
    }
    updateAnimation();
}

// ---- Sliding -----------------------------------------------------------------------------------

void Enemy::setFacingDir(double fx, double fy) {
    facingDirX = fx;
    facingDirY = fy;
}

void Enemy::startSliding(double dx, double dy) {
    if (playerWasHurt) return;
    isMoving = true;
    dirx = dx;
    diry = dy;
    // Remembered so that gum on the starting tile does not hold the enemy there; see gumStop in
    // moveEnemy.
    startSlideXtile = xtile;
    startSlideYtile = ytile;
    if (doesSquash && clip) clip->gotoAndPlay("stand");
    speed = startingSpeed;
    playSound("enemy_slide.wav", 0.6);
}

// Moves one step, or ends the slide. It looks at the tile under the leading edge of the next
// position and tests in order for a pit, a wall or gum, and the screen's edge. Only when none
// applies does the point advance by the full speed.
void Enemy::moveEnemy() {
    LevelData* level = grid();
    if (!level) return;
    const double oldRow = ytile;

    if (speed < maxSpeed) speed = std::min(speed + accel, maxSpeed);

    // Half a tile is added in the direction of travel, so the tests see the enemy's front and not
    // its centre.
    double lookX = x + dirx * speed;
    double lookY = y + diry * speed;
    if (dirx == 1 || dirx == -1) lookX += HALF_TILE * dirx;
    else if (diry == 1 || diry == -1) lookY += HALF_TILE * diry;
    const int tx = static_cast<int>(tileOf(lookX));
    const int ty = static_cast<int>(tileOf(lookY));
    const int dx = static_cast<int>(dirx);
    const int dy = static_cast<int>(diry);
    const int beforeX = tx - dx;
    const int beforeY = ty - dy;
    const int ownX = static_cast<int>(xtile);
    const int ownY = static_cast<int>(ytile);
    const bool lookingAtOwnTile = tx == ownX && ty == ownY;
    const bool wall = level->isSolid(tx, ty, dx, dy, !canGetHurtBySpikes, false);
    // Gum stops the enemy once its front leaves the sticky tile, which is when its centre has
    // reached the middle of that tile. The tile the slide began on is exempt, or the enemy could
    // never leave it.
    const bool gumStop = level->isSticky(beforeX, beforeY) && !lookingAtOwnTile &&
                         !(beforeX == static_cast<int>(startSlideXtile) && beforeY == static_cast<int>(startSlideYtile));

    // The fall waits until the front has passed beyond the pit tile, so the enemy drops from its
    // middle and not at its rim. Testing this before the wall lets an enemy fall into a pit that
    // has a wall right behind it.
    if (level->isPit(ownX, ownY) && !lookingAtOwnTile) {
        x = tileCentre(xtile);
        y = tileCentre(ytile);
        fallEnemy();
    } else if (wall || gumStop) {
        // Puts the enemy in the middle of the tile before the one it ran into. Moving right into
        // column 5, with HALF_TILE at 18, x becomes 180 - 18 = 162, the centre of column 4.
        if (dx == 1) x = tx * 36.0 - HALF_TILE;
        else if (dx == -1) x = tx * 36.0 + 36 + HALF_TILE;
        else if (dy == 1) y = ty * 36.0 - HALF_TILE;
        else if (dy == -1) y = ty * 36.0 + 36 + HALF_TILE;
        if (doesSquash && clip) {
            if (dx == 1) clip->gotoAndPlay("hitright");
            else if (dx == -1) clip->gotoAndPlay("hitleft");
            else if (dy == 1) clip->gotoAndPlay("hitdown");
            else if (dy == -1) clip->gotoAndPlay("hitup");
        }
        if (wall) playSound("enemy_hitwall.wav", 0.3);
        else playSound("bubblegum.wav");
        // The resting tile must be current before the room is told, since other pieces may react
        // to this enemy's position.
        xtile = tileOf(x);
        ytile = tileOf(y);
        // The bump reaches every piece of the room at once; none of them may be assumed unchanged
        // afterwards, this enemy included.
        room->notifyHittingTile(tx, ty, dirx, diry, false);
        if (!room) return;
        // The grid is fetched again and the pit tested after the bump, because the reactions may
        // have changed the tile the enemy rests on.
        level = grid();
        if (level && level->isPit(static_cast<int>(xtile), static_cast<int>(ytile))) {
            fallEnemy();
        } else {
            isMoving = false;
            // Gum ends the slide without finishMove; only a wall counts as a finished move.
            if (wall) finishMove();
        }
    } else if (isOffscreen()) {
        isMoving = false;
        room->removeEnemy(id);
        return;
    } else {
        x += dirx * speed;
        y += diry * speed;
    }

    xtile = tileOf(x);
    ytile = tileOf(y);
    updateSpritePosition();
    // A change of row can change which piece covers which, so the screen is asked to sort again.
    // Movement along a row does not ask for it.
    if (ytile != oldRow) {
        if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->shouldDepthSort = true;
    }
}

// Counts the updates of a fall and gives true on the one that removes the enemy. With fallTimerMax
// at 3, two calls give false and the third removes it.
bool Enemy::countFall() {
    fallTimer += 1;
    if (fallTimer < fallTimerMax) return false;
    isFalling = false;
    if (room) room->removeEnemy(id);
    return true;
}

// Clearing isMoving matters: updateSlidingEnemy tests it before isFalling, so the fall would
// otherwise never be counted. fallType is both the frame label to play and the choice of sound.
void Enemy::fallEnemy() {
    isMoving = false;
    isFalling = true;
    fallTimer = 0;
    if (clip) clip->gotoAndPlay(fallType);
    playSound(fallType == "fall" ? "boingpitfall.wav" : "pitfall.wav");
}

// The margin of half a tile lets the enemy slide fully out of view before it counts as gone.
bool Enemy::isOffscreen() const {
    if (!gameObj) return false;
    return x < gameObj->OFFSCREEN_LEFT - HALF_TILE || x > gameObj->OFFSCREEN_RIGHT + HALF_TILE ||
           y < gameObj->OFFSCREEN_TOP - HALF_TILE || y > gameObj->OFFSCREEN_BOTTOM + HALF_TILE;
}

void Enemy::updateSpritePosition() {
    if (clip) clip->setPosition(alignX(gameObj) + x + spriteOffsetX, alignY(gameObj) + y + spriteOffsetY);
}

// ---- Contact -----------------------------------------------------------------------------------

bool Enemy::canHurt(double, double) const { return true; }

void Enemy::enemyHitSlider() {
    isMoving = false;
    didCauseDeath = true;
}

// Points and the challenge count are given only for a hit by the player. They come before
// killEnemy, because nothing of the enemy may be used after it.
void Enemy::hurtEnemy(double, double, bool byPlayer) {
    tarnwick::Tracer::log("HURT enemy " + platform::numToString(id));
    if (byPlayer && gameObj) {
        if (gameObj->challengeManager) gameObj->challengeManager->recordSquishEnemy(type);
        if (gameObj->userData) gameObj->userData->earnPoints(points);
    }
    playSound("hitenemy.wav");
    if (isMoving) {
        // finishMove runs here with isMoving still true, while moveEnemy clears the flag first, so
        // an override cannot rely on its value.
        finishMove();
        isMoving = false;
    }
    killEnemy();
}

void Enemy::killEnemy() {
    // Destroys this enemy; nothing of it may run after the call.
    if (room) room->removeEnemy(id);
}

void Enemy::addEffectAtCentre(const std::string& key) {
    if (room) room->addEffect(x, y, key);
}

// ---- Helpers -----------------------------------------------------------------------------------

void Enemy::playSound(const std::string& name, double volume) {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound(name, volume);
}

LevelData* Enemy::grid() const { return room ? room->levelData.get() : nullptr; }

int Enemy::skinFrame() const { return skinClip ? skinClip->currentFrame() : 1; }

int Enemy::skinFrames() const { return skinClip ? skinClip->totalFrames() : 1; }

void Enemy::showSkinFrame(int frame) {
    if (skinClip) skinClip->gotoAndStop(frame);
}

// Steps the skin back and forth, showing each end frame once per turn. From frame 2 with a range
// of 2 to 4 it shows 3, 4, 3, 2, 3. The caller keeps the reversing flag between calls, and a frame
// outside the range is pulled to its nearest end.
void Enemy::pingPongSkin(int first, int last, bool& reversing) {
    const int current = skinFrame();
    if (!reversing) {
        const int next = std::clamp(current + 1, first, last);
        showSkinFrame(next);
        if (next >= last) reversing = true;
    } else {
        const int previous = std::clamp(current - 1, first, last);
        showSkinFrame(previous);
        if (previous <= first) reversing = false;
    }
}

double Enemy::getDepthPos() const { return GameSprite::getDepthPos() + 200; }

// The skin is released before the model that holds it. Both checks let a second call pass over
// clips already dropped.
void Enemy::destroy() {
    if (skinClip) {
        skinClip->removeFromParent();
        skinClip->stop();
        skinClip.reset();
    }
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

// The values follow the base's in a fixed order, with the flags as 0 or 1, so whoever reads the
// list by position depends on this order.
void Enemy::appendState(std::vector<double>& out) const {
    GameSprite::appendState(out);
    out.insert(out.end(), {static_cast<double>(doesSquash), fallTimer, enemyTimer,
                           static_cast<double>(shouldUpdateAfterStopping)});
}

}  // namespace bunyard
