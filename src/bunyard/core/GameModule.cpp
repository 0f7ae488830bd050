/*
 * Brings the game up step by step and then keeps its shared state in line with the device. Set-up
 * starts the managers, layers and listeners, a frame listener counts ticks, and the end of the
 * count starts a chain of loads whose last step builds the play screen. The show and remove
 * methods keep one object of a kind at a time, and what they take down is released later, since
 * the call may come from inside that object. Stage events refit the design space and pause or
 * resume the game. Many methods check their pointers because events can arrive before set-up is
 * complete.
 */
#include "bunyard/core/GameModule.h"

#include <algorithm>
#include <cmath>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/events/GameControls.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/GameTransition.h"
#include "bunyard/screens/LoadingScreen.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/SaveWarningPopup.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

#include "bunyard/screens/StartingHUD.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// Pointer input is switched off for the layer itself only; what it holds can still be pressed, as
// the message bar on the root layer shows.
platform::DisplayContainerPtr makeLayer() {
    auto layer = std::make_shared<platform::DisplayContainer>();
    layer->setMouseEnabled(false);
    return layer;
}

}  // namespace

GameModule::GameModule() = default;

GameModule::~GameModule() {
    // The logger's prefix reads this hub.
    Tracer::setPrefixFunction(nullptr);
    // Without a current platform there is no stage to unsubscribe from, so the members are left to
    // their own destructors.
    if (!platform::hasCurrent()) return;
    platform::Stage& stage = platform::current().stage();
    // The listeners capture this hub, so they have to be off the stage before it goes. An id of 0
    // means the listener was never added or is already removed.
    if (resizeListener_) stage.removeEventListener(resizeListener_);
    if (activateListener_) stage.removeEventListener(activateListener_);
    if (deactivateListener_) stage.removeEventListener(deactivateListener_);
    if (waitListener_) stage.removeFrameListener(waitListener_);
    // Screens go before the managers they use.
    if (gameScreen) gameScreen->destroy();
    gameScreen.reset();
    menuScreen.reset();
    gameTransition.reset();
    saveWarningPopup.reset();
    loadingScreen.reset();
    removeMessageBar();
}

// ---- Start-up -------------------------------------------------------------------------------

void GameModule::initGame(::Main* /*entry*/) {
    platform::Stage& stage = platform::current().stage();

    stage.setQuality(platform::Quality::Medium);
    defaultQuality = platform::Quality::Medium;
    // The stage is aligned top-left and never scales by itself.
    try {
        // Portrait is a wish, not a requirement: if the request throws, start-up goes on, and
        // handleResize copes with either orientation.
        stage.requestPortrait();
    } catch (...) {
    }

    // The root layer has to exist before the first handleResize, which otherwise computes the
    // numbers but has nothing to scale or place.
    resizerClip = makeLayer();
    addChild(resizerClip);

    resizeListener_ = stage.addEventListener(platform::events::RESIZE, [this](platform::Event&) {
        Tracer::guarded("resize", [this] { handleResize(); });
    });
    // Called once by hand, so that the fitting values are set for the managers and screens made
    // below without waiting for a resize event.
    handleResize();

    try {
        activateListener_ = stage.addEventListener(platform::events::ACTIVATE, [this](platform::Event&) {
            Tracer::guarded("activation", [this] { handleAppActivate(); });
        });
        deactivateListener_ = stage.addEventListener(platform::events::DEACTIVATE, [this](platform::Event&) {
            Tracer::guarded("deactivation", [this] { handleAppDeactivate(); });
        });
    } catch (...) {
    }

    // Comes before the managers so that lines logged while they are made already use this level
    // and prefix; the prefix stays empty until the controls exist.
    setupLogging();

    challengeManager = std::make_unique<ChallengeManager>(this);
    gameData = std::make_unique<GameData>(this);
    userData = std::make_unique<UserData>(this);
    skinData = std::make_unique<SkinData>();
    furniData = std::make_unique<FurniData>();
    soundManager = std::make_unique<SoundManager>(this);
    apiHelper = std::make_unique<APIHelper>(this);
    apiHelper->initAPI();
    apiHelper->initExtensions();
    dataManager = std::make_unique<DataManager>(this);
    Tracer::info("Init Game");

    // The order of adding is the stacking order: play layer, overlays above it, the border above
    // both. A message bar is added later and so lands on top of the border.
    gameStage = makeLayer();
    resizerClip->addChild(gameStage);
    gameOverlay = makeLayer();
    resizerClip->addChild(gameOverlay);
    borderOverlay = tarnwick::ClipUtility::getNewClip("border_overlay");
    resizerClip->addChild(borderOverlay);

    userData->loadData();

    controls = std::make_unique<GameControls>(this);
    controls->setupGameCycle();

    showLoadingScreen();

    waitListener_ = stage.addFrameListener([this] { Tracer::guarded("start-up", [this] { waitToLoad(); }); });
}

