// One-way ramps: each writes its one-way code when the room wakes, lets movers cross three ways
// and stops them entering the fourth, flaps open while a box overlaps its tile, sounds each time
// a mover comes onto it, and counts the slider's first use.

#include "bunyard/models/objects/GameObject10.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

struct RampCase {
    double type;
    int code;
    double blockedX, blockedY;  // the direction of travel it stops
};

class OneWayRampTest : public ObjectsTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(OneWayRampTest, WritesItsCodeAtTheStartAndStopsOnlyTheBlockedDirection) {
    const RampCase& c = GetParam();
    RoomSpec spec;
    spec.objects = platform::numToString(c.type) + ",4,4,0,1";
    auto built = buildRoom(spec);
    EXPECT_EQ(built->levelData->getTile(4, 4), 0);  // before the start: the grid's own tile
    built->destroy();
    playRoom(spec);
    EXPECT_EQ(tile(4, 4), c.code);
    // From each neighbour toward the ramp: only the blocked way is refused.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        placeSlider(4 - s[0], 4 - s[1]);
        const bool refused = !slider().startSliding(s[0], s[1]);
        EXPECT_EQ(refused, s[0] == c.blockedX && s[1] == c.blockedY) << c.type << " going " << s[0] << "," << s[1];
        slider().isMoving = false;
    }
}

INSTANTIATE_TEST_SUITE_P(Ramps, OneWayRampTest,
                         ::testing::Values(RampCase{10, LevelData::onlySolidOnRight, -1, 0},
                                           RampCase{11, LevelData::onlySolidOnLeft, 1, 0},
                                           RampCase{12, LevelData::onlySolidOnTop, 0, 1},
                                           RampCase{13, LevelData::onlySolidOnBottom, 0, -1}));

class RampUseTest : public ObjectsTest {};

TEST_F(RampUseTest, CrossingSoundsOnceAndCountsOnceWhileABlockedApproachDoesNeither) {
    RoomSpec spec;
    spec.rows[7] = "........#.";
    spec.objects = "10,5,7,0,1";
    playRoom(spec);
    const double badge = activateBadge(Challenge::RAMP);
    auto& ramp = *objectAt<GameObject10>(5, 7);
    sound().clearCalls();
    // Rightward: crosses, stops against the wall at (8, 7).
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    std::vector<int> flap;
    for (int i = 0; i < 20 && slider().isMoving; ++i) {
        frame();
        flap.push_back(ramp.clip->currentFrame());
    }
    EXPECT_EQ(slider().xtile, 7);
    EXPECT_EQ(timesPlayed("use_ramp.wav"), 1);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_EQ(std::count(flap.begin(), flap.end(), 3), 1) << "opens two frames a frame";
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(ramp.clip->currentFrame(), 1);
    // Leftward: held on (6, 7), whose box only touches the ramp's tile.
    ASSERT_TRUE(slider().startSliding(-1, 0));
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_EQ(slider().xtile, 6);
    frame(3);
    EXPECT_FALSE(ramp.sliderIsOver);
    EXPECT_EQ(ramp.clip->currentFrame(), 1);
    EXPECT_EQ(timesPlayed("use_ramp.wav"), 1);
    // Standing on the ramp: a second use sounds again, the badge stays counted once.
    placeSlider(5, 7);
    frame();
    EXPECT_EQ(timesPlayed("use_ramp.wav"), 2);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(RampUseTest, EnemiesOpenTheFlapAndSoundButNeverCount) {
    RoomSpec spec;
    spec.objects = "12,4,4,0,1";
    playRoom(spec);
    const double badge = activateBadge(Challenge::RAMP);
    auto& ramp = *objectAt<GameObject10>(4, 4);
    FakeEnemy& enemy = addEnemy(4, 4);
    sound().clearCalls();
    std::vector<int> flap;
    for (int i = 0; i < 4; ++i) {
        frame();
        flap.push_back(ramp.clip->currentFrame());
    }
    EXPECT_EQ(flap, (std::vector<int>{3, 5, 6, 6}));
    putOn(enemy, 8, 10);
    frame();
    EXPECT_EQ(ramp.clip->currentFrame(), 5);
    putOn(enemy, 4, 4);
    frame();
    EXPECT_EQ(timesPlayed("use_ramp.wav"), 2);
    EXPECT_EQ(tally(badge), 0);
}

}  // namespace
}  // namespace bunyard::test
