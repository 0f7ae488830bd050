/*
 * Adapts GameObject1 with its own clip, parameters and drawing depth.
 */
#include "bunyard/models/objects/GameObject2.h"

namespace bunyard {

void GameObject2::defineVars() {
    GameObject1::defineVars();
    type = 2;
    clipName = "object_starting_gate";
}

void GameObject2::setupParams(const PieceParams& params) {
    readStartingState(params);
    if (paramAt(params, 1) == 1.0) isBottomGate = true;
    // An absent element 2 also differs from 0, so a bottom gate without it is moved too.
    if (isBottomGate && paramAt(params, 2) != 0.0) spriteOffsetY += 6;
}

double GameObject2::getDepthPos() const {
    if (isDeactivated) return xtile;
    return GameObject1::getDepthPos() + (isBottomGate ? 1000 : 0);
}

}  // namespace bunyard
