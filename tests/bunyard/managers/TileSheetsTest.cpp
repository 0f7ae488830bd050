/*
 * Checks how DataManager fits the tile grid to the visible screen, picks a drawing scale and loads
 * a tile set's sheets. The fixture sets hub bounds or upscaleAmount, calls determineUpscale or
 * loadTilesheet, and reads the results from the manager's public fields. Loads finish only as
 * frames are stepped, the solid sheet first and the ground sheet after it, so tests step between a
 * request and its checks. The log and the list of art requests show the order of the work and what
 * was skipped.
 */
#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"

using bunyard::DataManager;

class TileSheetsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHubWithData();
        serveGameFiles();
    }
    // Dereferences the hub's manager, so it can be used only after SetUp has built the hub.
    DataManager& data() { return *hub->dataManager; }
    void bounds(double top, double bottom, double left = 0, double right = 320) {
        hub->OFFSCREEN_TOP = top;
        hub->OFFSCREEN_BOTTOM = bottom;
        hub->OFFSCREEN_LEFT = left;
        hub->OFFSCREEN_RIGHT = right;
    }
    // Keeps request order and repeats, so a test can check both which sheet was asked for last and
    // how many loads were made.
    std::vector<std::string> artRequests() {
        std::vector<std::string> out;
        for (const auto& r : headless().files().requests()) {
            if (r.kind == "art") out.push_back(r.path);
        }
        return out;
    }
    static std::string sheet(const std::string& set, const std::string& kind) {
        return "assets/tilesets/tilesheet_" + set + "_" + kind + ".svg";
    }
};

TEST_F(TileSheetsTest, AddsRowsAndAlignsTheGridToTheVisibleHeight) {
    // Rows are 36 units high. With top -98, two rows are added above and drawY is 0, so alignY is
    // -98 + 0 + 72 = -26. In the cases where no row is added at either end, drawY is -16 instead.
    const struct {
        double top, bottom;
        int rowsTop, rowsBottom;
        double alignY, drawY;
    } cases[] = {
        {0, 480, 0, 0, -16, -16},  {-6, 486, 0, 0, -22, -16},  {-16, 496, 0, 1, -16, 0},
        {-27, 507, 0, 1, -27, 0},  {-45, 525, 1, 1, -9, 0},    {-98, 578, 2, 3, -26, 0},
        {-107, 587, 3, 3, 1, 0},   {-13, 493, 0, 1, -13, 0},   {-18, 522, 0, 1, -18, 0},
        {-31, 511, 1, 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + ", " + std::to_string(c.bottom));
        bounds(c.top, c.bottom);
        data().determineUpscale();
        EXPECT_EQ(data().addTilesTop, c.rowsTop);
        EXPECT_EQ(data().addTilesBottom, c.rowsBottom);
        EXPECT_EQ(data().alignOffsetY, c.alignY);
        EXPECT_EQ(data().drawOffsetY, c.drawY);
        EXPECT_EQ(data().alignOffsetX, -20);
        // A tile and the sprite standing on it share one row position.
        EXPECT_EQ(c.top + data().drawOffsetY + 36 * data().addTilesTop, data().alignOffsetY);
    }
    // Widening the view by 20 on both sides must leave the horizontal offset at -20.
    bounds(0, 480, -20, 340);
    data().determineUpscale();
    EXPECT_EQ(data().alignOffsetX, -20);
    EXPECT_TRUE(logged("Align Offset X:-20, Y: -16.  Tiles Added Top: 0, Added Bottom: 0.  Top Edge = 0"));
}

TEST_F(TileSheetsTest, RaisesTheSheetScaleToTheNextQuarterStep) {
    // The order of the cases matters because they share one manager. 2.1 rounds up to 2.25, 5.5
    // and 6 stop at the cap of 5, and the last two, 1 and 0.8, leave the 2.25 set by the 2.01 case
    // before them.
    const struct {
        double u, scale;
    } cases[] = {{1.5, 1.5}, {2.1, 2.25}, {3.375, 3.5}, {5.5, 5}, {6, 5}, {1.25, 1.25}, {1.26, 1.5},
                 {2, 2},     {2.01, 2.25}, {1, 2.25},  {0.8, 2.25}};
    for (const auto& c : cases) {
        hub->upscaleAmount = c.u;
        data().determineUpscale();
        EXPECT_EQ(data().tilesheetUpscale, c.scale) << c.u;
    }
    // A manager that has not yet been given a scale above 1 shows the starting value, which 0.8
    // leaves at 1.
    DataManager fresh(hub.get());
    hub->upscaleAmount = 0.8;
    fresh.determineUpscale();
    EXPECT_EQ(fresh.tilesheetUpscale, 1);
}

