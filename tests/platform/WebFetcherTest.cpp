// Images by web address through the file service's worker, against a small HTTP server on the
// loopback interface.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/BitmapData.h"
#include "platform/LocalFiles.h"
#include "platform/WebFetcher.h"
#include "platform/headless/HeadlessFiles.h"

namespace {

namespace fs = std::filesystem;
using platform::LoadError;
using platform::LocalFiles;

// Goes through a temporary file because savePng takes a path. The process id keeps parallel test
// processes apart, but calls within one process share the name and must not overlap.
std::string pngBytes(int w, int h, uint32_t argb) {
    platform::BitmapData b(w, h, true, argb);
    const fs::path p = fs::temp_directory_path() / ("web-test-" + std::to_string(::getpid()) + ".png");
    b.savePng(p.string());
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    fs::remove(p);
    return s.str();
}

// Answers GET /image.png with a PNG, /text with a text, /slow after two seconds, /redirect and
// /redirect-https with a redirect to the PNG, /big with 3 MB (declared) and /stream with 3 MB
// (undeclared), anything else with 404; each connection on a thread of its own.
class LoopbackServer {
public:
    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one; getsockname reads it back for
        // url().
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        png_ = pngBytes(3, 2, 0xff336699);
        // Started last, since the serving threads read png_ and port_ without a lock.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: stop_ cuts short a slow answer, and shutting the socket down wakes the
    // blocked accept. The accepting thread is joined before connections_ is walked, because it
    // appends to that vector.
    ~LoopbackServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (std::thread& t : connections_) t.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Raised on a connection's thread and polled by the test to learn that a slow request has
    // arrived.
    std::atomic<int> slowRequests{0};

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            // A failed accept ends the loop, which is how the destructor gets this thread to
            // finish.
            if (c < 0) return;
            connections_.emplace_back([this, c] { answer(c); });
        }
    }
    void answer(int c) {
        {
            char buf[2048];
            const ssize_t n = ::read(c, buf, sizeof buf - 1);
            const std::string request(buf, n > 0 ? static_cast<size_t>(n) : 0);
            // Skips "GET " and stops at the next space: in "GET /text HTTP/1.1" that space is at
            // 9, so 5 characters are taken.
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            // The defaults answer with the PNG, and each branch changes only what differs; /slow
            // keeps them all and just delays.
            std::string status = "200 OK", type = "image/png", body = png_, extra;
            bool declareLength = true;
            if (path == "/redirect" || path == "/redirect-https") {
                status = "302 Found";
                extra = "Location: " + (path == "/redirect" ? url("/image.png") : "https://127.0.0.1:1/image.png") + "\r\n";
                body = "moved";
            } else if (path == "/big" || path == "/stream") {
                body = std::string(3 * 1024 * 1024, 'x');
                // Without a declared length the client learns the end of the body only from the
                // closing connection, so it has to count the bytes as they come.
                declareLength = path == "/big";
            } else if (path == "/text") {
                type = "text/plain";
                body = "hello";
            } else if (path == "/slow") {
                ++slowRequests;
                // Waits in steps of 100 ms, so that a stopping server is held up by one step at
                // most rather than the full two seconds.
                for (int i = 0; i < 20 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            } else if (path != "/image.png") {
                status = "404 Not Found";
                body = "none";
            }
            const std::string head = "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\n" + extra +
                                     (declareLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "") +
                                     "Connection: close\r\n\r\n";
            const std::string all = head + body;
            (void)!::write(c, all.data(), all.size());
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::string png_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;
};

// Pumps until the callbacks have run or five seconds have passed.
void pumpUntil(LocalFiles& files, const std::function<bool()>& done) {
    // A timeout returns without failing, so callers check the outcome themselves afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        files.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(WebImagesTest, FetchedOnAWorkerAndDecodedAtThePump) {
    LoopbackServer server;
    // Atomic so that the wake hook can run on a thread other than the test's.
    std::atomic<int> wakes{0};
    LocalFiles files(fs::temp_directory_path().string());
    files.enableWebImages([&] { ++wakes; });

    platform::BitmapDataPtr image;
    std::vector<LoadError> errors;
    auto onError = [&](const LoadError& e) { errors.push_back(e); };
    files.loadImage(server.url("/image.png"), [&](platform::BitmapDataPtr b) { image = std::move(b); }, onError);
    files.loadImage(server.url("/text"), [](platform::BitmapDataPtr) { FAIL(); }, onError);
    files.loadImage(server.url("/missing.png"), [](platform::BitmapDataPtr) { FAIL(); }, onError);
    EXPECT_FALSE(image);  // never inside the call
    // Waits for all three outcomes, one image and two errors, before looking at any of them.
    pumpUntil(files, [&] { return image && errors.size() == 2; });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->getPixel32(1, 1), 0xff336699u);
    ASSERT_EQ(errors.size(), 2u);
    // The text arrives with status 200 but does not decode, while the missing image fails in the
    // fetch itself. The indexes count on errors arriving in the order of the requests.
    EXPECT_EQ(errors[0].code, LocalFiles::BAD_CONTENT);
    EXPECT_EQ(errors[1].code, LocalFiles::READ_ERROR);
    EXPECT_NE(errors[1].text.find("404"), std::string::npos);
    EXPECT_GE(wakes.load(), 3);
    EXPECT_FALSE(files.fetching());
}

TEST(WebImagesTest, ACancelledFetchNeverCallsBack) {
    LoopbackServer server;
    LocalFiles files(fs::temp_directory_path().string());
    files.enableWebImages();
    bool called = false;
    const platform::LoadId slow = files.loadImage(server.url("/slow"), [&](platform::BitmapDataPtr) { called = true; },
                                                  [&](const LoadError&) { called = true; });
    files.pump();  // hands it to the worker
    EXPECT_TRUE(files.fetching());
    // Polls for up to 500 times 10 ms, so the cancel meets a request that the server is already
    // answering.
    for (int i = 0; i < 500 && server.slowRequests == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.slowRequests, 1);  // under way when it is cancelled
    files.cancel(slow);
    bool after = false;
    // Shows that the service still works after a cancel, and sets a point up to which the
    // cancelled callbacks must have stayed silent.
    files.loadImage(server.url("/image.png"), [&](platform::BitmapDataPtr) { after = true; }, nullptr);
    pumpUntil(files, [&] { return after; });
    EXPECT_TRUE(after);
    EXPECT_FALSE(called);
}

// Redirects are not followed (one could lead to any host, or down to plain http), and a body
// longer than the fetcher's cap fails, declared or not.
TEST(WebImagesTest, RedirectsAndOverLongBodiesFailTheFetch) {
    LoopbackServer server;
    LocalFiles files(fs::temp_directory_path().string());
    files.enableWebImages();
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"/redirect", "redirect (302), which is not followed"},
        {"/redirect-https", "redirect (302), which is not followed"},
        {"/big", "more than 2097152 bytes"},
        {"/stream", "more than 2097152 bytes"},
    };
    // Keyed by path, so the order in which the fetches fail does not matter.
    std::map<std::string, LoadError> errors;
    for (const Case& c : cases) {
        files.loadImage(server.url(c.path), [](platform::BitmapDataPtr) { FAIL(); },
                        [&errors, path = c.path](const LoadError& e) { errors[path] = e; });
    }
    pumpUntil(files, [&] { return errors.size() == cases.size(); });
    for (const Case& c : cases) {
        // Stops here if the entry is absent, because operator[] below would create an empty one.
        ASSERT_TRUE(errors.count(c.path)) << c.path;
        EXPECT_EQ(errors[c.path].code, LocalFiles::READ_ERROR) << c.path;
        EXPECT_NE(errors[c.path].text.find(c.reason), std::string::npos) << c.path << ": " << errors[c.path].text;
    }
}

