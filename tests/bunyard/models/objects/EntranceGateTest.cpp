// The entrance gates: the pair at a side entrance toggles when the room wakes, the gate in front
// of the slider dropping and the one behind it rising, one clip frame a frame; the room shakes
// when the rising gate is up and sorts at each gate's arrival. Gates write no tile codes.

#include "bunyard/models/objects/GameObject1.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

class EntranceGateTest : public ObjectsTest {};

TEST_F(EntranceGateTest, ThePairTogglesAtTheStartAndTheRoomShakesWhenTheRearGateIsUp) {
    Room& room = playRoom(RoomSpec{});  // enters at (1, 7) going right
    auto* rear = objectAt<GameObject1>(1, 7);
    auto* front = objectAt<GameObject1>(2, 7);
    ASSERT_TRUE(rear && front);
    EXPECT_TRUE(logged("Toggle 1"));
    EXPECT_TRUE(logged("Toggle 2"));
    EXPECT_EQ(timesPlayed("switch_gate.wav"), 2);
    EXPECT_TRUE(rear->isActivating);
    EXPECT_TRUE(front->isDeactivating);
    auto indexOf = [&](const GameSprite& s) { return room.holder->getChildIndex(s.clip.get()); };
    // Woken and sorted: both gates are on the move, so both take their row's key, above the slider.
    EXPECT_GT(indexOf(*rear), indexOf(slider()));
    EXPECT_GT(indexOf(*front), indexOf(slider()));

    std::vector<int> rearFrames, frontFrames;
    for (int i = 0; i < 6; ++i) {
        frame();
        rearFrames.push_back(rear->clip->currentFrame());
        frontFrames.push_back(front->clip->currentFrame());
        EXPECT_FALSE(room.isShaking) << "frame " << i + 1;
    }
    EXPECT_EQ(rearFrames, (std::vector<int>{7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(frontFrames, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    frame();
    EXPECT_TRUE(rear->isActivated && !rear->isActivating);
    EXPECT_TRUE(front->isDeactivated && !front->isDeactivating);
    EXPECT_TRUE(room.isShaking);
    EXPECT_EQ(room.shakeTimerMax, 6);
    // Sorted at once: now the front gate lies flat below the slider and the rear one stands above.
    EXPECT_LT(indexOf(*front), indexOf(slider()));
    EXPECT_GT(indexOf(*rear), indexOf(slider()));
    frame(10);
    EXPECT_EQ(rear->clip->currentFrame(), 1);
    EXPECT_EQ(front->clip->currentFrame(), 8);
    EXPECT_EQ(tile(1, 7), 0);
    EXPECT_EQ(tile(2, 7), 0);
}

TEST_F(EntranceGateTest, AWallInsideLeavesOnlyTheRearGateWhichStillShakesTheRoom) {
    RoomSpec spec;
    spec.rows[7] = "..#.......";
    Room& room = playRoom(spec);
    ASSERT_EQ(room.objects.size(), 1u);
    auto* rear = objectAt<GameObject1>(1, 7);
    ASSERT_TRUE(rear);
    EXPECT_EQ(timesPlayed("switch_gate.wav"), 1);
    frame(7);
    EXPECT_TRUE(rear->isActivated);
    EXPECT_TRUE(room.isShaking);
}

}  // namespace
}  // namespace bunyard::test
