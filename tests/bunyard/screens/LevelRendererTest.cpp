// The room renderer: the extended grid, the seeded wall variants, the tiles each cell chooses
// and the layer each goes to (by the renderer's record of its copies), the sizes of its
// pictures, and one rendered room compared with a stored picture.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bunyard/data/LevelSource.h"
#include "bunyard/screens/LevelRenderer.h"
#include "platform/DisplayContainer.h"
#include "support/HeadlessTest.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {
namespace {

TileGrid gridFrom(const std::string& text) {
    TileGrid grid;
    for (const std::string& row : LevelSource::split(text, '|')) {
        std::vector<int> cells(10, 0);
        std::vector<std::string> parts = LevelSource::split(row, ',');
        for (size_t x = 0; x < parts.size() && x < 10; ++x) cells[x] = static_cast<int>(LevelSource::toNumber(parts[x]));
        grid.push_back(cells);
    }
    return grid;
}

TileGrid groundGrid() { return TileGrid(14, std::vector<int>(10, 0)); }

RenderSetup syntheticSheets(double s);

// A renderer over `grid` without sheets (nothing is copied; every copy is recorded).
struct Rendered {
    std::vector<TileDraw> log;
    std::unique_ptr<LevelRenderer> renderer;

    // The solid-sheet copies onto one cell, in order.
    std::vector<TileDraw> at(int x, int y) const {
        std::vector<TileDraw> out;
        for (const TileDraw& d : log) {
            if (d.sheet == TileDraw::Sheet::Solid && d.x == x && d.y == y) out.push_back(d);
        }
        return out;
    }
    std::vector<int> indexesAt(int x, int y) const {
        std::vector<int> out;
        for (const TileDraw& d : at(x, y)) out.push_back(d.index);
        return out;
    }
    std::vector<TileDraw> exitTiles() const {
        std::vector<TileDraw> out;
        for (const TileDraw& d : log) {
            if (d.sheet == TileDraw::Sheet::Exit) out.push_back(d);
        }
        return out;
    }
};

Rendered render(const TileGrid& grid, RenderSetup setup = {}, TilePoint exit = {8, 7}, bool yard = false) {
    Rendered r;
    setup.drawLog = &r.log;
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
    r.renderer = std::make_unique<LevelRenderer>(setup, grid, TilePoint{1, 7}, exit, 2, yard);
    tarnwick::Tracer::reset();
    return r;
}

TileDraw solid(int index, int x, int y, bool fg = false, bool rim = false) {
    return {TileDraw::Sheet::Solid, index, x, y, fg, rim};
}

// ---- The extended grid and the variants ------------------------------------------------

TEST(LevelRenderer, GeneratorSequence) {
    Rendered r = render(groundGrid());
    r.renderer->randomSeed = 1020304;
    const double expected[] = {0.985, 0.531, 0.133, 0.564, 0.543};
    for (double e : expected) EXPECT_NEAR(r.renderer->randomize(), e, 0.0005);
}

// The seed after `n` draws of a fresh generator.
int64_t seedAfter(int n) {
    int64_t seed = 1020304;
    for (int i = 0; i < n; ++i) seed = seed * 16807 % 2147483647;
    return seed;
}

TEST(LevelRenderer, WallVariantsFromTheSeed) {
    {
        TileGrid grid = groundGrid();
        grid[4][3] = grid[4][4] = 2;
        Rendered r = render(grid);
        EXPECT_EQ(r.renderer->levelArray[4][3], 5);  // the wide pair draws 0.985 and fails
        EXPECT_EQ(r.renderer->levelArray[4][4], 2);
        EXPECT_EQ(r.renderer->randomSeed, seedAfter(3));
    }
    {
        TileGrid grid = groundGrid();
        grid[4][3] = grid[4][4] = grid[5][3] = grid[5][4] = 2;
        Rendered r = render(grid);
        EXPECT_EQ(r.renderer->levelArray[4][3], 14);
        EXPECT_EQ(r.renderer->levelArray[5][3], 15);
        EXPECT_EQ(r.renderer->levelArray[4][4], 16);
        EXPECT_EQ(r.renderer->levelArray[5][4], 17);
        EXPECT_EQ(r.renderer->randomSeed, seedAfter(5));
    }
    {
        const TileGrid grid = gridFrom(
            "2,2,2,2,2,2,2,2,2,2|2,,,,,,2,2,2,2|2,,,,,,2,2,2,2|2,,,,,,,,,2|2,,,,,,,2,2,2|2,,,,,,,2,2,2|"
            "2,,,,2,2,,2,2,2|,,,,2,2,,,,|2,,,,,,,2,,2|2,,,,,,,,,2|2,,,,,2,,,,2|2,,,,,,,,2,2|2,2,,,,,,,2,2|"
            "2,2,2,2,2,2,2,2,2,2");
        Rendered r = render(grid);
        EXPECT_EQ(r.renderer->levelArray[0], (std::vector<int>{8, 9, 10, 11, 6, 12, 13, 3, 20, 22}));
        EXPECT_EQ(r.renderer->randomSeed, seedAfter(71));
        // The same grid always gets the same variants; the level's own codes are left alone.
        Rendered again = render(grid);
        EXPECT_EQ(again.renderer->levelArray, r.renderer->levelArray);
    }
}

TEST(LevelRenderer, VariantsNeverReachOutOfTheGrid) {
    // Walls along the last column and the last row are never the first cell of a pair.
    TileGrid grid = groundGrid();
    for (int y = 0; y < 14; ++y) grid[y][9] = 2;
    for (int x = 0; x < 10; ++x) grid[13][x] = 2;
    Rendered r = render(grid);
    for (int y = 0; y < 14; ++y) {
        const int code = r.renderer->levelArray[y][9];
        EXPECT_TRUE((code >= 2 && code <= 7) || (code >= 14 && code <= 19)) << "column 9 row " << y << ": " << code;
    }
    for (int x = 0; x < 10; ++x) {
        const int code = r.renderer->levelArray[13][x];
        EXPECT_TRUE((code >= 2 && code <= 13) || code == 15 || code == 17 || code == 19) << "row 13 " << x << ": " << code;
    }
}

TEST(LevelRenderer, ExtraRowsCopyTheEdgeRows) {
    {
        // No extra rows: the grid as it came (no plain walls here to vary), the exit row as is.
        TileGrid grid = groundGrid();
        grid[3][3] = 1;
        grid[5][5] = 7;
        Rendered r = render(grid, {}, {8, 9});
        EXPECT_EQ(r.renderer->levelArray, grid);
        EXPECT_EQ(r.renderer->exitY, 9);
        EXPECT_EQ(r.renderer->numTilesAddedAbove, 0);
    }
    {
        TileGrid grid = groundGrid();
        grid[0] = {2, 2, 0, 1, 1, 3, 0, 0, 2, 2};
        RenderSetup setup;
        setup.addTilesTop = 2;
        Rendered r = render(grid, setup, {8, 9});
        ASSERT_EQ(r.renderer->levelArray.size(), 16u);
        for (int y = 0; y < 2; ++y) {
            const std::vector<int>& row = r.renderer->levelArray[y];
            EXPECT_EQ(row[2], 0);
            EXPECT_EQ(row[3], 1);
            EXPECT_EQ(row[4], 1);
            EXPECT_EQ(row[6], 0);
            EXPECT_EQ(row[7], 0);
            for (int x : {0, 1, 5, 8, 9}) EXPECT_GE(row[x], 2) << x;  // walls, the 3 made plain
        }
        EXPECT_EQ(r.renderer->levelArray[2][5], 3);  // the level's own code stays
        EXPECT_EQ(r.renderer->exitY, 11);
        EXPECT_EQ(r.renderer->numTilesAddedAbove, 2);
    }
    {
        // The yard: pits below become ground, pits above stay.
        LevelData yard(nullptr);
        yard.setupStartingScreen();
        RenderSetup setup;
        setup.addTilesTop = 1;
        setup.addTilesBottom = 2;
        Rendered r = render(yard.tileArray, setup, {8, 7}, true);
        ASSERT_EQ(r.renderer->levelArray.size(), 17u);
        EXPECT_EQ(r.renderer->levelArray[0], std::vector<int>(10, 1));
        for (int y = 15; y <= 16; ++y) {
            const std::vector<int>& row = r.renderer->levelArray[y];
            for (int x = 0; x < 8; ++x) EXPECT_EQ(row[x], 0) << x << "," << y;
            EXPECT_GE(row[8], 2);
            EXPECT_GE(row[9], 2);
        }
    }
}

// ---- Exit path -----------------------------------------------------------------------------

TEST(LevelRenderer, ExitPathTiles) {
    struct Case {
        const char* name;
        TilePoint exit;
        int above, below;
        std::vector<TileDraw> tiles;
    };
    auto exitTile = [](int index, int x, int y) { return TileDraw{TileDraw::Sheet::Exit, index, x, y, false, false}; };
    const Case cases[] = {
        {"right", {8, 7}, 1, 0, {exitTile(0, 8, 8), exitTile(1, 9, 8)}},
        {"left", {1, 3}, 0, 0, {exitTile(4, 1, 3), exitTile(5, 0, 3)}},
        {"up", {5, 1}, 2, 0, {exitTile(6, 5, 3), exitTile(7, 5, 2), exitTile(7, 5, 1), exitTile(7, 5, 0)}},
        {"down", {4, 12}, 1, 2, {exitTile(2, 4, 13), exitTile(3, 4, 14), exitTile(3, 4, 15), exitTile(3, 4, 16)}},
    };
    for (const Case& c : cases) {
        RenderSetup setup;
        setup.addTilesTop = c.above;
        setup.addTilesBottom = c.below;
        EXPECT_EQ(render(groundGrid(), setup, c.exit).exitTiles(), c.tiles) << c.name;
    }
}

// ---- The tiles of each cell --------------------------------------------------------------

TEST(LevelRenderer, GroundAndPitTiles) {
    struct Case {
        const char* name;
        std::vector<std::pair<TilePoint, int>> codes;
        TilePoint cell;
        std::vector<int> tiles;
        bool yard = false;
    };
    const Case cases[] = {
        {"pits all round", {{{4, 5}, 1}, {{4, 7}, 1}, {{3, 6}, 1}, {{5, 6}, 1}}, {4, 6}, {16}},
        {"pits above and below", {{{4, 5}, 1}, {{4, 7}, 1}}, {4, 6}, {9, 8}},
        {"pits left and right", {{{3, 6}, 1}, {{5, 6}, 1}}, {4, 6}, {6, 7}},
        {"pits above, below and left", {{{4, 5}, 1}, {{4, 7}, 1}, {{3, 6}, 1}}, {4, 6}, {27}},
        {"pit down-right only", {{{5, 7}, 1}}, {4, 6}, {32}},
        {"pit up-left and left", {{{3, 5}, 1}, {{3, 6}, 1}}, {4, 6}, {6}},
        {"walls left and right", {{{3, 6}, 32}, {{5, 6}, 32}}, {4, 6}, {1, 2}},
        {"walls above, left and right", {{{3, 6}, 32}, {{5, 6}, 32}, {{4, 5}, 32}}, {4, 6}, {23}},
        {"wall above and right", {{{5, 6}, 32}, {{4, 5}, 32}}, {4, 6}, {25}},
        {"wall below gives no shading", {{{4, 7}, 32}}, {4, 6}, {42}},  // the wall's cap
        {"wall up-left only", {{{3, 5}, 32}}, {4, 6}, {3}},
        {"wall down-right only", {{{5, 7}, 32}}, {4, 6}, {22}},
        {"pit and wall", {{{4, 7}, 1}, {{3, 6}, 32}}, {4, 6}, {8, 1}},
        {"column 0 sees nothing beyond the grid", {}, {0, 6}, {}},
        {"bottom row sees no pit below", {{{4, 12}, 1}}, {4, 13}, {9}},
        {"pit in the top row", {{{4, 0}, 1}}, {4, 0}, {5}},
        {"pit under a pit", {{{4, 0}, 1}, {{4, 1}, 1}}, {4, 1}, {26}},
        {"yard pit draws no pit tile", {{{4, 0}, 1}, {{4, 1}, 1}}, {4, 1}, {}, true},
        {"yard pit is shaded by walls", {{{4, 6}, 1}, {{4, 5}, 32}}, {4, 6}, {0}, true},
        {"yard ground gets pit edges", {{{4, 5}, 1}}, {4, 6}, {9}, true},
        {"code 33 draws nothing", {{{4, 6}, 33}}, {4, 6}, {}},
        {"code 33 receives no cap", {{{4, 6}, 33}}, {4, 5}, {}},
        {"neighbours shade against code 33", {{{4, 6}, 33}}, {4, 7}, {0}},
    };
    for (const Case& c : cases) {
        TileGrid grid = groundGrid();
        for (const auto& [p, code] : c.codes) grid[p.y][p.x] = code;
        EXPECT_EQ(render(grid, {}, {8, 7}, c.yard).indexesAt(c.cell.x, c.cell.y), c.tiles) << c.name;
    }
}

TEST(LevelRenderer, WallFacesCapsAndTheirLayers) {
    {
        // A wall with ground above: the face on the background with its top rim also on the
        // foreground, the cap on the cell above on both.
        TileGrid grid = groundGrid();
        grid[6][4] = 32;
        Rendered r = render(grid);
        EXPECT_EQ(r.at(4, 6), (std::vector<TileDraw>{solid(63, 4, 6, false, true)}));
        EXPECT_EQ(r.at(4, 5), (std::vector<TileDraw>{solid(42, 4, 5, true, false)}));
    }
    {
        // Stacked walls: the lower cap falls on the upper wall, so on the background only, and
        // the lower face gets no rim.
        TileGrid grid = groundGrid();
        grid[5][4] = 32;
        grid[6][4] = 3;
        Rendered r = render(grid);
        EXPECT_EQ(r.at(4, 6), (std::vector<TileDraw>{solid(64, 4, 6)}));
        EXPECT_EQ(r.at(4, 5), (std::vector<TileDraw>{solid(63, 4, 5, false, true), solid(43, 4, 5)}));
    }
    {
        // The bottom of a tall pair: a face only, no rim, no cap.
        TileGrid grid = groundGrid();
        grid[6][4] = 15;
        Rendered r = render(grid);
        EXPECT_EQ(r.at(4, 6), (std::vector<TileDraw>{solid(75, 4, 6)}));
        EXPECT_EQ(r.indexesAt(4, 5), (std::vector<int>{}));
    }
    {
        // A wall in the top row of the extended grid gets no cap and no rim.
        TileGrid grid = groundGrid();
        grid[0][4] = 32;
        Rendered r = render(grid);
        EXPECT_EQ(r.at(4, 0), (std::vector<TileDraw>{solid(63, 4, 0)}));
    }
    {
        // The block variants and the tall pairs take their columns of the two-high pieces.
        TileGrid grid = groundGrid();
        grid[5][2] = 28;
        grid[6][2] = 29;
        grid[5][3] = 30;
        grid[6][3] = 31;
        Rendered r = render(grid);
        EXPECT_EQ(r.indexesAt(2, 4), (std::vector<int>{40}));
        EXPECT_EQ(r.indexesAt(3, 4), (std::vector<int>{41}));
        EXPECT_EQ(r.indexesAt(2, 5), (std::vector<int>{61}));
        EXPECT_EQ(r.indexesAt(2, 6), (std::vector<int>{82}));
        EXPECT_EQ(r.indexesAt(3, 6), (std::vector<int>{83}));
    }
}

// ---- The pictures ---------------------------------------------------------------------------

TEST(LevelRenderer, PictureSizesAndPlace) {
    RenderSetup setup;
    setup.offscreenLeft = 0;
    setup.offscreenRight = 320;
    setup.offscreenTop = -45;
    setup.offscreenBottom = 525;
    setup.tilesheetUpscale = 1.75;
    Rendered r = render(groundGrid(), setup);
    const LevelRenderer& renderer = *r.renderer;
    EXPECT_EQ(renderer.bgSheet->width(), 560);
    EXPECT_EQ(renderer.bgSheet->height(), 998);  // 997.5 raised to a whole pixel
    EXPECT_EQ(renderer.fgSheet->width(), 560);
    EXPECT_EQ(renderer.fgSheet->height(), 998);
    EXPECT_FALSE(renderer.bgSheet->transparent());
    EXPECT_TRUE(renderer.fgSheet->transparent());
    EXPECT_EQ(renderer.startDrawX, -20);
    for (const auto& bitmap : {renderer.bgBitmap, renderer.fgBitmap}) {
        // Shown at 1/s, raised to whole design units: 998 / 1.75 = 570.3 gives 571.
        EXPECT_NEAR(bitmap->width(), 320, 1e-9);
        EXPECT_NEAR(bitmap->height(), 571, 1e-9);
        EXPECT_EQ(bitmap->x(), 0);
        EXPECT_EQ(bitmap->y(), -45);
    }
}

TEST(LevelRenderer, LaterGridEditsAreNotDrawnAndDestroyFreesThePictures) {
    LevelData room(nullptr);
    room.setupLodgeScreen(1);
    room.tileArray[7][0] = 0;
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
    LevelRenderer renderer(RenderSetup{}, room.tileArray, {4, 7}, {8, 7}, 2);
    tarnwick::Tracer::reset();
    room.addCollision(0, 7);
    EXPECT_EQ(renderer.levelArray[7][0], 0);

    auto holder = std::make_shared<platform::DisplayContainer>();
    holder->addChild(renderer.bgBitmap);
    holder->addChild(renderer.fgBitmap);
    auto bg = renderer.bgSheet;
    renderer.destroy();
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_TRUE(bg->disposed());
    EXPECT_EQ(renderer.bgBitmap, nullptr);
    EXPECT_EQ(renderer.fgSheet, nullptr);
    EXPECT_TRUE(renderer.levelArray.empty());
    renderer.destroy();  // a second time finds nothing to do
}

TEST(LevelRenderer, ARoomAfterAnotherDrawsOnCleanPictures) {
    // The buffers of a room that is gone may serve the next room: nothing of the first shows.
    auto pictureOf = [](const TileGrid& grid) {
        tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
        LevelRenderer renderer(syntheticSheets(1), grid, {1, 7}, {8, 7}, 2);
        tarnwick::Tracer::reset();
        return std::make_pair(*renderer.bgSheet, *renderer.fgSheet);
    };
    TileGrid walls = groundGrid();  // rows of walls with ground between: caps on the foreground
    for (size_t y = 0; y < walls.size(); y += 2) walls[y].assign(10, 2);
    TileGrid pits = groundGrid();
    pits[3][3] = 1;
    const auto alone = pictureOf(pits);
    pictureOf(walls);
    const auto after = pictureOf(pits);
    auto same = [](const platform::BitmapData& a, const platform::BitmapData& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::memcmp(a.data(), b.data(), size_t(a.stride()) * a.height()) == 0;
    };
    EXPECT_TRUE(same(alone.first, after.first));
    EXPECT_TRUE(same(alone.second, after.second));
}

TEST(LevelRenderer, MissingSheetsDrawNothingButThePictures) {
    RenderSetup setup;  // no sheets at all
    Rendered r = render(groundGrid(), setup);
    ASSERT_NE(r.renderer->bgSheet, nullptr);
    EXPECT_EQ(r.renderer->bgSheet->getPixel32(100, 100), 0xFF000000u);
    EXPECT_EQ(r.renderer->fgSheet->getPixel32(100, 100), 0x00000000u);
}

// ---- One rendered room, compared with a stored picture ------------------------------------

// Sheets of plain colours at scale `s`, so that the picture reads as a room: wall faces grey
// with a light top rim (a little lighter for each variant), caps light grey in their lower
// half, pits black with a brown lip, shading and pit edges as faint dark and brown films, the
// ground a checkerboard of tiles, the exit path yellow with a dark mark.
RenderSetup syntheticSheets(double s) {
    RenderSetup setup;
    setup.tilesheetUpscale = s;
    const int t = static_cast<int>(std::lround(36 * s));
    auto solidSheet = std::make_shared<platform::BitmapData>(21 * t, 4 * t, true, 0);
    for (int i = 0; i < 84; ++i) {
        const double px = (i % 21) * t, py = (i / 21) * t, side = t;
        if (i == 5 || i == 26) {
            solidSheet->fillRect({px, py, side, side}, 0xFF101010u);
            if (i == 5) solidSheet->fillRect({px, py, side, side / 6}, 0xFF6B4A2Au);
        } else if (i <= 4 || (i >= 21 && i <= 25)) {
            solidSheet->fillRect({px, py, side, side}, 0x30000000u);
        } else if (i <= 32) {
            solidSheet->fillRect({px, py, side, side}, 0x50603000u);
        } else if (i < 63 && !(i >= 54 && i <= 62)) {
            solidSheet->fillRect({px, py + side / 2, side, side / 2}, 0xFFC8C8C8u);  // a cap
        } else {
            const uint32_t grey = 0x70 + (i % 7) * 8;
            solidSheet->fillRect({px, py, side, side}, 0xFF000000u | grey << 16 | grey << 8 | grey);  // a face
            solidSheet->fillRect({px, py, side, 2}, 0xFFFFFFFFu);
        }
    }
    auto ground = std::make_shared<platform::BitmapData>(5 * t, 7 * t, true, 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            ground->fillRect({double(x * t), double(y * t), double(t), double(t)},
                             (x + y) % 2 ? 0xFF4A7A3Au : 0xFF5C8C48u);
        }
    }
    auto exitSheet = std::make_shared<platform::BitmapData>(8 * t, t, true, 0);
    for (int i = 0; i < 8; ++i) {
        exitSheet->fillRect({double(i * t), 0, double(t), double(t)}, 0xFFE0B000u | static_cast<uint32_t>(i * 0x10));
        exitSheet->fillRect({double(i * t + t / 3), double(t / 3), double(t / 3), double(t / 3)}, 0xFF402000u);
    }
    setup.tileSheet = solidSheet;
    setup.groundSheet = ground;
    setup.exitSheet = exitSheet;
    return setup;
}