TEST(WebImagesTest, OnlyWebAddressesAndNoWorkerInTheHeadlessBackend) {
    platform::HeadlessFiles files(fs::temp_directory_path().string());
    // The file is stored under its web address, so the headless backend answers that address
    // without a network.
    files.setFile("https://promo.example/1.png", pngBytes(4, 4, 0xffff0000));
    platform::BitmapDataPtr served;
    std::vector<LoadError> errors;
    auto onError = [&](const LoadError& e) { errors.push_back(e); };
    files.loadImage("https://promo.example/1.png", [&](platform::BitmapDataPtr b) { served = std::move(b); }, onError);
    files.loadImage("https://promo.example/2.png", nullptr, onError);
    files.loadImage("file:///etc/passwd", nullptr, onError);
    files.loadImage("ftp://promo.example/1.png", nullptr, onError);
    // One pump delivers everything, as there is no worker to wait for.
    files.pump();
    ASSERT_TRUE(served);
    EXPECT_EQ(served->getPixel(0, 0), 0xff0000u);
    ASSERT_EQ(errors.size(), 3u);
    // An https address without a stored file is merely unsupported; the file: and ftp: addresses
    // are refused as security errors.
    EXPECT_EQ(errors[0].code, LocalFiles::NOT_SUPPORTED);
    EXPECT_TRUE(errors[1].security);
    EXPECT_TRUE(errors[2].security);
}

