/*
 * Runs the play area: it owns the slider, the rooms, the yard, the lodge and the HUDs, updates
 * them each frame and turns touches into slides. A place change moves the current room into the
 * previous slot, so both can animate, and the removal methods empty the slots afterwards. Objects
 * leave their slots through destroySlot, which delays freeing to the end of the frame. Work that
 * waits, such as a timer or a screen wipe, captures only the hub and looks the play screen up
 * again, since it may have been replaced.
 */
#include "bunyard/screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/LogoOverlay.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "tarnwick/api/utils/Tracer.h"

#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/screens/StatueScreen.h"
#include "bunyard/screens/UnlockScoutScreen.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// Destroys the object of a slot, empties the slot and frees the object at the end of the frame.
template <class T>
void destroySlot(std::unique_ptr<T>& slot) {
    // An empty slot is skipped, so a removal may be asked for twice.
    if (!slot) return;
    slot->destroy();
    platform::releaseLater(slot);
}

// Null when no platform is running, so each caller checks it before use.
platform::Timers* timers() { return platform::hasCurrent() ? &platform::current().timers() : nullptr; }

// The gift reminder, tried again once the retry timer fires. It reaches only the hub, so it may
// run after the play screen that started it is gone.
void tryGiftNotification(GameModule* game) {
    if (!game || !game->userData || !game->apiHelper) return;
    UserData& user = *game->userData;
    const double seconds = user.getSecondsUntilGifty();
    // Needs permission, a gift time still ahead and at least one gift already received.
    if (user.allowNotify && seconds > 0 && user.numberOfGiftsReceived > 0) {
        game->apiHelper->scheduleNotification(seconds, UserData::giftNotificationTitle,
                                              UserData::giftNotificationMessage,
                                              UserData::giftNotificationActionLabel);
    }
}

}  // namespace

GameScreen::GameScreen(GameModule* game) : gameObj(game) {}

GameScreen::~GameScreen() = default;

// ---- Set-up and frame ------------------------------------------------------------------------

void GameScreen::setupScreen() {
    setupTouchListeners(true);
    setupTouchThreshold();
    hud = std::make_unique<GameHUD>(gameObj);
    startingHUD = std::make_unique<StartingHUD>(gameObj);
    startingHUD->setDefault();
    // The slider is made before the yard is filled because attachSlider takes a plain pointer to
    // it; this screen remains the owner.
    slider = std::make_unique<Slider>(gameObj);
    setupStartingRoom(false, true);
    if (startingScreen) {
        startingScreen->attachRoom(0, 0);
        startingScreen->attachSlider(slider.get(), 1, 0);
        if (gameObj) gameObj->showTransitionScreen(gameObj->gameOverlay, true);
        logo = std::make_unique<LogoOverlay>(gameObj);
    }
}

void GameScreen::updateScreen() {
    // Cleared before the updates so that whatever moves can ask for a sort. However many ask, the
    // room is sorted once, after the slider has moved too.
    shouldDepthSort = false;
    if (logo) logo->updateLogo();
    if (hud) hud->updateHUD();
    if (startingHUD) startingHUD->updateHUD();
    if (lodgeHUD) lodgeHUD->updateHUD();
    // Each slot is tested just before its own update, since an earlier update in the same frame
    // may have emptied it.
    if (previousRoom) previousRoom->updateRoom();
    if (currentRoom) currentRoom->updateRoom();
    if (startingScreen) startingScreen->updateRoom();
    if (previousLodgeRoom) previousLodgeRoom->updateRoom();
    if (currentLodgeRoom) currentLodgeRoom->updateRoom();
    if (statueScreen) statueScreen->updateScreen();
    if (unlockScoutScreen) unlockScoutScreen->updateScreen();
    if (slider) slider->updateSlider();
    if (shouldDepthSort && currentRoom) currentRoom->depthSort();
    // Runs last, so a slide started here is first stepped by updateSlider in the next frame.
    checkForSwiping();
}

// ---- Touch -----------------------------------------------------------------------------------

void GameScreen::setupTouchListeners(bool add) {
    if (!gameObj) return;
    if (add) {
        // The stored id doubles as a flag: a second call to add does not register a second
        // listener.
        if (!pressListener_ && gameObj->gameStage)
            pressListener_ = gameObj->gameStage->addEventListener(platform::events::POINTER_DOWN,
                                                                   [this](platform::Event& e) { touchScreen(e); });
        return;
    }
    if (pressListener_ && gameObj->gameStage) gameObj->gameStage->removeEventListener(pressListener_);
    pressListener_ = 0;
    removeReleaseListener();
}

