/*
 * Builds a room's pieces from its level record, runs them and slides the room on and off the
 * screen. setupRoom() comes first, attachRoom() then sets the clip beyond an edge, and
 * updateRoom() slides it until roomReady() starts the pieces and the clock; after that each update
 * goes to updateSettled(). leaveRoom() starts the slide out, whose end has the game screen remove
 * the room. Enemies, objects, items and effects sit in four lists with growing ids and share one
 * removal path, which frees a piece only later because pieces may remove each other in the middle
 * of a pass.
 */
#include "bunyard/models/Room.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bunyard/core/GameModule.h"
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/data/Challenge.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LevelRenderer.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// A pass from the last entry to the first over a live list; an entry taken out during the pass
// shortens the list, so the index is checked at every step. A piece that takes out another one
// standing before it in the list (a sliding puck killing an enemy) moves down a place, and the
// entries after it with it, so the pass skips the pieces it has already visited: none is run
// twice in one pass. (Removed pieces are freed only at the end of the frame, so no address is
// reused during a pass while the platform runs.)
template <class T, class Fn>
void eachFromLast(std::vector<std::unique_ptr<T>>& list, Fn fn) {
    // While every step leaves its piece where it was, nothing before it moved and no piece ahead
    // has been visited; once one does not, the pieces visited are looked up in a set.
    std::vector<const T*> visited;
    std::unordered_set<const T*> seen;
    bool shifted = false;
    // For example, with A, B, C in the list, C runs first and removes A. B and C move down, so
    // slot 2 no longer holds C and the set takes over: slot 1 holds C, already seen, and slot 0
    // holds B, which runs.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(list.size())) continue;
        T* piece = list[i].get();
        if (!piece) continue;
        if (shifted) {
            if (!seen.insert(piece).second) continue;
        } else {
            visited.push_back(piece);
        }
        fn(*piece);
        if (!shifted && !(i < static_cast<int>(list.size()) && list[i].get() == piece)) {
            shifted = true;
            seen.insert(visited.begin(), visited.end());
        }
    }
}

// A row field, or not-a-number when the row lacks it.
double field(const std::vector<double>& row, size_t i) {
    return i < row.size() ? row[i] : std::numeric_limits<double>::quiet_NaN();
}

PieceParams fieldsFrom(const std::vector<double>& row, size_t first) {
    // Gives no value at all, not an empty list, when the row ends early: with first = 3 a row of
    // three fields gives nothing, and one of five gives its last two.
    if (row.size() <= first) return std::nullopt;
    return std::vector<double>(row.begin() + static_cast<long>(first), row.end());
}

}  // namespace

Room::Room(GameModule* game, std::unique_ptr<LevelData> record) : gameObj(game), levelData(std::move(record)) {
    if (levelData) {
        flipX = levelData->flipX;
        flipY = levelData->flipY;
    }
}

Room::~Room() = default;

// ---- Building --------------------------------------------------------------------------------

void Room::setupRoom() {
    clip = std::make_shared<platform::Clip>();
    clip->setPosition(0, 0);
    if (levelData) {
        renderer = createRenderer();
        levelData->blockEntrance();
    } else {
        Tracer::error("A room was built without a level record.");
    }
    if (renderer && renderer->bgBitmap) clip->addChild(renderer->bgBitmap);
    // Children are added back to front: background, holder with the pieces, foreground. Effects
    // are given the clip itself as their container, not the holder, and depthSort() leaves them
    // out.
    holder = std::make_shared<platform::Clip>();
    clip->addChild(holder);
    enemies.clear();
    buildEnemies();
    objects.clear();
    // Objects have to stand before the items are built, because buildItems() asks
    // anythingAtLocation(), which looks at objects only.
    buildObjects();
    items.clear();
    buildItems();
    effects.clear();
    if (renderer && renderer->fgBitmap) clip->addChild(renderer->fgBitmap);
}

std::unique_ptr<LevelRenderer> Room::createRenderer() {
    return std::make_unique<LevelRenderer>(gameObj, levelData->tileArray, levelData->startPoint, levelData->exitPoint,
                                           levelData->exitType);
}

void Room::buildEnemies() {
    if (!levelData) return;
    const double difficulty = gameObj && gameObj->userData ? gameObj->userData->currentDifficulty : 1;
    const auto rows = levelData->enemyArray;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double>& row = rows[i];
        const double type = field(row, 0);
        // A missing or non-numeric minimum difficulty compares false, so the row is skipped.
        if (type != 0 && difficulty >= field(row, 3)) {
            addEnemy(field(row, 1), field(row, 2), type, static_cast<double>(i + 1), fieldsFrom(row, 3));
        } else {
            // A skipped row still uses up a number, so a piece keeps the same id at every
            // difficulty: with row 2 left out, row 3 still gets the third number.
            enemyCounter += 1;
        }
    }
}

