// The enemy base: every kind made from its level row, the art set-up, the enemy slide step (speeds,
// walls, bubblegum, pits, leaving the screen), falls, squishes and kills with their rewards, and
// the freeze after the slider is hurt.

#include <cmath>
#include <typeinfo>

#include "bunyard/data/UserData.h"
#include "bunyard/models/enemies/Enemy1.h"
#include "bunyard/models/enemies/Enemy4.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {
namespace {

// A level row reads kind, column, row, difficulty and an optional direction code, with "|" between
// rows. The eight rows name the eight kinds in order, so entry i of the room's list must carry
// both id and screenObjID i + 1. The slider is put on tile (7, 10), below them all.
TEST_F(EnemyTest, EveryKindIsMadeFromItsRowWithItsSkinInTheContainer) {
    enemyRoom(closedRows(),
              "1,2,2,1,1|2,4,2,1,2|3,6,2,1|4,2,4,1,2|5,4,4,1,-2|6,6,4,1|7,2,6,1,-1|8,4,6,1,1", false, {7, 10});
    // The expected skin frame follows from the direction code as well as the kind: the masher's
    // code 1 faces right and shows frame 6. The offsets shift only the clip, not the enemy's own x
    // and y: 18 up for kind 6, 18 left for kind 7.
    struct Case {
        double type;
        const char* skin;
        const char* label;
        int skinFrame;
        double offsetX, offsetY;
    } cases[] = {
        {1, "enemy_mustard", "stand", 6, 0, 0},       {2, "enemy_ketchup", "stand", 1, 0, 0},
        {3, "enemy_bbq", "stand", 1, 0, 0},           {4, "enemy_ranch", "staticstand", 7, 0, 0},
        {5, "enemy_bluecheese", "staticstand", 19, 0, 0}, {6, "enemy_puck", "staticstand", 1, 0, -18},
        {7, "enemy_guac", "staticstand", 13, -18, 0}, {8, "enemy_blazeberry", "stand", 20, 0, 0},
    };
    // This must stop the test on failure, because the loop below indexes the list up to 7 without
    // a check of its own.
    ASSERT_EQ(room().enemies.size(), 8u);
    const double ax = game->dataManager->alignOffsetX, ay = game->dataManager->alignOffsetY;
    for (size_t i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        Enemy& e = *room().enemies[i];
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.id, i + 1);
        EXPECT_EQ(e.screenObjID, i + 1);
        EXPECT_EQ(e.difficulty, 1);
        // The text of a type name is up to the implementation, so the class name is only searched
        // for inside it.
        EXPECT_EQ(std::string(typeid(e).name()).find("Enemy" + platform::numToString(c.type)) != std::string::npos, true);
        ASSERT_TRUE(e.clip && e.skinClip);
        EXPECT_EQ(e.clip->symbolName(), "enemy_model");
        EXPECT_EQ(e.skinClip->symbolName(), c.skin);
        EXPECT_EQ(e.skinClip->parent(), e.clip->getChildByName("inside"));
        EXPECT_EQ(e.clip->parent(), room().holder.get());
        EXPECT_EQ(e.clip->currentLabel(), c.label);
        EXPECT_EQ(e.skinClip->currentFrame(), c.skinFrame);
        // Tiles are 36 wide and a position is a tile's centre: column 2 gives 2 * 36 + 18 = 90.
        EXPECT_EQ(e.x, e.xtile * 36 + 18);
        EXPECT_EQ(e.clip->x(), ax + e.x + c.offsetX);
        EXPECT_EQ(e.clip->y(), ay + e.y + c.offsetY);
        // The row outweighs the column, so an enemy lower in the room gets the higher depth: tile
        // (2, 2) gives 2202, tile (2, 4) gives 4202.
        EXPECT_EQ(e.getDepthPos(), e.xtile + e.ytile * 1000 + 200);
    }
    // The puck is a wall on its tile once the room is ready.
    EXPECT_TRUE(room().levelData->isSolid(6, 4, 1, 0));
}

// The first row asks for difficulty 2 and makes nothing, yet the second still gets id 2, so ids
// follow the place in the level text and not the place in the enemies list. Its depth is 4 + 2 *
// 1000 + 200 = 2204.
TEST_F(EnemyTest, ARowBelowTheRunsDifficultyMakesNoEnemyButSpendsItsId) {
    enemyRoom(closedRows(), "3,2,2,2|3,4,2,1");
    ASSERT_EQ(room().enemies.size(), 1u);
    EXPECT_EQ(room().enemies[0]->id, 2);
    EXPECT_EQ(room().enemies[0]->getDepthPos(), 2204);
}

