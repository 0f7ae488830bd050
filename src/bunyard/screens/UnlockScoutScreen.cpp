/*
 * Awards a star scout while the screen is being built, then plays a celebration that has no
 * further effect on the profile. Setup replaces the vector backdrop with a bitmap, shows and saves
 * the scout, and mutes the music after noting its setting. `updateScreen` follows the clip's
 * frames, playing sounds until the last one starts a wipe. The wipe's callback goes through the
 * hub to `triggerCloseTransition`, which restores the music by that noted setting before the yard
 * returns.
 */
#include "bunyard/screens/UnlockScoutScreen.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "platform/Format.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using platform::numToString;
using tarnwick::ClipUtility;

namespace bunyard {

namespace {

// Three frames share one sound, so it is heard three times as the animation passes 39, 55 and 68.
// Null means the frame is silent.
const char* soundOfFrame(int frame) {
    switch (frame) {
        case 13: return "checkpoint.wav";
        case 39:
        case 55:
        case 68: return "dillworm_notice.wav";
        case 89: return "get_badge.wav";
        default: return nullptr;
    }
}

}  // namespace

UnlockScoutScreen::UnlockScoutScreen(GameModule* game) : gameObj(game) { setupScreen(); }

UnlockScoutScreen::~UnlockScoutScreen() = default;

void UnlockScoutScreen::setupScreen() {
    clip = ClipUtility::getNewClip("unlockStarSkinMC", false, false);
    if (gameObj && gameObj->gameStage) gameObj->gameStage->addChild(clip);
    clip->gotoAndPlay(1);
    drawBackdrop();

    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    auto* starsTxt = clip->childAs<platform::TextField>("stars_txt");
    if (user) {
        scoutIndex = user->getStarSkinAvailable();
        starsNeeded = skins ? skins->getSliderStarsRequired(scoutIndex) : 0;
    }
    // The award does not depend on the picture: a scout without a file name is still earned, worn
    // and saved. When none is due, the text shows the player's total stars instead and the profile
    // stays untouched.
    if (user && scoutIndex > -1) {
        ClipUtility::setText(starsTxt, numToString(starsNeeded) + " SCOUT STARS");
        if (const std::optional<std::string> name = skins ? skins->getSliderFilename(scoutIndex) : std::nullopt) {
            skinClip = ClipUtility::getNewClip(*name, false, false);
            skinClip->gotoAndStop(1);
            skinClip->setScale(3);
            skinClip->setPosition(0, 75);
            if (auto* holder = clip->childAs<platform::DisplayContainer>("holder")) holder->addChild(skinClip);
        }
        user->earnSkin(scoutIndex);
        user->setCurrentSkin(scoutIndex);
        if (gameObj->gameScreen && gameObj->gameScreen->slider) gameObj->gameScreen->slider->changeSprite();
        // Saved before the animation has played, so closing the game during it does not lose the
        // scout.
        user->saveData();
    } else {
        ClipUtility::setText(starsTxt, numToString(user ? user->getTotalSkinStars() : 0) + " SCOUT STARS");
    }

    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    // Must be read before the music is muted below, or the player's own setting would be lost.
    // With no sound manager it counts as muted, so closing has nothing to restore.
    wasMusicMuted = sound ? sound->isMusicMute : true;
    if (sound && !wasMusicMuted) {
        sound->muteMusic();
        sound->playSound("grillrangers_unlockskin.wav");
    }
}

void UnlockScoutScreen::drawBackdrop() {
    auto* bg = clip ? clip->childAs<platform::DisplayObject>("bg") : nullptr;
    if (!bg) return;
    // Falls back to 1 when no positive scale is known, which also keeps the division by `up` below
    // valid.
    const double up = gameObj && gameObj->upscaleAmount > 0 ? gameObj->upscaleAmount : 1;
    const platform::Rect b = bg->getBounds(bg);
    // Rounded up so that a fractional size does not cut off the last row or column of pixels.
    const int w = static_cast<int>(std::ceil(b.width * up));
    const int h = static_cast<int>(std::ceil(b.height * up));
    if (w > 0 && h > 0 && w <= platform::BitmapData::kMaxSide && h <= platform::BitmapData::kMaxSide) {
        backdropBMP = std::make_shared<platform::BitmapData>(w, h, false, 0xFF000000);
        // The offset moves the art's top left corner to pixel (0, 0). With a scale of 2 and bounds
        // at (-20, -80) of 360 by 640, the bitmap is 720 by 1280 and the shift is (40, 160).
        // Showing it at scale 0.5 brings it back to 360 by 640.
        backdropBMP->draw(*bg, platform::Matrix{up, 0, 0, up, -b.x * up, -b.y * up}, nullptr, nullptr, true);
        backdropBitmap = std::make_shared<platform::Bitmap>(backdropBMP, true);
        backdropBitmap->setScale(1 / up);
        backdropBitmap->setPosition(-20, -80);
        // Takes the vector art's place in the child order, so whatever lay above the backdrop
        // stays above it. The index must be read while `bg` is still a child.
        clip->addChildAt(backdropBitmap, clip->getChildIndex(bg));
    }
    bg->setVisible(false);
    bg->removeFromParent();
}

void UnlockScoutScreen::updateScreen() {
    if (!clip) return;
    const int frame = clip->currentFrame();
    const bool fresh = frame != lastFrameHandled_;
    lastFrameHandled_ = frame;
    // The last frame is handled first and returns, so a sound keyed to it would not play. The flag
    // keeps the ticks spent waiting on that frame from starting a second wipe.
    if (frame >= clip->totalFrames()) {
        clip->stop();
        if (!didStartTransition && gameObj) {
            didStartTransition = true;
            // The wipe reaches only the hub: this screen may be gone when it covers the screen.
            GameModule* game = gameObj;
            gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
                if (game->gameScreen && game->gameScreen->unlockScoutScreen)
                    game->gameScreen->unlockScoutScreen->triggerCloseTransition();
            });
        }
        return;
    }
    if (!fresh) return;
    if (const char* name = soundOfFrame(frame)) {
        if (gameObj && gameObj->soundManager) gameObj->soundManager->playSound(name);
    }
}

void UnlockScoutScreen::triggerCloseTransition() {
    if (!gameObj) return;
    // Comes before the play screen check, so the music returns even when there is no yard to go
    // back to. Music that was already muted on opening stays muted.
    if (!wasMusicMuted && gameObj->soundManager) gameObj->soundManager->unmuteMusic();
    if (!gameObj->gameScreen) return;
    GameScreen* screen = gameObj->gameScreen.get();
    screen->returnToStartingScreen(0, 0, true, false);
    // Destroys this screen; nothing of it may run after the call.
    screen->removeUnlockScoutScreen();
}

// The bitmap leaves the display list before its pixels are disposed, so nothing on screen still
// refers to them. Clearing `gameObj` and `clip` turns later calls of the update and close methods
// into no-ops.
void UnlockScoutScreen::destroy() {
    if (backdropBitmap) {
        backdropBitmap->removeFromParent();
        backdropBitmap.reset();
    }
    if (backdropBMP) {
        backdropBMP->dispose();
        backdropBMP.reset();
    }
    if (skinClip) {
        skinClip->stop();
        skinClip->removeFromParent();
        skinClip.reset();
    }
    if (clip) {
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
