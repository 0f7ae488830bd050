// Measures what a still window costs: the desktop loop at 30 frames a second with a stage that
// never changes, for a number of seconds (the first argument, 10 by default) after a second to
// settle. Prints the process's CPU time as a share of one core, and exits with 1 when it is
// above the share given as the second argument (3 by default).

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Shape.h"
#include "platform/sdl/DesktopApp.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const double limit = argc > 2 ? std::atof(argv[2]) : 3;
    platform::DesktopOptions options;
    options.title = "Grill Rangers (still window)";
    platform::DesktopApp app(options);
    auto shape = std::make_shared<platform::Shape>();
    shape->fillRect(0, 0, 200, 300, 0x2f6b3a);
    shape->fillEllipse(50, 100, 100, 100, 0xe8a33d);
    app.platform().stage().addChild(shape);

    double startCpu = 0, startWall = 0, share = 0;
    platform::Platform& p = app.platform();
    p.timers().setTimeout(1000, [&] {
        startCpu = cpuSeconds();
        startWall = p.clock().sinceStartMs();
    });
    p.timers().setTimeout(1000 + seconds * 1000, [&] {
        const double wall = (p.clock().sinceStartMs() - startWall) / 1000;
        share = wall > 0 ? 100 * (cpuSeconds() - startCpu) / wall : 0;
        app.quit();
    });
    app.run();
    std::printf("still window: %.2f%% of one core over %.1f s (limit %.1f%%)\n", share, seconds, limit);
    return share <= limit ? 0 : 1;
}
