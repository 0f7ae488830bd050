// The compositor. It walks the display tree and draws it with cairo into premultiplied ARGB32
// pixels. Vector content is drawn through a raster cache:
//  - a Shape, TextField or ArtNode is rasterised once per content and pixel scale, then blitted;
//    a shape's picture is found by its commands, so that nodes showing the same art, and a
//    clip's frames that come round again, share one;
//  - a plain container (a library clip, a DisplayContainer) whose whole subtree is shapes, text
//    and plain containers is rasterised as one picture, checked against a signature of its
//    subtree (child order, transforms, alphas, colour transforms, shape commands, text
//    versions) on every draw, so that any change of the subtree redraws it. The picture keeps
//    the list of parts it was drawn from and is redrawn in place only where the new list
//    differs, logging where; a frame showing it redraws only those pixels;
//  - bitmaps are blitted straight from their pixels.
// A blit whose transform is a whole-pixel translation (possibly mirrored) is snapped to whole
// pixels and copied without filtering; any other transform samples bilinearly.
//
// The walk records a display list (blits, groups, and direct drawing for node kinds it does not
// know), which is then played. The stage's frame keeps its last list: the next frame compares
// the two and plays only where they differ.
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
#include <bit>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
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

constexpr int kMaxGroupNodes = 96;               // larger subtrees are drawn child by child
constexpr double kMaxGroupArea = 1024.0 * 1024;  // pixels of one cached group picture
constexpr double kMaxLeafArea = 2048.0 * 2048;   // pixels of one cached leaf picture
constexpr double kMaxSharedLeafArea = 512.0 * 512;  // pixels of a shape picture shared by its art
constexpr uint64_t kEvictAge = 90;               // cache ticks an unused picture is kept
// Bytes before unused pictures go at once: eight frames' worth of the largest target drawn
// lately, and at least 16 MB.
constexpr size_t kMinCacheBudget = 16u << 20;
constexpr size_t kBudgetFrames = 8;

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

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}

// The common part of two rectangles; empty when they do not meet or one is not a number.
Rect intersect(const Rect& a, const Rect& b) {
    if (!finiteRect(a) || !finiteRect(b)) return {};
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle holding both; an empty or not-a-number operand is left out.
Rect unite(const Rect& a, const Rect& b) {
    if (!finiteRect(b) || b.empty()) return a;
    if (!finiteRect(a) || a.empty()) return b;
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
            return static_cast<const Shape&>(n).inkBounds();
        default:
            return n.contentBounds();
    }
}

// ---- Rasters ----------------------------------------------------------------------------

// Where a group's picture changed from one version to the next: rectangles in the picture's
// scaled space (pixel plus origin). A short history, so that a frame composed a few updates
// later still learns where.
struct ChangeLog {
    struct Step {
        uint64_t version = 0;
        std::vector<cairo_rectangle_int_t> rects;
    };
    static constexpr size_t kKeep = 8;
    std::deque<Step> steps;  // consecutive versions, oldest first

    void add(uint64_t version, std::vector<cairo_rectangle_int_t> rects) {
        if (!steps.empty() && steps.back().version + 1 != version) steps.clear();
        steps.push_back({version, std::move(rects)});
        while (steps.size() > kKeep) steps.pop_front();
    }
    // Calls `out` with each rectangle changed after version `from` up to `to`; false (and no
    // call) when the history does not reach back that far.
    template <typename Fn>
    bool changes(uint64_t from, uint64_t to, Fn&& out) const {
        if (from >= to || steps.empty() || steps.front().version > from + 1 || steps.back().version < to) return false;
        for (const Step& s : steps)
            if (s.version > from && s.version <= to)
                for (const cairo_rectangle_int_t& r : s.rects) out(r);
        return true;
    }
};

// The bytes of the pictures made since the cache last counted what it holds (an upper bound of
// what it has gained since: pictures only add to it when they are made).
size_t g_picturesMade = 0;

// A premultiplied picture of some content at a pixel scale. Pixel (0,0) is the point
// (originX, originY) of the content's scaled space (its own space times the scale).
struct Raster {
    cairo_surface_t* surface = nullptr;
    uint64_t serial = 0;  // unique to these pixels (a group's: to its picture, across updates)
    int width = 0, height = 0;
    double originX = 0, originY = 0;
    // The picture with one colour map applied, kept for the next draw.
    ColorMap variantMap;
    cairo_surface_t* variant = nullptr;
    // A group's picture: `surface` is a view into a larger buffer, whose area in scaled space
    // is (bufX, bufY, bufW, bufH), so that the picture can grow, shrink or move its origin
    // without its pixels moving. Its pixels are updated in place; each update moves `version`
    // on and logs where they changed.
    std::shared_ptr<uint32_t[]> buffer;
    int bufX = 0, bufY = 0, bufW = 0, bufH = 0;
    uint64_t version = 0;
    std::shared_ptr<ChangeLog> log;

    Raster() = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    ~Raster() {
        if (variant) cairo_surface_destroy(variant);
        if (surface) cairo_surface_destroy(surface);
    }
    size_t bytes() const {
        size_t own = buffer ? static_cast<size_t>(bufW) * bufH * 4 : static_cast<size_t>(width) * height * 4;
        return own + (variant ? static_cast<size_t>(width) * height * 4 : 0);
    }
    void dropVariant() {
        if (variant) cairo_surface_destroy(variant);
        variant = nullptr;
    }

