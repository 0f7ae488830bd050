#pragma once
// The rotating cannon (row type 27): a single cannon that turns a quarter after each volley,
// clockwise on screen (right, down, left, up) when p4 is 1 or absent, counter-clockwise for any
// other p4. The turn comes before the frame's animation step, so the shot pose shows the new
// direction. See GameObject24.
#include "bunyard/models/objects/GameObject24.h"

namespace bunyard {

class GameObject27 : public GameObject24 {
public:
    using GameObject24::GameObject24;

    double rotationDir = 1;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // As the single cannon, and p4 into `rotationDir`.
    void setupParams(const PieceParams& params) override;
    // The single cannon's volley, then the turn.
    void shootCannon() override;
};

}  // namespace bunyard
