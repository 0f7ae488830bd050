/*
 * Turns a level's text fields into the tile grid, piece rows, points and time limit of a room,
 * then answers and edits tile queries on that grid. Filling never stops at bad text: a fallback is
 * used or the row is dropped, and the problem is kept in the load issues. Mirroring comes last, so
 * the parsers work in the file's own coordinates and later calls see the room as it is played.
 * Tile edits write codes into the same grid the tile tests read, and some codes remember a pit
 * underneath. The starting and lodge screens skip the parsing and write their layouts directly.
 */
#include "bunyard/data/LevelData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "platform/Format.h"
#include "platform/Xml.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

void traceDebug(const std::string& text) { tarnwick::Tracer::debug(text); }
void traceError(const std::string& text) { tarnwick::Tracer::error(text); }

// Rooms completed in the current run; 0 without a hub or profile.
double todayRoomsOf(GameModule* hub) {
    if (!hub || !hub->userData) return 0;
    return hub->userData->todayRooms;
}

constexpr TilePoint DEFAULT_START{1, 7};
constexpr TilePoint DEFAULT_EXIT{8, 7};
// The largest 32-bit int. Doubles are compared with it before a cast, because casting a value that
// does not fit an int is undefined in C++.
constexpr double LARGEST_WHOLE = 2147483647.0;

// False for NaN and infinities, true for negative whole numbers. Code that casts after this test
// relies on the size limit in it.
bool isWhole(double v) { return std::isfinite(v) && std::floor(v) == v && std::fabs(v) <= LARGEST_WHOLE; }

// An empty string counts as blank.
bool isBlankText(const std::string& s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

std::string joinCells(const std::vector<int>& row) {
    std::string out;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(row[i]);
    }
    return out;
}

// Negates a direction code on the mirrored axis: 1 and -1 for left-right, 2 and -2 for top-bottom.
void mirrorDirection(double& code, bool flipX, bool flipY) {
    if (flipX && (code == 1 || code == -1)) {
        code = -code;
    } else if (flipY && (code == 2 || code == -2)) {
        code = -code;
    }
}

}  // namespace

LevelData::LevelData(GameModule* hub) : gameObj(hub) {}

// ---- Filling -------------------------------------------------------------------------------

void LevelData::populateData(const platform::XmlNode& level, bool fx, bool fy) {
    populateData(LevelSource::fromXml(level), fx, fy, todayRoomsOf(gameObj));
}

// The issues are cleared first, so a refilled object lists only those of its latest level. The
// room number is read before the other fields because reportIssue puts it in each trace line.
void LevelData::populateData(const LevelSource& level, bool fx, bool fy, double todayRooms) {
    flipX = fx;
    flipY = fy;
    loadIssues.clear();
    roomID = parseWhole(level.roomID, "roomID");
    for (const std::string& name : level.missing) reportIssue("the level has no " + name + " element");

    parseGrid(level.tileArray);
    parseRows(level.itemArray, "item", ITEM_ROW_FIELDS, MAX_ITEM_KIND, itemArray);
    parseRows(level.enemyArray, "enemy", ENEMY_ROW_FIELDS, MAX_ENEMY_KIND, enemyArray);
    parseRows(level.objectArray, "object", OBJECT_ROW_FIELDS, MAX_OBJECT_KIND, objectArray);
    startPoint = parsePoint(level.startPoint, "startPoint", DEFAULT_START);
    exitPoint = parsePoint(level.exitPoint, "exitPoint", DEFAULT_EXIT);
    startType = parseWhole(level.startType, "startType");
    exitType = parseWhole(level.exitType, "exitType");
    timeLimit = effectiveTimeLimit(parseWhole(level.timeLimit, "timeLimit"), todayRooms);

    // Must follow all the parsing: it needs the full grid and rows whose first three fields are
    // known to be good.
    adjustRoomOrientation();
    traceDebug("Level Data Created (Flip X/Y: " + platform::boolToString(flipX) + "/" + platform::boolToString(flipY) +
               ")");
}

