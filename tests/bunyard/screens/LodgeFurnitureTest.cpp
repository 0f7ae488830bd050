// Furniture in decorate mode as a player moves it: grabbing, dragging with snapping, dropping on
// a free spot, putting away off the top or bottom, sliding back, the first-free-spot scan, and
// the bookkeeping invariant over many random gestures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/FurniDataItem.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/LodgeFurniture.h"
#include "bunyard/screens/DecorateFixture.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeFurniture;
using bunyard::LodgeRoom;
using Pieces = std::vector<std::tuple<std::string, double, double>>;

namespace {

// Plays furniture gestures through the fixture and compares three records of the same pieces: the
// room's list, its grid of cells and the user's inventory and placements. Grabbing a piece frees
// its cells and returns it to the inventory; the drop then places it, sends it home or puts it
// away. The fixed scenarios check each outcome at exact positions, the main ones at several stage
// sizes. The random test checks after each release that the three records still agree. Inventory
// and placements must be set before a room is built, since the room takes its pieces from them.
class LodgeFurnitureTest : public DecorateFixture {
protected:
    // Tiles are stored as doubles but hold whole numbers, so exact comparison works. The room owns
    // the piece returned, so the pointer must not be used once that piece has been put away.
    LodgeFurniture* pieceAt(double c, double r) {
        for (const auto& p : room().furniture)
            if (p && p->xtile == c && p->ytile == r) return p.get();
        return nullptr;
    }
    // The grid as the pieces in it say it must be.
    std::vector<std::vector<int>> expectedGrid() {
        // Indexed by row first, then column: 10 rows of 6 cells. A 0 is free, a 1 is blocked and a
        // 2 is a cell of a piece on which a slider can stand.
        std::vector<std::vector<int>> g(10, std::vector<int>(6, 0));
        // Row 5 is the corridor, blocked in every room.
        for (int c = 0; c < 6; ++c) g[5][static_cast<size_t>(c)] = 1;
        if (room().roomIndex == 0)
            for (int r = 0; r <= 4; ++r) g[static_cast<size_t>(r)][2] = g[static_cast<size_t>(r)][3] = 1;
        for (const auto& p : room().furniture) {
            // A dragged piece gave its cells back when it was grabbed, so it must not be counted
            // here.
            if (!p || !p->data || p->isDragging) continue;
            for (int r = 0; r < p->data->tilesHigh; ++r)
                for (int c = 0; c < p->data->tilesWide; ++c) {
                    // Seats lie in the piece's top row, counted from its left. A piece three wide
                    // with two slider tiles gives 2, 2, 1 in that row and 1 in any row below.
                    const bool seat = p->data->sliderCanStandHere && r == 0 && c < p->data->numSliderTiles;
                    // Two overlapping pieces would just overwrite each other here, so this grid
                    // cannot reveal an overlap. The cell counts in expectInvariant do that.
                    g[static_cast<size_t>(p->ytile + r)][static_cast<size_t>(p->xtile + c)] = seat ? 2 : 1;
                }
        }
        return g;
    }
    // No overlap, nothing outside the grid or on a blocked cell, the profile's placements exactly
    // the pieces shown, and every sku's pieces (held plus placed) as many as at the start.
    void expectInvariant(const std::map<std::string, double>& totals) {
        std::vector<std::vector<int>> covered(10, std::vector<int>(6, 0));
        for (const auto& p : room().furniture) {
            // A failed ASSERT leaves this helper but not the test that called it. Empty slots,
            // which pieceAt and expectedGrid skip, count as a failure here.
            ASSERT_TRUE(p && p->data);
            if (p->isDragging) continue;
            // Must come before the cell loop, which uses these tiles as indexes without any
            // further check.
            ASSERT_TRUE(p->xtile >= 0 && p->ytile >= 0 && p->xtile + p->data->tilesWide <= 6 &&
                        p->ytile + p->data->tilesHigh <= 10)
                << p->data->sku << " at " << p->xtile << "," << p->ytile;
            for (int r = 0; r < p->data->tilesHigh; ++r)
                for (int c = 0; c < p->data->tilesWide; ++c) {
                    const auto y = static_cast<size_t>(p->ytile + r), x = static_cast<size_t>(p->xtile + c);
                    // The increment returns the count from before this piece, so the first piece
                    // on a cell sees 0 and a second one sees 1 and fails.
                    ASSERT_EQ(covered[y][x]++, 0) << "two pieces on cell " << x << "," << y;
                    ASSERT_FALSE(y == 5 || (room().roomIndex == 0 && y <= 4 && (x == 2 || x == 3)))
                        << "a piece on a blocked cell";
                }
        }
        ASSERT_EQ(room().furniGrid, expectedGrid());
        ASSERT_EQ(shownPieces(), storedPieces(room().roomIndex));
        // With true as second argument the amount covers held and placed pieces together, so it
        // stays the same through grabs, drops and put-aways. Without it, only the held ones count.
        for (const auto& [sku, total] : totals) ASSERT_EQ(user().getFurniAmount(sku, true), total) << sku;
        // Summed over all skus and compared with the placements of all rooms. A placement added or
        // dropped without its counter following shows up here.
        double placed = 0;
        for (const auto& e : user().furniInventory) placed += e.placed;
        ASSERT_EQ(placed, static_cast<double>(user().roomPlacement.size()));
    }
    // Must be taken before the first gesture, as the baseline for expectInvariant. It expects one
    // entry per sku, since a second would replace the first.
    std::map<std::string, double> totals() {
        std::map<std::string, double> out;
        for (const auto& e : user().furniInventory) out[e.sku] = e.inInventory + e.placed;
        return out;
    }
};

TEST_F(LodgeFurnitureTest, TheFirstFreeSpotGoesDownEachColumnFromTheLeft) {
    struct Case {
        double room;
        std::string sku;
        std::vector<std::pair<int, int>> spots;  // in the order the pieces land
    };
    // A stove at (1, 0) would cover columns 1 and 2, but column 1 is taken by the stoves at column
    // 0, so the scan moves on to column 2. A plant at row 4 would need the corridor's row 5, so
    // after rows 0 and 2 the next spot is row 6.
    const std::vector<Case> cases = {
        // 2 by 1 in an empty room: column 0 from the top, skipping the corridor, then column 2.
        {2, "stove_white", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {2, 0}, {2, 1}}},
        // Room 0: the niche (columns 2 and 3, rows 0 to 4) never takes furniture.
        {0, "stove_white", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {2, 6}, {2, 7}}},
        // 2 by 2: a piece needs two free rows, the corridor splits the column.
        {3, "plant_07", {{0, 0}, {0, 2}, {0, 6}, {0, 8}, {2, 0}}},
        // 3 by 1: columns 0 and 3 only.
        {4, "tub_white", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku + " in room " + std::to_string(static_cast<int>(c.room)));
        // The inventory holds exactly as many pieces as there are spots listed. The extra attempt
        // at the end is thus refused for lack of stock while the room still has space.
        user().furniInventory = {{c.sku, static_cast<double>(c.spots.size()), 0}};
        user().roomPlacement.clear();
        LodgeRoom& r = buildRoom(c.room);
        for (const auto& [x, y] : c.spots) {
            // Asking for the spot places nothing, so the following call must find the same one.
            // Were the two to disagree, the strip could promise a place that the piece does not
            // get.
            EXPECT_EQ(r.getAvailableSpotForFurni(c.sku), std::make_optional(std::make_pair(x, y)));
            ASSERT_TRUE(r.tryToAddFurni(c.sku));
            EXPECT_TRUE(pieceAt(x, y));
        }
        EXPECT_EQ(user().getFurniAmount(c.sku), 0);
        EXPECT_FALSE(r.tryToAddFurni(c.sku)) << "none left in the inventory";
        EXPECT_EQ(r.furniture.size(), c.spots.size()) << "a refused piece does not stand in the room";
        EXPECT_TRUE(r.didEditFurni);
    }
}

