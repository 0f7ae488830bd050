#pragma once
// The red coin (item type 3): 10 points and a tick of an active badge that counts red coins, the
// "GetItem" sparkle 6 units above its centre and "skinstar.wav"; then it is gone. It gives no
// coin. Its clip runs its own timeline.
#include "bunyard/models/GameItem.h"

namespace bunyard {

class GameItem3 : public GameItem {
public:
    using GameItem::GameItem;
    void defineVars() override;
    void collectItem() override;
};

}  // namespace bunyard
