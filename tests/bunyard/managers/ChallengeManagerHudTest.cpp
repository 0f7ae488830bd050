/*
 * Checks that completing a badge while a HUD exists raises the banner and the badge level. The
 * screen and HUD are built by hand on the profile hub.
 */
#include <gtest/gtest.h>

#include "bunyard/data/ProfileHubTest.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/GameScreen.h"

namespace bunyard {
namespace {

class ChallengeManagerHudTest : public test::ProfileHubTest {
protected:
    void SetUp() override {
        ProfileHubTest::SetUp();
        user().loadData();
    }
};

TEST_F(ChallengeManagerHudTest, CompletionWithTheHudShowsTallyAndBanner) {
    hub->gameScreen = std::make_unique<GameScreen>(hub.get());
    hub->gameScreen->hud = std::make_unique<GameHUD>(hub.get());
    user().activeBadge = 15;
    // The target is 20: the first bouncer makes 19 and shows nothing, the second completes the
    // badge.
    badges().badges[15].tally = 18;
    badges().recordBouncer();
    EXPECT_FALSE(hub->gameScreen->hud->isShowingBadgeBanner);
    badges().recordBouncer();
    EXPECT_TRUE(hub->gameScreen->hud->isShowingBadgeBanner);
    EXPECT_EQ(user().getBadgeLevel(15), 1);
    // The HUD goes before its screen, while their hub still exists.
    hub->gameScreen->hud.reset();
    hub->gameScreen.reset();
}

}  // namespace
}  // namespace bunyard
