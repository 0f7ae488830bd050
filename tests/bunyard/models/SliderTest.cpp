// The slider: its slide frame by frame (acceleration, wall and bubblegum stops, pits, leaving the
// room past the visible edge), refused slides, and its contact with enemies and items, hurt,
// knock-back and death.

#include <cmath>

#include "bunyard/models/PlayFixture.h"

namespace bunyard::test {
namespace {

// A run room that records the stops and the exit it is told of.
struct Bump {
    double x, y, dirx, diry;
    bool byPlayer;
};

class SliderTest : public PlayTest {
protected:
    std::vector<Bump> bumps;
    std::vector<double> leftAtX;

    void SetUp() override {
        PlayTest::SetUp();
        boot();
    }

    // A corridor room with `row7` as its row 7, the slider resting on (2, 7).
    Room& corridor(const std::string& row7) {
        RoomSpec spec;
        spec.rows[7] = row7;
        Room& r = playRoom(spec);
        placeSlider(2, 7);
        return r;
    }

    // Slides right from (2, 7) and gives the centre's x after each frame until the slide ends.
    std::vector<double> slideRight(int maxFrames = 20) {
        std::vector<double> xs;
        EXPECT_TRUE(slider().startSliding(1, 0));
        for (int i = 0; i < maxFrames && slider().isMoving && !slider().isFalling; ++i) {
            slider().updateSlider();
            xs.push_back(slider().x);
        }
        return xs;
    }

    // Records every stop the current room passes on.
    void recordBumps() {
        registerFake<BumpObject, true>("GameObject3");
        BumpObject::sink = &bumps;
        screen().currentRoom->addObject(0, 0, 3, 0);
    }

    class BumpObject : public GameObject {
    public:
        using GameObject::GameObject;
        static inline std::vector<Bump>* sink = nullptr;
        void defineVars() override { clipName = "piece_box"; type = 3; }
        void somethingHitTile(double x, double y, double dx, double dy, bool byPlayer) override {
            if (sink) sink->push_back({x, y, dx, dy, byPlayer});
        }
    };
};

TEST_F(SliderTest, AcceleratesAndStopsCentredBeforeAWall) {
    corridor(".....#....");
    recordBumps();
    soundsPlayed();
    sound().clearCalls();

    EXPECT_EQ(slideRight(), (std::vector<double>{103, 119, 138, 160, 162}));
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().xtile, 4);
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0].x, 5);
    EXPECT_EQ(bumps[0].y, 7);
    EXPECT_TRUE(bumps[0].byPlayer);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"slider_slide.wav", "slider_hitwall.wav"}));
    EXPECT_EQ(slider().clip->currentLabel(), "hitright");
}

TEST_F(SliderTest, SpeedsOfASlideClimbToTheCap) {
    // A long slide down an open column: 10 at the start, then 13, 16, ... 28 and 30 from then on.
    RoomSpec spec;
    for (auto& row : spec.rows) row[4] = '.';
    spec.rows[13][4] = '#';
    playRoom(spec);
    placeSlider(4, 0);
    ASSERT_TRUE(slider().startSliding(0, 1));
    std::vector<double> speeds = {slider().speed};
    for (int i = 0; i < 8; ++i) {
        slider().updateSlider();
        speeds.push_back(slider().speed);
    }
    EXPECT_EQ(speeds, (std::vector<double>{10, 13, 16, 19, 22, 25, 28, 30, 30}));
}

TEST_F(SliderTest, StopsOnBubblegumAndTellsTheTileBeyond) {
    corridor("....g.....");
    recordBumps();
    sound().clearCalls();

    EXPECT_EQ(slideRight(), (std::vector<double>{103, 119, 138, 160, 162}));
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0].x, 5);
    EXPECT_EQ(timesPlayed("bubblegum.wav"), 1);
    EXPECT_EQ(timesPlayed("slider_hitwall.wav"), 0);
}