TEST_F(LodgeFurnitureTest, APieceGrabbedOutsideDecorateModeStaysAndThePressGoesOnToThePlayScreen) {
    // An inventory entry is sku, held, placed; a placement is sku, column, row, room. The placed
    // count has to match the placements, here one stove at column 1, row 2 of room 0.
    enterLodge({{"stove_white", 0, 1}}, {{"stove_white", 1, 2, 0}});
    const platform::Point at = cellCentre(1, 2);
    press(at.x, at.y);
    step(1);
    EXPECT_FALSE(room().isMovingFurni);
    EXPECT_TRUE(screen().isTouching) << "the play screen saw the press";
    release(at.x, at.y);
    step(1);
}

// Runs each of its tests once per stage size. Positions in the furniture layer must come out the
// same at every size, while the pointer works in stage coordinates.
class LodgeFurnitureScaleTest : public LodgeFurnitureTest,
                                public testing::WithParamInterface<std::pair<double, double>> {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the size is known before any
    // setup done there.
    LodgeFurnitureScaleTest() { options.stageWidth = GetParam().first, options.stageHeight = GetParam().second; }
};

TEST_P(LodgeFurnitureScaleTest, ADragSnapsToFreeSpotsShowsHalfOverTakenOnesAndDropsOnAFreeSpot) {
    enterLodge({{"stove_white", 0, 1}, {"talllamp_midnight", 0, 1}},
               {{"stove_white", 0, 0, 0}, {"talllamp_midnight", 4, 2, 0}});
    openDecorate();
    // Kept from before the grab, because the piece's tiles change as it is dropped elsewhere and a
    // lookup by the old cell would no longer find it.
    LodgeFurniture* stove = pieceAt(0, 0);
    ASSERT_TRUE(stove);
    const platform::Point grab = cellCentre(0, 0);
    const size_t heard = soundsPlayed().size();
    press(grab.x, grab.y);
    step(1);
    ASSERT_TRUE(stove->isDragging);
    EXPECT_EQ(soundsSince(heard), (std::vector<std::string>{"slider_hitwall.wav"}));
    EXPECT_TRUE(user().roomPlacement.empty() || storedPieces(0) == (Pieces{{"talllamp_midnight", 4, 2}}));
    EXPECT_EQ(user().getFurniAmount("stove_white"), 1) << "a grabbed piece is back in the inventory";
    // The piece's own cells are freed on the grab. Otherwise it would block itself when dropped
    // back where it came from or one cell aside.
    EXPECT_EQ(room().furniGrid[0][0], 0);

    // Over a free spot the piece snaps to its cell's corner.
    const platform::Point free = cellCentre(1, 7);
    move(free.x, free.y);
    step(1);
    // The grid starts at (52, 64) in the furniture layer with cells 36 wide and high. Column 1,
    // row 7 therefore puts the corner at (88, 316), although the pointer is at the cell's centre.
    EXPECT_DOUBLE_EQ(stove->clip->x(), 52 + 36);
    EXPECT_DOUBLE_EQ(stove->clip->y(), 64 + 36 * 7);
    EXPECT_DOUBLE_EQ(stove->clip->alpha(), 0.9);
    // Over the lamp (3,2)-(4,2) does not fit: half transparent, its corner under the pointer,
    // one to one in design units.
    const platform::Point taken = cellCentre(3, 2);
    move(taken.x, taken.y);
    step(1);
    EXPECT_DOUBLE_EQ(stove->clip->alpha(), 0.5);
    // Without snapping the corner follows the pointer, which is at the centre of cell (3, 2): 52 +
    // 108 + 18 = 178 across and 64 + 72 + 18 = 154 down. A small tolerance is allowed because the
    // point goes through the stage's scale and back.
    EXPECT_NEAR(stove->clip->x(), 52 + 36 * 3 + 18, 1e-9);
    EXPECT_NEAR(stove->clip->y(), 64 + 36 * 2 + 18, 1e-9);
    EXPECT_EQ(room().furniLayer->getChildIndex(stove->clip.get()), room().furniLayer->numChildren() - 1)
        << "the dragged piece is drawn in front of the room";

    // Dropped on a free spot: placed there, in the grid and the profile.
    const platform::Point drop = cellCentre(2, 8);
    move(drop.x, drop.y);
    step(1);
    release(drop.x, drop.y);
    step(1);
    EXPECT_FALSE(stove->isDragging);
    EXPECT_FALSE(room().isMovingFurni);
    EXPECT_DOUBLE_EQ(stove->clip->alpha(), 1);
    EXPECT_EQ(std::make_pair(stove->xtile, stove->ytile), std::make_pair(2.0, 8.0));
    // A successful drop also moves the piece's home. A later refused drop slides back to this
    // spot, not to where the piece stood when the room was built.
    EXPECT_EQ(std::make_pair(stove->lastXtile, stove->lastYtile), std::make_pair(2.0, 8.0));
    EXPECT_EQ(storedPieces(0), (Pieces{{"stove_white", 2, 8}, {"talllamp_midnight", 4, 2}}));
    EXPECT_EQ(user().getFurniAmount("stove_white"), 0);
    // The stove is two wide and one high, so both cells of the row are taken. The value 1 also
    // shows that it offers no seat to a slider.
    EXPECT_EQ(room().furniGrid[8][2], 1);
    EXPECT_EQ(room().furniGrid[8][3], 1);
    // The release listener sits on the game for the length of a drag. Left behind, it would answer
    // the next release anywhere.
    EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    EXPECT_TRUE(room().didEditFurni);
}

