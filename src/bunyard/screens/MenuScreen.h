#pragma once
// The pause and main menu. Made only by the hub's showMenuScreen (which pauses the game) and
// destroyed only by its removeMenuScreen. Until the full menu is built, this menu has no art and
// closes itself on its first update, so a pause it stands for ends on the next tick.

namespace bunyard {

class GameModule;

class MenuScreen {
public:
    explicit MenuScreen(GameModule* gameObj);
    ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    GameModule* gameObj = nullptr;

    // One tick, paused or not.
    void updateScreen();
    void destroy();
};

}  // namespace bunyard
