/*
 * Keeps a wall that takes two hits to clear. somethingHitTile() moves it from whole to cracked to
 * broken and updates the grid, while updateObject() only picks the frame for that state.
 */
#include "bunyard/models/objects/GameObject17.h"

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"

namespace bunyard {

void GameObject17::defineVars() {
    type = 17;
    clipName = "object_crackerblock";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
}

void GameObject17::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject17::startInRoom() {
    if (LevelData* grid = getGrid()) grid->addBreakableSolid(col(), row());
}

void GameObject17::somethingHitTile(double tx, double ty, double, double, bool byPlayer) {
    // Hits on other tiles are ignored. The isBroken test also keeps a later hit from freeing the
    // tile or counting the badge again.
    if (tx != xtile || ty != ytile || isBroken) return;
    if (room) room->addEffect(x - 18, y + 18, "BreakCracker");
    playCachedSound("slider_breakblock.wav");
    if (!isCracking) {
        // One call does one stage, so the tile stays a wall until the next hit.
        isCracking = true;
        return;
    }
    if (LevelData* grid = getGrid()) grid->removeBreakableSolid(col(), row());
    isBroken = true;
    if (clip) clip->setVisible(false);
    // Only the breaking hit decides the badge: a block cracked by the slider but broken by an
    // enemy does not count.
    if (byPlayer) {
        if (ChallengeManager* badges = getChallengeManager()) badges->recordBreakCrackerBlock();
    }
}

void GameObject17::updateObject() { updateAnimation(); }

void GameObject17::updateAnimation(bool) {
    if (isBroken) return;
    showFrame(isCracking ? 2 : 1);
}

void GameObject17::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    out.insert(out.end(), {static_cast<double>(isCracking), static_cast<double>(isBroken)});
}

}  // namespace bunyard
