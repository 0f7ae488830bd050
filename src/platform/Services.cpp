#include "platform/Services.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "platform/Log.h"

namespace platform {

namespace {

// A delay from outside may be negative or not a number; both mean "as soon as possible".
double sanitiseDelay(double ms) { return std::isfinite(ms) && ms > 0 ? ms : 0; }

}  // namespace

// ---- Timers ---------------------------------------------------------------------------

TimerId Timers::setTimeout(double ms, std::function<void()> fn) {
    const TimerId id = nextId_++;
    entries_.push_back({id, clock_.sinceStartMs() + sanitiseDelay(ms), 0,
                        std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

TimerId Timers::setInterval(double ms, std::function<void()> fn) {
    // A period of 0 would mark a one-shot timer; a repeating timer runs at most once a call anyway.
    const double period = std::max(1.0, sanitiseDelay(ms));
    const TimerId id = nextId_++;
    entries_.push_back({id, clock_.sinceStartMs() + period, period,
                        std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Timers::clear(TimerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool Timers::active(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void Timers::runDue() {
    const double now = clock_.sinceStartMs();
    // Only the timers due when the call starts run in it; a timer set by a callback waits for
    // the next call, so a chain of zero delays cannot hold the loop.
    std::vector<std::pair<double, TimerId>> due;
    for (const Entry& e : entries_) {
        if (e.due <= now) due.emplace_back(e.due, e.id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;  // cleared by an earlier callback of this call
        std::shared_ptr<std::function<void()>> fn = it->fn;
        if (it->period == 0) {
            entries_.erase(it);
        } else {
            it->due += it->period;
            if (it->due <= now) it->due = now + it->period;  // no catching up after a long gap
        }
        try {
            if (fn && *fn) (*fn)();
        } catch (const std::exception& ex) {
            logError(std::string("timer callback failed: ") + ex.what());
        } catch (...) {
            logError("timer callback failed with an unknown error");
        }
    }
}

double Timers::msUntilNext() const {
    if (entries_.empty()) return -1;
    double next = entries_.front().due;
    for (const Entry& e : entries_) next = std::min(next, e.due);
    return std::max(0.0, next - clock_.sinceStartMs());
}

// ---- Links ----------------------------------------------------------------------------

bool LinkOpener::isAllowed(const std::string& url) {
    static const char* const schemes[] = {"market://", "https://"};
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;  // no control characters, no line breaks
    }
    for (const char* scheme : schemes) {
        const std::string s(scheme);
        if (url.size() <= s.size()) continue;  // the scheme alone names nothing
        bool same = true;
        for (size_t i = 0; i < s.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(url[i])) == s[i];
        }
        if (same) return true;
    }
    return false;
}

bool LinkOpener::isStoreLink(const std::string& url) {
    static const std::string prefix = "market://details?id=";
    constexpr size_t maxName = 150;
    if (url.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t length = url.size() - prefix.size();
    if (length < 1 || length > maxName) return false;
    return std::all_of(url.begin() + static_cast<std::ptrdiff_t>(prefix.size()), url.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

std::string LinkOpener::printable(const std::string& url) {
    constexpr size_t maxShown = 200;
    static const char* hex = "0123456789abcdef";
    std::string out;
    const size_t shown = std::min(url.size(), maxShown);
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > maxShown) out += "...";
    return out;
}

}  // namespace platform
