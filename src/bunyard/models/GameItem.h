#pragma once
// The base of the collectible items, `GameItem1` to `GameItem5` (coin, point star, red coin, gummy
// snipe, balloon), one per item row of the room's level record. An item stands on a tile in the
// room's holder, centred on it; the sliding slider collects every item whose 24-unit box its own
// box strictly overlaps, when `canCollectItem` answers true. Collecting awards the run's points
// (the coin also a coin), ticks the matching badge, shows an effect, plays a sound and, for most
// kinds, removes the item through the room's `removeItem`.
//
// Set-up runs in two phases (see GameSprite): `defineVars` of the kind (type, clip, box, offsets,
// points, coins), then `setupParams` with the row's extra fields and `placeObject`.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class GameItem : public GameSprite {
public:
    // Stores the tile, the id, the room, the parameters and the container; the clip is made by
    // `initSprite`.
    GameItem(GameModule* game, Room* room, double xtile, double ytile, double id, PieceParams extraParams,
             platform::DisplayContainer* container);
    ~GameItem() override;

    // The kind's library clip, set by `defineVars`.
    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;
    // Coins given when collected; only the coin gives any.
    double moneyValue = 1;

    // Reads the row's extra fields; no kind uses them.
    virtual void setupParams(const PieceParams& params);
    // Whether the slider may collect the item now.
    virtual bool canCollectItem() const;
    // Stands the item on the tile's centre and makes its clip (pointer input off) on top of the
    // container, at the centre plus the alignment and sprite offsets. The clip runs its own
    // timeline as the art defines it.
    virtual void placeObject(double xt, double yt, platform::DisplayContainer* into);
    // One update from the room, while it is settled.
    virtual void updateObject() {}
    // Awards the item; most kinds then remove themselves, after which nothing of the item may run.
    virtual void collectItem() {}
    // Items draw 200 below the base key: behind every object, enemy and the slider of their row.
    double getDepthPos() const override;
    // Takes the clip off its parent, stops and drops it, then the sprite teardown.
    void destroy() override;
    void appendState(std::vector<double>& out) const override;

protected:
    // `setupParams`, then `placeObject`.
    void setupSprite() override;
    // The constants every kind sets in `defineVars`.
    void defineKind(double kind, const std::string& clip, double offsetX, double offsetY, double awardPoints,
                    double coins);
    // The grid's alignment offsets of the level manager (0 without one).
    double alignX() const;
    double alignY() const;
    // The collection's common steps: the points, the effect (unless the key is empty) and the
    // cached sound; the kinds add their coins and badge ticks.
    void awardPoints(double awarded);
    void showEffect(double px, double py, const std::string& key);
    void playCached(const std::string& sound);
    // Asks the room to remove this item; nothing of it may run after the call.
    void removeSelf();

private:
    bool canCollect = true;
};

}  // namespace bunyard
