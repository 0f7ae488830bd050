// The collision grid: every tile code against every direction of travel and both flags, and
// the edits that pieces make.

#include <gtest/gtest.h>

#include <string>

#include "bunyard/data/LevelData.h"

namespace bunyard {
namespace {

// A 10 by 14 grid of ground with `code` on tile (4, 6).
LevelData gridWith(int code) {
    // The grid is stored by rows, so tile (x, y) is tileArray[y][x] and (4, 6) is written as
    // [6][4]. The methods of LevelData take x first.
    LevelData data(nullptr);
    data.tileArray.assign(14, std::vector<int>(10, 0));
    data.tileArray[6][4] = code;
    return data;
}

struct SolidCase {
    int code;
    // Solid for a mover going right, left, down, up ("1" solid, "0" open), without and with
    // spikesAreSolid.
    const char* plain;
    // Differs from the plain string for 1010, 1011 and 1013 only: with the flag set, these stop a
    // mover from every side.
    const char* spikes;
};

TEST(LevelDataGrid, IsSolidForEveryCodeAndDirection) {
    // Each string is read by position. Code 1000 with "1010" stops a mover going right or down and
    // lets one going left or up through; 1005 with "0100" stops only a mover going left. Negative
    // codes count as open.
    const SolidCase cases[] = {
        {0, "0000", "0000"},       {1, "0000", "0000"},       {2, "1111", "1111"},
        {17, "1111", "1111"},      {33, "1111", "1111"},      {998, "1111", "1111"},
        {999, "1111", "1111"},     {1000, "1010", "1010"},    {1001, "0110", "0110"},
        {1002, "1001", "1001"},    {1003, "0101", "0101"},    {1004, "1000", "1000"},
        {1005, "0100", "0100"},    {1006, "0010", "0010"},    {1007, "0001", "0001"},
        {1008, "1111", "1111"},    {1009, "1111", "1111"},    {1010, "1100", "1111"},
        {1011, "0011", "1111"},    {1012, "0000", "0000"},    {1013, "0000", "1111"},
        {1014, "0000", "0000"},    {-1, "0000", "0000"},      {-7, "0000", "0000"},
    };
    // The order must match the characters of the expected strings. y grows downwards, so (0, 1) is
    // a step down.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const SolidCase& c : cases) {
        LevelData data = gridWith(c.code);
        for (int spikes = 0; spikes < 2; ++spikes) {
            const char* expected = spikes ? c.spikes : c.plain;
            for (int d = 0; d < 4; ++d) {
                EXPECT_EQ(data.isSolid(4, 6, steps[d][0], steps[d][1], spikes == 1), expected[d] == '1')
                    << "code " << c.code << " step (" << steps[d][0] << ", " << steps[d][1] << ") spikes " << spikes;
            }
        }
    }
}

// With a step of (0, 0) there is no direction to block, so codes that depend on direction answer
// open, while a plain wall stays solid. Codes 1008 and 1009 are left out because they block every
// direction.
TEST(LevelDataGrid, DirectionCodesAreOpenToAMoverStandingStill) {
    for (int code : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1010, 1011}) {
        EXPECT_FALSE(gridWith(code).isSolid(4, 6, 0, 0)) << code;
    }
    EXPECT_TRUE(gridWith(2).isSolid(4, 6, 0, 0));
}

