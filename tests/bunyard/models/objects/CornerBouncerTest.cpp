// Corner bouncers: a mover entering through an open side is turned by 90 degrees and sent out
// through the other, the slider just before its centre enters the tile, an enemy once its centre
// is in it; a closed side is a wall. One sound and one bounce a frame; the badge once per bouncer.

#include "bunyard/models/objects/GameObject5.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

constexpr double BX = 4, BY = 6;  // the bouncer's tile in every test

class CornerBouncerTest : public ObjectsTest {
protected:
    // An open room (walls only round the edge) with one corner bouncer of the kind at (BX, BY),
    // plus the given walls.
    Room& bouncerRoom(double kind, const std::vector<std::pair<int, int>>& walls = {}) {
        RoomSpec spec;
        for (const auto& [x, y] : walls) spec.rows[y][x] = '#';
        spec.objects = platform::numToString(kind) + ",4,6,0,1";
        return playRoom(spec);
    }
};

struct TurnCase {
    double kind;
    double inX, inY, outX, outY;
};

class CornerTurnTest : public CornerBouncerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CornerTurnTest, TheSliderIsTurnedBeforeEnteringAndLeavesFromNineUnitsOnAtStartingSpeed) {
    const TurnCase& c = GetParam();
    bouncerRoom(c.kind);
    const double badge = activateBadge(Challenge::BOUNCER);
    auto& bouncer = *objectAt<GameObject5>(BX, BY);
    // Three tiles away, sliding toward it.
    placeSlider(BX - 3 * c.inX, BY - 3 * c.inY);
    ASSERT_TRUE(slider().startSliding(c.inX, c.inY));
    sound().clearCalls();
    int frames = 0;
    while (slider().dirx == c.inX && slider().diry == c.inY && frames < 20) {
        frame();
        ++frames;
    }
    ASSERT_LT(frames, 20) << "never turned";
    EXPECT_EQ(slider().dirx, c.outX);
    EXPECT_EQ(slider().diry, c.outY);
    EXPECT_EQ(slider().facingDirX, c.outX);
    EXPECT_EQ(slider().facingDirY, c.outY);
    EXPECT_EQ(slider().x, bouncer.x + 9 * c.outX);
    EXPECT_EQ(slider().y, bouncer.y + 9 * c.outY);
    EXPECT_EQ(slider().xtile, BX);
    EXPECT_EQ(slider().ytile, BY);
    EXPECT_EQ(slider().speed, 10);
    EXPECT_EQ(timesPlayed("slider_boing.wav"), 1);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_TRUE(bouncer.isBouncing);
    // It skipped its move in the turning frame and moves on in the next.
    frame();
    EXPECT_EQ(slider().x, bouncer.x + 22 * c.outX);
    EXPECT_EQ(slider().y, bouncer.y + 22 * c.outY);
    // The way back in through the exit side turns it again, without a second badge tick.
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    ASSERT_TRUE(slider().startSliding(-c.outX, -c.outY));
    for (int i = 0; i < 20 && slider().dirx == -c.outX && slider().diry == -c.outY; ++i) frame();
    EXPECT_EQ(slider().dirx, -c.inX);
    EXPECT_EQ(slider().diry, -c.inY);
    EXPECT_EQ(tally(badge), 1);
}

INSTANTIATE_TEST_SUITE_P(Corners, CornerTurnTest,
                         ::testing::Values(TurnCase{5, -1, 0, 0, 1}, TurnCase{5, 0, -1, 1, 0},
                                           TurnCase{6, 1, 0, 0, 1}, TurnCase{6, 0, -1, -1, 0},
                                           TurnCase{7, -1, 0, 0, -1}, TurnCase{7, 0, 1, 1, 0},
                                           TurnCase{8, 1, 0, 0, -1}, TurnCase{8, 0, 1, -1, 0}));

TEST_F(CornerBouncerTest, EachKindWritesItsCodeAtPlacementAndItsClosedEdges) {
    const struct {
        double kind;
        int code;
        bool top, left;
        double depth;
    } kinds[] = {{5, LevelData::bounceTileTopLeft, true, true, 6004 - 5},
                 {6, LevelData::bounceTileTopRight, true, false, 6004 - 5},
                 {7, LevelData::bounceTileBottomLeft, false, true, 6004 + 201},
                 {8, LevelData::bounceTileBottomRight, false, false, 6004 + 201}};
    for (const auto& k : kinds) {
        RoomSpec spec;
        spec.objects = platform::numToString(k.kind) + ",4,6,0,1";
        auto room = buildRoom(spec);  // not woken: the code is there from the room's making
        EXPECT_EQ(room->levelData->getTile(4, 6), k.code) << k.kind;
        const GameObject& o = *room->objects[0];
        EXPECT_TRUE(o.stopsCannonball);
        EXPECT_EQ(o.stopCannonTopEdge, k.top) << k.kind;
        EXPECT_EQ(o.stopCannonBottomEdge, !k.top) << k.kind;
        EXPECT_EQ(o.stopCannonLeftEdge, k.left) << k.kind;
        EXPECT_EQ(o.stopCannonRightEdge, !k.left) << k.kind;
        EXPECT_EQ(o.getDepthPos(), k.depth) << k.kind;
        EXPECT_EQ(o.clip->x(), game->dataManager->alignOffsetX + o.x - 18);
        EXPECT_EQ(o.clip->y(), game->dataManager->alignOffsetY + o.y - 18);
        room->destroy();
    }
}