TEST_F(EnemyTest, ASlideTowardAnAdjacentWallEndsOnItsFirstStepAndTurnsTheMasherRound) {
    // The wall is column 3 and the masher stands on column 2, at x 90, so there is no free tile
    // between them.
    enemyRoom(rowsWith(3, "#..#.....#"), "1,2,3,1,1", true);
    Enemy1& masher = *enemyAs<Enemy1>(1);
    sound().clearCalls();
    // Stepping 29 frames and then one pins the rest to exactly 30; a timer off by one either way
    // fails one of the two checks.
    frames(29);
    EXPECT_FALSE(masher.isMoving) << "it rests 30 frames";
    frames(1);
    EXPECT_TRUE(masher.isMoving);
    EXPECT_EQ(masher.x, 90) << "a slide moves from the next frame on";
    EXPECT_EQ(lastVolumeOf("enemy_slide.wav"), 0.6);

    frames(1);
    EXPECT_FALSE(masher.isMoving);
    EXPECT_EQ(masher.x, 90);
    EXPECT_EQ(masher.clip->currentLabel(), "hitright");
    EXPECT_EQ(lastVolumeOf("enemy_hitwall.wav"), 0.3);
    // The notice names the tile that was run into, column 3, and not column 2 where the masher
    // stands. Pucks are knocked through the same kind of notice.
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0].x, 3);
    EXPECT_EQ(bumps[0].y, 3);
    EXPECT_EQ(bumps[0].dirx, 1);
    EXPECT_FALSE(bumps[0].byPlayer);
    EXPECT_EQ(masher.facingDirX, -1);

    // Thirty resting frames later it goes left.
    frames(30);
    EXPECT_TRUE(masher.isMoving);
    EXPECT_EQ(masher.dirx, -1);
    frames(1);
    EXPECT_EQ(masher.x, 90 - 13);
}

// The speed read after a step is the one that step used. The masher starts at 13 and gains 3, and
// 19 + 3 is cut to 20; kind 4 starts at 8 and gains 2.
TEST_F(EnemyTest, SlidesSpeedUpToTheirCap) {
    struct Case {
        const char* row;
        std::vector<double> speeds;
    } cases[] = {
        {"1,1,3,1,1", {13, 16, 19, 20, 20, 20}},
        {"4,1,3,1,1", {8, 10, 12, 14, 16, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        enemyRoom(closedRows(), c.row);
        Enemy& e = *enemy(1);
        e.startSliding(1, 0);
        std::vector<double> speeds;
        // Calling the step directly keeps the rest timer out of it. The masher's six steps add up
        // to 108, from x 54 to 162, so the walls of the closed room do not end the slide early.
        for (int i = 0; i < 6; ++i) {
            e.moveEnemy();
            speeds.push_back(e.speed);
        }
        EXPECT_EQ(speeds, c.speeds);
    }
}

TEST_F(EnemyTest, BubblegumStopsASlideOnItExceptWhereTheSlideBegan) {
    // The patches are columns 2 and 6. The masher starts on the first, which must not hold it, and
    // the second stops it at x 234.
    enemyRoom(rowsWith(3, "#.g...g..#"), "1,2,3,1,1", true);
    Enemy1& masher = *enemyAs<Enemy1>(1);
    sound().clearCalls();
    frames(30);
    while (masher.isMoving) frames(1);
    EXPECT_EQ(masher.x, 6 * 36 + 18) << "stopped on the second patch";
    EXPECT_EQ(masher.facingDirX, 1) << "a stop on gum turns nothing";
    EXPECT_EQ(timesPlayed("bubblegum.wav"), 1);
    EXPECT_EQ(timesPlayed("enemy_hitwall.wav"), 0);
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0].x, 7) << "the tile beyond the gum";

    // It slides on off the patch it rests on, to the wall.
    frames(30);
    while (masher.isMoving) frames(1);
    EXPECT_EQ(masher.x, 8 * 36 + 18);
    EXPECT_EQ(masher.facingDirX, -1);
}