void GameScreen::setupTouchThreshold() {
    double dpi = platform::hasCurrent() ? platform::current().device().screenDPI : 0;
    // A missing or broken DPI reading leaves the smallest threshold.
    if (!std::isfinite(dpi) || dpi < 0) dpi = 0;
    // One sixteenth of an inch, rounded up, but at least 20. A 400 DPI screen gives 25; 320 DPI
    // and everything below it gives 20.
    touchThreshold = std::max(20.0, std::ceil(dpi / 16));
    Tracer::log("Touch Threshold: " + platform::numToString(touchThreshold));
}

bool GameScreen::canMove() const {
    // A touch already under way blocks a new one, so a second press cannot move the starting
    // point.
    if (isTouching || isWatchingAd || isWaitingForTileset) return false;
    bool placeReady = false;
    // One ready place is enough. A yard still moving away does not block input once a lodge room
    // is there.
    if (currentRoom && !currentRoom->isTransitioning) placeReady = true;
    if (startingScreen && !startingScreen->isTransitioning && !startingScreen->isWaitingForGift) placeReady = true;
    if (currentLodgeRoom) placeReady = true;
    if (!placeReady) return false;
    if (!slider || slider->isMoving || slider->isFalling || slider->isDying || slider->isDead) return false;
    if (startingHUD && startingHUD->isShowingTally) return false;
    return true;
}

void GameScreen::touchScreen(platform::Event&) {
    if (!gameObj || !canMove()) return;
    // The release is listened for on the hub while the press is on the stage;
    // removeReleaseListener must use the same object.
    releaseListener_ = gameObj->addEventListener(platform::events::POINTER_UP,
                                                 [this](platform::Event& e) { releaseScreen(e); });
    const platform::Point p = gameObj->mousePosition();
    touchX = p.x;
    touchY = p.y;
    isTouching = true;
}

// Called each frame with the finger down, and once more on release with forced set, which skips
// the distance check.
void GameScreen::checkForSwiping(bool forced) {
    if (preventSwiping || !isTouching || !gameObj || !slider) return;
    const platform::Point p = gameObj->mousePosition();
    const double dx = p.x - touchX;
    const double dy = p.y - touchY;
    // Equal distances count as vertical. Moving by 30 and -12 gives a slide to the right.
    const bool horizontal = std::abs(dx) > std::abs(dy);
    if (!(std::max(std::abs(dx), std::abs(dy)) > touchThreshold) && !forced) return;
    double sx = 0, sy = 0;
    if (horizontal) sx = dx < 0 ? -1 : 1;
    else sy = dy < 0 ? -1 : 1;
    // A refused slide leaves the touch open, so the next frame tries again while the finger stays
    // down.
    if (!slider->startSliding(sx, sy)) return;
    removeReleaseListener();
    isTouching = false;
    // Slides in the yard or the lodge are not counted, only those of a run.
    if (isPlaying && gameObj->challengeManager) gameObj->challengeManager->recordSlide();
}

void GameScreen::releaseScreen(platform::Event&) {
    // A release under the threshold still slides in its stronger direction. If the slide is
    // refused the touch ends anyway, through the two lines below.
    checkForSwiping(true);
    removeReleaseListener();
    isTouching = false;
}

void GameScreen::removeReleaseListener() {
    if (releaseListener_ && gameObj) gameObj->removeEventListener(releaseListener_);
    releaseListener_ = 0;
}

void GameScreen::finishSliderMove() {
    if (!currentRoom) return;
    // Objects move before the sort so that the new drawing order reflects where they end up.
    currentRoom->moveObjects();
    currentRoom->depthSort();
}

// ---- Run rooms -------------------------------------------------------------------------------

void GameScreen::decideLeaveRoom(double dirx, double diry, bool forced) {
    if (forced) {
        leaveRoom(dirx, diry);
        return;
    }
    const double rooms = gameObj && gameObj->userData ? gameObj->userData->todayRooms : 0;
    // Holds at 5, 10, 15 and so on; the lower bound keeps out 0, whose remainder is also 0.
    if (rooms > 1 && std::fmod(rooms, 5) == 0) {
        if (slider && slider->clip) slider->clip->setVisible(false);
        // The flag and the direction are stored before the tileset is asked for, so they are
        // already right if newTilesetIsReady is called straight away. Until then the flag makes
        // canMove refuse touches.
        isWaitingForTileset = true;
        waitingDirX = dirx;
        waitingDirY = diry;
        if (gameObj->dataManager) gameObj->dataManager->chooseNewTileset();
        return;
    }
    leaveRoom(dirx, diry);
}

