// The blazeberry: the wall it chooses, its runs round lone blocks both ways, its turns at inner
// and outer corners, the grid's edge as a wall, pits, gum and spikes under its way, the frames of
// its turns, and that nothing hurts it.

#include "bunyard/models/enemies/Enemy8.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {
namespace {

using Tile = std::pair<double, double>;

class BlazeberryTest : public EnemyTest {
protected:
    Enemy8& berry() { return *enemyAs<Enemy8>(1); }
    // The tiles it passes through over the frames, each new tile once in turn.
    std::vector<Tile> tilesOver(int n) {
        std::vector<Tile> out{{berry().xtile, berry().ytile}};
        for (int f = 0; f < n; ++f) {
            frames(1);
            const Tile t{berry().xtile, berry().ytile};
            if (t != out.back()) out.push_back(t);
        }
        return out;
    }
    // The skin frames from the frame on which its direction next changes.
    std::vector<int> framesOfNextTurn() {
        const double dx = berry().dirx, dy = berry().diry;
        for (int f = 0; f < 200 && berry().dirx == dx && berry().diry == dy; ++f) frames(1);
        std::vector<int> out{berry().skinClip->currentFrame()};
        for (int f = 0; f < 3; ++f) {
            frames(1);
            out.push_back(berry().skinClip->currentFrame());
        }
        return out;
    }
};

std::vector<std::string> withBlock() { return rowsWith(6, "#...#....#"); }

TEST_F(BlazeberryTest, ItCirclesALoneBlockTheWayItsRowAndItsWallSay) {
    struct Case {
        const char* row;
        std::vector<Tile> tiles;
    } cases[] = {
        {"8,4,5,1,1", {{4, 5}, {5, 5}, {5, 6}, {5, 7}, {4, 7}, {3, 7}, {3, 6}, {3, 5}, {4, 5}, {5, 5}}},
        {"8,4,5,1,-1", {{4, 5}, {3, 5}, {3, 6}, {3, 7}, {4, 7}, {5, 7}, {5, 6}, {5, 5}, {4, 5}, {3, 5}}},
        {"8,4,7,1,1", {{4, 7}, {5, 7}, {5, 6}, {5, 5}, {4, 5}, {3, 5}, {3, 6}, {3, 7}, {4, 7}, {5, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        enemyRoom(withBlock(), c.row, false, {8, 12});
        EXPECT_TRUE(berry().isMoving);
        EXPECT_EQ(tilesOver(85), c.tiles);
    }
}

TEST_F(BlazeberryTest, OneRoundOfALoneBlockTakesSeventyFourFrames) {
    enemyRoom(withBlock(), "8,4,5,1,1", false, {8, 12});
    frames(9);
    // Its first turn, down at the block's corner, at the centre of the tile.
    EXPECT_EQ(berry().x, 5 * 36 + 18);
    EXPECT_EQ(berry().diry, 1);
    const double x = berry().x, y = berry().y;
    frames(73);
    EXPECT_FALSE(berry().x == x && berry().y == y && berry().diry == 1);
    frames(1);
    EXPECT_EQ(berry().x, x);
    EXPECT_EQ(berry().y, y);
    EXPECT_EQ(berry().dirx, 0);
    EXPECT_EQ(berry().diry, 1);
}

TEST_F(BlazeberryTest, InRoomCornersItClimbsTheWallAheadAndShowsItsTurns) {
    enemyRoom(closedRows(), "8,6,12,1,1", false, {4, 6});
    EXPECT_EQ(berry().huggingDirY, 1);
    EXPECT_EQ(berry().skinClip->currentFrame(), 7) << "first ring, facing right";
    EXPECT_EQ(framesOfNextTurn(), (std::vector<int>{8, 9, 10, 10}));
    EXPECT_EQ(berry().xtile, 8);
    EXPECT_EQ(berry().ytile, 12);
    EXPECT_EQ(berry().diry, -1);
    EXPECT_EQ(berry().huggingDirX, 1) << "the wall on its right";
    EXPECT_EQ(framesOfNextTurn(), (std::vector<int>{11, 12, 1, 1}));
    EXPECT_EQ(berry().ytile, 1);
    EXPECT_EQ(berry().dirx, -1);
    EXPECT_EQ(berry().huggingDirY, -1);
}

TEST_F(BlazeberryTest, TheSecondRingShowsTheTurnsOfTheOtherSense) {
    enemyRoom(withBlock(), "8,4,7,1,1", false, {8, 12});
    EXPECT_EQ(berry().skinClip->currentFrame(), 20) << "second ring, facing right";
    // Up the block's right side, left along its top, then down its left side and round.
    framesOfNextTurn();
    framesOfNextTurn();
    framesOfNextTurn();
    EXPECT_EQ(framesOfNextTurn(), (std::vector<int>{18, 19, 20, 20}));
    EXPECT_EQ(berry().dirx, 1);
}

TEST_F(BlazeberryTest, WithoutAWallBesideItItStandsStillFacingItsRowsWay) {
    std::vector<std::string> open(14, "..........");
    enemyRoom(open, "8,4,13,1,-2", false, {8, 2});
    EXPECT_FALSE(berry().isMoving);
    EXPECT_EQ(berry().facingDirY, -1);
    EXPECT_EQ(berry().skinClip->currentFrame(), 23) << "second ring, facing up";
    frames(60);
    EXPECT_EQ(berry().x, 4 * 36 + 18);
    EXPECT_EQ(berry().y, 13 * 36 + 18);
}

TEST_F(BlazeberryTest, OnceCrawlingItFollowsTheEdgeOfTheGrid) {
    std::vector<std::string> open(14, "..........");
    open[13] = "#.........";
    enemyRoom(open, "8,1,13,1,1", false, {5, 2});
    // The block on its left; it crawls down into the edge, turns right along it, then up the
    // right-hand edge.
    EXPECT_EQ(berry().huggingDirX, -1);
    frames(1);
    EXPECT_EQ(berry().dirx, 1);
    EXPECT_EQ(berry().huggingDirY, 1);
    frames(80);
    EXPECT_EQ(berry().xtile, 9);
    EXPECT_EQ(berry().diry, -1);
    EXPECT_LT(berry().ytile, 13);
}

TEST_F(BlazeberryTest, PitsAndGumAreNothingToItWhileSpikesAndSpinnersAreWalls) {
    std::vector<std::string> rows = closedRows();
    rows[5] = "#.o.g....#";
    rows[6] = "##########";
    enemyRoom(rows, "8,1,5,1,1", true, {4, 9});
    frames(70);
    EXPECT_FALSE(berry().isFalling);
    EXPECT_EQ(berry().xtile, 8);
    EXPECT_EQ(berry().diry, -1);
    EXPECT_TRUE(bumps.empty()) << "its stops tell nobody";

    // A raised spike under its way is wall; lowered, it is a gap round which it turns.
    struct Case {
        int code;
        bool turnsDown;
    } cases[] = {{LevelData::spikesUpTile, false}, {LevelData::onlySolidLeftRight, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rows = closedRows();
        rows[6] = "##########";
        enemyRoom(rows, "8,3,5,1,1", false, {4, 9});
        room().levelData->tileArray[6][6] = c.code;
        while (berry().dirx == 1) frames(1);
        EXPECT_EQ(berry().xtile, c.turnsDown ? 6 : 8);
        EXPECT_EQ(berry().diry, c.turnsDown ? 1 : -1);
    }
}

TEST_F(BlazeberryTest, NothingHurtsItAndEveryTouchHurtsTheSlider) {
    enemyRoom(corridorRows(), "8,5,7,1,1", false, {2, 7});
    Enemy8& b = berry();
    EXPECT_FALSE(b.isMoving) << "nothing beside it in the corridor";
    for (double dx : {-1.0, 0.0, 1.0})
        for (double dy : {-1.0, 0.0, 1.0}) EXPECT_FALSE(b.canHurt(dx, dy));
    b.hurtEnemy(1, 0, true);
    b.hurtEnemy();
    EXPECT_EQ(room().enemies.size(), 1u);
    EXPECT_EQ(b.points, 0);

    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 10 && !slider().isDying; ++i) frames(1);
    EXPECT_TRUE(slider().isDying);
    EXPECT_FALSE(slider().isMoving) << "a standing blazeberry knocks nothing back";
    EXPECT_EQ(user().todayScore, 0);
    EXPECT_EQ(room().enemies.size(), 1u);
}

}  // namespace
}  // namespace bunyard::test
