/*
 * Tests file loading through HeadlessFiles against a temporary folder, along with the search for
 * the asset root. A load call only queues work; its callback runs from pump(), or from
 * completeWaiting() and failWaiting() for loads held back by a rule. Each test therefore starts
 * loads, pumps, and then checks what the callbacks recorded. Refusals and failures take the same
 * delayed path as successes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/ArtFile.h"
#include "platform/LocalFiles.h"
#include "platform/headless/HeadlessFiles.h"

namespace {

namespace fs = std::filesystem;
using platform::LoadError;
using platform::LocalFiles;

// Gives each test its own folder on disk and a fresh loader rooted there, so rules, queued loads
// and log entries do not carry over between tests.
class FilesTest : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<platform::HeadlessFiles> files;
    // Holds one entry per callback from text(), in the order they ran: path=content on success,
    // path!code on failure, with " security" added for refused access.
    std::vector<std::string> log;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "data");
        fs::create_directories(root / "assets" / "tilesets");
        write("data/levels.xml", "<response/>");
        write("data/other.txt", "other");
        write("assets/tilesets/sheet.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="#f00"/></svg>)");
        write("assets/tilesets/broken.svg", "<svg this is not");
        files = std::make_unique<platform::HeadlessFiles>(root.string());
    }
    void TearDown() override {
        files.reset();
        // The error_code form keeps a failed cleanup from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    // Starts a text load whose outcome goes to log, and returns its id so that a test can cancel
    // it. The callbacks copy the path because they run after this call has returned.
    platform::LoadId text(const std::string& path) {
        return files->loadText(
            path, [this, path](const std::string& t) { log.push_back(path + "=" + t); },
            [this, path](const LoadError& e) {
                log.push_back(path + "!" + std::to_string(e.code) + (e.security ? " security" : ""));
            });
    }
};

TEST_F(FilesTest, PathsOutsideTheRootAreRefusedAsAccessErrorsLater) {
    // The last entry gives its length of 8 because a plain literal would end at the zero byte
    // inside it. "data/.." is refused although it leads back to the root itself.
    const std::vector<std::string> refused = {
        "", "/etc/passwd", "../secret", "data/../../secret", "data/..", "..", "data\\levels.xml", std::string("data/x\0y", 8),
    };
    for (const std::string& p : refused) {
        EXPECT_EQ(files->resolve(p), "") << p;
        text(p);
    }
    EXPECT_TRUE(log.empty());  // never inside the call
    files->pump();
    ASSERT_EQ(log.size(), refused.size());
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(log[i], refused[i] + "!" + std::to_string(LocalFiles::ACCESS_REFUSED) + " security");
    }
    // Two dots count only as a whole path part, so b..c and ..hidden pass. resolve joins the text
    // as it stands, keeping "./", and does not ask whether the file exists.
    for (const std::string p : {"data/levels.xml", "a/b..c", "..hidden", "./data/levels.xml"}) {
        EXPECT_EQ(files->resolve(p), root.string() + "/" + p);
    }
}

TEST_F(FilesTest, LoadsCompleteInOrderAtThePump) {
    text("data/levels.xml");
    text("data/missing.xml");
    text("data");  // a folder is no file
    files->loadText("data/other.txt", [this](const std::string& t) {
        log.push_back("other=" + t);
        text("data/levels.xml");  // started by a callback: waits for the next pump
    }, nullptr);
    // The callback's own load is not queued yet; it joins when the pump below delivers other.txt.
    EXPECT_TRUE(files->hasQueued());
    files->pump();
    EXPECT_EQ(log, (std::vector<std::string>{"data/levels.xml=<response/>", "data/missing.xml!2032", "data!2032",
                                             "other=other"}));
    files->pump();
    EXPECT_EQ(log.back(), "data/levels.xml=<response/>");
    EXPECT_FALSE(files->hasQueued());
}

TEST_F(FilesTest, MissingFileErrorNamesThePathAndTheReason) {
    LoadError error;
    files->loadText("data/nothing.xml", nullptr, [&](const LoadError& e) { error = e; });
    files->pump();
    EXPECT_EQ(error.code, LocalFiles::READ_ERROR);
    EXPECT_FALSE(error.security);
    EXPECT_NE(error.text.find("data/nothing.xml"), std::string::npos);
    // This is the system's own wording for a missing file, so the error carries the reason as well
    // as the path.
    EXPECT_NE(error.text.find("No such file"), std::string::npos);
}

TEST_F(FilesTest, CancelledLoadsNeverCallBack) {
    const platform::LoadId first = text("data/levels.xml");
    files->cancel(first);
    // The callback reads this by reference when it runs, by which time the real id has been
    // stored.
    platform::LoadId later = 0;
    files->loadText("data/other.txt", [&](const std::string&) {
        log.push_back("other");
        files->cancel(later);  // due in this same pump
    }, nullptr);
    later = text("data/levels.xml");
    files->cancel(12345);  // unknown: ignored
    files->pump();
    // A second pump shows that the cancelled loads were dropped and not just put off.
    files->pump();
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(FilesTest, AThrowingCallbackDoesNotStopThePump) {
    files->loadText("data/other.txt", [](const std::string&) { throw std::runtime_error("handler failed"); }, nullptr);
    text("data/levels.xml");
    // The exception ends with the callback that threw it, and the load queued behind it is still
    // delivered.
    EXPECT_NO_THROW(files->pump());
    EXPECT_EQ(log, std::vector<std::string>{"data/levels.xml=<response/>"});
}

TEST_F(FilesTest, ArtFilesParseOrFailAsBadContent) {
    std::shared_ptr<platform::ArtFile> art;
    std::vector<int> errors;
    auto onError = [&](const LoadError& e) { errors.push_back(e.code); };
    files->loadArt("assets/tilesets/sheet.svg", [&](std::shared_ptr<platform::ArtFile> a) { art = std::move(a); }, onError);
    files->loadArt("assets/tilesets/broken.svg", nullptr, onError);
    files->loadArt("assets/tilesets/none.svg", nullptr, onError);
    files->pump();
    ASSERT_TRUE(art);
    EXPECT_EQ(art->width(), 40);
    EXPECT_EQ(art->height(), 30);
    // The broken file can be read but not parsed, and the other is not there at all, so they give
    // different codes, in the order of the requests.
    EXPECT_EQ(errors, (std::vector<int>{LocalFiles::BAD_CONTENT, LocalFiles::READ_ERROR}));
}

TEST_F(FilesTest, ImagesByWebAddressFailLaterAsNotSupported) {
    std::vector<LoadError> errors;
    bool completed = false;
    files->loadImage("https://example.com/promo1.png", [&](platform::BitmapDataPtr) { completed = true; },
                     [&](const LoadError& e) { errors.push_back(e); });
    // This address is turned down as an access error, unlike the web address above, which is
    // merely not supported.
    files->loadImage("file:///etc/passwd", nullptr, [&](const LoadError& e) { errors.push_back(e); });
    EXPECT_TRUE(errors.empty());
    files->pump();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_FALSE(completed);
    EXPECT_EQ(errors[0].code, LocalFiles::NOT_SUPPORTED);
    EXPECT_TRUE(errors[1].security);
}

TEST_F(FilesTest, HeadlessControlsHoldFailAndServe) {
    files->holdLoads("data/levels.xml");
    files->failLoads("assets/*");
    // Serves this text for a path that has no file on disk.
    files->setFile("data/made-up.xml", "<made/>");
    text("data/levels.xml");
    text("assets/music/track.mp3");
    text("data/made-up.xml");
    files->pump();
    EXPECT_EQ(log, (std::vector<std::string>{"assets/music/track.mp3!2032", "data/made-up.xml=<made/>"}));
    EXPECT_EQ(files->waiting(), std::vector<std::string>{"data/levels.xml"});
    files->pump();
    EXPECT_EQ(log.size(), 2u);  // still waiting

    // Calls back at once, without a pump, and returns how many waiting loads matched.
    EXPECT_EQ(files->completeWaiting("data/levels.xml"), 1);
    EXPECT_EQ(log.back(), "data/levels.xml=<response/>");

    // The hold rule outlasts the load it held, so this second request waits as well.
    text("data/levels.xml");
    files->pump();
    EXPECT_EQ(files->failWaiting("data/*", {7, "late failure", false}), 1);
    EXPECT_EQ(log.back(), "data/levels.xml!7");

    files->clearRules();
    text("assets/tilesets/sheet.svg");
    files->pump();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(log.back().rfind("assets/tilesets/sheet.svg=<svg", 0), 0u);
    // Held, failed and made-up loads count as requests too: three at first, the repeated
    // levels.xml, then the sheet.
    EXPECT_EQ(files->requests().size(), 5u);
    // The kind follows the call that was made, not the file's extension.
    EXPECT_EQ(files->requests()[1].kind, "text");
}

TEST(AssetRootTest, TheEnvironmentNamesTheRoot) {
    const char* old = std::getenv("GR_ROOT");
    // Copied because changing the variable can invalidate the pointer getenv returned; old then
    // serves only as a flag.
    const std::string saved = old ? old : "";
    ::setenv("GR_ROOT", "/some/where", 1);
    // No such folder needs to exist: the variable's value is returned as given.
    EXPECT_EQ(platform::findAssetRoot(), "/some/where");
    ::unsetenv("GR_ROOT");
    const std::string found = platform::findAssetRoot();  // from the executable's folders, or the sources
    EXPECT_TRUE(fs::is_directory(fs::path(found) / "src" / "platform") || fs::is_directory(fs::path(found) / "data"))
        << found;
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (old) ::setenv("GR_ROOT", saved.c_str(), 1);
}

}  // namespace
