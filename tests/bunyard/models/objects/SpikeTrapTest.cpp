// The spike trap: its turn flips it (with the raised-spikes code written at once, only over
// ground), its spikes hurt the slider in place and kill the enemies that spikes can hurt, and the
// slider's first crossing of a lowered trap counts for the badge.

#include "bunyard/models/objects/GameObject4.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

constexpr int SPIKES = LevelData::spikesUpTile;

class SpikeTrapTest : public ObjectsTest {
protected:
    void turn() {
        screen().finishSliderMove();
        frame();
    }
    // Slides the slider from (x, 7) to the right until it stops, is hurt or 20 frames pass.
    void slideRightFrom(double x) {
        placeSlider(x, 7);
        ASSERT_TRUE(slider().startSliding(1, 0));
        for (int i = 0; i < 20 && slider().isMoving && !slider().isDying; ++i) frame();
    }
};

struct TurnCase {
    const char* name;
    std::string row;        // the row's fields after the minimum difficulty
    char ground;            // the grid's tile under the trap
    int state;              // at creation: 1 raised, -1 lowered, 0 neither
    std::vector<int> codes; // the tile's code at the start and after each of three turns
};

class SpikeTurnTest : public SpikeTrapTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SpikeTurnTest, EachTurnFlipsTheTrapAndItsCode) {
    const TurnCase& c = GetParam();
    RoomSpec spec;
    spec.rows[4][4] = c.ground;
    spec.objects = "4,4,4,0,1" + c.row;
    playRoom(spec);
    auto& trap = *objectAt<GameObject4>(4, 4);
    EXPECT_TRUE(trap.isTurnBased);
    EXPECT_EQ(trap.isActivated, c.state == 1) << c.name;
    EXPECT_EQ(trap.isDeactivated, c.state == -1) << c.name;
    EXPECT_EQ(trap.clip->currentFrame(), c.state == 1 ? 6 : 1) << c.name;
    EXPECT_EQ(trap.getDepthPos(), c.state == -1 ? 404 : 4004) << c.name;
    std::vector<int> codes{tile(4, 4)};
    for (int i = 0; i < 3; ++i) {
        turn();
        codes.push_back(tile(4, 4));
        frame(6);
    }
    EXPECT_EQ(codes, c.codes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SpikeTurnTest,
    ::testing::Values(TurnCase{"raised at the start", ",1", '.', 1, {SPIKES, 0, SPIKES, 0}},
                      TurnCase{"lowered at the start", ",0", '.', -1, {0, SPIKES, 0, SPIKES}},
                      TurnCase{"without p1 the first turn lowers it", "", '.', 0, {0, 0, SPIKES, 0}},
                      TurnCase{"on bubblegum no code is written", ",1", 'g', 1,
                               {LevelData::stickyTile, LevelData::stickyTile, LevelData::stickyTile,
                                LevelData::stickyTile}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::to_string(info.index); });

TEST_F(SpikeTrapTest, TheRowsStartIsLogged) {
    RoomSpec spec;
    spec.objects = "4,4,4,0,1,1";
    playRoom(spec);
    EXPECT_TRUE(logged("Active at start?: 1"));
    EXPECT_TRUE(logged("(Activated = true, Deactivated = false)"));
}

TEST_F(SpikeTrapTest, RaisedSpikesHurtTheCrossingSliderInPlaceTheFrameAfterItEnters) {
    RoomSpec spec;
    spec.objects = "4,4,7,0,1,1";
    playRoom(spec);
    auto& trap = *objectAt<GameObject4>(4, 7);
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    int enteredAt = -1, hurtAt = -1;
    for (int i = 1; i <= 20 && hurtAt < 0; ++i) {
        frame();
        if (slider().isDying) hurtAt = i;
        else if (enteredAt < 0 && slider().xtile == 4) enteredAt = i;
    }
    EXPECT_EQ(hurtAt, enteredAt + 1);
    EXPECT_TRUE(logged("HURT HIM"));
    EXPECT_TRUE(trap.didCauseDeath);
    EXPECT_FALSE(slider().isMoving);  // no knock-back
    const double x = slider().x;
    frame(10);
    EXPECT_EQ(slider().x, x);
    // The trap keeps updating through the hurt window; the slider is hurt once.
    EXPECT_EQ(timesPlayed("player_died.wav"), 1);
}

TEST_F(SpikeTrapTest, StoppingOnARaisedTrapIsHurtByThatTurnBeforeItLowers) {
    RoomSpec spec;
    spec.objects = "4,4,7,0,1,1";
    playRoom(spec);
    // The slider has just stopped on the trap: the turn that follows its stop.
    placeSlider(4, 7);
    screen().finishSliderMove();
    EXPECT_TRUE(slider().isDying);
    EXPECT_TRUE(objectAt<GameObject4>(4, 7)->isDeactivating);
    EXPECT_EQ(tile(4, 7), 0);
}

TEST_F(SpikeTrapTest, StoppingOnALoweredTrapCountsItOnceAndTheRisingSpikesHurtNextFrame) {
    RoomSpec spec;
    spec.rows[7] = ".....#....";
    spec.objects = "4,4,7,0,1,0";
    playRoom(spec);
    const double badge = activateBadge(Challenge::SPIKES);
    slideRightFrom(2);
    EXPECT_EQ(slider().xtile, 4);
    EXPECT_FALSE(slider().isDying);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_TRUE(objectAt<GameObject4>(4, 7)->isActivating);
    EXPECT_EQ(tile(4, 7), SPIKES);
    frame();
    EXPECT_TRUE(slider().isDying);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(SpikeTrapTest, SpikesKillOnlyTheEnemiesTheyCanHurtWithoutAReward) {
    RoomSpec spec;
    spec.objects = "4,4,4,0,1,1|4,6,4,0,1,0";
    playRoom(spec);
    const double before = user().todayScore;
    TestEnemy& hardy = addTestEnemy(4, 4);
    hardy.canGetHurtBySpikes = false;
    const double hardyId = hardy.id;
    TestEnemy& soft = addTestEnemy(4, 4);
    const double softId = soft.id;
    addTestEnemy(6, 4);  // on the lowered trap
    frame();
    ASSERT_EQ(TestEnemy::hurts.size(), 1u);
    EXPECT_EQ(TestEnemy::hurts[0].id, softId);
    EXPECT_FALSE(TestEnemy::hurts[0].byPlayer);
    EXPECT_EQ(TestEnemy::hurts[0].pushX, 0);
    EXPECT_EQ(TestEnemy::hurts[0].pushY, 0);
    EXPECT_EQ(user().todayScore, before);
    EXPECT_EQ(screen().currentRoom->enemies.size(), 2u);
    EXPECT_EQ(screen().currentRoom->enemies[0]->id, hardyId);
}

TEST_F(SpikeTrapTest, AnEnemyThatSpikesCannotHurtStopsBeforeARaisedTrapAndPassesALoweredOne) {
    RoomSpec spec;
    spec.objects = "4,5,4,0,1,1|4,5,8,0,1,0";
    playRoom(spec);
    TestEnemy& up = addTestEnemy(2, 4);
    TestEnemy& down = addTestEnemy(2, 8);
    up.canGetHurtBySpikes = down.canGetHurtBySpikes = false;
    up.startSliding(1, 0);
    down.startSliding(1, 0);
    frame(20);
    EXPECT_EQ(up.xtile, 4);
    EXPECT_EQ(down.xtile, 8);
}

TEST_F(SpikeTrapTest, SeveralTrapsMakeOneSoundATurnAlternatingDownAndUp) {
    RoomSpec spec;
    spec.objects = "4,2,2,0,1,1|4,4,2,0,1,0|4,6,2,0,1";
    playRoom(spec);
    sound().clearCalls();
    turn();
    turn();
    std::vector<std::string> spikes;
    for (const std::string& s : soundsPlayed())
        if (s.rfind("spikes_", 0) == 0) spikes.push_back(s);
    EXPECT_EQ(spikes, (std::vector<std::string>{"spikes_down.wav", "spikes_up.wav"}));
}

}  // namespace
}  // namespace bunyard::test
