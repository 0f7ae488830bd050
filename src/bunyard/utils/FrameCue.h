#pragma once
// A one-time action keyed to a frame of a clip that plays its timeline by itself. Art clips go on
// playing while the game is paused, so the code that watches them may not see every frame: the
// cue is due once, at the first check where the clip stands on its frame or past it, however many
// frames went by unseen. It never comes twice until it is re-armed.

namespace bunyard {

class FrameCue {
public:
    explicit FrameCue(int frame) : frame_(frame) {}

    int frame() const { return frame_; }
    bool done() const { return done_; }

    // Whether the action is to run now: the first time the clip is at the cue's frame or later.
    bool due(int currentFrame) { return currentFrame >= frame_ && take(); }
    // Whether the action is still to run, marking it run; for an end that must not leave it out.
    bool take() {
        if (done_) return false;
        done_ = true;
        return true;
    }
    // Arms the cue again, for a new play of the clip from before its frame.
    void rearm() { done_ = false; }

private:
    int frame_;
    bool done_ = false;
};

}  // namespace bunyard
