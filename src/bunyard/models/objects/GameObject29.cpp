/*
 * Toggles through the inherited `startMove` and remembers a rise that the base class did not
 * begin. `activateObject` marks such a rise as pending, `updateObject` tries it again once nothing
 * holds the block down, and `deactivateObject` cancels it.
 */
#include "bunyard/models/objects/GameObject29.h"

#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject29::defineVars() {
    GameObject15::defineVars();
    type = 29;
    clipName = "object_clubblock";
    isTurnBased = false;
}

void GameObject29::setupParams(const PieceParams& params) {
    GameObject15::setupParams(params);
    const std::optional<double> startsRaised = paramAt(params, 1);
    if (!startsRaised) return;
    if (*startsRaised == 1) {
        isActivated = true;
        isDeactivated = false;
    } else {
        isActivated = false;
        isDeactivated = true;
    }
    tarnwick::Tracer::log("Club active at start?: " + platform::numToString(*startsRaised));
    tarnwick::Tracer::log("(Activated = " + platform::boolToString(isActivated) +
                          ", Deactivated = " + platform::boolToString(isDeactivated) + ")");
}

void GameObject29::toggleClubBlocks() { startMove(); }

void GameObject29::activateObject() {
    risePending = false;
    GameObject15::activateObject();
    // The base call reports a refusal only through its flags: with neither set afterwards, the
    // rise did not start.
    risePending = !isActivating && !isActivated;
}

void GameObject29::deactivateObject() {
    risePending = false;
    GameObject15::deactivateObject();
}

void GameObject29::updateObject() {
    if (risePending && !isHeldDown()) {
        risePending = false;
        // The base version is called directly and the flag is already cleared, so this retry does
        // not queue another one.
        GameObject15::activateObject();
        requestDepthSort();
    }
    GameObject15::updateObject();
}

void GameObject29::appendState(std::vector<double>& out) const {
    GameObject15::appendState(out);
    out.push_back(static_cast<double>(risePending));
}

}  // namespace bunyard
