/*
 * Follows a badge from counted events through completion to the choice of the next one, with a
 * real profile and manager on one hub. The record hooks act on the badge that the profile names as
 * active, and reaching the target changes both sides: tally and level in the manager, coins,
 * active badge and completion time in the profile. The later tests check that this state survives
 * saving and loading, and that a new badge waits for its time.
 */
#include "bunyard/managers/ChallengeManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "bunyard/data/ProfileHubTest.h"

namespace bunyard {
namespace {

using platform::Value;

class ChallengeManagerTest : public test::ProfileHubTest {
protected:
    void SetUp() override {
        ProfileHubTest::SetUp();
        user().loadData();
    }

    // Makes the badge active at its current tally.
    void activate(double index, double tally = 0) {
        // Both sides are set, because the profile holds which badge is active and the manager
        // holds its tally.
        user().activeBadge = index;
        badges().badges[static_cast<size_t>(index)].tally = tally;
    }
};

TEST_F(ChallengeManagerTest, EachHookCountsOnlyForItsOwnType) {
    struct Hook {
        const char* name;
        std::function<void(ChallengeManager&)> call;
        double countsFor;  // the one badge of the table it counts for
    };
    const Hook hooks[] = {
        {"squish 1", [](ChallengeManager& m) { m.recordSquishEnemy(1); }, 0},
        {"squish 7", [](ChallengeManager& m) { m.recordSquishEnemy(7); }, 5},
        {"coin", [](ChallengeManager& m) { m.recordCoin(); }, 6},
        {"cracker", [](ChallengeManager& m) { m.recordBreakCrackerBlock(); }, 7},
        {"slide", [](ChallengeManager& m) { m.recordSlide(); }, 8},
        {"room", [](ChallengeManager& m) { m.recordCompletedRoom(30); }, 9},
        {"diamond", [](ChallengeManager& m) { m.recordDiamondBlock(); }, 10},
        {"planks", [](ChallengeManager& m) { m.recordPlanks(); }, 11},
        {"ramp", [](ChallengeManager& m) { m.recordOneWayRamp(); }, 12},
        {"star", [](ChallengeManager& m) { m.recordStar(); }, 13},
        {"item 3", [](ChallengeManager& m) { m.recordItem(3); }, 14},
        {"bouncer", [](ChallengeManager& m) { m.recordBouncer(); }, 15},
        {"switch", [](ChallengeManager& m) { m.recordSwitch(); }, 16},
        {"bubblegum", [](ChallengeManager& m) { m.recordBubblegum(); }, 17},
        {"puck", [](ChallengeManager& m) { m.recordPuck(); }, 18},
        {"item 4", [](ChallengeManager& m) { m.recordItem(4); }, 20},
        {"item 5", [](ChallengeManager& m) { m.recordItem(5); }, 21},
        {"spikes", [](ChallengeManager& m) { m.recordSpikes(); }, 22},
        {"new area", [](ChallengeManager& m) { m.recordNewArea(); }, 23},
    };
    // Every hook runs against every badge. activate() sets the tally back to 0 each time, so one
    // event gives 1 for the matching badge and 0 for the rest, and no target is reached.
    for (const Hook& hook : hooks) {
        for (double active = 0; active < 24; active += 1) {
            // The room hook is called with 30 seconds. It could count for badge 19 only if the
            // room were quick, which has its own test below.
            if (active == 19 && hook.countsFor == 9) continue;  // a slow room is not a quick clear
            activate(active);
            hook.call(badges());
            EXPECT_EQ(badges().getBadgeTally(active), active == hook.countsFor ? 1 : 0)
                << hook.name << " with badge " << active << " active";
        }
    }
}

TEST_F(ChallengeManagerTest, NothingCountsWhileNoBadgeIsActive) {
    // -1 stands for no active badge, 24 is just past the table and 2.5 names no badge.
    for (double active : {-1.0, 24.0, 2.5}) {
        user().activeBadge = active;
        badges().recordSquishEnemy(1);
        badges().recordCoin();
        badges().recordCompletedRoom(1);
    }
    EXPECT_EQ(badges().getBadgeProgressArray(), std::vector<double>(24, 0));
}

TEST_F(ChallengeManagerTest, QuickClearCountsRoomsOfFiveSecondsOrFewer) {
    activate(19);
    user().completedRoom(5);
    user().completedRoom(6);
    user().completedRoom(0);
    // The rooms of 5 and 0 seconds count and the one of 6 does not, so the limit itself is
    // included.
    EXPECT_EQ(badges().getBadgeTally(19), 2);
    activate(9);
    user().completedRoom(5);
    user().completedRoom(60);
    // The plain room badge counts both rooms, whatever their time.
    EXPECT_EQ(badges().getBadgeTally(9), 2);
}

TEST_F(ChallengeManagerTest, ReachingTheTargetCompletesTheBadgeOnce) {
    int broadcasts = 0;
    hub->apiHelper->addEventListener("earnedBadge", [&](platform::Event&) { ++broadcasts; });
    // The target at level 0 is 8, so the badge is one event short.
    activate(0, 7);
    user().totalCoins = 5;
    user().todayCoins = 2;
    size_t before = flushCount();

    badges().recordSquishEnemy(2);  // another kind: nothing
    EXPECT_EQ(badges().getBadgeTally(0), 7);
    badges().recordSquishEnemy(1);
    EXPECT_EQ(user().getBadgeLevel(0), 1);
    EXPECT_EQ(badges().badges[0].currentLevel, 1);
    // The new level raises the target from 8 to 10, and the tally starts again from 0.
    EXPECT_EQ(badges().getBadgeTarget(0), 10);
    EXPECT_EQ(badges().getBadgeTally(0), 0);
    // The reward of 10 coins goes to the total, 5 + 10 = 15, but not to the coins of today.
    EXPECT_EQ(user().totalCoins, 15);
    EXPECT_EQ(user().todayCoins, 2);
    EXPECT_EQ(user().activeBadge, -1);
    EXPECT_EQ(user().lastActiveBadge, 0);
    EXPECT_EQ(user().timeCompletedBadge, now());
    EXPECT_EQ(broadcasts, 1);
    // The whole completion is written with one flush. The stored values below must therefore
    // already hold the new level, the cleared tally and the coins together.
    EXPECT_EQ(flushCount(), before + 1);
    platform::ValueMap saved = stored();
    EXPECT_EQ(saved.at("badgeprogress").asList()[0], Value(0));
    EXPECT_EQ(saved.at("badgelevels").asList()[0], Value(1));
    EXPECT_EQ(saved.at("activebadge"), Value(-1));
    EXPECT_EQ(saved.at("coins"), Value(15));

    // Events after the completion, in the same frame or later in the run, count for nothing.
    badges().recordSquishEnemy(1);
    badges().recordSquishEnemy(1);
    // The active badge is now -1, so the same enemy no longer finds a badge to count for, and
    // nothing more is saved.
    EXPECT_EQ(badges().getBadgeTally(0), 0);
    EXPECT_EQ(flushCount(), before + 1);
}

TEST_F(ChallengeManagerTest, RestoredTallyAtTheTargetCompletesAtTheNextEvent) {
    std::vector<double> tallies(24, 0), levels(24, 0);
    tallies[6] = 60;  // target 50
    badges().populateBadgeProgress(tallies, levels);
    // Restoring alone must not complete anything, even with 60 against a target of 50.
    EXPECT_EQ(user().getBadgeLevel(6), 0);
    user().activeBadge = 6;
    badges().recordCoin();
    EXPECT_EQ(user().getBadgeLevel(6), 1);
    // The surplus over the target is dropped, not carried into the next level.
    EXPECT_EQ(badges().getBadgeTally(6), 0);
}

TEST_F(ChallengeManagerTest, TalliesAreSavedFromTheManagerAndRestoredOnLoad) {
    activate(13, 40);
    badges().recordStar();
    user().saveData();
    EXPECT_EQ(stored().at("badgeprogress").asList()[13], Value(41));

    // Another profile and manager read them back.
    hub->userData.reset();
    hub->challengeManager = std::make_unique<ChallengeManager>(hub.get());
    hub->userData = std::make_unique<UserData>(hub.get());
    user().loadData();
    EXPECT_EQ(badges().getBadgeTally(13), 41);
    EXPECT_EQ(user().activeBadge, 13);
}

TEST_F(ChallengeManagerTest, NewActiveBadgeWaitsThreeHoursAfterACompletion) {
    activate(3, 7);
    badges().recordSquishEnemy(4);
    EXPECT_EQ(user().activeBadge, -1);
    // Three hours are 10,800,000 ms. This is one millisecond short of them, so no badge is chosen
    // yet.
    setNow(now() + 3 * 3600000 - 1);
    user().clearScoresForToday(true);
    EXPECT_EQ(user().activeBadge, -1);
    // Exactly three hours have now passed, which is enough.
    setNow(now() + 1);
    size_t before = flushCount();
    user().clearScoresForToday(true);
    EXPECT_NE(user().activeBadge, -1);
    EXPECT_NE(user().activeBadge, 3);  // badge 3 is the only one of level 1; it was completed last
    // Choosing the new badge is saved at once, with a single flush.
    EXPECT_EQ(flushCount(), before + 1);
}

}  // namespace
}  // namespace bunyard
