#pragma once
// The loading overlay: the library clip initialLoadingScreenMC at the design origin, on top of
// the overlay layer, from start-up (or a restart) until the play screen is built. When a file
// the start-up needs cannot be read, the animation stops and a short message below its title
// says so.

#include <string>

#include "platform/Clip.h"
#include "platform/TextField.h"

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
    // The failure message, once there is one.
    platform::TextFieldPtr messageField;

    // Stops the animation and shows `text` (a later failure replaces it).
    void showFailure(const std::string& text);
    void destroy();
};

}  // namespace bunyard
