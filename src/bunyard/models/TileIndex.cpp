/*
 * Maps each tile to the sprites on it, while each sprite carries its index pointer, its order
 * number and the key it was last filed under. `add` hands out the order once; `moved` refiles a
 * sprite under its new key with the same order, so a tile's list stays sorted however sprites
 * arrive. Removal looks up the stored key, because the sprite's coordinates may already have
 * changed.
 */
#include "bunyard/models/TileIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bunyard/models/GameSprite.h"

namespace bunyard {

namespace {
const std::vector<GameSprite*> kNone;
}

TileIndex::~TileIndex() { clear(); }

bool TileIndex::keyOf(double x, double y, Key& key) {
    // 0 and -0 are the same tile; every not-a-number is one place, which is no tile.
    auto bits = [](double v) {
        return std::isnan(v) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(v == 0 ? 0.0 : v);
    };
    key = {bits(x), bits(y)};
    return !std::isnan(x) && !std::isnan(y);
}

// Adding a sprite that is already here keeps its order. Orders start at 1, which leaves 0 free to
// mean "no order".
void TileIndex::add(GameSprite& s) {
    if (s.tileIndex_ == this) return;
    if (s.tileIndex_) s.tileIndex_->remove(s);
    s.tileIndex_ = this;
    s.tileOrder_ = nextOrder_++;
    ++count_;
    place(s);
}

void TileIndex::remove(GameSprite& s) {
    if (s.tileIndex_ != this) return;
    unplace(s);
    s.tileIndex_ = nullptr;
    s.tileOrder_ = 0;
    --count_;
}

void TileIndex::clear() {
    for (auto& [key, list] : tiles_)
        for (GameSprite* s : list) {
            s->tileIndex_ = nullptr;
            s->tileOrder_ = 0;
        }
    tiles_.clear();
    count_ = 0;
}

void TileIndex::moved(GameSprite& s) {
    if (s.tileIndex_ != this) return;
    Key now;
    keyOf(s.xtile, s.ytile, now);
    if (now.x == s.tileKeyX_ && now.y == s.tileKeyY_) return;
    unplace(s);
    place(s);
}

void TileIndex::place(GameSprite& s) {
    Key key;
    keyOf(s.xtile, s.ytile, key);
    s.tileKeyX_ = key.x;
    s.tileKeyY_ = key.y;
    std::vector<GameSprite*>& list = tiles_[key];
    // Mostly the newest comes last; a sprite moving in goes to its place by order.
    auto at = std::upper_bound(list.begin(), list.end(), s.tileOrder_,
                               [](uint64_t order, const GameSprite* o) { return order < o->tileOrder_; });
    list.insert(at, &s);
}

void TileIndex::unplace(GameSprite& s) {
    auto it = tiles_.find({s.tileKeyX_, s.tileKeyY_});
    if (it == tiles_.end()) return;
    std::vector<GameSprite*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &s), list.end());
    // Empty lists are dropped so that the map holds occupied tiles only; this ends any reference
    // got from `at` for that tile.
    if (list.empty()) tiles_.erase(it);
}

const std::vector<GameSprite*>& TileIndex::at(double x, double y) const {
    Key key;
    if (!keyOf(x, y, key)) return kNone;
    auto it = tiles_.find(key);
    return it == tiles_.end() ? kNone : it->second;
}

// Looks the tile up afresh on each call, so no iterator outlives a change. With orders 2, 5 and 9,
// passing 0 gives 9, then 9 gives 5, 5 gives 2, and 2 gives null.
GameSprite* TileIndex::lastBefore(double x, double y, uint64_t before) const {
    const std::vector<GameSprite*>& list = at(x, y);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (before == 0 || (*it)->tileOrder_ < before) return *it;
    return nullptr;
}

}  // namespace bunyard