// Works in this order: a missing, zero or negative limit becomes the default, then one is taken
// off for each room above the threshold, then the result is held between the minimum and the int
// range. Three rooms over the threshold cost three; at or below it nothing is taken.
int LevelData::effectiveTimeLimit(double fileTimeLimit, double todayRooms) {
    double t = std::isnan(fileTimeLimit) ? 0 : fileTimeLimit;
    if (t <= 0) t = DEFAULT_TIME_LIMIT;
    if (todayRooms > TIME_DEDUCTION_THRESHOLD) t -= todayRooms - TIME_DEDUCTION_THRESHOLD;
    // Written as "not greater" so that NaN, as from infinity minus infinity, also ends at the
    // minimum.
    if (!(t > MINIMUM_TIME_LIMIT)) t = MINIMUM_TIME_LIMIT;
    if (t > LARGEST_WHOLE) t = LARGEST_WHOLE;
    return static_cast<int>(std::floor(t));
}

// Records and traces only; the caller carries on with its fallback.
void LevelData::reportIssue(const std::string& text) {
    loadIssues.push_back(text);
    traceError("Level " + platform::numToString(roomID) + ": " + text);
}

// Whatever the text holds, the grid ends with exactly GRID_ROWS rows of GRID_COLUMNS cells.
// Mirroring and the tile tests build on that shape.
void LevelData::parseGrid(const std::string& text) {
    tileArray.clear();
    std::vector<std::string> rows = LevelSource::split(text, '|');
    // A grid written with a closing "|" gives one empty row after the last; it is not a row.
    if (rows.size() > 1 && isBlankText(rows.back())) rows.pop_back();
    if (rows.size() != static_cast<size_t>(GRID_ROWS)) {
        reportIssue("tileArray has " + std::to_string(rows.size()) + " rows, not " + std::to_string(GRID_ROWS) +
                    (rows.size() < static_cast<size_t>(GRID_ROWS) ? "; walls fill the missing rows"
                                                                  : "; the rows after the last are dropped"));
    }
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(GRID_ROWS); ++r) {
        std::vector<std::string> cells = LevelSource::split(rows[r], ',');
        if (cells.size() != static_cast<size_t>(GRID_COLUMNS)) {
            reportIssue("tileArray row " + std::to_string(r) + " has " + std::to_string(cells.size()) +
                        " cells, not " + std::to_string(GRID_COLUMNS) +
                        (cells.size() < static_cast<size_t>(GRID_COLUMNS) ? "; the missing cells are ground"
                                                                          : "; the cells after the last are dropped"));
        }
        // Starts as all ground, so cells the text lacks stay ground: a row of 8 cells leaves
        // columns 8 and 9 open.
        std::vector<int> row(GRID_COLUMNS, GROUND_TILE);
        for (size_t c = 0; c < cells.size() && c < static_cast<size_t>(GRID_COLUMNS); ++c) {
            double v = LevelSource::toNumber(cells[c]);
            // Any whole number is stored, known code or not. isSolid lets movers through codes it
            // does not list above its solid range.
            if (isWhole(v)) {
                row[c] = static_cast<int>(v);
            } else {
                // Not a tile code: open for movers and drawn as nothing, as a code below 0.
                reportIssue("tileArray cell (" + std::to_string(c) + ", " + std::to_string(r) + ") \"" + cells[c] +
                            "\" is not a tile code; it reads as -1");
                row[c] = -1;
            }
        }
        tileArray.push_back(std::move(row));
    }
    while (tileArray.size() < static_cast<size_t>(GRID_ROWS)) tileArray.emplace_back(GRID_COLUMNS, SOLID_TILE);
}

