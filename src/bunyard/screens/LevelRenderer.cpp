/*
 * Turns a grid of tile codes into two pictures, a background and a foreground, all within the
 * constructor. The grid is copied, extended by rows above and below, and its walls are grouped
 * into larger pieces; only then is it drawn, because the drawing chooses tiles by looking at
 * neighbouring cells. Backdrop, ground, exit path and cells are painted in that order, each over
 * the last. Tile copies go through row runs cached across renderers, and the pixel buffers come
 * from a shared pool to which destroy returns them.
 */
#include "bunyard/screens/LevelRenderer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "platform/Clip.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// The most extra rows a screen can need (a visible height of 694 needs 6); more is outside data.
constexpr int MAX_ADDED_ROWS = 16;
// The largest buffer side in pixels the renderer makes.
constexpr double MAX_BUFFER_SIDE = 16384;

// Rows of one tile of a sheet by what a copy must do with them: nothing (fully transparent),
// a plain copy (fully opaque: over anything it shows itself) or a blend. Copying by these runs
// gives the same pixels as blending every row, at a fraction of the cost.
struct RowRun {
    int first;  // rows [first, last) of the tile
    int last;
    bool blend;
};

// Sorts rows [y0, y0 + h) of columns [x0, x0 + w) of a bitmap into runs.
std::vector<RowRun> rowRuns(const platform::BitmapData& bitmap, int x0, int y0, int w, int h) {
    // Columns and rows past the bitmap's edges are left out. A tile that lies wholly beyond them
    // gives no runs and so draws nothing.
    std::vector<RowRun> runs;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(bitmap.data());
    const int right = std::min(x0 + w, bitmap.width());
    for (int r = 0; r < h && y0 + r < bitmap.height(); ++r) {
        bool allClear = true, allSolid = true;
        // Pixels are 32-bit words with alpha in the top byte, and a row starts every width()
        // words.
        const uint32_t* line = pixels + static_cast<size_t>(y0 + r) * bitmap.width();
        for (int x = x0; x < right; ++x) {
            const uint32_t alpha = line[x] >> 24;
            allClear = allClear && alpha == 0;
            allSolid = allSolid && alpha == 255;
        }
        // A skipped row also ends the current run. Rows 0 and 1 opaque, 2 clear and 3 half
        // transparent give {0, 2, copy} and {3, 4, blend}.
        if (allClear) continue;
        // One pixel short of opaque is enough to blend the whole row, since a plain copy would
        // replace what lies beneath that pixel.
        const bool blend = !allSolid;
        if (!runs.empty() && runs.back().last == r && runs.back().blend == blend) {
            runs.back().last = r + 1;
        } else {
            runs.push_back({r, r + 1, blend});
        }
    }
    return runs;
}

// The runs of every tile of a sheet (tiles of `tileWidth` by `tileHeight`, `columns` a row),
// worked out once per sheet, tiling and revision of the sheet's pixels.
class SheetRuns {
public:
    // The reference points into the cache, and a later call may add or drop entries, so finish
    // with the result before asking for another tile.
    const std::vector<RowRun>& tile(const platform::BitmapDataPtr& sheet, int tileWidth, int tileHeight, int columns,
                                    int index) {
        static const std::vector<RowRun> none;
        if (!sheet || tileWidth <= 0 || tileHeight <= 0 || columns <= 0) return none;
        Entry& entry = entryFor(sheet, tileWidth, tileHeight, columns);
        // An index beyond the sheet gives the empty list, so the caller's loop simply copies
        // nothing.
        if (index < 0 || index >= static_cast<int>(entry.tiles.size())) return none;
        return entry.tiles[index];
    }

private:
    struct Entry {
        // Weak, so the cache does not keep a replaced sheet in memory.
        std::weak_ptr<platform::BitmapData> sheet;
        uint64_t version = 0;
        int tileWidth = 0;
        int tileHeight = 0;
        int columns = 0;
        std::vector<std::vector<RowRun>> tiles;
    };

