/*
 * Stands as a wall and fires a GameObject23 ball at a steady period. updateObject() runs two
 * counters: shotTimer decides when to fire, and shootAnimTimer how long the firing frame stays. A
 * shot goes from shootCannon() through fireBall(), which adds the ball to the room, to
 * finishVolley(), which starts the firing frame, the camera shake and the sound.
 */
#include "bunyard/models/objects/GameObject24.h"

#include "bunyard/data/LevelData.h"
#include "bunyard/models/Room.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject24::defineCannon(double kind, const std::string& clip) {
    type = kind;
    clipName = clip;
    spriteOffsetX = -18;
    spriteOffsetY = 18;
}

void GameObject24::defineVars() { defineCannon(24, "object_cannon_single"); }

// Values 1 and -1 aim along x, 2 and -2 along y: -2 gives diry -1. Anything else leaves the
// direction as it was and returns false, which keeps the cannon from firing.
bool GameObject24::readDirection(const std::optional<double>& p1) {
    if (!p1) return false;
    if (*p1 == 1 || *p1 == -1) {
        dirx = *p1;
        diry = 0;
        return true;
    }
    if (*p1 == 2 || *p1 == -2) {
        dirx = 0;
        diry = *p1 / 2;
        return true;
    }
    return false;
}

void GameObject24::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
    isAimed = readDirection(paramAt(params, 1));
    if (!isAimed) {
        tarnwick::Tracer::error("A cannon (kind " + platform::numToString(type) + ") at " + platform::numToString(xtile) +
                                "," + platform::numToString(ytile) + " has no direction; it will not fire.");
    }
    if (auto period = paramAt(params, 2)) {
        // A period below one frame would fire a volley every frame.
        if (*period >= 1) {
            shotTimerMax = *period;
        } else {
            tarnwick::Tracer::error("A cannon (kind " + platform::numToString(type) + ") at " +
                                    platform::numToString(xtile) + "," + platform::numToString(ytile) +
                                    " has the period " + platform::numToString(*period) + "; it fires every " +
                                    platform::numToString(DEFAULT_PERIOD) + " frames.");
            shotTimerMax = DEFAULT_PERIOD;
        }
    }
    // A head start on the first shot: with a period of 60 and a start of 45, the cannon fires on
    // its 15th update.
    if (auto start = paramAt(params, 3)) shotTimer = *start;
}

void GameObject24::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    GameObject::placeObject(xt, yt, into);
    if (LevelData* grid = getGrid()) grid->addCollision(col(), row());
}

void GameObject24::updateObject() {
    // Counted before the shot test, so a volley fired in this update has its first tick in the
    // next one.
    if (isShooting) {
        shootAnimTimer += 1;
        if (shootAnimTimer >= shootAnimTimerMax) {
            isShooting = false;
            shootAnimTimer = 0;
        }
    }
    shotTimer += 1;
    if (shotTimer >= shotTimerMax) {
        if (!playerWasHurt && isAimed) shootCannon();
        // Restarts even when the shot was held back, so the cannon keeps its rhythm.
        shotTimer = 0;
    }
    updateAnimation();
}

void GameObject24::shootCannon() {
    fireBall(dirx, diry);
    finishVolley();
}

void GameObject24::fireBall(double bdx, double bdy) {
    if (!room) return;
    // The ball starts at the muzzle: 20 units to the side and 7 up for a horizontal shot, 34 up or
    // 11 down for a vertical one.
    double ox = x, oy = y;
    if (bdx == 1) {
        ox = x + 20;
        oy = y - 7;
    } else if (bdx == -1) {
        ox = x - 20;
        oy = y - 7;
    } else if (bdy == -1) {
        oy = y - 34;
    } else if (bdy == 1) {
        oy = y + 11;
    }
    // The order of the list must match GameObject23::setupParams(): direction, then start point.
    // The ball takes its place from that point, not from the tile passed here.
    room->addObject(xtile, ytile, 23, 9999, std::vector<double>{bdx, bdy, ox, oy});
}

void GameObject24::finishVolley() {
    isShooting = true;
    shootAnimTimer = 0;
    if (room) room->shakeCamera();
    playCachedSound("shoot_cannon.wav");
}

// Each direction owns four frames in a row: three for loading and resting, then the firing frame.
// dirx -1 takes the first group, which is also the fallback.
int GameObject24::groupFirstFrame() const {
    if (dirx == 1) return 5;
    if (diry == -1) return 9;
    if (diry == 1) return 13;
    return 1;
}

void GameObject24::updateAnimation(bool initial) {
    const int b = groupFirstFrame();
    if (initial) {
        showFrame(b);
        return;
    }
    if (isShooting) {
        showFrame(b + 3);
        return;
    }
    // For a cannon aimed right the clip steps 5, 6, 7 and rests there; the shot shows 8, and when
    // it ends the clip goes back to 5.
    const int frame = clipFrame();
    if (frame < b + 2) showFrame(frame + 1);
    else if (frame == b + 3) showFrame(b);
}

void GameObject24::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    out.insert(out.end(), {shotTimer, shotTimerMax, static_cast<double>(isShooting), shootAnimTimer,
                           static_cast<double>(isAimed)});
}

}  // namespace bunyard
