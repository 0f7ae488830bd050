#pragma once
// The club switch: a wall that, when any mover stops against it, toggles every club block of the
// room and plays its press. Its idle frames 1 and 2 blink every 6 frames; a press jumps to frame
// 5, runs to the last frame and back to frame 1. The slider's first hit counts for the switch
// badge, once per switch.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject30 : public GameObject {
public:
    using GameObject::GameObject;

    // The press runs; it has reached its last frame and runs back.
    bool isBouncing = false;
    bool didFinishBounce = false;
    // Frames counted for the idle blink, its period and the idle frame shown (1 or 2).
    double blinkCounter = 0;
    double blinkCounterMax = 6;
    double idleFrame = 1;
    // This switch has counted for the badge.
    bool didRecordForChallenge = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // Sets its wall.
    void startInRoom() override;
    // A stop against its own tile: every club block toggles, the press starts, the sound plays
    // and the slider's first hit counts for the badge.
    void somethingHitTile(double x, double y, double dirx, double diry, bool byPlayer) override;
    // The blink count, then the animation.
    void updateObject() override;
    void updateAnimation(bool initial = false) override;
};

}  // namespace bunyard
