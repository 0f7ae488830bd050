/*
 * Runs the common life of play-field objects: placement, the four-flag activation machine,
 * teardown and the lookups the kinds share. Placement builds the clip, positions it and then lets
 * the kind show its first state. Later a start method sets a moving flag, the kind's own animation
 * runs, and the matching finish method sets the resting flag and refreshes the picture. The
 * lookups go through the hub or the room and answer null when a link on the way is absent.
 */
#include "bunyard/models/GameObject.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

GameObject::GameObject(GameModule* game, Room* r, double xt, double yt, double pid, double objID,
                       PieceParams params, platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    xtile = xt;
    ytile = yt;
    id = pid;
    screenObjID = objID;
}

GameObject::~GameObject() = default;

std::optional<double> GameObject::paramAt(const PieceParams& params, size_t index) {
    // Covers both an absent list and a short one: with two elements, index 1 is read and index 2
    // gives none.
    if (!params || index >= params->size()) return std::nullopt;
    return (*params)[index];
}

void GameObject::setupSprite() {
    setupParams(extraParams);
    placeObject(xtile, ytile, container);
}

void GameObject::setupParams(const PieceParams&) {}

void GameObject::placeObject(double xt, double yt, platform::DisplayContainer* into) {
    xtile = xt;
    ytile = yt;
    x = tileCentre(xtile);
    y = tileCentre(ytile);
    // The clip must exist before it is positioned, and `updateAnimation(true)` comes last so that
    // a kind's override finds the clip made and in place.
    createSprite(into);
    double ox = 0, oy = 0;
    if (gameObj && gameObj->dataManager) {
        ox = gameObj->dataManager->alignOffsetX;
        oy = gameObj->dataManager->alignOffsetY;
    }
    if (clip) clip->setPosition(ox + x + spriteOffsetX, oy + y + spriteOffsetY);
    updateAnimation(true);
}

void GameObject::createSprite(platform::DisplayContainer* into) {
    clip = clipName.empty() ? std::make_shared<platform::Clip>() : tarnwick::ClipUtility::getNewClip(clipName, false, false);
    if (into) into->addChild(clip);
    clip->gotoAndStop(1);
}

void GameObject::updateAnimation(bool) {}

void GameObject::updateObject() {}

// Clearing both inactive-side flags lets this reverse a deactivation that is still running.
// `isActivated` stays as it was until `finishActivatingObject` sets it.
void GameObject::activateObject() {
    isActivating = true;
    isDeactivated = false;
    isDeactivating = false;
}

// The mirror of `activateObject`: it cancels an activation under way and leaves `isDeactivated`
// for the finish method to set.
void GameObject::deactivateObject() {
    isDeactivating = true;
    isActivated = false;
    isActivating = false;
}

void GameObject::finishActivatingObject() {
    isActivating = false;
    isActivated = true;
    // The flags are settled first, so an override of `updateAnimation` sees the resting state and
    // not the moving one.
    updateAnimation();
}

void GameObject::finishDeactivatingObject() {
    isDeactivating = false;
    isDeactivated = true;
    updateAnimation();
}

void GameObject::toggleClubBlocks() {}

void GameObject::destroy() {
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    GameSprite::destroy();
}

// ---- Helpers for the kinds ----------------------------------------------------------------------

GameScreen* GameObject::getScreen() const { return gameObj ? gameObj->gameScreen.get() : nullptr; }

Slider* GameObject::getSlider() const {
    GameScreen* screen = getScreen();
    return screen ? screen->slider.get() : nullptr;
}

LevelData* GameObject::getGrid() const { return room ? room->levelData.get() : nullptr; }

SoundManager* GameObject::getSoundManager() const { return gameObj ? gameObj->soundManager.get() : nullptr; }

ChallengeManager* GameObject::getChallengeManager() const {
    return gameObj ? gameObj->challengeManager.get() : nullptr;
}

void GameObject::playCachedSound(const std::string& name, double volume) const {
    if (SoundManager* sound = getSoundManager()) sound->playCachedSound(name, volume);
}

void GameObject::requestDepthSort() const {
    if (GameScreen* screen = getScreen()) screen->shouldDepthSort = true;
}

bool GameObject::isOnMyTile(const GameSprite& sprite) const {
    // The tiles are compared exactly as doubles, with no tolerance, so a fractional tile would
    // match only an identical fraction.
    return sprite.xtile == xtile && sprite.ytile == ytile;
}

bool GameObject::sliderIsOnMyTile() const {
    const Slider* slider = getSlider();
    return slider && isOnMyTile(*slider);
}

Enemy* GameObject::enemyOnMyTile() const { return room ? room->lastEnemyAt(xtile, ytile) : nullptr; }

// `bySlider` is written only when the slider is here. The caller must set it to false beforehand,
// or an old value survives the enemy and empty cases. The slider is tested first, so it wins when
// an enemy shares the tile.
bool GameObject::isTileOccupied(bool& bySlider) const {
    if (sliderIsOnMyTile()) {
        bySlider = true;
        return true;
    }
    return enemyOnMyTile() != nullptr;
}

// Without a clip both this and `clipLastFrame` answer 1, so an object with no clip counts as being
// on its last frame.
int GameObject::clipFrame() const { return clip ? clip->currentFrame() : 1; }

int GameObject::clipLastFrame() const { return clip ? clip->totalFrames() : 1; }

void GameObject::showFrame(int frame) {
    if (clip) clip->gotoAndStop(frame);
}

// On a three-frame clip starting at frame 1, successive calls show 2, 3, 2 and 1: the second call
// sets `returning` and the fourth clears `running`. `returning` is still true at the end, so the
// caller must clear it before the next run, which would otherwise step backward from frame 1 and
// end at once.
void GameObject::stepThereAndBack(bool& running, bool& returning) {
    if (!clip || !running) return;
    if (!returning) {
        clip->nextFrame();
        if (clipFrame() == clipLastFrame()) returning = true;
    } else {
        clip->prevFrame();
        if (clipFrame() == 1) running = false;
    }
}

void GameObject::appendState(std::vector<double>& out) const {
    // The base's values go first and the order is fixed, so two states can be compared position by
    // position.
    GameSprite::appendState(out);
    out.insert(out.end(),
               {static_cast<double>(isActivated), static_cast<double>(isDeactivated), static_cast<double>(isActivating),
                static_cast<double>(isDeactivating), static_cast<double>(stopsCannonball)});
}

}  // namespace bunyard
