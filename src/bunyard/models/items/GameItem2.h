#pragma once
// The point star (item type 2): 1 point and a tick of an active star badge, one of the sounds
// "star1.wav" to "star4.wav" at random, no effect; then it is gone. It shows a random still frame
// of its clip and now and then bobs: with a chance of 2% an update it starts a bob that lifts it
// 1 and 2 units and lowers it back, one step on each even gameplay frame.
#include "bunyard/models/GameItem.h"

namespace bunyard {

class GameItem2 : public GameItem {
public:
    using GameItem::GameItem;

    bool isBopping = false;
    double bopOffset = 0;
    double bopDir = -1;
    double bopOffsetMax = 2;

    void defineVars() override;
    // The base placement, then a random frame, stopped.
    void placeObject(double xt, double yt, platform::DisplayContainer* into) override;
    // The bob.
    void updateObject() override;
    void collectItem() override;
};

}  // namespace bunyard
