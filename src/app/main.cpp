// The process: the desktop backend with the game's entry object on its stage.

#include <cstdio>
#include <exception>
#include <memory>

#include "Main.h"
#include "platform/Log.h"
#include "platform/sdl/DesktopApp.h"

int main() {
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
