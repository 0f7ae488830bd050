/*
 * Checks the badge table and the arithmetic on it, using managers built without a hub. The first
 * tests compare rows, targets and titles with fixed values, where a target depends only on the
 * badge's level. The others cover indexes outside the table and the restoring of saved lists whose
 * lengths or values do not fit it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bunyard/managers/ChallengeManager.h"

namespace bunyard {
namespace {

TEST(ChallengeManagerTableTest, TwentyFourBadgesWithTheirTypesTitlesAndTargets) {
    // A null hub is enough here, because nothing in these tests completes a badge or reaches the
    // profile.
    ChallengeManager m(nullptr);
    ASSERT_EQ(m.getNumberOfBadges(), 24);
    struct Row {
        double index;
        const std::string& type;
        // Holds the enemy type for ENEMY badges and the item type for the others, where 0 means
        // that the badge asks for no particular item.
        double kind;
        const char* title;
        double start, step, max;
    };
    const Row rows[] = {
        {0, Challenge::ENEMY, 1, "Squish 8 Mustard Mashers", 8, 2, 20},
        {4, Challenge::ENEMY, 5, "Squish 8 Blue Cheese Ramekins", 8, 2, 20},
        {5, Challenge::ENEMY, 7, "Squish 8 Spiky Guacs", 8, 2, 20},
        {6, Challenge::COIN, 0, "Collect 50 Coins", 50, 5, 100},
        {8, Challenge::SLIDE, 0, "Slide 350 Times", 350, 25, 500},
        {11, Challenge::PLANKS, 0, "Make 30 Wooden Planks Collapse", 30, 5, 60},
        {13, Challenge::STAR, 0, "Collect 150 Point Stars", 150, 5, 250},
        {14, Challenge::ITEM, 3, "Collect 20 Red Nonno Coins", 20, 2, 40},
        {17, Challenge::BUBBLEGUM, 0, "Stick to 70 Bubblegum Patches", 70, 5, 150},
        {18, Challenge::PUCK, 0, "Hit 10 Shuffleboard Pucks", 10, 2, 20},
        {19, Challenge::QUICKCLEAR, 0, "Clear a Room in 5 Seconds 6 Times", 6, 2, 20},
        {20, Challenge::ITEM, 4, "Capture 10 Gummy Snipes", 10, 2, 30},
        {21, Challenge::ITEM, 5, "Collect 8 Balloons", 8, 2, 20},
        {23, Challenge::NEWAREA, 0, "Change Areas 5 Times", 5, 2, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const Challenge& b = m.badges[static_cast<size_t>(r.index)];
        EXPECT_EQ(m.getBadgeType(r.index), r.type);
        EXPECT_EQ(b.challengeType == Challenge::ENEMY ? b.enemyType : b.itemType, r.kind);
        EXPECT_EQ(m.getChallengeTitle(r.index), r.title);
        EXPECT_EQ(b.targetAmount, r.start);
        EXPECT_EQ(b.increaseTallyPerLevel, r.step);
        EXPECT_EQ(b.targetAmountMax, r.max);
    }
    for (int i = 0; i < 24; ++i) {
        // Icon frames count from 1 while badge indexes count from 0.
        EXPECT_EQ(m.getBadgeIconFrame(i), i + 1);
        EXPECT_EQ(m.getBadgeItemType(i), m.getBadgeType(i) == Challenge::ITEM ? m.badges[i].itemType : 0);
    }
    EXPECT_EQ(m.getBadgeProgressArray(), std::vector<double>(24, 0));
}

TEST(ChallengeManagerTableTest, TargetsGrowByLevelUpToTheCeiling) {
    ChallengeManager m(nullptr);
    struct Case {
        double index, level, target, previous;
    };
    // A target is the start amount plus the step times the level, held at the maximum. Badge 0 at
    // level 3 gives 8 + 2 * 3 = 14, and 12 for the level before. Badge 23 at level 8 would give 5
    // + 16 = 21 and is held at 20. At level 0 there is no earlier level, so the previous target
    // equals the current one.
    const Case cases[] = {
        {0, 0, 8, 8},    {0, 1, 10, 8},   {0, 3, 14, 12},  {0, 6, 20, 18},  {0, 9, 20, 20},
        {23, 0, 5, 5},   {23, 7, 19, 17}, {23, 8, 20, 19}, {23, 9, 20, 20}, {7, 3, 14, 12},
        {7, 4, 16, 14},  {7, 5, 16, 16},  {13, 19, 245, 240}, {13, 20, 250, 245}, {13, 21, 250, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.level);
        m.setBadgeLevel(c.index, c.level);
        EXPECT_EQ(m.getBadgeTarget(c.index), c.target);
        // The argument true asks for the target of the level before, the one a player has just
        // met.
        EXPECT_EQ(m.badges[static_cast<size_t>(c.index)].getTargetAmount(true), c.previous);
    }
    m.setBadgeLevel(0, 3);
    EXPECT_EQ(m.getChallengeTitle(0), "Squish 14 Mustard Mashers");
    // The second argument puts the previous level's target into the title: 12 at level 3 instead
    // of 14.
    EXPECT_EQ(m.getChallengeTitle(0, true), "Squish 12 Mustard Mashers");
}

TEST(ChallengeManagerTableTest, TitleReplacesOnlyTheFirstHash) {
    ChallengeManager m(nullptr);
    m.badges[2].title = "# and # again";
    EXPECT_EQ(m.getChallengeTitle(2), "8 and # again");
    m.badges[2].title = "no mark";
    EXPECT_EQ(m.getChallengeTitle(2), "no mark");
}

TEST(ChallengeManagerTableTest, IndexesOutsideTheTableGiveDefaults) {
    ChallengeManager m(nullptr);
    // Indexes are doubles, so a fraction or NaN can arrive as well as a number out of range. 3.5
    // must not be cut down to badge 3.
    for (double index : {-1.0, 24.0, 3.5, std::nan("")}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m.getChallengeTitle(index), "");
        EXPECT_EQ(m.getBadgeTally(index), 0);
        EXPECT_EQ(m.getBadgeTarget(index), 0);
        EXPECT_EQ(m.getBadgeType(index), "");
        EXPECT_EQ(m.getBadgeItemType(index), 0);
        EXPECT_EQ(m.getBadgeIconFrame(index), 1);
        // The setters must ignore such an index. The loop at the end would find level 5 on a badge
        // that was written by mistake.
        m.setBadgeLevel(index, 5);
        m.clearBadgeTally(index);
    }
    for (const Challenge& b : m.badges) EXPECT_EQ(b.currentLevel, 0);
}

TEST(ChallengeManagerTableTest, RestoringTalliesAndLevels) {
    ChallengeManager m(nullptr);
    // Thirty entries are more than the 24 badges, so the restore has to stop at the end of the
    // table.
    std::vector<double> tallies(30, 0);
    tallies[0] = 30;  // above its target of 8: restored as it is, nothing completes
    tallies[1] = std::nan("");
    tallies[2] = 4;
    tallies[25] = 9;  // past the table: skipped
    std::vector<double> levels = {2, 1, std::nan("")};  // shorter than the tallies
    m.populateBadgeProgress(tallies, levels);
    EXPECT_EQ(m.getBadgeTally(0), 30);
    EXPECT_EQ(m.badges[0].currentLevel, 2);
    // A NaN tally becomes 0 while the valid level beside it is still taken. Tally and level are
    // cleaned separately, as badge 2 shows the other way round.
    EXPECT_EQ(m.getBadgeTally(1), 0);
    EXPECT_EQ(m.badges[1].currentLevel, 1);
    EXPECT_EQ(m.getBadgeTally(2), 4);
    EXPECT_EQ(m.badges[2].currentLevel, 0);
    // The level list ends before badge 3, which therefore gets level 0.
    EXPECT_EQ(m.badges[3].currentLevel, 0);

    // Badges beyond the end of a shorter tally list keep what they had.
    m.badges[10].tally = 6;
    m.badges[10].currentLevel = 3;
    m.populateBadgeProgress({1, 1}, {1, 1});
    EXPECT_EQ(m.getBadgeTally(10), 6);
    EXPECT_EQ(m.badges[10].currentLevel, 3);
    // The restored value replaces the earlier 30 and is not added to it.
    EXPECT_EQ(m.getBadgeTally(0), 1);
}

}  // namespace
}  // namespace bunyard
