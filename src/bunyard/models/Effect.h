#pragma once
// The base of the keyed one-shot animations of the play field (pickups, splats, impacts, smoke,
// the hurt burst, prizes): `Effect_` plus a key, made only by the room's `addEffect` at a point in
// room units. An effect has no tile and no box and changes no game state: it only draws. Its clip
// is added, on frame 1 and stopped, to the room's clip above the foreground art, so it covers
// every piece; a later effect covers an earlier one.
//
// By default an effect shows one more frame per update of its room and, on the update after its
// last frame, asks the room to remove it: a clip of N frames is gone on its N-th update. The room
// updates its effects only while it is settled and play is unpaused, so a sliding or paused room
// holds every effect where it stands; an effect dies with its room.
//
// Set-up runs in two phases (see GameSprite): `defineVars` of the kind (key, clip, offsets), then
// `setupParams` with the parameter list and `placeEffect`.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class Effect : public GameSprite {
public:
    // Stores the point, the id, the room, the parameters and the container; the clip is made by
    // `initSprite`.
    Effect(GameModule* game, Room* room, double x, double y, double id, PieceParams extraParams,
           platform::DisplayContainer* container);
    ~Effect() override;

    // The kind's library clip, set by `defineVars`.
    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    // Reads the kind's parameters; the base reads none.
    virtual void setupParams(const PieceParams& params);
    // Makes the clip `clipName` (pointer input off), stopped on frame 1, on top of the container,
    // at the point plus the grid's alignment offsets plus the sprite offsets.
    virtual void placeEffect(double px, double py, platform::DisplayContainer* into);
    // The base tick: the next frame of the clip, or, on its last frame, `removeEffect` with its
    // own id. Nothing of the effect may be used after it removed itself.
    virtual void updateAnimation();
    // One update from the room: the base runs `updateAnimation`.
    virtual void updateEffect();
    // Column + 100000 × row; effects are never depth-sorted, so nothing reads it.
    double getDepthPos() const override;
    // Takes the clip off its parent, stops and drops it, then the sprite teardown.
    void destroy() override;

protected:
    // `setupParams`, then `placeEffect`.
    void setupSprite() override;
    // The constants every plain kind sets in `defineVars`.
    void defineKind(const std::string& key, const std::string& clip, double offsetX = 0, double offsetY = 0);
    // The grid's alignment offsets of the level manager (0 without one).
    double alignX() const;
    double alignY() const;
};

}  // namespace bunyard
