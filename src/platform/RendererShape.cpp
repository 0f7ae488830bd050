// Drawing of Shape nodes: their commands as cairo paths.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Renderer.h"
#include "platform/RendererInternal.h"
#include "platform/Shape.h"

namespace platform {

namespace render {

namespace {

constexpr double kPi = std::numbers::pi;

// One NaN or infinity in any number, even one its kind does not use, drops the whole command.
// shapeInkBounds and paintCommands both ask this, so the bounds and the picture leave out the same
// commands.
bool finiteCommand(const ShapeCommand& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.width) || !std::isfinite(c.height) ||
        !std::isfinite(c.radius) || !std::isfinite(c.strokeWidth) || !std::isfinite(c.fillAlpha) ||
        !std::isfinite(c.strokeAlpha))
        return false;
    for (const Point& p : c.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// `filled` starts out true for each kind, so Line has to be ruled out here.
bool drawsFill(const ShapeCommand& c) { return c.filled && c.kind != ShapeCommand::Kind::Line && c.fillAlpha > 0; }
bool drawsStroke(const ShapeCommand& c) { return c.strokeWidth > 0 && c.strokeAlpha > 0; }

// Splits 0xRRGGBB into parts of 0 to 1: 0xFF8000 gives 1, 128/255 (about 0.502) and 0. An alpha
// above 1 paints as 1.
void setRgb(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// A quarter of a circle of radius r about (cx, cy) from angle `from` on, as one Bézier curve,
// joined to the path by a line when the path has a current point. cairo_arc works out its
// number of segments from the radius in device space, which art with absurd sizes (or scales)
// makes endless; one curve a quarter costs the same at any size.
void quarterArc(cairo_t* cr, double cx, double cy, double r, double from) {
    // The handle length for a radius of 1; with it the middle of the curve lies exactly on the
    // circle.
    constexpr double k = 0.5522847498307936;  // 4/3 (sqrt(2) - 1)
    const double to = from + kPi / 2;
    const double x0 = cx + r * std::cos(from), y0 = cy + r * std::sin(from);
    const double x3 = cx + r * std::cos(to), y3 = cy + r * std::sin(to);
    if (cairo_has_current_point(cr))
        cairo_line_to(cr, x0, y0);
    else
        cairo_move_to(cr, x0, y0);
    // Each control point lies on the tangent at its end of the arc. With centre (0, 0), r = 10 and
    // from = 0, the curve starts at (10, 0), has controls near (10, 5.52) and (5.52, 10), and ends
    // at (0, 10).
    cairo_curve_to(cr, x0 - k * r * std::sin(from), y0 + k * r * std::cos(from), x3 + k * r * std::sin(to),
                   y3 - k * r * std::cos(to), x3, y3);
}

// Adds to the context's current path without clearing it, so the caller starts a new one first.
void buildPath(cairo_t* cr, const ShapeCommand& c) {
    // A negative size means the box extends left or up from (x, y): x = 50 with width = -20
    // becomes x = 30, w = 20.
    double x = std::min(c.x, c.x + c.width), y = std::min(c.y, c.y + c.height);
    double w = std::fabs(c.width), h = std::fabs(c.height);
    switch (c.kind) {
        case ShapeCommand::Kind::Rect:
            cairo_rectangle(cr, x, y, w, h);
            break;
        case ShapeCommand::Kind::RoundRect: {
            // Two corners share each side, so the radius stops at half the shorter one: a 100 by
            // 40 box with radius 30 gets 20, and its ends become half circles.
            double r = std::clamp(c.radius, 0.0, std::min(w, h) / 2);
            if (r <= 0) {
                cairo_rectangle(cr, x, y, w, h);
                break;
            }
            // Without a current point the first quarter moves to its start instead of drawing a
            // line there. The later quarters then draw the right, bottom and left sides through
            // quarterArc's joining line, and closing the path draws the top.
            cairo_new_sub_path(cr);
            quarterArc(cr, x + w - r, y + r, r, -kPi / 2);
            quarterArc(cr, x + w - r, y + h - r, r, 0);
            quarterArc(cr, x + r, y + h - r, r, kPi / 2);
            quarterArc(cr, x + r, y + r, r, kPi);
            cairo_close_path(cr);
            break;
        }
        case ShapeCommand::Kind::Ellipse:
            // A scale of 0 cannot be inverted and would put the cairo context into an error state,
            // which lasts and would stop all later drawing on it.
            if (w <= 0 || h <= 0) break;
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_new_sub_path(cr);
            for (int quarter = 0; quarter < 4; ++quarter) quarterArc(cr, 0, 0, 1, quarter * kPi / 2);
            cairo_close_path(cr);
            // The path is not part of the saved state, so it survives while the matrix goes back.
            // The stroke is then made without the ellipse's scale and keeps an even width all
            // round.
            cairo_restore(cr);
            break;
        case ShapeCommand::Kind::Polygon:
        case ShapeCommand::Kind::Line:
            if (c.points.empty()) break;
            cairo_move_to(cr, c.points[0].x, c.points[0].y);
            for (size_t i = 1; i < c.points.size(); ++i) cairo_line_to(cr, c.points[i].x, c.points[i].y);
            if (c.kind == ShapeCommand::Kind::Polygon) cairo_close_path(cr);
            break;
    }
}

}  // namespace

Rect shapeInkBounds(const std::vector<ShapeCommand>& commands) {
    Rect all;
    bool any = false;
    for (const ShapeCommand& c : commands) {
        // The tests are those of paintCommands, so a command that paints nothing does not widen
        // the box.
        if (!finiteCommand(c) || (!drawsFill(c) && !drawsStroke(c))) continue;
        Rect r;
        if (c.kind == ShapeCommand::Kind::Polygon || c.kind == ShapeCommand::Kind::Line) {
            if (c.points.empty()) continue;
            double x0 = c.points[0].x, x1 = x0, y0 = c.points[0].y, y1 = y0;
            for (const Point& p : c.points) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            r = {x0, y0, x1 - x0, y1 - y0};
        } else {
            r = {std::min(c.x, c.x + c.width), std::min(c.y, c.y + c.height), std::fabs(c.width), std::fabs(c.height)};
        }
        // Half the stroke lies outside the path: a 10 by 10 box at (0, 0) with stroke 4 becomes 14
        // by 14 at (-2, -2). This is enough because paintCommands uses round joins and caps;
        // mitred corners could reach further.
        double pad = drawsStroke(c) ? c.strokeWidth / 2 : 0;
        r = {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
        // Tested after padding, so a level line with stroke 2 has height 2 and counts, while an
        // unstroked fill with no area is left out.
        if (r.width <= 0 || r.height <= 0) continue;
        // The first box replaces `all` instead of being merged with it, so the default Rect has no
        // part in the union.
        if (!any) {
            all = r;
            any = true;
        } else {
            double x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
            double x1 = std::max(all.right(), r.right()), y1 = std::max(all.bottom(), r.bottom());
            all = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    return all;
}

// Compares exactly, with no tolerance. As NaN differs from itself, a list holding one is not even
// the same as its own copy.
bool sameCommands(const std::vector<ShapeCommand>& a, const std::vector<ShapeCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ShapeCommand &p = a[i], &q = b[i];
        if (p.kind != q.kind || p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height ||
            p.radius != q.radius || p.filled != q.filled || p.fillColor != q.fillColor || p.fillAlpha != q.fillAlpha ||
            p.strokeWidth != q.strokeWidth || p.strokeColor != q.strokeColor || p.strokeAlpha != q.strokeAlpha ||
            p.points.size() != q.points.size())
            return false;
        for (size_t k = 0; k < p.points.size(); ++k)
            if (p.points[k].x != q.points[k].x || p.points[k].y != q.points[k].y) return false;
    }
    return true;
}

void paintCommands(void* cairoContext, const std::vector<ShapeCommand>& commands) {
    auto* cr = static_cast<cairo_t*>(cairoContext);
    // Keeps the line, fill and colour settings made below from reaching the caller. The current
    // path is not covered by this: drawing a command discards it.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeps areas filled where a polygon crosses itself in the same direction, such as the middle
    // of a five-pointed star drawn in one go.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const ShapeCommand& c : commands) {
        if (!finiteCommand(c)) continue;
        bool fill = drawsFill(c), stroke = drawsStroke(c);
        if (!fill && !stroke) continue;
        cairo_new_path(cr);
        buildPath(cr, c);
        // The fill goes first so that the stroke's inner half lies over its edge. Preserving the
        // path lets the stroke use it again.
        if (fill) {
            setRgb(cr, c.fillColor, c.fillAlpha);
            cairo_fill_preserve(cr);
        }
        if (stroke) {
            cairo_set_line_width(cr, c.strokeWidth);
            setRgb(cr, c.strokeColor, c.strokeAlpha);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

}  // namespace render

void Shape::renderContent(Renderer& renderer) const { render::paintCommands(renderer.cairoContext(), commands_); }

}  // namespace platform
