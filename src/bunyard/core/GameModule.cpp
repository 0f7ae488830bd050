#include "bunyard/core/GameModule.h"

namespace bunyard {

// Construction and destruction come with the classes the hub owns.

void GameModule::initGame(Main*) {}
void GameModule::waitToLoad() {}
void GameModule::dataIsLoaded() {}
void GameModule::tilesheetsAreLoaded() {}
void GameModule::startGame() {}
void GameModule::showLoadingScreen(const std::string& message, bool) { loadingMessage = message; }
void GameModule::removeLoadingScreen() {}
void GameModule::showTransitionScreen(const platform::DisplayContainerPtr&, bool, std::function<void()>) {}
void GameModule::removeTransitionScreen() {}
void GameModule::showMenuScreen() { isPaused = true; }
void GameModule::removeMenuScreen() { isPaused = false; }
void GameModule::showMessageBar(const std::string&) {}
void GameModule::removeMessageBar() {}
void GameModule::showSaveWarningPopup() {}
void GameModule::removeSaveWarningPopup() {}
bool GameModule::isTablet() const { return false; }
void GameModule::handleResize() {}
void GameModule::handleAppActivate() {}
void GameModule::handleAppDeactivate() {}
void GameModule::setupLogging() {}
std::string GameModule::getLoggingPrefix() const { return ""; }

}  // namespace bunyard
