/*
 * Connects the stage's frame and key events to the game. Once setupGameCycle has registered both
 * listeners, a tick goes through gameCycle and a key press through handleKey. Both listeners hold
 * a raw this pointer, so the destructor takes them off the stage while a platform still exists.
 */
#include "bunyard/events/GameControls.h"

#include <string>

#include "bunyard/core/GameModule.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/GameTransition.h"
#include "bunyard/screens/MenuScreen.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

GameControls::GameControls(GameModule* gameObj) : gameObj(gameObj) {}

GameControls::~GameControls() {
    if (!platform::hasCurrent()) return;
    platform::Stage& stage = platform::current().stage();
    if (frameListener_) stage.removeFrameListener(frameListener_);
    if (keyListener_) stage.removeEventListener(keyListener_);
}

// Call it once: a second call would overwrite the two ids, and the destructor could then no longer
// remove the first pair of listeners.
void GameControls::setupGameCycle() {
    platform::Stage& stage = platform::current().stage();
    // An error inside a tick ends that tick's work; it is logged and the next tick runs.
    frameListener_ =
        stage.addFrameListener([this] { tarnwick::Tracer::guarded("the frame loop", [this] { gameCycle(); }); });
    keyListener_ = stage.addEventListener(platform::events::KEY_DOWN, [this](platform::Event& e) {
        if (auto* key = dynamic_cast<platform::KeyEvent*>(&e)) handleKey(*key);
    });
    stage.setFocus(&stage);
}

void GameControls::gameCycle() {
    if (!gameObj || gameObj->isDeactivated) return;
    if (!gameObj->isPaused) {
        gameplayTimer += 1;
        if (gameObj->gameScreen) gameObj->gameScreen->updateScreen();
    }
    if (gameObj->gameTransition) gameObj->gameTransition->updateScreen();
    if (gameObj->menuScreen) gameObj->menuScreen->updateScreen();
}

void GameControls::handleKey(const platform::KeyEvent& event) {
    if (event.key != platform::KeyCode::Digit0 && event.key != platform::KeyCode::Numpad0) return;
    platform::Stage& stage = platform::current().stage();
    // Any rate other than 30 goes to 30, so a press at 60 gives 30 and the next gives 1.
    stage.setFrameRate(stage.frameRate() == 30 ? 1 : 30);
}

}  // namespace bunyard
