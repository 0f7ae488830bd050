// Toggle blocks, club blocks and the club switch: the turn toggles spade and heart blocks, a
// switch hit toggles club blocks, a rise is refused while something is on the block, the wall
// follows the toggles and the animation follows with its jumps.

#include "bunyard/models/objects/GameObject15.h"
#include "bunyard/models/objects/GameObject29.h"
#include "bunyard/models/objects/GameObject30.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

constexpr int WALL = LevelData::addedCollisionTile;

class ToggleBlocksTest : public ObjectsTest {
protected:
    // The room's turn as the play screen runs it after a stop, then one frame for the sounds.
    void turn() {
        screen().finishSliderMove();
        frame();
    }
    int piston() { return timesPlayed("pistons_down.wav") + timesPlayed("pistons_up.wav"); }
};

TEST_F(ToggleBlocksTest, SpadeAndHeartBlocksAlternateAtEachTurnWithTheirWalls) {
    RoomSpec spec;
    spec.rows[7] = ".......#..";
    spec.objects = "15,3,3,0,1|16,6,3,0,1";
    playRoom(spec);
    auto* spade = objectAt<GameObject15>(3, 3);
    auto* heart = objectAt<GameObject15>(6, 3);
    EXPECT_EQ(tile(3, 3), WALL);
    EXPECT_EQ(tile(6, 3), 0);
    sound().clearCalls();
    // A real stop against the wall is the first turn.
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_TRUE(spade->isDeactivating);
    EXPECT_TRUE(heart->isActivating);
    EXPECT_EQ(tile(3, 3), 0);
    EXPECT_EQ(tile(6, 3), WALL);
    frame();
    EXPECT_EQ(piston(), 1);
    turn();
    EXPECT_TRUE(spade->isActivating);
    EXPECT_TRUE(heart->isDeactivating);
    EXPECT_EQ(tile(3, 3), WALL);
    EXPECT_EQ(tile(6, 3), 0);
    EXPECT_EQ(timesPlayed("pistons_up.wav"), 1);
}

TEST_F(ToggleBlocksTest, ARefusedRiseKeepsTheRhythmAndStillSounds) {
    RoomSpec spec;
    spec.objects = "16,4,4,0,1|16,6,4,0,1";
    playRoom(spec);
    auto* underSlider = objectAt<GameObject15>(4, 4);
    auto* free = objectAt<GameObject15>(6, 4);
    placeSlider(4, 4);
    sound().clearCalls();
    turn();
    EXPECT_TRUE(logged("Something is over this block!  Don't spring up."));
    EXPECT_TRUE(underSlider->isDeactivated);
    EXPECT_EQ(tile(4, 4), 0);
    EXPECT_TRUE(free->isActivating);
    EXPECT_EQ(piston(), 1);
    placeSlider(2, 4);
    turn();  // a lowering: the refused block is left alone
    EXPECT_TRUE(underSlider->isDeactivated);
    EXPECT_FALSE(underSlider->isDeactivating);
    turn();  // rises again, with the others
    EXPECT_TRUE(underSlider->isActivating);
    EXPECT_TRUE(free->isActivating);
    EXPECT_EQ(tile(4, 4), WALL);
    EXPECT_EQ(piston(), 3);
}

TEST_F(ToggleBlocksTest, TheAnimationFollowsTheStateAndJumpsWhenTurnedMidWay) {
    RoomSpec spec;
    spec.objects = "16,4,4,0,1";
    playRoom(spec);
    auto& block = *objectAt<GameObject15>(4, 4);
    auto frames = [&](int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            block.updateObject();
            out.push_back(block.clip->currentFrame());
        }
        return out;
    };
    block.activateObject();
    EXPECT_EQ(frames(7), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(block.isActivated);
    EXPECT_EQ(frames(1), (std::vector<int>{8}));
    block.deactivateObject();
    EXPECT_EQ(frames(6), (std::vector<int>{9, 10, 11, 12, 13, 1}));
    EXPECT_TRUE(block.isDeactivated);
    // A lowering during a rise jumps to the lowering frames; a rise during a lowering restarts.
    block.activateObject();
    EXPECT_EQ(frames(3), (std::vector<int>{2, 3, 4}));
    block.deactivateObject();
    EXPECT_EQ(frames(3), (std::vector<int>{9, 10, 11}));
    block.activateObject();
    EXPECT_EQ(frames(2), (std::vector<int>{2, 3}));
}

