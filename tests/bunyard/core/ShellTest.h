#pragma once
// A headless fixture for the application shell: a small art library of its own (the wipe, the
// overlays, the exit sheet and the start-up sounds, so that tests do not hang on the shipped
// art), the game's log lines captured, and helpers that make a bare hub (layers and frame loop,
// no start-up) or start the whole game through the entry object.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "bunyard/core/GameModule.h"
#include "bunyard/events/GameControls.h"
#include "support/HeadlessTest.h"
#include "support/LogCapture.h"

class ShellTest : public HeadlessTest {
protected:
    // Frames of the wipe clip in the test library.
    static constexpr int WIPE_FRAMES = 24;

    ShellTest() {
        useArtLibrary = false;
        options.library = shellLibrary();
    }

    void TearDown() override {
        if (entry) entry->removeFromParent();
        if (hub) hub->removeFromParent();
        entry.reset();
        hub.reset();
        step(1);  // lets deferred releases go while the platform still exists
        HeadlessTest::TearDown();
    }

    static std::shared_ptr<platform::ArtLibrary> shellLibrary();

    // A hub with its three layers and the frame loop, but no start-up.
    bunyard::GameModule& bareHub();
    // The same with a fresh profile and a data manager.
    bunyard::GameModule& bareHubWithData();
    // The whole start-up: the entry object on the stage makes and starts the hub.
    bunyard::GameModule& startGame();

    // Serves a small valid level file and tile sheets for every location.
    void serveGameFiles(const std::string& levelsXml = minimalLevels());
    static std::string minimalLevels();
    static std::string svg(double width, double height);

    // Log lines whose text (after the time code and prefix) is exactly `text`, in order.
    int count(const std::string& text) const;
    bool logged(const std::string& text) const { return count(text) > 0; }
    bool loggedPart(const std::string& part) const;
    // The texts of the lines, without time code and frame prefix.
    std::vector<std::string> texts() const;

    LogCapture capture;
    std::vector<std::string>& lines = capture.lines;
    std::shared_ptr<Main> entry;
    std::shared_ptr<bunyard::GameModule> hub;
};
