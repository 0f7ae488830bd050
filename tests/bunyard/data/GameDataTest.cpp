/*
 * Checks the table of rewards by rank and the queries built on it, always on a GameData made with
 * a null argument. The table is first read row by row, then through getUnlocksAtRank, which fills
 * ranks without a row with 20 coins, and last through the lookups of map page and scout rank. Rows
 * live in the public unlockArray, which two tests change after construction, so each test builds
 * its own GameData.
 */
#include "bunyard/data/GameData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/SkinData.h"

namespace bunyard {
namespace {

using U = UnlockData;

// The filler flag must be false even for coins that have no row behind them, so a caller cannot
// tell those from stored rows by this flag.
void expectEntry(const UnlockData& u, double rank, const std::string& type, double value, const std::string& tag = {}) {
    EXPECT_EQ(u.rank, rank);
    EXPECT_EQ(u.type, type) << "rank " << rank;
    EXPECT_EQ(u.value, value) << "rank " << rank;
    EXPECT_EQ(u.tag, tag) << "rank " << rank;
    EXPECT_FALSE(u.isFiller);
}

// The rank modulo 5 decides the kind of row: 2 is a scout, 3 a location or later furniture, 0
// furniture, 1 coins. Residue 4 has no rows, which is why 80 rows serve 100 ranks.
TEST(GameDataTest, TableHoldsEightyRowsByRankResidue) {
    GameData data(nullptr);
    ASSERT_EQ(data.unlockArray.size(), 80u);
    std::map<double, int> perRank;
    std::set<double> scouts;
    std::map<std::string, int> types;
    FurniData furni;
    SkinData skins;
    for (const UnlockData& u : data.unlockArray) {
        perRank[u.rank] += 1;
        types[u.type] += 1;
        EXPECT_FALSE(u.isFiller);
        int residue = static_cast<int>(u.rank) % 5;
        if (u.type == U::UNLOCK_SKIN) {
            EXPECT_EQ(residue, 2);
            EXPECT_TRUE(scouts.insert(u.value).second) << "scout given twice: " << u.value;
            EXPECT_FALSE(skins.isPrizePoolSkin(u.value));
            EXPECT_FALSE(skins.isStarSkin(u.value));
        } else if (u.type == U::UNLOCK_LOCATION) {
            EXPECT_EQ(residue, 3);
            EXPECT_LE(u.rank, 48);
            // Rank 3 gives location 5 and rank 48 gives (48 - 3) / 5 + 5 = 14, the last one.
            EXPECT_EQ(u.value, (u.rank - 3) / 5 + 5);
        } else if (u.type == U::UNLOCK_FURNITURE) {
            // Locations stop at rank 48, so from 53 on furniture takes over the ranks of residue
            // 3.
            EXPECT_TRUE(residue == 0 || (residue == 3 && u.rank >= 53)) << u.rank;
            EXPECT_EQ(u.value, 1);
            EXPECT_NE(furni.getFurniData(u.tag), nullptr) << u.tag;
        } else if (u.type == U::UNLOCK_COINS) {
            EXPECT_EQ(residue, 1);
            EXPECT_GE(u.rank, 6);
            EXPECT_EQ(u.value, 20);
        } else {
            EXPECT_EQ(u.type, U::UNLOCK_START);
            EXPECT_EQ(u.rank, 1);
        }
    }
    for (const auto& [rank, n] : perRank) EXPECT_EQ(n, 1) << "rank " << rank;
    EXPECT_EQ(types[U::UNLOCK_SKIN], 20);
    EXPECT_EQ(types[U::UNLOCK_LOCATION], 10);
    EXPECT_EQ(types[U::UNLOCK_FURNITURE], 30);
    EXPECT_EQ(types[U::UNLOCK_COINS], 19);
    EXPECT_EQ(types[U::UNLOCK_START], 1);
    // Stored by group: start, scouts, locations, then furniture of ranks 5..100 before 53..98.
    EXPECT_EQ(data.unlockArray[1].rank, 2);
    // The offsets follow from the group sizes: 1 start and 20 scouts put locations at 21, 10
    // locations put furniture at 31, and its 20 and 10 rows put coins at 61.
    EXPECT_EQ(data.unlockArray[21].type, U::UNLOCK_LOCATION);
    EXPECT_EQ(data.unlockArray[31].rank, 5);
    EXPECT_EQ(data.unlockArray[51].rank, 53);
    EXPECT_EQ(data.unlockArray[61].rank, 6);
}

TEST(GameDataTest, EveryRankYieldsOneRewardInOrder) {
    GameData data(nullptr);
    std::vector<UnlockData> first = data.getUnlocksAtRank(1, 6);
    ASSERT_EQ(first.size(), 6u);
    expectEntry(first[0], 1, U::UNLOCK_START, 1);
    expectEntry(first[1], 2, U::UNLOCK_SKIN, 1);
    expectEntry(first[2], 3, U::UNLOCK_LOCATION, 5);
    // Rank 4 has no row, so this entry is made by the query.
    expectEntry(first[3], 4, U::UNLOCK_COINS, 20);
    expectEntry(first[4], 5, U::UNLOCK_FURNITURE, 1, "armchair_greenbrown");
    expectEntry(first[5], 6, U::UNLOCK_COINS, 20);

    struct Sample {
        double rank;
        const std::string& type;
        double value;
        const char* tag;
    };
    const Sample samples[] = {
        {4, U::UNLOCK_COINS, 20, ""},
        {47, U::UNLOCK_SKIN, 28, ""},
        {48, U::UNLOCK_LOCATION, 14, ""},
        {53, U::UNLOCK_FURNITURE, 1, "cabinet2_greenbrown"},
        {55, U::UNLOCK_FURNITURE, 1, "stove_green"},
        {60, U::UNLOCK_FURNITURE, 1, "barstool_redblack"},
        {97, U::UNLOCK_SKIN, 72, ""},
        {98, U::UNLOCK_FURNITURE, 1, "plant_09"},
        {100, U::UNLOCK_FURNITURE, 1, "hightoptable_purplewhite"},
        {101, U::UNLOCK_COINS, 20, ""},
        {0, U::UNLOCK_COINS, 20, ""},
    };
    for (const Sample& s : samples) {
        std::vector<UnlockData> one = data.getUnlocksAtRank(s.rank);
        ASSERT_EQ(one.size(), 1u) << s.rank;
        expectEntry(one[0], s.rank, s.type, s.value, s.tag);
    }

    // Both ends are included, and the result is in rank order although the table is stored by
    // group.
    std::vector<UnlockData> all = data.getUnlocksAtRank(1, 100);
    ASSERT_EQ(all.size(), 100u);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].rank, static_cast<double>(i + 1));

