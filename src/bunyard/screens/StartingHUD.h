#pragma once
// The heads-up display of the starting yard, and the end-of-run tally that it plays.
//
// Two panels ease in and out: the bottom panel (`hud_start`) holds the rank badge with its digits,
// the rank map (six reward icons from a page of ranks, a progress bar and a flag at the bar's
// tip), the total points, the points still needed for the next rank, the coin figure and the worn
// scout with its three-star meter; the top panel (`hud_top`) holds the menu button. Positions
// are design units; the bottom panel's origin sits on the visible left edge.
//
// After a death the play screen calls `startProgress`: the run is committed to the profile at
// once, then animated as a chain of phases, one per frame, all counted in unpaused frames: the
// tally box slides in, a pause, the count (the run's points pour into the total while the bar,
// the flag, the points to the next rank and the star meter follow, with a looping count sound),
// a hold, the box slides out, and a gained rank plays the badge's level-up. The end of the tally
// sends the slider back into the yard.
//
// The pause menu keeps a second copy in menu mode as its own bottom panel: it rests 36 units
// higher, hides its top panel, popup and tally box, shows the version and the scout and star
// totals, and never removes itself.
//
// A yard HUD removes itself (through the play screen) once both panels have left and no yard is
// left; each return to the yard without one makes a new one from the current profile.

#include <memory>
#include <string>
#include <vector>

#include "bunyard/data/UnlockData.h"
#include "bunyard/utils/FrameCue.h"
#include "platform/Clip.h"
#include "platform/Events.h"
#include "platform/Services.h"
#include "platform/TextField.h"