void Room::buildObjects() {
    if (!levelData) return;
    const double difficulty = gameObj && gameObj->userData ? gameObj->userData->currentDifficulty : 1;
    const auto rows = levelData->objectArray;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double>& row = rows[i];
        const double type = field(row, 0);
        // Objects keep their minimum difficulty in field 4, not in field 3 as enemies do; it is
        // also the first of the extra fields passed on.
        if (type != 0 && difficulty >= field(row, 4)) {
            addObject(field(row, 1), field(row, 2), type, static_cast<double>(i + 1), fieldsFrom(row, 4));
        } else {
            objectCounter += 1;
        }
    }
    buildEntranceGates(static_cast<double>(rows.size()));
}

// Adds up to two gates at the entrance, of type 1 for start types 1 and 2 and of type 2 for start
// type 3. A start at (1, 7) with start type 1 gives a gate at column 1 and, unless isSolid() says
// yes for tile (2, 7), another at column 2. A start on none of the expected columns or rows gets
// no gate. levelData is used unchecked here, so the caller must have tested it.
void Room::buildEntranceGates(double n) {
    const LevelData& ld = *levelData;
    const int sx = ld.startPoint.x, sy = ld.startPoint.y;
    if (ld.startType == 1 || ld.startType == 2) {
        if (sx == 1) {
            addObject(1, sy, 1, n, std::vector<double>{0, 1});
            if (!ld.isSolid(2, sy, 1, 0)) addObject(2, sy, 1, n + 1, std::vector<double>{1});
        } else if (sx == 8) {
            // The tile tested is one further in than the gate that depends on it: column 7 decides
            // about the gate at column 8, and the one at column 9 is added regardless.
            if (!ld.isSolid(7, sy, -1, 0)) addObject(8, sy, 1, n, std::vector<double>{1, 1});
            addObject(9, sy, 1, n + 1, std::vector<double>{0});
        }
    } else if (ld.startType == 3) {
        if (sy == 1) {
            if (!ld.isSolid(sx, 2, 0, 1)) addObject(sx, 1, 2, n, std::vector<double>{1, 1, 0});
            addObject(sx, 0, 2, n + 1, std::vector<double>{0});
        } else if (sy == 12) {
            addObject(sx, 12, 2, n, std::vector<double>{0, 1});
            if (!ld.isSolid(sx, 11, 0, -1)) addObject(sx, 11, 2, n + 1, std::vector<double>{1});
        }
    }
}

void Room::buildItems() {
    if (!levelData) return;
    double badgeItemType = 0;
    double todayRooms = 0;
    if (gameObj && gameObj->userData && gameObj->challengeManager) {
        const double badge = gameObj->userData->activeBadge;
        if (badge != -1 && gameObj->challengeManager->getBadgeType(badge) == Challenge::ITEM)
            badgeItemType = gameObj->challengeManager->getBadgeItemType(badge);
        todayRooms = gameObj->userData->todayRooms;
    }
    // Remainder 1 means that counts of 1, 4, 7 and so on qualify, and then only while the active
    // badge is an item badge.
    const bool mayCarryBadgeItem = std::fmod(todayRooms, 3) == 1 && badgeItemType != 0;
    bool taken = false;
    const auto rows = levelData->itemArray;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double>& row = rows[i];
        double type = field(row, 0);
        if (mayCarryBadgeItem && !taken) {
            const bool last = i + 1 == rows.size();
            // Each row has a 0.3 chance, and the last row needs no draw. With three rows whose
            // tiles are free of objects that gives 0.3, then 0.7 * 0.3 = 0.21, and the remaining
            // 0.49 falls to the last. A winning row whose tile holds an object passes the turn on,
            // so when the last one is blocked the room gets no badge item.
            const bool wins = last || (platform::hasCurrent() && platform::current().random().next() < 0.3);
            if (wins && !anythingAtLocation(field(row, 1), field(row, 2))) {
                type = badgeItemType;
                taken = true;
            }
        }
        if (type != 0) addItem(field(row, 1), field(row, 2), type, fieldsFrom(row, 3));
        else itemCounter += 1;
    }
}