TEST(LevelDataGrid, OutsideTheGrid) {
    LevelData data = gridWith(1);
    // Valid x runs from 0 to 9 and y from 0 to 13, so each pair lies one tile past a different
    // side.
    for (auto [x, y] : {std::pair{-1, 5}, {10, 5}, {3, -1}, {3, 14}}) {
        EXPECT_FALSE(data.isSolid(x, y, 1, 0));
        // The last argument is the answer for tiles outside the grid; left out, they count as
        // open.
        EXPECT_TRUE(data.isSolid(x, y, 1, 0, false, true));
        EXPECT_FALSE(data.isPit(x, y));
        EXPECT_FALSE(data.isSticky(x, y));
    }
    // Every edit leaves the grid as it was.
    LevelData before = gridWith(1);
    // Most of these calls have one coordinate in range and the other just past it, so a check of x
    // alone or y alone would not be enough to keep the edit from indexing outside the vectors.
    data.addCollision(-1, 3);
    data.removeGround(10, 3);
    data.addStickyGround(3, 14);
    data.addBouncer(-1, -1, true, true);
    data.setTwoWayCollision(10, 0, true);
    data.addOneWayCollision(0, 14, 1);
    EXPECT_EQ(data.tileArray, before.tileArray);

    // A record without a grid answers as outside and takes no edit.
    LevelData empty(nullptr);
    // With no rows at all, even (0, 0) is outside, so the bounds have to come from the grid itself
    // and not from a fixed 10 by 14.
    EXPECT_TRUE(empty.isSolid(0, 0, 1, 0, false, true));
    EXPECT_FALSE(empty.isPit(0, 0));
    empty.addCollision(0, 0);
    EXPECT_TRUE(empty.tileArray.empty());
}

TEST(LevelDataGrid, PitAndStickyTests) {
    EXPECT_TRUE(gridWith(1).isPit(4, 6));
    // 999 and 1009 are walls that remember a pit beneath them. While the wall stands the tile is
    // not a pit, so a piece asking isPit sees only the wall.
    EXPECT_FALSE(gridWith(999).isPit(4, 6));
    EXPECT_FALSE(gridWith(1009).isPit(4, 6));
    EXPECT_TRUE(gridWith(1012).isSticky(4, 6));
    EXPECT_FALSE(gridWith(0).isSticky(4, 6));
}

// One edit applied to a tile holding `before` gives `after`.
struct EditCase {
    const char* name;
    int before;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing, so each one names tile (4, 6) itself.
    void (*edit)(LevelData&);
    int after;
};