void GameScreen::newTilesetIsReady() {
    isWaitingForTileset = false;
    // Continues the exit that decideLeaveRoom put off, in the direction it stored.
    leaveRoom(waitingDirX, waitingDirY);
    if (!gameObj) return;
    if (SoundManager* sound = gameObj->soundManager.get()) {
        sound->playMusic(std::nullopt);
        if (!sound->isMusicMute) sound->playCachedSound("grillrangers_musicchange.wav");
    }
    if (gameObj->challengeManager) gameObj->challengeManager->recordNewArea();
    // The area's track waits for this delay, which leaves time for the change sound.
    setupMusicDelay();
}

void GameScreen::setupMusicDelay() {
    platform::Timers* t = timers();
    if (!t) return;
    // Only one delay may be pending; without this an older timer would start the music too early.
    if (musicDelayTimer) t->clear(musicDelayTimer);
    // The timer reaches only the hub: it may fire after this play screen is gone.
    GameModule* game = gameObj;
    musicDelayTimer = t->setTimeout(musicDelayTimerAmount, [game] {
        if (game && game->gameScreen) {
            game->gameScreen->musicDelayReady();
        } else if (game && game->soundManager && game->dataManager && game->userData) {
            // With no play screen left, the track is started from here. The tileset is read when
            // the timer fires, not when it is set.
            game->soundManager->playMusic(
                game->dataManager->getTilesetMusicTrack(static_cast<int>(game->userData->currentTileset)));
        }
    });
}

void GameScreen::musicDelayReady() {
    // Also cancels a delay still pending, so a direct call does not lead to a second start.
    if (platform::Timers* t = timers(); t && musicDelayTimer) t->clear(musicDelayTimer);
    musicDelayTimer = 0;
    if (gameObj && gameObj->soundManager && gameObj->dataManager && gameObj->userData)
        gameObj->soundManager->playMusic(
            gameObj->dataManager->getTilesetMusicTrack(static_cast<int>(gameObj->userData->currentTileset)));
}

void GameScreen::leaveRoom(double dirx, double diry) {
    // Kept only for comparison. After a success the old room still lives in previousRoom, so its
    // address cannot be reused by the new one and an equal pointer means that nothing was built.
    const Room* before = currentRoom.get();
    setupNextRoom(dirx, diry);
    if (!currentRoom || currentRoom.get() == before) {
        // No room could be built: the run ends as if the time had run out, in the room it is in.
        Tracer::error("No next room could be built; the run ends here.");
        if (slider) {
            // decideLeaveRoom may have hidden the slider while waiting for a tileset, so it is
            // shown again before the run ends.
            if (slider->clip) slider->clip->setVisible(true);
            slider->hurtSlider(0, 0);
        }
        return;
    }
    // The new room and the slider are attached before the old room or yard is told to leave.
    currentRoom->attachRoom(dirx, diry);
    currentRoom->attachSlider(slider.get(), dirx, diry);
    if (previousRoom) previousRoom->leaveRoom(dirx, diry);
    if (startingScreen) startingScreen->leaveRoom(dirx, diry);
}

void GameScreen::setupNextRoom(double dirx, double diry) {
    if (!gameObj || !gameObj->dataManager || !gameObj->userData) return;
    UserData& user = *gameObj->userData;

    double kind = ROOM_NORMAL;
    // True at 10, 20, 30 and so on, which are also rooms where the tileset changes.
    if (user.todayRooms > 1 && std::fmod(user.todayRooms, 10) == 0) {
        Tracer::error(" ------ SHOW TREASURE CHEST ----------");
        kind = ROOM_TREASURE;
    }
    // Comes after the treasure check so that training wins. Counts 0 and 1 give the two training
    // rooms; any other count marks the player as trained and keeps the kind chosen above.
    if (!user.hasTrained) {
        if (user.todayRooms == 0) {
            kind = ROOM_TRAINING_FIRST;
        } else if (user.todayRooms == 1) {
            kind = ROOM_TRAINING_SECOND;
        } else {
            user.hasTrained = true;
            Tracer::log("[Training Completed]");
        }
    }

    // The room being left is the previous room of the choice.
    const LevelData* left = currentRoom ? currentRoom->levelData.get() : nullptr;
    std::unique_ptr<LevelData> record =
        gameObj->dataManager->getNextRoom(dirx, diry, left, static_cast<int>(kind));
    // Returns before any slot has changed; leaveRoom relies on this to notice the failure.
    if (!record) return;

    // The older room goes first, as the move below would otherwise overwrite it without its
    // destroy being called.
    destroySlot(previousRoom);
    previousRoom = std::move(currentRoom);
    // The id is built while the record is still here, since the next line gives it to the room.
    // Room 12 at difficulty 3 becomes 12-3.
    const std::string id = platform::numToString(record->roomID) + "-" + platform::numToString(user.currentDifficulty);
    currentRoom = std::make_unique<Room>(gameObj, std::move(record));
    currentRoom->setupRoom();
    if (currentRoomID) previousRoomID = currentRoomID;
    currentRoomID = id;
}

