#pragma once
// The base of the play-field objects, `GameObject1` to `GameObject31` (gates, planks, spikes,
// bouncers, ramps, blocks, spinners, sticky floors, cannons and balls, club blocks and switch,
// the chest). An object stands on a tile in the room's holder, may write codes into the room's
// collision grid, is told every mover's stop and, for the turn-based kinds, takes a step after
// each finished slide.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class GameObject : public GameSprite {
public:
    GameObject(GameModule* game, Room* room, double xtile, double ytile, double id, double screenObjID,
               PieceParams extraParams, platform::DisplayContainer* container);
    ~GameObject() override;

    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    bool isActivated = false;
    bool isDeactivated = false;
    bool isActivating = false;
    bool isDeactivating = false;
    // A cannonball in this object's tile is tested against the four edge flags.
    bool stopsCannonball = false;
    bool stopCannonLeftEdge = false;
    bool stopCannonRightEdge = false;
    bool stopCannonTopEdge = false;
    bool stopCannonBottomEdge = false;

    // One frame of the object.
    virtual void updateObject() {}
    // A club switch was hit; only club blocks act on it.
    virtual void toggleClubBlocks() {}
    void destroy() override;

protected:
    // Centres the object on its tile and adds its clip, stopped on frame 1, to the container.
    void setupSprite() override;
};

}  // namespace bunyard
