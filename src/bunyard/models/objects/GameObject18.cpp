/*
 * Turns a one-axis wall by a quarter at each startMove() and hurts what meets it. isLeftRight is
 * the state that all parts share: it selects the tile code, the frame the clip heads for and the
 * axis on which the slider is hurt. The code changes with the turn, while the clip catches up one
 * step per updateObject().
 */
#include "bunyard/models/objects/GameObject18.h"

#include <cmath>

#include "bunyard/data/LevelData.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"

namespace bunyard {

void GameObject18::defineVars() {
    type = 18;
    clipName = "object_spikespinner";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    isTurnBased = true;
}

void GameObject18::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
    const std::optional<double> p1 = paramAt(params, 1);
    isLeftRight = p1 && *p1 == 0;
}

void GameObject18::writeTile() {
    if (LevelData* grid = getGrid()) grid->setTwoWayCollision(col(), row(), isLeftRight);
}

void GameObject18::startInRoom() { writeTile(); }

void GameObject18::startMove() {
    isLeftRight = !isLeftRight;
    // Only raises a flag on the room, so several spinners turning together ask for one sound.
    if (room) room->shouldPlaySpinnerSound = true;
    writeTile();
}

void GameObject18::updateObject() {
    updateAnimation();
    testSlider();
    testEnemies();
}

void GameObject18::updateAnimation(bool initial) {
    if (!clip) return;
    const int leftRight = static_cast<int>(leftRightFrame);
    const int upDown = static_cast<int>(upDownFrame);
    if (initial) {
        showFrame(isLeftRight ? leftRight : upDown);
        return;
    }
    const int frame = clipFrame();
    // The clip only steps forward. Turned back to left-right while at frame 12, it jumps to 2 and
    // steps on to 9; turned to top-bottom at frame 4, it runs on to the last frame and then shows
    // 1.
    if (isLeftRight) {
        // Turning on toward the left-right frame; past it, the wheel starts again from frame 2.
        if (frame < leftRight) showFrame(frame + 1);
        else if (frame > leftRight) showFrame(upDown + 1);
    } else {
        // On through the rest of the wheel back to the top-bottom frame.
        if (frame >= clipLastFrame()) showFrame(upDown);
        else if (frame > upDown) showFrame(frame + 1);
    }
}

void GameObject18::testSlider() {
    Slider* slider = getSlider();
    if (!slider || slider->isDying || !slider->isMoving) return;
    // Judged on isLeftRight, not on the frame, so the new deadly axis counts from the turn on,
    // even while the clip is still moving.
    const bool alongDeadlyAxis = isLeftRight ? slider->diry != 0 : slider->dirx != 0;
    if (!alongDeadlyAxis) return;
    const platform::Point next = slider->getNextCoord();
    // Tests where the slider's next step leads, with tiles 36 units wide: a next x of 80 lies in
    // column 2.
    if (std::floor(next.x / 36) == xtile && std::floor(next.y / 36) == ytile) {
        didCauseDeath = true;
        slider->hurtSlider(0, 0);
    }
}

void GameObject18::testEnemies() {
    // Unlike the slider, an enemy is hurt in either orientation and whether or not it moves; only
    // its tile counts.
    if (!room) return;
    // A kill takes the enemy out of the room at once.
    room->eachEnemyAt(xtile, ytile, [](Enemy& enemy) { enemy.hurtEnemy(0, 0, false); });
}

void GameObject18::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {static_cast<double>(isLeftRight)});
}

}  // namespace bunyard
