/*
 * Looks for victims on its tile every frame and once more at the start of each turn, before the
 * spikes flip. `startMove` chooses the direction from the state flags and changes the grid code at
 * once, while `updateAnimation` moves the clip over the following frames and ends the move when it
 * reaches the first or last one.
 */
#include "bunyard/models/objects/GameObject4.h"

#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

void GameObject4::defineVars() {
    type = 4;
    clipName = "object_spikes";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    isTurnBased = true;
}

void GameObject4::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
    const std::optional<double> startsRaised = paramAt(params, 1);
    // A trap left in neither state is sent down by its first turn, because `startMove` raises only
    // from a lowered or lowering state.
    if (!startsRaised) return;
    if (*startsRaised == 1) isActivated = true;
    else isDeactivated = true;
    tarnwick::Tracer::log("Active at start?: " + platform::numToString(*startsRaised));
    tarnwick::Tracer::log("(Activated = " + platform::boolToString(isActivated) +
                          ", Deactivated = " + platform::boolToString(isDeactivated) + ")");
}

void GameObject4::startInRoom() {
    if (!isActivated) return;
    if (LevelData* grid = getGrid()) grid->addRaisedSpikes(col(), row());
}

void GameObject4::checkSpikes() {
    Slider* slider = getSlider();
    // A dying or dead slider does not count as present, so it is neither hurt again nor credited
    // with a crossing.
    const bool sliderHere = slider && !slider->isDying && !slider->isDead && isOnMyTile(*slider);
    // Rising spikes already hurt, before the clip reaches its last frame.
    if (isActivated || isActivating) {
        if (sliderHere) {
            tarnwick::Tracer::log("HURT HIM");
            didCauseDeath = true;
            slider->hurtSlider(0, 0);
        }
        if (!room) return;
        // A kill takes the enemy out of the room at once.
        room->eachEnemyAt(xtile, ytile, [](Enemy& enemy) {
            if (enemy.canGetHurtBySpikes) enemy.hurtEnemy(0, 0, false);
        });
    } else if (!didRecordForChallenge && sliderHere) {
        if (ChallengeManager* badges = getChallengeManager()) badges->recordSpikes();
        didRecordForChallenge = true;
    }
}

void GameObject4::updateObject() {
    checkSpikes();
    updateAnimation();
}

void GameObject4::startMove() {
    // The check must precede the flip, so that whoever is on the tile is judged by the state the
    // trap had until this turn. The next `updateObject` judges by the new one.
    checkSpikes();
    LevelData* grid = getGrid();
    if (isDeactivated || isDeactivating) {
        activateObject();
        if (grid) grid->addRaisedSpikes(col(), row());
    } else {
        deactivateObject();
        if (grid) grid->removeRaisedSpikes(col(), row());
    }
    // Only a flag is raised, so several traps flipping in one turn share one request for the
    // sound.
    if (room) room->shouldPlaySpikeSound = true;
}

void GameObject4::updateAnimation(bool) {
    if (!clip) return;
    if (isActivating) {
        clip->nextFrame();
        // The clip's position ends the move: the length of the clip sets how long a rise takes.
        if (clipFrame() == clipLastFrame()) finishActivatingObject();
    } else if (isDeactivating) {
        clip->prevFrame();
        if (clipFrame() == 1) finishDeactivatingObject();
    } else if (isActivated) {
        showFrame(clipLastFrame());
    } else if (isDeactivated) {
        showFrame(1);
    }
}

double GameObject4::getDepthPos() const {
    // Row 2, column 5 gives 205, so the row decides the order as long as columns stay below 100.
    if (isDeactivated) return ytile * 100 + xtile;
    return GameObject::getDepthPos();
}

void GameObject4::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
}

}  // namespace bunyard