TEST_P(LodgeFurnitureScaleTest, ASavedPieceDroppedOnATakenSpotSlidesHomeAndIsPlacedThereAgain) {
    // The plant is 2 by 2 and covers columns 0 and 1 in rows 1 and 2, so the stove cannot be
    // dropped at (0, 1).
    enterLodge({{"stove_white", 0, 1}, {"plant_07", 0, 1}}, {{"stove_white", 2, 6, 0}, {"plant_07", 0, 1, 0}});
    openDecorate();
    LodgeFurniture* stove = pieceAt(2, 6);
    ASSERT_TRUE(stove);
    EXPECT_EQ(std::make_pair(stove->lastXtile, stove->lastYtile), std::make_pair(2.0, 6.0)) << "home from the start";
    const size_t heard = soundsPlayed().size();
    dragThrough(cellCentre(2, 6), cellCentre(0, 1));
    EXPECT_FALSE(stove->isDragging);
    EXPECT_TRUE(stove->isTweeningBack);
    EXPECT_EQ(soundsSince(heard), (std::vector<std::string>{"slider_hitwall.wav", "slider_slide.wav"}));
    // The placement is restored when the slide starts, not when it ends, so a save made during the
    // slide still contains the piece.
    EXPECT_EQ(storedPieces(0), (Pieces{{"plant_07", 0, 1}, {"stove_white", 2, 6}})) << "back in the profile at once";
    EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    // Each frame takes the remaining way divided by 1.2, alpha 0.9, until both gaps are 1.2 or less.
    const double tx = 52 + 36 * 2, ty = 64 + 36 * 6;
    // The stove was dropped with its corner at (70, 118) and its home is (124, 280), a gap of 54
    // by 162. Taking away the gap divided by 1.2 leaves a sixth, so after the first frame 9 and 27
    // remain, 36 in all.
    double gx = tx - stove->clip->x(), gy = ty - stove->clip->y();
    EXPECT_GT(std::abs(gx) + std::abs(gy), 20) << "one frame of the slide from where it was dropped";
    int frames = 0;
    // The frame limit turns a slide that never ends into a failure instead of a hang.
    while (stove->isTweeningBack && frames < 100) {
        step(1);
        ++frames;
        // The last frame puts the piece exactly on its home and restores full alpha, so the rule
        // for the frames before does not hold for it.
        if (!stove->isTweeningBack) break;
        EXPECT_DOUBLE_EQ(stove->clip->alpha(), 0.9);
        EXPECT_NEAR(tx - stove->clip->x(), gx - gx / 1.2, 1e-9);
        EXPECT_NEAR(ty - stove->clip->y(), gy - gy / 1.2, 1e-9);
        // Measured again from the clip each time, so rounding errors do not build up over the
        // slide.
        gx = tx - stove->clip->x();
        gy = ty - stove->clip->y();
    }
    EXPECT_LT(frames, 100);
    EXPECT_DOUBLE_EQ(stove->clip->x(), tx);
    EXPECT_DOUBLE_EQ(stove->clip->y(), ty);
    EXPECT_DOUBLE_EQ(stove->clip->alpha(), 1);
    EXPECT_EQ(soundsPlayed().back(), "slider_hitwall.wav");
    // A piece picked up and dropped back on its own cell is placed there again.
    dragThrough(cellCentre(2, 6), cellCentre(2, 6));
    EXPECT_FALSE(stove->isTweeningBack);
    EXPECT_EQ(storedPieces(0), (Pieces{{"plant_07", 0, 1}, {"stove_white", 2, 6}}));
}