TEST_F(EnemyTest, PitsComeBeforeWallsAndAFastSlideSnapsOntoAPitBeforeAWall) {
    // Its centre reaches the pit while the wall is still ahead: it falls, with no bump.
    enemyRoom(rowsWith(3, "#...o#...#"), "1,2,3,1,1", true);
    Enemy1& masher = *enemyAs<Enemy1>(1);
    sound().clearCalls();
    frames(30);
    // From x 90 the steps give 103, 119, 138 and 158. The last lies in column 4 (144 to 180), so
    // the fall starts on the fourth frame and x is then set to the centre, 162.
    for (int i = 0; i < 6 && masher.isMoving; ++i) frames(1);
    EXPECT_TRUE(masher.isFalling);
    EXPECT_EQ(masher.x, 4 * 36 + 18);
    EXPECT_EQ(masher.clip->currentLabel(), "fall");
    EXPECT_EQ(timesPlayed("boingpitfall.wav"), 1);
    EXPECT_EQ(timesPlayed("enemy_hitwall.wav"), 0);
    EXPECT_TRUE(bumps.empty());

    // From x 143 at full speed the look-ahead reaches the wall: the snap puts it on the pit.
    enemyRoom(rowsWith(3, "#...o#...#"), "1,3,3,1,1", true);
    Enemy1& fast = *enemyAs<Enemy1>(1);
    bumps.clear();
    fast.startSliding(1, 0);
    // At 143 the centre is still in column 3, just short of the pit. A step of 20 takes it to 163,
    // and half a tile ahead of that is 181, beyond the wall's edge at 180. So both the bump and
    // the fall come out of one step.
    fast.x = 143;
    fast.speed = 20;
    fast.moveEnemy();
    EXPECT_TRUE(fast.isFalling);
    EXPECT_EQ(fast.x, 162);
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0].x, 5);
    EXPECT_EQ(fast.facingDirX, 1) << "a fall runs no finishMove";
}

TEST_F(EnemyTest, AFallenEnemyGoesOnTheTwentyFourthFrameWithoutReward) {
    activateBadge(Challenge::ENEMY, 1);
    enemyRoom(rowsWith(3, "#..o.....#"), "1,2,3,1,1");
    Enemy1& masher = *enemyAs<Enemy1>(1);
    frames(30);
    int fellAt = 0;
    // The frame on which the fall begins is found by single steps, so that the 23 and 1 frames
    // below are counted from the fall itself.
    for (int f = 1; f <= 10 && !fellAt; ++f) {
        frames(1);
        if (masher.isFalling) fellAt = f;
    }
    ASSERT_TRUE(fellAt);
    frames(23);
    EXPECT_EQ(room().enemies.size(), 1u);
    frames(1);
    EXPECT_TRUE(room().enemies.empty());
    EXPECT_TRUE(effectsMade.empty());
    EXPECT_EQ(user().todayScore, 0);
}

TEST_F(EnemyTest, AnEnemyThatSlidesOutThroughTheExitIsRemovedHalfATilePastTheEdge) {
    activateBadge(Challenge::ENEMY, 1);
    enemyRoom(corridorRows(), "1,8,7,1,1", false, {2, 3});
    Enemy1& masher = *enemyAs<Enemy1>(1);
    // The clip is held here so that its parent can still be checked once the room has dropped the
    // enemy.
    platform::ClipPtr clip = masher.clip;
    frames(30);
    std::vector<double> xs;
    // The list is tested before masher.x is read, since the reference must not be used after the
    // removal. Each x is taken before its frame: 306 is the resting place, then come steps of 13,
    // 16 and 19, and the fourth frame removes the enemy.
    while (!room().enemies.empty() && xs.size() < 10) {
        xs.push_back(masher.x);
        frames(1);
    }
    EXPECT_EQ(xs, (std::vector<double>{306, 319, 335, 354}));
    EXPECT_TRUE(room().enemies.empty());
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_TRUE(effectsMade.empty());
    EXPECT_EQ(user().todayScore, 0);
}