    Entry& entryFor(const platform::BitmapDataPtr& sheet, int tileWidth, int tileHeight, int columns) {
        for (Entry& e : entries_) {
            // An expired entry locks to null and cannot match, because tile() has already turned
            // away a null sheet. Changed pixels miss on the version and get an entry of their own.
            if (e.sheet.lock() == sheet && e.version == sheet->version() && e.tileWidth == tileWidth &&
                e.tileHeight == tileHeight && e.columns == columns) {
                return e;
            }
        }
        // Sheets no longer held make room for the new one.
        std::erase_if(entries_, [](const Entry& e) { return e.sheet.expired(); });
        // Holds the cache to eight entries by dropping the one added first, however recently it
        // was used.
        if (entries_.size() >= 8) entries_.erase(entries_.begin());
        Entry e{sheet, sheet->version(), tileWidth, tileHeight, columns, {}};
        // A partial row at the bottom is not counted: a sheet 100 pixels high with tiles of 36 has
        // two rows.
        const int rows = sheet->height() / tileHeight;
        for (int i = 0; i < columns * rows; ++i) {
            e.tiles.push_back(rowRuns(*sheet, (i % columns) * tileWidth, (i / columns) * tileHeight, tileWidth, tileHeight));
        }
        entries_.push_back(std::move(e));
        return entries_.back();
    }

    std::vector<Entry> entries_;
};

// One cache serves every renderer, so a new room that uses the same sheets at the same tile size
// skips the pixel scan.
SheetRuns& sheetRuns() {
    static SheetRuns runs;
    return runs;
}

// Pixel buffers of rooms that are gone, kept for the next room: a room's two buffers are a few
// megabytes, and fresh memory of that size costs more to fault in than the whole drawing.
// Only buffers nobody else holds are kept, at most four; a kept buffer is cleared when reused.
class BufferPool {
public:
    // Size and transparency must match exactly; otherwise a new buffer is made and the kept ones
    // stay for a later request.
    platform::BitmapDataPtr take(int width, int height, bool transparent, uint32_t fill) {
        for (size_t i = 0; i < kept_.size(); ++i) {
            const platform::BitmapDataPtr& b = kept_[i];
            if (b->width() == width && b->height() == height && b->transparent() == transparent) {
                // b refers to an element of the list, so the pointer is copied before the erase
                // removes that element.
                platform::BitmapDataPtr reused = b;
                kept_.erase(kept_.begin() + static_cast<long>(i));
                reused->fillRect({0, 0, static_cast<double>(width), static_cast<double>(height)}, fill);
                return reused;
            }
        }
        return std::make_shared<platform::BitmapData>(width, height, transparent, fill);
    }

    // Takes the buffer back; one still held elsewhere, or one too many, is disposed of.
    void give(platform::BitmapDataPtr& buffer) {
        if (!buffer) return;
        // A count of one means the caller's pointer is the last. Whatever displays the buffer must
        // therefore let go of it before it is given back.
        if (buffer.use_count() == 1 && !buffer->disposed() && kept_.size() < MAX_KEPT) {
            kept_.push_back(std::move(buffer));
        } else {
            // This acts on the shared buffer itself, so any other holder is left with a disposed
            // picture.
            buffer->dispose();
        }
        buffer.reset();
    }

private:
    static constexpr size_t MAX_KEPT = 4;
    std::vector<platform::BitmapDataPtr> kept_;
};

BufferPool& bufferPool() {
    static BufferPool pool;
    return pool;
}

// With no platform running both readings are 0, and so is the measured render time.
double millisecondsSinceStart() { return platform::hasCurrent() ? platform::current().clock().sinceStartMs() : 0; }

int clampRows(int n) { return std::clamp(n, 0, MAX_ADDED_ROWS); }

// Face and cap tiles of the wall codes 2 to 32; -1: none.
struct WallTiles {
    int face;
    int cap;
};
// Indexed by the code minus SOLID_TILE, so the order here must match the codes breakupSolidBlocks
// writes. Code 14 reads entry 12, {54, 33}, and its lower half, code 15, reads {75, -1}.
constexpr WallTiles WALL_TILES[] = {
    {63, 42}, {64, 43}, {65, 44}, {66, 45}, {67, 46}, {68, 47},  // 2 to 7: single walls
    {69, 48}, {70, 49}, {71, 50}, {72, 51}, {73, 52}, {74, 53},  // 8 to 13: wide pairs
    {54, 33}, {75, -1}, {55, 34}, {76, -1}, {56, 35}, {77, -1},  // 14 to 19: tall pairs
    {57, 36}, {78, -1}, {58, 37}, {79, -1},                      // 20 to 23: block 1
    {59, 38}, {80, -1}, {60, 39}, {81, -1},                      // 24 to 27: block 2
    {61, 40}, {82, -1}, {62, 41}, {83, -1},                      // 28 to 31: block 3
    {63, 42},                                                    // 32: drawn as 2
};

}  // namespace

