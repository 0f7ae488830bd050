// The shuffleboard puck: its wall, knocks by the slider's and other movers' stops, its contact
// while sliding (kills, pushes), the badge counted once, hits by cannonballs, the tiles it leaves
// as they were, falls, and its freeze after the slider is hurt.

#include "bunyard/models/enemies/Enemy6.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {
namespace {

class PuckTest : public EnemyTest {
protected:
    double badge = -1;
    void SetUp() override {
        EnemyTest::SetUp();
        badge = activateBadge(Challenge::PUCK);
    }
    Enemy6& puck(double id) { return *enemyAs<Enemy6>(id); }
    int tileAt(int x, int y) { return room().levelData->getTile(x, y); }
    // A stop of a mover that is not the slider against the puck's tile.
    void knock(Enemy6& p, double dx, double dy, bool bySlider = false) {
        room().notifyHittingTile(p.xtile, p.ytile, dx, dy, bySlider);
    }
    void untilStill(GameSprite& e) {
        for (int i = 0; i < 100 && e.isMoving; ++i) frames(1);
    }
};

TEST_F(PuckTest, TheSliderKnocksARestingPuckAwayAndItCountsOnce) {
    enemyRoom(rowsWith(7, "#........#"), "6,5,7,1", false, {2, 7});
    Enemy6& p = puck(1);
    EXPECT_EQ(tileAt(5, 7), LevelData::addedCollisionTile);
    ASSERT_TRUE(slider().startSliding(1, 0));
    untilStill(slider());
    EXPECT_EQ(slider().xtile, 4) << "stopped in front of the puck";
    EXPECT_TRUE(p.isMoving);
    EXPECT_EQ(tileAt(5, 7), 0);
    EXPECT_EQ(tally(badge), 1);
    untilStill(p);
    EXPECT_EQ(p.xtile, 8);
    EXPECT_EQ(tileAt(8, 7), LevelData::addedCollisionTile);

    // A second knock moves it (against the wall at once) but counts nothing.
    ASSERT_TRUE(slider().startSliding(1, 0));
    untilStill(slider());
    EXPECT_EQ(slider().xtile, 7);
    frames(2);
    EXPECT_EQ(p.xtile, 8);
    EXPECT_FALSE(p.isMoving);
    EXPECT_EQ(tileAt(8, 7), LevelData::addedCollisionTile);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(PuckTest, AnEnemysStopKnocksAChainOfPucksWithoutCounting) {
    enemyRoom(rowsWith(3, "#........#"), "1,1,3,1,1|6,4,3,1|6,7,3,1");
    Enemy6& first = puck(2);
    Enemy6& second = puck(3);
    frames(30);
    for (int i = 0; i < 60 && (enemy(1)->isMoving || first.isMoving || second.isMoving || i < 3); ++i) frames(1);
    EXPECT_EQ(enemy(1)->xtile, 3);
    EXPECT_EQ(first.xtile, 6) << "stopped in front of the second";
    EXPECT_EQ(second.xtile, 8);
    EXPECT_EQ(tileAt(6, 3), LevelData::addedCollisionTile);
    EXPECT_EQ(tileAt(7, 3), 0);
    EXPECT_EQ(tileAt(8, 3), LevelData::addedCollisionTile);
    EXPECT_EQ(tally(badge), 0);
}

TEST_F(PuckTest, ASlidingPuckKillsTheEnemiesItRunsIntoWithoutReward) {
    const double squish = activateBadge(Challenge::ENEMY, 1);
    enemyRoom(rowsWith(3, "#........#"), "1,3,3,1,1|6,7,3,1");
    Enemy6& p = puck(2);
    knock(p, -1, 0);
    std::vector<double> xs;
    for (int f = 0; f < 9; ++f) {
        frames(1);
        xs.push_back(p.x);
    }
    EXPECT_EQ(enemy(1), nullptr);
    EXPECT_EQ(effectsOf("SplatMustard"), 1);
    EXPECT_EQ(user().todayScore, 0);
    EXPECT_EQ(tally(squish), 0);
    // One step a frame, also on the frame of the kill of an enemy made before it.
    EXPECT_EQ(xs, (std::vector<double>{257, 241, 222, 202, 182, 162, 142, 122, 102}));
}

TEST_F(PuckTest, ARestingPuckThatIsNoWallIsPushedOnAndCountsForTheBadge) {
    enemyRoom(rowsWith(3, "#........#"), "6,2,3,1|6,6,3,1");
    Enemy6& pusher = puck(1);
    Enemy6& resting = puck(2);
    // A cannonball's hit: no push; it stays but its tile is free.
    resting.hurtEnemy();
    EXPECT_FALSE(resting.isMoving);
    EXPECT_EQ(tileAt(6, 3), 0);
    EXPECT_EQ(tally(badge), 0);
    knock(pusher, 1, 0);
    for (int i = 0; i < 20 && !resting.isMoving; ++i) frames(1);
    EXPECT_TRUE(resting.isMoving);
    EXPECT_EQ(resting.dirx, 1);
    EXPECT_EQ(tally(badge), 1);
    // The two push each other on to the wall and come to rest there.
    for (int i = 0; i < 60 && (pusher.isMoving || resting.isMoving); ++i) frames(1);
    EXPECT_FALSE(pusher.isMoving);
    EXPECT_FALSE(resting.isMoving);
    EXPECT_EQ(resting.xtile, 8);
    EXPECT_EQ(tileAt(8, 3), LevelData::addedCollisionTile);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(PuckTest, RaisedSpikesAndSpinnersAreWallsToIt) {
    for (int code : {LevelData::spikesUpTile, LevelData::onlySolidTopBottom}) {
        SCOPED_TRACE(code);
        enemyRoom(rowsWith(3, "#........#"), "6,2,3,1");
        room().levelData->tileArray[3][5] = code;
        Enemy6& p = puck(1);
        knock(p, 1, 0);
        untilStill(p);
        EXPECT_EQ(p.xtile, 4);
        EXPECT_EQ(tileAt(4, 3), LevelData::addedCollisionTile);
        EXPECT_EQ(tileAt(5, 3), code);
    }
}

TEST_F(PuckTest, ThePuckTakesAwayOnlyTheWallItWrote) {
    // It stops on bubblegum without becoming a wall; sent on, it leaves the gum as it was.
    enemyRoom(rowsWith(3, "#.....g..#"), "6,2,3,1");
    Enemy6& p = puck(1);
    knock(p, 1, 0);
    untilStill(p);
    EXPECT_EQ(p.xtile, 6);
    EXPECT_FALSE(p.isWall);
    EXPECT_EQ(tileAt(6, 3), LevelData::stickyTile);
    p.hurtEnemy(1, 0, true);
    EXPECT_TRUE(p.isMoving);
    EXPECT_EQ(tileAt(6, 3), LevelData::stickyTile);
    EXPECT_EQ(tally(badge), 1);

    // Hit by a cannonball over a pit, the pit stays and the puck falls in.
    enemyRoom(rowsWith(3, "#..o.....#"), "6,1,3,1");
    Enemy6& q = puck(1);
    knock(q, 1, 0);
    frames(4);
    ASSERT_EQ(q.xtile, 3);
    ASSERT_TRUE(q.isMoving);
    sound().clearCalls();
    q.hurtEnemy();
    EXPECT_EQ(tileAt(3, 3), LevelData::PIT_TILE);
    frames(1);
    EXPECT_TRUE(q.isFalling);
    EXPECT_EQ(q.clip->currentLabel(), "shortfall");
    EXPECT_EQ(timesPlayed("pitfall.wav"), 1);
    frames(23);
    EXPECT_EQ(room().enemies.size(), 1u);
    frames(1);
    EXPECT_TRUE(room().enemies.empty());
    EXPECT_EQ(tileAt(3, 3), LevelData::PIT_TILE);
}

TEST_F(PuckTest, AfterTheSliderIsHurtAKnockFreesTheTileAndCountsButMovesNothing) {
    enemyRoom(rowsWith(3, "#........#"), "6,4,3,1");
    Enemy6& p = puck(1);
    room().notifyPlayerHurt();
    knock(p, 1, 0, true);
    EXPECT_FALSE(p.isMoving);
    EXPECT_EQ(tileAt(4, 3), 0);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(PuckTest, ASlidingPuckHurtsAStillSliderAndKeepsSliding) {
    enemyRoom(rowsWith(7, "#........#"), "6,2,7,1", false, {6, 7});
    Enemy6& p = puck(1);
    knock(p, 1, 0);
    for (int i = 0; i < 20 && !slider().isDying; ++i) frames(1);
    ASSERT_TRUE(slider().isDying);
    EXPECT_EQ(slider().dirx, 1);
    EXPECT_TRUE(p.isMoving);
    EXPECT_FALSE(p.didCauseDeath);
    const double x = p.x;
    frames(5);
    EXPECT_EQ(p.x, x) << "frozen with the rest";
}

TEST_F(PuckTest, NothingKillsAPuck) {
    enemyRoom(rowsWith(3, "#........#"), "6,4,3,1");
    Enemy6& p = puck(1);
    p.killEnemy();
    p.enemyHitSlider();
    EXPECT_EQ(room().enemies.size(), 1u);
    EXPECT_FALSE(p.didCauseDeath);
    EXPECT_TRUE(p.hurtCountsByDefault());
    EXPECT_TRUE(p.canHurt(1, 0));
    EXPECT_FALSE(p.canGetHurtBySpikes);
}

}  // namespace
}  // namespace bunyard::test
