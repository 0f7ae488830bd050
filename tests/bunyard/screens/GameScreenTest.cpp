// The play screen: the swipe threshold, swipes and taps turned into slides, presses refused, and a
// whole run played headless through its rooms: training rooms first, a new location after every
// fifth room, a treasure room as room 11, the timer running out, the death and the new yard with
// the location reset.

#include <cmath>
#include <functional>

#include "bunyard/data/Challenge.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/PlayFixture.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/LogoOverlay.h"
#include "bunyard/screens/StartingScreen.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard::test {
namespace {

class GameScreenTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        boot();
        // Something to press on the play layer, as the rooms' art is.
        auto backdrop = tarnwick::ClipUtility::getNewClip("piece_box");
        backdrop->setScale(30);
        game->gameStage->addChildAt(backdrop, 0);
    }

    // Presses at the middle of the screen and moves the pointer by (dx, dy), then one frame.
    void swipe(double dx, double dy) {
        press(160, 240);
        move(160 + dx, 240 + dy);
        step();
    }

    // Waits until a press may open a touch (the room settled and the slider idle), up to a limit.
    void waitForControl(int limit = 200) {
        for (int i = 0; i < limit && !screen().canMove(); ++i) step();
        ASSERT_TRUE(screen().canMove()) << "the play screen never took presses";
    }

    // Steps one frame at a time until `done` holds, at most `maxFrames`; gives whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) step();
        return done();
    }

    // Swipes right in the room (or yard) shown and waits until the next room has slid in.
    void playThroughRoom() {
        waitForControl();
        const Room* before = screen().currentRoom.get();
        swipe(60, 0);
        release(220, 240);
        for (int i = 0; i < 400 && !(screen().currentRoom && screen().currentRoom.get() != before && screen().canMove());
             ++i)
            step();
        ASSERT_NE(screen().currentRoom.get(), before) << "the slider never reached a new room";
    }
};

TEST_F(GameScreenTest, TheThresholdFollowsTheScreensDensity) {
    struct Case {
        double dpi, threshold;
    } cases[] = {{160, 20}, {480, 30}, {321, 21}, {0, 20}, {std::nan(""), 20}};
    for (const Case& c : cases) {
        platform().device().screenDPI = c.dpi;
        screen().setupTouchThreshold();
        EXPECT_EQ(screen().touchThreshold, c.threshold) << c.dpi;
    }
    EXPECT_TRUE(logged("Touch Threshold: 21"));
}

TEST_F(GameScreenTest, ASwipeMustPassTheThresholdAndTheLargerOffsetDecides) {
    struct Case {
        double dx, dy;
        bool slides;
        double dirx, diry;
    } cases[] = {{20, 3, false, 0, 0},  {21, 3, true, 1, 0},   {25, -25, true, 0, -1},
                 {-30, 10, true, -1, 0}, {5, 40, true, 0, 1}, {-21, 21, true, 0, 1}};
    RoomSpec open;
    open.rows = std::vector<std::string>(14, "..........");
    for (const Case& c : cases) {
        playRoom(open);
        placeSlider(4, 6);
        swipe(c.dx, c.dy);
        EXPECT_EQ(slider().isMoving, c.slides) << c.dx << "," << c.dy;
        if (c.slides) {
            EXPECT_EQ(slider().dirx, c.dirx) << c.dx << "," << c.dy;
            EXPECT_EQ(slider().diry, c.diry) << c.dx << "," << c.dy;
            EXPECT_FALSE(screen().isTouching);
        } else {
            EXPECT_TRUE(screen().isTouching);
        }
        release(160 + c.dx, 240 + c.dy);
        EXPECT_FALSE(screen().isTouching);
    }
}

TEST_F(GameScreenTest, ATapSlidesDown) {
    RoomSpec open;
    open.rows = std::vector<std::string>(14, "..........");
    playRoom(open);
    placeSlider(4, 6);
    tap(100, 100);
    EXPECT_TRUE(slider().isMoving);
    EXPECT_EQ(slider().diry, 1);
    EXPECT_FALSE(screen().isTouching);
}

