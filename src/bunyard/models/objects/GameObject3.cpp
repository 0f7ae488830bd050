/*
 * Collapses the planks on the first update that finds their tile empty after finding it occupied.
 * The ground code is added when the room starts and removed as the collapse begins, so the tile is
 * already a pit while the clip still plays.
 */
#include "bunyard/models/objects/GameObject3.h"

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"
#include "platform/Format.h"

namespace bunyard {

void GameObject3::defineVars() {
    type = 3;
    clipName = "object_planks";
    isActivated = true;
}

void GameObject3::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject3::startInRoom() {
    if (!isActivated) return;
    if (LevelData* grid = getGrid()) grid->addGround(col(), row());
}

void GameObject3::updateObject() {
    if (isActivated) {
        // The call also takes the flag that decides the badge, which must be settled while the
        // tile is occupied: the mover is gone when the collapse begins.
        if (isTileOccupied(wasTriggeredByPlayer)) {
            sliderWasOver = true;
        } else if (sliderWasOver) {
            deactivateObject();
            if (wasTriggeredByPlayer) {
                if (ChallengeManager* badges = getChallengeManager()) badges->recordPlanks();
            }
        }
    }
    updateAnimation();
}

void GameObject3::deactivateObject() {
    if (room) {
        playCachedSound("falling_planks" + platform::numToString(room->whichPlankSound) + ".wav");
        // The counter belongs to the room, so planks that fall one after another continue the same
        // cycle. With a maximum of 4, it goes from 4 to 5 and straight back to 1.
        room->whichPlankSound += 1;
        if (room->whichPlankSound > room->whichPlankSoundMax) room->whichPlankSound = 1;
    }
    GameObject::deactivateObject();
    if (LevelData* grid = getGrid()) grid->removeGround(col(), row());
}

void GameObject3::updateAnimation(bool) {
    if (!clip) return;
    if (isDeactivating) {
        clip->nextFrame();
        if (clipFrame() == clipLastFrame()) finishDeactivatingObject();
    } else if (isActivated) {
        showFrame(1);
    } else if (isDeactivated) {
        showFrame(clipLastFrame());
    }
}

// The row outweighs the column: row 3, column 7 gives 307.
double GameObject3::getDepthPos() const { return ytile * 100 + xtile; }

void GameObject3::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {static_cast<double>(sliderWasOver), static_cast<double>(wasTriggeredByPlayer)});
}

}  // namespace bunyard
