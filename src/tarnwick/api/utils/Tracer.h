#pragma once
// The one logger of the game: static calls graded by level. A message that passes the level test
// becomes one line: an optional time code "[mm:ss:mmm]" and three blanks, the text of the prefix
// function, then the values joined by "," (a list's elements joined the same way). Error lines
// begin with "3:". Lines go to the sink, which writes them to standard error unless replaced.

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Format.h"
#include "platform/Value.h"

namespace tarnwick {

class Tracer {
public:
    static constexpr int OFF = 0;
    static constexpr int ERROR_LEVEL = 1;
    static constexpr int WARN_LEVEL = 2;
    static constexpr int INFO_LEVEL = 3;
    static constexpr int DEBUG_LEVEL = 4;
    static constexpr int OUTPUT_LEVEL = 5;
    static constexpr int ALL = 99;

    using PrefixFunction = std::function<std::string()>;
    using Sink = std::function<void(const std::string& line)>;

    template <typename... Args>
    static void debug(const Args&... values) {
        if (passes(DEBUG_LEVEL)) write("", joinValues(values...));
    }
    // The same as debug.
    template <typename... Args>
    static void log(const Args&... values) {
        if (passes(DEBUG_LEVEL)) write("", joinValues(values...));
    }
    template <typename... Args>
    static void info(const Args&... values) {
        if (passes(INFO_LEVEL)) write("", joinValues(values...));
    }
    template <typename... Args>
    static void error(const Args&... values) {
        if (passes(ERROR_LEVEL)) write("3:", joinValues(values...));
    }

    static void setLevel(int level, bool useTimeCode = true);
    static int level();
    static bool useTimeCode();
    static void setPrefixFunction(PrefixFunction fn);
    // Replaces the sink (null restores standard error); for tests.
    static void setSink(Sink sink);
    // Back to the state at start: level ALL, no time code, no prefix function, standard error.
    static void reset();

    // Runs a handler whose errors must go no further (a tick, an event of the stage): what it
    // throws is logged as the error "Error in <what>: <reason>", and the caller goes on.
    template <typename Fn>
    static void guarded(const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            error(std::string("Error in ") + what + ": " + e.what());
        } catch (...) {
            error(std::string("Error in ") + what);
        }
    }

    // "mm:ss:mmm" for milliseconds since start; minutes take three digits from 100 on.
    static std::string formatTimeCode(double ms);

    // One value as text: numbers as the game prints them, booleans as "true"/"false", lists
    // joined by ",".
    static std::string toText(const std::string& v) { return v; }
    static std::string toText(const char* v) { return v ? v : ""; }
    static std::string toText(bool v) { return platform::boolToString(v); }
    static std::string toText(const platform::Value& v);
    template <typename T>
        requires std::is_arithmetic_v<T>
    static std::string toText(T v) {
        return platform::numToString(static_cast<double>(v));
    }
    template <typename T>
    static std::string toText(const std::vector<T>& list) {
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ",";
            out += toText(list[i]);
        }
        return out;
    }

    template <typename... Args>
    static std::string joinValues(const Args&... values) {
        std::string out;
        bool first = true;
        ((out += (first ? "" : ","), out += toText(values), first = false), ...);
        return out;
    }

private:
    static bool passes(int messageLevel);
    static void write(const char* head, const std::string& text);
};

}  // namespace tarnwick
