#include "bunyard/screens/MenuScreen.h"

#include "bunyard/core/GameModule.h"

namespace bunyard {

MenuScreen::MenuScreen(GameModule* gameObj) : gameObj(gameObj) {}

MenuScreen::~MenuScreen() = default;

void MenuScreen::updateScreen() {
    // The closing slide has "ended": hand back to the hub, which destroys this menu. The hub
    // keeps it alive until the tick is over.
    if (gameObj) gameObj->removeMenuScreen();
}

void MenuScreen::destroy() { gameObj = nullptr; }

}  // namespace bunyard
