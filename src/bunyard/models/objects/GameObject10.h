#pragma once
// The one-way ramp that blocks movers going left, and the base of the other three ramps: a flap
// door on a tile that movers may cross in three directions but that stops movers entering it the
// fourth way, as a wall does. It writes its one-way tile code when the room starts, flaps open
// while a mover's box overlaps its tile, plays a sound each time a mover comes onto it, and counts
// the slider's first use for the ramp badge.
//
// Clip frames: 1 shut; higher frames open the flap, up to the last frame.

#include <optional>

#include "bunyard/models/GameObject.h"
#include "platform/Geometry.h"

namespace bunyard {

class GameObject10 : public GameObject {
public:
    using GameObject::GameObject;

    // The direction code handed to the grid: the way through which movers are let in.
    double solidDir = 1;
    // A mover was on the ramp in the last frame.
    bool sliderIsOver = false;
    // The ramp's tile as a rectangle in room units, made at the end of placement.
    std::optional<platform::Rect> checkRect;
    // The slider's use has counted for the badge.
    bool didRecordForChallenge = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // The base placement, a log line, then the tile's rectangle.
    void placeObject(double xtile, double ytile, platform::DisplayContainer* container) override;
    // Writes the one-way code.
    void startInRoom() override;
    // Tests the slider's box, then the enemies' boxes, against the tile.
    void updateObject() override;
    // Opens two frames a frame while used, closes one a frame while free.
    void updateAnimation(bool initial = false) override;
    // The default key less 300: under the sprites that cross it.
    double getDepthPos() const override;
    void destroy() override;
};

}  // namespace bunyard
