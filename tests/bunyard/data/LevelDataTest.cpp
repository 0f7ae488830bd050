// Filling a room's record from the level file: parsing, the time-limit rule, the entrance
// block, the repairs of data outside the format, the mirroring and the fixed layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bunyard/data/LevelData.h"
#include "platform/Xml.h"
#include "support/LogCapture.h"

namespace bunyard {
namespace {

// An open room: walls around, row 7 open at both ends.
const char* const OPEN_GRID =
    "2,2,2,2,2,2,2,2,2,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|,,,,,,,,,|"
    "2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,2,2,2,2,2,2,2,2,2";

// The baseline that the other tests change one field at a time. Its three row lists stay empty,
// and filling from it raises no load issue, so an issue seen in a test comes from that test's own
// change.
LevelSource openRoom() {
    LevelSource s;
    s.roomID = "101";
    s.tileArray = OPEN_GRID;
    s.startPoint = "1,7";
    s.exitPoint = "8,7";
    s.startType = "2";
    s.exitType = "2";
    s.timeLimit = "0";
    s.baseDiff = "1";
    s.special = "0";
    return s;
}

// Builds a record with a null hub and returns it by value. A new record per call means that no
// row, flip flag or load issue carries over from one case to the next.
LevelData filled(const LevelSource& s, bool flipX = false, bool flipY = false, double todayRooms = 0) {
    LevelData data(nullptr);
    data.populateData(s, flipX, flipY, todayRooms);
    return data;
}

// Takes the XML route into the record, where most other tests hand over a LevelSource. The event
// list holds plain words and still leaves no load issue.
TEST(LevelData, ParsesALevelElement) {
    const std::string xml =
        "<response><success>1</success><levels><level><roomID>101</roomID>"
        "<tileArray>" + std::string(OPEN_GRID) + "</tileArray>"
        "<itemArray>1,4,7|2,5,7|0,6,3</itemArray><enemyArray>3,5,3,1|1,3,10,2,1</enemyArray>"
        "<objectArray>24,7,2,0,3,2,60,0</objectArray><eventArray>anything</eventArray>"
        "<startPoint>1,7</startPoint><exitPoint>8,7</exitPoint><startType>2</startType><exitType>3</exitType>"
        "<timeLimit>45</timeLimit><baseDiff>1</baseDiff><special>0</special></level></levels></response>";
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.parse(xml));
    LevelData data(nullptr);
    // Passes the level element itself, two steps below the root, with neither flip flags nor a
    // count of today's rooms.
    data.populateData(doc.root().child("levels").child("level"));