// Each row kept has at least fewestFields fields, a whole kind from 0 to maxKind and a whole tile
// inside the grid. fewestFields must be 3 or more, since fields 0 to 2 are read here and in the
// mirroring without a further size test.
void LevelData::parseRows(const std::string& text, const char* family, int fewestFields, int maxKind,
                          std::vector<LevelRow>& into) {
    into.clear();
    // A room without pieces of a family is normal, so blank text gives an empty list and no issue.
    if (isBlankText(text)) return;
    std::vector<std::string> rows = LevelSource::split(text, '|');
    for (size_t i = 0; i < rows.size(); ++i) {
        // The number is the row's place in the text, counting dropped rows. If row 1 of three is
        // dropped, row 2 of the text sits at index 1 of the list.
        const std::string where = std::string(family) + " row " + std::to_string(i) + " \"" + rows[i] + "\"";
        if (isBlankText(rows[i])) {
            reportIssue(std::string("empty ") + family + " row " + std::to_string(i) + " dropped");
            continue;
        }
        std::vector<std::string> fields = LevelSource::split(rows[i], ',');
        if (fields.size() < static_cast<size_t>(fewestFields)) {
            reportIssue(where + " has " + std::to_string(fields.size()) + " fields, fewer than " +
                        std::to_string(fewestFields) + "; dropped");
            continue;
        }
        LevelRow row;
        row.reserve(fields.size());
        // Fields after the third are not checked, so they can be NaN. The direction tests in the
        // mirroring compare false on NaN and leave such a field alone.
        for (const std::string& f : fields) row.push_back(LevelSource::toNumber(f));
        const double kind = row[0];
        // These three kinds are refused for objects only; an enemy or item row may use the same
        // numbers.
        const bool pieceOfRoom = std::string(family) == "object" && (kind == 1 || kind == 2 || kind == 23);
        if (!isWhole(kind) || kind < 0 || kind > maxKind || pieceOfRoom) {
            reportIssue(where + " has a kind that no " + family + " row may hold; dropped");
            continue;
        }
        // The whole-number tests come first so that the casts to int never see NaN or an oversized
        // value.
        if (!isWhole(row[1]) || !isWhole(row[2]) || !isInGridSize(static_cast<int>(row[1]), static_cast<int>(row[2]))) {
            reportIssue(where + " stands on no tile of the grid; dropped");
            continue;
        }
        into.push_back(std::move(row));
    }
}

// Takes exactly two whole numbers on the grid. "3,7" gives column 3, row 7; "3,14" takes the
// fallback because rows end at 13.
TilePoint LevelData::parsePoint(const std::string& text, const char* name, TilePoint fallback) {
    std::vector<std::string> parts = LevelSource::split(text, ',');
    if (parts.size() == 2) {
        double x = LevelSource::toNumber(parts[0]);
        double y = LevelSource::toNumber(parts[1]);
        if (!isBlankText(parts[0]) && !isBlankText(parts[1]) && isWhole(x) && isWhole(y) &&
            isInGridSize(static_cast<int>(x), static_cast<int>(y))) {
            return {static_cast<int>(x), static_cast<int>(y)};
        }
    }
    reportIssue(std::string(name) + " \"" + text + "\" is not a tile of the grid; it reads as " +
                std::to_string(fallback.x) + "," + std::to_string(fallback.y));
    return fallback;
}

// Fractions round down, not towards zero: "2.5" gives 2 and "-0.5" gives -1, both with an issue.
// An unreadable time limit gives 0 here, which effectiveTimeLimit then turns into the default.
int LevelData::parseWhole(const std::string& text, const char* name) {
    double v = LevelSource::toNumber(text);
    if (std::isnan(v) || !std::isfinite(v) || std::fabs(v) > LARGEST_WHOLE) {
        reportIssue(std::string(name) + " \"" + text + "\" is not a number; it reads as 0");
        return 0;
    }
    if (!isWhole(v)) {
        reportIssue(std::string(name) + " \"" + text + "\" is not a whole number; it reads as " +
                    platform::numToString(std::floor(v)));
    }
    return static_cast<int>(std::floor(v));
}

// Tests against the fixed size, so it works while a level is still being read; isInGrid tests the
// grid actually held.
bool LevelData::isInGridSize(int x, int y) { return x >= 0 && x < GRID_COLUMNS && y >= 0 && y < GRID_ROWS; }

