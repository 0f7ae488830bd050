#pragma once
// What the fuzz targets share: quiet logs (a fuzzed document makes the game log a line for every
// flaw it repairs, which would drown the fuzzer's own output) and a scratch folder on a memory
// file system where there is one.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "tarnwick/api/utils/Tracer.h"

namespace fuzzing {

inline void quietLogs() {
    if (std::getenv("GR_FUZZ_LOG")) return;  // set to see the game's lines
    tarnwick::Tracer::setSink([](const std::string&) {});
    platform::setLogSink([](const std::string&) {});
}

// A fresh folder of this process, under /dev/shm when it exists (saves sync every write).
inline std::string scratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder = base / ("grillrangers-fuzz-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder.string();
}

}  // namespace fuzzing
