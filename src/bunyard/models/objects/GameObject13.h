#pragma once
// The one-way ramp that blocks movers going up; the behaviour is the left ramp's.

#include "bunyard/models/objects/GameObject10.h"

namespace bunyard {

class GameObject13 : public GameObject10 {
public:
    using GameObject10::GameObject10;

    void defineVars() override;
};

}  // namespace bunyard
