#pragma once
// The fixture of the profile's tests: the headless platform with its real file storage in a
// fresh folder, the clock at a late-2024 moment (above 2^32 ms), a seeded random source, and
// helpers to read and replace what the profile's file holds and to count its flushes.

#include <fstream>
#include <sstream>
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

    // The profile as its file holds it (empty when there is none or it does not read). The
    // file is read directly: a second storage service would find the folder locked.
    platform::ValueMap stored() {
        std::ifstream in(profileFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        platform::ValueMap data;
        if (!platform::decodeStorage(text.str(), data)) data.clear();
        return data;
    }

    // Replaces the profile's file with this map.
    void store(const platform::ValueMap& data) {
        std::ofstream out(profileFile(), std::ios::binary | std::ios::trunc);
        out << platform::encodeStorage(data);
    }

    std::string profileFile() { return headless().storageFolder() + "/grillrangers.json"; }

    size_t flushCount() { return storage().flushes().size(); }
    void queueFlush(platform::FlushOutcome outcome) { storage().queueFlushOutcome(outcome); }
};

}  // namespace bunyard::test
