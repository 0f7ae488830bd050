// Composing a frame like a busy room at a device scale of 2 (a 640 by 960 stage): an opaque
// background bitmap and a transparent wall bitmap, both full-screen, 140 sprites made of a few
// shapes each (library-like clips), and a HUD of 10 text fields. Between frames 30 sprites move,
// 8 animate a part (their picture is drawn again) and the HUD's timer text changes.
//
//   compose_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

constexpr double kScale = 2;
constexpr int kWidth = 640, kHeight = 960;

std::shared_ptr<Shape> shape(std::vector<ShapeCommand> cmds) { return std::make_shared<Shape>(std::move(cmds)); }

ShapeCommand rect(double x, double y, double w, double h, uint32_t rgb, double radius = 0) {
    ShapeCommand c;
    c.kind = radius > 0 ? ShapeCommand::Kind::RoundRect : ShapeCommand::Kind::Rect;
    c.x = x, c.y = y, c.width = w, c.height = h, c.radius = radius, c.fillColor = rgb;
    c.strokeWidth = 1.5, c.strokeColor = 0x202020;
    return c;
}

ShapeCommand ellipse(double x, double y, double w, double h, uint32_t rgb) {
    ShapeCommand c = rect(x, y, w, h, rgb);
    c.kind = ShapeCommand::Kind::Ellipse;
    return c;
}

// A sprite like a library clip: a body, a face and an animated part, about one tile (36 units).
std::shared_ptr<Clip> sprite(int kind) {
    auto clip = std::make_shared<Clip>();
    uint32_t colours[] = {0xC0392B, 0x27AE60, 0x2980B9, 0xF39C12, 0x8E44AD};
    clip->addChild(shape({rect(0, 4, 32, 28, colours[kind % 5], 6)}));
    auto face = shape({ellipse(7, 10, 7, 7, 0xFFFFFF), ellipse(18, 10, 7, 7, 0xFFFFFF)});
    clip->addChild(face);
    auto part = std::make_shared<Clip>();
    part->addChild(shape({rect(-4, -2, 8, 4, 0x333333)}));
    part->addChild(shape({ellipse(-2, -2, 4, 4, 0xFFEE88)}));
    part->setPosition(16, 26);
    clip->addChild(part);
    return clip;
}

struct Room {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Clip>> sprites;
    std::vector<std::shared_ptr<TextField>> texts;
    BitmapData frame{kWidth, kHeight, false};
    int tick = 0;

    Room() {
        auto layer = std::make_shared<DisplayContainer>();  // the scaled root layer
        layer->setScale(kScale);
        stage->addChild(layer);

        // Room bitmaps at device resolution, shown at 1 / scale.
        auto bg = std::make_shared<BitmapData>(kWidth, kHeight, false, 0xFF335522);
        auto fg = std::make_shared<BitmapData>(kWidth, kHeight, true, 0);
        for (int y = 0; y < kHeight; y += 72)
            for (int x = 0; x < kWidth; x += 72) {
                bg->fillRect({double(x), double(y), 70, 70}, 0xFF446633 + ((x + y) % 3) * 0x050505);
                if ((x / 72 + y / 72) % 3 == 0) fg->fillRect({double(x), double(y), 72, 72}, 0xFF6B4F2A);
                if ((x / 72 + y / 72) % 5 == 1) fg->fillRect({double(x), double(y) + 60, 72, 12}, 0x80000000);
            }
        for (auto& data : {bg, fg}) {
            auto b = std::make_shared<Bitmap>(data, true);
            b->setScale(1 / kScale);
            layer->addChild(b);
        }

        auto holder = std::make_shared<DisplayContainer>();
        layer->addChild(holder);
        for (int i = 0; i < 140; ++i) {
            auto s = sprite(i);
            s->setPosition(8 + (i % 10) * 31.5, 20 + (i / 10) * 32.25);
            holder->addChild(s);
            sprites.push_back(s);
        }

        auto hud = std::make_shared<Clip>();
        hud->addChild(shape({rect(0, 0, 320, 40, 0x222222)}));
        for (int i = 0; i < 10; ++i) {
            auto t = std::make_shared<TextField>();
            TextFormat f;
            f.size = i < 2 ? 18 : 11;
            f.color = 0xFFFFFF;
            f.bold = i == 0;
            t->setDefaultTextFormat(f);
            t->setFieldSize(60, 22);
            t->setPosition(4 + (i % 5) * 63, i < 5 ? 0 : 20);
            t->setText("Points " + std::to_string(i * 1234));
            hud->addChild(t);
            texts.push_back(t);
        }
        layer->addChild(hud);
    }

