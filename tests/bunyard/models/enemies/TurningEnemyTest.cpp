// The BBQ basher, the two ramekins and the spiky guac: the basher's and the guac's skins, the
// ramekins' runs round a room and their turning frames, mirrored ramekins, and the guac's face.

#include "bunyard/data/LevelData.h"
#include "bunyard/models/enemies/Enemy3.h"
#include "bunyard/models/enemies/Enemy4.h"
#include "bunyard/models/enemies/Enemy5.h"
#include "bunyard/models/enemies/Enemy7.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {
namespace {

// Puts enemies into small rooms and checks the skin frames, headings and tiles that result. Two
// clocks are in use: skinFramesOver and the turn table step one enemy by hand, so only that enemy
// advances, while frames() runs the room with its slides, wall stops and deaths. An enemy row
// holds the tile in its second and third numbers and the facing in its fifth, which may be left
// out. enemyRoom has to run before enemy(1) is looked up, since it fills the room.
std::vector<int> skinFramesOver(Enemy& e, int updates) {
    std::vector<int> out;
    for (int i = 0; i < updates; ++i) {
        e.updateEnemy();
        out.push_back(e.skinClip->currentFrame());
    }
    return out;
}

TEST_F(EnemyTest, TheBbqBasherRunsItsSkinForwardAndBack) {
    enemyRoom(closedRows(), "3,4,4,1");
    Enemy& basher = *enemy(1);
    EXPECT_EQ(basher.skinClip->currentFrame(), 1);
    EXPECT_EQ(skinFramesOver(basher, 10), (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2, 3}));
    frames(100);
    EXPECT_EQ(basher.x, 4 * 36 + 18) << "it never moves";
}