platform::BitmapDataPtr readPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    auto bitmap = std::make_shared<platform::BitmapData>(w, h, true, 0);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) std::memcpy(bitmap->data() + y * bitmap->stride(), data + y * stride, size_t(w) * 4);
    cairo_surface_destroy(surface);
    return bitmap;
}

class LevelRendererPicture : public HeadlessTest {
protected:
    LevelRendererPicture() {
        useArtLibrary = false;
        options.stageWidth = 640;
        options.stageHeight = 960;
    }
};

TEST_F(LevelRendererPicture, ARoomLooksAsStored) {
    // Walls, a pit pool, a single pit, a two-high wall and an exit up, on a 320 by 480 screen
    // at device scale 2: no extra rows, the grid 16 units above the top.
    const TileGrid grid = gridFrom(
        "2,2,2,2,,2,2,2,2,2|2,,,,,,,2,2,2|2,,,,,,,,2,2|2,,1,1,,,,,,2|2,,1,1,,,2,,,2|2,,,,,,2,,,2|2,,,,,,,,,2|"
        ",,,,,,,,,2|2,,,2,2,2,,,1,2|2,,,2,2,,,,,2|2,,,,,,,,,2|2,2,,,,,,,2,2|2,2,2,,,,,2,2,2|2,2,2,2,2,2,2,2,2,2");
    RenderSetup setup = syntheticSheets(2);
    setup.drawOffsetY = -16;
    LevelRenderer renderer(setup, grid, {1, 7}, {4, 1}, 3);

    auto layer = std::make_shared<platform::DisplayContainer>();
    layer->setScale(2);
    layer->addChild(renderer.bgBitmap);
    layer->addChild(renderer.fgBitmap);
    stage().addChild(layer);
    step();
    const platform::BitmapDataPtr frame = headless().renderFrame();
    savePng("level_renderer_room");

    const std::string stored = std::string(GR_SOURCE_DIR) + "/tests/data/bunyard/screens/level_renderer_room.png";
    if (std::getenv("GR_UPDATE_PICTURES")) frame->savePng(stored);
    const platform::BitmapDataPtr expected = readPng(stored);
    ASSERT_NE(expected, nullptr) << "no stored picture at " << stored << " (GR_UPDATE_PICTURES=1 makes it)";
    ASSERT_EQ(expected->width(), frame->width());
    ASSERT_EQ(expected->height(), frame->height());
    int differing = 0;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            const uint32_t a = frame->getPixel32(x, y), b = expected->getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) {
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace bunyard
