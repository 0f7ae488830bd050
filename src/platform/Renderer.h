#pragma once
// The one compositor: draws a display tree into a BitmapData with cairo, for the window and the
// headless frames alike. Vector content (shapes, text, art files, library clips) is rasterised
// once per frame of art and scale and cached; bitmaps are drawn from their pixels.
//
// This header is for the platform layer and its backends; game code draws through
// BitmapData::draw.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"
#include "platform/Geometry.h"

namespace platform {

class Stage;

class Renderer {
public:
    // Draws `root` with its descendants into `target` through `base` (root space to target
    // pixels), with an optional extra colour transform and clip rectangle (target pixels).
    static void render(const DisplayObject& root, BitmapData& target, const Matrix& base,
                       const ColorTransform* colorTransform = nullptr, const Rect* clip = nullptr,
                       bool smoothing = true);
    // Draws a bitmap into `target` through `matrix` (BitmapData::draw of a bitmap).
    static void renderBitmap(const BitmapData& source, BitmapData& target, const Matrix& matrix,
                             const ColorTransform* colorTransform = nullptr, const Rect* clip = nullptr,
                             bool smoothing = false);
    // Clears `frame` (opaque black) and draws the whole stage into it, one pixel per stage pixel.
    // Composed into the same frame as the last time, it redraws only the pixels whose drawing
    // differs (and nothing when the display revision has not moved); whoever else writes into
    // the frame must touch() it. The frame's version moves on, but not the display revision.
    // With `changed`, it is filled with the rectangles of pixels that were drawn (whole pixels,
    // within the frame; the whole frame when it was drawn anew, none when nothing differed).
    static void composeStage(const Stage& stage, BitmapData& frame, std::vector<Rect>* changed = nullptr);

    // Drops every cached raster (they are rebuilt on demand), and the size they take now.
    static void releaseCaches();
    static size_t cacheBytes();
    // Drops the cached rasters the last composed frame (and the drawing since) did not use: for
    // a moment when the whole scene is about to be replaced, so that what is built next does not
    // pile up on pictures that would otherwise wait to age out.
    static void trimCaches();

    // For renderContent implementations: the cairo context (cairo_t*) set to the node's own
    // space, and the node's total scale to target pixels (for raster caches).
    void* cairoContext() const { return cr_; }
    double pixelScale() const { return pixelScale_; }
    bool smoothing() const { return smoothing_; }

    Renderer(void* cr, double pixelScale, bool smoothing) : cr_(cr), pixelScale_(pixelScale), smoothing_(smoothing) {}

private:
    void* cr_;
    double pixelScale_;
    bool smoothing_;
};

}  // namespace platform
