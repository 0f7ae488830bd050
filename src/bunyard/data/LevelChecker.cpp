/*
 * Checks a level file by rules on its data and by playing its rooms in a headless copy of the
 * game. checkFile parses the XML and hands the rooms to checkRooms, which runs checkFormat, turns
 * the rooms that pass into cases of difficulty and mirroring, and has playCases search them in
 * workers that answer in text. searchCase goes breadth first over the swipes and replays each way
 * from the start through RoomPlayer, whose fixed seed and clock make plays repeatable. finishRoom
 * and summaryOf turn cases into errors and summaries; checkChoices tests whether rooms can follow
 * one another.
 */
#include "bunyard/data/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/TilePoint.h"
#include "bunyard/data/UserData.h"
#include "bunyard/events/GameControls.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/models/items/GameItem4.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LevelRenderer.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/ArtLibrary.h"
#include "platform/Format.h"
#include "platform/LocalFiles.h"
#include "platform/Workers.h"
#include "platform/Xml.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// The tiles a piece row covers.
std::vector<TilePoint> coveredTiles(int kind, int x, int y) {
    // The row's x and y are the top left tile: kinds 20 and 31 reach one tile right, 21 one tile
    // down, and 22 fills two by two. Tiles beyond the grid are returned as well, so the caller has
    // to test them before reading the grid.
    switch (kind) {
        case 20:
        case 31:
            return {{x, y}, {x + 1, y}};
        case 21:
            return {{x, y}, {x, y + 1}};
        case 22:
            return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        default:
            return {{x, y}};
    }
}

// The tile of the outer border just beyond an exit. Columns are tested before rows, so an exit in
// a corner opens sideways: (1, 12) gives (0, 12), not (1, 13).
TilePoint exitEdgeOf(TilePoint exit) {
    if (exit.x <= 1) return {0, exit.y};
    if (exit.x >= 8) return {9, exit.y};
    if (exit.y <= 1) return {exit.x, 0};
    return {exit.x, 13};
}

// The same order as for an exit, but with exact comparisons. A start in neither column 1 or 8 nor
// row 1 falls through to the bottom edge, as (4, 12) gives (4, 13).
TilePoint entranceEdgeOf(TilePoint start) {
    if (start.x == 1) return {0, start.y};
    if (start.x == 8) return {9, start.y};
    if (start.y == 1) return {start.x, 0};
    return {start.x, 13};
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string at(TilePoint p) { return at(p.x, p.y); }

// NaN equals none of the codes, so a parameter that is not a number fails here too.
bool isDirectionCode(double v) { return v == 1 || v == -1 || v == 2 || v == -2; }
// NaN fails the first comparison because it never equals itself, and infinity fails the range.
bool isWholeIn(double v, double lo, double hi) { return std::floor(v) == v && v >= lo && v <= hi; }

const char* orientationName(bool fx, bool fy) {
    if (fx && fy) return "mirrored both ways";
    if (fx) return "mirrored left-right";
    if (fy) return "mirrored top-bottom";
    return "as written";
}

// The numbers of a room that the chooser reads.
struct RoomKey {
    double roomID, special, startType, exitType, baseDiff;
};

RoomKey keyOf(const LevelSource& s) {
    return {LevelSource::toNumber(s.roomID), LevelSource::toNumber(s.special), LevelSource::toNumber(s.startType),
            LevelSource::toNumber(s.exitType), LevelSource::toNumber(s.baseDiff)};
}

// Kind 0 and numbers outside the list read as normal, so a room with a bad special value still
// gets a name in its summary.
const char* kindName(int kind) {
    switch (kind) {
        case 1:
            return "treasure";
        case 2:
            return "first training";
        case 3:
            return "second training";
        default:
            return "normal";
    }
}

// ---- Playing a room with the game ------------------------------------------------------------

// The seed of the random source and the clock at which every room starts.
constexpr uint64_t PLAY_SEED = 1;
constexpr double PLAY_EPOCH_MS = 1.7e12;
constexpr int FRAMES_PER_SECOND = 30;
// Frames the game may take to start, and a slide to end, before the checker gives up on it.
constexpr int START_FRAME_LIMIT = 1200;

// What the game needs to start: a level file of one plain room. The rooms played are built from
// the file under check.
const char* const START_FILE =
    "<response><success>1</success><levels><level><roomID>1</roomID><tileArray>"
    "2,2,2,2,2,2,2,2,2,2|2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|"
    "2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|0,0,0,0,0,0,0,0,0,0|2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|"
    "2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|2,0,0,0,0,0,0,0,0,2|2,2,2,2,2,2,2,2,2,2</tileArray>"
    "<itemArray></itemArray><enemyArray></enemyArray><objectArray></objectArray><eventArray></eventArray>"
    "<startPoint>1,7</startPoint><exitPoint>8,7</exitPoint><startType>2</startType><exitType>2</exitType>"
    "<timeLimit>0</timeLimit><baseDiff>1</baseDiff><special>2</special></level></levels></response>";

// The art library, read once per process.
std::shared_ptr<platform::ArtLibrary> checkerArt() {
    // A local static loads the folder on the first call and hands the same library to later ones.
    // playCases makes that first call before it starts its workers.
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>();
        lib->loadFolder(platform::findAssetRoot() + "/assets/library");
        return lib;
    }();
    return library;
}

// A run room as the game builds it, that tells the checker what happens in it instead of
// moving the run on: when the slider leaves, and which items the slider took.
class CheckedRoom final : public Room {
public:
    using Room::Room;

    bool left = false;
    TilePoint leftFrom;
    // Ids of the items removed outside the room's own update: the slider collected them.
    std::vector<double> collectedIds;

    void sliderLeftRoom() override {
        Slider* slider = gameObj && gameObj->gameScreen ? gameObj->gameScreen->slider.get() : nullptr;
        left = true;
        // A tile is 36 units wide. The floor matters outside the grid: x = -10 gives column -1,
        // where a plain cast would give 0.
        if (slider)
            leftFrom = {static_cast<int>(std::floor(slider->x / 36)), static_cast<int>(std::floor(slider->y / 36))};
    }
    // Nobody sees the room: its art is not drawn.
    std::unique_ptr<LevelRenderer> createRenderer() override { return nullptr; }
    void updateRoom() override {
        // The flag is up only while the room updates itself, which lets removeItem tell the room's
        // own removals from those caused by the slider.
        inOwnUpdate_ = true;
        Room::updateRoom();
        inOwnUpdate_ = false;
    }
    void removeItem(double pid, bool keepSlot) override {
        // Noted before the base class acts on the removal. The ids count from 1; collectedRows
        // turns them into row numbers.
        if (!inOwnUpdate_) collectedIds.push_back(pid);
        Room::removeItem(pid, keepSlot);
    }

private:
    bool inOwnUpdate_ = false;
};

// How a stretch of play ended. Ready means the slider can take a swipe, Out that it left by the
// exit, OutElsewhere that it left at another place, Hurt that it was hurt, fell or died, Refused
// that a swipe started no slide, and Stuck that the frame limit passed without an answer.
enum class Outcome { Ready, Out, OutElsewhere, Hurt, Refused, Stuck };