TEST_F(SliderTest, SlidesOffTheBubblegumItStartedOn) {
    corridor("..g.....#.");
    const std::vector<double> xs = slideRight();
    EXPECT_EQ(xs.back(), 7 * 36 + 18);
    EXPECT_EQ(timesPlayed("bubblegum.wav"), 0);
}

TEST_F(SliderTest, FallsIntoAPitOnTheFrameAfterReachingIt) {
    corridor("....o.....");
    sound().clearCalls();
    const std::vector<double> xs = slideRight();
    // On the pit at 160; the next step puts it on the pit's centre and it falls.
    EXPECT_EQ(xs, (std::vector<double>{103, 119, 138, 160, 162}));
    EXPECT_TRUE(slider().isFalling);
    EXPECT_TRUE(slider().isDying);
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().clip->currentLabel(), "hurtfall");
    EXPECT_EQ(timesPlayed("player_died.wav"), 1);
    // A fall does not shake the room.
    EXPECT_FALSE(screen().currentRoom->isShaking);
}

TEST_F(SliderTest, AWallNextToTheSliderRefusesTheSlide) {
    Room& room = corridor("...#......");
    slider().dirx = 0;
    slider().diry = -1;
    sound().clearCalls();
    EXPECT_FALSE(slider().startSliding(1, 0));
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().dirx, 0);
    EXPECT_EQ(slider().diry, -1);
    EXPECT_TRUE(soundsPlayed().empty());

    // Raised spikes are open to a slide's start.
    room.levelData->tileArray[7][3] = LevelData::spikesUpTile;
    EXPECT_TRUE(slider().startSliding(1, 0));
}

TEST_F(SliderTest, LeavesTheRoomInTheStepThatStartsBeyondHalfATilePastTheEdge) {
    ASSERT_EQ(game->OFFSCREEN_RIGHT, 320);
    corridor("..........");
    placeSlider(1, 7);
    user().todayRooms = 3;  // no location change on the way out
    std::vector<double> xs;
    ASSERT_TRUE(slider().startSliding(1, 0));
    const Room* left = screen().currentRoom.get();
    while (screen().currentRoom.get() == left && xs.size() < 30) {
        xs.push_back(slider().x);
        slider().updateSlider();
    }
    ASSERT_NE(screen().currentRoom.get(), left) << "the slider never left the room";
    // The last step began beyond 338, the one before it at or below.
    EXPECT_GT(xs.back(), 338);
    EXPECT_LE(xs[xs.size() - 2], 338);
    EXPECT_EQ(user().todayRooms, 4);
    // The slider now waits, still, on the next room's entrance.
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().currentRoom, screen().currentRoom.get());
}

TEST_F(SliderTest, DelayedMovementKeepsThePositionForOneFrame) {
    corridor("........#.");
    ASSERT_TRUE(slider().startSliding(1, 0));
    slider().updateSlider();
    const double x = slider().x;
    slider().delayMovement = true;
    slider().updateSlider();
    EXPECT_EQ(slider().x, x);
    EXPECT_FALSE(slider().delayMovement);
    slider().updateSlider();
    EXPECT_GT(slider().x, x);
}

TEST_F(SliderTest, FacingShowsTheScoutsFrame) {
    corridor("..........");
    struct Case {
        double dx, dy;
        double fx, fy;
        int frame;
    } cases[] = {{1, 0, 1, 0, 2}, {-1, 0, -1, 0, 4}, {0, 1, 0, 1, 1}, {0, -1, 0, -1, 3}, {0, 0, 1, 0, 2}, {-1, 1, -1, 0, 4}};
    for (const Case& c : cases) {
        slider().setFacingDir(c.dx, c.dy);
        EXPECT_EQ(slider().facingDirX, c.fx);
        EXPECT_EQ(slider().facingDirY, c.fy);
        EXPECT_EQ(slider().skinClip->currentFrame(), c.frame) << c.dx << "," << c.dy;
    }
}

