// A bare SDL2 program, the yardstick of bench/window.sh and of the window test: what a desktop
// window costs without the game.
//
//   bare_window frames [width height [fps]]   a whole new frame made and presented at 30 (or
//                                             fps) frames a second, through SDL's renderer and
//                                             a streaming texture, the usual way
//   bare_window still [width height]          a window that presents one frame, then only
//                                             waits for events
//
// Both print "first frame shown at <ms since the epoch>" to standard error when the first frame
// has been presented, and run until the window is closed or the process is ended.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double epochMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

void fill(std::vector<uint32_t>& px, int w, int h, uint32_t t) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = px.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) row[x] = 0xff000000u | ((x + t) & 255) << 16 | ((y + t) & 255) << 8 | (t & 255);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool frames = argc > 1 && std::strcmp(argv[1], "frames") == 0;
    const int w = argc > 3 ? std::atoi(argv[2]) : 640;
    const int h = argc > 3 ? std::atoi(argv[3]) : 960;
    const double fps = argc > 4 ? std::atof(argv[4]) : 30;
    if (w <= 0 || h <= 0 || !(fps > 0)) {
        std::fprintf(stderr, "usage: bare_window frames|still [width height [fps]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    uint32_t t = 0;
    auto show = [&] {
        fill(px, w, h, t++);
        SDL_UpdateTexture(texture, nullptr, px.data(), w * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    show();
    std::fprintf(stderr, "first frame shown at %.1f\n", epochMs());
    std::fflush(stderr);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double period = 1000.0 / fps;
    double next = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq + period;
    for (;;) {
        SDL_Event ev;
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
        const int wait = frames ? static_cast<int>(next > now ? next - now : 0) : 500;
        if (SDL_WaitEventTimeout(&ev, wait)) {
            do {
                if (ev.type == SDL_QUIT) {
                    SDL_Quit();
                    return 0;
                }
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED && !frames) show();
            } while (SDL_PollEvent(&ev));
        }
        if (!frames) continue;
        const double after = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
        if (after >= next) {
            show();
            next += period;
            if (next <= after) next = after + period;
        }
    }
}
