/*
 * Checks BitmapData by writing pixels through one method and reading them back through another,
 * with colours given as 0xAARRGGBB. Storage is premultiplied by alpha, so partly clear colours may
 * come back slightly changed and are given a tolerance where that matters. Fills, copies and
 * transforms are clipped to the bitmap, and calls that touch no pixel must leave version() as it
 * was. The PNG test reads its file back with cairo itself, so the result does not rest on
 * BitmapData's own reading code.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Shape.h"

using namespace platform;

TEST(BitmapDataTest, PixelsRoundTripThroughPremultipliedStorage) {
    const uint32_t colours[] = {0xFF123456, 0x80FF0000, 0x8040C0FF, 0x01FFFFFF, 0xFE010203, 0x00000000};
    BitmapData bmp(2, 2);
    for (uint32_t c : colours) {
        bmp.setPixel32(1, 1, c);
        uint32_t back = bmp.getPixel32(1, 1);
        // Alpha is stored as it is, so it must come back exactly; only the colour channels go
        // through scaling.
        EXPECT_EQ(back >> 24, c >> 24) << std::hex << c;
        // Premultiplied storage keeps a channel within 255 / alpha / 2 of the original.
        double tol = (c >> 24) ? 128.0 / (c >> 24) + 0.5 : 0;
        // With alpha 128 the tolerance is 128 / 128 + 0.5 = 1.5 steps; with alpha 1 it is 128.5,
        // since hardly any colour survives. The fully clear entry gets 0 because its channels are
        // zero already.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_LE(std::abs(int((back >> shift) & 255) - int((c >> shift) & 255)), tol) << std::hex << c;
        EXPECT_EQ(bmp.getPixel(1, 1), back & 0xFFFFFF);
    }
}

TEST(BitmapDataTest, OpaqueBitmapsIgnoreAlpha) {
    // The alpha byte of the fill colour is 00, yet an opaque bitmap reads back FF.
    BitmapData bmp(4, 4, false, 0x00FF0000);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFFF0000u);
    bmp.setPixel32(1, 1, 0x10123456);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF123456u);
    bmp.fillRect({0, 0, 2, 2}, 0x00ABCDEF);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFABCDEFu);
    BitmapData half(2, 2, true, 0x80FFFFFF);
    // Half-clear white must arrive as full white. Premultiplied it is stored as 0x80808080, so
    // copying the bytes and forcing alpha to FF would leave grey.
    bmp.copyPixels(half, {0, 0, 2, 2}, {2, 2});
    EXPECT_EQ(bmp.getPixel32(3, 3), 0xFFFFFFFFu);
    bmp.copyPixels(half, {0, 0, 2, 2}, {0, 2}, true);
    EXPECT_EQ(bmp.getPixel32(0, 2) >> 24, 0xFFu);
}

TEST(BitmapDataTest, ReadsAndWritesOutsideAreIgnored) {
    BitmapData bmp(3, 3, true, 0xFF00FF00);
    uint64_t v = bmp.version();
    // At least one entry has to name std::pair so that the plain braces can take its type. The 1
    // << 30 entry would overflow an int if the offset were computed before the range check.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(bmp.getPixel32(x, y), 0u);
        EXPECT_EQ(bmp.getPixel(x, y), 0u);
        bmp.setPixel32(x, y, 0xFFFFFFFF);
    }
    EXPECT_EQ(bmp.version(), v);
    double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison and has no defined conversion to int, so such a rectangle
    // has to count as empty. A negative width on the next line is also empty and is not flipped.
    bmp.fillRect({nan, 0, 2, 2}, 0xFFFFFFFF);
    bmp.fillRect({1, 1, -5, 2}, 0xFFFFFFFF);
    bmp.fillRect({5, 5, 2, 2}, 0xFFFFFFFF);
    // This rectangle ends at -5, short of the bitmap, so the transform has nothing to change.
    bmp.colorTransform({-10, -10, 5, 5}, ColorTransform::flat(0));
    EXPECT_EQ(bmp.version(), v);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(bmp.getPixel32(x, y), 0xFF00FF00u);
}

TEST(BitmapDataTest, FillRectIsClippedToTheBitmap) {
    BitmapData bmp(4, 4);
    // Columns -2 to 1 are cut to 0 and 1, and rows 2 to 11 to 2 and 3. The pixels read at (2, 2)
    // and (0, 1) lie just outside that area.
    bmp.fillRect({-2, 2, 4, 10}, 0xFFFF0000);
    EXPECT_EQ(bmp.getPixel32(0, 3), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(2, 2), 0u);
    EXPECT_EQ(bmp.getPixel32(0, 1), 0u);
}

TEST(BitmapDataTest, CopyPixelsClipsBothSides) {
    BitmapData src(4, 4);
    // Each source pixel holds its own position, x in red and y in green, so a wrong offset shows
    // up as a wrong colour. Full alpha tells even pixel (0, 0) from an untouched 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel32(x, y, 0xFF000000u | (x << 16) | (y << 8));
    struct Case {
        const char* name;
        Rect rect;
        Point dest;
        Point probe;  // a destination pixel
        int sx, sy;   // the source pixel expected there (-1: untouched)
    };
    // Clipping must not shift the picture. With destination (-2, -1), two columns and one row fall
    // off, so (0, 0) receives source (2, 1). With a source rectangle from -1, source (0, 0) still
    // lands on (1, 1), and row 0 and column 0 stay clear.
    const Case cases[] = {
        {"whole", {0, 0, 4, 4}, {1, 1}, {2, 3}, 1, 2},
        {"negative destination", {0, 0, 4, 4}, {-2, -1}, {0, 0}, 2, 1},
        {"source rect partly outside", {-1, -1, 3, 3}, {0, 0}, {1, 1}, 0, 0},
        {"source rect partly outside, left column untouched", {-1, -1, 3, 3}, {0, 0}, {0, 0}, -1, -1},
        {"past the right edge", {0, 0, 4, 4}, {4, 0}, {3, 0}, -1, -1},
        {"two rows", {0, 2, 4, 2}, {0, 0}, {3, 1}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData dst(4, 4);
        dst.copyPixels(src, c.rect, c.dest);
        uint32_t got = dst.getPixel32(int(c.probe.x), int(c.probe.y));
        EXPECT_EQ(got, c.sx < 0 ? 0u : src.getPixel32(c.sx, c.sy));
    }
}

TEST(BitmapDataTest, CopyPixelsMergesAlphaAndHandlesOverlap) {
    BitmapData dst(2, 1, true, 0xFF0000FF);
    BitmapData half(2, 1, true, 0x80FF0000);
    dst.copyPixels(half, {0, 0, 1, 1}, {0, 0}, true);
    dst.copyPixels(half, {0, 0, 1, 1}, {1, 0}, false);
    uint32_t merged = dst.getPixel32(0, 0);
    EXPECT_EQ(merged >> 24, 0xFFu);
    // Half-clear red over opaque blue gives red 128 and blue 255 * 127 / 255 = 127; the margin of
    // 2 allows for rounding.
    EXPECT_NEAR(double((merged >> 16) & 255), 128, 2);
    EXPECT_NEAR(double(merged & 255), 127, 2);
    EXPECT_EQ(dst.getPixel32(1, 0) >> 24, 0x80u);  // replaced, not blended

    BitmapData row(5, 1);
    for (int x = 0; x < 5; ++x) row.setPixel32(x, 0, 0xFF000000u | x);
    // Copying from left to right in place would smear pixel 0 over the whole row, so the overlap
    // has to be handled.
    row.copyPixels(row, {0, 0, 4, 1}, {1, 0});  // shift right by one within itself
    for (int x = 1; x < 5; ++x) EXPECT_EQ(row.getPixel32(x, 0), 0xFF000000u | (x - 1));
}

TEST(BitmapDataTest, ColorTransformOfARectangle) {
    BitmapData bmp(4, 1, true, 0x80FF8040);
    ColorTransform t;
    // For 0x80FF8040 this gives red 255 * 0.5 = 127.5, green 128 + 64 = 192 (0xC0) and alpha 128 *
    // 2 = 256, held at 255. The sums apply to the plain colour, not the premultiplied one.
    t.redMultiplier = 0.5, t.greenOffset = 64, t.alphaMultiplier = 2;
    bmp.colorTransform({0, 0, 1, 1}, t);
    bmp.colorTransform({1, 0, 1, 1}, ColorTransform::flat(0x0000FF));
    uint32_t a = bmp.getPixel32(0, 0), b = bmp.getPixel32(1, 0);
    EXPECT_EQ(a >> 24, 0xFFu);
    EXPECT_NEAR(double((a >> 16) & 255), 128, 2);
    EXPECT_NEAR(double((a >> 8) & 255), 0xC0, 2);
    EXPECT_EQ(b, 0x800000FFu);                              // flat colour keeps alpha
    EXPECT_EQ(bmp.getPixel32(2, 0), bmp.getPixel32(3, 0));  // outside the rectangle: untouched
    EXPECT_EQ(bmp.getPixel32(2, 0) >> 24, 0x80u);
}

TEST(BitmapDataTest, DisposedBitmapsReadAsEmptyAndIgnoreEverything) {
    BitmapData bmp(4, 4, true, 0xFFFFFFFF);
    BitmapData other(4, 4, true, 0xFFFF0000);
    bmp.dispose();
    // Disposing twice is allowed and the second call changes nothing.
    bmp.dispose();
    EXPECT_TRUE(bmp.disposed());
    EXPECT_EQ(bmp.width(), 0);
    EXPECT_EQ(bmp.height(), 0);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    bmp.setPixel32(0, 0, 0xFFFFFFFF);
    bmp.fillRect({0, 0, 4, 4}, 0xFFFFFFFF);
    bmp.copyPixels(other, {0, 0, 4, 4}, {0, 0});
    bmp.colorTransform({0, 0, 4, 4}, ColorTransform::flat(0));
    bmp.draw(other);
    Shape s;
    s.fillRect(0, 0, 4, 4, 0xFFFFFF);
    bmp.draw(s);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    EXPECT_FALSE(bmp.savePng((std::filesystem::temp_directory_path() / "gr_disposed.png").string()));
    // A disposed source copies nothing.
    other.copyPixels(bmp, {0, 0, 4, 4}, {0, 0});
    other.draw(bmp);
    EXPECT_EQ(other.getPixel32(0, 0), 0xFFFF0000u);
}

TEST(BitmapDataTest, DrawOfABitmapScalesWithOrWithoutSmoothing) {
    BitmapData src(2, 1);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF0000FF);
    BitmapData sharp(8, 4), smooth(8, 4);
    // At four times the size, source pixel 0 covers columns 0 to 3 and pixel 1 covers 4 to 7, so
    // the sharp edge falls exactly between columns 3 and 4.
    sharp.draw(src, Matrix::scaling(4, 4));
    smooth.draw(src, Matrix::scaling(4, 4), nullptr, nullptr, true);
    EXPECT_EQ(sharp.getPixel32(3, 2), 0xFFFF0000u);
    EXPECT_EQ(sharp.getPixel32(4, 2), 0xFF0000FFu);
    uint32_t mid = smooth.getPixel32(4, 2);
    // Smoothing lets red reach into column 4. The low threshold asks only that both colours are
    // present, not for an exact mix.
    EXPECT_GT((mid >> 16) & 255, 0x20u);
    EXPECT_GT(mid & 255, 0x20u);

    ColorTransform flat = ColorTransform::flat(0x00FF00);
    BitmapData tinted(2, 1);
    tinted.draw(src, Matrix(), &flat);
    EXPECT_EQ(tinted.getPixel32(1, 0), 0xFF00FF00u);

    // Into itself: reads the pixels as they were before the draw.
    src.draw(src, Matrix::translation(1, 0));
    EXPECT_EQ(src.getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapDataTest, SavePngWritesThePixels) {
    BitmapData bmp(3, 2, true, 0);
    bmp.setPixel32(2, 1, 0xFF336699);
    bmp.setPixel32(0, 0, 0x80FFFFFF);
    std::string path = (std::filesystem::temp_directory_path() / "gr_bitmapdata_test.png").string();
    ASSERT_TRUE(bmp.savePng(path));
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 3);
    EXPECT_EQ(cairo_image_surface_get_height(s), 2);
    // Cairo gives the stride in bytes, hence the division by 4 to step through 32-bit pixels;
    // px[stride + 2] is column 2 of row 1. The colours here are premultiplied, so only alpha is
    // compared for the half-clear pixel.
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int stride = cairo_image_surface_get_stride(s) / 4;
    EXPECT_EQ(px[stride + 2], 0xFF336699u);
    EXPECT_EQ(px[0] >> 24, 0x80u);
    // px points into the surface, so the surface may be released only after the last read.
    cairo_surface_destroy(s);
    std::remove(path.c_str());
    EXPECT_FALSE(bmp.savePng("/nonexistent-folder/x.png"));
}

TEST(BitmapDataTest, SizesAreBounded) {
    // Sizes out of range are brought to the nearest limit and not refused: a negative width
    // becomes 0, and a width above kMaxSide becomes kMaxSide.
    BitmapData negative(-3, 5);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_EQ(negative.getPixel32(0, 0), 0u);
    BitmapData wide(BitmapData::kMaxSide + 100, 1);
    EXPECT_EQ(wide.width(), BitmapData::kMaxSide);
}
