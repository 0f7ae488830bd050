#pragma once
// Draws one room's tile grid, once, into two pictures: a background bitmap `bgBitmap` that lies
// under the room's sprites and a foreground bitmap `fgBitmap` over them, which holds the wall
// caps so that sprites pass behind the tops of the walls below them.
//
// It draws from the current location's sheets, which the data manager holds already scaled by
// `tilesheetUpscale`: the solid sheet (walls, caps, pit and shading overlays, 21 tiles a row),
// the ground sheet (one picture, copied two across and three down) and the exit sheet (the eight
// exit-path tiles). It works on its own copy of the grid, extended by the rows a tall screen
// needs and re-coded into seeded wall variants; later edits of the room's collision grid never
// reach the pictures. Both pictures are drawn at the sheet scale s and shown at 1/s.

#include <cstdint>
#include <memory>
#include <vector>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/TilePoint.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Geometry.h"

namespace bunyard {

class GameModule;

// One tile copy of the renderer, as a test sees it.
struct TileDraw {
    enum class Sheet { Solid, Exit };
    Sheet sheet = Sheet::Solid;
    int index = 0;
    int x = 0;  // cell of the extended grid
    int y = 0;
    // Every copy reaches the background; some reach the foreground too.
    bool toForeground = false;  // the whole tile (a cap on an open cell)
    bool rimOnly = false;       // only its top 2 pixel rows reached the foreground

    bool operator==(const TileDraw&) const = default;
};

// What a renderer reads from the hub when it is made: the sheets with their scale, the layout
// values of the data manager, the visible bounds, and the profile's total points (the yard's
// door). The hub's constructor fills it from the hub; tests and benchmarks fill it themselves.
struct RenderSetup {
    platform::BitmapDataPtr tileSheet;
    platform::BitmapDataPtr groundSheet;
    platform::BitmapDataPtr exitSheet;
    double tilesheetUpscale = 1;
    double tileWidth = 36;
    int addTilesTop = 0;
    int addTilesBottom = 0;
    double drawOffsetY = 0;
    double offscreenLeft = 0;
    double offscreenRight = 320;
    double offscreenTop = 0;
    double offscreenBottom = 480;
    double totalScore = 0;
    // When set, every tile copy is appended here (in drawing order).
    std::vector<TileDraw>* drawLog = nullptr;

    // The values of the hub as they stand now.
    static RenderSetup fromHub(GameModule* hub);
};

class LevelRenderer {
public:
    static constexpr int SOLID_TILE = 2;
    static constexpr int PIT_TILE = 1;
    // Code of a cell outside the extended grid, when asked to count as a wall.
    static constexpr int OUTSIDE_TILE = 99;

    // Draws the room at once; both bitmaps are complete when it returns. The start point and
    // the exit type do not change the drawing.
    LevelRenderer(GameModule* hub, const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint, int exitType,
                  bool isStartingScreen = false, bool startingScreenInit = false);
    // The same with the hub's values given directly (tests, benchmarks); `hub` may be null.
    LevelRenderer(const RenderSetup& setup, const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint,
                  int exitType, bool isStartingScreen = false, bool startingScreenInit = false,
                  GameModule* hub = nullptr);
    ~LevelRenderer();
    LevelRenderer(const LevelRenderer&) = delete;
    LevelRenderer& operator=(const LevelRenderer&) = delete;

    GameModule* gameObj = nullptr;
    TileGrid levelArray;  // the extended grid, re-coded into wall variants
    double useUpscale = 1;
    double tileWidth = 36;
    int tileSheetWidth = 21;
    int numTilesAddedAbove = 0;
    int exitX = 0;  // in the extended grid
    int exitY = 0;
    double startDrawX = 0;
    double startDrawY = 0;
    bool isStartingScreen = false;
    bool startingScreenInit = false;
    int64_t randomSeed = 1020304;
    platform::BitmapDataPtr bgSheet;
    platform::BitmapDataPtr fgSheet;
    std::shared_ptr<platform::Bitmap> bgBitmap;
    std::shared_ptr<platform::Bitmap> fgBitmap;
    // Milliseconds the last `render` took.
    double renderTimeMs = 0;

    void setupRenderer(const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint);
    // Copies the grid, adds the extra rows and chooses the wall variants.
    void buildLevelArray(const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint);
    // Draws both pixel buffers and makes both bitmaps.
    void render();
    // The code of extended cell (x, y); outside it, 99 when `outsideAsWall`, else 0.
    int getTileTypeAt(int x, int y, bool outsideAsWall = true) const;
    // Copies solid-sheet tile `index` onto cell (x, y): always into the background; a cap on an
    // open cell also into the foreground; with `rim`, the tile's top 2 pixel rows into the
    // foreground when the cell above is open.
    void drawTile(int index, int x, int y, bool cap = false, bool rim = false);
    // Copies the exit-sheet tile for direction (dx, dy) onto cell (x, y).
    void drawExitTile(int dx, int dy, int x, int y);
    // Re-codes the plain walls (2) of `levelArray` into blocks, pairs and single variants.
    void breakupSolidBlocks();
    // The wall-variant generator: advances `randomSeed`, gives a real in (0, 1).
    double randomize();
    // Takes both bitmaps off the display tree and frees the pixels.
    void destroy();

private:
    void drawYardBackdrop();
    void drawGround();
    void drawExitPath();
    void drawCell(int x, int y);
    void drawWall(int code, int x, int y);
    void drawGroundOverlays(int x, int y, bool pitEdges);
    // Copies a tile by its rows' runs: transparent rows are skipped, opaque ones copied plainly.
    void copyTile(const platform::BitmapDataPtr& sheet, int index, int x, int y, platform::BitmapData& into,
                  int rows = -1);
    std::shared_ptr<platform::Bitmap> makeBitmap(const platform::BitmapDataPtr& sheet);
    bool isWallAt(int x, int y) const;
    bool isPitAt(int x, int y) const;
    bool isTwoAt(int x, int y) const;

    RenderSetup setup_;
    // Reused by every tile copy.
    platform::Rect sourceRect_;
    platform::Point destPoint_;
    // Pixel origin of the extended grid's cell (0, 0) in the buffers, snapped to whole pixels.
    int originX_ = 0;
    int originY_ = 0;
    int tilePixels_ = 36;
};

}  // namespace bunyard
