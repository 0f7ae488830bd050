/*
 * Holds the geometry and stage bookkeeping shared by the nodes of the display tree. The setters
 * for drawn properties compare before storing and raise one global revision when a value really
 * changes. Each matrix is built on demand from position, scale and rotation and multiplied up the
 * parent chain, so nothing has to be invalidated when an ancestor moves. Bounds, size, pointer and
 * drag queries all rest on those matrices. Joining a stage runs the node's listeners first and the
 * onStageChanged hook after them.
 */
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/DisplayContainer.h"
#include "platform/Platform.h"
#include "platform/RendererInternal.h"
#include "platform/Stage.h"

namespace platform {

namespace {
uint64_t g_displayRevision = 1;

// The box that holds `r` after the transform.
Rect transformRect(const Matrix& m, const Rect& r) {
    // All four corners are needed because rotation can make any of them the extreme one: a 10 by 4
    // box at the origin turned by 90 degrees becomes x -4, y 0, width 4, height 10.
    Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                  m.apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rt = p[0].x, b = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        b = std::max(b, q.y);
    }
    return {l, t, rt - l, b - t};
}

// Bounds of `node` and its visible descendants, through `m` (node space to the target space).
Rect boundsThrough(const DisplayObject& node, const Matrix& m) {
    // Visibility is tested on children only, so asking a hidden node for its own bounds still
    // gives its box.
    Rect out;
    Rect own = node.contentBounds();
    if (!own.empty()) out = transformRect(m, own);
    if (const DisplayContainer* container = node.asContainer()) {
        for (const auto& child : container->children()) {
            if (!child || !child->visible()) continue;
            // The child's matrix stands on the right, so a point goes from child space to node
            // space first and then through `m`.
            out = out.united(boundsThrough(*child, m * child->localMatrix()));
        }
    }
    return out;
}

// Exact sine and cosine for whole quarter turns, so that 90 degrees gives a clean matrix.
void sinCos(double degrees, double& s, double& c) {
    // fmod keeps the sign of its input, hence the shift: -90 becomes 270 and takes the exact
    // branch with s = -1 and c = 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) { s = 0; c = 1; return; }
    if (r == 90) { s = 1; c = 0; return; }
    if (r == 180) { s = 0; c = -1; return; }
    if (r == 270) { s = -1; c = 0; return; }
    double rad = r * std::numbers::pi / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
}
}  // namespace

uint64_t displayRevision() { return g_displayRevision; }
void bumpDisplayRevision() { ++g_displayRevision; }

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() {
    if (cached_) render::nodeGone(this);
}

// Equal values leave the revision alone, so code may set the same position every frame without
// forcing a redraw. The do/while makes the macro a single statement.
#define GR_SET_DRAWN(field, value) \
    do {                           \
        if (field != (value)) {    \
            field = (value);       \
            bumpDisplayRevision(); \
        }                          \
    } while (0)

void DisplayObject::setX(double v) { GR_SET_DRAWN(x_, v); }
void DisplayObject::setY(double v) { GR_SET_DRAWN(y_, v); }
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) { GR_SET_DRAWN(scaleX_, v); }
void DisplayObject::setScaleY(double v) { GR_SET_DRAWN(scaleY_, v); }
void DisplayObject::setRotation(double degrees) { GR_SET_DRAWN(rotation_, degrees); }
void DisplayObject::setAlpha(double v) { GR_SET_DRAWN(alpha_, v); }
void DisplayObject::setVisible(bool v) { GR_SET_DRAWN(visible_, v); }
void DisplayObject::setColorTransform(const ColorTransform& t) { GR_SET_DRAWN(colorTransform_, t); }

#undef GR_SET_DRAWN

DisplayContainer* DisplayObject::asContainer() {
    return isContainer_ ? static_cast<DisplayContainer*>(this) : nullptr;
}
const DisplayContainer* DisplayObject::asContainer() const {
    return isContainer_ ? static_cast<const DisplayContainer*>(this) : nullptr;
}