namespace {

// Each failure is thrown for the calling add method to catch: it logs the message and the room
// goes on without that piece.
template <class Family>
std::unique_ptr<Family> makePiece(GameModule* game, const std::string& name, const PieceArgs& args) {
    if (!game) throw std::runtime_error("no hub");
    std::unique_ptr<GameSprite> sprite = game->pieceRegistry.create(name, args);
    if (!sprite) throw std::runtime_error("the class " + name + " made nothing");
    auto* piece = dynamic_cast<Family*>(sprite.get());
    if (!piece) throw std::runtime_error("the class " + name + " is not of its family");
    // Ownership moves over only after the cast has worked; until then sprite still frees the piece
    // when an exception leaves.
    sprite.release();
    return std::unique_ptr<Family>(piece);
}

}  // namespace

void Room::addEnemy(double xt, double yt, double type, double objID, const PieceParams& extraParams) {
    // Counted before the attempt, so a piece that fails to build still uses up its id and later
    // ids keep growing, the order indexOfId() relies on for its quick search.
    enemyCounter += 1;
    const std::string number = platform::numToString(type);
    try {
        PieceArgs args{gameObj, this, xt, yt, enemyCounter, objID, extraParams, holder.get()};
        enemies.push_back(makePiece<Enemy>(gameObj, "Enemy" + number, args));
        enemyTiles.add(*enemies.back());
    } catch (const std::exception& e) {
        Tracer::error("Error with adding enemy: " + number + " ... " + e.what());
    }
}

void Room::addObject(double xt, double yt, double type, double objID, const PieceParams& extraParams) {
    objectCounter += 1;
    const std::string number = platform::numToString(type);
    try {
        PieceArgs args{gameObj, this, xt, yt, objectCounter, objID, extraParams, holder.get()};
        objects.push_back(makePiece<GameObject>(gameObj, "GameObject" + number, args));
        objectTiles.add(*objects.back());
    } catch (const std::exception& e) {
        Tracer::error("Error with adding object: " + number + " ... " + e.what());
    }
}

void Room::addItem(double xt, double yt, double type, const PieceParams& extraParams) {
    itemCounter += 1;
    const std::string number = platform::numToString(type);
    try {
        PieceArgs args{gameObj, this, xt, yt, itemCounter, 0, extraParams, holder.get()};
        items.push_back(makePiece<GameItem>(gameObj, "GameItem" + number, args));
    } catch (const std::exception& e) {
        Tracer::error("Error with adding item: " + number + " ... " + e.what());
    }
}

void Room::addEffect(double px, double py, const std::string& type, const PieceParams& extraParams) {
    effectCounter += 1;
    try {
        PieceArgs args{gameObj, this, px, py, effectCounter, 0, extraParams, clip.get()};
        effects.push_back(makePiece<Effect>(gameObj, "Effect_" + type, args));
    } catch (const std::exception& e) {
        Tracer::error("Error with adding effect: " + type + " ... " + e.what());
    }
}

template <class T>
void Room::releasePiece(std::unique_ptr<T> piece) {
    if (!piece) return;
    // The index lets go of the piece first, so that a tile lookup made during destroy() no longer
    // finds it. A piece without an index skips this.
    if (TileIndex* index = piece->tileIndex()) index->remove(*piece);
    piece->destroy();
    // The piece may be running one of its own handlers: it is freed at the end of the frame.
    platform::releaseLater(piece);
}

namespace {

// Where the piece with the id stands in the list, or the list's size. The pieces are added with
// ids that grow, so the list is in the order of its ids and a binary search finds the piece (an
// empty slot is passed over to the nearest piece before it); a list in another order is searched
// from the first entry.
template <class T>
size_t indexOfId(const std::vector<std::unique_ptr<T>>& list, double pid) {
    // Example with ids 1, empty, empty, 7 and a search for 7: mid is 2, the walk back stops at
    // slot 0, and 1 is too small, so lo becomes 3 and slot 3 matches.
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        size_t at = mid;
        while (at > lo && !list[at]) --at;
        if (!list[at]) {
            lo = mid + 1;  // nothing but empty slots from lo to mid
            continue;
        }
        const double id = list[at]->id;
        if (id == pid) return at;
        // The slots after at, up to mid, are empty, so the low end may jump past mid, while the
        // high end drops to at.
        if (id < pid) lo = mid + 1;
        else hi = at;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == pid) return i;
    return list.size();
}

}  // namespace

