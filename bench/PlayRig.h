#pragma once
// For the play benchmarks: the game started headless as the app starts it (level file, tile
// sheets, play screen) on a 640 by 960 stage at a device scale of 2, with the busiest room of
// the shipped level file built and made current, the slider in it and the yard gone; and a
// frame to compose the stage into. Logs are silenced.

#include <functional>
#include <memory>
#include <string>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Xml.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard::bench {

struct PlayRig {
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::shared_ptr<GameModule> game;
    platform::BitmapDataPtr frame;
    Room* room = nullptr;  // null when the play screen could not be built
    std::string roomID;

    // `prepare` runs once the play screen exists (to register piece classes); `edit` may change
    // the busiest room's record before the room is built from it.
    explicit PlayRig(const std::function<void(GameModule&)>& prepare = nullptr,
                     const std::function<void(LevelData&)>& edit = nullptr) {
        tarnwick::Tracer::setSink([](const std::string&) {});
        // The art library's placeholders for clips not drawn yet complain on every use.
        platform::setLogSink([](const std::string&) {});
        platform::HeadlessOptions o;
        o.stageWidth = 640;
        o.stageHeight = 960;
        o.device.screenResolutionX = 640;
        o.device.screenResolutionY = 960;
        o.device.screenDPI = 320;
        auto library = std::make_shared<platform::ArtLibrary>();
        library->loadFolder(platform::findAssetRoot() + "/assets/library");
        o.library = library;
        headless = std::make_unique<platform::HeadlessPlatform>(o);
        game = std::make_shared<GameModule>();
        headless->stage().addChild(game);
        game->initGame(nullptr);
        for (int i = 0; i < 400 && !game->gameScreen; ++i) headless->step();
        if (!game->gameScreen) return;
        if (prepare) prepare(*game);
        game->userData->currentDifficulty = 3;  // every row is built

        // The busiest room: the most piece rows.
        platform::XmlNode busiest;
        int most = -1;
        for (const platform::XmlNode& level : game->dataManager->levelElements()) {
            const LevelSource s = LevelSource::fromXml(level);
            const int rows = rowCount(s.itemArray) + rowCount(s.enemyArray) + rowCount(s.objectArray);
            if (rows > most) {
                most = rows;
                busiest = level;
                roomID = s.roomID;
            }
        }
        GameScreen& screen = *game->gameScreen;
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(busiest, false, false);
        // The slider is to slide about the room for good: its open edge tiles (the entrance and
        // the exit) are walled, so that it never leaves for a next room.
        for (size_t y = 0; y < record->tileArray.size(); ++y)
            for (size_t x = 0; x < record->tileArray[y].size(); ++x)
                if ((y == 0 || x == 0 || y + 1 == record->tileArray.size() || x + 1 == record->tileArray[y].size()) &&
                    !record->isSolid(static_cast<int>(x), static_cast<int>(y), 0, 0))
                    record->tileArray[y][x] = 2;
        if (edit) edit(*record);
        auto built = std::make_unique<Room>(game.get(), std::move(record));
        built->setupRoom();
        built->attachRoom(0, 0);
        room = built.get();
        builtItems = room->items.size();
        builtEnemies = room->enemies.size();
        screen.currentRoom = std::move(built);
        room->attachSlider(screen.slider.get(), 1, 0);
        // Let the yard go and the room settle.
        if (screen.startingScreen) screen.startingScreen->leaveRoom(1, 0);
        for (int i = 0; i < 40; ++i) headless->step();
        frame = std::make_shared<platform::BitmapData>(640, 960, false, 0xff000000u);
        platform::Renderer::composeStage(headless->stage(), *frame);
    }

    ~PlayRig() {
        if (game && game->gameScreen) {
            game->gameScreen->destroy();
            game->gameScreen.reset();
        }
        tarnwick::Tracer::reset();
        platform::setLogSink(nullptr);
        if (game) game->removeFromParent();
        game.reset();
        headless.reset();
        platform::Renderer::releaseCaches();
    }
    PlayRig(const PlayRig&) = delete;
    PlayRig& operator=(const PlayRig&) = delete;

    size_t pieces() const { return room ? room->objects.size() + room->items.size() + room->enemies.size() : 0; }

    // Keeps the slider sliding and the clock from running out.
    void keepPlaying() {
        static const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        Slider& s = *game->gameScreen->slider;
        room->currentTime = 30;
        refill();
        if (s.currentRoom != room || s.isDying || s.isDead) {
            s.resetSlider();
            room->attachSlider(&s, 1, 0);
        }
        if (!s.isMoving) {
            for (int tries = 0; tries < 4 && !s.isMoving; ++tries) {
                turn = (turn + 1) % 4;
                s.startSliding(dirs[turn][0], dirs[turn][1]);
            }
        }
    }

private:
    // Keeps the room at the pieces it was built with: the items the slider took and the enemies
    // it squashed come back, from the room's rows in turn, as new pieces on their own tiles.
    void refill() {
        const LevelData* record = room->levelData.get();
        if (!record) return;
        auto fields = [](const std::vector<double>& row, size_t first) -> PieceParams {
            if (row.size() <= first) return std::nullopt;
            return std::vector<double>(row.begin() + static_cast<long>(first), row.end());
        };
        const auto& items = record->itemArray;
        for (size_t tries = 0; room->items.size() < builtItems && tries < builtItems && !items.empty(); ++tries) {
            const auto& row = items[nextItem++ % items.size()];
            if (row.size() >= 3 && row[0] != 0) room->addItem(row[1], row[2], row[0], fields(row, 3));
        }
        const auto& enemies = record->enemyArray;
        for (size_t tries = 0; room->enemies.size() < builtEnemies && tries < builtEnemies && !enemies.empty();
             ++tries) {
            const size_t k = nextEnemy++ % enemies.size();
            const auto& row = enemies[k];
            if (row.size() >= 3 && row[0] != 0)
                room->addEnemy(row[1], row[2], row[0], static_cast<double>(k + 1), fields(row, 3));
        }
    }

    static int rowCount(const std::string& list) {
        if (list.empty()) return 0;
        return static_cast<int>(LevelSource::split(list, '|').size());
    }
    int turn = 0;
    size_t builtItems = 0, builtEnemies = 0, nextItem = 0, nextEnemy = 0;
};

}  // namespace bunyard::bench
