#pragma once
// The spike trap: a turn-based floor piece that raises or lowers its spikes at every turn. Raised
// or rising spikes hurt the slider, in place, and kill the enemies that spikes can hurt when they
// are on its tile; lowered spikes can be crossed, and the slider's first crossing of a lowered
// trap counts for the spikes badge. While raised the tile holds the raised-spikes code, a wall to
// the enemies that spikes cannot hurt. Active means raised, inactive lowered; a row without p1
// leaves the trap in neither state.
//
// Clip frames: 1 lowered, the last raised; raising plays forward, lowering backward.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject4 : public GameObject {
public:
    using GameObject::GameObject;

    // The spikes badge was counted for this trap.
    bool didRecordForChallenge = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // p1: 1 starts raised, any other value lowered; without p1 neither.
    void setupParams(const PieceParams& params) override;
    // A trap raised at the start writes the raised-spikes code.
    void startInRoom() override;
    // The turn: the spike check, then a flip, its code at once and the room's shared spike sound.
    void startMove() override;
    // The spike check, then the animation.
    void updateObject() override;
    void updateAnimation(bool initial = false) override;
    // Raised or rising: hurts the slider and the spike-hurt enemies on the tile; otherwise counts
    // the slider's first crossing.
    void checkSpikes();
    // `ytile` * 100 + `xtile` while resting lowered, else the default key.
    double getDepthPos() const override;
};

}  // namespace bunyard
