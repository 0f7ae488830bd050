/*
 * Runs the snipe as a small state machine of looking, turning, hiding, coming out and captured. On
 * each update stateStep reads the slider and sets the flags, then updateAnimation moves the clip
 * to match. The clip feeds back: reaching the end of a turning or rising range clears isRotating
 * or isComingOut, and until then stateStep does nothing. The order matters, since a change of
 * state shows its first frame in the same update.
 */
#include "bunyard/models/items/GameItem4.h"

#include <algorithm>

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"

namespace bunyard {

namespace {

constexpr double SNIPE_SOUND_VOLUME = 0.28;

}  // namespace

void GameItem4::defineVars() {
    defineKind(4, "item_gummysnipe", -18, 18, 10, 0);
    facingDirX = 1;
    facingDirY = 0;
}

void GameItem4::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    GameItem::placeObject(xt, yt, into);
    updateAnimation();
}

bool GameItem4::canCollectItem() const { return !isCollected && !isHiding; }

void GameItem4::updateObject() {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    // Without a play screen or slider the state stands still, but the clip is still driven.
    if (!isCollected && screen && screen->slider) stateStep(*screen->slider);
    if (clip) updateAnimation();
}

bool GameItem4::seesHeadOn(const Slider& s) const {
    if (!s.isMoving) return false;
    // Rows grow downward, so facingDirY -1 looks up. A snipe in column 5 looking right sees a
    // slider in column 8 moving with dirx -1; the strict comparisons leave out a slider on its own
    // tile.
    if (s.ytile == ytile) {
        if (s.dirx == -1 && s.xtile > xtile && facingDirX == 1) return true;
        if (s.dirx == 1 && s.xtile < xtile && facingDirX == -1) return true;
    }
    if (s.xtile == xtile) {
        if (s.diry == 1 && s.ytile < ytile && facingDirY == -1) return true;
        if (s.diry == -1 && s.ytile > ytile && facingDirY == 1) return true;
    }
    return false;
}

void GameItem4::playRiseOrDrop(const char* sound) {
    if (gameObj && gameObj->soundManager) gameObj->soundManager->playSound(sound, false, SNIPE_SOUND_VOLUME);
}

void GameItem4::stateStep(const Slider& s) {
    if (isHiding) {
        if (hideDelayTimer > 0) {
            hideDelayTimer += 1;
            // The count starts at 1, so reaching 9 takes 8 more updates.
            if (hideDelayTimer >= hideDelayTimerMax) {
                // Comes out turned toward a slider standing in its column or row.
                if (s.xtile == xtile) {
                    facingDirX = 0;
                    // A slider on the snipe's own tile would land here too and turn it down, since
                    // its row is not smaller.
                    facingDirY = s.ytile < ytile ? -1 : 1;
                } else if (s.ytile == ytile) {
                    facingDirX = s.xtile < xtile ? -1 : 1;
                    facingDirY = 0;
                }
                hideDelayTimer = 0;
                isHiding = false;
                isComingOut = true;
                isRotating = false;
                rotationTimer = 0;
                playRiseOrDrop("gummysnipe_rise.wav");
            }
        } else if (!s.isMoving && !(s.xtile == xtile && s.ytile == ytile)) {
            // Once begun, the count runs to its end whatever the slider does.
            hideDelayTimer = 1;
        }
        return;
    }
    // A turn or a rise must first finish in updateAnimation; meanwhile the snipe neither notices
    // the slider nor counts toward its next turn.
    if (isRotating || isComingOut) return;
    if (seesHeadOn(s)) {
        isHiding = true;
        isRotating = false;
        isComingOut = false;
        rotationTimer = 0;
        hideDelayTimer = 0;
        playRiseOrDrop("gummysnipe_drop.wav");
        return;
    }
    rotationTimer += 1;
    if (rotationTimer >= rotationTimerMax) {
        lastFacingDirX = facingDirX;
        lastFacingDirY = facingDirY;
        // A quarter turn counter-clockwise on screen: right, up, left, down.
        const double turnedX = facingDirY;
        // From right (1, 0) turnedX is 0 and facingDirY becomes -1, which is up; turnedX holds the
        // new value because the old facingDirX is still needed here.
        facingDirY = -facingDirX;
        facingDirX = turnedX;
        isRotating = true;
        rotationTimer = 0;
    }
}

