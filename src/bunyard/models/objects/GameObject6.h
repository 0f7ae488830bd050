#pragma once
// The corner bouncer with its closed corner at the top right; the behaviour is the top-left one's.

#include "bunyard/models/objects/GameObject5.h"

namespace bunyard {

class GameObject6 : public GameObject5 {
public:
    using GameObject5::GameObject5;

    void defineVars() override;
};

}  // namespace bunyard
