/*
 * Shows a BitmapData as a display node. The node shares the pixels with whoever else holds them,
 * and its bounds and hit area follow their current size. A missing or disposed picture gives empty
 * bounds and draws nothing. Swapping the picture or the smoothing bumps the display revision.
 */
#include "platform/Bitmap.h"

#include <cairo.h>

#include "platform/Renderer.h"

namespace platform {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(BitmapDataPtr d) {
    // Compares pointers, not pixels; changes made inside the same picture are announced by
    // BitmapData itself.
    if (d == data_) return;
    data_ = std::move(d);
    bumpDisplayRevision();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    bumpDisplayRevision();
}

Rect Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

bool Bitmap::hitsContent(Point local) const { return contentBounds().contains(local.x, local.y); }

// The compositor blits bitmaps itself; this draws one for any other caller of renderContent.
void Bitmap::renderContent(Renderer& renderer) const {
    if (!data_ || data_->disposed() || data_->width() == 0 || data_->height() == 0) return;
    auto* cr = static_cast<cairo_t*>(renderer.cairoContext());
    // The surface borrows the pixels without copying. Cairo wants a mutable pointer, but here it
    // only reads them as a source.
    cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<uint8_t*>(data_->data()), CAIRO_FORMAT_ARGB32,
                                                             data_->width(), data_->height(), data_->stride());
    cairo_save(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smoothing_ || renderer.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace platform
