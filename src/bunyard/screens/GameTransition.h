#pragma once
// The wipe behind which whole scenes change: the library clip gameTransitionMC covers the screen
// over frames 1 to 15, shows it fully covered on frame 16 (where the callback runs, once, at the
// first tick on that frame or past it) and uncovers it from frame 17 to its last frame, where it
// asks the hub to remove it. A wipe that starts covered jumps to frame 17 and never calls back.

#include <functional>

#include "platform/Clip.h"
#include "platform/DisplayContainer.h"

namespace bunyard {

class GameModule;

class GameTransition {
public:
    GameTransition(GameModule* gameObj, platform::DisplayContainer* layer, bool startAtCenter = false,
                   std::function<void()> readyFunction = {});
    ~GameTransition();
    GameTransition(const GameTransition&) = delete;
    GameTransition& operator=(const GameTransition&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    bool startAtCenter = false;
    std::function<void()> readyFunction;
    int triggerFrame = 16;
    // The covered frame was reached (the callback, if any, has run).
    bool didReachTrigger = false;

    // One tick, paused or not.
    void updateScreen();
    void destroy();
};

}  // namespace bunyard
