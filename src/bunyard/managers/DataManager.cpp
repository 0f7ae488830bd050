/*
 * Loads the level list and the tile sheets through callbacks and picks the next room of a run. The
 * level text is parsed into dataXML, which the room chooser reads on each call. Sheets go through
 * one loader slot in a chain: solid sheet, ground sheet, an exit sheet drawn from a clip if
 * needed, then reportReady, where loadType decides who is told. determineUpscale runs before that
 * chain, because the bitmaps are drawn at the scale it sets. The chooser filters the levels, draws
 * one at random, decides its mirroring and remembers its id in previousRooms.
 */
#include "bunyard/managers/DataManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/data/UserData.h"
#include "bunyard/screens/GameScreen.h"
#include "platform/ArtFile.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// The largest sheet bitmap side we draw; a larger one comes from a broken art file.
constexpr double MAX_SHEET_PIXELS = 16384;

// The number a level element's child holds, read as the level record reads it (empty text is 0,
// anything else that is not a number NaN, which matches no rule).
double numberOf(const platform::XmlNode& level, const char* childName) {
    return LevelSource::toNumber(level.child(childName).text());
}

// The unmirrored entrance tile "x,y"; NaN for a part that is not a number.
void startPointOf(const platform::XmlNode& level, double& x, double& y) {
    const std::vector<std::string> parts = LevelSource::split(level.child("startPoint").text(), ',');
    x = parts.size() > 0 ? LevelSource::toNumber(parts[0]) : NAN;
    y = parts.size() > 1 ? LevelSource::toNumber(parts[1]) : NAN;
}

}  // namespace

DataManager::DataManager(GameModule* gameObj) : gameObj(gameObj) {
    // Rows are found by their first number, not by their position, and the second column goes into
    // the sheet file names, so it must match the art files.
    tilesets = {
        {0, "grassland", "Grassland", "grillrangers_track1"},
        {1, "spicydesert", "Spicy Desert", "grillrangers_track1"},
        {2, "rockyroad", "Rocky Road", "grillrangers_track4"},
        {3, "shroomforest", "Shroom Forest", "grillrangers_track3"},
        {4, "fortonion", "Fort Onion", "grillrangers_track2"},
        {5, "bluemoonbay", "Blue Moon Bay", "grillrangers_track4"},
        {6, "garlicbreadgrove", "Garlic Bread Grove", "grillrangers_track1"},
        {7, "sausagemines", "Sausage Mines", "grillrangers_track2"},
        {8, "mountmonterey", "Mount Monterey", "grillrangers_track1"},
        {9, "watermelonmaze", "Watermelon Maze", "grillrangers_track4"},
        {10, "bbqbog", "BBQ Bog", "grillrangers_track3"},
        {11, "multigrainfields", "Multigrain Fields", "grillrangers_track4"},
        {12, "fizzofactory", "Fizzo Factory", "grillrangers_track2"},
        {13, "cookiecavern", "Cookie Cavern", "grillrangers_track3"},
        {14, "xzone", "The X Zone", "grillrangers_track2"},
    };
}

DataManager::~DataManager() {
    // The load callbacks capture this, so pending requests are cancelled before the members go; an
    // id of 0 means no request is running.
    if (!platform::hasCurrent()) return;
    if (dataLoader) platform::current().files().cancel(dataLoader);
    if (sheetLoader) platform::current().files().cancel(sheetLoader);
}

// ---- Level file -----------------------------------------------------------------------------

void DataManager::loadLevelData() {
    if (didLoadData) {
        Tracer::error("Already loaded data?");
        return;
    }
    try {
        platform::Platform& p = platform::current();
        dataStartTime = p.clock().sinceStartMs();
        dataLoader = p.files().loadText(
            xmlFilename, [this](const std::string& text) { levelDataLoaded(text); },
            [this](const platform::LoadError& error) {
                if (error.security) {
                    levelDataSecurityError(error);
                } else {
                    levelDataIOError(error);
                }
            });
        // Set only once loadText has returned, so an exception leaves it false and a later call
        // can try again.
        didLoadData = true;
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error loading level XML: ") + e.what());
    }
}