// Removes by id and does nothing for an id that is not in the list. keepSlot leaves an empty slot
// behind, so the other entries keep their positions; whoever walks the lists must test for null,
// as the passes here do.
template <class T>
void Room::removeFrom(std::vector<std::unique_ptr<T>>& list, double pid, bool keepSlot) {
    const size_t i = indexOfId(list, pid);
    if (i >= list.size()) return;
    std::unique_ptr<T> piece = std::move(list[i]);
    if (!keepSlot) list.erase(list.begin() + static_cast<long>(i));
    releasePiece(std::move(piece));
}

void Room::removeEnemy(double pid, bool keepSlot) { removeFrom(enemies, pid, keepSlot); }
void Room::removeObject(double pid, bool keepSlot) { removeFrom(objects, pid, keepSlot); }
void Room::removeItem(double pid, bool keepSlot) { removeFrom(items, pid, keepSlot); }
void Room::removeEffect(double pid, bool keepSlot) { removeFrom(effects, pid, keepSlot); }

bool Room::anythingAtLocation(double tx, double ty) const { return !objectTiles.at(tx, ty).empty(); }

void Room::destroy() {
    // A slider still standing in this room forgets it, so that it never reaches a freed room.
    if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) {
        if (screen->slider && screen->slider->currentRoom == this) screen->slider->detachFromAllRooms();
    }
    if (renderer) {
        renderer->destroy();
        renderer.reset();
    }
    // Each piece is popped before it is released and the list is read afresh on every turn, so a
    // piece's destroy() may itself remove others from the list.
    auto clearList = [this](auto& list) {
        while (!list.empty()) {
            auto piece = std::move(list.back());
            list.pop_back();
            releasePiece(std::move(piece));
        }
    };
    clearList(enemies);
    clearList(objects);
    clearList(items);
    clearList(effects);
    if (levelData) {
        levelData->destroy();
        // A mover of this room may be inside a step that reads the grid.
        platform::releaseLater(levelData);
    }
    if (holder) {
        holder->removeFromParent();
        holder.reset();
    }
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void Room::attachRoom(double dirx, double diry) {
    if (!clip || !gameObj) return;
    // The new room waits on the side the player moves towards. leaveRoom() uses the same four
    // positions with the signs reversed, so the old room goes out the opposite way.
    if (dirx == 1) clip->setX(gameObj->OFFSCREEN_RIGHT);
    else if (dirx == -1) clip->setX(gameObj->OFFSCREEN_LEFT - gameObj->OFFSCREEN_RIGHT);
    else if (diry == 1) clip->setY(gameObj->OFFSCREEN_BOTTOM);
    else if (diry == -1) clip->setY(gameObj->OFFSCREEN_TOP - gameObj->OFFSCREEN_BOTTOM);
    if (gameObj->gameStage) gameObj->gameStage->addChild(clip);
}

void Room::leaveRoom(double dirx, double diry) {
    if (gameObj) {
        if (dirx == -1) targetX = gameObj->OFFSCREEN_RIGHT;
        else if (dirx == 1) targetX = gameObj->OFFSCREEN_LEFT - gameObj->OFFSCREEN_RIGHT;
        else if (diry == -1) targetY = gameObj->OFFSCREEN_BOTTOM;
        else if (diry == 1) targetY = gameObj->OFFSCREEN_TOP - gameObj->OFFSCREEN_BOTTOM;
    }
    // With isCurrentRoom cleared, updateRoom() has the room removed at the end of the slide
    // instead of starting it again.
    isCurrentRoom = false;
    isTransitioning = true;
}

void Room::attachSlider(Slider* slider, double dirx, double diry, bool fromRight, bool fromLeft) {
    if (!slider) return;
    double tx = 0, ty = 0;
    if (levelData) {
        tx = levelData->startPoint.x;
        ty = levelData->startPoint.y;
    }
    // The side entrances replace the record's start tile with fixed tiles in row 7; when both are
    // asked for, the left one wins.
    if (fromLeft) {
        tx = -1;
        ty = 7;
    } else if (fromRight) {
        tx = 12;
        ty = 7;
    }
    slider->attachToRoom(this, tx, ty, dirx, diry);
    depthSort();
}

bool Room::stepSlide() {
    if (!clip) return false;
    const double dx = targetX - clip->x();
    const double dy = targetY - clip->y();
    clip->setPosition(std::round(clip->x() + dx / tweenSpeed), std::round(clip->y() + dy / tweenSpeed));
    // The distances were measured before this step, so the slide ends in the update that begins at
    // most 1 unit away on both axes. The clip then lands exactly on the target, whatever the
    // rounding did.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        clip->setPosition(targetX, targetY);
        isTransitioning = false;
        return true;
    }
    return false;
}

