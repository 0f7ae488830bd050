// A room's render into its two bitmaps when it is built, at device scale 2, for the shipped room
// with the most walls and pits, on a 320 by 480 screen and on the tallest screen (694 units
// visible, three extra rows above and below). The sheets are plain-colour stand-ins of the
// real sheets' sizes; the renderer only copies rectangles, so their art does not change the cost.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bunyard/data/LevelData.h"
#include "bunyard/screens/LevelRenderer.h"
#include "platform/Xml.h"
#include "tarnwick/api/utils/Tracer.h"

namespace {

using bunyard::LevelData;
using bunyard::LevelRenderer;
using bunyard::RenderSetup;

// The shipped room with the most cells that draw tiles of their own (walls and pits).
LevelData busiestRoom() {
    LevelData best(nullptr);
    int bestCount = -1;
    std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::XmlDocument doc;
    if (!doc.parse(text.str())) return best;
    for (const platform::XmlNode& level : doc.root().child("levels").children("level")) {
        LevelData room(nullptr);
        room.populateData(level);
        int count = 0;
        for (const auto& row : room.tileArray) {
            for (int code : row) count += code >= 1;
        }
        if (count > bestCount) {
            bestCount = count;
            best = room;
        }
    }
    return best;
}

// Stand-ins laid out as the real sheets are: opaque wall faces, caps opaque in their lower
// half, half-transparent shading and edges, opaque pits, ground and exit tiles.
RenderSetup sheets(double s) {
    RenderSetup setup;
    setup.tilesheetUpscale = s;
    const int t = static_cast<int>(std::lround(36 * s));
    auto solid = std::make_shared<platform::BitmapData>(21 * t, 4 * t, true, 0);
    for (int i = 0; i < 84; ++i) {
        const double x = (i % 21) * t, y = (i / 21) * t, side = t;
        if (i == 5 || i == 26 || i >= 63 || (i >= 54 && i <= 62)) {
            solid->fillRect({x, y, side, side}, 0xFF707070u);
        } else if (i >= 33) {
            solid->fillRect({x, y + side / 2, side, side / 2}, 0xFFC0C0C0u);
        } else {
            solid->fillRect({x, y, side, side / 4}, 0x40000000u);
        }
    }
    setup.tileSheet = solid;
    setup.groundSheet = std::make_shared<platform::BitmapData>(5 * t, 7 * t, true, 0xFF4A7A3Au);
    setup.exitSheet = std::make_shared<platform::BitmapData>(8 * t, t, true, 0xFFE0B000u);
    return setup;
}

// With `keep`, every renderer stays alive, so each render draws into fresh memory, as the
// first room after start-up does; otherwise a room's buffers serve the next room.
void renderRoom(benchmark::State& state, double top, double bottom, int above, int below, double drawOffsetY,
                bool keep = false) {
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
    const LevelData room = busiestRoom();
    RenderSetup setup = sheets(2);
    setup.offscreenTop = top;
    setup.offscreenBottom = bottom;
    setup.addTilesTop = above;
    setup.addTilesBottom = below;
    setup.drawOffsetY = drawOffsetY;
    std::vector<std::unique_ptr<LevelRenderer>> kept;
    for (auto _ : state) {
        auto renderer =
            std::make_unique<LevelRenderer>(setup, room.tileArray, room.startPoint, room.exitPoint, room.exitType);
        benchmark::DoNotOptimize(renderer->bgSheet->data());
        if (keep) kept.push_back(std::move(renderer));
    }
    state.counters["room"] = room.roomID;
}

void BM_RoomRender_320x480_Scale2(benchmark::State& state) { renderRoom(state, 0, 480, 0, 0, -16); }
void BM_RoomRender_Tallest_Scale2(benchmark::State& state) { renderRoom(state, -107, 587, 3, 3, 0); }

void BM_RoomRender_320x480_Scale2_FreshMemory(benchmark::State& state) { renderRoom(state, 0, 480, 0, 0, -16, true); }
void BM_RoomRender_Tallest_Scale2_FreshMemory(benchmark::State& state) { renderRoom(state, -107, 587, 3, 3, 0, true); }

BENCHMARK(BM_RoomRender_320x480_Scale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRender_Tallest_Scale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomRender_320x480_Scale2_FreshMemory)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RoomRender_Tallest_Scale2_FreshMemory)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
