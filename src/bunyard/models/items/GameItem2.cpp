/*
 * Shows the star on a random still frame, bobs it by chance and rewards its pickup. placeObject
 * picks the frame, then each updateObject either rolls for a bob or advances the running one
 * through isBopping, bopDir and bopOffset.
 */
#include "bunyard/models/items/GameItem2.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/events/GameControls.h"
#include "bunyard/managers/ChallengeManager.h"
#include "platform/Format.h"
#include "platform/Platform.h"

namespace bunyard {

namespace {

// Without a platform the roll is 0: the first frame, no bobs, the first sound.
double randomUnit() { return platform::hasCurrent() ? platform::current().random().next() : 0; }

}  // namespace

void GameItem2::defineVars() { defineKind(2, "item_pointstar", 0, -4, 1, 0); }

void GameItem2::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    GameItem::placeObject(xt, yt, into);
    if (!clip) return;
    // A roll of 0.57 with 10 frames gives frame 6.
    const int frames = clip->totalFrames();
    clip->gotoAndStop(std::min(frames, 1 + static_cast<int>(std::floor(randomUnit() * frames))));
}

void GameItem2::updateObject() {
    if (!isBopping) {
        if (randomUnit() > 0.98) {
            isBopping = true;
            bopDir = -1;
        }
        return;
    }
    const double frame = gameObj && gameObj->controls ? gameObj->controls->gameplayTimer : 0;
    if (std::fmod(frame, 2) != 0) return;
    // The offset runs -1, -2, -1, 0, turning at -bopOffsetMax and ending the bob at 0.
    bopOffset += bopDir;
    if (bopOffset <= -bopOffsetMax) {
        bopDir = 1;
    } else if (bopOffset >= 0) {
        bopOffset = 0;
        isBopping = false;
    }
    if (clip) clip->setY(alignY() + y + spriteOffsetY + bopOffset);
}

void GameItem2::collectItem() {
    awardPoints(points);
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordStar();
    const int n = std::clamp(1 + static_cast<int>(std::floor(randomUnit() * 4)), 1, 4);
    playCached("star" + platform::numToString(n) + ".wav");
    removeSelf();
}

}  // namespace bunyard
