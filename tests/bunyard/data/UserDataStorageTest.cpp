/*
 * Checks how a UserData profile travels between memory and its stored map: the defaults of a new
 * profile, a full round trip, the repair of damaged or missing values, and the save warning after
 * good, failed and pending flushes. Most load tests take a stored map, change some keys, write it
 * back and load it into a second profile, then compare fields or read the stored map again. A
 * profile holds the storage object while it lives, so a test has to destroy one profile before the
 * next can read what is in the file. The flush tests instead queue an outcome, save, and look at
 * the warning and the listener that waits for an answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "bunyard/data/ProfileTest.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "support/LogCapture.h"

namespace bunyard {
namespace {

using platform::Value;
using platform::ValueList;
using platform::ValueMap;
using platform::FlushOutcome;

// The 39 keys of a stored profile. A test compares this set for equality with what a new profile
// writes, so a key added to or dropped from the saved data has to be changed here too.
const std::set<std::string> kProfileKeys = {
    "day",         "rank",          "score",         "highscore",      "coins",           "statueuses",
    "lastwatchedad", "lastreceivedgift", "numgifts", "lastgifttype",   "allownotify",     "trynotify",
    "skin",        "allskins",      "skinpoints",    "skinstars",      "lodgewall",       "lodgefloor",
    "lodgetrim",   "furni",         "layout",        "activebadge",    "lastactivebadge", "timebadge",
    "badgelevels", "badgeprogress", "tileset",       "alltilesets",    "ranksattileset",  "hastrained",
    "hastrainedlodge", "hastrainedfurni", "hastrainedshrine", "hastrainedprize", "hastrainedads", "filler",
    "muted",       "musicmuted",    "version",
};

// Turns plain numbers into the list form that storage holds, so that tests can both build stored
// lists and compare against them.
ValueList numbers(const std::vector<double>& v) { return ValueList(v.begin(), v.end()); }

class UserDataStorageTest : public test::ProfileTest {
protected:
    // A stored profile as a new profile writes it, to be changed by a test before loading.
    ValueMap newProfileMap() {
        {
            // The inner block destroys this profile before the map is read, which frees the
            // storage object for the load that follows in the calling test.
            UserData fresh(nullptr);
            fresh.loadData();
        }
        return stored();
    }

    // A profile loaded from this stored map. No other profile may hold the storage object.
    std::unique_ptr<UserData> loadFrom(const ValueMap& data) {
        // The map has to be in storage before loadData runs, since that is when the profile reads
        // it. The returned profile then holds the storage object, so a caller that loads twice in
        // one test must reset the first result.
        store(data);
        auto user = std::make_unique<UserData>(nullptr);
        user->loadData();
        return user;
    }
};

TEST_F(UserDataStorageTest, NewProfileWritesEveryKeyOnceWithItsDefaults) {
    UserData user(nullptr);
    user.loadData();
    // Loading an empty slot writes the defaults at once, in a single flush. This is an assertion
    // that stops the test because the next line indexes the first flush.
    ASSERT_EQ(flushCount(), 1u);
    EXPECT_EQ(storage().flushes()[0].minDiskSpace, 15360);
    EXPECT_FALSE(user.wantsSaveWarning());
    const ValueMap d = stored();
    std::set<std::string> keys;
    // Comparing whole sets fails on an unexpected key as well as on a missing one, which looking
    // up known keys would not do.
    for (const auto& [k, v] : d) keys.insert(k);
    EXPECT_EQ(keys, kProfileKeys);

    EXPECT_EQ(d.at("day"), Value(1));
    EXPECT_EQ(d.at("rank"), Value(1));
    for (const char* zero : {"score", "highscore", "coins", "statueuses", "lastwatchedad", "lastreceivedgift",
                             "numgifts", "lastgifttype", "skin", "activebadge", "tileset", "ranksattileset"})
        EXPECT_EQ(d.at(zero), Value(0)) << zero;
    EXPECT_EQ(d.at("allownotify"), Value(true));
    EXPECT_EQ(d.at("trynotify"), Value(false));
    for (const char* off : {"hastrained", "hastrainedlodge", "hastrainedfurni", "hastrainedshrine", "hastrainedprize",
                            "hastrainedads", "muted", "musicmuted"})
        EXPECT_EQ(d.at(off), Value(false)) << off;
    EXPECT_EQ(d.at("version"), Value("1.0"));
    for (const char* empty : {"furni", "layout", "filler"}) EXPECT_EQ(d.at(empty), Value(ValueList{})) << empty;

    SkinData skins;
    const ValueList& owned = d.at("allskins").asList();
    ASSERT_EQ(owned.size(), 80u);
    // A new profile owns skin 0 and the skins of the prize pool; the rest start at 0.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(owned[i], Value(i == 0 || skins.isPrizePoolSkin(i) ? 1 : 0)) << i;
    EXPECT_EQ(d.at("skinpoints"), Value(numbers(std::vector<double>(80, 0))));
    EXPECT_EQ(d.at("skinstars"), Value(numbers(std::vector<double>(80, 0))));
    EXPECT_EQ(d.at("badgelevels"), Value(numbers(std::vector<double>(24, 0))));
    EXPECT_EQ(d.at("badgeprogress"), Value(numbers(std::vector<double>(24, 0))));
    // The first five of the fifteen tilesets are unlocked from the start.
    EXPECT_EQ(d.at("alltilesets"), Value(numbers({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(d.at("lodgewall"), Value(numbers(UserData::defaultLodgeWallColors)));
    EXPECT_EQ(d.at("lodgefloor"), Value(numbers(UserData::defaultLodgeFloorColors)));
    EXPECT_EQ(d.at("lodgetrim"), Value(numbers(UserData::defaultLodgeTrimColors)));
    // The wall list above is compared with the same table the profile uses, so a change to that
    // table would go unseen there. This literal pins its first colour.
    EXPECT_EQ(user.getLodgeWallColor(0), 0x8D8339);
}

TEST_F(UserDataStorageTest, RichProfileComesBackFieldByFieldThroughTheFile) {
    // Held by pointer so that it can be destroyed in mid-test, before the second profile loads.
    auto owner = std::make_unique<UserData>(nullptr);
    UserData& a = *owner;
    a.loadData();
    a.currentDay = 42;
    a.myRank = 17;
    a.totalScore = 123456;
    a.highScore = 9876;
    a.totalCoins = 333;
    a.statueUses = 7;
    // These two times have thirteen digits, too many for a 32-bit integer, and must come back
    // exact to the last digit.
    a.lastWatchedAd = 1735300000123;
    a.lastReceivedGift = 1735299999999;
    a.numberOfGiftsReceived = 9;
    a.lastGiftType = 1;
    a.allowNotify = false;
    a.skinsOwned[1] = 1;
    a.whichSkin = 1;
    a.skinPoints[1] = 5012;
    a.skinStars[1] = 3;
    a.lodgeWallColors[3] = 0x123456;
    // Two sofas are earned and one is then placed, which moves it from the inventory count to the
    // placed count. One plant is earned and stays unplaced.
    a.earnFurniture("sofa_midnight", 2);
    a.earnFurniture("plant_07");
    ASSERT_TRUE(a.placeFurniInRoom("sofa_midnight", 1, 2, 3));
    // -1 means that no badge is active and a new one is due after a wait. It must survive the file
    // as -1 and not be repaired to 0 like other negative values.
    a.activeBadge = -1;
    a.lastActiveBadge = 5;
    a.timeCompletedBadge = now() - 1000;  // the wait still runs, so the load chooses nothing
    a.badgeLevels[5] = 4;
    a.currentTileset = 6;
    a.tilesetsUnlocked[6] = 1;
    a.ranksAtTileset = 2;
    a.hasTrained = a.hasTrainedFurni = a.hasTrainedAds = true;
    // Setting index 2 of an empty list makes it three entries long with the first two unset. The
    // round trip has to keep those gaps, or the rank 30 would move to another position.
    a.setFillerUnlockRank(2, 30);
    a.saveData();
    // This profile is just a container for copies of the lists, since the original is destroyed
    // before the comparison. It is neither loaded nor saved.
    UserData expected(nullptr);
    expected.skinsOwned = a.skinsOwned;
    expected.skinPoints = a.skinPoints;
    expected.skinStars = a.skinStars;
    expected.lodgeWallColors = a.lodgeWallColors;
    expected.lodgeFloorColors = a.lodgeFloorColors;
    expected.lodgeTrimColors = a.lodgeTrimColors;
    expected.furniInventory = a.furniInventory;
    expected.roomPlacement = a.roomPlacement;
    expected.timeCompletedBadge = a.timeCompletedBadge;
    expected.badgeLevels = a.badgeLevels;
    expected.tilesetsUnlocked = a.tilesetsUnlocked;
    owner.reset();  // the next profile reads the file

    UserData b(nullptr);
    b.loadData();
    EXPECT_EQ(b.currentDay, 42);
    EXPECT_EQ(b.myRank, 17);
    EXPECT_EQ(b.totalScore, 123456);
    EXPECT_EQ(b.highScore, 9876);
    EXPECT_EQ(b.totalCoins, 333);
    EXPECT_EQ(b.statueUses, 7);
    EXPECT_EQ(b.lastWatchedAd, 1735300000123);
    EXPECT_EQ(b.lastReceivedGift, 1735299999999);
    EXPECT_EQ(b.numberOfGiftsReceived, 9);
    EXPECT_EQ(b.lastGiftType, 1);
    EXPECT_FALSE(b.allowNotify);
    EXPECT_EQ(b.whichSkin, 1);
    EXPECT_EQ(b.skinsOwned, expected.skinsOwned);
    EXPECT_EQ(b.skinPoints, expected.skinPoints);
    EXPECT_EQ(b.skinStars, expected.skinStars);
    EXPECT_EQ(b.lodgeWallColors, expected.lodgeWallColors);
    EXPECT_EQ(b.lodgeFloorColors, expected.lodgeFloorColors);
    EXPECT_EQ(b.lodgeTrimColors, expected.lodgeTrimColors);
    EXPECT_EQ(b.furniInventory, expected.furniInventory);
    EXPECT_EQ(b.roomPlacement, expected.roomPlacement);
    EXPECT_EQ(b.activeBadge, -1);
    EXPECT_EQ(b.lastActiveBadge, 5);
    EXPECT_EQ(b.timeCompletedBadge, expected.timeCompletedBadge);
    EXPECT_EQ(b.badgeLevels, expected.badgeLevels);
    EXPECT_EQ(b.currentTileset, 6);
    EXPECT_EQ(b.tilesetsUnlocked, expected.tilesetsUnlocked);
    EXPECT_EQ(b.ranksAtTileset, 2);
    EXPECT_TRUE(b.hasTrained && b.hasTrainedFurni && b.hasTrainedAds);
    EXPECT_FALSE(b.hasTrainedLodge || b.hasTrainedShrine || b.hasTrainedPrize);
    ASSERT_EQ(b.fillerUnlocks.size(), 3u);
    EXPECT_FALSE(b.fillerUnlocks[0].has_value());
    EXPECT_FALSE(b.fillerUnlocks[1].has_value());
    EXPECT_EQ(b.fillerUnlocks[2], 30);
    // The write is a copy: later changes in memory do not reach what was stored.
    b.furniInventory[0].inInventory = 99;
    // Both kinds of furniture have one piece left in the inventory, so the stored count is 1
    // whichever entry comes first. The 99 set above must not show here.
    EXPECT_EQ(stored().at("furni").asList()[0].asList()[1], Value(1));
}

TEST_F(UserDataStorageTest, SlotWithoutRankIsANewProfileWrittenAtOnce) {
    // A missing, zero or false rank marks the slot as unused. The null Value in this list stands
    // for removing the key, not for storing a null.
    for (Value rank : {Value(), Value(0), Value(false)}) {
        ValueMap data = newProfileMap();
        // Coins in an otherwise valid map show that the rest of the slot is discarded: they must
        // be 0 afterwards, both in memory and in the file.
        data["coins"] = 500;
        if (rank.isNull())
            data.erase("rank");
        else
            data["rank"] = rank;
        // Counted after newProfileMap, whose own load may have written. Putting a map into storage
        // adds no flush, so the difference is what the load under test did.
        size_t before = flushCount();
        auto user = loadFrom(data);
        EXPECT_EQ(flushCount(), before + 1);
        EXPECT_EQ(user->totalCoins, 0);
        EXPECT_EQ(stored().at("coins"), Value(0));
        EXPECT_EQ(stored().at("rank"), Value(1));
    }
}

TEST_F(UserDataStorageTest, AbsentKeysTakeTheirLoadDefaults) {
    ValueMap data = newProfileMap();
    for (const char* k : {"allownotify", "activebadge", "highscore", "skin", "furni", "layout", "filler", "numgifts"})
        data.erase(k);
    // The rank is still present, so this is an existing profile with gaps and takes the defaults
    // for missing keys, not those of a new profile.
    auto user = loadFrom(data);
    // The two sets of defaults differ here: a new profile stores true, but a missing key loads as
    // false.
    EXPECT_FALSE(user->allowNotify);
    EXPECT_EQ(user->activeBadge, 0);
    EXPECT_EQ(user->highScore, 0);
    EXPECT_EQ(user->whichSkin, 0);
    EXPECT_TRUE(user->furniInventory.empty());
    EXPECT_TRUE(user->roomPlacement.empty());
    EXPECT_TRUE(user->fillerUnlocks.empty());
    EXPECT_EQ(user->numberOfGiftsReceived, 0);
}

TEST_F(UserDataStorageTest, ShortListsAreExtendedAndLongOnesCutToTheirCatalogues) {
    ValueMap data = newProfileMap();
    // The skin lists hold 75 entries against a catalogue of 80, so five are added. The flags are
    // all 0, which also tests that skin 0 and the prize pool are given back to the player.
    ValueList owned(75, Value(0));  // scout 0 stored as not owned
    data["allskins"] = owned;
    data["skinpoints"] = numbers(std::vector<double>(75, 7));
    data["skinstars"] = numbers(std::vector<double>(75, 1));
    data["alltilesets"] = numbers({1, 1, 1, 1, 1, 1, 1, 0, 0, 0});
    data["badgelevels"] = numbers(std::vector<double>(20, 2));
    data["badgeprogress"] = numbers(std::vector<double>(20, 0));
    // The three lodge lists form a group with lengths 20, 1 and 0. The longest sets the common
    // length before the cut, so the order of those two steps decides what the shorter lists
    // contain.
    data["lodgefloor"] = numbers(std::vector<double>(20, 0x111111));
    data["lodgewall"] = numbers({0x222222});
    data["lodgetrim"] = ValueList{};
    auto user = loadFrom(data);

    SkinData skins;
    ASSERT_EQ(user->skinsOwned.size(), 80u);
    ASSERT_EQ(user->skinPoints.size(), 80u);
    ASSERT_EQ(user->skinStars.size(), 80u);
    EXPECT_EQ(user->skinsOwned[0], 1);
    for (int i = 1; i < 80; ++i) EXPECT_EQ(user->skinsOwned[i], skins.isPrizePoolSkin(i) ? 1 : 0) << i;
    // Index 74 is the last stored entry and 75 the first added one, so this pair shows that the
    // extension keeps old points and adds zeros. The badge levels below do the same at 19 and 20.
    EXPECT_EQ(user->skinPoints[74], 7);
    EXPECT_EQ(user->skinPoints[75], 0);
    EXPECT_EQ(user->skinStars[79], 0);
    EXPECT_EQ(user->tilesetsUnlocked, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(user->badgeLevels.size(), 24u);
    EXPECT_EQ(user->badgeLevels[19], 2);
    EXPECT_EQ(user->badgeLevels[20], 0);
    EXPECT_EQ(user->badgeProgress.size(), 24u);
    // The floor list is already long enough, so the lodge lists keep what they hold, the
    // shorter ones of the group are filled with the default colours, and all three are cut to
    // the 16 rooms.
    ASSERT_EQ(user->lodgeFloorColors.size(), 16u);
    ASSERT_EQ(user->lodgeWallColors.size(), 16u);
    ASSERT_EQ(user->lodgeTrimColors.size(), 16u);
    EXPECT_EQ(user->getLodgeWallColor(0), 0x222222);
    EXPECT_EQ(user->getLodgeWallColor(1), UserData::defaultLodgeWallColors[1]);
    EXPECT_EQ(user->getLodgeTrimColor(15), UserData::defaultLodgeTrimColors[15]);
    EXPECT_EQ(user->getLodgeFloorColor(15), 0x111111);
    // Frees the storage object, which newProfileMap and the second load need in turn.
    user.reset();

    // Lists past their catalogues, one of them huge: every group is evened out, then cut, and
    // the next write stores the catalogue's length.
    ValueMap longer = newProfileMap();
    // The three skin lists have different lengths, 90, 82 and 85, and all must end at 80. An index
    // valid for one of them is then valid for the others.
    longer["allskins"] = numbers(std::vector<double>(90, 1));
    longer["skinpoints"] = numbers(std::vector<double>(82, 0));
    longer["skinstars"] = numbers(std::vector<double>(85, 2));
    longer["alltilesets"] = numbers(std::vector<double>(18, 1));
    longer["badgelevels"] = numbers(std::vector<double>(30, 1));
    longer["lodgetrim"] = numbers(std::vector<double>(300000, 0x00FF00));
    longer["lodgewall"] = numbers(UserData::defaultLodgeWallColors);
    auto cut = loadFrom(longer);
    EXPECT_EQ(cut->skinsOwned, std::vector<double>(80, 1));
    EXPECT_EQ(cut->skinPoints, std::vector<double>(80, 0));
    EXPECT_EQ(cut->skinStars, std::vector<double>(80, 2));
    EXPECT_EQ(cut->tilesetsUnlocked, std::vector<double>(15, 1));
    EXPECT_EQ(cut->badgeLevels, std::vector<double>(24, 1));
    EXPECT_EQ(cut->badgeProgress, std::vector<double>(24, 0));
    EXPECT_EQ(cut->lodgeTrimColors, std::vector<double>(16, 0x00FF00));
    EXPECT_EQ(cut->lodgeWallColors, UserData::defaultLodgeWallColors);
    // The total is taken after the cut: 90 owned flags were stored, but 80 are counted.
    EXPECT_EQ(cut->getTotalSkinsOwned(), 80);
    cut->saveData();
    const ValueMap written = stored();
    // Checks the stored lengths themselves, since a load would hide an overlong list by cutting it
    // again.
    for (const auto& [key, length] : std::vector<std::pair<std::string, size_t>>{
             {"allskins", 80}, {"skinpoints", 80}, {"skinstars", 80}, {"alltilesets", 15}, {"badgelevels", 24},
             {"badgeprogress", 24}, {"lodgewall", 16}, {"lodgefloor", 16}, {"lodgetrim", 16}})
        EXPECT_EQ(written.at(key).asList().size(), length) << key;
}

// Values that storage may hold but the game never writes: each is repaired where it is read.
TEST_F(UserDataStorageTest, DamagedValuesAreRepairedOnLoad) {
    // One damaged key per row: the value to store, the numeric field it is loaded into and what
    // that field must hold. A null stored value means that the key is removed.
    struct Case {
        const char* key;
        Value stored;
        double UserData::*field;
        double expected;
    };
    // Three kinds of repair apply. Counts are rounded down and clamped, so a score of 2.5 gives 2
    // and 1e300 gives 1e12. Indices are taken as they are or replaced by 0, so skin 2.5 gives 0,
    // not 2, and so does 80, one past the last skin. An unusable rank is worked out from the
    // score. Skin 1 loads although a new profile does not own it: this check looks at the range,
    // not at ownership.
    const Case cases[] = {
        {"score", Value(), &UserData::totalScore, 0},
        {"score", Value("lots"), &UserData::totalScore, 0},
        {"coins", Value(ValueList{Value(3)}), &UserData::totalCoins, 0},
        {"day", Value(), &UserData::currentDay, 1},
        {"day", Value(true), &UserData::currentDay, 1},
        {"lastwatchedad", Value("soon"), &UserData::lastWatchedAd, 0},
        {"highscore", Value("9"), &UserData::highScore, 0},
        {"skin", Value(80), &UserData::whichSkin, 0},
        {"skin", Value(-3), &UserData::whichSkin, 0},
        {"skin", Value(2.5), &UserData::whichSkin, 0},
        {"skin", Value(1), &UserData::whichSkin, 1},
        {"tileset", Value(15), &UserData::currentTileset, 0},
        {"tileset", Value(14), &UserData::currentTileset, 14},
        {"activebadge", Value(24), &UserData::activeBadge, 0},
        {"activebadge", Value(-2), &UserData::activeBadge, 0},
        {"activebadge", Value(23), &UserData::activeBadge, 23},
        {"rank", Value("x"), &UserData::myRank, 3},
        {"rank", Value(5000), &UserData::myRank, 3},
        {"rank", Value(7), &UserData::myRank, 7},
        // Counts are whole numbers from 0 to a sane maximum, the day counts from 1.
        {"score", Value(-5), &UserData::totalScore, 0},
        {"score", Value(2.5), &UserData::totalScore, 2},
        {"score", Value(1e300), &UserData::totalScore, 1e12},
        {"coins", Value(-1), &UserData::totalCoins, 0},
        {"coins", Value(1e15), &UserData::totalCoins, 1e12},
        {"highscore", Value(-9), &UserData::highScore, 0},
        {"day", Value(0), &UserData::currentDay, 1},
        {"day", Value(-3), &UserData::currentDay, 1},
        {"day", Value(4.7), &UserData::currentDay, 4},
        {"statueuses", Value(-2), &UserData::statueUses, 0},
        {"statueuses", Value(1e40), &UserData::statueUses, 1e12},
        {"numgifts", Value(-1), &UserData::numberOfGiftsReceived, 0},
        {"numgifts", Value(1e20), &UserData::numberOfGiftsReceived, 1e12},
        {"ranksattileset", Value(-4), &UserData::ranksAtTileset, 0},
        {"lastgifttype", Value(7), &UserData::lastGiftType, 0},
        {"lastgifttype", Value(1), &UserData::lastGiftType, 1},
        {"lastreceivedgift", Value(-1), &UserData::lastReceivedGift, 0},
        {"lastwatchedad", Value(1e300), &UserData::lastWatchedAd, 8.64e15},
        {"timebadge", Value(-8), &UserData::timeCompletedBadge, 0},
        {"lastactivebadge", Value(99), &UserData::lastActiveBadge, 0},
        {"lastactivebadge", Value(-1), &UserData::lastActiveBadge, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key);
        ValueMap data = newProfileMap();
        // Set before the row's own value, so that rows for the score still replace it. The rows
        // with rank "x" and 5000 expect the 3 that belongs to this score, while a usable rank of 7
        // is kept although the score disagrees.
        data["score"] = 800;  // rank 3
        // Tests an absent key. A null that is really present in the file is covered by the
        // hand-written file further down.
        if (c.stored.isNull())
            data.erase(c.key);
        else
            data[c.key] = c.stored;
        auto user = loadFrom(data);
        EXPECT_EQ((*user).*(c.field), c.expected);
    }
}

// List entries out of their ranges: owned and unlocked flags are 0 or 1, stars 0 to 3, colours
// 24-bit values (else the room's default), tallies, points and pieces whole counts, filler ranks
// ranks (else none).
TEST_F(UserDataStorageTest, ListEntriesOutOfRangeAreRepairedOnLoad) {
    ValueMap data = newProfileMap();
    ValueList owned = data["allskins"].asList();
    // Flags other than 0 and 1 are not read as true: 2 and -1 both fall back to what the player
    // owns anyway, which depends on the prize pool.
    owned[1] = 2;
    owned[2] = -1;
    owned[3] = 1;
    data["allskins"] = owned;
    // Points follow the rule for counts: -30 becomes 0, 7.9 becomes 7 and 1e30 becomes 1e12. Stars
    // are also rounded down but stop at 3, so 5 becomes 3 and 2.5 becomes 2.
    data["skinpoints"] = numbers({0, -30, 7.9, 1e30});
    data["skinstars"] = numbers({0, 5, -1, 2.5});
    // Colours are not clamped or rounded. 0x1000000 is one above the largest 24-bit value, and it,
    // -1 and 1.5 each give the default of their own room. 0xFFFFFF and 0 are the two ends of the
    // range and stay.
    data["lodgewall"] = numbers({0x1000000, -1, 1.5, 0xFFFFFF, 0});
    data["badgelevels"] = numbers({-4, 2, 1e13});
    data["badgeprogress"] = numbers({-1, 3.5});
    // A stored 3 becomes locked and is not clamped to 1, while the valid 1 after the two bad
    // entries stays at index 7.
    data["alltilesets"] = numbers({1, 1, 1, 1, 1, 3, -1, 1});
    // Bad ranks become unset but keep their place. If they were dropped instead, the 12 at index 3
    // would apply to another filler.
    data["filler"] = ValueList{Value(0), Value(2000), Value(2.5), Value(12), Value(true)};
    data["furni"] = ValueList{ValueList{"sofa_midnight", -2, 1e20}, ValueList{"plant_07", 2.5, -1}};
    auto user = loadFrom(data);
    SkinData skins;
    EXPECT_EQ(user->skinsOwned[1], skins.isPrizePoolSkin(1) ? 1 : 0);
    EXPECT_EQ(user->skinsOwned[2], skins.isPrizePoolSkin(2) ? 1 : 0);
    EXPECT_EQ(user->skinsOwned[3], 1);
    EXPECT_EQ(std::vector<double>(user->skinPoints.begin(), user->skinPoints.begin() + 4),
              (std::vector<double>{0, 0, 7, 1e12}));
    EXPECT_EQ(std::vector<double>(user->skinStars.begin(), user->skinStars.begin() + 4),
              (std::vector<double>{0, 3, 0, 2}));
    EXPECT_EQ(std::vector<double>(user->lodgeWallColors.begin(), user->lodgeWallColors.begin() + 5),
              (std::vector<double>{UserData::defaultLodgeWallColors[0], UserData::defaultLodgeWallColors[1],
                                   UserData::defaultLodgeWallColors[2], 0xFFFFFF, 0}));
    EXPECT_EQ(std::vector<double>(user->badgeLevels.begin(), user->badgeLevels.begin() + 3),
              (std::vector<double>{0, 2, 1e12}));
    EXPECT_EQ(user->badgeProgress[0], 0);
    EXPECT_EQ(user->badgeProgress[1], 3);
    EXPECT_EQ(std::vector<double>(user->tilesetsUnlocked.begin(), user->tilesetsUnlocked.begin() + 8),
              (std::vector<double>{1, 1, 1, 1, 1, 0, 0, 1}));
    ASSERT_EQ(user->fillerUnlocks.size(), 5u);
    EXPECT_EQ(user->fillerUnlocks[3], 12);
    for (int i : {0, 1, 2, 4}) EXPECT_FALSE(user->fillerUnlocks[i].has_value()) << i;
    ASSERT_EQ(user->furniInventory.size(), 2u);
    // The placed count is repaired as a number and is not compared with the layout, which is empty
    // here while this entry claims 1e12 placed pieces.
    EXPECT_EQ(user->furniInventory[0], (FurniInventoryEntry{"sofa_midnight", 0, 1e12}));
    EXPECT_EQ(user->furniInventory[1], (FurniInventoryEntry{"plant_07", 2, 0}));
}

// The stream closes when the function returns, so the text is in the file before a profile opens
// it. Earlier content is replaced.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
}

TEST_F(UserDataStorageTest, HandWrittenFileWithWrongTypesIsRepaired) {
    // The rank is the one usable single value and keeps the slot from being taken for a new
    // profile. Text that looks like a number is not converted: coins "12" and skin "3" both load
    // as 0. Raw text also lets the test store real nulls and objects where lists belong.
    writeFile(profileFile(), R"({"format": "grillrangers-storage", "version": 1, "data": {
        "rank": 4, "score": null, "coins": "12", "day": [2], "lastwatchedad": {"t": 1},
        "skin": "3", "activebadge": null, "tileset": true, "allskins": "all",
        "skinpoints": [null, 5, "x"], "badgelevels": {"0": 1}, "alltilesets": null,
        "furni": [["plant_07", null, 0], "sofa_midnight", [3, 1, 0]],
        "layout": [["plant_07", "1", 0, 0]], "filler": [null, 3, "x"]}})");
    UserData user(nullptr);
    user.loadData();
    EXPECT_EQ(user.myRank, 4);
    EXPECT_EQ(user.totalScore, 0);
    EXPECT_EQ(user.totalCoins, 0);
    EXPECT_EQ(user.currentDay, 1);
    EXPECT_EQ(user.lastWatchedAd, 0);
    // An unreadable time becomes 0, which leaves the TV usable. A bad value here must not lock the
    // player out of it.
    EXPECT_TRUE(user.canUseTV());
    EXPECT_EQ(user.whichSkin, 0);
    EXPECT_EQ(user.activeBadge, 0);
    EXPECT_EQ(user.currentTileset, 0);
    EXPECT_EQ(user.skinsOwned.size(), 80u);
    EXPECT_TRUE(user.ownsSkin(0));
    EXPECT_EQ(user.skinPoints[0], 0);
    EXPECT_EQ(user.skinPoints[1], 5);
    EXPECT_EQ(user.skinPoints[2], 0);
    EXPECT_EQ(user.badgeLevels, std::vector<double>(24, 0));
    EXPECT_EQ(user.tilesetsUnlocked.size(), 15u);
    // Of three entries, one survives: a bare string is not an entry, and [3, 1, 0] has a number
    // where the sku belongs. A null count is no reason to drop an entry; it is read as 0.
    ASSERT_EQ(user.furniInventory.size(), 1u);
    EXPECT_EQ(user.furniInventory[0], (FurniInventoryEntry{"plant_07", 0, 0}));
    ASSERT_EQ(user.roomPlacement.size(), 1u);
    // A placement with an unreadable coordinate stays, with 0 in its place, as long as the result
    // lies inside the lodge.
    EXPECT_EQ(user.roomPlacement[0], (RoomPlacementEntry{"plant_07", 0, 0, 0}));
    ASSERT_EQ(user.fillerUnlocks.size(), 3u);
    EXPECT_EQ(user.fillerUnlocks[1], 3);
    EXPECT_FALSE(user.fillerUnlocks[2].has_value());
    // Whatever was read, the next write can store it.
    user.saveData();
    EXPECT_FALSE(user.wantsSaveWarning());
    EXPECT_EQ(stored().at("rank"), Value(4));
}

// A torn or garbled file never reaches the profile's rules: storage moves it aside, the profile
// starts new, and the garbled copy stays beside it.
TEST_F(UserDataStorageTest, GarbledFileIsKeptAsideAndANewProfileStarts) {
    // The text breaks off inside a key. The rank of 9 before the break could be read by eye, but
    // nothing is salvaged from such a file, so the profile starts at rank 1.
    writeFile(profileFile(), R"({"format": "grillrangers-storage", "version": 1, "data": {"rank": 9, "sco)");
    UserData user(nullptr);
    user.loadData();
    EXPECT_EQ(user.myRank, 1);
    EXPECT_EQ(stored().at("rank"), Value(1));
    EXPECT_TRUE(std::filesystem::exists(headless().storageFolder() + "/grillrangers.corrupt-1.json"));
}

TEST_F(UserDataStorageTest, DamagedListsAndFurnitureAreRepairedOnLoad) {
    ValueMap data = newProfileMap();
    ValueList owned(80, Value(0));
    owned[3] = Value("yes");
    data["allskins"] = owned;
    // With this list missing and the stars cut to two entries, the 80 owned flags set the length
    // of the group.
    data.erase("skinpoints");  // the group is brought to the owned list's length
    data["skinstars"] = numbers({1, 2});
    data["badgeprogress"] = ValueList{};
    data["badgelevels"] = numbers(std::vector<double>(24, 3));
    ValueList levels = data["badgelevels"].asList();
    data["lodgewall"] = ValueList{Value("red"), Value(0x010203)};
    // An entry holds the sku, the count in the inventory and the count placed.
    data["furni"] = ValueList{
        ValueList{"sofa_midnight", 2, 1},
        ValueList{"throne_gold", 1, 1},      // unknown sku: kept for the file, not in the lodge
        Value(7),                            // not an entry: dropped
        ValueList{"plant_07", Value("x"), 1},  // count that is not a number: 0
        ValueList{"tv_stand", 0, 1},
    };
    // A placement holds the sku, the column, the row and the room, in that order.
    data["layout"] = ValueList{
        ValueList{"sofa_midnight", 0, 0, 2},
        ValueList{"throne_gold", 0, 0, 2},   // unknown sku: kept for the file, not in the lodge
        ValueList{"plant_07", 5, 0, 1},      // two cells wide from column 5: outside the grid
        ValueList{"tv_stand", 1, 9, 16},     // room 16 does not exist
    };
    auto user = loadFrom(data);
    EXPECT_EQ(user->skinsOwned[3], 0);
    EXPECT_EQ(user->skinPoints, std::vector<double>(80, 0));
    ASSERT_EQ(user->skinStars.size(), 80u);
    EXPECT_EQ(user->skinStars[1], 2);
    EXPECT_EQ(user->badgeLevels, std::vector<double>(24, 3));
    EXPECT_EQ(user->badgeProgress, std::vector<double>(24, 0));
    EXPECT_EQ(user->getLodgeWallColor(0), UserData::defaultLodgeWallColors[0]);
    EXPECT_EQ(user->getLodgeWallColor(1), 0x010203);
    EXPECT_EQ(user->getLodgeWallColor(2), UserData::defaultLodgeWallColors[2]);
    // Five stored items give three entries, as the number is dropped and the unknown sku is held
    // apart. The sofa's placement is valid, so its 2 and 1 stay. The plant's "x" becomes 0, then
    // its dropped placement moves one piece back, giving 1 and 0. The TV stand goes from 0 and 1
    // to 1 and 0 in the same way.
    ASSERT_EQ(user->furniInventory.size(), 3u);
    EXPECT_EQ(user->furniInventory[0], (FurniInventoryEntry{"sofa_midnight", 2, 1}));
    // The placements outside the lodge are dropped and their pieces go back to the inventory.
    EXPECT_EQ(user->furniInventory[1], (FurniInventoryEntry{"plant_07", 1, 0}));
    EXPECT_EQ(user->furniInventory[2], (FurniInventoryEntry{"tv_stand", 1, 0}));
    ASSERT_EQ(user->roomPlacement.size(), 1u);
    EXPECT_EQ(user->roomPlacement[0], (RoomPlacementEntry{"sofa_midnight", 0, 0, 2}));
    // The game's own lookups do not see the furniture that is kept just for the file.
    EXPECT_EQ(user->getFurniAmount("throne_gold", true), 0);
    EXPECT_EQ(user->getFurniAvailable(), (std::vector<std::string>{"tv_stand", "plant_07", "sofa_midnight"}));
    // What was repaired is stored by the next write, and so is the furniture of an unknown sku,
    // which a later version of the game may know.
    user->saveData();
    const ValueMap written = stored();
    // Unknown entries are written after the known ones, so the throne moves from second place to
    // last. Nothing may rely on the stored order staying as it was.
    EXPECT_EQ(written.at("furni"), Value(ValueList{ValueList{"sofa_midnight", 2, 1}, ValueList{"plant_07", 1, 0},
                                                   ValueList{"tv_stand", 1, 0}, ValueList{"throne_gold", 1, 1}}));
    EXPECT_EQ(written.at("layout"),
              Value(ValueList{ValueList{"sofa_midnight", 0, 0, 2}, ValueList{"throne_gold", 0, 0, 2}}));
    // Loaded again, the unknown entries are still only in the file.
    user.reset();
    UserData again(nullptr);
    again.loadData();
    EXPECT_EQ(again.furniInventory.size(), 3u);
    EXPECT_EQ(again.roomPlacement.size(), 1u);
    EXPECT_EQ(stored().at("furni").asList().size(), 4u);
}

TEST_F(UserDataStorageTest, PrizePoolAndScoutZeroAreAlwaysOwned) {
    ValueMap data = newProfileMap();
    data["allskins"] = numbers(std::vector<double>(80, 0));
    auto user = loadFrom(data);
    EXPECT_TRUE(user->ownsSkin(0));
    // Skin 4 belongs to the prize pool and skin 1 does not, so the same stored 0 loads as owned
    // for one and as not owned for the other.
    EXPECT_TRUE(user->ownsSkin(4));
    EXPECT_FALSE(user->ownsSkin(1));
    // This is true although skin 1 is not owned. Having the prize pool is enough, so the result
    // must not be read as owning the full catalogue of 80.
    EXPECT_TRUE(user->hasAllSkins());
    // The 55 counts skin 0 together with the prize pool, though the stored list had no owned skin.
    EXPECT_EQ(user->getTotalSkinsOwned(), 55);
}

TEST_F(UserDataStorageTest, StoredMinusOneBadgeChoosesOnceTheWaitIsOver) {
    ValueMap data = newProfileMap();
    data["activebadge"] = -1;
    // Exactly 10800000 has passed, and the wait counts as over at that value, not just beyond it.
    data["timebadge"] = now() - 10800000;
    data["lastactivebadge"] = 3;
    size_t before = flushCount();
    auto user = loadFrom(data);
    EXPECT_NE(user->activeBadge, -1);
    // The last badge is excluded from the choice, so the player does not get the same one twice in
    // a row.
    EXPECT_NE(user->activeBadge, 3);
    EXPECT_EQ(flushCount(), before + 1);  // the choice is saved
    EXPECT_EQ(stored().at("activebadge"), Value(user->activeBadge));
    user.reset();

    // One unit short of the full wait. The test needs the time to stand still between this line
    // and the load, or the badge would be chosen after all. The map still holds -1, because the
    // first load changed the profile and the file but not this copy.
    data["timebadge"] = now() - 10800000 + 1;
    before = flushCount();
    auto waiting = loadFrom(data);
    EXPECT_EQ(waiting->activeBadge, -1);
    // While the wait runs, loading changes nothing and so writes nothing.
    EXPECT_EQ(flushCount(), before);
}

TEST_F(UserDataStorageTest, FlushOutcomesDriveTheSaveWarning) {
    UserData user(nullptr);
    user.loadData();
    EXPECT_FALSE(user.wantsSaveWarning());

    // The queued outcome applies to the next flush. Once the queue is empty, saves succeed again,
    // as the second save below shows.
    queueFlush(FlushOutcome::Throw);
    user.totalCoins = 5;
    user.saveData();
    EXPECT_TRUE(user.wantsSaveWarning());
    EXPECT_EQ(stored().at("coins"), Value(0));  // the last good file is kept
    user.saveData();
    EXPECT_FALSE(user.wantsSaveWarning());
    // A failed write does not undo the change in memory, so the next good save brings the coins to
    // the file.
    EXPECT_EQ(stored().at("coins"), Value(5));

    queueFlush(FlushOutcome::Pending);
    user.saveData();
    // A pending flush counts as not saved until it is answered, so the warning is on and the
    // profile listens for the answer.
    EXPECT_TRUE(user.wantsSaveWarning());
    EXPECT_TRUE(user.so->hasEventListener(platform::events::NET_STATUS));
    EXPECT_TRUE(storage().finishPending(true));
    EXPECT_FALSE(user.wantsSaveWarning());
    EXPECT_FALSE(user.so->hasEventListener(platform::events::NET_STATUS));

    queueFlush(FlushOutcome::Pending);
    user.saveData();
    EXPECT_TRUE(storage().finishPending(false));
    EXPECT_TRUE(user.wantsSaveWarning());
    // The listener goes after a refusal too. The warning stays until a later save succeeds.
    EXPECT_FALSE(user.so->hasEventListener(platform::events::NET_STATUS));
    user.saveData();
    EXPECT_FALSE(user.wantsSaveWarning());
}

// The log line of a failed write says why storage failed, with the system's own words.
TEST_F(UserDataStorageTest, AFailedWriteLogsTheStoragesReason) {
    UserData user(nullptr);
    user.loadData();
    // Capture starts after the load, so that the lines searched below come from the failed write.
    LogCapture log;
    // The folder becomes a plain file: the next write cannot make it.
    std::filesystem::remove_all(headless().storageFolder());
    writeFile(headless().storageFolder(), "not a folder");
    user.saveData();
    EXPECT_TRUE(user.wantsSaveWarning());
    bool found = false;
    for (const std::string& line : log.lines) {
        // Other log lines are skipped, so the flag is needed: without it the test would pass if
        // the expected line were never logged.
        if (line.find("Error saving to Save Slot, may be disabled from saving.") == std::string::npos) continue;
        found = true;
        EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
    }
    EXPECT_TRUE(found);
}

TEST_F(UserDataStorageTest, LateNoticeOfAnOlderFlushChangesNothing) {
    UserData user(nullptr);
    user.loadData();

    // A pending flush, then a newer one that fails: the older one's late grant must not hide
    // the failure.
    queueFlush(FlushOutcome::Pending);
    queueFlush(FlushOutcome::Throw);
    // Outcomes are used in the order they were queued: the first save is left pending and the
    // second one fails.
    user.saveData();
    user.saveData();
    EXPECT_TRUE(storage().finishPending(true));
    EXPECT_TRUE(user.wantsSaveWarning());

    // A pending flush, then a newer one that is written: the older one's late refusal must not
    // bring the warning back.
    queueFlush(FlushOutcome::Pending);
    // One outcome is queued for two saves, so the first stays pending and the second is written
    // normally and clears the warning.
    user.saveData();
    user.saveData();
    EXPECT_FALSE(user.wantsSaveWarning());
    EXPECT_TRUE(storage().finishPending(false));
    EXPECT_FALSE(user.wantsSaveWarning());

    // Two pending flushes: only the newer one's notice counts, and one listener waits for it.
    queueFlush(FlushOutcome::Pending);
    queueFlush(FlushOutcome::Pending);
    user.saveData();
    user.saveData();
    EXPECT_TRUE(storage().finishPending(true));
    // Pending flushes are answered oldest first. This grant belongs to the older save, so the
    // listener has to stay: if it were removed now, the newer answer would go unheard and the
    // warning would remain.
    EXPECT_TRUE(user.wantsSaveWarning());
    EXPECT_TRUE(user.so->hasEventListener(platform::events::NET_STATUS));
    EXPECT_TRUE(storage().finishPending(true));
    EXPECT_FALSE(user.wantsSaveWarning());
    EXPECT_FALSE(user.so->hasEventListener(platform::events::NET_STATUS));
}

TEST_F(UserDataStorageTest, StorageThatCannotBeOpenedLeavesTheProfileInMemory) {
    // A folder where the profile's file should be: the storage object cannot be opened.
    std::filesystem::create_directories(profileFile());
    UserData user(nullptr);
    user.loadData();
    EXPECT_TRUE(user.wantsSaveWarning());
    // There is no storage object in this state, so code that saves or reads through it has to cope
    // with null. The defaults are still set, and points can be earned as usual.
    EXPECT_EQ(user.so, nullptr);
    EXPECT_EQ(user.myRank, 1);
    user.earnPoints(10);
    user.saveScore();
    EXPECT_EQ(user.totalScore, 10);
    EXPECT_TRUE(user.wantsSaveWarning());

    // Storage comes back: the next write opens it and succeeds.
    std::filesystem::remove_all(profileFile());
    // Opening is tried again at each of these points of saving, not just at load. The 10 points
    // earned without storage reach the file here.
    user.saveData();
    EXPECT_FALSE(user.wantsSaveWarning());
    EXPECT_EQ(stored().at("score"), Value(10));
}

TEST_F(UserDataStorageTest, EraseWritesAFreshProfileAndKeepsTheLastBadge) {
    UserData user(nullptr);
    user.loadData();
    user.totalCoins = 900;
    user.earnFurniture("plant_07");
    user.lastActiveBadge = 4;
    user.timeCompletedBadge = 1735000000000;
    user.saveData();
    // Put straight into the storage object, past the profile. It shows that erasing empties the
    // map, because merely writing the known keys again would leave this one behind.
    user.so->data["stray"] = Value("left over");

    user.eraseData();
    EXPECT_EQ(user.totalCoins, 0);
    EXPECT_TRUE(user.furniInventory.empty());
    // The last badge and its time outlive the erase, in contrast to coins and furniture, so
    // erasing does not reset the wait for the next badge.
    EXPECT_EQ(user.lastActiveBadge, 4);
    EXPECT_EQ(user.timeCompletedBadge, 1735000000000);
    const ValueMap w = stored();
    EXPECT_EQ(w.at("coins"), Value(0));
    EXPECT_EQ(w.count("stray"), 0u);
    EXPECT_EQ(w.at("lastactivebadge"), Value(4));
    EXPECT_EQ(w.at("badgeprogress"), Value(numbers(std::vector<double>(24, 0))));
}

}  // namespace
}  // namespace bunyard
