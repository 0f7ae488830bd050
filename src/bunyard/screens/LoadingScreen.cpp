/*
 * Keeps a library clip on the overlay layer until `destroy`, and on a failure freezes it and puts
 * one text field on it, which later failures reuse.
 */
#include "bunyard/screens/LoadingScreen.h"

#include "bunyard/core/GameModule.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

LoadingScreen::LoadingScreen(GameModule* gameObj) : gameObj(gameObj) {
    clip = tarnwick::ClipUtility::getNewClip("initialLoadingScreenMC");
    clip->setPosition(0, 0);
    if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);
}

LoadingScreen::~LoadingScreen() { destroy(); }

void LoadingScreen::showFailure(const std::string& text) {
    // Once `destroy` has run there is no clip to carry the message, so the text is dropped.
    if (!clip) return;
    clip->stop();
    if (!messageField) {
        messageField = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = 12;
        format.color = 0xfff3d0;
        format.align = platform::TextFormat::Align::Center;
        format.bold = true;
        messageField->setDefaultTextFormat(format);
        messageField->setTextFormat(format);
        messageField->setMultiline(true);
        messageField->setFieldSize(300, 60);
        messageField->setPosition(10, 372);
        messageField->setMouseEnabled(false);
        clip->addChild(messageField);
    }
    messageField->setText(text);
}

// The destructor calls this again after an explicit call; the emptied pointers leave that second
// pass nothing to undo.
void LoadingScreen::destroy() {
    messageField.reset();
    if (clip) {
        clip->removeFromParent();
        clip->stop();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
