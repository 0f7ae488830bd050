#pragma once
// One room of the lodge, the row of sixteen rooms left of the yard. It is a room on a fixed record
// (a corridor along row 7; room 0 also opens the badge-case niche above columns 4 and 5; the last
// room is walled on the left), drawn by the library clip `lodgeRoomMC` tinted with the player's
// wall, floor and trim colours, with the player's owned scouts of that room standing about.
//
// Two grids of 6 by 10 cells of 36 units, cell (c, r) at (52 + 36c, 64 + 36r) of the furniture
// layer and over room tile (c + 2, r + 2), say what stands where: `furniGrid` what furniture does to
// a cell (0 free, 1 blocked, 2 seat), `sliderGrid` where a scout stands or none may (1). The
// corridor row 5, and in room 0 the niche, start blocked in both.
//
// The room clip's child `holder` is the furniture layer: it holds the scout clips and the room's
// sprite holder with the slider, in the order `depthSortFurniture` gives them.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bunyard/models/LodgeFurniture.h"
#include "bunyard/models/LodgeScout.h"
#include "bunyard/models/Room.h"

namespace bunyard {

class LodgeRoom : public Room {
public:
    static constexpr int GRID_WIDE = 6;
    static constexpr int GRID_HIGH = 10;
    // The grid's cell state of a cell no piece may take.
    static constexpr int CELL_FREE = 0;
    static constexpr int CELL_BLOCKED = 1;
    // The top cells of a seat: a scout may stand there, no other piece.
    static constexpr int CELL_SEAT = 2;

    // Stores the index and the travel direction on entering; whoever made the room then calls
    // `setupRoom`. The record passed is always none: the room makes its own.
    LodgeRoom(GameModule* game, std::unique_ptr<LevelData> none, double roomIndex, double enterDirX);
    ~LodgeRoom() override;

    double roomIndex = 0;
    double enterDirX = -1;
    std::vector<std::unique_ptr<LodgeScout>> scouts;
    // The pieces standing in the room, in order of adding.
    std::vector<std::unique_ptr<LodgeFurniture>> furniture;
    LodgeFurniture* draggingFurni = nullptr;
    bool isMovingFurni = false;
    // Drops below or above these lines put a dragged piece away (fixed at set-up).
    double putawayBounds = -80;
    double topPutAwayBounds = 50;
    double gridStartX = 52;
    double gridStartY = 64;
    double gridWide = GRID_WIDE;
    double gridHigh = GRID_HIGH;
    std::vector<std::vector<int>> furniGrid;
    std::vector<std::vector<int>> sliderGrid;
    bool didStartupDepthSort = false;
    bool didEditFurni = false;
    // The furniture layer (`holder` of the room clip).
    platform::ClipPtr furniLayer;

    // ---- Overrides of the room ----
    void setupRoom() override;
    void attachRoom(double dirx, double diry) override;
    void leaveRoom(double dirx, double diry) override;
    void updateRoom() override;
    void roomReady() override;
    // Toward the yard when the slider left right of the middle, else one room deeper.
    void sliderLeftRoom() override;
    // Room 0's badge case: up into the niche opens the badge list; back down leaves it.
    void notifyHittingTile(double xtile, double ytile, double dirx, double diry, bool byPlayer) override;
    // The lodge sorts with `depthSortFurniture`.
    void depthSort() override;
    void destroy() override;

    // ---- The lodge room's own operations ----
    // Tints walls, floor and trim with the room's colours; `edited` marks the room as changed.
    void updateRoomColors(bool edited = false);
    void hideScouts();
    void showScouts();
    void showForegroundWalls(bool visible);
    // Stands a scout on a random free or seat cell, or hides it when there is none.
    void positionScout(LodgeScout& scout);
    // A random cell open to a scout (free of scouts, not blocked by furniture); none when full.
    std::optional<std::pair<int, int>> getSpotForScout();
    // The seat offset of the furniture covering cell (xtile, ytile); (0, 0) when none or no seat.
    std::pair<double, double> getScoutOffsetForFurni(double xtile, double ytile) const;
    // ---- Furniture ----
    // True builds the room's pieces from the profile's placements; false destroys them.
    void setupFurniture(bool build = true);
    // Whether every cell of the rectangle lies in the grid and is free (seats are not).
    bool isFurniGridFree(double x, double y, double wide, double high = 1) const;
    // Adds one piece of the sku at the first spot that fits (see getAvailableSpotForFurni); false,
    // with nothing changed, when none fits or the profile holds no such piece.
    bool tryToAddFurni(const std::string& sku);
    // The first cell where a piece of the sku fits: the leftmost column first, then the topmost
    // row in it; none when there is none.
    std::optional<std::pair<int, int>> getAvailableSpotForFurni(const std::string& sku) const;
    // Makes a piece at cell (x, y) and appends it. A piece from a save stands as it is (the
    // caller marks its cells); any other places itself at once and the layer is sorted. Gives the
    // piece, or none when it could not place itself.
    LodgeFurniture* addFurni(const FurniDataItem* data, double x, double y, bool fromSave);
    // Sets a piece down on cell (x, y): its cells marked, one piece of the sku moved from the
    // inventory into the room's layout in the profile, the strip redrawn. False, with nothing
    // changed, when the profile refuses (no piece of the sku left in the inventory).
    bool placeFurni(const FurniDataItem& data, double x, double y);
    // Lifts a piece off cell (x, y): out of the grid, and back into the profile's inventory.
    void pickupFurni(const FurniDataItem& data, double x, double y);
    // A dragged piece dropped off the room: destroyed now, freed once the current call is over,
    // and shown again in the strip (its pickup already returned it to the inventory).
    void putAwayFurni(LodgeFurniture* piece);
    // Takes a piece out of the room's list and destroys it (freed once the current call is over).
    void discardFurni(LodgeFurniture* piece);
    // A piece still being dragged when decorate mode closes slides back to its cell.
    void endFurniDrag();
    // Marks a piece's cells: a seat's first `numSliderTiles` top cells become seats, the rest blocked.
    void markFurniCells(const FurniDataItem& data, double x, double y);
    // Orders the furniture layer's clips by cell: pieces, the scouts just in front of the piece of
    // their cell, and the sprite holder by the slider's cell.
    void depthSortFurniture();

    bool isFirstRoom() const { return roomIndex == 0; }
    bool isLastRoom() const;

private:
    // What a cell holds with no furniture: the corridor and room 0's niche are blocked.
    int baseCell(int column, int row) const;
    // The furniture grid again from the room's base and every piece in the grid (all but a
    // dragged one).
    void remarkFurniGrid();
    void refreshStrip();
    void setupGrids();
    void setupScouts();
    double restingY_ = 0;
};

}  // namespace bunyard
