#pragma once
// The base of the enemies, `Enemy1` to `Enemy8`. An enemy stands or slides in the room's holder;
// the slider meets it through its 24-unit box and either squishes it (`hurtEnemy`) or is hurt by
// it (`enemyHitSlider`, then the slider's own hurt).

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class Enemy : public GameSprite {
public:
    Enemy(GameModule* game, Room* room, double xtile, double ytile, double id, double screenObjID,
          PieceParams extraParams, platform::DisplayContainer* container);
    ~Enemy() override;

    std::string clipName;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    // One frame of the enemy.
    virtual void updateEnemy() {}
    // Whether an attacker moving (dirx, diry) can squish it.
    virtual bool canHurt(double dirx, double diry) const;
    // Squished or knocked out: logs, records the squish and its points when by the player, plays
    // "hitenemy.wav", ends a slide, and asks the room to remove it.
    virtual void hurtEnemy(double pushX = 0, double pushY = 0, bool byPlayer = false);
    // The enemy touched the slider: it stops and keeps updating through the hurt window.
    virtual void enemyHitSlider();
    // Enemies draw 200 above the base key.
    double getDepthPos() const override;
    void destroy() override;

protected:
    // Centres the enemy on its tile and adds its clip to the container.
    void setupSprite() override;
};

}  // namespace bunyard