// The game, started headless, and one room of the file at a time in it.
class RoomPlayer {
public:
    // Starts the game once, after which start can set up room after room in it. The level file is
    // put in place before initGame runs. If the start takes longer than the frame limit, ready_
    // stays false and none of the methods that play may be called.
    RoomPlayer() {
        platform::HeadlessOptions o;
        o.library = checkerArt();
        o.seed = PLAY_SEED;
        o.epochMs = PLAY_EPOCH_MS;
        headless_ = std::make_unique<platform::HeadlessPlatform>(std::move(o));
        headless_->files().setFile("data/levels.xml", START_FILE);
        game_ = std::make_shared<GameModule>();
        headless_->stage().addChild(game_);
        game_->initGame(nullptr);
        // The game turns its logger on as it starts; the checker keeps it quiet.
        tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, tarnwick::Tracer::useTimeCode());
        // Steps one frame at a time so that it stops on the first frame with the starting screen
        // at rest. The limit of 1200 frames is 40 seconds at 30 frames a second.
        for (int i = 0; i < START_FRAME_LIMIT && !started(); ++i) headless_->step(1);
        if (!started()) return;
        GameScreen& s = *game_->gameScreen;
        s.removeStartingScreen();
        s.removeLogo();
        s.removeStartingHUD();
        // Nobody reads the in-run HUD.
        if (s.hud) {
            s.hud->destroy();
            s.hud.reset();
        }
        game_->userData->hasTrained = true;
        headless_->stage().releaseDeferred();
        // The clock reading once the game is up. start puts the clock back to this moment for each
        // play, so the time used by earlier plays leaves no trace in later ones.
        startedAtMs_ = headless_->clock().sinceStartMs();
        ready_ = true;
    }
    ~RoomPlayer() {
        // The game's prefix reaches the hub, which is going.
        tarnwick::Tracer::setPrefixFunction(nullptr);
        // Taken down from the inside out: the play screen first, then what the stage still holds
        // for release, then the game, and last the platform they run on.
        if (game_ && game_->gameScreen) {
            game_->gameScreen->destroy();
            game_->gameScreen.reset();
        }
        if (headless_) headless_->stage().releaseDeferred();
        if (game_) game_->removeFromParent();
        game_.reset();
        headless_.reset();
    }
    RoomPlayer(const RoomPlayer&) = delete;
    RoomPlayer& operator=(const RoomPlayer&) = delete;

    bool ready() const { return ready_; }

    // The room afresh, at `difficulty`, mirrored as given, with a new slider at its entrance.
    void start(const LevelSource& source, int difficulty, bool flipX, bool flipY) {
        // Needs ready() to be true. The old room goes before the old slider, and both go before
        // new ones are made, so nothing of the last play reaches this one.
        GameScreen& s = *game_->gameScreen;
        if (s.currentRoom) {
            s.currentRoom->destroy();
            s.currentRoom.reset();
        }
        if (s.slider) {
            s.slider->destroy();
            s.slider.reset();
        }
        headless_->stage().releaseDeferred();
        headless_->sound().clearCalls();
        s.slider = std::make_unique<Slider>(game_.get());
        // Every play of a room starts at the same moment with the same random numbers.
        headless_->setClock(PLAY_EPOCH_MS + startedAtMs_, startedAtMs_);
        headless_->platform().random().seed(PLAY_SEED);
        if (game_->controls) game_->controls->gameplayTimer = 0;
        UserData& user = *game_->userData;
        // The difficulty reaches the room through the profile alone, not through an argument, so
        // it has to be set before the record and the room are built.
        user.currentDifficulty = difficulty;
        user.todayRooms = 3;
        user.activeBadge = -1;

        auto record = std::make_unique<LevelData>(game_.get());
        record->populateData(source, flipX, flipY, user.todayRooms);
        // Copied now because the record is moved into the room below and can no longer be read
        // through this pointer.
        const TilePoint entrance = record->startPoint;
        timeLimitFrames_ = static_cast<int>(record->timeLimit) * FRAMES_PER_SECOND;
        auto room = std::make_unique<CheckedRoom>(game_.get(), std::move(record));
        // A plain pointer kept beside the owning one, since the checker needs the members that
        // CheckedRoom adds. It stays valid until the next start destroys the room.
        room_ = room.get();
        room->setupRoom();
        room->attachRoom(0, 0);
        s.currentRoom = std::move(room);
        // The direction in which the slider enters, away from its edge. Entrance (1, 7) gives dx
        // 1, (8, 7) gives -1, and (4, 12) gives dx 0 with dy -1.
        const double dx = entrance.x <= 1 ? 1 : entrance.x >= 8 ? -1 : 0;
        const double dy = dx != 0 ? 0 : entrance.y <= 1 ? 1 : -1;
        room_->attachSlider(s.slider.get(), dx, dy);
        s.isTouching = false;
        elapsed = 0;
        // Frames are not counted until settle first finds the slider able to move, so the walk
        // into the room does not add to a way's length.
        counting_ = false;
    }

    // Frames until the slider can move, leaves or is hurt.
    Outcome settle() {
        // A time limit of 60 seconds allows 60 * 30 + 1200 = 3000 frames, so running out of time
        // shows up as a hurt before this limit is met.
        const int limit = timeLimitFrames_ + START_FRAME_LIMIT;
        for (int n = 0;; ++n) {
            // Asked before canMove, so that a slider which has left or is hurt is not reported as
            // ready. A slider that can move at once costs no frame.
            if (const auto o = verdict()) return *o;
            if (screen().canMove()) {
                counting_ = true;
                return Outcome::Ready;
            }
            if (n >= limit) return Outcome::Stuck;
            frame();
        }
    }

    // `frames` frames with the slider at rest, then until it can move again.
    Outcome wait(int frames) {
        // The verdict is asked after each frame, so a hurt during the wait ends it there. With 0
        // frames this is the same as settle.
        for (int i = 0; i < frames; ++i) {
            frame();
            if (const auto o = verdict()) return *o;
        }
        return settle();
    }

    // Whether a swipe that way starts a slide now (the slider's own test of the next tile).
    bool accepts(int dx, int dy) const {
        // Asks the grid without starting anything, so the search can sort out blocked directions
        // before it pays for a replay.
        const Slider& s = *game_->gameScreen->slider;
        if (!room_->levelData) return false;
        return !room_->levelData->isSolid(static_cast<int>(s.xtile) + dx, static_cast<int>(s.ytile) + dy, dx, dy);
    }

    // A swipe as the play screen turns one into a slide.
    bool swipe(int dx, int dy) {
        GameScreen& s = screen();
        // canMove comes first, so a slider that is not at rest is never told to start. A started
        // slide is also reported to the challenge manager while the game is playing.
        if (!s.canMove() || !s.slider->startSliding(dx, dy)) return false;
        if (s.isPlaying && game_->challengeManager) game_->challengeManager->recordSlide();
        return true;
    }

    // A fresh room played along a way; the player stands at its end.
    Outcome replay(const LevelSource& source, int difficulty, bool flipX, bool flipY, const std::vector<WayStep>& way) {
        // An empty way only brings the slider in and lets it come to rest. The first outcome other
        // than Ready ends the replay, so the steps behind it are not played.
        start(source, difficulty, flipX, flipY);
        Outcome o = settle();
        for (const WayStep& step : way) {
            if (o != Outcome::Ready) return o;
            o = wait(step.wait);
            if (o != Outcome::Ready) return o;
            if (!swipe(step.dirx, step.diry)) return Outcome::Refused;
            o = settle();
        }
        return o;
    }

    // The state the next frames depend on: the slider's place and facing, the live grid, and
    // every enemy, object and item.
    uint64_t stateKey() const {
        // Two plays with the same key count as the same position in the search. The elapsed time
        // is left out of the key on purpose of comparison: searchCase keeps the frames beside the
        // key and compares them separately.
        std::vector<double> v;
        v.reserve(1024);
        const Slider& s = *game_->gameScreen->slider;
        v.insert(v.end(), {s.x, s.y, s.dirx, s.diry, s.facingDirX, s.facingDirY});
        if (room_->levelData) {
            for (const auto& row : room_->levelData->tileArray) v.insert(v.end(), row.begin(), row.end());
        }
        // The negative numbers mark where one list ends and the next begins, so that values at the
        // end of one are less easily taken for the start of another.
        v.push_back(-1);
        for (const auto& e : room_->enemies)
            if (e) e->appendState(v);
        v.push_back(-2);
        for (const auto& o : room_->objects)
            if (o) o->appendState(v);
        v.push_back(-3);
        for (const auto& i : room_->items)
            if (i) i->appendState(v);
        uint64_t h = 1469598103934665603ull;
        // Mixes the eight bytes of each value, lowest first, by xor and multiply in the manner of
        // FNV-1a. The order of the values counts, so the lists must be walked in the same order
        // each time.
        for (double d : v) {
            if (d == 0) d = 0;  // -0 and 0 alike
            uint64_t bits = 0;
            // NaN has many bit patterns; all are folded into one so that they cannot make equal
            // states look different.
            if (std::isnan(d))
                bits = 0x7ff8000000000000ull;
            else
                std::memcpy(&bits, &d, sizeof bits);
            for (int k = 0; k < 8; ++k) {
                h ^= (bits >> (8 * k)) & 0xff;
                h *= 1099511628211ull;
            }
        }
        return h;
    }

    // Item rows (0-based) the slider has collected in this room so far.
    std::vector<int> collectedRows() const {
        std::vector<int> rows;
        // Item ids count from 1 and rows from 0, so id 3 is row 2.
        for (double id : room_->collectedIds) rows.push_back(static_cast<int>(id) - 1);
        for (const auto& i : room_->items) {
            // An item of this class can be collected and still be in the room's list, so its own
            // flag is read too.
            const auto* snipe = dynamic_cast<const GameItem4*>(i.get());
            if (snipe && snipe->isCollected) rows.push_back(static_cast<int>(snipe->id) - 1);
        }
        // Both sources may name the same item; sorting first lets unique drop the repeats.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }

    // Whether the room's time has run out.
    bool timeIsUp() const { return room_->currentTime <= 0; }

    // Frames since the slider could first move.
    int elapsed = 0;

private:
    bool started() const {
        // The game counts as started once the starting screen stands still, no transition runs and
        // the profile exists, since the constructor goes on to use the screen and the profile.
        return game_->gameScreen && game_->gameScreen->startingScreen &&
               !game_->gameScreen->startingScreen->isTransitioning && !game_->gameTransition && game_->userData;
    }
    GameScreen& screen() const { return *game_->gameScreen; }

    void frame() {
        headless_->step(1);
        // Cleared each frame so that the sound calls do not pile up over the many frames of a
        // search.
        headless_->sound().clearCalls();
        if (counting_) ++elapsed;
    }

    std::optional<Outcome> verdict() const {
        const Slider& s = *game_->gameScreen->slider;
        // Tested first, so a slider that is hurt and has left as well counts as hurt. No value at
        // the end means that play goes on.
        if (s.isDying || s.isDead || s.isFalling || s.isHurting) return Outcome::Hurt;
        if (room_->left) {
            const TilePoint exit = room_->levelData ? room_->levelData->exitPoint : TilePoint{};
            // The slider counts as gone once its centre is half a tile past the visible area, on
            // the edge tile beyond the exit or further.
            const bool byExit = exit.x <= 1   ? room_->leftFrom.x <= 0
                                : exit.x >= 8 ? room_->leftFrom.x >= 9
                                : exit.y <= 1 ? room_->leftFrom.y <= 0
                                              : room_->leftFrom.y >= 13;
            // Leaving past the right edge is not enough; the line must fit too. For exit (8, 7),
            // leaving from (9, 7) is Out, while leaving from (9, 6) is OutElsewhere.
            const bool inLine = exit.x <= 1 || exit.x >= 8 ? room_->leftFrom.y == exit.y : room_->leftFrom.x == exit.x;
            return byExit && inLine ? Outcome::Out : Outcome::OutElsewhere;
        }
        return std::nullopt;
    }

    // Declared before the game, so that members destroyed in reverse order would also free the
    // game first.
    std::unique_ptr<platform::HeadlessPlatform> headless_;
    std::shared_ptr<GameModule> game_;
    // Not owned: the play screen's currentRoom owns the room.
    CheckedRoom* room_ = nullptr;
    bool ready_ = false;
    bool counting_ = false;
    int timeLimitFrames_ = 0;
    double startedAtMs_ = 0;
};

