#pragma once
// One live room of the play field: its level record with the live collision grid, the renderer
// that drew the record into a background and a foreground picture, the room's display clips and
// four lists of pieces (enemies, objects, items, effects). A room is built whole when set up,
// slides in from one screen away, wakes its pieces and counts down while current, passes the
// slider's stops and hurts on to its pieces, reports the slider's exit to the play screen, and
// slides out when the play screen moves on, asking to be removed when its slide ends.
//
// The yard and the lodge rooms derive from it: they replace the set-up and parts of the
// lifecycle (every operation below is virtual) and keep the lists, the slide and the attach.
//
// Construction has two phases: the constructor stores its arguments, then whoever made the room
// calls `setupRoom`, which dispatches to the subclass's version.
//
// Clips: `clip` holds, bottom to top, the background bitmap, `holder` (the clips of objects, items,
// enemies and, while it is here, the slider, in depth order), the foreground bitmap, then the clips
// of effects in the order they were added.
//
// Lists: every pass runs from the last entry to the first over the live list and checks the index
// at each step, so that a piece may take itself (or another) out during its own update. A removed
// piece is destroyed at once (its clip leaves the room) and freed at the end of the frame.

#include <memory>
#include <string>
#include <vector>

#include "bunyard/models/Effect.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/GameItem.h"
#include "bunyard/models/GameObject.h"
#include "bunyard/models/TileIndex.h"
#include "platform/Bitmap.h"
#include "platform/Clip.h"

namespace bunyard {

class GameModule;
class LevelData;
class LevelRenderer;
class Slider;

class Room {
public:
    // Stores the hub and the record (none for the yard and the lodge rooms, which make their own);
    // copies the record's mirror flags.
    Room(GameModule* game, std::unique_ptr<LevelData> levelData);
    virtual ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    platform::ClipPtr holder;
    std::unique_ptr<LevelData> levelData;
    // The record's mirror flags when it was given.
    bool flipX = false;
    bool flipY = false;

    std::vector<std::unique_ptr<Enemy>> enemies;
    double enemyCounter = 0;
    std::vector<std::unique_ptr<GameItem>> items;
    double itemCounter = 0;
    std::vector<std::unique_ptr<GameObject>> objects;
    double objectCounter = 0;
    std::vector<std::unique_ptr<Effect>> effects;
    double effectCounter = 0;
    // The objects and the enemies of the lists by their tiles (pieces added through addObject
    // and addEnemy, until removed). Declared after the lists: it lets go of them first.
    TileIndex objectTiles;
    TileIndex enemyTiles;
    // Calls `fn` with every enemy on tile (x, y), from the last in the list to the first; `fn`
    // may take enemies out of the room (or move them).
    template <class Fn>
    void eachEnemyAt(double x, double y, Fn fn) {
        uint64_t before = 0;
        while (GameSprite* s = enemyTiles.lastBefore(x, y, before)) {
            before = s->tileOrder();
            fn(static_cast<Enemy&>(*s));
        }
    }
    // The last enemy in the list on tile (x, y), or null.
    Enemy* lastEnemyAt(double x, double y) const {
        return static_cast<Enemy*>(enemyTiles.lastBefore(x, y, 0));
    }

    // Camera shake.
    bool isShaking = false;
    double shakeStartX = 0;
    double shakeStartY = 0;
    double shakeDirX = 1;
    double shakeDirY = 1;
    double shakeTimer = 0;
    double shakeTimerMax = 6;
    double shakeAmount = 1;
    bool shakeDying = false;

    std::unique_ptr<LevelRenderer> renderer;

    // Slide state.
    double targetX = 0;
    double targetY = 0;
    double tweenSpeed = 3;
    bool isCurrentRoom = true;
    bool isTransitioning = true;
    // The slide-in has ended and the room has woken.
    bool roomIsReady = false;

    // Countdown: seconds left, frames counted toward the next second, frames per second.
    double currentTime = 30;
    double timeLimitCounter = 0;
    double timeLimitCounterMax = 30;

