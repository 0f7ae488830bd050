/*
 * Passes a stop against its tile on to the room's club blocks, then plays a press in place of the
 * idle blink. `somethingHitTile` sets the bounce flags, and `updateAnimation` steps the press
 * while `isBouncing` holds.
 */
#include "bunyard/models/objects/GameObject30.h"

#include <cmath>
#include <exception>

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject30::defineVars() {
    type = 30;
    clipName = "object_clubswitch";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
}

void GameObject30::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject30::startInRoom() {
    if (LevelData* grid = getGrid()) grid->addCollision(col(), row());
}

void GameObject30::somethingHitTile(double tx, double ty, double, double, bool byPlayer) {
    if (tx != xtile || ty != ytile) return;
    tarnwick::Tracer::log("HIT CLUB SWITCH");
    // The press, the sound and the badge follow whatever the blocks do.
    try {
        if (room) room->toggleClubBlocks();
    } catch (const std::exception&) {
    }
    // Both flags are reset, so a hit during a press starts it again from frame 5.
    isBouncing = true;
    didFinishBounce = false;
    showFrame(5);
    playCachedSound("hit_switch.wav");
    // An enemy's hit does not set the flag, so the slider can still earn the count later.
    if (byPlayer && !didRecordForChallenge) {
        if (ChallengeManager* badges = getChallengeManager()) badges->recordSwitch();
        didRecordForChallenge = true;
    }
}

void GameObject30::updateObject() {
    blinkCounter += 1;
    // With a period of 6, the frame goes from 1 to 2 at count 6 and back to 1 at count 12. The
    // count also runs during a press.
    if (std::fmod(blinkCounter, blinkCounterMax) == 0) idleFrame = idleFrame == 1 ? 2 : 1;
    updateAnimation();
}

void GameObject30::updateAnimation(bool) {
    if (isBouncing) stepThereAndBack(isBouncing, didFinishBounce);
    else showFrame(static_cast<int>(idleFrame));
}

void GameObject30::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    out.insert(out.end(), {static_cast<double>(isBouncing), static_cast<double>(didFinishBounce)});
}

}  // namespace bunyard
