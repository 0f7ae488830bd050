/*
 * Keeps a picture as one row-by-row vector of 32-bit premultiplied pixels and offers fills,
 * copies, pixel access and PNG output on it. An opaque picture holds alpha 255 throughout, and the
 * writing methods restore that. Changes made here end in touch(), which raises the version and the
 * display revision; drawing of display objects and scaled bitmaps is handed to Renderer. Disposing
 * sets both sides to 0, so the bounds checks then turn later reads and writes away.
 */
#include "platform/BitmapData.h"

#include <cairo.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/DisplayObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererPixels.h"

namespace platform {

namespace {

uint64_t nextBitmapId() {
    static uint64_t next = 0;
    return ++next;
}

int clampSide(int v, const char* which) {
    // A negative side becomes 0 silently, giving an empty picture; only a side that is too large
    // is logged.
    if (v < 0) return 0;
    if (v > BitmapData::kMaxSide) {
        logError(std::string("bitmap ") + which + " " + std::to_string(v) + " is cut to " +
                 std::to_string(BitmapData::kMaxSide));
        return BitmapData::kMaxSide;
    }
    return v;
}

// A rectangle of whole pixels inside 0..w, 0..h (edges rounded to the nearest pixel).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Rounds a coordinate to a whole pixel edge and handles the input for which std::lround has no
// defined result: NaN becomes 0 and huge values are limited. With that limit the sum of two edges
// is at most 2000000000 and fits a 32-bit long, which copyPixels relies on.
long roundEdge(double v) {
    if (std::isnan(v)) return 0;
    if (v < -1e9) return -1000000000;
    if (v > 1e9) return 1000000000;
    return std::lround(v);
}

// Rounds the edges first and then limits them to the picture: x -2.4 with width 5 gives edges -2
// and 3, so columns 0 to 2 remain. An infinite width reaches the far edge, and a NaN anywhere
// gives an empty result.
PixelRect clipRect(const Rect& r, int w, int h) {
    PixelRect p;
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height)) return p;
    long x0 = roundEdge(r.x), y0 = roundEdge(r.y), x1 = roundEdge(r.x + r.width), y1 = roundEdge(r.y + r.height);
    p.x0 = static_cast<int>(std::clamp<long>(x0, 0, w));
    p.y0 = static_cast<int>(std::clamp<long>(y0, 0, h));
    p.x1 = static_cast<int>(std::clamp<long>(x1, 0, w));
    p.y1 = static_cast<int>(std::clamp<long>(y1, 0, h));
    return p;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : width_(clampSide(width, "width")),
      height_(clampSide(height, "height")),
      transparent_(transparent),
      id_(nextBitmapId()) {
    uint32_t fill = transparent_ ? pixels::premultiply(fillArgb) : (fillArgb | 0xFF000000u);
    // Both sides are widened before the multiplication so that the product is not computed in int.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

// The copy has its own pixels and a new id, so the two pictures can be told apart even while they
// look the same.
BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_),
      height_(other.height_),
      transparent_(other.transparent_),
      disposed_(other.disposed_),
      id_(nextBitmapId()),
      pixels_(other.pixels_) {}

// Unlike the copy constructor this keeps the id, so touch() is needed to show that the pixels
// under it have changed.
BitmapData& BitmapData::operator=(const BitmapData& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    disposed_ = other.disposed_;
    pixels_ = other.pixels_;
    touch();
    return *this;
}

void BitmapData::touch() {
    ++version_;
    bumpDisplayRevision();
}

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    width_ = 0;
    height_ = 0;
    // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    touch();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rect* clipRect, bool smoothing) {
    if (disposed_ || width_ == 0 || height_ == 0) return;
    Renderer::render(source, *this, matrix, colorTransform, clipRect, smoothing);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rect* clipRect, bool smoothing) {
    if (disposed_ || width_ == 0 || height_ == 0 || source.width() == 0 || source.height() == 0) return;
    Renderer::renderBitmap(source, *this, matrix, colorTransform, clipRect, smoothing);
}

void BitmapData::fillRect(const Rect& rect, uint32_t argb) {
    // A disposed picture needs no test of its own: its sides are 0, so the clipped rectangle is
    // empty.
    PixelRect r = clipRect(rect, width_, height_);
    if (r.empty()) return;
    uint32_t p = transparent_ ? pixels::premultiply(argb) : (argb | 0xFF000000u);
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        std::fill(row + r.x0, row + r.x1, p);
    }
    touch();
}

