#pragma once
// The single cannon (row type 24), the base of every cannon: a wall on its tile from its
// placement that fires cannonballs (`GameObject23`) on its own frame counter, independent of
// turns: the first shot after (p2 − p3) frames of room updates, then every p2 frames. Each volley
// shows the shot pose for 5 frames, shakes the room and plays "shoot_cannon.wav". Once the slider
// has been hurt in the room, its cannons fire no more.
//
// Row parameters: p1 the direction code (1 right, −1 left, 2 down, −2 up), p2 the period (60),
// p3 the counter's start (0). A cannon whose row lacks a direction it can read stays a wall that
// never fires.
//
// Its clip holds one group of four frames per direction (left 1, right 5, up 9, down 13): from
// the group's first frame b it ramps to its resting pose b + 2; b + 3 is the shot pose. It is
// anchored at the lower-left corner of its tile.
#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject24 : public GameObject {
public:
    using GameObject::GameObject;

    // The period of a row without one, or with one below a frame.
    static constexpr double DEFAULT_PERIOD = 60;

    double shotTimer = 0;
    double shotTimerMax = DEFAULT_PERIOD;
    bool isShooting = false;
    double shootAnimTimer = 0;
    double shootAnimTimerMax = 5;
    // The cannon has a direction to fire in.
    bool isAimed = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // The minimum difficulty, the direction (`readDirection`), the period and the counter's start.
    void setupParams(const PieceParams& params) override;
    // The base placement, then the wall on its tile.
    void placeObject(double xtile, double ytile, platform::DisplayContainer* container) override;
    // The shot pose's count, the shot counter and its volley, then the animation step.
    void updateObject() override;
    // One volley: its balls in order, then the pose, the shake and the sound.
    virtual void shootCannon();
    // At placement the first frame of the direction's group; afterwards one step toward its rest.
    void updateAnimation(bool initial = false) override;

protected:
    // The constants of a cannon kind.
    void defineCannon(double kind, const std::string& clip);
    // Sets the firing direction from p1; answers whether p1 gave one.
    virtual bool readDirection(const std::optional<double>& p1);
    // The first frame of the current direction's group.
    virtual int groupFirstFrame() const;
    // A ball flying (bdx, bdy) from the cannon's muzzle on that side.
    void fireBall(double bdx, double bdy);
    // The pose, the shake and the sound that end every volley.
    void finishVolley();
};

}  // namespace bunyard