TEST_F(ToggleBlocksTest, ABlockOverAPitHoldsThePitWallAndGivesThePitBack) {
    RoomSpec spec;
    spec.rows[4] = "#...o....#";
    spec.objects = "15,4,4,0,1";
    playRoom(spec);
    EXPECT_EQ(tile(4, 4), LevelData::addedCollisionOverPitTile);
    turn();
    EXPECT_EQ(tile(4, 4), 1);
}

TEST_F(ToggleBlocksTest, ClubBlocksIgnoreTurnsAndToggleOnEverySwitchHitUnlessOccupied) {
    RoomSpec spec;
    spec.objects = "29,3,4,0,1,1|29,5,4,0,1,0|30,7,4,0,1|30,7,8,0,1";
    playRoom(spec);
    auto* raised = objectAt<GameObject29>(3, 4);
    auto* lowered = objectAt<GameObject29>(5, 4);
    EXPECT_EQ(tile(3, 4), WALL);
    EXPECT_EQ(tile(5, 4), 0);
    EXPECT_EQ(tile(7, 4), WALL);  // the switches are walls
    EXPECT_EQ(tile(7, 8), WALL);
    turn();
    EXPECT_TRUE(raised->isActivated);
    EXPECT_TRUE(lowered->isDeactivated);
    FakeEnemy& enemy = addEnemy(5, 4);
    Room& room = *screen().currentRoom;
    // An enemy's stop against either switch toggles every club block once.
    room.notifyHittingTile(7, 8, 0, 1, false);
    EXPECT_TRUE(raised->isDeactivating);
    EXPECT_TRUE(lowered->isDeactivated);  // refused: the enemy stands on it
    room.notifyHittingTile(7, 4, 1, 0, false);
    EXPECT_TRUE(raised->isActivating);
    EXPECT_TRUE(lowered->isDeactivated);
    putOn(enemy, 1, 1);
    room.notifyHittingTile(7, 4, 1, 0, false);
    EXPECT_TRUE(lowered->isActivating);
    EXPECT_EQ(tile(5, 4), WALL);
    // A stop on another tile does nothing.
    room.notifyHittingTile(6, 4, 1, 0, false);
    EXPECT_TRUE(lowered->isActivating);
}

