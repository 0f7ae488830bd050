/*
 * Keeps an ordered child list in step with each child's parent_ pointer and tells children when
 * the stage above them changes. Both add calls go through attach, which takes a node out of its
 * old container before inserting it here. List and parent_ are settled before setStage is called,
 * because listeners may change the tree in the middle of a call. Changes of order or membership
 * bump the display revision, while calls that leave everything in place do not. childSlot_ is only
 * a search hint that may be stale, so it is checked against the list before use.
 */
#include "platform/DisplayContainer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Stage.h"

namespace platform {

DisplayContainer::DisplayContainer() { isContainer_ = true; }

DisplayContainer::~DisplayContainer() {
    // Children held elsewhere outlive us; they must not point at a freed parent.
    for (auto& child : children_) {
        if (child && child->parent_ == this) child->parent_ = nullptr;
    }
}

DisplayObject* DisplayContainer::addChild(DisplayObjectPtr child) {
    int index = numChildren();
    // With three children, a new node goes to index 3, but one already here can go no higher than
    // 2.
    if (child && child->parent_ == this) --index;  // moving to the top of its own container
    attach(child, index);
    // The parent test gives null when attach refused the child, and also when a stage listener has
    // already moved it elsewhere.
    return child && child->parent_ == this ? child.get() : nullptr;
}

DisplayObject* DisplayContainer::addChildAt(DisplayObjectPtr child, int index) {
    attach(child, index);
    return child && child->parent_ == this ? child.get() : nullptr;
}

void DisplayContainer::attach(const DisplayObjectPtr& childRef, int index) {
    if (!childRef) return;
    DisplayObjectPtr child = childRef;  // our own reference while it moves
    // The walk starts at this container itself and goes up to the root; a cycle would make parent
    // walks such as contains() endless.
    for (const DisplayObject* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            logError("display tree: a node cannot be added inside itself");
            return;
        }
    }
    if (child->parent_ == this) {
        int from = getChildIndex(child.get());
        // Here the index means the place after the move, so the upper bound is one less than for
        // an insertion.
        int to = std::clamp(index, 0, numChildren() - 1);
        if (from != to) setChildIndex(child.get(), to);
        return;
    }
    // Read before detaching: the silent removal leaves the child's stage alone, so the comparison
    // below sends one setStage if the stage differs and none for a move within the same stage.
    Stage* oldStage = child->stage();
    if (child->parent_) child->parent_->removeChildAt(child->parent_->getChildIndex(child.get()), false);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->childSlot_ = static_cast<size_t>(index);
    bumpDisplayRevision();
    Stage* newStage = stage();
    if (newStage != oldStage) child->setStage(newStage);
}

DisplayObjectPtr DisplayContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

DisplayObjectPtr DisplayContainer::removeChildAt(int index) { return removeChildAt(index, true); }

DisplayObjectPtr DisplayContainer::removeChildAt(int index, bool notify) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    // Without notify the child keeps its old stage, and the caller has to settle it, as attach
    // does.
    Stage* oldStage = notify ? stage() : nullptr;
    child->parent_ = nullptr;
    bumpDisplayRevision();
    if (oldStage) child->setStage(nullptr);
    return child;
}

void DisplayContainer::removeChildren() {
    if (children_.empty()) return;
    std::vector<DisplayObjectPtr> old = std::move(children_);
    children_.clear();
    Stage* oldStage = stage();
    for (auto& child : old) child->parent_ = nullptr;
    bumpDisplayRevision();
    if (oldStage) {
        for (auto& child : old) {
            // A listener may already have given a later child a new parent; clearing its stage
            // then would undo that.
            if (!child->parent_) child->setStage(nullptr);
        }
    }
}

bool DisplayContainer::contains(const DisplayObject* node) const {
    for (const DisplayObject* p = node; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

int DisplayContainer::getChildIndex(const DisplayObject* child) const {
    if (!child || child->parent_ != this) return -1;
    // Outwards from where the child last stood: its place moves by a few as others come and go.
    const size_t n = children_.size();
    if (n == 0) return -1;
    const size_t hint = std::min(child->childSlot_, n - 1);
    // Alternates above and below the hint: with six children and hint 4 it tries 4, 5, 3, 2, 1, 0.
    for (size_t d = 0; d <= hint || hint + d < n; ++d) {
        size_t at = hint + d;
        if (at < n && children_[at].get() == child) {
            child->childSlot_ = at;
            return static_cast<int>(at);
        }
        // d <= hint keeps the unsigned subtraction from wrapping.
        if (d > 0 && d <= hint && children_[at = hint - d].get() == child) {
            child->childSlot_ = at;
            return static_cast<int>(at);
        }
    }
    return -1;
}

void DisplayContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;  // not a child: ignored
    int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to) return;
    auto first = children_.begin();
    if (from < to) {
        // In A B C D, moving 1 to 3 gives A C D B; the other branch, moving 3 to 1, gives A D B C.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    bumpDisplayRevision();
}

void DisplayContainer::reorderChildren(const std::vector<DisplayObject*>& front) {
    // The new order as places in the old one; each child notes its place first, so a node of the
    // list finds its own without a search.
    const size_t n = children_.size();
    for (size_t i = 0; i < n; ++i) children_[i]->childSlot_ = i;
    std::vector<char> placed(n, 0);
    std::vector<size_t> order;
    order.reserve(n);
    for (const DisplayObject* node : front) {
        if (!node || node->parent_ != this) continue;
        const size_t k = node->childSlot_;
        // The slot is trustworthy only because it was refreshed above; placed drops repeats, so no
        // pointer is moved out twice below.
        if (k >= n || children_[k].get() != node || placed[k]) continue;
        placed[k] = 1;
        order.push_back(k);
    }
    // For children A B C D and front D, B, the order becomes 3, 1, 0, 2, giving D B A C.
    for (size_t i = 0; i < n; ++i)
        if (!placed[i]) order.push_back(i);
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) same = order[i] == i;
    if (same) return;
    std::vector<DisplayObjectPtr> next;
    next.reserve(n);
    for (size_t k : order) next.push_back(std::move(children_[k]));
    children_ = std::move(next);
    bumpDisplayRevision();
}

DisplayObject* DisplayContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

DisplayObject* DisplayContainer::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

// Returns a shared reference, so the child stays alive even if it is then removed; getChildAt
// gives only a raw pointer.
DisplayObjectPtr DisplayContainer::childPtr(const DisplayObject* child) const {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : children_[static_cast<size_t>(index)];
}

void DisplayContainer::onStageChanged(Stage* stage) {
    if (children_.empty()) return;
    // A listener of addedToStage may change the tree: work on a copy, and skip children that
    // have left us meanwhile.
    std::vector<DisplayObjectPtr> snapshot = children_;
    // The copy also keeps a child alive if a listener removes it during the loop.
    for (auto& child : snapshot) {
        if (child->parent_ == this) child->setStage(stage);
    }
}

}  // namespace platform
