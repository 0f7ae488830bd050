#pragma once
// The services of the platform besides the display tree. Each is an interface with one
// implementation per backend (desktop, headless) where they differ. Every callback runs on the
// main thread between ticks, never inside the call that started the work, unless a method says
// otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Events.h"
#include "platform/Value.h"

namespace platform {

class ArtFile;

// ---- Clock and randomness -------------------------------------------------------------

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock milliseconds since the epoch.
    virtual double nowMs() const = 0;
    // Milliseconds since the program started.
    virtual double sinceStartMs() const = 0;
};

// One seedable source of uniform reals in [0, 1).
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

// ---- Timers ---------------------------------------------------------------------------

using TimerId = uint64_t;

// Wall-clock one-shot and repeating timers, measured on Clock::sinceStartMs. They run while the
// frame rate is 0. Due timers run in time order; a timer can be cleared from any callback.
class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    void clear(TimerId id);
    bool active(TimerId id) const;
    // Runs every timer due at the clock's current time (a repeating timer at most once a call
    // per period that has passed, without catching up more than one step).
    void runDue();
    // Milliseconds until the next timer is due, or -1 if none.
    double msUntilNext() const;

private:
    struct Entry {
        TimerId id;
        double due;
        double period;  // 0 for one-shot
        std::shared_ptr<std::function<void()>> fn;
    };
    const Clock& clock_;
    TimerId nextId_ = 1;
    std::vector<Entry> entries_;
};

// ---- Files ----------------------------------------------------------------------------

using LoadId = uint64_t;

struct LoadError {
    int code = 0;
    std::string text;
    bool security = false;  // an access error rather than a read error
};

// Loads by path relative to the asset root (the folder that holds data/ and assets/). Absolute
// paths and paths that climb out of the root with ".." are refused as access errors.
class FileService {
public:
    virtual ~FileService() = default;
    using ErrorFn = std::function<void(const LoadError&)>;
    virtual LoadId loadText(const std::string& path, std::function<void(const std::string&)> onComplete, ErrorFn onError) = 0;
    virtual LoadId loadArt(const std::string& path, std::function<void(std::shared_ptr<ArtFile>)> onComplete, ErrorFn onError) = 0;
    // Images by web address (http/https only), decoded to a bitmap.
    virtual LoadId loadImage(const std::string& url, std::function<void(BitmapDataPtr)> onComplete, ErrorFn onError) = 0;
    // Cancels a load; its callbacks are never run afterwards. Unknown ids are ignored.
    virtual void cancel(LoadId id) = 0;
    // Full path of an asset-relative path (empty when refused), for synchronous readers.
    virtual std::string resolve(const std::string& path) const = 0;
};

// ---- Sound ----------------------------------------------------------------------------

using ChannelId = int64_t;  // 0: no channel
using MusicId = uint64_t;   // 0: none

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // Plays a library sound; `loops` is the number of plays (a huge count loops forever),
    // volume 0..1, pan -1..1. Gives 0 when the sound is unknown or cannot play.
    virtual ChannelId playSound(const std::string& name, int loops, double volume, double pan) = 0;
    virtual void stopChannel(ChannelId channel) = 0;
    virtual void setChannelVolume(ChannelId channel, double volume, double pan) = 0;
    virtual bool isChannelPlaying(ChannelId channel) const = 0;
    // Loads a music file whole from an asset-relative path.
    virtual MusicId loadMusic(const std::string& path, std::function<void()> onComplete,
                              std::function<void(const LoadError&)> onError) = 0;
    // Cancels a load in progress or frees a loaded track (stopping its channels).
    virtual void closeMusic(MusicId music) = 0;
    virtual ChannelId playMusic(MusicId music, int loops, double volume) = 0;
};

// ---- Local storage --------------------------------------------------------------------

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class FlushStatus { Flushed, Pending };

namespace events {
// Dispatched by a SharedObject when a pending flush ends; see StorageStatusEvent.
inline constexpr const char* NET_STATUS = "netStatus";
}  // namespace events

struct StorageStatusEvent : Event {
    StorageStatusEvent() : Event(events::NET_STATUS) {}
    bool success = false;
    uint64_t flushId = 0;
};

// A named storage object: a key-value map, written whole on flush.
class SharedObject : public EventDispatcher {
public:
    ValueMap data;
    // Writes the map. Throws StorageError when the write fails (the stored copy is then the
    // previous one, whole). Pending means the outcome arrives later as a StorageStatusEvent.
    virtual FlushStatus flush(int minDiskSpace = 0) = 0;
    // Removes every key (in memory; the next flush writes the empty map).
    void clear() { data.clear(); }
    // False when every flush is bound to fail (another program holds the storage).
    virtual bool writable() const { return true; }
    // Serial of the latest flush; a status event carries the serial of the flush it ends.
    uint64_t lastFlushId() const { return flushSerial_; }

protected:
    uint64_t flushSerial_ = 0;
};

class StorageService {
public:
    virtual ~StorageService() = default;
    // Opens (reading what is stored) the object; throws StorageError when it cannot be opened.
    virtual std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& path) = 0;
};

// ---- Links, device --------------------------------------------------------------------

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Opens the link outside the app; refuses (false, logged) every scheme but market:// and
    // https://. Never through a shell.
    virtual bool openLink(const std::string& url) = 0;
    static bool isAllowed(const std::string& url);
    // A store link to one app: "market://details?id=" and a package name of 1 to 150 letters,
    // digits, '.' and '_'. The only links taken from outside data (the promotion pictures).
    static bool isStoreLink(const std::string& url);
    // A link as it can stand in a log line: control characters and bytes above 0x7e escaped
    // (\n, \xNN), cut to 200 characters of the original with "..." after it.
    static std::string printable(const std::string& url);
};

struct DeviceInfo {
    double screenResolutionX = 320;
    double screenResolutionY = 480;
    double screenDPI = 160;  // never 0
    bool touchSupported = false;
};

}  // namespace platform