    cairo_surface_t* colored(const ColorMap& c) {
        if (variant && variantMap == c) return variant;
        if (variant) cairo_surface_destroy(variant);
        variant = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        g_picturesMade += static_cast<size_t>(width) * height * 4;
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

uint64_t nextRasterSerial() {
    static uint64_t serials = 0;
    return ++serials;
}

// The pixel area of a raster covering `scaled` plus a pixel of margin for antialiasing, in
// scaled space; false when empty, not a number, or beyond what cairo can hold.
bool rasterArea(const Rect& scaled, double& x0, double& y0, int& w, int& h) {
    if (scaled.empty() || !std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.right()) ||
        !std::isfinite(scaled.bottom()))
        return false;
    x0 = std::floor(scaled.x) - 1, y0 = std::floor(scaled.y) - 1;
    double x1 = std::ceil(scaled.right()) + 1, y1 = std::ceil(scaled.bottom()) + 1;
    if (x1 - x0 > 32767 || y1 - y0 > 32767) return false;
    w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    return true;
}

// A raster covering `scaled` (plus a pixel of margin for antialiasing), or null when empty or
// when its surface cannot be made. Always a new surface: cairo draws onto one it knows to be
// clear in its own way (a pixel may differ by one from drawing onto cleared pixels), so a
// picture is the same whenever it is drawn.
std::shared_ptr<Raster> makeRaster(const Rect& scaled) {
    double x0, y0;
    int w, h;
    if (!rasterArea(scaled, x0, y0, w, h)) return nullptr;
    auto r = std::make_shared<Raster>();
    r->serial = nextRasterSerial();
    r->width = w;
    r->height = h;
    r->originX = x0;
    r->originY = y0;
    r->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r->width, r->height);
    if (cairo_surface_status(r->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    g_picturesMade += r->bytes();
    return r;
}

using PixelBuffer = std::shared_ptr<uint32_t[]>;

// A surface showing the part of `buffer` (bufW pixels wide) from pixel (dx, dy), w by h. The
// surface keeps the buffer alive.
cairo_surface_t* bufferView(const PixelBuffer& buffer, int bufW, int dx, int dy, int w, int h) {
    static const cairo_user_data_key_t kBufferKey{};
    auto* data = reinterpret_cast<unsigned char*>(buffer.get() + static_cast<size_t>(dy) * bufW + dx);
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, bufW * 4);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto* keep = new PixelBuffer(buffer);
    if (cairo_surface_set_user_data(s, &kBufferKey, keep, [](void* p) { delete static_cast<PixelBuffer*>(p); }) !=
        CAIRO_STATUS_SUCCESS) {
        delete keep;
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Origins this far out are not given a buffer (their pixel arithmetic would not fit an int).
constexpr double kMaxBufferOrigin = 1 << 28;

// A group's raster of the pixel area (x0, y0, w, h) in scaled space, cleared, in a buffer with
// room around it to grow; or null.
std::shared_ptr<Raster> makeGroupRaster(int x0, int y0, int w, int h) {
    const int bw = std::min(w + 2 * (16 + w / 8), 32767), bh = std::min(h + 2 * (16 + h / 8), 32767);
    auto r = std::make_shared<Raster>();
    r->buffer = std::make_shared<uint32_t[]>(static_cast<size_t>(bw) * bh);  // zeroed
    g_picturesMade += static_cast<size_t>(bw) * bh * 4;
    r->bufX = x0 - (bw - w) / 2;
    r->bufY = y0 - (bh - h) / 2;
    r->bufW = bw;
    r->bufH = bh;
    r->surface = bufferView(r->buffer, bw, x0 - r->bufX, y0 - r->bufY, w, h);
    if (!r->surface) return nullptr;
    r->serial = nextRasterSerial();
    r->width = w;
    r->height = h;
    r->originX = x0;
    r->originY = y0;
    r->version = 1;
    r->log = std::make_shared<ChangeLog>();
    return r;
}

// ---- The display list --------------------------------------------------------------------

// One drawing step, recorded by the walk and then played onto a cairo context. Equal steps draw
// equal pixels, which lets a frame redraw only where its list differs from the last frame's.
struct Op {
    enum class Type : uint8_t { Blit, Direct, Push, Pop, AlphaPop };
    Type type = Type::Blit;
    bool nearest = true;
    bool flat = false;  // Blit: the flat colour painted through the picture's alpha
    uint32_t flatRgb = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the pixels it may touch
    cairo_surface_t* surface = nullptr;   // Blit: a reference, held while the list is played
    uint64_t stamp = 0, stamp2 = 0;       // Blit: identity of the picture's pixels
    ColorMap map;                         // Blit: the colour map applied to the picture
    Matrix place;                         // Blit: picture pixels to target pixels; Direct: node to target
    double opacity = 1;                   // Blit, Pop, AlphaPop
    double am = 1, ao = 0;                // AlphaPop: alpha multiplier and offset of the group
    const DisplayObject* node = nullptr;  // Direct
    double scale = 1;                     // Direct
    size_t partner = 0;                   // Push and its Pop
    cairo_region_t* region = nullptr;     // Blit: only these target pixels hold ink (owned)
    // Blit of a group's picture: the scaled-space point of its pixel (0,0), and where its
    // pixels changed between versions (stamp2), held while the list is compared.
    double originX = 0, originY = 0;
    std::shared_ptr<const ChangeLog> log;
};

bool sameOp(const Op& a, const Op& b) {
    if (a.type != b.type || a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1) return false;
    switch (a.type) {
        case Op::Type::Blit:
            return a.stamp != 0 && a.stamp == b.stamp && a.stamp2 == b.stamp2 && a.nearest == b.nearest &&
                   a.flat == b.flat && a.flatRgb == b.flatRgb && a.map == b.map && a.opacity == b.opacity &&
                   a.place.a == b.place.a && a.place.b == b.place.b && a.place.c == b.place.c &&
                   a.place.d == b.place.d && a.place.tx == b.place.tx && a.place.ty == b.place.ty;
        case Op::Type::Direct:
            return false;  // unknown content: always drawn again
        case Op::Type::Push:
            return true;
        case Op::Type::Pop:
            return a.opacity == b.opacity;
        case Op::Type::AlphaPop:
            return a.opacity == b.opacity && a.am == b.am && a.ao == b.ao;
    }
    return false;
}

class OpList {
public:
    OpList() = default;
    OpList(const OpList&) = delete;
    OpList& operator=(const OpList&) = delete;
    OpList(OpList&& o) noexcept : ops(std::move(o.ops)) {}
    OpList& operator=(OpList&& o) noexcept {
        release();
        ops = std::move(o.ops);
        return *this;
    }
    ~OpList() { release(); }
    // Lets go of the pictures (the steps stay, for comparing with the next frame).
    void release() {
        for (Op& o : ops) {
            if (o.surface) cairo_surface_destroy(o.surface);
            if (o.region) cairo_region_destroy(o.region);
            o.surface = nullptr;
            o.region = nullptr;
            o.node = nullptr;
            o.log.reset();
        }
    }
    std::vector<Op> ops;
};

// ---- The cache ---------------------------------------------------------------------------

struct NodeEntry {
    std::weak_ptr<const DisplayObject> owner;
    // Leaves: the scale and the content the picture shows.
    double scaleX = 0, scaleY = 0;
    uint64_t textVersion = 0;
    std::vector<ShapeCommand> shape;
    uint64_t shapeVersion = 0;  // the shape's version when `shape` was last found equal to its commands
    // Groups: the subtree's signature.
    std::vector<double> signature;
    std::vector<std::vector<ShapeCommand>> shapes;
    std::vector<uint64_t> shapeVersions;  // of the shapes' nodes, as of the signature (a shortcut past comparing)
    Rect groupBounds;       // of the subtree, in its scaled space, as of the signature
    bool measured = false;  // groupBounds is that of the signature
    bool stale = false;     // the signature moved on while the picture was not drawn
    std::vector<Op> parts;  // the steps the group's picture shows (pictures let go)
    std::shared_ptr<Raster> raster;
    bool sharedRaster = false;  // a shape's picture, held by the shapes' cache
    uint64_t lastUsed = 0;

    void dropPicture() {
        raster.reset();
        parts.clear();
        sharedRaster = false;
    }
};

// A hash of a shape's commands at a scale (equal commands hash equal).
uint64_t shapeHash(const std::vector<ShapeCommand>& commands, double sx, double sy) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    auto mix = [&](double v) {
        uint64_t bits = v == 0 ? 0 : std::bit_cast<uint64_t>(v);  // 0 and -0 compare equal
        h = (h ^ bits) * 0x100000001B3ull;
        h ^= h >> 29;
    };
    mix(sx);
    mix(sy);
    for (const ShapeCommand& c : commands) {
        mix(static_cast<double>(c.kind));
        mix(c.x), mix(c.y), mix(c.width), mix(c.height), mix(c.radius);
        mix(c.filled ? 1 : 0), mix(c.fillColor), mix(c.fillAlpha);
        mix(c.strokeWidth), mix(c.strokeColor), mix(c.strokeAlpha);
        mix(static_cast<double>(c.points.size()));
        for (const Point& q : c.points) mix(q.x), mix(q.y);
    }
    return h;
}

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
        // A node held by shared pointers keeps where its entry is, until a sweep (which may drop
        // entries of nodes still here) moves the epoch on; the entry of a node that is gone goes
        // without it. (Another node could come to the address of one held otherwise, whose entry
        // looks gone: such a node looks its entry up each time.)
        auto* found = static_cast<NodeEntry*>(n->cacheEntry(epoch_));
        if (!found) {
            found = &nodes_[n];
            n->setCacheEntry(owner.expired() ? nullptr : found, epoch_);
        }
        NodeEntry& e = *found;
        if (e.owner.owner_before(owner) || owner.owner_before(e.owner) || e.owner.expired()) {
            // A new object at this address (or a fresh entry): start over.
            e = NodeEntry();
            e.owner = owner;
        }
        e.lastUsed = tick_;
        return e;
    }

