/*
 * Plays a gate's toggle between raised (isActivated) and down (isDeactivated). setupParams sets
 * the resting state, startInRoom starts the opposite move, and updateAnimation steps the clip
 * until frame 1 or the last frame calls the matching finish method.
 */
#include "bunyard/models/objects/GameObject1.h"

#include "bunyard/models/Room.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject1::defineVars() {
    type = 1;
    clipName = "object_starting_gate_side";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
}

void GameObject1::readStartingState(const PieceParams& params) {
    if (!params) return;
    // A list without element 0 also means down, as an empty value does not equal 1.
    if (paramAt(params, 0) == 1.0) isActivated = true;
    else isDeactivated = true;
}

void GameObject1::setupParams(const PieceParams& params) {
    readStartingState(params);
    // Shifts the offset set by defineVars, from -18 to -24, so defineVars must run first.
    if (paramAt(params, 1) == 1.0) spriteOffsetX -= 6;
}

void GameObject1::startInRoom() {
    tarnwick::Tracer::log("Toggle " + platform::numToString(id));
    if (isActivated) deactivateObject();
    else activateObject();
    playCachedSound("switch_gate.wav");
}

void GameObject1::updateObject() { updateAnimation(); }

void GameObject1::updateAnimation(bool) {
    if (!clip) return;
    if (isActivating) {
        clip->prevFrame();
        if (clipFrame() == 1) finishActivatingObject();
    } else if (isDeactivating) {
        clip->nextFrame();
        if (clipFrame() == clipLastFrame()) finishDeactivatingObject();
    } else if (isActivated) {
        showFrame(1);
    } else if (isDeactivated) {
        showFrame(clipLastFrame());
    }
}

void GameObject1::finishActivatingObject() {
    GameObject::finishActivatingObject();
    if (room) {
        room->shakeCamera();
        room->depthSort();
    }
}

void GameObject1::finishDeactivatingObject() {
    GameObject::finishDeactivatingObject();
    // getDepthPos depends on isDeactivated, so the gate's place in the drawing order can change
    // when it comes to rest.
    if (room) room->depthSort();
}

double GameObject1::getDepthPos() const {
    if (isDeactivated) return xtile;
    return GameObject::getDepthPos();
}

void GameObject1::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends the gate's toggle.
    out.push_back(clipFrame());
}

}  // namespace bunyard
