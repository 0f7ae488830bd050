// The cracker block: any mover's stop against it cracks it, the next one breaks it and frees its
// tile; only a breaking stop of the slider counts for the badge.

#include "bunyard/models/objects/GameObject17.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

// The slider test runs the real slide frame by frame, while the parameterised one calls the room's
// hit notification directly, so who hits, and in which order, can be chosen freely.
class CrackerBlockTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        registerFake<FakeEffect, false>("Effect_BreakCracker");
    }
};

TEST_F(CrackerBlockTest, TheSlidersStopCracksItWithTheEffectAndTheSound) {
    RoomSpec spec;
    spec.objects = "17,6,7,0,1";
    Room& room = playRoom(spec);
    auto* block = objectAt<GameObject17>(6, 7);
    ASSERT_TRUE(block);
    EXPECT_EQ(tile(6, 7), LevelData::breakableSolid);
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    // The limit of 20 frames keeps a slider that never stops from hanging the test. The loop ends
    // in the very frame of the stop, which the clip check below relies on.
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_EQ(slider().xtile, 5);
    EXPECT_TRUE(block->isCracking);
    EXPECT_FALSE(block->isBroken);
    EXPECT_EQ(timesPlayed("slider_breakblock.wav"), 1);
    // Asserted, not just expected, because the next lines index the first effect.
    ASSERT_EQ(room.effects.size(), 1u);
    EXPECT_EQ(room.effects[0]->x, block->x - 18);
    EXPECT_EQ(room.effects[0]->y, block->y + 18);
    // The clip still shows frame 1 in the frame of the stop; the crack first shows one frame
    // later.
    EXPECT_EQ(block->clip->currentFrame(), 1);
    frame();
    EXPECT_EQ(block->clip->currentFrame(), 2);
    // Still a wall: a slide toward it from next door is refused.
    EXPECT_EQ(tile(6, 7), LevelData::breakableSolid);
    EXPECT_FALSE(slider().startSliding(1, 0));
}

struct HitCase {
    const char* name;
    // The first two tell whether the slider makes each hit; overPit puts a pit under the block.
    bool firstBySlider, secondBySlider, overPit;
    double badgeTicks;
};

class CrackerHitTest : public CrackerBlockTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CrackerHitTest, TheSecondHitBreaksItAndCountsOnlyForTheSlider) {
    const HitCase& c = GetParam();
    RoomSpec spec;
    // Column 4 of this row is the pit, right under the block at (4, 4).
    if (c.overPit) spec.rows[4] = "#...o....#";
    spec.objects = "17,4,4,0,1";
    Room& room = playRoom(spec);
    const double badge = activateBadge(Challenge::CRACKER);
    auto* block = objectAt<GameObject17>(4, 4);
    EXPECT_EQ(tile(4, 4), c.overPit ? LevelData::breakableSolidOverPit : LevelData::breakableSolid);
    room.notifyHittingTile(4, 4, 1, 0, c.firstBySlider);
    EXPECT_EQ(tally(badge), 0) << c.name;
    // From another direction than the first hit: the block needn't be struck twice on the same
    // side.
    room.notifyHittingTile(4, 4, 0, -1, c.secondBySlider);
    EXPECT_TRUE(block->isBroken) << c.name;
    EXPECT_FALSE(block->clip->visible()) << c.name;
    // Breaking gives back what lay beneath: 1 for the pit, 0 for plain ground.
    EXPECT_EQ(tile(4, 4), c.overPit ? 1 : 0) << c.name;
    EXPECT_EQ(tally(badge), c.badgeTicks) << c.name;
    EXPECT_EQ(timesPlayed("slider_breakblock.wav"), 2) << c.name;
    // One effect for each hit; no frame runs between them, so both are still listed.
    EXPECT_EQ(room.effects.size(), 2u) << c.name;
    // Broken: inert, and kept in the room.
    room.notifyHittingTile(4, 4, 1, 0, true);
    EXPECT_EQ(tally(badge), c.badgeTicks) << c.name;
    EXPECT_EQ(timesPlayed("slider_breakblock.wav"), 2) << c.name;
    EXPECT_EQ(objectAt<GameObject17>(4, 4), block) << c.name;
}

// The two mixed cases show that the breaker alone decides the tick: slider then enemy gives 0,
// enemy then slider gives 1.
INSTANTIATE_TEST_SUITE_P(Hits, CrackerHitTest,
                         ::testing::Values(HitCase{"slider twice", true, true, false, 1},
                                           HitCase{"slider cracks, enemy breaks", true, false, false, 0},
                                           HitCase{"enemy cracks, slider breaks", false, true, false, 1},
                                           HitCase{"over a pit", false, false, true, 0}));

}  // namespace
}  // namespace bunyard::test
