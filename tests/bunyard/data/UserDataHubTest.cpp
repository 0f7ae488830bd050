#include <gtest/gtest.h>

#include "bunyard/data/ProfileHubTest.h"
#include "bunyard/screens/SaveWarningPopup.h"

namespace bunyard {
namespace {

using platform::FlushOutcome;
using platform::Value;
using platform::ValueMap;
using U = UnlockData;

class UserDataHubTest : public test::ProfileHubTest {};

TEST_F(UserDataHubTest, FailedOrPendingWritesShowTheWarningAndASuccessRemovesIt) {
    user().loadData();
    EXPECT_EQ(hub->saveWarningPopup, nullptr);
    queueFlush(FlushOutcome::Throw);
    user().saveData();
    EXPECT_NE(hub->saveWarningPopup, nullptr);
    queueFlush(FlushOutcome::Throw);
    user().saveData();
    EXPECT_NE(hub->saveWarningPopup, nullptr);
    user().saveData();
    EXPECT_EQ(hub->saveWarningPopup, nullptr);

    queueFlush(FlushOutcome::Pending);
    user().saveData();
    EXPECT_NE(hub->saveWarningPopup, nullptr);
    storage().finishPending(true);
    EXPECT_EQ(hub->saveWarningPopup, nullptr);
}

TEST_F(UserDataHubTest, StoredMuteFlagsReachTheSoundManagerFirstAndAreWrittenFromIt) {
    {
        UserData fresh(nullptr);
        fresh.loadData();
    }
    ValueMap data = stored();
    data["muted"] = true;
    data["musicmuted"] = true;
    store(data);
    user().loadData();
    EXPECT_TRUE(hub->soundManager->isMute);
    EXPECT_TRUE(hub->soundManager->isMusicMute);
    hub->soundManager->unmuteSound();
    user().saveData();
    EXPECT_EQ(stored().at("muted"), Value(false));
    EXPECT_EQ(stored().at("musicmuted"), Value(true));
}

TEST_F(UserDataHubTest, ProfileListsFollowTheCatalogues) {
    user().loadData();
    EXPECT_EQ(user().tilesetsUnlocked.size(), hub->dataManager->tilesets.size());
    EXPECT_EQ(user().skinsOwned.size(), 80u);
    EXPECT_EQ(user().badgeLevels.size(), 24u);
}

// The reward table holds no filler rows; an injected one shows the branch works.
TEST_F(UserDataHubTest, FillerRewardFillsALaterEmptyRankOncePerProfile) {
    user().loadData();
    hub->gameData->unlockArray.emplace_back(10, U::UNLOCK_SKIN, 79, "", true, 2);
    hub->gameData->unlockArray.emplace_back(20, U::UNLOCK_SKIN, 78, "", true, 0);

    // Rank 4 has no row of its own and is not yet reached: fillers of rank 4 or below only.
    std::vector<U> early = hub->gameData->getUnlocksAtRank(4);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].type, U::UNLOCK_COINS);

    std::vector<U> later = hub->gameData->getUnlocksAtRank(104);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later[0].isFiller);
    EXPECT_EQ(later[0].value, 79);
    // Two empty ranks in one call take two different fillers.
    std::vector<U> two = hub->gameData->getUnlocksAtRank(104, 105);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].value, 79);
    EXPECT_EQ(two[1].value, 78);

    // The commit pays it and records at which rank it was granted.
    user().myRank = 103;
    user().totalScore = user().getLastRankLimit(103);
    user().todayScore = user().getLastRankLimit(104) - user().totalScore;
    std::vector<U> paid = user().saveScore();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(user().ownsSkin(79));
    ASSERT_GE(user().fillerUnlocks.size(), 3u);
    EXPECT_EQ(user().fillerUnlocks[2], 104);
    EXPECT_EQ(user().getAnyFillersUnlockedAtRank(104), 2);

    // A reached rank shows the filler that was granted there; the owned scout is not offered
    // again at a rank not yet reached.
    std::vector<U> shown = hub->gameData->getUnlocksAtRank(104);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fillerID, 2);
    std::vector<U> next = hub->gameData->getUnlocksAtRank(105);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].value, 78);
}

}  // namespace
}  // namespace bunyard
