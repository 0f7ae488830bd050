#pragma once
// The loading overlay: the library clip initialLoadingScreenMC at the design origin, on top of
// the overlay layer, from start-up (or a restart) until the play screen is built.

#include "platform/Clip.h"

namespace bunyard {

class GameModule;

class LoadingScreen {
public:
    explicit LoadingScreen(GameModule* gameObj);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;

    void destroy();
};

}  // namespace bunyard