TEST(WebImagesTest, PngDecodingRefusesWhatIsNoPng) {
    std::string why;
    EXPECT_FALSE(LocalFiles::decodePng("", &why));
    EXPECT_FALSE(why.empty());
    std::string truncated = pngBytes(8, 8, 0xff00ff00);
    // Half the file keeps the PNG signature but loses the end of the data, so recognising the
    // signature alone is not enough.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(LocalFiles::decodePng(truncated));
    EXPECT_FALSE(LocalFiles::decodePng("GIF89a...."));
    const platform::BitmapDataPtr half = LocalFiles::decodePng(pngBytes(2, 2, 0x80ffffff));
    ASSERT_TRUE(half);
    // Compares only the alpha byte, to show that partial transparency survives the round trip.
    EXPECT_EQ(half->getPixel32(0, 0) >> 24, 0x80u);
}

// The PNG header of `w` by `h` pixels with nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The explicit length is needed because the literal contains zero bytes, where a plain C
    // string would end. It counts 8 signature bytes, 4 for the chunk length and 4 for its name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores its numbers with the high byte first: 1025 becomes 00 00 04 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The size is read from the header before anything is decoded: a 50 KB file declaring 20,000 by
// 20,000 pixels would take gigabytes.
TEST(WebImagesTest, PngLargerThanTheGameShowsIsRefusedFromItsHeader) {
    int w = 0, h = 0;
    ASSERT_TRUE(LocalFiles::pngSize(pngBytes(5, 3, 0xff000000), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Sides over 1024 are refused with the declared size in the message. A zero side, or one
    // beyond PNG's limit of 2^31 - 1, counts as no PNG at all, and so does a header cut at 20
    // bytes, which ends after the width.
    const Case cases[] = {
        {pngHeader(20000, 20000) + std::string(50000, '\0'), "declares 20000 by 20000 pixels, more than 1024 by 1024"},
        {pngHeader(1025, 1), "declares 1025 by 1 pixels"},
        {pngHeader(1, 1025), "declares 1 by 1025 pixels"},
        {pngHeader(0xffffffffu, 1), "not a PNG file"},
        {pngHeader(0, 10), "not a PNG file"},
        {pngHeader(10, 10).substr(0, 20), "not a PNG file"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(LocalFiles::decodePng(c.bytes, &why));
        // Looks for the reason as a part of the message, so the wording around it is free to
        // change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // The largest side the game takes decodes.
    const platform::BitmapDataPtr widest = LocalFiles::decodePng(pngBytes(1024, 2, 0xff102030));
    ASSERT_TRUE(widest);
    // Together with the 1025 cases this pins the limit as inclusive: 1024 passes and one pixel
    // more does not.
    EXPECT_EQ(widest->width(), 1024);
}

}  // namespace
