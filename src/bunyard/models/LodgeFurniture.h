#pragma once
// One furniture piece standing in a lodge room: the library clip "furni_" + sku, whose origin is
// the piece's top-left corner, on the top-left cell (`xtile`, `ytile`) of the room's furniture
// grid, covering `tilesWide` by `tilesHigh` cells from there.

#include "platform/Clip.h"

namespace bunyard {

class FurniDataItem;
class GameModule;
class LodgeRoom;

class LodgeFurniture {
public:
    // Builds the clip at cell (xtile, ytile) in the room's furniture layer.
    LodgeFurniture(GameModule* game, LodgeRoom* room, const FurniDataItem* data, double xtile = -1, double ytile = -1);
    ~LodgeFurniture();
    LodgeFurniture(const LodgeFurniture&) = delete;
    LodgeFurniture& operator=(const LodgeFurniture&) = delete;

    GameModule* gameObj = nullptr;
    LodgeRoom* room = nullptr;
    const FurniDataItem* data = nullptr;
    platform::ClipPtr clip;
    platform::DisplayContainer* container = nullptr;
    double xtile = -1;
    double ytile = -1;
    double lastXtile = -1;
    double lastYtile = -1;
    double gridStartX = 52;
    double gridStartY = 64;

    // Whether cell (x, y) lies in the piece's rectangle.
    bool occupiesTile(double x, double y) const;
    // Puts the clip into `layer`, or on top of it when it is there already.
    void setContainer(platform::DisplayContainer* layer);
    void destroy();
};

}  // namespace bunyard
