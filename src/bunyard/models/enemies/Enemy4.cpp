/*
 * Slides along the facing and turns it a quarter at a wall stop, with rotateDir choosing the
 * sense. setFacingDir keeps the facing it replaces, and updateAnimation compares the two to decide
 * whether turning frames or the walk cycle are shown. The skin frame on display serves as the
 * progress of a turn, and clearing the last facing ends it.
 */
#include "bunyard/models/enemies/Enemy4.h"

namespace bunyard {

namespace {

// Both tests fail for (0, 0), which is how a cleared last facing counts as no turn.
bool horizontal(double fx, double fy) { return fx != 0 && fy == 0; }
bool vertical(double fx, double fy) { return fx == 0 && fy != 0; }

// The frame of the facing's first walk step.
int firstWalkFrame(double fx, double fy) {
    if (fx == 1) return 1;
    if (fy == 1) return 7;
    if (fx == -1) return 13;
    return 19;
}

// The two turning frames shown on the way from one facing to a neighbouring one.
std::pair<int, int> turnFrames(double fromX, double fromY, double toX, double toY) {
    // Each pair is reversed when the same corner is turned the other way: right to down gives 5, 6
    // and down to right gives 6, 5.
    const bool toDown = toY == 1, toRight = toX == 1;
    if (fromX == 1) return toDown ? std::pair{5, 6} : std::pair{24, 23};
    if (fromX == -1) return toDown ? std::pair{12, 11} : std::pair{17, 18};
    if (fromY == 1) return toRight ? std::pair{6, 5} : std::pair{11, 12};
    return toRight ? std::pair{23, 24} : std::pair{18, 17};
}

}  // namespace

void Enemy4::defineVars() {
    type = 4;
    clipName = "enemy_ranch";
    canFaceX = true;
    canFaceY = true;
    points = 10;
    startingSpeed = 6;
    accel = 2;
    maxSpeed = 20;
    rotateDir = 1;
}

void Enemy4::setupParams(const PieceParams& params) {
    Enemy::setupParams(params);
    std::optional<double> code = paramAt(params, 1);
    std::optional<platform::Point> way = code ? directionOfCode(*code) : std::nullopt;
    if (!way) return;
    // The last facing is set to the new one as well; a different axis left there would play a turn
    // at the start.
    dirx = facingDirX = lastFacingDirX = way->x;
    diry = facingDirY = lastFacingDirY = way->y;
}

void Enemy4::startMove() { startSliding(facingDirX, facingDirY); }

void Enemy4::setFacingDir(double fx, double fy) {
    // Must be saved before the base call replaces the facing.
    lastFacingDirX = facingDirX;
    lastFacingDirY = facingDirY;
    Enemy::setFacingDir(fx, fy);
}

void Enemy4::finishMove() {
    if (shouldUpdateAfterStopping) {
        // Clockwise on the screen (y grows downward): right, down, left, up.
        const bool cw = rotateDir == 1;
        // The else chain allows one quarter turn a stop: clockwise from (1, 0) gives (0, 1), which
        // a second separate test would turn again.
        if (facingDirX == 1) setFacingDir(0, cw ? 1 : -1);
        else if (facingDirY == 1) setFacingDir(cw ? -1 : 1, 0);
        else if (facingDirX == -1) setFacingDir(0, cw ? -1 : 1);
        else if (facingDirY == -1) setFacingDir(cw ? 1 : -1, 0);
    } else {
        shouldUpdateAfterStopping = true;
    }
    animFrameIndex = 0;
}

const std::array<int, 12>& Enemy4::walkCycle() const {
    if (facingDirX == 1) return animRightFrames;
    if (facingDirY == 1) return animDownFrames;
    if (facingDirX == -1) return animLeftFrames;
    return animUpFrames;
}

void Enemy4::updateAnimation(bool initial) {
    if (initial) {
        showSkinFrame(firstWalkFrame(facingDirX, facingDirY));
        return;
    }
    // A reversal on one axis, such as right to left, is not a turn and goes straight to the new
    // walk cycle.
    const bool turning = (horizontal(facingDirX, facingDirY) && vertical(lastFacingDirX, lastFacingDirY)) ||
                         (vertical(facingDirX, facingDirY) && horizontal(lastFacingDirX, lastFacingDirY));
    if (turning) {
        const auto [first, second] = turnFrames(lastFacingDirX, lastFacingDirY, facingDirX, facingDirY);
        const int current = skinFrame();
        // From right to down with walk frame 3 on show, three calls show 5, 6 and 7; the last also
        // clears the old facing, so the fourth call walks.
        if (current == first) {
            showSkinFrame(second);
        } else if (current == second) {
            showSkinFrame(firstWalkFrame(facingDirX, facingDirY));
            lastFacingDirX = 0;
            lastFacingDirY = 0;
        } else {
            showSkinFrame(first);
        }
        return;
    }
    showSkinFrame(walkCycle()[static_cast<size_t>(animFrameIndex)]);
    animFrameIndex = (animFrameIndex + 1) % 12;
}

void Enemy4::killEnemy() {
    addEffectAtCentre("SplatRanch");
    Enemy::killEnemy();
}

void Enemy4::updateEnemy() { updateSlidingEnemy(); }

void Enemy4::appendState(std::vector<double>& out) const {
    Enemy::appendState(out);
    out.insert(out.end(), {rotateDir, lastFacingDirX, lastFacingDirY});
}

}  // namespace bunyard
