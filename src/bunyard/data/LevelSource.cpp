/*
 * Copies the children of a `level` element into text fields without judging them, and supplies the
 * two helpers that turn such text into values. `fromXml` gathers the raw texts and notes absences,
 * `split` cuts a list into pieces, and `toNumber` reads one piece. Malformed numbers raise no
 * error: they come back as not-a-number, which callers must test for.
 */
#include "bunyard/data/LevelSource.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/Xml.h"

namespace bunyard {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether `s` is a plain decimal number: an optional sign, digits with at most one point (at
// least one digit in all), and an optional exponent.
bool isDecimal(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        // The cast matters because `isdigit` is undefined for negative values, which bytes above
        // 127 have where `char` is signed.
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Rejects "-", "." and "e5", while "5." and ".5" pass.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    // Leftover text fails: "1.2.3" stops at its second point, index 3 of 5.
    return i == s.size();
}

}  // namespace

LevelSource LevelSource::fromXml(const platform::XmlNode& level) {
    LevelSource source;
    struct Child {
        const char* name;
        std::string LevelSource::*text;
    };
    static const Child children[] = {
        {"roomID", &LevelSource::roomID},       {"tileArray", &LevelSource::tileArray},
        {"itemArray", &LevelSource::itemArray}, {"enemyArray", &LevelSource::enemyArray},
        {"objectArray", &LevelSource::objectArray}, {"eventArray", &LevelSource::eventArray},
        {"startPoint", &LevelSource::startPoint}, {"exitPoint", &LevelSource::exitPoint},
        {"startType", &LevelSource::startType}, {"exitType", &LevelSource::exitType},
        {"timeLimit", &LevelSource::timeLimit}, {"baseDiff", &LevelSource::baseDiff},
        {"special", &LevelSource::special},
    };
    for (const Child& c : children) {
        platform::XmlNode node = level.child(c.name);
        if (node.valid()) {
            // A child that is present but empty is not listed in `missing`, so the two cases stay
            // distinguishable.
            source.*c.text = node.text();
        } else if (std::string(c.name) != "eventArray") {
            source.missing.emplace_back(c.name);
        }
    }
    return source;
}

double LevelSource::toNumber(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end) return 0;
    std::string s = text.substr(begin, end - begin);
    // Checked first because `strtod` alone would accept "inf", hexadecimal and the leading 12 of
    // "12abc".
    if (!isDecimal(s)) return std::nan("");
    // A huge exponent such as "1e999" passes the check and yields infinity, not not-a-number.
    return std::strtod(s.c_str(), nullptr);
}

std::vector<std::string> LevelSource::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // After a trailing separator `start` equals the text's length, which `substr` allows, so
        // "1,2," cut at commas gives "1", "2" and an empty piece.
        start = at + 1;
    }
}

}  // namespace bunyard
