/*
 * Runs the stage in an SDL2 window. Construction opens the window while another thread reads the
 * art library, then builds the services and makes the platform current. The loop in run sleeps
 * until something is due, handles events, runs timers and loads, ticks the stage when its slot has
 * come, and redraws after a change. Frames are composed into one bitmap in memory, then copied to
 * the window surface or, where there is none, to a streaming texture. Pointer positions and stage
 * size both depend on the fitted area, which has to be worked out again whenever the window's size
 * changes.
 */
#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/FileStorage.h"
#include "platform/LocalFiles.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/sdl/DesktopLinkOpener.h"
#include "platform/sdl/SdlSound.h"

namespace platform {

namespace {

// The desktop has no real screen density for a phone-sized layout; a phone's is assumed.
constexpr double desktopDpi = 160;
// The longest sleep while nothing at all is due (frame rate 0, no timers).
constexpr int idleWaitMs = 500;

// nowMs follows the system clock, which can jump when the time is set; sinceStartMs uses the
// steady clock from this object's construction, which is why the loop times its slots by it. Both
// count whole microseconds and divide by 1000, so fractions of a millisecond are kept.
class DesktopClock : public Clock {
public:
    double nowMs() const override {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
    }
    double sinceStartMs() const override {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<microseconds>(steady_clock::now() - start_).count()) / 1000.0;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Gives 0 for a variable that is unset, empty, not a whole decimal number, or not positive ("12x"
// and "-3" both give 0), so callers can read 0 as "not set". The upper bound keeps the cast to int
// in range.
int envInt(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == 0 && n > 0 && n < 1000000000) ? static_cast<int>(n) : 0;
}

KeyCode keyCodeOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_0: return KeyCode::Digit0;
        case SDLK_KP_0: return KeyCode::Numpad0;
        case SDLK_ESCAPE: return KeyCode::Escape;
        default: return KeyCode::Other;
    }
}

// A 2:3 portrait window as large as fits in nine tenths of the usable screen.
void portraitSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1024, 768};
    // On 1024 by 768 this gives 460 by 691. On 600 by 1000 the height of 900 asks for a width of
    // 600, over the limit of 540, so the width leads instead: 540 by 810.
    h = static_cast<int>(usable.h * 0.9);
    w = h * 2 / 3;
    if (w > usable.w * 0.9) {
        w = static_cast<int>(usable.w * 0.9);
        h = w * 3 / 2;
    }
    // The same floor as the minimum size set on the window.
    w = std::max(w, 160);
    h = std::max(h, 240);
}

}  // namespace

DesktopOptions DesktopOptions::fromEnvironment() {
    DesktopOptions o;
    if (const char* shot = std::getenv("GR_SCREENSHOT"); shot && *shot) {
        o.screenshotPath = shot;
        // A missing or bad frame number reads as 0 and is raised to 1, so a path alone captures
        // the first tick.
        o.screenshotFrame = std::max(1, envInt("GR_SCREENSHOT_FRAMES"));
    }
    o.quitAfterFrames = envInt("GR_QUIT_AFTER_FRAMES");
    if (const char* size = std::getenv("GR_WINDOW_SIZE"); size && *size) {
        int w = 0, h = 0;
        char rest = 0;
        // The extra %c catches trailing text: "800x600" converts two items and passes, "800x600px"
        // converts three and is refused.
        if (std::sscanf(size, "%dx%d%c", &w, &h, &rest) == 2 && w >= 160 && h >= 240 && w <= 16384 && h <= 16384) {
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            logError(std::string("GR_WINDOW_SIZE is not <width>x<height>: ") + size);
        }
    }
    return o;
}

struct DesktopApp::Impl {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    // The frame goes to the window's own surface, which sends the X server only the rectangles
    // that changed; where the window has no surface, through a renderer and a streaming texture.
    SDL_Surface* surface = nullptr;
    // Decided once in the constructor. If the surface is null later, drawing does not switch to
    // the renderer, because none was made.
    bool surfaceMode = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    // Where the stage stands in the window's pixels (the rest shows bars).
    StageArea area;
    std::vector<Rect> changed;
    // The areas handed to SDL in surface pixels, that is, with the offset of the bars added.
    std::vector<SDL_Rect> rects;
    bool pressInside = false;

    std::unique_ptr<Platform> platform;
    // These three point at services whose ownership moves into the platform during construction;
    // they must not be used once the platform is reset.
    LocalFiles* files = nullptr;
    DesktopLinkOpener* links = nullptr;
    SdlSound* audio = nullptr;
    bool audioOpened = false;
    BitmapDataPtr frame;

