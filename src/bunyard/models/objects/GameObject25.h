#pragma once
// The double cannon (row type 25): fires both ways along one axis at each volley, right then left
// (p1 0) or down then up (any other p1), with one pose, one shake and one sound. Its clip has the
// horizontal group at frames 1 to 4 and the vertical one at 5 to 8. See GameObject24.
#include "bunyard/models/objects/GameObject24.h"

namespace bunyard {

class GameObject25 : public GameObject24 {
public:
    using GameObject24::GameObject24;
    void defineVars() override;
    void shootCannon() override;

protected:
    // p1 0: horizontal, (1, 0); any other value: vertical, (0, 1).
    bool readDirection(const std::optional<double>& p1) override;
    int groupFirstFrame() const override;
};

}  // namespace bunyard
