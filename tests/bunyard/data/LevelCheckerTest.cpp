// The level checker: each kind of fault it exists to find is found in a small room that has just
// that fault, and rooms are proved or refused by playing them with the game's own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bunyard/data/LevelChecker.h"
#include "bunyard/data/LevelData.h"
#include "platform/Xml.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {
namespace {

// A room from a picture: '#' wall, 'o' pit, anything else ground.
LevelSource roomFrom(const std::vector<std::string>& picture, const std::string& objects = "",
                     const std::string& start = "1,7", const std::string& exit = "8,7", const std::string& id = "7") {
    LevelSource s;
    for (size_t y = 0; y < picture.size(); ++y) {
        if (y) s.tileArray += "|";
        for (size_t x = 0; x < picture[y].size(); ++x) {
            if (x) s.tileArray += ",";
            if (picture[y][x] == '#') s.tileArray += "2";
            if (picture[y][x] == 'o') s.tileArray += "1";
        }
    }
    s.roomID = id;
    s.objectArray = objects;
    s.startPoint = start;
    s.exitPoint = exit;
    s.startType = "2";
    s.exitType = "2";
    s.timeLimit = "0";
    s.baseDiff = "1";
    s.special = "0";
    return s;
}

const std::vector<std::string> OPEN_ROOM = {
    "##########", "#........#", "#........#", "#........#", "#........#", "#........#", "#........#",
    "..........", "#........#", "#........#", "#........#", "#........#", "#........#", "##########"};

// Walls but for row 7, which runs from the entrance to the exit.
const std::vector<std::string> CORRIDOR = {
    "##########", "##########", "##########", "##########", "##########", "##########", "##########",
    "..........", "##########", "##########", "##########", "##########", "##########", "##########"};

LevelCheckOptions formatOnly() {
    LevelCheckOptions o;
    o.play = false;
    return o;
}

std::vector<std::string> formatErrors(const LevelSource& s) { return LevelChecker::checkRoom(s, formatOnly()).errors; }

bool mentions(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors) {
        if (e.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string shippedFile() {
    std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped room with the given number.
LevelSource shippedRoom(const std::string& id) {
    platform::XmlDocument doc;
    EXPECT_TRUE(doc.parse(shippedFile()));
    for (const platform::XmlNode& node : doc.root().child("levels").children("level")) {
        LevelSource s = LevelSource::fromXml(node);
        if (s.roomID == id) return s;
    }
    ADD_FAILURE() << "no room " << id;
    return {};
}

// Each format fault in a room of its own, with a piece of the error that names it.
TEST(LevelChecker, FindsEachFaultOfForm) {
    struct Case {
        const char* name;
        LevelSource room;
        const char* error;
    };
    auto withRow = [](std::vector<std::string> picture, int y, const char* row) {
        picture[y] = row;
        return picture;
    };
    LevelSource badExitType = roomFrom(OPEN_ROOM);
    badExitType.exitType = "3";
    LevelSource badItem = roomFrom(withRow(OPEN_ROOM, 3, "#...#....#"));
    badItem.itemArray = "1,4,3";
    LevelSource enemyWithoutDirection = roomFrom(OPEN_ROOM);
    enemyWithoutDirection.enemyArray = "1,4,3,1";
    LevelSource gateRow = roomFrom(OPEN_ROOM, "1,2,7,0,1,1");
    LevelSource badDifficulty = roomFrom(OPEN_ROOM);
    badDifficulty.baseDiff = "4";
    LevelSource wrongCode = roomFrom(OPEN_ROOM);
    wrongCode.tileArray.replace(0, 1, "40");
    const Case cases[] = {
        {"open border", roomFrom(withRow(OPEN_ROOM, 3, ".........#")), "border tile (0, 3) is open"},
        {"closed exit edge", roomFrom(withRow(OPEN_ROOM, 7, ".........#")), "edge tile (9, 7) beyond a passage"},
        {"exit on no side edge", roomFrom(OPEN_ROOM, "", "1,7", "5,7"), "does not suit exit type"},
        {"exit type against its place", badExitType, "does not suit exit type 3"},
        {"start on a pit", roomFrom(withRow(OPEN_ROOM, 7, ".o........")), "passage tile (1, 7) is not ground"},
        {"item on a wall", badItem, "item 1 at (4, 3) does not stand on ground"},
        {"enemy without a direction", enemyWithoutDirection, "needs a direction code"},
        {"entrance gate in a row", gateRow, "has a kind that no object row may hold"},
        {"object in the entrance", roomFrom(OPEN_ROOM, "19,2,7,0,1"), "stands in the entrance"},
        {"planks on ground", roomFrom(OPEN_ROOM, "3,4,4,0,1"), "object 3 at (4, 4) covers (4, 4), not a pit"},
        {"an object over a pit", roomFrom(withRow(OPEN_ROOM, 4, "#...o....#"), "19,4,4,0,1"), "covers (4, 4), not ground"},
        {"cannon without a direction", roomFrom(OPEN_ROOM, "24,4,3,0,1"), "needs a direction"},
        {"cannon without a period", roomFrom(OPEN_ROOM, "24,4,3,0,1,1,0,0"), "fires with no period"},
        {"difficulty out of range", badDifficulty, "baseDiff \"4\""},
        {"tile code a file may not hold", wrongCode, "holds 40"},
        {"grid of 13 rows", roomFrom(std::vector<std::string>(OPEN_ROOM.begin(), OPEN_ROOM.end() - 1)), "13 rows"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = formatErrors(c.room);
        EXPECT_TRUE(mentions(errors, c.error)) << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
        for (const std::string& e : errors) EXPECT_EQ(e.rfind("room 7: ", 0), 0u) << e;
    }
    // Every kind a row may hold passes the format checks now that rooms are played.
    // Planks are the floor over a gap, so they stand on a pit.
    EXPECT_TRUE(formatErrors(roomFrom(withRow(OPEN_ROOM, 4, "#...o....#"), "3,4,4,0,1|25,5,3,0,1,0,60,0")).empty());
    LevelSource puck = roomFrom(OPEN_ROOM, "5,5,3,0,1");
    puck.enemyArray = "6,4,4,1|8,1,3,1,1";
    EXPECT_TRUE(formatErrors(puck).empty());
}

TEST(LevelChecker, ProvesACorridorInOneSwipe) {
    const RoomCheckResult r = LevelChecker::checkRoom(roomFrom(CORRIDOR));
    EXPECT_TRUE(r.ok()) << r.errors[0];
    // Three difficulties in four orientations, every one of them one swipe.
    EXPECT_EQ(r.cases.size(), 12u);
    for (const RoomCase& c : r.cases) {
        EXPECT_TRUE(c.solved);
        EXPECT_EQ(c.way.size(), 1u);
    }
    ASSERT_EQ(r.shortestWay.size(), 1u);
    EXPECT_EQ(r.shortestWay[0], (WayStep{0, 1, 0}));
    // From x 54 the centre runs 67, 83, 102, 124, 149, 177, 207, then 30 a frame: it counts as gone
    // when it is half a tile past the visible edge (338), on the 12th step, in the 13th frame.
    EXPECT_EQ(r.shortestFrames, 13);
    EXPECT_EQ(r.fewestSwipes, 1);
    EXPECT_EQ(r.mostSwipes, 1);
    EXPECT_NE(r.summary.find("shortest as written: right (13 frames)"), std::string::npos) << r.summary;
}

TEST(LevelChecker, ASpikyGuacFacingTheEntranceInTheOnlyCorridorLeavesNoWayOut) {
    LevelSource room = shippedRoom("1");
    // As shipped, the one slide right leads out.
    const RoomCase plain = LevelChecker::playCase(room, 1, false, false);
    ASSERT_TRUE(plain.solved) << plain.problem;
    EXPECT_EQ(LevelChecker::describeWay(plain.way), "right");

    // A spiky guac on (4, 7) facing left cannot be squished from the front: the slide ends in it.
    room.enemyArray = "7,4,7,1,-1";
    const RoomCase guarded = LevelChecker::playCase(room, 1, false, false);
    EXPECT_FALSE(guarded.solved);
    const RoomCheckResult r = LevelChecker::checkRoom(room);
    EXPECT_TRUE(mentions(r.errors, "room 1: as written at difficulty 1: no way out found")) << r.summary;
    EXPECT_EQ(r.fewestSwipes, -1);
    EXPECT_NE(std::find(r.kindsUsed.begin(), r.kindsUsed.end(), "enemy 7"), r.kindsUsed.end());
}

TEST(LevelChecker, ChoicesAfterEveryExit) {
    LevelSource first = roomFrom(OPEN_ROOM, "", "1,7", "8,7", "1");
    first.special = "2";
    LevelSource second = roomFrom(OPEN_ROOM, "", "1,7", "8,7", "2");
    second.special = "3";
    LevelSource normal = roomFrom(OPEN_ROOM, "", "1,7", "8,7", "3");
    LevelSource otherNormal = roomFrom(OPEN_ROOM, "", "1,7", "8,7", "4");
    LevelSource treasure = roomFrom(OPEN_ROOM, "", "1,7", "8,7", "5");
    treasure.special = "1";

    std::vector<std::string> errors;
    LevelChecker::checkChoices({first, second, normal, otherNormal, treasure}, errors);
    EXPECT_TRUE(errors.empty()) << errors[0];

    // With one normal room, nothing but itself could follow it.
    errors.clear();
    LevelChecker::checkChoices({first, second, normal, treasure}, errors);
    EXPECT_TRUE(mentions(errors, "room 3: after its exit of type 2 no other normal room can come at difficulty 1"));

    // A normal room of difficulty 2 only does not serve the run's first rooms.
    errors.clear();
    otherNormal.baseDiff = "2";
    normal.baseDiff = "2";
    LevelChecker::checkChoices({first, second, normal, otherNormal, treasure}, errors);
    EXPECT_TRUE(mentions(errors, "no normal room with start type 2 and difficulty 1"));

    // No first training room; two rooms with one number.
    errors.clear();
    LevelChecker::checkChoices({second, normal, normal, treasure}, errors);
    EXPECT_TRUE(mentions(errors, "no first training room"));
    EXPECT_TRUE(mentions(errors, "room 3: its number is used twice"));
}

TEST(LevelChecker, UnreadableFiles) {
    EXPECT_TRUE(mentions(LevelChecker::checkFile("<response><levels>").errors, "not well-formed"));
    EXPECT_TRUE(mentions(LevelChecker::checkFile("<response><levels/></response>").errors, "holds no level"));
    EXPECT_TRUE(mentions(LevelChecker::checkFile("<other/>").errors, "root element"));
}

}  // namespace
}  // namespace bunyard
