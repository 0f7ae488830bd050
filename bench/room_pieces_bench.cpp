// The cost of one more piece: one frame of play, update and draw, headless at a device scale of
// 2 (a 640 by 960 stage), in synthetic rooms made of the busiest room of the shipped level file
// with its piece rows repeated until the room holds N pieces (objects, enemies and items in the
// room's own mix, on the room's own tiles). Each iteration is one tick of the frame loop (rooms,
// pieces, the sliding slider, depth sort, HUD) followed by composing the whole stage: the frame
// is drawn anew each time, so that what a piece costs to draw does not hang on how much of the
// screen the moving pieces happened to change (a frame redrawn in part costs less per piece
// the fewer pieces move).
//
// After the runs it prints the frame time's growth per added piece between 100 and 300 pieces
// and between 2,500 and 5,000, and their ratio (1 for a cost linear in the pieces).
//
//   room_pieces_bench [--benchmark_enable_random_interleaving=true]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

using namespace bunyard;

namespace {

int rowCount(const std::string& list) {
    if (list.empty()) return 0;
    return static_cast<int>(LevelSource::split(list, '|').size());
}

// Repeats the rows until the three lists hold `n` rows in all, in the lists' own mix.
void fillTo(LevelData& record, size_t n) {
    const auto enemies = record.enemyArray, objects = record.objectArray, items = record.itemArray;
    const size_t have = enemies.size() + objects.size() + items.size();
    if (have == 0) return;
    record.enemyArray.clear(), record.objectArray.clear(), record.itemArray.clear();
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % have;
        if (k < enemies.size()) record.enemyArray.push_back(enemies[k]);
        else if ((k -= enemies.size()) < objects.size()) record.objectArray.push_back(objects[k]);
        else record.itemArray.push_back(items[k - objects.size()]);
    }
}

struct Play {
    std::unique_ptr<platform::HeadlessPlatform> headless;
    std::shared_ptr<GameModule> game;
    platform::BitmapDataPtr frame;
    Room* room = nullptr;
    size_t pieces = 0;

    explicit Play(size_t n) {
        tarnwick::Tracer::setSink([](const std::string&) {});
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
        game->userData->currentDifficulty = 3;  // every row is built

        platform::XmlNode busiest;
        int most = -1;
        for (const platform::XmlNode& level : game->dataManager->levelElements()) {
            const LevelSource s = LevelSource::fromXml(level);
            const int rows = rowCount(s.itemArray) + rowCount(s.enemyArray) + rowCount(s.objectArray);
            if (rows > most) {
                most = rows;
                busiest = level;
            }
        }
        GameScreen& screen = *game->gameScreen;
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(busiest, false, false);
        fillTo(*record, n);
        auto built = std::make_unique<Room>(game.get(), std::move(record));
        built->setupRoom();
        built->attachRoom(0, 0);
        room = built.get();
        screen.currentRoom = std::move(built);
        room->attachSlider(screen.slider.get(), 1, 0);
        if (screen.startingScreen) screen.startingScreen->leaveRoom(1, 0);
        for (int i = 0; i < 40; ++i) headless->step();
        frame = std::make_shared<platform::BitmapData>(640, 960, false, 0xff000000u);
        platform::Renderer::composeStage(headless->stage(), *frame);
        pieces = room->objects.size() + room->items.size() + room->enemies.size();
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
        platform::Renderer::releaseCaches();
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

// The median frame time in microseconds of each room size (the least over repetitions).
std::map<int, double>& medians() {
    static std::map<int, double> m;
    return m;
}

void BM_FrameWithPieces(benchmark::State& state) {
    Play play(static_cast<size_t>(state.range(0)));
    if (!play.room) {
        state.SkipWithError("the play screen was not built");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        play.keepPlaying();
        play.frame->touch();  // drawn whole
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        play.headless->step();
        platform::Renderer::composeStage(play.headless->stage(), *play.frame);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    // Over repetitions, the least median: the one least disturbed by other work on the machine.
    if (!times.empty()) {
        auto [it, fresh] = medians().emplace(static_cast<int>(state.range(0)), times[times.size() / 2]);
        if (!fresh) it->second = std::min(it->second, times[times.size() / 2]);
    }
    state.counters["pieces"] = static_cast<double>(play.pieces);
}

BENCHMARK(BM_FrameWithPieces)
    ->Arg(100)
    ->Arg(300)
    ->Arg(2500)
    ->Arg(5000)
    ->Repetitions(3)
    ->MinTime(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = medians();
    if (m.count(100) && m.count(300) && m.count(2500) && m.count(5000)) {
        const double small = (m.at(300) - m.at(100)) / 200, large = (m.at(5000) - m.at(2500)) / 2500;
        std::printf("median frame: 100 pieces %.0f us, 300 %.0f us, 2500 %.0f us, 5000 %.0f us\n", m.at(100), m.at(300),
                    m.at(2500), m.at(5000));
        std::printf("cost per added piece: %.2f us between 100 and 300, %.2f us between 2500 and 5000; ratio %.2f\n",
                    small, large, small > 0 ? large / small : 0.0);
    }
    return 0;
}
