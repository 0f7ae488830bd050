#pragma once
// The one-way ramp that blocks movers going right; the behaviour is the left ramp's.

#include "bunyard/models/objects/GameObject10.h"

namespace bunyard {

class GameObject11 : public GameObject10 {
public:
    using GameObject10::GameObject10;

    void defineVars() override;
};

}  // namespace bunyard
