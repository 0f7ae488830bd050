#include "bunyard/events/GameControls.h"

namespace bunyard {

GameControls::GameControls(GameModule* gameObj) : gameObj(gameObj) {}
GameControls::~GameControls() = default;
void GameControls::setupGameCycle() {}
void GameControls::gameCycle() {}
void GameControls::handleKey(const platform::KeyEvent&) {}

}  // namespace bunyard
