#pragma once
// The fixture of the profile's tests: the headless platform with its real file storage in a
// fresh folder, the clock at a late-2024 moment (above 2^32 ms), a seeded random source, and
// helpers to read and replace what the profile's file holds and to count its flushes.

#include <string>

#include "platform/FileStorage.h"
#include "support/HeadlessTest.h"

namespace bunyard::test {

class ProfileTest : public HeadlessTest {
protected:
    static constexpr double kStartMs = 1735300000123;

    ProfileTest() {
        useArtLibrary = false;
        options.epochMs = kStartMs;
        options.seed = 1234;
    }

    double now() { return headless().clock().nowMs(); }
    void setNow(double ms) { headless().clock().set(ms, headless().clock().sinceStartMs()); }

    // The profile as its file holds it, read through a storage of its own.
    platform::ValueMap stored() {
        platform::FileStorage disk(headless().storageFolder());
        return disk.getLocal("grillrangers", "/")->data;
    }

    // Replaces the profile's file with this map.
    void store(const platform::ValueMap& data) {
        platform::FileStorage disk(headless().storageFolder());
        auto so = disk.getLocal("grillrangers", "/");
        so->data = data;
        so->flush();
    }

    std::string profileFile() { return headless().storageFolder() + "/grillrangers.json"; }

    size_t flushCount() { return storage().flushes().size(); }
    void queueFlush(platform::FlushOutcome outcome) { storage().queueFlushOutcome(outcome); }
};

}  // namespace bunyard::test
