/*
 * Runs the display tree from its root: it turns input, resizing and activation into events, and
 * moves clips and dragged nodes on. A pointer call stores the position, moves the dragged node,
 * finds the node under the pointer and sends the event from there up through its parents. A tick
 * updates the drag, advances the playing clips and then calls the frame listeners. Objects handed
 * to deferRelease are held until one of these calls ends, so a callback can give up an object that
 * is still in use.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/Clip.h"

namespace platform {

StageArea fitStageArea(int windowWidth, int windowHeight) {
    const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    // An upright or square window is used whole; a wider one gets a centred square as high as
    // itself. 800 by 600 gives a 600 by 600 area starting at x = 100.
    if (w <= h) return {0, 0, w, h};
    return {(w - h) / 2, 0, h, h};
}

namespace {
// The point in the node's own space; false for a node scaled to nothing, which draws nothing
// and so cannot be hit.
bool toLocal(const DisplayObject& node, Point parentPoint, Point& local) {
    Matrix m = node.localMatrix();
    // A determinant of 0 means the matrix has no inverse, as when one of the scales is 0.
    if (m.a * m.d - m.b * m.c == 0) return false;
    local = m.inverted().apply(parentPoint);
    return true;
}

// Whether the subtree of `node` draws anything at `local` (a point in the node's own space);
// hidden nodes are skipped.
bool subtreeHits(const DisplayObject& node, Point local) {
    // Only yes or no matters here, so the order of the children does not, and their mouseEnabled
    // flags are not asked. The caller has already checked that `node` itself is visible.
    if (node.hitsContent(local)) return true;
    if (const DisplayContainer* c = node.asContainer()) {
        for (const auto& child : c->children()) {
            Point inner;
            if (!child->visible() || !toLocal(*child, local, inner)) continue;
            if (subtreeHits(*child, inner)) return true;
        }
    }
    return false;
}

// The top-most node of the subtree whose content is under the point (in the parent's space),
// by the pointer rules of Stage::hitTest, or null.
DisplayObject* findHit(DisplayObject& node, Point parentPoint) {
    Point local;
    if (!node.visible() || !toLocal(node, parentPoint, local)) return nullptr;
    DisplayContainer* c = node.asContainer();
    // Such a container acts as one piece: anything drawn inside it counts as a hit on the
    // container. With mouseEnabled off as well, it lets the search go on to what lies behind.
    if (c && !node.mouseChildren()) {
        if (!node.mouseEnabled()) return nullptr;
        return subtreeHits(node, local) ? &node : nullptr;
    }
    if (c) {
        const auto& kids = c->children();
        // Backwards, because later children lie on top. The container's own content is tried after
        // all of them.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (DisplayObject* hit = findHit(**it, local)) return hit;
        }
    }
    // mouseEnabled is not asked here, so a disabled node still covers what is behind it; hitTest
    // then looks for an enabled parent.
    return node.hitsContent(local) ? &node : nullptr;
}
}  // namespace

Stage::Stage() = default;

Stage::~Stage() {
    // Dropping the callbacks can destroy what they hold, and that may defer more objects, so the
    // deferred list is emptied after them.
    frameListeners_.clear();
    releaseDeferred();
}

void Stage::setSize(double width, double height) {
    if (!(width >= 1) || !(height >= 1)) return;  // also refuses NaN
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    bumpDisplayRevision();
    Event e(events::RESIZE);
    e.target = e.currentTarget = this;
    dispatchEvent(e);
    releaseDeferred();
}

void Stage::setFocus(DisplayObject* node) {
    focus_ = node;
    // The weak reference shows whether the node still exists. The stage needs none, since it
    // cannot outlive itself.
    focusRef_ = node && node != this ? node->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

DisplayObject* Stage::focus() const {
    if (!focus_ || focus_ == this) return focus_;
    // A destroyed node reads as no focus, so the raw pointer is not given out once it dangles.
    return focusRef_.expired() ? nullptr : focus_;
}

void Stage::pointerMove(double x, double y) {
    // updateDrag reads pointer_, so this comes first. The drag comes before the dispatch so that
    // the hit test sees the node in its new place.
    pointer_ = {x, y};
    updateDrag();
    dispatchPointer(events::POINTER_MOVE, x, y);
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pressed_ = true;
    updateDrag();
    dispatchPointer(events::POINTER_DOWN, x, y);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    // Letting go does not end a drag; clearDrag does that.
    pressed_ = false;
    updateDrag();
    dispatchPointer(events::POINTER_UP, x, y);
}

void Stage::keyDown(KeyCode key) {
    KeyEvent e(events::KEY_DOWN);
    e.key = key;
    // Keys go straight to the stage, whichever node has the focus.
    e.target = e.currentTarget = this;
    dispatchEvent(e);
    releaseDeferred();
}

void Stage::activate() {
    if (active_) return;
    // Set before the event, so a listener that calls activate again does not send a second one.
    active_ = true;
    Event e(events::ACTIVATE);
    e.target = e.currentTarget = this;
    dispatchEvent(e);
    releaseDeferred();
}

void Stage::deactivate() {
    if (!active_) return;
    active_ = false;
    Event e(events::DEACTIVATE);
    e.target = e.currentTarget = this;
    dispatchEvent(e);
    releaseDeferred();
}

DisplayObject* Stage::hitTest(Point stagePoint) const {
    DisplayObject* hit = findHit(const_cast<Stage&>(*this), stagePoint);
    for (DisplayObject* n = hit; n; n = n->parent()) {
        if (n->mouseEnabled()) return n;
    }
    return nullptr;
}

void Stage::dispatchPointer(const char* type, double x, double y) {
    DisplayObject* target = hitTest({x, y});
    if (!target) target = this;
    // The path is fixed before any listener runs, and every node on it is kept alive.
    std::vector<DisplayObject*> path;
    // A listener may remove nodes on the path, so they are held until the dispatch is over. A node
    // without a shared owner gives no pointer here and is visited all the same.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (DisplayObject* n = target; n; n = n->parent()) {
        path.push_back(n);
        if (auto p = n->weak_from_this().lock()) keep.push_back(std::move(p));
    }
    PointerEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.target = target;
    for (DisplayObject* n : path) {
        e.currentTarget = n;
        n->dispatchEvent(e);
        // Read after the node's own dispatch, so stopping the event spares only the parents
        // further up.
        if (e.propagationStopped) break;
    }
    releaseDeferred();
}

ListenerId Stage::addFrameListener(std::function<void()> fn) {
    auto entry = std::make_shared<FrameEntry>();
    entry->id = nextFrameId_++;
    entry->fn = std::make_shared<std::function<void()>>(std::move(fn));
    frameListeners_.push_back(std::move(entry));
    return frameListeners_.back()->id;
}

// A running tick may still hold the entry in its snapshot; the flag makes it skip a listener that
// was removed before its turn.
void Stage::removeFrameListener(ListenerId id) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const auto& e) { return e->id == id; });
    if (it == frameListeners_.end()) return;
    (*it)->removed = true;
    frameListeners_.erase(it);
}

void Stage::collectPlayingClips(const DisplayContainer& node, std::vector<std::shared_ptr<Clip>>& out) {
    for (const auto& child : node.children()) {
        if (child->isClip_) {
            auto* clip = static_cast<Clip*>(child.get());
            // Visibility is not asked, so hidden clips play on. A clip with a single frame has
            // nothing to advance to.
            if (clip->isPlaying() && clip->totalFrames() > 1) out.push_back(std::static_pointer_cast<Clip>(child));
        }
        if (const DisplayContainer* c = child->asContainer()) collectPlayingClips(*c, out);
    }
}

void Stage::tick() {
    updateDrag();

    // The list's room is kept from tick to tick (a tick run inside this one starts a list of its own).
    std::vector<std::shared_ptr<Clip>> clips = std::move(playingScratch_);
    clips.clear();
    // The clips are gathered before any of them advances, because a frame may change the child
    // lists being walked. Clips added by a frame wait for the next tick.
    collectPlayingClips(*this, clips);
    auto onThisStage = [this](const DisplayObject* n) {
        while (n->parent()) n = n->parent();
        return n == this;
    };
    for (const auto& clip : clips) {
        // An earlier clip's frame may have stopped this one or taken it off the stage.
        if (clip->isPlaying() && onThisStage(clip.get())) clip->advance();
    }
    // Drops the references but keeps the room, so the stored list does not keep removed clips
    // alive between ticks.
    clips.clear();
    playingScratch_ = std::move(clips);

    if (!frameListeners_.empty()) {
        // A copy, as listeners may add or remove others while it is walked; one added here is
        // first called in a later tick.
        std::vector<std::shared_ptr<FrameEntry>> snapshot = frameListeners_;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            std::shared_ptr<std::function<void()>> fn = entry->fn;
            (*fn)();
        }
    }

    releaseDeferred();
}

void Stage::deferRelease(std::shared_ptr<void> object) {
    if (object) deferred_.push_back(std::move(object));
}

void Stage::releaseDeferred() {
    // A destructor may defer further objects; those go in the next round.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        // Moved out first, so a destructor that calls deferRelease adds to deferred_ and not to
        // the list being destroyed. Whatever is left after 64 rounds waits for the next call.
        std::vector<std::shared_ptr<void>> batch = std::move(deferred_);
        deferred_.clear();
        batch.clear();
    }
}

void Stage::setDragTarget(DisplayObject* node, Point offset, std::optional<Rect> bounds) {
    // Held weakly, so a drag does not keep its node alive; once the node is gone, updateDrag does
    // nothing.
    dragTarget_ = node ? node->weak_from_this() : std::weak_ptr<DisplayObject>{};
    dragOffset_ = offset;
    dragBounds_ = bounds;
    updateDrag();
}

void Stage::clearDrag(DisplayObject* node) {
    auto current = dragTarget_.lock();
    // A null `node` ends any drag, while a node that is not the one being dragged leaves the
    // current drag alone.
    if (!current || !node || current.get() == node) {
        dragTarget_.reset();
        dragBounds_.reset();
    }
}

void Stage::updateDrag() {
    auto node = dragTarget_.lock();
    if (!node) return;
    // A node's position is in its parent's space, so the pointer is converted first. A point of
    // (50, 80) with offset (-10, -5) gives (40, 75); bounds from (0, 0) to (30, 100) then make it
    // (30, 75).
    Point p = node->parent() ? node->parent()->globalToLocal(pointer_) : pointer_;
    double x = p.x + dragOffset_.x;
    double y = p.y + dragOffset_.y;
    if (dragBounds_) {
        const Rect& b = *dragBounds_;
        // std::clamp needs its low end first, and bounds with a negative size have their right
        // edge left of x, so the ends are sorted.
        x = std::clamp(x, std::min(b.x, b.right()), std::max(b.x, b.right()));
        y = std::clamp(y, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
    }
    node->setPosition(x, y);
}

}  // namespace platform