TEST_F(CornerBouncerTest, AClosedSideIsAWallWithoutSoundOrBadge) {
    bouncerRoom(5);
    const double badge = activateBadge(Challenge::BOUNCER);
    placeSlider(1, BY);
    ASSERT_TRUE(slider().startSliding(1, 0));
    sound().clearCalls();
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_EQ(slider().xtile, BX - 1);
    EXPECT_EQ(slider().x, (BX - 1) * 36 + 18);
    EXPECT_EQ(timesPlayed("slider_boing.wav"), 0);
    EXPECT_EQ(tally(badge), 0);
}

TEST_F(CornerBouncerTest, AWalledExitStopsTheSliderAsAWallWouldAtAnySpeed) {
    // The exit below is walled: the bouncer could only turn the slider into the wall. Slow or
    // fast, the slider stops centred before the bouncer's tile with the wall's bump, is not held
    // and not turned, and takes the next swipe.
    for (const double from : {BX + 2, 8.0}) {
        SCOPED_TRACE(from);
        bouncerRoom(5, {{4, 7}});
        const double badge = activateBadge(Challenge::BOUNCER);
        placeSlider(from, BY);
        ASSERT_TRUE(slider().startSliding(-1, 0));
        sound().clearCalls();
        for (int i = 0; i < 30 && slider().isMoving; ++i) frame();
        EXPECT_FALSE(slider().isMoving);
        EXPECT_EQ(slider().xtile, BX + 1);
        EXPECT_EQ(slider().x, (BX + 1) * 36 + 18);
        EXPECT_EQ(slider().y, BY * 36 + 18);
        EXPECT_EQ(timesPlayed("slider_boing.wav"), 0);
        EXPECT_EQ(timesPlayed("slider_hitwall.wav"), 1);
        EXPECT_EQ(tally(badge), 0);
        // A swipe back into it is refused as against a wall; the other way the slider goes.
        EXPECT_FALSE(slider().startSliding(-1, 0));
        EXPECT_TRUE(slider().startSliding(1, 0));
    }
}

struct EnemyTurnCase {
    bool canFaceX, canFaceY;
    double inX, inY, outX, outY;
    double facingX, facingY;  // after the turn
};

class CornerEnemyTest : public CornerBouncerTest, public ::testing::WithParamInterface<EnemyTurnCase> {};

TEST_P(CornerEnemyTest, AnEnemyInTheTileIsCentredAndSentOutFacingOnlyWhereItCan) {
    const EnemyTurnCase& c = GetParam();
    bouncerRoom(5);
    const double badge = activateBadge(Challenge::BOUNCER);
    TestEnemy& enemy = addTestEnemy(BX - 3 * c.inX, BY - 3 * c.inY);
    enemy.canFaceX = c.canFaceX;
    enemy.canFaceY = c.canFaceY;
    enemy.setFacingDir(c.inX, c.inY);
    enemy.startSliding(c.inX, c.inY);
    for (int i = 0; i < 20 && !(enemy.dirx == c.outX && enemy.diry == c.outY); ++i) frame();
    EXPECT_EQ(enemy.dirx, c.outX);
    EXPECT_EQ(enemy.diry, c.outY);
    EXPECT_EQ(enemy.x, BX * 36 + 18);
    EXPECT_EQ(enemy.y, BY * 36 + 18);
    EXPECT_EQ(enemy.speed, enemy.startingSpeed);
    EXPECT_EQ(enemy.facingDirX, c.facingX);
    EXPECT_EQ(enemy.facingDirY, c.facingY);
    EXPECT_EQ(tally(badge), 0);
}

INSTANTIATE_TEST_SUITE_P(Enemies, CornerEnemyTest,
                         ::testing::Values(EnemyTurnCase{true, true, -1, 0, 0, 1, 0, 1},
                                           EnemyTurnCase{true, false, -1, 0, 0, 1, -1, 0},
                                           EnemyTurnCase{false, false, 0, -1, 1, 0, 0, -1},
                                           EnemyTurnCase{true, false, 0, -1, 1, 0, 1, 0}));

TEST_F(CornerBouncerTest, TwoMoversTurnedInOneFrameMakeOneSoundAndOneBounce) {
    Room& room = bouncerRoom(5);
    auto& bouncer = *objectAt<GameObject5>(BX, BY);
    // An enemy sliding left inside the tile, and a slider whose next step ends in it.
    TestEnemy& enemy = addTestEnemy(BX, BY);
    enemy.startSliding(-1, 0);
    placeSlider(BX + 1, BY);
    ASSERT_TRUE(slider().startSliding(-1, 0));
    slider().speed = 20;
    sound().clearCalls();
    room.updateRoom();
    EXPECT_EQ(slider().diry, 1);
    EXPECT_EQ(enemy.diry, 1);
    EXPECT_EQ(timesPlayed("slider_boing.wav"), 1);
    std::vector<int> frames{bouncer.clip->currentFrame()};
    for (int i = 0; i < 10; ++i) {
        bouncer.updateAnimation();
        frames.push_back(bouncer.clip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 1}));
}

}  // namespace
}  // namespace bunyard::test
