/*
 * Checks how text fields measure, wrap, align and draw text, comparing reported sizes with DejaVu
 * advances and with ink found in a bitmap. Tests get their fields from one helper, and those about
 * drawing read the result back by scanning columns of alpha. The last test swaps the process-wide
 * font files and log sink, so it has to restore both before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/RendererInternal.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

// The format is set before the text because a default format applies only to text set after it.
// The height stays 100, so callers vary only the width.
std::shared_ptr<TextField> field(const std::string& text, double size, double width = 200, bool bold = false) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.bold = bold;
    f.color = 0xFFFFFF;
    tf->setDefaultTextFormat(f);
    tf->setFieldSize(width, 100);
    tf->setText(text);
    return tf;
}

// Columns holding ink when the field is drawn at `scale`: [first, last] in field units.
std::pair<double, double> inkColumns(const TextField& tf, double scale) {
    int w = int(tf.fieldWidth() * scale), h = int(tf.fieldHeight() * scale);
    BitmapData bmp(w, h);
    bmp.draw(tf, Matrix::scaling(scale, scale));
    // Without ink both stay -1 and the result is {-1 / scale, 0}. The scan needs a new bitmap to
    // start transparent, since an opaque background would count as ink everywhere.
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if ((bmp.getPixel32(x, y) >> 24) > 0x40) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    // The right edge is exclusive: at scale 2, ink in pixel columns 4 to 9 gives {2, 5}, a width
    // of 3 units.
    return {first / scale, (last + 1) / scale};
}

// Kept at namespace scope so that the log sink lambda can reach it without a capture.
std::vector<std::string> gLines;

}  // namespace

// The fallback font goes through fontconfig, which keeps some of its parsed configuration
// unreachable until exit; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

TEST(TextFieldTest, MeasuresWithTheDejaVuAdvancesUnhinted) {
    // DejaVu Sans advances (font units of 2048): H 1540, e 1260, l 569, o 1253.
    auto tf = field("Hello", 12);
    // The advances add up to 5191 units, about 30.42 at size 12. Rounding each to whole pixels
    // would give 9 + 7 + 3 + 3 + 7 = 29, far outside the tolerance.
    EXPECT_NEAR(tf->textWidth(), 12.0 * (1540 + 1260 + 569 + 569 + 1253) / 2048, 0.01);
    EXPECT_GT(tf->textHeight(), 12);
    EXPECT_LT(tf->textHeight(), 16);
    // The same text measures the same in another field, and again after drawing at scale 3.
    auto twin = field("Hello", 12);
    double w = tf->textWidth(), h = tf->textHeight();
    // Holds the whole 200 by 100 field at scale 3.
    BitmapData bmp(600, 300);
    bmp.draw(*tf, Matrix::scaling(3, 3));
    EXPECT_EQ(twin->textWidth(), w);
    EXPECT_EQ(tf->textWidth(), w);
    EXPECT_EQ(tf->textHeight(), h);
}

TEST(TextFieldTest, SizeGrowsWithFontSizeAndWeight) {
    double lastW = 0, lastH = 0;
    for (double size : {8.0, 10.0, 12.0, 16.0, 24.0, 40.0}) {
        auto tf = field("Score 1234", size);
        SCOPED_TRACE(size);
        EXPECT_GT(tf->textWidth(), lastW);
        EXPECT_GT(tf->textHeight(), lastH);
        EXPECT_NEAR(tf->textWidth() / size, field("Score 1234", 10)->textWidth() / 10, 1e-9);  // linear in size
        lastW = tf->textWidth();
        lastH = tf->textHeight();
    }
    EXPECT_GT(field("Score 1234", 12, 200, true)->textWidth(), field("Score 1234", 12)->textWidth());
}

TEST(TextFieldTest, EmptyOrShrunkTextMeasuresNothing) {
    EXPECT_EQ(field("", 12)->textWidth(), 0);
    EXPECT_EQ(field("", 12)->textHeight(), 0);
    // A fit that lowers the size step by step ends: at sizes below 1 the text measures 0.
    EXPECT_EQ(field("Wide text", 0)->textWidth(), 0);
    EXPECT_EQ(field("Wide text", -3)->textWidth(), 0);
}

TEST(TextFieldTest, FormatFollowsTheTextAsSet) {
    auto tf = field("abc", 12);
    double w12 = tf->textWidth();
    TextFormat f = tf->textFormat();
    f.size = 24;
    tf->setDefaultTextFormat(f);
    EXPECT_EQ(tf->textWidth(), w12);  // the default format waits for new text
    tf->setText("abc");
    EXPECT_NEAR(tf->textWidth(), 2 * w12, 1e-9);
    f.size = 6;
    // Unlike the default format, this one reaches the text already there, so no setText follows.
    tf->setTextFormat(f);
    EXPECT_NEAR(tf->textWidth(), w12 / 2, 1e-9);
}

TEST(TextFieldTest, MultilineWrapsWordsAtTheFieldWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    auto one = field(text, 12, 80);
    auto wrapped = field(text, 12, 80);
    wrapped->setMultiline(true);
    double lineHeight = one->textHeight();
    // 76 is the field's 80 less 2 units on either side, the same margin the alignment test
    // expects.
    EXPECT_GT(one->textWidth(), 76);
    EXPECT_LE(wrapped->textWidth(), 76);
    EXPECT_GE(wrapped->textHeight(), 3 * lineHeight);
    // Explicit breaks make lines in either mode.
    EXPECT_NEAR(field("a\nb\r\nc", 12)->textHeight(), 3 * lineHeight, 1e-9);
}

TEST(TextFieldTest, AlignmentPlacesTheLineInTheField) {
    struct Case {
        TextFormat::Align align;
        double expectedLeft;  // in field units, given the measured width
    };
    auto probe = field("MMM", 12, 100);
    double w = probe->textWidth();
    // For a text 30 wide, the left edges would be 2, 35 and 68.
    const Case cases[] = {{TextFormat::Align::Left, 2},
                          {TextFormat::Align::Center, (100 - w) / 2},
                          {TextFormat::Align::Right, 100 - 2 - w}};
    for (const Case& c : cases) {
        auto tf = field("MMM", 12, 100);
        TextFormat f = tf->textFormat();
        f.align = c.align;
        tf->setTextFormat(f);
        auto [first, last] = inkColumns(*tf, 2);
        // The tolerance leaves room for the blank space beside a glyph within its advance and for
        // half-unit columns at scale 2.
        EXPECT_NEAR(first, c.expectedLeft, 2.0) << int(c.align);
        EXPECT_NEAR(last - first, w, 2.5) << int(c.align);
    }
}

TEST(TextFieldTest, DrawnTextScalesWithItsMeasurement) {
    auto tf = field("Grill 9", 14, 120);
    auto [a1, b1] = inkColumns(*tf, 1);
    auto [a2, b2] = inkColumns(*tf, 2.5);
    // A column is 1 unit wide at scale 1 but 0.4 at scale 2.5, so the edges can differ by rounding
    // alone.
    EXPECT_NEAR(b1 - a1, b2 - a2, 1.2);
    EXPECT_NEAR(b2 - a2, tf->textWidth(), 2);
}

TEST(TextFieldTest, BadUtf8AndMissingFontsAreSurvived) {
    // FF and FE never occur in UTF-8, and E2 82 begins a three-byte sequence that the string cuts
    // short.
    auto bad = field("ok \xFF\xFE broken \xE2\x82", 12);
    EXPECT_GT(bad->textWidth(), 20);
    auto good = field("Hello", 12);
    double dejavu = good->textWidth();

    gLines.clear();
    setLogSink([](const std::string& line) { gLines.push_back(line); });
    render::setFontFiles("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
    auto fallback = field("Hello", 12);
    EXPECT_GT(fallback->textWidth(), 0);
    BitmapData bmp(100, 40);
    bmp.draw(*fallback);
    // Bold asks for the other unavailable file, which must not add a second error line.
    field("Again", 12, 200, true)->textWidth();
    size_t errors = 0;
    for (const std::string& l : gLines) errors += l.find("font") != std::string::npos;
    EXPECT_EQ(errors, 1u);  // logged once
    // Later fields need the real fonts again; the closing check proves that the change takes
    // effect after a failed load.
    render::setFontFiles("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    setLogSink(nullptr);
    EXPECT_EQ(field("Hello", 12)->textWidth(), dejavu);
}
