#include "bunyard/screens/GameScreen.h"

namespace bunyard {

// Construction and destruction come with the classes these own.

void GameScreen::setupScreen() {}
void GameScreen::updateScreen() {}
void GameScreen::setupTouchListeners(bool) {}
void GameScreen::setupTouchThreshold() {}
bool GameScreen::canMove() const { return false; }
void GameScreen::touchScreen(platform::Event&) {}
void GameScreen::checkForSwiping(bool) {}
void GameScreen::releaseScreen(platform::Event&) {}
void GameScreen::finishSliderMove() {}
void GameScreen::decideLeaveRoom(double, double, bool) {}
void GameScreen::newTilesetIsReady() {}
void GameScreen::leaveRoom(double, double) {}
void GameScreen::setupNextRoom(double, double) {}
void GameScreen::setupMusicDelay() {}
void GameScreen::musicDelayReady() {}
void GameScreen::returnToStartingScreen(double, double, bool, bool) {}
void GameScreen::setupStartingRoom(bool, bool) {}
void GameScreen::setupNextLodgeRoom(double, double) {}
void GameScreen::leaveLodgeRoom(double, double) {}
void GameScreen::outOfTime() {}
void GameScreen::playerDied() {}
void GameScreen::readyToReturn() {}
void GameScreen::triggerDiedTransition() {}
void GameScreen::showStatueScreen() {}
void GameScreen::showUnlockScoutScreen() {}
void GameScreen::removePreviousRoom() {}
void GameScreen::removeStartingScreen() {}
void GameScreen::removePreviousLodgeRoom() {}
void GameScreen::removeLogo() {}
void GameScreen::removeStartingHUD() {}
void GameScreen::removeLodgeHUD() {}
void GameScreen::removeStatueScreen() {}
void GameScreen::removeUnlockScoutScreen() {}
void GameScreen::scheduleNotifyTimerDelay() {}
void GameScreen::clearNotifyTimer() {}
void GameScreen::notifyTimerReady() {}
void GameScreen::destroy() {}
void GameScreen::removeReleaseListener() {}

}  // namespace bunyard