TEST_P(LodgeFurnitureScaleTest, DroppedOffTheTopOrBottomAPieceGoesBackToTheInventoryAndTheStrip) {
    enterLodge({{"stove_white", 0, 2}}, {{"stove_white", 0, 0, 0}, {"stove_white", 0, 3, 0}});
    openDecorate();
    // Both stoves are placed and none is held, so the strip has nothing to offer yet.
    EXPECT_TRUE(hud().workingArray.empty());
    const double top = game().OFFSCREEN_TOP, bottom = game().OFFSCREEN_BOTTOM;
    struct Case {
        double c, r;
        double layerX, layerY;  // where the piece's corner is dropped (off the grid), in the furniture layer
    };
    // A piece is put away within 50 units of the visible top or 80 of the bottom. The drops are 40
    // below the top edge and 70 above the bottom one, 10 units inside each zone.
    const std::vector<Case> cases = {{0, 0, 160, top + 50 - 10}, {0, 3, 20, bottom - 80 + 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerY);
        LodgeFurniture* piece = pieceAt(c.c, c.r);
        ASSERT_TRUE(piece);
        // A weak reference, because the piece may be destroyed by the drop and must not be kept
        // alive by the test.
        std::weak_ptr<platform::Clip> clip = piece->clip;
        dragThrough(cellCentre(c.c, c.r), toStage(*room().furniLayer, {c.layerX, c.layerY}));
        EXPECT_FALSE(pieceAt(c.c, c.r));
        EXPECT_TRUE(clip.expired() || !clip.lock()->parent()) << "taken off the room at once";
        EXPECT_FALSE(room().isMovingFurni);
        EXPECT_EQ(room().draggingFurni, nullptr);
        EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    }
    step(1);
    EXPECT_TRUE(room().furniture.empty());
    EXPECT_TRUE(storedPieces(0).empty());
    EXPECT_EQ(user().getFurniAmount("stove_white"), 2);
    // The strip lists kinds, not pieces, so two stoves give a single entry.
    EXPECT_EQ(hud().workingArray, (std::vector<std::string>{"stove_white"}));
    // Its kind shows in the leftmost panel, with its count.
    int leftmost = 0;
    // Panels are compared by their x because their index does not have to follow their order on
    // screen.
    for (int p = 1; p < 6; ++p)
        if (hud().panels[static_cast<size_t>(p)]->x() < hud().panels[static_cast<size_t>(leftmost)]->x()) leftmost = p;
    // The panel holds an index into workingArray, so 0 stands for the stove, its only entry.
    EXPECT_EQ(hud().panelIndexes[static_cast<size_t>(leftmost)], 0);
    const size_t saved = flushes();
    closeDecorate();
    EXPECT_EQ(flushes(), saved + 1);
}

