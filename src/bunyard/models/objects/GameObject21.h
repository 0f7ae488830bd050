#pragma once
// A bubblegum patch two tiles high (row type 21); see GameObject19.
#include "bunyard/models/objects/GameObject19.h"

namespace bunyard {

class GameObject21 : public GameObject19 {
public:
    using GameObject19::GameObject19;
    void defineVars() override;
};

}  // namespace bunyard
