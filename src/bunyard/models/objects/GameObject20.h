#pragma once
// A bubblegum patch two tiles wide (row type 20); see GameObject19.
#include "bunyard/models/objects/GameObject19.h"

namespace bunyard {

class GameObject20 : public GameObject19 {
public:
    using GameObject19::GameObject19;
    void defineVars() override;
};

}  // namespace bunyard
