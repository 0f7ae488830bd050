#include "bunyard/screens/GameTransition.h"

namespace bunyard {

GameTransition::GameTransition(GameModule* gameObj, platform::DisplayContainer*, bool startAtCenter,
                               std::function<void()> readyFunction)
    : gameObj(gameObj), startAtCenter(startAtCenter), readyFunction(std::move(readyFunction)) {}
GameTransition::~GameTransition() = default;
void GameTransition::updateScreen() {}
void GameTransition::destroy() {}

}  // namespace bunyard