void Room::updateRoom() {
    if (isTransitioning) {
        if (stepSlide()) {
            if (!isCurrentRoom) {
                // Destroys this room; nothing of it may run after the call.
                if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->removePreviousRoom();
            } else {
                roomReady();
            }
        }
        return;
    }
    updateSettled();
}

void Room::roomReady() {
    if (clip) clip->setPosition(0, 0);
    startupEnemies();
    currentTime = levelData ? levelData->timeLimit : 30;
    timeLimitCounter = 0;
    roomIsReady = true;
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (screen && screen->hud && user) {
        GameHUD& hud = *screen->hud;
        hud.updateTimer(currentTime);
        hud.setRoomNumber(user->todayRooms + 1);
        hud.showHUD();
        if (user->todayRooms == 0) {
            if (user->activeBadge == -1) user->chooseActiveBadge(true);
            hud.showBadgeBanner(user->activeBadge);
        }
    }
    if (screen) screen->isPlaying = true;
}

void Room::startupEnemies() {
    eachFromLast(objects, [](GameObject& o) { o.startInRoom(); });
    eachFromLast(enemies, [](Enemy& e) { e.startInRoom(); });
    depthSort();
}

void Room::updateSettled() {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    Slider* slider = screen ? screen->slider.get() : nullptr;

    // These conditions hold back only the clock; the piece updates further down run without them.
    if (gameObj && !gameObj->isPaused && isCurrentRoom && screen && !screen->isWaitingForTileset) {
        if (!(slider && (slider->isDying || slider->isDead || slider->isFalling))) timeLimitCounter += 1;
        // One unit of time passes after timeLimitCounterMax counted updates. The test for time
        // left makes outOfTime() come once per countdown, and a limit with a fraction, going from
        // 0.5 to -0.5, is shown as 0.
        if (timeLimitCounter >= timeLimitCounterMax && currentTime > 0) {
            currentTime -= 1;
            timeLimitCounter = 0;
            if (screen->hud) screen->hud->updateTimer(std::max(0.0, currentTime));
            if (currentTime <= 0) {
                Tracer::error("TIME'S UP!");
                screen->outOfTime();
            }
        }
    }

    // While the slider is in the middle of being hurt, only the enemies and objects that caused
    // the death keep moving. With the timer at 0 or from hurtTimerMax on they all run; effects and
    // items run in either case.
    const bool inHurtWindow = slider && slider->isDying && slider->hurtTimer > 0 &&
                              slider->hurtTimer < slider->hurtTimerMax;
    if (inHurtWindow) {
        eachFromLast(enemies, [](Enemy& e) {
            if (e.didCauseDeath) e.updateEnemy();
        });
        eachFromLast(objects, [](GameObject& o) {
            if (o.didCauseDeath) o.updateObject();
        });
    } else {
        eachFromLast(enemies, [](Enemy& e) { e.updateEnemy(); });
        eachFromLast(objects, [](GameObject& o) { o.updateObject(); });
    }
    eachFromLast(effects, [](Effect& e) { e.updateEffect(); });
    eachFromLast(items, [](GameItem& i) { i.updateObject(); });
    playQueuedSounds();
    updateShake();
}

void Room::playQueuedSounds() {
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    auto play = [sound](const char* name) {
        if (sound) sound->playCachedSound(name);
    };
    // A flag, not a count, asks for the sound, so several requests before this call give one
    // sound. The two variants take turns: with whichToggleSound at 1 the down sound plays, and the
    // next request gets the up one.
    if (shouldPlayToggleSound) {
        if (whichToggleSound == 1) {
            play("pistons_down.wav");
            whichToggleSound = 2;
        } else {
            play("pistons_up.wav");
            whichToggleSound = 1;
        }
        shouldPlayToggleSound = false;
    }
    if (shouldPlaySpikeSound) {
        if (whichSpikeSound == 1) {
            play("spikes_down.wav");
            whichSpikeSound = 2;
        } else {
            play("spikes_up.wav");
            whichSpikeSound = 1;
        }
        shouldPlaySpikeSound = false;
    }
    if (shouldPlaySpinnerSound) {
        play("toggle_blocks.wav");
        shouldPlaySpinnerSound = false;
    }
}

