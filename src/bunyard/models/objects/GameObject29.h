#pragma once
// The club block: a toggle block that ignores turns and toggles only when a club switch is hit
// (the room's `toggleClubBlocks`). p1 of 1 starts it raised, any other p1 lowered, none raised.
// A rise refused because the slider stands on, or is about to stop on, the tile (or an enemy
// stands on it) waits: the block rises as soon as the tile is free, unless the next toggle, a
// lowering, comes first.

#include "bunyard/models/objects/GameObject15.h"

namespace bunyard {

class GameObject29 : public GameObject15 {
public:
    using GameObject15::GameObject15;

    // A refused rise waits for the tile to be free.
    bool risePending = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    void activateObject() override;
    void deactivateObject() override;
    // The waiting rise once the tile is free, then the animation.
    void updateObject() override;
    // A switch was hit: the toggle.
    void toggleClubBlocks() override;
};

}  // namespace bunyard
