/*
 * Lets movers onto a tile from every side but one and shows when it is in use. placeObject makes
 * the tile's rectangle, startInRoom hands solidDir to the level grid, and each updateObject tests
 * boxes against the rectangle, plays the sound and drives the flap. The blocking rests on the grid
 * code; sliderIsOver and the flap only show use.
 */
#include "bunyard/models/objects/GameObject10.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject10::defineVars() {
    type = 10;
    clipName = "object_onewaydoor_left";
    solidDir = 1;
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    isActivated = true;
}

void GameObject10::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject10::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    GameObject::placeObject(xt, yt, into);
    const DataManager* data = gameObj ? gameObj->dataManager.get() : nullptr;
    using platform::numToString;
    tarnwick::Tracer::log("[RAMP " + numToString(type) + " #" + numToString(id) + "]: Added at " +
                          numToString(clip ? clip->x() : 0) + ", " + numToString(clip ? clip->y() : 0) +
                          ".  Align Offset X/Y: " + numToString(data ? data->alignOffsetX : 0) + ", " +
                          numToString(data ? data->alignOffsetY : 0));
    // x and y are the tile's centre once the base has placed the ramp: a centre of (90, 54) covers
    // 72 to 108 across and 36 to 72 down.
    checkRect = platform::Rect{x - 18, y - 18, 36, 36};
}

void GameObject10::startInRoom() {
    if (!isActivated) return;
    if (LevelData* grid = getGrid()) grid->addOneWayCollision(col(), row(), static_cast<int>(solidDir));
}

void GameObject10::updateObject() {
    bool used = false;
    if (checkRect) {
        const Slider* slider = getSlider();
        if (slider && slider->checkSpriteCollision(*checkRect)) {
            used = true;
            if (!didRecordForChallenge) {
                if (ChallengeManager* badges = getChallengeManager()) badges->recordOneWayRamp();
                // Set even without a challenge manager, so later contacts skip this block.
                didRecordForChallenge = true;
            }
        } else if (room) {
            // Enemies are tested only when the slider is not over the ramp, and the first hit ends
            // the loop.
            for (int i = static_cast<int>(room->enemies.size()) - 1; i >= 0 && !used; --i) {
                const Enemy* enemy = room->enemies[static_cast<size_t>(i)].get();
                used = enemy && enemy->checkSpriteCollision(*checkRect);
            }
        }
    }
    // Compares with the last frame's value, so it must come before the assignment; a mover taking
    // over from another without a gap makes no new sound.
    if (!sliderIsOver && used) playCachedSound("use_ramp.wav");
    sliderIsOver = used;
    updateAnimation();
}

void GameObject10::updateAnimation(bool) {
    if (!clip) return;
    if (sliderIsOver) {
        clip->nextFrame();
        // A five-frame clip opens 1, 3, 5 and closes 5, 4, 3, 2, 1.
        if (clipFrame() < clipLastFrame()) clip->nextFrame();
    } else {
        clip->prevFrame();
    }
}

double GameObject10::getDepthPos() const { return GameObject::getDepthPos() - 300; }

void GameObject10::destroy() {
    checkRect.reset();
    GameObject::destroy();
}

void GameObject10::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {solidDir, static_cast<double>(sliderIsOver)});
}

}  // namespace bunyard