// Walls up the border tile next to the start, which lies one tile inside the border: a start at
// 1,7 closes 0,7. Columns are tested first, so a start at 1,1 closes 0,1 and not 1,0. A start away
// from the border, such as the starting screen's 5,7, closes nothing. It uses the start as already
// mirrored.
void LevelData::blockEntrance() {
    if (startPoint.x == 1) {
        addCollision(0, startPoint.y);
    } else if (startPoint.x == 8) {
        addCollision(9, startPoint.y);
    } else if (startPoint.y == 1) {
        addCollision(startPoint.x, 0);
    } else if (startPoint.y == 12) {
        addCollision(startPoint.x, 13);
    }
}

// Afterwards the grid is empty, so isInGrid is false for every tile, getTile returns its outside
// value and edits do nothing.
void LevelData::destroy() {
    tileArray.clear();
    tileArray.shrink_to_fit();
    itemArray.clear();
    enemyArray.clear();
    objectArray.clear();
    startPoint = {};
    exitPoint = {};
}

// ---- Tile tests ----------------------------------------------------------------------------

bool LevelData::isInGrid(int x, int y) const {
    if (tileArray.empty() || y < 0 || y >= static_cast<int>(tileArray.size())) return false;
    // Both the first row's width and this row's own are tested, so a shorter row is not read past
    // its end.
    return x >= 0 && x < static_cast<int>(tileArray[0].size()) && x < static_cast<int>(tileArray[y].size());
}

int LevelData::getTile(int x, int y, int outside) const { return isInGrid(x, y) ? tileArray[y][x] : outside; }

// Null outside the grid, which makes the edits below do nothing there. The pointer goes stale as
// soon as the grid is refilled or mirrored.
int* LevelData::cell(int x, int y) { return isInGrid(x, y) ? &tileArray[y][x] : nullptr; }

// The direction is the way the mover travels: dirX 1 is right, dirY 1 is down. A tile solid on its
// left side therefore stops dirX 1. With direction 0,0 the one-sided tiles and bouncers stop
// nothing.
bool LevelData::isSolid(int x, int y, int dirX, int dirY, bool spikesAreSolid, bool outsideIsSolid) const {
    if (!isInGrid(x, y)) return outsideIsSolid;
    const int code = tileArray[y][x];
    // With this flag the two-way tiles block from every side; without it they block along one axis
    // only, in the switch below.
    if (spikesAreSolid && (code == spikesUpTile || code == onlySolidLeftRight || code == onlySolidTopBottom)) {
        traceDebug("HIT A SPIKE WALL: " + std::to_string(code));
        return true;
    }
    if (code < SOLID_TILE) return false;
    // Relies on the numbering: every code from SOLID_TILE up to this one is a wall from all sides.
    // A new code placed in that range becomes a wall too.
    if (code <= addedCollisionOverPitTile) return true;
    switch (code) {
        case breakableSolid:
        case breakableSolidOverPit:
            return true;
        case bounceTileTopLeft:
            return dirX == 1 || dirY == 1;
        case bounceTileTopRight:
            return dirX == -1 || dirY == 1;
        case bounceTileBottomLeft:
            return dirX == 1 || dirY == -1;
        case bounceTileBottomRight:
            return dirX == -1 || dirY == -1;
        case onlySolidOnLeft:
            return dirX == 1;
        case onlySolidOnRight:
            return dirX == -1;
        case onlySolidOnBottom:
            return dirY == -1;
        case onlySolidOnTop:
            return dirY == 1;
        case onlySolidLeftRight:
            return dirX == 1 || dirX == -1;
        case onlySolidTopBottom:
            return dirY == 1 || dirY == -1;
        default:
            return false;
    }
}

