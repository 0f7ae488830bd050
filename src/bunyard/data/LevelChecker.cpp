#include "bunyard/data/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <utility>

#include "platform/Format.h"
#include "platform/Xml.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// ---- The slider's movement, as it runs in a room ---------------------------------------------

constexpr int TILE = 36;
constexpr int HALF_TILE = 18;
constexpr int STARTING_SPEED = 10;
constexpr int ACCEL = 3;
constexpr int MAX_SPEED = 30;
// A slide still going after this many frames never ends (a mover held in a bouncer).
constexpr int SLIDE_FRAME_LIMIT = 600;
// Frames a player needs to see and swipe, added to each slide when timing the way out.
constexpr int FRAMES_PER_SWIPE = 20;
constexpr int FRAMES_PER_SECOND = 30;

int tileOf(double v) { return static_cast<int>(std::floor(v / TILE)); }
double centreOf(int tile) { return tile * TILE + HALF_TILE; }

struct Bouncer {
    int x, y;
    int cornerX, cornerY;  // the corner: (1, 1) top-left, (-1, 1) top-right, (1, -1) bottom-left, (-1, -1) bottom-right
};

struct Block {
    int x, y;
    bool turnBased;  // spade and heart blocks toggle each turn; club blocks when a switch is hit
    bool raised;
    bool activateNext;
};

struct Slider {
    double x = 0, y = 0;
    int xtile = 0, ytile = 0;
    int dirx = 0, diry = 0;
    int speed = 0;
    int startX = 0, startY = 0;
    bool moving = false;

    void place(int tx, int ty) {
        xtile = tx;
        ytile = ty;
        x = centreOf(tx);
        y = centreOf(ty);
    }
    // Where the next ordinary step would put the centre.
    std::pair<double, double> nextCoord() const {
        if (!moving) return {x, y};
        const int s = speed < MAX_SPEED ? std::min(speed + ACCEL, MAX_SPEED) : speed;
        return {x + dirx * s, y + diry * s};
    }
};

// A room as the slider meets it: the live grid after set-up and wake-up, and the pieces that
// change slides.
struct World {
    LevelData grid{nullptr};
    std::vector<Bouncer> bouncers;
    std::vector<TilePoint> switches;
    std::vector<Block> blocks;
    TilePoint exitEdge;  // the open edge tile beyond the exit

    uint32_t blockBits() const {
        uint32_t bits = 0;
        for (size_t i = 0; i < blocks.size() && i < 16; ++i) {
            if (blocks[i].raised) bits |= 1u << (2 * i);
            if (blocks[i].activateNext) bits |= 2u << (2 * i);
        }
        return bits;
    }

    bool startSliding(Slider& s, int dx, int dy) const {
        if (grid.isSolid(s.xtile + dx, s.ytile + dy, dx, dy)) return false;
        s.dirx = dx;
        s.diry = dx != 0 ? 0 : dy;
        s.startX = s.xtile;
        s.startY = s.ytile;
        s.moving = true;
        s.speed = STARTING_SPEED;
        return true;
    }

    void toggle(Block& b, const Slider& s) {
        if (b.activateNext) {
            const auto [px, py] = s.nextCoord();
            if (!(tileOf(px) == b.x && tileOf(py) == b.y)) {
                b.raised = true;
                grid.addCollision(b.x, b.y);
            }
            b.activateNext = false;
        } else {
            if (b.raised) {
                b.raised = false;
                grid.removeCollision(b.x, b.y);
            }
            b.activateNext = true;
        }
    }

    // One frame of a corner bouncer: turns a slider about to enter its tile through an open side.
    bool updateBouncer(const Bouncer& b, Slider& s) const {
        if (!s.moving) return false;
        const auto [nx, ny] = s.nextCoord();
        if (tileOf(nx) != b.x || tileOf(ny) != b.y) return false;
        int newX = 0, newY = 0;
        if (s.dirx != 0 && s.dirx == -b.cornerX) {
            s.x = centreOf(b.x);
            s.y = centreOf(b.y) + 9 * b.cornerY;
            newY = b.cornerY;
        } else if (s.diry != 0 && s.diry == -b.cornerY) {
            s.x = centreOf(b.x) + 9 * b.cornerX;
            s.y = centreOf(b.y);
            newX = b.cornerX;
        } else {
            return false;
        }
        s.xtile = b.x;
        s.ytile = b.y;
        s.speed = std::max(s.speed - 10, STARTING_SPEED);
        startSliding(s, newX, newY);
        return true;
    }

