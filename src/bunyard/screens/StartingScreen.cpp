/*
 * Runs the yard as a small grid that the slider crosses, with exits to the left and right, a
 * statue at the top and a gift or advert figure at the bottom. Set-up turns the profile's state
 * into solid tiles, and each bump against one of them then starts an action or adds and removes
 * tiles. A gift is timed by counting frames, while an advert waits for a finish or fail event;
 * both end by sending the slider back up. Its bump on tile (5, 6) closes the bottom spot behind
 * it. Calls that can destroy the yard come last on their path.
 */
#include "bunyard/screens/StartingScreen.h"

#include "bunyard/core/GameModule.h"
#include <algorithm>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/models/effects/Effect_PrizeFurni.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LevelRenderer.h"
#include "bunyard/screens/LogoOverlay.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

#include "bunyard/screens/StatueScreen.h"
#include "bunyard/screens/LodgeRoom.h"

using platform::numToString;
using tarnwick::Tracer;

namespace bunyard {

namespace {

// Gives null when either the hub or its play screen is absent, so callers need a single test.
GameScreen* screenOf(GameModule* game) { return game ? game->gameScreen.get() : nullptr; }

// Does nothing when the clip is null or has no text field of that name, so callers need not check
// the art.
void setChildText(const platform::ClipPtr& clip, const std::string& name, const std::string& text) {
    if (!clip) return;
    if (auto* field = clip->childAs<platform::TextField>(name)) field->setText(text);
}

// Stops a yard clip (and the named child it animates), takes it off the display and drops it.
void dropClip(platform::ClipPtr& clip, const char* animatedChild = nullptr) {
    // The pointer is reset at the end, so dropping the same clip twice, or one that was never
    // made, has no effect.
    if (!clip) return;
    clip->stop();
    if (animatedChild) {
        if (auto* child = clip->childAs<platform::Clip>(animatedChild)) child->stop();
    }
    clip->removeFromParent();
    clip.reset();
}

// Compares exactly: only whole tile coordinates match, so (5, 2) matches but (5, 2.5) does not.
bool isTile(double x, double y, int tx, int ty) { return x == tx && y == ty; }

}  // namespace

// The level data passed in goes to the base room, and `setupRoom` replaces it with the yard's own
// grid. `first` becomes `init`, which later shuts the house for a player without points and rules
// out both the advert and the gift timer.
StartingScreen::StartingScreen(GameModule* game, std::unique_ptr<LevelData> none, bool lodge, bool first)
    : Room(game, std::move(none)), fromLodge(lodge), init(first) {}

StartingScreen::~StartingScreen() = default;

// ---- Set-up --------------------------------------------------------------------------------

void StartingScreen::setupRoom() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;

    // The grid: drawn with its pits (the outdoor scenery), then walked on as ground.
    clip = std::make_shared<platform::Clip>();
    levelData = std::make_unique<LevelData>(gameObj);
    levelData->setupStartingScreen();
    renderer = std::make_unique<LevelRenderer>(gameObj, levelData->tileArray, levelData->startPoint,
                                               levelData->exitPoint, levelData->exitType, true, init);
    levelData->resetStartingScreenPits();

    // Without a profile the statue counts as blocked, and on a first yard the house does too.
    shouldBlockStatue = !(user && user->canUseStatue());
    shouldBlockHouse = init && (!user || user->totalScore == 0);

    // Tiles (5, 2), (4, 3) and (6, 3) wall in (5, 3), the stopping place below the statue. The
    // tile at (5, 6) shuts the way up to it until the player can use the statue.
    if (shouldBlockStatue) levelData->addCollision(5, 6);
    levelData->addCollision(5, 2);
    levelData->addCollision(4, 3);
    levelData->addCollision(6, 3);

    bool addGiftTimer = false;
    // A gift takes precedence over an advert, and the advert is offered only outside the first
    // yard and when one is available. If neither applies the bottom spot is shut, and the
    // countdown to the next gift is shown unless this is the first yard.
    if (user && user->canUseGifty(init)) {
        shouldBlockTV = false;
        isUsingGifty = true;
    } else if (user && user->canUseTV() && !init && gameObj->apiHelper && gameObj->apiHelper->isAdAvailable()) {
        shouldBlockTV = false;
        isUsingGifty = false;
    } else {
        shouldBlockTV = true;
        addGiftTimer = !init;
    }

