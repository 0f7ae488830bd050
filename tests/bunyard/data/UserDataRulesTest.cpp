/*
 * Drives a loaded UserData profile through the game's rules and checks the figures that come out:
 * run values, scouts, timed waits, locations, lodge, badges and ranks. The tests mostly write the
 * public fields directly to set up a state and then call the rule they are about. Waits are
 * steered by placing a time stamp relative to now(), or by moving the clock itself. saveScore is
 * the commit that moves a run's points and coins into the lasting totals, while flushCount and
 * stored show what reached storage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/ProfileTest.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"

namespace bunyard {
namespace {

// Times are in milliseconds, the unit of now() and of the profile's stamps.
constexpr double kMinute = 60000;
constexpr double kHour = 3600000;

// Gives each test a newly built profile. The base SetUp has to run before loadData, since the load
// relies on the environment the base prepares.
class UserDataRulesTest : public test::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        user.loadData();
    }

    UserData user{nullptr};
};

// ---- Run values ---------------------------------------------------------------------------------

TEST_F(UserDataRulesTest, DifficultyRisesEveryFifthRoomUpToThree) {
    // The room count carries on from row to row, so the rows must stay in rising order. Difficulty
    // is 1 plus one for every five rooms: 4 rooms give 1, 5 give 2, 10 give 3, and 15 would give 4
    // but is held at 3.
    const std::pair<int, double> steps[] = {{4, 1}, {5, 2}, {9, 2}, {10, 3}, {15, 3}, {20, 3}};
    int rooms = 0;
    for (auto [after, difficulty] : steps) {
        while (rooms < after) {
            user.completedRoom(9);
            ++rooms;
        }
        EXPECT_EQ(user.currentDifficulty, difficulty) << after;
    }
    EXPECT_EQ(user.todayRooms, 20);
    user.clearScoresForToday(false);
    EXPECT_EQ(user.currentDifficulty, 1);
    EXPECT_EQ(user.todayRooms, 0);
}

TEST_F(UserDataRulesTest, RunCoinsAndPointsStayOutOfTheBalanceUntilTheCommit) {
    user.totalCoins = 40;
    user.earnMoney(7);
    user.earnPoints(120);
    // With true the run's coins are added to the balance, 40 + 7; without it the balance alone is
    // returned.
    EXPECT_EQ(user.getCoins(true), 47);
    EXPECT_EQ(user.getCoins(), 40);
    EXPECT_EQ(user.todayScore, 120);
    EXPECT_EQ(user.totalScore, 0);
}

// ---- Scouts -------------------------------------------------------------------------------------

TEST_F(UserDataRulesTest, StarPercentageFillsThreeThirds) {
    // The bar is linear inside each star's stretch: 0 to 500, 500 to 1500 and 1500 to 5000 points.
    // So 1000 points lie halfway through the second stretch, 0.333 + 0.1665 = 0.4995, and 3250 lie
    // halfway through the last. Points beyond 5000 stay at 1.
    const std::pair<double, double> cases[] = {
        {0, 0},         {250, 0.1665},           {500, 0.333},  {1000, 0.4995},
        {1500, 0.666},  {3250, 0.666 + 0.167},   {5000, 1},     {9999, 1},
    };
    for (auto [points, fraction] : cases) EXPECT_NEAR(user.getSkinStarPercentage(0, points), fraction, 1e-9) << points;
    // The bar's star marks compare with at least, so the thresholds must not fall short.
    EXPECT_GE(user.getSkinStarPercentage(0, 500), 0.333);
    EXPECT_GE(user.getSkinStarPercentage(0, 1500), 0.666);
    EXPECT_EQ(user.getSkinStarPercentage(0, 5000), 1.0);
    // Without a points argument the scout's stored points are used.
    user.skinPoints[0] = 1500;
    EXPECT_NEAR(user.getSkinStarPercentage(0), 0.666, 1e-9);
    EXPECT_EQ(user.getSkinStarPercentage(80, 1000), 0);
    EXPECT_EQ(user.getSkinStarPercentage(-1), 0);
}

TEST_F(UserDataRulesTest, CommitGivesTheHighestStarDueAndStarsNeverFall) {
    struct Case {
        double stored, stars, run, expected;
    };
    // Stars fall due at 500, 1500 and 5000 points, counted on stored points plus the run. 400 +
    // 5000 jumps straight from no star to three, and 1000 + 500 just reaches the second. The row
    // that starts with 3 stars and only 10 points shows that a commit does not lower them.
    const Case cases[] = {
        {400, 0, 5000, 3}, {0, 3, 10, 3}, {0, 0, 499, 0}, {0, 0, 500, 1}, {0, 0, 1499, 1}, {1000, 1, 500, 2},
    };
    for (const Case& c : cases) {
        // The profile is shared by all rows, so points, stars and score are set again for each;
        // the commit has already changed them.
        user.skinPoints[0] = c.stored;
        user.skinStars[0] = c.stars;
        user.todayScore = c.run;
        user.saveScore();
        EXPECT_EQ(user.skinStars[0], c.expected) << c.stored << " + " << c.run;
        EXPECT_EQ(user.skinPoints[0], c.stored + c.run);
    }
}

TEST_F(UserDataRulesTest, StarScoutWithTheSmallestRequirementTheTotalCovers) {
    // Spreads a star total over the scouts, three at most on each: 10 becomes 3, 3, 3, 1. The loop
    // has no bound of its own, so a total must not exceed three per entry; 240 fills exactly 80.
    auto setTotal = [this](double stars) {
        std::fill(user.skinStars.begin(), user.skinStars.end(), 0);
        for (size_t i = 0; stars > 0; ++i, stars -= 3) user.skinStars[i] = std::min(3.0, stars);
    };
    setTotal(9);
    EXPECT_EQ(user.getStarSkinAvailable(), -1);
    setTotal(10);
    EXPECT_EQ(user.getTotalSkinStars(), 10);
    EXPECT_EQ(user.getStarSkinAvailable(), 75);
    // 60 stars cover both scout 75 (10) and scout 76 (50). The cheaper one is offered until it is
    // owned, and then the next.
    setTotal(60);
    EXPECT_EQ(user.getStarSkinAvailable(), 75);
    user.earnSkin(75);
    EXPECT_EQ(user.getStarSkinAvailable(), 76);
    setTotal(240);
    // 240 stars cover even the dearest requirement, 225, so the -1 that follows comes from owning
    // all five, not from a lack of stars.
    for (int i = 75; i < 80; ++i) user.earnSkin(i);
    EXPECT_EQ(user.getStarSkinAvailable(), -1);
}

TEST_F(UserDataRulesTest, WearingAndEarningScouts) {
    user.setCurrentSkin(4);  // prize pool: owned
    EXPECT_EQ(user.whichSkin, 4);
    user.setCurrentSkin(75);  // a star scout not yet unlocked
    EXPECT_EQ(user.whichSkin, 4);
    double owned = user.getTotalSkinsOwned();
    // Too high, negative and fractional indexes must leave the owned count as it was.
    for (double bad : {80.0, -1.0, 1.5}) user.earnSkin(bad);
    EXPECT_EQ(user.getTotalSkinsOwned(), owned);
    user.earnSkin(1);
    EXPECT_EQ(user.getTotalSkinsOwned(), owned + 1);
    user.setCurrentSkin(1);
    EXPECT_EQ(user.whichSkin, 1);
    EXPECT_EQ(user.getSkinStars(99), 0);
    EXPECT_EQ(user.getSkinStarPoints(-5), 0);
    // Star levels 4 and 0 lie outside the range and are ignored, so the scout still has no star
    // before the valid call.
    user.earnSkinStar(1, 4);
    user.earnSkinStar(1, 0);
    EXPECT_EQ(user.getSkinStars(1), 0);
    user.earnSkinStar(1, 2);
    EXPECT_EQ(user.getSkinStars(1), 2);
}

TEST_F(UserDataRulesTest, StatueDrawsThePoolEvenly) {
    // With false no scout is found on this freshly loaded profile, hence -1. With true the draw
    // works on the same profile.
    EXPECT_EQ(user.chooseSliderForStatue(false), -1);
    SkinData skins;
    std::map<double, int> seen;
    // 54000 draws over 54 scouts give 1000 each on average. The spread of an even draw is about
    // 31, so the margin of 150 makes a chance failure very unlikely while a skewed draw still
    // shows.
    for (int i = 0; i < 54000; ++i) seen[user.chooseSliderForStatue(true)] += 1;
    EXPECT_EQ(seen.size(), 54u);
    for (auto [index, n] : seen) {
        EXPECT_TRUE(skins.isPrizePoolSkin(index)) << index;
        EXPECT_NEAR(n, 1000, 150) << index;
    }
}

// ---- Statue, gift and advert ---------------------------------------------------------------------

TEST_F(UserDataRulesTest, StatuePriceClimbsThenStays) {
    // The price is 25 for the first use and 25 more for each one after, until the sixth use
    // reaches 150 and it stops rising.
    const double prices[] = {25, 50, 75, 100, 125, 150, 150, 150};
    for (int uses = 0; uses < 8; ++uses) {
        user.statueUses = uses;
        EXPECT_EQ(user.getCoinCostForStatue(), prices[uses]) << uses;
    }
    // A negative use count has a price of its own, 100, rather than following the climb.
    user.statueUses = -1;
    EXPECT_EQ(user.getCoinCostForStatue(), 100);
    user.statueUses = 5;
    user.totalCoins = 140;
    EXPECT_FALSE(user.canUseStatue());
    EXPECT_EQ(user.coinsNeededUntilStatue(), 10);
    // Coins earned in the run count towards the price: 140 in the balance plus 10 from the run
    // make 150.
    user.earnMoney(10);
    EXPECT_TRUE(user.canUseStatue());
    EXPECT_EQ(user.coinsNeededUntilStatue(), 0);
    // An amount passed in replaces the profile's own coins, and a surplus such as 200 gives 0
    // rather than a negative need.
    EXPECT_EQ(user.coinsNeededUntilStatue(0), 150);
    EXPECT_EQ(user.coinsNeededUntilStatue(200), 0);
    // The balance is now below the price of 150. Spending takes it down to 0, not to -50, and
    // still counts as a use.
    user.totalCoins = 100;
    user.spendCoinsOnStatue();
    EXPECT_EQ(user.totalCoins, 0);
    EXPECT_EQ(user.statueUses, 6);
}

TEST_F(UserDataRulesTest, GiftWaitGrowsWithEveryGift) {
    // The wait depends on how many gifts have been received: none before the first, then 3
    // minutes, 6, 30, 1 hour, 3 hours, and 6 hours from the sixth gift on.
    const double delays[] = {0, 3 * kMinute, 6 * kMinute, 30 * kMinute, kHour, 3 * kHour, 6 * kHour, 6 * kHour};
    // Without a score canUseGifty(true) would refuse whatever the wait, and hide what is tested
    // here.
    user.highScore = 10;
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        user.numberOfGiftsReceived = n;
        // A lateness of 0 checks the exact end of the wait, which already counts as ready.
        for (double late : {0.0, 1.0, 10 * kHour}) {
            user.lastReceivedGift = now() - delays[n] - late;
            EXPECT_TRUE(user.canUseGifty(true));
            EXPECT_EQ(user.getTimeUntilGifty(), "");
            EXPECT_EQ(user.getSecondsUntilGifty(), 0);
        }
        if (n == 0) continue;
        // One millisecond is left. Both outputs round it up, to 1 second and to one minute in the
        // text, so a running wait is never shown as over.
        user.lastReceivedGift = now() - delays[n] + 1;
        EXPECT_FALSE(user.canUseGifty(false));
        EXPECT_EQ(user.getSecondsUntilGifty(), 1);
        EXPECT_EQ(user.getTimeUntilGifty(), "00:01");
    }
}

TEST_F(UserDataRulesTest, GiftCountdownTexts) {
    struct Case {
        double gifts, left;
        const char* text;
        double seconds;
    };
    // The text is hours and minutes with part minutes dropped, but never less than one minute:
    // 150000 ms gives 00:02 and 20000 ms gives 00:01. The seconds are rounded up instead, so
    // 150001 ms gives 151.
    const Case cases[] = {
        {1, 150000, "00:02", 150},        {1, 150001, "00:02", 151},       {1, 20000, "00:01", 20},
        {1, 59900, "00:01", 60},          {4, kHour, "01:00", 3600},       {6, 6 * kHour - 30000, "05:59", 21570},
        {7, 10 * kMinute + 1000, "00:10", 601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user.numberOfGiftsReceived = c.gifts;
        // Mirrors the waits for the gift counts used in the table above; a row with another count
        // needs its own case here.
        double delay = c.gifts >= 6 ? 6 * kHour : (c.gifts == 4 ? kHour : 3 * kMinute);
        // Places the last gift so that exactly c.left remains: with a 3 minute wait and 150000 ms
        // left, it came 30000 ms ago.
        user.lastReceivedGift = now() - (delay - c.left);
        EXPECT_EQ(user.getTimeUntilGifty(), c.text);
        EXPECT_EQ(user.getSecondsUntilGifty(), c.seconds);
    }
}

TEST_F(UserDataRulesTest, FirstYardOffersNoGiftBeforeAnyScore) {
    // True makes the gift depend on a score having been reached; false leaves only the wait, which
    // is nil before the first gift.
    EXPECT_FALSE(user.canUseGifty(true));
    EXPECT_TRUE(user.canUseGifty(false));
    user.highScore = 1;
    EXPECT_TRUE(user.canUseGifty(true));
}

TEST_F(UserDataRulesTest, ClockSetBackLengthensTheWaits) {
    user.numberOfGiftsReceived = 6;
    user.lastReceivedGift = now();
    user.lastWatchedAd = now();
    user.timeCompletedBadge = now();
    // The stamps must be set before the clock moves, so that they lie 24 hours in the future.
    // Those hours add to each wait: 6 + 24 = 30 for the gift and 3 + 24 = 27 for the badge. Hours
    // are not folded into days.
    setNow(now() - 24 * kHour);
    EXPECT_EQ(user.getTimeUntilGifty(), "30:00");
    EXPECT_EQ(user.getSecondsUntilGifty(), 30 * 3600);
    EXPECT_FALSE(user.canUseGifty(false));
    EXPECT_FALSE(user.canUseTV());
    EXPECT_EQ(user.getTimeUntilBadge(), "27:00:00");
    // The badge wait is still running, so the call picks nothing.
    user.chooseActiveBadge(false);
    EXPECT_EQ(user.activeBadge, -1);
}

TEST_F(UserDataRulesTest, AdvertWaitsThreeMinutes) {
    EXPECT_TRUE(user.canUseTV());  // never watched one
    user.lastWatchedAd = now() - 179999;
    EXPECT_FALSE(user.canUseTV());
    user.lastWatchedAd = now() - 180000;
    EXPECT_TRUE(user.canUseTV());
}

// ---- Locations ----------------------------------------------------------------------------------

TEST_F(UserDataRulesTest, NextRunStartsAtTheNewestLocation) {
    // Locations 0 to 4 are open from the start, yet the answer is 0 until one beyond them is
    // earned. From then on it is the highest one earned.
    EXPECT_EQ(user.getLatestTileset(), 0);
    for (int i = 5; i <= 7; ++i) user.earnTileset(i);
    EXPECT_EQ(user.getLatestTileset(), 7);
    for (int i = 8; i <= 14; ++i) user.earnTileset(i);
    EXPECT_EQ(user.ranksAtTileset, 0);
    EXPECT_EQ(user.getLatestTileset(), 14);
    // Once all 15 are open and a rank has been gained since the last new one, the start is drawn
    // at random from the whole list. If the draw is even, 300 tries miss a location with a chance
    // of roughly one in tens of millions.
    user.ranksAtTileset = 1;
    std::set<double> seen;
    for (int i = 0; i < 300; ++i) seen.insert(user.getLatestTileset());
    EXPECT_EQ(seen.size(), 15u);
}

TEST_F(UserDataRulesTest, LocationsOutsideTheListChangeNothing) {
    // A valid new location sets this count back to 0, so a value of 3 reveals whether a refused
    // index got that far.
    user.ranksAtTileset = 3;
    user.earnTileset(15);
    user.earnTileset(-1);
    user.earnTileset(5.5);
    EXPECT_EQ(user.ranksAtTileset, 3);
    EXPECT_FALSE(user.hasLocation(15));
    EXPECT_FALSE(user.hasLocation(5));
    EXPECT_TRUE(user.hasLocation(4));
    user.earnTileset(5);
    EXPECT_EQ(user.ranksAtTileset, 0);
    EXPECT_TRUE(user.hasLocation(5));

    // A stored list longer than the catalogue never yields a location beyond it.
    user.tilesetsUnlocked.assign(20, 1);
    // With the count at 0 the newest location is returned, and it has to be 14 although entry 19
    // is also marked as unlocked.
    user.ranksAtTileset = 0;
    EXPECT_EQ(user.getLatestTileset(), 14);
    for (int i = 0; i < 50; ++i) {
        user.chooseNewTileset();
        EXPECT_LT(user.currentTileset, 15);
    }
}

TEST_F(UserDataRulesTest, FifthRoomLocationsAvoidRepeats) {
    user.currentTileset = 2;
    // All five open locations have been visited, so the round starts over. The current one is kept
    // in the new list, which stops it from coming up twice in a row, and the new choice is added
    // after it.
    user.previousTilesets = {0, 1, 2, 3, 4};
    user.chooseNewTileset();
    EXPECT_NE(user.currentTileset, 2);
    EXPECT_LT(user.currentTileset, 5);
    EXPECT_EQ(user.previousTilesets, (std::vector<double>{2, user.currentTileset}));

    // Every unlocked location is visited once before any comes back.
    user.previousTilesets.clear();
    user.currentTileset = 0;
    for (int i = 5; i < 8; ++i) user.earnTileset(i);
    std::set<double> visited = {0};
    // Eight locations are open and the current one counts as visited, so seven calls must each
    // find a new one; insert reports false on a repeat.
    for (int i = 0; i < 7; ++i) {
        user.chooseNewTileset();
        EXPECT_TRUE(visited.insert(user.currentTileset).second) << user.currentTileset;
    }
    EXPECT_EQ(visited.size(), 8u);

    // With only the current location unlocked it stays there.
    user.tilesetsUnlocked.assign(15, 0);
    user.tilesetsUnlocked[3] = 1;
    user.currentTileset = 3;
    user.chooseNewTileset();
    EXPECT_EQ(user.currentTileset, 3);
}

// ---- Lodge --------------------------------------------------------------------------------------

TEST_F(UserDataRulesTest, FurnitureIsGainedPlacedAndTakenBack) {
    user.earnFurniture("plant_06");
    user.earnFurniture("fridge_white");
    // Gains of the same sku merge into one entry, 1 + 2 = 3, and entries keep the order in which
    // the skus were first gained. The available list has an order of its own, with the fridge
    // first.
    user.earnFurniture("plant_06", 2);
    ASSERT_EQ(user.furniInventory.size(), 2u);
    EXPECT_EQ(user.furniInventory[0], (FurniInventoryEntry{"plant_06", 3, 0}));
    EXPECT_EQ(user.getFurniAvailable(), (std::vector<std::string>{"fridge_white", "plant_06"}));

    EXPECT_TRUE(user.placeFurniInRoom("fridge_white", 1, 2, 3));
    EXPECT_EQ(user.getFurniAvailable(), (std::vector<std::string>{"plant_06"}));
    // The plain amount counts pieces still free to place; with true the placed ones count as well.
    EXPECT_EQ(user.getFurniAmount("fridge_white"), 0);
    EXPECT_EQ(user.getFurniAmount("fridge_white", true), 1);
    // The only fridge is already in a room and the sofa was never gained, so both calls are
    // refused and add no placement.
    EXPECT_FALSE(user.placeFurniInRoom("fridge_white", 0, 0, 3));
    EXPECT_FALSE(user.placeFurniInRoom("sofa_midnight", 0, 0, 3));
    EXPECT_EQ(user.roomPlacement.size(), 1u);

    // Removal needs the position the piece was placed at. A miss changes nothing, a hit makes the
    // piece free again, and a second try finds nothing left to remove.
    EXPECT_FALSE(user.removeFurniFromRoom("fridge_white", 2, 2, 3));
    EXPECT_TRUE(user.removeFurniFromRoom("fridge_white", 1, 2, 3));
    EXPECT_TRUE(user.roomPlacement.empty());
    EXPECT_EQ(user.furniInventory[1], (FurniInventoryEntry{"fridge_white", 1, 0}));
    EXPECT_FALSE(user.removeFurniFromRoom("fridge_white", 1, 2, 3));
    EXPECT_EQ(user.getFurniAmount("unknown_sku", true), 0);
    EXPECT_EQ(user.getExistingFurniIndex("unknown_sku"), -1);
}

TEST_F(UserDataRulesTest, LodgeColoursOutsideTheListAreBlue) {
    for (double room : {-1.0, 16.0, 0.5}) {
        // 255 is 0x0000FF, pure blue, returned for a negative, too high or fractional room.
        EXPECT_EQ(user.getLodgeWallColor(room), 255);
        EXPECT_EQ(user.getLodgeFloorColor(room), 255);
        EXPECT_EQ(user.getLodgeTrimColor(room), 255);
        user.setLodgeWallColor(room, 0xABCDEF);
    }
    // The setter must ignore such rooms too: neither growing the list nor writing to a
    // neighbouring entry.
    EXPECT_EQ(user.lodgeWallColors.size(), 16u);
    user.setLodgeTrimColor(15, 0x010101);
    EXPECT_EQ(user.getLodgeTrimColor(15), 0x010101);
    EXPECT_EQ(UserData::defaultLodgeRoomNames.size(), 16u);
    EXPECT_EQ(UserData::defaultLodgeRoomNames[8], "Mint Chocolate Chip");
    EXPECT_EQ(UserData::defaultLodgeRoomNames[14], "Tarnwick Classics");
    EXPECT_EQ(UserData::defaultLodgeWallColors[12], 0x3B68EB);
    EXPECT_EQ(UserData::defaultLodgeFloorColors[10], 0xF5E46C);
    EXPECT_EQ(UserData::defaultLodgeTrimColors[6], 0x2A2A2A);
}

TEST_F(UserDataRulesTest, DeveloperGrantGivesThreeOfEverySkuAndSavesOnce) {
    user.earnFurniture("sofa_midnight");
    // Taken after the single sofa is gained, so that only saves made by the grant are counted.
    size_t before = flushCount();
    user.cheatEarnFurniture();
    EXPECT_EQ(flushCount(), before + 1);
    FurniData furni;
    EXPECT_EQ(user.furniInventory.size(), 280u);
    for (const FurniDataItem& f : furni.furni) EXPECT_GE(user.getFurniAmount(f.sku), 3) << f.sku;
    // The grant adds to what is there, 1 + 3, rather than setting the amount to 3.
    EXPECT_EQ(user.getFurniAmount("sofa_midnight"), 4);
    EXPECT_EQ(stored().at("furni").asList().size(), 280u);
}

// ---- Badges -------------------------------------------------------------------------------------

TEST_F(UserDataRulesTest, BadgeWaitsThreeHoursAfterACompletion) {
    // One millisecond of the wait is left. The text cuts it down to 00:00:00, while the empty text
    // is kept for a wait that is over.
    user.timeCompletedBadge = now() - 3 * kHour + 1;
    user.chooseActiveBadge(true);
    EXPECT_EQ(user.activeBadge, -1);
    EXPECT_EQ(user.getTimeUntilBadge(), "00:00:00");
    // The badge was completed 2:05:09 ago, so 3:00:00 less that leaves 0:54:51.
    user.timeCompletedBadge = now() - 2 * kHour - 5 * kMinute - 9000;
    EXPECT_EQ(user.getTimeUntilBadge(), "00:54:51");
    user.timeCompletedBadge = now() - 3 * kHour + 2 * kHour + 5 * kMinute + 9000;
    EXPECT_EQ(user.getTimeUntilBadge(), "02:05:09");
    // False leaves out the seconds.
    EXPECT_EQ(user.getTimeUntilBadge(false), "02:05");
    user.timeCompletedBadge = now() - 3 * kHour + 40000;
    EXPECT_EQ(user.getTimeUntilBadge(), "00:00:40");

    user.timeCompletedBadge = now() - 3 * kHour;
    EXPECT_EQ(user.getTimeUntilBadge(), "");
    size_t before = flushCount();
    // True also saves the choice, which costs one flush; false picks a badge without writing.
    user.chooseActiveBadge(true);
    EXPECT_GE(user.activeBadge, 0);
    EXPECT_EQ(flushCount(), before + 1);
    user.activeBadge = -1;
    user.chooseActiveBadge(false);
    EXPECT_GE(user.activeBadge, 0);
    EXPECT_EQ(flushCount(), before + 1);
}

TEST_F(UserDataRulesTest, BadgeChoiceIsUniformOverTheLowestLevelAndSkipsTheLastOne) {
    user.badgeLevels.assign(24, 2);
    // Five badges at level 1 lie below the rest, so they alone are candidates. The last active
    // badge is set to 5, just outside them, so that the skip rule takes none of the five away.
    for (int i = 0; i < 5; ++i) user.badgeLevels[i] = 1;
    user.lastActiveBadge = 5;
    user.timeCompletedBadge = 0;
    std::map<double, int> seen;
    // 5000 picks over five badges give about 1000 each, with a spread near 28, so 120 leaves ample
    // room for chance.
    for (int i = 0; i < 5000; ++i) {
        user.chooseActiveBadge(false);
        seen[user.activeBadge] += 1;
    }
    EXPECT_EQ(seen.size(), 5u);
    for (auto [badge, n] : seen) {
        EXPECT_LT(badge, 5);
        EXPECT_NEAR(n, 1000, 120) << badge;
    }

    // The badge completed last is not chosen even when it alone has the lowest level.
    user.badgeLevels.assign(24, 3);
    user.badgeLevels[7] = 0;
    user.lastActiveBadge = 7;
    for (int i = 0; i < 200; ++i) {
        user.chooseActiveBadge(false);
        EXPECT_NE(user.activeBadge, 7);
    }

    // A stored level list longer than the table never yields a badge beyond it.
    user.badgeLevels.assign(30, 5);
    user.badgeLevels[27] = 0;
    for (int i = 0; i < 200; ++i) {
        user.chooseActiveBadge(false);
        EXPECT_LT(user.activeBadge, 24);
    }
}

TEST_F(UserDataRulesTest, EarningABadgePaysTheBalanceAndStartsTheWait) {
    user.activeBadge = 9;
    user.todayCoins = 3;
    user.totalCoins = 20;
    user.earnBadge(9);
    EXPECT_EQ(user.getBadgeLevel(9), 1);
    EXPECT_TRUE(user.hasBadge(9));
    EXPECT_FALSE(user.hasBadge(8));
    // The 10 coins go straight to the balance and not to the run's coins, so they do not wait for
    // a commit.
    EXPECT_EQ(user.totalCoins, 30);
    EXPECT_EQ(user.todayCoins, 3);
    // Earning stamps the time, remembers the badge so that the next choice skips it, and clears
    // the active slot. Together these start the three hour wait.
    EXPECT_EQ(user.timeCompletedBadge, now());
    EXPECT_EQ(user.lastActiveBadge, 9);
    EXPECT_EQ(user.activeBadge, -1);
    EXPECT_EQ(user.getTotalBadgesEarned(), 1);
    EXPECT_EQ(user.getBadgeLevel(-1), 0);
    EXPECT_EQ(user.getBadgeLevel(24), 0);
}

// ---- Ranks and the run commit -------------------------------------------------------------------

TEST_F(UserDataRulesTest, RankCurveAtItsBoundaries) {
    // A limit belongs to the rank it opens: 299 points are still rank 1 and 300 are rank 2. At the
    // far end 1788149 gives 998, and one point more gives 1000, the highest rank. NaN falls back
    // to rank 1.
    const std::pair<double, double> cases[] = {
        {0, 1},         {299, 1},       {300, 2},       {749, 2},    {750, 3},      {11549, 11},
        {11550, 12},    {1788149, 998}, {1788150, 1000}, {1e9, 1000}, {std::nan(""), 1},
    };
    for (auto [points, rank] : cases) EXPECT_EQ(user.getRankAtPoints(points), rank) << points;
    EXPECT_EQ(user.getLastRankLimit(12), 11550);
    EXPECT_EQ(user.getNextRankLimit(998), 1788150);
    EXPECT_EQ(user.getLastRankLimit(), 0);
    EXPECT_EQ(user.getNextRankLimit(), 300);
}

TEST_F(UserDataRulesTest, PointsToTheNextRankAndProgress) {
    EXPECT_EQ(user.getPointsUntilNextRank(), 300);
    // An explicit total is ranked by itself: 310 points are rank 2, whose next limit is 750, so
    // 440 are missing.
    EXPECT_EQ(user.getPointsUntilNextRank(false, 310), 440);
    user.todayScore = 100;
    // True counts the run's 100 points as well, 300 - 100; false looks at the committed total
    // alone.
    EXPECT_EQ(user.getPointsUntilNextRank(true), 200);
    EXPECT_EQ(user.getPointsUntilNextRank(false), 300);
    // Progress is measured inside the rank: (525 - 300) / (750 - 300) = 0.5. Without arguments the
    // run's points are included, as the 100 of 300 below shows.
    EXPECT_EQ(user.getCurrentPointPercentage(false, 525), 0.5);
    EXPECT_EQ(user.getCurrentPointPercentage(false, 300), 0);
    EXPECT_NEAR(user.getCurrentPointPercentage(), 100.0 / 300, 1e-12);
    // At the top rank the figures never go below 0 nor above 1.
    EXPECT_EQ(user.getPointsUntilNextRank(false, 5e6), 0);
    user.myRank = 1000;
    user.totalScore = 5e6;
    EXPECT_EQ(user.getPointsUntilNextRank(), 0);
    EXPECT_EQ(user.getCurrentPointPercentage(), 1);
}

TEST_F(UserDataRulesTest, ARunWithoutPointsStillCommits) {
    size_t before = flushCount();
    std::vector<UnlockData> rewards = user.saveScore();
    EXPECT_TRUE(rewards.empty());
    // The day moves on and the profile is written once even when the run brought no rank and no
    // reward.
    EXPECT_EQ(user.currentDay, 2);
    EXPECT_EQ(user.myRank, 1);
    EXPECT_EQ(flushCount(), before + 1);
    EXPECT_EQ(stored().at("day"), platform::Value(2));
}

TEST_F(UserDataRulesTest, ARunOverSeveralRanksPaysEachRankOnce) {
    user.highScore = 5000;
    user.todayScore = 2100;  // rank 5 begins at 2100
    user.todayCoins = 12;
    user.ranksAtTileset = 4;
    std::vector<UnlockData> rewards = user.saveScore();
    EXPECT_EQ(user.myRank, 5);
    EXPECT_EQ(user.totalScore, 2100);
    EXPECT_EQ(user.highScore, 5000);
    // Going from rank 1 to rank 5 crosses four ranks, 2 to 5, and the rewards come back in that
    // order.
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].rank, 2);
    EXPECT_EQ(rewards[3].rank, 5);
    EXPECT_TRUE(user.ownsSkin(1));
    EXPECT_TRUE(user.hasLocation(5));
    EXPECT_EQ(user.ranksAtTileset, 0);  // +1 for the gain, then 0 for the new location
    EXPECT_EQ(user.getFurniAmount("armchair_greenbrown"), 1);
    EXPECT_EQ(user.totalCoins, 12 + 20);  // the run's coins and rank 4's coins
    EXPECT_EQ(user.todayScore, 0);
    EXPECT_EQ(user.todayCoins, 0);

    // The next run gains one rank without a location: the count rises once.
    user.todayScore = 900;  // 3000: rank 6
    user.saveScore();
    EXPECT_EQ(user.myRank, 6);
    EXPECT_EQ(user.ranksAtTileset, 1);
    EXPECT_EQ(user.highScore, 5000);
    // highScore holds the best single run, not the total, which passes 5000 with this commit while
    // the record stays. A run has to beat the record to raise it, as 5001 then does.
    user.todayScore = 5000;
    user.saveScore();
    EXPECT_EQ(user.highScore, 5000);
    user.todayScore = 5001;
    user.saveScore();
    EXPECT_EQ(user.highScore, 5001);
}

TEST_F(UserDataRulesTest, FillerListGrowsWithHolesThatNeverMatch) {
    EXPECT_EQ(user.getAnyFillersUnlockedAtRank(0), -1);
    // Writing at position 3 grows the list to four and leaves 0 to 2 as empty optionals. If a hole
    // were read as 0, the lookup for rank 0 would wrongly find it.
    user.setFillerUnlockRank(3, 40);
    ASSERT_EQ(user.fillerUnlocks.size(), 4u);
    EXPECT_FALSE(user.fillerUnlocks[1].has_value());
    EXPECT_EQ(user.getAnyFillersUnlockedAtRank(40), 3);
    EXPECT_EQ(user.getAnyFillersUnlockedAtRank(0), -1);
    // Two fillers now carry rank 40, and the lookup returns the lower position, 1.
    user.setFillerUnlockRank(1, 40);
    EXPECT_EQ(user.getAnyFillersUnlockedAtRank(40), 1);
    // A negative or fractional position is ignored, so the list keeps its length.
    user.setFillerUnlockRank(-1, 2);
    user.setFillerUnlockRank(0.5, 2);
    EXPECT_EQ(user.fillerUnlocks.size(), 4u);
}

}  // namespace
}  // namespace bunyard
