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

}  // namespace bunyard
