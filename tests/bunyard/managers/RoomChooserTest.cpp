/*
 * Tests how the next room is picked and mirrored. Small level files are built from specs and
 * parsed straight into the data manager, with no file loading. A choice first collects rooms by
 * kind, entrance type, difficulty and recent history, widens that list if it is empty, draws one
 * at random and then decides the flips from the travel direction and the room just left. The
 * history lives in the data manager and carries over between choices, so tests clear or set it
 * where it matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bunyard/core/ShellTest.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"

using bunyard::DataManager;
using Previous = bunyard::DataManager::PreviousRoom;

namespace {

struct RoomSpec {
    int id;
    int special;
    int startType;
    const char* start;
    // The default equals the difficulty set in SetUp, so a room is left out for difficulty only
    // when its spec says so.
    int baseDiff = 1;
    int exitType = 2;
    const char* exit = "8,7";
};

std::string levelXml(const RoomSpec& r) {
    return "<level><roomID>" + std::to_string(r.id) + "</roomID><tileArray></tileArray><itemArray></itemArray>" +
           "<enemyArray></enemyArray><objectArray></objectArray><startPoint>" + r.start + "</startPoint><exitPoint>" +
           r.exit + "</exitPoint><startType>" + std::to_string(r.startType) + "</startType><exitType>" +
           std::to_string(r.exitType) + "</exitType><timeLimit>30</timeLimit><baseDiff>" +
           std::to_string(r.baseDiff) + "</baseDiff><special>" + std::to_string(r.special) + "</special></level>";
}

}  // namespace

class RoomChooserTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHubWithData();
        hub->userData->currentDifficulty = 1;
    }
    void levels(const std::vector<RoomSpec>& rooms) {
        std::string xml = "<response><success>1</success><levels>";
        for (const RoomSpec& r : rooms) xml += levelXml(r);
        xml += "</levels></response>";
        // A failed ASSERT in a helper leaves only the helper. The test goes on, but is marked as
        // failed.
        ASSERT_TRUE(data().dataXML.parse(xml));
    }
    DataManager& data() { return *hub->dataManager; }
    double idOf(const DataManager::RoomChoice& c) const {
        // NaN is equal to nothing, so a choice without a level fails any comparison with an
        // expected id.
        return c.level ? std::stod(c.level.child("roomID").text()) : NAN;
    }
    // The room ids a choice can give, over many draws (the history cleared each time).
    std::set<double> reachable(double dirx, const Previous& prev, int kind) {
        std::set<double> ids;
        // With two equally likely rooms, 200 draws make it practically certain that both turn up.
        for (int i = 0; i < 200; ++i) {
            data().previousRooms.clear();
            ids.insert(idOf(data().chooseRoom(dirx, 0, prev, kind)));
        }
        return ids;
    }
};

TEST_F(RoomChooserTest, DrawsUniformlyFromTheCandidatesInFileOrder) {
    // Room 4 has another start type and room 5 another special value, which leaves three
    // candidates for kind 0.
    levels({{1, 0, 2, "1,7"}, {2, 0, 2, "1,6"}, {3, 0, 2, "1,5"}, {4, 0, 1, "1,5"}, {5, 1, 2, "1,5"}});
    platform().random().seed(7);
    // A second generator with the same seed predicts each draw. This works only while the chooser
    // takes exactly one number per choice; another draw would put the two out of step.
    platform::Random mirror(7);
    for (int i = 0; i < 3; ++i) {
        data().previousRooms.clear();
        const double r = mirror.next();
        // The number from 0 up to 1 is scaled to a position in the list: 0.5 * 3 = 1.5, rounded
        // down to 1, gives the second room, id 2.
        EXPECT_EQ(idOf(data().chooseRoom(1, 0, Previous{}, 0)), 1 + std::floor(r * 3));
    }
    EXPECT_TRUE(logged("Possible Rooms?: 3"));
}

TEST_F(RoomChooserTest, TheFirstRoomOfARunHasAStartType2EntranceTurnedToTheLeft) {
    // Only room 1 has start type 2. Its entrance is in column 8, on the right, so travelling right
    // needs a left-right flip to bring it to the left.
    levels({{1, 0, 2, "8,4"}, {2, 0, 1, "1,4"}, {3, 0, 3, "4,1"}});
    const DataManager::RoomChoice choice = data().chooseRoom(1, 0, Previous{}, 0);
    EXPECT_EQ(idOf(choice), 1);
    EXPECT_TRUE(choice.flipX);
    EXPECT_FALSE(choice.flipY);
}

TEST_F(RoomChooserTest, MirrorRules) {
    Previous none;
    Previous bottomExit;
    bottomExit.hasExitPoint = true;
    bottomExit.exitX = 8;
    bottomExit.exitY = 12;
    Previous topExit = bottomExit;
    topExit.exitY = 1;
    Previous flipped;
    flipped.flipX = true;
    flipped.flipY = true;
    const struct {
        int startType;
        double sx, sy, dirx, diry;
        const Previous* prev;
        bool flipX, flipY;
    } cases[] = {
        // Side entrances follow the travel; columns 2 to 7 never flip.
        {2, 1, 5, 1, 0, &none, false, false},
        {2, 8, 5, 1, 0, &none, true, false},
        {2, 1, 5, -1, 0, &none, true, false},
        {2, 8, 5, -1, 0, &none, false, false},
        {2, 4, 5, -1, 0, &none, false, false},
        {2, 8, 5, 0, 1, &none, false, false},
        {1, 5, 1, 1, 0, &none, false, false},
        // Type 1 rows follow the previous exit row; type 2 keeps its top-bottom flip.
        {1, 8, 1, 1, 0, &bottomExit, true, true},
        {1, 1, 12, 1, 0, &bottomExit, false, false},
        {1, 1, 12, 1, 0, &topExit, false, true},
        {1, 1, 1, 1, 0, &topExit, false, false},
        {2, 1, 5, 1, 0, &flipped, false, true},
        // Type 3 keeps the left-right flip and turns its row to the travel.
        {3, 4, 1, 0, -1, &none, false, true},
        {3, 4, 12, 0, -1, &none, false, false},
        {3, 4, 12, 0, 1, &flipped, true, true},
        {3, 4, 1, 0, 1, &flipped, true, false},
        {3, 4, 6, 0, 1, &none, false, false},
        {4, 8, 12, 1, 1, &flipped, false, false},
    };
    for (const auto& c : cases) {
        // Both start as true, so a case that expects false fails if the function leaves a flag
        // unwritten.
        bool fx = true, fy = true;
        DataManager::decideMirror(c.startType, c.sx, c.sy, c.dirx, c.diry, *c.prev, fx, fy);
        EXPECT_EQ(fx, c.flipX) << "type " << c.startType << " at " << c.sx << "," << c.sy;
        EXPECT_EQ(fy, c.flipY) << "type " << c.startType << " at " << c.sx << "," << c.sy;
    }
}

TEST_F(RoomChooserTest, TheRecordComesMirroredAfterTheRoomJustLeft) {
    // The first room leaves with exit type 1 at the bottom row, and the second enters with start
    // type 1 at the top row, so the second has to be turned to meet it.
    levels({{1, 0, 2, "1,7", 1, 1, "8,12"}, {2, 0, 1, "8,1"}});
    std::unique_ptr<bunyard::LevelData> first = data().getNextRoom(1, 0, nullptr, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->roomID, 1);
    EXPECT_EQ(first->exitPoint, (bunyard::TilePoint{8, 12}));
    // The record of the room just left is passed in, and its exit type and exit row steer this
    // choice.
    std::unique_ptr<bunyard::LevelData> second = data().getNextRoom(1, 0, first.get(), 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->roomID, 2);
    EXPECT_TRUE(second->flipX);
    EXPECT_TRUE(second->flipY);
    // A flip turns column x into 9 - x and row y into 13 - y, so 8,1 becomes 1,12. Row 12 is also
    // the exit row of the first room.
    EXPECT_EQ(second->startPoint, (bunyard::TilePoint{1, 12}));
    // Both ids were recorded by the choices themselves, oldest first.
    EXPECT_EQ(data().previousRooms, (std::vector<double>{1, 2}));
}

TEST_F(RoomChooserTest, HistoryAndDifficultyLeaveRoomsOutUntilNothingElseIsLeft) {
    levels({{1, 0, 2, "1,7"}, {2, 0, 2, "1,7", 3}, {3, 0, 2, "1,7"}});
    Previous previous;
    previous.roomID = 3;
    // Room 2 is too hard at difficulty 1. Room 3 can come up although it was just left, because
    // the normal choice looks at the history, which is empty here, and not at the previous room.
    EXPECT_EQ(reachable(1, previous, 0), (std::set<double>{1, 3}));

    // Room 1 in the history, room 2 too hard, room 3 just left... and also in the history.
    data().previousRooms = {1, 3};
    const DataManager::RoomChoice c = data().chooseRoom(1, 0, previous, 0);
    // The first list is empty, so history and difficulty are dropped and only the room just left
    // stays out, which gives rooms 1 and 2.
    EXPECT_TRUE(logged("NOT ENOUGH.  Get more: 2"));
    EXPECT_TRUE(idOf(c) == 1 || idOf(c) == 2);
    hub->userData->currentDifficulty = 3;
    data().previousRooms = {1, 3};
    // At difficulty 3 room 2 is an ordinary candidate, and the history still holds back the other
    // two.
    EXPECT_EQ(idOf(data().chooseRoom(1, 0, previous, 0)), 2);
}

TEST_F(RoomChooserTest, ARoomMayComeAgainAfterTwentyOthers) {
    std::vector<RoomSpec> rooms;
    for (int id = 1; id <= 21; ++id) rooms.push_back({id, 0, 2, "1,7"});
    levels(rooms);
    std::vector<double> order;
    // The history is not cleared between these choices, so each one removes a room from the next.
    // The 21st id pushes the first out, as only 20 are kept.
    for (int i = 0; i < 21; ++i) order.push_back(idOf(data().chooseRoom(1, 0, Previous{}, 0)));
    EXPECT_EQ(std::set<double>(order.begin(), order.end()).size(), 21u) << "twenty-one different rooms";
    EXPECT_EQ(data().previousRooms.size(), 20u);
    // The one left out of the history now is the first room chosen, and it is the only candidate.
    EXPECT_EQ(idOf(data().chooseRoom(1, 0, Previous{}, 0)), order[0]);
    EXPECT_TRUE(logged("Possible Rooms?: 1"));
}

TEST_F(RoomChooserTest, RoomsWithOneIdAreLeftOutTogether) {
    levels({{7, 2, 2, "1,7"}, {7, 2, 2, "1,6"}, {8, 2, 2, "1,5"}});
    // The history stores ids, not positions in the file, so this one entry holds back both rooms
    // with id 7.
    data().previousRooms = {7};
    EXPECT_EQ(idOf(data().chooseRoom(1, 0, Previous{}, 2)), 8);
    EXPECT_TRUE(logged("Possible Rooms?: 1"));
}

TEST_F(RoomChooserTest, WithNoFittingRoomTheChoiceWidensInsteadOfGivingNothing) {
    levels({{1, 0, 2, "1,7"}, {2, 0, 3, "4,1"}, {3, 1, 3, "4,1"}});
    Previous previous;
    // The next room should have start type 1, which no room in this file has.
    previous.exitType = 1;
    previous.roomID = 1;
    // No treasure room of start type 1: any treasure room but the previous one.
    EXPECT_EQ(idOf(data().chooseRoom(1, 0, previous, 1)), 3);
    // Both messages were logged by the single choice above, which still gave a room.
    EXPECT_TRUE(logged("NOT ENOUGH.  Get more: 0"));
    EXPECT_TRUE(logged("NO ROOMS??????"));
    // No training room at all: a normal room but the previous one.
    EXPECT_EQ(idOf(data().chooseRoom(1, 0, previous, 2)), 2);

    levels({});
    // The size is taken first, to show that choices without a result add nothing to the history.
    const size_t history = data().previousRooms.size();
    EXPECT_FALSE(data().chooseRoom(1, 0, previous, 0).level);
    EXPECT_FALSE(data().getNextRoom(1, 0, nullptr, 0));
    EXPECT_EQ(data().previousRooms.size(), history);
}