void DataManager::levelDataLoaded(const std::string& text) {
    dataLoader = 0;
    std::string reason;
    if (!dataXML.parse(text, &reason)) {
        // The start-up waits for the level file, which never comes; say why.
        Tracer::error("Level Data Parse Error: " + reason);
        if (gameObj) gameObj->showLoadFailure(xmlFilename);
        return;
    }
    const double elapsed = std::floor(platform::current().clock().sinceStartMs() - dataStartTime);
    Tracer::log("Loaded: " + platform::numToString(elapsed) + " ms. " +
                platform::numToString(static_cast<double>(levelElements().size())) + " Rooms.");
    if (gameObj) gameObj->dataIsLoaded();
}

void DataManager::levelDataIOError(const platform::LoadError& error) {
    dataLoader = 0;
    Tracer::error("Level Data IO Error: " + platform::numToString(error.code) + ": " + error.text);
    if (gameObj) gameObj->showLoadFailure(xmlFilename);
}

void DataManager::levelDataSecurityError(const platform::LoadError& error) {
    dataLoader = 0;
    Tracer::error("Level Data Security Error: " + platform::numToString(error.code) + ": " + error.text);
    if (gameObj) gameObj->showLoadFailure(xmlFilename);
}

std::vector<platform::XmlNode> DataManager::levelElements() const {
    const platform::XmlNode root = dataXML.root();
    if (!root) return {};
    return root.child("levels").children("level");
}

// ---- Location catalogue ---------------------------------------------------------------------

const TilesetDataItem* DataManager::findTileset(double index) const {
    for (const TilesetDataItem& row : tilesets) {
        if (row.index == index) return &row;
    }
    return nullptr;
}

std::string DataManager::getCurrentTileset() const {
    const TilesetDataItem* row = findTileset(currentLocationIndex());
    // Falls back to a name from the catalogue because the result goes straight into loadTilesheet;
    // the three getters below return empty text instead.
    return row ? row->filename : "grassland";
}

std::string DataManager::getTilesetTitle(double index) const {
    const TilesetDataItem* row = findTileset(index);
    return row ? row->title : "";
}

std::string DataManager::getTilesetFilename(double index) const {
    const TilesetDataItem* row = findTileset(index);
    return row ? row->filename : "";
}

std::string DataManager::getTilesetMusicTrack(double index) const {
    const TilesetDataItem* row = findTileset(index);
    return row ? row->musicTrack : "";
}

// ---- Tile sheets ----------------------------------------------------------------------------

void DataManager::loadTilesheet(const std::string& name, const std::string& type) {
    // Kept for the callbacks, which use it to decide who hears that the sheets are ready and
    // whether a failed load ends the chain.
    loadType = type;
    // Must come before the comparison below, since it can change tilesheetUpscale and so make the
    // sheet held now out of date.
    determineUpscale();
    // The set counts as loaded only when its solid sheet is there at the scale asked for now.
    const bool sameSet = name == currentTileset && tileSheet && tileSheetScale == tilesheetUpscale;
    if (!sameSet) {
        clearTilesheetAndGround();
        currentTileset = name;
        loadingType = "tilesheet";
        // Cancels a load still under way, so that its callback does not deliver an old sheet under
        // the new name.
        cleanupLoader();
        startSheetLoad(tilesetPath + "tilesheet_" + name + "_solid" + artExtension);
    } else {
        loadGround(name);
    }
}

void DataManager::loadGround(const std::string& name) {
    loadingType = "ground";
    cleanupLoader();
    startSheetLoad(tilesetPath + "tilesheet_" + name + "_ground" + artExtension);
}

void DataManager::startSheetLoad(const std::string& path) {
    // Remembered for handleLoadSheetError, which names the file in its log and on the failure
    // screen. Callers run cleanupLoader first, because only one request id is held.
    sheetPath = path;
    sheetLoader = platform::current().files().loadArt(
        path, [this](std::shared_ptr<platform::ArtFile> art) { handleLoadedSheet(art); },
        [this](const platform::LoadError& error) { handleLoadSheetError(error); });
}

void DataManager::chooseNewTileset() {
    // The profile changes first, because getCurrentTileset reads the location from it. The type
    // midgame ends in newTilesetIsReady on the play screen.
    if (gameObj && gameObj->userData) gameObj->userData->chooseNewTileset();
    loadTilesheet(getCurrentTileset(), "midgame");
}

void DataManager::resetTileset() {
    if (gameObj && gameObj->userData) gameObj->userData->currentTileset = gameObj->userData->getLatestTileset();
    loadTilesheet(getCurrentTileset(), "die");
}

