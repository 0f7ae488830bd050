#pragma once
// The game logo over the first yard: it waits 60 unpaused ticks, then flies up with a growing
// speed until it is out of view, and asks the play screen to remove it.

#include "platform/Clip.h"

namespace bunyard {

class GameModule;

class LogoOverlay {
public:
    explicit LogoOverlay(GameModule* gameObj);
    ~LogoOverlay();
    LogoOverlay(const LogoOverlay&) = delete;
    LogoOverlay& operator=(const LogoOverlay&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    double delayTimer = 0;
    double delayTimerMax = 60;
    bool isLeaving = false;
    double offscreenY = -2;  // OFFSCREEN_TOP is added at creation
    double tweenSpeed = 2;
    double tweenAccel = 2;

    // One unpaused tick; called first of the play screen's updates.
    void updateLogo();
    // Starts the flight at once; the speed goes on from where it is.
    void forceLeave();
    void destroy();
};

}  // namespace bunyard
