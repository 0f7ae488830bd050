#pragma once
// The base of the collectible items, `GameItem1` to `GameItem5` (coin, point star, red coin, gummy
// snipe, balloon). An item stands on a tile in the room's holder; the sliding slider collects the
// items it overlaps when `canCollectItem` answers true. Its box is the 24-unit square on its centre.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class GameItem : public GameSprite {
public:
    GameItem(GameModule* game, Room* room, double xtile, double ytile, double id, PieceParams extraParams,
             platform::DisplayContainer* container);
    ~GameItem() override;

    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    virtual bool canCollectItem() const { return true; }
    // Awards the item; most kinds then remove themselves through the room's `removeItem`.
    virtual void collectItem() {}
    // One frame of the item.
    virtual void updateObject() {}
    // Items draw 200 below the base key.
    double getDepthPos() const override;
    void destroy() override;

protected:
    // Centres the item on its tile and adds its clip to the container.
    void setupSprite() override;
};

}  // namespace bunyard
