#pragma once
// The root of the display tree: stage size in device pixels, render quality, frame rate, the
// pointer, keys and activation notices. Backends feed input in; the game listens with the
// named events of Events.h (resize, activate, deactivate, keyDown on the stage; pointerDown,
// pointerUp and pointerMove on nodes, bubbling from the node under the pointer to the stage,
// which is the target when no content is under it). Every input call and every tick ends by
// releasing the deferred objects.
//
// One tick, in this order: every playing clip on the stage advances one frame, then the frame
// listeners run in the order they were added, then deferred releases happen. The backend then
// presents the frame.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DisplayContainer.h"

namespace platform {

class Clip;

// Where the stage stands in a window of the given size in pixels: the whole window when it is
// at least as tall as wide; in a wider window, the largest square that fits, centred, with bars
// beside it (the stage never turns landscape). Sizes below 1 count as 1.
struct StageArea {
    int x = 0, y = 0, width = 1, height = 1;
};
StageArea fitStageArea(int windowWidth, int windowHeight);

enum class Quality { Low, Medium, High, Best };

class Stage : public DisplayContainer {
public:
    Stage();
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Sets the size in device pixels and dispatches resize; a 0 by 0 size (or any size
    // below 1) is ignored.
    void setSize(double width, double height);

    Quality quality() const { return quality_; }
    void setQuality(Quality q) { quality_ = q; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps < 0 ? 0 : fps; }
    // Portrait is the only orientation of the desktop window; kept for callers.
    void requestPortrait() {}
    // The node with the key focus; null once that node is gone.
    void setFocus(DisplayObject* node);
    DisplayObject* focus() const;

    // ---- Input from the backend ----
    Point pointer() const { return pointer_; }
    bool pointerPressed() const { return pressed_; }
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void keyDown(KeyCode key);
    // Activation notices come in strict pairs: a repeated notice is dropped.
    void activate();
    void deactivate();
    bool active() const { return active_; }

    // The node that a press at a stage point goes to, or null when no content is there. The
    // search takes the top-most visible content under the point: hidden nodes are skipped; a
    // container whose children take no presses counts its whole subtree as its own content
    // when it takes presses itself, and is skipped (presses go through it) when it does not.
    // The press then goes to the nearest node from the content up that takes presses.
    DisplayObject* hitTest(Point stagePoint) const;

    // ---- Frames ----
    ListenerId addFrameListener(std::function<void()> fn);
    void removeFrameListener(ListenerId id);
    void tick();

    // Keeps an object alive until the end of the current tick or input dispatch, so that an
    // object may release its owner's reference to itself inside its own handler.
    void deferRelease(std::shared_ptr<void> object);
    void releaseDeferred();

    // The node being dragged (DisplayObject::startDrag).
    void setDragTarget(DisplayObject* node, Point offset, std::optional<Rect> bounds);
    void clearDrag(DisplayObject* node);

private:
    void dispatchPointer(const char* type, double x, double y);
    void updateDrag();
    static void collectPlayingClips(const DisplayContainer& node, std::vector<std::shared_ptr<Clip>>& out);

    double width_ = 320, height_ = 480;
    Quality quality_ = Quality::Medium;
    double frameRate_ = 30;
    DisplayObject* focus_ = nullptr;
    std::weak_ptr<DisplayObject> focusRef_;  // unset when the focus is the stage itself
    Point pointer_;
    bool pressed_ = false;
    bool active_ = true;
    struct FrameEntry {
        ListenerId id;
        std::shared_ptr<std::function<void()>> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<FrameEntry>> frameListeners_;
    ListenerId nextFrameId_ = 1;
    std::vector<std::shared_ptr<void>> deferred_;
    std::vector<std::shared_ptr<Clip>> playingScratch_;  // the clips a tick advances, kept between ticks
    std::weak_ptr<DisplayObject> dragTarget_;
    Point dragOffset_;
    std::optional<Rect> dragBounds_;
};

}  // namespace platform
