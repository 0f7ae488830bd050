#pragma once
// The club block: a toggle block that ignores turns and toggles only when a club switch is hit
// (the room's `toggleClubBlocks`). p1 of 1 starts it raised, any other p1 lowered, none raised.

#include "bunyard/models/objects/GameObject15.h"

namespace bunyard {

class GameObject29 : public GameObject15 {
public:
    using GameObject15::GameObject15;

    void defineVars() override;
    void setupParams(const PieceParams& params) override;
    // A switch was hit: the toggle.
    void toggleClubBlocks() override;
};

}  // namespace bunyard
