/*
 * Sets up the red coin and rewards its pickup; removeSelf comes last, after the award and the
 * effect that needs the coin's position.
 */
#include "bunyard/models/items/GameItem3.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/ChallengeManager.h"

namespace bunyard {

void GameItem3::defineVars() { defineKind(3, "item_nonnocoin", -18, 18, 10, 0); }

void GameItem3::collectItem() {
    awardPoints(points);
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordItem(type);
    showEffect(x, y - 6, "GetItem");
    playCached("skinstar.wav");
    removeSelf();
}

}  // namespace bunyard
