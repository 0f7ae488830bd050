// The box bouncer: a mover about to touch its 30-unit box is sent straight back, the slider from
// 30 units off the box's centre without entering its tile, with an impact on the struck face.

#include "bunyard/models/objects/GameObject9.h"
#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

// Sends the slider and test enemies at a box bouncer on tile (4, 6) and checks where they turn
// back, which way they face and what the bounce leaves behind. Expected positions and effects are
// measured from the box's centre. boxRoom builds the room, after which a mover is placed and
// started and frames run until its direction flips. SetUp registers the two impact effects first,
// so that a bounce can create them under names the tests can compare.
constexpr double BX = 4, BY = 6;
// Tiles are 36 units wide, so the centre is at (162, 234).
constexpr double CX = BX * 36 + 18, CY = BY * 36 + 18;

// An effect that remembers its key.
class KeyedEffect : public FakeEffect {
public:
    using FakeEffect::FakeEffect;
};

class BoxBouncerTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        for (const char* key : {"ImpactSide", "ImpactTop"}) {
            const std::string name = key;
            // The name is captured by copy because the factory runs during a test, after the
            // loop's own string is gone. Writing it to typeName is what tells the two impacts
            // apart.
            game->pieceRegistry.add("Effect_" + name, [name](const PieceArgs& a) {
                auto e = PieceRegistry::make<KeyedEffect, false>(a);
                e->typeName = name;
                return e;
            });
        }
    }
    Room& boxRoom() {
        RoomSpec spec;
        spec.objects = "9,4,6,0,1";
        return playRoom(spec);
    }
};

struct SideCase {
    double dx, dy;
    const char* label;
    const char* effect;
    double effectX, effectY;
};

class BoxSideTest : public BoxBouncerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(BoxSideTest, TheSliderIsThrownBackFromThirtyUnitsKeepingItsFacing) {
    const SideCase& c = GetParam();
    Room& room = boxRoom();
    const double badge = activateBadge(Challenge::BOUNCER);
    auto& box = *objectAt<GameObject9>(BX, BY);
    placeSlider(BX - 3 * c.dx, BY - 3 * c.dy);
    ASSERT_TRUE(slider().startSliding(c.dx, c.dy));
    sound().clearCalls();
    int frames = 0;
    // Runs up to the very frame of the bounce, when the position is exact; one frame more and the
    // slider would be on its way back.
    while (slider().dirx == c.dx && slider().diry == c.dy && frames < 20) {
        frame();
        ++frames;
    }
    ASSERT_LT(frames, 20);
    EXPECT_TRUE(logged("SLIDER WILL OVERLAP"));
    EXPECT_EQ(slider().dirx, -c.dx);
    EXPECT_EQ(slider().diry, -c.dy);
    EXPECT_EQ(slider().facingDirX, c.dx);
    EXPECT_EQ(slider().facingDirY, c.dy);
    // Moving right, the slider is put at 162 - 30 = 132, which lies in column 3, one short of the
    // box's tile.
    EXPECT_EQ(slider().x, c.dx != 0 ? CX - 30 * c.dx : CX);
    EXPECT_EQ(slider().y, c.dy != 0 ? CY - 30 * c.dy : CY);
    EXPECT_EQ(slider().xtile, std::floor(slider().x / 36));
    EXPECT_EQ(slider().ytile, std::floor(slider().y / 36));
    EXPECT_EQ(slider().speed, 10);
    EXPECT_EQ(slider().clip->currentLabel(), c.label);
    ASSERT_EQ(room.effects.size(), 1u);
    EXPECT_EQ(room.effects[0]->typeName, c.effect);
    EXPECT_EQ(room.effects[0]->x, c.effectX);
    EXPECT_EQ(room.effects[0]->y, c.effectY);
    EXPECT_EQ(timesPlayed("slider_boing.wav"), 1);
    EXPECT_EQ(tally(badge), 1);
    EXPECT_TRUE(box.isBouncing);
    frame();
    // The speed went back to 10 and the next frame moves 13 units, so 30 becomes 43.
    EXPECT_EQ(slider().x, c.dx != 0 ? CX - 43 * c.dx : CX);
    EXPECT_EQ(slider().y, c.dy != 0 ? CY - 43 * c.dy : CY);
    // Back again after the wall: a second bounce, still one badge tick.
    for (int i = 0; i < 20 && slider().isMoving; ++i) frame();
    ASSERT_TRUE(slider().startSliding(c.dx, c.dy));
    for (int i = 0; i < 20 && slider().dirx == c.dx && slider().diry == c.dy; ++i) frame();
    EXPECT_EQ(slider().dirx, -c.dx);
    EXPECT_EQ(timesPlayed("slider_boing.wav"), 2);
    EXPECT_EQ(tally(badge), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, BoxSideTest,
                         ::testing::Values(SideCase{1, 0, "hitright", "ImpactSide", CX - 15, CY},
                                           SideCase{-1, 0, "hitleft", "ImpactSide", CX + 15, CY},
                                           SideCase{0, 1, "hitdown", "ImpactTop", CX, CY - 15},
                                           SideCase{0, -1, "hitup", "ImpactTop", CX, CY + 15}));

TEST_F(BoxBouncerTest, NoStartAndNoSpeedLetsTheSliderReachTheBox) {
    // From every tile of the row and the column, toward the box, at every speed it can have.
    Room& room = boxRoom();
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        for (int d = 1; d <= 4; ++d) {
            for (double speed = 10; speed <= 30; speed += 1) {
                const double sx = BX - d * dx, sy = BY - d * dy;
                // Skips starts outside the open tiles: going right from four tiles away would
                // begin in column 0.
                if (sx < 1 || sx > 8 || sy < 1 || sy > 12) continue;
                room.currentTime = 30;  // many slides: keep the countdown from running out
                placeSlider(sx, sy);
                ASSERT_TRUE(slider().startSliding(dx, dy));
                // Written after startSliding, so the slide runs at this speed whatever the start
                // set.
                slider().speed = speed;
                for (int i = 0; i < 15; ++i) {
                    frame();
                    const double gap = dx != 0 ? std::abs(slider().x - CX) : std::abs(slider().y - CY);
                    // Even the slowest start needs the bouncer to look ahead: from the next tile
                    // the gap is 36, and a first move of 13 would leave 23.
                    ASSERT_GE(gap, 30) << "from " << d << " tiles at speed " << speed;
                }
                EXPECT_EQ(slider().dirx, -dx);
                EXPECT_EQ(slider().diry, -dy);
            }
        }
    }
}

