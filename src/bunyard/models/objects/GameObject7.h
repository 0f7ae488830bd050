#pragma once
// The corner bouncer with its closed corner at the bottom left; the behaviour is the top-left one's.
// Its key is the default plus 201, so that it is drawn over the movers of its row.

#include "bunyard/models/objects/GameObject5.h"

namespace bunyard {

class GameObject7 : public GameObject5 {
public:
    using GameObject5::GameObject5;

    void defineVars() override;
    double getDepthPos() const override;
};

}  // namespace bunyard
