// One frame of play, update and draw, in the busiest room of the shipped level file, headless at
// a device scale of 2 (a 640 by 960 stage): the game starts as the app does (level file, tile
// sheets, play screen), the busiest room is built and made current with the slider sliding
// through it, and each iteration is one tick of the frame loop (rooms, pieces, slider, HUD,
// swipe check) followed by composing the stage into the window's frame.
//
// Two cases: the room as the game builds it today (kinds whose classes are not built yet are left
// out, as the room does), and the room with a stand-in for every piece row, a one-tile shape in
// the holder, so that the draw holds as many sprites as the room will.
//
//   play_frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bunyard/core/GameModule.h"
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Effect.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/GameItem.h"
#include "bunyard/models/GameObject.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/LocalFiles.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/Xml.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tarnwick/api/utils/Tracer.h"

using namespace bunyard;

namespace {

// A sprite of one tile for a piece whose kind is not built yet.
void addBox(GameSprite& piece, uint32_t colour) {
    platform::ShapeCommand c;
    c.kind = platform::ShapeCommand::Kind::RoundRect;
    c.x = -16, c.y = -16, c.width = 32, c.height = 32, c.radius = 6, c.fillColor = colour;
    c.strokeWidth = 1.5, c.strokeColor = 0x202020;
    piece.clip->addChild(std::make_shared<platform::Shape>(std::vector<platform::ShapeCommand>{c}));
}

class StandInObject : public GameObject {
public:
    using GameObject::GameObject;
    void setupSprite() override {
        GameObject::setupSprite();
        addBox(*this, 0x8E44AD);
    }
};
class StandInEnemy : public Enemy {
public:
    using Enemy::Enemy;
    void setupSprite() override {
        Enemy::setupSprite();
        addBox(*this, 0xC0392B);
    }
};
class StandInItem : public GameItem {
public:
    using GameItem::GameItem;
    void setupSprite() override {
        GameItem::setupSprite();
        addBox(*this, 0xF39C12);
    }
};

int rowCount(const std::string& list) {
    if (list.empty()) return 0;
    return static_cast<int>(LevelSource::split(list, '|').size());
}

struct Play {
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::shared_ptr<GameModule> game;
    platform::BitmapDataPtr frame;
    Room* room = nullptr;
    std::string roomID;

    explicit Play(bool standIns) {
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
        if (standIns) {
            for (const std::string& name : PieceRegistry::classNames()) {
                if (name.rfind("GameObject", 0) == 0) game->pieceRegistry.add(name, PieceRegistry::make<StandInObject, true>);
                if (name.rfind("Enemy", 0) == 0) game->pieceRegistry.add(name, PieceRegistry::make<StandInEnemy, true>);
                if (name.rfind("GameItem", 0) == 0) game->pieceRegistry.add(name, PieceRegistry::make<StandInItem, false>);
            }
        }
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
        auto built = std::make_unique<Room>(game.get(), std::move(record));
        built->setupRoom();
        built->attachRoom(0, 0);
        room = built.get();
        screen.currentRoom = std::move(built);
        room->attachSlider(screen.slider.get(), 1, 0);
        // Let the yard go and the room settle.
        if (screen.startingScreen) screen.startingScreen->leaveRoom(1, 0);
        for (int i = 0; i < 40; ++i) headless->step();
        frame = std::make_shared<platform::BitmapData>(640, 960, false, 0xff000000u);
        platform::Renderer::composeStage(headless->stage(), *frame);
    }

    ~Play() {
        if (game && game->gameScreen) {
            game->gameScreen->destroy();
            game->gameScreen.reset();
        }
        tarnwick::Tracer::reset();
        platform::setLogSink(nullptr);
        if (game) game->removeFromParent();
        game.reset();
        headless.reset();
    }

    // Keeps the slider sliding and the clock from running out.
    void keepPlaying() {
        static const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        Slider& s = *game->gameScreen->slider;
        room->currentTime = 30;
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
    int turn = 0;
};

void playFrame(benchmark::State& state, bool standIns) {
    Play play(standIns);
    if (!play.room) {
        state.SkipWithError("the play screen was not built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        play.keepPlaying();
        state.ResumeTiming();
        play.headless->step();
        platform::Renderer::composeStage(play.headless->stage(), *play.frame);
    }
    state.SetLabel("room " + play.roomID + ", " + std::to_string(play.room->objects.size() + play.room->items.size() +
                                                                 play.room->enemies.size()) +
                   " pieces");
}

void BM_PlayFrame(benchmark::State& state) { playFrame(state, false); }
void BM_PlayFrameWithStandInPieces(benchmark::State& state) { playFrame(state, true); }

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWithStandInPieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
