/*
 * Moves the player's slider through a room, one update per frame, and carries it through hurt,
 * falling and death. `startSliding` picks a direction and a starting speed; `updateSlider` then
 * drives `moveSlider`, which looks one step ahead and decides between falling, stopping, leaving
 * the room and moving on. Contact with items and enemies is tested after the move, on the new
 * position. `hurtSlider` and `fallSlider` arm `hurtTimer`; when it runs out `killSlider` hides the
 * clip, and a second count, `deadTimer`, delays the report to the play screen. `attachToRoom` has
 * to give the slider a room before it can slide.
 */
#include "bunyard/models/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/screens/GameScreen.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// Half a tile: how far past its next position the slider looks, and how far past the visible
// edge its centre must be to count as having left.
constexpr double HALF_TILE = 18;

GameScreen* screenOf(GameModule* game) { return game ? game->gameScreen.get() : nullptr; }

}  // namespace

Slider::Slider(GameModule* game) : GameSprite(game) {
    // The class is final, so this is the most derived kind's set-up.
    defineVars();
    createSprite();
}

Slider::~Slider() = default;

// Speeds are room units per frame. `moveSlider` adds `accel` before it moves, so a slide goes 13,
// 16, 19, 22, 25, 28, then 30, where the cap cuts 31.
void Slider::defineVars() {
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 30;
}

// ---- Clip ------------------------------------------------------------------------------

namespace {

platform::ClipPtr makeSkinClip(GameModule* game) {
    std::string name;
    if (game && game->skinData) {
        double skin = game->userData ? game->userData->whichSkin : 0;
        std::optional<std::string> file = game->skinData->getSliderFilename(skin);
        // A worn scout that the catalogue does not know dresses the slider as the first scout.
        if (!file) file = game->skinData->getSliderFilename(0);
        if (file) name = *file;
    }
    // The name stays empty when there is no catalogue or it knows neither skin. Frame 2 is the one
    // `setFacingDir` uses for facing right.
    platform::ClipPtr skin = tarnwick::ClipUtility::getNewClip(name, false, false);
    skin->gotoAndStop(2);
    return skin;
}

// Gives a borrowed pointer to the child that holds the skin, or to the clip itself when it has no
// child called "inside".
platform::DisplayContainer* insideOf(const platform::ClipPtr& clip) {
    if (!clip) return nullptr;
    auto* inside = clip->childAs<platform::DisplayContainer>("inside");
    return inside ? inside : clip.get();
}

}  // namespace

void Slider::createSprite() {
    skinClip = makeSkinClip(gameObj);
    clip = tarnwick::ClipUtility::getNewClip("slider_model", false, false);
    insideOf(clip)->addChild(skinClip);
    clip->gotoAndPlay("stand");
}

void Slider::changeSprite() {
    if (skinClip) {
        skinClip->removeFromParent();
        skinClip->stop();
    }
    skinClip = makeSkinClip(gameObj);
    if (clip) insideOf(clip)->addChild(skinClip);
}

// Moves the clip out of its old holder and centres the slider on the given tile. Tile 3 with
// 36-unit tiles gives x = 126, and the entry tile -1 gives -18, just outside the left edge.
// `tileWidth` has to be refreshed before x and y are worked out. Movement flags are left as they
// are.
void Slider::attachToRoom(Room* r, double xt, double yt, double faceX, double faceY) {
    if (!clip) return;
    clip->removeFromParent();
    currentRoom = r;
    if (r && r->holder) r->holder->addChild(clip);
    if (gameObj && gameObj->dataManager) tileWidth = gameObj->dataManager->tileWidth;
    xtile = xt;
    ytile = yt;
    x = xtile * tileWidth + tileWidth / 2;
    y = ytile * tileWidth + tileWidth / 2;
    updateSpritePosition();
    setFacingDir(faceX, faceY);
    clip->gotoAndPlay("stand");
    // Undoes the hiding done by `killSlider`.
    clip->setVisible(true);
}

void Slider::detachFromAllRooms() {
    if (clip) clip->removeFromParent();
    currentRoom = nullptr;
}