    // A shut spot needs one tile, (5, 8), below the middle of the yard. An open one gets three
    // walls around (5, 9), so a slider coming down column 5 stops there and bumps (5, 10), which
    // starts the gift or advert.
    if (shouldBlockTV) {
        levelData->addCollision(5, 8);
    } else {
        levelData->addCollision(5, 10);
        levelData->addCollision(4, 9);
        levelData->addCollision(6, 9);
    }
    if (shouldBlockHouse) {
        // Solid only to leftward travel: the door of the shut house.
        levelData->addOneWayCollision(1, 7, 1);
        levelData->addCollision(2, 6);
        levelData->addCollision(2, 8);
    }

    // Clips, bottom to top.
    if (renderer->bgBitmap) clip->addChild(renderer->bgBitmap);
    // The statue's state is shown by frame numbers: 1 is blocked and 2 is usable, for both eyes,
    // the coin tally and the back fence. `checkForStatue` moves them all on when the statue opens.
    const int eyeFrame = shouldBlockStatue ? 1 : 2;
    leftEye = makeYardClip("outside_statue_eye", 161.7, 84.8);
    leftEye->gotoAndStop(eyeFrame);
    clip->addChild(leftEye);
    rightEye = makeYardClip("outside_statue_eye", 231.1, 84.8);
    // The right eye is the same art mirrored by negating its horizontal scale.
    rightEye->setScaleX(-rightEye->scaleX());
    rightEye->gotoAndStop(eyeFrame);
    clip->addChild(rightEye);
    coinTally = makeYardClip("outside_cointally", 164, 203, false);
    // Frame 1 shows the coins still needed and frame 2 the statue's price. The frame also serves
    // as state: `updateCoins` and `checkForStatue` rewrite the needed amount only while the tally
    // stands on frame 1.
    if (shouldBlockStatue) {
        coinTally->gotoAndStop(1);
        setChildText(coinTally, "coins_txt", numToString(user ? user->coinsNeededUntilStatue() : 0));
    } else {
        coinTally->gotoAndStop(2);
        setChildText(coinTally, "coins_txt", numToString(user ? user->getCoinCostForStatue() : 0));
    }
    clip->addChild(coinTally);
    if (addGiftTimer) {
        giftTimer = makeYardClip("outside_gifttimer", 164, 434, false);
        setChildText(giftTimer, "timer_txt", user ? user->getTimeUntilGifty() : "");
        clip->addChild(giftTimer);
    }
    backFence = makeYardClip("outside_fence", 115, 308);
    backFence->gotoAndStop(shouldBlockStatue ? 1 : 2);
    clip->addChild(backFence);
    // The holder has to exist before `checkForShrineTraining` runs, because `addHint` puts hints
    // into it and otherwise leaves them off the display.
    holder = std::make_shared<platform::Clip>();
    clip->addChild(holder);
    checkForShrineTraining();
    frontFence = makeYardClip("outside_fence_bottom", 115, 380);
    // Frame 1 is the shut front fence and frame 2 the open one; playing from frame 3 follows when
    // the slider has come back up from the bottom spot.
    frontFence->gotoAndStop(shouldBlockTV ? 1 : 2);
    clip->addChild(frontFence);
    if (!shouldBlockTV) {
        addie = makeYardClip(isUsingGifty ? "slider_Gifty" : "slider_Addie", 180, 468);
        clip->addChild(addie);
        if (isUsingGifty && user && !user->hasTrainedPrize) {
            prizeTrainingClip = makeYardClip("prize_training", 116, 384);
            addHint(prizeTrainingClip);
        } else if (!isUsingGifty && user && !user->hasTrainedAds) {
            adTrainingClip = makeYardClip("ad_training", 116, 384);
            addHint(adTrainingClip);
        }
    }
    if (renderer->fgBitmap) clip->addChild(renderer->fgBitmap);
    // The swipe hint is for a player without points in the first yard. It starts hidden, and
    // `updateRoom` reveals it after `trainingDelayMax` frames.
    if (init && user && user->totalScore == 0) {
        trainingClip = makeYardClip("swipe_training", 150, 398);
        trainingClip->setVisible(false);
        trainingClip->gotoAndStop(1);
        clip->addChild(trainingClip);
    }