TEST_F(GameScreenTest, ARefusedSlideKeepsTheTouchOpen) {
    RoomSpec spec;
    spec.rows = std::vector<std::string>(14, "..........");
    spec.rows[6][3] = '#';
    playRoom(spec);
    placeSlider(4, 6);
    swipe(-40, 0);
    EXPECT_FALSE(slider().isMoving);
    EXPECT_TRUE(screen().isTouching);
    step(3);
    EXPECT_TRUE(screen().isTouching);
    move(120, 160);  // now more up than left
    step();
    EXPECT_TRUE(slider().isMoving);
    EXPECT_EQ(slider().diry, -1);
    EXPECT_FALSE(screen().isTouching);
}

TEST_F(GameScreenTest, PressesAreRefusedWhileTheSliderMovesOrALocationLoads) {
    RoomSpec open;
    open.rows = std::vector<std::string>(14, "..........");
    playRoom(open);
    placeSlider(4, 6);
    ASSERT_TRUE(slider().startSliding(0, 1));
    press(160, 240);
    EXPECT_FALSE(screen().isTouching);
    release(160, 240);
    EXPECT_EQ(slider().diry, 1);

    placeSlider(4, 6);
    screen().isWaitingForTileset = true;
    tap(160, 240);
    EXPECT_FALSE(slider().isMoving);
    screen().isWaitingForTileset = false;
    screen().isWatchingAd = true;
    tap(160, 240);
    EXPECT_FALSE(slider().isMoving);
}

TEST_F(GameScreenTest, PreventedSwipesOnlyEndTheTouch) {
    RoomSpec open;
    open.rows = std::vector<std::string>(14, "..........");
    playRoom(open);
    placeSlider(4, 6);
    screen().preventSwiping = true;
    swipe(60, 0);
    EXPECT_TRUE(screen().isTouching);
    EXPECT_FALSE(slider().isMoving);
    release(220, 240);
    EXPECT_FALSE(screen().isTouching);
    EXPECT_FALSE(slider().isMoving);
}

TEST_F(GameScreenTest, OnlySlidesInALiveRunCountForTheSlideBadge) {
    double slideBadge = -1;
    for (double i = 0; i < game->challengeManager->getNumberOfBadges(); ++i)
        if (game->challengeManager->getBadgeType(i) == Challenge::SLIDE) slideBadge = i;
    ASSERT_GE(slideBadge, 0);
    user().activeBadge = slideBadge;
    ASSERT_GT(game->challengeManager->getBadgeTarget(slideBadge), 2) << "one slide must not complete it";
    const double before = game->challengeManager->getBadgeTally(slideBadge);
    RoomSpec open;
    open.rows = std::vector<std::string>(14, "..........");
    playRoom(open);
    screen().isPlaying = false;
    placeSlider(4, 6);
    swipe(0, 40);
    release(160, 280);
    EXPECT_EQ(game->challengeManager->getBadgeTally(slideBadge), before);
    screen().isPlaying = true;
    placeSlider(4, 6);
    swipe(0, 40);
    release(160, 280);
    EXPECT_EQ(game->challengeManager->getBadgeTally(slideBadge), before + 1);
}

// ---- A whole run --------------------------------------------------------------------------------