    // What changes between two frames of play.
    void step() {
        ++tick;
        for (int i = 0; i < 30; ++i) {
            auto& s = sprites[i * 4];
            s->setX(s->x() + ((tick & 16) ? -0.75 : 0.75));
        }
        for (int i = 0; i < 8; ++i) {
            auto* part = sprites[i * 17 + 1]->getChildAt(2);
            if (part) part->setRotation((tick * 7 + i * 40) % 360);
        }
        texts[1]->setText("0:" + std::to_string(59 - tick % 60));
    }
};

void BM_ComposeBusyRoom(benchmark::State& state) {
    Room room;
    Renderer::composeStage(*room.stage, room.frame);  // the first frame fills the caches
    for (auto _ : state) {
        room.step();
        Renderer::composeStage(*room.stage, room.frame);
        benchmark::DoNotOptimize(room.frame.data());
    }
}
BENCHMARK(BM_ComposeBusyRoom)->Unit(benchmark::kMicrosecond);

void BM_ComposeStillRoom(benchmark::State& state) {
    Room room;
    Renderer::composeStage(*room.stage, room.frame);
    for (auto _ : state) {
        Renderer::composeStage(*room.stage, room.frame);
        benchmark::DoNotOptimize(room.frame.data());
    }
}
BENCHMARK(BM_ComposeStillRoom)->Unit(benchmark::kMicrosecond);

// Every frame drawn whole (into another frame bitmap than the last), from warm caches: a frame
// whose every part has moved, such as a scroll.
void BM_ComposeWholeFrame(benchmark::State& state) {
    Room room;
    BitmapData other(kWidth, kHeight, false);
    Renderer::composeStage(*room.stage, room.frame);
    bool flip = false;
    for (auto _ : state) {
        room.step();
        flip = !flip;
        BitmapData& frame = flip ? other : room.frame;
        Renderer::composeStage(*room.stage, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ComposeWholeFrame)->Unit(benchmark::kMicrosecond);

// With every cache dropped before each frame: the cost of a room's first frame.
void BM_ComposeColdRoom(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        Renderer::releaseCaches();
        Renderer::composeStage(*room.stage, room.frame);
        benchmark::DoNotOptimize(room.frame.data());
    }
}
BENCHMARK(BM_ComposeColdRoom)->Unit(benchmark::kMicrosecond);

// A room's walls put together from a tile sheet: 10 by 14 tiles of 72 pixels, each copied with
// its alpha blended over what is there, twice over (walls, then their rims).
void BM_CopyTilesWithAlpha(benchmark::State& state) {
    BitmapData sheet(21 * 72, 4 * 72, true, 0);
    for (int i = 0; i < 84; ++i) {
        double x = (i % 21) * 72, y = (i / 21) * 72;
        sheet.fillRect({x, y, 72, 72}, 0xFF6B4F2A);
        sheet.fillRect({x, y + 60, 72, 12}, 0x80000000);
        sheet.fillRect({x + (i % 3) * 24, y, 24, 24}, 0x00000000);
    }
    BitmapData room(kWidth, kHeight, true, 0);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass)
            for (int t = 0; t < 140; ++t) {
                int i = (t * 7 + pass) % 84;
                room.copyPixels(sheet, {double((i % 21) * 72), double((i / 21) * 72), 72, double(72 - pass * 60)},
                                {double((t % 10) * 72), double((t / 10) * 72)}, true);
            }
        benchmark::DoNotOptimize(room.data());
    }
}
BENCHMARK(BM_CopyTilesWithAlpha)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
