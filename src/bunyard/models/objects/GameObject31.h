#pragma once
// The treasure chest (row type 31), a wall two tiles wide: the row's tile and the one to its
// right. The first stop of any mover (the slider or a sliding enemy) against either tile opens it
// and pays a prize: seven times in ten a random furniture piece, straight into the profile's
// inventory, else 10 coins of the run; a burst and the prize rise above it, and the profile is
// saved at once. It gives no points and counts for no badge; an open chest ignores every further
// stop. Its clip shows frame 1 closed and, once opened, plays on to its last frame.
#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject31 : public GameObject {
public:
    using GameObject::GameObject;

    bool isOpen = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // The minimum difficulty; the chest reads no other parameter.
    void setupParams(const PieceParams& params) override;
    // Walls on both tiles.
    void startInRoom() override;
    // A stop against either tile opens a closed chest, whoever the mover.
    void somethingHitTile(double tileX, double tileY, double dirx, double diry, bool byPlayer) override;
    void updateObject() override;
    // Closed: frame 1; open: one frame on, up to the last.
    void updateAnimation(bool initial = false) override;

protected:
    // The draw in [0, 1) that decides the prize: furniture above 0.3, else coins.
    virtual double drawPrize() const;

private:
    void openChest();
};

}  // namespace bunyard
