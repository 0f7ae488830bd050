#pragma once
// The starting yard between runs: a room on the yard's fixed record where the slider stands, from
// which it leaves to the right into a run or to the left into the lodge.
//
// This is the bare yard: the yard's grid, its art and its two exits, enough for the play screen to
// start runs and return to it. The yard's scenery, statue, gift, advert spot, hints and returning
// blocks beyond the two walls of `addCollisionForReturning` come with the yard itself, which
// replaces this class keeping its public surface.

#include <memory>

#include "bunyard/models/Room.h"
#include "platform/Events.h"

namespace bunyard {

class StartingScreen : public Room {
public:
    // Stores the flags; `setupRoom` builds the yard.
    StartingScreen(GameModule* game, std::unique_ptr<LevelData> none, bool fromLodge, bool init);
    ~StartingScreen() override;

    // Entered from the lodge; the first yard of the app.
    bool fromLodge = false;
    bool init = false;
    // A rewarded advert was asked for and has not finished.
    bool isWatchingAd = false;

    void setupRoom() override;
    void attachRoom(double dirx, double diry) override;
    void leaveRoom(double dirx, double diry) override;
    void updateRoom() override;
    void roomReady() override;
    void sliderLeftRoom() override;
    void notifyHittingTile(double xtile, double ytile, double dirx, double diry, bool byPlayer) override;
    void depthSort() override;
    void destroy() override;

    // Walls for the slider's return after the tally: from the left clears (4, 7) and walls (6, 7);
    // otherwise walls (4, 7) and clears (6, 7).
    void addCollisionForReturning(bool fromLeft);
    // True while the gift is being handed over; presses are refused meanwhile.
    bool isWaitingForGift() const { return false; }
    // The advert failed or was abandoned; nothing while no advert was asked for.
    void adFailed(platform::Event* event = nullptr);
};

}  // namespace bunyard
