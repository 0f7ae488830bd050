#pragma once
// Wooden planks over a gap: floor while intact. Once a mover (the slider or an enemy) has stood
// on their tile and left it, they collapse into a pit for the rest of the room, with one of the
// room's four plank sounds in turn; the collapse counts for the planks badge when the slider was
// among the movers that stood on them. Active means intact, inactive collapsed.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject3 : public GameObject {
public:
    using GameObject::GameObject;

    // Some mover has stood on the tile.
    bool sliderWasOver = false;
    // The slider has stood on the tile.
    bool wasTriggeredByPlayer = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // Intact planks make their tile ground, whatever the level grid held there.
    void startInRoom() override;
    // Watches the tile while intact and collapses once it is left.
    void updateObject() override;
    // The collapse: a plank sound, the base step, and the tile becomes a pit at once.
    void deactivateObject() override;
    // Collapsing plays forward one frame a frame; intact holds frame 1, collapsed the last.
    void updateAnimation(bool initial = false) override;
    // Always `ytile` * 100 + `xtile`: drawn under the sprites of the rows below.
    double getDepthPos() const override;
};

}  // namespace bunyard