RenderSetup RenderSetup::fromHub(GameModule* hub) {
    RenderSetup setup;
    // A missing hub or data manager leaves the setup's defaults in place. The drawing code checks
    // each sheet before using it.
    if (!hub) return setup;
    if (const DataManager* data = hub->dataManager.get()) {
        setup.tileSheet = data->tileSheet;
        setup.groundSheet = data->groundSheet;
        setup.exitSheet = data->exitSheet;
        setup.tilesheetUpscale = data->tilesheetUpscale;
        setup.tileWidth = data->tileWidth;
        setup.addTilesTop = data->addTilesTop;
        setup.addTilesBottom = data->addTilesBottom;
        setup.drawOffsetY = data->drawOffsetY;
    }
    setup.offscreenLeft = hub->OFFSCREEN_LEFT;
    setup.offscreenRight = hub->OFFSCREEN_RIGHT;
    setup.offscreenTop = hub->OFFSCREEN_TOP;
    setup.offscreenBottom = hub->OFFSCREEN_BOTTOM;
    if (hub->userData) setup.totalScore = hub->userData->totalScore;
    return setup;
}

LevelRenderer::LevelRenderer(GameModule* hub, const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint,
                             int exitType, bool yard, bool init)
    : LevelRenderer(RenderSetup::fromHub(hub), grid, startPoint, exitPoint, exitType, yard, init, hub) {}

LevelRenderer::LevelRenderer(const RenderSetup& setup, const TileGrid& grid, TilePoint startPoint,
                             TilePoint exitPoint, int /*exitType*/, bool yard, bool init, GameModule* hub)
    : gameObj(hub),
      exitX(exitPoint.x),
      exitY(exitPoint.y),
      isStartingScreen(yard),
      startingScreenInit(init),
      setup_(setup) {
    // Everything is drawn here, so both bitmaps are ready once the constructor returns.
    setupRenderer(grid, startPoint, exitPoint);
}

// destroy may already have been called by then; a second call finds empty pointers and does
// nothing more.
LevelRenderer::~LevelRenderer() { destroy(); }

void LevelRenderer::setupRenderer(const TileGrid& grid, TilePoint startPoint, TilePoint exitPoint) {
    tileWidth = setup_.tileWidth > 0 ? setup_.tileWidth : 36;
    // A scale outside the sheets' steps (0, not a number) would make no picture; 1 stands in.
    useUpscale = std::isfinite(setup_.tilesheetUpscale) && setup_.tilesheetUpscale > 0 ? setup_.tilesheetUpscale : 1;
    // Must come before render: it settles the grid and moves exitY to its place among the added
    // rows.
    buildLevelArray(grid, startPoint, exitPoint);
    // Centres ten columns in the visible width but does not move them right of its left edge. With
    // tiles of 36, a width of 320 gives (320 - 360) / 2 = -20, and a width of 400 gives 0 rather
    // than 20.
    startDrawX = std::min(0.0, (setup_.offscreenRight - setup_.offscreenLeft - 10 * tileWidth) / 2);
    startDrawY = setup_.drawOffsetY;
    tarnwick::Tracer::log("[LevelRenderer]: Draw Upscale: " + platform::numToString(useUpscale) + ".  Start Draw X: " +
                          platform::numToString(startDrawX) + ".  Y: " + platform::numToString(startDrawY));
    render();
}