// Faces along one axis only: dx wins when both are given, and (0, 0) faces right. The skin frames
// are 1 down, 2 right, 3 up and 4 left.
void Slider::setFacingDir(double dx, double dy) {
    if (dx != 0) {
        facingDirX = dx;
        facingDirY = 0;
    } else if (dy != 0) {
        facingDirX = 0;
        facingDirY = dy;
    } else {
        facingDirX = 1;
        facingDirY = 0;
    }
    if (!skinClip) return;
    if (facingDirX == 1) skinClip->gotoAndStop(2);
    else if (facingDirX == -1) skinClip->gotoAndStop(4);
    else if (facingDirY == 1) skinClip->gotoAndStop(1);
    else skinClip->gotoAndStop(3);
}

// x and y stay in room units; the alignment offset is added only to the clip, so tile and contact
// sums never have to take it off.
void Slider::updateSpritePosition() {
    if (!clip) return;
    double ox = 0, oy = 0;
    if (gameObj && gameObj->dataManager) {
        ox = gameObj->dataManager->alignOffsetX;
        oy = gameObj->dataManager->alignOffsetY;
    }
    clip->setPosition(ox + x, oy + y);
}

void Slider::playAnimation(const std::string& label) {
    if (clip) clip->gotoAndPlay(label);
}

void Slider::playSound(const std::string& name, double volume) {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound(name, volume);
}

void Slider::setMusicOff() {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playMusic(std::nullopt);
}

// ---- Movement ----------------------------------------------------------------------------

bool Slider::startSliding(double dx, double dy, bool setFacing, bool playStand, bool ignoreWalls) {
    // False means that no slide began and nothing changed: there is no room, or the next tile
    // blocks entry in this direction. `ignoreWalls` skips that test.
    if (!currentRoom) return false;
    if (!ignoreWalls && currentRoom->levelData) {
        int nx = static_cast<int>(xtile), ny = static_cast<int>(ytile);
        if (dx == 1) nx += 1;
        else if (dx == -1) nx -= 1;
        else if (dy == 1) ny += 1;
        else if (dy == -1) ny -= 1;
        const LevelData& grid = *currentRoom->levelData;
        if (grid.isSolid(nx, ny, static_cast<int>(dx), static_cast<int>(dy)) ||
            grid.isBouncerWithClosedExit(nx, ny, static_cast<int>(dx), static_cast<int>(dy)))
            return false;
    }
    if (dx != 0) {
        dirx = dx;
        diry = 0;
    } else {
        dirx = 0;
        diry = dy;
    }
    if (setFacing) setFacingDir(dirx, diry);
    // `moveSlider` compares sticky tiles with this start tile, so that a slider resting on one can
    // slide off it.
    startSlideXtile = xtile;
    startSlideYtile = ytile;
    isMoving = true;
    if (playStand && !isHurting && clip) clip->gotoAndPlay("stand");
    speed = startingSpeed;
    currentRoom->depthSort();
    playSound("slider_slide.wav");
    return true;
}

// A hurt slider counts toward its death and is only knocked back; otherwise a moving one slides
// and collects. `hurtTimer` is 0 when no countdown runs and starts at 1. Once `isDead` is set,
// neither movement nor countdown runs.
void Slider::updateSlider() {
    if (!isDead) {
        if (hurtTimer >= 1 && hurtTimer <= hurtTimerMax) {
            hurtTimer += 1;
            if (hurtTimer > hurtTimerMax) {
                isHurting = false;
                killSlider();
            } else if (speed != 0 && isMoving) {
                moveSlider(true);
            }
        } else if (isMoving) {
            if (!delayMovement) moveSlider();
            if (!isDying) checkForCollectingItems();
        }
    }
    // A falling slider touches no enemies, so a hit cannot interrupt the fall.
    if (!isFalling && !isDying) checkForHittingEnemies();
    if (isDead) {
        deadTimer += 1;
        // The test is for equality, so the screen hears of the death once although the count runs
        // on. The frame of the death already counts as 1.
        if (deadTimer == deadTimerMax) {
            if (GameScreen* screen = screenOf(gameObj)) screen->playerDied();
        }
    }
    // The delay lasts for one update; whoever wants a longer one must set it again each frame.
    delayMovement = false;
}

