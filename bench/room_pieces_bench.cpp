// The cost of one more piece: one frame of play, update and draw, headless at a device scale of
// 2 (a 640 by 960 stage), in synthetic rooms made of the busiest room of the shipped level file
// with its piece rows repeated until the room holds N pieces (objects, enemies and items in the
// room's own mix, on the room's own tiles). The room stays at N pieces: what the slider takes or
// squashes comes back between frames. Each iteration is one tick of the frame loop (rooms,
// pieces, the sliding slider, depth sort, HUD) followed by composing the whole stage: the frame
// is drawn anew each time, so that what a piece costs to draw does not hang on how much of the
// screen the moving pieces happened to change (a frame redrawn in part costs less per piece
// the fewer pieces move).
//
// Every room size plays the same number of frames from the same start, so that each median is
// taken over the same stretch of play; the least median over the repetitions is kept.
//
// After the runs it prints the frame time's growth per added piece between 100 and 300 pieces
// and between 2,500 and 5,000, and their ratio (1 for a cost linear in the pieces).
//
//   room_pieces_bench [--benchmark_enable_random_interleaving=false]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "PlayRig.h"

using namespace bunyard;

namespace {

constexpr int FRAMES = 300;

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

// The median frame time in microseconds of each room size (the least over repetitions).
std::map<int, double>& medians() {
    static std::map<int, double> m;
    return m;
}

void BM_FrameWithPieces(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    bench::PlayRig play(nullptr, [n](LevelData& record) { fillTo(record, n); });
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
    state.counters["pieces"] = static_cast<double>(play.pieces());
}

BENCHMARK(BM_FrameWithPieces)
    ->Arg(100)
    ->Arg(300)
    ->Arg(2500)
    ->Arg(5000)
    ->Repetitions(3)
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The repetitions of the sizes run in a shuffled order, so that a spell of other work on the
    // machine slows one repetition of several sizes rather than every repetition of one (a flag
    // given on the command line still decides).
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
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