// Runs once a frame. With the default maximum of 100 and 30 frames a second, the level file is
// asked for after about 3.3 seconds.
void GameModule::waitToLoad() {
    waitTimer += 1;
    if (waitTimer == 4) {
        if (apiHelper) apiHelper->fullScreen();
    } else if (waitTimer == 21 || waitTimer == 87) {
        if (soundManager) soundManager->playCachedSound("slider_slide.wav");
    } else if (waitTimer == 30) {
        if (soundManager) soundManager->playCachedSound("slider_hitwall.wav");
    } else if (waitTimer >= waitTimerMax) {
        Tracer::log("Delay finished, load level data.");
        // The listener goes before the load begins, so later frames cannot start a second load,
        // and the id is cleared so that the destructor does not remove it again.
        if (waitListener_) platform::current().stage().removeFrameListener(waitListener_);
        waitListener_ = 0;
        if (dataManager) dataManager->loadLevelData();
    }
}

void GameModule::dataIsLoaded() {
    Tracer::log("DATA LOADED!");
    if (dataManager) dataManager->loadTilesheet(dataManager->getCurrentTileset(), "start");
}

void GameModule::tilesheetsAreLoaded() {
    Tracer::log("TILESHEETS LOADED!");
    startGame();
}

// Also serves as a restart: an existing play screen is shut down first and its memory released
// later, in case the request came from that screen.
void GameModule::startGame() {
    if (gameScreen) {
        Tracer::log("DELETE OLD GAME SCREEN");
        gameScreen->destroy();
        platform::releaseLater(gameScreen);
    }
    // The screen is stored in the hub before its set-up runs, so code called during set-up can
    // already reach it through gameScreen. The loading overlay goes last and stays up until set-up
    // is finished.
    gameScreen = std::make_unique<GameScreen>(this);
    gameScreen->setupScreen();
    removeLoadingScreen();
}

// ---- Show and remove ------------------------------------------------------------------------

void GameModule::showLoadingScreen(const std::string& message, bool /*initial*/) {
    loadingMessage = message;
    // A second call while the overlay is up replaces only the kept message.
    if (!loadingScreen) loadingScreen = std::make_unique<LoadingScreen>(this);
}

void GameModule::showLoadFailure(const std::string& file) {
    if (loadingScreen) loadingScreen->showFailure("Could not read " + file);
}

void GameModule::removeLoadingScreen() {
    if (!loadingScreen) return;
    loadingScreen->destroy();
    platform::releaseLater(loadingScreen);
}

void GameModule::showTransitionScreen(const platform::DisplayContainerPtr& layer, bool startCovered,
                                      std::function<void()> callback) {
    if (gameTransition) {
        gameTransition->destroy();
        platform::releaseLater(gameTransition);
    }
    // The wipe is given a bare pointer, so this call does not share ownership of the layer with
    // it.
    gameTransition = std::make_unique<GameTransition>(this, layer.get(), startCovered, std::move(callback));
}

void GameModule::removeTransitionScreen() {
    if (!gameTransition) return;
    gameTransition->destroy();
    platform::releaseLater(gameTransition);
}

void GameModule::showMenuScreen() {
    if (!menuScreen) menuScreen = std::make_unique<MenuScreen>(this);
    // Set even when the menu was already open, so a repeated request still leaves the game paused.
    isPaused = true;
}

