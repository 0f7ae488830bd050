/*
 * Reverses movers that meet a box-shaped block. Each frame updateObject tests the slider's next
 * position and then the present position of the room's enemies; throwFor turns the mover's
 * direction into a new coordinate, an opposite slide and an impact effect. Hits only set a local
 * flag, so several in one frame start one animation and one sound. The animation runs on two
 * members that updateObject sets and updateAnimation steps, and appendState adds both to the
 * object's state.
 */
#include "bunyard/models/objects/GameObject9.h"

#include <cmath>

#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// Where a mover struck by the box goes: a coordinate on one axis and the slide back.
struct Throw {
    bool horizontal;
    double coordinate;
    double dirx, diry;
    const char* effect;
    double effectX, effectY;
};

// The throw for a mover travelling or facing (dx, dy), `gap` units from the box's centre
// (bx, by); none when neither is 1 or -1.
std::optional<Throw> throwFor(double dx, double dy, double bx, double by, double gap) {
    // The x direction is tested first, so it wins if both are set. With bx 100 and gap 30, a mover
    // going right is put at 70, sent left, and its effect drawn at 85 on the left face.
    if (dx == 1) return Throw{true, bx - gap, -1, 0, "ImpactSide", bx - 15, by};
    if (dx == -1) return Throw{true, bx + gap, 1, 0, "ImpactSide", bx + 15, by};
    if (dy == 1) return Throw{false, by - gap, 0, -1, "ImpactTop", bx, by - 15};
    if (dy == -1) return Throw{false, by + gap, 0, 1, "ImpactTop", bx, by + 15};
    return std::nullopt;
}

// The last case also takes every direction not matched above, so call it only when throwFor has
// found a throw.
const char* hitLabel(double dx, double dy) {
    if (dx == 1) return "hitright";
    if (dx == -1) return "hitleft";
    if (dy == 1) return "hitdown";
    return "hitup";
}

}  // namespace

void GameObject9::defineVars() {
    type = 9;
    clipName = "object_boxbouncer";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
    collRect = platform::Rect{-15, -15, 30, 30};
    isActivated = true;
    stopsCannonball = true;
    stopCannonLeftEdge = true;
    stopCannonRightEdge = true;
    stopCannonTopEdge = true;
    stopCannonBottomEdge = true;
}

void GameObject9::setupParams(const PieceParams& params) {
    // Without a first parameter the difficulty keeps the value it had.
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject9::updateObject() {
    bool bounced = false;

    Slider* slider = getSlider();
    if (slider && slider->collRect && (slider->isMoving || slider->isDying)) {
        // The slider's box is tested where it will be next, not where it is, so the bounce comes
        // before the overlap.
        const platform::Point next = slider->getNextCoord();
        const platform::Rect box{next.x + slider->collRect->x, next.y + slider->collRect->y, slider->collRect->width,
                                 slider->collRect->height};
        if (checkSpriteCollision(box)) {
            tarnwick::Tracer::log("SLIDER WILL OVERLAP");
            if (const std::optional<Throw> t = throwFor(slider->dirx, slider->diry, x, y, 30)) {
                // The label comes from the incoming direction, so it is chosen before startSliding
                // is given the reverse one.
                slider->playAnimation(hitLabel(slider->dirx, slider->diry));
                if (t->horizontal) {
                    slider->x = t->coordinate;
                    slider->xtile = tileOf(slider->x);
                } else {
                    slider->y = t->coordinate;
                    slider->ytile = tileOf(slider->y);
                }
                slider->delayMovement = true;
                slider->updateSpritePosition();
                slider->startSliding(t->dirx, t->diry, false, false, true);
                if (room) room->addEffect(t->effectX, t->effectY, t->effect);
                bounced = true;
                // Counted on the slider's bounce only, not on an overlap that throws nothing.
                if (!didRecordForChallenge) {
                    // The flag is set even when there is no manager to count the bounce, and
                    // nothing in this class clears it again.
                    if (ChallengeManager* badges = getChallengeManager()) badges->recordBouncer();
                    didRecordForChallenge = true;
                }
            }
        }
    }

    if (room) {
        for (int i = static_cast<int>(room->enemies.size()) - 1; i >= 0; --i) {
            // The walk runs backwards and checks the index against the live size again, so a list
            // that shrinks on the way is not read past its end.
            if (i >= static_cast<int>(room->enemies.size())) continue;
            Enemy* enemy = room->enemies[static_cast<size_t>(i)].get();
            if (!enemy || std::isnan(enemy->x) || std::isnan(enemy->y)) continue;
            if (!checkSpriteCollision(platform::Rect{enemy->x - 18, enemy->y - 18, 36, 36})) continue;
            // Set before a throw is found, so an enemy that overlaps without a usable direction
            // still sets off the animation and sound, unlike the slider.
            bounced = true;
            std::optional<Throw> t;
            if (enemy->isMoving) {
                t = throwFor(enemy->dirx, enemy->diry, x, y, 30);
            } else {
                tarnwick::Tracer::error("ENEMY WASN'T MOVING WHEN HE HIT THIS BOUNCER.....");
                // A resting enemy is judged by its facing and put a further 6 units out. At 36
                // units its 18-unit half square ends 18 from the centre, clear of the box's 15.
                t = throwFor(enemy->facingDirX, enemy->facingDirY, x, y, 36);
            }
            if (!t) continue;
            // The tile on that axis follows the new coordinate (for a resting enemy, the tile next
            // to the bouncer's).
            if (t->horizontal) {
                enemy->x = t->coordinate;
                enemy->xtile = tileOf(enemy->x);
            } else {
                enemy->y = t->coordinate;
                enemy->ytile = tileOf(enemy->y);
            }
            enemy->startSliding(t->dirx, t->diry);
            enemy->shouldUpdateAfterStopping = false;
            if (room) room->addEffect(t->effectX, t->effectY, t->effect);
        }
    }

    if (bounced) {
        // A hit during a running bounce clears the finished flag, which turns the animation
        // forward again.
        isBouncing = true;
        didFinishBounce = false;
        requestDepthSort();
        playCachedSound("slider_boing.wav");
    }
    updateAnimation();
}

void GameObject9::updateAnimation(bool) {
    // Runs after the hits of the frame are handled, so a new bounce takes its first step in the
    // frame it starts.
    if (isBouncing) stepThereAndBack(isBouncing, didFinishBounce);
    else showFrame(1);
}

void GameObject9::appendState(std::vector<double>& out) const {
    // The base values go first, so the two flags, written as 0 or 1, stay at the end of the list.
    // The challenge flag is not part of it.
    GameObject::appendState(out);
    out.insert(out.end(), {static_cast<double>(isBouncing), static_cast<double>(didFinishBounce)});
}

}  // namespace bunyard