// Copies a block at its own size in three steps: clip the source rectangle to the source, clip the
// landing place to this picture, then copy or blend the rows. The version changes only if
// something is left to copy.
void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest, bool mergeAlpha) {
    if (disposed_ || source.disposed_ || width_ == 0 || height_ == 0) return;
    PixelRect s = clipRect(sourceRect, source.width_, source.height_);
    if (s.empty()) return;
    // Where the clipped source rectangle lands: the destination moves with the clipped edges.
    long dx = roundEdge(dest.x) + (s.x0 - roundEdge(sourceRect.x));
    // With source y -3, height 8 and destination y 10, the first three rows do not exist, so the
    // remaining five start at row 10 + 3 = 13.
    long dy = roundEdge(dest.y) + (s.y0 - roundEdge(sourceRect.y));
    long w = s.x1 - s.x0, h = s.y1 - s.y0;
    long sx = s.x0, sy = s.y0;
    // What sticks out on the left is skipped in the source as well: dx -4 with w 10 moves sx on by
    // 4, leaves w at 6 and starts at column 0.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (dx + w > width_) w = width_ - dx;
    if (dy + h > height_) h = height_ - dy;
    if (w <= 0 || h <= 0) return;

    // Copying within one bitmap may overlap: read from a copy of the source rows.
    std::vector<uint32_t> scratch;
    const uint32_t* src = source.pixels_.data();
    long srcStride = source.width_;
    if (&source == this) {
        scratch.resize(static_cast<size_t>(w) * h);
        for (long y = 0; y < h; ++y)
            std::memcpy(scratch.data() + y * w, src + (sy + y) * srcStride + sx, static_cast<size_t>(w) * 4);
        src = scratch.data();
        srcStride = w;
        // The scratch copy holds just the block, so reading starts at its first pixel and its row
        // length is w.
        sx = sy = 0;
    }
    if (mergeAlpha) {
        // Blended with pixman's vector code, through cairo.
        bool opaqueSource = &source != this && !source.transparent_;
        // The surface starts at the first pixel of `src` and reaches just to the end of the block.
        // For an opaque source, RGB24 makes cairo ignore the top byte.
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(src)),
            opaqueSource ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, static_cast<int>(sx + w), static_cast<int>(sy + h),
            static_cast<int>(srcStride * 4));
        cairo_surface_t* d =
            cairo_image_surface_create_for_data(data(), CAIRO_FORMAT_ARGB32, width_, height_, stride());
        cairo_t* cr = cairo_create(d);
        // The offset puts source pixel (sx, sy) on (dx, dy); the rectangle then keeps the rest of
        // the source out.
        cairo_set_source_surface(cr, s, double(dx - sx), double(dy - sy));
        cairo_rectangle(cr, double(dx), double(dy), double(w), double(h));
        cairo_fill(cr);
        cairo_destroy(cr);
        // Both surfaces borrow their pixels, so they are released before the loop below works on
        // the vector directly.
        cairo_surface_destroy(d);
        cairo_surface_destroy(s);
    } else {
        for (long y = 0; y < h; ++y)
            std::memcpy(pixels_.data() + (dy + y) * width_ + dx, src + (sy + y) * srcStride + sx,
                        static_cast<size_t>(w) * 4);
    }
    if (!transparent_) {
        // An opaque bitmap keeps no alpha: what is copied in shows its own colour, whole.
        for (long y = 0; y < h; ++y) {
            // Pixels that already have alpha 255 are left alone. Half-transparent red, stored as
            // 0x80800000, becomes 0xFFFF0000.
            uint32_t* drow = pixels_.data() + (dy + y) * width_ + dx;
            for (long x = 0; x < w; ++x)
                if ((drow[x] >> 24) != 255) drow[x] = pixels::unpremultiply(drow[x]) | 0xFF000000u;
        }
    }
    touch();
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFFu; }

// Gives the colour unpremultiplied. Outside the picture, or after dispose, the result is 0, the
// same as for a transparent black pixel.
uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels::unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = transparent_ ? pixels::premultiply(argb) : (argb | 0xFF000000u);
    // Marks a change for a single pixel; for areas fillRect does this once per call.
    touch();
}

void BitmapData::colorTransform(const Rect& rect, const ColorTransform& transform) {
    PixelRect r = clipRect(rect, width_, height_);
    if (r.empty()) return;
    // Passes the first pixel of the clipped area and the full row length, so that the transform
    // can step from row to row within the larger picture.
    pixels::transformPixels(pixels_.data() + static_cast<size_t>(r.y0) * width_ + r.x0, r.x1 - r.x0, r.y1 - r.y0,
                            width_, transform, !transparent_);
    touch();
}

bool BitmapData::savePng(const std::string& path) const {
    if (disposed_ || width_ == 0 || height_ == 0) return false;
    // An opaque picture is written as RGB24, which gives a PNG without an alpha channel. Cairo
    // only reads the pixels here, despite the cast.
    cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(data()),
                                                             transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                             width_, height_, stride());
    // A surface that could not be created reports its error through this status too, so one check
    // covers both calls.
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        logError("cannot write PNG " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

}  // namespace platform