// ---- The search ----------------------------------------------------------------------------

const char* directionName(int dx, int dy) { return dx == 1 ? "right" : dx == -1 ? "left" : dy == 1 ? "down" : "up"; }

// Searches the player's choices in one case, fewest swipes first.
// With `wanted` item rows the search goes on past the shortest way until a way out has collected
// each of them, or until it has seen every state it can reach.
RoomCase searchCase(RoomPlayer& player, const LevelSource& source, int difficulty, bool flipX, bool flipY,
                    const LevelCheckOptions& options, const std::vector<int>& wanted) {
    RoomCase result;
    result.difficulty = difficulty;
    result.flipX = flipX;
    result.flipY = flipY;
    if (!player.ready()) {
        result.problem = "the game did not start";
        return result;
    }
    // Sorted and without repeats because choicesHere moves one and the same play forward from wait
    // to wait: waits of 0, 10 and 25 are played as 0, then 10 more frames, then 15 more. An empty
    // list stands for no waiting at all.
    std::vector<int> waits = options.waits;
    if (waits.empty()) waits.push_back(0);
    std::sort(waits.begin(), waits.end());
    waits.erase(std::unique(waits.begin(), waits.end()), waits.end());
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

    struct Choice {
        int wait;
        int dirx, diry;
    };
    // A position is kept as the way that leads to it, not as a saved game, and is reached again by
    // replay. The choices are worked out while the player still stands there, so opening a node
    // needs no replay of its own.
    struct Node {
        std::vector<WayStep> way;
        std::vector<Choice> choices;
    };
    // The fewest frames after which each state was seen.
    std::unordered_map<uint64_t, int> seen;
    // Filled from ways that end at the exit; an item taken on a way that ends badly does not
    // count.
    std::set<int> itemsAnyWay;

    // With the player standing on a node's state: the waits that lead to states not seen sooner,
    // and the swipes the slider takes from each.
    auto choicesHere = [&](Node& node) {
        int waited = 0;
        for (int w : waits) {
            if (w > waited) {
                // A slider hurt during this wait would be hurt during the longer ones as well, so
                // they are skipped.
                if (player.wait(w - waited) != Outcome::Ready) break;
                waited = w;
            }
            const uint64_t key = player.stateKey();
            auto it = seen.find(key);
            // The state without a wait was entered in the table by the caller just before, so
            // testing it would find it already seen and drop its swipes. Later states are skipped
            // when they were reached in as few frames or fewer.
            if (w > 0 && it != seen.end() && it->second <= player.elapsed) continue;
            seen[key] = player.elapsed;
            for (const auto& d : dirs) {
                if (player.accepts(d[0], d[1])) node.choices.push_back({w, d[0], d[1]});
            }
        }
    };

    // An empty way plays the entrance alone. If the slider does not come to rest there, no swipe
    // is possible and the case ends with its own message.
    Outcome o = player.replay(source, difficulty, flipX, flipY, {});
    if (o != Outcome::Ready) {
        result.problem = "the slider never gets to move";
        return result;
    }
    std::deque<Node> open;
    open.emplace_back();
    // The start counts as seen after 0 frames, since counting begins only once the slider is at
    // rest.
    seen[player.stateKey()] = 0;
    choicesHere(open.back());

    int bestDepth = -1;
    int hurts = 0, timeOuts = 0, strays = 0;
    auto allWantedFound = [&] {
        // True at once for an empty list, so a case without wanted items stops at its first way
        // out.
        return std::all_of(wanted.begin(), wanted.end(), [&](int i) { return itemsAnyWay.count(i) > 0; });
    };
    // Nodes are taken from the front and added at the back, so ways are tried in order of their
    // number of swipes and the first way out has the fewest.
    while (!open.empty()) {
        // The limit counts opened nodes, not replays; one node can cost several of them. A search
        // stopped here has not shown that there is no way, which cutShort records.
        if (result.states >= options.stateLimit) {
            result.cutShort = true;
            break;
        }
        Node node = std::move(open.front());
        open.pop_front();
        const int depth = static_cast<int>(node.way.size()) + 1;
        // The shortest way is known and every item wanted is found on some way: nothing more to learn.
        if (bestDepth >= 0 && allWantedFound()) break;
        ++result.states;
        for (const Choice& c : node.choices) {
            Node child;
            child.way = node.way;
            child.way.push_back({c.wait, c.dirx, c.diry});
            // Played from the entrance each time, so the cost of a step grows with the length of
            // its way. The result rests on start giving the same room, clock and random numbers
            // each time.
            o = player.replay(source, difficulty, flipX, flipY, child.way);
            if (o == Outcome::Out) {
                // Read right away, because the next replay destroys the room that holds the
                // answer.
                const std::vector<int> items = player.collectedRows();
                itemsAnyWay.insert(items.begin(), items.end());
                // Among ways of equal length the one with fewer frames wins, so 4 swipes in 200
                // frames replace 4 swipes in 260. Longer ways still add their items but leave the
                // way alone.
                if (!result.solved || depth < static_cast<int>(result.way.size()) ||
                    (depth == static_cast<int>(result.way.size()) && player.elapsed < result.frames)) {
                    result.solved = true;
                    result.way = child.way;
                    result.frames = player.elapsed;
                    result.itemsOnWay = items;
                    if (bestDepth < 0) bestDepth = depth;
                }
                if (allWantedFound()) break;
                continue;
            }
            if (o == Outcome::OutElsewhere) ++strays;
            // Running out of time also ends in Hurt; the room's clock tells the two apart for the
            // message.
            if (o == Outcome::Hurt) ++(player.timeIsUp() ? timeOuts : hurts);
            // Any other outcome ends this branch: there is no resting slider to go on from.
            if (o != Outcome::Ready) continue;
            const uint64_t key = player.stateKey();
            auto it = seen.find(key);
            // A state met again later is dropped, but one reached in fewer frames is opened again,
            // because more of the room's time is left from there.
            if (it != seen.end() && it->second <= player.elapsed) continue;
            seen[key] = player.elapsed;
            choicesHere(child);
            // A position without a swipe to make is a dead end and is not queued.
            if (!child.choices.empty()) open.push_back(std::move(child));
        }
    }
    result.itemsAnyWay.assign(itemsAnyWay.begin(), itemsAnyWay.end());
    if (!result.solved) {
        result.problem = std::to_string(result.states) + " states searched" +
                         (result.cutShort ? " before the limit" : ", all there are") + "; " + std::to_string(hurts) +
                         " ways end in a hurt or a fall, " + std::to_string(timeOuts) + " run out of time";
        if (strays > 0) result.problem += ", " + std::to_string(strays) + " leave the room off its exit";
    }
    return result;
}

