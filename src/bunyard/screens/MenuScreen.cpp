/*
 * Builds the menu clip, fills it from the profile and the play screen, and runs its opening, its
 * controls and its closing. Set-up chooses the modes, fills the texts, attaches the listeners and
 * parks the panels; `updateScreen` then eases them in while `isOpen` holds. The continue button
 * merely clears that flag, after which the same tick method flies the panels out and asks the hub
 * to remove the menu. `destroy` must run while the clip and `gameObj` still exist, since it takes
 * listeners and promotion buttons off through them.
 */
#include "bunyard/screens/MenuScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "bunyard/utils/AppPromoLoader.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/StringUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using platform::numToString;
using tarnwick::ClipUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

platform::DisplayObject* childObj(platform::DisplayObject* parent, const std::string& name) {
    return ClipUtility::childOf<platform::DisplayObject>(parent, name);
}

// Accepts null, as `goTo` does, so a menu clip without some child simply goes without that control
// and callers need no check of their own.
void show(platform::DisplayObject* node, bool visible) {
    if (node) node->setVisible(visible);
}

void goTo(platform::Clip* clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

// A quarter of the way to the goal, or onto it once the gap measured before the step is 1.1 or
// less (from the created position the centre panel lands on its 21st frame).
double easeToward(double position, double goal) {
    // Each step leaves three quarters of the gap: 100 becomes 75, then 56.25. A gap of 1.2 still
    // moves by 0.3, and the 0.9 that remains is closed on the next tick. Without the snap the
    // position would creep toward the goal for many more ticks.
    const double gap = goal - position;
    return std::abs(gap) <= 1.1 ? goal : position + gap / 4;
}

}  // namespace

MenuScreen::MenuScreen(GameModule* game) : gameObj(game) { setupScreen(); }

// Does no teardown of its own. Listeners and the clip's place in its parent are undone by
// `destroy`, which has to be called before the menu is freed because the listeners capture `this`.
MenuScreen::~MenuScreen() = default;

// ---- Set-up --------------------------------------------------------------------------------

void MenuScreen::setupScreen() {
    clip = ClipUtility::getNewClip("menuMC", false, true);
    if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);

    fader_ = childObj(clip.get(), "fader");
    center_ = clip->childAs<platform::DisplayContainer>("menu_center");
    top_ = clip->childAs<platform::DisplayContainer>("menu_top");
    soundBtn_ = ClipUtility::childOf<platform::Clip>(center_, "sound_btn");
    musicBtn_ = ClipUtility::childOf<platform::Clip>(center_, "music_btn");
    notifyBtn_ = ClipUtility::childOf<platform::Clip>(center_, "notify_btn");
    if (fader_) fader_->setMouseEnabled(false);

    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    // True only while the starting screen is the current room; the HUD made at the end of set-up
    // is told this.
    const bool overYard = screen && screen->startingScreen && screen->startingScreen->isCurrentRoom;

    // The modes are settled before `populateData` and `setupButtons`, since both read `useDev` to
    // decide which buttons show. Dev mode includes the debug panel, and either mode turns the
    // promotion buttons off.
    if (gameObj && gameObj->isDev) {
        useDebug = true;
        useDev = true;
        useAppPromos = false;
    } else if (gameObj && gameObj->isDebugging) {
        useDebug = true;
        useAppPromos = false;
    }

    populateData();
    setupButtons(true);

    const double top = gameObj ? gameObj->OFFSCREEN_TOP : 0;
    const double bottom = gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
    const double padTop = gameObj ? gameObj->screenPaddingTop : 0;
    // The top panel waits 80 units above the visible top and comes to rest just below it, lowered
    // by the screen padding. With a top of 0 and a padding of 20 it travels from -80 to 20.
    topOffscreenY = top - 80;
    topTargetY = top + padTop;

    // Only the x position is animated, so the height set here is final. With the fallback bounds 0
    // and 480 it is 0 + 240 - 20 = 220.
    if (center_) center_->setPosition(centerStartingX, top + (bottom - top) / 2 - 20);
    if (fader_) fader_->setAlpha(0);
    if (top_) top_->setY(topOffscreenY);

    setupDebugPanel(useDebug);
    // This listener is kept apart from `listeners_`, so `setupButtons(false)` does not remove it;
    // `destroy` does so by its own id.
    if (auto* panel = childObj(top_, "debugpanel")) {
        debugPanelListener_ =
            panel->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickDebug(&e); });
    }
    if (auto* version = ClipUtility::childOf<platform::TextField>(childObj(top_, "debugpanel"), "version_txt")) {
        const std::string text = gameObj && gameObj->apiHelper ? gameObj->apiHelper->gameVersion : "";
        // The first eight characters are dropped: "12345678abc" shows "abc". The length check also
        // keeps `substr` from throwing on a text shorter than eight characters.
        version->setText(text.size() > 8 ? text.substr(8) : "");
    }

    if (useAppPromos) setupPromo();

    bottomHUD = std::make_unique<StartingHUD>(gameObj, false, true, clip.get(), overYard);
    bottomHUD->setDefault();
}

