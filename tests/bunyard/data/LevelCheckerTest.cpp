// The level checker: the shipped level file passes it, and each kind of fault it exists to find
// is found in a small room that has just that fault.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "bunyard/data/LevelChecker.h"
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

std::vector<std::string> checkOne(const LevelSource& s) {
    std::vector<std::string> errors;
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
    LevelChecker::checkRoom(s, errors);
    tarnwick::Tracer::reset();
    return errors;
}

bool mentions(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors) {
        if (e.find(text) != std::string::npos) return true;
    }
    return false;
}

RoomSolution solveAsWritten(const LevelSource& s, int difficulty = 1) {
    LevelData room(nullptr);
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
    room.populateData(s, false, false, 0);
    RoomSolution solution = LevelChecker::solve(room, difficulty);
    tarnwick::Tracer::reset();
    return solution;
}

TEST(LevelChecker, ShippedLevelFileIsFitToShip) {
    std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const LevelCheckReport report = LevelChecker::checkFile(text.str());
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    EXPECT_GE(report.roomCount, 40);

    // Every path of a run has its rooms: both training kinds, treasure rooms after every exit
    // type, and normal rooms for every entrance type at every difficulty, leaving every way.
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.parse(text.str()));
    std::set<std::string> have;
    for (const platform::XmlNode& node : doc.root().child("levels").children("level")) {
        const LevelSource s = LevelSource::fromXml(node);
        LevelData room(nullptr);
        tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
        room.populateData(s, false, false, 0);
        tarnwick::Tracer::reset();
        const TilePoint e = room.exitPoint;
        const char* way = e.x <= 1 ? "left" : e.x >= 8 ? "right" : e.y <= 1 ? "up" : "down";
        have.insert("kind " + s.special);
        have.insert("kind " + s.special + " start " + s.startType);
        have.insert("kind " + s.special + " start " + s.startType + " difficulty " + s.baseDiff);
        have.insert("kind " + s.special + " start " + s.startType + " exit " + s.exitType);
        have.insert("kind " + s.special + " start " + s.startType + " leaves " + way);
    }
    for (const char* kind : {"kind 2", "kind 3", "kind 1 start 1", "kind 1 start 2", "kind 1 start 3"}) {
        EXPECT_TRUE(have.count(kind)) << kind;
    }
    for (const std::string start : {"1", "2", "3"}) {
        for (const std::string d : {"1", "2", "3"}) {
            EXPECT_TRUE(have.count("kind 0 start " + start + " difficulty " + d)) << start << " " << d;
            EXPECT_TRUE(have.count("kind 0 start " + start + " exit " + d)) << start << " exit " << d;
        }
        for (const std::string way : {"left", "right", "up", "down"}) {
            EXPECT_TRUE(have.count("kind 0 start " + start + " leaves " + way)) << start << " " << way;
        }
    }
}

TEST(LevelChecker, ACorridorPassesAndIsSolvedInOneSlide) {
    EXPECT_TRUE(checkOne(roomFrom(CORRIDOR)).empty());
    const RoomSolution solution = solveAsWritten(roomFrom(CORRIDOR));
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(solution.slides, 1);
    EXPECT_EQ(solution.steps[0], (TilePoint{1, 0}));
    // From x 54 the centre runs 67, 83, 102, 124, 149, 177, 207, then 30 a frame: past the
    // grid's right edge (360) on the 13th frame.
    EXPECT_EQ(solution.frames, 13);
}

TEST(LevelChecker, AnOpenRoomLosesItsExit) {
    // Once off row 7 nothing stops the slider in it again: every other place is a dead end.
    const std::vector<std::string> errors = checkOne(roomFrom(OPEN_ROOM));
    EXPECT_TRUE(mentions(errors, "as written at difficulty 1: from (1, 1) the exit can no longer be reached"));
}