// ---- Cases as text, between the worker processes and the caller -----------------------------

std::string joinInts(const std::vector<int>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out;
}

// Reads back what joinInts writes. An empty text gives an empty list, so a case without items
// survives the trip.
std::vector<int> splitInts(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty()) out.push_back(std::atoi(part.c_str()));
    }
    return out;
}

// One line per field group, each opened by a word. A way of right, then 10 frames and up, is
// written as "way 0 1 0;10 0 -1". caseFromText reads the seven numbers after "case" in this very
// order, so the two have to change together.
std::string caseToText(const RoomCase& c) {
    std::string way;
    for (const WayStep& s : c.way) {
        way += (way.empty() ? "" : ";") + std::to_string(s.wait) + " " + std::to_string(s.dirx) + " " +
               std::to_string(s.diry);
    }
    return "case " + std::to_string(c.difficulty) + " " + std::to_string(c.flipX) + " " + std::to_string(c.flipY) +
           " " + std::to_string(c.solved) + " " + std::to_string(c.frames) + " " + std::to_string(c.states) + " " +
           std::to_string(c.cutShort) + "\nway " + way + "\non " + joinInts(c.itemsOnWay) + "\nany " +
           joinInts(c.itemsAnyWay) + "\nproblem " + c.problem + "\n";
}

RoomCase caseFromText(const std::string& text) {
    RoomCase c;
    std::stringstream in(text);
    std::string line;
    bool read = false;
    // Lines are told apart by their first word, so their order does not matter and unknown ones
    // are passed over.
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        const std::string tag = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (tag == "case") {
            int fx = 0, fy = 0, solved = 0, cut = 0;
            std::stringstream f(rest);
            f >> c.difficulty >> fx >> fy >> solved >> c.frames >> c.states >> cut;
            c.flipX = fx;
            c.flipY = fy;
            c.solved = solved;
            c.cutShort = cut;
            // True only when all seven numbers could be read.
            read = !f.fail();
        } else if (tag == "way") {
            std::stringstream steps(rest);
            std::string step;
            while (std::getline(steps, step, ';')) {
                WayStep s;
                std::stringstream f(step);
                if (f >> s.wait >> s.dirx >> s.diry) c.way.push_back(s);
            }
        } else if (tag == "on") {
            c.itemsOnWay = splitInts(rest);
        } else if (tag == "any") {
            c.itemsAnyWay = splitInts(rest);
        } else if (tag == "problem") {
            c.problem = rest;
        }
    }
    // A text without a good case line, such as an empty one, becomes an unsolved case, so a failed
    // worker ends up as an error of the room and is not lost.
    if (!read) {
        c.solved = false;
        c.problem = "the case could not be played (its worker failed)";
    }
    return c;
}

struct CaseJob {
    // Borrowed: the rooms must outlive the jobs and stay where they are in memory while the cases
    // are played.
    const LevelSource* source;
    int difficulty;
    bool flipX, flipY;
    // Item rows to find ways for.
    std::vector<int> wanted;
    // States to search at most (0: the options' limit).
    int stateLimit = 0;
};

// Plays every case, in worker processes when there are several.
std::vector<RoomCase> playCases(const std::vector<CaseJob>& jobs, const LevelCheckOptions& options) {
    // Without a number in the options, one worker per processor is used, up to four.
    int workers = options.workers > 0 ? options.workers : std::min(4, platform::processorCount());
    std::unique_ptr<RoomPlayer> player;
    // The logger's settings are shared by the whole process, so they are noted here and put back
    // when the cases are done.
    const int level = tarnwick::Tracer::level();
    const bool timeCode = tarnwick::Tracer::useTimeCode();
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, timeCode);
    checkerArt();  // read before the workers start, so that each has it
    // The first callback makes a player, the second plays one job with it and the third frees it,
    // so a single game start serves many cases. Results travel as text because workers may be
    // separate processes. The callers pair result j with job j, which relies on the texts being in
    // job order.
    const std::vector<std::string> texts = platform::runInWorkers(
        static_cast<int>(jobs.size()), workers, [&] { player = std::make_unique<RoomPlayer>(); },
        [&](int i) {
            const CaseJob& j = jobs[static_cast<size_t>(i)];
            // A copy, so that a job's own limit does not touch the options of the others.
            LevelCheckOptions limited = options;
            if (j.stateLimit > 0) limited.stateLimit = j.stateLimit;
            return caseToText(searchCase(*player, *j.source, j.difficulty, j.flipX, j.flipY, limited, j.wanted));
        },
        [&] { player.reset(); });
    tarnwick::Tracer::setLevel(level, timeCode);
    std::vector<RoomCase> cases;
    for (const std::string& t : texts) cases.push_back(caseFromText(t));
    return cases;
}

// The unreachable marks of a comment: item tile to reason.
struct Mark {
    int x, y;
    std::string reason;
};

// Looks for one mark per line. From "unreachable item at 3,5: behind the wall" come x 3, y 5 and
// the reason "behind the wall"; without a colon the reason stays empty, which finishRoom reports
// for a treasure room.
std::vector<Mark> marksIn(const std::string& comment) {
    std::vector<Mark> marks;
    std::stringstream in(comment);
    std::string line;
    const std::string tag = "unreachable item at ";
    while (std::getline(in, line)) {
        const size_t at = line.find(tag);
        if (at == std::string::npos) continue;
        Mark m{-1, -1, ""};
        const std::string rest = line.substr(at + tag.size());
        const size_t colon = rest.find(':');
        // sscanf may have filled x before failing on y, so both are reset. No item lies at (-1,
        // -1), and the mark is therefore found to name none.
        if (std::sscanf(rest.c_str(), "%d,%d", &m.x, &m.y) != 2) m.x = m.y = -1;
        if (colon != std::string::npos) {
            m.reason = rest.substr(colon + 1);
            // Trims the reason; one made of blanks alone becomes empty. The carriage return covers
            // files with Windows line ends.
            const size_t first = m.reason.find_first_not_of(" \t");
            const size_t last = m.reason.find_last_not_of(" \t\r");
            m.reason = first == std::string::npos ? "" : m.reason.substr(first, last - first + 1);
        }
        marks.push_back(m);
    }
    return marks;
}