// ---- The yard --------------------------------------------------------------------------------

void GameScreen::setupStartingRoom(bool fromLodge, bool init) {
    // The old yard is destroyed before the new one is built, so two yards are never in use
    // together.
    destroySlot(startingScreen);
    startingScreen = std::make_unique<StartingScreen>(gameObj, nullptr, fromLodge, init);
    startingScreen->setupRoom();
}

void GameScreen::returnToStartingScreen(double dirx, double diry, bool fromLodge, bool dropLodgeRooms) {
    // Same shift as in setupNextRoom: the run's room stays as the previous one so that it can
    // still leave the screen.
    destroySlot(previousRoom);
    previousRoom = std::move(currentRoom);
    if (dropLodgeRooms) {
        destroySlot(previousLodgeRoom);
        destroySlot(currentLodgeRoom);
    }
    setupStartingRoom(fromLodge, false);
    if (startingScreen) {
        startingScreen->attachRoom(dirx, diry);
        // The slider is attached with the direction 1, 0 either way, whatever direction the old
        // room leaves in. Only a return from a run adds the extra argument and the collision.
        if (fromLodge) {
            startingScreen->attachSlider(slider.get(), 1, 0);
        } else {
            startingScreen->attachSlider(slider.get(), 1, 0, true);
            startingScreen->addCollisionForReturning(false);
        }
    }
    if (previousRoom) previousRoom->leaveRoom(dirx, diry);
    // A yard HUD still sliding away (a quick trip out and back) would stay hidden: the new yard
    // gets a fresh one.
    if (startingHUD && !startingHUD->isShowing) destroySlot(startingHUD);
    if (!startingHUD) startingHUD = std::make_unique<StartingHUD>(gameObj, fromLodge && !dropLodgeRooms);
    else startingHUD->shouldRenderNewLocation = false;
    if (!fromLodge) startingHUD->startProgress();
    else startingHUD->setDefault();
    if (hud) hud->reset();
    // From here slides no longer count for the challenges.
    isPlaying = false;
    if (currentRoomID) previousRoomID = currentRoomID;
    currentRoomID.reset();
}

// ---- The lodge -------------------------------------------------------------------------------

void GameScreen::setupNextLodgeRoom(double dirx, double diry) {
    (void)diry;
    if (!lodgeHUD) lodgeHUD = std::make_unique<LodgeHUD>(gameObj);
    destroySlot(previousLodgeRoom);
    previousLodgeRoom = std::move(currentLodgeRoom);
    // The index grows to the left: from room 0, dirx -1 gives 1, and dirx 1 leads back from 1 to
    // 0. The first entry starts at 0.
    const double index = previousLodgeRoom ? previousLodgeRoom->roomIndex - dirx : 0;
    // Going right from room 0 gives -1, and no room is built. The move above has already emptied
    // the current slot, which tells leaveLodgeRoom to go back to the yard.
    if (index >= 0) {
        currentLodgeRoom = std::make_unique<LodgeRoom>(gameObj, nullptr, index, dirx);
        currentLodgeRoom->setupRoom();
    }
}

void GameScreen::leaveLodgeRoom(double dirx, double diry) {
    setupNextLodgeRoom(dirx, 0);
    if (currentLodgeRoom) {
        currentLodgeRoom->attachRoom(dirx, diry);
        currentLodgeRoom->attachSlider(slider.get(), dirx, diry);
    }
    if (previousLodgeRoom) previousLodgeRoom->leaveRoom(dirx, diry);
    if (currentLodgeRoom) {
        // Matters on the first entry, when the yard is the place being left.
        if (startingScreen) startingScreen->leaveRoom(dirx, diry);
        return;
    }
    if (lodgeHUD) lodgeHUD->hideHUD();
    // The lodge rooms are not dropped here, so the one just left can finish moving out.
    returnToStartingScreen(dirx, diry, true);
}

// ---- The end of a run ------------------------------------------------------------------------