void DataManager::determineUpscale() {
    if (!gameObj) return;
    const double u = gameObj->upscaleAmount;
    // Takes the first option not below u, so the sheet is no coarser than asked; the options must
    // ascend for that to be the nearest one. Above 5 the scale is capped at 5, and at 1 or below
    // it keeps its former value.
    if (u > 1 && u <= 5) {
        for (double option : upscaleOptions) {
            if (option >= u) {
                tilesheetUpscale = option;
                break;
            }
        }
    } else if (u > 5) {
        tilesheetUpscale = 5;
    }

    const double top = gameObj->OFFSCREEN_TOP;
    const double bottom = gameObj->OFFSCREEN_BOTTOM;
    const double left = gameObj->OFFSCREEN_LEFT;
    const double right = gameObj->OFFSCREEN_RIGHT;
    // Rows needed beyond 14 tiles of height, rounded up and never negative. A visible height of
    // 16.5 tiles leaves 2.5, so 3 rows: integer division puts 1 on top and the other 2 go below.
    const int rows = std::max(0, static_cast<int>(std::ceil((bottom - top - 14 * tileWidth) / tileWidth)));
    addTilesTop = rows / 2;
    addTilesBottom = rows - addTilesTop;

    // A view narrower than 10 tiles crops both sides equally: at 9 tiles wide the offset is left
    // minus half a tile. A wider view starts at the left edge.
    alignOffsetX = left + std::min(0.0, (right - left - 10 * tileWidth) / 2);
    if (rows > 0) {
        alignOffsetY = top + addTilesTop * tileWidth;
        drawOffsetY = 0;
    } else {
        alignOffsetY = top + defaultOffsetY;
        drawOffsetY = defaultOffsetY;
    }
    Tracer::error("Align Offset X:" + platform::numToString(alignOffsetX) + ", Y: " +
                  platform::numToString(alignOffsetY) + ".  Tiles Added Top: " + platform::numToString(addTilesTop) +
                  ", Added Bottom: " + platform::numToString(addTilesBottom) +
                  ".  Top Edge = " + platform::numToString(top));
}

platform::BitmapDataPtr DataManager::drawSheet(const platform::DisplayObject& art, double width,
                                               double height) const {
    const double s = tilesheetUpscale;
    const double w = std::ceil(width * s);
    const double h = std::ceil(height * s);
    // The negated form also rejects NaN, and the test must precede the casts to int, which are
    // undefined for values out of range. At scale 5 a side of 3276 gives 16380 and passes, while
    // 3277 gives 16385 and yields null.
    if (!(w >= 1 && h >= 1 && w <= MAX_SHEET_PIXELS && h <= MAX_SHEET_PIXELS)) return nullptr;
    auto bitmap = std::make_shared<platform::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0x00000000);
    bitmap->draw(art, platform::Matrix::scaling(s, s), nullptr, nullptr, true);
    return bitmap;
}

void DataManager::handleLoadedSheet(const std::shared_ptr<platform::ArtFile>& art) {
    sheetLoader = 0;
    platform::BitmapDataPtr bitmap;
    if (art) bitmap = drawSheet(*std::make_shared<platform::ArtNode>(art), art->width(), art->height());
    if (!bitmap) {
        platform::LoadError error;
        error.text = art ? "the art file declares an unusable size" : "no art in the file";
        handleLoadSheetError(error);
        return;
    }
    if (loadingType == "tilesheet") {
        tileSheet = bitmap;
        tileSheetScale = tilesheetUpscale;
        Tracer::log("Tilesheet loaded.");
        loadGround(currentTileset);
    } else if (loadingType == "ground") {
        groundSheet = bitmap;
        Tracer::log("Ground loaded.");
        cleanupLoader();
        tilesheetsAreReady();
    } else {
        Tracer::error("Unknown loading type: " + loadingType);
    }
}

