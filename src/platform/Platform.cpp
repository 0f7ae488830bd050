#include "platform/Platform.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/LocalFiles.h"
#include "platform/Log.h"

namespace platform {

namespace {

Platform* currentPlatform = nullptr;

// Stand-ins for the services a partial backend (a unit test's) leaves out: a clock standing at
// 0, files nobody pumps (loads never complete), silence, no storage and no links.
class StillClock : public Clock {
public:
    double nowMs() const override { return 0; }
    double sinceStartMs() const override { return 0; }
};

class SilentSound : public SoundSystem {
public:
    ChannelId playSound(const std::string&, int, double, double) override { return 0; }
    void stopChannel(ChannelId) override {}
    void setChannelVolume(ChannelId, double, double) override {}
    bool isChannelPlaying(ChannelId) const override { return false; }
    MusicId loadMusic(const std::string&, std::function<void()>, std::function<void(const LoadError&)>) override { return 0; }
    void closeMusic(MusicId) override {}
    ChannelId playMusic(MusicId, int, double) override { return 0; }
};

class NoStorage : public StorageService {
public:
    std::shared_ptr<SharedObject> getLocal(const std::string&, const std::string&) override {
        throw StorageError("this platform has no local storage");
    }
};

class NoLinks : public LinkOpener {
public:
    bool openLink(const std::string&) override { return false; }
};

Backend checked(Backend backend) {
    if (!backend.clock) backend.clock = std::make_unique<StillClock>();
    if (!backend.files) backend.files = std::make_unique<LocalFiles>(findAssetRoot());
    if (!backend.sound) backend.sound = std::make_unique<SilentSound>();
    if (!backend.storage) backend.storage = std::make_unique<NoStorage>();
    if (!backend.links) backend.links = std::make_unique<NoLinks>();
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
