#pragma once
// Captures the game's log lines (tarnwick::Tracer) while it lives. The logger is reset when the
// capture begins and again when it ends, so no sink outlives the lines it writes to, even when a
// test stops early on a failed assertion.

#include <string>
#include <vector>

#include "tarnwick/api/utils/Tracer.h"

class LogCapture {
public:
    LogCapture() {
        tarnwick::Tracer::reset();
        tarnwick::Tracer::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { tarnwick::Tracer::reset(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};
