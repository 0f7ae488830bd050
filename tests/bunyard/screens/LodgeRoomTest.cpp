/*
 * Walks the slider through the lodge and checks what a room holds: its art, colours, scouts,
 * furniture and the grids that tell which cells are open. Some tests slide in from the yard and
 * step frames until the rooms have changed over; others set the user's data and then use buildRoom
 * to put a chosen room straight in place, in that order, so that the room is built from the data.
 * Slider tiles count room rows, which run two ahead of the grid rows of scouts and furniture: the
 * corridor is row 7 for the slider and row 5 in the grids.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Format.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeRoom;
using tarnwick::ClipUtility;

namespace {

// Leaves the game in the yard with the lodge open but not entered, so a test can either slide in
// or build a room in place.
class LodgeRoomTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
        user().totalScore = 10;  // the lodge house is open
        rebuildYard(false);
    }

    // Null while no lodge room is current. The pointer does not own the room and goes stale once
    // the screen drops it.
    LodgeRoom* room() { return screen().currentLodgeRoom.get(); }

    // Slides the slider and steps until the lodge room it enters has settled (or the yard is back).
    void slideThrough(int dx, int dy) {
        // A fatal failure here leaves this helper but not the test that called it, which is why
        // callers assert room() for themselves.
        ASSERT_TRUE(slider().startSliding(dx, dy));
        ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 120));
        // The room change can outlast the slide, so this waits for the old room to be gone as
        // well. A null room() ends the wait in the yard. The result is not asserted, so a timeout
        // shows up in the caller's own checks.
        stepUntil([this] { return (!room() || room()->roomIsReady) && !screen().previousLodgeRoom; }, 120);
    }

    // A lodge room of index `index` made in place of the current one, entered moving `dirx`.
    LodgeRoom& buildRoom(double index, double dirx) {
        bunyard::GameScreen& s = screen();
        // The old room is told to destroy itself while the screen still owns it; the assignment
        // below then deletes the object. A reference from an earlier call is therefore dead after
        // the next one. The new room gets no slider here: a test that needs one calls
        // attachSlider.
        if (s.currentLodgeRoom) s.currentLodgeRoom->destroy();
        s.currentLodgeRoom = std::make_unique<LodgeRoom>(&game(), nullptr, index, dirx);
        s.currentLodgeRoom->setupRoom();
        return *s.currentLodgeRoom;
    }

    std::string text(platform::DisplayObject* parent, const char* name) {
        auto* field = ClipUtility::childOf<platform::TextField>(parent, name);
        return field ? field->text() : "<none>";
    }
};

TEST_F(LodgeRoomTest, TheRoadThroughTheLodgeAndBackToTheYard) {
    slideThrough(-1, 0);
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->roomIndex, 0);
    EXPECT_TRUE(screen().lodgeHUD);
    EXPECT_FALSE(screen().startingScreen) << "the yard slid out and went";
    // Column first, then row: the slider stops at column 5 of the corridor after entering to the
    // left, and at column 4 after entering to the right.
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
    EXPECT_EQ(slider().currentRoom, room());
    EXPECT_DOUBLE_EQ(room()->clip->x(), 0);

    // Deeper: room 1, entered on (5,7); room 0 slides out to the right and goes.
    LodgeRoom* first = room();
    ASSERT_TRUE(slider().startSliding(-1, 0));
    // Waits for the change of room itself and not for its end, so that the starting position of
    // the new room and the target of the old one can be read. The old pointer may be used only
    // until previousLodgeRoom is cleared.
    ASSERT_TRUE(stepUntil([&] { return room() != first; }, 60));
    EXPECT_FALSE(first->isCurrentRoom);
    EXPECT_DOUBLE_EQ(first->targetX, game().maxScreenWidth);
    EXPECT_DOUBLE_EQ(room()->clip->x(), -game().maxScreenWidth) << "comes in from the left, one screen away";
    stepUntil([this] { return room()->roomIsReady && !screen().previousLodgeRoom; }, 120);
    EXPECT_EQ(room()->roomIndex, 1);
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));

    // Back toward the yard: room 0 again, entered on (4,7) moving right.
    slideThrough(1, 0);
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->roomIndex, 0);
    EXPECT_EQ(room()->enterDirX, 1);
    EXPECT_EQ(sliderTile(), std::make_pair(4, 7));

    // Out of room 0 to the right: the yard returns, the HUD hides and removes itself.
    ASSERT_TRUE(slider().startSliding(1, 0));
    ASSERT_TRUE(stepUntil([this] { return !room(); }, 60));
    ASSERT_TRUE(screen().startingScreen);
    ASSERT_TRUE(screen().lodgeHUD);
    EXPECT_FALSE(screen().lodgeHUD->isShowing);
    EXPECT_TRUE(stepUntil([this] { return !screen().lodgeHUD && !screen().previousLodgeRoom; }, 120));
    EXPECT_TRUE(stepUntil([this] { return !slider().isMoving && screen().startingScreen->roomIsReady; }, 200));
    // The slider must belong to the yard again, since the lodge room it came from is gone by now.
    EXPECT_EQ(slider().currentRoom, screen().startingScreen.get());
}

TEST_F(LodgeRoomTest, TheNicheOfRoomZeroAndTheWallOfTheLastRoom) {
    slideThrough(-1, 0);
    ASSERT_TRUE(room());
    // Up into the badge case: the slider's clip moves in front of the room; back down returns it.
    ASSERT_TRUE(slider().startSliding(0, -1));
    stepUntil([this] { return !slider().isMoving; }, 60);
    // Four tiles up from the corridor at row 7.
    EXPECT_EQ(sliderTile(), std::make_pair(5, 3));
    EXPECT_EQ(slider().clip->parent(), room()->clip.get());
    ASSERT_TRUE(slider().startSliding(0, 1));
    stepUntil([this] { return !slider().isMoving; }, 60);
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
    // Back in holder, which is a child of furniLayer, the slider is sorted among scouts and
    // furniture again.
    EXPECT_EQ(slider().clip->parent(), room()->holder.get());

    // Rooms count from zero, so the last index is one less than the total.
    const double last = game().skinData->getTotalRooms() - 1;
    LodgeRoom& end = buildRoom(last, -1);
    end.attachSlider(&slider(), -1, 0);
    ASSERT_TRUE(slider().startSliding(-1, 0));
    stepUntil([this] { return !slider().isMoving; }, 60);
    EXPECT_EQ(sliderTile(), std::make_pair(2, 7)) << "stopped by the last room's wall";
    EXPECT_FALSE(slider().startSliding(0, -1)) << "no niche outside room 0";
}

TEST_F(LodgeRoomTest, ArtByRoomKind) {
    // The numbers are the frames that the clips must stand on, and the flags tell whether a clip
    // is visible.
    struct Case {
        double index;
        int trim, walls, doorRight;
        bool doorLeft, windows, badgeCase;
    };
    const double last = game().skinData->getTotalRooms() - 1;
    // One room from each end and one from between. Of these three, room 0 alone shows windows and
    // the badge case, and the last room has no left door because no room follows it.
    for (const Case& c : std::vector<Case>{{0, 2, 1, 1, true, true, true}, {3, 1, 1, 2, true, false, false},
                                           {last, 3, 2, 2, false, false, false}}) {
        SCOPED_TRACE("room " + platform::numToString(c.index));
        LodgeRoom& r = buildRoom(c.index, -1);
        auto* clip = r.clip.get();
        auto frameOf = [&](const char* n) { return ClipUtility::childOf<platform::Clip>(clip, n)->currentFrame(); };
        auto shown = [&](const char* n) { return ClipUtility::childOf<platform::Clip>(clip, n)->visible(); };
        EXPECT_EQ(frameOf("trim"), c.trim);
        // The _fg clips are checked along with their partners, since a different frame would leave
        // the two layers of one wall or trim unlike each other.
        EXPECT_EQ(frameOf("trim_fg"), c.trim);
        EXPECT_EQ(frameOf("walls"), c.walls);
        EXPECT_EQ(frameOf("walls_fg"), c.walls);
        EXPECT_EQ(frameOf("door_right"), c.doorRight);
        EXPECT_EQ(shown("door_left"), c.doorLeft);
        EXPECT_EQ(shown("windows"), c.windows);
        EXPECT_EQ(shown("badge_case"), c.badgeCase);
        if (c.badgeCase) {
            EXPECT_EQ(text(ClipUtility::childOf<platform::Clip>(clip, "badge_case"), "tally_txt"), "0/24");
        }
    }
}

TEST_F(LodgeRoomTest, ColoursTintWallsFloorAndTrim) {
    // Colours are stored by room index, so entry 2 belongs to the room built below.
    user().lodgeWallColors[2] = 0xFF8000;
    user().lodgeFloorColors[2] = 0x00FF00;
    user().lodgeTrimColors[2] = 0x000033;
    LodgeRoom& r = buildRoom(2, -1);
    struct Case {
        const char* part;
        double red, green, blue;
    };
    // Each colour byte becomes a multiplier by division by 255: 0xFF8000 gives 255, 128 and 0, so
    // 1, 128/255 and 0, while the trim's blue 0x33 is 51, and 51/255 is 0.2.
    for (const Case& c : std::vector<Case>{{"walls", 1, 128 / 255.0, 0}, {"walls_fg", 1, 128 / 255.0, 0},
                                           {"flooring", 0, 1, 0}, {"trim", 0, 0, 0.2}, {"trim_fg", 0, 0, 0.2}}) {
        SCOPED_TRACE(c.part);
        const platform::ColorTransform& t = ClipUtility::childOf<platform::Clip>(r.clip.get(), c.part)->colorTransform();
        EXPECT_DOUBLE_EQ(t.redMultiplier, c.red);
        EXPECT_DOUBLE_EQ(t.greenMultiplier, c.green);
        EXPECT_DOUBLE_EQ(t.blueMultiplier, c.blue);
    }
    // Building a room applies its colours without marking it as edited; the call with true does
    // mark it.
    EXPECT_FALSE(r.didEditFurni);
    r.updateRoomColors(true);
    EXPECT_TRUE(r.didEditFurni);
}

TEST_F(LodgeRoomTest, OwnedScoutsOtherThanTheWornOneStandOnDistinctOpenCells) {
    for (double index : {0.0, 1.0}) {
        SCOPED_TRACE("room " + platform::numToString(index));
        const std::vector<double> skins = game().skinData->getSkinsInRoom(index);
        ASSERT_EQ(skins.size(), 5u);
        for (double s : skins) user().skinsOwned[static_cast<size_t>(s)] = 1;
        // All five scouts are owned and one of them is worn, which leaves four to stand in the
        // room.
        user().whichSkin = skins[1];
        LodgeRoom& r = buildRoom(index, -1);
        ASSERT_EQ(r.scouts.size(), 4u) << "the worn scout never stands in the lodge";
        // A set drops duplicates, so a size of four at the end proves that no two scouts share a
        // cell.
        std::set<std::pair<int, int>> cells;
        for (const auto& scout : r.scouts) {
            EXPECT_NE(scout->skinIndex, user().whichSkin);
            EXPECT_TRUE(scout->clip->visible());
            EXPECT_NE(scout->ytile, 5) << "never on the corridor";
            if (index == 0) {
                EXPECT_FALSE(scout->ytile <= 4 && (scout->xtile == 2 || scout->xtile == 3)) << "nor the niche";
            }
            // The grid starts at (52, 64) with cells of 36, and the extra 18 puts the scout in the
            // middle: column 2 gives 52 + 72 + 18 = 142.
            EXPECT_DOUBLE_EQ(scout->clip->x(), 52 + 36 * scout->xtile + 18);
            EXPECT_DOUBLE_EQ(scout->clip->y(), 64 + 36 * scout->ytile + 18);
            EXPECT_NE(scout->skinClip->currentFrame(), 3) << "never faces up";
            cells.insert({static_cast<int>(scout->xtile), static_cast<int>(scout->ytile)});
        }
        EXPECT_EQ(cells.size(), 4u);
        // The cells open to scouts: 44 in room 0, 54 elsewhere, less the four taken.
        r.hideScouts();
        // The hidden scouts' cells count as open again, so the full number is reached. Six columns
        // by ten rows less the six corridor cells make 54; room 0 also loses two niche columns
        // over rows 0 to 4, ten cells, which leaves 44.
        int open = 0;
        while (r.getSpotForScout()) {
            // Nothing was marked since the loop's test, so a cell is still there to be had. The
            // pair is column and row while sliderGrid is indexed by row first. Writing 1 closes
            // the cell, and that is what brings the loop to its end.
            auto spot = *r.getSpotForScout();
            r.sliderGrid[static_cast<size_t>(spot.second)][static_cast<size_t>(spot.first)] = 1;
            ++open;
        }
        EXPECT_EQ(open, index == 0 ? 44 : 54);
        // A full room hides a scout and gives it no cell.
        r.positionScout(*r.scouts.front());
        EXPECT_FALSE(r.scouts.front()->clip->visible());
    }
}

TEST_F(LodgeRoomTest, DepthSortPutsScoutsAroundTheSlidersHolderByCell) {
    const std::vector<double> skins = game().skinData->getSkinsInRoom(1);
    for (double s : skins) user().skinsOwned[static_cast<size_t>(s)] = 1;
    user().whichSkin = skins[0];
    LodgeRoom& r = buildRoom(1, -1);
    r.attachSlider(&slider(), -1, 0);
    r.depthSortFurniture();
    // Read after the sort, because sorting can move the holder too.
    const int holderAt = r.furniLayer->getChildIndex(r.holder.get());
    for (const auto& scout : r.scouts) {
        const int at = r.furniLayer->getChildIndex(scout->clip.get());
        // The slider stands on room row 7, grid row 5: scouts above it are behind, below in front.
        EXPECT_EQ(at < holderAt, scout->ytile < 5) << scout->xtile << "," << scout->ytile;
    }
}

TEST_F(LodgeRoomTest, SavedFurnitureStandsOnItsCellsAndSeatsTakeScouts) {
    // An entry reads name, column, row and room index. Three of the five are known pieces of room
    // 2.
    user().roomPlacement = {{"armchair_blackpinkgreen", 0, 0, 2},
                            {"sofa_blackpinkgreen", 3, 0, 2},
                            {"plant_07", 0, 7, 2},
                            {"plant_07", 4, 7, 3},           // another room
                            {"no_such_piece", 2, 2, 2}};     // unknown: logged and left out
    LodgeRoom& r = buildRoom(2, -1);
    ASSERT_EQ(r.furniture.size(), 3u);
    EXPECT_TRUE(loggedPart("no furniture no_such_piece"));
    for (const auto& piece : r.furniture) {
        EXPECT_DOUBLE_EQ(piece->clip->x(), 52 + 36 * piece->xtile);
        EXPECT_DOUBLE_EQ(piece->clip->y(), 64 + 36 * piece->ytile);
        EXPECT_EQ(piece->clip->parent(), r.furniLayer.get());
    }
    using Row = std::vector<int>;
    // In the grid 0 is free, 1 is blocked and 2 is a seat. The armchair at column 0 gives 2, 1,
    // column 2 stays free, and the sofa from column 3 gives 2, 2, 1. The plant blocks two columns
    // in rows 7 and 8.
    EXPECT_EQ(r.furniGrid[0], (Row{2, 1, 0, 2, 2, 1})) << "seat cells at the left of a seat's top row";
    EXPECT_EQ(r.furniGrid[7], (Row{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r.furniGrid[8], (Row{1, 1, 0, 0, 0, 0}));
    // The arguments are column, row, width and height. Two wide from column 5 runs past the last
    // column, and two high from row 4 reaches corridor row 5.
    EXPECT_TRUE(r.isFurniGridFree(2, 0, 1, 1));
    EXPECT_FALSE(r.isFurniGridFree(0, 0, 1, 1)) << "a seat is not free";
    EXPECT_FALSE(r.isFurniGridFree(5, 9, 2, 1)) << "outside the grid";
    EXPECT_FALSE(r.isFurniGridFree(2, 4, 1, 2)) << "the corridor";

    // Seat offsets: the armchair's 18 right and 6 up; nothing elsewhere.
    EXPECT_EQ(r.getScoutOffsetForFurni(0, 0), std::make_pair(18.0, -6.0));
    EXPECT_EQ(r.getScoutOffsetForFurni(1, 8), std::make_pair(0.0, 0.0));
    EXPECT_EQ(r.getScoutOffsetForFurni(2, 2), std::make_pair(0.0, 0.0));
    // 54 cells, less the 6 the pieces block (seats stay open to scouts).
    r.hideScouts();
    int open = 0;
    while (auto spot = r.getSpotForScout()) {
        r.sliderGrid[static_cast<size_t>(spot->second)][static_cast<size_t>(spot->first)] = 1;
        ++open;
    }
    // The armchair and the sofa block one cell each and the plant four, so 54 - 6 = 48.
    EXPECT_EQ(open, 48);

    // A scout on the seat faces down, shifted by the offset, in front of the armchair.
    bunyard::LodgeScout scout(&game(), 0, r.furniLayer.get(), 0, 0);
    // Starts on another frame, so that frame 1 below shows that positionScout itself turned the
    // scout.
    scout.skinClip->gotoAndStop(2);
    scout.positionScout(0, 0, 18, -6);
    EXPECT_DOUBLE_EQ(scout.clip->x(), 52 + 18 + 18);
    EXPECT_DOUBLE_EQ(scout.clip->y(), 64 + 18 - 6);
    EXPECT_EQ(scout.skinClip->currentFrame(), 1);
    scout.destroy();
}

TEST_F(LodgeRoomTest, LeavingRequestsFromARoomNoLongerCurrentAreIgnored) {
    slideThrough(-1, 0);
    ASSERT_TRUE(room());
    LodgeRoom* first = room();
    first->isCurrentRoom = false;
    // Puts the slider beyond the left edge, where a current room would have reason to hand it on.
    slider().x = -30;
    first->sliderLeftRoom();
    EXPECT_EQ(room(), first);
    first->isCurrentRoom = true;
}

}  // namespace
