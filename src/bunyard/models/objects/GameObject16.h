#pragma once
// The heart toggle block: a spade block that starts lowered, so the two kinds alternate turn by turn.

#include "bunyard/models/objects/GameObject15.h"

namespace bunyard {

class GameObject16 : public GameObject15 {
public:
    using GameObject15::GameObject15;

    void defineVars() override;
};

}  // namespace bunyard
