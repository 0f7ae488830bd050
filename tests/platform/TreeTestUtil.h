#pragma once
// Helpers for the display-tree tests: a log capture and small node builders.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Shape.h"

namespace platform::test {

// Collects the platform's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        setLogSink(&LogCapture::sink);
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    // Whether a line holds the text.
    bool has(const std::string& text) const {
        return std::any_of(lines().begin(), lines().end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    size_t count() const { return lines().size(); }

private:
    static void sink(const std::string& line) { lines().push_back(line); }
};

// A shape filled over the rectangle, named.
inline std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->fillRect(x, y, w, h, 0x336699);
    return s;
}

}  // namespace platform::test
