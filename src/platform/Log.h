#pragma once
// The platform's own diagnostics (a missing or malformed file, a refused link): one line on
// standard error, "[platform] <level>: <text>". The game's logger is its own.

#include <exception>
#include <string>

namespace platform {

void logError(const std::string& text);
void logWarning(const std::string& text);
void logInfo(const std::string& text);
// Lets tests capture the lines; null restores standard error.
void setLogSink(void (*sink)(const std::string& line));

// Runs `fn` where an error must go no further (a callback, an input event, a frame): what it
// throws is logged as "<what> failed: <reason>" and the caller goes on.
template <typename Fn>
void guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        logError(std::string(what) + " failed: " + ex.what());
    } catch (...) {
        logError(std::string(what) + " failed with an unknown error");
    }
}

}  // namespace platform
