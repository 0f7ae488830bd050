#pragma once
// A display node with an ordered list of children, drawn first to last (the last on top).
// A node added to a container leaves its previous parent first; removing a child does not
// free it while somebody else holds it.

#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

class DisplayContainer : public DisplayObject {
public:
    DisplayContainer();
    ~DisplayContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);  // index clamped to 0..numChildren
    // Removes and returns the child (null if it is not a child of this container).
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    bool contains(const DisplayObject* node) const;  // itself or a descendant
    int getChildIndex(const DisplayObject* child) const;  // -1 if not a child
    void setChildIndex(DisplayObject* child, int index);
    // Puts the given children first, in the given order, and the others after them in the order
    // they had, in one pass (as setChildIndex of each to 0, 1, 2... would); nodes that are not
    // children, and repeats, are skipped.
    void reorderChildren(const std::vector<DisplayObject*>& front);
    DisplayObject* getChildAt(int index) const;  // null when out of range
    // The first child with the name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    DisplayObjectPtr childPtr(const DisplayObject* child) const;

    template <typename T>
    T* childAs(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }

protected:
    void onStageChanged(Stage* stage) override;

private:
    void attach(const DisplayObjectPtr& child, int index);
    // `notify`: tell the child (and its subtree) that it left the stage; false while it moves.
    DisplayObjectPtr removeChildAt(int index, bool notify);
    std::vector<DisplayObjectPtr> children_;
};

using DisplayContainerPtr = std::shared_ptr<DisplayContainer>;

}  // namespace platform