void LevelRenderer::buildLevelArray(const TileGrid& grid, TilePoint, TilePoint) {
    levelArray = grid;
    const int above = clampRows(setup_.addTilesTop);
    const int below = clampRows(setup_.addTilesBottom);
    numTilesAddedAbove = above;
    if (!levelArray.empty()) {
        const size_t width = levelArray[0].size();
        // Builds a row that continues the given edge row: open cells stay open, pits stay pits and
        // anything else becomes plain wall. An opening in the edge thus runs on to the end of the
        // added rows. Below the yard a pit turns into open ground instead.
        auto edgeRow = [&](const std::vector<int>& from, bool yardBottom) {
            std::vector<int> row(width, SOLID_TILE);
            // Cells missing from a row shorter than the first one stay walls.
            for (size_t x = 0; x < width && x < from.size(); ++x) {
                const int code = from[x];
                if (code == PIT_TILE) {
                    row[x] = yardBottom ? 0 : PIT_TILE;
                } else if (code == 0) {
                    row[x] = 0;
                }
            }
            return row;
        };
        // Each new row is derived from the one added just before it, which is now the front row.
        for (int i = 0; i < above; ++i) levelArray.insert(levelArray.begin(), edgeRow(levelArray.front(), false));
        for (int i = 0; i < below; ++i) levelArray.push_back(edgeRow(levelArray.back(), isStartingScreen));
    }
    // Rows added on top push the exit down: row 1 with three added rows becomes row 4.
    if (above > 0) exitY += above;
    // Runs after the padding, so added walls can join the level's own in one piece.
    breakupSolidBlocks();
}

int LevelRenderer::getTileTypeAt(int x, int y, bool outsideAsWall) const {
    // Row lengths may differ, so x is held against both the first row and its own. The row test
    // comes first, which keeps levelArray[y] from being read out of range.
    if (y >= 0 && y < static_cast<int>(levelArray.size()) && x >= 0 && !levelArray.empty() &&
        x < static_cast<int>(levelArray[0].size()) && x < static_cast<int>(levelArray[y].size())) {
        return levelArray[y][x];
    }
    return outsideAsWall ? OUTSIDE_TILE : 0;
}

// An exact match, so a wall cell that already belongs to a larger piece no longer counts.
bool LevelRenderer::isTwoAt(int x, int y) const { return getTileTypeAt(x, y, true) == SOLID_TILE; }
// Takes plain walls and the piece codes alike. Cells outside the grid read as 0 here and in
// isPitAt, so the border adds no wall shade or pit edge.
bool LevelRenderer::isWallAt(int x, int y) const { return getTileTypeAt(x, y, false) >= SOLID_TILE; }
bool LevelRenderer::isPitAt(int x, int y) const { return getTileTypeAt(x, y, false) == PIT_TILE; }

double LevelRenderer::randomize() {
    // The minimal standard generator: the same seed and the same number of draws repeat the same
    // wall pattern. The seed must not be 0, which would stay 0. From a seed between 1 and
    // 2147483646 the result lies strictly between 0 and 1.
    randomSeed = (randomSeed * 16807) % 2147483647;
    return static_cast<double>(randomSeed) / 2147483647.0 + 2.33e-10;
}

void LevelRenderer::breakupSolidBlocks() {
    // Larger pieces are tried first: two by two, then tall pairs, wide pairs and single walls.
    // Each test looks only at this cell and at cells the scan has yet to reach, so a finished cell
    // is not taken again, even one that kept the plain code.
    for (int y = 0; y < static_cast<int>(levelArray.size()); ++y) {
        for (int x = 0; x < static_cast<int>(levelArray[y].size()); ++x) {
            if (levelArray[y][x] < SOLID_TILE) continue;
            // Each test draws only when all its cells hold plain walls.
            if (isTwoAt(x, y) && isTwoAt(x + 1, y) && isTwoAt(x, y + 1) && isTwoAt(x + 1, y + 1) && randomize() < 0.6) {
                const double r = randomize();
                // The block's codes run down the left column, then down the right. A draw of 0.5
                // gives 24 above 25 on the left and 26 above 27 on the right; the odd codes are
                // the lower halves, which have no cap.
                const int first = r < 0.33 ? 20 : r < 0.66 ? 24 : 28;
                levelArray[y][x] = first;
                levelArray[y + 1][x] = first + 1;
                levelArray[y][x + 1] = first + 2;
                levelArray[y + 1][x + 1] = first + 3;
            }
            if (isTwoAt(x, y) && isTwoAt(x, y + 1) && randomize() < 0.6) {
                const double r = randomize();
                // A tall pair is 14 over 15, 16 over 17 or 18 over 19.
                const int top = r < 0.33 ? 14 : r < 0.66 ? 16 : 18;
                levelArray[y][x] = top;
                levelArray[y + 1][x] = top + 1;
            }
            if (isTwoAt(x, y) && isTwoAt(x + 1, y) && randomize() < 0.6) {
                const double r = randomize();
                // A wide pair is 8 and 9, 10 and 11 or 12 and 13, from left to right.
                const int left = r < 0.33 ? 8 : r < 0.66 ? 10 : 12;
                levelArray[y][x] = left;
                levelArray[y][x + 1] = left + 1;
            }
            // What is left becomes one of six single walls, codes 2 to 7: a draw of 0.5 gives 2 +
            // 3 = 5. As the draw stays below 1, 8 cannot come out.
            if (isTwoAt(x, y)) levelArray[y][x] = SOLID_TILE + static_cast<int>(std::floor(randomize() * 6));
        }
    }
}

