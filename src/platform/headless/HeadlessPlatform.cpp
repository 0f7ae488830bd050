/*
 * Builds a Platform from headless services and drives it by hand: time moves from one timer's due
 * moment to the next, then completed loads run and, when stepping, the stage ticks. The services
 * belong to the Platform; the raw pointers kept here give a test access to them and hold only
 * while `platform_` lives. Input goes straight to the stage, and rendering composes it without
 * moving time.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

constexpr double backgroundSlotMs = 1000.0 / 30.0;
// A timer chain that keeps falling due without time passing ends here rather than hanging.
constexpr int maxTimerRounds = 100000;

std::string makeTemporaryFolder() {
    // mkdtemp replaces the X's in place, so the string must be writable and then holds the real
    // name.
    std::string pattern = (std::filesystem::temp_directory_path() / "grillrangers-storage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary storage folder");
    return pattern;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) {
    storageFolder_ = options.storageFolder;
    if (storageFolder_.empty()) {
        storageFolder_ = makeTemporaryFolder();
        // Only a folder made here is deleted by the destructor; one the caller named stays.
        ownsStorageFolder_ = true;
    }
    std::shared_ptr<ArtLibrary> library = options.library ? options.library : std::make_shared<ArtLibrary>();

    Backend backend;
    auto clock = std::make_unique<HeadlessClock>(options.epochMs, options.sinceStartMs);
    auto files = std::make_unique<HeadlessFiles>(options.assetRoot.empty() ? findAssetRoot() : options.assetRoot);
    auto sound = std::make_unique<HeadlessSound>(library, *files);
    auto storage = std::make_unique<HeadlessStorage>(storageFolder_);
    auto links = std::make_unique<HeadlessLinkOpener>();
    // Taken before the moves below, which leave the local pointers null.
    clock_ = clock.get();
    files_ = files.get();
    sound_ = sound.get();
    storage_ = storage.get();
    links_ = links.get();
    backend.clock = std::move(clock);
    backend.files = std::move(files);
    backend.sound = std::move(sound);
    backend.storage = std::move(storage);
    backend.links = std::move(links);
    backend.device = options.device;

    platform_ = std::make_unique<Platform>(std::move(backend), std::move(library), options.seed);
    platform_->stage().setSize(options.stageWidth, options.stageHeight);
    if (options.makeCurrent) {
        previous_ = hasCurrent() ? &current() : nullptr;
        setCurrent(platform_.get());
        madeCurrent_ = true;
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    // The platform goes first, while it is still current and its storage folder still exists.
    platform_.reset();
    if (madeCurrent_) setCurrent(previous_);
    if (ownsStorageFolder_) {
        // With an error code a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(storageFolder_, ec);
    }
}

void HeadlessPlatform::pump() {
    // Timers go before loads, so a timer started by a load's callback waits for a later run.
    platform_->timers().runDue();
    files_->pump();
}

void HeadlessPlatform::advanceTo(double target) {
    // Timers run at the moments they fall due, in order, so a 100 ms interval runs ten times in
    // a second however the second is cut up.
    for (int round = 0; round < maxTimerRounds; ++round) {
        const double wait = platform_->timers().msUntilNext();
        // A timer due exactly at the target still runs. With a 100 ms interval and a target of
        // 250, the clock stops at 100 and 200, and the last 50 ms are added after the loop.
        if (wait < 0 || clock_->sinceStartMs() + wait > target) break;
        clock_->advance(wait);
        platform_->timers().runDue();
        if (round + 1 == maxTimerRounds) logError("timers keep falling due without time passing; moving on");
    }
    // If a callback has set the clock past the target, the difference is negative and advance
    // ignores it, so time doesn't turn back.
    clock_->advance(target - clock_->sinceStartMs());
    pump();
}

void HeadlessPlatform::advanceTime(double ms) {
    if (!std::isfinite(ms) || ms < 0) return;
    advanceTo(clock_->sinceStartMs() + ms);
}

void HeadlessPlatform::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const double fps = stage().frameRate();
        advanceTo(clock_->sinceStartMs() + (fps > 0 ? 1000.0 / fps : backgroundSlotMs));
        // Read again because a timer or load callback may have changed the rate during the slot;
        // if it is now 0, this slot gives no tick.
        if (stage().frameRate() > 0) {
            stage().tick();
            ++ticks_;
        }
    }
}

void HeadlessPlatform::press(double x, double y) { stage().pointerDown(x, y); }
void HeadlessPlatform::release(double x, double y) { stage().pointerUp(x, y); }
void HeadlessPlatform::move(double x, double y) { stage().pointerMove(x, y); }

void HeadlessPlatform::drag(Point from, Point to, int frames) {
    press(from.x, from.y);
    const int n = frames > 0 ? frames : 1;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // A drag from 0 to 90 in 3 frames moves to 30, 60 and 90, so the last move already lands
        // on the release point.
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        step(1);
    }
    release(to.x, to.y);
}

void HeadlessPlatform::key(KeyCode key) { stage().keyDown(key); }

void HeadlessPlatform::setDeviceInfo(const DeviceInfo& info) {
    DeviceInfo d = info;
    // A density that is zero, negative or not finite becomes 160, so no such value reaches the
    // device.
    if (!std::isfinite(d.screenDPI) || d.screenDPI <= 0) d.screenDPI = 160;
    platform_->device() = d;
}

BitmapDataPtr HeadlessPlatform::renderFrame() {
    // Rounded up to keep a partial last pixel, 320.5 giving 321, and at least 1 so that an empty
    // stage still has a bitmap.
    const int w = std::max(1, static_cast<int>(std::ceil(stage().stageWidth())));
    const int h = std::max(1, static_cast<int>(std::ceil(stage().stageHeight())));
    auto frame = std::make_shared<BitmapData>(w, h, false, 0xff000000u);
    Renderer::composeStage(stage(), *frame);
    return frame;
}

bool HeadlessPlatform::saveFramePng(const std::string& path) { return renderFrame()->savePng(path); }

}  // namespace platform

