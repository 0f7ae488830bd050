// The process: the desktop backend with the game's entry object on its stage.

#include <cstdio>
#include <exception>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Main.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopApp.h"

int main() {
#ifdef __GLIBC__
    // Large blocks (pictures, room bitmaps) are mapped and unmapped on their own: a fixed
    // threshold keeps the allocator from moving it up after the first large frees, which would
    // put later pictures into the heap and leave it fragmented, a little larger every run.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    try {
        platform::DesktopApp app(platform::DesktopOptions::fromEnvironment());
        std::shared_ptr<Main> entry;
        try {
            entry = std::make_shared<Main>();
        } catch (const std::exception& ex) {
            platform::logError(std::string("making the entry object failed: ") + ex.what());
        }
        return entry ? app.run(entry) : app.run();
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "grillrangers: %s\n", ex.what());
        return 1;
    }
}