// The comments between each level element and the one before it, in file order; empty when the
// text cannot be split so.
std::vector<std::string> commentsAboveRooms(const std::string& text, size_t roomCount) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t pos = text.find("<level"); pos != std::string::npos; pos = text.find("<level", pos + 1)) {
        // The character after the name tells the level element from the levels element around it,
        // whose next letter is an s.
        const char next = pos + 6 < text.size() ? text[pos + 6] : '\0';
        if (next != '>' && next != ' ' && next != '\t' && next != '\n' && next != '\r' && next != '/') continue;
        std::string comments;
        for (size_t c = text.find("<!--", from); c != std::string::npos && c < pos; c = text.find("<!--", c + 4)) {
            const size_t end = text.find("-->", c + 4);
            // A comment that closes only after this tag contains the tag, so it does not stand
            // above it.
            if (end == std::string::npos || end > pos) break;
            comments += text.substr(c + 4, end - c - 4) + "\n";
        }
        out.push_back(comments);
        // The next search begins at the closing tag, which keeps comments inside this room from
        // being credited to the next one.
        const size_t close = text.find("</level>", pos);
        from = close == std::string::npos ? pos : close;
    }
    // A level inside a comment is counted here but not by the XML parser. The lists would then be
    // out of step, and giving no comments is better than giving them to the wrong rooms.
    if (out.size() != roomCount) out.assign(roomCount, "");
    return out;
}

}  // namespace

// Adds to the list without clearing it. checkRooms plays a room only if this leaves its list
// empty, so a rule added here also decides what is played.
void LevelChecker::checkFormat(const LevelSource& source, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& text) { errors.push_back(text); };

    // Read without mirroring, so that the places in the messages are those written in the file.
    LevelData room(nullptr);
    room.populateData(source, false, false, 0);
    for (const std::string& issue : room.loadIssues) fail(issue);

    const RoomKey key = keyOf(source);
    const double timeLimit = LevelSource::toNumber(source.timeLimit);
    if (!isWholeIn(key.special, 0, 3)) fail("special \"" + source.special + "\" is not 0, 1, 2 or 3");
    if (!isWholeIn(key.startType, 1, 3)) fail("startType \"" + source.startType + "\" is not 1, 2 or 3");
    if (!isWholeIn(key.exitType, 1, 3)) fail("exitType \"" + source.exitType + "\" is not 1, 2 or 3");
    if (!isWholeIn(key.baseDiff, 1, 3)) fail("baseDiff \"" + source.baseDiff + "\" is not 1, 2 or 3");
    if (std::isnan(timeLimit) || std::floor(timeLimit) != timeLimit) {
        fail("timeLimit \"" + source.timeLimit + "\" is not a whole number");
    }

    // Tile codes a file may hold.
    for (int y = 0; y < LevelData::GRID_ROWS; ++y) {
        for (int x = 0; x < LevelData::GRID_COLUMNS; ++x) {
            const int code = room.tileArray[y][x];
            if (code < 0 || code > 32) fail("tile " + at(x, y) + " holds " + std::to_string(code) + ", not 0 to 32");
        }
    }

    // Entrance and exit on the edges their kinds imply.
    auto passageFits = [](TilePoint p, double type) {
        // Suits (8, 7) for type 2, (1, 12) for type 1 and (4, 1) for type 3. An unknown type suits
        // no place, so a bad type is reported here as well as above.
        if (type == 2) return (p.x == 1 || p.x == 8) && p.y == 7;
        if (type == 1) return (p.x == 1 || p.x == 8) && (p.y == 1 || p.y == 12);
        if (type == 3) return p.x == 4 && (p.y == 1 || p.y == 12);
        return false;
    };
    const char* passageRule =
        "kind 1 passages lie in column 1 or 8 and row 1 or 12, kind 2 in column 1 or 8 and row 7, kind 3 in "
        "column 4 and row 1 or 12";
    if (!passageFits(room.startPoint, key.startType)) {
        fail("startPoint " + at(room.startPoint) + " does not suit start type " + source.startType + " (" +
             passageRule + ")");
    }
    if (!passageFits(room.exitPoint, key.exitType)) {
        fail("exitPoint " + at(room.exitPoint) + " does not suit exit type " + source.exitType + " (" + passageRule +
             ")");
    }
    if (room.startPoint == room.exitPoint) fail("start and exit are the same tile");
    const TilePoint entranceEdge = entranceEdgeOf(room.startPoint);
    const TilePoint exitEdge = exitEdgeOf(room.exitPoint);
    for (TilePoint p : {room.startPoint, room.exitPoint}) {
        if (room.getTile(p.x, p.y) != 0) fail("the passage tile " + at(p) + " is not ground");
    }
    for (int y = 0; y < LevelData::GRID_ROWS; ++y) {
        for (int x = 0; x < LevelData::GRID_COLUMNS; ++x) {
            // Skips the inside; what remains is the border of the grid of 10 columns and 14 rows.
            if (x != 0 && x != 9 && y != 0 && y != 13) continue;
            const TilePoint p{x, y};
            const int code = room.tileArray[y][x];
            // The two tiles beyond the passages must be ground, code 0. The rest of the border
            // must be at least 2, which rules out both ground and the pit code 1.
            if (p == entranceEdge || p == exitEdge) {
                if (code != 0) fail("the edge tile " + at(p) + " beyond a passage is not open ground");
            } else if (code < 2) {
                fail("the border tile " + at(p) + " is open");
            }
        }
    }

    // Rows: pieces stand on free ground, with the parameters their kinds read.
    std::map<std::pair<int, int>, int> objectAt;  // tile -> kind
    // The tile one step in from the entrance, (2, 7) for a start at (1, 7) or (4, 11) for one at
    // (4, 12). Objects and enemies must keep off it; items need only keep off the start tile.
    const TilePoint gateTile = room.startPoint.x == 1   ? TilePoint{2, room.startPoint.y}
                               : room.startPoint.x == 8 ? TilePoint{7, room.startPoint.y}
                               : room.startPoint.y == 1 ? TilePoint{room.startPoint.x, 2}
                                                        : TilePoint{room.startPoint.x, 11};
    for (const ObjectRow& row : room.objectArray) {
        const int kind = static_cast<int>(row[0]);
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        const std::string what = "object " + std::to_string(kind) + " at " + at(x, y);
        // A row of kind 0 places nothing, so its other fields are not checked.
        if (kind == 0) continue;
        if (row[3] != 0) fail(what + ": its unused field is not 0");
        if (!isWholeIn(row[4], 0, 3)) fail(what + ": its minimum difficulty is not 0 to 3");
        if (kind == 24 || kind == 27) {
            if (row.size() < 8 || !isDirectionCode(row[5])) fail(what + " needs a direction, a period and a count");
        } else if (kind >= 25 && kind <= 28) {
            // Kind 27 lies within this range but was dealt with above, so this covers 25, 26 and
            // 28, whose first parameter may be any number.
            if (row.size() < 8 || std::isnan(row[5])) fail(what + " needs p1, a period and a count");
        }
        // Written as a negation so that a period of NaN fails along with 0 and negative ones. Rows
        // that are too short were reported just above.
        if (kind >= 24 && kind <= 28 && row.size() >= 8 && !(row[6] > 0)) fail(what + " fires with no period");
        // Planks are the floor laid over a gap: they stand on a pit; every other kind on ground.
        const int floor = kind == 3 ? 1 : 0;
        for (TilePoint t : coveredTiles(kind, x, y)) {
            // The grid test comes first, since a wide or tall object may reach past the edge.
            if (!room.isInGrid(t.x, t.y) || room.getTile(t.x, t.y) != floor) {
                fail(what + " covers " + at(t) + (floor ? ", not a pit" : ", not ground"));
            }
            if (t == room.startPoint || t == gateTile) fail(what + " stands in the entrance at " + at(t));
            // emplace keeps the first object on a tile and reports the second, so blocksTile later
            // judges the tile by the first one's kind.
            if (!objectAt.emplace(std::make_pair(t.x, t.y), kind).second) fail(what + " shares " + at(t));
        }
    }
    // Objects of the kinds 10 to 13 and 19 to 22 let an enemy or an item stand on their tile; the
    // other kinds do not. It reads the map filled above, so the objects have to be gone through
    // first.
    auto blocksTile = [&](int x, int y) {
        auto it = objectAt.find({x, y});
        return it != objectAt.end() && !(it->second >= 10 && it->second <= 13) && !(it->second >= 19 && it->second <= 22);
    };
    for (const EnemyRow& row : room.enemyArray) {
        const int kind = static_cast<int>(row[0]);
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        const std::string what = "enemy " + std::to_string(kind) + " at " + at(x, y);
        if (kind == 0) continue;
        if (!isWholeIn(row[3], 0, 3)) fail(what + ": its minimum difficulty is not 0 to 3");
        // Kinds outside this list, such as 3 and 6, are not asked for a direction.
        const bool readsDirection = kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7 || kind == 8;
        if (readsDirection && (row.size() < 5 || !isDirectionCode(row[4]))) fail(what + " needs a direction code");
        if (room.getTile(x, y) != 0) fail(what + " does not stand on ground");
        if (blocksTile(x, y)) fail(what + " stands on an object");
        if (TilePoint{x, y} == room.startPoint || TilePoint{x, y} == gateTile) fail(what + " stands in the entrance");
    }
    for (const ItemRow& row : room.itemArray) {
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        const std::string what = "item " + platform::numToString(row[0]) + " at " + at(x, y);
        if (room.getTile(x, y) != 0) fail(what + " does not stand on ground");
        if (blocksTile(x, y)) fail(what + " stands on an object");
        if (TilePoint{x, y} == room.startPoint) fail(what + " stands on the start tile");
    }
}

