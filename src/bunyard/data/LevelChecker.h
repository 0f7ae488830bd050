#pragma once
// Proves a level file fit to ship. For each room: well-formed (every element, a 14 by 10 grid of
// the tile codes a file may hold, entrance and exit on the edges their passage kinds imply with
// the tiles beyond them open and every other border tile a wall, rows with their fields and known
// kinds on free ground) and completable: at every run difficulty and in each of the four
// orientations the next-room chooser can give it, the slider gets from its entrance out through
// the exit by slides alone, and from no place it can reach is the way out lost. For the whole
// file: unique room numbers, and for every kind of room the play screen asks after every exit a
// room can have, a room other than the one just left.
//
// The slides follow the slider's own movement rules against the grid as the room sets it up:
// walls, pits, bubblegum, the entrance wall, and the pieces the checker models (corner bouncers,
// one-way ramps, bubblegum patches, cannons, the treasure chest, the club switch, club blocks and
// the spade and heart blocks that toggle each turn). Enemies and items do not stop the slider;
// other pieces are refused, since no slide through them could be proved.

#include <string>
#include <vector>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/data/TilePoint.h"

namespace bunyard {

struct LevelCheckReport {
    int roomCount = 0;
    std::vector<std::string> errors;
    // One line a room: its kind, passages and the fewest slides out.
    std::vector<std::string> summaries;

    bool ok() const { return errors.empty(); }
};

// The fastest way out of one room as it stands (mirrored, at one difficulty).
struct RoomSolution {
    bool solved = false;
    int slides = 0;
    int frames = 0;                        // frames of sliding on that way
    std::vector<TilePoint> steps;          // the swipe directions, (1, 0) right and so on
    std::vector<TilePoint> stops;          // where each slide of that way but the last comes to rest
    int reachablePlaces = 0;               // rest places (with block states) the slider can reach
    int falls = 0;                         // slides from those places that end in a pit
    std::vector<std::string> problems;     // places from which the exit is lost, slides that never end
};

class LevelChecker {
public:
    // Object kinds whose effect on slides the checker models.
    static bool isModelledObject(int kind);

    // Checks the text of a whole level file.
    static LevelCheckReport checkFile(const std::string& xmlText);
    // Checks one room; its problems are added to `errors`, each starting with "room <id>: ".
    // `summary`, when given, receives its line.
    static void checkRoom(const LevelSource& source, std::vector<std::string>& errors, std::string* summary = nullptr);
    // Checks that every kind the play screen asks has a room after every exit the rooms have.
    static void checkChoices(const std::vector<LevelSource>& rooms, std::vector<std::string>& errors);
    // Explores the slides of a filled record (mirrored as it is) with the pieces placed at run
    // difficulty `difficulty`.
    static RoomSolution solve(const LevelData& room, int difficulty);
};

}  // namespace bunyard
