#pragma once
// The cannonball (kind 23), the shot of the cannons; never a level row. It flies straight,
// speeding up from 6 by 2 a frame to 18, and splashes ("SplatCannonball", "cannon_splash.wav")
// when its front meets a wall, when its box meets the slider, an enemy that withstands it and
// stops balls, or when it is inside the tile of an object that stops balls at one of its edges.
// It hurts the slider, with a knock-back its way, and kills the enemies it passes that can be
// hurt from its direction, flying on; it gives no points, counts for no badge and names no tile
// to the room. Its clip is held still, centred on the ball.
#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject23 : public GameObject {
public:
    using GameObject::GameObject;

    // Where the cannon put the ball, in room units.
    double useX = 0;
    double useY = 0;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // [dirx, diry, start x, start y].
    void setupParams(const PieceParams& params) override;
    // The centre at the start point, its tile, the clip there.
    void placeObject(double xtile, double ytile, platform::DisplayContainer* container) override;
    void updateObject() override;
    // One step of flight; removes the ball when it splashes, after which nothing of it may run.
    void moveBullet();
    void updateAnimation(bool initial = false) override;

private:
    // The front of the ball after a step of the current speed.
    platform::Point leadPoint() const;
    bool hitsWall(const platform::Point& lead);
    bool hitsSlider(const platform::Rect& box);
    bool hitsEnemies(const platform::Rect& box);
    bool stoppedByObjects() const;
    void splash();
    void updateSpritePosition();
};

}  // namespace bunyard
