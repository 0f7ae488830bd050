#pragma once
// The spade toggle block, and the base of the heart and club blocks: a block that rises into a
// wall and lowers into floor. A spade block is turn-based and toggles at every turn, starting
// raised. A rise is refused while the slider stands on or is about to be on the block's tile or
// an enemy stands on it; the block then stays down, yet keeps its rhythm (every toggle flips
// `shouldActivateNext`). The wall follows the toggles, not the animation: it is set when a rise is
// accepted and removed when a lowering starts. Active means raised, inactive lowered.
//
// Clip frames: 1 lowered, 2 to 7 rising, 8 raised, 9 to the last lowering.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject15 : public GameObject {
public:
    using GameObject::GameObject;

    // The clip frame of the raised block.
    double upFrame = 8;
    // The next toggle is a rise: set after construction to the lowered state, flipped by every toggle.
    bool shouldActivateNext = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // A raised block sets its wall.
    void startInRoom() override;
    // The toggle: a rise or a lowering, the room's shared toggle sound and a depth sort.
    void startMove() override;
    // The rise, unless something is on the tile; the wall at once.
    void activateObject() override;
    // The lowering, unless already lowered; the wall removed at once.
    void deactivateObject() override;
    void updateObject() override;
    void updateAnimation(bool initial = false) override;
    // `ytile` * 100 + `xtile` while lowered, else the default key.
    double getDepthPos() const override;

protected:
    void setupSprite() override;
    // Whether the block must stay down now: the slider stands on its tile or is about to be on it
    // (its centre, or its centre after its next step, lies in the tile), or an enemy stands on it.
    bool isHeldDown() const;
};

}  // namespace bunyard
