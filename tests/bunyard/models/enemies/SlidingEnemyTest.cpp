// The mustard masher and the ketchup crasher: the row's direction code, turning back at walls,
// the box bouncer's and the corner bouncer's effect on the facing, and the skin's turn.

#include "bunyard/models/enemies/Enemy1.h"
#include "bunyard/models/enemies/Enemy2.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {
namespace {

TEST_F(EnemyTest, TheDirectionCodeSetsTheAxisFacing) {
    struct Case {
        const char* row;
        double dirx, diry, facingX, facingY;
        int skinFrame;
    } cases[] = {
        {"1,4,4,1,1", 1, 0, 1, 0, 6},   {"1,4,4,1,-1", -1, 0, -1, 0, 1}, {"1,4,4,1", 0, 0, 1, 0, 6},
        {"1,4,4,1,2", 0, 0, 1, 0, 6},   {"2,4,4,1,2", 0, 1, 1, 1, 1},    {"2,4,4,1,-2", 0, -1, 1, -1, 6},
        {"2,4,4,1,7", 0, -1, 1, -1, 6}, {"2,4,4,1", 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        enemyRoom(closedRows(), c.row);
        const Enemy& e = *enemy(1);
        EXPECT_EQ(e.dirx, c.dirx);
        EXPECT_EQ(e.diry, c.diry);
        EXPECT_EQ(e.facingDirX, c.facingX);
        EXPECT_EQ(e.facingDirY, c.facingY);
        EXPECT_EQ(e.skinClip->currentFrame(), c.skinFrame);
    }
}

TEST_F(EnemyTest, AKetchupCrasherWithoutACodeNeverLeavesItsTile) {
    enemyRoom(closedRows(), "2,4,4,1");
    Enemy2& crasher = *enemyAs<Enemy2>(1);
    frames(200);
    EXPECT_EQ(crasher.x, 4 * 36 + 18);
    EXPECT_EQ(crasher.y, 4 * 36 + 18);
}

TEST_F(EnemyTest, AKetchupCrasherShuttlesBetweenTheWallsOfItsColumn) {
    enemyRoom(closedRows(), "2,4,4,1,2", false, {1, 1});
    Enemy2& crasher = *enemyAs<Enemy2>(1);
    std::vector<double> stops;
    for (int f = 0; f < 200 && stops.size() < 3; ++f) {
        const bool was = crasher.isMoving;
        frames(1);
        if (was && !crasher.isMoving) stops.push_back(crasher.ytile);
    }
    EXPECT_EQ(stops, (std::vector<double>{12, 1, 12}));
}

TEST_F(EnemyTest, AfterABoxBouncerReversalTheNextWallKeepsTheFacing) {
    enemyRoom(closedRows(), "1,4,4,1,1");
    Enemy1& masher = *enemyAs<Enemy1>(1);
    frames(32);
    ASSERT_TRUE(masher.isMoving);
    // What the box bouncer does with a sliding enemy.
    masher.startSliding(-1, 0);
    masher.shouldUpdateAfterStopping = false;
    while (masher.isMoving) frames(1);
    EXPECT_EQ(masher.xtile, 1);
    EXPECT_EQ(masher.facingDirX, 1) << "it heads back toward the bouncer";
    EXPECT_TRUE(masher.shouldUpdateAfterStopping);
    frames(30);
    EXPECT_EQ(masher.dirx, 1);
}

TEST_F(EnemyTest, ACornerBouncerTurnsOnlyTheFacingOfTheAxisTheKindCanFace) {
    // A masher facing right sent down keeps its facing; the floor turns it, and it then goes left.
    enemyRoom(closedRows(), "1,4,4,1,1", false, {1, 1});
    Enemy1& masher = *enemyAs<Enemy1>(1);
    ASSERT_FALSE(masher.canFaceY);
    masher.startSliding(0, 1);
    EXPECT_EQ(masher.facingDirX, 1);
    while (masher.isMoving) frames(1);
    EXPECT_EQ(masher.ytile, 12);
    EXPECT_EQ(masher.facingDirX, -1);
    frames(30);
    EXPECT_EQ(masher.dirx, -1);
    EXPECT_EQ(masher.diry, 0);

    // The crasher sent sideways keeps facing down and turns up at the wall.
    enemyRoom(closedRows(), "2,4,4,1,2", false, {1, 1});
    Enemy2& crasher = *enemyAs<Enemy2>(1);
    ASSERT_FALSE(crasher.canFaceX);
    crasher.startSliding(1, 0);
    while (crasher.isMoving) frames(1);
    EXPECT_EQ(crasher.xtile, 8);
    EXPECT_EQ(crasher.facingDirY, -1);
}

TEST_F(EnemyTest, TheSkinTurnsOneFrameAGameFrameWhenTheFacingChanges) {
    enemyRoom(rowsWith(3, "#..#.....#"), "1,2,3,1,1|2,6,3,1,-2");
    Enemy1& masher = *enemyAs<Enemy1>(1);
    Enemy2& crasher = *enemyAs<Enemy2>(2);
    frames(30);
    std::vector<int> mashers, crashers;
    for (int f = 0; f < 12; ++f) {
        frames(1);
        mashers.push_back(masher.skinClip->currentFrame());
        crashers.push_back(crasher.skinClip->currentFrame());
    }
    // The masher's stop came on the first of those frames, the crasher's (at the wall above) on
    // the fifth.
    EXPECT_EQ(mashers, (std::vector<int>{5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(crashers, (std::vector<int>{6, 6, 6, 6, 5, 4, 3, 2, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace bunyard::test