// Runs once, during set-up, so apart from the badge wait the figures stay as they were when the
// menu opened. Without a play screen or a profile it leaves the clip's own texts in place.
void MenuScreen::populateData() {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!screen || !user) return;

    auto* points = childObj(center_, "points");
    auto* labelTxt = ClipUtility::childOf<platform::TextField>(points, "label_txt");
    auto* pointsTxt = ClipUtility::childOf<platform::TextField>(points, "points_txt");
    if (screen->isPlaying) {
        ClipUtility::setText(labelTxt, "This Round:");
        ClipUtility::setText(pointsTxt, numToString(user->todayScore));
        // `todayRooms` is shown one higher, so a stored 4 reads as room 5.
        ClipUtility::setText(ClipUtility::childOf<platform::TextField>(center_, "room_txt"),
                             numToString(user->todayRooms + 1));
        // Whole seconds left on the room timer, never below zero.
        const double seconds = screen->currentRoom ? std::max(0.0, screen->currentRoom->currentTime) : 30;
        ClipUtility::setText(ClipUtility::childOf<platform::TextField>(center_, "time_txt"), numToString(seconds));
    } else {
        // Outside a round there is no room or timer to report, so that whole group is hidden and
        // the score field shows the best score instead.
        for (const char* name : {"clock", "time_txt", "room_txt", "room_label", "lines"}) show(childObj(center_, name), false);
        ClipUtility::setText(labelTxt, "High Score:");
        ClipUtility::setText(pointsTxt, numToString(user->highScore));
    }

    // The delete and shop buttons need dev mode and no round in progress. They replace the
    // achievements and leaderboard buttons, so the two pairs are not shown together.
    const bool devButtons = !screen->isPlaying && useDev;
    show(childObj(center_, "delete_btn"), devButtons);
    show(childObj(center_, "shop_btn"), devButtons);
    if (devButtons) {
        show(childObj(center_, "achievements_btn"), false);
        show(childObj(center_, "leaderboard_btn"), false);
    }

    auto* badgePanel = childObj(center_, "badgepanel");
    auto* noBadgePanel = childObj(center_, "nobadgepanel");
    // An active badge of -1 means there is none, so the panel with the waiting time stays and the
    // badge panel goes. The flag set here is what makes `updateScreen` refresh that time.
    if (user->activeBadge == -1) {
        ClipUtility::setText(ClipUtility::childOf<platform::TextField>(noBadgePanel, "delay_txt"), user->getTimeUntilBadge());
        show(badgePanel, false);
        wasWaitingForBadge = true;
    } else {
        show(noBadgePanel, false);
        ChallengeManager* challenges = gameObj->challengeManager.get();
        if (!challenges) return;
        const double badge = user->activeBadge;
        tarnwick::StringUtility::resizeTextToFit(ClipUtility::childOf<platform::TextField>(badgePanel, "title_txt"),
                                                 challenges->getChallengeTitle(badge));
        ClipUtility::setText(ClipUtility::childOf<platform::TextField>(badgePanel, "tally_txt"),
                             numToString(challenges->getBadgeTally(badge)) + "/" +
                                 numToString(challenges->getBadgeTarget(badge)));
        if (auto* icon = ClipUtility::childOf<platform::Clip>(badgePanel, "badgeicon")) {
            const double frame = challenges->getBadgeIconFrame(badge);
            // A frame the icon lacks falls back to the first.
            const bool shown = frame >= 1 && frame <= icon->totalFrames() && std::floor(frame) == frame;
            // A fractional frame also counts as lacking: 2.5 gives frame 1, where the cast alone
            // would have cut it to 2. Zero and numbers past the last frame give 1 too.
            icon->gotoAndStop(shown ? static_cast<int>(frame) : 1);
        }
    }
}

