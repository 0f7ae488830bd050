#pragma once
// The statue's prize screen. The yard hands over to it behind a wipe once the slider reaches the
// paid-for statue. It draws the prize when it is made (a scout of the statue's prize pool, or a
// furniture piece once the player owns the whole pool), then plays its fixed animation once:
// sounds keyed to the animation's frames, the prize handed over, the cost taken and the profile
// saved once the animation has reached frame 188 (the art plays on under the pause menu, so that
// frame may go by unseen), and on the last frame a wipe back to a newly built yard. It takes no
// presses and cannot be skipped.

#include <string>

#include "bunyard/utils/FrameCue.h"
#include "platform/Clip.h"

namespace bunyard {

class GameModule;

class StatueScreen {
public:
    explicit StatueScreen(GameModule* game);
    ~StatueScreen();
    StatueScreen(const StatueScreen&) = delete;
    StatueScreen& operator=(const StatueScreen&) = delete;

    // The largest side of a furniture prize's picture.
    static constexpr double FURNI_FIT = 46;

    GameModule* gameObj = nullptr;
    // The screen's art (`statueScreenMC`) on the play layer.
    platform::ClipPtr clip;
    // The scout drawn, or -1 when the prize is furniture.
    double skinIndex = -1;
    // The scout drawn is not yet owned.
    bool isNewSkin = false;
    bool giveFurniture = false;
    std::string furniSKU;
    // The prize's picture in the art's `holder`: the furniture clip, or a slider model holding
    // the scout (`skinClip`).
    platform::ClipPtr scoutClip;
    platform::ClipPtr skinClip;
    bool didStartTransition = false;
    // The award: once, from frame 188 on, and at the latest on the last frame.
    FrameCue awardCue{188};

    // Draws the prize, builds the screen and starts the statue's music.
    void setupScreen();
    // One unpaused frame: the sounds of the frame, the award once frame 188 is reached, the
    // closing wipe on the last frame.
    void updateScreen();
    // The closing wipe has covered the screen: a new yard, and this screen goes.
    void triggerCloseTransition();
    void destroy();

    // Fits a furniture picture into FURNI_FIT units and stands it on the holder's origin,
    // centred on its x.
    static void fitFurniture(platform::Clip& picture);

private:
    // The frame whose one-shot sounds ran last, so that a frame held for several ticks plays
    // them once.
    int lastFrameHandled_ = 0;
    void award();
};

}  // namespace bunyard
