#pragma once
// The base of the enemies, `Enemy1` to `Enemy8`. An enemy stands or slides in the room's holder:
// its art is the shared container clip `enemy_model` (which carries the motion every kind shares:
// "stand", "staticstand", the four hit squashes and the two falls) with the kind's skin clip in
// the container's child `inside`. The slider meets it through its box and either squishes it
// (`hurtEnemy`) or is hurt by it (`enemyHitSlider`, then the slider's own hurt); traps, bouncers,
// cannonballs and pucks push, turn, hurt and kill it through the same hooks.
//
// The sliding kinds share the enemy slide step (`moveEnemy`), the slider's tile rules: speed up
// by `accel` to `maxSpeed`, look half a tile beyond the next position, stop centred before a wall
// or on bubblegum (telling the room which tile was bumped, as the slider does), fall into pits,
// and leave through open edges of the room. Enemies are not turn-based: each kind moves on its own
// frame timers.
//
// An enemy is destroyed only by its room; it asks the room to remove it when it is killed, has
// fallen or has left the screen. A removed enemy's `room` is none from then on, which is how a
// step that may have removed it knows to stop.

#include <string>

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class LevelData;

class Enemy : public GameSprite {
public:
    Enemy(GameModule* game, Room* room, double xtile, double ytile, double id, double screenObjID,
          PieceParams extraParams, platform::DisplayContainer* container);
    ~Enemy() override;

    // Half a tile: how far the slide step looks past the next position, and how far past the
    // visible edge a centre must be to count as off the screen.
    static constexpr double HALF_TILE = 18;

    // Art-library name of the kind's skin clip.
    std::string clipName;
    // The kind's skin, inside the container `clip`.
    platform::ClipPtr skinClip;
    PieceParams extraParams;
    platform::DisplayContainer* container = nullptr;

    // The container plays "stand" at placement and at each slide start, and the hit labels at stops.
    bool doesSquash = false;
    // Frames since the current fall began, and the frames of a fall before the enemy goes.
    double fallTimer = 0;
    double fallTimerMax = 24;
    // Container label played when the enemy drops into a pit.
    std::string fallType = "fall";
    // A corner bouncer that sends it horizontally (vertically) also turns its facing.
    bool canFaceX = false;
    bool canFaceY = false;
    // Resting frames counted by the kinds that slide on their own, and the count that starts a slide.
    double enemyTimer = 0;
    double enemyTimerMax = 30;
    // The next stop against a wall reverses or turns the kind; a box bouncer clears it for one stop.
    bool shouldUpdateAfterStopping = true;
    // Raised spikes kill it; when false, raised spikes and spinner tiles are walls to its slides.
    bool canGetHurtBySpikes = true;
    // A cannonball that cannot hurt it splashes on it.
    bool stopCannonballIfNotHurt = false;

    // Enemies draw 200 above the base key.
    double getDepthPos() const override;
    // Takes the skin and the container out of their parents, stops and drops them, then the
    // sprite's own teardown.
    void destroy() override;
    void appendState(std::vector<double>& out) const override;

    // Reads the row's parameters: element 0 is the minimum difficulty, element 1 (p1) the
    // direction code for the kinds that read one.
    virtual void setupParams(const PieceParams& params);
    // Centres the enemy on the tile, makes the skin and the container, starts the container's
    // resting motion, adds it to the holder and shows the kind's first skin frame.
    virtual void placeEnemy(double xtile, double ytile, platform::DisplayContainer* into);
    // Sets the skin's frame; `initial` only for the call at placement.
    virtual void updateAnimation(bool initial = false);
    // One frame of the enemy, from the room.
    virtual void updateEnemy() {}
    // Whether the centre lies more than half a tile outside the visible area.
    virtual bool isOffscreen() const;
    // Whether an attacker moving (dirx, diry) can squish it.
    virtual bool canHurt(double dirx, double diry) const;
    // The enemy touched the slider: it stops where it is and keeps updating through the hurt window.
    virtual void enemyHitSlider();
    virtual void setFacingDir(double fx, double fy);
    // Starts a slide that way (refused once the slider was hurt). The facing is not changed and no
    // wall is tested: a slide toward an adjacent wall ends on its first step.
    virtual void startSliding(double dx, double dy);
    // One frame of a slide.
    virtual void moveEnemy();
    // Moves the container to the alignment offsets plus the centre plus the sprite offsets.
    virtual void updateSpritePosition();
    // Squished or killed: the reward when by the slider, "hitenemy.wav", a slide ended, then
    // `killEnemy`. The push is not used here.
    virtual void hurtEnemy(double pushX = 0, double pushY = 0, bool byPlayer = false);
    // What a hurt given without the by-the-slider flag counts as: false, except for the puck.
    virtual bool hurtCountsByDefault() const { return false; }
    // The room removes the enemy (kinds first add their splat).
    virtual void killEnemy();

protected:
    // `setupParams`, then `placeEnemy`.
    void setupSprite() override;

    // The frame of the kinds that slide on their own: a slide step (frozen once the slider was
    // hurt), or the fall's count, or the resting count that starts the kind's slide; then the skin.
    void updateSlidingEnemy();
    // Drops into the pit under the centre.
    void fallEnemy();
    // One frame of a fall; true when the fall has ended and the room has removed the enemy.
    bool countFall();
    // The effect `key` at the enemy's centre.
    void addEffectAtCentre(const std::string& key);
    void playSound(const std::string& name, double volume = 1);
    // The room's live grid, or none.
    LevelData* grid() const;

    // The skin's frame and frame count (1 and 1 without a skin).
    int skinFrame() const;
    int skinFrames() const;
    void showSkinFrame(int frame);
    // One step of a forward-and-back run between two skin frames.
    void pingPongSkin(int first, int last, bool& reversing);

    // Element i of the parameter list when it is a number.
    static std::optional<double> paramAt(const PieceParams& params, size_t i);
    // The step of a direction code (1 right, -1 left, 2 down, -2 up), or none for another value.
    static std::optional<platform::Point> directionOfCode(double code);
};

}  // namespace bunyard
