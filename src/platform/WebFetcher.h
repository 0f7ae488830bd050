#pragma once
// Fetches web addresses (http and https only; a redirect is not followed and fails the fetch,
// as does any answer but a 2xx one) on one worker thread, so
// that the main loop never blocks on the network. Results are collected by the main loop with
// takeResults(); a cancelled fetch gives no result. The worker calls the wake function (from
// its own thread) when a result is ready, so that a sleeping loop can collect it at once.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class WebFetcher {
public:
    struct Result {
        uint64_t id = 0;
        bool ok = false;
        std::string body;   // when ok
        std::string error;  // when not
    };

    // The largest body accepted; a longer one fails the fetch. A picture of the largest size
    // the game shows fits in it many times over.
    static constexpr size_t MAX_BYTES = 2 * 1024 * 1024;

    explicit WebFetcher(std::function<void()> wake = {});
    ~WebFetcher();
    WebFetcher(const WebFetcher&) = delete;
    WebFetcher& operator=(const WebFetcher&) = delete;

    void fetch(uint64_t id, const std::string& url);
    void cancel(uint64_t id);
    std::vector<Result> takeResults();
    // Whether a fetch is queued or running.
    bool busy() const;

private:
    struct Request {
        uint64_t id;
        std::string url;
    };
    void work();
    Result perform(const Request& request);
    bool abandoned(uint64_t id) const;  // caller holds the lock

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Request> queue_;
    std::set<uint64_t> cancelled_;
    std::vector<Result> results_;
    uint64_t running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