void LevelRenderer::render() {
    const double started = millisecondsSinceStart();
    const double s = useUpscale;
    // Rounded up so that a fraction of a pixel at the edge is still covered; the lower bound keeps
    // an empty or negative area from asking for a buffer without pixels.
    const double w = std::clamp(std::ceil((setup_.offscreenRight - setup_.offscreenLeft) * s), 1.0, MAX_BUFFER_SIDE);
    const double h = std::clamp(std::ceil((setup_.offscreenBottom - setup_.offscreenTop) * s), 1.0, MAX_BUFFER_SIDE);
    bufferPool().give(bgSheet);
    bufferPool().give(fgSheet);
    // A run room starts opaque black, so uncovered parts show black. The yard starts fully
    // transparent, so they show whatever is behind the picture.
    bgSheet = bufferPool().take(static_cast<int>(w), static_cast<int>(h), isStartingScreen,
                                isStartingScreen ? 0x00000000u : 0xFF000000u);
    fgSheet = bufferPool().take(static_cast<int>(w), static_cast<int>(h), true, 0x00000000u);

    // Every tile lands on whole pixels: the grid's corner is snapped once, tiles step from it.
    tilePixels_ = static_cast<int>(std::lround(tileWidth * s));
    // At a tile width of 36 and a scale of 1.1 a tile is 40 pixels, not 39.6. Ten columns then
    // span 400 pixels, with no seams from rounding each tile separately.
    originX_ = static_cast<int>(std::lround(startDrawX * s));
    originY_ = static_cast<int>(std::lround(startDrawY * s));

    if (isStartingScreen) drawYardBackdrop();
    drawGround();
    drawExitPath();
    // Rows go from top to bottom because a wall paints its cap into the row above, which must
    // already be drawn or it would cover the cap.
    for (int y = 0; y < static_cast<int>(levelArray.size()); ++y) {
        for (int x = 0; x < static_cast<int>(levelArray[y].size()); ++x) drawCell(x, y);
    }

    bgBitmap = makeBitmap(bgSheet);
    tarnwick::Tracer::log("[LevelRenderer]: Rendered, on-screen size: " + platform::numToString(bgBitmap->width()) +
                          " x " + platform::numToString(bgBitmap->height()));
    fgBitmap = makeBitmap(fgSheet);
    renderTimeMs = millisecondsSinceStart() - started;
    tarnwick::Tracer::log("[LevelRenderer]: Time to Render: " + platform::numToString(renderTimeMs) + " ms.");
}

std::shared_ptr<platform::Bitmap> LevelRenderer::makeBitmap(const platform::BitmapDataPtr& sheet) {
    auto bitmap = std::make_shared<platform::Bitmap>(sheet, true);
    // Shown at 1/s, its size raised to the next whole design unit.
    const double pw = sheet->width(), ph = sheet->height();
    // At a scale of 1.5 a buffer 401 pixels wide would show as 267.33 units; it is stretched to
    // 268, a factor of 268 / 401.
    bitmap->setScaleX(std::ceil(pw / useUpscale) / pw);
    bitmap->setScaleY(std::ceil(ph / useUpscale) / ph);
    // Pixel (0, 0) of a buffer is the visible area's top left corner, so the drawing positions
    // count from there.
    bitmap->setPosition(setup_.offscreenLeft, setup_.offscreenTop);
    return bitmap;
}

