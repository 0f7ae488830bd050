/*
 * Swaps one tile between wall and floor at each startMove(), taking turns through
 * shouldActivateNext. activateObject() and deactivateObject() change the level grid at once, while
 * updateObject() only moves the clip along and calls the finishing steps when it arrives. What
 * stops a mover is therefore the grid, never the frame on show.
 */
#include "bunyard/models/objects/GameObject15.h"

#include <cmath>

#include "bunyard/data/LevelData.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject15::defineVars() {
    type = 15;
    clipName = "object_spadeblock";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    isTurnBased = true;
    isActivated = true;
}

void GameObject15::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject15::setupSprite() {
    GameObject::setupSprite();
    // Reads the starting state that defineVars() chose, so that must have run. A block that starts
    // lowered gets a rise as its first toggle, a raised one a lowering.
    shouldActivateNext = isDeactivated;
}

void GameObject15::startInRoom() {
    if (!isActivated) return;
    if (LevelData* grid = getGrid()) grid->addCollision(col(), row());
}

void GameObject15::startMove() {
    if (shouldActivateNext) {
        activateObject();
        // Flipped even when the rise was refused. The next turn then asks for a lowering, which a
        // lowered block ignores, and the rise is tried again the turn after.
        shouldActivateNext = false;
    } else {
        deactivateObject();
        shouldActivateNext = true;
    }
    if (room) room->shouldPlayToggleSound = true;
    requestDepthSort();
}

bool GameObject15::isHeldDown() const {
    if (const Slider* slider = getSlider()) {
        // At a stop the slider's centre already stands where it stops while it still counts as
        // moving, so its next step reaches past the stop: both tiles hold the block down.
        const platform::Point next = slider->getNextCoord();
        if (tileOf(next.x) == xtile && tileOf(next.y) == ytile) return true;
        if (tileOf(slider->x) == xtile && tileOf(slider->y) == ytile) return true;
    }
    return enemyOnMyTile() != nullptr;
}

void GameObject15::activateObject() {
    if (isHeldDown()) {
        tarnwick::Tracer::error("Something is over this block!  Don't spring up.");
        return;
    }
    GameObject::activateObject();
    if (LevelData* grid = getGrid()) grid->addCollision(col(), row());
}

void GameObject15::deactivateObject() {
    // A lowered block has no wall of its own, so going on would clear collision it never set.
    if (isDeactivated) return;
    GameObject::deactivateObject();
    if (LevelData* grid = getGrid()) grid->removeCollision(col(), row());
}

void GameObject15::updateObject() { updateAnimation(); }

void GameObject15::updateAnimation(bool) {
    if (!clip) return;
    const int up = static_cast<int>(upFrame);
    const int last = clipLastFrame();
    if (isActivating) {
        // A rise that interrupts a lowering starts over: from frame 10 the clip goes to 1 and the
        // step below shows 2.
        if (clipFrame() > up) showFrame(1);
        clip->nextFrame();
        // A clip shorter than the raised frame ends the rise on its last frame.
        if (clipFrame() >= up || clipFrame() == last) {
            finishActivatingObject();
            requestDepthSort();
        }
    } else if (isDeactivating) {
        // A lowering that interrupts a rise skips the rest of it: from frame 5 the clip jumps to
        // 9, the first lowering frame.
        if (clipFrame() < up) showFrame(up + 1);
        else clip->nextFrame();
        if (clipFrame() == last) {
            finishDeactivatingObject();
            requestDepthSort();
            showFrame(1);
        }
    } else if (isActivated) {
        showFrame(up);
    } else if (isDeactivated) {
        showFrame(1);
    }
}

double GameObject15::getDepthPos() const {
    if (isDeactivated) return ytile * 100 + xtile;
    return GameObject::getDepthPos();
}

void GameObject15::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {static_cast<double>(shouldActivateNext)});
}

}  // namespace bunyard
