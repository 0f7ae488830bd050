/*
 * Keeps a shape's list of drawing commands and answers from it how far the shape reaches and
 * whether a point hits it. Changes to the list end in commandsChanged, which gives it a new
 * version number. The ink box is cached under that number, while the content box and hit tests are
 * worked out afresh on each call.
 */
#include "platform/Shape.h"

#include <algorithm>
#include <atomic>

#include "platform/RendererInternal.h"

namespace platform {

namespace {
// The box a command covers, its stroke included.
Rect commandBox(const ShapeCommand& c) {
    // Unlike shapeInkBounds, this ignores alpha and `filled`, so a fully transparent command still
    // has a box and can be hit.
    Rect r;
    if (c.kind == ShapeCommand::Kind::Polygon || c.kind == ShapeCommand::Kind::Line) {
        if (c.points.empty()) return {};
        double l = c.points[0].x, t = c.points[0].y, rt = l, b = t;
        for (const Point& p : c.points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            rt = std::max(rt, p.x);
            b = std::max(b, p.y);
        }
        r = {l, t, rt - l, b - t};
    } else {
        r = {std::min(c.x, c.x + c.width), std::min(c.y, c.y + c.height), std::abs(c.width), std::abs(c.height)};
    }
    if (c.strokeWidth > 0) {
        double h = c.strokeWidth / 2;
        r = {r.x - h, r.y - h, r.width + c.strokeWidth, r.height + c.strokeWidth};
    }
    return r;
}

// A filled rectangle or ellipse without stroke.
ShapeCommand filledBox(ShapeCommand::Kind kind, double x, double y, double w, double h, uint32_t rgb, double alpha) {
    // The defaults supply the rest: `filled` is true and the stroke width is 0.
    ShapeCommand c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.fillColor = rgb;
    c.fillAlpha = alpha;
    return c;
}
}  // namespace

uint64_t Shape::newVersion() {
    // Counting starts at 1, which leaves 0 free to mean "no ink box yet" in inkVersion_. Relaxed
    // order is enough, as the numbers only have to differ.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Has to follow each change to commands_; with the old version number, inkBounds would go on
// giving the old box.
void Shape::commandsChanged() {
    version_ = newVersion();
    bumpDisplayRevision();
}

const Rect& Shape::inkBounds() const {
    if (inkVersion_ != version_) {
        ink_ = render::shapeInkBounds(commands_);
        inkVersion_ = version_;
    }
    return ink_;
}

void Shape::setCommands(const std::vector<ShapeCommand>& c) {
    // An equal list keeps its version, so setting the same commands again does not cost a new ink
    // box.
    if (c == commands_) return;
    commands_ = c;
    commandsChanged();
}

void Shape::setCommands(std::vector<ShapeCommand>&& c) {
    if (c == commands_) return;
    commands_ = std::move(c);
    commandsChanged();
}

void Shape::addCommand(ShapeCommand c) {
    commands_.push_back(std::move(c));
    commandsChanged();
}

void Shape::clear() {
    if (commands_.empty()) return;
    commands_.clear();
    commandsChanged();
}

void Shape::fillRect(double x, double y, double w, double h, uint32_t rgb, double alpha) {
    addCommand(filledBox(ShapeCommand::Kind::Rect, x, y, w, h, rgb, alpha));
}

void Shape::fillEllipse(double x, double y, double w, double h, uint32_t rgb, double alpha) {
    addCommand(filledBox(ShapeCommand::Kind::Ellipse, x, y, w, h, rgb, alpha));
}

Rect Shape::contentBounds() const {
    Rect out;
    for (const auto& c : commands_) out = out.united(commandBox(c));
    return out;
}

// Tests boxes, not outlines: a line from (0, 0) to (10, 10) is hit at (9, 1), and an ellipse in
// the corners of its box.
bool Shape::hitsContent(Point local) const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [&](const ShapeCommand& c) { return commandBox(c).contains(local.x, local.y); });
}

}  // namespace platform
