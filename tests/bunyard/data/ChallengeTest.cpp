/*
 * Checks how a badge reads its definition, how its target grows with the level and how its tally
 * is counted, capped and cleared. Each test builds badges through badge() and reads their fields
 * directly.
 */
#include "bunyard/data/Challenge.h"

#include <gtest/gtest.h>

namespace bunyard {
namespace {

Challenge badge(const std::string& type, platform::ValueMap definition) {
    return Challenge(type, std::move(definition), 1);
}

TEST(ChallengeTest, ReadsOnlyTheKindItsTypeCounts) {
    Challenge enemy = badge(Challenge::ENEMY, {{"targetAmount", 8}, {"enemyType", 3}, {"itemType", 4}});
    EXPECT_EQ(enemy.enemyType, 3);
    EXPECT_EQ(enemy.itemType, 0);
    Challenge item = badge(Challenge::ITEM, {{"targetAmount", 8}, {"enemyType", 3}, {"itemType", 4}});
    EXPECT_EQ(item.enemyType, 0);
    EXPECT_EQ(item.itemType, 4);
    Challenge coin = badge(Challenge::COIN, {{"targetAmount", 50}, {"enemyType", 3}, {"itemType", 4}});
    EXPECT_EQ(coin.enemyType, 0);
    EXPECT_EQ(coin.itemType, 0);
    EXPECT_EQ(coin.title, "");
}

TEST(ChallengeTest, CeilingDefaultsToTheStartWithoutAStepElseUnbounded) {
    Challenge fixed = badge(Challenge::COIN, {{"targetAmount", 50}});
    EXPECT_EQ(fixed.targetAmountMax, 50);
    fixed.setLevel(7);
    EXPECT_EQ(fixed.getTargetAmount(), 50);
    Challenge growing = badge(Challenge::COIN, {{"targetAmount", 50}, {"increaseTallyPerLevel", 5}});
    // With a step the ceiling is the largest signed 32-bit number, so in practice the target keeps
    // growing.
    EXPECT_EQ(growing.targetAmountMax, 2147483647);
    growing.setLevel(100);
    // The level itself is multiplied, not the level less one: 50 + 100 * 5 = 550.
    EXPECT_EQ(growing.getTargetAmount(), 550);
}

TEST(ChallengeTest, TallyIsCappedOnlyWhenRead) {
    Challenge b = badge(Challenge::COIN, {{"targetAmount", 20}});
    EXPECT_FALSE(b.addToTally());
    EXPECT_EQ(b.tally, 1);
    // One short of the target of 20, so the next addToTally() is the call that first returns true.
    EXPECT_FALSE(b.setTally(19));
    EXPECT_TRUE(b.addToTally());
    EXPECT_TRUE(b.setTally(25));
    EXPECT_EQ(b.tally, 25);
    EXPECT_EQ(b.getTally(), 20);
    b.clearTally();
    // A plain clearTally() leaves this reached tally as it is; passing true sets it to zero.
    EXPECT_EQ(b.tally, 25);
    b.clearTally(true);
    EXPECT_EQ(b.tally, 0);
}

}  // namespace
}  // namespace bunyard
