/*
 * Puts a prefix and level before each message and passes the result to a replaceable sink, or to
 * stderr while none is set.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {
// Null means stderr, so setLogSink(nullptr) restores it.
void (*g_sink)(const std::string& line) = nullptr;

void emit(const char* level, const std::string& text) {
    std::string line = std::string("[platform] ") + level + ": " + text;
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
}  // namespace

void logError(const std::string& text) { emit("error", text); }
void logWarning(const std::string& text) { emit("warning", text); }
void logInfo(const std::string& text) { emit("info", text); }
void setLogSink(void (*sink)(const std::string& line)) { g_sink = sink; }

}  // namespace platform
