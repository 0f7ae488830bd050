#pragma once
// The platform as the game sees it: the stage, the art library, the clock, the random source,
// timers and the services of a backend. A backend (desktop or headless) builds one and makes it
// current for the life of the program or test; game code reaches it through `platform::current()`
// and never through the system directly.

#include <memory>

#include "platform/ArtLibrary.h"
#include "platform/Services.h"
#include "platform/Stage.h"

namespace platform {

// The services of a backend. Any left null is replaced by an inert one (a clock standing at 0,
// files that never complete, silence, no storage, no links), for tests that need only a part.
struct Backend {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<FileService> files;
    std::unique_ptr<SoundSystem> sound;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<LinkOpener> links;
    DeviceInfo device;
};

class Platform {
public:
    Platform(Backend backend, std::shared_ptr<ArtLibrary> library, uint64_t randomSeed);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    ArtLibrary& library() { return *library_; }
    Clock& clock() { return *backend_.clock; }
    Random& random() { return random_; }
    Timers& timers() { return timers_; }
    FileService& files() { return *backend_.files; }
    SoundSystem& sound() { return *backend_.sound; }
    StorageService& storage() { return *backend_.storage; }
    LinkOpener& links() { return *backend_.links; }
    DeviceInfo& device() { return backend_.device; }

private:
    Backend backend_;
    std::shared_ptr<ArtLibrary> library_;
    std::shared_ptr<Stage> stage_;
    Random random_;
    Timers timers_;
};

// The current platform; set by the backend (or a test fixture) for its lifetime.
Platform& current();
bool hasCurrent();
void setCurrent(Platform* p);

// Empties an owner's slot at once and frees what it held at the end of the current tick or input
// dispatch (Stage::deferRelease): the object may be running one of its own handlers. Without a
// current platform the object is freed at once.
template <typename T>
void releaseLater(std::unique_ptr<T>& owned) {
    if (!owned) return;
    std::shared_ptr<T> keep(std::move(owned));
    if (hasCurrent()) current().stage().deferRelease(std::move(keep));
}

}  // namespace platform