void LevelRenderer::drawYardBackdrop() {
    if (!platform::hasCurrent()) return;
    const double s = useUpscale;
    const double x = startDrawX;
    // The art begins 72 units above the grid as it was before padding and moves down 36 for each
    // added row; with two added rows it starts exactly at startDrawY.
    const double y = 36 * setup_.addTilesTop + startDrawY - 72;
    platform::ArtLibrary& library = platform::current().library();
    if (platform::ClipPtr backdrop = library.createClip("outside_bg")) {
        // The matrix scales the art and its position alike, since the buffer holds s pixels for
        // each design unit.
        bgSheet->draw(*backdrop, platform::Matrix{s, 0, 0, s, x * s, y * s}, nullptr, nullptr, true);
    }
    if (platform::ClipPtr doorway = library.createClip("outside_doorway")) {
        // The shut door greets a new player on the yard made at start-up.
        doorway->gotoAndStop(setup_.totalScore == 0 && startingScreenInit ? 2 : 1);
        fgSheet->draw(*doorway, platform::Matrix{s, 0, 0, s, x * s, (y + 266.2) * s}, nullptr, nullptr, true);
    }
}

void LevelRenderer::drawGround() {
    const platform::BitmapData* ground = setup_.groundSheet.get();
    if (!ground || ground->width() <= 0 || ground->height() <= 0) return;
    int x0 = originX_;
    int y0 = originY_;
    // The yard's ground begins at column 3, row 5 of the unpadded grid. With tiles of 40 pixels
    // and two added rows that is 120 pixels right of and 280 below the grid's corner.
    if (isStartingScreen) {
        x0 += 3 * tilePixels_;
        y0 += (5 + numTilesAddedAbove) * tilePixels_;
    }
    // The ground is one picture; its rows are sorted as those of one wide tile.
    const std::vector<RowRun>& runs =
        sheetRuns().tile(setup_.groundSheet, ground->width(), ground->height(), 1, 0);
    // The picture is laid six times, two across and three down, each copy starting where its
    // neighbour ends.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            for (const RowRun& run : runs) {
                sourceRect_ = {0, static_cast<double>(run.first), static_cast<double>(ground->width()),
                               static_cast<double>(run.last - run.first)};
                // The run's first row is added to source and target alike, so the clear rows
                // between runs keep their height.
                destPoint_ = {static_cast<double>(x0 + column * ground->width()),
                              static_cast<double>(y0 + row * ground->height() + run.first)};
                bgSheet->copyPixels(*ground, sourceRect_, destPoint_, run.blend);
            }
        }
    }
}

void LevelRenderer::drawExitPath() {
    const int columns = levelArray.empty() ? 0 : static_cast<int>(levelArray[0].size());
    const int rows = static_cast<int>(levelArray.size());
    // The exit's position decides the side, and the column is tested before the row. Columns 1 and
    // 8 lead left and right; otherwise the padded row decides between up and down. The path runs
    // from the exit cell to the grid's edge.
    if (exitX == 1) {
        for (int x = 1; x >= 0; --x) drawExitTile(-1, 0, x, exitY);
    } else if (exitX == 8) {
        for (int x = 8; x < columns; ++x) drawExitTile(1, 0, x, exitY);
    } else if (exitY < 7) {
        for (int y = exitY; y >= 0; --y) drawExitTile(0, -1, exitX, y);
    } else {
        for (int y = exitY; y < rows; ++y) drawExitTile(0, 1, exitX, y);
    }
}