void GameScreen::outOfTime() {
    // Uses the same call as a failed leaveRoom, with no direction, so both ends of a run go
    // through the slider.
    if (slider) slider->hurtSlider(0, 0);
}

void GameScreen::playerDied() {
    Tracer::log("PLAYER DIED!");
    // Only the tileset is reset at this point; the way back to the yard is started by
    // readyToReturn.
    if (gameObj && gameObj->dataManager) gameObj->dataManager->resetTileset();
}

void GameScreen::readyToReturn() {
    if (!gameObj) return;
    // The wipe reaches only the hub: a restart may replace this play screen meanwhile.
    GameModule* game = gameObj;
    // The yard is rebuilt from the wipe's callback, not here, so the swap does not happen in plain
    // view.
    gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
        if (game->gameScreen) game->gameScreen->triggerDiedTransition();
    });
}

void GameScreen::triggerDiedTransition() {
    // The wipe covers the screen and the yard is about to be built anew: pictures kept only in
    // case they show again would otherwise sit under everything the new yard draws.
    platform::Renderer::trimCaches();
    if (hud) hud->reset();
    // The slider is reset before returnToStartingScreen attaches it to the new yard.
    if (slider) slider->resetSlider();
    returnToStartingScreen(0, 0);
}

// ---- Prize screens ---------------------------------------------------------------------------

void GameScreen::showStatueScreen() {
    // A screen still open is destroyed first, so there is one at most.
    destroySlot(statueScreen);
    statueScreen = std::make_unique<StatueScreen>(gameObj);
}

void GameScreen::showUnlockScoutScreen() {
    destroySlot(unlockScoutScreen);
    unlockScoutScreen = std::make_unique<UnlockScoutScreen>(gameObj);
}

// ---- Removals --------------------------------------------------------------------------------

void GameScreen::removePreviousRoom() { destroySlot(previousRoom); }
void GameScreen::removeStartingScreen() { destroySlot(startingScreen); }
void GameScreen::removeLogo() { destroySlot(logo); }

void GameScreen::removePreviousLodgeRoom() {
    destroySlot(previousLodgeRoom);
}

void GameScreen::removeStartingHUD() {
    destroySlot(startingHUD);
}

void GameScreen::removeLodgeHUD() {
    destroySlot(lodgeHUD);
}

void GameScreen::removeStatueScreen() {
    destroySlot(statueScreen);
}

void GameScreen::removeUnlockScoutScreen() {
    destroySlot(unlockScoutScreen);
}

// ---- The gift reminder -----------------------------------------------------------------------

void GameScreen::scheduleNotifyTimerDelay() {
    Tracer::log("It needed to register first, schedule this later.");
    // Replaces a reminder already waiting, so repeated calls push the attempt back instead of
    // adding more.
    clearNotifyTimer();
    platform::Timers* t = timers();
    if (!t) return;
    GameModule* game = gameObj;
    // The field is in seconds and the timer takes milliseconds. If the play screen is gone by
    // then, the reminder is still tried through the hub.
    delayNotifyTimer = t->setTimeout(delayNotifyTimerSeconds * 1000, [game] {
        if (game && game->gameScreen) {
            game->gameScreen->notifyTimerReady();
        } else {
            Tracer::log("TIMER READY FOR NOTIFICATION");
            tryGiftNotification(game);
        }
    });
}

void GameScreen::clearNotifyTimer() {
    if (platform::Timers* t = timers(); t && delayNotifyTimer) t->clear(delayNotifyTimer);
    // Zero stands for no timer, so a later call does not clear an id that is no longer ours.
    delayNotifyTimer = 0;
}

void GameScreen::notifyTimerReady() {
    Tracer::log("TIMER READY FOR NOTIFICATION");
    clearNotifyTimer();
    tryGiftNotification(gameObj);
}

// ---- Destroy ---------------------------------------------------------------------------------

void GameScreen::destroy() {
    // The listeners hold this screen's pointer, so they go before anything else. The music and
    // reminder timers are left running because their callbacks reach only the hub.
    setupTouchListeners(false);
    destroySlot(logo);
    destroySlot(hud);
    destroySlot(startingHUD);
    destroySlot(lodgeHUD);
    // The slider is destroyed before the rooms and the yard it may be attached to.
    destroySlot(slider);
    destroySlot(startingScreen);
    destroySlot(statueScreen);
    destroySlot(unlockScoutScreen);
    destroySlot(currentRoom);
    destroySlot(previousRoom);
    destroySlot(previousLodgeRoom);
    destroySlot(currentLodgeRoom);
}

}  // namespace bunyard
