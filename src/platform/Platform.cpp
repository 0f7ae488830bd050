#include "platform/Platform.h"

#include <cmath>
#include <stdexcept>

#include "platform/Log.h"

namespace platform {

namespace {

Platform* currentPlatform = nullptr;

Backend checked(Backend backend) {
    if (!backend.clock || !backend.files || !backend.sound || !backend.storage || !backend.links) {
        throw std::invalid_argument("a platform needs a clock, files, sound, storage and a link opener");
    }
    if (!std::isfinite(backend.device.screenDPI) || backend.device.screenDPI <= 0) {
        logWarning("no usable screen DPI; using 160");
        backend.device.screenDPI = 160;
    }
    return backend;
}

}  // namespace

Platform::Platform(Backend backend, std::shared_ptr<ArtLibrary> library, uint64_t randomSeed)
    : backend_(checked(std::move(backend))),
      library_(library ? std::move(library) : std::make_shared<ArtLibrary>()),
      stage_(std::make_shared<Stage>()),
      random_(randomSeed),
      timers_(*backend_.clock) {}

Platform::~Platform() {
    // Take the display tree down while the services its nodes may call on the way out
    // (cancelling loads, stopping sounds) are still here and this platform is still current.
    try {
        stage_->removeChildren();
        stage_->releaseDeferred();
    } catch (...) {
        logError("an error while taking down the stage was ignored");
    }
    if (currentPlatform == this) currentPlatform = nullptr;
}

Platform& current() {
    if (!currentPlatform) throw std::logic_error("no current platform");
    return *currentPlatform;
}

bool hasCurrent() { return currentPlatform != nullptr; }

void setCurrent(Platform* p) { currentPlatform = p; }

}  // namespace platform
