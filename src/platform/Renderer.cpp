// The compositor. It walks the display tree and draws it with cairo into premultiplied ARGB32
// pixels. Vector content is drawn through a raster cache:
//  - a Shape, TextField or ArtNode is rasterised once per content and pixel scale, then blitted;
//  - a plain container (a library clip, a DisplayContainer) whose whole subtree is shapes, text
//    and plain containers is rasterised as one picture, checked against a signature of its
//    subtree (child order, transforms, alphas, colour transforms, shape commands, text
//    versions) on every draw, so that any change of the subtree redraws it;
//  - bitmaps are blitted straight from their pixels.
// A blit whose transform is a whole-pixel translation (possibly mirrored) is snapped to whole
// pixels and copied without filtering; any other transform samples bilinearly.
//
// Colour transforms: the colour part (multipliers, offsets, flat colour) is concatenated down to
// the leaves, which gives the same pixels as transforming the composed group since it is affine
// in the colour and leaves alpha alone. Alpha (the node's alpha times its alpha multiplier)
// applies to the node's group: a leaf or cached picture is blitted with it, a container with
// several children is composed into a group first. An alpha offset is applied to the group's
// pixels.

#include "platform/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/ArtFile.h"
#include "platform/Bitmap.h"
#include "platform/Clip.h"
#include "platform/DisplayContainer.h"
#include "platform/RendererInternal.h"
#include "platform/RendererPixels.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace platform {

