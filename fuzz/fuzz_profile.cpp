// The stored profile: any bytes in the profile's file are loaded, repaired and saved by the real
// profile over the real file storage. A file that does not read is moved aside; whatever loads,
// the write that follows succeeds and stores a file that reads back, and loading that file and
// saving it again changes nothing (the repair is done in one load).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "bunyard/data/UserData.h"
#include "platform/FileStorage.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A platform with nothing but the desktop's file storage (the headless one records every flush,
// which would grow with every input).
struct Storage {
    std::string folder = fuzzing::scratchFolder("profile");
    std::unique_ptr<platform::Platform> platform;
    Storage() {
        fuzzing::quietLogs();
        platform::Backend backend;
        backend.storage = std::make_unique<platform::FileStorage>(folder);
        platform = std::make_unique<platform::Platform>(std::move(backend), std::make_shared<platform::ArtLibrary>(), 1);
        platform::setCurrent(platform.get());
    }
};

Storage& storage() {
    static Storage s;
    return s;
}

// Loads the stored profile, then saves it; the saved file's text.
std::string loadAndSave(const std::string& file) {
    bunyard::UserData user(nullptr);
    user.loadData();
    user.saveData();
    if (user.wantsSaveWarning()) std::abort();  // every loaded profile can be stored
    return readAll(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = storage().folder;
    const std::string file = folder + "/grillrangers.json";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string first = loadAndSave(file);
    platform::ValueMap stored;
    if (!platform::decodeStorage(first, stored)) std::abort();
    const std::string second = loadAndSave(file);
    if (second != first) std::abort();
    return 0;
}
