#pragma once
// The play controller. The hub makes one when the first tile sheets are drawn and keeps it as
// `gameScreen`; a new one replaces it only on a full restart. It owns the slider, the run rooms,
// the yard, the lodge rooms, the three HUDs, the logo and the two prize screens; it turns pointer
// presses on the play layer into slides; and once per unpaused frame it drives everything it
// owns in a fixed order. It also moves the player from place to place: from a run room to the
// next (a new location after every fifth room), from the yard into a run or the lodge, through
// the lodge and back, from a death back to a new yard, into and out of the prize screens.
//
// Rooms and screens never destroy themselves: when their slide or animation ends they ask the
// play screen through the remove operations, which destroy the object at once and free it at the
// end of the frame (it may be inside its own handler at that moment).
//
// Every slot may be empty; every call on a slot checks it first.

#include <memory>
#include <optional>
#include <string>

#include "platform/Events.h"
#include "platform/Services.h"

namespace bunyard {

class GameModule;
class GameHUD;
class LevelData;
class LodgeHUD;
class LodgeRoom;
class LogoOverlay;
class Room;
class Slider;
class StartingHUD;
class StartingScreen;
class StatueScreen;
class UnlockScoutScreen;

class GameScreen {
public:
    // Stores the hub; nothing else (the hub calls `setupScreen` right after).
    explicit GameScreen(GameModule* game);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Room kinds, as the level file's `special` code and the chooser's wanted kind.
    static constexpr double ROOM_NORMAL = 0;
    static constexpr double ROOM_TREASURE = 1;
    static constexpr double ROOM_TRAINING_FIRST = 2;
    static constexpr double ROOM_TRAINING_SECOND = 3;

    GameModule* gameObj = nullptr;
    std::unique_ptr<StartingScreen> startingScreen;
    std::unique_ptr<StatueScreen> statueScreen;
    std::unique_ptr<UnlockScoutScreen> unlockScoutScreen;
    std::unique_ptr<LodgeRoom> currentLodgeRoom;
    std::unique_ptr<LodgeRoom> previousLodgeRoom;
    std::unique_ptr<Room> currentRoom;
    std::unique_ptr<Room> previousRoom;
    std::unique_ptr<LogoOverlay> logo;
    std::unique_ptr<GameHUD> hud;
    std::unique_ptr<StartingHUD> startingHUD;
    std::unique_ptr<LodgeHUD> lodgeHUD;
    std::unique_ptr<Slider> slider;

    // A press is open, begun at (touchX, touchY) in device pixels.
    bool isTouching = false;
    double touchX = 0;
    double touchY = 0;
    // Swipe distance in device pixels.
    double touchThreshold = 20;
    // Swipes are ignored (the lodge HUD's popups and decorate mode).
    bool preventSwiping = false;
    // The current room's draw order must be renewed at the end of this frame.
    bool shouldDepthSort = false;
    // A rewarded advert is showing.
    bool isWatchingAd = false;
    // A run room is live: from the first room's `roomReady` to the return to the yard.
    bool isPlaying = false;
    // A new location's tile sheets are loading between two rooms; the exit direction waits.
    bool isWaitingForTileset = false;
    double waitingDirX = 0;
    double waitingDirY = 0;
    platform::TimerId musicDelayTimer = 0;
    double musicDelayTimerAmount = 1200;
    platform::TimerId delayNotifyTimer = 0;
    double delayNotifyTimerSeconds = 30;
    // The run rooms' level-file ids with the run's difficulty, "roomID-difficulty"; none when unset.
    std::optional<std::string> previousRoomID;
    std::optional<std::string> currentRoomID;

    // ---- Set-up, frame and touch ----
    // Listeners, threshold, HUDs, slider, the first yard, the uncovering wipe and the logo.
    void setupScreen();
    // One unpaused frame.
    void updateScreen();
    // With the flag, listen for presses on the play layer; without, stop listening for presses and
    // releases.
    void setupTouchListeners(bool add = true);
    void setupTouchThreshold();
    // Whether a press may open a touch now.
    bool canMove() const;
    void touchScreen(platform::Event& event);
    // Tries to turn the open touch into a slide (forced: even below the threshold).
    void checkForSwiping(bool forced = false);
    void releaseScreen(platform::Event& event);
    // The slider stopped against a wall or on bubblegum without falling: the turn, then the sort.
    void finishSliderMove();

    // ---- Room chain and run flow ----
    void decideLeaveRoom(double dirx, double diry, bool forced = false);
    // The "midgame" tile sheets are ready.
    void newTilesetIsReady();
    void leaveRoom(double dirx, double diry);
    void setupNextRoom(double dirx, double diry);
    void setupMusicDelay();
    void musicDelayReady();
    void returnToStartingScreen(double dirx, double diry, bool fromLodge = false, bool dropLodgeRooms = false);
    void setupStartingRoom(bool fromLodge = false, bool init = false);
    void setupNextLodgeRoom(double dirx, double diry);
    void leaveLodgeRoom(double dirx, double diry = 0);
    void outOfTime();
    void playerDied();
    // The "die" tile sheets are ready.
    void readyToReturn();
    void triggerDiedTransition();
    void showStatueScreen();
    void showUnlockScoutScreen();
    void removePreviousRoom();
    void removeStartingScreen();
    void removePreviousLodgeRoom();
    void removeLogo();
    void removeStartingHUD();
    void removeLodgeHUD();
    void removeStatueScreen();
    void removeUnlockScoutScreen();
    void scheduleNotifyTimerDelay();
    void clearNotifyTimer();
    void notifyTimerReady();
    void destroy();

private:
    platform::ListenerId pressListener_ = 0;
    platform::ListenerId releaseListener_ = 0;
    void removeReleaseListener();
};

}  // namespace bunyard