// Unpauses and drops the message bar whether or not a menu was open.
void GameModule::removeMenuScreen() {
    if (menuScreen) {
        menuScreen->destroy();
        platform::releaseLater(menuScreen);
    }
    isPaused = false;
    removeMessageBar();
}

void GameModule::showMessageBar(const std::string& text) {
    removeMessageBar();
    messageClip = tarnwick::ClipUtility::getNewClip("editorMessageMC");
    if (auto* field = messageClip->childAs<platform::TextField>("msg_txt")) field->setText(text);
    // Placed at the visible top edge plus the notch padding. On a 1080 by 2400 screen that is -107
    // + 38 = -69 in design units.
    messageClip->setPosition(0, OFFSCREEN_TOP + screenPaddingTop);
    messageListener_ = messageClip->addEventListener(platform::events::POINTER_DOWN,
                                                     [this](platform::Event&) { removeMessageBar(); });
    if (resizerClip) resizerClip->addChild(messageClip);
}

void GameModule::removeMessageBar() {
    if (!messageClip) return;
    messageClip->removeEventListener(messageListener_);
    messageListener_ = 0;
    messageClip->removeFromParent();
    // The press that removes the bar may still be dispatched on it.
    if (platform::hasCurrent()) platform::current().stage().deferRelease(std::move(messageClip));
    // Leaves the pointer null in either case, which is what the show and remove calls test; with
    // no platform this is where the hub lets go of the clip.
    messageClip.reset();
}

void GameModule::showSaveWarningPopup() {
    if (!saveWarningPopup) saveWarningPopup = std::make_unique<SaveWarningPopup>(this);
}

void GameModule::removeSaveWarningPopup() {
    if (!saveWarningPopup) return;
    saveWarningPopup->destroy();
    platform::releaseLater(saveWarningPopup);
}

// ---- Device, screen fitting, activation, logging --------------------------------------------

bool GameModule::isTablet() const {
    const platform::DeviceInfo& device = platform::current().device();
    double dpi = device.screenDPI;
    // The negated test also catches NaN. The fallback of 160 makes many screens count as large:
    // 1080 by 1920 pixels becomes 6.75 by 12 inches, a tablet.
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = 160;
    const double width = device.screenResolutionX / dpi;
    const double height = device.screenResolutionY / dpi;
    const double diagonal = std::sqrt(width * width + height * height);
    // For example, 768 by 1024 at 160 DPI is 4.8 by 6.4 inches with a diagonal of 8, a tablet; 720
    // by 1280 at 320 DPI gives about 4.6, not one.
    const bool tablet = diagonal >= 6;
    Tracer::log("Resolution: " + platform::numToString(device.screenResolutionX) + " x " +
                platform::numToString(device.screenResolutionY) + ", DPI: " + platform::numToString(dpi) +
                ", inches: " + platform::numToString(width) + " x " + platform::numToString(height) +
                ", diagonal: " + platform::numToString(diagonal) + ", tablet: " + platform::boolToString(tablet));
    return tablet;
}