namespace {

using pixels::ColorMap;

constexpr int kMaxGroupNodes = 96;              // larger subtrees are drawn child by child
constexpr double kMaxGroupArea = 1024.0 * 1024;  // pixels of one cached group picture
constexpr double kMaxLeafArea = 2048.0 * 2048;   // pixels of one cached leaf picture
constexpr uint64_t kEvictAge = 90;               // cache ticks an unused picture is kept
constexpr size_t kCacheBudget = 384u << 20;      // bytes before unused pictures go at once

enum class Kind { Container, Shape, Text, Art, Bitmap, Other };

// Exact types only: a subclass may draw differently (its own renderContent).
Kind classify(const DisplayObject& n) {
    const std::type_info& t = typeid(n);
    if (t == typeid(Shape)) return Kind::Shape;
    if (t == typeid(TextField)) return Kind::Text;
    if (t == typeid(Bitmap)) return Kind::Bitmap;
    if (t == typeid(ArtNode)) return Kind::Art;
    if (t == typeid(Clip) || t == typeid(DisplayContainer)) return Kind::Container;
    return Kind::Other;
}

double quantizeScale(double s) { return std::round(s * 65536.0) / 65536.0; }

Rect transformBounds(const Rect& r, const Matrix& m) {
    Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                  m.apply({r.right(), r.bottom()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    double x1 = std::max(a.right(), b.right()), y1 = std::max(a.bottom(), b.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

Matrix mul(const Matrix& outer, const Matrix& inner) {
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.tx + outer.c * inner.ty + outer.tx,
            outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// The area of a leaf's drawing in its own space.
Rect inkBounds(Kind k, const DisplayObject& n) {
    switch (k) {
        case Kind::Shape:
            return render::shapeInkBounds(static_cast<const Shape&>(n).commands());
        default:
            return n.contentBounds();
    }
}

// ---- Rasters ----------------------------------------------------------------------------

// A premultiplied picture of some content at a pixel scale. Pixel (0,0) is the point
// (originX, originY) of the content's scaled space (its own space times the scale).
struct Raster {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    double originX = 0, originY = 0;
    // The picture with one colour map applied, kept for the next draw.
    ColorMap variantMap;
    cairo_surface_t* variant = nullptr;

    Raster() = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    ~Raster() {
        if (variant) cairo_surface_destroy(variant);
        if (surface) cairo_surface_destroy(surface);
    }
    size_t bytes() const { return static_cast<size_t>(width) * height * 4 * (variant ? 2 : 1); }

    cairo_surface_t* colored(const ColorMap& c) {
        if (variant && variantMap == c) return variant;
        if (variant) cairo_surface_destroy(variant);
        variant = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_surface_flush(surface);
        cairo_surface_flush(variant);
        pixels::mapPixels(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                          reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(variant)), width, height,
                          cairo_image_surface_get_stride(surface) / 4, cairo_image_surface_get_stride(variant) / 4, c);
        cairo_surface_mark_dirty(variant);
        variantMap = c;
        return variant;
    }
};

// A raster covering `scaled` (plus a pixel of margin for antialiasing), or null when empty or
// when its surface cannot be made.
std::unique_ptr<Raster> makeRaster(const Rect& scaled) {
    if (scaled.empty() || !std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.right()) ||
        !std::isfinite(scaled.bottom()))
        return nullptr;
    double x0 = std::floor(scaled.x) - 1, y0 = std::floor(scaled.y) - 1;
    double x1 = std::ceil(scaled.right()) + 1, y1 = std::ceil(scaled.bottom()) + 1;
    auto r = std::make_unique<Raster>();
    r->width = static_cast<int>(x1 - x0);
    r->height = static_cast<int>(y1 - y0);
    r->originX = x0;
    r->originY = y0;
    r->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r->width, r->height);
    if (cairo_surface_status(r->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    return r;
}

// ---- The cache ---------------------------------------------------------------------------

struct NodeEntry {
    std::weak_ptr<const DisplayObject> owner;
    // Leaves: the scale and the content the picture shows.
    double scaleX = 0, scaleY = 0;
    uint64_t textVersion = 0;
    std::vector<ShapeCommand> shape;
    // Groups: the subtree's signature.
    std::vector<double> signature;
    std::vector<std::vector<ShapeCommand>> shapes;
    std::unique_ptr<Raster> raster;
    uint64_t lastUsed = 0;
};

struct BitmapVariant {
    uint64_t version = 0;
    ColorMap map;
    cairo_surface_t* surface = nullptr;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
};

class Cache {
public:
    static Cache& get() {
        static Cache* cache = new Cache();  // lives as long as the program; never destroyed mid-exit
        return *cache;
    }

    uint64_t now() const { return tick_; }

    NodeEntry& node(const DisplayObject* n, const std::weak_ptr<const DisplayObject>& owner) {
        NodeEntry& e = nodes_[n];
        if (e.owner.owner_before(owner) || owner.owner_before(e.owner) || e.owner.expired()) {
            // A new object at this address (or a fresh entry): start over.
            e = NodeEntry();
            e.owner = owner;
        }
        e.lastUsed = tick_;
        return e;
    }

    Raster* art(uint64_t id, double sx, double sy) {
        auto it = art_.find({id, sx, sy});
        if (it == art_.end()) return nullptr;
        it->second.lastUsed = tick_;
        return it->second.raster.get();
    }
    void putArt(uint64_t id, double sx, double sy, std::unique_ptr<Raster> r) {
        auto& e = art_[{id, sx, sy}];
        e.raster = std::move(r);
        e.lastUsed = tick_;
    }

    cairo_surface_t* bitmapVariant(const BitmapData& d, cairo_surface_t* plain, const ColorMap& c) {
        BitmapVariant& v = bitmaps_[d.id()];
        v.lastUsed = tick_;
        if (v.surface && v.version == d.version() && v.map == c) return v.surface;
        if (v.surface) cairo_surface_destroy(v.surface);
        v.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width(), d.height());
        cairo_surface_flush(v.surface);
        pixels::mapPixels(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(plain)),
                          reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(v.surface)), d.width(), d.height(),
                          cairo_image_surface_get_stride(plain) / 4, cairo_image_surface_get_stride(v.surface) / 4,
                          c);
        cairo_surface_mark_dirty(v.surface);
        v.version = d.version();
        v.map = c;
        v.bytes = static_cast<size_t>(d.width()) * d.height() * 4;
        return v.surface;
    }

    // Called after each render: moves the clock on (each composed frame, and every few
    // renders outside frames) and drops what has not been used for a while.
    void afterRender(bool frame) {
        ++renders_;
        if (frame || renders_ % 16 == 0) ++tick_;
        if (tick_ - lastSweep_ >= 30) {
            lastSweep_ = tick_;
            sweep(kEvictAge);
        }
        if (renders_ % 8 == 0 && bytes() > kCacheBudget) sweep(1);
    }

    void sweep(uint64_t age) {
        auto old = [&](uint64_t used) { return used + age <= tick_; };
        for (auto it = nodes_.begin(); it != nodes_.end();)
            it = (it->second.owner.expired() || old(it->second.lastUsed)) ? nodes_.erase(it) : std::next(it);
        for (auto it = art_.begin(); it != art_.end();) it = old(it->second.lastUsed) ? art_.erase(it) : std::next(it);
        for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
            if (old(it->second.lastUsed)) {
                if (it->second.surface) cairo_surface_destroy(it->second.surface);
                it = bitmaps_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear() {
        nodes_.clear();
        art_.clear();
        for (auto& [id, v] : bitmaps_)
            if (v.surface) cairo_surface_destroy(v.surface);
        bitmaps_.clear();
    }

    size_t bytes() const {
        size_t n = 0;
        for (const auto& [k, e] : nodes_)
            if (e.raster) n += e.raster->bytes();
        for (const auto& [k, e] : art_)
            if (e.raster) n += e.raster->bytes();
        for (const auto& [k, v] : bitmaps_) n += v.bytes;
        return n;
    }

private:
    struct ArtEntry {
        std::unique_ptr<Raster> raster;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const DisplayObject*, NodeEntry> nodes_;
    std::map<std::tuple<uint64_t, double, double>, ArtEntry> art_;
    std::unordered_map<uint64_t, BitmapVariant> bitmaps_;
    uint64_t tick_ = 1;
    uint64_t renders_ = 0;
    uint64_t lastSweep_ = 1;
};

// ---- Group signatures --------------------------------------------------------------------

// Walks a subtree and compares it with the signature stored at its last picture, rewriting the
// signature from the first difference on.
struct GroupScan {
    NodeEntry& entry;
    size_t pos = 0, shapePos = 0;
    bool changed = false;
    bool ok = true;
    int nodes = 0, leaves = 0;
    Rect bounds;  // in the root's scaled space

    explicit GroupScan(NodeEntry& e) : entry(e) {}

    void diverge() {
        changed = true;
        entry.signature.resize(pos);
        entry.shapes.resize(shapePos);
    }
    void put(double v) {
        if (!changed) {
            if (pos < entry.signature.size() && entry.signature[pos] == v) {
                ++pos;
                return;
            }
            diverge();
        }
        entry.signature.push_back(v);
        ++pos;
    }
    void putShape(const std::vector<ShapeCommand>& c) {
        if (!changed) {
            if (shapePos < entry.shapes.size() && render::sameCommands(entry.shapes[shapePos], c)) {
                ++shapePos;
                return;
            }
            diverge();
        }
        entry.shapes.push_back(c);
        ++shapePos;
    }
    void finish() {
        if (!changed && (pos != entry.signature.size() || shapePos != entry.shapes.size())) diverge();
    }

    void scan(const DisplayContainer& c, const Matrix& toScaled) {
        put(c.numChildren());
        for (const DisplayObjectPtr& child : c.children()) {
            if (!child) {
                put(-1);
                continue;
            }
            if (++nodes > kMaxGroupNodes) {
                ok = false;
                return;
            }
            const DisplayObject& d = *child;
            put(d.visible() ? 1 : 0);
            if (!d.visible()) continue;
            Kind k = classify(d);
            if (k != Kind::Container && k != Kind::Shape && k != Kind::Text) {
                ok = false;
                return;
            }
            put(static_cast<double>(k));
            Matrix l = d.localMatrix();
            put(l.a), put(l.b), put(l.c), put(l.d), put(l.tx), put(l.ty);
            put(d.alpha());
            const ColorTransform& t = d.colorTransform();
            put(t.redMultiplier), put(t.greenMultiplier), put(t.blueMultiplier), put(t.alphaMultiplier);
            put(t.redOffset), put(t.greenOffset), put(t.blueOffset), put(t.alphaOffset);
            put(t.flatColor ? static_cast<double>(*t.flatColor) : -1.0);
            Matrix m = mul(toScaled, l);
            switch (k) {
                case Kind::Shape: {
                    const auto& cmds = static_cast<const Shape&>(d).commands();
                    putShape(cmds);
                    bounds = unite(bounds, transformBounds(render::shapeInkBounds(cmds), m));
                    ++leaves;
                    break;
                }
                case Kind::Text: {
                    const auto& tf = static_cast<const TextField&>(d);
                    put(static_cast<double>(tf.contentVersion()));
                    bounds = unite(bounds, transformBounds(tf.contentBounds(), m));
                    ++leaves;
                    break;
                }
                default:
                    scan(static_cast<const DisplayContainer&>(d), m);
                    if (!ok) return;
                    break;
            }
        }
    }
};

// ---- The walk ----------------------------------------------------------------------------

class Compositor {
public:
    Compositor(cairo_t* cr, const Rect& clip, bool smoothing, bool useCache, const BitmapData* target)
        : cr_(cr), clip_(clip), smoothing_(smoothing), useCache_(useCache), target_(target) {}

    // Draws `root` through `base` with an extra colour transform; the root's own transform,
    // alpha, colour transform and visibility are not applied.
    void drawRoot(const DisplayObject& root, const Matrix& base, const ColorTransform* ct) {
        if (!pixels::invertible(base)) return;
        if (!ct) {
            drawNode(root, base, ColorMap(), 1);
            return;
        }
        ColorMap c = ColorMap::from(*ct);
        if (ct->alphaOffset != 0) {
            drawWithAlphaOffset(root, base, c, 1, ct->alphaMultiplier, ct->alphaOffset);
        } else if (ct->alphaMultiplier > 0) {
            drawNode(root, base, c, ct->alphaMultiplier);
        }
    }

    // Draws a child under its parent's transform, colour map and pending opacity.
    void drawChild(const DisplayObject& n, const Matrix& parent, const ColorMap& parentColor, double opacity) {
        if (!n.visible()) return;
        const ColorTransform& t = n.colorTransform();
        Matrix m = mul(parent, n.localMatrix());
        if (!pixels::invertible(m)) return;  // scaled to nothing, or not a number
        ColorMap color = parentColor;
        if (t.flatColor || t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1 ||
            t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0)
            color = parentColor.after(ColorMap::from(t));
        double a = n.alpha() * t.alphaMultiplier;
        if (t.alphaOffset != 0) {
            drawWithAlphaOffset(n, m, color, opacity, a, t.alphaOffset);
            return;
        }
        if (!(a > 0)) return;
        drawNode(n, m, color, opacity * a);
    }

    void drawBitmapData(const BitmapData& d, const Matrix& m, const ColorMap& color, double opacity, bool smooth) {
        if (d.disposed() || d.width() == 0 || d.height() == 0 || !(opacity > 0)) return;
        Rect dev = transformBounds({0, 0, double(d.width()), double(d.height())}, m);
        if (intersect(dev, clip_).empty()) return;
        std::vector<uint32_t> copy;
        const uint8_t* data = d.data();
        if (&d == target_) {  // drawing a bitmap into itself: read from a copy
            copy.assign(reinterpret_cast<const uint32_t*>(data),
                        reinterpret_cast<const uint32_t*>(data) + size_t(d.width()) * d.height());
            data = reinterpret_cast<const uint8_t*>(copy.data());
        }
        // An opaque bitmap is given to cairo as such, which lets it copy instead of blend.
        bool opaqueView = !d.transparent() && color.identity();
        cairo_surface_t* plain = cairo_image_surface_create_for_data(
            const_cast<uint8_t*>(data), opaqueView ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, d.width(), d.height(),
            d.stride());
        cairo_surface_t* src = plain;
        cairo_surface_t* temp = nullptr;
        if (!color.identity() && !color.flat()) {
            if (useCache_ && copy.empty()) {
                src = Cache::get().bitmapVariant(d, plain, color);
            } else {
                temp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width(), d.height());
                cairo_surface_flush(temp);
                pixels::mapPixels(reinterpret_cast<const uint32_t*>(data),
                                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(temp)), d.width(),
                                  d.height(), d.width(), cairo_image_surface_get_stride(temp) / 4, color);
                cairo_surface_mark_dirty(temp);
                src = temp;
            }
        }
        blit(src, d.width(), d.height(), m, color, opacity, smooth);
        if (temp) cairo_surface_destroy(temp);
        cairo_surface_destroy(plain);
    }

private:
    // Draws a node whose own transform, colour and alpha are already in m, color, opacity.
    void drawNode(const DisplayObject& n, const Matrix& m, const ColorMap& color, double opacity) {
        Kind k = classify(n);
        switch (k) {
            case Kind::Shape:
            case Kind::Text:
            case Kind::Art:
                drawLeaf(k, n, m, color, opacity);
                return;
            case Kind::Bitmap: {
                const auto& b = static_cast<const Bitmap&>(n);
                if (b.bitmapData()) drawBitmapData(*b.bitmapData(), m, color, opacity, b.smoothing() || smoothing_);
                return;
            }
            case Kind::Container: {
                const auto& c = static_cast<const DisplayContainer&>(n);
                if (useCache_ && drawGroup(c, m, color, opacity)) return;
                drawChildren(n, &c, false, m, color, opacity);
                return;
            }
            case Kind::Other: {
                const auto* c = dynamic_cast<const DisplayContainer*>(&n);
                bool content = !n.contentBounds().empty();
                if (!c) {
                    if (content) drawDirect(n, n.contentBounds(), m, color, opacity);
                    return;
                }
                drawChildren(n, c, content, m, color, opacity);
                return;
            }
        }
    }

    void drawChildren(const DisplayObject& n, const DisplayContainer* c, bool content, const Matrix& m,
                      const ColorMap& color, double opacity) {
        int shown = content ? 1 : 0;
        for (const DisplayObjectPtr& child : c->children())
            if (child && child->visible() && ++shown > 1) break;
        if (shown == 0) return;
        if (opacity >= 1 || shown == 1) {
            // One drawn part: the group's alpha can be passed down to it.
            if (content) drawDirect(n, n.contentBounds(), m, color, opacity);
            for (const DisplayObjectPtr& child : c->children())
                if (child) drawChild(*child, m, color, opacity);
            return;
        }
        cairo_push_group(cr_);
        if (content) drawDirect(n, n.contentBounds(), m, color, 1);
        for (const DisplayObjectPtr& child : c->children())
            if (child) drawChild(*child, m, color, 1);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, std::min(opacity, 1.0));
        cairo_set_source_rgb(cr_, 0, 0, 0);  // lets go of the group's pattern
    }

    // Composes the node into a group, applies alpha times am plus ao to its drawn pixels (those
    // it leaves fully transparent stay so), then draws the group.
    void drawWithAlphaOffset(const DisplayObject& n, const Matrix& m, const ColorMap& color, double opacity, double am,
                             double ao) {
        cairo_push_group(cr_);
        drawNode(n, m, color, 1);
        cairo_pattern_t* pat = cairo_pop_group(cr_);
        cairo_surface_t* s = nullptr;
        if (cairo_pattern_get_surface(pat, &s) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
            cairo_surface_flush(s);
            int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            int stride = cairo_image_surface_get_stride(s) / 4;
            auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t& p = px[static_cast<long>(y) * stride + x];
                    if ((p >> 24) == 0) continue;
                    uint32_t u = pixels::unpremultiply(p);
                    uint32_t a = pixels::clampByte((u >> 24) * am + ao);
                    p = a == 0 ? 0 : pixels::premultiply((a << 24) | (u & 0xFFFFFF));
                }
            cairo_surface_mark_dirty(s);
        }
        cairo_set_source(cr_, pat);
        cairo_paint_with_alpha(cr_, std::clamp(opacity, 0.0, 1.0));
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_pattern_destroy(pat);
    }

    // A plain container drawn as one cached picture, when its subtree allows it.
    bool drawGroup(const DisplayContainer& c, const Matrix& m, const ColorMap& color, double opacity) {
        if (c.numChildren() < 2) return false;
        std::weak_ptr<const DisplayObject> owner = c.weak_from_this();
        if (owner.expired()) return false;  // not held by a shared_ptr: no safe key
        double sx = quantizeScale(std::hypot(m.a, m.b)), sy = quantizeScale(std::hypot(m.c, m.d));
        if (!(sx > 0) || !(sy > 0)) return false;
        NodeEntry& e = Cache::get().node(&c, owner);
        GroupScan scan(e);
        scan.put(sx);
        scan.put(sy);
        scan.scan(c, Matrix::scaling(sx, sy));
        scan.finish();
        if (!scan.ok || scan.leaves < 2 || scan.bounds.width * scan.bounds.height > kMaxGroupArea) {
            e.raster.reset();
            return false;
        }
        if (scan.bounds.empty()) return true;
        Matrix place = mul(m, Matrix::scaling(1 / sx, 1 / sy));
        if (intersect(transformBounds(scan.bounds, place), clip_).empty()) return true;
        if (scan.changed || !e.raster) {
            e.raster = makeRaster(scan.bounds);
            if (!e.raster) return false;
            cairo_t* gcr = cairo_create(e.raster->surface);
            Compositor sub(gcr, {0, 0, double(e.raster->width), double(e.raster->height)}, smoothing_, false, nullptr);
            Matrix base = mul(Matrix::translation(-e.raster->originX, -e.raster->originY), Matrix::scaling(sx, sy));
            for (const DisplayObjectPtr& child : c.children())
                if (child) sub.drawChild(*child, base, ColorMap(), 1);
            cairo_destroy(gcr);
            cairo_surface_flush(e.raster->surface);
        }
        blitRaster(*e.raster, place, color, opacity);
        return true;
    }

    void drawLeaf(Kind k, const DisplayObject& n, const Matrix& m, const ColorMap& color, double opacity) {
        Rect ink = inkBounds(k, n);
        if (ink.empty()) return;
        double sx = quantizeScale(std::hypot(m.a, m.b)), sy = quantizeScale(std::hypot(m.c, m.d));
        Rect scaled{ink.x * sx, ink.y * sy, ink.width * sx, ink.height * sy};
        std::weak_ptr<const DisplayObject> owner = n.weak_from_this();
        if (!useCache_ || !(sx > 0) || !(sy > 0) || scaled.width * scaled.height > kMaxLeafArea ||
            (k != Kind::Art && owner.expired())) {
            drawDirect(n, ink, m, color, opacity);
            return;
        }
        Matrix place = mul(m, Matrix::scaling(1 / sx, 1 / sy));
        if (intersect(transformBounds(scaled, place), clip_).empty()) return;

        Raster* raster = nullptr;
        if (k == Kind::Art) {
            const auto& art = static_cast<const ArtNode&>(n).art();
            if (!art) return;
            raster = Cache::get().art(art->id(), sx, sy);
            if (!raster) {
                auto r = paintLeaf(n, scaled, sx, sy);
                raster = r.get();
                if (r) Cache::get().putArt(art->id(), sx, sy, std::move(r));
            }
        } else {
            NodeEntry& e = Cache::get().node(&n, owner);
            bool valid = e.raster && e.scaleX == sx && e.scaleY == sy;
            if (k == Kind::Shape) {
                const auto& cmds = static_cast<const Shape&>(n).commands();
                valid = valid && render::sameCommands(e.shape, cmds);
                if (!valid) e.shape = cmds;
            } else {
                uint64_t v = static_cast<const TextField&>(n).contentVersion();
                valid = valid && e.textVersion == v;
                e.textVersion = v;
            }
            if (!valid) {
                e.scaleX = sx;
                e.scaleY = sy;
                e.raster = paintLeaf(n, scaled, sx, sy);
            }
            raster = e.raster.get();
        }
        if (raster) blitRaster(*raster, place, color, opacity);
    }

    std::unique_ptr<Raster> paintLeaf(const DisplayObject& n, const Rect& scaled, double sx, double sy) {
        auto r = makeRaster(scaled);
        if (!r) return nullptr;
        cairo_t* cr = cairo_create(r->surface);
        cairo_translate(cr, -r->originX, -r->originY);
        cairo_scale(cr, sx, sy);
        Renderer renderer(cr, std::max(sx, sy), smoothing_);
        n.renderContent(renderer);
        cairo_destroy(cr);
        cairo_surface_flush(r->surface);
        return r;
    }

    // Draws a node's own content without a cache: straight onto the target when no colour or
    // alpha applies, else through a temporary picture of its area.
    void drawDirect(const DisplayObject& n, const Rect& ink, const Matrix& m, const ColorMap& color, double opacity) {
        double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        if (color.identity() && opacity >= 1) {
            cairo_save(cr_);
            cairo_matrix_t cm = toCairo(m);
            cairo_set_matrix(cr_, &cm);
            Renderer renderer(cr_, scale, smoothing_);
            n.renderContent(renderer);
            cairo_restore(cr_);
            return;
        }
        if (!(opacity > 0)) return;
        Rect dev = intersect(transformBounds(ink, m), clip_);
        auto r = makeRaster(dev);
        if (!r) return;
        cairo_t* cr = cairo_create(r->surface);
        cairo_matrix_t cm = toCairo(mul(Matrix::translation(-r->originX, -r->originY), m));
        cairo_set_matrix(cr, &cm);
        Renderer renderer(cr, scale, smoothing_);
        n.renderContent(renderer);
        cairo_destroy(cr);
        cairo_surface_flush(r->surface);
        blitRaster(*r, Matrix(), color, opacity);
    }

    // Draws a raster whose scaled space maps to the target through `place`.
    void blitRaster(Raster& r, const Matrix& place, const ColorMap& color, double opacity) {
        cairo_surface_t* src = r.surface;
        if (!color.identity() && !color.flat()) src = r.colored(color);
        blit(src, r.width, r.height, mul(place, Matrix::translation(r.originX, r.originY)), color, opacity, true);
    }

    // Draws a picture whose pixels map to the target through `p`. A flat colour map paints the
    // colour through the picture's alpha; other maps are already applied to `src`.
    void blit(cairo_surface_t* src, int w, int h, Matrix p, const ColorMap& color, double opacity, bool smooth) {
        if (!(opacity > 0)) return;
        opacity = std::min(opacity, 1.0);
        constexpr double eps = 1e-4;
        bool aligned = std::fabs(p.b) < 1e-9 && std::fabs(p.c) < 1e-9 && std::fabs(std::fabs(p.a) - 1) < eps &&
                       std::fabs(std::fabs(p.d) - 1) < eps;
        if (aligned) {
            // Snap to whole pixels: the picture's pixels land on the target's.
            p.a = p.a < 0 ? -1 : 1;
            p.d = p.d < 0 ? -1 : 1;
            p.b = p.c = 0;
            p.tx = std::round(p.tx);
            p.ty = std::round(p.ty);
        }
        if (!pixels::invertible(p)) return;
        Rect dev = intersect(transformBounds({0, 0, double(w), double(h)}, p), clip_);
        if (dev.empty()) return;
        cairo_pattern_t* pat;
        bool plainCopy = aligned && p.a > 0 && p.d > 0;
        if (plainCopy) {
            cairo_set_source_surface(cr_, src, p.tx, p.ty);
            pat = cairo_get_source(cr_);
            cairo_pattern_reference(pat);
        } else {
            pat = cairo_pattern_create_for_surface(src);
            cairo_matrix_t cm = toCairo(p);
            cairo_matrix_invert(&cm);
            cairo_pattern_set_matrix(pat, &cm);
        }
        cairo_pattern_set_filter(pat, aligned || !smooth ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        // Only the picture's own area is touched.
        cairo_rectangle(cr_, std::floor(dev.x), std::floor(dev.y), std::ceil(dev.right()) - std::floor(dev.x),
                        std::ceil(dev.bottom()) - std::floor(dev.y));
        if (color.flat()) {
            uint32_t rgb = color.flatRgb();
            cairo_save(cr_);
            cairo_clip(cr_);
            cairo_set_source_rgba(cr_, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                                  opacity);
            cairo_mask(cr_, pat);
            cairo_restore(cr_);
        } else if (opacity >= 1) {
            cairo_set_source(cr_, pat);
            cairo_fill(cr_);
        } else {
            cairo_save(cr_);
            cairo_clip(cr_);
            cairo_set_source(cr_, pat);
            cairo_paint_with_alpha(cr_, opacity);
            cairo_restore(cr_);
        }
        cairo_new_path(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_pattern_destroy(pat);
    }

    cairo_t* cr_;
    Rect clip_;
    bool smoothing_;
    bool useCache_;
    const BitmapData* target_;
};

Rect targetClip(const BitmapData& target, const Rect* clip) {
    Rect full{0, 0, double(target.width()), double(target.height())};
    if (!clip) return full;
    Rect c{std::round(clip->x), std::round(clip->y), std::round(clip->right()) - std::round(clip->x),
           std::round(clip->bottom()) - std::round(clip->y)};
    return intersect(full, c);
}

// Runs `draw` on a cairo context over the target's pixels, clipped.
template <typename Fn>
void withTarget(BitmapData& target, const Rect& clip, Fn&& draw) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, target.width(),
                                                             target.height(), target.stride());
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

void renderInto(const DisplayObject& root, BitmapData& target, const Matrix& base, const ColorTransform* ct,
                const Rect* clipRect, bool smoothing) {
    Rect clip = targetClip(target, clipRect);
    if (clip.empty() || !pixels::finite(base)) return;
    withTarget(target, clip, [&](cairo_t* cr) {
        Compositor c(cr, clip, smoothing, true, &target);
        c.drawRoot(root, base, ct);
    });
}

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& target, const Matrix& base,
                      const ColorTransform* colorTransform, const Rect* clip, bool smoothing) {
    if (target.disposed() || target.width() == 0 || target.height() == 0) return;
    renderInto(root, target, base, colorTransform, clip, smoothing);
    Cache::get().afterRender(false);
    target.touch();
}

void Renderer::renderBitmap(const BitmapData& source, BitmapData& target, const Matrix& matrix,
                            const ColorTransform* colorTransform, const Rect* clipRect, bool smoothing) {
    if (target.disposed() || target.width() == 0 || target.height() == 0) return;
    if (source.disposed() || source.width() == 0 || source.height() == 0) return;
    Rect clip = targetClip(target, clipRect);
    if (clip.empty() || !pixels::finite(matrix)) return;
    ColorMap color = colorTransform ? ColorMap::from(*colorTransform) : ColorMap();
    double opacity = colorTransform ? colorTransform->alphaMultiplier : 1;
    withTarget(target, clip, [&](cairo_t* cr) {
        Compositor c(cr, clip, smoothing, false, &target);
        if (colorTransform && colorTransform->alphaOffset != 0) {
            // Rare: go through a bitmap node-free path by transforming a copy.
            BitmapData copy(source);
            ColorTransform alphaOnly;
            alphaOnly.alphaMultiplier = colorTransform->alphaMultiplier;
            alphaOnly.alphaOffset = colorTransform->alphaOffset;
            copy.colorTransform({0, 0, double(copy.width()), double(copy.height())}, alphaOnly);
            c.drawBitmapData(copy, matrix, color, 1, smoothing);
        } else {
            c.drawBitmapData(source, matrix, color, opacity, smoothing);
        }
    });
    target.touch();
}

void Renderer::composeStage(const Stage& stage, BitmapData& frame) {
    if (frame.disposed() || frame.width() == 0 || frame.height() == 0) return;
    std::fill(frame.pixels_.begin(), frame.pixels_.end(), 0xFF000000u);
    renderInto(stage, frame, Matrix(), nullptr, nullptr, false);
    Cache::get().afterRender(true);
    frame.touchQuiet();
}

void Renderer::releaseCaches() { Cache::get().clear(); }

size_t Renderer::cacheBytes() { return Cache::get().bytes(); }

}  // namespace platform
