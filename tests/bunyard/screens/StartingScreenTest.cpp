/*
 * Drives the starting yard through real frames and checks what it builds and does for different
 * player profiles. Most tests follow one path: they edit the shared user profile, rebuild the yard
 * from it, move the slider or call the yard directly, and then compare tiles, clips, sounds, coins
 * and saved data. The profile has to be edited before the rebuild, because walls, figure and hints
 * are chosen while the yard is being built. The slider starts on tile (5, 7); from there it goes
 * up to the statue, down to the figure, left to the lodge or right into a run. The later tests
 * cover gifts, advert outcomes, sliders coming back in and the yard's removal after it is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/TextField.h"

using bunyard::StartingScreen;

namespace {

// Tile codes as tileAt reports them. A slide that meets a wall ends on the tile before it, and a
// slide whose first tile is a wall does not start.
constexpr int WALL = 998;
constexpr int GROUND = 0;
constexpr int DOOR = 1005;  // solid only to leftward travel

std::string childText(const platform::ClipPtr& clip, const std::string& name) {
    auto* field = clip ? clip->childAs<platform::TextField>(name) : nullptr;
    return field ? field->text() : "<none>";
}

}  // namespace

class StartingScreenTest : public YardFixture {
protected:
    // The base set-up has to run first, since startToYard drives the game that it prepares.
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }

    // Milliseconds on the platform clock, the same scale as the profile's lastReceivedGift, so a
    // value from here can be stored there to mean that a gift was just received.
    double now() { return platform::current().clock().nowMs(); }
};

// Each profile state the yard tells apart: the walls it sets, its clips, and where slides from the
// start tile end.
TEST_F(StartingScreenTest, WallsClipsAndSlidesFollowTheProfile) {
    using Tiles = std::map<std::pair<int, int>, int>;
    // One row of the table. The profile function runs on a freshly zeroed profile, so it states
    // just the differences. The flags say which clips exist after the build and whether the statue
    // is open, and an empty slide map means that only the built state is checked.
    struct Case {
        std::string name;
        bool init;
        std::function<void(bunyard::UserData&)> profile;
        Tiles tiles;
        bool giftTimer, swipeHint, gifty, statueOpen;
        // Where a slide from (5, 7) ends: a tile, or {-9, -9} when it is refused.
        std::map<std::pair<int, int>, std::pair<int, int>> slides;
    };
    const std::pair<int, int> refused{-9, -9};
    // With the statue shut, (5, 6) directly above the start tile is a wall, so an upward slide is
    // refused. Opening it changes that one tile to ground: the slider then passes (5, 6), (5, 5)
    // and (5, 4) and ends at (5, 3), below the wall at (5, 2).
    const Tiles statueShut = {{{5, 2}, WALL}, {{4, 3}, WALL}, {{6, 3}, WALL}, {{5, 6}, WALL}, {{5, 4}, GROUND}};
    // Takes the base by value and overwrites matching keys, so the shared tile sets stay unchanged
    // and the later argument wins. Laying {(5, 6), GROUND} over statueShut changes that tile and
    // keeps the other four.
    auto with = [](Tiles base, const Tiles& more) {
        for (const auto& [k, v] : more) base[k] = v;
        return base;
    };
    // The figure's spot is (5, 9). Shut, the wall at (5, 8) refuses a downward slide; open, (5, 8)
    // is ground and walls stand on the other three sides of the spot, so the slider stops exactly
    // on (5, 9).
    const Tiles spotShut = {{{5, 8}, WALL}, {{5, 10}, GROUND}, {{4, 9}, GROUND}, {{6, 9}, GROUND}};
    const Tiles spotOpen = {{{5, 8}, GROUND}, {{5, 10}, WALL}, {{4, 9}, WALL}, {{6, 9}, WALL}};
    // The shut house has the one-way door at (1, 7), which stops a slider moving left on (2, 7).
    // Once opened, the same tile is ground and the slider can leave through it.
    const Tiles houseShut = {{{1, 7}, DOOR}, {{2, 6}, WALL}, {{2, 8}, WALL}};
    const Tiles houseOpen = {{{1, 7}, GROUND}, {{2, 6}, GROUND}, {{2, 8}, GROUND}};
    // Taken once before the rows are built. Rows that store it as the last gift time count as
    // having no gift due, which relies on the wait between gifts outlasting the run of this test.
    const double t0 = now();

    // The init flag matters as much as the profile. An untouched profile gets a shut house, a
    // swipe hint and no gift when init is true, but an open house and a gift when it is false. The
    // gift timer likewise appears just in the rows with init false and no gift due.
    const std::vector<Case> cases = {
        {"first start of a new profile", true, [](bunyard::UserData&) {},
         with(with(statueShut, spotShut), houseShut), false, true, false, false,
         {{{0, -1}, refused}, {{0, 1}, refused}, {{-1, 0}, {2, 7}}}},
        {"first start, scored before, a gift due", true,
         [](bunyard::UserData& u) {
             u.totalScore = 500;
             u.highScore = 200;
         },
         with(with(statueShut, spotOpen), houseOpen), false, false, true, false, {{{0, 1}, {5, 9}}}},
        {"first start, scored before, no gift due", true,
         [t0](bunyard::UserData& u) {
             u.totalScore = 500;
             u.highScore = 200;
             u.numberOfGiftsReceived = 1;
             u.lastReceivedGift = t0;
         },
         with(with(statueShut, spotShut), houseOpen), false, false, false, false, {{{0, 1}, refused}}},
        {"after a run, no gift due", false,
         [t0](bunyard::UserData& u) {
             u.totalScore = 500;
             u.highScore = 200;
             u.numberOfGiftsReceived = 1;
             u.lastReceivedGift = t0;
         },
         with(with(statueShut, spotShut), houseOpen), true, false, false, false, {}},
        {"after a first run that scored nothing", false, [](bunyard::UserData&) {},
         with(with(statueShut, spotOpen), houseOpen), false, false, true, false, {}},
        {"coins for the statue", false,
         [t0](bunyard::UserData& u) {
             u.totalCoins = 30;
             u.numberOfGiftsReceived = 1;
             u.lastReceivedGift = t0;
         },
         with(with(with(statueShut, {{{5, 6}, GROUND}}), spotShut), houseOpen), true, false, false, true,
         {{{0, -1}, {5, 3}}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2; ++i) {
            // Once as built, once after the slides (which start from a fresh yard each time).
            bunyard::UserData& u = user();
            // Rows share one profile, so whatever a row or its slides change has to be cleared
            // here. A new row that sets some other field needs that field added, or its value
            // leaks into the rows after it.
            u.totalScore = u.highScore = u.totalCoins = u.todayCoins = 0;
            u.numberOfGiftsReceived = u.lastReceivedGift = 0;
            u.hasTrainedPrize = false;
            c.profile(u);
            StartingScreen& y = rebuildYard(c.init);
            if (i == 0) {
                for (const auto& [tile, code] : c.tiles)
                    EXPECT_EQ(tileAt(tile.first, tile.second), code) << "tile (" << tile.first << "," << tile.second << ")";
                EXPECT_EQ(y.shouldBlockStatue, !c.statueOpen);
                EXPECT_EQ(static_cast<bool>(y.giftTimer), c.giftTimer);
                if (y.giftTimer) {
                    EXPECT_EQ(childText(y.giftTimer, "timer_txt"), u.getTimeUntilGifty());
                }
                EXPECT_EQ(static_cast<bool>(y.trainingClip), c.swipeHint);
                EXPECT_EQ(static_cast<bool>(y.addie), c.gifty);
                if (y.addie) {
                    EXPECT_EQ(y.addie->symbolName(), "slider_Gifty");
                }
                EXPECT_EQ(static_cast<bool>(y.prizeTrainingClip), c.gifty) << "the gift hint stands with the gift";
                // Frame 2 is the open state for the eyes, the back fence and the coin sign alike.
                // A yard built with enough coins shows it at once, without playing the opening.
                EXPECT_EQ(y.leftEye->currentFrame(), c.statueOpen ? 2 : 1);
                EXPECT_EQ(y.rightEye->currentFrame(), c.statueOpen ? 2 : 1);
                EXPECT_LT(y.rightEye->scaleX(), 0) << "the right eye is mirrored";
                EXPECT_EQ(y.backFence->currentFrame(), c.statueOpen ? 2 : 1);
                EXPECT_EQ(y.frontFence->currentFrame(), c.gifty ? 2 : 1);
                EXPECT_EQ(y.coinTally->currentFrame(), c.statueOpen ? 2 : 1);
                // A shut statue's sign shows the coins still missing, an open one the full cost of
                // 25.
                EXPECT_EQ(childText(y.coinTally, "coins_txt"), c.statueOpen ? "25" : platform::numToString(25 - u.totalCoins));
                EXPECT_EQ(static_cast<bool>(y.shrineTrainingClip), c.statueOpen);
                continue;
            }
            for (const auto& [dir, end] : c.slides) {
                // Each slide gets a new yard because the one before may have moved the slider off
                // the start tile. The profile is not reset between slides, so a row with several
                // should not hold one that changes what the next yard builds.
                rebuildYard(c.init);
                const bool started = slide(dir.first, dir.second);
                if (end == refused) {
                    EXPECT_FALSE(started) << "slide " << dir.first << "," << dir.second;
                } else {
                    EXPECT_TRUE(started) << "slide " << dir.first << "," << dir.second;
                    EXPECT_EQ(sliderTile(), end) << "slide " << dir.first << "," << dir.second;
                }
            }
        }
    }
}

TEST_F(StartingScreenTest, TheSwipeHintShowsAfterFiftySettledFrames) {
    StartingScreen& y = rebuildYard(true);
    ASSERT_TRUE(y.trainingClip);
    while (!y.trainingClip->visible() && y.trainingDelay < 100) step(1);
    // The loop above gives up once the counter reaches 100, so a hint that stays hidden shows up
    // as a wrong count here.
    EXPECT_EQ(y.trainingDelay, 50);
    EXPECT_TRUE(y.trainingClip->isPlaying());
    // The hint is the yard clip's top child.
    EXPECT_EQ(y.clip->getChildAt(y.clip->numChildren() - 1), y.trainingClip.get());
}

TEST_F(StartingScreenTest, ClipsStandInLayoutOrderAtTheHouseOffset) {
    // Set before the rebuild so that the three hints stand together: 30 coins cover the statue's
    // 25 and bring up its hint, and the owned chair is there for the lodge hint.
    user().totalCoins = 30;
    user().furniInventory.push_back({"armchair_greenbrown", 1, 0});
    StartingScreen& y = rebuildYard(false);
    const bunyard::DataManager& data = *game().dataManager;
    // Vertical positions are shifted up by the house offset, while the horizontal ones below use
    // the alignment offset alone.
    const double oy = data.alignOffsetY - data.houseOffsetY;
    EXPECT_DOUBLE_EQ(y.leftEye->x(), data.alignOffsetX + 161.7);
    EXPECT_DOUBLE_EQ(y.leftEye->y(), oy + 84.8);
    EXPECT_DOUBLE_EQ(y.rightEye->x(), data.alignOffsetX + 231.1);
    EXPECT_DOUBLE_EQ(y.coinTally->x(), data.alignOffsetX + 164);
    EXPECT_DOUBLE_EQ(y.coinTally->y(), oy + 203);
    EXPECT_DOUBLE_EQ(y.frontFence->y(), oy + 380);
    EXPECT_DOUBLE_EQ(y.addie->x(), data.alignOffsetX + 180);
    EXPECT_DOUBLE_EQ(y.addie->y(), oy + 468);
    EXPECT_FALSE(y.coinTally->mouseEnabled());

    // Bottom to top: eyes, coin sign, back fence, holder, front fence, figure.
    auto at = [&y](const platform::ClipPtr& c) { return y.clip->getChildIndex(c.get()); };
    // The slider's clip lives inside the holder, so the holder's place decides what covers the
    // slider: it is drawn over the back fence and beneath the front fence and the figure.
    const int holder = y.clip->getChildIndex(y.holder.get());
    EXPECT_LT(at(y.leftEye), at(y.rightEye));
    EXPECT_LT(at(y.rightEye), at(y.coinTally));
    EXPECT_LT(at(y.coinTally), at(y.backFence));
    EXPECT_LT(at(y.backFence), holder);
    EXPECT_LT(holder, at(y.frontFence));
    EXPECT_LT(at(y.frontFence), at(y.addie));
    // Hints lie in the holder beneath the slider.
    ASSERT_TRUE(y.lodgeTrainingClip && y.shrineTrainingClip && y.prizeTrainingClip);
    const int sliderAt = y.holder->getChildIndex(slider().clip.get());
    for (const platform::ClipPtr& hint : {y.lodgeTrainingClip, y.shrineTrainingClip, y.prizeTrainingClip}) {
        // Child indexes compare meaningfully just within one parent, so the parent is checked
        // before the order.
        ASSERT_EQ(hint->parent(), y.holder.get());
        EXPECT_LT(y.holder->getChildIndex(hint.get()), sliderAt);
    }
    EXPECT_TRUE(y.isShowingLodgeTraining);
}

TEST_F(StartingScreenTest, TheStatueOpensWithOrWithoutClearingTheWayUp) {
    for (bool removeBlock : {true, false}) {
        SCOPED_TRACE(removeBlock ? "through the tally" : "through a gift or an advert");
        user().totalCoins = 10;
        StartingScreen& y = rebuildYard(false);
        ASSERT_TRUE(y.shouldBlockStatue);
        EXPECT_EQ(childText(y.coinTally, "coins_txt"), "15");
        // The sign follows the amount passed in, not the profile, which still holds 10 coins: 25 -
        // 20 leaves 5.
        y.updateCoins(20);
        EXPECT_EQ(childText(y.coinTally, "coins_txt"), "5");
        // Exactly 25 coins are enough. Unlike updateCoins, checkForStatue takes the amount from
        // the profile, so it has to be set first.
        user().totalCoins = 25;
        y.checkForStatue(removeBlock);
        EXPECT_FALSE(y.shouldBlockStatue);
        EXPECT_EQ(y.leftEye->currentFrame(), 2);
        EXPECT_EQ(y.coinTally->currentFrame(), 2);
        EXPECT_EQ(childText(y.coinTally, "coins_txt"), "25");
        EXPECT_TRUE(y.backFence->isPlaying());
        EXPECT_GE(y.backFence->currentFrame(), 3);
        EXPECT_TRUE(y.shrineTrainingClip);
        // Without clearing, the wall above the start tile stays although the statue is open. A
        // slider coming up from the figure's spot needs it: with (5, 6) open it would run past (5,
        // 7) and on to the statue.
        EXPECT_EQ(tileAt(5, 6), removeBlock ? GROUND : WALL);
        y.updateCoins(0);
        EXPECT_EQ(childText(y.coinTally, "coins_txt"), "25") << "an open statue shows its cost";
        // It never closes again in the same yard.
        user().totalCoins = 0;
        y.checkForStatue();
        EXPECT_FALSE(y.shouldBlockStatue);
        if (!removeBlock) {
            // The slider coming back up bumps (5,6), which then opens.
            y.notifyHittingTile(5, 6, 0, -1, true);
            EXPECT_EQ(tileAt(5, 6), GROUND);
        }
    }
}

namespace {
// Adds up the counts rather than the entries, so a gift shows as one more piece whether it raises
// an existing count or adds a new entry.
double totalPieces(const bunyard::UserData& u) {
    double n = 0;
    for (const auto& entry : u.furniInventory) n += entry.inInventory;
    return n;
}
}  // namespace

TEST_F(StartingScreenTest, GiftsAlternateFurnitureAndCoinsAndTheSpotClosesBehindTheSlider) {
    struct Case {
        double lastGiftType;
        double pieces, coins, nextType;
    };
    // The last gift's type decides the next gift. After type 0 comes one piece of furniture and
    // the stored type becomes 1; after type 1 come 10 coins and it returns to 0.
    for (const Case& c : std::vector<Case>{{0, 1, 0, 1}, {1, 0, 10, 0}}) {
        SCOPED_TRACE("gift type " + platform::numToString(c.lastGiftType));
        user().lastGiftType = c.lastGiftType;
        // Makes a gift due again. Without this the second case would inherit the count and time
        // stored by the first, and no figure would appear.
        user().numberOfGiftsReceived = user().lastReceivedGift = 0;
        user().hasTrainedPrize = false;
        // Balances are compared as differences, since the second case starts with what the first
        // one paid out.
        const double pieces = totalPieces(user());
        const double coins = user().totalCoins;
        StartingScreen& y = rebuildYard(false);
        ASSERT_TRUE(y.addie);
        ASSERT_TRUE(y.isUsingGifty);
        const double figureY = y.addie->y();
        lines.clear();
        ASSERT_TRUE(slide(0, 1));
        EXPECT_EQ(sliderTile(), std::make_pair(5, 9));
        EXPECT_EQ(tileAt(5, 6), WALL) << "walled by the figure's bump";
        ASSERT_TRUE(y.isWaitingForGift);
        EXPECT_TRUE(user().hasTrainedPrize);
        ASSERT_TRUE(y.prizeTrainingClip);
        // The bump marks the prize hint as learned and hides its clip, but the clip itself still
        // exists.
        EXPECT_FALSE(y.prizeTrainingClip->visible());
        const double began = platform::current().clock().nowMs();

        // The prize comes once, on the frame the figure shows frame 24; the gift ends 65 frames
        // after the reveal began.
        int frames = 0, prizes = 0;
        // A growing effects list marks the frame on which the prize is handed out. The limit of
        // 100 frames ends the loop if the gift does not finish.
        while (y.isWaitingForGift && frames < 100) {
            const size_t effects = y.effects.size();
            step(1);
            ++frames;
            if (y.effects.size() > effects) ++prizes;
        }
        // The frame count cancels out on both sides, so this holds exactly when
        // waitingForGiftTimer has stopped at 65. The loop's own count may be lower, because the
        // timer can already have advanced inside slide().
        EXPECT_EQ(frames + static_cast<int>(y.waitingForGiftTimer) - 65, frames) << "counted to 65";
        EXPECT_LE(frames, 65);
        EXPECT_EQ(prizes, 1);
        EXPECT_EQ(totalPieces(user()), pieces + c.pieces);
        EXPECT_EQ(user().totalCoins, coins + c.coins);
        EXPECT_EQ(user().lastGiftType, c.nextType);
        EXPECT_EQ(user().numberOfGiftsReceived, 1);
        EXPECT_GE(user().lastReceivedGift, began);
        // Read back from storage rather than from the live profile, which shows that the prize was
        // written and not just held in memory.
        const platform::ValueMap saved = savedProfile();
        EXPECT_EQ(number(saved, "lastgifttype"), c.nextType) << "saved with the prize";
        // The services refuse the reminder, so the play screen retries it later.
        EXPECT_TRUE(loggedPart("It needed to register first"));

        // The slider goes back up and closes the spot; then the figure waits 20 frames and falls.
        EXPECT_EQ(slider().diry, -1);
        ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 60));
        EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
        EXPECT_EQ(tileAt(5, 8), WALL);
        ASSERT_TRUE(y.canAddieStartLeaving);
        step(20);
        EXPECT_EQ(y.addie->y(), figureY) << "the figure waits";
        step(1);
        // The fall speeds up: 8 on the first frame, then 10 more on the second, which makes 18.
        EXPECT_EQ(y.addie->y(), figureY + 8);
        step(1);
        EXPECT_EQ(y.addie->y(), figureY + 18);
        ASSERT_TRUE(stepUntil([&y] { return !y.isAddieLeaving; }, 60));
        EXPECT_GE(y.addie->y(), game().OFFSCREEN_BOTTOM + 90);
        EXPECT_FALSE(slide(0, 1)) << "the spot stays shut";
    }
}

TEST_F(StartingScreenTest, AnAdvertFigureFailsGracefullyWithoutAdvertsAndAWatchedAdvertPays) {
    StartingScreen& y = rebuildYard(false);
    ASSERT_TRUE(y.addie);
    // The advert figure in the gift's place (this system's services never offer adverts).
    y.isUsingGifty = false;
    // Both values are kept to show that a failed advert changes neither the balance nor the time
    // of the last watched advert.
    const double coins = user().totalCoins;
    const double watched = user().lastWatchedAd;
    sound().clearCalls();
    // The failure comes inside the bump; the slider goes back up on the next frame.
    ASSERT_TRUE(slide(0, 1));
    EXPECT_EQ(sliderTile(), std::make_pair(5, 9));
    EXPECT_FALSE(y.isWatchingAd);
    EXPECT_FALSE(screen().isWatchingAd);
    EXPECT_FALSE(game().soundManager->isMusicMute) << "the music was never muted";
    const std::vector<std::string> played = soundsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "slider_boing.wav"), played.end());
    EXPECT_EQ(user().totalCoins, coins);
    EXPECT_EQ(user().lastWatchedAd, watched);
    // (The gift figure stands in for the advert figure here: it has no face to change.)
    if (auto* face = y.addie->childAs<platform::Clip>("face")) {
        EXPECT_EQ(face->currentFrame(), 2);
    }
    step(1);
    EXPECT_TRUE(slider().isMoving);
    EXPECT_EQ(slider().diry, -1);
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 60));
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));

    // An advert that is watched to the end pays once; a second outcome is ignored.
    y.isWatchingAd = true;
    // The yard and the play screen each hold this flag, and an outcome counts only while the yard
    // is waiting for one. The first finish clears the wait, so the second finish and the failure
    // change nothing and the total rises by 10, not 20.
    screen().isWatchingAd = true;
    platform::Event finish("interstitialFinish");
    game().apiHelper->dispatchEvent(finish);
    game().apiHelper->dispatchEvent(finish);
    platform::Event fail("interstitialFail");
    game().apiHelper->dispatchEvent(fail);
    EXPECT_EQ(user().totalCoins, coins + 10);
    EXPECT_GT(user().lastWatchedAd, watched);
    EXPECT_FALSE(screen().isWatchingAd);
    EXPECT_TRUE(y.isAddieLeaving);
    EXPECT_EQ(number(savedProfile(), "coins"), coins + 10);
}

TEST_F(StartingScreenTest, ReturningSlidersStopOnTheStartTileAndClearTheirBlock) {
    // A returning slider needs a wall one tile past the start tile in its direction of travel.
    // From the left it starts at x = -1 and moves right, so the wall is at 6 and tile 4 stays open
    // to let it through; from the right, starting at 12, the two swap.
    struct Case {
        bool fromLeft;
        int blockX, openX;
    };
    for (const Case& c : std::vector<Case>{{false, 4, 6}, {true, 6, 4}}) {
        SCOPED_TRACE(c.fromLeft ? "from the left" : "from the right");
        StartingScreen& y = rebuildYard(false);
        y.attachSlider(&slider(), 1, 0, !c.fromLeft, c.fromLeft);
        y.addCollisionForReturning(c.fromLeft);
        EXPECT_EQ(tileAt(c.blockX, 7), WALL);
        EXPECT_EQ(tileAt(c.openX, 7), GROUND);
        EXPECT_EQ(sliderTile(), std::make_pair(c.fromLeft ? -1 : 12, 7));
        slider().isResetting = true;
        ASSERT_TRUE(slider().startSliding(c.fromLeft ? 1 : -1, 0, false));
        stepUntil([this] { return !slider().isMoving; }, 60);
        EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
        // If the wall stayed after the slider had stopped, it would shut that side of the start
        // tile for the player's next slide.
        EXPECT_EQ(tileAt(c.blockX, 7), GROUND) << "the bump clears the block";
        EXPECT_FALSE(slider().isResetting);
        EXPECT_FALSE(screen().currentRoom) << "passing the edge on the way in starts nothing";
        EXPECT_EQ(screen().startingScreen.get(), &y);
    }
}

TEST_F(StartingScreenTest, LeavingDecidesByTheSlidersXOnAnyEdge) {
    struct Case {
        double x, y;
        bool run;
    };
    // The rows at x = 126 and x = 162 are each tried above and below the yard with the same
    // result, so y plays no part. The side changes somewhere between these two x values: the lower
    // one leads to the lodge, the higher one to a run.
    for (const Case& c : std::vector<Case>{{126, -30, false}, {126, 520, false}, {162, -30, true}, {162, 520, true},
                                           {-30, 270, false}}) {
        SCOPED_TRACE("x " + platform::numToString(c.x) + ", y " + platform::numToString(c.y));
        lines.clear();
        StartingScreen& y = rebuildYard(false);
        slider().x = c.x;
        slider().y = c.y;
        y.sliderLeftRoom();
        if (c.run) {
            EXPECT_TRUE(screen().currentRoom);
            EXPECT_FALSE(y.isCurrentRoom);
            EXPECT_FALSE(screen().startingHUD->isShowing);
            // Back to a yard for the next case.
            screen().returnToStartingScreen(0, 0, true, true);
            step(2);
        } else {
            EXPECT_FALSE(screen().currentRoom);
            EXPECT_TRUE(screen().currentLodgeRoom) << "the lodge";
            EXPECT_FALSE(y.isCurrentRoom);
            screen().returnToStartingScreen(0, 0, true, true);
            // The lodge's HUD is removed by its own call after the return, so it does not carry
            // over into the next case.
            screen().removeLodgeHUD();
            step(2);
        }
    }
    // A yard that is still sliding in ignores the request.
    StartingScreen& moving = rebuildYard(false);
    // x = 400 lies on the run side, so a settled yard would start a run here. No run starting
    // shows that the transition flag holds the request back.
    moving.isTransitioning = true;
    slider().x = 400;
    moving.sliderLeftRoom();
    EXPECT_FALSE(screen().currentRoom);
}

TEST_F(StartingScreenTest, ALeftExitEntersTheLodgeAndTheYardSlidesOut) {
    // A score in the profile opens the house, which turns the door at (1, 7) into ground;
    // otherwise the slider would stop on (2, 7) and not get out.
    user().totalScore = 10;
    StartingScreen* y = &rebuildYard(false);
    ASSERT_EQ(tileAt(1, 7), GROUND);
    ASSERT_TRUE(slider().startSliding(-1, 0));
    ASSERT_TRUE(stepUntil([this] { return static_cast<bool>(screen().currentLodgeRoom); }, 60));
    // The yard has to be read now, while it is still sliding out. Once the screen has dropped it,
    // this raw pointer must not be used.
    EXPECT_FALSE(y->isCurrentRoom);
    EXPECT_FALSE(screen().startingHUD->isShowing);
    EXPECT_TRUE(stepUntil([this] { return !screen().startingScreen; }, 60)) << "the yard removed itself";
}

TEST_F(StartingScreenTest, ASwipeRightLeavesForARunAndTheYardAndItsHudGo) {
    StartingScreen* y = &rebuildYard(true);
    sound().clearCalls();
    // Goes through the touch input rather than calling the slider, so it also covers how a swipe
    // becomes a slide.
    swipe(80, 0);
    ASSERT_TRUE(stepUntil([this] { return static_cast<bool>(screen().currentRoom); }, 60)) << "a run started";
    EXPECT_FALSE(y->isCurrentRoom);
    ASSERT_TRUE(screen().startingHUD);
    // Hiding and removal are separate steps: the HUD stops showing at once, but the object stays
    // until its panels have moved away.
    EXPECT_FALSE(screen().startingHUD->isShowing);
    const std::string track = "assets/music/" + game().dataManager->getTilesetMusicTrack(user().currentTileset) + ".mp3";
    bool switched = false;
    for (const platform::SoundCall& call : sound().callsOf(platform::SoundCall::Kind::MusicLoad)) switched |= call.name == track;
    EXPECT_TRUE(switched) << "the location's music";
    // The yard slides out to the left and asks to go; the HUD goes once its panels are away.
    ASSERT_TRUE(stepUntil([this] { return !screen().startingScreen; }, 60));
    ASSERT_TRUE(stepUntil([this] { return !screen().startingHUD; }, 60));
    // The yard's advert listeners went with it.
    platform::Event fail("interstitialFail");
    // There is nothing to compare here. A listener left behind would be called on a yard that is
    // gone, so the check is that the dispatch returns normally.
    game().apiHelper->dispatchEvent(fail);
}

TEST_F(StartingScreenTest, AFailedAdvertSendsTheSliderUpWithoutReward) {
    // Enough to open the statue, which makes (5, 6) ground. The slider stands on the start tile in
    // this test, and with a wall above it the upward slide expected below could not start.
    user().totalCoins = 30;
    StartingScreen& y = rebuildYard(false);
    const double coins = user().totalCoins;
    sound().clearCalls();
    platform::Event fail("interstitialFail");
    game().apiHelper->dispatchEvent(fail);
    EXPECT_TRUE(soundsPlayed().empty()) << "nothing while no advert was asked for";

    y.isWatchingAd = true;
    screen().isWatchingAd = true;
    // The same event as before, now with both flags set: this time it ends the wait, plays the
    // bump sound and sends the slider up, while the coins stay as they were.
    game().apiHelper->dispatchEvent(fail);
    EXPECT_FALSE(y.isWatchingAd);
    EXPECT_FALSE(screen().isWatchingAd);
    EXPECT_EQ(slider().diry, -1);
    EXPECT_TRUE(slider().isMoving);
    EXPECT_EQ(user().totalCoins, coins);
    const std::vector<std::string> played = soundsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "slider_boing.wav"), played.end());
}
