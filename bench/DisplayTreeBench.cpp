// The cost of one stage tick and of one press over a display tree like a busy room: about 300
// nodes, with 40 playing clips of several frames whose children stay from frame to frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ArtLibrary.h"
#include "platform/Stage.h"

namespace {

using namespace platform;

std::shared_ptr<ClipDef> animatedDef() {
    auto def = std::make_shared<ClipDef>();
    def->name = "walker";
    for (int f = 0; f < 8; ++f) {
        FrameDef frame;
        for (int k = 0; k < 4; ++k) {
            ClipChildDef d;
            d.kind = ClipChildDef::Kind::Shape;
            d.name = "part" + std::to_string(k);
            d.x = f + k;  // the art moves each part a little every frame
            ShapeCommand c;
            c.width = 8;
            c.height = 8;
            d.shape.push_back(c);
            frame.children.push_back(d);
        }
        def->frames.push_back(frame);
    }
    return def;
}

void buildRoom(Stage& stage) {
    auto def = animatedDef();
    auto room = std::make_shared<DisplayContainer>();
    stage.addChild(room);
    for (int i = 0; i < 40; ++i) room->addChild(std::make_shared<Clip>(def));  // 40 x 5 nodes
    for (int i = 0; i < 100; ++i) {
        auto s = std::make_shared<Shape>();
        s->fillRect(i % 10 * 32, i / 10 * 32, 32, 32, 0x808080);
        room->addChildAt(s, 0);
    }
}

void BM_StageTick(benchmark::State& state) {
    Stage stage;
    buildRoom(stage);
    int listenerCalls = 0;
    for (int i = 0; i < 5; ++i) stage.addFrameListener([&] { ++listenerCalls; });
    for (auto _ : state) stage.tick();
    benchmark::DoNotOptimize(listenerCalls);
}
BENCHMARK(BM_StageTick);

void BM_PointerDown(benchmark::State& state) {
    Stage stage;
    buildRoom(stage);
    for (auto _ : state) stage.pointerDown(150, 150);
}
BENCHMARK(BM_PointerDown);

}  // namespace

BENCHMARK_MAIN();