    enemies.clear();
    objects.clear();
    items.clear();
    effects.clear();
    if (gameObj && gameObj->gameStage) gameObj->gameStage->addChild(clip);

    if (gameObj && gameObj->soundManager) gameObj->soundManager->playMusic(std::string("grillrangers_starting"));

    // The advert's outcome may arrive inside the call that asks for it, so the listeners are
    // there from the start.
    if (gameObj && gameObj->apiHelper) {
        adFinishListener_ =
            gameObj->apiHelper->addEventListener("interstitialFinish", [this](platform::Event& e) { adFinished(&e); });
        adFailListener_ =
            gameObj->apiHelper->addEventListener("interstitialFail", [this](platform::Event& e) { adFailed(&e); });
    }

    // Comes last because the hint needs the holder built above; `giftFinished` makes the same
    // check again later.
    checkForLodgeTraining();
}

// Turns yard coordinates into display coordinates by adding the alignment offsets and taking off
// the house offset vertically. With alignment offsets of 10 and 20 and a house offset of 5, the
// point (164, 203) lands at (174, 218). Without the data manager the offsets count as 0.
platform::ClipPtr StartingScreen::makeYardClip(const std::string& name, double x, double y, bool takesPointer) const {
    platform::ClipPtr made = tarnwick::ClipUtility::getNewClip(name, takesPointer, takesPointer);
    const DataManager* data = gameObj ? gameObj->dataManager.get() : nullptr;
    const double ox = data ? data->alignOffsetX : 0;
    const double oy = data ? data->alignOffsetY - data->houseOffsetY : 0;
    made->setPosition(ox + x, oy + y);
    return made;
}

// Index 0 puts the hint beneath whatever else the holder contains, so a hint added late does not
// cover it.
void StartingScreen::addHint(const platform::ClipPtr& hint) {
    if (hint && holder) holder->addChildAt(hint, 0);
}

// ---- Room steps ----------------------------------------------------------------------------

void StartingScreen::attachRoom(double dirx, double diry) { Room::attachRoom(dirx, diry); }

// The yard's music gives way to the current tileset's track, except when a lodge room is current,
// in which case the music is left alone here.
void StartingScreen::leaveRoom(double dirx, double diry) {
    Room::leaveRoom(dirx, diry);
    GameScreen* screen = screenOf(gameObj);
    if (screen && !screen->currentLodgeRoom && gameObj->soundManager && gameObj->dataManager && gameObj->userData) {
        gameObj->soundManager->playMusic(gameObj->dataManager->getTilesetMusicTrack(gameObj->userData->currentTileset));
    }
}

void StartingScreen::updateRoom() {
    // While the yard slides in or out nothing else runs: effects, hints and the gift wait. When
    // the slide is done, a yard that is no longer the current room is removed, and one that is
    // current becomes ready.
    if (isTransitioning) {
        if (!stepSlide()) return;
        if (!isCurrentRoom) {
            // Destroys this yard; nothing of it may run after the call.
            if (GameScreen* screen = screenOf(gameObj)) screen->removeStartingScreen();
            return;
        }
        roomReady();
        return;
    }
    // Runs backwards and checks the index again, because an effect's update may shorten the list
    // while it is being walked.
    for (int i = static_cast<int>(effects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(effects.size())) continue;
        if (Effect* effect = effects[static_cast<size_t>(i)].get()) effect->updateEffect();
    }
    // Visibility doubles as the marker that the delay is over, so the counter stops once the hint
    // has been shown.
    if (trainingClip && !trainingClip->visible()) {
        trainingDelay += 1;
        if (trainingDelay >= trainingDelayMax) {
            trainingClip->setVisible(true);
            trainingClip->gotoAndPlay(1);
        }
    }
    updateGift();
}

// A slider still in motion cannot be given a new direction here, so the request is kept in
// `pendingSlideUp_` and `updateGift` repeats it each frame until the slider has stopped. It is
// then sent up column 5.
void StartingScreen::sendSliderUp() {
    GameScreen* screen = screenOf(gameObj);
    if (!screen || !screen->slider) return;
    pendingSlideUp_ = screen->slider->isMoving;
    if (!pendingSlideUp_) screen->slider->startSliding(0, -1);
}

