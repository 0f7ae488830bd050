/*
 * Pins down the scout catalogue that SkinData holds and the answers its lookups give. The first
 * test walks the raw table for its layout and counts, and the second goes through the getters with
 * rows copied out by hand, so a shifted or edited row shows up in one or the other. The last two
 * cover indexes outside the table and owned lists shorter than it.
 */
#include "bunyard/data/SkinData.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>

namespace bunyard {
namespace {

TEST(SkinDataTest, TableHasEightyScoutsInSixteenRoomsOfFive) {
    SkinData data;
    ASSERT_EQ(data.skins.size(), 80u);
    EXPECT_EQ(data.getTotalSkins(), 80);
    EXPECT_EQ(data.getTotalRooms(), 16);
    int pool = 0, star = 0;
    std::set<std::string> names;
    for (size_t i = 0; i < data.skins.size(); ++i) {
        const SkinDataItem& s = data.skins[i];
        EXPECT_EQ(s.index, static_cast<double>(i));
        // The division is on whole numbers, before the cast: rows 0 to 4 give room 0, row 79 gives
        // room 15.
        EXPECT_EQ(s.whichRoom, static_cast<double>(i / 5));
        // rfind with start position 0 can match only at the front, so a result of 0 means the name
        // begins with that prefix.
        EXPECT_EQ(s.filename.rfind(i < 15 ? "skin_" : "slider_", 0), 0u) << s.filename;
        EXPECT_EQ(s.seedAmount, i < 75 ? 2 : 0) << i;
        EXPECT_EQ(s.isStarSkin, i >= 75) << i;
        EXPECT_FALSE(s.title.empty());
        names.insert(s.filename);
        pool += s.inPrizePool;
        star += s.isStarSkin;
    }
    // The set drops repeats, so a file name used twice would leave fewer than 80.
    EXPECT_EQ(names.size(), 80u);
    // 80 scouts less 5 star scouts, scout 0 and the 20 rank scouts listed in the next test leaves
    // 54.
    EXPECT_EQ(pool, 54);
    EXPECT_EQ(star, 5);
}

TEST(SkinDataTest, SampleRowsMatchTheCatalogue) {
    struct Row {
        double index;
        const char* filename;
        const char* title;
        bool pool;
        double stars;
    };
    const Row rows[] = {
        {0, "skin_standard", "Burger Slider", false, 0},
        {4, "skin_breakfast", "Breakfast Slider", true, 0},
        {13, "skin_fizzocan", "Fizzo Can", false, 0},
        {14, "skin_drcherry", "Dr. Cherry Gulp", true, 0},
        {15, "slider_discoplumm", "Disco Plumm", true, 0},
        {35, "slider_bacocrisp", "Bacoburn", true, 0},
        {61, "slider_dreammissle", "Dreammissile", true, 0},
        {65, "slider_jackie", "Jackie the Tarantula", true, 0},
        {72, "slider_quillby", "Quillby", false, 0},
        {75, "slider_sliderzilla", "Sliderzilla", false, 10},
        {76, "slider_moneybag", "Moneybag", false, 50},
        {77, "slider_addie", "Addie", false, 100},
        {78, "slider_warpcoin", "Warp Coin", false, 170},
        {79, "slider_goldennonnobrindle", "Golden Nonno Brindle", false, 225},
    };
    SkinData data;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(data.getSliderFilename(r.index), r.filename);
        EXPECT_EQ(data.getSliderTitle(r.index), r.title);
        EXPECT_EQ(data.isPrizePoolSkin(r.index), r.pool);
        EXPECT_EQ(data.getSliderStarsRequired(r.index), r.stars);
        EXPECT_EQ(data.isStarSkin(r.index), r.stars > 0);
    }
    // The scouts given by ranks are exactly the ones outside the pool, besides scout 0 and
    // the star scouts.
    std::set<double> notPool;
    for (const SkinDataItem& s : data.skins)
        if (!s.inPrizePool && !s.isStarSkin && s.index != 0) notPool.insert(s.index);
    EXPECT_EQ(notPool, (std::set<double>{1, 2, 3, 6, 13, 16, 20, 22, 27, 28, 33, 37, 41, 43, 46, 50, 55, 60, 69, 72}));
}

TEST(SkinDataTest, LookupsOutsideTheTableGiveNeutralAnswers) {
    SkinData data;
    // Indexes are doubles, so 2.5 must not be cut down to row 2, and NaN must be caught although
    // it compares false with both bounds.
    for (double index : {-1.0, 80.0, 2.5, std::nan("")}) {
        EXPECT_FALSE(data.getSliderFilename(index).has_value());
        EXPECT_FALSE(data.getSliderTitle(index).has_value());
        EXPECT_FALSE(data.isPrizePoolSkin(index));
        EXPECT_FALSE(data.isStarSkin(index));
        EXPECT_EQ(data.getSliderStarsRequired(index), 0);
    }
    EXPECT_EQ(data.getSkinsInRoom(15), (std::vector<double>{75, 76, 77, 78, 79}));
    EXPECT_EQ(data.getSkinsInRoom(0), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(data.getSkinsInRoom(16).empty());
    EXPECT_TRUE(data.getSkinsInRoom(-1).empty());
}

TEST(SkinDataTest, WholePrizePoolCountsMissingEntriesAsOwned) {
    SkinData data;
    std::vector<double> poolOnly(80, 0);
    for (int i = 0; i < 80; ++i) poolOnly[i] = data.isPrizePoolSkin(i) ? 1 : 0;
    EXPECT_TRUE(data.ownsWholePrizePool(poolOnly));
    std::vector<double> missingOne = poolOnly;
    // Scout 4 is in the pool, so clearing its entry breaks the full set.
    missingOne[4] = 0;
    EXPECT_FALSE(data.ownsWholePrizePool(missingOne));
    // Scouts 0 to 3 are outside the pool, so a list of four lacks no pool scout it has an entry
    // for. The fifth entry, for scout 4, is the first whose 0 counts as not owned.
    EXPECT_TRUE(data.ownsWholePrizePool({1, 0, 0, 0}));
    EXPECT_TRUE(data.ownsWholePrizePool({}));
    EXPECT_FALSE(data.ownsWholePrizePool({1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace bunyard