TEST_F(SliderTest, DepthKeyDependsOnTheHurtWindow) {
    corridor("..........");
    placeSlider(3, 4);
    EXPECT_EQ(slider().getDepthPos(), 3 + 4000 - 1);
    slider().isDying = true;
    slider().hurtTimer = 10;
    EXPECT_EQ(slider().getDepthPos(), 3 + 4000 + 205);
    slider().hurtTimer = 45;
    EXPECT_EQ(slider().getDepthPos(), 3 + 4000 + 1);
}

TEST_F(SliderTest, NextCoordinatePredictsTheNextStep) {
    corridor("..........");
    EXPECT_EQ(slider().getNextCoord().x, 90);
    ASSERT_TRUE(slider().startSliding(1, 0));
    EXPECT_EQ(slider().getNextCoord().x, 90 + 13);
    slider().speed = 30;
    EXPECT_EQ(slider().getNextCoord().x, 120);
}

// ---- Hurt and death -------------------------------------------------------------------------

TEST_F(SliderTest, RunningOutOfTimeHurtsWithoutKnockBackThenKillsThenEndsTheRun) {
    registerFake<FakeEffect, false>("Effect_GetHurt");
    registerFake<FakeEffect, false>("Effect_SmokeRing");
    Room& room = corridor("..........");
    sound().clearCalls();
    screen().outOfTime();
    EXPECT_TRUE(slider().isHurting);
    EXPECT_TRUE(slider().isDying);
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().clip->currentLabel(), "hurt");
    EXPECT_TRUE(room.isShaking);
    EXPECT_TRUE(room.shakeDying);
    EXPECT_EQ(room.effects.size(), 1u);

    sliderFrames(44);
    EXPECT_FALSE(slider().isDead);
    EXPECT_EQ(slider().x, 90);
    sliderFrames(1);
    EXPECT_TRUE(slider().isDead);
    EXPECT_FALSE(slider().clip->visible());
    EXPECT_TRUE(logged("[[KILL SLIDER]]"));
    EXPECT_EQ(timesPlayed("player_hurt.wav"), 1);
    auto plays = sound().callsOf(platform::SoundCall::Kind::Play);
    EXPECT_EQ(plays.back().volume, 1);
    EXPECT_EQ(room.effects.size(), 2u);
    EXPECT_FALSE(room.shakeDying);

    sliderFrames(28);
    EXPECT_FALSE(logged("PLAYER DIED!"));
    sliderFrames(1);
    EXPECT_TRUE(logged("PLAYER DIED!"));
    logs.clear();
    sliderFrames(5);
    EXPECT_FALSE(logged("PLAYER DIED!")) << "the end of the run is asked for once";
}

TEST_F(SliderTest, KnockBackPushesTwentyEightUnits) {
    corridor("..........");
    placeSlider(4, 7);
    slider().hurtSlider(1, 0);
    EXPECT_TRUE(slider().isMoving);
    std::vector<double> xs;
    for (int i = 0; i < 10; ++i) {
        slider().updateSlider();
        xs.push_back(slider().x);
    }
    EXPECT_EQ(xs, (std::vector<double>{169, 175, 180, 184, 187, 189, 190, 190, 190, 190}));
}

TEST_F(SliderTest, ASecondHazardInTheWindowIsIgnoredExceptInItsLastFrame) {
    corridor("..........");
    slider().hurtSlider(0, 0);
    sliderFrames(10);
    slider().hurtSlider(1, 0);
    EXPECT_EQ(slider().hurtTimer, 11);
    EXPECT_FALSE(slider().isMoving);
    sliderFrames(34);
    ASSERT_EQ(slider().hurtTimer, 45);
    EXPECT_FALSE(slider().isDead);
    slider().hurtSlider(0, 0);
    EXPECT_TRUE(slider().isDead);
}

