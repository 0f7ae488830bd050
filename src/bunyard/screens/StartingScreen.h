#pragma once
// The starting yard, the room where the slider stands between runs. It is a room on a fixed
// record (no level row, no pieces, no countdown) with three features whose walls it switches on
// and off from the profile when it is built:
//   - the statue at the top (tile (5,2)): closed until the coins cover its cost, then (5,6) opens
//     the way up to it, and bumping it starts the statue's prize screen;
//   - the gift spot at the bottom (tile (5,10)): open while a free gift is due (or an advert is
//     offered), else walled off at (5,8); bumping its figure starts the gift or the advert;
//   - the lodge house on the left: shut on the very first yard of a profile that never scored
//     (a one-way wall at (1,7)), else open, so that sliding out to the left enters the lodge.
// Sliding out past any edge right of the middle (x above 160) starts a run. After a run the
// slider waits off the right edge at (12, 7) and is sent back in after the tally; a returning
// block at (4, 7) stops it on the start tile (5, 7) and is cleared by the bump.
//
// Clips are placed at the grid's alignment offsets, lifted by the data manager's house offset.
// The yard's clip holds, bottom to top: the background picture, the statue's eyes, its coin sign,
// the gift timer sign, the back fence, the sprite holder (hints below the slider), the front
// fence, the spot's figure, the foreground picture and the swipe hint.

#include <memory>

#include "bunyard/models/Room.h"
#include "bunyard/utils/FrameCue.h"
#include "platform/Events.h"

namespace bunyard {

class StartingScreen : public Room {
public:
    // Stores the flags; whoever made the yard then calls `setupRoom`, which builds it. The record
    // passed is always none: the yard makes its own.
    StartingScreen(GameModule* game, std::unique_ptr<LevelData> none, bool fromLodge = false, bool init = false);
    ~StartingScreen() override;

    // Entered from the lodge (stored; it changes nothing in the yard).
    bool fromLodge = false;
    // The yard made when the play screen starts; it alone switches the first-start rules.
    bool init = false;
    // The statue is closed (not affordable); the gift spot is closed; the lodge house is shut.
    bool shouldBlockStatue = true;
    bool shouldBlockTV = true;
    bool shouldBlockHouse = false;
    // The open spot shows the gift figure (else the advert figure).
    bool isUsingGifty = false;

    platform::ClipPtr leftEye;
    platform::ClipPtr rightEye;
    platform::ClipPtr coinTally;
    platform::ClipPtr giftTimer;
    platform::ClipPtr backFence;
    platform::ClipPtr frontFence;
    // The open spot's figure: the gift figure or the advert figure.
    platform::ClipPtr addie;
    // The swipe hint and the settled frames before it shows.
    platform::ClipPtr trainingClip;
    double trainingDelay = 0;
    double trainingDelayMax = 50;
    platform::ClipPtr lodgeTrainingClip;
    bool isShowingLodgeTraining = false;
    platform::ClipPtr shrineTrainingClip;
    platform::ClipPtr prizeTrainingClip;
    platform::ClipPtr adTrainingClip;

    // ---- Gift and advert state ----
    // The gift's reveal runs; the play screen starts no swipe meanwhile. Frames since it began,
    // and the frame on which the gift ends.
    bool isWaitingForGift = false;
    // The prize of the reveal under way: given once, when the figure has reached frame 24.
    FrameCue giftPrizeCue{24};
    double waitingForGiftTimer = 0;
    double waitingForGiftTimerMax = 65;
    // The spot's figure is to leave downward: it waits a few frames, then falls ever faster.
    bool isAddieLeaving = false;
    double addieLeaveDelay = 0;
    double addieLeaveDelayMax = 20;
    double addieLeaveSpeed = 6;
    double addieLeaveSpeedStart = 6;
    double addieLeaveSpeedAccel = 2;
    double addieLeaveSpeedMax = 25;
    // The slider has bumped (5,6) on its way back up, so the spot's figure may leave.
    bool canAddieStartLeaving = false;
    // A rewarded advert was asked for and its outcome has not been handled.
    bool isWatchingAd = false;
    // The music's mute state before the advert.
    bool wasMusicMuted = false;

    // ---- Overrides of the room ----
    void setupRoom() override;
    void attachRoom(double dirx, double diry) override;
    // The base slide-out, then the location's music unless the slider went into the lodge.
    void leaveRoom(double dirx, double diry) override;
    void updateRoom() override;
    void roomReady() override;
    // The yard's exits: a run to the right of the middle, the lodge to the left of it.
    void sliderLeftRoom() override;
    // The yard's bump table: the statue, the gift spot, the way back up and the returning blocks.
    void notifyHittingTile(double xtile, double ytile, double dirx, double diry, bool byPlayer) override;
    void depthSort() override;
    void destroy() override;

    // ---- The yard's own operations ----
    // Prepares the yard for a slider sliding in along row 7: from the left clears (4, 7) and
    // walls (6, 7); otherwise walls (4, 7) and clears (6, 7).
    void addCollisionForReturning(bool fromLeft = false);
    // While the statue is closed, shows the coins still needed for a coin count.
    void updateCoins(double coins);
    // Refreshes the coin sign and opens the statue once the coins cover its cost; `removeBlock`
    // also opens the way up at (5,6) (else the next bump of (5,6) does).
    void checkForStatue(bool removeBlock = true);
    // The statue wipe has covered the screen: the statue screen replaces the yard.
    void triggerShowStatue();
    // Adds the lodge hint or the statue hint, once, when due.
    void checkForLodgeTraining();
    void checkForShrineTraining();
    // The gift figure was bumped: its reveal starts; the prize comes once the figure has reached
    // its frame 24, whether or not a paused game saw that frame.
    void triggerShowGift();
    // 65 frames after the reveal began: the prize if it has not come yet, then the slider goes
    // back up, the profile is stamped and saved and the next gift's reminder is asked for.
    void giftFinished();
    // The gift's prize: furniture or coins by the profile's last gift type, shown above the figure.
    void giveGiftPrize();
    // The advert figure was bumped: an advert is asked for, or fails at once when none can show.
    void triggerShowAd();
    // The advert was watched to the end: coins, and the slider goes back up.
    void adFinished(platform::Event* event = nullptr);
    // An advert failed or was abandoned: no reward, the slider goes back up. Nothing while no
    // advert was asked for.
    void adFailed(platform::Event* event = nullptr);

private:
    platform::ListenerId adFinishListener_ = 0;
    platform::ListenerId adFailListener_ = 0;

    // A new library clip placed at (x, y) of the yard's layout.
    platform::ClipPtr makeYardClip(const std::string& name, double x, double y, bool takesPointer = true) const;
    // Puts a hint into the sprite holder, beneath everything there.
    void addHint(const platform::ClipPtr& hint);
    // A bump of the spot's figure: the gift or the advert.
    void triggerGiftSpot();
    // The frame steps of the gift: the prize on frame 24, the gift's end, the figure leaving.
    void updateGift();
    // The figure leaves once the returning slider has bumped (5,6).
    void startAddieLeaving();
    // Sends the slider back up. An advert's outcome may come inside the bump of the figure, while
    // the slider is still finishing its slide: the slide up then starts on the next frame.
    void sendSliderUp();
    bool pendingSlideUp_ = false;
    // Portrait orientation back after an advert, and the layout redone.
    void restoreAfterAd();
};

}  // namespace bunyard
