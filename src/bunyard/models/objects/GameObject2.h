#pragma once
// The top and bottom entrance gate: the side gate's behaviour for entrances on the top or bottom
// edge. Parameters: element 0 as the side gate's; element 1 is 1 for the bottom gate, drawn in
// front of the sprites of its row, whose clip also moves 6 units down unless element 2 is 0.

#include "bunyard/models/objects/GameObject1.h"

namespace bunyard {

class GameObject2 : public GameObject1 {
public:
    using GameObject1::GameObject1;

    // Drawn in front of the sprites of its own row.
    bool isBottomGate = false;

    void defineVars() override;
    void setupParams(const PieceParams& params) override;
    // The side gate's key, plus 1000 for a bottom gate that is not resting down.
    double getDepthPos() const override;
};

}  // namespace bunyard
