/*
 * Builds a headless platform around each test and keeps the platform's log lines for queries.
 * SetUp clears the log and installs the sink before it makes the platform, so lines logged during
 * construction are caught too. The lines and the art library are static and shared by the tests of
 * one program.
 */
#include "support/HeadlessTest.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureLog(const std::string& line) {
    logLines().push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::shared_ptr<platform::ArtLibrary> HeadlessTest::artLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>();
        lib->loadFolder(platform::findAssetRoot() + "/assets/library");
        return lib;
    }();
    return library;
}

void HeadlessTest::SetUp() {
    logLines().clear();
    platform::setLogSink(&captureLog);
    platform::HeadlessOptions o = options;
    // A library set by the derived fixture wins; the shared one only fills the gap, in a copy of
    // the options.
    if (useArtLibrary && !o.library) o.library = artLibrary();
    headless_ = std::make_unique<platform::HeadlessPlatform>(std::move(o));
}

HeadlessTest::~HeadlessTest() {
    // The platform goes before the sink, so what it logs while closing is still captured.
    headless_.reset();
    platform::setLogSink(nullptr);
}

const std::vector<std::string>& HeadlessTest::platformLog() const { return logLines(); }

bool HeadlessTest::platformLogHas(const std::string& part) const {
    for (const std::string& line : logLines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string HeadlessTest::savePng(const std::string& name) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("GR_TEST_OUTPUT");
    const fs::path folder = env && *env ? fs::path(env) : fs::temp_directory_path() / "grillrangers-test-output";
    std::error_code ec;
    // A folder that cannot be made raises nothing here; the save then fails and the result is "".
    fs::create_directories(folder, ec);
    const std::string path = (folder / (name + ".png")).string();
    return headless_->saveFramePng(path) ? path : "";
}
