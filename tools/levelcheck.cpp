// Checks a level file: every room well-formed and completable in every orientation and at every
// run difficulty, and for every room kind a room after every exit the rooms have.
//
//   levelcheck [path]        (default: data/levels.xml)
//   levelcheck -v [path]     also prints one line a room
//
// Exits with 0 when the file is fit to ship, 1 when it is not, 2 when it cannot be read.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bunyard/data/LevelChecker.h"

int main(int argc, char** argv) {
    std::string path = "data/levels.xml";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v") {
            verbose = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: levelcheck [-v] [path]\n";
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

    const bunyard::LevelCheckReport report = bunyard::LevelChecker::checkFile(text.str());
    if (verbose) {
        for (const std::string& line : report.summaries) std::cout << line << "\n";
    }
    for (const std::string& line : report.errors) std::cout << "error: " << line << "\n";
    std::cout << path << ": " << report.roomCount << " rooms, " << report.errors.size() << " errors\n";
    return report.ok() ? 0 : 1;
}
