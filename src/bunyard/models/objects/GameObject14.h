#pragma once
// The diamond block: lies flat until a mover (the slider or an enemy) has stood on its tile and
// left it, then rises into a wall for the rest of the room, with the room's shared toggle sound;
// the rise counts for the diamond badge when the slider was among the movers that stood on it.
// Active means raised, inactive lowered; it is lowered at creation and nothing lowers it again.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject14 : public GameObject {
public:
    using GameObject::GameObject;

    // Some mover has stood on the tile.
    bool sliderWasOver = false;
    // The slider has stood on the tile.
    bool triggeredByPlayer = false;
    // The clip frame of the raised block.
    double upFrame = 8;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // Watches the tile while lowered and rises once it is left.
    void updateObject() override;
    // The rise: the base step, then the tile is a wall at once and the toggle sound is queued.
    void activateObject() override;
    // Rising plays forward to `upFrame`; raised holds `upFrame`, lowered frame 1.
    void updateAnimation(bool initial = false) override;
    // `ytile` * 100 + `xtile` while lowered, else the default key.
    double getDepthPos() const override;
};

}  // namespace bunyard