    std::vector<UnlockData> beyond = data.getUnlocksAtRank(101, 103);
    ASSERT_EQ(beyond.size(), 3u);
    for (int i = 0; i < 3; ++i) expectEntry(beyond[i], 101 + i, U::UNLOCK_COINS, 20);

    EXPECT_TRUE(data.getUnlocksAtRank(6, 5).empty());
    // An explicit end of 0 is an empty range, not a request for the single rank.
    EXPECT_TRUE(data.getUnlocksAtRank(6, 0).empty());
}

// A stored row of type UNLOCK_NOTHING is returned as it stands and keeps the coins from being put
// in at its rank; its neighbours 119 and 121 still get them.
TEST(GameDataTest, NothingRowsMarkTheirRank) {
    GameData data(nullptr);
    data.unlockArray.emplace_back(120, U::UNLOCK_NOTHING, 0);
    std::vector<UnlockData> r = data.getUnlocksAtRank(119, 121);
    ASSERT_EQ(r.size(), 3u);
    expectEntry(r[0], 119, U::UNLOCK_COINS, 20);
    expectEntry(r[1], 120, U::UNLOCK_NOTHING, 0);
    expectEntry(r[2], 121, U::UNLOCK_COINS, 20);
}

TEST(GameDataTest, MapPagesAndScoutRanks) {
    GameData data(nullptr);
    // A page holds four ranks and starts at rank - (rank - 1) % 4: for 100 that is 100 - 3 = 97.
    const std::pair<double, double> pages[] = {{1, 1}, {4, 1}, {5, 5}, {8, 5}, {9, 9}, {100, 97}, {999, 997}};
    for (auto [rank, page] : pages) EXPECT_EQ(data.getMapStartingRank(rank), page) << rank;

    const std::pair<double, double> scouts[] = {{1, 2},   {2, 7},   {3, 12},  {6, 17},  {13, 22}, {16, 27}, {20, 32},
                                                {22, 37}, {27, 42}, {28, 47}, {33, 52}, {37, 57}, {41, 62}, {43, 67},
                                                {46, 72}, {50, 77}, {55, 82}, {60, 87}, {69, 92}, {72, 97}};
    for (auto [scout, rank] : scouts) EXPECT_EQ(data.getSkinRank(scout), rank) << scout;
    // A scout that no row gives answers 999, beyond every rank in the table.
    for (double other : {0.0, 4.0, 75.0, 79.0, 80.0, -1.0}) EXPECT_EQ(data.getSkinRank(other), 999) << other;

    // Row 1 is scout 1 at rank 2; once flagged as filler it answers -1 instead of its rank.
    data.unlockArray[1].isFiller = true;
    EXPECT_EQ(data.getSkinRank(1), -1);
}

}  // namespace
}  // namespace bunyard
