#pragma once
// The base of the keyed one-shot animations of the play field (pickups, splats, impacts, smoke,
// the hurt burst, prizes): `Effect_` plus a key, made by the room's `addEffect` at a point in room
// units. Its clip is added, on frame 1, to the room's clip above the foreground art. By default an
// effect shows one frame per update and, after its last frame, asks the room to remove it.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class Effect : public GameSprite {
public:
    // Stores the position and id; the clip is made by `initSprite`.
    Effect(GameModule* game, Room* room, double x, double y, double id, PieceParams extraParams,
           platform::DisplayContainer* container);
    ~Effect() override;

    // The kind's library clip, set by `defineVars`.
    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    // One frame: the next frame of the clip; after the last, `removeEffect` with its own id.
    virtual void updateEffect();
    void destroy() override;

protected:
    // Makes the clip stopped on frame 1 at the position plus the alignment and clip offsets.
    void setupSprite() override;
};

}  // namespace bunyard