void Room::updateShake() {
    if (!isShaking || !clip) return;
    shakeTimer += 1;
    const double limit = shakeDying ? shakeTimerMax * 2 : shakeTimerMax;
    // The last step puts the clip back where the shake found it; a dying shake runs for twice as
    // many updates first.
    if (shakeTimer >= limit) {
        clip->setPosition(shakeStartX, shakeStartY);
        shakeTimer = 0;
        isShaking = false;
        return;
    }
    double k = 0, m = 0;
    if (platform::hasCurrent()) {
        k = std::round(platform::current().random().next() * shakeAmount);
        m = std::round(platform::current().random().next() * shakeAmount);
    }
    clip->setPosition(shakeStartX + k * shakeDirX, shakeStartY + m * shakeDirY);
    // The sign flips on every step, so the jolts alternate sides: with an amount of 4, a draw of
    // 0.6 gives 2.4, a shift of 2 along shakeDirX, and the next shift goes the other way.
    shakeDirX = -shakeDirX;
    shakeDirY = -shakeDirY;
}

void Room::shakeCamera(bool dying) {
    if (!isShaking) {
        shakeTimer = 0;
        isShaking = true;
        if (clip) {
            shakeStartX = clip->x();
            shakeStartY = clip->y();
        }
    } else {
        // A shake already running only starts its time again. The clip is off its place at this
        // moment, so recording its position now would leave the room displaced afterwards.
        shakeTimer = 0;
    }
    shakeDying = dying;
}

void Room::moveObjects() {
    eachFromLast(objects, [](GameObject& o) {
        if (o.isTurnBased) o.startMove();
    });
}

void Room::notifyHittingTile(double xt, double yt, double dirx, double diry, bool byPlayer) {
    // Pieces of the kinds that hear nothing are passed over without a call.
    eachFromLast(objects, [&](GameObject& o) {
        if (o.hearsHits()) o.somethingHitTile(xt, yt, dirx, diry, byPlayer);
    });
    eachFromLast(enemies, [&](Enemy& e) {
        if (e.hearsHits()) e.somethingHitTile(xt, yt, dirx, diry, byPlayer);
    });
}

void Room::notifyPlayerHurt() {
    eachFromLast(objects, [](GameObject& o) { o.playerWasHurt = true; });
    eachFromLast(enemies, [](Enemy& e) { e.playerWasHurt = true; });
}

void Room::toggleClubBlocks() {
    eachFromLast(objects, [](GameObject& o) { o.toggleClubBlocks(); });
}

void Room::depthSort() {
    if (!holder) return;
    auto& order = depthOrder_;
    order.clear();
    auto collect = [&](const auto& list) {
        for (const auto& piece : list)
            if (piece && piece->clip) order.emplace_back(piece->clip.get(), piece->getDepthPos());
    };
    collect(objects);
    collect(items);
    collect(enemies);
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (screen && screen->slider && screen->slider->clip)
        order.emplace_back(screen->slider->clip.get(), screen->slider->getDepthPos());
    // The sort is stable, so clips at equal depth keep the order they were collected in: objects,
    // items, enemies, then the slider.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // One reorder of the holder; a clip that is not in it (the slider of another room) keeps
    // its place.
    auto& nodes = depthNodes_;
    nodes.clear();
    for (const auto& entry : order) nodes.push_back(entry.first);
    holder->reorderChildren(nodes);
}

void Room::sliderLeftRoom() {
    // Once leaveRoom() has run, the first two tests stop a repeated call from reporting the room
    // as completed again.
    if (isTransitioning || !isCurrentRoom || !gameObj) return;
    // The time used, not the time left, is passed on: a limit of 30 with 12 remaining gives 18.
    if (gameObj->userData && levelData) gameObj->userData->completedRoom(levelData->timeLimit - currentTime);
    double dx = 1, dy = 0;
    if (levelData) {
        const TilePoint exit = levelData->exitPoint;
        // Columns are tested before rows, so an exit at (1, 1) leaves to the left. An exit away
        // from all four edges is logged, and the room is then left to the right, the default set
        // above.
        if (exit.x <= 1) dx = -1;
        else if (exit.x >= 8) dx = 1;
        else if (exit.y <= 1) {
            dx = 0;
            dy = -1;
        } else if (exit.y >= 12) {
            dx = 0;
            dy = 1;
        } else {
            Tracer::error("NO IDEA HOW TO LEAVE!!!!!!!!!!!!!!!!");
        }
    }
    if (GameScreen* screen = gameObj->gameScreen.get()) screen->decideLeaveRoom(dx, dy);
}

}  // namespace bunyard
