/*
 * Pays out money, points and a challenge count on collection, then shows and sounds the effect;
 * removeSelf comes last because the steps before it still use the item's position and gameObj.
 */
#include "bunyard/models/items/GameItem1.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"

namespace bunyard {

void GameItem1::defineVars() { defineKind(1, "item_coin", -18, 18, 10, 1); }

void GameItem1::collectItem() {
    if (gameObj && gameObj->userData) gameObj->userData->earnMoney(moneyValue);
    awardPoints(points);
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordCoin();
    showEffect(x, y - 6, "GetCoin");
    playCached("getcoin.wav");
    removeSelf();
}

}  // namespace bunyard