// Climbs to the root, which may be this node itself. A leaf root is ruled out by its flag, and a
// detached container fails the dynamic_cast, so both give null.
Stage* DisplayObject::stage() const {
    const DisplayObject* n = this;
    while (n->parent_) n = n->parent_;
    if (!n->isContainer_) return nullptr;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(n));
}

void DisplayObject::removeFromParent() {
    if (!parent_) return;
    // Holding the returned reference until the end of this call keeps us alive through it.
    DisplayObjectPtr keep = parent_->removeChild(this);
}

void DisplayObject::setStage(Stage* stage) {
    if (stage) {
        // The node hears of it before its descendants; a listener may take it off again, and
        // then that removal has already told the subtree.
        Event e(events::ADDED_TO_STAGE);
        e.target = this;
        e.currentTarget = this;
        // Runs this node's own listeners only; nothing here climbs to the parents.
        dispatchEvent(e);
        if (this->stage() != stage) return;
    }
    onStageChanged(stage);
}

Matrix DisplayObject::localMatrix() const {
    double s, c;
    sinCos(rotation_, s, c);
    // Scale applies first, then rotation, then the offset. Rotation 90 with scales 2 and 3 gives
    // {0, 2, -3, 0, x, y}.
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Point DisplayObject::mousePosition() const {
    // A node off the stage reads the pointer of the current platform's stage, taking its own
    // root as lying in stage space.
    const Stage* s = stage();
    if (!s && hasCurrent()) s = &current().stage();
    return globalToLocal(s ? s->pointer() : Point{});
}

Point DisplayObject::mousePositionInParent() const {
    if (parent_) return parent_->mousePosition();
    const Stage* s = stage();
    if (!s && hasCurrent()) s = &current().stage();
    // Without a parent, x and y are taken as stage coordinates, so the pointer is returned
    // unconverted.
    return s ? s->pointer() : Point{};
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsThrough(*this, Matrix{});
    // An ancestor's space: multiply up the chain (exact); any other node: through stage space.
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        // At this point `m` ends in the space of `p`, because p's own matrix has not been
        // multiplied in yet. The order of these two lines matters.
        if (p == targetSpace) return boundsThrough(*this, m);
        m = p->localMatrix() * m;
    }
    return boundsThrough(*this, targetSpace->concatenatedMatrix().inverted() * m);
}

double DisplayObject::width() const { return boundsThrough(*this, localMatrix()).width; }
double DisplayObject::height() const { return boundsThrough(*this, localMatrix()).height; }

void DisplayObject::setWidth(double w) {
    double own = getBounds().width;
    // Written as a negation so that a NaN size is refused along with zero.
    if (!(own > 0) || !std::isfinite(w)) return;
    // With an own width of 50, a request for 100 at scale -1 gives -2. The sign comes from the old
    // scale alone, so a negative request counts by its magnitude.
    setScaleX(std::copysign(w / own, scaleX_));
}

void DisplayObject::setHeight(double h) {
    double own = getBounds().height;
    if (!(own > 0) || !std::isfinite(h)) return;
    setScaleY(std::copysign(h / own, scaleY_));
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    Stage* s = stage();
    if (!s) return;
    Point offset;
    if (!lockCenter) {
        Point ptr = parent_ ? parent_->globalToLocal(s->pointer()) : s->pointer();
        // Measured in the parent's space, like x and y: a node at x 100 grabbed with the pointer
        // at 130 gets an offset of -30. With lockCenter the offset keeps its default.
        offset = {x_ - ptr.x, y_ - ptr.y};
    }
    s->setDragTarget(this, offset, bounds);
}

void DisplayObject::stopDrag() {
    Stage* s = stage();
    // A node taken off the stage in mid-drag can still end the drag through the current platform's
    // stage.
    if (!s && hasCurrent()) s = &current().stage();
    if (s) s->clearDrag(this);
}

}  // namespace platform
