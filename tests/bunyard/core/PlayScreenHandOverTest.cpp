/*
 * Runs the whole game or a bare hub without a display and checks how the hub swaps its loading
 * overlay, play screen, wipe and menu. A tilesheet load goes out with a word such as "start" or
 * "die" and is answered some steps later, so the tests look at the hub before and after step().
 * Files have to be served before the first load asks for them.
 */
#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/GameTransition.h"
#include "bunyard/screens/LoadingScreen.h"
#include "bunyard/screens/LogoOverlay.h"
#include "bunyard/screens/MenuScreen.h"

using bunyard::GameModule;

// The hub hands over to the play screen and back: the start, a restart, the sheet reports, the
// logo and the background during a run.
class PlayScreenHandOverTest : public ShellTest {
protected:
    GameModule& playing() {
        serveGameFiles();
        GameModule& g = startGame();
        // The level file is asked for on tick 100; three more ticks let the level and sheet loads
        // finish and the play screen take over from the overlay.
        step(103);
        return g;
    }
};

TEST_F(PlayScreenHandOverTest, TheDrawnSheetsBringThePlayScreenAndTheLoadingOverlayGoes) {
    GameModule& g = playing();
    ASSERT_TRUE(g.gameScreen);
    EXPECT_FALSE(g.loadingScreen);
    EXPECT_TRUE(g.gameTransition) << "the first yard is uncovered by a wipe";
}

TEST_F(PlayScreenHandOverTest, ARestartReplacesThePlayScreenOnlyWhenTheNewSheetsAreDrawn) {
    GameModule& g = playing();
    // Kept for its address alone: once the new screen is in, the old object may be gone, so this
    // pointer must not be followed.
    bunyard::GameScreen* old = g.gameScreen.get();
    g.showLoadingScreen();
    g.dataManager->loadTilesheet(g.dataManager->getCurrentTileset(), "start");
    EXPECT_EQ(g.gameScreen.get(), old) << "the old play screen runs on under the loading overlay";
    step(3);
    ASSERT_TRUE(g.gameScreen);
    EXPECT_NE(g.gameScreen.get(), old);
    EXPECT_TRUE(logged("DELETE OLD GAME SCREEN"));
    EXPECT_FALSE(g.loadingScreen);
}

TEST_F(PlayScreenHandOverTest, DieAndMidgameReportsReachOnlyAPlayScreen) {
    bareHubWithData();
    serveGameFiles();
    hub->dataManager->loadTilesheet("grassland", "die");
    step(3);
    EXPECT_TRUE(logged("Tilesheets are ready."));
    EXPECT_FALSE(hub->gameTransition) << "dropped without a play screen";

    // The same report again, now with a play screen in place, the one difference that lets the
    // wipe start.
    hub->gameScreen = std::make_unique<bunyard::GameScreen>(hub.get());
    hub->dataManager->loadTilesheet("grassland", "die");
    step(2);
    EXPECT_TRUE(hub->gameTransition) << "the return to the yard starts behind a wipe";
    hub->gameScreen->destroy();
}

TEST_F(PlayScreenHandOverTest, TheLogoAsksThePlayScreenToRemoveIt) {
    GameModule& g = playing();
    ASSERT_TRUE(g.gameScreen->logo);
    g.gameScreen->logo->forceLeave();
    step(20);
    EXPECT_FALSE(g.gameScreen->logo);
}

TEST_F(PlayScreenHandOverTest, LeavingDuringARunOpensTheMenuAndComesBackPausedUnderIt) {
    GameModule& g = playing();
    // isPlaying decides whether deactivate() opens the menu; the open menu then keeps the game
    // paused after activate().
    g.gameScreen->isPlaying = true;
    stage().deactivate();
    EXPECT_TRUE(g.menuScreen);
    EXPECT_TRUE(g.wasDeactivatePaused);
    stage().activate();
    EXPECT_TRUE(g.isPaused);
    EXPECT_TRUE(g.menuScreen);

    // Leaving the yard with no menu open: on return it runs at once.
    g.removeMenuScreen();
    g.gameScreen->isPlaying = false;
    stage().deactivate();
    EXPECT_FALSE(g.menuScreen);
    stage().activate();
    EXPECT_FALSE(g.isPaused);
}
