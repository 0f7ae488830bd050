/*
 * Opens on the first stop against either of its tiles and pays the prize within the same call.
 * `isOpen` blocks a second payout and also lets `updateAnimation` move the clip off frame 1.
 */
#include "bunyard/models/objects/GameObject31.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/effects/Effect_PrizeFurni.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// Coins of the run in a chest that holds no furniture.
constexpr double CHEST_COINS = 10;

}  // namespace

void GameObject31::defineVars() {
    type = 31;
    clipName = "object_treasurechest";
    spriteOffsetX = -18;
    spriteOffsetY = 18;
}

void GameObject31::setupParams(const PieceParams& params) {
    if (auto minimum = paramAt(params, 0)) difficulty = *minimum;
}

void GameObject31::startInRoom() {
    if (LevelData* grid = getGrid()) {
        grid->addCollision(col(), row());
        grid->addCollision(col() + 1, row());
    }
}

void GameObject31::somethingHitTile(double tileX, double tileY, double, double, bool) {
    // Both columns match the walls set in `startInRoom`: with `xtile` 4, stops at columns 4 and 5
    // of the chest's row count.
    if (isOpen || tileY != ytile || (tileX != xtile && tileX != xtile + 1)) return;
    openChest();
}

// Without a current platform the draw is 0, which is not above 0.3, so the chest pays coins.
double GameObject31::drawPrize() const { return platform::hasCurrent() ? platform::current().random().next() : 0; }

void GameObject31::openChest() {
    tarnwick::Tracer::log("HIT TREASURE CHEST");
    isOpen = true;
    if (SoundManager* sound = getSoundManager()) sound->playSound("openchest.wav");
    if (room) room->addEffect(x + 18, y - 24, "Starburst", std::vector<double>{8});

    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    FurniData* catalogue = gameObj ? gameObj->furniData.get() : nullptr;
    bool gaveFurniture = false;
    // The draw stands first in the condition, so it is made even without a catalogue. A draw of
    // exactly 0.3 gives coins.
    if (drawPrize() > 0.3 && catalogue) {
        const std::string sku = catalogue->getRandomFurniSKU();
        if (!sku.empty()) {
            tarnwick::Tracer::log(" ---- TREASURE CHEST: EARN FURNI: " + sku);
            if (user) user->earnFurniture(sku);
            // The prize starts 34 above the burst, at y - 58 against y - 24.
            if (room) room->addEffect(x + 18, y - 58, "PrizeFurni", Effect_PrizeFurni::paramsFor(catalogue, sku));
            gaveFurniture = true;
        }
    }
    // Coins cover each way of giving no furniture: a low draw, no catalogue or an empty SKU.
    if (!gaveFurniture) {
        if (user) user->earnMoney(CHEST_COINS);
        if (room) room->addEffect(x + 18, y - 58, "PrizeCoins");
    }
    // Saving comes after both branches, so the profile is written with whichever prize it earned.
    if (user) user->saveData();
}

void GameObject31::updateObject() { updateAnimation(); }

void GameObject31::updateAnimation(bool) {
    // On the last frame neither branch acts, so the opened chest holds that pose.
    if (!isOpen) showFrame(1);
    else if (clipFrame() < clipLastFrame()) showFrame(clipFrame() + 1);
}

void GameObject31::appendState(std::vector<double>& out) const {
    GameObject::appendState(out);
    // The clip's frame ends this kind's moves.
    out.push_back(clipFrame());
    out.insert(out.end(), {static_cast<double>(isOpen)});
}

}  // namespace bunyard
