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

#include "PlayRig.h"
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/Effect.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/GameItem.h"
#include "bunyard/models/GameObject.h"
#include "platform/Shape.h"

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

void playFrame(benchmark::State& state, bool standIns) {
    bench::PlayRig play([standIns](GameModule& game) {
        if (!standIns) return;
        for (const std::string& name : PieceRegistry::classNames()) {
            if (name.rfind("GameObject", 0) == 0) game.pieceRegistry.add(name, PieceRegistry::make<StandInObject, true>);
            if (name.rfind("Enemy", 0) == 0) game.pieceRegistry.add(name, PieceRegistry::make<StandInEnemy, true>);
            if (name.rfind("GameItem", 0) == 0) game.pieceRegistry.add(name, PieceRegistry::make<StandInItem, false>);
        }
    });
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
    state.SetLabel("room " + play.roomID + ", " + std::to_string(play.pieces()) + " pieces");
}

void BM_PlayFrame(benchmark::State& state) { playFrame(state, false); }
void BM_PlayFrameWithStandInPieces(benchmark::State& state) { playFrame(state, true); }

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWithStandInPieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
