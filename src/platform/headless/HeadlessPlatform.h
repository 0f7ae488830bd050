#pragma once
// The headless backend: a whole Platform with no window and no audio device, driven by the
// caller. Time moves only when the caller says so:
//   - step(n): n frame slots; each moves the clock on by 1000 / frameRate ms, running every
//     timer as it falls due and the completed loads, then ticks the stage. At frame rate 0 a
//     slot still lets 1000 / 30 ms pass (timers and loads run) but no tick comes, as on a
//     device in the background.
//   - advanceTime(ms): the clock moves on with timers and loads, and no tick.
// Input is injected in stage pixels. Sounds, links, loads and flushes are recorded (see the
// Headless* services), and the current frame can be composed by the one compositor and saved.

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessFiles.h"
#include "platform/headless/HeadlessLinkOpener.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/HeadlessStorage.h"

namespace platform {

struct HeadlessOptions {
    double epochMs = 1.7e12;
    double sinceStartMs = 0;
    uint64_t seed = 1;
    // Null: an empty library (every clip a placeholder, every sound unknown).
    std::shared_ptr<ArtLibrary> library;
    // Empty: findAssetRoot().
    std::string assetRoot;
    // Empty: a fresh temporary folder, removed with the platform.
    std::string storageFolder;
    DeviceInfo device;
    double stageWidth = 320;
    double stageHeight = 480;
    // Makes the platform current for its lifetime (the previous one comes back afterwards).
    bool makeCurrent = true;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform& platform() { return *platform_; }
    Stage& stage() { return platform_->stage(); }
    HeadlessClock& clock() { return *clock_; }
    HeadlessFiles& files() { return *files_; }
    HeadlessSound& sound() { return *sound_; }
    HeadlessStorage& storage() { return *storage_; }
    HeadlessLinkOpener& links() { return *links_; }
    const std::string& storageFolder() const { return storageFolder_; }

    // ---- Time ----
    void setClock(double epochMs, double sinceStartMs) { clock_->set(epochMs, sinceStartMs); }
    void step(int frames = 1);
    void advanceTime(double ms);
    // Runs the due timers and the completed loads, with no time passing.
    void pump();
    // Ticks of the stage so far.
    uint64_t ticks() const { return ticks_; }

    // ---- Input, in stage pixels ----
    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    // Presses at `from`, moves in `frames` even steps (one frame each) to `to`, releases there.
    void drag(Point from, Point to, int frames);
    void key(KeyCode key);
    void activate() { stage().activate(); }
    void deactivate() { stage().deactivate(); }

    // ---- Device ----
    void setDeviceInfo(const DeviceInfo& info);

    // ---- Frames ----
    // The stage as the window would show it now.
    BitmapDataPtr renderFrame();
    bool saveFramePng(const std::string& path);

private:
    void advanceTo(double sinceStartMs);

    std::string storageFolder_;
    bool ownsStorageFolder_ = false;
    HeadlessClock* clock_ = nullptr;
    HeadlessFiles* files_ = nullptr;
    HeadlessSound* sound_ = nullptr;
    HeadlessStorage* storage_ = nullptr;
    HeadlessLinkOpener* links_ = nullptr;
    std::unique_ptr<Platform> platform_;
    Platform* previous_ = nullptr;
    bool madeCurrent_ = false;
    uint64_t ticks_ = 0;
};

}  // namespace platform
