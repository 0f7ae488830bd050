#pragma once
// The cracker block: a breakable wall. Any mover's stop against it hits it: the first hit cracks
// it, the second breaks it and gives its tile back (a pit where it stood over one). Breaking one
// by the slider counts for the cracker badge. A broken block stays in the room, hidden and inert.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject17 : public GameObject {
public:
    using GameObject::GameObject;

    // Hit once: shows cracks.
    bool isCracking = false;
    // Hit twice: its tile is free and its clip hidden.
    bool isBroken = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // Sets its breakable wall.
    void startInRoom() override;
    // A stop against its own tile while not broken: the effect and the sound, then a crack or the break.
    void somethingHitTile(double x, double y, double dirx, double diry, bool byPlayer) override;
    void updateObject() override;
    // Frame 2 cracked, frame 1 whole; nothing once broken.
    void updateAnimation(bool initial = false) override;
};

}  // namespace bunyard