    enum class Outcome { Continue, Refused, Rest, Fell, Left, LeftElsewhere, Stuck };

    // One movement step of the slider.
    Outcome moveSlider(Slider& s) {
        if (s.speed < MAX_SPEED) s.speed = std::min(s.speed + ACCEL, MAX_SPEED);
        double lx = s.x + s.dirx * s.speed;
        double ly = s.y + s.diry * s.speed;
        if (s.dirx == 1) {
            lx += HALF_TILE;
        } else if (s.dirx == -1) {
            lx -= HALF_TILE;
        } else if (s.diry == 1) {
            ly += HALF_TILE;
        } else {
            ly -= HALF_TILE;
        }
        const int tx = tileOf(lx), ty = tileOf(ly);
        const int bx = tx - s.dirx, by = ty - s.diry;
        const bool wall = grid.isSolid(tx, ty, s.dirx, s.diry);
        const bool onOwnTile = tx == s.xtile && ty == s.ytile;
        if (grid.isPit(s.xtile, s.ytile) && !onOwnTile) return Outcome::Fell;
        if (wall || (grid.isSticky(bx, by) && !onOwnTile && !(bx == s.startX && by == s.startY))) {
            if (s.dirx == 1) {
                s.x = tx * TILE - HALF_TILE;
            } else if (s.dirx == -1) {
                s.x = tx * TILE + 54;
            } else if (s.diry == 1) {
                s.y = ty * TILE - HALF_TILE;
            } else {
                s.y = ty * TILE + 54;
            }
            // The bump reaches the pieces while the slider still counts as moving.
            for (size_t i = switches.size(); i-- > 0;) {
                if (switches[i].x == tx && switches[i].y == ty) {
                    for (size_t j = blocks.size(); j-- > 0;) {
                        if (!blocks[j].turnBased) toggle(blocks[j], s);
                    }
                }
            }
            s.xtile = tileOf(s.x);
            s.ytile = tileOf(s.y);
            if (grid.isPit(s.xtile, s.ytile)) return Outcome::Fell;
            s.moving = false;
            // The turn: spade and heart blocks toggle.
            for (size_t j = blocks.size(); j-- > 0;) {
                if (blocks[j].turnBased) toggle(blocks[j], s);
            }
            return Outcome::Rest;
        }
        const int fromX = s.xtile, fromY = s.ytile;
        s.x += s.dirx * s.speed;
        s.y += s.diry * s.speed;
        s.xtile = tileOf(s.x);
        s.ytile = tileOf(s.y);
        if (!grid.isInGrid(s.xtile, s.ytile)) {
            // Nothing outside the grid stops a mover: it leaves the room.
            return fromX == exitEdge.x && fromY == exitEdge.y ? Outcome::Left : Outcome::LeftElsewhere;
        }
        return Outcome::Continue;
    }

    // A whole slide from rest on tile (x, y); `frames` counts its frames, `s` ends where it rests.
    Outcome slide(int x, int y, int dx, int dy, int& frames, Slider& s) {
        s = Slider{};
        s.place(x, y);
        frames = 0;
        if (!startSliding(s, dx, dy)) return Outcome::Refused;
        while (frames < SLIDE_FRAME_LIMIT) {
            ++frames;
            bool delay = false;
            for (size_t i = bouncers.size(); i-- > 0;) delay = updateBouncer(bouncers[i], s) || delay;
            if (delay) continue;
            Outcome o = moveSlider(s);
            if (o != Outcome::Continue) return o;
        }
        return Outcome::Stuck;
    }
};

bool rowPlaced(const LevelRow& row, size_t difficultyField, int difficulty) {
    if (row.empty() || row[0] == 0 || row.size() <= difficultyField) return false;
    const double minimum = row[difficultyField];
    return !std::isnan(minimum) && difficulty >= minimum;
}

