/*
 * Marks a rectangle of tiles as sticky ground once, in startInRoom(), then just holds its picture.
 * definePatch() sets the size that the marking loop and the clip offset both use.
 */
#include "bunyard/models/objects/GameObject19.h"

#include "bunyard/data/LevelData.h"

namespace bunyard {

void GameObject19::definePatch(double kind, const std::string& clip, double tilesWide, double tilesHigh) {
    type = kind;
    clipName = clip;
    tilingWidth = tilesWide;
    tilingHeight = tilesHigh;
    spriteOffsetX = -18;
    // Puts the anchor on the lower edge of the last row: 18 for one row, 54 for two.
    spriteOffsetY = tilesHigh * 36 - 18;
}

void GameObject19::defineVars() { definePatch(19, "object_stickyfloor_1x1", 1, 1); }

void GameObject19::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject19::startInRoom() {
    LevelData* grid = getGrid();
    if (!grid) return;
    // A 2x2 patch at column 4, row 3 marks columns 4 and 5 in rows 3 and 4.
    for (int r = row(); r < row() + static_cast<int>(tilingHeight); ++r)
        for (int c = col(); c < col() + static_cast<int>(tilingWidth); ++c) grid->addStickyGround(c, r);
}

void GameObject19::updateObject() { updateAnimation(); }

void GameObject19::updateAnimation(bool) { showFrame(1); }

double GameObject19::getDepthPos() const { return ytile * 50 + xtile; }

}  // namespace bunyard