// Tells whether a mover entering a bouncer by an open side would be turned into a solid tile.
// Moving left into a top-left bouncer at 4,5 turns it down, so 4,6 is tested with direction 0,1;
// moving up into it turns it right, so 5,5 is tested. Hitting a closed side gives false, as
// isSolid covers that.
bool LevelData::isBouncerWithClosedExit(int x, int y, int dirX, int dirY) const {
    if (!isInGrid(x, y)) return false;
    // The corner holds the two directions in which the bouncer sends movers out, right and down
    // for top-left.
    int cornerX = 0, cornerY = 0;
    switch (tileArray[y][x]) {
        case bounceTileTopLeft:
            cornerX = 1, cornerY = 1;
            break;
        case bounceTileTopRight:
            cornerX = -1, cornerY = 1;
            break;
        case bounceTileBottomLeft:
            cornerX = 1, cornerY = -1;
            break;
        case bounceTileBottomRight:
            cornerX = -1, cornerY = -1;
            break;
        default:
            return false;
    }
    int outX = 0, outY = 0;
    if (dirX != 0 && dirX == -cornerX)
        outY = cornerY;
    else if (dirY != 0 && dirY == -cornerY)
        outX = cornerX;
    else
        return false;
    return isSolid(x + outX, y + outY, outX, outY);
}

bool LevelData::isPit(int x, int y) const { return getTile(x, y) == PIT_TILE; }

bool LevelData::isSticky(int x, int y) const { return getTile(x, y) == stickyTile; }

// ---- Tile edits ----------------------------------------------------------------------------

void LevelData::addCollision(int x, int y) {
    // Two codes, so that removeCollision can put a pit back; any other tile comes back as ground.
    // Add once per removal: a second add over a pit would replace the code that remembers it.
    if (int* c = cell(x, y)) *c = *c == PIT_TILE ? addedCollisionOverPitTile : addedCollisionTile;
}

void LevelData::removeCollision(int x, int y) {
    if (int* c = cell(x, y)) *c = *c == addedCollisionOverPitTile ? PIT_TILE : GROUND_TILE;
}

void LevelData::addBreakableSolid(int x, int y) {
    // Same scheme as addCollision with its own pair of codes, so it must be undone by
    // removeBreakableSolid: removeCollision would turn the over-pit code into ground.
    if (int* c = cell(x, y)) *c = *c == PIT_TILE ? breakableSolidOverPit : breakableSolid;
}

void LevelData::removeBreakableSolid(int x, int y) {
    if (int* c = cell(x, y)) *c = *c == breakableSolidOverPit ? PIT_TILE : GROUND_TILE;
}

void LevelData::addBouncer(int x, int y, bool isTop, bool isLeft) {
    if (int* c = cell(x, y)) {
        if (isTop) {
            *c = isLeft ? bounceTileTopLeft : bounceTileTopRight;
        } else {
            *c = isLeft ? bounceTileBottomLeft : bounceTileBottomRight;
        }
    }
}

// The code is the direction that stays passable: 1 right, -1 left, 2 down, -2 up. Code 1 makes the
// right side solid, which stops only movers going left; up and down pass as well. Other codes
// leave the tile as it was.
void LevelData::addOneWayCollision(int x, int y, int code) {
    int* c = cell(x, y);
    if (!c) return;
    switch (code) {
        case 1:
            *c = onlySolidOnRight;
            break;
        case -1:
            *c = onlySolidOnLeft;
            break;
        case 2:
            *c = onlySolidOnBottom;
            break;
        case -2:
            *c = onlySolidOnTop;
            break;
        default:
            break;
    }
}

// With leftRight set, movers going left or right are stopped and those going up or down pass,
// unless isSolid is asked to count spikes as solid.
void LevelData::setTwoWayCollision(int x, int y, bool leftRight) {
    if (int* c = cell(x, y)) *c = leftRight ? onlySolidLeftRight : onlySolidTopBottom;
}

void LevelData::addGround(int x, int y) {
    if (int* c = cell(x, y)) *c = GROUND_TILE;
}

void LevelData::removeGround(int x, int y) {
    if (int* c = cell(x, y)) *c = PIT_TILE;
}

