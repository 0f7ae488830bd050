#pragma once
// A node of the retained display tree. Every node has a position, scale, rotation (degrees,
// clockwise), alpha, visibility and a colour transform relative to its parent, two pointer
// flags, a name, and a parent known by a plain pointer (the parent holds its children by
// shared_ptr). Nodes are drawn by the one compositor (Renderer), which asks each kind for its
// content. Any change of a drawn property bumps the tree's revision, which lets a backend skip
// frames while nothing changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Events.h"
#include "platform/Geometry.h"

namespace platform {

class DisplayContainer;
class Stage;
class Renderer;

// A counter bumped by every change that can alter a drawn frame.
uint64_t displayRevision();
void bumpDisplayRevision();

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    void setColorTransform(const ColorTransform& t);

    // Whether the node itself takes pointer presses, and (for containers) whether its children do.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // Kept for callers that switch keyboard focus traversal off; there is none.
    void setTabEnabled(bool) {}

    DisplayContainer* parent() const { return parent_; }
    // This node as a container, or null for a leaf (a cheap test for tree walks).
    DisplayContainer* asContainer();
    const DisplayContainer* asContainer() const;
    // The stage this node is attached to through its ancestors, or null.
    Stage* stage() const;
    // Takes the node out of its parent, if it has one.
    void removeFromParent();

    // Transform from this node's space into its parent's.
    Matrix localMatrix() const;
    // Transform from this node's space into stage pixels.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Where the pointer is now, in this node's own space. A node off the stage reads the
    // current platform's pointer and takes its own root as lying in stage space.
    Point mousePosition() const;
    double mouseX() const { return mousePosition().x; }
    double mouseY() const { return mousePosition().y; }
    // Where the pointer is now in the space of this node's own x and y (its parent's space), so
    // that a node dragged by the pointer moves one to one with it at any scale of the window.
    Point mousePositionInParent() const;

    // Bounds of the drawn content in this node's own space (children included, hidden
    // ones excluded), or in the space of `targetSpace` when given.
    Rect getBounds(const DisplayObject* targetSpace = nullptr) const;
    // Width and height of the bounds in the parent's space, as the node is scaled.
    double width() const;
    double height() const;
    // Scales the node so that width() (height()) becomes the value, keeping the sign of the
    // scale; meant for unrotated nodes. A node without bounds keeps its scale.
    void setWidth(double w);
    void setHeight(double h);

    // Content bounds of this node alone (not its children), in its own space.
    virtual Rect contentBounds() const { return {}; }
    // Whether a point in this node's own space hits its own drawn content.
    virtual bool hitsContent(Point /*local*/) const { return false; }
    // Draws this node's own content; children are drawn by the renderer afterwards.
    virtual void renderContent(Renderer& /*renderer*/) const {}

    // Makes the node follow the pointer, keeping the offset between them, inside `bounds`
    // (in the parent's space) when given, until stopDrag().
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // For the renderer: where its cache keeps this node's pictures, valid while the cache's epoch
    // is the one given (null otherwise). A node that had any tells the cache when it goes.
    void* cacheEntry(uint64_t epoch) const { return cacheEpoch_ == epoch ? cacheEntry_ : nullptr; }
    void setCacheEntry(void* entry, uint64_t epoch) const {
        cacheEntry_ = entry;
        cacheEpoch_ = epoch;
        cached_ = true;
    }

protected:
    friend class DisplayContainer;
    friend class Clip;
    friend class Stage;
    // Called when the node joins a stage (through any ancestor) or leaves it (null). A
    // container's override must call DisplayContainer::onStageChanged, which tells the children.
    virtual void onStageChanged(Stage* /*stage*/) {}

private:
    // Dispatches addedToStage when the node joined a stage, then runs onStageChanged.
    void setStage(Stage* stage);

    bool isContainer_ = false;  // set by DisplayContainer, read by tree walks without a cast
    bool isClip_ = false;       // set by Clip
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    ColorTransform colorTransform_;
    DisplayContainer* parent_ = nullptr;
    mutable size_t childSlot_ = 0;  // where the node last stood among its parent's children (a hint)
    mutable void* cacheEntry_ = nullptr;
    mutable uint64_t cacheEpoch_ = 0;
    mutable bool cached_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