void DataManager::handleLoadSheetError(const platform::LoadError& error) {
    sheetLoader = 0;
    Tracer::error("---");
    Tracer::error("Error loading sheet for " + loadingType);
    Tracer::error(platform::numToString(error.code) + ": " + error.text);
    Tracer::error("---");
    if (loadType == "start") {
        if (gameObj) gameObj->showLoadFailure(sheetPath);
        return;
    }
    Tracer::error("Going on without " + sheetPath);
    // The chain goes on so that the play screen still gets its ready call. After a failed solid
    // sheet tileSheet stays null, so the next request for the same set loads it again.
    if (loadingType == "tilesheet") {
        loadGround(currentTileset);
    } else {
        cleanupLoader();
        tilesheetsAreReady();
    }
}

void DataManager::tilesheetsAreReady() {
    Tracer::log("Tilesheets are ready.");
    // The exit sheet does not depend on the location, so it is drawn again only when there is none
    // or the scale has changed.
    if (!exitSheet || exitSheetScale != tilesheetUpscale) loadExitSheet();
    reportReady();
}

void DataManager::loadExitSheet() {
    platform::ClipPtr clip = tarnwick::ClipUtility::getNewClip("exit_sheet", false, false);
    const platform::Rect bounds = clip->getBounds();
    // drawSheet scales about the origin without shifting, so the size runs to the right and bottom
    // edges: art from x 10 to 110 needs a width of 110, not 100.
    platform::BitmapDataPtr bitmap = drawSheet(*clip, bounds.right(), bounds.bottom());
    if (!bitmap) {
        Tracer::error("Error drawing the exit sheet: the clip exit_sheet has no usable size");
        // The former exit sheet and its scale stay as they are, so the next tilesheetsAreReady
        // tries again while the scales differ.
        return;
    }
    exitSheet = bitmap;
    exitSheetScale = tilesheetUpscale;
}

void DataManager::reportReady() {
    if (!gameObj) return;
    if (loadType == "start") {
        gameObj->tilesheetsAreLoaded();
    } else if (loadType == "levelup") {
        // Nobody waits for these sheets.
    } else if (loadType == "die") {
        if (gameObj->gameScreen) gameObj->gameScreen->readyToReturn();
    } else {
        if (gameObj->gameScreen) gameObj->gameScreen->newTilesetIsReady();
    }
}

void DataManager::clearTilesheetAndGround() {
    // dispose gives up the pixels even where another owner still shares the pointer, so nothing
    // may draw from the old sheets after this call.
    if (tileSheet) tileSheet->dispose();
    if (groundSheet) groundSheet->dispose();
    tileSheet.reset();
    groundSheet.reset();
    tileSheetScale = 0;
}

void DataManager::cleanupLoader() {
    if (!sheetLoader) return;
    try {
        platform::current().files().cancel(sheetLoader);
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error unloading/stopping sheet loader: ") + e.what());
    }
    sheetLoader = 0;
}

// ---- Next-room chooser ----------------------------------------------------------------------

double DataManager::currentLocationIndex() const {
    return gameObj && gameObj->userData ? gameObj->userData->currentTileset : -1;
}

double DataManager::currentDifficulty() const {
    return gameObj && gameObj->userData ? gameObj->userData->currentDifficulty : 1;
}

std::unique_ptr<LevelData> DataManager::getNextRoom(double dirx, double diry, const LevelData* previous, int kind) {
    PreviousRoom before;
    if (previous) {
        before.exitType = previous->exitType;
        before.roomID = previous->roomID;
        before.flipX = previous->flipX;
        before.flipY = previous->flipY;
        before.hasExitPoint = true;
        before.exitX = previous->exitPoint.x;
        before.exitY = previous->exitPoint.y;
    }
    const RoomChoice choice = chooseRoom(dirx, diry, before, kind);
    // Null only when the level list is empty, since chooseRoom otherwise widens its search until
    // it has a room.
    if (!choice.level) return nullptr;
    auto record = std::make_unique<LevelData>(gameObj);
    record->populateData(choice.level, choice.flipX, choice.flipY);
    return record;
}

