#pragma once
// The two-way rotating cannon (row type 28): a double cannon that swaps its axis after each
// volley, horizontal to vertical and back. See GameObject25.
#include "bunyard/models/objects/GameObject25.h"

namespace bunyard {

class GameObject28 : public GameObject25 {
public:
    using GameObject25::GameObject25;
    void defineVars() override;
    // The double cannon's volley, then the other axis.
    void shootCannon() override;
};

}  // namespace bunyard
