// The level file: any text is read as the level file, rooms are chosen from it by the real
// next-room chooser (a run's first room, one after it, a treasure room, a training room), each
// is built as the play screen builds it and played for a few frames with the slider sliding
// through it. The game around the rooms is started once, as the app starts it, from the shipped
// files.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/ArtLibrary.h"
#include "platform/LocalFiles.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace bunyard;

namespace {

struct Game {
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::shared_ptr<GameModule> hub;

    Game() {
        fuzzing::quietLogs();
        platform::HeadlessOptions o;
        auto library = std::make_shared<platform::ArtLibrary>();
        library->loadFolder(platform::findAssetRoot() + "/assets/library");
        o.library = library;
        o.storageFolder = fuzzing::scratchFolder("level");
        headless = std::make_unique<platform::HeadlessPlatform>(o);
        hub = std::make_shared<GameModule>();
        headless->stage().addChild(hub);
        hub->initGame(nullptr);
        for (int i = 0; i < 400 && !hub->gameScreen; ++i) headless->step();
        if (!hub->gameScreen) std::abort();  // the shipped files must start the game
        GameScreen& screen = *hub->gameScreen;
        if (screen.startingScreen) screen.startingScreen->leaveRoom(1, 0);
        for (int i = 0; i < 40; ++i) headless->step();
        hub->userData->currentDifficulty = 3;  // every row of a room is built
    }

    // Builds the room of `record`, makes it the current one and plays a few frames in it.
    void play(std::unique_ptr<LevelData> record, int frames) {
        GameScreen& screen = *hub->gameScreen;
        auto room = std::make_unique<Room>(hub.get(), std::move(record));
        room->setupRoom();
        room->attachRoom(0, 0);
        Room* current = room.get();
        clearRooms();
        screen.currentRoom = std::move(room);
        Slider& slider = *screen.slider;
        slider.resetSlider();
        current->attachSlider(&slider, 1, 0);
        static const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int f = 0; f < frames; ++f) {
            if (screen.currentRoom.get() != current) break;  // the play screen moved on
            current->currentTime = 30;
            if (!slider.isMoving && slider.currentRoom == current && !slider.isDying && !slider.isDead)
                slider.startSliding(dirs[f % 4][0], dirs[f % 4][1]);
            headless->step();
        }
    }

    void clearRooms() {
        GameScreen& screen = *hub->gameScreen;
        for (auto* slot : {&screen.currentRoom, &screen.previousRoom}) {
            if (!*slot) continue;
            (*slot)->destroy();
            slot->reset();
        }
        headless->step();  // lets the rooms' deferred releases go
    }
};

Game& game() {
    static Game g;
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game& g = game();
    DataManager& dm = *g.hub->dataManager;
    if (!dm.dataXML.parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    dm.previousRooms.clear();
    std::unique_ptr<LevelData> first = dm.getNextRoom(1, 0, nullptr, 0);
    if (!first) return 0;
    // A room chosen after the first one, so that the mirroring follows its exit.
    LevelData previous(g.hub.get());
    previous.exitType = first->exitType;
    previous.roomID = first->roomID;
    previous.exitPoint = first->exitPoint;
    previous.flipX = first->flipX;
    previous.flipY = first->flipY;
    g.play(std::move(first), 6);
    if (auto next = dm.getNextRoom(0, 1, &previous, 0)) g.play(std::move(next), 4);
    for (int kind : {1, 2}) {
        if (auto special = dm.getNextRoom(-1, 0, nullptr, kind)) g.play(std::move(special), 3);
    }
    g.clearRooms();
    return 0;
}