void LevelRenderer::drawExitTile(int dx, int dy, int x, int y) {
    // Tiles come in pairs for each direction: the even one for the exit cell, the odd one for the
    // cells beyond it. Going left from column 1 draws tile 4 there and tile 5 in column 0.
    int index;
    if (dx == 1) {
        index = x == exitX ? 0 : 1;
    } else if (dy == 1) {
        index = y == exitY ? 2 : 3;
    } else if (dx == -1) {
        index = x == exitX ? 4 : 5;
    } else {
        index = y == exitY ? 6 : 7;
    }
    if (y < 0 || y >= static_cast<int>(levelArray.size()) || x < 0 || x >= static_cast<int>(levelArray[0].size())) {
        return;
    }
    if (setup_.exitSheet) copyTile(setup_.exitSheet, index, x, y, *bgSheet);
    // Recorded even when there is no sheet, so the log lists the planned draws without any art.
    if (setup_.drawLog) setup_.drawLog->push_back({TileDraw::Sheet::Exit, index, x, y, false, false});
}

void LevelRenderer::drawTile(int index, int x, int y, bool cap, bool rim) {
    // A wall in the top row asks for its cap at row -1; such a draw is dropped here and does not
    // reach the log.
    if (y < 0 || y >= static_cast<int>(levelArray.size()) || x < 0 || levelArray.empty() ||
        x >= static_cast<int>(levelArray[0].size())) {
        return;
    }
    const platform::BitmapDataPtr& sheet = setup_.tileSheet;
    TileDraw record{TileDraw::Sheet::Solid, index, x, y, false, false};
    if (cap) {
        // A cap goes to the foreground as well when it lies over a cell that is not a wall. Over
        // another wall the background copy is enough.
        if (getTileTypeAt(x, y) < SOLID_TILE) {
            record.toForeground = true;
            if (sheet) copyTile(sheet, index, x, y, *fgSheet);
        }
    } else if (rim) {
        // When the cell above is not a wall, the top two pixel rows of the face also go to the
        // foreground, directly below the cap drawn there.
        if (getTileTypeAt(x, y - 1) < SOLID_TILE) {
            record.rimOnly = true;
            if (sheet) copyTile(sheet, index, x, y, *fgSheet, 2);
        }
    }
    // Caps and rims reach the background too; the foreground copy comes on top of this one, not in
    // its place.
    if (sheet) copyTile(sheet, index, x, y, *bgSheet);
    if (setup_.drawLog) setup_.drawLog->push_back(record);
}

void LevelRenderer::copyTile(const platform::BitmapDataPtr& sheet, int index, int x, int y,
                             platform::BitmapData& into, int rows) {
    // Tiles are numbered along the sheet's rows. The sheet must be cut at exactly tilePixels_ a
    // side, because the same size measures both source and target.
    const int column = index % tileSheetWidth;
    const int row = index / tileSheetWidth;
    const int limit = rows < 0 ? tilePixels_ : rows;
    const double destX = originX_ + x * tilePixels_;
    const double destY = originY_ + y * tilePixels_;
    for (const RowRun& run : sheetRuns().tile(sheet, tilePixels_, tilePixels_, tileSheetWidth, index)) {
        // Cuts the runs at the row limit. With a limit of 2, a run of rows 0 to 40 becomes 0 to 2,
        // and one that starts at row 5 is skipped.
        const int last = std::min(run.last, limit);
        if (run.first >= last) continue;
        sourceRect_ = {static_cast<double>(column * tilePixels_), static_cast<double>(row * tilePixels_ + run.first),
                       static_cast<double>(tilePixels_), static_cast<double>(last - run.first)};
        destPoint_ = {destX, destY + run.first};
        into.copyPixels(*sheet, sourceRect_, destPoint_, run.blend);
    }
}

void LevelRenderer::drawCell(int x, int y) {
    const int t = levelArray[y][x];
    if (t >= SOLID_TILE) {
        drawWall(t, x, y);
    } else if (t == 0) {
        drawGroundOverlays(x, y, true);
    } else if (t == PIT_TILE) {
        if (isStartingScreen) {
            // The yard's pits are scenery: its backdrop shows through, shaded by the walls.
            drawGroundOverlays(x, y, false);
        } else {
            // A pit cell below another pit gets tile 26; the top cell of a pit gets 5. A pit in
            // the grid's first row counts as a top cell.
            drawTile(isPitAt(x, y - 1) ? 26 : 5, x, y);
        }
    }
}

