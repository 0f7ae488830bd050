#pragma once
// A container with a timeline, made from a clip definition of the art library. Frames are
// numbered from 1. Each frame may carry a label, a stop action and a go-to action, and lists the
// timeline children that exist on it: a timeline child keeps its object (and so its state) for
// as long as consecutive frames list it, and goes when a frame lacks it. Children added by code
// stay until code removes them. A playing clip on the stage advances one frame per tick and
// loops from its last frame to frame 1 unless an action stops it.
//
// Entering a frame (by advancing or by a go-to) runs that frame's actions: a stop action stops
// the clip there, a go-to action jumps on (to a frame whose own actions run in turn; only the
// frame the clip comes to rest on makes its children). A frame whose go-to leads to itself holds
// a playing clip there. A go-to call to the frame the clip already shows changes only whether it
// plays: nothing is entered again.
//
// Timeline children are matched from frame to frame by id, else name, else position (see
// ArtLibrary.h); a child that stays takes the art's new placement only where the art changes it,
// so what code did to it otherwise stands. New art goes next to its neighbours of the frame.

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayContainer.h"

namespace platform {

struct ClipDef;

class Clip : public DisplayContainer {
public:
    // A clip without a definition has one empty frame.
    explicit Clip(std::shared_ptr<const ClipDef> def = nullptr);
    ~Clip() override;

    // The library name it was made from ("" for a code-made clip).
    const std::string& symbolName() const;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The label of the current frame, or of the last labelled frame before it; "" if none.
    std::string currentLabel() const;
    // The frame that carries the label, or 0.
    int frameOfLabel(const std::string& label) const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // Frame numbers are clamped to 1..totalFrames; an unknown label leaves the frame as it is
    // and logs an error.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // One tick of the timeline: called by the stage for every clip on it.
    void advance();

    const ClipDef* definition() const { return def_.get(); }

private:
    void enterFrame(int frame, bool runActions);
    void syncTimelineChildren();

    std::shared_ptr<const ClipDef> def_;
    int currentFrame_ = 1;
    bool playing_ = true;
    struct TimelineChild;
    std::vector<std::shared_ptr<TimelineChild>> timeline_;
    // Where the timeline's art last began in the child list, for art that comes back after
    // frames without any (-1: on top).
    int artIndex_ = -1;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace platform
