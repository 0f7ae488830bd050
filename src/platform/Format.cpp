#include "platform/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string numToString(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";  // also -0
    // Whole values below 1e21 print every digit, without a point or an exponent.
    if (std::fabs(v) < 1e21 && std::trunc(v) == v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Otherwise 15 significant digits without trailing zeros: plain decimals from 1e-6 up to
    // 1e21, an exponent ("1.5e-7", "1e+21") outside that range.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (exponent >= -6 && exponent < 21) {
        if (exponent >= 0) {
            size_t intLen = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out = digits + std::string(intLen - digits.size(), '0');
            } else {
                out = digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent > 0 ? "e+" : "e-";
        out += std::to_string(std::abs(exponent));
    }
    return negative ? "-" + out : out;
}

}  // namespace platform