void LevelRenderer::drawWall(int code, int x, int y) {
    // The table ends at code 32, so a higher code draws nothing.
    if (code > 32) return;
    const WallTiles& tiles = WALL_TILES[code - SOLID_TILE];
    if (tiles.cap < 0) {
        // The bottom cell of a two-high piece: a face only.
        drawTile(tiles.face, x, y);
        return;
    }
    // The face fills the wall's own cell and the cap the one above. Code 14 at (3, 5) draws tile
    // 54 there and tile 33 at (3, 4); code 15 at (3, 6) adds tile 75 alone.
    drawTile(tiles.face, x, y, false, true);
    drawTile(tiles.cap, x, y - 1, true, false);
}

void LevelRenderer::drawGroundOverlays(int x, int y, bool pitEdges) {
    if (pitEdges) {
        const bool a = isPitAt(x, y - 1), b = isPitAt(x, y + 1), l = isPitAt(x - 1, y), r = isPitAt(x + 1, y);
        // Pit edges by the pits above, below, left and right.
        const int mask = (a ? 8 : 0) | (b ? 4 : 0) | (l ? 2 : 0) | (r ? 1 : 0);
        // Indexed by the mask, so its order depends on the bit values above. Pits below and to the
        // left give 4 + 2 = 6, which is tile 12. Only the two cases of opposite pits, 3 and 12,
        // need a second tile.
        static constexpr int EDGES[16][2] = {
            {-1, -1}, {7, -1}, {6, -1}, {6, 7},    // none, R, L, L R
            {8, -1},  {15, -1}, {12, -1}, {30, -1},  // B, B R, B L, B L R
            {9, -1},  {14, -1}, {13, -1}, {28, -1},  // A, A R, A L, A L R
            {9, 8},   {29, -1}, {27, -1}, {16, -1},  // A B, A B R, A B L, A B L R
        };
        for (int tile : EDGES[mask]) {
            if (tile >= 0) drawTile(tile, x, y);
        }
        // A corner tile is for a pit that touches this cell only diagonally. With a pit on either
        // adjoining side, the edge tile drawn above already runs through that corner.
        if (isPitAt(x - 1, y - 1) && !l && !a) drawTile(11, x, y);
        if (isPitAt(x + 1, y - 1) && !r && !a) drawTile(31, x, y);
        if (isPitAt(x - 1, y + 1) && !l && !b) drawTile(10, x, y);
        if (isPitAt(x + 1, y + 1) && !r && !b) drawTile(32, x, y);
    }
    // Wall shading comes after the pit edges, so it lies over them.
    const bool above = isWallAt(x, y - 1), below = isWallAt(x, y + 1), left = isWallAt(x - 1, y),
               right = isWallAt(x + 1, y);
    if (above) {
        // With a wall above, one tile covers the top and both sides: 23 for walls left and right,
        // 24 for left, 25 for right, 0 for neither. The separate side tiles are used only when the
        // top is open.
        drawTile(left && right ? 23 : left ? 24 : right ? 25 : 0, x, y);
    } else {
        if (left) drawTile(1, x, y);
        if (right) drawTile(2, x, y);
    }
    // As with pits, a diagonal wall is shaded only when neither cell beside that corner is a wall.
    if (isWallAt(x - 1, y - 1) && !above && !left) drawTile(3, x, y);
    if (isWallAt(x + 1, y - 1) && !above && !right) drawTile(4, x, y);
    if (isWallAt(x - 1, y + 1) && !below && !left) drawTile(21, x, y);
    if (isWallAt(x + 1, y + 1) && !below && !right) drawTile(22, x, y);
}

void LevelRenderer::destroy() {
    for (std::vector<int>& row : levelArray) row.clear();
    levelArray.clear();
    // The bitmaps release their buffers before these are given back, because the pool keeps a
    // buffer only when nobody else holds it.
    for (std::shared_ptr<platform::Bitmap>* bitmap : {&bgBitmap, &fgBitmap}) {
        if (*bitmap) {
            (*bitmap)->removeFromParent();
            (*bitmap)->setBitmapData(nullptr);
            bitmap->reset();
        }
    }
    bufferPool().give(bgSheet);
    bufferPool().give(fgSheet);
    gameObj = nullptr;
}

}  // namespace bunyard
