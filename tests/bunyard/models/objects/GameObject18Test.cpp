// The spike spinner: a wall along one axis and deadly along the other, swapping at every turn;
// its wheel of frames, its shared sound and the enemies it kills.

#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/objects/GameObject18.h"

namespace bunyard::test {
namespace {

class GameObject18Test : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        TargetEnemy::hurts.clear();
        TargetEnemy::hurtable = true;
        registerFake<TargetEnemy, true>("Enemy1");
    }
    // A walled room with spinners at (5, 7) (p1 as given) and, optionally, more rows.
    Room& spinnerRoom(const std::string& p1, const std::string& more = "") {
        RoomSpec spec;
        spec.rows = walledRows();
        spec.objects = "18,5,7,0,1" + (p1.empty() ? "" : "," + p1) + (more.empty() ? "" : "|" + more);
        return playRoom(spec);
    }
    GameObject18& spinner(Room& room, size_t i = 0) { return dynamic_cast<GameObject18&>(*room.objects[i]); }
    // Slides from (x, y) until the slider stops or is hurt; answers whether it was hurt.
    bool slideFrom(double x, double y, double dx, double dy) {
        // Whole again, the hurt window of an earlier case forgotten.
        slider().resetSlider();
        slider().isHurting = false;
        placeSlider(x, y);
        EXPECT_TRUE(slider().startSliding(dx, dy));
        for (int i = 0; i < 30 && slider().isMoving && !slider().isDying; ++i) step();
        return slider().isDying;
    }
};

TEST_F(GameObject18Test, OneAxisIsAWallAndTheOtherHurts) {
    Room& room = spinnerRoom("0");
    GameObject18& s = spinner(room);
    EXPECT_EQ(room.levelData->getTile(5, 7), LevelData::onlySolidLeftRight);
    struct Case {
        bool leftRight;
        double x, y, dx, dy;
        bool hurt;
    };
    for (const Case& c : {Case{true, 2, 7, 1, 0, false}, Case{true, 5, 2, 0, 1, true}, Case{true, 8, 7, -1, 0, false},
                          Case{false, 2, 7, 1, 0, true}, Case{false, 5, 2, 0, 1, false}, Case{false, 5, 12, 0, -1, false},
                          Case{false, 8, 7, -1, 0, true}}) {
        // A stop against the spinner is a turn; each case starts from its own orientation.
        s.isLeftRight = c.leftRight;
        s.startInRoom();
        s.didCauseDeath = false;
        clearSounds();
        const bool hurt = slideFrom(c.x, c.y, c.dx, c.dy);
        EXPECT_EQ(hurt, c.hurt) << c.leftRight << " from " << c.x << "," << c.y;
        EXPECT_EQ(s.didCauseDeath, c.hurt);
        if (c.hurt) {
            // Hurt just before its centre would enter the spinner's tile.
            EXPECT_FALSE(slider().xtile == 5 && slider().ytile == 7);
        } else {
            EXPECT_EQ(slider().xtile, 5 - c.dx);
            EXPECT_EQ(slider().ytile, 7 - c.dy);
            EXPECT_EQ(timesPlayed("slider_hitwall.wav"), 1);
        }
    }
}

TEST_F(GameObject18Test, TheTurnSwapsTheOrientationAndItsTileAtOnce) {
    Room& room = spinnerRoom("0");
    GameObject18& s = spinner(room);
    room.moveObjects();
    EXPECT_FALSE(s.isLeftRight);
    EXPECT_EQ(room.levelData->getTile(5, 7), LevelData::onlySolidTopBottom);
    EXPECT_TRUE(room.shouldPlaySpinnerSound);
    // A stop against it is a turn.
    placeSlider(5, 2);
    ASSERT_TRUE(slider().startSliding(0, 1));
    for (int i = 0; i < 30 && slider().isMoving; ++i) step();
    EXPECT_EQ(slider().ytile, 6);
    EXPECT_TRUE(s.isLeftRight);
    EXPECT_EQ(room.levelData->getTile(5, 7), LevelData::onlySolidLeftRight);
}

TEST_F(GameObject18Test, TheFirstParameterChoosesTheStartingOrientation) {
    struct Case {
        std::string p1;
        bool leftRight;
        int frame;
    };
    for (const Case& c : {Case{"0", true, 9}, Case{"1", false, 1}, Case{"", false, 1}}) {
        Room& room = spinnerRoom(c.p1);
        EXPECT_EQ(spinner(room).isLeftRight, c.leftRight) << "p1 '" << c.p1 << "'";
        EXPECT_EQ(spinner(room).clip->currentFrame(), c.frame);
        EXPECT_TRUE(spinner(room).isTurnBased);
    }
}

TEST_F(GameObject18Test, TheWheelAlwaysTurnsTheSameWay) {
    Room& room = spinnerRoom("1");
    GameObject18& s = spinner(room);
    auto frames = [&s](int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            s.updateAnimation();
            out.push_back(s.clip->currentFrame());
        }
        return out;
    };
    s.startMove();  // to left-right: 2 to 9, then it stays
    EXPECT_EQ(frames(9), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 9}));
    s.startMove();  // back to top-bottom through the rest of the wheel
    EXPECT_EQ(frames(9), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 1, 1}));
    // A turn to left-right while turning back jumps to frame 2.
    s.startMove();
    frames(8);
    s.startMove();
    EXPECT_EQ(frames(3), (std::vector<int>{10, 11, 12}));
    s.startMove();
    EXPECT_EQ(frames(2), (std::vector<int>{2, 3}));
    // A turn to top-bottom while turning to left-right plays on through 9 and the rest.
    s.startMove();
    EXPECT_EQ(frames(8), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(GameObject18Test, SpinnersTurningTogetherSoundOnce) {
    Room& room = spinnerRoom("0", "18,2,3,0,1,1");
    clearSounds();
    room.moveObjects();
    room.updateRoom();
    EXPECT_EQ(timesPlayed("toggle_blocks.wav"), 1);
    EXPECT_TRUE(spinner(room, 1).isLeftRight);
    EXPECT_FALSE(spinner(room, 0).isLeftRight);
}

TEST_F(GameObject18Test, ARestingSliderBesideItIsNeverHurt) {
    Room& room = spinnerRoom("0");
    placeSlider(4, 7);
    for (int turn = 0; turn < 4; ++turn) {
        room.moveObjects();
        roomFrames(room, 10);
    }
    EXPECT_FALSE(slider().isDying);
}

TEST_F(GameObject18Test, AnEnemyOnItsTileDiesWithoutReward) {
    RoomSpec spec;
    spec.rows = walledRows();
    spec.objects = "18,5,7,0,1,0";
    spec.enemies = "1,5,7,1|1,6,7,1";
    Room& room = playRoom(spec);
    ASSERT_EQ(room.enemies.size(), 2u);
    roomFrames(room, 1);
    ASSERT_EQ(TargetEnemy::hurts.size(), 1u);
    EXPECT_EQ(TargetEnemy::hurts[0].pushX, 0);
    EXPECT_EQ(TargetEnemy::hurts[0].pushY, 0);
    EXPECT_FALSE(TargetEnemy::hurts[0].byPlayer);
    ASSERT_EQ(room.enemies.size(), 1u);
    EXPECT_EQ(room.enemies[0]->xtile, 6);
}

}  // namespace
}  // namespace bunyard::test
