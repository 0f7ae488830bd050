/*
 * Raises a block on a tile after a mover has crossed it. While the block is down, updateObject
 * waits for the tile to be occupied and then for it to be free; sliderWasOver remembers the first
 * step. activateObject then makes the tile solid, and updateAnimation plays the rise to upFrame
 * and ends it.
 */
#include "bunyard/models/objects/GameObject14.h"

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject14::defineVars() {
    type = 14;
    clipName = "object_diamondblock";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    isDeactivated = true;
}

void GameObject14::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject14::updateObject() {
    if (isDeactivated) {
        if (isTileOccupied(triggeredByPlayer)) {
            sliderWasOver = true;
        } else if (sliderWasOver) {
            // Waiting for an empty tile keeps the block from rising under the mover.
            activateObject();
            if (triggeredByPlayer) {
                if (ChallengeManager* badges = getChallengeManager()) badges->recordDiamondBlock();
            }
        }
    }
    updateAnimation();
}

void GameObject14::activateObject() {
    GameObject::activateObject();
    tarnwick::Tracer::log("ADD COLLISION");
    // The tile turns solid when the rise starts, before the clip has reached its raised frame.
    if (LevelData* grid = getGrid()) grid->addCollision(col(), row());
    if (room) room->shouldPlayToggleSound = true;
}

void GameObject14::updateAnimation(bool) {
    if (!clip) return;
    const int up = static_cast<int>(upFrame);
    if (isActivating) {
        clip->nextFrame();
        // A clip shorter than the raised frame ends the rise on its last frame.
        if (clipFrame() >= up || clipFrame() == clipLastFrame()) {
            finishActivatingObject();
            requestDepthSort();
        }
    } else if (isActivated) {
        showFrame(up);
    } else if (isDeactivated) {
        showFrame(1);
    }
}

double GameObject14::getDepthPos() const {
    // Row 3, column 4 gives 304, so the row outweighs the column.
    if (isDeactivated) return ytile * 100 + xtile;
    return GameObject::getDepthPos();
}

void GameObject14::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {static_cast<double>(sliderWasOver), static_cast<double>(triggeredByPlayer)});
}

}  // namespace bunyard