TEST_F(GameScreenTest, ARunGoesThroughTrainingLocationsAndTreasureUntilTheTimeRunsOut) {
    ASSERT_FALSE(user().hasTrained);

    // The yard's right exit starts the run with the first training room.
    playThroughRoom();
    ASSERT_TRUE(screen().currentRoom);
    EXPECT_EQ(*screen().currentRoomID, "201-1");
    EXPECT_TRUE(screen().isPlaying);
    EXPECT_EQ(screen().startingScreen, nullptr) << "the yard slid away";

    std::vector<std::string> ids = {*screen().currentRoomID};
    std::vector<double> locations = {user().currentTileset};
    for (int room = 2; room <= 11; ++room) {
        const bool changesLocation = room == 6 || room == 11;
        if (changesLocation) {
            waitForControl();
            swipe(60, 0);
            release(220, 240);
            // The slider waits hidden while the new location's sheets load.
            for (int i = 0; i < 60 && !screen().isWaitingForTileset; ++i) step();
            EXPECT_TRUE(screen().isWaitingForTileset) << "room " << room;
            EXPECT_FALSE(slider().clip->visible());
            sound().clearCalls();
            for (int i = 0; i < 400 && !(screen().canMove() && user().todayRooms == room - 1); ++i) step();
            EXPECT_EQ(timesPlayed("grillrangers_musicchange.wav"), 1) << "room " << room;
            // The location's music follows 1200 ms after the sheets were ready.
            EXPECT_NE(screen().musicDelayTimer, 0u);
            advanceTime(1300);
            EXPECT_EQ(screen().musicDelayTimer, 0u);
        } else {
            playThroughRoom();
        }
        ASSERT_TRUE(screen().currentRoomID) << "room " << room;
        ids.push_back(*screen().currentRoomID);
        locations.push_back(user().currentTileset);
    }
    ASSERT_EQ(ids.size(), 11u);
    EXPECT_EQ(ids[1], "202-1");
    EXPECT_TRUE(user().hasTrained);
    EXPECT_TRUE(logged("[Training Completed]"));
    // Normal rooms until the treasure room, the 11th, built after the second location change.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(ids[i].substr(0, 2), "10") << ids[i];
    EXPECT_EQ(ids[10].substr(0, 2), "30");
    EXPECT_TRUE(logged(" ------ SHOW TREASURE CHEST ----------"));
    EXPECT_EQ(ids[5].back(), '2') << "difficulty 2 from the 5th completed room";
    EXPECT_EQ(ids[10].back(), '3');
    EXPECT_EQ(locations[4], locations[0]);
    EXPECT_NE(locations[5], locations[4]);
    EXPECT_NE(locations[10], locations[9]);
    EXPECT_EQ(screen().hud->isShowing, true);

    // The timer runs out in the treasure room: hurt, the kill, the death pause, then the wipe.
    const std::string deadRoom = *screen().currentRoomID;
    int frames = 0;
    while (!slider().isDying && frames < 1000) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 30 * 30) << "a 30-second room, counted from its settling";
    EXPECT_TRUE(logged("TIME'S UP!"));
    for (int i = 0; i < 100 && !logged("PLAYER DIED!"); ++i) step();
    EXPECT_TRUE(logged("PLAYER DIED!"));
    // The next run's location is set and loaded before the way back.
    EXPECT_EQ(user().currentTileset, user().getLatestTileset());
    EXPECT_TRUE(files().requested("assets/tilesets/tilesheet_" + game->dataManager->getCurrentTileset() + "_ground.svg"));
    for (int i = 0; i < 100 && screen().isPlaying; ++i) step();
    EXPECT_FALSE(screen().isPlaying);
    ASSERT_TRUE(screen().startingScreen);
    EXPECT_FALSE(screen().currentRoomID.has_value());
    EXPECT_EQ(*screen().previousRoomID, deadRoom);
    EXPECT_FALSE(slider().isDead);
    EXPECT_FALSE(screen().hud->isShowing);
    step(2);
    EXPECT_EQ(screen().previousRoom, nullptr) << "the dead room is gone on the next frame";

    // The slider comes back into the new yard from its right edge and stops on the start tile.
    for (int i = 0; i < 60 && !(slider().xtile == 5 && !slider().isMoving); ++i) step();
    EXPECT_EQ(slider().xtile, 5);
    EXPECT_EQ(slider().ytile, 7);
    EXPECT_EQ(slider().currentRoom, screen().startingScreen.get());
    // The run was committed: its values are clear for the next one.
    EXPECT_EQ(user().todayRooms, 0);
}

TEST_F(GameScreenTest, DyingInATrainingRoomKeepsTheTrainingForTheNextRun) {
    playThroughRoom();
    EXPECT_EQ(*screen().currentRoomID, "201-1");
    waitForControl();
    screen().outOfTime();
    for (int i = 0; i < 300 && !(screen().startingScreen && !screen().isPlaying && screen().canMove()); ++i) step();
    ASSERT_TRUE(screen().canMove());
    EXPECT_FALSE(user().hasTrained);
    playThroughRoom();
    EXPECT_EQ(*screen().currentRoomID, "201-1");
}