TEST_F(EnemyTest, TheGuacShowsTheFramesOfItsFacingOnEverySecondFrame) {
    struct Case {
        const char* row;
        // The fifth number gives the facing: 1 right, 2 down, -1 left and -2 up. Each has four
        // frames of its own, so left uses 13 to 16, and a row without the number acts as 1.
        int first;
    } cases[] = {{"7,4,4,1,1", 1}, {"7,4,4,1,2", 5}, {"7,4,4,1,-2", 9}, {"7,4,4,1,-1", 13}, {"7,4,4,1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        enemyRoom(closedRows(), c.row);
        Enemy& guac = *enemy(1);
        const int f = c.first;
        EXPECT_EQ(guac.skinClip->currentFrame(), f);
        // The first update keeps the opening frame, then the frame moves every second update: for
        // left 13, 14, 14, 15, 15, 16, 16 and back down, a swing of twelve updates.
        EXPECT_EQ(skinFramesOver(guac, 14),
                  (std::vector<int>{f, f + 1, f + 1, f + 2, f + 2, f + 3, f + 3, f + 2, f + 2, f + 1, f + 1, f, f, f + 1}));
    }
}

TEST_F(EnemyTest, TheGuacCannotBeHurtAgainstItsFace) {
    struct Case {
        const char* row;
        // The attack is the way the attacker travels, so it meets the face when it is opposite to
        // the facing: a guac looking right blocks (-1, 0), while (1, 0) reaches it from behind.
        double ax, ay;
        bool hurtable;
    } cases[] = {
        {"7,4,4,1,1", -1, 0, false}, {"7,4,4,1,1", 1, 0, true},   {"7,4,4,1,1", 0, 1, true},
        {"7,4,4,1,1", 0, -1, true},  {"7,4,4,1,-2", 0, 1, false}, {"7,4,4,1,-2", 0, -1, true},
        {"7,4,4,1,-2", -1, 0, true}, {"7,4,4,1,-1", 1, 0, false}, {"7,4,4,1,2", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " attacked " + platform::numToString(c.ax) + "," + platform::numToString(c.ay));
        enemyRoom(closedRows(), c.row);
        EXPECT_EQ(enemy(1)->canHurt(c.ax, c.ay), c.hurtable);
        EXPECT_TRUE(enemy(1)->stopCannonballIfNotHurt);
    }
}

TEST_F(EnemyTest, ASliderMeetingTheGuacsFaceIsKnockedTheWayItFaces) {
    enemyRoom(corridorRows(), "7,3,7,1,1", false, {7, 7});
    ASSERT_TRUE(slider().startSliding(-1, 0));
    // Stops at the frame of death, so the direction read below is that of the knock: the slide
    // went left, and dirx is now 1, the way the guac looks.
    for (int i = 0; i < 10 && !slider().isDying; ++i) frames(1);
    EXPECT_TRUE(slider().isDying);
    EXPECT_EQ(slider().dirx, 1);
    ASSERT_EQ(room().enemies.size(), 1u);
    EXPECT_TRUE(enemy(1)->didCauseDeath);
}

TEST_F(EnemyTest, ASliderComingAtTheGuacFromAboveSquishesIt) {
    enemyRoom(closedRows(), "7,4,9,1,1", false, {4, 3});
    ASSERT_TRUE(slider().startSliding(0, 1));
    frames(10);
    EXPECT_TRUE(room().enemies.empty());
    EXPECT_FALSE(slider().isDying);
    EXPECT_EQ(effectsOf("SplatGuac"), 1);
}

TEST_F(EnemyTest, RamekinsRunRoundAClosedRoomOneWayOrTheOther) {
    using P = platform::Point;
    // The directions of the first five slides.
    auto slides = [this](Enemy& e) {
        std::vector<P> out;
        bool was = false;
        for (int f = 0; f < 600 && out.size() < 5; ++f) {
            frames(1);
            // Records a slide only on the frame in which isMoving turns true, so a long slide
            // counts once; the 600 frames bound the wait.
            if (e.isMoving && !was) out.push_back({e.dirx, e.diry});
            was = e.isMoving;
        }
        return out;
    };
    enemyRoom(closedRows(), "4,1,1,1,1", false, {4, 6});
    EXPECT_EQ(slides(*enemy(1)), (std::vector<P>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}));
    EXPECT_EQ(enemy(1)->xtile, 1) << "back where it began";
    EXPECT_EQ(enemy(1)->ytile, 1);

    enemyRoom(closedRows(), "5,1,12,1,1", false, {4, 6});
    EXPECT_EQ(slides(*enemy(1)), (std::vector<P>{{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}}));
}

TEST_F(EnemyTest, ARamekinShowsEachTurnOverThreeFrames) {
    struct Case {
        // Walks begin on frame 1 for right, 7 for down, 13 for left and 19 for up, with two
        // turning frames between neighbours. Right to down shows 5, 6, then 7; down to right runs
        // the same pair backward, 6, 5, then 1.
        double fromX, fromY, toX, toY;
        std::vector<int> frames;
    } cases[] = {
        {1, 0, 0, 1, {5, 6, 7}},     {0, 1, 1, 0, {6, 5, 1}},     {0, 1, -1, 0, {11, 12, 13}},
        {-1, 0, 0, 1, {12, 11, 7}},  {-1, 0, 0, -1, {17, 18, 19}}, {0, -1, -1, 0, {18, 17, 13}},
        {0, -1, 1, 0, {23, 24, 1}},  {1, 0, 0, -1, {24, 23, 19}},
    };
    enemyRoom(closedRows(), "4,4,4,1,1");
    Enemy4& ramekin = *enemyAs<Enemy4>(1);
    for (const Case& c : cases) {
        ramekin.facingDirX = c.fromX;
        ramekin.facingDirY = c.fromY;
        ramekin.updateAnimation(true);
        ramekin.setFacingDir(c.toX, c.toY);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            ramekin.updateAnimation();
            shown.push_back(ramekin.skinClip->currentFrame());
        }
        EXPECT_EQ(shown, c.frames) << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY;
        EXPECT_EQ(ramekin.lastFacingDirX, 0);
        EXPECT_EQ(ramekin.lastFacingDirY, 0);
    }
    // A reversal shows no turn: the new walk starts at once.
    ramekin.setFacingDir(0, 1);
    ramekin.animFrameIndex = 0;
    ramekin.updateAnimation();
    EXPECT_EQ(ramekin.skinClip->currentFrame(), 7);
}

