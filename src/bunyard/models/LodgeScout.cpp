/*
 * Shows one scout as a skin clip nested in an animated body clip and reports pointer releases over
 * it to the lodge HUD. The constructor builds both clips, adds the listener and places the body
 * through positionScout(). destroy() has to run before the scout is freed, because the listener
 * captures the scout and the destructor does not remove it.
 */
#include "bunyard/models/LodgeScout.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"

using tarnwick::ClipUtility;

namespace bunyard {

LodgeScout::LodgeScout(GameModule* game, double skin, platform::DisplayContainer* container, double column, double row)
    : gameObj(game), skinIndex(skin), xtile(column), ytile(row) {
    std::string name;
    if (gameObj && gameObj->skinData) name = gameObj->skinData->getSliderFilename(skinIndex).value_or("");
    skinClip = ClipUtility::getNewClip(name, false, false);
    // Down, right or left; a scout never stands with its back to the player.
    static const int facings[] = {1, 2, 4};
    const double draw = platform::hasCurrent() ? platform::current().random().next() : 0;
    // Splits the draw into thirds: 0.5 * 3 is 1.5, so index 1 and frame 2. The cap at 2 keeps even
    // a draw of 1 inside the list.
    skinClip->gotoAndStop(facings[std::min(2, static_cast<int>(std::floor(draw * 3)))]);
    clip = ClipUtility::getNewClip("slider_model", true, false);
    auto* inside = clip->childAs<platform::DisplayContainer>("inside");
    (inside ? inside : clip.get())->addChild(skinClip);
    clip->gotoAndPlay("stand");
    releaseListener_ = clip->addEventListener(platform::events::POINTER_UP, [this](platform::Event& e) { clickScout(e); });
    if (container) container->addChild(clip);
    positionScout(xtile, ytile);
}

LodgeScout::~LodgeScout() = default;

void LodgeScout::positionScout(double column, double row, double offsetX, double offsetY) {
    xtile = column;
    ytile = row;
    if (!clip) return;
    // Adding 18, half a cell, centres the body: column 2 lands at 52 + 72 + 18 = 142 before any
    // offset.
    clip->setPosition(gridStartX + 36 * xtile + 18 + offsetX, gridStartY + 36 * ytile + 18 + offsetY);
    if ((offsetX != 0 || offsetY != 0) && skinClip) skinClip->gotoAndStop(1);
}

void LodgeScout::clickScout(platform::Event&) {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (!screen || (screen->slider && screen->slider->isMoving)) return;
    if (screen->lodgeHUD) screen->lodgeHUD->clickedScoutInRoom(skinIndex);
}

void LodgeScout::destroy() {
    if (clip && releaseListener_) clip->removeEventListener(releaseListener_);
    releaseListener_ = 0;
    if (skinClip) {
        skinClip->stop();
        skinClip->removeFromParent();
        skinClip.reset();
    }
    if (clip) {
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