// Looks at the rooms as a set: whatever room the player leaves, there must be another one whose
// start type matches the exit just used.
void LevelChecker::checkChoices(const std::vector<LevelSource>& rooms, std::vector<std::string>& errors) {
    std::vector<RoomKey> keys;
    for (const LevelSource& s : rooms) keys.push_back(keyOf(s));

    std::map<double, int> ids;
    for (const RoomKey& k : keys) {
        if (k.roomID == -1) errors.push_back("room -1: -1 stands for no room and may not be a room's number");
        // Compared with exactly 2, so a number used five times is reported once.
        if (++ids[k.roomID] == 2) errors.push_back("room " + platform::numToString(k.roomID) + ": its number is used twice");
    }

    // Whether a room of `kind` with start type `type` other than room `not` can come at `difficulty`.
    auto available = [&](int kind, double type, int difficulty, int notIndex) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // A room does not count as its own successor; -1 leaves none out.
            if (static_cast<int>(i) == notIndex) continue;
            if (keys[i].special == kind && keys[i].startType == type && keys[i].baseDiff <= difficulty) return true;
        }
        return false;
    };
    // The run's first room comes after the yard, whose exit is of kind 2.
    if (!available(2, 2, 1, -1)) errors.push_back("no first training room with start type 2 and difficulty 1");
    if (!available(0, 2, 1, -1)) errors.push_back("no normal room with start type 2 and difficulty 1 to begin a run");

    // Which kinds follow a room of each kind, and the difficulties at which they do.
    struct Follow {
        int after;
        int kind;
        int lowest;  // the lowest run difficulty at which it happens
    };
    // Each row reads: after a room of this kind, a room of that kind, from this difficulty on. The
    // last one says that a treasure room can follow a normal room at difficulty 3.
    const Follow follows[] = {
        {2, 3, 1}, {2, 0, 1}, {3, 0, 1}, {0, 0, 1}, {1, 0, 3}, {0, 1, 3},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        const RoomKey& k = keys[i];
        for (const Follow& f : follows) {
            if (k.special != f.after) continue;
            // A room is not met below its own difficulty, so a normal room of difficulty 2 is
            // tested at 2 and 3 only.
            for (int difficulty = std::max<int>(f.lowest, static_cast<int>(k.baseDiff)); difficulty <= 3; ++difficulty) {
                // Training rooms come only at the start of a run.
                if ((f.after == 2 || f.after == 3) && difficulty > 1) break;
                // The exit type of this room is the start type asked of the next.
                if (!available(f.kind, k.exitType, difficulty, static_cast<int>(i))) {
                    errors.push_back("room " + platform::numToString(k.roomID) + ": after its exit of type " +
                                     platform::numToString(k.exitType) + " no other " + kindName(f.kind) +
                                     " room can come at difficulty " + std::to_string(difficulty));
                }
            }
        }
    }
}

// Orientations are coded in two bits, 1 for left-right and 2 for top-bottom, so 3 is both.
// checkRooms takes the bits apart, and finishRoom uses the first entry as the case whose way is
// shown.
std::vector<int> LevelChecker::orientationsOf(const LevelSource& source) {
    // A first training room comes only after the yard, whose exit leads right: its entrance is
    // turned to the left edge and it is never turned top to bottom.
    if (LevelSource::toNumber(source.special) == 2) {
        const std::vector<std::string> start = LevelSource::split(source.startPoint, ',');
        const bool onRight = !start.empty() && LevelSource::toNumber(start[0]) >= 8;
        return {onRight ? 1 : 0};
    }
    return {0, 1, 2, 3};
}

// The list rises, and finishRoom takes its front as the lowest difficulty. For a normal room it
// would be empty if the base were above 3, but a room is played only after checkFormat has held
// the base to 1, 2 or 3.
std::vector<int> LevelChecker::difficultiesOf(const LevelSource& source) {
    const double special = LevelSource::toNumber(source.special);
    // Training rooms open a new player's first run; treasure rooms come every tenth room, when the
    // run has reached its highest difficulty.
    if (special == 2 || special == 3) return {1};
    if (special == 1) return {3};
    const double base = LevelSource::toNumber(source.baseDiff);
    std::vector<int> out;
    for (int d = 1; d <= 3; ++d) {
        if (!(base > d)) out.push_back(d);
    }
    return out;
}

// Two steps, right at once and up after 10 frames, read "right, wait 10 then up".
std::string LevelChecker::describeWay(const std::vector<WayStep>& way) {
    std::string out;
    for (const WayStep& s : way) {
        if (!out.empty()) out += ", ";
        if (s.wait > 0) out += "wait " + std::to_string(s.wait) + " then ";
        out += directionName(s.dirx, s.diry);
    }
    return out;
}

// Plays one case without the format check and without marks, so all items of the room are searched
// for, even those that a comment calls unreachable.
RoomCase LevelChecker::playCase(const LevelSource& source, int difficulty, bool flipX, bool flipY,
                                const LevelCheckOptions& options) {
    LevelData room(nullptr);
    room.populateData(source, false, false, 0);
    std::vector<int> items;
    for (size_t i = 0; i < room.itemArray.size(); ++i)
        if (room.itemArray[i][0] != 0) items.push_back(static_cast<int>(i));
    LevelCheckOptions here = options;
    // One case needs no more than one worker.
    here.workers = 1;
    return playCases({{&source, difficulty, flipX, flipY, items}}, here).front();
}

