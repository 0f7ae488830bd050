#pragma once
// The spike spinner (row type 18), a turn-based tile with two orientations. Solid left-right it is
// a wall to movers going horizontally and deadly to movers going vertically; solid top-bottom the
// other way round. A moving slider about to enter its tile along the deadly axis is hurt (no
// knock-back), and an enemy standing on its tile dies, without points. At every turn it swaps
// orientation: the tile code changes at once (1010 or 1011), the clip follows over the next
// frames, always turning the same way round, and the room plays one "toggle_blocks.wav" for all
// spinners that turned.
//
// Its clip shows frame 1 solid top-bottom, 2 to 8 turning, 9 solid left-right and 10 to the last
// turning back; it is anchored at the lower-left corner of its tile.
#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject18 : public GameObject {
public:
    using GameObject::GameObject;

    // Solid left-right (else solid top-bottom).
    bool isLeftRight = false;
    double leftRightFrame = 9;
    double upDownFrame = 1;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // The minimum difficulty, and p1: 0 starts it solid left-right; any other value, or none,
    // solid top-bottom.
    void setupParams(const PieceParams& params) override;
    // Writes its orientation's code.
    void startInRoom() override;
    // The turn: the other orientation, its code, the shared spinner sound.
    void startMove() override;
    // Animation, then the slider test, then the enemy test.
    void updateObject() override;
    // At placement the orientation's frame; afterwards one step of the wheel toward it.
    void updateAnimation(bool initial = false) override;

private:
    void writeTile();
    void testSlider();
    void testEnemies();
};

}  // namespace bunyard