void StartingScreen::updateGift() {
    if (pendingSlideUp_) sendSliderUp();
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // The prize is tied to the figure's animation frame, not to the end of the wait, so it appears
    // with the reveal. The timer below ends the gift even if that frame is never seen.
    if (isWaitingForGift && addie && user && giftPrizeCue.due(addie->currentFrame())) giveGiftPrize();
    if (isWaitingForGift) {
        waitingForGiftTimer += 1;
        // Ends the gift; the yard stays.
        if (waitingForGiftTimer >= waitingForGiftTimerMax) giftFinished();
    }
    // Two conditions must meet: the gift or advert has ended, and the slider has bumped (5, 6) and
    // so is clear of the bottom spot. After the delay the speed grows by a fixed step up to its
    // maximum.
    if (isAddieLeaving && canAddieStartLeaving && addie) {
        if (addieLeaveDelay < addieLeaveDelayMax) {
            addieLeaveDelay += 1;
        } else {
            addieLeaveSpeed = std::min(addieLeaveSpeedMax, addieLeaveSpeed + addieLeaveSpeedAccel);
            addie->setY(addie->y() + addieLeaveSpeed);
            const double bottom = gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
            // Allows 90 units past the lower edge, so with the fallback edge of 480 the figure
            // stops at 570 or beyond. It is only stopped here; `destroy` takes it off the display.
            if (addie->y() >= bottom + 90) {
                addie->stop();
                isAddieLeaving = false;
            }
        }
    }
}

// Pays one gift, alternating by `lastGiftType`: 0 gives furniture and sets 1, anything else gives
// coins and sets 0. Saving is left to `giftFinished`.
void StartingScreen::giveGiftPrize() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    const DataManager* data = gameObj->dataManager.get();
    // Takes the alignment offsets back out of the figure's position, but not the house offset. A
    // figure still at its set-up place of (180, 468) gives px 180 and py 468 less the house
    // offset, so the starburst is placed at x 198.
    const double px = (addie ? addie->x() : 0) - (data ? data->alignOffsetX : 0);
    const double py = (addie ? addie->y() : 0) - (data ? data->alignOffsetY : 0);
    addEffect(px + 18, py - 24, "Starburst", std::vector<double>{8});
    SoundManager* sound = gameObj->soundManager.get();
    if (user->lastGiftType == 0) {
        FurniData* catalogue = gameObj->furniData.get();
        const std::string sku = catalogue ? catalogue->getRandomFurniSKU() : std::string();
        // An empty SKU, as when there is no catalogue, adds no furniture, but the sound and the
        // switch to coins still follow.
        if (!sku.empty()) {
            user->earnFurniture(sku);
            addEffect(px + 18, py - 58, "PrizeFurni", Effect_PrizeFurni::paramsFor(catalogue, sku));
        }
        if (sound) sound->playSound("get_badge.wav");
        user->lastGiftType = 1;
    } else {
        user->totalCoins += UserData::coinsEarnedPerAd;
        addEffect(px + 18, py - 58, "PrizeCoins");
        updateCoins(user->getCoins(true));
        GameScreen* screen = screenOf(gameObj);
        // An exception from the HUD's coin figure is swallowed so that the statue check, the sound
        // and the change of `lastGiftType` still happen after the coins are added.
        try {
            if (screen && screen->startingHUD) screen->startingHUD->setCoins(user->getCoins(true));
        } catch (...) {
        }
        // Passes false to keep (5, 6) solid even if these coins open the statue: the slider is
        // still at the bottom spot and must bump that tile on its way up. The bump then removes
        // it.
        checkForStatue(false);
        if (sound) sound->playCachedSound("getcoin.wav");
        user->lastGiftType = 0;
    }
}

void StartingScreen::roomReady() {
    if (clip) clip->setPosition(0, 0);
    roomIsReady = true;
}

