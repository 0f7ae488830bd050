/*
 * Builds a furniture piece's clip and moves the piece between standing, dragged and sliding back.
 * A press takes it off the room's grid; a frame listener then moves the clip, and a release
 * listener on the game object waits for the drop. releaseFurni() places the piece, gives it up to
 * the room, or lets cancelDrag() start the slide home that updateFurni() finishes. isDragging and
 * isTweeningBack hold the state, and room->isMovingFurni keeps a second piece from being grabbed.
 * discardFurni() and putAwayFurni() destroy the piece, so its members must not be touched after
 * them.
 */
#include "bunyard/models/LodgeFurniture.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniDataItem.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using platform::numToString;
using tarnwick::Tracer;

namespace bunyard {

namespace {

void playSound(GameModule* game, const char* name, bool cached = false) {
    if (!game || !game->soundManager) return;
    if (cached)
        game->soundManager->playCachedSound(name);
    else
        game->soundManager->playSound(name);
}

}  // namespace

LodgeFurniture::LodgeFurniture(GameModule* game, LodgeRoom* owner, const FurniDataItem* row, double x, double y,
                               bool add)
    : gameObj(game), room(owner), data(row), xtile(x), ytile(y), lastXtile(x), lastYtile(y), addToRoom(add) {
    setupFurni();
}

LodgeFurniture::~LodgeFurniture() { destroy(); }

void LodgeFurniture::setupFurni() {
    clip = tarnwick::ClipUtility::getNewClip(data ? "furni_" + data->sku : std::string("furni_"), true, false);
    // Cells are 36 units apart, counted from the grid's start: with the default start of 52 and
    // 64, cell (2, 3) puts the clip at 52 + 72 = 124 and 64 + 108 = 172.
    clip->setPosition(gridStartX + 36 * xtile, gridStartY + 36 * ytile);
    if (room && room->furniLayer) setContainer(room->furniLayer.get());
    pressListener_ =
        clip->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickFurni(e); });
}

bool LodgeFurniture::occupiesTile(double x, double y) const {
    if (!data) return false;
    // The right and bottom edges are exclusive: a piece at column 2 that is 2 cells wide covers
    // columns 2 and 3, not 4.
    return x >= xtile && x < xtile + data->tilesWide && y >= ytile && y < ytile + data->tilesHigh;
}

void LodgeFurniture::setContainer(platform::DisplayContainer* layer) {
    if (!clip || !layer) return;
    container = layer;
    layer->addChild(clip);  // on top, whether it was there or not
}

void LodgeFurniture::moveToTop() {
    if (container) setContainer(container);
}

void LodgeFurniture::snapTo(double x, double y) {
    if (clip) clip->setPosition(gridStartX + 36 * x, gridStartY + 36 * y);
}

std::optional<std::pair<int, int>> LodgeFurniture::getGridTile(bool usePointer) const {
    double column = xtile, row = ytile;
    if (usePointer) {
        const platform::DisplayObject* layer = container ? container : (clip ? clip->parent() : nullptr);
        if (!layer) return std::nullopt;
        const platform::Point p = layer->mousePosition();
        // Rounding down, not cutting off the fraction, keeps a pointer just left of the grid
        // outside it: with a start of 52, x = 40 gives -0.33 and so column -1, where a plain cast
        // would give column 0.
        column = std::floor((p.x - gridStartX) / 36);
        row = std::floor((p.y - gridStartY) / 36);
    }
    // The range is tested on the doubles, before the cast, and in a form that also turns away
    // not-a-number. The default cell of -1 counts as outside too.
    if (!(column >= 0 && column < LodgeRoom::GRID_WIDE && row >= 0 && row < LodgeRoom::GRID_HIGH)) return std::nullopt;
    return std::make_pair(static_cast<int>(column), static_cast<int>(row));
}

// ---- Grab, drag and release ------------------------------------------------------------------

void LodgeFurniture::clickFurni(platform::Event& event) {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    const LodgeHUD* hud = screen ? screen->lodgeHUD.get() : nullptr;
    if (!hud || !hud->isShowing || !hud->isShowingFurni || !room || !data) return;
    // Only the room the player decorates; one piece at a time; not while this one slides home.
    if (screen->currentLodgeRoom.get() != room || room->isMovingFurni || isDragging || isTweeningBack) return;
    playSound(gameObj, "slider_hitwall.wav", true);
    isDragging = true;
    room->isMovingFurni = true;
    room->draggingFurni = this;
    // The piece must leave the grid before the first followPointer(), or its own old cells would
    // count as taken and it could not be dropped back on them.
    room->pickupFurni(*data, xtile, ytile);
    startFrameCalls();
    // Listens on the game object, not the clip: a clip snapped to a cell need not be under the
    // pointer when the button comes up.
    if (!releaseListener_ && gameObj)
        releaseListener_ =
            gameObj->addEventListener(platform::events::POINTER_UP, [this](platform::Event& e) { releaseFurni(&e); });
    event.stopPropagation();
}

bool LodgeFurniture::followPointer() {
    if (!clip || !data || !room) return false;
    const auto cell = getGridTile(true);
    if (cell && room->isFurniGridFree(cell->first, cell->second, data->tilesWide, data->tilesHigh)) {
        snapTo(cell->first, cell->second);
        clip->setAlpha(0.9);
    } else if (const platform::DisplayObject* layer = container ? container : clip->parent()) {
        const platform::Point p = layer->mousePosition();
        clip->setPosition(p.x + grabOffsetX, p.y + grabOffsetY);
        clip->setAlpha(0.5);
    }
    return cell.has_value();
}

