#pragma once
// The fixture for tests that need the platform: a headless platform, made current, with a
// fresh storage folder (removed afterwards), the clock at 1.7e12 ms since the epoch and 0 ms
// since start, the random source seeded with 1, a 320 by 480 stage and the real art library of
// assets/library (loaded once per test program).
//
// To change the settings, set `options` (and `useArtLibrary`) in a derived fixture's
// constructor; they are read by SetUp:
//
//     class EmptyLibraryTest : public HeadlessTest {
//     protected:
//         EmptyLibraryTest() { useArtLibrary = false; options.seed = 7; }
//     };
//
// Time moves only through step() and advanceTime(); see HeadlessPlatform.h for what a step does.
//
// The platform is made in SetUp and taken down by the fixture's destructor, after the members of
// a derived fixture are gone: a game object held in such a member may still reach
// platform::current() in its destructor. Make such objects in SetUp or in the test, not in a
// constructor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

class HeadlessTest : public ::testing::Test {
protected:
    platform::HeadlessOptions options;
    bool useArtLibrary = true;

    ~HeadlessTest() override;
    void SetUp() override;

    platform::HeadlessPlatform& headless() { return *headless_; }
    platform::Platform& platform() { return headless_->platform(); }
    platform::Stage& stage() { return headless_->stage(); }

    // ---- Time ----
    void step(int frames = 1) { headless_->step(frames); }
    void advanceTime(double ms) { headless_->advanceTime(ms); }
    uint64_t ticks() const { return headless_->ticks(); }

    // ---- Input, in stage pixels ----
    void press(double x, double y) { headless_->press(x, y); }
    void release(double x, double y) { headless_->release(x, y); }
    void move(double x, double y) { headless_->move(x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void drag(platform::Point from, platform::Point to, int frames = 10) { headless_->drag(from, to, frames); }
    void key(platform::KeyCode k) { headless_->key(k); }

    // ---- Records and controls ----
    platform::HeadlessSound& sound() { return headless_->sound(); }
    // The library sounds that started, in order.
    std::vector<std::string> soundsPlayed() const { return headless_->sound().played(); }
    platform::HeadlessLinkOpener& links() { return headless_->links(); }
    platform::HeadlessFiles& files() { return headless_->files(); }
    platform::HeadlessStorage& storage() { return headless_->storage(); }
    // The platform's own log lines ("[platform] error: ...") since SetUp.
    const std::vector<std::string>& platformLog() const;
    bool platformLogHas(const std::string& part) const;

    // Saves the current frame as <name>.png in the test output folder (GR_TEST_OUTPUT, else
    // <temp>/grillrangers-test-output) and gives the file's path ("" on failure).
    std::string savePng(const std::string& name);

    // The real art library, loaded once.
    static std::shared_ptr<platform::ArtLibrary> artLibrary();

private:
    std::unique_ptr<platform::HeadlessPlatform> headless_;
};