namespace bunyard {

class ExternalClip;
class GameModule;

class StartingHUD {
public:
    // Stores the hub and the two mode flags, then builds everything (`setupHUD`). With
    // `showTopAtOnce` the top panel stands in place from the start instead of sliding in; a
    // menu copy passes the menu's clip as its container.
    explicit StartingHUD(GameModule* game, bool showTopAtOnce = false, bool inMenu = false,
                         platform::DisplayContainer* container = nullptr, bool fromStartingScreen = false);
    ~StartingHUD();
    StartingHUD(const StartingHUD&) = delete;
    StartingHUD& operator=(const StartingHUD&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    bool inMenu = false;
    // A menu copy opened while the yard is the current room.
    bool fromStartingScreen = false;

    // ---- Panels ----
    // The panels slide in (true) or out (false).
    bool isShowing = true;
    // Top panel's hidden and shown x; bottom panel's hidden and shown y (set-up shifts all four
    // by the visible bounds).
    double offscreenX = -63;
    double targetX = 0;
    double offscreenY = 80;
    double targetY = 0;
    double tweenSpeed = 4;
    // "settings" or "cancel".
    std::string menuType;
    // Set on the first frame the bottom panel reaches its resting y; the tally waits for it.
    bool isReadyForTally = false;

    // ---- Rank map ----
    double mapStartingRank = 0;
    double mapTargetCoord = 0;
    // x of the six icon centres in the bottom panel.
    std::vector<double> mapCoords = {94, 144, 195, 246, 297, 348};
    double mapIconExtraWidth = 11;
    // The last value given to `setRank`, before it was clamped for display.
    double displayedRank = 0;
    // The worn scout's picture in the bottom panel.
    platform::ClipPtr skinClip;

    // ---- Tally ----
    bool isShowingTally = false;
    bool isTallyMovingIn = false;
    bool isStartingTallyCountdown = false;
    bool isTallyCountdown = false;
    bool isFinishingTallyCountdown = false;
    bool isTallyMovingOut = false;
    bool isAnimatingRank = false;
    // The new rank goes into the badge once its level-up has reached frame 17.
    FrameCue newRankCue{17};
    // Frame counter of the current phase and its limit.
    double tallyDelayTimer = 0;
    double tallyDelayTimerMax = 0;
    double maxTimeForTallyCountdown = 60;
    // The run's points; the total before the commit; the total as counted (fractional meanwhile).
    double todayPoints = 0;
    double previousPoints = 0;
    double currentPoints = 0;
    double previousRank = 0;
    double newRank = 0;
    // The worn scout's star points before and after the commit, and as counted.
    double previousSkinPoints = 0;
    double targetSkinPoints = 0;
    double currentSkinPoints = 0;
    // The tally box's rest x, entry x and the x at or below which it has left (bottom-panel units).
    double tallyCenterX = 75;
    double tallyOffscreenRight = 0;
    double tallyOffscreenLeft = -165;
    double tallyTweenSpeed = 4;
    double tallyLeaveSpeed = 5;
    double tallyLeaveSpeedStart = 5;
    double tallyLeaveSpeedAccel = 5;
    // The channel of the looping count sound (0: none).
    platform::ChannelId pointSound = 0;

    // ---- Rewards of the ranks gained ----
    // The rewards still to be shown, in rank order.
    std::vector<UnlockData> unlockItems;
    UnlockData currentUnlock;
    double popupTargetX = 20;
    double popupTargetY = -90;
    double popupOffscreenY = 230;
    double popupTweenSpeed = 4;
    double popupLeaveSpeed = 5;
    double popupLeaveSpeedStart = 5;
    double popupLeaveSpeedAccel = 5;
    // The popup's picture and the loader of a location's thumbnail.
    platform::ClipPtr popupThumb;
    std::unique_ptr<ExternalClip> popupExternalThumb;
    bool isShowingUnlockPanel = false;
    bool isHidingUnlockPanel = false;
    // A new location was shown: the yard is rebuilt after the tally (the play screen clears it
    // when it reuses this HUD).
    bool shouldRenderNewLocation = false;
    // The tally ended into a star-scout unlock.
    bool shouldUnlockStarScout = false;

    // ---- Set-up and frame ----
    void setupHUD(bool showTopAtOnce, platform::DisplayContainer* container);
    // "settings" shows the menu button's frame 2, "cancel" frame 3; anything else is logged.
    void setMenuType(const std::string& type);
    // Pointer-down handler of the menu button.
    void clickMenu(platform::Event* event = nullptr);
    // Starts hiding both panels.
    void hideHUD();
    // One frame: both panels, the tally, and the self-removal.
    void updateHUD();

    // ---- Figures ----
    // The profile's rank, points to the next rank, total points and coins (with the run's).
    void setDefault();
    void setPoints(double n);
    void setPointsUntilNextRank(double n);
    void setCoins(double n);
    // Shows a rank in the three digit clips (0 shows as 1, 1000 and more as 999).
    void setRank(double n);

    // ---- Rank map and star meter ----
    void setupMap();
    // The x of the flag for a point total on this HUD's page of the map.
    double calculateRankBarX(double points) const;
    void updateBarAndFlag(double x);
    // The worn scout's meter: from its stored points (-1), or from the points given; `instant`
    // shows earned stars without their animation and sound.
    void updateSkinMeter(double skinPoints = -1, bool instant = false);
    // Puts up (or takes down) the worn scout's picture, title and meter.
    void setupSkin(bool show = true);

    // ---- Tally ----
    // Shows the HUD, shows the profile's figures and starts the tally.
    void startProgress();
    // Reads the run, commits it to the profile, and starts the tally's phases.
    void startTally();
    // One step of the tally's phases.
    void updateTally();
    // Stops and drops the looping count sound, if one plays.
    void stopLoopingSound();

    // ---- Rewards and the end of the tally ----
    // Shows the next reward of the queue, or ends the tally when none is left.
    void showNextUnlock();
    // Pointer-down handler of the popup's button and background.
    void clickPopupButton(platform::Event* event = nullptr);
    void hidePopup();
    // Takes the popup's picture down and stops a thumbnail's load.
    void clearPopupPicture();
    // Ends the tally: a due star scout's screen, a rebuilt yard for a new location, or the slider
    // sliding back into the yard.
    void tallyFinished();
    // Callbacks of the covering wipes started at the end of the tally.
    void triggerUnlockScout();
    void triggerRenderStartingScreen();

    void destroy();

private:
    // Children of the clip, found once at set-up (null when the art lacks one).
    platform::DisplayContainer* hudStart_ = nullptr;
    platform::DisplayContainer* hudTop_ = nullptr;
    platform::DisplayContainer* popupHolder_ = nullptr;
    platform::DisplayContainer* popup_ = nullptr;
    platform::DisplayContainer* thisRound_ = nullptr;
    platform::TextField* numTxt_ = nullptr;
    platform::Clip* rank_ = nullptr;
    platform::TextField* pointsTxt_ = nullptr;
    platform::TextField* remainingTxt_ = nullptr;
    platform::TextField* coinsTxt_ = nullptr;
    platform::Clip* icons_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    platform::DisplayObject* rankBar_ = nullptr;
    platform::Clip* flag_ = nullptr;
    platform::DisplayObject* skinBar_ = nullptr;
    platform::Clip* skinStars_[3] = {nullptr, nullptr, nullptr};
    platform::TextField* skinTxt_ = nullptr;
    platform::Clip* menuBtn_ = nullptr;
    platform::DisplayObject* playBtn_ = nullptr;
    platform::DisplayObject* popupBg_ = nullptr;
    platform::ListenerId menuListener_ = 0;
    platform::ListenerId playListener_ = 0;
    platform::ListenerId popupBgListener_ = 0;

    // Digit clip 0, 1 or 2 of the rank badge, looked up each time: the badge's own timeline holds
    // them, so they are not kept.
    platform::Clip* rankDigit(int which) const;
    // The number a text field shows (0 when it shows none).
    static double numberIn(const platform::TextField* field);
};

}  // namespace bunyard