void LodgeFurniture::updateFurni() {
    if (!clip) return;
    // The lodge stands still under the pause menu.
    if (gameObj && gameObj->isPaused) return;
    if (isDragging) {
        if (followPointer()) moveToTop();
        return;
    }
    if (!isTweeningBack) {
        stopFrameCalls();
        return;
    }
    clip->setAlpha(0.9);
    const double tx = gridStartX + 36 * xtile, ty = gridStartY + 36 * ytile;
    const double dx = tx - clip->x(), dy = ty - clip->y();
    // tweenBackSpeed is both the arrival distance and the divisor of the step. At 1.2 a clip 36
    // units away moves 30, then 5, and the third frame finds it 1 unit off and sets it exactly on
    // its cell.
    if (std::abs(dx) <= tweenBackSpeed && std::abs(dy) <= tweenBackSpeed) {
        clip->setPosition(tx, ty);
        clip->setAlpha(1);
        isTweeningBack = false;
        stopFrameCalls();
        if (room) room->depthSortFurniture();
        playSound(gameObj, "slider_hitwall.wav");
        return;
    }
    clip->setPosition(clip->x() + dx / tweenBackSpeed, clip->y() + dy / tweenBackSpeed);
}

void LodgeFurniture::releaseFurni(platform::Event* event) {
    if (event && !isDragging) return;
    if (!room || !data || !clip) return;
    LodgeRoom* r = room;
    const bool wasDragging = isDragging;
    // The drop is judged where the pointer is now, not where the last frame left the clip.
    if (event) followPointer();
    const auto cell = getGridTile(event != nullptr);
    const bool fits = cell && r->isFurniGridFree(cell->first, cell->second, data->tilesWide, data->tilesHigh);
    if (fits && r->placeFurni(*data, cell->first, cell->second)) {
        clip->setAlpha(1);
        snapTo(cell->first, cell->second);
        xtile = lastXtile = cell->first;
        ytile = lastYtile = cell->second;
        if (r->draggingFurni == this) r->draggingFurni = nullptr;
        moveToTop();
        stopFrameCalls();
        removeReleaseListener();
        isDragging = false;
        // A piece that placed itself did not set this flag, so it must not clear it: another piece
        // may be held at that moment.
        if (wasDragging) r->isMovingFurni = false;
        playSound(gameObj, "slider_hitwall.wav");
        r->depthSortFurniture();
        return;
    }
    if (!event) {
        // A piece that cannot place itself does not stand in the room.
        Tracer::error("Furniture " + data->sku + " could not be placed at " + numToString(xtile) + ", " +
                      numToString(ytile) + "; it stays in the inventory.");
        // Destroys this piece; nothing of it may run after the call.
        r->discardFurni(this);
        return;
    }
    // followPointer() has just put a piece that fits nowhere at the pointer plus the grab offset,
    // so these bounds test the drop point. A free cell that placeFurni() refused skips this and
    // ends in cancelDrag().
    if (!fits && (clip->y() > r->putawayBounds || clip->y() < r->topPutAwayBounds)) {
        playSound(gameObj, "slider_hitwall.wav");
        removeReleaseListener();
        r->isMovingFurni = false;
        // Destroys this piece; nothing of it may run after the call.
        r->putAwayFurni(this);
        return;
    }
    cancelDrag();
}

void LodgeFurniture::cancelDrag() {
    if (!isDragging || !room || !data) return;
    LodgeRoom* r = room;
    isDragging = false;
    removeReleaseListener();
    r->isMovingFurni = false;
    if (r->draggingFurni == this) r->draggingFurni = nullptr;
    // The cell is claimed before the slide begins, so no other piece can take it while the clip is
    // still on its way.
    if (!r->isFurniGridFree(lastXtile, lastYtile, data->tilesWide, data->tilesHigh) ||
        !r->placeFurni(*data, lastXtile, lastYtile)) {
        // Its cell is gone or the profile refuses it: the piece stays in the inventory it was
        // returned to when it was grabbed.
        Tracer::error("Furniture " + data->sku + " cannot go back to " + numToString(lastXtile) + ", " +
                      numToString(lastYtile) + "; put back into the inventory.");
        playSound(gameObj, "slider_boing.wav");
        // Destroys this piece; nothing of it may run after the call.
        r->putAwayFurni(this);
        return;
    }
    isTweeningBack = true;
    xtile = lastXtile;
    ytile = lastYtile;
    moveToTop();
    startFrameCalls();
    playSound(gameObj, "slider_slide.wav");
}

// ---- Listeners -------------------------------------------------------------------------------

void LodgeFurniture::startFrameCalls() {
    // The listener of a drag carries on for the slide back. A second registration would overwrite
    // the only id by which the first can be removed.
    if (frameListener_ || !platform::hasCurrent()) return;
    frameListener_ = platform::current().stage().addFrameListener([this] { updateFurni(); });
}

void LodgeFurniture::stopFrameCalls() {
    if (frameListener_ && platform::hasCurrent()) platform::current().stage().removeFrameListener(frameListener_);
    frameListener_ = 0;
}

void LodgeFurniture::removeReleaseListener() {
    if (releaseListener_ && gameObj) gameObj->removeEventListener(releaseListener_);
    releaseListener_ = 0;
}

// Runs from the destructor too, so a second call has to find nothing left to do: the ids are 0 and
// the clip is gone by then. The listeners go first because removing the release listener needs
// gameObj, which is cleared at the end.
void LodgeFurniture::destroy() {
    stopFrameCalls();
    removeReleaseListener();
    isDragging = isTweeningBack = false;
    if (clip) {
        if (pressListener_) clip->removeEventListener(pressListener_);
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
    pressListener_ = 0;
    container = nullptr;
    room = nullptr;
    data = nullptr;
    gameObj = nullptr;
}

}  // namespace bunyard