// Advances one step, or settles the slider where the step would end its slide. A knock-back loses
// 1 unit of speed per frame instead of gaining `accel`. The order of the cases matters: pit, then
// wall or sticky tile, then the room's edge, then free movement.
void Slider::moveSlider(bool knockBack) {
    if (!currentRoom || !currentRoom->levelData) return;
    const double oldRow = ytile;

    if (knockBack) {
        if (speed > 0) speed -= 1;
    } else if (speed < maxSpeed) {
        speed = std::min(speed + accel, maxSpeed);
    }

    // The look-ahead point is the leading edge after this step. From x = 126 going right at speed
    // 13 it is 126 + 13 + 18 = 157, which is tile 4 when tiles are 36 wide. At the top speed of 30
    // the point advances less than such a tile per frame, so no tile is skipped.
    double lookX = x + dirx * speed;
    double lookY = y + diry * speed;
    if (dirx == 1) lookX += HALF_TILE;
    else if (dirx == -1) lookX -= HALF_TILE;
    else if (diry == 1) lookY += HALF_TILE;
    else if (diry == -1) lookY -= HALF_TILE;
    // Rounds down rather than toward zero, so that a point at -5 falls on tile -1 and not on tile
    // 0.
    const int tx = static_cast<int>(std::floor(lookX / tileWidth));
    const int ty = static_cast<int>(std::floor(lookY / tileWidth));
    // The tile just before the one looked at, where a stopped slider comes to rest.
    const int bx = tx - static_cast<int>(dirx);
    const int by = ty - static_cast<int>(diry);
    const int ownX = static_cast<int>(xtile), ownY = static_cast<int>(ytile);
    const bool lookingAtOwnTile = tx == ownX && ty == ownY;

    LevelData& grid = *currentRoom->levelData;
    // A corner bouncer that could only turn the slider into a wall is a wall to it.
    const bool wall = grid.isSolid(tx, ty, static_cast<int>(dirx), static_cast<int>(diry)) ||
                      grid.isBouncerWithClosedExit(tx, ty, static_cast<int>(dirx), static_cast<int>(diry));

    // The slider falls only when its leading edge would leave the pit tile, and is first put back
    // on the centre of that tile.
    if (grid.isPit(ownX, ownY) && !lookingAtOwnTile) {
        x = xtile * tileWidth + tileWidth / 2;
        y = ytile * tileWidth + tileWidth / 2;
        fallSlider();
    } else if (wall || (grid.isSticky(bx, by) && !lookingAtOwnTile &&
                        !(bx == static_cast<int>(startSlideXtile) && by == static_cast<int>(startSlideYtile)))) {
        // Puts the slider on the centre of the tile before the obstacle. With 36-unit tiles and an
        // obstacle at tile 4, travelling right gives 144 - 18 = 126; at tile 2, travelling left
        // gives 72 + 54 = 126.
        if (dirx == 1) x = tx * tileWidth - tileWidth / 2;
        else if (dirx == -1) x = tx * tileWidth + tileWidth * 1.5;
        else if (diry == 1) y = ty * tileWidth - tileWidth / 2;
        else if (diry == -1) y = ty * tileWidth + tileWidth * 1.5;

        if (!isHurting && clip) {
            if (dirx == 1) clip->gotoAndPlay("hitright");
            else if (dirx == -1) clip->gotoAndPlay("hitleft");
            else if (diry == 1) clip->gotoAndPlay("hitdown");
            else clip->gotoAndPlay("hitup");
        }
        // Pieces are told while x and y are already settled but `xtile`, `ytile` and `isMoving`
        // still hold their values from before the stop.
        Room* bumped = currentRoom;
        bumped->notifyHittingTile(tx, ty, dirx, diry, true);
        isResetting = false;
        if (wall) {
            playSound("slider_hitwall.wav");
        } else {
            playSound("bubblegum.wav");
            if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordBubblegum();
        }
        // The pit test below needs the resting tile, which can be one the slider had not entered.
        // From x = 142 at speed 25 it sees a wall at tile 5 and is put at 162, on tile 4.
        xtile = tileOf(x);
        ytile = tileOf(y);
        // The bump may have rebuilt the grid's owner; look the room up again.
        if (currentRoom && currentRoom->levelData &&
            currentRoom->levelData->isPit(static_cast<int>(xtile), static_cast<int>(ytile))) {
            fallSlider();
        } else {
            // Cleared before the screen is told, so that a slide started from that call would not
            // be cancelled here.
            isMoving = false;
            if (GameScreen* screen = screenOf(gameObj)) screen->finishSliderMove();
        }
    } else if (isOffscreen() && !isResetting) {
        // A slider knocked out of the room dies at once and does not count as having left it.
        if (isDying) {
            isHurting = false;
            killSlider();
        } else {
            // Stopped first, so that the room chain finds an idle slider to attach.
            isMoving = false;
            currentRoom->sliderLeftRoom();
        }
        // Skips the updates below, since the room change may already have given the slider a new
        // place.
        return;
    } else {
        x += dirx * speed;
        y += diry * speed;
    }

    xtile = tileOf(x);
    ytile = tileOf(y);
    updateSpritePosition();
    // Only a change of row asks for a sort: a row shifts the depth key by 1000, a column by just
    // 1.
    if (ytile != oldRow) {
        if (GameScreen* screen = screenOf(gameObj)) screen->shouldDepthSort = true;
    }
}

