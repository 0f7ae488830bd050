/*
 * Tests how numbers and booleans turn into text, through a table of values and the exact strings
 * expected.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(FormatTest, NumbersPrintAsTheGameShowsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    // Fifteen significant digits are kept, so 0.1 + 0.2, stored as slightly more than 0.3, prints
    // as 0.3. Plain digits reach up to 1e20 and down to 0.000001, with exponents beyond. Negative
    // zero loses its sign.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {14, "14"},
        {-3, "-3"},
        {0.5, "0.5"},
        {1.25, "1.25"},
        {-0.5, "-0.5"},
        {1.7e12, "1700000000000"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {123.456, "123.456"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {-0.0, "0"},
        {0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(numToString(c.value), c.text) << c.text;
}

TEST(FormatTest, Booleans) {
    EXPECT_EQ(boolToString(true), "true");
    EXPECT_EQ(boolToString(false), "false");
}

}  // namespace
}  // namespace platform
