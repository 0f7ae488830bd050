/*
 * Holds what all pieces share: two-step set-up, the box overlap test, the draw key and the link to
 * a tile index. Assigning a tile coordinate reports the change to the index by itself, so code
 * that moves a sprite does not have to.
 */
#include "bunyard/models/GameSprite.h"

#include "bunyard/models/TileIndex.h"

namespace bunyard {

GameSprite::GameSprite(GameModule* game) : gameObj(game) {}

GameSprite::~GameSprite() {
    // `destroy` leaves the index link alone, so a sprite still listed is taken out here, before
    // its memory goes.
    if (tileIndex_) tileIndex_->remove(*this);
}

TileCoordinate& TileCoordinate::operator=(double value) {
    // NaN never equals itself, so without the second test writing NaN over NaN would count as a
    // move.
    const bool same = value == value_ || (std::isnan(value) && std::isnan(value_));
    // Stored before the index is told, so the index reads the new tile from the sprite.
    value_ = value;
    if (!same && owner_->tileIndex_) owner_->tileIndex_->moved(*owner_);
    return *this;
}

void GameSprite::initSprite() {
    defineVars();
    setupSprite();
}

bool GameSprite::checkSpriteCollision(const platform::Rect& r, const std::optional<platform::Rect>& localBox) const {
    const std::optional<platform::Rect>& box = localBox ? localBox : collRect;
    if (std::isnan(x) || std::isnan(y) || !box) return false;
    const double bx = x + box->x;
    const double by = y + box->y;
    // A default box centred at x = 54 spans 36 to 72, so a rectangle starting at 72 misses it and
    // one starting at 71 can hit.
    return r.x < bx + box->width && r.x + r.width > bx && r.y < by + box->height && r.y + r.height > by;
}

void GameSprite::somethingHitTile(double, double, double, double, bool) { deafToHits_ = true; }

double GameSprite::getDepthPos() const { return xtile + ytile * 1000; }

void GameSprite::destroy() {
    room = nullptr;
    collRect.reset();
    gameObj = nullptr;
}

}  // namespace bunyard

namespace bunyard {

void GameSprite::appendState(std::vector<double>& out) const {
    out.insert(out.end(), {type, id, x, y, xtile, ytile, startSlideXtile, startSlideYtile, speed, dirx, diry,
                           facingDirX, facingDirY, static_cast<double>(isMoving), static_cast<double>(isFalling),
                           static_cast<double>(didCauseDeath), static_cast<double>(playerWasHurt),
                           static_cast<double>(isTurnBased)});
}

}  // namespace bunyard
