#pragma once
// Proves a level file fit to ship, by playing it with the game's own code.
//
// For each room: well-formed (every element, a 14 by 10 grid of the tile codes a file may hold,
// entrance and exit on the edges their passage kinds imply with the tiles beyond them open and
// every other border tile a wall, rows with their fields and known kinds on free ground) and
// completable. Completable is played, not modelled: at every run difficulty the room can come at
// and in every orientation the next-room chooser can give it, the real room is built headless
// from the file with all its pieces, the real slider is put at its entrance, and the player's
// choices are searched (a swipe in one of four directions, made as soon as the slider can move or
// after waiting some frames) with the real frame updates, until the slider leaves by the exit
// within the room's time limit without being hurt or falling. The random source is seeded and
// the clock fixed, so a way found is a way the game plays the same every time. A state already
// seen (the slider's tile and the state of every piece at that frame) is not searched again.
//
// Every item must be collected on some way found, unless the comment above a treasure room marks
// it as decoration that cannot be reached, with a reason, by a line of the form
//     unreachable item at 4,2: the chest's lid hides it
// (the tile as the file writes it, unmirrored).
//
// For the whole file: unique room numbers, and for every kind of room the play screen asks after
// every exit a room can have, a room other than the one just left.

#include <string>
#include <vector>

#include "bunyard/data/LevelSource.h"

namespace bunyard {

// One choice of the player: wait `wait` frames once the slider can move, then swipe (dirx, diry).
struct WayStep {
    int wait = 0;
    int dirx = 0;
    int diry = 0;

    bool operator==(const WayStep&) const = default;
};

// One room played at one difficulty in one orientation.
struct RoomCase {
    int difficulty = 1;
    bool flipX = false;
    bool flipY = false;
    bool solved = false;
    // A way out with the fewest swipes, when solved.
    std::vector<WayStep> way;
    // Frames from the moment the slider can first move until it is out, on that way.
    int frames = 0;
    // Item rows (0-based, in the order the file writes them) that this way collects, and that any
    // way out found in this case collects.
    std::vector<int> itemsOnWay;
    std::vector<int> itemsAnyWay;
    // States searched, and whether the search stopped at its limit before it had seen them all.
    int states = 0;
    bool cutShort = false;
    // Why the case failed, when it did ("" when solved).
    std::string problem;
};

// What the checker found for one room.
struct RoomCheckResult {
    std::string roomID;
    std::vector<std::string> errors;  // each starting with "room <id>: "
    std::vector<RoomCase> cases;
    // The shortest way as the file writes the room (not mirrored) at the lowest difficulty it can
    // come at; empty when that case has none.
    std::vector<WayStep> shortestWay;
    int shortestFrames = 0;
    // Fewest and most swipes over the solved cases (-1 when none is solved).
    int fewestSwipes = -1;
    int mostSwipes = -1;
    // Item rows that the shortest way collects, and that any way found in any case collects.
    std::vector<int> itemsOnShortestWay;
    std::vector<int> itemsCollected;
    // Item rows marked unreachable on purpose in the comment above the room.
    std::vector<int> itemsMarkedUnreachable;
    // The kinds of the rooms's pieces: "object 24", "enemy 7", "item 1", sorted.
    std::vector<std::string> kindsUsed;
    // One line for the report.
    std::string summary;

    bool ok() const { return errors.empty(); }
};

struct LevelCheckOptions {
    // Whether the rooms are played (false: format and closure checks only).
    bool play = true;
    // Worker processes that play the cases; 0 for one per processor, at most 4.
    int workers = 0;
    // The waits searched before each swipe, in frames after the slider can move.
    std::vector<int> waits = {0, 15, 30, 60, 90};
    // States searched in one case at most before it gives up (a third of it where a room's items
    // are looked for again at its other difficulties).
    int stateLimit = 3000;
};

struct LevelCheckReport {
    int roomCount = 0;
    std::vector<RoomCheckResult> rooms;
    // Every error: the rooms' and the file's own.
    std::vector<std::string> errors;
    // One line a room (the rooms' summaries, in order).
    std::vector<std::string> summaries;

    bool ok() const { return errors.empty(); }
};

class LevelChecker {
public:
    // Checks the text of a whole level file.
    static LevelCheckReport checkFile(const std::string& xmlText, const LevelCheckOptions& options = {});
    // Checks one room; `commentAbove` is the text of the comments between the room and the one
    // before it (where the unreachable marks are read).
    static RoomCheckResult checkRoom(const LevelSource& source, const LevelCheckOptions& options = {},
                                     const std::string& commentAbove = "");
    // The format checks of one room alone; its problems are added to `errors`, unprefixed.
    static void checkFormat(const LevelSource& source, std::vector<std::string>& errors);
    // Checks that every kind the play screen asks has a room after every exit the rooms have.
    static void checkChoices(const std::vector<LevelSource>& rooms, std::vector<std::string>& errors);
    // Plays one case of a room in this process.
    static RoomCase playCase(const LevelSource& source, int difficulty, bool flipX, bool flipY,
                             const LevelCheckOptions& options = {});
    // The orientations (flipX, flipY) the chooser can give a room, as pairs coded 0 to 3 (bit 0
    // flipX, bit 1 flipY), and the difficulties it can come at.
    static std::vector<int> orientationsOf(const LevelSource& source);
    static std::vector<int> difficultiesOf(const LevelSource& source);
    // A way in words: "right, wait 30 then down, up".
    static std::string describeWay(const std::vector<WayStep>& way);
};

}  // namespace bunyard
