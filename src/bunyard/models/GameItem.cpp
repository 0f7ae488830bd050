/*
 * Gives collectible pieces their shared placement, award helpers and teardown. A kind first fills
 * in its constants through `defineKind`, and set-up then reads the parameters and builds the clip
 * from those constants. The award helpers reach the user data, sounds and room through pointers
 * that teardown clears, so each one tests its pointer and does nothing without it.
 */
#include "bunyard/models/GameItem.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

GameItem::GameItem(GameModule* game, Room* r, double xt, double yt, double pid, PieceParams params,
                   platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    collRect = platform::Rect{-12, -12, 24, 24};
}

GameItem::~GameItem() = default;

void GameItem::defineKind(double kind, const std::string& clip, double offsetX, double offsetY, double awardPoints,
                          double coins) {
    type = kind;
    clipName = clip;
    collRect = platform::Rect{-12, -12, 24, 24};
    spriteOffsetX = offsetX;
    spriteOffsetY = offsetY;
    points = awardPoints;
    moneyValue = coins;
}

double GameItem::alignX() const { return gameObj && gameObj->dataManager ? gameObj->dataManager->alignOffsetX : 0; }
double GameItem::alignY() const { return gameObj && gameObj->dataManager ? gameObj->dataManager->alignOffsetY : 0; }

void GameItem::setupSprite() {
    setupParams(extraParams);
    placeObject(xtile, ytile, container);
}

void GameItem::setupParams(const PieceParams&) {}

bool GameItem::canCollectItem() const { return canCollect; }

// Tile 3 gives a centre of 3 * 36 + 18 = 126. Only the clip gets the alignment and sprite offsets;
// x and y stay in plain room units, which the collision test uses.
void GameItem::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    xtile = xt;
    ytile = yt;
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    // A kind without a clip name gets an empty clip, so the lines below can use `clip` without a
    // test.
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    if (into) into->addChild(clip);
    clip->setPosition(alignX() + x + spriteOffsetX, alignY() + y + spriteOffsetY);
}

// An item on tile (5, 2) gets 2005 - 200 = 1805, after the base key 1005 of the row above and
// before row 2's base keys, which start at 2000.
double GameItem::getDepthPos() const { return GameSprite::getDepthPos() - 200; }

void GameItem::awardPoints(double awarded) {
    if (gameObj && gameObj->userData) gameObj->userData->earnPoints(awarded);
}

void GameItem::showEffect(double px, double py, const std::string& key) {
    if (room) room->addEffect(px, py, key);
}

void GameItem::playCached(const std::string& sound) {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound(sound);
}

// The room finds the item by `id`, so the id must still be the one it was listed under.
void GameItem::removeSelf() {
    if (room) room->removeItem(id);
}

void GameItem::destroy() {
    // The clip must go before the base teardown, and resetting it lets a second call skip this
    // block.
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

void GameItem::appendState(std::vector<double>& out) const {
    GameSprite::appendState(out);
    out.insert(out.end(), {static_cast<double>(canCollect)});
}

}  // namespace bunyard