// Each fault in a room of its own, with a piece of the error that names it.
TEST(LevelChecker, FindsEachFault) {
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
    LevelSource crawlerAndBouncer = roomFrom(OPEN_ROOM, "5,5,3,0,1");
    crawlerAndBouncer.enemyArray = "8,1,3,1,1";
    LevelSource badDifficulty = roomFrom(OPEN_ROOM);
    badDifficulty.baseDiff = "4";
    LevelSource wrongCode = roomFrom(OPEN_ROOM);
    wrongCode.tileArray.replace(0, 1, "40");
    const Case cases[] = {
        {"open border", roomFrom(withRow(OPEN_ROOM, 3, ".........#")), "border tile (0, 3) is open"},
        {"closed exit edge", roomFrom(withRow(OPEN_ROOM, 7, ".........#")), "edge tile (9, 7) beyond a passage"},
        {"exit on no side edge", roomFrom(OPEN_ROOM, "", "1,7", "5,7"), "does not suit exit type"},
        {"exit type against its place", badExitType, "does not suit exit type 3"},
        {"pit across the way", roomFrom(withRow(OPEN_ROOM, 7, "....o....."), "", "1,7", "8,7"),
         "no slides lead out through the exit"},
        {"start on a pit", roomFrom(withRow(OPEN_ROOM, 7, ".o........")), "passage tile (1, 7) is not ground"},
        {"item on a wall", badItem, "item 1 at (4, 3) does not stand on ground"},
        {"enemy without a direction", enemyWithoutDirection, "needs a direction code"},
        {"object the checker cannot prove", roomFrom(OPEN_ROOM, "3,4,4,0,1"), "cannot prove"},
        {"entrance gate in a row", gateRow, "has a kind that no object row may hold"},
        {"object in the entrance", roomFrom(OPEN_ROOM, "19,2,7,0,1"), "stands in the entrance"},
        {"wall crawler beside a bouncer", crawlerAndBouncer, "shares the room with a corner bouncer"},
        {"cannon firing out", roomFrom(OPEN_ROOM, "24,4,7,0,1,1,60,0"), "fires out of the room"},
        {"cannon without a direction", roomFrom(OPEN_ROOM, "24,4,3,0,1"), "needs a direction"},
        {"difficulty out of range", badDifficulty, "baseDiff \"4\""},
        {"tile code a file may not hold", wrongCode, "holds 40"},
        {"grid of 13 rows", roomFrom(std::vector<std::string>(OPEN_ROOM.begin(), OPEN_ROOM.end() - 1)), "13 rows"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = checkOne(c.room);
        EXPECT_TRUE(mentions(errors, c.error)) << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
        for (const std::string& e : errors) EXPECT_EQ(e.rfind("room 7: ", 0), 0u) << e;
    }
}

// A corridor up the left side that a ramp lets the slider into and not out of.
TEST(LevelChecker, FindsAPlaceFromWhichTheExitIsLost) {
    std::vector<std::string> picture = CORRIDOR;
    for (int y = 1; y <= 6; ++y) picture[y] = "#.########";
    const LevelSource room = roomFrom(picture, "12,1,6,0,1");  // blocks movers going down
    const std::vector<std::string> errors = checkOne(room);
    EXPECT_TRUE(mentions(errors, "as written at difficulty 1: from (1, 1) the exit can no longer be reached"));
    EXPECT_TRUE(mentions(errors, "as written at difficulty 1: from (1, 5) the exit can no longer be reached"));
    // Mirrored, the same pocket lies on the other side.
    EXPECT_TRUE(mentions(errors, "mirrored left-right at difficulty 1: from (8, 1) the exit can no longer be reached"));
    // Without the ramp the pocket is a way back like any other.
    EXPECT_TRUE(checkOne(roomFrom(picture)).empty());
}

TEST(LevelChecker, ModelsThePiecesThatChangeSlides) {
    // Row 7 from the entrance to column 5, column 5 down to row 12, row 12 on to the exit.
    std::vector<std::string> bend = CORRIDOR;
    bend[7] = "......####";
    for (int y = 8; y <= 11; ++y) bend[y] = "#####.####";
    bend[12] = "#####.....";
    std::vector<std::string> switchRoom = CORRIDOR;
    for (int y = 4; y <= 6; ++y) switchRoom[y] = "#.########";
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        const char* objects;
        const char* exit;
        std::vector<TilePoint> stops;  // where the fastest way rests before leaving
    };
    const Case cases[] = {
        // Bubblegum at (4, 7) stops the slide on it; the next slide goes on out.
        {"bubblegum", CORRIDOR, "19,4,7,0,1", "8,7", {{4, 7}}},
        // The top-right bouncer turns a slider going right downward, to the end of column 5.
        {"corner bouncer", bend, "6,5,7,0,1", "8,12", {{5, 12}}},
        // And a bottom-left one at the bend below turns it on to the exit in the same slide.
        {"two corner bouncers", bend, "6,5,7,0,1|7,5,12,0,1", "8,12", {}},
        // The spade block stands raised at first and lowers at the first turn.
        {"spade block", CORRIDOR, "15,6,7,0,1", "8,7", {{5, 7}}},
        // A raised club block bars row 7 until the switch at (1, 4) is bumped from below.
        {"club switch", switchRoom, "29,6,7,0,1,1|30,1,4,0,1", "8,7", {{1, 5}, {1, 7}}},
        // A one-way ramp that blocks movers going left lets the slider through.
        {"one-way ramp", CORRIDOR, "10,5,7,0,1", "8,7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSource room = roomFrom(c.picture, c.objects, "1,7", c.exit);
        if (std::string(c.exit) == "8,12") room.exitType = "1";
        const std::vector<std::string> errors = checkOne(room);
        EXPECT_TRUE(errors.empty()) << errors[0];
        const RoomSolution solution = solveAsWritten(room);
        ASSERT_TRUE(solution.solved);
        EXPECT_EQ(solution.stops, c.stops);
    }
    // The ramp turned the other way bars the only way out.
    EXPECT_TRUE(mentions(checkOne(roomFrom(CORRIDOR, "11,5,7,0,1")), "no slides lead out through the exit"));
}

TEST(LevelChecker, PiecesCountFromTheirMinimumDifficulty) {
    // Bubblegum from difficulty 2 only: at difficulty 1 the first slide goes straight out.
    const LevelSource room = roomFrom(CORRIDOR, "19,4,7,0,2");
    EXPECT_EQ(solveAsWritten(room, 1).slides, 1);
    EXPECT_EQ(solveAsWritten(room, 2).slides, 2);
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