TEST(LevelDataGrid, EditsByTheCodeTheyFind) {
    // Walls keep the pit in their code: on 1, addCollision writes 999 and addBreakableSolid 1009,
    // and the matching removal gives 1 back. Removal from any other code tried here leaves ground,
    // even from a bare pit. For addOneWayCollision the argument names the direction that stays
    // open: 1 gives 1005, which stops only movers going left, and 2 gives 1007, which stops only
    // movers going up; 0 and 3 change nothing. Raised spikes go up on ground but leave a pit or
    // wall alone, and their removal touches only 1013.
    const EditCase cases[] = {
        {"addCollision on ground", 0, [](LevelData& d) { d.addCollision(4, 6); }, 998},
        {"addCollision on a pit", 1, [](LevelData& d) { d.addCollision(4, 6); }, 999},
        {"addCollision on the wall over a pit", 999, [](LevelData& d) { d.addCollision(4, 6); }, 998},
        {"addCollision on bubblegum", 1012, [](LevelData& d) { d.addCollision(4, 6); }, 998},
        {"addCollision on spikes", 1013, [](LevelData& d) { d.addCollision(4, 6); }, 998},
        {"addCollision on a breakable wall", 1008, [](LevelData& d) { d.addCollision(4, 6); }, 998},
        {"removeCollision over a pit", 999, [](LevelData& d) { d.removeCollision(4, 6); }, 1},
        {"removeCollision on a wall", 998, [](LevelData& d) { d.removeCollision(4, 6); }, 0},
        {"removeCollision on a pit", 1, [](LevelData& d) { d.removeCollision(4, 6); }, 0},
        {"addBreakableSolid on ground", 0, [](LevelData& d) { d.addBreakableSolid(4, 6); }, 1008},
        {"addBreakableSolid on a pit", 1, [](LevelData& d) { d.addBreakableSolid(4, 6); }, 1009},
        {"removeBreakableSolid over a pit", 1009, [](LevelData& d) { d.removeBreakableSolid(4, 6); }, 1},
        {"removeBreakableSolid elsewhere", 1008, [](LevelData& d) { d.removeBreakableSolid(4, 6); }, 0},
        {"removeBreakableSolid on a pit", 1, [](LevelData& d) { d.removeBreakableSolid(4, 6); }, 0},
        {"addBouncer top left", 0, [](LevelData& d) { d.addBouncer(4, 6, true, true); }, 1000},
        {"addBouncer top right", 0, [](LevelData& d) { d.addBouncer(4, 6, true, false); }, 1001},
        {"addBouncer bottom left", 0, [](LevelData& d) { d.addBouncer(4, 6, false, true); }, 1002},
        {"addBouncer bottom right", 0, [](LevelData& d) { d.addBouncer(4, 6, false, false); }, 1003},
        {"addOneWayCollision 1", 0, [](LevelData& d) { d.addOneWayCollision(4, 6, 1); }, 1005},
        {"addOneWayCollision -1", 0, [](LevelData& d) { d.addOneWayCollision(4, 6, -1); }, 1004},
        {"addOneWayCollision 2", 0, [](LevelData& d) { d.addOneWayCollision(4, 6, 2); }, 1007},
        {"addOneWayCollision -2", 0, [](LevelData& d) { d.addOneWayCollision(4, 6, -2); }, 1006},
        {"addOneWayCollision 0", 0, [](LevelData& d) { d.addOneWayCollision(4, 6, 0); }, 0},
        {"addOneWayCollision 3", 1, [](LevelData& d) { d.addOneWayCollision(4, 6, 3); }, 1},
        {"setTwoWayCollision left-right", 0, [](LevelData& d) { d.setTwoWayCollision(4, 6, true); }, 1010},
        {"setTwoWayCollision top-bottom", 0, [](LevelData& d) { d.setTwoWayCollision(4, 6, false); }, 1011},
        {"addGround on a pit", 1, [](LevelData& d) { d.addGround(4, 6); }, 0},
        {"removeGround", 0, [](LevelData& d) { d.removeGround(4, 6); }, 1},
        {"addStickyGround on a pit", 1, [](LevelData& d) { d.addStickyGround(4, 6); }, 1012},
        {"addRaisedSpikes on ground", 0, [](LevelData& d) { d.addRaisedSpikes(4, 6); }, 1013},
        {"addRaisedSpikes on a pit", 1, [](LevelData& d) { d.addRaisedSpikes(4, 6); }, 1},
        {"addRaisedSpikes on a wall", 2, [](LevelData& d) { d.addRaisedSpikes(4, 6); }, 2},
        {"removeRaisedSpikes on spikes", 1013, [](LevelData& d) { d.removeRaisedSpikes(4, 6); }, 0},
        {"removeRaisedSpikes on bubblegum", 1012, [](LevelData& d) { d.removeRaisedSpikes(4, 6); }, 1012},
    };
    for (const EditCase& c : cases) {
        LevelData data = gridWith(c.before);
        c.edit(data);
        EXPECT_EQ(data.tileArray[6][4], c.after) << c.name;
        // Clearing the edited tile makes the grid equal to plain ground, so any difference left
        // was written to another tile.
        data.tileArray[6][4] = 0;
        EXPECT_EQ(data.tileArray, gridWith(0).tileArray) << c.name << " touched another tile";
    }
}

// The pit survives only in the wall's code, so each addCollision needs its own removeCollision
// before the next one on that tile.
TEST(LevelDataGrid, WallsOverAPitRestoreThePit) {
    LevelData data = gridWith(1);
    data.addCollision(4, 6);
    EXPECT_FALSE(data.isPit(4, 6));
    data.removeCollision(4, 6);
    EXPECT_TRUE(data.isPit(4, 6));

    // Twice over a pit the second wall no longer knows the pit; one removal leaves ground.
    data.addCollision(4, 6);
    // The codes run 1, 999, 998, 0: the second call finds 999 instead of 1 and writes the ordinary
    // wall, whose removal gives ground.
    data.addCollision(4, 6);
    data.removeCollision(4, 6);
    EXPECT_EQ(data.tileArray[6][4], 0);
}

}  // namespace
}  // namespace bunyard