TEST_F(EnemyTest, TheSliderSquishesEachKindForTenPointsAndABadgeTick) {
    struct Case {
        const char* row;
        double type;
        const char* splat;
    } cases[] = {
        {"1,5,7,1,-1", 1, "SplatMustard"}, {"2,5,7,1,2", 2, "SplatKetchup"}, {"3,5,7,1", 3, "SplatBBQ"},
        {"4,5,7,1,-1", 4, "SplatRanch"},   {"5,5,7,1,-1", 5, "SplatRanch"},  {"7,5,7,1,1", 7, "SplatGuac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const double badge = activateBadge(Challenge::ENEMY, c.type);
        // The tally is compared with its value before the hit, while the score is set back to 0
        // for each case because it would otherwise add up over the loop.
        const double before = tally(badge);
        user().todayScore = 0;
        effectsMade.clear();
        enemyRoom(corridorRows(), c.row, false, {2, 7});
        sound().clearCalls();
        ASSERT_TRUE(slider().startSliding(1, 0));
        // Six frames are fewer than the masher's 30 of rest, so the slider meets it standing
        // still.
        frames(6);
        EXPECT_TRUE(room().enemies.empty());
        EXPECT_EQ(user().todayScore, 10);
        EXPECT_EQ(tally(badge), before + 1);
        ASSERT_EQ(effectsMade.size(), 1u);
        EXPECT_EQ(effectsMade[0].key, c.splat);
        EXPECT_EQ(effectsMade[0].x, 5 * 36 + 18);
        EXPECT_EQ(effectsMade[0].y, 7 * 36 + 18);
        EXPECT_EQ(timesPlayed("hitenemy.wav"), 1);
        EXPECT_FALSE(slider().isDying);
    }
}

// One enemy is hit in mid-slide without a direction, the other at rest with one. Neither call
// passes the third argument, which the puck tests set to true for a hit that counts.
TEST_F(EnemyTest, KillsByOtherPiecesGiveNeitherPointsNorBadgeTicks) {
    const double badge = activateBadge(Challenge::ENEMY, 4);
    enemyRoom(closedRows(), "4,3,3,1,1|4,5,5,1,1");
    Enemy& moving = *enemy(1);
    moving.startSliding(1, 0);
    moving.moveEnemy();
    moving.hurtEnemy();
    // The second enemy is looked up by id, so the removal of the first does not matter.
    enemy(2)->hurtEnemy(1, 0);
    EXPECT_TRUE(room().enemies.empty());
    EXPECT_EQ(user().todayScore, 0);
    EXPECT_EQ(tally(badge), 0);
    EXPECT_EQ(effectsOf("SplatRanch"), 2);
    EXPECT_EQ(timesPlayed("hitenemy.wav"), 2);
}

TEST_F(EnemyTest, AfterTheSliderIsHurtEnemiesFreezeButKeepCountingAndAnimating) {
    enemyRoom(closedRows(), "1,1,1,1,1|4,1,2,1,1");
    Enemy1& masher = *enemyAs<Enemy1>(1);
    Enemy4& ramekin = *enemyAs<Enemy4>(2);
    // The slide starts on frame 30 and two steps follow, 13 and 16, which leaves the masher at x
    // 83, between two tile centres. A freeze there cannot be mistaken for an ordinary stop.
    frames(32);
    ASSERT_TRUE(masher.isMoving);
    const double x = masher.x;
    ASSERT_NE(std::fmod(x - 18, 36), 0) << "caught off its tile's centre";
    room().notifyPlayerHurt();
    // The ramekin is put back at rest on its tile's centre with a zero timer, so the 40 frames
    // give a known count: 30 up to the refused slide, which starts the timer again, then 10.
    ramekin.enemyTimer = 0;
    ramekin.isMoving = false;
    ramekin.x = 1 * 36 + 18;
    const int frameBefore = ramekin.skinClip->currentFrame();
    frames(40);
    EXPECT_EQ(masher.x, x);
    EXPECT_TRUE(masher.isMoving);
    EXPECT_FALSE(ramekin.isMoving) << "its slide was refused";
    EXPECT_EQ(ramekin.enemyTimer, 10) << "counted 30, refused, counted on";
    EXPECT_NE(ramekin.skinClip->currentFrame(), frameBefore);
    masher.startSliding(-1, 0);
    EXPECT_EQ(masher.dirx, 1) << "every new slide is refused";
}

TEST_F(EnemyTest, TheContactRulesOfTheSliderMeetTheEnemiesAnswers) {
    // A sliding masher that runs into a slider at rest hurts it and stops where it is.
    enemyRoom(corridorRows(), "1,3,7,1,1", false, {6, 7});
    Enemy1& masher = *enemyAs<Enemy1>(1);
    frames(30);
    for (int i = 0; i < 10 && !slider().isDying; ++i) frames(1);
    EXPECT_TRUE(slider().isDying);
    EXPECT_FALSE(masher.isMoving);
    EXPECT_TRUE(masher.didCauseDeath);
    EXPECT_EQ(slider().dirx, 1) << "knocked the way the masher slid";
    // The enemy outlives this contact, unlike one at rest that the slider runs into: who is moving
    // decides who is hurt.
    EXPECT_EQ(room().enemies.size(), 1u);
}

}  // namespace
}  // namespace bunyard::test