// Foretells the next position with the speed step of an ordinary slide, so speed 28 gives a step
// of 30. Walls, pits and edges are not considered, and a slider neither moving nor dying stays
// where it is.
platform::Point Slider::getNextCoord() const {
    if (!isMoving && !isDying) return {x, y};
    const double s = speed < maxSpeed ? std::min(speed + accel, maxSpeed) : speed;
    return {x + dirx * s, y + diry * s};
}

bool Slider::isOffscreen() const {
    if (!gameObj) return false;
    const double half = tileWidth / 2;
    return x < gameObj->OFFSCREEN_LEFT - half || x > gameObj->OFFSCREEN_RIGHT + half ||
           y < gameObj->OFFSCREEN_TOP - half || y > gameObj->OFFSCREEN_BOTTOM + half;
}

// The row outweighs the column. On tile (3, 7) the key is 7002 normally, 7208 while the hurt
// countdown runs and 7004 on its last count.
double Slider::getDepthPos() const {
    const double base = xtile + ytile * 1000;
    if (isDying) return hurtTimer < hurtTimerMax ? base + 205 : base + 1;
    return base - 1;
}

void Slider::destroy() {
    currentRoom = nullptr;
    if (skinClip) {
        skinClip->removeFromParent();
        skinClip->stop();
        skinClip.reset();
    }
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

// ---- Contact, hurt and death ---------------------------------------------------------------

namespace {

// The slider's box in room units, or none when it has no place or no box.
std::optional<platform::Rect> boxOf(const GameSprite& s) {
    if (std::isnan(s.x) || std::isnan(s.y) || !s.collRect) return std::nullopt;
    return platform::Rect{s.x + s.collRect->x, s.y + s.collRect->y, s.collRect->width, s.collRect->height};
}

}  // namespace

// Collecting may shorten the list, so the index is checked again at each step. The box is taken
// once, before any item reacts.
void Slider::checkForCollectingItems() {
    if (!currentRoom) return;
    std::optional<platform::Rect> box = boxOf(*this);
    if (!box) return;
    Room* r = currentRoom;
    for (int i = static_cast<int>(r->items.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(r->items.size())) continue;
        GameItem* item = r->items[i].get();
        if (!item) continue;
        if (item->checkSpriteCollision(*box) && item->canCollectItem()) item->collectItem();
    }
}

// Settles each touching enemy by who moves and in which direction: either the slider squishes it
// or the enemy hurts the slider. Squishing goes on to the next enemy, while a hit from a moving
// enemy ends the pass.
void Slider::checkForHittingEnemies() {
    if (!currentRoom) return;
    std::optional<platform::Rect> box = boxOf(*this);
    if (!box) return;
    Room* r = currentRoom;
    for (int i = static_cast<int>(r->enemies.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(r->enemies.size())) continue;
        Enemy* e = r->enemies[i].get();
        if (!e || !e->checkSpriteCollision(*box)) continue;

        // Worked out anew for each enemy, because an earlier one in this pass may have hurt the
        // slider.
        const bool alive = !isDying && !isDead;
        auto enemyHurtsSlider = [&] {
            // The enemy's direction is read before it reacts to the hit, and becomes the direction
            // of the knock-back.
            const double ex = e->dirx, ey = e->diry;
            e->enemyHitSlider();
            hurtSlider(ex, ey);
        };
        auto squish = [&] { e->hurtEnemy(facingDirX, facingDirY, true); };

        if (!e->isMoving) {
            // `dirx` and `diry` keep their last values when a slide stops, so a resting slider is
            // judged by its last direction.
            if (alive && e->canHurt(dirx, diry)) squish();
            else enemyHurtsSlider();
            continue;
        }
        if (!isMoving) {
            enemyHurtsSlider();
            return;
        }
        // `sameWay` has to be handled before `headOn`, which is also true for equal directions
        // along one axis: with both going (1, 0), the second half compares 0 with -0 and 1 with 1.
        const bool sameWay = e->dirx == dirx && e->diry == diry;
        const bool headOn = (dirx == -e->dirx && diry == e->diry) || (diry == -e->diry && dirx == e->dirx);
        if (sameWay) {
            // Only an enemy in front can be squished from behind. With both going right and the
            // slider at x = 100, an enemy at 120 is squished and one at 80 hurts the slider.
            const bool ahead = (dirx == 1 && e->x > x) || (dirx == -1 && e->x < x) || (diry == 1 && e->y > y) ||
                               (diry == -1 && e->y < y);
            if (!alive || !e->canHurt(dirx, diry) || !ahead) {
                enemyHurtsSlider();
                return;
            }
            squish();
            continue;
        }
        if (headOn) {
            enemyHurtsSlider();
            e->isMoving = false;
            return;
        }
        if (!alive) {
            e->enemyHitSlider();
            hurtSlider(0, 0);
            return;
        }
        if (!e->canHurt(dirx, diry)) {
            enemyHurtsSlider();
            return;
        }
        squish();
    }
}

// Starts the hurt countdown and the knock-back along (dx, dy); (0, 0) leaves the slider in place.
// Further hits are ignored while it is hurting, except that one on the last count kills it at
// once.
void Slider::hurtSlider(double dx, double dy) {
    if (isDying && hurtTimer >= hurtTimerMax) {
        killSlider();
        return;
    }
    if (isHurting || isDead) return;
    if (currentRoom) {
        currentRoom->notifyPlayerHurt();
        currentRoom->addEffect(x, y, "GetHurt");
    }
    hurtTimer = 1;
    setMusicOff();
    if (clip) clip->gotoAndPlay("hurt");
    speed = hurtMoveSpeed;
    playSound("player_died.wav");
    isHurting = true;
    isDying = true;
    if (currentRoom) {
        // Sorted after `isDying` is set, because `getDepthPos` raises the slider only then.
        currentRoom->depthSort();
        currentRoom->shakeCamera(true);
    }
    dirx = dx;
    diry = dy;
    isMoving = !(dx == 0 && dy == 0);
}

// A healthy slider gets the full hurt start here, without knock-back. One already dying only
// switches to the fall animation and keeps its running countdown.
void Slider::fallSlider() {
    if (isFalling) return;
    isMoving = false;
    isFalling = true;
    if (!isDying && !isDead) {
        if (clip) clip->gotoAndPlay("hurtfall");
        if (currentRoom) {
            currentRoom->notifyPlayerHurt();
            currentRoom->addEffect(x, y, "GetHurt");
        }
        hurtTimer = 1;
        setMusicOff();
        playSound("player_died.wav");
        isHurting = true;
        isDying = true;
        if (currentRoom) currentRoom->depthSort();
    } else if (clip) {
        clip->gotoAndPlay("fall");
    }
}

// Ends the hurt phase and starts the `deadTimer` count. `isFalling` is still needed here to choose
// the effect, so it is cleared only afterwards.
void Slider::killSlider() {
    Tracer::error("[[KILL SLIDER]]");
    isDying = false;
    isHurting = false;
    isDead = true;
    deadTimer = 0;
    if (clip) {
        clip->setVisible(false);
        clip->stop();
    }
    if (isFalling) {
        if (currentRoom) currentRoom->addEffect(x, y, "SmokeRingPit");
        playSound("player_hurt.wav", 0.3);
        isFalling = false;
    } else {
        playSound("player_hurt.wav");
        if (currentRoom) {
            currentRoom->addEffect(x, y, "SmokeRing");
            currentRoom->shakeCamera();
        }
    }
}

// Clears the timers and shows the clip again, but leaves place, room and facing alone;
// `attachToRoom` sets those.
void Slider::resetSlider() {
    Tracer::debug("(RESET SLIDER)");
    isDead = false;
    isFalling = false;
    isDying = false;
    isMoving = false;
    deadTimer = 0;
    hurtTimer = 0;
    if (clip) {
        clip->setVisible(true);
        clip->gotoAndStop("stand");
    }
}

}  // namespace bunyard
