#pragma once
// RGBA pixels in memory (stored premultiplied, 32 bits a pixel, as the compositor draws them).
// Colours in and out of the public calls are not premultiplied: 0xAARRGGBB for the 32-bit
// calls, 0xRRGGBB for getPixel. Reads and writes outside the bitmap are ignored (reads give 0).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class DisplayObject;

class BitmapData {
public:
    // Sizes below 0 count as 0; a side above kMaxSide is cut to it (and logged).
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0x00000000);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    static constexpr int kMaxSide = 8192;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }
    // Frees the pixels; the bitmap then reads as 0 by 0.
    void dispose();

    // Draws a display object (with its children) into the bitmap through the matrix, with an
    // optional colour transform on top of the object's own, optionally clipped to a rectangle
    // of the bitmap.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              const Rect* clipRect = nullptr, bool smoothing = false);
    // Draws another bitmap through the matrix.
    void draw(const BitmapData& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              const Rect* clipRect = nullptr, bool smoothing = false);
    void fillRect(const Rect& rect, uint32_t argb);
    // Copies a rectangle of `source` to `dest`; with mergeAlpha it is composited over what is there.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest, bool mergeAlpha = false);
    uint32_t getPixel(int x, int y) const;    // 0xRRGGBB
    uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB
    void setPixel32(int x, int y, uint32_t argb);
    void colorTransform(const Rect& rect, const ColorTransform& transform);

    // Raw premultiplied pixels (cairo's ARGB32 layout) for the compositor and backends.
    uint8_t* data() { return reinterpret_cast<uint8_t*>(pixels_.data()); }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    int stride() const { return width_ * 4; }
    // Bumped on every change of the pixels, for caches. touch() also bumps the display
    // revision, so a frame that shows the bitmap is drawn again; call it after writing data().
    uint64_t version() const { return version_; }
    void touch();
    // Unique for the life of the program (a copy gets its own), for caches.
    uint64_t id() const { return id_; }

    bool savePng(const std::string& path) const;

private:
    friend class Renderer;
    // Version bump without a display revision (the compositor's own frame).
    void touchQuiet() { ++version_; }

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    uint64_t version_ = 1;
    uint64_t id_ = 0;
    std::vector<uint32_t> pixels_;  // one premultiplied ARGB32 word a pixel
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