// Attaches the button listeners and paints the buttons' states, or with false takes the listeners
// off again. Removal returns early, so no button is repainted during teardown.
void MenuScreen::setupButtons(bool adding) {
    if (!adding) {
        for (auto& [button, id] : listeners_)
            if (button) button->removeEventListener(id);
        listeners_.clear();
        return;
    }

    // Each button is stored with the id of its listener, because removal needs the pair. A button
    // the clip lacks is skipped and leaves no entry.
    auto listen = [this](platform::DisplayObject* button, void (MenuScreen::*handler)(platform::Event*)) {
        if (!button) return;
        const auto id = button->addEventListener(platform::events::POINTER_DOWN,
                                                 [this, handler](platform::Event& e) { (this->*handler)(&e); });
        listeners_.emplace_back(button, id);
    };
    listen(childObj(center_, "continue_btn"), &MenuScreen::clickContinue);
    listen(soundBtn_, &MenuScreen::clickSoundButton);
    listen(musicBtn_, &MenuScreen::clickMusicButton);
    listen(notifyBtn_, &MenuScreen::clickNotifyButton);
    listen(childObj(top_, "tarnwicklogo"), &MenuScreen::clickTarnwickLogo);
    listen(childObj(center_, "achievements_btn"), &MenuScreen::clickAchievements);
    listen(childObj(center_, "leaderboard_btn"), &MenuScreen::clickLeaderboard);
    listen(childObj(center_, "delete_btn"), &MenuScreen::clickDeleteButton);
    listen(childObj(center_, "shop_btn"), &MenuScreen::clickShopButton);
    // The spots are attached in every mode, as they are the way to switch the modes on. `n` is
    // captured by value, so each listener keeps its own number from 1 to 4.
    for (int n = 1; n <= 4; ++n) {
        if (auto* spot = childObj(center_, "debug" + std::to_string(n))) {
            const auto id =
                spot->addEventListener(platform::events::POINTER_DOWN, [this, n](platform::Event&) { clickDebugButton(n); });
            listeners_.emplace_back(spot, id);
        }
    }

    updateSoundButtons();

    APIHelper* api = gameObj ? gameObj->apiHelper.get() : nullptr;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // Frame 3 stands for notifications that cannot be shown, 1 for switched on and 2 for switched
    // off. `clickNotifyButton` uses the same frames and does nothing in the first case.
    if (!api || !api->canShowNotifications()) goTo(notifyBtn_, 3);
    else goTo(notifyBtn_, user && user->allowNotify ? 1 : 2);

    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    // This comes after `populateData` and sets the two buttons again, so it has to repeat the dev
    // mode condition; otherwise it would bring back what was hidden there.
    const bool services = api && api->hasAchievements() && screen && !screen->isPlaying && !useDev;
    show(childObj(center_, "achievements_btn"), services);
    show(childObj(center_, "leaderboard_btn"), services);
}

void MenuScreen::updateSoundButtons() {
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    if (!sound) return;
    // Frame 2 is the muted picture and 1 the sounding one, for both buttons.
    goTo(soundBtn_, sound->isMute ? 2 : 1);
    goTo(musicBtn_, sound->isMusicMute ? 2 : 1);
}

void MenuScreen::updateBadge() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    auto* delayTxt = ClipUtility::childOf<platform::TextField>(childObj(center_, "nobadgepanel"), "delay_txt");
    const std::string wait = user->getTimeUntilBadge();
    // An empty waiting text ends the countdown: the label changes for good and the cleared flag
    // stops further refreshes from `updateScreen`. The panel itself is not exchanged for the badge
    // panel.
    if (wait.empty()) {
        ClipUtility::setText(delayTxt, "Next Round");
        wasWaitingForBadge = false;
    } else {
        ClipUtility::setText(delayTxt, wait);
    }
}