// The tiles a piece row covers.
std::vector<TilePoint> coveredTiles(int kind, int x, int y) {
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

TilePoint exitEdgeOf(TilePoint exit) {
    if (exit.x <= 1) return {0, exit.y};
    if (exit.x >= 8) return {9, exit.y};
    if (exit.y <= 1) return {exit.x, 0};
    return {exit.x, 13};
}

TilePoint entranceEdgeOf(TilePoint start) {
    if (start.x == 1) return {0, start.y};
    if (start.x == 8) return {9, start.y};
    if (start.y == 1) return {start.x, 0};
    return {start.x, 13};
}

// The room set up at `difficulty`: entrance walled, pieces built and woken.
World buildWorld(const LevelData& room, int difficulty) {
    World w;
    w.grid.tileArray = room.tileArray;
    w.grid.startPoint = room.startPoint;
    w.grid.exitPoint = room.exitPoint;
    w.grid.blockEntrance();
    w.exitEdge = exitEdgeOf(room.exitPoint);

    std::vector<const ObjectRow*> objects;
    for (const ObjectRow& row : room.objectArray) {
        if (rowPlaced(row, 4, difficulty)) objects.push_back(&row);
    }
    // Corner bouncers write their codes while built.
    for (const ObjectRow* row : objects) {
        const int kind = static_cast<int>((*row)[0]);
        const int x = static_cast<int>((*row)[1]), y = static_cast<int>((*row)[2]);
        if (kind >= 5 && kind <= 8) {
            const bool top = kind <= 6, left = kind == 5 || kind == 7;
            w.grid.addBouncer(x, y, top, left);
            w.bouncers.push_back({x, y, left ? 1 : -1, top ? 1 : -1});
        } else if (kind == 15 || kind == 16 || kind == 29) {
            bool raised = kind == 15;
            if (kind == 29) raised = row->size() <= 5 || (*row)[5] == 1;
            w.blocks.push_back({x, y, kind != 29, raised, !raised});
        } else if (kind == 30) {
            w.switches.push_back({x, y});
        }
    }
    // The room wakes its objects from the last to the first.
    for (size_t i = objects.size(); i-- > 0;) {
        const ObjectRow& row = *objects[i];
        const int kind = static_cast<int>(row[0]);
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        switch (kind) {
            case 10:
                w.grid.addOneWayCollision(x, y, 1);
                break;
            case 11:
                w.grid.addOneWayCollision(x, y, -1);
                break;
            case 12:
                w.grid.addOneWayCollision(x, y, -2);
                break;
            case 13:
                w.grid.addOneWayCollision(x, y, 2);
                break;
            case 19:
            case 20:
            case 21:
            case 22:
                for (TilePoint t : coveredTiles(kind, x, y)) w.grid.addStickyGround(t.x, t.y);
                break;
            case 24:
            case 25:
            case 26:
            case 27:
            case 28:
            case 30:
                w.grid.addCollision(x, y);
                break;
            case 31:
                w.grid.addCollision(x, y);
                w.grid.addCollision(x + 1, y);
                break;
            default:
                break;
        }
    }
    for (const Block& b : w.blocks) {
        if (b.raised) w.grid.addCollision(b.x, b.y);
    }
    return w;
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string at(TilePoint p) { return at(p.x, p.y); }

bool isDirectionCode(double v) { return v == 1 || v == -1 || v == 2 || v == -2; }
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

}  // namespace

bool LevelChecker::isModelledObject(int kind) {
    return (kind >= 5 && kind <= 8) || (kind >= 10 && kind <= 13) || kind == 15 || kind == 16 ||
           (kind >= 19 && kind <= 22) || (kind >= 24 && kind <= 31);
}

RoomSolution LevelChecker::solve(const LevelData& room, int difficulty) {
    RoomSolution result;
    const World start = buildWorld(room, difficulty);

    struct Node {
        Node(World w, int px, int py) : world(std::move(w)), x(px), y(py) {}
        World world;
        int x, y;
        int cost = 0;  // frames of sliding and swiping to get here
        int frames = 0;
        int slides = 0;
        int parent = -1;
        TilePoint step;
        bool reachesExit = false;
    };
    std::vector<Node> nodes;
    std::map<std::pair<int, uint32_t>, int> index;
    std::vector<std::vector<int>> incoming;
    auto keyOfNode = [](int x, int y, const World& w) { return std::make_pair(y * 10 + x, w.blockBits()); };

    nodes.emplace_back(start, room.startPoint.x, room.startPoint.y);
    index[keyOfNode(room.startPoint.x, room.startPoint.y, start)] = 0;
    incoming.emplace_back();

    // Fastest first, by frames of sliding plus the time to swipe.
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    open.push({0, 0});
    std::set<int> settled;
    int bestExitCost = -1;
    int bestExitNode = -1;
    TilePoint bestExitStep;
    int bestExitFrames = 0;
    std::set<std::string> problems;
    const TilePoint steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

    while (!open.empty()) {
        const auto [cost, n] = open.top();
        open.pop();
        if (!settled.insert(n).second) continue;
        for (TilePoint step : steps) {
            World w = nodes[n].world;
            Slider s;
            int frames = 0;
            const World::Outcome o = w.slide(nodes[n].x, nodes[n].y, step.x, step.y, frames, s);
            const int newCost = cost + frames + FRAMES_PER_SWIPE;
            if (o == World::Outcome::Left) {
                nodes[n].reachesExit = true;
                if (bestExitCost < 0 || newCost < bestExitCost) {
                    bestExitCost = newCost;
                    bestExitNode = n;
                    bestExitStep = step;
                    bestExitFrames = nodes[n].frames + frames;
                }
            } else if (o == World::Outcome::Fell) {
                ++result.falls;
            } else if (o == World::Outcome::LeftElsewhere) {
                problems.insert("a slide from " + at(nodes[n].x, nodes[n].y) + " leaves the room off its exit");
            } else if (o == World::Outcome::Stuck) {
                problems.insert("a slide from " + at(nodes[n].x, nodes[n].y) + " never ends");
            } else if (o == World::Outcome::Rest) {
                const auto key = keyOfNode(s.xtile, s.ytile, w);
                auto found = index.find(key);
                int child;
                bool better = false;
                if (found == index.end()) {
                    child = static_cast<int>(nodes.size());
                    index[key] = child;
                    nodes.emplace_back(std::move(w), s.xtile, s.ytile);
                    incoming.emplace_back();
                    better = true;
                } else {
                    child = found->second;
                    better = !settled.count(child) && newCost < nodes[child].cost;  // a faster way to a known place
                }
                if (better) {
                    nodes[child].cost = newCost;
                    nodes[child].frames = nodes[n].frames + frames;
                    nodes[child].slides = nodes[n].slides + 1;
                    nodes[child].parent = n;
                    nodes[child].step = step;
                    open.push({newCost, child});
                }
                incoming[child].push_back(n);
            }
        }
    }
    result.reachablePlaces = static_cast<int>(nodes.size());

    // Which places still lead out: walk back from those whose slide leaves by the exit.
    std::vector<int> work;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].reachesExit) work.push_back(static_cast<int>(i));
    }
    std::vector<bool> leadsOut(nodes.size(), false);
    for (int i : work) leadsOut[i] = true;
    while (!work.empty()) {
        const int i = work.back();
        work.pop_back();
        for (int from : incoming[i]) {
            if (!leadsOut[from]) {
                leadsOut[from] = true;
                work.push_back(from);
            }
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!leadsOut[i]) problems.insert("from " + at(nodes[i].x, nodes[i].y) + " the exit can no longer be reached");
    }
    result.problems.assign(problems.begin(), problems.end());

    if (bestExitNode >= 0) {
        result.solved = true;
        result.frames = bestExitFrames;
        std::vector<TilePoint> path{bestExitStep};
        for (int n = bestExitNode; nodes[n].parent >= 0; n = nodes[n].parent) {
            path.push_back(nodes[n].step);
            result.stops.push_back({nodes[n].x, nodes[n].y});
        }
        std::reverse(path.begin(), path.end());
        std::reverse(result.stops.begin(), result.stops.end());
        result.steps = path;
        result.slides = static_cast<int>(path.size());
    }
    return result;
}

