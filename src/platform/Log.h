#pragma once
// The platform's own diagnostics (a missing or malformed file, a refused link): one line on
// standard error, "[platform] <level>: <text>". The game's logger is its own.

#include <string>

namespace platform {

void logError(const std::string& text);
void logWarning(const std::string& text);
void logInfo(const std::string& text);
// Lets tests capture the lines; null restores standard error.
void setLogSink(void (*sink)(const std::string& line));

}  // namespace platform