// ---- Frame ---------------------------------------------------------------------------------

void MenuScreen::updateScreen() {
    // Polled on each tick, open or closing, until `checkForPromos` clears the flag by showing the
    // buttons or giving up.
    if (shouldCheckForPromos) checkForPromos();
    if (bottomHUD) bottomHUD->updateHUD();

    if (isOpen) {
        if (center_) center_->setX(easeToward(center_->x(), centerTargetX));
        if (top_) top_->setY(easeToward(top_->y(), topTargetY));
        // From 0 the fader gains 0.1 a tick and is capped on the eighth, going from 0.7 to 0.75
        // instead of 0.8.
        if (fader_ && fader_->alpha() < 0.75) fader_->setAlpha(std::min(0.75, fader_->alpha() + 0.1));
        // The counter advances only while a badge is awaited, so the text is fetched once in
        // `badgeTimerMax` ticks rather than on every one.
        if (wasWaitingForBadge && ++badgeTimer >= badgeTimerMax) {
            badgeTimer = 0;
            updateBadge();
        }
        return;
    }

    // A missing centre panel counts as already out of view. That skips the block below, which uses
    // `center_` without a check, and lets the menu still close.
    const double centerX = center_ ? center_->x() : centerOffscreenX;
    if (centerX < centerOffscreenX) {
        leaveSpeed += leaveSpeedAccel;
        center_->setX(centerX + leaveSpeed);
    }
    // The top panel rises at half the centre panel's speed. Once the centre is out the speed stops
    // growing, but the top keeps moving at the last value until it is out as well.
    if (top_ && top_->y() > topOffscreenY) top_->setY(top_->y() - leaveSpeed / 2);
    if (fader_) fader_->setAlpha(std::max(0.0, fader_->alpha() - 0.1));

    // Both panels must be out before the menu is removed; the fader is not waited for.
    const bool centerGone = !center_ || center_->x() >= centerOffscreenX;
    const bool topGone = !top_ || top_->y() <= topOffscreenY;
    if (centerGone && topGone) {
        Tracer::log("[[[CLOSE MENU AND UNPAUSE GAME]]]");
        // The hub destroys this menu and keeps it alive until the tick is over.
        if (gameObj) gameObj->removeMenuScreen();
    }
}

void MenuScreen::destroy() {
    // Must come first: the promotion loader is reached through `gameObj`, which is cleared at the
    // end.
    cleanupPromo();
    if (auto* panel = childObj(top_, "debugpanel"); panel && debugPanelListener_)
        panel->removeEventListener(debugPanelListener_);
    debugPanelListener_ = 0;
    // The HUD was built on this menu's clip, so it is destroyed before the clip is released.
    if (bottomHUD) {
        bottomHUD->destroy();
        bottomHUD.reset();
    }
    // Has to precede the release of the clip, because the stored buttons are children of it.
    setupButtons(false);
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    // These refer to children of the released clip, so they are cleared to keep later calls from
    // reaching them.
    fader_ = nullptr;
    center_ = nullptr;
    top_ = nullptr;
    soundBtn_ = musicBtn_ = notifyBtn_ = nullptr;
    gameObj = nullptr;
}

// ---- Promotion buttons ---------------------------------------------------------------------

AppPromoLoader* MenuScreen::promoLoader() const {
    APIHelper* api = gameObj ? gameObj->apiHelper.get() : nullptr;
    return api ? api->promoLoader.get() : nullptr;
}

void MenuScreen::setupPromo() {
    // The holders and their label stay hidden until the images are in, so no empty frames show
    // while loading.
    for (const char* name : {"app1", "app2", "app3", "applabel"}) show(childObj(top_, name), false);
    AppPromoLoader* loader = promoLoader();
    if (!loader) return;
    const bool tablet = gameObj && gameObj->isTablet();
    loader->setPromoFailsafeMode(tablet ? "tablet" : "phone");
    const auto& links = tablet ? TABLET_PROMO_LINKS : PHONE_PROMO_LINKS;
    // Slots count from 1 and the link list from 0, so slot 3 takes `links[2]`.
    for (int slot = 1; slot <= 3; ++slot) loader->setDefaultPromoURL(slot, links[slot - 1]);
    loader->loadPromoButtonImages();
    shouldCheckForPromos = true;
}

