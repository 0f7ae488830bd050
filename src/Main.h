#pragma once
// The entry object: a display container at the root of the game's display tree, added to the
// stage by the process. As soon as it is on the stage it creates the hub, adds it as its only
// child and starts the game.

#include <memory>

#include "platform/DisplayContainer.h"

namespace bunyard {
class GameModule;
}

class Main : public platform::DisplayContainer {
public:
    Main();
    ~Main() override;

    std::shared_ptr<bunyard::GameModule> gameModule;

protected:
    void onStageChanged(platform::Stage* stage) override;

private:
    void start();
};
