#pragma once
// A bubblegum patch two tiles wide and two high (row type 22); see GameObject19.
#include "bunyard/models/objects/GameObject19.h"

namespace bunyard {

class GameObject22 : public GameObject19 {
public:
    using GameObject19::GameObject19;
    void defineVars() override;
};

}  // namespace bunyard
