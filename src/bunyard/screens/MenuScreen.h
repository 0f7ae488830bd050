#pragma once
// The pause menu: an overlay over the play screen wherever the player is (a run, the yard, a
// lodge room), made only by the hub's showMenuScreen (which pauses the game) and destroyed only
// by its removeMenuScreen. A new menu is made for each opening.
//
// Two panels slide in: the centre panel from the left (continue, sound, music and notification
// toggles, the score line, the run's figures during a run, the active badge's progress or the
// wait until the next one) and the top panel from above (the maker's logo as a store link). A
// yard HUD copy in menu mode is the menu's bottom panel. The first press on continue slides the
// panels out; once both are gone the menu asks the hub to remove it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Events.h"
#include "platform/TextField.h"

namespace bunyard {

class AppPromoLoader;
class GameModule;
class StartingHUD;

class MenuScreen {
public:
    // Stores the hub and builds the menu at once (`setupScreen`).
    explicit MenuScreen(GameModule* gameObj);
    ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // The store page the maker's logo opens.
    static inline const std::string STORE_LINK = "market://search?q=pub:Tarnwick Studios";
    static inline const std::string CLICK_SOUND = "slider_hitwall.wav";
    // Default links of the three promotion slots, for the tablet and the phone editions.
    static inline const std::array<std::string, 3> TABLET_PROMO_LINKS = {
        "market://details?id=com.tarnwick.hollowhop.tablet", "market://details?id=com.tarnwick.pondpatrol.tablet",
        "market://details?id=com.tarnwick.kettlekart.tablet"};
    static inline const std::array<std::string, 3> PHONE_PROMO_LINKS = {
        "market://details?id=com.tarnwick.hollowhop", "market://details?id=com.tarnwick.pondpatrol",
        "market://details?id=com.tarnwick.kettlekart"};

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;

    // ---- Panels (design units) ----
    double centerTargetX = 20;
    double centerStartingX = -320;
    double centerOffscreenX = 360;
    double topTargetY = 0;
    double topOffscreenY = -80;
    double leaveSpeed = 4;
    double leaveSpeedAccel = 4;
    bool isOpen = true;

    // ---- Badge wait text ----
    double badgeTimer = 0;
    double badgeTimerMax = 30;
    bool wasWaitingForBadge = false;

    std::unique_ptr<StartingHUD> bottomHUD;

    // ---- Promotion buttons and hidden modes ----
    bool shouldCheckForPromos = false;
    bool useDebug = false;
    bool useDev = false;
    bool useAppPromos = true;
    // Button numbers (1 to 4) pressed on the hidden spots since this menu opened, and the two
    // codes; a code counts only as the whole press list.
    std::vector<int> debugPresses;
    static inline const std::vector<int> debugDebugCode = {3, 1, 4, 2, 2};
    static inline const std::vector<int> debugDevCode = {2, 4, 4, 1, 3, 3, 1, 2, 2, 4, 1, 1};

    // ---- Set-up and frame ----
    void setupScreen();
    // Centre texts, developer buttons and the badge panel.
    void populateData();
    // With `adding` the buttons' press listeners are added and the toggles show their states;
    // without, the listeners are removed.
    void setupButtons(bool adding = true);
    void updateSoundButtons();
    // Refreshes the wait until the next badge; "Next Round" once it is over.
    void updateBadge();
    // One frame (called by the hub, paused or not).
    void updateScreen();
    void destroy();

    // ---- Promotion buttons ----
    void setupPromo();
    void checkForPromos();
    void cleanupPromo();

    // ---- Controls (the press may be absent) ----
    void clickContinue(platform::Event* event = nullptr);
    void clickSoundButton(platform::Event* event = nullptr);
    void clickMusicButton(platform::Event* event = nullptr);
    void clickNotifyButton(platform::Event* event = nullptr);
    void clickTarnwickLogo(platform::Event* event = nullptr);
    void clickAchievements(platform::Event* event = nullptr);
    void clickLeaderboard(platform::Event* event = nullptr);

    // ---- Hidden modes ----
    // Press on the hidden spot `number` (1 to 4).
    void clickDebugButton(int number);
    static bool arraysMatch(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }
    // Shows the device and profile line in the hub's message bar.
    void clickDebug(platform::Event* event = nullptr);
    // Developer buttons: erase the profile and restart; grant three of every furniture piece.
    void clickDeleteButton(platform::Event* event = nullptr);
    void clickShopButton(platform::Event* event = nullptr);

private:
    void playClick();
    // Fills and shows (or hides) the debug panel.
    void setupDebugPanel(bool visible);
    void applyModes();
    platform::ListenerId debugPanelListener_ = 0;
    AppPromoLoader* promoLoader() const;
    // Children of the clip, found once at set-up (null when the art lacks one).
    platform::DisplayObject* fader_ = nullptr;
    platform::DisplayContainer* center_ = nullptr;
    platform::DisplayContainer* top_ = nullptr;
    platform::Clip* soundBtn_ = nullptr;
    platform::Clip* musicBtn_ = nullptr;
    platform::Clip* notifyBtn_ = nullptr;
    // Button and listener of every press listener added by setupButtons.
    std::vector<std::pair<platform::DisplayObject*, platform::ListenerId>> listeners_;
};

}  // namespace bunyard
