#pragma once
// The desktop backend: a portrait SDL2 window that shows the stage, the mouse as the pointer,
// the key 0 (main row or keypad) as a key press, focus loss and minimising as deactivation,
// SDL2_mixer for sound, local files and JSON storage. `run()` is the frame loop: it sleeps
// until the next frame slot, a timer or an event (never busy-waiting), ticks the stage once per
// slot at its frame rate (none at rate 0; no catching up after a stall), runs timers and
// completed loads between ticks, and draws a frame only when the display tree changed.
//
// SDL stays inside the backend: this header is all the process sees.

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform {

struct DesktopOptions {
    std::string title = "Grill Rangers";
    // Test hooks: write the frame shown after tick `screenshotFrame` to `screenshotPath`;
    // end after tick `quitAfterFrames` (0: never). With a screenshot and no quit set, the
    // program ends right after the screenshot.
    std::string screenshotPath;
    int screenshotFrame = 0;
    int quitAfterFrames = 0;
    // The window's size in points; 0 by 0: portrait, fitted to the screen.
    int windowWidth = 0, windowHeight = 0;
    // Reads GR_SCREENSHOT, GR_SCREENSHOT_FRAMES, GR_QUIT_AFTER_FRAMES and GR_WINDOW_SIZE
    // ("<width>x<height>").
    static DesktopOptions fromEnvironment();
};

class DesktopApp {
public:
    // Opens the window and the services and makes the platform current; throws
    // std::runtime_error when no window can be opened.
    explicit DesktopApp(DesktopOptions options = {});
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    Platform& platform();
    // Runs until the window is closed (or a test hook ends it); gives the exit status.
    int run();
    // Adds the root node to the stage (an error while adding it is logged), then runs.
    int run(DisplayObjectPtr root);
    void quit();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
