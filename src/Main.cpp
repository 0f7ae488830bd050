#include "Main.h"

#include "bunyard/core/GameModule.h"

Main::Main() = default;

Main::~Main() = default;

void Main::onStageChanged(platform::Stage* stage) {
    platform::DisplayContainer::onStageChanged(stage);
    if (stage && !gameModule) start();
}

void Main::start() {
    // Touch points are the only input mode here, and every handler of the game catches its own
    // errors; neither needs setting up.
    gameModule = std::make_shared<bunyard::GameModule>();
    addChild(gameModule);
    gameModule->initGame(this);
}
