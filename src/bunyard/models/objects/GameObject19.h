#pragma once
// A bubblegum patch (row type 19, one tile). When the room starts it marks every tile it covers
// as sticky floor (code 1012, never solid), whatever the tile held; the slider and the sliding
// enemies then stop on those tiles by their own movement rules. The patch does nothing more.
// Its clip is anchored at the lower-left corner of the whole patch, held on its first frame.
//
// The larger patches (`GameObject20` 2x1, `GameObject21` 1x2, `GameObject22` 2x2) change only
// their size and clip; the row's tile is always the patch's top-left tile.
#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject19 : public GameObject {
public:
    using GameObject::GameObject;

    // Tiles covered to the right of and below the row's tile, that tile included.
    double tilingWidth = 1;
    double tilingHeight = 1;

    void defineVars() override;
    // The minimum difficulty; a patch reads no other parameter.
    void setupParams(const PieceParams& params) override;
    // Every covered tile inside the grid becomes sticky floor.
    void startInRoom() override;
    void updateObject() override;
    // Holds the first frame.
    void updateAnimation(bool initial = false) override;
    // Row × 50 + column, for every size.
    double getDepthPos() const override;

protected:
    // The constants of a patch of the size, with its clip anchored at its lower-left corner.
    void definePatch(double kind, const std::string& clip, double tilesWide, double tilesHigh);
};

}  // namespace bunyard
