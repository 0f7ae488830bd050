#pragma once
// One furniture piece standing in a lodge room: the library clip "furni_" + sku, whose origin is
// the piece's top-left corner, on the top-left cell (`xtile`, `ytile`) of the room's furniture
// grid, covering `tilesWide` by `tilesHigh` cells from there.
//
// In decorate mode a press grabs the piece: it leaves the grid and the profile (the room returns
// it to the inventory) and follows the pointer, snapped to any spot where it fits. The release
// places it there, puts it back into the inventory when it is dropped near the top or bottom of
// the screen, or slides it back to the cell it came from. A piece is thus Placed, Dragged or
// Sliding back; a piece put away is destroyed by the room inside its own release handler and
// freed once that dispatch is over.

#include <optional>
#include <utility>

#include "platform/Clip.h"
#include "platform/Events.h"

namespace bunyard {

class FurniDataItem;
class GameModule;
class LodgeRoom;

class LodgeFurniture {
public:
    // Builds the clip at cell (xtile, ytile) in the room's furniture layer. `addToRoom` marks a
    // piece taken from the inventory: the room has it place itself (`releaseFurni` with no
    // event) as soon as it stands in the room's list.
    LodgeFurniture(GameModule* game, LodgeRoom* room, const FurniDataItem* data, double xtile = -1, double ytile = -1,
                   bool addToRoom = false);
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
    // The cell a failed drop slides back to: the piece's own cell from the start.
    double lastXtile = -1;
    double lastYtile = -1;
    bool isDragging = false;
    bool isTweeningBack = false;
    double tweenBackSpeed = 1.2;
    bool addToRoom = false;
    double gridStartX = 52;
    double gridStartY = 64;
    double grabOffsetX = 0;
    double grabOffsetY = 0;

    // A press on the piece: grabs it in decorate mode.
    void clickFurni(platform::Event& event);
    // The release after a grab; with no event the piece places itself at its own cell.
    void releaseFurni(platform::Event* event);
    // One frame of the drag or of the slide back.
    void updateFurni();
    // The cell under the pointer (in the furniture layer), or with false the piece's own cell;
    // none outside the grid.
    std::optional<std::pair<int, int>> getGridTile(bool usePointer = true) const;
    // Whether cell (x, y) lies in the piece's rectangle.
    bool occupiesTile(double x, double y) const;
    // Puts the clip into `layer`, or on top of it when it is there already.
    void setContainer(platform::DisplayContainer* layer);
    // Ends a drag that nobody will release (decorate mode closing): the piece slides back.
    void cancelDrag();
    // Removes every listener, stops the clip and takes it off its layer.
    void destroy();

private:
    void setupFurni();
    // Where the clip goes for the pointer now: snapped to a fitting cell (alpha 0.9) or under the
    // pointer (alpha 0.5); gives whether the pointer is over the grid.
    bool followPointer();
    void startFrameCalls();
    void stopFrameCalls();
    void removeReleaseListener();
    void moveToTop();
    void snapTo(double x, double y);
    platform::ListenerId pressListener_ = 0;
    platform::ListenerId releaseListener_ = 0;
    platform::ListenerId frameListener_ = 0;
};

}  // namespace bunyard