void MenuScreen::checkForPromos() {
    AppPromoLoader* loader = promoLoader();
    // It is all or nothing: if one icon is still absent, nothing is attached and the next tick
    // asks again.
    if (!loader || !loader->areAllIconsAvailable()) return;
    for (int slot = 1; slot <= 3; ++slot) {
        auto* holder = ClipUtility::childOf<platform::DisplayContainer>(top_, "app" + std::to_string(slot));
        // A missing holder ends the attempt. Buttons already put into earlier slots are taken out
        // again, and polling stops so the error is not logged on every tick.
        if (!holder) {
            Tracer::error("Error attaching promos: the menu has no holder app" + std::to_string(slot));
            loader->removePromoButtons();
            shouldCheckForPromos = false;
            return;
        }
        loader->showPromoButton(slot, holder, 0, 0, 0.4098);
    }
    for (const char* name : {"app1", "app2", "app3", "applabel"}) show(childObj(top_, name), true);
    Tracer::log("Promos attached to the Menu Screen");
    shouldCheckForPromos = false;
}

void MenuScreen::cleanupPromo() {
    shouldCheckForPromos = false;
    if (AppPromoLoader* loader = promoLoader()) loader->removePromoButtons();
}

// ---- Controls ------------------------------------------------------------------------------

void MenuScreen::playClick() {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound(CLICK_SOUND);
}

void MenuScreen::clickContinue(platform::Event*) {
    // Presses during the closing flight are ignored, so the HUD is hidden and the click played
    // just once.
    if (!isOpen) return;
    isOpen = false;
    if (bottomHUD) bottomHUD->hideHUD();
    playClick();
}

void MenuScreen::clickSoundButton(platform::Event*) {
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    if (!sound) return;
    if (sound->isMute) sound->unmuteSound();
    else sound->muteSound();
    // Played after the switch, so the click falls under the new setting; the music button keeps
    // the same order.
    playClick();
    updateSoundButtons();
}

void MenuScreen::clickMusicButton(platform::Event*) {
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    if (!sound) return;
    if (sound->isMusicMute) sound->unmuteMusic();
    else sound->muteMusic();
    playClick();
    updateSoundButtons();
}

void MenuScreen::clickNotifyButton(platform::Event*) {
    APIHelper* api = gameObj ? gameObj->apiHelper.get() : nullptr;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!api || !user || !api->canShowNotifications()) return;

    playClick();
    user->setNotifications(!user->allowNotify);
    GameScreen* screen = gameObj->gameScreen.get();
    // Reads the setting after the change above, so this branch is the one for notifications just
    // switched on.
    if (user->allowNotify) {
        goTo(notifyBtn_, 1);
        const double seconds = user->getSecondsUntilGifty();
        // A notification is scheduled only if there is still time to wait and at least one gift
        // has been received before. When scheduling reports failure, the play screen is told
        // through `scheduleNotifyTimerDelay`.
        if (seconds > 0 && user->numberOfGiftsReceived > 0) {
            const bool scheduled = api->scheduleNotification(seconds, UserData::giftNotificationTitle,
                                                             UserData::giftNotificationMessage,
                                                             UserData::giftNotificationActionLabel);
            if (!scheduled && screen) screen->scheduleNotifyTimerDelay();
        }
    } else {
        goTo(notifyBtn_, 2);
        api->cancelNotifications();
    }
    // During a round the profile is not saved here; the changed setting stays in memory.
    if (!(screen && screen->isPlaying)) user->saveData();
}

void MenuScreen::clickTarnwickLogo(platform::Event*) {
    playClick();
    if (gameObj && gameObj->apiHelper) gameObj->apiHelper->showAppStoreProduct(STORE_LINK);
}

void MenuScreen::clickAchievements(platform::Event*) {
    playClick();
    if (gameObj && gameObj->apiHelper) gameObj->apiHelper->showAchievements();
}

void MenuScreen::clickLeaderboard(platform::Event*) {
    playClick();
    if (gameObj && gameObj->apiHelper) gameObj->apiHelper->showLeaderboard();
}