namespace {

// The room's result from its format errors, its marks and its played cases.
void finishRoom(RoomCheckResult& r, const LevelSource& source, const std::vector<Mark>& marks,
                const std::vector<RoomCase>& cases, bool played) {
    const std::string name = "room " + source.roomID + ": ";
    LevelData room(nullptr);
    room.populateData(source, false, false, 0);
    r.cases = cases;

    // Kinds, by family and number.
    std::set<std::pair<int, int>> kinds;
    for (const auto& row : room.enemyArray)
        if (row[0] != 0) kinds.insert({0, static_cast<int>(row[0])});
    for (const auto& row : room.itemArray)
        if (row[0] != 0) kinds.insert({1, static_cast<int>(row[0])});
    for (const auto& row : room.objectArray)
        if (row[0] != 0) kinds.insert({2, static_cast<int>(row[0])});
    const char* families[] = {"enemy ", "item ", "object "};
    // The set is ordered by family and then by number, so enemies come first, then items, then
    // objects, each kind once.
    for (const auto& [family, kind] : kinds) r.kindsUsed.push_back(families[family] + std::to_string(kind));

    // The marks: only in a treasure room, each with a reason, each on an item.
    const bool treasure = LevelSource::toNumber(source.special) == 1;
    // A mark gets one error at most, the first that applies. Only a mark that passes all three
    // tests excuses its item further down.
    for (const Mark& m : marks) {
        const std::string what =
            "the mark \"unreachable item at " + std::to_string(m.x) + "," + std::to_string(m.y) + "\"";
        int row = -1;
        for (size_t i = 0; i < room.itemArray.size(); ++i) {
            if (room.itemArray[i][0] != 0 && room.itemArray[i][1] == m.x && room.itemArray[i][2] == m.y)
                row = static_cast<int>(i);
        }
        if (!treasure) {
            r.errors.push_back(name + what + ": only a treasure room's decoration may be unreachable");
        } else if (m.reason.empty()) {
            r.errors.push_back(name + what + " gives no reason");
        } else if (row < 0) {
            r.errors.push_back(name + what + " names no item of the room");
        } else {
            r.itemsMarkedUnreachable.push_back(row);
        }
    }
    // A room that was not played has its marks and kinds by now, but no statement about ways or
    // items can be made.
    if (!played) return;

    std::set<int> collected;
    const int lowest = LevelChecker::difficultiesOf(source).front();
    const std::vector<int> orientations = LevelChecker::orientationsOf(source);
    const int firstOrientation = orientations.front();
    for (const RoomCase& c : cases) {
        // Gathered over all cases, since an item counts as reachable when any one of them collects
        // it on a way out.
        collected.insert(c.itemsAnyWay.begin(), c.itemsAnyWay.end());
        const std::string where =
            std::string(orientationName(c.flipX, c.flipY)) + " at difficulty " + std::to_string(c.difficulty) + ": ";
        if (!c.solved) {
            r.errors.push_back(name + where + "no way out found (" + c.problem + ")");
            continue;
        }
        const int swipes = static_cast<int>(c.way.size());
        // -1 means that no solved case has been seen yet, and summaryOf reads it as no way out.
        r.fewestSwipes = r.fewestSwipes < 0 ? swipes : std::min(r.fewestSwipes, swipes);
        r.mostSwipes = std::max(r.mostSwipes, swipes);
        // Packs the two flips into the code that orientationsOf uses, to find the one case whose
        // way is shown in the summary.
        if (c.difficulty == lowest && (c.flipX + 2 * c.flipY) == firstOrientation) {
            r.shortestWay = c.way;
            r.shortestFrames = c.frames;
            r.itemsOnShortestWay = c.itemsOnWay;
        }
    }
    r.itemsCollected.assign(collected.begin(), collected.end());
    // After a search that hit its limit, a missing item may still be reachable, so the message
    // says so.
    const bool cutShort = std::any_of(cases.begin(), cases.end(), [](const RoomCase& c) { return c.cutShort; });
    for (size_t i = 0; i < room.itemArray.size(); ++i) {
        const int row = static_cast<int>(i);
        if (room.itemArray[i][0] == 0 || collected.count(row)) continue;
        if (std::find(r.itemsMarkedUnreachable.begin(), r.itemsMarkedUnreachable.end(), row) !=
            r.itemsMarkedUnreachable.end())
            continue;
        r.errors.push_back(name + "item " + platform::numToString(room.itemArray[i][0]) + " at " +
                           at(static_cast<int>(room.itemArray[i][1]), static_cast<int>(room.itemArray[i][2])) +
                           " is collected on no way out found" +
                           (cutShort ? " (the search stopped at its limit of states)" : ""));
    }
}

std::string itemList(const LevelData& room, const std::vector<int>& rows) {
    std::string out;
    for (int row : rows) {
        // Rows outside the item list are passed over.
        if (row < 0 || static_cast<size_t>(row) >= room.itemArray.size()) continue;
        const ItemRow& item = room.itemArray[static_cast<size_t>(row)];
        out += (out.empty() ? "" : ", ") + std::string("item ") + platform::numToString(item[0]) + " at " +
               at(static_cast<int>(item[1]), static_cast<int>(item[2]));
    }
    return out.empty() ? "none" : out;
}

std::string summaryOf(const RoomCheckResult& r, const LevelSource& source) {
    LevelData room(nullptr);
    room.populateData(source, false, false, 0);
    const RoomKey key = keyOf(source);
    std::string s = "room " + source.roomID + " (" + kindName(static_cast<int>(key.special)) + ", start type " +
                    source.startType + " at " + at(room.startPoint) + ", exit type " + source.exitType + " at " +
                    at(room.exitPoint) + ", difficulty " + source.baseDiff + "): ";
    // No cases means that the format was bad or play was switched off.
    if (r.cases.empty()) return s + "not played";
    if (r.fewestSwipes < 0) {
        s += "no way out";
    } else {
        s += std::to_string(r.fewestSwipes) +
             (r.fewestSwipes == r.mostSwipes ? "" : " to " + std::to_string(r.mostSwipes)) + " swipes";
        // Empty when the case to be shown was not solved although another one was; then the counts
        // stand alone.
        if (!r.shortestWay.empty()) {
            s += "; shortest as written: " + LevelChecker::describeWay(r.shortestWay) + " (" +
                 std::to_string(r.shortestFrames) + " frames), collecting " + itemList(room, r.itemsOnShortestWay);
        }
    }
    s += "; items on ways found: " + itemList(room, r.itemsCollected);
    if (!r.itemsMarkedUnreachable.empty()) s += "; marked unreachable: " + itemList(room, r.itemsMarkedUnreachable);
    std::string kinds;
    for (const std::string& k : r.kindsUsed) kinds += (kinds.empty() ? "" : ", ") + k;
    s += "; pieces: " + (kinds.empty() ? std::string("none") : kinds);
    int states = 0;
    for (const RoomCase& c : r.cases) states += c.states;
    s += "; " + std::to_string(states) + " states searched";
    return s;
}

// Checks the rooms, playing the cases of all of them together.
std::vector<RoomCheckResult> checkRooms(const std::vector<LevelSource>& rooms, const std::vector<std::string>& comments,
                                        const LevelCheckOptions& options) {
    // The rooms are read and played with the game's logger quiet; their problems come back as errors.
    const int level = tarnwick::Tracer::level();
    const bool timeCode = tarnwick::Tracer::useTimeCode();
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, timeCode);
    std::vector<RoomCheckResult> results(rooms.size());
    std::vector<std::vector<Mark>> marks(rooms.size());
    std::vector<bool> playable(rooms.size(), false);
    std::vector<std::vector<int>> wanted(rooms.size());
    std::vector<CaseJob> jobs;
    // Runs parallel to jobs: owner[j] is the index of the room that job j belongs to. The two must
    // be reordered together.
    std::vector<size_t> owner;
    // Cases not played, taken from the same room at a lower difficulty.
    struct Copy {
        size_t room;
        int difficulty, from;
    };
    std::vector<Copy> copies;
    for (size_t i = 0; i < rooms.size(); ++i) {
        RoomCheckResult& r = results[i];
        r.roomID = rooms[i].roomID;
        std::vector<std::string> format;
        LevelChecker::checkFormat(rooms[i], format);
        for (const std::string& f : format) r.errors.push_back("room " + rooms[i].roomID + ": " + f);
        marks[i] = marksIn(i < comments.size() ? comments[i] : "");
        // A room with a format error is not played, since the game would be given data outside its
        // rules.
        playable[i] = format.empty() && options.play;
        if (!playable[i]) continue;
        LevelData room(nullptr);
        room.populateData(rooms[i], false, false, 0);
        // The items to find ways for: all but those marked as out of reach.
        for (size_t k = 0; k < room.itemArray.size(); ++k) {
            const ItemRow& row = room.itemArray[k];
            const bool marked = std::any_of(marks[i].begin(), marks[i].end(),
                                            [&](const Mark& m) { return row[1] == m.x && row[2] == m.y; });
            if (row[0] != 0 && !marked) wanted[i].push_back(static_cast<int>(k));
        }
        // Difficulty changes a room only through the rows it places: a difficulty that places
        // the same rows as a lower one is the same case.
        std::vector<std::pair<int, std::string>> placed;
        for (int d : LevelChecker::difficultiesOf(rooms[i])) {
            // One digit per enemy and object row. With minimum difficulties 0, 2 and 1 this gives
            // "101" at difficulty 1 and "111" at 2 and 3, so difficulty 3 is not played but copied
            // from 2.
            std::string rows;
            for (const auto& row : room.enemyArray) rows += d >= row[3] ? '1' : '0';
            for (const auto& row : room.objectArray) rows += d >= row[4] ? '1' : '0';
            placed.emplace_back(d, rows);
        }
        bool first = true;
        for (size_t k = 0; k < placed.size(); ++k) {
            // Walks down to the nearest lower difficulty with the same rows; same - 1 is its
            // index, and 0 means that there is none.
            size_t same = k;
            while (same > 0 && placed[same - 1].second != placed[k].second) --same;
            if (same > 0) {
                copies.push_back({i, placed[k].first, placed[same - 1].first});
                continue;
            }
            for (int o : LevelChecker::orientationsOf(rooms[i])) {
                // The first case looks for the items' ways too; the others only for the shortest.
                jobs.push_back(
                    {&rooms[i], placed[k].first, (o & 1) != 0, (o & 2) != 0, first ? wanted[i] : std::vector<int>{}});
                owner.push_back(i);
                first = false;
            }
        }
    }
    // The longest cases first, so that no worker is left with one at the end: those that look
    // for items, then the rest in file order.
    {
        // Sorts indices instead of jobs so that jobs and owner get the same new order. The sort is
        // stable, which keeps equal cases in file order.
        std::vector<size_t> order(jobs.size());
        for (size_t j = 0; j < order.size(); ++j) order[j] = j;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return jobs[a].wanted.size() > jobs[b].wanted.size(); });
        std::vector<CaseJob> sortedJobs;
        std::vector<size_t> sortedOwner;
        for (size_t j : order) {
            sortedJobs.push_back(jobs[j]);
            sortedOwner.push_back(owner[j]);
        }
        jobs = std::move(sortedJobs);
        owner = std::move(sortedOwner);
    }
    std::vector<RoomCase> cases = jobs.empty() ? std::vector<RoomCase>{} : playCases(jobs, options);

    // Items that the first case found no way for are looked for at the room's other difficulties.
    std::vector<CaseJob> hunts;
    std::vector<size_t> huntOf;
    // The first search stops early or sees only one set of placed rows, so an item it missed may
    // still be taken at another difficulty.
    for (size_t i = 0; i < rooms.size(); ++i) {
        std::set<int> found;
        for (size_t j = 0; j < cases.size(); ++j)
            if (owner[j] == i) found.insert(cases[j].itemsAnyWay.begin(), cases[j].itemsAnyWay.end());
        std::vector<int> missing;
        for (int k : wanted[i])
            if (!found.count(k)) missing.push_back(k);
        if (missing.empty()) continue;
        // The room's job that looked for the items: sorting by the number of wanted items has put
        // it ahead of the room's other jobs.
        const CaseJob* first = nullptr;
        for (size_t j = 0; j < jobs.size(); ++j) {
            if (owner[j] != i) continue;
            if (!first) {
                first = &jobs[j];
                continue;
            }
            // Hunts keep the mirroring of that first job, so they differ from it in difficulty
            // alone.
            if (jobs[j].flipX != first->flipX || jobs[j].flipY != first->flipY) continue;
            CaseJob hunt = jobs[j];
            hunt.wanted = missing;
            // A third of the usual limit, but at least 1, because 0 in a job means the full limit:
            // a limit of 2 would otherwise divide down to 0.
            hunt.stateLimit = std::max(1, options.stateLimit / 3);
            hunts.push_back(hunt);
            huntOf.push_back(j);
        }
    }
    if (!hunts.empty()) {
        const std::vector<RoomCase> found = playCases(hunts, options);
        for (size_t h = 0; h < found.size(); ++h) {
            // Only items, state count and the cut-short flag are merged. The way and its frames
            // stay those of the first play.
            RoomCase& c = cases[huntOf[h]];
            std::set<int> any(c.itemsAnyWay.begin(), c.itemsAnyWay.end());
            any.insert(found[h].itemsAnyWay.begin(), found[h].itemsAnyWay.end());
            c.itemsAnyWay.assign(any.begin(), any.end());
            c.states += found[h].states;
            c.cutShort = c.cutShort || found[h].cutShort;
        }
    }

    std::vector<std::vector<RoomCase>> byRoom(rooms.size());
    for (size_t j = 0; j < cases.size(); ++j) byRoom[owner[j]].push_back(cases[j]);
    // Worked off in the order in which they were noted, since a copy may come from another copy.
    // If all three difficulties place the same rows, 2 is copied from 1 and then 3 from 2.
    for (const Copy& c : copies) {
        std::vector<RoomCase>& list = byRoom[c.room];
        // Taken before the loop, because the list grows inside it and the new entries must not be
        // visited.
        const size_t n = list.size();
        for (size_t j = 0; j < n; ++j) {
            if (list[j].difficulty != c.from) continue;
            // A copy by value, as push_back may move the list's storage while the element is being
            // added.
            RoomCase copy = list[j];
            copy.difficulty = c.difficulty;
            list.push_back(copy);
        }
    }
    for (auto& list : byRoom) {
        std::stable_sort(list.begin(), list.end(),
                         [](const RoomCase& a, const RoomCase& b) { return a.difficulty < b.difficulty; });
    }
    for (size_t i = 0; i < rooms.size(); ++i) {
        // summaryOf reads the counts and the way that finishRoom fills in, so it comes second.
        finishRoom(results[i], rooms[i], marks[i], byRoom[i], playable[i]);
        results[i].summary = summaryOf(results[i], rooms[i]);
    }
    tarnwick::Tracer::setLevel(level, timeCode);
    return results;
}

}  // namespace