    // The picture of shape commands at a scale, whichever node showed them (a clip's frames
    // repeat, and many nodes show the same art), or null.
    std::shared_ptr<Raster> shape(const std::vector<ShapeCommand>& commands, double sx, double sy, uint64_t hash) {
        auto [from, to] = shapes_.equal_range(hash);
        for (auto it = from; it != to; ++it) {
            ShapePicture& p = it->second;
            if (p.sx == sx && p.sy == sy && render::sameCommands(p.commands, commands)) {
                p.lastUsed = tick_;
                return p.raster;
            }
        }
        return nullptr;
    }
    void putShape(const std::vector<ShapeCommand>& commands, double sx, double sy, uint64_t hash,
                  std::shared_ptr<Raster> r) {
        shapes_.emplace(hash, ShapePicture{commands, sx, sy, std::move(r), tick_});
    }

    Raster* art(uint64_t id, double sx, double sy) {
        auto it = art_.find({id, sx, sy});
        if (it == art_.end()) return nullptr;
        it->second.lastUsed = tick_;
        return it->second.raster.get();
    }
    void putArt(uint64_t id, double sx, double sy, std::shared_ptr<Raster> r, std::weak_ptr<const ArtFile> art) {
        auto& e = art_[{id, sx, sy}];
        e.raster = std::move(r);
        e.art = std::move(art);
        e.lastUsed = tick_;
    }

