#pragma once
// The bar along the bottom of the screen during a run. Its left group holds the menu button,
// the room timer with its clock icon and the active badge's tally and target; its right group
// holds the run's points (counted up frame by frame), the coins and the room number. Above the bar
// it raises three banners: the badge banner (the active badge's title at the start of a run, or
// the earned message when a badge is completed), the out-of-time banner and the new-high-score
// banner. The play screen makes one at set-up and keeps it for its whole life; the room sets the
// timer and room number, the profile pushes coins and points, the badge manager pushes the badge
// tally and the earned banner. It only shows: the one thing it does is open the menu.
//
// Positions are design units with y growing downwards; the screen bounds and the bottom margin are
// read once, at set-up.

#include <memory>
#include <string>

#include "platform/Clip.h"
#include "platform/Events.h"
#include "platform/TextField.h"

namespace bunyard {

class GameModule;

class GameHUD {
public:
    // Keeps the hub, then `setupHUD`.
    explicit GameHUD(GameModule* game);
    ~GameHUD();
    GameHUD(const GameHUD&) = delete;
    GameHUD& operator=(const GameHUD&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    // The bar is rising or shown.
    bool isShowing = false;
    double offscreenY = 0;
    double targetY = 0;
    // Rest and raised heights of a banner, relative to the bar.
    double badgeOffscreenY = 36;
    double badgeUpY = -34;
    bool isShowingBadgeBanner = false;
    bool isShowingScoreBanner = false;
    bool isShowingTimeBanner = false;
    bool didShowScoreBanner = false;
    // Hold counter shared by the badge and high-score banners.
    double badgeBannerTimer = 0;
    double badgeBannerTimerMax = 60;
    // The points figure shown, counting up towards the run's points.
    double currentPointTally = 0;

    // Builds and lays out the clip on the overlay layer.
    void setupHUD();
    // Puts figures, bar and banners back for the next run.
    void reset();
    // The bar rises from the next update and stays up until `reset`.
    void showHUD();
    // One frame: points count-up, bar, clock pulse, banners.
    void updateHUD();
    // Shows the seconds left (red with a pulse and a pop below 10; the out-of-time banner at 0).
    void updateTimer(double seconds);
    void setRoomNumber(double number);
    // Coins: the balance plus the run's coins.
    void updateCoins();
    // The high-score check; the figure itself counts up in `updateHUD`.
    void updatePoints();
    // Raises the badge banner: the badge's title, or with `earned` the earned message. A negative
    // index shows nothing.
    void showBadgeBanner(double whichBadge, bool earned = false);
    void setBadgeTally(double number);
    void setBadgeTotal(double number);
    void hideBadgeTally();
    // The menu button's press: plays a sound and opens the menu.
    void clickMenu(platform::Event* event = nullptr);
    void destroy();

private:
    // Children of the clip, found once at set-up (null when the art lacks one).
    platform::DisplayContainer* hudLeft_ = nullptr;
    platform::DisplayContainer* hudRight_ = nullptr;
    platform::Clip* menuBtn_ = nullptr;
    platform::TextField* timeTxt_ = nullptr;
    platform::Clip* clock_ = nullptr;
    platform::DisplayContainer* badgeTally_ = nullptr;
    platform::TextField* tallyTxt_ = nullptr;
    platform::TextField* totalTxt_ = nullptr;
    platform::TextField* pointsTxt_ = nullptr;
    platform::TextField* coinsTxt_ = nullptr;
    platform::TextField* roomTxt_ = nullptr;
    platform::DisplayContainer* badgeBanner_ = nullptr;
    platform::TextField* labelTxt_ = nullptr;
    platform::Clip* badgeIcon_ = nullptr;
    platform::DisplayObject* timeBanner_ = nullptr;
    platform::DisplayObject* scoreBanner_ = nullptr;
    platform::ListenerId menuListener_ = 0;

    // Shows the active badge's tally and target; false (and nothing shown) when no badge is active.
    bool showActiveBadgeTally();
    // A banner's rise, hold and sink for one frame.
    void stepBanner(platform::DisplayObject* banner, bool& showing);
};

}  // namespace bunyard