void GameModule::handleResize() {
    platform::Stage& stage = platform::current().stage();
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();
    // Working with the short and long side instead of width and height gives the same fit in
    // either orientation.
    const double shortSide = std::min(w, h);
    const double longSide = std::max(w, h);
    // A stage without size (a minimised window) has nothing to fit.
    if (!(shortSide >= 1) || !std::isfinite(longSide)) return;

    // The smaller of the two possible scales wins, so the whole design space fits. A 1080 by 2400
    // stage is limited by its width, 1080 / 320 = 3.375; a 1200 by 1500 one by its height, 1500 /
    // 480 = 3.125.
    upscaleAmount = shortSide / originalScreenWidth;
    if (longSide / shortSide < originalScreenHeight / originalScreenWidth) upscaleAmount = longSide / originalScreenHeight;

    // The spare length is split evenly. For 1080 by 2400 it is (2400 - 1620) / 2 = 390 pixels, or
    // about 115.6 units, so the top edge rounds outward to -116 and is then capped at -107, with
    // the bottom at 587.
    appTopOffset = (longSide - originalScreenHeight * upscaleAmount) / 2;
    OFFSCREEN_TOP = std::floor(-appTopOffset / upscaleAmount);
    OFFSCREEN_BOTTOM = std::ceil(originalScreenHeight + appTopOffset / upscaleAmount);
    if (OFFSCREEN_TOP < -maxScreenOffset) {
        OFFSCREEN_TOP = -maxScreenOffset;
        OFFSCREEN_BOTTOM = originalScreenHeight + maxScreenOffset;
    }

    // The same for the width. For 1200 by 1500 the margin is 100 pixels, or 32 units, capped to
    // -20 on the left and 340 on the right.
    appLeftOffset = (shortSide - originalScreenWidth * upscaleAmount) / 2;
    OFFSCREEN_LEFT = std::floor(-appLeftOffset / upscaleAmount);
    OFFSCREEN_RIGHT = std::ceil(originalScreenWidth + appLeftOffset / upscaleAmount);
    if (OFFSCREEN_LEFT < -maxScreenWidthOffset) {
        OFFSCREEN_LEFT = -maxScreenWidthOffset;
        OFFSCREEN_RIGHT = originalScreenWidth + maxScreenWidthOffset;
    }

    if (resizerClip) {
        resizerClip->setScale(upscaleAmount);
        resizerClip->setPosition(appLeftOffset, appTopOffset);
    }

    // At 1080 by 2400 the ratio is 2.22 and the visible height 694 units, so the top padding is
    // 694 * 0.0542 rounded up, 38.
    if (longSide / shortSide >= 2) {
        isNotchedPhone = true;
        screenPaddingTop =
            std::ceil(std::max(OFFSCREEN_BOTTOM - OFFSCREEN_TOP, OFFSCREEN_RIGHT - OFFSCREEN_LEFT) * 0.0542);
        screenPaddingBottom = 20;
    }

    stage.setQuality(platform::Quality::Medium);
    defaultQuality = platform::Quality::Medium;
}

void GameModule::handleAppDeactivate() {
    // Notices come in pairs; a second one would remember the pause this one set.
    if (isDeactivated) return;
    platform::Stage& stage = platform::current().stage();
    // Has to come before the pause is remembered: the menu sets isPaused, so a player who leaves
    // in the middle of play returns to a paused game with the menu open.
    if (gameScreen && gameScreen->isPlaying) showMenuScreen();
    isDeactivated = true;
    wasDeactivatePaused = isPaused;
    isPaused = true;
    stage.setFrameRate(0);
    // Each step has its own try block, so a failure in the sound code cannot keep the remaining
    // steps from running.
    try {
        if (soundManager) soundManager->appDeactivated();
    } catch (...) {
    }
    try {
        if (gameScreen && gameScreen->startingHUD) gameScreen->startingHUD->stopLoopingSound();
    } catch (...) {
    }
    // Picks a level that differs from the present one: High becomes Low, anything else becomes
    // High. handleAppActivate puts defaultQuality back.
    stage.setQuality(stage.quality() != platform::Quality::High ? platform::Quality::High : platform::Quality::Low);
}

void GameModule::handleAppActivate() {
    if (!isDeactivated) return;
    platform::Stage& stage = platform::current().stage();
    isDeactivated = false;
    // Restores the earlier pause instead of clearing it, so a game that was paused before the app
    // left stays paused.
    isPaused = wasDeactivatePaused;
    stage.setFrameRate(30);
    try {
        if (soundManager) soundManager->appActivated();
    } catch (...) {
    }
    // An advert that was running when the app left counts as failed.
    try {
        if (gameScreen && gameScreen->startingScreen && gameScreen->startingScreen->isWatchingAd) {
            gameScreen->startingScreen->adFailed(nullptr);
        }
    } catch (...) {
    }
    stage.setQuality(defaultQuality);
}

void GameModule::setupLogging() {
    Tracer::setLevel(Tracer::ALL);
    Tracer::setPrefixFunction([this] { return getLoggingPrefix(); });
}

std::string GameModule::getLoggingPrefix() const {
    try {
        // Lines logged before initGame has made the controls get no prefix. An exception here also
        // yields an empty one, so that building the prefix cannot make a log call fail.
        if (!controls) return "";
        return platform::numToString(controls->gameplayTimer) + "   ";
    } catch (...) {
        return "";
    }
}

}  // namespace bunyard
