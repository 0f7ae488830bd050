#pragma once
// The four-way cannon (row type 26): fires left, right, down and up at each volley. It needs no
// direction (its p1 only holds the place of the period and counter). Its clip has one group,
// frames 1 to 4. See GameObject24.
#include "bunyard/models/objects/GameObject24.h"

namespace bunyard {

class GameObject26 : public GameObject24 {
public:
    using GameObject24::GameObject24;
    void defineVars() override;
    void shootCannon() override;

protected:
    // Reads nothing; the cannon is always aimed.
    bool readDirection(const std::optional<double>& p1) override;
    int groupFirstFrame() const override { return 1; }
};

}  // namespace bunyard
