#pragma once
// The hub of the game: the one object that nearly every other object holds as its `gameObj`.
// It is a display node (child of the entry object, parent of the root layer) and owns the
// managers, the display layers, the overlays and the play screen. It runs the start-up (stage,
// managers, layers, profile, frame loop, loading overlay, a count of 100 ticks, then the level
// file, the current location's tile sheets and last the play screen), fits the 320 by 480 design
// space to the screen, keeps the pause state, and answers the show and remove requests of the
// loading overlay, the wipe, the menu, the message bar and the save warning.

#include <functional>
#include <memory>
#include <string>

#include "bunyard/core/PieceRegistry.h"
#include "platform/Clip.h"
#include "platform/DisplayContainer.h"
#include "platform/Events.h"
#include "platform/Stage.h"

class Main;

namespace bunyard {

class APIHelper;
class ChallengeManager;
class DataManager;
class FurniData;
class GameControls;
class GameData;
class GameScreen;
class GameTransition;
class LoadingScreen;
class MenuScreen;
class SaveWarningPopup;
class SkinData;
class SoundManager;
class UserData;

class GameModule : public platform::DisplayContainer {
public:
    GameModule();
    ~GameModule() override;

    // ---- Managers: made by initGame, kept for the life of the app ----
    std::unique_ptr<ChallengeManager> challengeManager;
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<UserData> userData;
    std::unique_ptr<SkinData> skinData;
    std::unique_ptr<FurniData> furniData;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<APIHelper> apiHelper;
    std::unique_ptr<DataManager> dataManager;
    std::unique_ptr<GameControls> controls;

    // ---- Screens and overlays: each at most once, null when absent ----
    std::unique_ptr<GameScreen> gameScreen;
    std::unique_ptr<LoadingScreen> loadingScreen;
    std::unique_ptr<GameTransition> gameTransition;
    std::unique_ptr<MenuScreen> menuScreen;
    std::unique_ptr<SaveWarningPopup> saveWarningPopup;
    platform::ClipPtr messageClip;

    // ---- Display layers ----
    // Root layer: the design space, scaled and placed by handleResize; takes no presses itself.
    platform::DisplayContainerPtr resizerClip;
    // Play layer: rooms, yard, lodge rooms, prize screens.
    platform::DisplayContainerPtr gameStage;
    // Overlay layer: HUDs, menu, loading overlay, logo, wipes.
    platform::DisplayContainerPtr gameOverlay;
    platform::ClipPtr borderOverlay;

    // ---- Screen fitting (design units unless stated) ----
    const double originalScreenWidth = 320;
    const double originalScreenHeight = 480;
    const double maxScreenOffset = 107;
    const double maxScreenWidthOffset = 20;
    const double maxScreenWidth = 360;
    double upscaleAmount = 1;   // device pixels per design unit
    double appTopOffset = 0;    // device pixels
    double appLeftOffset = 0;   // device pixels
    double OFFSCREEN_TOP = 0;
    double OFFSCREEN_BOTTOM = 480;
    double OFFSCREEN_LEFT = 0;
    double OFFSCREEN_RIGHT = 320;
    bool isNotchedPhone = false;
    double screenPaddingTop = 0;
    double screenPaddingBottom = 0;

    // ---- Pause state ----
    bool isPaused = false;
    bool isDeactivated = false;
    bool wasDeactivatePaused = false;
    platform::Quality defaultQuality = platform::Quality::Medium;

    // ---- Start-up count and hidden modes ----
    double waitTimer = 0;
    double waitTimerMax = 100;
    bool isDebugging = false;
    bool isDev = false;

    // Every kind of play-field piece, by class name.
    PieceRegistry pieceRegistry;

    // ---- Start-up ----
    void initGame(::Main* entry);
    void waitToLoad();
    void dataIsLoaded();
    void tilesheetsAreLoaded();
    void startGame();

    // ---- Show and remove ----
    // The message is kept and not shown; the overlay always uses the initial loading clip.
    void showLoadingScreen(const std::string& message = "", bool initial = false);
    void removeLoadingScreen();
    // A file the start-up needs could not be read: the loading overlay, if up, says which.
    void showLoadFailure(const std::string& file);
    // Replaces a running wipe (whose callback is then lost) with a new one on `layer`.
    void showTransitionScreen(const platform::DisplayContainerPtr& layer, bool startCovered = false,
                              std::function<void()> callback = {});
    void removeTransitionScreen();
    void showMenuScreen();
    void removeMenuScreen();
    void showMessageBar(const std::string& text);
    void removeMessageBar();
    void showSaveWarningPopup();
    void removeSaveWarningPopup();

    // True when the screen's diagonal, from its resolution and DPI, is at least 6 inches.
    bool isTablet() const;
    // Fits the design space to the stage size.
    void handleResize();
    void handleAppActivate();
    void handleAppDeactivate();
    void setupLogging();
    std::string getLoggingPrefix() const;

    // The message kept by the last showLoadingScreen.
    std::string loadingMessage;

private:
    platform::ListenerId resizeListener_ = 0;
    platform::ListenerId activateListener_ = 0;
    platform::ListenerId deactivateListener_ = 0;
    platform::ListenerId waitListener_ = 0;
    platform::ListenerId messageListener_ = 0;
};

}  // namespace bunyard