void LevelData::addStickyGround(int x, int y) {
    if (int* c = cell(x, y)) *c = stickyTile;
}

void LevelData::addRaisedSpikes(int x, int y) {
    int* c = cell(x, y);
    // Only plain ground takes spikes, and only spikes are lowered again, so the pair never alters
    // a wall, pit or sticky tile.
    if (c && *c == GROUND_TILE) *c = spikesUpTile;
}

void LevelData::removeRaisedSpikes(int x, int y) {
    int* c = cell(x, y);
    if (c && *c == spikesUpTile) *c = GROUND_TILE;
}

// ---- Mirroring and fixed layouts -------------------------------------------------------------

void LevelData::adjustRoomOrientation() {
    // Mirrors what is currently held, so it may run only once per filling; a second run would turn
    // the room back.
    if (!flipX && !flipY) return;
    const int lastColumn = tilesWide - 1;
    const int lastRow = tilesHigh - 1;

    TileGrid mirrored;
    mirrored.reserve(tileArray.size());
    for (size_t r = 0; r < tileArray.size(); ++r) {
        std::vector<int> row = tileArray[r];
        if (flipX) {
            std::reverse(row.begin(), row.end());
            // One row is traced as a sample of the mirroring.
            if (r == 3) {
                traceDebug("FLIP X:");
                traceDebug("Orig: " + joinCells(tileArray[r]));
                traceDebug("New: " + joinCells(row));
            }
        }
        if (flipY) {
            // Inserting each row at the front reverses their order, so row 0 ends up last.
            mirrored.insert(mirrored.begin(), std::move(row));
        } else {
            mirrored.push_back(std::move(row));
        }
    }
    tileArray = std::move(mirrored);

    auto mirrorPoint = [&](TilePoint& p) {
        // With ten columns, column 1 becomes 8 and column 4 becomes 5.
        if (flipX) p.x = lastColumn - p.x;
        if (flipY) p.y = lastRow - p.y;
    };
    mirrorPoint(startPoint);
    mirrorPoint(exitPoint);

    auto mirrorTile = [&](LevelRow& row) {
        if (flipX) row[1] = lastColumn - row[1];
        if (flipY) row[2] = lastRow - row[2];
    };
    const bool oneFlip = flipX != flipY;

    for (EnemyRow& row : enemyArray) {
        mirrorTile(row);
        // The direction field is optional, so short rows are left as they are.
        if (row.size() > 4) mirrorDirection(row[4], flipX, flipY);
        // Kinds 4 and 5 swap under a single flip. Two flips would swap them twice, which is no
        // change, so both flips together leave them alone.
        if (oneFlip) {
            if (row[0] == 4) {
                row[0] = 5;
            } else if (row[0] == 5) {
                row[0] = 4;
            }
        }
    }

    for (ObjectRow& row : objectArray) {
        mirrorTile(row);
        // A value that is no whole number becomes -1, which matches no case, so it is never cast.
        const int kind = isWhole(row[0]) ? static_cast<int>(row[0]) : -1;
        switch (kind) {
            case 5:
            case 6:
            case 7:
            case 8: {
                // Corner bouncers: 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right.
                int top = kind <= 6 ? 1 : 0;
                int left = (kind == 5 || kind == 7) ? 1 : 0;
                // Each flip changes only its own side of the corner: kind 5 becomes 6 with flipX,
                // 7 with flipY and 8 with both.
                if (flipX) left = 1 - left;
                if (flipY) top = 1 - top;
                row[0] = top ? (left ? 5 : 6) : (left ? 7 : 8);
                break;
            }
            // Kinds 10 and 11 are a left-right pair and 12 and 13 a top-bottom pair, so each
            // reacts to one axis only.
            case 10:
            case 11:
                if (flipX) row[0] = kind == 10 ? 11 : 10;
                break;
            case 12:
            case 13:
                if (flipY) row[0] = kind == 12 ? 13 : 12;
                break;
            // The extra step suits a piece two tiles wide that is placed by its left tile. At
            // column 3 it covers 3 and 4, which mirror to 6 and 5, so the new left tile is 5: 9 -
            // 3 - 1. Kind 21 does the same in height, and kind 22 both ways.
            case 20:
            case 31:
                if (flipX) row[1] -= 1;
                break;
            case 21:
                if (flipY) row[2] -= 1;
                break;
            case 22:
                if (flipX) row[1] -= 1;
                if (flipY) row[2] -= 1;
                break;
            case 24:
            case 27:
                // The same direction codes as in the enemy rows, but in field 5 and again
                // optional. A 1 becomes -1 with flipX and stays 1 with flipY alone.
                if (row.size() > 5) {
                    if (flipX && (row[5] == 1 || row[5] == -1)) row[5] = -row[5];
                    if (flipY && (row[5] == 2 || row[5] == -2)) row[5] = -row[5];
                }
                break;
            default:
                break;
        }
    }

    for (ItemRow& row : itemArray) mirrorTile(row);
}

