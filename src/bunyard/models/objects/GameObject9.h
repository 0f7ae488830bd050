#pragma once
// The box bouncer: a springy block in the middle of a tile that sends every mover back the way it
// came. It writes no tile code and works by box overlap each frame: the slider is caught in the
// frame before its box would overlap the bouncer's 30-unit box, so its centre never enters the
// tile; an enemy once a tile-sized square around its centre overlaps it. Each bounce shows an
// impact on the struck face; the slider's first bounce off each box bouncer counts for the
// bouncer badge. It stops cannonballs at all four edges of its tile.
//
// Clip frames: 1 at rest; a bounce plays forward to the last frame and back to frame 1.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject9 : public GameObject {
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
    // Throws back the slider about to touch it and every enemy touching it; one sound a frame.
    void updateObject() override;
    void updateAnimation(bool initial = false) override;
};

}  // namespace bunyard
