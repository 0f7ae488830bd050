#pragma once
// The frame loop. One handler on the frame tick counts the ticks of unpaused play and, in a fixed
// order, updates the play screen (unless paused), the running wipe and the menu; nothing runs
// while the app is in the background. A press of the key 0 switches the frame rate between 30
// and 1. It lives as long as the app.

#include "platform/Events.h"

namespace bunyard {

class GameModule;

class GameControls {
public:
    explicit GameControls(GameModule* gameObj);
    ~GameControls();
    GameControls(const GameControls&) = delete;
    GameControls& operator=(const GameControls&) = delete;

    GameModule* gameObj = nullptr;
    // Ticks on which the loop ran unpaused, counted from the loop's installation; never reset.
    double gameplayTimer = 0;

    // Installs the tick handler and the key handler and gives the stage the key focus.
    void setupGameCycle();
    void gameCycle();
    void handleKey(const platform::KeyEvent& event);

private:
    platform::ListenerId frameListener_ = 0;
    platform::ListenerId keyListener_ = 0;
};

}  // namespace bunyard
