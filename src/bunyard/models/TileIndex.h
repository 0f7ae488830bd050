#pragma once
// The pieces of one family of a room by the tile they stand on, kept up to date as they move:
// a piece's tile coordinates tell the index whenever they change. Each tile lists its pieces in
// the order they were added to the index, which is their order in the room's list, so that a
// pass over a tile can run from the last to the first as passes over the lists do.
//
// A piece leaves the index when it is removed, when it is freed, or when the index goes; a
// piece whose tile is not a number stands on no tile.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bunyard {

class GameSprite;

class TileIndex {
public:
    TileIndex() = default;
    ~TileIndex();
    TileIndex(const TileIndex&) = delete;
    TileIndex& operator=(const TileIndex&) = delete;

    // Adds the sprite after every sprite added before (a sprite of another index leaves it).
    void add(GameSprite& sprite);
    void remove(GameSprite& sprite);
    void clear();
    // The sprite's tile changed.
    void moved(GameSprite& sprite);

    // The sprites on tile (x, y), first added first; empty for a tile that is not a number.
    const std::vector<GameSprite*>& at(double x, double y) const;
    // The last sprite on tile (x, y) added before the one with order `before` (all of them for
    // 0), or null. Walks a tile from the last to the first while its sprites come and go.
    GameSprite* lastBefore(double x, double y, uint64_t before) const;
    size_t size() const { return count_; }

private:
    struct Key {
        uint64_t x, y;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return static_cast<size_t>(k.x * 0x9E3779B97F4A7C15ull ^ k.y); }
    };
    // The key of a tile; false for a tile that is not a number (all of which share one key).
    static bool keyOf(double x, double y, Key& key);
    void place(GameSprite& sprite);
    void unplace(GameSprite& sprite);

    std::unordered_map<Key, std::vector<GameSprite*>, KeyHash> tiles_;
    uint64_t nextOrder_ = 1;
    size_t count_ = 0;
};

}  // namespace bunyard