TEST_F(SliderTest, KnockedBackAcrossTheEdgeItDiesThere) {
    corridor("..........");
    user().todayRooms = 3;
    placeSlider(9, 7);
    slider().x = 340;
    const Room* room = screen().currentRoom.get();
    slider().hurtSlider(1, 0);
    sliderFrames(1);
    EXPECT_TRUE(slider().isDead);
    EXPECT_EQ(screen().currentRoom.get(), room);
    EXPECT_EQ(user().todayRooms, 3);
}

TEST_F(SliderTest, AFallEndsWithTheQuietSmokeAfterTheWindow) {
    registerFake<FakeEffect, false>("Effect_SmokeRingPit");
    Room& room = corridor("....o.....");
    slideRight();
    ASSERT_TRUE(slider().isFalling);
    sound().clearCalls();
    const size_t effectsBefore = room.effects.size();
    sliderFrames(45);
    EXPECT_TRUE(slider().isDead);
    EXPECT_FALSE(slider().isFalling);
    auto plays = sound().callsOf(platform::SoundCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "player_hurt.wav");
    EXPECT_DOUBLE_EQ(plays[0].volume, 0.3);
    EXPECT_EQ(room.effects.size(), effectsBefore + 1);
    EXPECT_FALSE(room.isShaking);
}

TEST_F(SliderTest, ResetMakesTheSliderWholeAgain) {
    corridor("..........");
    slider().hurtSlider(0, 0);
    sliderFrames(50);
    ASSERT_TRUE(slider().isDead);
    slider().resetSlider();
    EXPECT_FALSE(slider().isDead);
    EXPECT_FALSE(slider().isDying);
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().hurtTimer, 0);
    EXPECT_EQ(slider().deadTimer, 0);
    EXPECT_TRUE(slider().clip->visible());
    EXPECT_EQ(slider().clip->currentLabel(), "stand");
}

// ---- Contact with enemies ----------------------------------------------------------------------

// One row of the contact table: the enemy's and the slider's motion, and what follows.
struct ContactCase {
    const char* name;
    bool enemyMoving;
    double ex, ey;   // the enemy's step
    double enemyX;   // the enemy's centre x; the slider's is 162
    bool sliderMoving;
    double sx, sy;   // the slider's step
    bool hurtable;   // the enemy's answer to canHurt
    // Expected:
    bool squished;
    bool sliderHurt;
    double knockX, knockY;  // the slider's step after its hurt
    bool enemyStopped;
    bool passEnds;
};

class ContactTest : public SliderTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, FollowsTheContactTable) {
    const ContactCase& c = GetParam();
    registerFake<FakeEnemy, true>("Enemy1");
    Room& room = corridor("..........");
    placeSlider(4, 7);
    // A second, still enemy touching the slider further down the list: the pass reaches it
    // (squishing it, or being told of the touch) only when it goes on.
    room.addEnemy(4, 8, 1, 1);
    room.addEnemy(4, 7, 1, 2);
    ASSERT_EQ(room.enemies.size(), 2u);
    auto* other = static_cast<FakeEnemy*>(room.enemies[0].get());
    other->x = 162;
    other->y = 270 + 20;
    auto* e = static_cast<FakeEnemy*>(room.enemies[1].get());
    e->x = c.enemyX;
    e->isMoving = c.enemyMoving;
    e->dirx = c.ex;
    e->diry = c.ey;
    e->hurtable = c.hurtable;
    slider().isMoving = c.sliderMoving;
    slider().dirx = c.sx;
    slider().diry = c.sy;
    slider().facingDirX = c.sliderMoving ? c.sx : 1;
    slider().facingDirY = c.sliderMoving ? c.sy : 0;

    slider().checkForHittingEnemies();

