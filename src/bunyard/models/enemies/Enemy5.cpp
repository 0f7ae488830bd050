/*
 * Enemy4 with its turn reversed; rotateDir is set after the base call, which writes 1.
 */
#include "bunyard/models/enemies/Enemy5.h"

namespace bunyard {

void Enemy5::defineVars() {
    Enemy4::defineVars();
    type = 5;
    clipName = "enemy_bluecheese";
    rotateDir = -1;
}

}  // namespace bunyard
