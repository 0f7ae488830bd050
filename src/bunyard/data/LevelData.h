#pragma once
// One room's record: its tile grid, which is also the room's live collision grid, the rows from
// which the room builds its items, enemies and objects, the entrance and exit tiles with their
// passage kinds, the time limit and the room number.
//
// A run room's record is filled from one `level` element of the level file (`populateData`),
// mirrored as the next-room chooser asks; the yard and the lodge rooms are filled with fixed
// layouts. Movers ask the grid whether a tile stops them (`isSolid`), whether they stand on a pit
// or on bubblegum; pieces write run-time codes into it and take them out again.
//
// The grid is indexed [row][column]: 14 rows of 10 columns, row 0 at the top. A tile code is a
// whole number: 0 ground, 1 pit, 2 to 999 walls, 998 to 1013 the run-time codes below. Data that
// is outside the level format is repaired or dropped while filling, logged and listed in
// `loadIssues`, so nothing later reads out of range.

#include <string>
#include <vector>

#include "bunyard/data/LevelSource.h"
#include "bunyard/data/TilePoint.h"

namespace platform {
class XmlNode;
}

namespace bunyard {

class GameModule;

// Rows of tile codes, [row][column].
using TileGrid = std::vector<std::vector<int>>;
// One row of an item, enemy or object list: its fields as numbers (a field that is not a
// number is not-a-number). Kind, column and row are always whole numbers, the tile in the grid.
using LevelRow = std::vector<double>;
using ItemRow = LevelRow;    // kind, column, row, further fields
using EnemyRow = LevelRow;   // kind, column, row, minimum difficulty, direction code
using ObjectRow = LevelRow;  // kind, column, row, unused, minimum difficulty, p1 to p4

class LevelData {
public:
    static constexpr int DEFAULT_TIME_LIMIT = 30;
    static constexpr int TIME_DEDUCTION_THRESHOLD = 20;
    static constexpr int MINIMUM_TIME_LIMIT = 10;

    // Tile codes of the level file.
    static constexpr int GROUND_TILE = 0;
    static constexpr int PIT_TILE = 1;
    static constexpr int SOLID_TILE = 2;
    // Run-time tile codes that pieces write.
    static constexpr int addedCollisionTile = 998;
    static constexpr int addedCollisionOverPitTile = 999;
    static constexpr int bounceTileTopLeft = 1000;
    static constexpr int bounceTileTopRight = 1001;
    static constexpr int bounceTileBottomLeft = 1002;
    static constexpr int bounceTileBottomRight = 1003;
    static constexpr int onlySolidOnLeft = 1004;
    static constexpr int onlySolidOnRight = 1005;
    static constexpr int onlySolidOnTop = 1006;
    static constexpr int onlySolidOnBottom = 1007;
    static constexpr int breakableSolid = 1008;
    static constexpr int breakableSolidOverPit = 1009;
    static constexpr int onlySolidLeftRight = 1010;
    static constexpr int onlySolidTopBottom = 1011;
    static constexpr int stickyTile = 1012;
    static constexpr int spikesUpTile = 1013;

    // Grid size of every room, and the largest kind number of each row family.
    static constexpr int GRID_COLUMNS = 10;
    static constexpr int GRID_ROWS = 14;
    static constexpr int MAX_ITEM_KIND = 5;
    static constexpr int MAX_ENEMY_KIND = 8;
    static constexpr int MAX_OBJECT_KIND = 31;
    // Fewest fields of a row of each family.
    static constexpr int ITEM_ROW_FIELDS = 3;
    static constexpr int ENEMY_ROW_FIELDS = 4;
    static constexpr int OBJECT_ROW_FIELDS = 5;
    // The largest 32-bit signed number: time limit and room number of the fixed layouts.
    static constexpr int FIXED_LAYOUT_NUMBER = 2147483647;

    // An empty record holding the hub (which may be null in tests); a filler must run before
    // anything reads it.
    explicit LevelData(GameModule* hub);

