/*
 * Animates a balloon that swells until it is collected or bursts. Each updateObject advances the
 * wave, blow and life timers, moves currentScale toward its goal, applies it to body and shadow,
 * and tests the life timer last. collectItem and popBalloon both end in removeSelf, but only the
 * first gives an award.
 */
#include "bunyard/models/items/GameItem5.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"

namespace bunyard {

namespace {

// Sums of tenths drift below their value; a scale this close to its goal is on it.
constexpr double SCALE_EPSILON = 1e-9;

}  // namespace

void GameItem5::defineVars() { defineKind(5, "item_balloon", -18, 18, 10, 0); }

void GameItem5::updateObject() {
    if (!clip) return;
    platform::DisplayObject* inside = clip->getChildByName("inside");
    platform::DisplayObject* shadow = clip->getChildByName("shadow");

    waveTimer += 1;
    const double bodyY = initialY + waveAmplitude * std::sin(waveTimer / wavePeriod) - 10 * (currentScale - 1);
    if (inside) inside->setY(bodyY);
    // The shadow narrows as the body rises: 3 units up gives 0.85 of the width, before
    // currentScale is applied.
    double shadowScale = 1 + (bodyY - initialY) / 20;

    scaleTimer += 1;
    blowTimer += 1;
    if (blowTimer >= blowTimerMax) {
        // Blows fall on updates 30, 60, 90, 120 and 150, so the target goes from 1.1 to 1.5 and
        // the volume from 0.6 to 1.
        targetScale = std::min(targetScale + scaleIncreasePerBlow, scaleMax);
        if (gameObj && gameObj->soundManager)
            gameObj->soundManager->playSound("blow_balloon.wav", false, 0.5 + (targetScale - 1));
        isOverblowing = true;
        blowTimer = 0;
    }

    // After the first blow the goal is 1.2, reached in ten updates; then isOverblowing clears and
    // ten smaller steps settle at 1.1.
    const double goal = targetScale + (isOverblowing ? scaleIncreasePerBlow : 0);
    if (currentScale < goal) {
        // Assigning the goal itself lets the exact comparison below succeed.
        currentScale = currentScale + scaleTweenSpeed >= goal - SCALE_EPSILON ? goal : currentScale + scaleTweenSpeed;
        if (currentScale == goal && isOverblowing) isOverblowing = false;
    } else if (currentScale > goal) {
        currentScale = currentScale - scaleTweenSpeedDown <= goal + SCALE_EPSILON ? goal : currentScale - scaleTweenSpeedDown;
    }

    if (inside) inside->setScale(currentScale);
    shadowScale *= currentScale;
    if (shadow) {
        shadow->setScaleX(shadowScale);
        shadow->setScaleY(currentScale);
    }

    // Destroys this balloon; nothing of it may run after the call.
    if (scaleTimer >= scaleTimerMax) popBalloon();
}

void GameItem5::collectItem() {
    awardPoints(points);
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordItem(type);
    showEffect(x, y - 10, "GetItem");
    playCached("skinstar.wav");
    removeSelf();
}

void GameItem5::popBalloon() {
    showEffect(x, y - 15, "Impact");
    playCached("pop_balloon.wav");
    removeSelf();
}

void GameItem5::appendState(std::vector<double>& out) const {
    GameItem::appendState(out);
    out.insert(out.end(), {scaleTimer, blowTimer, currentScale, targetScale, static_cast<double>(isOverblowing)});
}

}  // namespace bunyard