// Runs the same path as a whole file with a list of one room. checkChoices is left out, as it
// needs all the rooms.
RoomCheckResult LevelChecker::checkRoom(const LevelSource& source, const LevelCheckOptions& options,
                                        const std::string& commentAbove) {
    return checkRooms({source}, {commentAbove}, options).front();
}

LevelCheckReport LevelChecker::checkFile(const std::string& xmlText, const LevelCheckOptions& options) {
    LevelCheckReport report;
    platform::XmlDocument doc;
    std::string why;
    // Broken XML or a missing levels element ends the check, since there are no rooms to read. A
    // wrong root name is only noted and the check goes on.
    if (!doc.parse(xmlText, &why)) {
        report.errors.push_back("the level file is not well-formed XML: " + why);
        return report;
    }
    const platform::XmlNode root = doc.root();
    if (root.name() != "response") report.errors.push_back("the root element is not response");
    const platform::XmlNode levels = root.child("levels");
    if (!levels.valid()) {
        report.errors.push_back("the file has no levels element");
        return report;
    }
    std::vector<LevelSource> rooms;
    for (const platform::XmlNode& node : levels.children("level")) rooms.push_back(LevelSource::fromXml(node));
    report.roomCount = static_cast<int>(rooms.size());
    // The comments come from the raw text and are matched to the rooms by position, which is why
    // the number of rooms is passed along.
    report.rooms = checkRooms(rooms, commentsAboveRooms(xmlText, rooms.size()), options);
    for (const RoomCheckResult& r : report.rooms) {
        report.errors.insert(report.errors.end(), r.errors.begin(), r.errors.end());
        report.summaries.push_back(r.summary);
    }
    if (rooms.empty()) report.errors.push_back("the file holds no level");
    // Called after the rooms' own errors have been added, so its findings stand at the end of the
    // report.
    checkChoices(rooms, report.errors);
    return report;
}

}  // namespace bunyard