    bool running = true;
    bool focused = true;
    bool minimised = false;
    // Asks for a compose and a whole redraw on the next pass; it is also set when the renderer
    // loses its texture.
    bool sizeChanged = true;
    uint64_t shownRevision = 0;
    bool shownOnce = false;
    uint64_t ticks = 0;
    uint64_t framesDrawn = 0;
    double lastTick = 0;
    // Starts below any real rate, so the first pass of the loop always treats the rate as new and
    // sets nextTick.
    double lastFps = -1;
    double nextTick = 0;

    explicit Impl(DesktopOptions o);
    ~Impl();
    Stage& stage() { return platform->stage(); }
    void drawableSize(int& w, int& h) const;
    void fitStage();
    bool stagePoint(int wx, int wy, double& x, double& y) const;
    void handle(const SDL_Event& ev);
    void updateActivation();
    void resized();
    void composeAndPresent();
    // Shows the frame: only the changed rectangles (`changed` in stage pixels), or all of it.
    void present(bool whole);
    bool presentSurface(bool whole);
    void presentTexture();
    void afterTick();
    int run();
};

DesktopApp::Impl::Impl(DesktopOptions o) : options(std::move(o)) {
    const auto began = std::chrono::steady_clock::now();
    // Logs the time since the previous call and since the start of construction; each call moves
    // `last` forward.
    auto lap = [began, last = began](const char* what) mutable {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        const double total = std::chrono::duration<double, std::milli>(now - began).count();
        last = now;
        char line[128];
        std::snprintf(line, sizeof line, "start-up: %s %.1f ms (%.1f ms in all)", what, ms, total);
        logInfo(line);
    };
    // The art library is read while the window opens.
    const std::string root = findAssetRoot();
    // The thread works on its own copy of root and touches no member. If the constructor throws
    // before get(), the future's destructor still waits for the thread to end. When nothing could
    // be read, the library is returned all the same, after the error is logged.
    std::future<std::shared_ptr<ArtLibrary>> libraryLoad = std::async(std::launch::async, [root] {
        auto library = std::make_shared<ArtLibrary>();
        if (!library->loadFolder(root + "/assets/library"))
            logError("no art library could be read from " + root + "/assets/library");
        return library;
    });
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window surface stays in plain memory sent to the server as it is, rather than going
    // through a GL texture (software GL where there is no GPU).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    int w = options.windowWidth, h = options.windowHeight;
    if (w <= 0 || h <= 0) portraitSize(w, h);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        // The destructor does not run when a constructor throws, so SDL is shut down here; the
        // error text is copied first because later SDL calls may replace it.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + why);
    }
    SDL_SetWindowMinimumSize(window, 160, 240);
    // SDL does not allow a window surface and a renderer on the same window, so the renderer is
    // made only when this fails.
    surface = SDL_GetWindowSurface(window);
    surfaceMode = surface != nullptr;
    if (!surfaceMode) {
        logInfo(std::string("no window surface (") + SDL_GetError() + "); drawing through a renderer");
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            const std::string why = SDL_GetError();
            SDL_DestroyWindow(window);
            SDL_Quit();
            throw std::runtime_error("cannot draw into the window: " + why);
        }
    }

    lap("window");
    std::shared_ptr<ArtLibrary> library = libraryLoad.get();
    lap("art library (read while the window opened)");
    Backend backend;
    backend.clock = std::make_unique<DesktopClock>();
    auto localFiles = std::make_unique<LocalFiles>(root);
    // A finished web fetch wakes the loop with an event of its own, so it is collected at once.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    localFiles->enableWebImages([wakeEvent] {
        // SDL_RegisterEvents gives this value when no event number is left. The loop is then not
        // woken, and the fetch waits for its next pass, at most idleWaitMs away.
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    // The audio device opens after the first frame is shown (opening it can take a tenth of
    // a second); nothing plays before.
    auto sound = std::make_unique<SdlSound>(library, *localFiles);
    audio = sound.get();
    auto opener = std::make_unique<DesktopLinkOpener>();
    files = localFiles.get();
    links = opener.get();
    backend.files = std::move(localFiles);
    backend.sound = std::move(sound);
    backend.storage = std::make_unique<FileStorage>(defaultStorageFolder());
    backend.links = std::move(opener);
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    area = fitStageArea(dw, dh);
    // The device reports the fitted stage area, without the bars, and the stage gets the same size
    // below; resized() keeps the two in step.
    backend.device.screenResolutionX = area.width;
    backend.device.screenResolutionY = area.height;
    backend.device.screenDPI = desktopDpi;
    backend.device.touchSupported = SDL_GetNumTouchDevices() > 0;

    std::random_device entropy;
    // The clock is mixed in so that runs differ even where random_device yields a fixed sequence,
    // which the standard permits.
    const uint64_t seed = (static_cast<uint64_t>(entropy()) << 32) ^ entropy() ^
                          static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    platform = std::make_unique<Platform>(std::move(backend), std::move(library), seed);
    setCurrent(platform.get());
    stage().setSize(area.width, area.height);
    lap("services");
}