// The first size is the smallest, the second is 1.95 times as large both ways, and the third is
// 2.53 times as wide but 2.25 times as high. That last one has other proportions, so a mix-up of
// the two directions would show.
INSTANTIATE_TEST_SUITE_P(Scales, LodgeFurnitureScaleTest,
                         testing::Values(std::make_pair(320.0, 480.0), std::make_pair(624.0, 936.0),
                                         std::make_pair(810.0, 1080.0)));

TEST_F(LodgeFurnitureTest, ClosingDecorateModeMidDragSendsThePieceHomeBeforeSaving) {
    enterLodge({{"stove_white", 0, 1}}, {{"stove_white", 0, 0, 0}});
    openDecorate();
    const platform::Point grab = cellCentre(0, 0);
    press(grab.x, grab.y);
    step(1);
    ASSERT_TRUE(room().isMovingFurni);
    // Called directly, with the pointer still down. The piece has no placement while it is held,
    // so saving before it is sent home would lose it from the layout.
    hud().hideFurni();
    EXPECT_FALSE(room().isMovingFurni);
    EXPECT_EQ(storedPieces(0), (Pieces{{"stove_white", 0, 0}}));
    EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    EXPECT_EQ(savedProfile().count("layout"), 1u);
    // The release arrives after the drag has already been ended. It must not place the piece a
    // second time, and the frames that follow give a slide home time to finish.
    release(grab.x, grab.y);
    step(20);
    EXPECT_EQ(storedPieces(0), (Pieces{{"stove_white", 0, 0}}));
}

