#pragma once
// The player's character, a burger that slides. The play screen makes one and keeps it for its
// whole life; each run room, the yard and each lodge room attach it in turn. A swipe starts a
// slide in one of four directions; every frame the slider speeds up (10, 13, 16, ... 28, 30 units a
// frame) and looks half a tile beyond its next position: it stops centred before a wall, stops on
// bubblegum, falls into a pit, or leaves the room past the edge of the visible area. Every stop
// tells the room which tile was bumped and lets the turn-based pieces take their step.
//
// It also meets the room's items (collected while sliding) and enemies (squished, or they hurt
// it). Every hurt is fatal: a hurt or a fall opens a 45-frame window (knock-back, hurt animation,
// the room's pieces told), then the slider is killed, and 30 frames later the play screen ends the
// run. `resetSlider` makes it whole again for the next run.

#include "bunyard/models/GameSprite.h"

namespace bunyard {

class Slider final : public GameSprite {
public:
    // Sets the slider's constants and makes its clip, dressed in the worn scout.
    explicit Slider(GameModule* game);
    ~Slider() override;

    // The worn scout's clip, inside the child "inside" of `clip`.
    platform::ClipPtr skinClip;
    // The room (run room, yard or lodge room) the slider is attached to, or none.
    Room* currentRoom = nullptr;
    double tileWidth = 36;
    // The hurt window runs: hit animations and a second hurt are skipped.
    bool isHurting = false;
    // A fatal hurt or fall has begun.
    bool isDying = false;
    // Killed; waiting out the death pause.
    bool isDead = false;
    // Leaving the room is not tested until the next stop (the yard's send-back after the tally).
    bool isResetting = false;
    double hurtTimer = 0;
    double hurtTimerMax = 45;
    double hurtMoveSpeed = 8;
    double deadTimer = 0;
    double deadTimerMax = 30;
    // Skip the movement step of this frame; cleared at the end of every frame step. Set by the
    // bouncers after they re-place and turn the slider.
    bool delayMovement = false;

    void defineVars() override;
    // Makes the skin clip (facing right) and `slider_model`, puts the skin inside, plays "stand".
    void createSprite();
    // Dresses the slider in the worn scout, facing right; the facing fields stay.
    void changeSprite();
    // Puts the clip on top of the room's holder, standing on the centre of (xtile, ytile) facing
    // (faceX, faceY); the motion fields are left alone.
    void attachToRoom(Room* room, double xtile, double ytile, double faceX, double faceY);
    // Takes the clip out of its parent and forgets the room.
    void detachFromAllRooms();
    // Facing (dx, 0) if dx is not 0, else (0, dy) if dy is not 0, else right; shows the skin's frame.
    void setFacingDir(double dx, double dy);
    // Starts a slide; refused (false, nothing changed) without a room or, unless walls are ignored,
    // when the next tile that way is solid for that step.
    bool startSliding(double dx, double dy, bool setFacing = true, bool playStand = true, bool ignoreWalls = false);
    // One frame: hurt window or movement step, item pass, enemy contact pass, death pause.
    void updateSlider();
    // One movement step (a knock-back step slows down instead of speeding up).
    void moveSlider(bool knockBack = false);
    // Where the next ordinary movement step would put the centre.
    platform::Point getNextCoord() const;
    // Puts the clip at the alignment offsets plus the centre.
    void updateSpritePosition();
    void playAnimation(const std::string& label);
    // Whether the centre, in room units, lies more than half a tile outside the visible area.
    bool isOffscreen() const;
    double getDepthPos() const override;
    void destroy() override;

    // ---- Contact, hurt and death ----
    // Collects every overlapping item that can be collected, from the last to the first.
    void checkForCollectingItems();
    // Squishes or is hurt by every overlapping enemy, from the last to the first.
    void checkForHittingEnemies();
    // The fatal hurt, with a knock-back step (dx, dy), (0, 0) for none.
    void hurtSlider(double dx, double dy);
    // Drops into a pit.
    void fallSlider();
    // The death: hidden, smoke, sound, shake; the death pause starts.
    void killSlider();
    // Back to alive, still and shown, for the next run.
    void resetSlider();

private:
    void playSound(const std::string& name, double volume = 1);
    void setMusicOff();
};

}  // namespace bunyard
