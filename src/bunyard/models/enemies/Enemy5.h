#pragma once
// The blue cheese ramekin (enemy type 5): the ranch ramekin turning counter-clockwise after each
// wall stop (right, up, left, down). A room mirrored on exactly one axis swaps the two kinds, so
// a mirrored ramekin runs round the other way.

#include "bunyard/models/enemies/Enemy4.h"

namespace bunyard {

class Enemy5 : public Enemy4 {
public:
    using Enemy4::Enemy4;

    void defineVars() override;
};

}  // namespace bunyard