TEST_F(LodgeFurnitureTest, TeardownInTheMiddleOfADragLeavesNoListenerBehind) {
    enterLodge({{"stove_white", 0, 1}}, {{"stove_white", 0, 0, 0}});
    openDecorate();
    const platform::Point grab = cellCentre(0, 0);
    press(grab.x, grab.y);
    step(1);
    move(grab.x + 50, grab.y + 50);
    step(1);
    // The strip is being dragged too (a second finger): its listener goes with the HUD.
    hud().clickInventory(*std::make_unique<platform::Event>(platform::events::POINTER_DOWN));
    // The HUD goes first and the room second, with both drags still under way. Each must take off
    // its own release listener.
    screen().removeLodgeHUD();
    room().destroy();
    EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    // A listener left behind would now be called for a HUD or room that has been torn down.
    release(grab.x + 50, grab.y + 50);
    step(3);
}

// Many random gestures, seeded: presses anywhere, moves, releases, strip taps, colour taps, and
// closing and reopening decorate mode. After every release the room, the grid and the profile
// agree.
TEST_F(LodgeFurnitureTest, NoGestureSequenceLeavesTheGridOrTheProfileInconsistent) {
    // The mix covers pieces of different widths and heights, so that fits and refusals vary.
    const std::vector<std::string> skus = {"stove_white",       "plant_07",      "tub_white",
                                           "talllamp_midnight", "sofa_midnight", "armchair_midnight"};
    enterLodge();
    int grabs = 0, changes = 0, slidesBack = 0, putAways = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Saved pieces (on cells that hold them), and spare pieces in the inventory.
        user().furniInventory = {{"stove_white", 2, 1},       {"plant_07", 1, 1},      {"tub_white", 1, 0},
                                 {"talllamp_midnight", 3, 1}, {"sofa_midnight", 1, 0}, {"armchair_midnight", 1, 1}};
        // Each row matches one placed count in the inventory above, and no two pieces share a
        // cell. Otherwise the first invariant check would fail before any gesture.
        user().roomPlacement = {{"stove_white", 0, 0, 0},
                                {"plant_07", 4, 6, 0},
                                {"talllamp_midnight", 1, 2, 0},
                                {"armchair_midnight", 0, 8, 0}};
        buildRoom(0);
        const std::map<std::string, double> start = totals();
        openDecorate();
        expectInvariant(start);
        // First the saved stove dropped on the saved plant: it slides home.
        dragThrough(cellCentre(0, 0), cellCentre(4, 6));
        // The stove may still be sliding here. The check holds all the same, because its placement
        // and cells come back as the slide starts.
        expectInvariant(start);
        auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        const double w = stage().stageWidth(), h = stage().stageHeight();
        // Follows the pointer so that presses and releases alternate, since a second press without
        // a release is no real gesture.
        bool down = false;
        for (int g = 0; g < 150; ++g) {
            // The meaning depends on the pointer. While it is up, 0 to 3 press and 4 to 9 do
            // something with the HUD; while it is down, 0 to 6 move, 7 and 8 release, and 9 just
            // lets a frame pass.
            const int kind = static_cast<int>(rng() % 10);
            if (kind <= 3 && !down) {
                // A press on a piece (most often) or anywhere.
                platform::Point at{uniform(0, w), uniform(0, h)};
                if (kind <= 2 && !room().furniture.empty()) {
                    const auto& p = room().furniture[rng() % room().furniture.size()];
                    at = cellCentre(p->xtile, p->ytile);
                }
                press(at.x, at.y);
                down = true;
                // Read right after the press, without a frame, because a grab takes effect at
                // once. A press that meets no piece, or is caught by the HUD, adds nothing.
                grabs += room().isMovingFurni ? 1 : 0;
            } else if (kind <= 6 && down) {
                // A move to a cell, or off the grid above or below.
                const unsigned where = rng() % 8;
                platform::Point to = cellCentre(static_cast<double>(rng() % 6), static_cast<double>(rng() % 10));
                if (where == 0) to = {uniform(0, w), uniform(0, h)};
                // Up to 49 units below the top edge stays inside the 50 unit zone, and the 70 to
                // 79 used at the bottom stays inside its 80. Five of the eight values of where
                // keep the plain cell.
                if (where == 1)
                    to = toStage(*room().furniLayer, {uniform(0, 320), game().OFFSCREEN_TOP + uniform(0, 49)});
                if (where == 2)
                    to = toStage(*room().furniLayer, {uniform(0, 320), game().OFFSCREEN_BOTTOM - uniform(70, 79)});
                move(to.x, to.y);
            } else if (kind <= 8 && down) {
                const platform::Point at = stage().pointer();
                const Pieces before = shownPieces();
                const size_t count = room().furniture.size();
                // Must be read before the release, which ends the drag and clears it.
                const bool moving = room().isMovingFurni;
                release(at.x, at.y);
                down = false;
                for (const auto& p : room().furniture) slidesBack += p->isTweeningBack && moving ? 1 : 0;
                // Compared before the next frame runs, because a piece put away leaves the room's
                // list during the release itself.
                putAways += room().furniture.size() < count ? 1 : 0;
                step(1);
                changes += shownPieces() != before ? 1 : 0;
                expectInvariant(start);
            } else if (!down) {
                const int what = static_cast<int>(rng() % 4);
                if (what == 0 && hud().isShowingFurni) {
                    // A tap on a strip panel.
                    const auto& panel = hud().panels[rng() % hud().panels.size()];
                    const platform::Point at = toStage(*hud().inventoryHolder(), {panel->x() + 36, 30});
                    press(at.x, at.y);
                    release(at.x, at.y);
                } else if (what == 1) {
                    // The top-left button: the swatch panel, then decorate mode; reopened at once.
                    tapOn(menuButton());
                    // With the swatch panel open the tap closes just the panel, and decorate mode
                    // stays on. In the other case the mode is closed and has to be opened again,
                    // as the rest of the loop expects it open.
                    if (!hud().isShowingFurni) {
                        // Gives the bars time to slide back so that the decorate button can be
                        // pressed again.
                        step(25);
                        expectInvariant(start);
                        openDecorate();
                    }
                } else if (what == 2) {
                    // Waits of 0 to 19 frames let later gestures meet a piece in the middle of its
                    // slide as well as at rest.
                    step(static_cast<int>(rng() % 20));
                } else {
                    // Opens or closes the swatch panel and leaves it so, which means that later
                    // presses also happen with the panel in the way.
                    tapOn(*tarnwick::ClipUtility::childOf<platform::Clip>(hud().part("furnibar"), "color_floor"));
                }
            }
            step(1);
            ASSERT_TRUE(hud().isShowingFurni);
            if (!down) expectInvariant(start);
        }
        // The last gesture may leave a drag open. It is ended here, and the frames after it let a
        // slide home finish.
        if (down) release(stage().pointer().x, stage().pointer().y);
        step(40);
        expectInvariant(start);
        hud().hideFurni();
        expectInvariant(start);
        // The room built again from the saved profile shows the same pieces.
        const Pieces before = shownPieces();
        buildRoom(0);
        EXPECT_EQ(shownPieces(), before);
        EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP));
    }
    // The gestures did reach every path.
    EXPECT_GT(grabs, 30);
    // These lower limits, summed over 6 seeds of 150 gestures, keep the test from passing with
    // presses that all miss, in which case the invariant would hold without being tried.
    EXPECT_GT(changes, 10);
    EXPECT_GT(slidesBack, 5);
    EXPECT_GT(putAways, 3);
}

}  // namespace
