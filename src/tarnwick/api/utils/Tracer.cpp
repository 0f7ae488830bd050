/*
 * Filters messages by level, builds the line and passes it to the sink. The level, time code
 * switch, prefix function and sink live in one shared state without a lock, and a change applies
 * from the next message on.
 */
#include "tarnwick/api/utils/Tracer.h"

#include <cmath>
#include <cstdio>

#include "platform/Platform.h"

namespace tarnwick {

namespace {

struct TracerState {
    int level = Tracer::ALL;
    bool useTimeCode = false;
    Tracer::PrefixFunction prefix;
    Tracer::Sink sink;
};

TracerState& state() {
    // Built on first use, so that logging also works while other static objects are being
    // initialised.
    static TracerState s;
    return s;
}

std::string padded(long long v, int digits) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
    return s;
}

double millisecondsSinceStart() {
    // Messages written before a platform exists get time 0.
    return platform::hasCurrent() ? platform::current().clock().sinceStartMs() : 0.0;
}

}  // namespace

void Tracer::setLevel(int level, bool useTimeCode) {
    state().level = level;
    state().useTimeCode = useTimeCode;
}

int Tracer::level() { return state().level; }
bool Tracer::useTimeCode() { return state().useTimeCode; }
void Tracer::setPrefixFunction(PrefixFunction fn) { state().prefix = std::move(fn); }
void Tracer::setSink(Sink sink) { state().sink = std::move(sink); }
void Tracer::reset() { state() = TracerState{}; }

std::string Tracer::formatTimeCode(double ms) {
    // A value that is not finite could not be converted to an integer, so it counts as 0, as
    // negative times do. For example, 75250 ms gives 1 minute, 15 seconds and 250 ms: "01:15:250".
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    const long long t = static_cast<long long>(std::floor(ms));
    long long s = t / 1000;
    const long long m = t - 1000 * s;
    const long long n = s / 60;
    s -= 60 * n;
    return padded(n, 2) + ":" + padded(s, 2) + ":" + padded(m, 3);
}

std::string Tracer::toText(const platform::Value& v) {
    const auto& st = v.storage();
    if (v.isNumber()) return platform::numToString(std::get<double>(st));
    if (v.isBool()) return platform::boolToString(std::get<bool>(st));
    if (v.isString()) return std::get<std::string>(st);
    if (v.isList()) return toText(std::get<platform::ValueList>(st));
    if (v.isMap()) return "[object]";
    return "null";
}

// Lower numbers are more severe: level 2 lets errors through but not info, and OFF stops both.
bool Tracer::passes(int messageLevel) { return state().level >= messageLevel; }

void Tracer::write(const char* head, const std::string& text) {
    TracerState& s = state();
    std::string line = head;
    if (s.useTimeCode) line += "[" + formatTimeCode(millisecondsSinceStart()) + "]   ";
    if (s.prefix) {
        // A prefix function that throws costs the line its prefix, not the message.
        try {
            line += s.prefix();
        } catch (...) {
        }
    }
    line += text;
    if (s.sink) {
        s.sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace tarnwick
