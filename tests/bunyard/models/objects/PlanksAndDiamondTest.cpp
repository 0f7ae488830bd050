// Planks and the diamond block: each watches its tile, and once a mover has stood on it and left,
// the planks collapse into a pit and the diamond block rises into a wall, each counting for its
// badge only when the slider was among the movers on it.

#include "bunyard/models/objects/GameObject14.h"
#include "bunyard/models/objects/GameObject3.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

class PlanksAndDiamondTest : public ObjectsTest {
protected:
    // Slides the slider right from (2, 7) and runs frames until `done(frame number)` holds after
    // one (at most 30). Gives the frame on which the slider's tile first went past column `x`.
    int slideRightPast(double x, const std::function<bool(int)>& done) {
        placeSlider(2, 7);
        EXPECT_TRUE(slider().startSliding(1, 0));
        int leftAt = -1;
        for (int i = 1; i <= 30; ++i) {
            frame();
            if (leftAt < 0 && slider().xtile > x) leftAt = i;
            if (done(i)) break;
        }
        return leftAt;
    }
};

TEST_F(PlanksAndDiamondTest, PlanksGroundTheirPitAtTheStartAndCollapseBehindTheSlider) {
    RoomSpec spec;
    spec.rows[7] = "....o..#..";
    spec.objects = "3,4,7,0,1";
    EXPECT_EQ(buildRoom(spec)->levelData->getTile(4, 7), 1);  // before the start: the grid's pit
    Room& room = playRoom(spec);
    const double badge = activateBadge(Challenge::PLANKS);
    auto* planks = objectAt<GameObject3>(4, 7);
    ASSERT_TRUE(planks);
    EXPECT_EQ(tile(4, 7), 0);
    sound().clearCalls();

    int collapsedAt = -1;
    const int leftAt = slideRightPast(4, [&](int i) {
        if (collapsedAt < 0 && !planks->isActivated) collapsedAt = i;
        return collapsedAt > 0 && !slider().isMoving;
    });
    // Seen on the tile by the room before the slider's move, so the collapse comes in the frame
    // after the slider left it.
    EXPECT_EQ(collapsedAt, leftAt + 1);
    EXPECT_TRUE(planks->isDeactivating || planks->isDeactivated);
    EXPECT_EQ(tile(4, 7), 1);
    EXPECT_EQ(timesPlayed("falling_planks1.wav"), 1);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_EQ(room.whichPlankSound, 2);
    EXPECT_FALSE(slider().isFalling);  // it was past the gap before it opened
    frame(8);
    EXPECT_TRUE(planks->isDeactivated);
    EXPECT_EQ(planks->clip->currentFrame(), 8);
    EXPECT_EQ(planks->getDepthPos(), 704);
}

TEST_F(PlanksAndDiamondTest, OnlyLeavingTheTileTriggersAndTheSliderCountsEvenIfAnEnemyLeftLast) {
    RoomSpec spec;
    spec.objects = "3,4,4,0,1|14,6,4,0,1";
    playRoom(spec);
    const double planksBadge = activateBadge(Challenge::PLANKS);
    auto* planks = objectAt<GameObject3>(4, 4);
    auto* diamond = objectAt<GameObject14>(6, 4);
    FakeEnemy& enemy = addEnemy(0, 0);
    // The slider rests on the planks: nothing changes while it stays.
    placeSlider(4, 4);
    frame(5);
    EXPECT_TRUE(planks->isActivated);
    // An enemy steps on, the slider steps off: still occupied.
    putOn(enemy, 4, 4);
    placeSlider(2, 4);
    frame();
    EXPECT_TRUE(planks->isActivated);
    // The enemy leaves last, onto the diamond block: the planks go, counting for the slider.
    putOn(enemy, 6, 4);
    frame();
    EXPECT_TRUE(planks->isDeactivating);
    EXPECT_EQ(tally(planksBadge), 1);
    // The diamond block, stood on by the enemy alone, rises without a badge.
    const double diamondBadge = activateBadge(Challenge::DIAMOND);
    putOn(enemy, 8, 4);
    frame();
    EXPECT_TRUE(diamond->isActivating);
    EXPECT_EQ(tally(diamondBadge), 0);
}

TEST_F(PlanksAndDiamondTest, CollapseSoundsCycleThroughFourAndANewRoomStartsAtOne) {
    RoomSpec spec;
    spec.objects = "3,1,2,0,1|3,2,2,0,1|3,3,2,0,1|3,4,2,0,1|3,5,2,0,1";
    playRoom(spec);
    FakeEnemy& enemy = addEnemy(0, 0);
    sound().clearCalls();
    for (int x = 1; x <= 5; ++x) {
        putOn(enemy, x, 2);
        frame();
        putOn(enemy, 8, 10);
        frame();
    }
    std::vector<std::string> planks;
    for (const std::string& s : soundsPlayed())
        if (s.rfind("falling_planks", 0) == 0) planks.push_back(s);
    EXPECT_EQ(planks, (std::vector<std::string>{"falling_planks1.wav", "falling_planks2.wav", "falling_planks3.wav",
                                                 "falling_planks4.wav", "falling_planks1.wav"}));
    EXPECT_EQ(playRoom(spec).whichPlankSound, 1);
}

TEST_F(PlanksAndDiamondTest, TheDiamondBlockIsAWallFromTheFrameItStartsRising) {
    RoomSpec spec;
    spec.rows[7] = ".......#..";
    spec.objects = "14,4,7,0,1";
    Room& room = playRoom(spec);
    const double badge = activateBadge(Challenge::DIAMOND);
    auto* diamond = objectAt<GameObject14>(4, 7);
    ASSERT_TRUE(diamond);
    EXPECT_EQ(diamond->getDepthPos(), 704);
    sound().clearCalls();
    int roseAt = -1;
    const int leftAt = slideRightPast(4, [&](int i) {
        roseAt = i;
        return diamond->isActivating;
    });
    EXPECT_EQ(roseAt, leftAt + 1);
    EXPECT_EQ(tile(4, 7), LevelData::addedCollisionTile);
    EXPECT_TRUE(logged("ADD COLLISION"));
    EXPECT_EQ(timesPlayed("pistons_down.wav"), 1);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_EQ(diamond->clip->currentFrame(), 2);
    EXPECT_EQ(diamond->getDepthPos(), 7004);
    // Frames 3 to 8, one a frame: raised in the rise's seventh frame, with a sort asked.
    for (int i = 3; i < 8; ++i) {
        frame();
        EXPECT_EQ(diamond->clip->currentFrame(), i);
    }
    EXPECT_TRUE(diamond->isActivating);
    room.updateRoom();
    EXPECT_TRUE(diamond->isActivated);
    EXPECT_EQ(diamond->clip->currentFrame(), 8);
    EXPECT_TRUE(screen().shouldDepthSort);
    frame(5);
    EXPECT_EQ(diamond->clip->currentFrame(), 8);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(PlanksAndDiamondTest, ADiamondBlockOverAPitRisesAsThePitWall) {
    RoomSpec spec;
    spec.rows[4] = "#...o....#";
    spec.objects = "14,4,4,0,1";
    playRoom(spec);
    FakeEnemy& enemy = addEnemy(4, 4);
    frame();
    putOn(enemy, 6, 4);
    frame();
    EXPECT_EQ(tile(4, 4), LevelData::addedCollisionOverPitTile);
}

}  // namespace
}  // namespace bunyard::test
