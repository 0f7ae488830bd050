#pragma once
// The warning that the profile cannot be saved: the library clip saveWarningMC drops in from 64
// units above the visible top and eases to rest below it (clear of the display cut-out); a press
// on it removes it. Its slide is its own frame handler, so it moves while the game is paused.

#include "platform/Clip.h"
#include "platform/Events.h"

namespace bunyard {

class GameModule;

class SaveWarningPopup {
public:
    explicit SaveWarningPopup(GameModule* gameObj);
    ~SaveWarningPopup();
    SaveWarningPopup(const SaveWarningPopup&) = delete;
    SaveWarningPopup& operator=(const SaveWarningPopup&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;

    // One tick of the slide.
    void updatePopup();
    void destroy();

private:
    platform::ListenerId frameListener_ = 0;
    platform::ListenerId pressListener_ = 0;
};

}  // namespace bunyard