// Tells the two exits apart by which half of the screen the slider is in: past the middle it
// leaves to the right, otherwise to the left. Calls during a slide, or when the yard is not
// current, are ignored so an exit is not taken twice.
void StartingScreen::sliderLeftRoom() {
    if (isTransitioning || !isCurrentRoom || !gameObj) return;
    GameScreen* screen = screenOf(gameObj);
    if (!screen || !screen->slider) return;
    Slider* slider = screen->slider.get();
    UserData* user = gameObj->userData.get();
    if (slider->x > gameObj->originalScreenWidth / 2) {
        if (screen->startingHUD) screen->startingHUD->hideHUD();
        if (screen->logo) screen->logo->forceLeave();
        screen->decideLeaveRoom(1, 0, true);
        return;
    }
    // Going left while the lodge hint is up counts as having learned it, so later yards leave the
    // hint out.
    if (isShowingLodgeTraining && user) user->hasTrainedLodge = true;
    if (screen->startingHUD) screen->startingHUD->hideHUD();
    if (screen->logo) screen->logo->forceLeave();
    // May replace this yard; nothing of it may run after the call.
    screen->leaveLodgeRoom(-1, 0);
}

void StartingScreen::notifyHittingTile(double x, double y, double, double, bool) {
    if (!levelData) return;
    // Tiles (4, 7) and (6, 7) are the temporary stops set by `addCollisionForReturning`. The first
    // bump has halted the slider in the middle, so the tile goes and that side is open again.
    if (isTile(x, y, 4, 7)) {
        levelData->removeCollision(4, 7);
    } else if (isTile(x, y, 6, 7)) {
        levelData->removeCollision(6, 7);
    } else if (isTile(x, y, 5, 2)) {
        // Closes the last open side of (5, 3), so the slider stays below the statue while the wipe
        // covers the screen.
        levelData->addCollision(5, 4);
        if (gameObj) {
            // The wipe reaches only the hub: the yard may be gone when it covers the screen.
            GameModule* game = gameObj;
            gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
                if (game->gameScreen && game->gameScreen->startingScreen)
                    game->gameScreen->startingScreen->triggerShowStatue();
            });
            if (GameScreen* screen = screenOf(gameObj)) {
                if (screen->startingHUD) screen->startingHUD->hideHUD();
                if (screen->logo) screen->logo->forceLeave();
            }
        }
    } else if (isTile(x, y, 5, 10)) {
        // Sets the stop for the way back before the gift or advert starts, since an advert can end
        // inside that call and send the slider up at once. It then halts at (5, 7) instead of
        // running on to the statue.
        levelData->addCollision(5, 6);
        triggerGiftSpot();
    } else if (isTile(x, y, 5, 6)) {
        // The slider is back in the middle: the figure may go, a usable statue's path opens, and
        // (5, 8) shuts the bottom spot for the rest of this yard.
        canAddieStartLeaving = true;
        if (!shouldBlockStatue) levelData->removeCollision(5, 6);
        if (frontFence) frontFence->gotoAndPlay(3);
        levelData->addCollision(5, 8);
    }
}

void StartingScreen::triggerGiftSpot() {
    if (isUsingGifty) triggerShowGift();
    else triggerShowAd();
}

void StartingScreen::triggerShowGift() {
    // A second bump during a running gift must not restart the timer or rearm the cue, which could
    // pay the prize twice.
    if (isWaitingForGift) return;
    if (addie) addie->gotoAndPlay("reveal");
    isWaitingForGift = true;
    giftPrizeCue.rearm();
    waitingForGiftTimer = 0;
    if (prizeTrainingClip) {
        prizeTrainingClip->stop();
        prizeTrainingClip->setVisible(false);
        if (UserData* user = gameObj ? gameObj->userData.get() : nullptr) user->hasTrainedPrize = true;
    }
}

// Clears `canAddieStartLeaving` as well, so a bump on (5, 6) from before does not count; the
// figure waits for the next one.
void StartingScreen::startAddieLeaving() {
    addieLeaveDelay = 0;
    isAddieLeaving = true;
    canAddieStartLeaving = false;
    addieLeaveSpeed = addieLeaveSpeedStart;
}

