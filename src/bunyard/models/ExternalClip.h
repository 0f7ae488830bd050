#pragma once
// Shows a piece of art that lives in its own packaged art file under "assets/" rather than in the
// art library: loads "assets/" + name + "." + type, shows it in a container at (x, y) once
// loaded, and can call back after a successful load. Holds no hub.

#include <functional>
#include <memory>
#include <string>

#include "platform/ArtFile.h"
#include "platform/DisplayContainer.h"

namespace bunyard {

class ExternalClip {
public:
    // Starts loading at once unless `startNow` is false.
    explicit ExternalClip(std::string name, platform::DisplayContainer* container = nullptr, double x = 0,
                          double y = 0, bool startNow = true, std::string type = "svg");
    ~ExternalClip();
    ExternalClip(const ExternalClip&) = delete;
    ExternalClip& operator=(const ExternalClip&) = delete;

    std::string clipName;
    std::string type;
    double x = 0;
    double y = 0;
    platform::DisplayContainer* container = nullptr;
    std::shared_ptr<platform::ArtLoader> loader;  // the display node added to the container
    bool isLoading = false;
    bool isLoaded = false;
    std::function<void()> callback;

    void startLoading(std::function<void()> callback = {});
    void handleLoadedContent();
    void handleLoadedError(const platform::LoadError& error);
    // Cancels a load in progress, removes the art and drops every reference; no callback after it.
    void destroy();
};

}  // namespace bunyard