void LevelChecker::checkRoom(const LevelSource& source, std::vector<std::string>& errors, std::string* summary) {
    std::vector<std::string> found;
    auto fail = [&](const std::string& text) { found.push_back(text); };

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
            if (x != 0 && x != 9 && y != 0 && y != 13) continue;
            const TilePoint p{x, y};
            const int code = room.tileArray[y][x];
            if (p == entranceEdge || p == exitEdge) {
                if (code != 0) fail("the edge tile " + at(p) + " beyond a passage is not open ground");
            } else if (code < 2) {
                fail("the border tile " + at(p) + " is open");
            }
        }
    }

    // Rows: pieces stand on free ground, objects of modelled kinds with their parameters.
    std::map<std::pair<int, int>, int> objectAt;  // tile -> kind
    const TilePoint gateTile = room.startPoint.x == 1   ? TilePoint{2, room.startPoint.y}
                               : room.startPoint.x == 8 ? TilePoint{7, room.startPoint.y}
                               : room.startPoint.y == 1 ? TilePoint{room.startPoint.x, 2}
                                                        : TilePoint{room.startPoint.x, 11};
    for (const ObjectRow& row : room.objectArray) {
        const int kind = static_cast<int>(row[0]);
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        const std::string what = "object " + std::to_string(kind) + " at " + at(x, y);
        if (kind == 0) continue;
        if (!isModelledObject(kind)) fail(what + " is a kind whose slides the checker cannot prove");
        if (row[3] != 0) fail(what + ": its unused field is not 0");
        if (!isWholeIn(row[4], 0, 3)) fail(what + ": its minimum difficulty is not 0 to 3");
        if (kind == 24 || kind == 27) {
            if (row.size() < 8 || !isDirectionCode(row[5])) fail(what + " needs a direction, a period and a count");
        } else if (kind >= 25 && kind <= 28) {
            if (row.size() < 8 || std::isnan(row[5])) fail(what + " needs p1, a period and a count");
        }
        if (kind >= 24 && kind <= 28 && row.size() >= 8 && !(row[6] > 0)) fail(what + " fires with no period");
        for (TilePoint t : coveredTiles(kind, x, y)) {
            if (!room.isInGrid(t.x, t.y) || room.getTile(t.x, t.y) != 0) fail(what + " covers " + at(t) + ", not ground");
            if (t == room.startPoint || t == gateTile) fail(what + " stands in the entrance at " + at(t));
            if (!objectAt.emplace(std::make_pair(t.x, t.y), kind).second) fail(what + " shares " + at(t));
        }
    }
    auto blocksTile = [&](int x, int y) {
        auto it = objectAt.find({x, y});
        return it != objectAt.end() && !(it->second >= 10 && it->second <= 13) && !(it->second >= 19 && it->second <= 22);
    };
    bool hasCornerBouncer = false;
    for (const auto& [tile, kind] : objectAt) hasCornerBouncer = hasCornerBouncer || (kind >= 5 && kind <= 8);
    for (const EnemyRow& row : room.enemyArray) {
        const int kind = static_cast<int>(row[0]);
        const int x = static_cast<int>(row[1]), y = static_cast<int>(row[2]);
        const std::string what = "enemy " + std::to_string(kind) + " at " + at(x, y);
        if (kind == 0) continue;
        if (kind == 6) fail(what + ": the puck is a kind whose slides the checker cannot prove");
        // A bouncer turns a wall crawler off the wall it hugs, and its crawl breaks down.
        if (kind == 8 && hasCornerBouncer) fail(what + ": a wall crawler shares the room with a corner bouncer");
        if (!isWholeIn(row[3], 0, 3)) fail(what + ": its minimum difficulty is not 0 to 3");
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

    // Cannons must not fire out of the room: every line of fire ends at a wall.
    {
        const World w = buildWorld(room, 3);
        for (const ObjectRow& row : room.objectArray) {
            const int kind = static_cast<int>(row[0]);
            if (kind < 24 || kind > 28 || row.size() < 6) continue;
            std::vector<TilePoint> directions;
            const double p1 = row[5];
            if (kind == 24) {
                directions.push_back(p1 == 1 ? TilePoint{1, 0} : p1 == -1 ? TilePoint{-1, 0}
                                                            : p1 == 2  ? TilePoint{0, 1}
                                                                       : TilePoint{0, -1});
            } else if (kind == 25) {
                if (p1 == 0) {
                    directions = {{1, 0}, {-1, 0}};
                } else {
                    directions = {{0, 1}, {0, -1}};
                }
            } else {
                directions = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            }
            const int cx = static_cast<int>(row[1]), cy = static_cast<int>(row[2]);
            for (TilePoint d : directions) {
                int x = cx + d.x, y = cy + d.y;
                while (w.grid.isInGrid(x, y) && !w.grid.isSolid(x, y, d.x, d.y)) {
                    x += d.x;
                    y += d.y;
                }
                if (!w.grid.isInGrid(x, y)) fail("the cannon at " + at(cx, cy) + " fires out of the room");
            }
        }
    }

    // Completable at every difficulty, in every orientation.
    int fewest = -1, most = -1;
    std::string way;
    if (found.empty()) {
        const int limit = LevelData::effectiveTimeLimit(timeLimit, 0);
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            for (int flips = 0; flips < 4; ++flips) {
                const bool fx = flips & 1, fy = flips & 2;
                LevelData mirrored(nullptr);
                mirrored.populateData(source, fx, fy, 0);
                const RoomSolution solution = solve(mirrored, difficulty);
                const std::string where =
                    std::string(orientationName(fx, fy)) + " at difficulty " + std::to_string(difficulty) + ": ";
                if (!solution.solved) {
                    fail(where + "no slides lead out through the exit");
                } else {
                    if (difficulty == 1 && flips == 0) {
                        for (size_t i = 0; i < solution.steps.size(); ++i) {
                            const TilePoint st = solution.steps[i];
                            way += way.empty() ? "" : ", ";
                            way += st.x == 1 ? "right" : st.x == -1 ? "left" : st.y == 1 ? "down" : "up";
                            way += i < solution.stops.size() ? " to " + at(solution.stops[i]) : " out";
                        }
                    }
                    fewest = fewest < 0 ? solution.slides : std::min(fewest, solution.slides);
                    most = std::max(most, solution.slides);
                    const int needed = solution.frames + FRAMES_PER_SWIPE * solution.slides;
                    if (needed * 2 > limit * FRAMES_PER_SECOND) {
                        fail(where + "the way out takes " + std::to_string(needed) +
                             " frames, more than half of the time limit");
                    }
                }
                for (const std::string& p : solution.problems) fail(where + p);
            }
        }
    }

    const std::string name = "room " + source.roomID + ": ";
    for (const std::string& f : found) errors.push_back(name + f);
    if (summary) {
        *summary = "room " + source.roomID + " (" + kindName(static_cast<int>(key.special)) + ", start type " +
                   source.startType + " at " + at(room.startPoint) + ", exit type " + source.exitType + " at " +
                   at(room.exitPoint) + ", difficulty " + source.baseDiff + "): ";
        *summary += fewest < 0 ? std::string("not solved")
                               : std::to_string(fewest) + (fewest == most ? "" : " to " + std::to_string(most)) +
                                     " slides";
        if (!way.empty()) *summary += " (" + way + ")";
    }
}