void StartingScreen::giftFinished() {
    if (!isWaitingForGift || !gameObj) return;
    // A figure whose frame 24 went by unseen still pays, before the gift is counted and saved.
    if (giftPrizeCue.take()) giveGiftPrize();
    GameScreen* screen = screenOf(gameObj);
    // The slider and the figure are released before the profile is looked up, so without a profile
    // the yard still carries on.
    sendSliderUp();
    startAddieLeaving();
    isWaitingForGift = false;
    UserData* user = gameObj->userData.get();
    if (!user) return;
    // The time of receipt is stored before the seconds until the next gift are asked for, so the
    // notification is planned from this gift. Without a platform the time is 0.
    user->lastReceivedGift = platform::hasCurrent() ? platform::current().clock().nowMs() : 0;
    user->numberOfGiftsReceived += 1;
    user->saveData();
    if (user->allowNotify && user->getSecondsUntilGifty() > 0 && user->numberOfGiftsReceived > 0 && gameObj->apiHelper) {
        const bool asked = gameObj->apiHelper->scheduleNotification(
            user->getSecondsUntilGifty(), UserData::giftNotificationTitle, UserData::giftNotificationMessage,
            UserData::giftNotificationActionLabel);
        if (!asked && screen) screen->scheduleNotifyTimerDelay();
    }
    // A gift may have brought the player's first furniture, which is what the lodge hint waits
    // for.
    checkForLodgeTraining();
}

void StartingScreen::triggerShowAd() {
    if (isWatchingAd || !gameObj) return;
    SoundManager* sound = gameObj->soundManager.get();
    GameScreen* screen = screenOf(gameObj);
    if (gameObj->apiHelper && gameObj->apiHelper->canShowAds()) {
        // Remembers the player's own mute setting before muting, so the end of the advert does not
        // switch on music the player had turned off. A missing sound manager counts as muted.
        wasMusicMuted = sound ? sound->isMusicMute : true;
        if (sound && !wasMusicMuted) sound->muteMusic();
        // Must be set before `showAd`, because both outcome handlers return at once unless it is
        // true.
        isWatchingAd = true;
        if (screen) screen->isWatchingAd = true;
        if (adTrainingClip) {
            adTrainingClip->stop();
            adTrainingClip->setVisible(false);
            if (gameObj->userData) gameObj->userData->hasTrainedAds = true;
        }
        // The outcome may arrive inside this call.
        gameObj->apiHelper->showAd();
        return;
    }
    // Raised only so that `adFailed`, called directly below, gets past its guard; it lowers the
    // flag again. Here `hasTrainedAds` stays unset, so a later yard can show the hint again.
    isWatchingAd = true;
    // Nothing was muted, so nothing is unmuted by the failure.
    wasMusicMuted = sound ? sound->isMusicMute : true;
    adFailed(nullptr);
    if (adTrainingClip) {
        adTrainingClip->stop();
        adTrainingClip->setVisible(false);
    }
}

void StartingScreen::adFinished(platform::Event*) {
    // Ignores an outcome when this yard has no advert running, including a repeated one, so the
    // coins are paid once per advert.
    if (!isWatchingAd || !gameObj) return;
    GameScreen* screen = screenOf(gameObj);
    sendSliderUp();
    if (addie) {
        if (auto* bag = addie->childAs<platform::Clip>("moneybag")) bag->gotoAndPlay(2);
    }
    startAddieLeaving();
    SoundManager* sound = gameObj->soundManager.get();
    if (sound && !wasMusicMuted) sound->unmuteMusic();
    isWatchingAd = false;
    if (screen) screen->isWatchingAd = false;
    if (UserData* user = gameObj->userData.get()) {
        user->lastWatchedAd = platform::hasCurrent() ? platform::current().clock().nowMs() : 0;
        user->totalCoins += UserData::coinsEarnedPerAd;
        if (screen && screen->startingHUD) screen->startingHUD->setCoins(user->totalCoins);
        // As with a gift, (5, 6) stays solid for the slider's way back up.
        checkForStatue(false);
        if (sound) sound->playCachedSound("getcoin.wav");
        user->saveData();
    }
    restoreAfterAd();
}

void StartingScreen::restoreAfterAd() {
    // A failed request for portrait is swallowed so that the layout is still recomputed below.
    try {
        if (platform::hasCurrent()) platform::current().stage().requestPortrait();
    } catch (...) {
    }
    if (gameObj) gameObj->handleResize();
}

void StartingScreen::depthSort() {}

void StartingScreen::destroy() {
    // The listeners capture this yard, so they must go before anything is dropped; an event
    // arriving later would otherwise reach a destroyed object.
    if (gameObj && gameObj->apiHelper) {
        if (adFinishListener_) gameObj->apiHelper->removeEventListener(adFinishListener_);
        if (adFailListener_) gameObj->apiHelper->removeEventListener(adFailListener_);
    }
    adFinishListener_ = adFailListener_ = 0;
    // The eyes' `flames` child has its own timeline, which stopping the eye alone is not relied on
    // to halt.
    dropClip(leftEye, "flames");
    dropClip(rightEye, "flames");
    dropClip(backFence);
    dropClip(frontFence);
    dropClip(addie);
    dropClip(trainingClip);
    dropClip(lodgeTrainingClip);
    dropClip(shrineTrainingClip);
    dropClip(prizeTrainingClip);
    dropClip(adTrainingClip);
    dropClip(coinTally);
    dropClip(giftTimer);
    Room::destroy();
}

