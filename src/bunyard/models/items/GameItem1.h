#pragma once
// The coin (item type 1): 10 points and 1 coin for the run, a tick of an active coin badge, the
// "GetCoin" sparkle 6 units above its centre and "getcoin.wav"; then it is gone. Its clip runs its
// own timeline.
#include "bunyard/models/GameItem.h"

namespace bunyard {

class GameItem1 : public GameItem {
public:
    using GameItem::GameItem;
    void defineVars() override;
    void collectItem() override;
};

}  // namespace bunyard