    EXPECT_EQ(e->squishes, c.squished ? 1 : 0) << c.name;
    EXPECT_EQ(e->hits, c.squished ? 0 : 1) << c.name;
    if (c.squished) {
        EXPECT_EQ(e->pushX, c.sx) << c.name;
    }
    EXPECT_EQ(slider().isDying, c.sliderHurt) << c.name;
    if (c.sliderHurt) {
        EXPECT_EQ(slider().dirx, c.knockX) << c.name;
        EXPECT_EQ(slider().diry, c.knockY) << c.name;
    }
    if (c.enemyStopped) {
        EXPECT_FALSE(e->isMoving) << c.name;
    }
    EXPECT_EQ(other->squishes + other->hits == 0, c.passEnds) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ContactTest,
    ::testing::Values(
        // name, enemy moving, ex, ey, enemy x, slider moving, sx, sy, hurtable,
        //   squished, slider hurt, knock x, knock y, enemy stopped, pass ends
        ContactCase{"still enemy, slider able", false, 0, 0, 162, true, 1, 0, true, true, false, 0, 0, false, false},
        ContactCase{"still enemy that cannot be hurt", false, -1, 0, 162, true, 1, 0, false, false, true, -1, 0, true, false},
        ContactCase{"moving enemy reaches a resting slider", true, -1, 0, 170, false, 0, 0, true, false, true, -1, 0, true, true},
        ContactCase{"same way, enemy ahead", true, 1, 0, 170, true, 1, 0, true, true, false, 0, 0, false, false},
        ContactCase{"same way, enemy behind", true, 1, 0, 150, true, 1, 0, true, false, true, 1, 0, true, true},
        ContactCase{"same way, enemy cannot be hurt", true, 1, 0, 170, true, 1, 0, false, false, true, 1, 0, true, true},
        ContactCase{"head-on", true, -1, 0, 170, true, 1, 0, true, false, true, -1, 0, true, true},
        ContactCase{"crossing", true, 0, 1, 162, true, 1, 0, true, true, false, 0, 0, false, false},
        ContactCase{"crossing, enemy cannot be hurt", true, 0, 1, 162, true, 1, 0, false, false, true, 0, 1, true, true}));

TEST_F(SliderTest, ADeadSliderSquishesNothingAndStopsAHeadOnEnemy) {
    registerFake<FakeEnemy, true>("Enemy1");
    Room& room = corridor("..........");
    placeSlider(4, 7);
    room.addEnemy(4, 7, 1, 1);
    auto* e = static_cast<FakeEnemy*>(room.enemies[0].get());
    slider().hurtSlider(0, 0);
    sliderFrames(45);
    ASSERT_TRUE(slider().isDead);
    // Once dead, the frame step meets the enemy again (it did in the frame of the kill).
    const int before = e->hits;
    EXPECT_GE(before, 1);
    e->isMoving = false;
    slider().checkForHittingEnemies();
    EXPECT_EQ(e->squishes, 0);
    EXPECT_EQ(e->hits, before + 1);

    // A moving enemy meeting the dead slider head-on is told and stopped.
    slider().isMoving = true;
    slider().dirx = 1;
    e->isMoving = true;
    e->dirx = -1;
    slider().checkForHittingEnemies();
    EXPECT_EQ(e->squishes, 0);
    EXPECT_EQ(e->hits, before + 2);
    EXPECT_FALSE(e->isMoving);
}

TEST_F(SliderTest, ItemsAreCollectedOnlyWhileSliding) {
    registerFake<FakeItem, false>("GameItem1");
    FakeItem::collected = 0;
    Room& room = corridor(".......#..");
    room.addItem(2, 7, 1);
    room.addItem(5, 7, 1);
    ASSERT_EQ(room.items.size(), 2u);
    sliderFrames(3);
    EXPECT_EQ(FakeItem::collected, 0) << "an item under a resting slider waits";
    slideRight();
    EXPECT_EQ(FakeItem::collected, 2);
    EXPECT_TRUE(room.items.empty());
}

}  // namespace
}  // namespace bunyard::test
