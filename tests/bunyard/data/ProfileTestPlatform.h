#pragma once
// A platform for the profile's tests: a clock the test sets, a seeded random source and a local
// storage whose flushes follow a script (written, pending, failing), so that every outcome of a
// save can be driven and what was written can be read back.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace bunyard::test {

class FakeClock : public platform::Clock {
public:
    double now = 1735300000123;  // late 2024, above 2^32 ms
    double sinceStart = 0;
    double nowMs() const override { return now; }
    double sinceStartMs() const override { return sinceStart; }
};

class ScriptedSharedObject : public platform::SharedObject {
public:
    enum class Outcome { Flushed, Pending, Fail };

    // Outcomes of the next flushes, in order; once empty every flush is written.
    std::deque<Outcome> script;
    int flushes = 0;
    int lastMinDiskSpace = -1;
    // The map as the last written flush left it.
    platform::ValueMap written;

    platform::FlushStatus flush(int minDiskSpace) override {
        ++flushSerial_;
        ++flushes;
        lastMinDiskSpace = minDiskSpace;
        Outcome o = script.empty() ? Outcome::Flushed : script.front();
        if (!script.empty()) script.pop_front();
        if (o == Outcome::Fail) throw platform::StorageError("disk full");
        if (o == Outcome::Pending) return platform::FlushStatus::Pending;
        written = data;
        return platform::FlushStatus::Flushed;
    }

    // Ends a pending flush (the newest when no serial is given) with the player's answer.
    void answerPending(bool granted, uint64_t flushId = 0) {
        platform::StorageStatusEvent e;
        e.success = granted;
        e.flushId = flushId ? flushId : lastFlushId();
        if (granted) written = data;
        dispatchEvent(e);
    }
};

class ScriptedStorage : public platform::StorageService {
public:
    bool failOpen = false;
    int opens = 0;
    std::map<std::string, std::shared_ptr<ScriptedSharedObject>> objects;

    std::shared_ptr<platform::SharedObject> getLocal(const std::string& name, const std::string& path) override {
        ++opens;
        if (failOpen) throw platform::StorageError("storage is switched off");
        auto& o = objects[path + name];
        if (!o) o = std::make_shared<ScriptedSharedObject>();
        return o;
    }

    // The profile's storage object, made empty if none was opened yet.
    ScriptedSharedObject& profile() {
        auto& o = objects["/grillrangers"];
        if (!o) o = std::make_shared<ScriptedSharedObject>();
        return *o;
    }
};

class ProfileTestPlatform {
public:
    explicit ProfileTestPlatform(uint64_t seed = 1) {
        platform::Backend backend;
        auto c = std::make_unique<FakeClock>();
        auto s = std::make_unique<ScriptedStorage>();
        clock = c.get();
        storage = s.get();
        backend.clock = std::move(c);
        backend.storage = std::move(s);
        platform_ = std::make_unique<platform::Platform>(std::move(backend), nullptr, seed);
        platform::setCurrent(platform_.get());
    }
    ~ProfileTestPlatform() { platform::setCurrent(nullptr); }
    ProfileTestPlatform(const ProfileTestPlatform&) = delete;
    ProfileTestPlatform& operator=(const ProfileTestPlatform&) = delete;

    platform::Platform& get() { return *platform_; }
    FakeClock* clock = nullptr;
    ScriptedStorage* storage = nullptr;

private:
    std::unique_ptr<platform::Platform> platform_;
};

}  // namespace bunyard::test
