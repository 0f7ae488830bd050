/*
 * Shows the save warning as a library clip that eases down from above the screen and goes away
 * when pressed. The constructor registers a frame handler for the slide and a press handler that
 * asks the hub to remove the popup. The frame handler unregisters itself once the clip is at rest,
 * and destroy() undoes whatever is left.
 */
#include "bunyard/screens/SaveWarningPopup.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

SaveWarningPopup::SaveWarningPopup(GameModule* gameObj) : gameObj(gameObj) {
    clip = tarnwick::ClipUtility::getNewClip("saveWarningMC");
    clip->setPosition(0, (gameObj ? gameObj->OFFSCREEN_TOP : 0) - 64);
    if (gameObj && gameObj->resizerClip) gameObj->resizerClip->addChild(clip);
    frameListener_ = platform::current().stage().addFrameListener([this] { updatePopup(); });
    pressListener_ = clip->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event&) {
        if (this->gameObj) this->gameObj->removeSaveWarningPopup();
    });
}

SaveWarningPopup::~SaveWarningPopup() { destroy(); }

void SaveWarningPopup::updatePopup() {
    if (!clip || !gameObj) return;
    const double target = gameObj->OFFSCREEN_TOP + gameObj->screenPaddingTop;
    if (clip->y() < target) {
        // Each tick covers a quarter of what is left, so a gap of 64 becomes 48, then 36. That
        // alone would never arrive, hence the snap below 1.1.
        clip->setY(clip->y() + (target - clip->y()) / 4);
        if (std::abs(target - clip->y()) < 1.1) {
            clip->setY(target);
            platform::current().stage().removeFrameListener(frameListener_);
            frameListener_ = 0;
        }
    }
}

void SaveWarningPopup::destroy() {
    // A zero id means the slide has already ended.
    if (frameListener_ && platform::hasCurrent()) platform::current().stage().removeFrameListener(frameListener_);
    frameListener_ = 0;
    if (clip) {
        clip->removeEventListener(pressListener_);
        clip->removeFromParent();
        clip->stop();
        // The press that removes the popup is still being dispatched on this clip.
        if (platform::hasCurrent()) platform::current().stage().deferRelease(std::move(clip));
        clip.reset();
    }
    pressListener_ = 0;
    gameObj = nullptr;
}

}  // namespace bunyard