DesktopApp::Impl::~Impl() {
    platform.reset();  // the game goes first, while the services it calls on the way out exist
    // Cleared only after the reset, so code that runs during teardown still finds a current
    // platform.
    setCurrent(nullptr);
    // Children go before their owners: destroying the renderer would free its textures, and the
    // renderer draws into the window.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

// Asks the surface or the renderer first, then the window's size in pixels, then its size in
// points; each later source is used only when the one before left a side at zero or less.
void DesktopApp::Impl::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (surfaceMode) {
        if (surface) w = surface->w, h = surface->h;
    } else if (renderer) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    if (w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
}

void DesktopApp::Impl::fitStage() {
    int w = 0, h = 0;
    drawableSize(w, h);
    area = fitStageArea(w, h);
}

void DesktopApp::Impl::resized() {
    // Has to come before fitStage, which reads the size from this surface.
    if (surfaceMode) surface = SDL_GetWindowSurface(window);  // the old one is gone
    fitStage();
    platform->device().screenResolutionX = area.width;
    platform->device().screenResolutionY = area.height;
    guarded("resize", [&] { stage().setSize(area.width, area.height); });
    sizeChanged = true;
}

// Mouse positions come in window points; the stage is in drawable pixels, offset by the bars.
bool DesktopApp::Impl::stagePoint(int wx, int wy, double& x, double& y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    drawableSize(dw, dh);
    // With a window 400 points wide over 800 pixels, sx is 2; if the stage starts at pixel 50, a
    // mouse at 100 lands at stage x 150.
    const double sx = ww > 0 ? static_cast<double>(dw) / ww : 1;
    const double sy = wh > 0 ? static_cast<double>(dh) / wh : 1;
    x = wx * sx - area.x;
    y = wy * sy - area.y;
    // x and y are filled in even when the point is outside, and a drag that leaves the stage
    // relies on that.
    return x >= 0 && y >= 0 && x < area.width && y < area.height;
}

void DesktopApp::Impl::updateActivation() {
    // Focus and minimising are joined into one wish and compared with the stage's own state, so
    // minimising a window that has already lost focus does not deactivate it twice.
    const bool want = focused && !minimised;
    if (want == stage().active()) return;
    guarded(want ? "activate" : "deactivate", [&] { want ? stage().activate() : stage().deactivate(); });
}

void DesktopApp::Impl::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; updateActivation(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; updateActivation(); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; updateActivation(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; updateActivation(); break;
                // Shows the last composed frame again without composing; before the first frame
                // present() does nothing.
                case SDL_WINDOWEVENT_EXPOSED: present(true); break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A press on the bars beside the stage is ignored, and so is what follows it until
            // the release; a press on the stage is followed wherever the mouse goes.
            double x = 0, y = 0;
            if (ev.type == SDL_MOUSEMOTION) {
                const bool inside = stagePoint(ev.motion.x, ev.motion.y, x, y);
                if (inside || pressInside) guarded("pointer move", [&] { stage().pointerMove(x, y); });
            } else if (ev.button.button == SDL_BUTTON_LEFT) {
                const bool inside = stagePoint(ev.button.x, ev.button.y, x, y);
                if (ev.type == SDL_MOUSEBUTTONDOWN) {
                    pressInside = inside;
                    if (inside) guarded("pointer down", [&] { stage().pointerDown(x, y); });
                } else if (pressInside) {
                    pressInside = false;
                    guarded("pointer up", [&] { stage().pointerUp(x, y); });
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Repeats from a held key are dropped, so one press gives one keyDown.
            if (!ev.key.repeat) guarded("key", [&] { stage().keyDown(keyCodeOf(ev.key.keysym.sym)); });
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture or its contents are lost on a reset. Dropping it makes presentTexture
            // build a new one, and sizeChanged makes the loop draw the whole frame into it.
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
            sizeChanged = true;
            break;
        default: break;
    }
}

void DesktopApp::Impl::composeAndPresent() {
    // Rounded up so a fractional edge still gets a pixel, and at least 1 so the bitmap is not
    // empty.
    const int w = std::max(1, static_cast<int>(std::ceil(stage().stageWidth())));
    const int h = std::max(1, static_cast<int>(std::ceil(stage().stageHeight())));
    if (!frame || frame->width() != w || frame->height() != h) frame = std::make_shared<BitmapData>(w, h, false, 0xff000000u);
    guarded("drawing a frame", [&] { Renderer::composeStage(stage(), *frame, &changed); });
    // Read after composing, so a change of revision made during composing counts as shown and does
    // not cause another redraw by itself.
    shownRevision = displayRevision();
    const bool first = !shownOnce;
    const bool whole = sizeChanged || first;
    shownOnce = true;
    sizeChanged = false;
    // The revision can move without altering a pixel; such a pass is neither shown nor counted in
    // framesDrawn. A new size or the first frame goes on regardless, since the window itself needs
    // filling.
    if (!whole && changed.empty()) return;  // nothing to show
    ++framesDrawn;
    present(whole);
    if (first) {
        char line[96];
        std::snprintf(line, sizeof line, "first frame shown at %.1f, %.1f ms after the window opened",
                      DesktopClock().nowMs(), platform->clock().sinceStartMs());
        logInfo(line);
    }
}

void DesktopApp::Impl::present(bool whole) {
    if (!frame) return;
    if (!surfaceMode) {
        presentTexture();
        return;
    }
    // A surface that went stale (a resize not yet seen) is fetched again and filled whole.
    if (!presentSurface(whole)) {
        surface = SDL_GetWindowSurface(window);
        if (surface && !presentSurface(true)) logError(std::string("cannot show the frame: ") + SDL_GetError());
    }
}

// Returns false when there is no surface, the frame cannot be wrapped, or SDL refuses the update;
// present() then fetches the surface again and retries once with the whole frame.
bool DesktopApp::Impl::presentSurface(bool whole) {
    if (!surface) return false;
    const int fw = frame->width(), fh = frame->height();
    // The stage's place in this surface (the size may have moved on since the last fit).
    const StageArea at = fitStageArea(surface->w, surface->h);
    if (at.width != fw || at.height != fh) {
        whole = true;  // a frame of another size waits for the resize; show it cut to fit
    }
    // These rectangles tell SDL which parts to send to the screen, so they must cover everything
    // that is drawn below.
    rects.clear();
    if (whole) {
        rects.push_back({0, 0, surface->w, surface->h});
    } else {
        for (const Rect& r : changed) rects.push_back({at.x + int(r.x), at.y + int(r.y), int(r.width), int(r.height)});
    }
    // Wraps the frame's own memory without copying it, so the frame must stay alive until the
    // wrapper is freed; freeing it leaves the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame->data(), fw, fh, 32, frame->stride(),
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    // Copies pixels as they are, with no alpha blending against what the surface held before.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (whole) {
        // Blackens the bars and whatever an earlier stage position left behind. The partial path
        // leaves them untouched.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect to{at.x, at.y, fw, fh};
        SDL_BlitSurface(source, nullptr, surface, &to);
    } else {
        for (const Rect& r : changed) {
            SDL_Rect from{int(r.x), int(r.y), int(r.width), int(r.height)};
            SDL_Rect to{at.x + from.x, at.y + from.y, from.w, from.h};
            SDL_BlitSurface(source, &from, surface, &to);
        }
    }
    SDL_FreeSurface(source);
    return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

// Always redraws everything: SDL does not promise that the back buffer keeps its contents after a
// present, so changed rectangles alone would not be enough.
void DesktopApp::Impl::presentTexture() {
    const int w = frame->width(), h = frame->height();
    if (!texture || textureW != w || textureH != h) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW = w;
        textureH = h;
        // The texture stays null here, so the next present tries to make it again.
        if (!texture) {
            logError(std::string("cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(texture, nullptr, frame->data(), frame->stride());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect to{area.x, area.y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);
}

void DesktopApp::Impl::afterTick() {
    // Counts ticks, not drawn frames. With a screenshot at 10 and no quit set, the loop ends after
    // tick 10; with quit at 20 it goes on to 20; with quit at 5 it ends before the screenshot is
    // taken.
    if (options.screenshotFrame > 0 && ticks == static_cast<uint64_t>(options.screenshotFrame)) {
        composeAndPresent();
        if (frame && frame->savePng(options.screenshotPath)) {
            logInfo("frame " + std::to_string(ticks) + " written to " + options.screenshotPath);
        } else {
            logError("cannot write the frame to " + options.screenshotPath);
        }
        if (options.quitAfterFrames == 0) running = false;
    }
    if (options.quitAfterFrames > 0 && ticks >= static_cast<uint64_t>(options.quitAfterFrames)) running = false;
}

int DesktopApp::Impl::run() {
    Timers& timers = platform->timers();
    Clock& clock = platform->clock();
    nextTick = clock.sinceStartMs();
    while (running) {
        const double fps = stage().frameRate();
        double now = clock.sinceStartMs();
        if (fps != lastFps) {
            // A new rate takes effect from the last tick, not from the old rate's next slot.
            nextTick = fps > 0 ? std::max(now, lastTick + 1000.0 / fps) : 0;
            // On the first pass, or when leaving rate 0, there is no earlier slot to keep to, so
            // the tick is due at once.
            if (lastFps <= 0 && fps > 0) nextTick = now;
            lastFps = fps;
        }

        double wait = fps > 0 ? nextTick - now : idleWaitMs;
        const double timer = timers.msUntilNext();
        // A negative value sets no limit: no timer is waiting.
        if (timer >= 0) wait = std::min(wait, timer);
        if (files->hasQueued() || sizeChanged) wait = 0;

        SDL_Event ev;
        // Rounded up, so 3.2 ms sleeps 4; rounded down, the loop would wake early and spin on zero
        // waits until the slot. The clamp turns an overdue slot into no wait and caps long ones,
        // after which the loop simply goes round again.
        const int waitMs = static_cast<int>(std::ceil(std::clamp(wait, 0.0, static_cast<double>(idleWaitMs))));
        // Sleeps only for the first event; the rest of the queue is then drained, so the coming
        // tick sees all input received so far.
        if (waitMs > 0 ? SDL_WaitEventTimeout(&ev, waitMs) : SDL_PollEvent(&ev)) {
            handle(ev);
            while (running && SDL_PollEvent(&ev)) handle(ev);
        }
        if (!running) break;

        // Timers and loads run before the tick, so the frame already sees their results.
        guarded("timers", [&] { timers.runDue(); });
        guarded("loads", [&] { files->pump(); });
        links->reap();

        // Time and rate are read again because the handlers above may have taken a while or
        // changed the rate. A changed rate skips the tick, and the next pass works out a new slot
        // for it.
        now = clock.sinceStartMs();
        const double rate = stage().frameRate();
        bool ticked = false;
        if (rate > 0 && rate == lastFps && now >= nextTick) {
            guarded("frame", [&] { stage().tick(); });
            ++ticks;
            ticked = true;
            lastTick = now;
            // Steps from the slot rather than from now, so small delays do not add up: at 50
            // frames a second, a slot at 100 ticked at 103 is followed by 120. Ticked at 130, the
            // slot at 120 has passed too, so the next is 150.
            nextTick += 1000.0 / rate;
            if (nextTick <= now) nextTick = now + 1000.0 / rate;  // late: no catching up
        }
        if (sizeChanged || !shownOnce || displayRevision() != shownRevision) composeAndPresent();
        if (shownOnce && !audioOpened) {
            // Set before opening, so the device is tried only once.
            audioOpened = true;
            if (audio) audio->open();
        }
        // Comes after drawing, so the last tick's changes are shown before a test hook ends the
        // loop.
        if (ticked) afterTick();
    }
    logInfo(std::to_string(ticks) + " ticks, " + std::to_string(framesDrawn) + " frames drawn");
    return 0;
}

DesktopApp::DesktopApp(DesktopOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
DesktopApp::~DesktopApp() = default;
Platform& DesktopApp::platform() { return *impl_->platform; }
int DesktopApp::run() { return impl_->run(); }
int DesktopApp::run(DisplayObjectPtr root) {
    guarded("adding the root node", [&] { impl_->stage().addChild(std::move(root)); });
    return impl_->run();
}
// Only clears the flag. Called from within a tick, the rest of that pass still runs, drawing
// included; called before run(), it makes run() return without a tick, as nothing sets the flag
// again.
void DesktopApp::quit() { impl_->running = false; }

}  // namespace platform