void LevelChecker::checkChoices(const std::vector<LevelSource>& rooms, std::vector<std::string>& errors) {
    std::vector<RoomKey> keys;
    for (const LevelSource& s : rooms) keys.push_back(keyOf(s));

    std::map<double, int> ids;
    for (const RoomKey& k : keys) {
        if (k.roomID == -1) errors.push_back("room -1: -1 stands for no room and may not be a room's number");
        if (++ids[k.roomID] == 2) errors.push_back("room " + platform::numToString(k.roomID) + ": its number is used twice");
    }

    // Whether a room of `kind` with start type `type` other than room `not` can come at `difficulty`.
    auto available = [&](int kind, double type, int difficulty, int notIndex) {
        for (size_t i = 0; i < keys.size(); ++i) {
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
    const Follow follows[] = {
        {2, 3, 1}, {2, 0, 1}, {3, 0, 1}, {0, 0, 1}, {1, 0, 3}, {0, 1, 3},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        const RoomKey& k = keys[i];
        for (const Follow& f : follows) {
            if (k.special != f.after) continue;
            for (int difficulty = std::max<int>(f.lowest, static_cast<int>(k.baseDiff)); difficulty <= 3; ++difficulty) {
                // Training rooms come only at the start of a run.
                if ((f.after == 2 || f.after == 3) && difficulty > 1) break;
                if (!available(f.kind, k.exitType, difficulty, static_cast<int>(i))) {
                    errors.push_back("room " + platform::numToString(k.roomID) + ": after its exit of type " +
                                     platform::numToString(k.exitType) + " no other " + kindName(f.kind) +
                                     " room can come at difficulty " + std::to_string(difficulty));
                }
            }
        }
    }
}

LevelCheckReport LevelChecker::checkFile(const std::string& xmlText) {
    LevelCheckReport report;
    platform::XmlDocument doc;
    std::string why;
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
    // Rooms are checked with the game's logger quiet; their problems come back as errors.
    const int level = tarnwick::Tracer::level();
    const bool timeCode = tarnwick::Tracer::useTimeCode();
    tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, timeCode);
    std::vector<LevelSource> rooms;
    for (const platform::XmlNode& node : levels.children("level")) {
        rooms.push_back(LevelSource::fromXml(node));
        std::string summary;
        checkRoom(rooms.back(), report.errors, &summary);
        report.summaries.push_back(summary);
    }
    tarnwick::Tracer::setLevel(level, timeCode);
    report.roomCount = static_cast<int>(rooms.size());
    if (rooms.empty()) report.errors.push_back("the file holds no level");
    checkChoices(rooms, report.errors);
    return report;
}

}  // namespace bunyard