    EXPECT_EQ(data.roomID, 101);
    ASSERT_EQ(data.tileArray.size(), 14u);
    EXPECT_EQ(data.tileArray[0], std::vector<int>(10, 2));
    // Row 7 is nine commas in the text, which split into ten empty cells, and each of them reads
    // as 0.
    EXPECT_EQ(data.tileArray[7], std::vector<int>(10, 0));
    EXPECT_EQ(data.tileArray[3], (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    // A row of kind 0 is kept in the list like the others and raises no issue. Kind 6, one above
    // the highest accepted item kind, is dropped in the malformed cases below.
    EXPECT_EQ(data.itemArray, (std::vector<ItemRow>{{1, 4, 7}, {2, 5, 7}, {0, 6, 3}}));
    // Rows of one list may differ in length: the fifth enemy field, the direction, is optional and
    // is not padded when absent.
    EXPECT_EQ(data.enemyArray, (std::vector<EnemyRow>{{3, 5, 3, 1}, {1, 3, 10, 2, 1}}));
    EXPECT_EQ(data.objectArray, (std::vector<ObjectRow>{{24, 7, 2, 0, 3, 2, 60, 0}}));
    EXPECT_EQ(data.startPoint, (TilePoint{1, 7}));
    EXPECT_EQ(data.exitPoint, (TilePoint{8, 7}));
    EXPECT_EQ(data.startType, 2);
    EXPECT_EQ(data.exitType, 3);
    EXPECT_EQ(data.timeLimit, 45);
    EXPECT_FALSE(data.flipX);
    EXPECT_FALSE(data.flipY);
    EXPECT_TRUE(data.loadIssues.empty());
}

TEST(LevelData, TimeLimitRule) {
    struct Case {
        const char* file;
        double todayRooms;
        int expected;
    };
    // A file value of 0 or less gives 30 seconds. Each room of today beyond the twentieth takes
    // one second off, down to a floor of 10. With 0 in the file and 25 rooms, 30 - (25 - 20) = 25;
    // with 12 and 25 rooms, 12 - 5 = 7 is raised to 10; with 45 and 30 rooms, 45 - 10 = 35.
    const Case cases[] = {
        {"0", 0, 30},  {"0", 20, 30},  {"0", 21, 29}, {"0", 25, 25}, {"12", 25, 10}, {"10", 0, 10},
        {"-5", 0, 30}, {"", 0, 30},    {"45", 0, 45}, {"45", 30, 35}, {"0", 60, 10},
        {"fast", 0, 30},  // not a number counts as 0
    };
    for (const Case& c : cases) {
        LevelSource s = openRoom();
        s.timeLimit = c.file;
        // A failing case prints its own inputs, since the line number is the same for the whole
        // table.
        EXPECT_EQ(filled(s, false, false, c.todayRooms).timeLimit, c.expected)
            << "\"" << c.file << "\" at todayRooms " << c.todayRooms;
    }
}

TEST(LevelData, ShortRowsAndEmptyCellsReadAsGround) {
    LevelSource s = openRoom();
    std::vector<std::string> rows = LevelSource::split(OPEN_GRID, '|');
    // Three cells with an empty one in the middle, so one row covers both an empty cell and seven
    // absent ones.
    rows[4] = "2,,2";
    s.tileArray.clear();
    // Puts the separator before each row but the first. A trailing bar would add a fifteenth,
    // empty row and with it a second issue.
    for (size_t i = 0; i < rows.size(); ++i) s.tileArray += (i ? "|" : "") + rows[i];
    LevelData data = filled(s);
    // Cells keep their place from the left, and the missing columns 3 to 9 are filled with 0, not
    // with wall.
    EXPECT_EQ(data.tileArray[4], (std::vector<int>{2, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.loadIssues.size(), 1u);  // the short row is noted
}

TEST(LevelData, EmptyListsGiveNoRows) {
    LevelSource s = openRoom();
    s.itemArray = "";
    // A list of blanks counts as empty, not as one row with too few fields, which would be
    // reported.
    s.enemyArray = "  ";
    LevelData data = filled(s);
    EXPECT_TRUE(data.itemArray.empty());
    EXPECT_TRUE(data.enemyArray.empty());
    EXPECT_TRUE(data.objectArray.empty());
    EXPECT_TRUE(data.loadIssues.empty());
}

// The fourth enemy field tells an empty text from an unreadable one: empty becomes 0, other text
// becomes NaN. Both rows stay in the list and neither is reported, unlike a row that lacks the
// field altogether.
TEST(LevelData, EmptyMinimumDifficultyStaysAndNonNumbersStayUnread) {
    LevelSource s = openRoom();
    s.enemyArray = "3,5,3,|3,5,4,abc|1,3,10,2,1";
    LevelData data = filled(s);
    ASSERT_EQ(data.enemyArray.size(), 3u);
    // The trailing comma in "3,5,3," is what makes the fourth field exist. Without it the row has
    // three fields and is dropped.
    EXPECT_EQ(data.enemyArray[0][3], 0);  // placed at every difficulty
    // NaN is unequal to itself, so the field has to be tested with isnan. Any ordered comparison
    // of a difficulty with it is false.
    EXPECT_TRUE(std::isnan(data.enemyArray[1][3]));  // never placed
    EXPECT_TRUE(data.loadIssues.empty());
}

// Every way a level can stand outside the format, with what the record holds afterwards.
TEST(LevelData, MalformedDataIsRepairedAndReported) {
    // The change and check fields are plain function pointers, so the lambdas in the table cannot
    // capture anything. Each works on the source or the record passed to it.
    struct Case {
        const char* name;
        void (*change)(LevelSource&);
        void (*check)(const LevelData&);
    };
    // Bad rows are dropped one by one, and several cases put a good row beside them to show that
    // it survives. A bad start point falls back to 1,7 and a bad exit point to 8,7, which are also
    // the baseline's points. The exit cases with 4.5,1 and 4, show that no half-read value is
    // kept.
    const Case cases[] = {
        {"item row with too few fields", [](LevelSource& s) { s.itemArray = "1,4,7|2,5"; },
         [](const LevelData& d) { EXPECT_EQ(d.itemArray, (std::vector<ItemRow>{{1, 4, 7}})); }},
        {"enemy row without a minimum difficulty", [](LevelSource& s) { s.enemyArray = "3,5,3|3,5,4,1"; },
         [](const LevelData& d) { EXPECT_EQ(d.enemyArray, (std::vector<EnemyRow>{{3, 5, 4, 1}})); }},
        {"object row of four fields", [](LevelSource& s) { s.objectArray = "9,5,5,0"; },
         [](const LevelData& d) { EXPECT_TRUE(d.objectArray.empty()); }},
        {"empty trailing row", [](LevelSource& s) { s.itemArray = "1,4,7|"; },
         [](const LevelData& d) { EXPECT_EQ(d.itemArray, (std::vector<ItemRow>{{1, 4, 7}})); }},
        {"empty row inside a list", [](LevelSource& s) { s.objectArray = "9,5,5,0,1||9,4,4,0,1"; },
         [](const LevelData& d) { EXPECT_EQ(d.objectArray.size(), 2u); }},
        {"item kind 6", [](LevelSource& s) { s.itemArray = "6,4,7|5,4,8"; },
         [](const LevelData& d) { EXPECT_EQ(d.itemArray, (std::vector<ItemRow>{{5, 4, 8}})); }},
        {"enemy kind 9", [](LevelSource& s) { s.enemyArray = "9,4,7,1"; },
         [](const LevelData& d) { EXPECT_TRUE(d.enemyArray.empty()); }},
        {"negative object kind", [](LevelSource& s) { s.objectArray = "-3,4,7,0,1"; },
         [](const LevelData& d) { EXPECT_TRUE(d.objectArray.empty()); }},
        {"object kind 32", [](LevelSource& s) { s.objectArray = "32,4,7,0,1"; },
         [](const LevelData& d) { EXPECT_TRUE(d.objectArray.empty()); }},
        {"object kinds 1, 2 and 23",
         [](LevelSource& s) { s.objectArray = "1,2,7,0,1,1|2,4,1,0,1,0|23,4,4,0,1,1,0,4|3,4,4,0,1"; },
         [](const LevelData& d) { EXPECT_EQ(d.objectArray, (std::vector<ObjectRow>{{3, 4, 4, 0, 1}})); }},
        {"kind that is not a whole number", [](LevelSource& s) { s.enemyArray = "1.5,4,7,1|x,4,7,1"; },
         [](const LevelData& d) { EXPECT_TRUE(d.enemyArray.empty()); }},
        {"row off the grid", [](LevelSource& s) { s.itemArray = "1,10,7|1,4,14|1,-1,3|1,4,x|1,4,7"; },
         [](const LevelData& d) { EXPECT_EQ(d.itemArray, (std::vector<ItemRow>{{1, 4, 7}})); }},
        {"grid of 13 rows",
         [](LevelSource& s) { s.tileArray = s.tileArray.substr(0, s.tileArray.rfind('|')); },
         [](const LevelData& d) {
             // Cutting at the last bar removes the bottom row. The repair puts a full row of 2 in
             // its place, so the room stays closed below, whereas missing cells within a row
             // become 0.
             ASSERT_EQ(d.tileArray.size(), 14u);
             EXPECT_EQ(d.tileArray[13], std::vector<int>(10, 2));
         }},
        {"grid of 15 rows", [](LevelSource& s) { s.tileArray += "|1,1,1,1,1,1,1,1,1,1"; },
         [](const LevelData& d) {
             // The surplus row is made of 1s, so a last row of 2s proves that the extra one was
             // dropped and did not replace the real bottom row.
             ASSERT_EQ(d.tileArray.size(), 14u);
             EXPECT_EQ(d.tileArray[13], std::vector<int>(10, 2));
         }},
        {"row of 11 cells", [](LevelSource& s) { s.tileArray = "2,2,2,2,2,2,2,2,2,2,1" + s.tileArray.substr(19); },
         [](const LevelData& d) { EXPECT_EQ(d.tileArray[0], std::vector<int>(10, 2)); }},
        {"cell that is no number", [](LevelSource& s) { s.tileArray = "2,wall" + s.tileArray.substr(3); },
         [](const LevelData& d) {
             // Unreadable text is stored as -1, which stays distinct from the 0 of an empty cell
             // and does not count as solid.
             EXPECT_EQ(d.tileArray[0][1], -1);
             EXPECT_FALSE(d.isSolid(1, 0, 0, -1));
         }},
        {"start point of one number", [](LevelSource& s) { s.startPoint = "1"; },
         [](const LevelData& d) { EXPECT_EQ(d.startPoint, (TilePoint{1, 7})); }},
        {"start point off the grid", [](LevelSource& s) { s.startPoint = "12,7"; },
         [](const LevelData& d) { EXPECT_EQ(d.startPoint, (TilePoint{1, 7})); }},
        {"exit point of three numbers", [](LevelSource& s) { s.exitPoint = "8,7,1"; },
         [](const LevelData& d) { EXPECT_EQ(d.exitPoint, (TilePoint{8, 7})); }},
        {"exit point with a fraction", [](LevelSource& s) { s.exitPoint = "4.5,1"; },
         [](const LevelData& d) { EXPECT_EQ(d.exitPoint, (TilePoint{8, 7})); }},
        {"exit point with an empty number", [](LevelSource& s) { s.exitPoint = "4,"; },
         [](const LevelData& d) { EXPECT_EQ(d.exitPoint, (TilePoint{8, 7})); }},
        {"start type that is no number", [](LevelSource& s) { s.startType = "side"; },
         [](const LevelData& d) { EXPECT_EQ(d.startType, 0); }},
        {"time limit that is no number", [](LevelSource& s) { s.timeLimit = "NaN"; },
         [](const LevelData& d) { EXPECT_EQ(d.timeLimit, 30); }},
        {"missing element",
         [](LevelSource& s) {
             // An empty list alone is valid and silent. The entry in the missing list is what
             // makes this case report an issue, so the test adds it by hand.
             s.objectArray.clear();
             s.missing.push_back("objectArray");
         },
         [](const LevelData& d) { EXPECT_TRUE(d.objectArray.empty()); }},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSource s = openRoom();
        c.change(s);
        // The capture lives through the whole loop, so lines of earlier cases must go before the
        // fill or they would be counted again.
        capture.lines.clear();
        LevelData data = filled(s);
        EXPECT_FALSE(data.loadIssues.empty());
        // Each repair is logged as an error, naming the room.
        size_t errors = 0;
        // Calling rfind with position 0 tests for a prefix without searching the rest of the line.
        // The prefix 3: marks the error level.
        for (const std::string& line : capture.lines) errors += line.rfind("3:", 0) == 0 && line.find("Level 101: ") != std::string::npos;
        // One error line per issue: a repair that is logged but not recorded, or recorded but not
        // logged, fails here.
        EXPECT_EQ(errors, data.loadIssues.size());
        // A fatal assertion inside a check leaves that lambda and not this test, so the grid size
        // is asserted once more below.
        c.check(data);
        // Whatever came in, the grid is 14 rows of 10 and both points lie in it.
        ASSERT_EQ(data.tileArray.size(), 14u);
        for (const auto& row : data.tileArray) EXPECT_EQ(row.size(), 10u);
        EXPECT_TRUE(data.isInGrid(data.startPoint.x, data.startPoint.y));
        EXPECT_TRUE(data.isInGrid(data.exitPoint.x, data.exitPoint.y));
    }
}

TEST(LevelData, LogsItsCreation) {
    LogCapture capture;
    // The returned record is dropped at once, as the test looks at the log alone. The two flags
    // differ so that swapped ones would show in the text.
    filled(openRoom(), true, false);
    const std::vector<std::string>& lines = capture.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Level Data Created (Flip X/Y: true/false)");
    // Mirrored left-right, row 3 is shown before and after.
    ASSERT_GE(lines.size(), 4u);
    // Counted from the end, because other lines may come before. The size check above matters:
    // with fewer than four lines the unsigned subtraction would wrap round to a huge index.
    EXPECT_EQ(lines[lines.size() - 4], "FLIP X:");
    EXPECT_EQ(lines[lines.size() - 3], "Orig: 2,0,0,0,0,0,0,0,0,2");
}

// The extreme case of missing data: the element parses but has nothing inside, and the fill must
// still end in a usable record.
TEST(LevelData, XmlElementWithoutChildrenReadsAsAnEmptyRoom) {
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.parse("<level/>"));
    LevelData data(nullptr);
    data.populateData(doc.root());
    EXPECT_EQ(data.tileArray.size(), 14u);
    // The absent time limit reads as an empty text, which counts as 0 and so gives the default of
    // 30.
    EXPECT_EQ(data.timeLimit, 30);
    // A lower bound, so further issues for the same empty room do not break the test.
    EXPECT_GE(data.loadIssues.size(), 12u);  // each missing element, the grid, both points
}

TEST(LevelData, BlockEntranceWallsTheEdgeBeyondTheStart) {
    struct Case {
        TilePoint start;
        TilePoint walled;  // {-1, -1}: nothing
    };
    // The wall goes on the border cell next to a start that stands one step inside: x 1 gives
    // column 0, x 8 column 9, y 1 row 0, y 12 row 13. For the start 1,1 both x and y match, and
    // the side wins. A start further in, such as 4,6, changes nothing.
    const Case cases[] = {
        {{1, 7}, {0, 7}}, {{8, 7}, {9, 7}}, {{5, 1}, {5, 0}}, {{5, 12}, {5, 13}},
        {{1, 1}, {0, 1}},  // a corner start is a side entrance
        {{4, 6}, {-1, -1}},
    };
    for (const Case& c : cases) {
        LevelData data(nullptr);
        // The grid is set up by hand without a fill, so the one changed cell is the work of the
        // call under test.
        data.tileArray.assign(14, std::vector<int>(10, 0));
        data.startPoint = c.start;
        data.blockEntrance();
        TileGrid expected(14, std::vector<int>(10, 0));
        // Points are x then y but the grid is indexed row first. The test of x comes before the
        // indexing, since -1 is no valid index.
        if (c.walled.x >= 0) expected[c.walled.y][c.walled.x] = 998;
        EXPECT_EQ(data.tileArray, expected) << c.start.x << "," << c.start.y;
    }
}

TEST(LevelData, DestroyEmptiesTheRecord) {
    LevelSource s = openRoom();
    s.itemArray = "1,4,7";
    LevelData data = filled(s);
    data.destroy();
    EXPECT_TRUE(data.tileArray.empty());
    EXPECT_TRUE(data.itemArray.empty());
    // Cell 0,0 was wall before. With no grid left, the question must be answered with false and
    // not by reading an empty vector.
    EXPECT_FALSE(data.isSolid(0, 0, 1, 0));
}

// ---- Mirroring -------------------------------------------------------------------------------

TEST(LevelData, MirrorsPointsAndEnemyRows) {
    // Enemy rows hold kind, x, y, minimum difficulty and, optionally, a direction.
    struct Case {
        bool flipX, flipY;
        TilePoint start;
        TilePoint mirroredStart;
        EnemyRow enemy;
        EnemyRow mirroredEnemy;
    };
    // Mirroring maps x to 9 - x and y to 13 - y, so start 8,1 flipped both ways lands on 1,12.
    // Kinds 4 and 5 swap on each flip, and two flips cancel out. A direction of 1 or -1 changes
    // sign with the left-right flip, one of 2 or -2 with the top-bottom flip.
    const Case cases[] = {
        {true, false, {1, 7}, {8, 7}, {4, 2, 3, 1, 1}, {5, 7, 3, 1, -1}},
        {true, true, {8, 1}, {1, 12}, {4, 2, 3, 1, 1}, {4, 7, 10, 1, -1}},
        {false, true, {1, 7}, {1, 6}, {1, 2, 3, 1, 2}, {1, 2, 10, 1, -2}},
        {false, true, {8, 1}, {8, 12}, {5, 2, 3, 1, 1}, {4, 2, 10, 1, 1}},
        {true, false, {4, 12}, {5, 12}, {2, 3, 3, 1, 2}, {2, 6, 3, 1, 2}},
        {false, false, {1, 7}, {1, 7}, {4, 2, 3, 1, 1}, {4, 2, 3, 1, 1}},
        {true, true, {1, 7}, {8, 6}, {3, 5, 5, 1}, {3, 4, 8, 1}},  // no direction field
    };
    for (const Case& c : cases) {
        LevelSource s = openRoom();
        s.startPoint = std::to_string(c.start.x) + "," + std::to_string(c.start.y);
        s.enemyArray.clear();
        for (size_t i = 0; i < c.enemy.size(); ++i) {
            if (i) s.enemyArray.push_back(',');
            // The fields are floating-point, and to_string would write 4 as 4.000000. The cast
            // gives the text a level file would hold.
            s.enemyArray.append(std::to_string(static_cast<int>(c.enemy[i])));
        }
        LevelData data = filled(s, c.flipX, c.flipY);
        EXPECT_EQ(data.startPoint, c.mirroredStart) << c.flipX << c.flipY;
        // Fatal, because the next line reads the first row.
        ASSERT_EQ(data.enemyArray.size(), 1u);
        EXPECT_EQ(data.enemyArray[0], c.mirroredEnemy) << c.flipX << c.flipY;
    }
}

TEST(LevelData, MirrorsObjectKindsAndAnchors) {
    // The row is given as file text and compared as numbers, so each case passes through parsing
    // as well as mirroring.
    struct Case {
        const char* row;
        bool flipX, flipY;
        ObjectRow expected;
    };
    // Kinds 5 to 8 swap as 5-6 and 7-8 left-right and as 5-7 and 6-8 top-bottom, so 5 flipped both
    // ways becomes 8. Kinds 10 and 11 swap left-right, 12 and 13 top-bottom. Kinds 20, 22 and 31
    // move one column further: x 3 becomes 9 - 3 - 1 = 5. Kinds 21 and 22 do the same in rows: y 5
    // becomes 13 - 5 - 1 = 7. The sixth field turns like an enemy direction for kinds 24 and 27,
    // but not for 25.
    const Case cases[] = {
        {"5,2,2,0,1", true, true, {8, 7, 11, 0, 1}},
        {"6,2,2,0,1", true, true, {7, 7, 11, 0, 1}},
        {"5,2,2,0,1", true, false, {6, 7, 2, 0, 1}},
        {"7,2,2,0,1", true, false, {8, 7, 2, 0, 1}},
        {"5,2,2,0,1", false, true, {7, 2, 11, 0, 1}},
        {"6,2,2,0,1", false, true, {8, 2, 11, 0, 1}},
        {"10,3,3,0,1", true, false, {11, 6, 3, 0, 1}},
        {"10,3,3,0,1", false, true, {10, 3, 10, 0, 1}},
        {"12,3,3,0,1", false, true, {13, 3, 10, 0, 1}},
        {"13,3,3,0,1", true, true, {12, 6, 10, 0, 1}},
        {"11,3,3,0,1", true, true, {10, 6, 10, 0, 1}},
        {"20,3,5,0,1", true, false, {20, 5, 5, 0, 1}},
        {"20,3,5,0,1", false, true, {20, 3, 8, 0, 1}},
        {"21,3,5,0,1", false, true, {21, 3, 7, 0, 1}},
        {"21,3,5,0,1", true, false, {21, 6, 5, 0, 1}},
        {"22,3,5,0,1", true, true, {22, 5, 7, 0, 1}},
        {"31,2,4,0,1", true, false, {31, 6, 4, 0, 1}},
        {"24,4,7,0,1,2,60,0", true, false, {24, 5, 7, 0, 1, 2, 60, 0}},
        {"24,4,7,0,1,1,60,0", false, true, {24, 4, 6, 0, 1, 1, 60, 0}},
        {"24,4,7,0,1,1,60,0", true, false, {24, 5, 7, 0, 1, -1, 60, 0}},
        {"27,4,7,0,1,-2,60,0,1", true, true, {27, 5, 6, 0, 1, 2, 60, 0, 1}},
        {"25,4,7,0,1,1,60,0", true, false, {25, 5, 7, 0, 1, 1, 60, 0}},
        {"24,4,7,0,1", true, true, {24, 5, 6, 0, 1}},
        {"9,4,7,0,1", true, true, {9, 5, 6, 0, 1}},
    };
    for (const Case& c : cases) {
        LevelSource s = openRoom();
        s.objectArray = c.row;
        LevelData data = filled(s, c.flipX, c.flipY);
        // Checked before the row is read, since a row that was rejected in parsing would leave the
        // list empty.
        ASSERT_EQ(data.objectArray.size(), 1u) << c.row;
        EXPECT_EQ(data.objectArray[0], c.expected) << c.row << " flips " << c.flipX << c.flipY;
    }
}

TEST(LevelData, MirrorsTheGridAndItems) {
    LevelSource s = openRoom();
    // The first 20 characters are the top row and its bar. Ten different values in their place
    // make any wrong cell order visible, which the symmetric walls would hide.
    s.tileArray = "1,2,3,4,5,6,7,8,9,10|" + std::string(OPEN_GRID).substr(20);
    s.itemArray = "1,2,3,9";
    LevelData both = filled(s, true, true);
    // The top row ends up as the bottom one, with its cells reversed as well.
    EXPECT_EQ(both.tileArray[13], (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // 2,3 becomes 9 - 2 = 7 and 13 - 3 = 10, while the extra fourth field passes through
    // untouched.
    EXPECT_EQ(both.itemArray, (std::vector<ItemRow>{{1, 7, 10, 9}}));
    LevelData onlyY = filled(s, false, true);
    EXPECT_EQ(onlyY.tileArray[13], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(onlyY.flipY);
}

TEST(LevelData, MirroringTwiceRestoresTheRecord) {
    LevelSource s = openRoom();
    // Lopsided on purpose: the 1s and the 3 have no partner on the other side, so a second
    // mirroring that did nothing would be noticed.
    s.tileArray = "2,2,2,2,2,2,2,2,2,2|2,1,,,,,,,,2|2,,,3,,,,,,2|2,,,,,,,,,2|2,,,,1,1,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|"
                  ",,,,,,,,,|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,,,,,,,,,2|2,2,2,2,2,2,2,2,2,2";
    s.enemyArray = "4,2,3,1,1|5,6,6,2,-2|8,3,3,1,-1";
    // One list covers the swapped kinds, the shifted anchors and the direction fields. A shift
    // must undo itself: x 3 goes to 5, and 9 - 5 - 1 is 3 again.
    s.objectArray = "5,2,2,0,1|8,7,11,0,1|10,3,3,0,1|13,4,4,0,1|20,3,5,0,1|21,6,6,0,1|22,2,9,0,1|31,5,10,0,1|"
                    "24,4,7,0,1,2,60,0|27,3,7,0,1,-1,60,0,1";
    s.itemArray = "1,4,7|0,5,8";
    const LevelData original = filled(s);
    for (auto [fx, fy] : {std::pair{true, false}, {false, true}, {true, true}}) {
        LevelData data = filled(s, fx, fy);
        // The fill has mirrored the room once already. This call takes no arguments and works from
        // the flags kept in the record, so they must still be set after the first pass.
        data.adjustRoomOrientation();
        EXPECT_EQ(data.tileArray, original.tileArray) << fx << fy;
        EXPECT_EQ(data.enemyArray, original.enemyArray) << fx << fy;
        EXPECT_EQ(data.objectArray, original.objectArray) << fx << fy;
        EXPECT_EQ(data.itemArray, original.itemArray) << fx << fy;
        EXPECT_EQ(data.startPoint, original.startPoint);
        EXPECT_EQ(data.exitPoint, original.exitPoint);
    }
}

// ---- Fixed layouts ---------------------------------------------------------------------------

TEST(LevelData, YardLayout) {
    LevelData data(nullptr);
    // Fixed layouts are built by their own call, with no level source and no fill before it.
    data.setupStartingScreen();
    ASSERT_EQ(data.tileArray.size(), 14u);
    const std::vector<int> top = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<int> upper = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    const std::vector<int> row5 = {1, 1, 1, 0, 0, 0, 0, 0, 2, 2};
    const std::vector<int> path = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(data.tileArray[0], top);
    // Rows 1 to 4 have 2 in columns 8 and 9 and 1 elsewhere. Rows 6 to 8 are open from column 3 to
    // the right edge, which leaves the way to the exit at 8,7 free.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(data.tileArray[r], upper) << r;
    EXPECT_EQ(data.tileArray[5], row5);
    for (int r = 6; r <= 8; ++r) EXPECT_EQ(data.tileArray[r], path) << r;
    for (int r = 9; r <= 13; ++r) EXPECT_EQ(data.tileArray[r], row5) << r;
    EXPECT_EQ(data.startPoint, (TilePoint{5, 7}));
    EXPECT_EQ(data.exitPoint, (TilePoint{8, 7}));
    EXPECT_EQ(data.startType, 4);
    EXPECT_EQ(data.exitType, 2);
    // The largest 32-bit int, in contrast to the 30 seconds that a file value of 0 gives.
    EXPECT_EQ(data.timeLimit, 2147483647);
    EXPECT_EQ(data.roomID, 2147483647);

    // Works on the grid the setup call has just made, so the two must run in this order.
    data.resetStartingScreenPits();
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 10; ++c) {
            EXPECT_NE(data.tileArray[r][c], 1);
            // Both directions are checked: the 2s stay in columns 8 and 9 of rows 1 to 5 and 9 to
            // 13, and no other cell turns into one. Row 0 held 1s across its full width, so it has
            // no 2 here.
            EXPECT_EQ(data.tileArray[r][c] == 2, c >= 8 && ((r >= 1 && r <= 5) || r >= 9)) << c << "," << r;
        }
    }
}

TEST(LevelData, LodgeLayouts) {
    LevelData first(nullptr);
    // The exit follows the first argument: -1 puts it on the left at 1,7, and 1 in the second half
    // of the test puts it on the right at 8,7.
    first.setupLodgeScreen(-1, true, false);
    EXPECT_EQ(first.startPoint, (TilePoint{5, 7}));
    EXPECT_EQ(first.exitPoint, (TilePoint{1, 7}));
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Row 7 is open from edge to edge, and a recess two cells wide rises from it through
            // rows 6 to 3. All the rest is wall.
            const bool open = r == 7 || ((c == 4 || c == 5) && r >= 3 && r <= 6);
            EXPECT_EQ(first.tileArray[r][c], open ? 0 : 2) << c << "," << r;
        }
    }
    LevelData last(nullptr);
    last.setupLodgeScreen(1, false, true);
    EXPECT_EQ(last.startPoint, (TilePoint{4, 7}));
    EXPECT_EQ(last.exitPoint, (TilePoint{8, 7}));
    // Here the left end of the passage is closed by two wall cells, while the right end, where the
    // exit lies, stays open.
    EXPECT_EQ(last.tileArray[7], (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Column 4 of row 5 belongs to the recess in the first layout and is wall in this one.
    EXPECT_EQ(last.tileArray[5][4], 2);
    EXPECT_EQ(last.startType, 2);
    EXPECT_EQ(last.exitType, 2);
    EXPECT_EQ(last.timeLimit, 2147483647);
}

}  // namespace
}  // namespace bunyard