TEST_F(BoxBouncerTest, AMovingEnemyReversesAndARestingOneIsPushedAwayOneTile) {
    Room& room = boxRoom();
    const double badge = activateBadge(Challenge::BOUNCER);
    TestEnemy& mover = addTestEnemy(BX - 3, BY);
    mover.startSliding(1, 0);
    for (int i = 0; i < 20 && mover.dirx == 1; ++i) frame();
    EXPECT_EQ(mover.dirx, -1);
    EXPECT_EQ(mover.x, CX - 30);
    EXPECT_EQ(mover.xtile, BX - 1);
    EXPECT_EQ(mover.speed, mover.startingSpeed);
    // A bounce turns the heading and leaves the facing, for enemies as for the slider.
    EXPECT_EQ(mover.facingDirX, 1);
    EXPECT_FALSE(mover.shouldUpdateAfterStopping);
    EXPECT_EQ(room.effects.back()->typeName, "ImpactSide");

    // A resting enemy on the box's own tile, facing up: put one tile below and sent down.
    TestEnemy& rester = addTestEnemy(BX, BY);
    rester.setFacingDir(0, -1);
    room.updateRoom();
    EXPECT_TRUE(logged("ENEMY WASN'T MOVING WHEN HE HIT THIS BOUNCER....."));
    // The push goes opposite to the facing: looking up, the enemy is moved from 234 down to 270,
    // one tile of 36, and starts sliding that way.
    EXPECT_EQ(rester.y, CY + 36);
    EXPECT_EQ(rester.ytile, BY + 1);
    EXPECT_EQ(rester.x, CX);
    EXPECT_TRUE(rester.isMoving);
    EXPECT_EQ(rester.diry, 1);
    EXPECT_FALSE(rester.shouldUpdateAfterStopping);
    EXPECT_EQ(room.effects.back()->typeName, "ImpactTop");
    EXPECT_EQ(room.effects.back()->y, CY + 15);
    // Neither enemy's bounce counts for the badge, unlike the slider's.
    EXPECT_EQ(tally(badge), 0);
}

}  // namespace
}  // namespace bunyard::test
