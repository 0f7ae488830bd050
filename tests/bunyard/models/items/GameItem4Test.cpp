// The gummy snipe: its looks and turns, hiding from a head-on slide, coming out re-aimed at the
// resting slider, and capture.

#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/items/GameItem4.h"

namespace bunyard::test {
namespace {

// Checks how the snipe's turning, hiding, coming out and capture follow from its own timers and
// from where the slider is. SetUp gives each test a snipe on (4, 7) looking right. The tests then
// work in two ways: updates() advances the snipe alone, with the slider frozen where it was
// placed, and step() runs the game so that the slider really slides. Some tests write the state
// flags directly to start in the middle of the cycle.
class GameItem4Test : public PieceTest {
protected:
    Room* room = nullptr;
    GameItem4* snipe = nullptr;

    // A walled room (row 7 closed at both ends) with a snipe on (4, 7).
    void SetUp() override {
        PieceTest::SetUp();
        RoomSpec spec;
        spec.rows[7] = "#........#";
        spec.items = "4,4,7";
        room = &playRoom(spec);
        ASSERT_EQ(room->items.size(), 1u);
        snipe = dynamic_cast<GameItem4*>(room->items[0].get());
        ASSERT_NE(snipe, nullptr);
    }
    int frame() const { return snipe->clip->currentFrame(); }
    void updates(int n) {
        for (int i = 0; i < n; ++i) snipe->updateObject();
    }
    void face(double dx, double dy) {
        snipe->facingDirX = dx;
        snipe->facingDirY = dy;
    }
    // A hidden snipe with the slider at rest on (x, y).
    void hideWithSliderAt(double x, double y) {
        placeSlider(x, y);
        // Hiding is written straight in with no count running, so the next update that finds the
        // slider at rest off the snipe's tile begins the count.
        snipe->isHiding = true;
        snipe->hideDelayTimer = 0;
    }
};

TEST_F(GameItem4Test, ALoneSnipeTurnsCounterClockwiseEveryThirtyTwoUpdates) {
    placeSlider(1, 2);
    EXPECT_EQ(frame(), 17);
    // Update by update from the room's settling: (update, frame, still looking).
    struct Step {
        // The facing changes on the first turning frame, three updates before the look is
        // complete: at 30 the snipe already faces up while the frames run 16, 15, 14 and then 9.
        // It looks left on 1, down on 25 and right on 17.
        int update, frame;
        double dx, dy;
    };
    const std::vector<Step> steps = {{29, 17, 1, 0},  {30, 16, 0, -1}, {31, 15, 0, -1}, {32, 14, 0, -1},
                                     {33, 9, 0, -1},  {61, 9, 0, -1},  {62, 8, -1, 0},  {64, 6, -1, 0},
                                     {65, 1, -1, 0},  {94, 32, 0, 1},  {96, 30, 0, 1},  {97, 25, 0, 1},
                                     {126, 24, 1, 0}, {128, 22, 1, 0}, {129, 17, 1, 0}};
    int done = 0;
    for (const Step& s : steps) {
        updates(s.update - done);
        done = s.update;
        EXPECT_EQ(frame(), s.frame) << "update " << s.update;
        EXPECT_EQ(snipe->facingDirX, s.dx) << "update " << s.update;
        EXPECT_EQ(snipe->facingDirY, s.dy) << "update " << s.update;
    }
}

TEST_F(GameItem4Test, AHeadOnSlideSendsItIntoItsHoleAndItComesOutTowardTheRestingSlider) {
    placeSlider(8, 7);
    clearSounds();
    ASSERT_TRUE(slider().startSliding(-1, 0));
    step();
    EXPECT_TRUE(snipe->isHiding);
    ASSERT_FALSE(plays().empty());
    EXPECT_EQ(plays().back().name, "gummysnipe_drop.wav");
    EXPECT_DOUBLE_EQ(plays().back().volume, 0.28);
    EXPECT_EQ(frame(), 18);
    // The slider passes over it without catching it and stops against the wall at (1, 7).
    for (int i = 0; i < 30 && slider().isMoving; ++i) step();
    EXPECT_EQ(slider().xtile, 1);
    EXPECT_EQ(user().todayScore, 0);
    EXPECT_EQ(frame(), 21);
    // Seen at rest; 8 updates later it comes out looking left, toward the slider.
    for (int i = 0; i < 12 && snipe->isHiding; ++i) step();
    EXPECT_FALSE(snipe->isHiding);
    EXPECT_TRUE(snipe->isComingOut);
    EXPECT_EQ(snipe->facingDirX, -1);
    EXPECT_EQ(timesPlayed("gummysnipe_rise.wav"), 1);
    // The left look has hole frames of its own, 2 to 5. Since 21 belongs to the right look, the
    // first step jumps to 5, and 4, 3, 2 and the look frame 1 follow.
    EXPECT_EQ(frame(), 5);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        step();
        frames.push_back(frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(snipe->isComingOut);
}

TEST_F(GameItem4Test, ComingOutTheWayItHidTakesThreeUpdates) {
    hideWithSliderAt(1, 2);
    updates(4);
    EXPECT_EQ(frame(), 21);
    updates(5);  // the count began on the first of these updates and reaches its end on the 9th
    EXPECT_TRUE(snipe->isComingOut);
    EXPECT_EQ(snipe->facingDirX, 1);
    EXPECT_EQ(frame(), 20);
    updates(2);
    // Coming out to the right runs backward from 21, so it needs no jump: 20 on the 9th update, 18
    // on the 11th. The flag falls there, and the look frame 17 returns one update later.
    EXPECT_EQ(frame(), 18);
    EXPECT_FALSE(snipe->isComingOut);
    updates(1);
    EXPECT_EQ(frame(), 17);
}

TEST_F(GameItem4Test, ItComesOutAimedAtASliderInItsRowOrColumn) {
    struct Case {
        double x, y, dx, dy;
    };
    // Four cases line up with the snipe on (4, 7); the last, (2, 3), shares neither its row nor
    // its column, so the old facing to the right stays.
    for (const Case& c : {Case{4, 2, 0, -1}, Case{4, 11, 0, 1}, Case{1, 7, -1, 0}, Case{7, 7, 1, 0}, Case{2, 3, 1, 0}}) {
        face(1, 0);
        hideWithSliderAt(c.x, c.y);
        updates(8);
        EXPECT_TRUE(snipe->isHiding) << c.x << "," << c.y;
        updates(1);
        EXPECT_TRUE(snipe->isComingOut) << c.x << "," << c.y;
        EXPECT_EQ(snipe->facingDirX, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(snipe->facingDirY, c.dy) << c.x << "," << c.y;
        updates(4);
        EXPECT_FALSE(snipe->isComingOut);
    }
}

TEST_F(GameItem4Test, ASliderOnItsTileKeepsItHidden) {
    hideWithSliderAt(4, 7);
    updates(40);
    EXPECT_TRUE(snipe->isHiding);
    EXPECT_EQ(snipe->hideDelayTimer, 0);
    EXPECT_FALSE(snipe->canCollectItem());
    placeSlider(6, 7);
    updates(1);
    EXPECT_EQ(snipe->hideDelayTimer, 1);
}

TEST_F(GameItem4Test, OnceBegunTheCountRunsWhateverTheSliderDoes) {
    hideWithSliderAt(1, 2);
    updates(1);
    placeSlider(4, 2);
    ASSERT_TRUE(slider().startSliding(0, 1));
    // These updates do not move the slider, so it is still on (4, 2) when the count ends, even
    // though its slide has been started.
    updates(8);
    EXPECT_TRUE(snipe->isComingOut);
    // Re-aimed by where the slider is on the last update: in its column, above it.
    EXPECT_EQ(snipe->facingDirY, -1);
}

TEST_F(GameItem4Test, OnlyAHeadOnSlideAlongItsLookHidesIt) {
    struct Case {
        double faceX, faceY, sliderX, sliderY, dirx, diry;
        bool hides;
    };
    // To hide, the snipe must have the slider ahead on its own line and travelling toward it. Each
    // failing case breaks that: one slider follows from behind, one crosses the look from the
    // side, one runs in row 6, and one comes up from below while the snipe looks up.
    for (const Case& c : {Case{1, 0, 8, 7, -1, 0, true}, Case{-1, 0, 1, 7, 1, 0, true}, Case{0, -1, 4, 2, 0, 1, true},
                          Case{0, 1, 4, 11, 0, -1, true}, Case{1, 0, 1, 7, 1, 0, false}, Case{0, -1, 8, 7, -1, 0, false},
                          Case{1, 0, 8, 6, -1, 0, false}, Case{0, -1, 4, 11, 0, -1, false}}) {
        face(c.faceX, c.faceY);
        snipe->isHiding = false;
        // A fresh rotation timer keeps a turn from starting in the one update, since a turning
        // snipe would not hide.
        snipe->rotationTimer = 0;
        placeSlider(c.sliderX, c.sliderY);
        slider().isMoving = true;
        slider().dirx = c.dirx;
        slider().diry = c.diry;
        updates(1);
        EXPECT_EQ(snipe->isHiding, c.hides) << c.faceX << "," << c.faceY << " slider " << c.sliderX << "," << c.sliderY;
    }
}

TEST_F(GameItem4Test, TurningOrComingOutItNeverHides) {
    for (bool rotating : {true, false}) {
        snipe->isRotating = rotating;
        snipe->isComingOut = !rotating;
        face(1, 0);
        placeSlider(8, 7);
        slider().isMoving = true;
        slider().dirx = -1;
        snipe->updateObject();
        EXPECT_FALSE(snipe->isHiding);
        EXPECT_TRUE(snipe->canCollectItem());
        snipe->isRotating = snipe->isComingOut = false;
    }
}

TEST_F(GameItem4Test, CaughtItPaysOnceAndStaysCaptured) {
    const double badge = badgeOf(Challenge::ITEM, 4);
    ASSERT_GE(badge, 0);
    user().activeBadge = badge;
    // Capture has to win over coming out: the snipe goes to frame 5 and stays there although this
    // flag was set.
    snipe->isComingOut = true;
    snipe->collectItem();
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(user().todayScore, 10);
    EXPECT_EQ(game->challengeManager->getBadgeTally(badge), 1);
    ASSERT_EQ(effectsOf(*room, "GetItem").size(), 1u);
    EXPECT_EQ(effectsOf(*room, "GetItem")[0]->y, snipe->y - 6);
    EXPECT_FALSE(snipe->canCollectItem());
    // Later slides over it do nothing; it keeps its captured frame.
    placeSlider(1, 7);
    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 30 && slider().isMoving; ++i) step();
    EXPECT_EQ(user().todayScore, 10);
    EXPECT_EQ(frame(), 5);
    ASSERT_EQ(room->items.size(), 1u);
}

TEST_F(GameItem4Test, GotoInRangeStepsAndJumps) {
    // The range wraps from 32 to 1, so steps go by place in the list, not by adding one to the
    // frame. A frame outside it, such as 10, jumps to the first entry going forward and to the
    // last going back. The result is true once the end in that direction is shown, and further
    // calls stay there.
    const GameItem4::Range& r = snipe->rotateDownToLeftRange;  // 30, 31, 32, 1
    snipe->clip->gotoAndStop(10);
    EXPECT_FALSE(snipe->gotoNextInRange(r));
    EXPECT_EQ(frame(), 30);
    EXPECT_FALSE(snipe->gotoNextInRange(r));
    EXPECT_FALSE(snipe->gotoNextInRange(r));
    EXPECT_TRUE(snipe->gotoNextInRange(r));
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(snipe->gotoNextInRange(r));
    EXPECT_EQ(frame(), 1);
    snipe->clip->gotoAndStop(10);
    EXPECT_FALSE(snipe->gotoPrevInRange(r));
    EXPECT_EQ(frame(), 1);
    snipe->clip->gotoAndStop(31);
    EXPECT_TRUE(snipe->gotoPrevInRange(r));
    EXPECT_TRUE(snipe->gotoPrevInRange(r));
    EXPECT_EQ(frame(), 30);
}

}  // namespace
}  // namespace bunyard::test