    // Sounds that pieces queue for the room to play once a frame.
    bool shouldPlayToggleSound = false;
    bool shouldPlaySpikeSound = false;
    bool shouldPlaySpinnerSound = false;
    double whichToggleSound = 1;
    double whichSpikeSound = 1;
    // The plank pieces pick one of four collapse sounds with it.
    double whichPlankSound = 1;
    double whichPlankSoundMax = 4;

    // ---- Overridable operations ----
    // Builds the room: renderer, walled entrance, background, holder, pieces, foreground.
    virtual void setupRoom();
    // The renderer that draws the record's grid, made by `setupRoom`; none draws nothing (a room
    // played without being seen).
    virtual std::unique_ptr<LevelRenderer> createRenderer();
    // Puts the slider on its entry tile (the start point; (-1, 7) from the left, else (12, 7) from
    // the right) facing the direction of travel, then depth-sorts.
    virtual void attachSlider(Slider* slider, double dirx, double diry, bool fromRight = false, bool fromLeft = false);
    // Places the clip one screen away in the direction of travel and puts it on top of the play layer.
    virtual void attachRoom(double dirx, double diry);
    // Starts the slide-out for travel in that direction.
    virtual void leaveRoom(double dirx, double diry);
    // The slider crossed the edge of the visible area: count the room and move on.
    virtual void sliderLeftRoom();
    // Every turn-based object takes its step.
    virtual void moveObjects();
    // Wakes every object, then every enemy, then depth-sorts.
    virtual void startupEnemies();
    // One frame: the slide, or countdown, pieces, effects, items, queued sounds and shake.
    virtual void updateRoom();
    // The slide-in has ended: wake, start the countdown, show the HUD, mark the run as playing.
    virtual void roomReady();
    // Frees the renderer, every piece, the record and the clips; the owner drops the room after.
    virtual void destroy();

    virtual void buildEnemies();
    virtual void addEnemy(double xtile, double ytile, double type, double screenObjID, const PieceParams& extraParams = std::nullopt);
    virtual void removeEnemy(double id, bool keepSlot = false);
    virtual void buildObjects();
    virtual void addObject(double xtile, double ytile, double type, double screenObjID, const PieceParams& extraParams = std::nullopt);
    virtual void removeObject(double id, bool keepSlot = false);
    virtual void buildItems();
    virtual void addItem(double xtile, double ytile, double type, const PieceParams& extraParams = std::nullopt);
    virtual void removeItem(double id, bool keepSlot = false);

    // A mover stopped against tile (xtile, ytile) travelling (dirx, diry): every object, then every
    // enemy, hears of it.
    virtual void notifyHittingTile(double xtile, double ytile, double dirx, double diry, bool byPlayer);
    // The slider was hurt: every object and enemy gets `playerWasHurt`.
    virtual void notifyPlayerHurt();
    virtual void toggleClubBlocks();
    // Makes the effect `Effect_` + key at (x, y) in room units, above the foreground.
    virtual void addEffect(double x, double y, const std::string& type, const PieceParams& extraParams = std::nullopt);
    virtual void removeEffect(double id, bool keepSlot = false);
    // Starts the shake, or restarts its count when one runs (12 frames when dying, else 6).
    virtual void shakeCamera(bool dying = false);
    // Orders the clips of objects, items, enemies and the slider in `holder` by their depth keys.
    virtual void depthSort();
    // Whether an object (not an enemy or item) stands on tile (x, y).
    virtual bool anythingAtLocation(double x, double y) const;

protected:
    // One settled frame; `updateRoom` runs it when the slide has ended.
    void updateSettled();
    // One step of the slide; true when it has ended this frame.
    bool stepSlide();
    void playQueuedSounds();
    void updateShake();
    // Destroys a removed piece now and frees it at the end of the frame.
    template <class T>
    void releasePiece(std::unique_ptr<T> piece);
    template <class T>
    void removeFrom(std::vector<std::unique_ptr<T>>& list, double id, bool keepSlot);
    void buildEntranceGates(double objectRows);

private:
    // The depth sort's lists, kept from frame to frame.
    std::vector<std::pair<platform::DisplayObject*, double>> depthOrder_;
    std::vector<platform::DisplayObject*> depthNodes_;
};

}  // namespace bunyard