// Sheets that cannot be read during a run: the run goes on without them (its rooms drawn without
// them), and after a death the way back to the yard still comes.
TEST_F(GameScreenTest, UnreadableSheetsDuringARunAreLeftOutAndThePlayGoesOn) {
    playThroughRoom();
    files().failLoads("assets/tilesets/*");

    // A new location after the fifth room: its sheets fail, the next room comes all the same.
    user().todayRooms = 4;
    const Room* before = screen().currentRoom.get();
    waitForControl();
    swipe(60, 0);
    release(220, 240);
    ASSERT_TRUE(stepUntil([this] { return screen().isWaitingForTileset; }, 60));
    ASSERT_TRUE(stepUntil([&] { return !screen().isWaitingForTileset && screen().currentRoom.get() != before && screen().canMove(); }, 400))
        << "the run goes on into the next room";
    EXPECT_TRUE(slider().clip->visible());
    EXPECT_FALSE(game->dataManager->tileSheet);
    EXPECT_TRUE(logged("Error loading sheet for tilesheet"));
    EXPECT_TRUE(logged("Error loading sheet for ground"));
    EXPECT_TRUE(logged("Going on without assets/tilesets/tilesheet_"));

    // The death: the next run's sheets fail too, and the yard comes back.
    screen().outOfTime();
    ASSERT_TRUE(stepUntil([this] { return screen().startingScreen && !screen().isPlaying && screen().canMove(); }, 400))
        << "the way back to the yard";
    EXPECT_EQ(user().todayRooms, 0) << "the run was committed";
}

TEST_F(GameScreenTest, TheLogoFliesOffAndIsRemoved) {
    ASSERT_TRUE(screen().logo);
    step(120);
    EXPECT_EQ(screen().logo, nullptr);
}

TEST_F(GameScreenTest, WithoutANextRoomTheRunEndsInTheRoomItIsIn) {
    // A level file emptied after the first room: no next room can be found.
    playThroughRoom();
    user().hasTrained = true;
    ASSERT_TRUE(game->dataManager->dataXML.parse(levelFile({})));
    user().todayRooms = 2;
    const Room* room = screen().currentRoom.get();
    waitForControl();
    swipe(60, 0);
    release(220, 240);
    for (int i = 0; i < 60 && !slider().isDying; ++i) step();
    EXPECT_TRUE(slider().isDying);
    EXPECT_EQ(screen().currentRoom.get(), room);
    EXPECT_TRUE(logged("No next room could be built"));
}

TEST_F(GameScreenTest, TheNotificationRetryKeepsOneTimerFromTheLastRequest) {
    screen().scheduleNotifyTimerDelay();
    const platform::TimerId first = screen().delayNotifyTimer;
    advanceTime(20000);
    screen().scheduleNotifyTimerDelay();
    EXPECT_FALSE(platform().timers().active(first));
    advanceTime(20000);
    EXPECT_FALSE(logged("TIMER READY FOR NOTIFICATION")) << "40 s after the first request, 20 s after the second";
    advanceTime(10500);
    EXPECT_TRUE(logged("TIMER READY FOR NOTIFICATION"));
    EXPECT_EQ(screen().delayNotifyTimer, 0u);
}

TEST_F(GameScreenTest, WithMusicMutedANewLocationBringsNoJingle) {
    playThroughRoom();
    game->soundManager->isMusicMute = true;
    sound().clearCalls();
    screen().waitingDirX = 1;
    screen().isWaitingForTileset = true;
    screen().newTilesetIsReady();
    EXPECT_FALSE(screen().isWaitingForTileset);
    EXPECT_EQ(timesPlayed("grillrangers_musicchange.wav"), 0);
    EXPECT_NE(screen().musicDelayTimer, 0u);
    ASSERT_TRUE(screen().previousRoom) << "the room left slides away";
    EXPECT_EQ(slider().currentRoom, screen().currentRoom.get());
}

TEST_F(GameScreenTest, DestroyLeavesNothingBehindAndLateTimersReachOnlyTheHub) {
    screen().setupMusicDelay();
    screen().scheduleNotifyTimerDelay();
    screen().destroy();
    game->gameScreen.reset();
    EXPECT_EQ(game->gameStage->numChildren(), 1) << "only the test's backdrop stays on the play layer";
    advanceTime(31000);
    step(2);
    EXPECT_TRUE(logged("TIMER READY FOR NOTIFICATION"));
}

}  // namespace
}  // namespace bunyard::test
