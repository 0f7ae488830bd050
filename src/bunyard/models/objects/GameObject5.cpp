/*
 * Turns the slider and the enemies in two separate passes each frame, then starts one bounce if
 * either pass turned a mover. The slider is judged by its next coordinate, enemies by the tile
 * they are on. Both passes compare the direction of travel with the negated `dirx` or `diry` and
 * send the mover out along the other axis. The corner must be set before `placeObject`, which
 * derives the grid code and the cannonball edges from it.
 */
#include "bunyard/models/objects/GameObject5.h"

#include <algorithm>
#include <cmath>

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"

namespace bunyard {

void GameObject5::defineVars() {
    type = 5;
    clipName = "object_cornerbouncer_topleft";
    dirx = 1;
    diry = 1;
    spriteOffsetX = -18;
    spriteOffsetY = -18;
    isActivated = true;
}

void GameObject5::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject5::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    GameObject::placeObject(xt, yt, into);
    stopsCannonball = true;
    // For (1, 1) both are true, the top left. For (-1, 1) only `top` is, which gives the top
    // right.
    const bool top = diry == 1, left = dirx == 1;
    if (LevelData* grid = getGrid()) grid->addBouncer(col(), row(), top, left);
    stopCannonTopEdge = top;
    stopCannonBottomEdge = !top;
    stopCannonLeftEdge = left;
    stopCannonRightEdge = !left;
}

void GameObject5::updateObject() {
    bool turnedAny = false;

    Slider* slider = getSlider();
    // A dying slider is still turned while it travels.
    if (slider && (slider->isMoving || slider->isDying)) {
        const platform::Point next = slider->getNextCoord();
        const LevelData* grid = getGrid();
        // A bouncer whose way out is walled does not take the slider: it stops as at a wall.
        const bool closedExit = grid && grid->isBouncerWithClosedExit(col(), row(), static_cast<int>(slider->dirx),
                                                                      static_cast<int>(slider->diry));
        if (!closedExit && tileOf(next.x) == xtile && tileOf(next.y) == ytile) {
            double outX = 0, outY = 0;
            bool turned = false;
            // With the corner (1, 1), a slider moving left has `dirx` -1 and leaves down along (0,
            // 1). One moving up has `diry` -1 and leaves right along (1, 0).
            if (slider->dirx != 0 && slider->dirx == -dirx) {
                slider->x = x;
                // The slider is lined up with the bouncer on one axis and set 9 units along its
                // way out on the other.
                slider->y = y + 9 * diry;
                outY = diry;
                turned = true;
            } else if (slider->diry != 0 && slider->diry == -diry) {
                slider->x = x + 9 * dirx;
                slider->y = y;
                outX = dirx;
                turned = true;
            }
            if (turned) {
                // The slider was caught before its centre entered the tile, so its tile is set
                // here to agree with its new position.
                slider->xtile = xtile;
                slider->ytile = ytile;
                // A turn costs 10 of speed but does not go below the starting speed: if that is
                // 20, a speed of 35 becomes 25 and a speed of 25 becomes 20.
                slider->speed = std::max(slider->speed - 10, slider->startingSpeed);
                slider->setFacingDir(outX, outY);
                slider->startSliding(outX, outY);
                slider->delayMovement = true;
                slider->updateSpritePosition();
                turnedAny = true;
                if (!didRecordForChallenge) {
                    if (ChallengeManager* badges = getChallengeManager()) badges->recordBouncer();
                    didRecordForChallenge = true;
                }
            }
        }
    }

    if (room) {
        room->eachEnemyAt(xtile, ytile, [&](Enemy& e) {
            Enemy* enemy = &e;
            // An enemy on its way out travels with the corner's direction, not against it, so it
            // matches neither test if it is still in the tile on the next frame. Unlike the
            // slider, it is put exactly on the bouncer's position.
            if (enemy->dirx != 0 && enemy->dirx == -dirx) {
                enemy->x = x;
                enemy->y = y;
                // An enemy that cannot face this axis keeps its facing but slides out all the
                // same.
                if (enemy->canFaceY) enemy->setFacingDir(0, diry);
                enemy->startSliding(0, diry);
                turnedAny = true;
            } else if (enemy->diry != 0 && enemy->diry == -diry) {
                enemy->x = x;
                enemy->y = y;
                if (enemy->canFaceX) enemy->setFacingDir(dirx, 0);
                enemy->startSliding(dirx, 0);
                turnedAny = true;
            }
        });
    }

    if (turnedAny) startBounce();
    updateAnimation();
}

void GameObject5::startBounce() {
    isBouncing = true;
    // Clearing this sends a bounce that was already running back forward again from its current
    // frame.
    didFinishBounce = false;
    requestDepthSort();
    playCachedSound("slider_boing.wav");
}

void GameObject5::updateAnimation(bool) {
    if (isBouncing) stepThereAndBack(isBouncing, didFinishBounce);
    else showFrame(1);
}

double GameObject5::getDepthPos() const { return GameObject::getDepthPos() - 5; }

void GameObject5::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    out.insert(out.end(), {static_cast<double>(isBouncing), static_cast<double>(didFinishBounce)});
}

}  // namespace bunyard
