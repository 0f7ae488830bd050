#include "bunyard/screens/LoadingScreen.h"

namespace bunyard {

LoadingScreen::LoadingScreen(GameModule* gameObj) : gameObj(gameObj) {}
LoadingScreen::~LoadingScreen() = default;
void LoadingScreen::destroy() {}

}  // namespace bunyard