// ---- The yard's own operations -------------------------------------------------------------

void StartingScreen::addCollisionForReturning(bool fromLeft) {
    if (!levelData) return;
    // Opens the side the slider enters by and blocks the opposite one. Coming from the left it
    // passes (4, 7) and halts at (5, 7) against (6, 7); from the right it is the mirror image.
    if (fromLeft) {
        levelData->removeCollision(4, 7);
        levelData->addCollision(6, 7);
    } else {
        levelData->addCollision(4, 7);
        levelData->removeCollision(6, 7);
    }
}

void StartingScreen::updateCoins(double coins) {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (user && coinTally && coinTally->currentFrame() == 1)
        setChildText(coinTally, "coins_txt", numToString(user->coinsNeededUntilStatue(coins)));
}

void StartingScreen::checkForStatue(bool removeBlock) {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    if (coinTally && coinTally->currentFrame() == 1)
        setChildText(coinTally, "coins_txt", numToString(user->coinsNeededUntilStatue()));
    // Opens the statue once per yard: when it is already open, or still out of reach, only the
    // coin text above has been refreshed.
    if (!shouldBlockStatue || !user->canUseStatue()) return;
    shouldBlockStatue = false;
    if (leftEye) leftEye->gotoAndStop(2);
    if (rightEye) rightEye->gotoAndStop(2);
    if (coinTally) {
        coinTally->gotoAndStop(2);
        setChildText(coinTally, "coins_txt", numToString(user->getCoinCostForStatue()));
    }
    if (backFence) backFence->gotoAndPlay(3);
    // Callers pass false while the slider is at the bottom spot and still needs this tile to stop
    // it.
    if (removeBlock && levelData) levelData->removeCollision(5, 6);
    checkForShrineTraining();
}

void StartingScreen::triggerShowStatue() {
    GameScreen* screen = screenOf(gameObj);
    if (!screen) return;
    // The slider outlives the yard, so it is detached from the rooms before the yard is destroyed.
    if (screen->slider) screen->slider->detachFromAllRooms();
    screen->showStatueScreen();
    // Destroys this yard; nothing of it may run after the call.
    screen->removeStartingScreen();
}

void StartingScreen::checkForLodgeTraining() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // Shown at most once per yard, and only to a player who owns furniture and has not yet learned
    // the way to the lodge.
    if (isShowingLodgeTraining || !user || user->hasTrainedLodge || user->furniInventory.empty()) return;
    lodgeTrainingClip = makeYardClip("enterlodge_training", 71, 316);
    addHint(lodgeTrainingClip);
    isShowingLodgeTraining = true;
}

void StartingScreen::checkForShrineTraining() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // Called at set-up and again when the statue opens; the existing clip keeps a second hint from
    // being made.
    if (shrineTrainingClip || !user || user->hasTrainedShrine || !user->canUseStatue()) return;
    shrineTrainingClip = makeYardClip("shrine_training", 116, 260);
    addHint(shrineTrainingClip);
}

// Releases the slider as a finished advert does, but pays nothing and does not call
// `startAddieLeaving`, so the figure stays in place with its face changed. The event is unused,
// which lets `triggerShowAd` pass null.
void StartingScreen::adFailed(platform::Event*) {
    if (!isWatchingAd || !gameObj) return;
    GameScreen* screen = screenOf(gameObj);
    sendSliderUp();
    if (addie) {
        if (auto* face = addie->childAs<platform::Clip>("face")) face->gotoAndStop(2);
    }
    if (gameObj->soundManager && !wasMusicMuted) gameObj->soundManager->unmuteMusic();
    isWatchingAd = false;
    if (screen) screen->isWatchingAd = false;
    if (gameObj->soundManager) gameObj->soundManager->playCachedSound("slider_boing.wav");
    restoreAfterAd();
}

}  // namespace bunyard
