/*
 * Runs web requests one at a time on a worker thread, using libcurl. A request is queued under the
 * mutex and the worker is notified; it takes the oldest, transfers it with the mutex released,
 * stores the result and then calls the wake function. The same mutex guards the queue, the
 * results, the cancelled ids, the running id and the stop flag. Cancelling a running transfer only
 * marks its id; the progress callback sees the mark and ends the transfer.
 */
#include "platform/WebFetcher.h"

#include <curl/curl.h>

namespace platform {

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    std::function<bool()> stop;
};

// Counts the bytes really received, which catches a body that declared no length. Returning less
// than n makes curl fail the transfer, and the flag lets perform() name the cause.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > WebFetcher::MAX_BYTES) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

// A non-zero return makes curl abort. The stop function locks the mutex, so the transfer must run
// without it held.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop() ? 1 : 0;
}

}  // namespace

WebFetcher::WebFetcher(std::function<void()> wake) : wake_(std::move(wake)) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    // Started in the body, when all the members the worker uses are constructed.
    worker_ = std::thread([this] { work(); });
}

// Drops queued requests and waits for the worker; a running transfer ends at a progress callback
// that sees the stop flag.
WebFetcher::~WebFetcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    worker_.join();
}

void WebFetcher::fetch(uint64_t id, const std::string& url) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_.erase(id);
        queue_.push_back({id, url});
    }
    cv_.notify_all();
}

void WebFetcher::cancel(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(queue_, [id](const Request& r) { return r.id == id; });
    std::erase_if(results_, [id](const Result& r) { return r.id == id; });
    // A running_ of 0 means idle, so callers need non-zero ids.
    if (running_ == id) cancelled_.insert(id);
}

std::vector<WebFetcher::Result> WebFetcher::takeResults() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    out.swap(results_);
    return out;
}

bool WebFetcher::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || running_ != 0;
}

bool WebFetcher::abandoned(uint64_t id) const { return stopping_ || cancelled_.count(id) != 0; }

void WebFetcher::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is tested before sleeping, so a request queued while the worker was
            // busy is not missed.
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            running_ = request.id;
        }
        Result result = perform(request);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = 0;
            // Catches a cancel that came after the transfer's last progress callback.
            if (abandoned(request.id)) {
                cancelled_.erase(request.id);
                continue;
            }
            results_.push_back(std::move(result));
        }
        // Called with the mutex released, so the wake function may itself call takeResults().
        if (wake_) wake_();
    }
}

WebFetcher::Result WebFetcher::perform(const Request& request) {
    Result result;
    result.id = request.id;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a web request";
        return result;
    }
    Transfer t{{}, false, [this, id = request.id] {
                   std::lock_guard<std::mutex> lock(mutex_);
                   return abandoned(id);
               }};
    char errors[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // No redirect is followed: one could lead to another host (a private or loopback one
    // included) or down to plain http. A redirect answer fails the fetch below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // A body that declares itself too long is refused before it is fetched.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BYTES));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps curl from using signals for timeouts, which don't suit a program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Answers of 400 and above make curl_easy_perform fail, so they end in the last branch below.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "GrillRangers");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only when this is 0; cancelling depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK && status >= 200 && status < 300) {
        result.ok = true;
        result.body = std::move(t.body);
    } else if (code == CURLE_OK) {
        result.error = status >= 300 && status < 400 ? "the server answered with a redirect (" + std::to_string(status) +
                                                           "), which is not followed"
                                                     : "the server answered " + std::to_string(status);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "more than " + std::to_string(MAX_BYTES) + " bytes";
    } else {
        // Curl may leave the buffer empty, so the general text for the code stands in.
        result.error = errors[0] ? errors : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace platform