TEST_F(TileSheetsTest, ANewSetLoadsSolidThenGroundAndReportsAfterBoth) {
    hub->upscaleAmount = 1.125;
    data().loadTilesheet("grassland", "start");
    EXPECT_FALSE(data().tileSheet);
    // One step completes the solid sheet only; the report must wait for the ground sheet in the
    // next step.
    step(1);
    ASSERT_TRUE(data().tileSheet);
    EXPECT_FALSE(logged("TILESHEETS LOADED!"));
    step(1);
    EXPECT_EQ(artRequests(), (std::vector<std::string>{sheet("grassland", "solid"), sheet("grassland", "ground")}));
    ASSERT_TRUE(data().groundSheet && data().exitSheet);
    // Drawn at the next quarter step above the device scale.
    EXPECT_EQ(data().tilesheetUpscale, 1.25);
    // The sizes are the unscaled ones times 1.25: 756 by 144 becomes 945 by 180, the ground width
    // 180 becomes 225, and the exit sheet's 288 by 36 becomes 360 by 45.
    EXPECT_EQ(data().tileSheet->width(), 945);
    EXPECT_EQ(data().tileSheet->height(), 180);
    EXPECT_EQ(data().groundSheet->width(), 225);
    EXPECT_EQ(data().exitSheet->width(), 360);
    EXPECT_EQ(data().exitSheet->height(), 45);
    // The top byte of the pixel is its alpha, so a nonzero value means something was painted
    // there.
    EXPECT_NE(data().tileSheet->getPixel32(10, 10) >> 24, 0u) << "the art is drawn into the bitmap";
    const std::vector<std::string> order = texts();
    // Gives a line's first position in the log. A missing line gives the log's size, so it would
    // sort after the lines that are present.
    auto at = [&](const std::string& t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
    EXPECT_LT(at("Tilesheet loaded."), at("Ground loaded."));
    EXPECT_LT(at("Ground loaded."), at("Tilesheets are ready."));
    EXPECT_LT(at("Tilesheets are ready."), at("TILESHEETS LOADED!"));
    // Zero here means no load is still held once both sheets are in.
    EXPECT_EQ(data().sheetLoader, 0u);
}

TEST_F(TileSheetsTest, TheCurrentSetReloadsOnlyItsGround) {
    data().loadTilesheet("rockyroad", "levelup");
    step(3);
    const auto solid = data().tileSheet;
    const auto exit = data().exitSheet;
    ASSERT_TRUE(solid);
    EXPECT_FALSE(logged("TILESHEETS LOADED!")) << "a levelup load reports to nobody";
    data().loadTilesheet("rockyroad", "start");
    step(2);
    // Comparing pointers proves the solid and exit sheets were kept, not redrawn at the same size.
    EXPECT_EQ(data().tileSheet, solid);
    EXPECT_EQ(data().exitSheet, exit);
    EXPECT_EQ(artRequests().back(), sheet("rockyroad", "ground"));
    // Two requests for the first load and one for the second, which asks for the ground alone.
    EXPECT_EQ(artRequests().size(), 3u);
    EXPECT_EQ(count("TILESHEETS LOADED!"), 1);
}

TEST_F(TileSheetsTest, OnlyTheLatestOfTwoRequestsIsReported) {
    data().loadTilesheet("grassland", "levelup");
    // Made before any step, so the grassland load is still pending and must be dropped without
    // logging or reporting.
    data().loadTilesheet("xzone", "start");
    step(3);
    EXPECT_EQ(data().currentTileset, "xzone");
    EXPECT_EQ(count("TILESHEETS LOADED!"), 1);
    EXPECT_EQ(count("Tilesheet loaded."), 1);
    EXPECT_EQ(artRequests().back(), sheet("xzone", "ground"));
}

TEST_F(TileSheetsTest, ASheetDrawnAtAnotherScaleIsDrawnAgain) {
    hub->upscaleAmount = 1;
    data().loadTilesheet("grassland", "levelup");
    step(3);
    ASSERT_EQ(data().tileSheet->width(), 756);
    // Doubling the scale makes the kept sheets the wrong size, so the same set must be drawn in
    // full again: 756 becomes 1512.
    hub->upscaleAmount = 2;
    data().loadTilesheet("grassland", "start");
    step(3);
    ASSERT_TRUE(data().tileSheet && data().exitSheet);
    EXPECT_EQ(data().tileSheet->width(), 1512);
    EXPECT_EQ(data().groundSheet->width(), 360);
    EXPECT_EQ(data().exitSheet->width(), 576);
    EXPECT_EQ(count("TILESHEETS LOADED!"), 1);
}

TEST_F(TileSheetsTest, ASameSetRequestDuringItsSolidLoadStillGetsTheSolidSheet) {
    data().loadTilesheet("bbqbog", "levelup");
    // The set is already the requested one but its solid sheet has not arrived; reloading just the
    // ground here would leave tileSheet empty.
    data().loadTilesheet("bbqbog", "start");
    step(3);
    EXPECT_TRUE(data().tileSheet);
    EXPECT_TRUE(data().groundSheet);
    EXPECT_EQ(count("TILESHEETS LOADED!"), 1);
}

TEST_F(TileSheetsTest, AFailedSheetIsLoggedAndNothingIsReported) {
    files().failLoads(sheet("cookiecavern", "ground"));
    data().loadTilesheet("cookiecavern", "start");
    step(3);
    EXPECT_TRUE(data().tileSheet);
    EXPECT_FALSE(data().groundSheet);
    const std::vector<std::string> t = texts();
    auto it = std::find(t.begin(), t.end(), "Error loading sheet for ground");
    ASSERT_NE(it, t.end());
    // The error is framed by dashes, with a line starting with "2032: " between them; rfind from
    // position 0 tests for that prefix.
    EXPECT_EQ(*(it - 1), "---");
    EXPECT_EQ((it + 1)->rfind("2032: ", 0), 0u);
    EXPECT_EQ(*(it + 2), "---");
    EXPECT_FALSE(logged("TILESHEETS LOADED!"));

    // A file that is no art at all is a failed load too.
    files().setFile(sheet("xzone", "solid"), "not an svg");
    data().loadTilesheet("xzone", "start");
    step(3);
    EXPECT_TRUE(logged("Error loading sheet for tilesheet"));
    // The solid sheet of the set loaded before must not remain in place after the new one fails.
    EXPECT_FALSE(data().tileSheet);
    EXPECT_FALSE(logged("TILESHEETS LOADED!"));
}