// Everything begins as pit and row 0 stays so. Columns 3 to 7 are ground from row 5 down, and
// columns 8 and 9 are wall except for a three-tile opening at rows 6 to 8, where the exit lies.
void LevelData::setupStartingScreen() {
    tileArray.assign(GRID_ROWS, std::vector<int>(GRID_COLUMNS, PIT_TILE));
    for (int r = 1; r < GRID_ROWS; ++r) {
        std::vector<int>& row = tileArray[r];
        if (r <= 4 || r >= 9) {
            row[8] = row[9] = SOLID_TILE;
        }
        if (r >= 5) {
            for (int c = 3; c <= 7; ++c) row[c] = GROUND_TILE;
        }
        if (r == 5) row[8] = row[9] = SOLID_TILE;
        if (r >= 6 && r <= 8) row[8] = row[9] = GROUND_TILE;
    }
    setFixedLayout({5, 7}, {8, 7}, 4);
}

// Resets what an earlier level left in the rows, points, types, limit and flips, but not the grid,
// which the caller fills itself. The time limit is set directly, without effectiveTimeLimit. The
// flips are cleared because these layouts are written as they are played.
void LevelData::setFixedLayout(TilePoint start, TilePoint exit, int entranceType) {
    itemArray.clear();
    enemyArray.clear();
    objectArray.clear();
    startPoint = start;
    exitPoint = exit;
    startType = entranceType;
    exitType = 2;
    timeLimit = FIXED_LAYOUT_NUMBER;
    roomID = FIXED_LAYOUT_NUMBER;
    flipX = false;
    flipY = false;
}

void LevelData::resetStartingScreenPits() {
    for (std::vector<int>& row : tileArray) {
        for (int& code : row) {
            // Only bare pits change. A code that remembers a pit under a collision still gives the
            // pit back when it is removed.
            if (code == PIT_TILE) code = GROUND_TILE;
        }
    }
}

// Carves the room out of solid wall: row 7 is a corridor across the full width, and openUp adds a
// shaft two tiles wide above it. closeLeft must come after the corridor, since it refills two of
// its tiles.
void LevelData::setupLodgeScreen(int enterDirX, bool openUp, bool closeLeft) {
    tileArray.assign(GRID_ROWS, std::vector<int>(GRID_COLUMNS, SOLID_TILE));
    tileArray[7].assign(GRID_COLUMNS, GROUND_TILE);
    if (openUp) {
        for (int r = 3; r <= 6; ++r) tileArray[r][4] = tileArray[r][5] = GROUND_TILE;
    }
    if (closeLeft) tileArray[7][0] = tileArray[7][1] = SOLID_TILE;
    // Entering leftwards starts at column 5 and leaves at 1. Any other value, 0 included, counts
    // as entering rightwards, from column 4 to 8.
    if (enterDirX == -1) {
        setFixedLayout({5, 7}, {1, 7}, 2);
    } else {
        setFixedLayout({4, 7}, {8, 7}, 2);
    }
}

}  // namespace bunyard
