#pragma once
// The base of the play-field objects, `GameObject1` to `GameObject31` (gates, planks, spikes,
// bouncers, ramps, blocks, spinners, sticky floors, cannons and balls, club blocks and switch,
// the chest). An object stands on a tile in the room's holder, may write codes into the room's
// collision grid, is told every mover's stop and, for the turn-based kinds, takes a step after
// each finished slide.
//
// Set-up runs in two phases, as for every sprite: the constructor stores the arguments, then
// `initSprite` runs the kind's `defineVars` (clip name, box, offsets, starting flags), then
// `setupParams` with the parameter list, then `placeObject` (centre on the tile, clip made and
// placed, `updateAnimation(true)`), each with the kind's overrides in force.
//
// Many kinds rest in one of two states and animate between them. The four activation flags hold
// that machine: `activateObject` starts the move toward the active state and
// `finishActivatingObject` ends it; `deactivateObject` and `finishDeactivatingObject` do the same
// toward the inactive state. What the states mean (a gate raised, planks intact, spikes up, a
// block raised) belongs to the kind; a kind with neither flag set rests in neither state.

#include <cstddef>
#include <optional>
#include <string>

#include "bunyard/models/GameSprite.h"

namespace platform {
class DisplayContainer;
}

namespace bunyard {

class ChallengeManager;
class Enemy;
class GameScreen;
class LevelData;
class Slider;
class SoundManager;

class GameObject : public GameSprite {
public:
    GameObject(GameModule* game, Room* room, double xtile, double ytile, double id, double screenObjID,
               PieceParams extraParams, platform::DisplayContainer* container);
    ~GameObject() override;

    // The kind's clip in the art library; set by `defineVars`.
    std::string clipName;
    // The parameter list the object was made with (element 0 of a level row's list is its
    // minimum difficulty; p1 to p4 follow).
    PieceParams extraParams;
    // The container the clip was added to (the room's holder).
    platform::DisplayContainer* container = nullptr;

    // Resting in the active state, resting in the inactive state, moving toward either.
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

    // Reads the parameter list; the base reads nothing.
    virtual void setupParams(const PieceParams& params);
    // Centres the object on the tile, makes its clip in the container, places the clip at the
    // alignment offsets plus the centre plus the sprite offsets and shows the first state
    // (`updateAnimation(true)`).
    virtual void placeObject(double xtile, double ytile, platform::DisplayContainer* container);
    // Makes the clip `clipName` with pointer input off, adds it to the container, stopped on frame 1.
    virtual void createSprite(platform::DisplayContainer* container);
    // Steps or holds the clip for the current state; `initial` only for the call at placement.
    virtual void updateAnimation(bool initial = false);
    // One frame of the object.
    virtual void updateObject();
    // Starts the move toward the active state.
    virtual void activateObject();
    // Starts the move toward the inactive state.
    virtual void deactivateObject();
    // The move toward the active state has ended: rests active, then `updateAnimation`.
    virtual void finishActivatingObject();
    // The move toward the inactive state has ended: rests inactive, then `updateAnimation`.
    virtual void finishDeactivatingObject();
    // A club switch was hit; only club blocks act on it.
    virtual void toggleClubBlocks();
    // Takes the clip out of its container, stops and drops it, then the sprite teardown.
    void destroy() override;
    void appendState(std::vector<double>& out) const override;

    // Element `index` of a parameter list, or none when the list is absent or too short.
    static std::optional<double> paramAt(const PieceParams& params, size_t index);

protected:
    // `setupParams` with the stored list, then `placeObject` on the stored tile.
    void setupSprite() override;

    // What the kinds reach through the hub; each may be none.
    GameScreen* getScreen() const;
    // The play screen's slider.
    Slider* getSlider() const;
    // The room's level record with its live collision grid.
    LevelData* getGrid() const;
    SoundManager* getSoundManager() const;
    ChallengeManager* getChallengeManager() const;
    // Plays a library sound once (through the cached instance of its name).
    void playCachedSound(const std::string& name, double volume = 1) const;
    // Asks the play screen to depth-sort the current room at the end of this frame.
    void requestDepthSort() const;

    // Whether a sprite's tile is this object's tile.
    bool isOnMyTile(const GameSprite& sprite) const;
    // Whether the play screen's slider has this object's tile as its tile.
    bool sliderIsOnMyTile() const;
    // The first enemy of the room, last to first, whose tile is this object's tile; none if none.
    Enemy* enemyOnMyTile() const;
    // Whether the slider or an enemy stands on this object's tile; sets `bySlider` when the slider does.
    bool isTileOccupied(bool& bySlider) const;
    // The object's tile as grid indexes.
    int col() const { return static_cast<int>(xtile); }
    int row() const { return static_cast<int>(ytile); }
    // The clip's current and last frame (1 without a clip) and a stopped go-to.
    int clipFrame() const;
    int clipLastFrame() const;
    void showFrame(int frame);
    // One frame of a run forward to the clip's last frame, then back to frame 1 (a bounce, a
    // press): `returning` is set at the last frame, `running` cleared on reaching frame 1 again.
    void stepThereAndBack(bool& running, bool& returning);
};

}  // namespace bunyard
