// Awards tied to a frame of art that plays on by itself, with the pause menu opened by a finger in
// the middle of the animation and closed again, on a window at 1.95 times the design size: the
// gift's prize and the statue's award come exactly once, however many of their frames went by
// under the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/StatueScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Clip.h"
#include "platform/Format.h"

namespace {

constexpr double SCALE = 1.95;

}  // namespace

class PausedAnimationTest : public YardFixture {
protected:
    PausedAnimationTest() {
        options.stageWidth = 320 * SCALE;
        options.stageHeight = 480 * SCALE;
    }
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }

    platform::DisplayObject* yardMenuButton() {
        bunyard::StartingHUD* hud = yardHUD();
        auto* top = hud && hud->clip ? hud->clip->childAs<platform::DisplayContainer>("hud_top") : nullptr;
        return top ? top->getChildByName("menu_btn") : nullptr;
    }
    // Opens the pause menu with a tap on the yard HUD's menu button.
    void openMenuByTap() {
        ASSERT_TRUE(tapOn(yardMenuButton())) << "the menu button takes no press";
        ASSERT_TRUE(game().menuScreen) << "the tap opened no menu";
        ASSERT_TRUE(game().isPaused);
    }
    // Closes it with a tap on its continue button and waits until the game runs again.
    void continueByTap() {
        ASSERT_TRUE(game().menuScreen);
        auto* center = game().menuScreen->clip->childAs<platform::DisplayContainer>("menu_center");
        ASSERT_TRUE(tapOn(center ? center->getChildByName("continue_btn") : nullptr));
        ASSERT_TRUE(stepUntil([this] { return !game().menuScreen && !game().isPaused; }, 60));
    }
};

TEST_F(PausedAnimationTest, AGiftRevealedUnderThePauseMenuStillPaysItsPrizeOnce) {
    // Furniture first, then coins, as the profile's last gift type says.
    for (const double type : {0.0, 1.0}) {
        SCOPED_TRACE("gift type " + platform::numToString(type));
        user().lastGiftType = type;
        user().numberOfGiftsReceived = user().lastReceivedGift = 0;
        const double had = inventoryPieces();
        const double coins = user().totalCoins;
        bunyard::StartingScreen& y = rebuildYard(false);
        ASSERT_TRUE(y.isUsingGifty);
        step(20);  // the yard HUD's top panel is in place

        swipe(0, 60 * SCALE);
        ASSERT_TRUE(stepUntil([&y] { return y.isWaitingForGift; }, 60));
        ASSERT_TRUE(stepUntil([&y] { return y.addie->currentFrame() >= 16; }, 30));
        ASSERT_LT(y.addie->currentFrame(), 22);
        openMenuByTap();
        // Under the menu the figure opens (frame 24) and stops on its last frame, unseen.
        step(40);
        EXPECT_EQ(y.addie->currentFrame(), y.addie->totalFrames());
        EXPECT_TRUE(y.isWaitingForGift);
        continueByTap();

        ASSERT_TRUE(stepUntil([&y] { return !y.isWaitingForGift; }, 100));
        step(10);
        EXPECT_EQ(inventoryPieces(), had + (type == 0 ? 1 : 0));
        EXPECT_EQ(user().totalCoins, coins + (type == 0 ? 0 : 10));
        EXPECT_EQ(user().lastGiftType, 1 - type);
        EXPECT_EQ(user().numberOfGiftsReceived, 1);
        EXPECT_EQ(number(savedProfile(), "lastgifttype"), 1 - type) << "the prize is in the save";
        ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 60));
    }
}

TEST_F(PausedAnimationTest, TheStatuePlayedUnderThePauseMenuStillAwardsAndChargesOnce) {
    user().statueUses = 1;
    user().totalCoins = 80;
    const double cost = user().getCoinCostForStatue();
    const double had = inventoryPieces();
    bunyard::StartingScreen& y = rebuildYard(false);
    ASSERT_FALSE(y.shouldBlockStatue);
    step(20);

    // The slider reaches the statue; its wipe starts and the HUD begins to slide away, but its
    // menu button still takes the tap.
    swipe(0, -60 * SCALE);
    ASSERT_TRUE(stepUntil([this] { return game().gameTransition != nullptr; }, 60));
    openMenuByTap();
    // The wipe calls back under the menu and the statue screen plays to its last frame there.
    ASSERT_TRUE(stepUntil([this] { return screen().statueScreen != nullptr; }, 60));
    bunyard::StatueScreen& s = *screen().statueScreen;
    step(s.clip->totalFrames() + 10);
    EXPECT_EQ(s.clip->currentFrame(), s.clip->totalFrames());
    EXPECT_EQ(inventoryPieces(), had) << "nothing before the game runs again";
    continueByTap();

    ASSERT_TRUE(stepUntil([this] { return screen().statueScreen == nullptr && screen().startingScreen; }, 120));
    EXPECT_EQ(inventoryPieces(), had + 1);
    EXPECT_EQ(user().totalCoins, 80 - cost);
    EXPECT_EQ(user().statueUses, 2);
    EXPECT_TRUE(user().hasTrainedShrine);
    EXPECT_EQ(number(savedProfile(), "coins"), 80 - cost) << "saved with the award";
}