TEST_F(ToggleBlocksTest, TheSwitchPressesBlinksAndCountsTheSlidersFirstHit) {
    RoomSpec spec;
    spec.rows[7] = "......#...";
    spec.objects = "30,6,7,0,1|30,6,2,0,1";
    playRoom(spec);
    const double badge = activateBadge(Challenge::SWITCH);
    auto& sw = *objectAt<GameObject30>(6, 7);
    auto& idle = *objectAt<GameObject30>(6, 2);
    Room& room = *screen().currentRoom;
    // Idle: frames 1 and 2 in turn, six frames each.
    std::vector<int> blink;
    for (int i = 0; i < 13; ++i) {
        frame();
        blink.push_back(idle.clip->currentFrame());
    }
    EXPECT_EQ(blink, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1}));
    // An enemy's stop: the press and the sound, no badge.
    sound().clearCalls();
    room.notifyHittingTile(6, 7, 1, 0, false);
    EXPECT_TRUE(logged("HIT CLUB SWITCH"));
    EXPECT_EQ(sw.clip->currentFrame(), 5);
    EXPECT_EQ(timesPlayed("hit_switch.wav"), 1);
    EXPECT_EQ(tally(badge), 0);
    std::vector<int> press;
    for (int i = 0; i < 4; ++i) {
        sw.updateObject();
        press.push_back(sw.clip->currentFrame());
    }
    EXPECT_EQ(press, (std::vector<int>{6, 7, 8, 7}));
    // A hit during the press restarts it; the slider's stop counts once.
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_EQ(tally(badge), 1);
    EXPECT_EQ(timesPlayed("hit_switch.wav"), 2);
    EXPECT_EQ(sw.clip->currentFrame(), 5);
    press.clear();
    for (int i = 0; i < 10; ++i) {
        sw.updateObject();
        press.push_back(sw.clip->currentFrame());
    }
    EXPECT_EQ(press, (std::vector<int>{6, 7, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(sw.isBouncing);
    room.notifyHittingTile(6, 7, 1, 0, true);
    EXPECT_EQ(tally(badge), 1);
}

TEST_F(ToggleBlocksTest, AClubBlockWaitsForTheSliderThatStopsOnItAndRisesWhenItHasLeft) {
    // The slider's own stop against the switch, with a lowered club block on its stop tile: the
    // block stays down under it and the slider is not covered; it takes the next swipe off the
    // block, and the block rises behind it once its centre has left the tile.
    RoomSpec spec;
    spec.objects = "29,5,7,0,1,0|30,6,7,0,1";
    playRoom(spec);
    auto* block = objectAt<GameObject29>(5, 7);
    placeSlider(2, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    EXPECT_EQ(slider().xtile, 5);
    EXPECT_TRUE(block->isDeactivated);
    EXPECT_EQ(tile(5, 7), 0);
    frame(10);
    EXPECT_TRUE(block->isDeactivated) << "still under the resting slider";
    EXPECT_GT(slider().getDepthPos(), block->getDepthPos()) << "the slider is drawn over the block";

    ASSERT_TRUE(slider().startSliding(-1, 0));
    frame();
    EXPECT_EQ(slider().xtile, 5) << "the first step does not leave the tile";
    EXPECT_TRUE(block->isDeactivated);
    for (int i = 0; i < 5 && slider().xtile == 5; ++i) frame();
    frame();
    EXPECT_TRUE(block->isActivating || block->isActivated);
    EXPECT_EQ(tile(5, 7), WALL);

    // The next hit lowers it as ever.
    screen().currentRoom->notifyHittingTile(6, 7, 1, 0, false);
    EXPECT_TRUE(block->isDeactivating);
}

TEST_F(ToggleBlocksTest, AWaitingClubBlockGivesWayToTheNextToggle) {
    // Refused under an enemy, then lowered by the next hit before the enemy went: it stays down
    // when the enemy goes, and rises at the hit after.
    RoomSpec spec;
    spec.objects = "29,5,4,0,1,0|30,7,4,0,1";
    playRoom(spec);
    auto* block = objectAt<GameObject29>(5, 4);
    FakeEnemy& enemy = addEnemy(5, 4);
    Room& room = *screen().currentRoom;
    room.notifyHittingTile(7, 4, 1, 0, false);
    EXPECT_TRUE(block->risePending);
    room.notifyHittingTile(7, 4, 1, 0, false);
    EXPECT_FALSE(block->risePending);
    putOn(enemy, 1, 1);
    frame(3);
    EXPECT_TRUE(block->isDeactivated);
    // Refused again, then free: it rises without a hit.
    putOn(enemy, 5, 4);
    room.notifyHittingTile(7, 4, 1, 0, false);
    EXPECT_TRUE(block->isDeactivated);
    putOn(enemy, 1, 1);
    frame();
    EXPECT_TRUE(block->isActivating);
    EXPECT_EQ(tile(5, 4), WALL);
}

}  // namespace
}  // namespace bunyard::test
