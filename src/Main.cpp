#include "Main.h"

#include "bunyard/core/GameModule.h"

namespace bunyard {

Main::Main() = default;

Main::~Main() = default;

void Main::onStageChanged(platform::Stage* stage) {
    platform::DisplayContainer::onStageChanged(stage);
    if (stage && !gameModule) start();
}

void Main::start() {
    // Touch points are the only input mode, and the platform catches what a handler throws;
    // neither needs setting up here.
    gameModule = std::make_shared<GameModule>();
    addChild(gameModule);
    gameModule->initGame(this);
}

}  // namespace bunyard