// ---- Hidden modes --------------------------------------------------------------------------

void MenuScreen::setupDebugPanel(bool visible) {
    auto* panel = childObj(top_, "debugpanel");
    // The texts are filled even when the panel is hidden. A missing play screen or room id reads
    // "--".
    show(panel, visible);
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    auto idText = [](const std::optional<std::string>& id) { return id ? *id : std::string("--"); };
    ClipUtility::setText(ClipUtility::childOf<platform::TextField>(panel, "previous_txt"),
                         screen ? idText(screen->previousRoomID) : "--");
    ClipUtility::setText(ClipUtility::childOf<platform::TextField>(panel, "current_txt"),
                         screen ? idText(screen->currentRoomID) : "--");
}

void MenuScreen::clickDebugButton(int number) {
    if (!gameObj) return;
    debugPresses.push_back(number);
    bool changed = false;
    // The debug code is compared first, so one press switches at most one mode. Switching dev mode
    // on brings debugging with it, while switching it off leaves debugging on.
    if (arraysMatch(debugPresses, debugDebugCode)) {
        gameObj->isDebugging = !gameObj->isDebugging;
        changed = true;
    } else if (arraysMatch(debugPresses, debugDevCode)) {
        gameObj->isDev = !gameObj->isDev;
        if (gameObj->isDev) gameObj->isDebugging = true;
        changed = true;
    }
    if (changed) applyModes();
}

// Applies a mode change to the open menu. It reads the flags of `gameObj`, not `useDebug` and
// `useDev`, which keep their set-up values, and relies on the caller having checked `gameObj`.
void MenuScreen::applyModes() {
    setupDebugPanel(gameObj->isDebugging);
    GameScreen* screen = gameObj->gameScreen.get();
    const bool playing = screen && screen->isPlaying;
    const bool devButtons = gameObj->isDev && !playing;
    show(childObj(center_, "delete_btn"), devButtons);
    show(childObj(center_, "shop_btn"), devButtons);
    if (devButtons) {
        show(childObj(center_, "achievements_btn"), false);
        show(childObj(center_, "leaderboard_btn"), false);
    }
    const bool promos = !gameObj->isDebugging && !gameObj->isDev;
    for (const char* name : {"app1", "app2", "app3", "applabel"}) show(childObj(top_, name), promos);
}

void MenuScreen::clickDebug(platform::Event*) {
    if (!gameObj) return;
    const auto& stage = platform::current().stage();
    GameScreen* screen = gameObj->gameScreen.get();
    // Builds one line for the message bar. A phone with a 320 by 480 stage, no play screen, day 3
    // and no ad gives "Res: 320 x 480 TS:0 R:3 P-NA".
    std::string line = "Res: " + numToString(stage.stageWidth()) + " x " + numToString(stage.stageHeight());
    line += " TS:" + numToString(screen ? screen->touchThreshold : 0);
    line += " R:" + numToString(gameObj->userData ? gameObj->userData->currentDay : 0);
    line += gameObj->isTablet() ? " T" : " P";
    line += gameObj->apiHelper && gameObj->apiHelper->isAdAvailable() ? "-A" : "-NA";
    gameObj->showMessageBar(line);
}

void MenuScreen::clickDeleteButton(platform::Event*) {
    if (!gameObj) return;
    Tracer::error("---- CLICK DELETE ----");
    playClick();
    // The profile is erased before the tilesheet is chosen, so `getCurrentTileset` is asked after
    // the erase. The loading screen goes up before the load starts, and the menu then leaves by
    // the same path as the continue button.
    if (gameObj->userData) gameObj->userData->eraseData();
    gameObj->showLoadingScreen("", true);
    if (gameObj->dataManager) gameObj->dataManager->loadTilesheet(gameObj->dataManager->getCurrentTileset(), "start");
    clickContinue();
}

void MenuScreen::clickShopButton(platform::Event*) {
    // Changes only the profile; nothing on the menu is redrawn, and the click sounds even without
    // a profile.
    if (gameObj && gameObj->userData) gameObj->userData->cheatEarnFurniture();
    playClick();
}

}  // namespace bunyard
