#pragma once
// The root of everything that stands or moves on a room's play field: the slider and the four
// families of pieces (effects, items, objects, enemies). A sprite has a centre in room units
// (36 units a tile; the tile of a centre is floor(x / 36), floor(y / 36)), a tile, a motion and a
// facing, a collision box relative to its centre, the flags that the room and the slider set on
// it, and the overridable steps of a sprite's life that the room calls on every piece.
//
// Construction has two phases. The constructor stores the hub (and a family its arguments);
// whoever made the sprite then calls `initSprite`, which runs the most derived kind's
// `defineVars` (its constants) and then its set-up `setupSprite` (position, parameters, clip).
// A C++ constructor cannot reach the most derived override, hence the second call.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Geometry.h"

namespace bunyard {

class GameModule;
class GameSprite;
class Room;
class TileIndex;

// One of a sprite's tile coordinates: a number like any other, which tells the sprite's tile
// index (if it is in one) when it changes.
class TileCoordinate {
public:
    explicit TileCoordinate(GameSprite* owner) : owner_(owner) {}
    TileCoordinate(const TileCoordinate&) = delete;
    TileCoordinate& operator=(const TileCoordinate& other) { return *this = other.value_; }
    TileCoordinate& operator=(double value);
    TileCoordinate& operator+=(double d) { return *this = value_ + d; }
    TileCoordinate& operator-=(double d) { return *this = value_ - d; }
    operator double() const { return value_; }

private:
    double value_ = 0;
    GameSprite* owner_;
};

// A piece's parameter list from its level row, or none.
using PieceParams = std::optional<std::vector<double>>;

class GameSprite {
public:
    explicit GameSprite(GameModule* game);
    virtual ~GameSprite();
    GameSprite(const GameSprite&) = delete;
    GameSprite& operator=(const GameSprite&) = delete;

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    GameModule* gameObj = nullptr;
    // The room a piece belongs to (the slider keeps its room in `currentRoom`).
    Room* room = nullptr;
    // The piece's number in its room's list, by which it is removed.
    double id = 0;
    // The kind: a number for items, enemies and objects; effects name theirs in `typeName`.
    double type = 0;
    std::string typeName;
    // Takes a step after each finished slide (the room's turn calls `startMove`).
    bool isTurnBased = false;
    // The number the room handed through at construction (the row number, 9999 for a cannonball).
    double screenObjID = -1;
    // The row's minimum difficulty, for the kinds that read it.
    double difficulty = 1;

    platform::ClipPtr clip;

    // Centre in room units; not a number until placed.
    double x = NaN;
    double y = NaN;
    TileCoordinate xtile{this};
    TileCoordinate ytile{this};
    // Tile where the current slide began.
    double startSlideXtile = 0;
    double startSlideYtile = 0;
    // Offset of the clip from the centre.
    double spriteOffsetX = 0;
    double spriteOffsetY = 0;
    // Half extents along the travel axis, for movers that stop short of a wall by their size.
    double height = 17;
    double width = 17;

    double speed = NaN;
    double startingSpeed = 2;
    double maxSpeed = 28;
    double accel = 2;
    bool isMoving = false;
    bool isFalling = false;
    // This piece hurt the slider; it keeps updating during the slider's hurt window.
    bool didCauseDeath = false;
    // Set on every piece of the room when the slider is hurt.
    bool playerWasHurt = false;
    // Step of the current or last slide: one of them 1 or -1, the other 0.
    double dirx = 0;
    double diry = 0;
    double facingDirX = 1;
    double facingDirY = 0;
    double points = 1;
    // Collision box relative to the centre; none after `destroy`.
    std::optional<platform::Rect> collRect = platform::Rect{-18, -18, 36, 36};

    // Runs `defineVars` and then `setupSprite` of the most derived kind; call once, right after
    // construction.
    void initSprite();

    // Whether a rectangle in room units strictly overlaps this sprite's box (the given local box,
    // else `collRect`) placed at its centre. Boxes that only touch do not overlap; a sprite that
    // was never placed overlaps nothing.
    virtual bool checkSpriteCollision(const platform::Rect& r,
                                      const std::optional<platform::Rect>& localBox = std::nullopt) const;
    // The kind's constants (clip name, box, offsets, speeds, points, type).
    virtual void defineVars() {}
    // The room's turn for turn-based pieces, after each finished slide.
    virtual void startMove() {}
    // The end of a mover's slide.
    virtual void finishMove() {}
    // Run once when the room has settled.
    virtual void startInRoom() {}
    // A mover stopped against tile (x, y) travelling (dirx, diry); byPlayer for the slider's stops.
    // This base hears nothing, and a sprite whose notice reaches it is not told again (the room
    // skips it): an override does not call it.
    virtual void somethingHitTile(double x, double y, double dirx, double diry, bool byPlayer);
    bool hearsHits() const { return !deafToHits_; }
    // Draw-order key: xtile + ytile * 1000.
    virtual double getDepthPos() const;
    // Drops the room, the box and the hub; a kind first removes and stops its clips.
    virtual void destroy();
    // Appends what this sprite's next frames depend on: its place, motion and flags, its clip's
    // frame, and a kind's own counters and modes (each kind adds its own after its base's). Two
    // sprites with equal states behave alike from then on; the level checker compares rooms by it.
    virtual void appendState(std::vector<double>& out) const;

    // The tile index the sprite is in (its room's, for the pieces that the room looks up by
    // tile), or null; its order of addition there.
    TileIndex* tileIndex() const { return tileIndex_; }
    uint64_t tileOrder() const { return tileOrder_; }

protected:
    // The kind's own set-up after `defineVars`: position, parameters, clip.
    virtual void setupSprite() {}

    // Tile centre in room units.
    static double tileCentre(double tile) { return tile * 36 + 18; }
    static double tileOf(double v) { return std::floor(v / 36); }

private:
    friend class TileCoordinate;
    friend class TileIndex;
    TileIndex* tileIndex_ = nullptr;
    uint64_t tileOrder_ = 0;
    uint64_t tileKeyX_ = 0, tileKeyY_ = 0;
    bool deafToHits_ = false;
};

}  // namespace bunyard