TEST_F(EnemyTest, TheFrameOfAWallStopAlreadyShowsTheTurn) {
    // The wall in column 3 stands right beside the ramekin on (2, 3), so it cannot leave its tile
    // to the right, and the 31st frame already shows the first frame of the turn down.
    enemyRoom(rowsWith(3, "#..#.....#"), "4,2,3,1,1");
    Enemy4& ramekin = *enemyAs<Enemy4>(1);
    frames(30);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        shown.push_back(ramekin.skinClip->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 7}));
    EXPECT_EQ(ramekin.facingDirY, 1);
}

TEST_F(EnemyTest, RamekinsDoNotTurnAfterGumOrABoxBouncersReversal) {
    enemyRoom(rowsWith(3, "#.....g..#"), "4,1,3,1,1");
    Enemy4& ramekin = *enemyAs<Enemy4>(1);
    frames(30);
    while (ramekin.isMoving || ramekin.enemyTimer == 0) frames(1);
    EXPECT_EQ(ramekin.xtile, 6);
    EXPECT_EQ(ramekin.facingDirX, 1);
    // The loop above ended with the rest timer already past zero, so 29 more frames complete a
    // rest of thirty.
    frames(29);
    EXPECT_TRUE(ramekin.isMoving);
    while (ramekin.isMoving) frames(1);
    EXPECT_EQ(ramekin.xtile, 8) << "on across the gum it rested on";

    enemyRoom(closedRows(), "5,4,4,1,1");
    Enemy4& cheese = *enemyAs<Enemy4>(1);
    frames(32);
    cheese.startSliding(-1, 0);
    // Together with startSliding this imitates a box bouncer's reversal: the ramekin heads left
    // while still facing right, and makes no turn at the next stop.
    cheese.shouldUpdateAfterStopping = false;
    while (cheese.isMoving) frames(1);
    EXPECT_EQ(cheese.xtile, 1);
    EXPECT_EQ(cheese.facingDirX, 1);
    EXPECT_EQ(cheese.facingDirY, 0);
}

TEST_F(EnemyTest, MirroringOneAxisSwapsTheRamekins) {
    struct Case {
        bool flipX, flipY;
        bool blueCheese;
        double x, y, facingX;
    } cases[] = {{false, false, false, 2, 5, 1}, {true, false, true, 7, 5, -1}, {false, true, true, 2, 8, 1},
                 {true, true, false, 7, 8, -1}};
    for (const Case& c : cases) {
        RoomSpec spec;
        spec.rows = closedRows();
        // One row serves all four cases. Mirroring maps x to 9 - x and y to 13 - y, so (2, 5)
        // becomes (7, 8) with both flips. A single flip reverses the sense of rotation, which
        // calls for the other ramekin; two flips cancel out and keep the first.
        spec.enemies = "4,2,5,1,1";
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(spec.source(), c.flipX, c.flipY, user().todayRooms);
        auto built = std::make_unique<Room>(game.get(), std::move(record));
        built->setupRoom();
        ASSERT_EQ(built->enemies.size(), 1u);
        Enemy& e = *built->enemies[0];
        EXPECT_EQ(dynamic_cast<Enemy5*>(&e) != nullptr, c.blueCheese) << c.flipX << c.flipY;
        EXPECT_EQ(static_cast<Enemy4&>(e).rotateDir, c.blueCheese ? -1 : 1);
        EXPECT_EQ(e.xtile, c.x);
        EXPECT_EQ(e.ytile, c.y);
        EXPECT_EQ(e.facingDirX, c.facingX);
        built->destroy();
    }
}

}  // namespace
}  // namespace bunyard::test