    GameModule* gameObj = nullptr;
    TileGrid tileArray;
    std::vector<ItemRow> itemArray;
    std::vector<EnemyRow> enemyArray;
    std::vector<ObjectRow> objectArray;
    TilePoint startPoint;
    TilePoint exitPoint;
    int startType = 0;
    int exitType = 0;
    int timeLimit = 0;  // seconds, after the run's deduction
    int roomID = 0;
    bool flipX = false;
    bool flipY = false;
    int tilesWide = GRID_COLUMNS;
    int tilesHigh = GRID_ROWS;
    // What filling found outside the format and how it was repaired, one line each (also logged).
    std::vector<std::string> loadIssues;

    // ---- Filling -------------------------------------------------------------------------

    // Fills the record from one `level` element and mirrors it by the flags. The run's rooms
    // completed so far (`todayRooms` of the profile) shorten the time limit.
    void populateData(const platform::XmlNode& level, bool flipX = false, bool flipY = false);
    // The same from the element's texts; `todayRooms` is the profile's count, taken from the hub
    // by the overload above.
    void populateData(const LevelSource& level, bool flipX, bool flipY, double todayRooms);

    // Walls the edge tile beyond the start point, so that the entrance cannot be re-entered.
    void blockEntrance();
    // Empties the grid, the row lists and both points.
    void destroy();

    // The countdown of a room whose file holds `fileTimeLimit`, after `todayRooms` rooms of a run.
    static int effectiveTimeLimit(double fileTimeLimit, double todayRooms);

    // ---- Tile tests (x column, y row; dirX, dirY the mover's step) --------------------------

    bool isSolid(int x, int y, int dirX, int dirY, bool spikesAreSolid = false, bool outsideIsSolid = false) const;
    // Whether tile (x, y) holds a corner bouncer that a mover going (dirX, dirY) enters through an
    // open side and that would turn it toward a solid tile: such a bouncer stops the slider as a
    // wall does.
    bool isBouncerWithClosedExit(int x, int y, int dirX, int dirY) const;
    bool isPit(int x, int y) const;
    bool isSticky(int x, int y) const;
    // Whether (x, y) lies inside the grid.
    bool isInGrid(int x, int y) const;
    // The code of tile (x, y), or `outside` for a tile outside the grid.
    int getTile(int x, int y, int outside = -1) const;

    // ---- Tile edits (a tile outside the grid is left alone) ---------------------------------

    void addCollision(int x, int y);
    void removeCollision(int x, int y);
    void addBreakableSolid(int x, int y);
    void removeBreakableSolid(int x, int y);
    void addBouncer(int x, int y, bool isTop, bool isLeft);
    // `code` is a direction code: the way the tile lets movers through.
    void addOneWayCollision(int x, int y, int code);
    void setTwoWayCollision(int x, int y, bool leftRight);
    void addGround(int x, int y);
    void removeGround(int x, int y);
    void addStickyGround(int x, int y);
    void addRaisedSpikes(int x, int y);
    void removeRaisedSpikes(int x, int y);

    // ---- Mirroring and fixed layouts --------------------------------------------------------

    // Mirrors the filled record by `flipX` and `flipY`: grid, points and every row.
    void adjustRoomOrientation();
    // The yard's record.
    void setupStartingScreen();
    // Every pit of the grid becomes ground (the yard's pits are scenery).
    void resetStartingScreenPits();
    // A lodge room's record: a corridor along row 7.
    void setupLodgeScreen(int enterDirX, bool openUp = false, bool closeLeft = false);

private:
    int* cell(int x, int y);
    static bool isInGridSize(int x, int y);
    void reportIssue(const std::string& text);
    void parseGrid(const std::string& text);
    void parseRows(const std::string& text, const char* family, int fewestFields, int maxKind,
                   std::vector<LevelRow>& into);
    TilePoint parsePoint(const std::string& text, const char* name, TilePoint fallback);
    int parseWhole(const std::string& text, const char* name);
    // No rows, the given passages (the exit of kind 2), time limit and number the largest, no flips.
    void setFixedLayout(TilePoint start, TilePoint exit, int entranceType);
};

}  // namespace bunyard