DataManager::RoomChoice DataManager::chooseRoom(double dirx, double diry, const PreviousRoom& previous, int kind) {
    const std::vector<platform::XmlNode> levels = levelElements();
    const double difficulty = currentDifficulty();
    auto inHistory = [this](double id) {
        return std::find(previousRooms.begin(), previousRooms.end(), id) != previousRooms.end();
    };
    auto select = [&levels](auto&& rule) {
        std::vector<platform::XmlNode> out;
        for (const platform::XmlNode& level : levels) {
            if (rule(level)) out.push_back(level);
        }
        return out;
    };
    auto fits = [&](const platform::XmlNode& level) {
        // The entrance type must equal the exit type of the room before; a field that is not a
        // number is NaN and fits nothing.
        return numberOf(level, "special") == kind && numberOf(level, "startType") == previous.exitType;
    };

    // First pass: right kind and entrance, not among the remembered rooms, and no harder than now,
    // so difficulty 3 admits baseDiff 3 but not 4.
    std::vector<platform::XmlNode> candidates = select([&](const platform::XmlNode& level) {
        const double id = numberOf(level, "roomID");
        return fits(level) && !inHistory(id) && numberOf(level, "baseDiff") <= difficulty;
    });
    Tracer::log("Possible Rooms?: " + platform::numToString(static_cast<double>(candidates.size())));
    if (candidates.empty()) {
        // Second pass drops the history and the difficulty limit and bars only an immediate
        // repeat.
        candidates = select([&](const platform::XmlNode& level) {
            return fits(level) && numberOf(level, "roomID") != previous.roomID;
        });
        Tracer::error("NOT ENOUGH.  Get more: " + platform::numToString(static_cast<double>(candidates.size())));
    }
    if (candidates.empty()) {
        Tracer::error("NO ROOMS??????");
        // A run must go on: widen the choice step by step rather than give nothing.
        candidates = select([&](const platform::XmlNode& level) {
            return numberOf(level, "special") == kind && numberOf(level, "roomID") != previous.roomID;
        });
        if (candidates.empty()) {
            candidates = select([&](const platform::XmlNode& level) {
                return numberOf(level, "special") == 0 && numberOf(level, "roomID") != previous.roomID;
            });
        }
        // The last resort may even repeat the previous room.
        if (candidates.empty()) candidates = levels;
        if (candidates.empty()) return {};
    }

    const double r = platform::current().random().next();
    // With 7 candidates and r at 0.5 this gives 3.5 and so index 3; the clamp below covers a draw
    // of exactly 1.
    size_t index = static_cast<size_t>(std::floor(r * static_cast<double>(candidates.size())));
    index = std::min(index, candidates.size() - 1);

    RoomChoice choice;
    choice.level = candidates[index];
    double sx = NAN, sy = NAN;
    startPointOf(choice.level, sx, sy);
    const double startType = numberOf(choice.level, "startType");
    // Casting NaN to int is undefined, so an unreadable type becomes 0, for which decideMirror
    // flips nothing.
    decideMirror(std::isfinite(startType) ? static_cast<int>(startType) : 0, sx, sy, dirx, diry, previous,
                 choice.flipX, choice.flipY);

    // The newest id goes to the back and the oldest leave from the front: with a limit of 3, the
    // list 4, 9, 2 and a new 7 become 9, 2, 7.
    previousRooms.push_back(numberOf(choice.level, "roomID"));
    while (static_cast<int>(previousRooms.size()) > maxPreviousRooms) previousRooms.erase(previousRooms.begin());
    return choice;
}

void DataManager::decideMirror(int startType, double sx, double sy, double dirx, double diry,
                               const PreviousRoom& previous, bool& flipX, bool& flipY) {
    flipX = false;
    flipY = false;
    // A side entrance turned to the edge the slider comes in from.
    auto sideFlip = [&] { return (dirx == 1 && sx >= 8) || (dirx == -1 && sx <= 1); };
    // Types 1 and 2 take flipX from the direction of travel: with dirx 1 and sx 9 the entrance
    // lies on the far side, so the room is mirrored; at sx 0 it is not.
    if (startType == 1 || startType == 2) {
        flipX = sideFlip();
        if (startType == 1) {
            if (previous.hasExitPoint) {
                const double py = previous.exitY;
                // The entrance row must meet the row of the former exit: an exit at y 13 with an
                // entrance at y 0 flips, an exit at y 6 does not.
                flipY = (py >= 12 && sy <= 1) || (py <= 1 && sy >= 12);
            }
        } else {
            flipY = previous.flipY;
        }
    } else if (startType == 3) {
        // Type 3 is the vertical counterpart: the sideways mirroring carries over, and moving up
        // (diry -1) with an entrance at y 0 flips it to the bottom.
        flipX = previous.flipX;
        flipY = (diry == -1 && sy <= 1) || (diry == 1 && sy >= 12);
    }
}

}  // namespace bunyard