void GameItem4::collectItem() {
    awardPoints(points);
    if (gameObj && gameObj->challengeManager) gameObj->challengeManager->recordItem(type);
    showEffect(x, y - 6, "GetItem");
    playCached("skinstar.wav");
    // isCollected stops stateStep and makes canCollectItem false, so the snipe can stay on its
    // tile without a second catch.
    isCollected = true;
    isHiding = false;
    isComingOut = false;
    isRotating = false;
    updateAnimation();
}

bool GameItem4::gotoNextInRange(const Range& range) {
    if (!clip || range.empty()) return false;
    // With the range 18 to 21, a clip on 17 goes to 18, then 19, 20 and 21, where it stays and the
    // result remains true.
    auto at = std::find(range.begin(), range.end(), clip->currentFrame());
    if (at == range.end()) clip->gotoAndStop(range.front());
    else if (at + 1 != range.end()) clip->gotoAndStop(*(at + 1));
    return clip->currentFrame() == range.back();
}

bool GameItem4::gotoPrevInRange(const Range& range) {
    if (!clip || range.empty()) return false;
    // With the range 14 to 17, a clip on 17 goes to 16, 15 and 14, so a turn takes three updates.
    auto at = std::find(range.begin(), range.end(), clip->currentFrame());
    if (at == range.end()) clip->gotoAndStop(range.back());
    else if (at != range.begin()) clip->gotoAndStop(*(at - 1));
    return clip->currentFrame() == range.front();
}

const GameItem4::Range& GameItem4::hideRange() const {
    if (facingDirX == -1) return hideLeftRange;
    if (facingDirY == -1) return hideUpRange;
    if (facingDirY == 1) return hideDownRange;
    return hideRightRange;
}

void GameItem4::updateAnimation() {
    if (!clip) return;
    if (isCollected) {
        clip->gotoAndStop(FRAME_CAPTURED);
    } else if (isHiding) {
        gotoNextInRange(hideRange());
    } else if (isComingOut) {
        // If the look changed in the hole, the clip is outside the new range and jumps to its end,
        // for example from 21 to 13, then 12, 11 and 10. With the same look it runs 20, 19, 18.
        if (gotoPrevInRange(hideRange())) {
            isComingOut = false;
            isHiding = false;
            hideDelayTimer = 0;
        }
    } else if (isRotating) {
        // Every turn is a quarter counter-clockwise; each plays the range between the old look and
        // the new one backwards from the old still frame.
        const Range* range = nullptr;
        if (lastFacingDirX == 1 && facingDirY == -1) range = &rotateUpToRightRange;
        else if (lastFacingDirY == -1 && facingDirX == -1) range = &rotateLeftToUpRange;
        else if (lastFacingDirX == -1 && facingDirY == 1) range = &rotateDownToLeftRange;
        else if (lastFacingDirY == 1 && facingDirX == 1) range = &rotateRightToDownRange;
        // Without a matching range the turn ends at once, so the snipe cannot get stuck in
        // isRotating.
        if (!range || gotoPrevInRange(*range)) {
            isRotating = false;
            rotationTimer = 0;
        }
    } else {
        int still = FRAME_RIGHT;
        if (facingDirX == -1) still = FRAME_LEFT;
        else if (facingDirY == -1) still = FRAME_UP;
        else if (facingDirY == 1) still = FRAME_DOWN;
        clip->gotoAndStop(still);
    }
}

void GameItem4::appendState(std::vector<double>& out) const {
    GameItem::appendState(out);
    out.push_back(clip ? clip->currentFrame() : 0);
    out.insert(out.end(),
               {lastFacingDirX, lastFacingDirY, rotationTimer, hideDelayTimer, static_cast<double>(isCollected),
                static_cast<double>(isRotating), static_cast<double>(isHiding), static_cast<double>(isComingOut)});
}

}  // namespace bunyard