    // The budget follows the targets composed: eight frames of the largest seen lately.
    void sawTarget(int w, int h) {
        const size_t frame = static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4;
        budget_ = std::max(kMinCacheBudget, frame * kBudgetFrames);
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
                          cairo_image_surface_get_stride(plain) / 4, cairo_image_surface_get_stride(v.surface) / 4, c);
        cairo_surface_mark_dirty(v.surface);
        v.version = d.version();
        v.map = c;
        v.bytes = static_cast<size_t>(d.width()) * d.height() * 4;
        g_picturesMade += v.bytes;
        return v.surface;
    }

    // The 64-pixel tiles of a large transparent bitmap that hold any ink, in its own pixels, so
    // that drawing it can skip the empty ones; null when not worth it (small, opaque, or pixels
    // that change between most frames).
    const cairo_region_t* coverage(const BitmapData& d) {
        constexpr int kTile = 64;
        if (!d.transparent() || double(d.width()) * d.height() < 256.0 * 256) return nullptr;
        Coverage& c = coverage_[d.id()];
        c.lastUsed = tick_;
        if (c.region && c.version == d.version()) return c.region;
        if (c.region) cairo_region_destroy(c.region);
        c.region = nullptr;
        if (c.scannedAt + 8 > tick_ && c.scannedAt != 0) return nullptr;  // changing too often
        c.scannedAt = tick_;
        c.version = d.version();
        c.region = cairo_region_create();
        const auto* px = reinterpret_cast<const uint32_t*>(d.data());
        for (int ty = 0; ty < d.height(); ty += kTile)
            for (int tx = 0; tx < d.width(); tx += kTile) {
                int w = std::min(kTile, d.width() - tx), h = std::min(kTile, d.height() - ty);
                bool ink = false;
                for (int y = ty; y < ty + h && !ink; ++y) {
                    const uint32_t* row = px + size_t(y) * d.width() + tx;
                    uint32_t any = 0;
                    for (int x = 0; x < w; ++x) any |= row[x];
                    ink = (any >> 24) != 0;
                }
                if (ink) {
                    cairo_rectangle_int_t r{tx, ty, w, h};
                    cairo_region_union_rectangle(c.region, &r);
                }
            }
        return c.region;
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
        // Each frame: the pictures of nodes and art files that are gone go (a room left, a tile
        // sheet replaced); over the budget, what the last frame did not use goes too (an
        // animation of large pictures, a wipe, would otherwise pile up its frames until they age).
        if (frame || renders_ % 8 == 0) {
            if (pruneGone() > budget_) sweep(1);
        }
    }

    void sweep(uint64_t age) {
        ++epoch_;
        auto old = [&](uint64_t used) { return used + age <= tick_; };
        for (auto it = nodes_.begin(); it != nodes_.end();)
            it = (it->second.owner.expired() || old(it->second.lastUsed)) ? nodes_.erase(it) : std::next(it);
        // The pictures of an art file that is gone (a tile sheet of a location left) go at once.
        for (auto it = art_.begin(); it != art_.end();)
            it = (old(it->second.lastUsed) || it->second.art.expired()) ? art_.erase(it) : std::next(it);
        for (auto it = shapes_.begin(); it != shapes_.end();)
            it = old(it->second.lastUsed) ? shapes_.erase(it) : std::next(it);
        for (auto it = coverage_.begin(); it != coverage_.end();) {
            if (old(it->second.lastUsed)) {
                if (it->second.region) cairo_region_destroy(it->second.region);
                it = coverage_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
            if (old(it->second.lastUsed)) {
                if (it->second.surface) cairo_surface_destroy(it->second.surface);
                it = bitmaps_.erase(it);
            } else {
                ++it;
            }
        }
        recount();
    }

    // A node with pictures here is being destroyed (on any thread).
    void gone(const DisplayObject* n) {
        std::lock_guard<std::mutex> lock(goneMutex_);
        gone_.push_back(n);
    }

    // Drops the pictures of the nodes gone since the last call and of art files that are gone;
    // answers the bytes held after, or more (counted anew once that may pass the budget).
    size_t pruneGone() {
        std::vector<const DisplayObject*> gone;
        {
            std::lock_guard<std::mutex> lock(goneMutex_);
            gone.swap(gone_);
        }
        for (const DisplayObject* n : gone) {
            // A node made since at the same address has an entry of its own, still owned.
            auto it = nodes_.find(n);
            if (it != nodes_.end() && it->second.owner.expired()) nodes_.erase(it);
        }
        for (auto it = art_.begin(); it != art_.end();) it = it->second.art.expired() ? art_.erase(it) : std::next(it);
        if (counted_ + g_picturesMade > budget_) recount();
        return counted_ + g_picturesMade;
    }

    void recount() {
        counted_ = bytes();
        g_picturesMade = 0;
    }

    void clear() {
        ++epoch_;
        nodes_.clear();
        {
            std::lock_guard<std::mutex> lock(goneMutex_);
            gone_.clear();
        }
        counted_ = 0;
        g_picturesMade = 0;
        art_.clear();
        shapes_.clear();
        for (auto& [id, v] : bitmaps_)
            if (v.surface) cairo_surface_destroy(v.surface);
        bitmaps_.clear();
        for (auto& [id, c] : coverage_)
            if (c.region) cairo_region_destroy(c.region);
        coverage_.clear();
    }

    size_t bytes() const {
        size_t n = 0;
        for (const auto& [k, e] : nodes_)
            if (e.raster && !e.sharedRaster) n += e.raster->bytes();
        for (const auto& [k, p] : shapes_)
            if (p.raster) n += p.raster->bytes();
        for (const auto& [k, e] : art_)
            if (e.raster) n += e.raster->bytes();
        for (const auto& [k, v] : bitmaps_) n += v.bytes;
        return n;
    }

private:
    struct ArtEntry {
        std::shared_ptr<Raster> raster;
        std::weak_ptr<const ArtFile> art;
        uint64_t lastUsed = 0;
    };
    struct ShapePicture {
        std::vector<ShapeCommand> commands;
        double sx = 0, sy = 0;
        std::shared_ptr<Raster> raster;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const DisplayObject*, NodeEntry> nodes_;
    std::unordered_multimap<uint64_t, ShapePicture> shapes_;
    std::map<std::tuple<uint64_t, double, double>, ArtEntry> art_;
    std::unordered_map<uint64_t, BitmapVariant> bitmaps_;
    struct Coverage {
        uint64_t version = 0, scannedAt = 0, lastUsed = 0;
        cairo_region_t* region = nullptr;
    };
    std::unordered_map<uint64_t, Coverage> coverage_;
    std::mutex goneMutex_;
    std::vector<const DisplayObject*> gone_;  // nodes with pictures here destroyed since the last prune
    size_t counted_ = 0;                      // the bytes held at the last count
    uint64_t epoch_ = 1;                      // moves on whenever entries of live nodes may go
    uint64_t tick_ = 1;
    uint64_t renders_ = 0;
    uint64_t lastSweep_ = 1;
    size_t budget_ = kMinCacheBudget;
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
    bool measure = false;  // also collect the bounds (once the signature has changed)
    Rect bounds;           // in the root's scaled space

    explicit GroupScan(NodeEntry& e) : entry(e) {}

    [[gnu::noinline]] void diverge() {
        changed = true;
        entry.signature.resize(pos);
        entry.shapes.resize(shapePos);
        entry.shapeVersions.resize(shapePos);
    }
    inline void put(double v) {
        if (measure) return;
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
    void putShape(const Shape& shape) {
        if (measure) return;
        const std::vector<ShapeCommand>& c = shape.commands();
        const uint64_t version = shape.commandsVersion();
        if (!changed) {
            if (shapePos < entry.shapes.size() &&
                (entry.shapeVersions[shapePos] == version || render::sameCommands(entry.shapes[shapePos], c))) {
                entry.shapeVersions[shapePos] = version;
                ++shapePos;
                return;
            }
            diverge();
        }
        entry.shapes.push_back(c);
        entry.shapeVersions.push_back(version);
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
            // The properties the local matrix is made of (cheaper than the matrix itself).
            put(d.x()), put(d.y()), put(d.scaleX()), put(d.scaleY()), put(d.rotation());
            put(d.alpha());
            const ColorTransform& t = d.colorTransform();
            if (t.isIdentity()) {
                put(0);
            } else {
                put(1);
                put(t.redMultiplier), put(t.greenMultiplier), put(t.blueMultiplier), put(t.alphaMultiplier);
                put(t.redOffset), put(t.greenOffset), put(t.blueOffset), put(t.alphaOffset);
                put(t.flatColor ? static_cast<double>(*t.flatColor) : -1.0);
            }
            Matrix m = measure ? mul(toScaled, d.localMatrix()) : Matrix();
            switch (k) {
                case Kind::Shape: {
                    const auto& shape = static_cast<const Shape&>(d);
                    putShape(shape);
                    if (measure) bounds = unite(bounds, transformBounds(shape.inkBounds(), m));
                    ++leaves;
                    break;
                }
                case Kind::Text: {
                    const auto& tf = static_cast<const TextField&>(d);
                    put(static_cast<double>(tf.contentVersion()));
                    if (measure) bounds = unite(bounds, transformBounds(tf.contentBounds(), m));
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

// Whether a step copies its picture's pixels one to one, at a whole-pixel offset.
bool plainCopy(const Op& o) {
    return o.type == Op::Type::Blit && o.nearest && o.place.a == 1 && o.place.d == 1 && o.place.b == 0 &&
           o.place.c == 0 && o.place.tx == std::floor(o.place.tx) && o.place.ty == std::floor(o.place.ty) &&
           std::fabs(o.place.tx) < kMaxBufferOrigin && std::fabs(o.place.ty) < kMaxBufferOrigin;
}

cairo_rectangle_int_t bounds(const Op& o) { return {o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0}; }

bool outside(const cairo_region_t* damage, const Op& o) {
    cairo_rectangle_int_t r{o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0};
    return cairo_region_contains_rectangle(damage, &r) == CAIRO_REGION_OVERLAP_OUT;
}

void playBlit(cairo_t* cr, const Op& o) {
    cairo_pattern_t* pat;
    bool plainCopy = o.nearest && o.place.a == 1 && o.place.d == 1 && o.place.b == 0 && o.place.c == 0;
    if (plainCopy) {
        cairo_set_source_surface(cr, o.surface, o.place.tx, o.place.ty);
        pat = cairo_get_source(cr);
        cairo_pattern_reference(pat);
    } else {
        pat = cairo_pattern_create_for_surface(o.surface);
        cairo_matrix_t cm = toCairo(o.place);
        cairo_matrix_invert(&cm);
        cairo_pattern_set_matrix(pat, &cm);
    }
    cairo_pattern_set_filter(pat, o.nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    if (o.region) {
        cairo_save(cr);
        for (int i = 0, n = cairo_region_num_rectangles(o.region); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(o.region, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
    }
    cairo_rectangle(cr, o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0);
    if (o.flat) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source_rgba(cr, ((o.flatRgb >> 16) & 255) / 255.0, ((o.flatRgb >> 8) & 255) / 255.0,
                              (o.flatRgb & 255) / 255.0, o.opacity);
        cairo_mask(cr, pat);
        cairo_restore(cr);
    } else if (o.opacity >= 1) {
        cairo_set_source(cr, pat);
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source(cr, pat);
        cairo_paint_with_alpha(cr, o.opacity);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    if (o.region) cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_pattern_destroy(pat);
}

// Applies alpha times am plus ao to the drawn pixels of a group (those it leaves fully
// transparent stay so).
void transformGroupAlpha(cairo_pattern_t* pat, double am, double ao) {
    cairo_surface_t* s = nullptr;
    if (cairo_pattern_get_surface(pat, &s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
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

cairo_rectangle_int_t meet(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels of the surface a list is played onto, when they can be written straight: the
// steps that copy a picture one to one are composited here by the same arithmetic as cairo's
// (pixman's), without its setup for each step. `clip`: the pixels the context is clipped to.
struct PixelTarget {
    cairo_surface_t* surface = nullptr;
    uint32_t* px = nullptr;
    int stride = 0;  // in pixels
    cairo_rectangle_int_t clip{};

    // For the surface `cr` draws onto, clipped to `clip` (or not clipped); without pixels for
    // a surface that is not a plain ARGB32 image.
    static PixelTarget of(cairo_t* cr, const cairo_rectangle_int_t* clip = nullptr) {
        PixelTarget t;
        cairo_surface_t* s = cairo_get_target(cr);
        double dx = 0, dy = 0;
        cairo_surface_get_device_offset(s, &dx, &dy);
        if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
            cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 || dx != 0 || dy != 0)
            return t;
        cairo_surface_flush(s);
        t.px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
        if (!t.px) return t;
        t.surface = s;
        t.stride = cairo_image_surface_get_stride(s) / 4;
        t.clip = {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
        if (clip) t.clip = meet(t.clip, *clip);
        return t;
    }
};

// Composites a plain copy of a picture straight into the target's pixels, where `damage` (if
// any) allows; false when the step is not one that can be (cairo draws it then).
bool blitPixels(const PixelTarget& t, const Op& o, const cairo_region_t* damage) {
    if (!t.px || !plainCopy(o) || o.flat || o.opacity < 1 || !o.surface ||
        cairo_surface_get_type(o.surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(o.surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    cairo_surface_flush(o.surface);
    const auto* src = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(o.surface));
    if (!src) return false;
    const int tx = static_cast<int>(o.place.tx), ty = static_cast<int>(o.place.ty);
    const int srcStride = cairo_image_surface_get_stride(o.surface) / 4;
    const cairo_rectangle_int_t box =
        meet(meet(bounds(o), t.clip), {tx, ty, cairo_image_surface_get_width(o.surface),
                                       cairo_image_surface_get_height(o.surface)});
    if (box.width <= 0) return true;
    auto copy = [&](const cairo_rectangle_int_t& r) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            uint32_t* d = t.px + static_cast<ptrdiff_t>(y) * t.stride + r.x;
            const uint32_t* s = src + static_cast<ptrdiff_t>(y - ty) * srcStride + (r.x - tx);
            if (format == CAIRO_FORMAT_RGB24) {
                pixels::copyOpaqueRow(d, s, r.width);
            } else {
                pixels::overRow(d, s, r.width);
            }
        }
    };
    if (!damage && !o.region) {
        copy(box);
    } else {
        cairo_region_t* area = cairo_region_create_rectangle(&box);
        if (damage) cairo_region_intersect(area, damage);
        if (o.region) cairo_region_intersect(area, o.region);
        for (int i = 0, n = cairo_region_num_rectangles(area); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(area, i, &r);
            copy(r);
        }
        cairo_region_destroy(area);
    }
    cairo_surface_mark_dirty_rectangle(t.surface, box.x, box.y, box.width, box.height);
    return true;
}

// Plays the list; with `damage`, only the steps that touch it (the caller clips to it).
// `target`: the pixels `cr` draws onto, for writing them straight, when it has them.
void play(cairo_t* cr, const std::vector<Op>& ops, const cairo_region_t* damage, bool smoothing,
          const PixelTarget& target) {
    int groups = 0;  // open groups: their steps draw onto the group, through cairo
    for (size_t i = 0; i < ops.size(); ++i) {
        const Op& o = ops[i];
        switch (o.type) {
            case Op::Type::Blit:
                if (damage && outside(damage, o)) break;
                if (groups > 0 || !blitPixels(target, o, damage)) playBlit(cr, o);
                break;
            case Op::Type::Direct:
                if (o.node && (!damage || !outside(damage, o))) {
                    cairo_save(cr);
                    cairo_matrix_t cm = toCairo(o.place);
                    cairo_set_matrix(cr, &cm);
                    Renderer renderer(cr, o.scale, smoothing);
                    o.node->renderContent(renderer);
                    cairo_restore(cr);
                }
                break;
            case Op::Type::Push:
                if (damage && outside(damage, o)) {
                    i = o.partner;  // the whole group is outside
                    break;
                }
                cairo_save(cr);
                cairo_rectangle(cr, o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0);
                cairo_clip(cr);
                cairo_push_group(cr);
                ++groups;
                break;
            case Op::Type::Pop:
                --groups;
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, std::clamp(o.opacity, 0.0, 1.0));
                cairo_restore(cr);
                break;
            case Op::Type::AlphaPop: {
                --groups;
                cairo_pattern_t* pat = cairo_pop_group(cr);
                transformGroupAlpha(pat, o.am, o.ao);
                cairo_set_source(cr, pat);
                cairo_paint_with_alpha(cr, std::clamp(o.opacity, 0.0, 1.0));
                cairo_pattern_destroy(pat);
                cairo_restore(cr);
                break;
            }
        }
    }
}

void addRect(cairo_region_t* damage, const cairo_rectangle_int_t& r) {
    if (r.width > 0 && r.height > 0) cairo_region_union_rectangle(damage, &r);
}

// Two steps that copy the same group picture to the same place, some updates apart: adds the
// pixels where it changed between them to `damage` and answers true. Elsewhere both draw the
// same picture pixel onto the same target pixel.
bool updatedPicture(const Op& before, const Op& after, cairo_region_t* damage) {
    if (!after.log || after.stamp == 0 || after.stamp != before.stamp || before.stamp2 >= after.stamp2) return false;
    if (!plainCopy(before) || !plainCopy(after) || before.flat != after.flat || before.flatRgb != after.flatRgb ||
        !(before.map == after.map) || before.opacity != after.opacity || after.region)
        return false;
    // Target pixel = scaled-space point + offset, the same in both.
    const double offX = after.place.tx - after.originX, offY = after.place.ty - after.originY;
    if (offX != before.place.tx - before.originX || offY != before.place.ty - before.originY) return false;
    const int dx = static_cast<int>(offX), dy = static_cast<int>(offY);
    const cairo_rectangle_int_t a = bounds(after), b = bounds(before);
    const int hx0 = std::min(a.x, b.x), hy0 = std::min(a.y, b.y);
    const int hx1 = std::max(a.x + a.width, b.x + b.width), hy1 = std::max(a.y + a.height, b.y + b.height);
    bool known = after.log->changes(before.stamp2, after.stamp2, [&](const cairo_rectangle_int_t& r) {
        const int x0 = std::max(r.x + dx, hx0), y0 = std::max(r.y + dy, hy0);
        const int x1 = std::min(r.x + r.width + dx, hx1), y1 = std::min(r.y + r.height + dy, hy1);
        if (x1 > x0 && y1 > y0) addRect(damage, {x0, y0, x1 - x0, y1 - y0});
    });
    if (!known) return false;
    if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height) {
        // What only one of them covers.
        cairo_region_t* only = cairo_region_create_rectangle(&a);
        cairo_region_xor_rectangle(only, &b);
        cairo_region_union(damage, only);
        cairo_region_destroy(only);
    }
    return true;
}

// Adds the pixels where two lists draw differently to `damage`. Steps are matched in order;
// after a difference a few steps ahead on either side are tried, so that a node added or
// removed does not mark everything after it. A pixel touched only by matched steps is drawn
// by the same steps in the same order in both lists, so it keeps its colour; a group's
// picture updated in place marks only where its pixels changed.
void diff(const std::vector<Op>& before, const std::vector<Op>& after, cairo_region_t* damage) {
    auto add = [&](const Op& o) { addRect(damage, bounds(o)); };
    constexpr size_t kLookAhead = 8;
    size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (sameOp(before[i], after[j]) || updatedPicture(before[i], after[j], damage)) {
            ++i, ++j;
            continue;
        }
        bool resynced = false;
        for (size_t d = 1; d <= kLookAhead && !resynced; ++d) {
            if (j + d < after.size() && sameOp(before[i], after[j + d])) {
                for (size_t k = j; k < j + d; ++k) add(after[k]);
                j += d;
                resynced = true;
            } else if (i + d < before.size() && sameOp(before[i + d], after[j])) {
                for (size_t k = i; k < i + d; ++k) add(before[k]);
                i += d;
                resynced = true;
            }
        }
        if (!resynced) {
            add(before[i++]);
            add(after[j++]);
        }
    }
    for (; i < before.size(); ++i) add(before[i]);
    for (; j < after.size(); ++j) add(after[j]);
}

// A damage region of many rectangles is drawn as their extent (cheaper to clip to).
void simplify(cairo_region_t*& damage) {
    if (cairo_region_num_rectangles(damage) <= 128) return;
    cairo_rectangle_int_t all;
    cairo_region_get_extents(damage, &all);
    cairo_region_destroy(damage);
    damage = cairo_region_create_rectangle(&all);
}

// Clips `cr` to the region.
void clipTo(cairo_t* cr, const cairo_region_t* region) {
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
}

// ---- The walk ----------------------------------------------------------------------------

// Walks a tree and records its drawing steps. Pictures are made (and cached) during the walk.
class Compositor {
public:
    Compositor(OpList& out, const Rect& clip, bool smoothing, bool useCache, const BitmapData* target)
        : out_(out.ops), clip_(clip), smoothing_(smoothing), useCache_(useCache), target_(target) {}

    // Records `root` through `base` with an extra colour transform; the root's own transform,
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

    // Records a child under its parent's transform, colour map and pending opacity.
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
        uint64_t stamp = d.id() | (uint64_t(1) << 63), stamp2 = d.version();
        cairo_surface_t* src = nullptr;
        if (&d == target_) {
            // Drawing a bitmap into itself: read from a copy made now.
            src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width(), d.height());
            cairo_surface_flush(src);
            auto* to = cairo_image_surface_get_data(src);
            int stride = cairo_image_surface_get_stride(src);
            for (int y = 0; y < d.height(); ++y)
                std::copy_n(d.data() + size_t(y) * d.stride(), d.stride(), to + size_t(y) * stride);
            cairo_surface_mark_dirty(src);
            stamp = 0;  // never equal to another step
        } else {
            // An opaque bitmap is given to cairo as such, which lets it copy instead of blend.
            bool opaqueView = !d.transparent() && color.identity();
            src = cairo_image_surface_create_for_data(const_cast<uint8_t*>(d.data()),
                                                      opaqueView ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, d.width(),
                                                      d.height(), d.stride());
        }
        if (!color.identity() && !color.flat()) {
            cairo_surface_t* mapped;
            if (useCache_ && stamp != 0) {
                mapped = cairo_surface_reference(Cache::get().bitmapVariant(d, src, color));
            } else {
                mapped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width(), d.height());
                cairo_surface_flush(src);
                cairo_surface_flush(mapped);
                pixels::mapPixels(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(src)),
                                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mapped)), d.width(),
                                  d.height(), cairo_image_surface_get_stride(src) / 4,
                                  cairo_image_surface_get_stride(mapped) / 4, color);
                cairo_surface_mark_dirty(mapped);
            }
            cairo_surface_destroy(src);
            src = mapped;
        }
        const cairo_region_t* coverage = useCache_ && stamp != 0 && !color.flat() ? Cache::get().coverage(d) : nullptr;
        blit(src, d.width(), d.height(), m, color, opacity, smooth, stamp, stamp2, coverage);
        cairo_surface_destroy(src);
    }

private:
    // Records a node whose own transform, colour and alpha are already in m, color, opacity.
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
        size_t push = beginGroup();
        if (content) drawDirect(n, n.contentBounds(), m, color, 1);
        for (const DisplayObjectPtr& child : c->children())
            if (child) drawChild(*child, m, color, 1);
        endGroup(push, Op::Type::Pop, opacity, 1, 0);
    }

    void drawWithAlphaOffset(const DisplayObject& n, const Matrix& m, const ColorMap& color, double opacity, double am,
                             double ao) {
        size_t push = beginGroup();
        drawNode(n, m, color, 1);
        endGroup(push, Op::Type::AlphaPop, opacity, am, ao);
    }

    size_t beginGroup() {
        Op o;
        o.type = Op::Type::Push;
        out_.push_back(o);
        return out_.size() - 1;
    }

    // Closes a group: its bounds are those of its steps; an empty group is dropped.
    void endGroup(size_t push, Op::Type type, double opacity, double am, double ao) {
        if (out_.size() == push + 1) {
            out_.pop_back();
            return;
        }
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (size_t i = push + 1; i < out_.size(); ++i) {
            const Op& o = out_[i];
            if (o.type == Op::Type::Pop || o.type == Op::Type::AlphaPop) continue;
            x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
        }
        Op pop;
        pop.type = type;
        pop.opacity = opacity;
        pop.am = am;
        pop.ao = ao;
        pop.x0 = x0, pop.y0 = y0, pop.x1 = x1, pop.y1 = y1;
        pop.partner = push;
        out_.push_back(pop);
        Op& p = out_[push];
        p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
        p.partner = out_.size() - 1;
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
        if (!scan.ok || scan.leaves < 2) {
            e.dropPicture();
            e.measured = false;
            return false;
        }
        if (scan.changed) e.stale = true;  // until the picture shows the new signature
        if (scan.changed || !e.measured) {
            GroupScan measure(e);
            measure.measure = true;
            measure.scan(c, Matrix::scaling(sx, sy));
            e.groupBounds = measure.bounds;
            e.measured = true;
        }
        const Rect& bounds = e.groupBounds;
        if (bounds.width * bounds.height > kMaxGroupArea) {
            e.dropPicture();
            return false;
        }
        if (bounds.empty()) return true;
        Matrix place = mul(m, Matrix::scaling(1 / sx, 1 / sy));
        if (intersect(transformBounds(bounds, place), clip_).empty()) return true;
        if (e.stale || !e.raster) {
            if (!paintGroup(c, e, bounds, sx, sy)) return false;
        }
        blitRaster(*e.raster, place, color, opacity);
        return true;
    }

    // Brings a group's picture up to date with its subtree. The parts are drawn from their own
    // cached pictures, so that a clip whose part moves is put together again from pictures, not
    // drawn again from its vectors. A picture that already exists is updated in place, only
    // where its list of parts differs from the one it shows (which gives the same pixels as
    // drawing it anew, as a frame redrawn in part does), and its log says where.
    bool paintGroup(const DisplayContainer& c, NodeEntry& e, const Rect& bounds, double sx, double sy) {
        double ox, oy;
        int w, h;
        if (!rasterArea(bounds, ox, oy, w, h)) {
            e.dropPicture();
            return false;
        }
        const bool buffered = std::fabs(ox) < kMaxBufferOrigin && std::fabs(oy) < kMaxBufferOrigin;
        const int x0 = buffered ? static_cast<int>(ox) : 0, y0 = buffered ? static_cast<int>(oy) : 0;
        OpList parts;
        Compositor sub(parts, {0, 0, double(w), double(h)}, smoothing_, true, nullptr);
        Matrix base = mul(Matrix::translation(-ox, -oy), Matrix::scaling(sx, sy));
        for (const DisplayObjectPtr& child : c.children())
            if (child) sub.drawChild(*child, base, ColorMap(), 1);

        Raster* r = e.raster.get();
        const bool inPlace = buffered && r && r->buffer && e.raster.use_count() == 1 &&
                             cairo_surface_get_reference_count(r->surface) == 1 && x0 >= r->bufX && y0 >= r->bufY &&
                             x0 + w <= r->bufX + r->bufW && y0 + h <= r->bufY + r->bufH;
        if (!inPlace || !updateGroup(*r, parts.ops, e.parts, x0, y0, w, h)) {
            std::shared_ptr<Raster> fresh = buffered ? makeGroupRaster(x0, y0, w, h) : makeRaster(bounds);
            if (!fresh) {
                e.dropPicture();
                return false;
            }
            cairo_t* gcr = cairo_create(fresh->surface);
            play(gcr, parts.ops, nullptr, smoothing_, PixelTarget::of(gcr));
            cairo_destroy(gcr);
            cairo_surface_flush(fresh->surface);
            e.raster = std::move(fresh);
        }
        parts.release();
        e.parts = std::move(parts.ops);
        e.stale = false;
        return true;
    }

    // Redraws a buffered group picture, showing `before`, where `after` draws differently, as
    // the picture of the area (x0, y0, w, h) of scaled space; false (nothing done) when it
    // cannot.
    bool updateGroup(Raster& r, const std::vector<Op>& after, const std::vector<Op>& before, int x0, int y0, int w,
                     int h) {
        const int oldX = static_cast<int>(r.originX), oldY = static_cast<int>(r.originY);
        const int kx = oldX - x0, ky = oldY - y0;  // an old pixel p is the new pixel p + k
        const bool moved = kx != 0 || ky != 0 || w != r.width || h != r.height;
        cairo_region_t* damage = cairo_region_create();
        if (kx == 0 && ky == 0) {
            diff(before, after, damage);
        } else {
            // The old steps in the new pixels. Only plain copies draw the same pixels shifted.
            std::vector<Op> shifted = before;
            for (Op& o : shifted) {
                o.x0 += kx, o.x1 += kx, o.y0 += ky, o.y1 += ky;
                o.place.tx += kx, o.place.ty += ky;
                if (o.type == Op::Type::Blit && !plainCopy(o)) o.stamp = 0;
            }
            diff(shifted, after, damage);
        }
        const cairo_rectangle_int_t now{0, 0, w, h}, was{kx, ky, r.width, r.height};
        if (moved) {
            // Buffer pixels the old picture did not show hold nothing of this one.
            cairo_region_t* uncovered = cairo_region_create_rectangle(&now);
            cairo_region_subtract_rectangle(uncovered, &was);
            cairo_region_union(damage, uncovered);
            cairo_region_destroy(uncovered);
        }
        cairo_region_intersect_rectangle(damage, &now);
        simplify(damage);
        if (moved) {
            cairo_surface_t* view = bufferView(r.buffer, r.bufW, x0 - r.bufX, y0 - r.bufY, w, h);
            if (!view) {
                cairo_region_destroy(damage);
                return false;
            }
            cairo_surface_destroy(r.surface);
            r.surface = view;
            r.width = w, r.height = h;
            r.originX = x0, r.originY = y0;
        }
        const bool changed = !cairo_region_is_empty(damage);
        if (changed) {
            cairo_t* gcr = cairo_create(r.surface);
            clipTo(gcr, damage);
            cairo_set_operator(gcr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(gcr);
            cairo_set_operator(gcr, CAIRO_OPERATOR_OVER);
            play(gcr, after, damage, smoothing_, PixelTarget::of(gcr));
            cairo_destroy(gcr);
            cairo_surface_flush(r.surface);
        }
        if (changed || moved) {
            r.dropVariant();
            std::vector<cairo_rectangle_int_t> rects;
            for (int i = 0, n = cairo_region_num_rectangles(damage); i < n; ++i) {
                cairo_rectangle_int_t d;
                cairo_region_get_rectangle(damage, i, &d);
                rects.push_back({d.x + x0, d.y + y0, d.width, d.height});
            }
            ++r.version;
            r.log->add(r.version, std::move(rects));
        }
        cairo_region_destroy(damage);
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
                if (r) Cache::get().putArt(art->id(), sx, sy, std::move(r), art);
            }
        } else if (k == Kind::Shape) {
            // A shape's picture depends on its commands and scale only: shared by every node
            // showing the same, and kept while the node shows others (a clip's frames repeat).
            NodeEntry& e = Cache::get().node(&n, owner);
            const auto& shape = static_cast<const Shape&>(n);
            const auto& cmds = shape.commands();
            if (!e.raster || e.scaleX != sx || e.scaleY != sy ||
                (e.shapeVersion != shape.commandsVersion() && !render::sameCommands(e.shape, cmds))) {
                // A large picture (a wipe's frame) is kept by its node only, not shared: frames of
                // a large animation would otherwise stay in memory until they age.
                const bool shared = scaled.width * scaled.height <= kMaxSharedLeafArea;
                const uint64_t hash = shared ? shapeHash(cmds, sx, sy) : 0;
                std::shared_ptr<Raster> r = shared ? Cache::get().shape(cmds, sx, sy, hash) : nullptr;
                if (!r) {
                    r = paintLeaf(n, scaled, sx, sy);
                    if (r && shared) Cache::get().putShape(cmds, sx, sy, hash, r);
                }
                e.shape = cmds;
                e.scaleX = sx;
                e.scaleY = sy;
                e.raster = std::move(r);
                e.sharedRaster = shared;
            }
            e.shapeVersion = shape.commandsVersion();
            raster = e.raster.get();
        } else {
            NodeEntry& e = Cache::get().node(&n, owner);
            uint64_t v = static_cast<const TextField&>(n).contentVersion();
            bool valid = e.raster && e.scaleX == sx && e.scaleY == sy && e.textVersion == v;
            if (!valid) {
                e.textVersion = v;
                e.scaleX = sx;
                e.scaleY = sy;
                e.raster = paintLeaf(n, scaled, sx, sy);
            }
            raster = e.raster.get();
        }
        if (raster) blitRaster(*raster, place, color, opacity);
    }

    std::shared_ptr<Raster> paintLeaf(const DisplayObject& n, const Rect& scaled, double sx, double sy) {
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

    // Records a node's own content without a cache: drawn straight onto the target when no
    // colour or alpha applies, else through a picture of its area made now.
    void drawDirect(const DisplayObject& n, const Rect& ink, const Matrix& m, const ColorMap& color, double opacity) {
        double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        Rect dev = intersect(transformBounds(ink, m), clip_);
        if (dev.empty() || !(opacity > 0)) return;
        if (color.identity() && opacity >= 1) {
            Op o;
            o.type = Op::Type::Direct;
            o.node = &n;
            o.place = m;
            o.scale = scale;
            setBounds(o, dev);
            out_.push_back(o);
            return;
        }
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

    // Records a raster whose scaled space maps to the target through `place`.
    void blitRaster(Raster& r, const Matrix& place, const ColorMap& color, double opacity) {
        cairo_surface_t* src = r.surface;
        if (!color.identity() && !color.flat()) src = r.colored(color);
        if (blit(src, r.width, r.height, mul(place, Matrix::translation(r.originX, r.originY)), color, opacity, true,
                 r.serial, r.version) &&
            r.log) {
            out_.back().originX = r.originX;
            out_.back().originY = r.originY;
            out_.back().log = r.log;
        }
    }

    void setBounds(Op& o, const Rect& dev) {
        o.x0 = static_cast<int>(std::floor(dev.x));
        o.y0 = static_cast<int>(std::floor(dev.y));
        o.x1 = static_cast<int>(std::ceil(dev.right()));
        o.y1 = static_cast<int>(std::ceil(dev.bottom()));
    }

    // Records a picture whose pixels map to the target through `p`. A flat colour map paints
    // the colour through the picture's alpha; other maps are already applied to `src`. A
    // transform that is a whole-pixel translation (possibly mirrored) after snapping copies
    // pixels without filtering.
    // Answers whether it recorded a step.
    bool blit(cairo_surface_t* src, int w, int h, Matrix p, const ColorMap& color, double opacity, bool smooth,
              uint64_t stamp, uint64_t stamp2, const cairo_region_t* coverage = nullptr) {
        if (!(opacity > 0)) return false;
        opacity = std::min(opacity, 1.0);
        constexpr double eps = 1e-4;
        bool aligned = std::fabs(p.b) < 1e-9 && std::fabs(p.c) < 1e-9 && std::fabs(std::fabs(p.a) - 1) < eps &&
                       std::fabs(std::fabs(p.d) - 1) < eps;
        if (aligned) {
            p.a = p.a < 0 ? -1 : 1;
            p.d = p.d < 0 ? -1 : 1;
            p.b = p.c = 0;
            p.tx = std::round(p.tx);
            p.ty = std::round(p.ty);
        }
        if (!pixels::invertible(p)) return false;
        Rect dev = intersect(transformBounds({0, 0, double(w), double(h)}, p), clip_);
        if (dev.empty()) return false;
        Op o;
        o.type = Op::Type::Blit;
        o.surface = cairo_surface_reference(src);
        o.stamp = stamp;
        o.stamp2 = stamp2;
        o.nearest = aligned || !smooth;
        o.flat = color.flat();
        o.flatRgb = o.flat ? color.flatRgb() : 0;
        o.map = color;
        o.place = p;
        o.opacity = opacity;
        setBounds(o, dev);
        if (coverage && aligned && p.a == 1 && p.d == 1) {
            // Only the picture's inked tiles are drawn.
            o.region = cairo_region_copy(coverage);
            cairo_region_translate(o.region, int(p.tx), int(p.ty));
            cairo_rectangle_int_t b{o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0};
            cairo_region_intersect_rectangle(o.region, &b);
            if (cairo_region_is_empty(o.region)) {
                cairo_region_destroy(o.region);
                cairo_surface_destroy(o.surface);
                return false;
            }
        }
        out_.push_back(std::move(o));
        return true;
    }

    std::vector<Op>& out_;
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

// Runs `draw` on a cairo context over the target's pixels, clipped, with those pixels.
template <typename Fn>
void withTarget(BitmapData& target, const Rect& clip, Fn&& draw) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, target.width(),
                                                             target.height(), target.stride());
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    const bool whole = clip.x == std::floor(clip.x) && clip.y == std::floor(clip.y) &&
                       clip.width == std::floor(clip.width) && clip.height == std::floor(clip.height);
    const cairo_rectangle_int_t c{int(clip.x), int(clip.y), int(clip.width), int(clip.height)};
    draw(cr, whole ? PixelTarget::of(cr, &c) : PixelTarget());
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

// Whether the list starts with an opaque picture over the whole frame (the room's background),
// which makes clearing the frame first needless.
bool startsOpaque(const OpList& list, int w, int h) {
    if (list.ops.empty()) return false;
    const Op& o = list.ops.front();
    return o.type == Op::Type::Blit && o.surface && cairo_image_surface_get_format(o.surface) == CAIRO_FORMAT_RGB24 &&
           o.opacity >= 1 && !o.flat && o.place.a == 1 && o.place.d == 1 && o.place.b == 0 && o.place.c == 0 &&
           o.x0 <= 0 && o.y0 <= 0 && o.x1 >= w && o.y1 >= h;
}

// What the last composed frame was, so that the next one redraws only what differs.
struct LastFrame {
    const Stage* stage = nullptr;
    uint64_t revision = 0;  // the display revision it shows
    uint64_t id = 0, version = 0;
    int width = 0, height = 0;
    OpList ops;
};

LastFrame& lastFrame() {
    static LastFrame* f = new LastFrame();
    return *f;
}

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& target, const Matrix& base,
                      const ColorTransform* colorTransform, const Rect* clip, bool smoothing) {
    if (target.disposed() || target.width() == 0 || target.height() == 0) return;
    Rect c = targetClip(target, clip);
    if (c.empty() || !pixels::finite(base)) return;
    OpList ops;
    Compositor(ops, c, smoothing, true, &target).drawRoot(root, base, colorTransform);
    withTarget(target, c, [&](cairo_t* cr, const PixelTarget& px) { play(cr, ops.ops, nullptr, smoothing, px); });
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
    OpList ops;
    Compositor c(ops, clip, smoothing, false, &target);
    if (colorTransform && colorTransform->alphaOffset != 0) {
        // Rare: the alpha part is applied to a copy first.
        BitmapData copy(source);
        ColorTransform alphaOnly;
        alphaOnly.alphaMultiplier = colorTransform->alphaMultiplier;
        alphaOnly.alphaOffset = colorTransform->alphaOffset;
        copy.colorTransform({0, 0, double(copy.width()), double(copy.height())}, alphaOnly);
        c.drawBitmapData(copy, matrix, color, 1, smoothing);
        withTarget(target, clip, [&](cairo_t* cr, const PixelTarget& px) { play(cr, ops.ops, nullptr, smoothing, px); });
    } else {
        c.drawBitmapData(source, matrix, color, opacity, smoothing);
        withTarget(target, clip, [&](cairo_t* cr, const PixelTarget& px) { play(cr, ops.ops, nullptr, smoothing, px); });
    }
    target.touch();
}

void Renderer::composeStage(const Stage& stage, BitmapData& frame, std::vector<Rect>* changed) {
    if (changed) changed->clear();
    if (frame.disposed() || frame.width() == 0 || frame.height() == 0) return;
    LastFrame& last = lastFrame();
    bool incremental = last.stage == &stage && last.id == frame.id() && last.version == frame.version() &&
                       last.width == frame.width() && last.height == frame.height();
    // Nothing drawn has changed since this frame was composed: it is still right.
    if (incremental && last.revision == displayRevision()) return;

    Rect full{0, 0, double(frame.width()), double(frame.height())};
    Cache::get().sawTarget(frame.width(), frame.height());
    OpList ops;
    Compositor(ops, full, false, true, &frame).drawRoot(stage, Matrix(), nullptr);
    bool covered = startsOpaque(ops, frame.width(), frame.height());
    if (!incremental) {
        if (!covered) std::fill(frame.pixels_.begin(), frame.pixels_.end(), 0xFF000000u);
        withTarget(frame, full, [&](cairo_t* cr, const PixelTarget& px) { play(cr, ops.ops, nullptr, false, px); });
        if (changed) changed->push_back(full);
    } else {
        cairo_region_t* damage = cairo_region_create();
        diff(last.ops.ops, ops.ops, damage);
        const cairo_rectangle_int_t whole{0, 0, frame.width(), frame.height()};
        cairo_region_intersect_rectangle(damage, &whole);
        simplify(damage);
        if (changed) {
            for (int i = 0, n = cairo_region_num_rectangles(damage); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(damage, i, &r);
                changed->push_back({double(r.x), double(r.y), double(r.width), double(r.height)});
            }
        }
        if (!cairo_region_is_empty(damage)) {
            withTarget(frame, full, [&](cairo_t* cr, const PixelTarget& px) {
                clipTo(cr, damage);
                if (!covered) {
                    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_paint(cr);
                    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                }
                play(cr, ops.ops, damage, false, px);
            });
        }
        cairo_region_destroy(damage);
    }
    ops.release();
    Cache::get().afterRender(true);
    frame.touchQuiet();
    last.ops = std::move(ops);
    last.stage = &stage;
    last.revision = displayRevision();
    last.id = frame.id();
    last.version = frame.version();
    last.width = frame.width();
    last.height = frame.height();
}

void Renderer::releaseCaches() {
    Cache::get().clear();
    lastFrame() = LastFrame();
}

void render::nodeGone(const DisplayObject* node) { Cache::get().gone(node); }

void Renderer::trimCaches() {
    // The clock moved on after the last composed frame: what it used is one tick old.
    Cache::get().sweep(2);
}

size_t Renderer::cacheBytes() { return Cache::get().bytes(); }

}  // namespace platform
