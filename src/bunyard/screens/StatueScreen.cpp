/*
 * Runs the statue's prize sequence from one animation clip whose current frame drives everything.
 * The constructor builds the screen and settles the prize, and that choice stays in `skinIndex`,
 * `giveFurniture` and `furniSKU` until `award` reads it much later. `updateScreen` is then called
 * per tick and turns frames into sounds, the award and finally the closing wipe. The wipe's
 * callback comes back through the hub to `triggerCloseTransition`, which swaps in a new yard and
 * removes this screen.
 */
#include "bunyard/screens/StatueScreen.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::ClipUtility;

namespace bunyard {

namespace {

// Gives null for a frame without a sound of its own. Frame 77 is absent because it starts two
// sounds at once, which `updateScreen` handles itself.
const char* soundOfFrame(int frame) {
    switch (frame) {
        case 20: return "statue_lever.wav";
        case 53: return "statue_opendoor.wav";
        case 64: return "statue_coinsfall.wav";
        case 68: return "statue_closedoor.wav";
        case 191: return "statue_openmouth.wav";
        case 200: return "grillrangers_statuenewscout.wav";
        default: return nullptr;
    }
}

}  // namespace

StatueScreen::StatueScreen(GameModule* game) : gameObj(game) { setupScreen(); }

StatueScreen::~StatueScreen() = default;

void StatueScreen::setupScreen() {
    clip = ClipUtility::getNewClip("statueScreenMC", false, false);
    if (gameObj && gameObj->gameStage) gameObj->gameStage->addChild(clip);
    clip->gotoAndPlay(1);

    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (user) {
        skinIndex = user->chooseSliderForStatue(true);
        // Furniture overrides the scout just drawn. The index goes back to -1 because `award`
        // tests it first and would otherwise hand over the scout instead.
        if (user->hasAllSkins()) {
            giveFurniture = true;
            furniSKU = gameObj->furniData ? gameObj->furniData->getRandomFurniSKU() : std::string();
            skinIndex = -1;
        }
    }

    auto* message = clip->childAs<platform::Clip>("message");
    auto* holder = clip->childAs<platform::DisplayContainer>("holder");
    if (giveFurniture) {
        // The message clip's frames are 3 for furniture, 1 for a new scout and 2 for one already
        // owned. Ownership has to be read here, since `award` later makes the scout owned.
        if (message) message->gotoAndStop(3);
    } else if (user && skinIndex > -1 && !user->ownsSkin(skinIndex)) {
        isNewSkin = true;
        if (message) message->gotoAndStop(1);
    } else {
        isNewSkin = false;
        if (message) message->gotoAndStop(2);
    }

    if (giveFurniture && !furniSKU.empty()) {
        scoutClip = ClipUtility::getNewClip("furni_" + furniSKU, false, false);
        scoutClip->gotoAndStop(1);
        fitFurniture(*scoutClip);
        if (holder) holder->addChild(scoutClip);
    } else if (skinIndex > -1 && gameObj && gameObj->skinData) {
        if (const std::optional<std::string> name = gameObj->skinData->getSliderFilename(skinIndex)) {
            scoutClip = ClipUtility::getNewClip("slider_model", false, false);
            skinClip = ClipUtility::getNewClip(*name, false, false);
            skinClip->gotoAndStop(1);
            if (auto* inside = scoutClip->childAs<platform::DisplayContainer>("inside")) inside->addChild(skinClip);
            // The model plays its standing animation while the skin inside it is held on frame 1.
            scoutClip->gotoAndPlay("stand");
            if (holder) holder->addChild(scoutClip);
        }
    }

    if (gameObj && gameObj->soundManager) gameObj->soundManager->playMusic(std::string("grillrangers_statuebg"));
    // Only set in memory here; the save at the end of `award` writes it out with the prize.
    if (user) user->hasTrainedShrine = true;
}

// Only shrinks: a picture with both sides under 46 keeps its scale. Bounds are taken in the
// picture's own space, so they must be scaled before they serve as a position. For bounds at (0,
// 0) of 92 by 60, the scale is 46 / 92 = 0.5, x becomes -23 and y becomes -30, which puts the
// bottom edge on y 0 and the middle on x 0.
void StatueScreen::fitFurniture(platform::Clip& picture) {
    const platform::Rect b = picture.getBounds(&picture);
    if (b.width >= b.height && b.width >= FURNI_FIT) {
        picture.setScaleX(FURNI_FIT / b.width);
        picture.setScaleY(picture.scaleX());
    } else if (b.height >= b.width && b.height >= FURNI_FIT) {
        picture.setScaleY(FURNI_FIT / b.height);
        picture.setScaleX(picture.scaleY());
    }
    picture.setX(std::round(-(b.x + b.width / 2) * picture.scaleX()));
    picture.setY(std::round(-(b.y + b.height) * picture.scaleY()));
}

void StatueScreen::updateScreen() {
    if (!clip) return;
    const int frame = clip->currentFrame();
    // The clip may stay on one frame for several ticks, and only the first of them may play
    // sounds.
    const bool fresh = frame != lastFrameHandled_;
    lastFrameHandled_ = frame;
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    if (fresh && sound) {
        if (const char* name = soundOfFrame(frame)) sound->playSound(name);
        if (frame == 77) {
            sound->playSound("statue_running.wav");
            sound->playSound("grillrangers_statue4.wav");
        }
    }
    const bool last = frame >= clip->totalFrames();
    // The second half covers a clip that ends before the cue's frame, so the prize still comes
    // before the wipe starts.
    if (awardCue.due(frame) || (last && awardCue.take())) award();
    if (last) {
        clip->stop();
        // The frame stays the last one on later ticks, so without this flag each of them would
        // start another wipe.
        if (!didStartTransition && gameObj) {
            didStartTransition = true;
            // The wipe reaches only the hub: this screen may be gone when it covers the screen.
            GameModule* game = gameObj;
            gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
                if (game->gameScreen && game->gameScreen->statueScreen)
                    game->gameScreen->statueScreen->triggerCloseTransition();
            });
        }
    }
}

// Without a profile nothing is given or spent. The save comes after both the prize and the cost,
// so one write holds the two together.
void StatueScreen::award() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    if (skinIndex > -1) {
        user->earnSkin(skinIndex);
        user->setCurrentSkin(skinIndex);
        // The slider already exists with its old look, so it must be redrawn once the current skin
        // has changed.
        if (gameObj->gameScreen && gameObj->gameScreen->slider) gameObj->gameScreen->slider->changeSprite();
    } else if (giveFurniture && !furniSKU.empty()) {
        user->earnFurniture(furniSKU);
    }
    user->spendCoinsOnStatue();
    user->saveData();
}

// The play screen is held in a local because `gameObj` belongs to this object, which the last call
// destroys. The yard is built before that call.
void StatueScreen::triggerCloseTransition() {
    if (!gameObj || !gameObj->gameScreen) return;
    GameScreen* screen = gameObj->gameScreen.get();
    screen->returnToStartingScreen(0, 0, true, false);
    // Destroys this screen; nothing of it may run after the call.
    screen->removeStatueScreen();
}

// Takes the clips down from the innermost outward. Each pointer is cleared, so a second call finds
// nothing to do, and a later `updateScreen` returns at once on the null clip.
void StatueScreen::destroy() {
    if (skinClip) {
        skinClip->stop();
        skinClip->removeFromParent();
        skinClip.reset();
    }
    if (scoutClip) {
        scoutClip->stop();
        scoutClip->removeFromParent();
        scoutClip.reset();
    }
    if (clip) {
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
