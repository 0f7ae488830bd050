#include "bunyard/screens/GameHUD.h"

namespace bunyard {

GameHUD::GameHUD(GameModule* game) : gameObj(game) { setupHUD(); }
GameHUD::~GameHUD() = default;

void GameHUD::setupHUD() {}
void GameHUD::reset() {}
void GameHUD::showHUD() {}
void GameHUD::updateHUD() {}
void GameHUD::updateTimer(double) {}
void GameHUD::setRoomNumber(double) {}
void GameHUD::updateCoins() {}
void GameHUD::updatePoints() {}
void GameHUD::showBadgeBanner(double, bool) {}
void GameHUD::setBadgeTally(double) {}
void GameHUD::setBadgeTotal(double) {}
void GameHUD::hideBadgeTally() {}
void GameHUD::clickMenu(platform::Event*) {}
void GameHUD::destroy() {}
void GameHUD::stepBanner(platform::DisplayObject*, bool&) {}
void GameHUD::setText(platform::TextField*, const std::string&) {}

}  // namespace bunyard
