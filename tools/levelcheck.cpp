// Checks a level file: every room well-formed and played through with the game's own code, in
// every orientation and at every run difficulty it can come in, and for every room kind a room
// after every exit the rooms have. Prints, for each room, its shortest way out, the items the
// ways found collect and the kinds of its pieces.
//
//   levelcheck [path]        (default: data/levels.xml): one line a room, then the errors
//   levelcheck -v [path]     also one line for each case played (difficulty and orientation)
//   levelcheck -j N [path]   plays the rooms in N worker processes (default: one a processor, at most 4)
//
// Exits with 0 when the file is fit to ship, 1 when it is not, 2 when it cannot be read.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bunyard/data/LevelChecker.h"

int main(int argc, char** argv) {
    std::string path = "data/levels.xml";
    bool verbose = false;
    bunyard::LevelCheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v") {
            verbose = true;
        } else if (arg == "-j" && i + 1 < argc) {
            options.workers = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: levelcheck [-v] [-j workers] [path]\n";
            return 0;
        } else {
            path = arg;
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "levelcheck: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    const auto began = std::chrono::steady_clock::now();
    const bunyard::LevelCheckReport report = bunyard::LevelChecker::checkFile(text.str(), options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const bunyard::RoomCheckResult& room : report.rooms) {
        std::cout << room.summary << "\n";
        if (!verbose) continue;
        for (const bunyard::RoomCase& c : room.cases) {
            std::cout << "    difficulty " << c.difficulty << (c.flipX ? ", mirrored left-right" : "")
                      << (c.flipY ? ", mirrored top-bottom" : "") << ": "
                      << (c.solved
                              ? bunyard::LevelChecker::describeWay(c.way) + " (" + std::to_string(c.frames) + " frames)"
                              : "no way out (" + c.problem + ")")
                      << ", " << c.states << " states" << (c.cutShort ? ", cut short" : "") << "\n";
        }
    }
    for (const std::string& line : report.errors) std::cout << "error: " << line << "\n";
    std::cout << path << ": " << report.roomCount << " rooms, " << report.errors.size() << " errors ("
              << static_cast<int>(seconds * 10 + 0.5) / 10.0 << " s)\n";
    return report.ok() ? 0 : 1;
}
