#pragma once
// The star-scout unlock screen. The yard HUD hands over to it behind a wipe when, at the end of a
// tally, the player's total stars meet an unowned star scout's requirement. It awards that scout
// at once (owned, worn and saved), silences the music for its celebration (with a jingle when
// the music was on), plays its fixed animation once with sounds keyed to its frames, and on the
// last frame wipes back to a newly built yard, the music back as it was. It takes no presses and
// cannot be skipped.
//
// The vector backdrop is drawn once into a device-resolution picture and shown scaled down in its
// place, so it is not redrawn every frame.

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"

namespace bunyard {

class GameModule;

class UnlockScoutScreen {
public:
    explicit UnlockScoutScreen(GameModule* game);
    ~UnlockScoutScreen();
    UnlockScoutScreen(const UnlockScoutScreen&) = delete;
    UnlockScoutScreen& operator=(const UnlockScoutScreen&) = delete;

    GameModule* gameObj = nullptr;
    // The screen's art (`unlockStarSkinMC`) on the play layer.
    platform::ClipPtr clip;
    // The star scout awarded (-1: none was due) and its star requirement.
    double scoutIndex = -1;
    double starsNeeded = 0;
    platform::ClipPtr skinClip;
    // The music setting when the screen opened.
    bool wasMusicMuted = false;
    // The backdrop's pixels and the picture that shows them.
    platform::BitmapDataPtr backdropBMP;
    std::shared_ptr<platform::Bitmap> backdropBitmap;
    bool didStartTransition = false;

    // Draws the backdrop, awards the due scout and silences the music.
    void setupScreen();
    // One unpaused frame: the sounds of the frame, and the closing wipe on the last frame.
    void updateScreen();
    // The closing wipe has covered the screen: the music back, a new yard, and this screen goes.
    void triggerCloseTransition();
    void destroy();

private:
    // The frame whose sounds ran last, so that a frame held for several ticks plays them once.
    int lastFrameHandled_ = 0;
    void drawBackdrop();
};

}  // namespace bunyard
