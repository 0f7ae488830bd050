#pragma once
// The corner bouncer with its closed corner at the top left, and the base of the other three: a
// diagonal bumper filling one tile. A mover that enters through one of the two open sides is
// turned by 90 degrees and sent out through the other; one that comes against a closed side stops
// as at a wall (the corner's tile code, written at placement, sees to that). The slider is turned
// just before its centre would enter the tile, an enemy once its centre is in the tile. The
// slider's first turn by each bouncer counts for the bouncer badge.
//
// The corner (`dirx`, `diry`) points from the closed corner into the tile: (1, 1) for the top
// left. A mover going against the corner's `dirx` leaves along (0, `diry`); one going against its
// `diry` leaves along (`dirx`, 0).
//
// Clip frames: 1 at rest; a bounce plays forward to the last frame and back to frame 1.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject5 : public GameObject {
public:
    using GameObject::GameObject;

    // The bounce animation runs; it has reached its last frame and runs back.
    bool isBouncing = false;
    bool didFinishBounce = false;
    // The bouncer badge was counted for this bouncer.
    bool didRecordForChallenge = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // The base placement, then the corner's tile code and the cannonball edges of its closed corner.
    void placeObject(double xtile, double ytile, platform::DisplayContainer* container) override;
    // Turns the slider about to enter the tile and every enemy in it; one sound and one bounce a frame.
    void updateObject() override;
    void updateAnimation(bool initial = false) override;
    // The default key less 5, so that a mover in the tile is drawn over the bumper.
    double getDepthPos() const override;

protected:
    // Starts the bounce animation (a running one goes on from its frame), sorts and sounds.
    void startBounce();
};

}  // namespace bunyard
