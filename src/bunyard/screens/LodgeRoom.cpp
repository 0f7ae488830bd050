/*
 * Builds and runs one room of the lodge. setupRoom creates the clip, fills two tile grids, places
 * the furniture saved in the user profile and then drops the owned scouts on open cells. furniGrid
 * records what furniture and the room itself occupy, while sliderGrid records where scouts stand,
 * and a scout's cell is chosen by reading both. Furniture edits go through the profile, the grid
 * and the HUD strip, and set didEditFurni. attachRoom, leaveRoom and updateRoom slide the room in
 * or out, and a room that has finished leaving asks the screen to remove it.
 */
#include "bunyard/screens/LodgeRoom.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/FurniDataItem.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"
#include "tarnwick/api/utils/ClipUtility.h"

using platform::numToString;
using tarnwick::ClipUtility;

namespace bunyard {

namespace {

GameScreen* screenOf(GameModule* game) { return game ? game->gameScreen.get() : nullptr; }

platform::Clip* part(const platform::ClipPtr& clip, const char* name) {
    return ClipUtility::childOf<platform::Clip>(clip.get(), name);
}

// A missing child is skipped without error. With frameNumber at 0 only the visibility changes and
// the child keeps its current frame.
void showPart(const platform::ClipPtr& clip, const char* name, bool visible, int frameNumber = 0) {
    platform::Clip* child = part(clip, name);
    if (!child) return;
    child->setVisible(visible);
    if (frameNumber > 0) child->gotoAndStop(frameNumber);
}

}  // namespace

LodgeRoom::LodgeRoom(GameModule* game, std::unique_ptr<LevelData> none, double index, double dirx)
    : Room(game, std::move(none)), roomIndex(index), enterDirX(dirx) {}

LodgeRoom::~LodgeRoom() = default;

// Without skin data no room counts as the last one.
bool LodgeRoom::isLastRoom() const {
    const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    return skins && roomIndex == skins->getTotalRooms() - 1;
}

// ---- Set-up --------------------------------------------------------------------------------

void LodgeRoom::setupRoom() {
    const bool first = isFirstRoom();
    const bool last = isLastRoom();
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;

    clip = ClipUtility::getNewClip("lodgeRoomMC", true, true);
    levelData = std::make_unique<LevelData>(gameObj);
    // Only the sign of the entry direction is passed on, and an entry direction of 0 counts as 1.
    levelData->setupLodgeScreen(enterDirX < 0 ? -1 : 1, first, last);

    // Room 0 wins when a room is both first and last.
    const int trimFrame = first ? 2 : (last ? 3 : 1);
    // With a single room, first and last are both true, so trim uses frame 2 and walls frame 1.
    // With three rooms, the trim frames are 2, 1, 3 and the wall frames 1, 1, 2.
    const int wallFrame = (last && !first) ? 2 : 1;
    showPart(clip, "trim", true, trimFrame);
    showPart(clip, "trim_fg", true, trimFrame);
    showPart(clip, "walls", true, wallFrame);
    showPart(clip, "walls_fg", true, wallFrame);
    // The left door is hidden only in a last room that is not also room 0. With three rooms it
    // shows in 0 and 1 but not in 2.
    showPart(clip, "door_left", first || !last);
    showPart(clip, "door_right", true, first ? 1 : 2);
    showPart(clip, "windows", first);
    showPart(clip, "badge_case", first);
    if (first) {
        const double earned = user ? user->getTotalBadgesEarned() : 0;
        const double badges = gameObj && gameObj->challengeManager ? gameObj->challengeManager->getNumberOfBadges() : 0;
        ClipUtility::setText(ClipUtility::childOf<platform::TextField>(part(clip, "badge_case"), "tally_txt"),
                             numToString(earned) + "/" + numToString(badges));
    }
    updateRoomColors();

    // The child named "holder" becomes furniLayer, not the member holder, which is a new clip made
    // below. If the art has no such child, an empty clip takes its place, so the code after this
    // can rely on furniLayer.
    auto* layer = part(clip, "holder");
    furniLayer = layer ? std::static_pointer_cast<platform::Clip>(clip->childPtr(layer)) : nullptr;
    if (!furniLayer) {
        furniLayer = std::make_shared<platform::Clip>();
        clip->addChild(furniLayer);
    }
    // The holder sits inside furniLayer beside the furniture and scout clips, which lets
    // depthSortFurniture move it between them.
    holder = std::make_shared<platform::Clip>();
    furniLayer->addChild(holder);
    enemies.clear();
    objects.clear();
    items.clear();

    // The clip stands so that the slider, placed at its room position plus the alignment offsets
    // inside the sprite holder, stands on the corridor.
    const double top = gameObj ? gameObj->OFFSCREEN_TOP : 0;
    const DataManager* data = gameObj ? gameObj->dataManager.get() : nullptr;
    // A negative top drops the alignment offset to 0. With top 0, defaultOffsetY -16 and
    // addTilesTop 0, the resting position is 0 + 80 + 0 - 16 - 72 = -8.
    const double k = top < 0 ? 0 : (data ? data->defaultOffsetY : -16);
    restingY_ = top + 80 + (data ? data->addTilesTop : 0) * 36 + k - 72;
    clip->setY(restingY_);
    targetY = restingY_;
    // The opposite offset cancels the clip's own y for whatever stands in the holder: a clip at -8
    // gives a holder at 8.
    holder->setY(-restingY_);
    if (gameObj && gameObj->gameStage) gameObj->gameStage->addChild(clip);

    if (GameScreen* screen = screenOf(gameObj); screen && screen->lodgeHUD) screen->lodgeHUD->populateHUD(roomIndex);

    // The order matters. Furniture marks its cells in furniGrid, which must exist by then, and
    // scouts pick their cells from both grids, so they come after the furniture. Sorting needs all
    // the clips in place.
    setupGrids();
    setupFurniture(true);
    setupScouts();
    depthSortFurniture();
}

// Both grids are indexed row first, then column, and start from the same blocked cells. Furniture
// is later marked only in furniGrid and scouts only in sliderGrid, so either can be reset without
// losing the other.
void LodgeRoom::setupGrids() {
    furniGrid.assign(GRID_HIGH, std::vector<int>(GRID_WIDE, 0));
    sliderGrid.assign(GRID_HIGH, std::vector<int>(GRID_WIDE, 0));
    for (int r = 0; r < GRID_HIGH; ++r) {
        for (int c = 0; c < GRID_WIDE; ++c)
            furniGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = sliderGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = baseCell(c, r);
    }
}

void LodgeRoom::setupScouts() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    if (!user || !skins || !furniLayer) return;
    for (double skin : skins->getSkinsInRoom(roomIndex)) {
        // The skin the user is wearing is left out, as are skins not yet owned.
        if (!user->ownsSkin(skin) || skin == user->whichSkin) continue;
        // Tile 0, 0 is only a starting value; positionScout picks the real cell straight after.
        scouts.push_back(std::make_unique<LodgeScout>(gameObj, skin, furniLayer.get(), 0, 0));
        positionScout(*scouts.back());
    }
}

void LodgeRoom::updateRoomColors(bool edited) {
    // The flag is set before the early return, so an edit is recorded even when there is no clip
    // to colour.
    if (edited) didEditFurni = true;
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user || !clip) return;
    const platform::ColorTransform walls = LodgeHUD::createColorTransform(user->getLodgeWallColor(roomIndex));
    const platform::ColorTransform floor = LodgeHUD::createColorTransform(user->getLodgeFloorColor(roomIndex));
    const platform::ColorTransform trim = LodgeHUD::createColorTransform(user->getLodgeTrimColor(roomIndex));
    for (const char* name : {"walls", "walls_fg"}) {
        if (auto* p = part(clip, name)) p->setColorTransform(walls);
    }
    if (auto* p = part(clip, "flooring")) p->setColorTransform(floor);
    for (const char* name : {"trim", "trim_fg"}) {
        if (auto* p = part(clip, name)) p->setColorTransform(trim);
    }
}

// ---- Scouts --------------------------------------------------------------------------------

std::optional<std::pair<int, int>> LodgeRoom::getSpotForScout() {
    std::vector<std::pair<int, int>> open;
    for (int r = 0; r < static_cast<int>(sliderGrid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(sliderGrid[static_cast<size_t>(r)].size()); ++c) {
            // Seat cells pass this test because only CELL_BLOCKED is refused, so a scout can end
            // up on a piece of furniture.
            if (sliderGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] == 0 &&
                furniGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] != CELL_BLOCKED)
                open.emplace_back(c, r);
        }
    }
    if (open.empty()) return std::nullopt;
    const double draw = platform::hasCurrent() ? platform::current().random().next() : 0;
    // With 12 open cells a draw of 0.5 gives index 6. The min keeps a draw of 1 from reading past
    // the end, giving 11 instead of 12.
    const auto pick = std::min(open.size() - 1, static_cast<size_t>(std::floor(draw * static_cast<double>(open.size()))));
    return open[pick];
}

// The first piece in list order that covers the tile decides the result, even if a later piece on
// the same tile could be stood on. An empty tile gives no offset.
std::pair<double, double> LodgeRoom::getScoutOffsetForFurni(double xtile, double ytile) const {
    for (const auto& piece : furniture) {
        if (!piece || !piece->occupiesTile(xtile, ytile)) continue;
        if (piece->data && piece->data->sliderCanStandHere) return {piece->data->sliderXoffset, piece->data->sliderYoffset};
        return {0, 0};
    }
    return {0, 0};
}

// ---- Furniture ------------------------------------------------------------------------------

void LodgeRoom::setupFurniture(bool build) {
    // Passing false tears down instead of building: each piece is destroyed before the list is
    // cleared, and the drag state goes with it so that draggingFurni is not left pointing at a
    // freed piece.
    if (!build) {
        for (auto& piece : furniture) {
            if (piece) piece->destroy();
        }
        furniture.clear();
        draggingFurni = nullptr;
        isMovingFurni = false;
        furniGrid.clear();
        return;
    }
    // The screen edges are added to the values these fields already hold, so building relies on
    // running once for a room.
    putawayBounds += gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
    topPutAwayBounds += gameObj ? gameObj->OFFSCREEN_TOP : 0;
    furniture.clear();
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const FurniData* catalogue = gameObj ? gameObj->furniData.get() : nullptr;
    if (!user || !catalogue) return;
    for (const RoomPlacementEntry& entry : user->roomPlacement) {
        if (entry.room != roomIndex) continue;
        const FurniDataItem* data = catalogue->getFurniData(entry.sku);
        if (!data) {
            tarnwick::Tracer::error("Lodge room " + numToString(roomIndex) + ": no furniture " + entry.sku + "; not placed.");
            continue;
        }
        // Saved pieces are placed without asking isFurniGridFree, so two of them may share cells.
        // Marking follows at once because addFurni does not touch the grid for a saved piece.
        addFurni(data, entry.col, entry.row, true);
        markFurniCells(*data, entry.col, entry.row);
    }
}

bool LodgeRoom::isFurniGridFree(double x, double y, double wide, double high) const {
    // Written as a negated test so that a NaN coordinate is refused too.
    if (!(x >= 0 && y >= 0 && wide >= 1 && high >= 1)) return false;
    // The last test covers a grid that has been cleared by teardown, which would otherwise be read
    // out of range.
    if (x + wide > GRID_WIDE || y + high > GRID_HIGH || static_cast<int>(furniGrid.size()) < GRID_HIGH) return false;
    for (int r = static_cast<int>(y); r < y + high; ++r) {
        for (int c = static_cast<int>(x); c < x + wide; ++c) {
            // Seats count as taken here, unlike in getSpotForScout. A piece two tiles high at row
            // 4 also needs row 5, which baseCell blocks, so it never fits there.
            if (furniGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] != CELL_FREE) return false;
        }
    }
    return true;
}

// A saved piece is only added to the list. A new one is also released as if just dropped, and that
// may take it out of the list again, so the caller must handle a null result.
LodgeFurniture* LodgeRoom::addFurni(const FurniDataItem* data, double x, double y, bool fromSave) {
    furniture.push_back(std::make_unique<LodgeFurniture>(gameObj, this, data, x, y, !fromSave));
    LodgeFurniture* piece = furniture.back().get();
    if (fromSave) return piece;
    piece->releaseFurni(nullptr);
    // Compares addresses only and does not read through the pointer, since the piece may have been
    // discarded during the release.
    const bool placed = std::any_of(furniture.begin(), furniture.end(), [piece](const auto& p) { return p.get() == piece; });
    if (!placed) return nullptr;
    depthSortFurniture();
    return piece;
}

std::optional<std::pair<int, int>> LodgeRoom::getAvailableSpotForFurni(const std::string& sku) const {
    const FurniData* catalogue = gameObj ? gameObj->furniData.get() : nullptr;
    const FurniDataItem* data = catalogue ? catalogue->getFurniData(sku) : nullptr;
    if (!data) return std::nullopt;
    // Goes down each column before moving right, so 0,0 is tried first, then 0,1. The upper limits
    // keep the whole piece inside the grid, and a piece larger than the grid skips the loops.
    for (int x = 0; x <= GRID_WIDE - data->tilesWide; ++x) {
        for (int y = 0; y <= GRID_HIGH - data->tilesHigh; ++y) {
            if (isFurniGridFree(x, y, data->tilesWide, data->tilesHigh)) return std::make_pair(x, y);
        }
    }
    return std::nullopt;
}

// Returns false for an unknown sku, for a room with no space, and for a piece that did not survive
// its release. In those cases didEditFurni is not set here.
bool LodgeRoom::tryToAddFurni(const std::string& sku) {
    const FurniData* catalogue = gameObj ? gameObj->furniData.get() : nullptr;
    const FurniDataItem* data = catalogue ? catalogue->getFurniData(sku) : nullptr;
    if (!data) {
        tarnwick::Tracer::error("Lodge room " + numToString(roomIndex) + ": no furniture " + sku + " to add.");
        return false;
    }
    const auto spot = getAvailableSpotForFurni(sku);
    if (!spot) return false;
    if (!addFurni(data, spot->first, spot->second, false)) return false;
    // Marking the same cells twice writes the same values, so this does no harm if the release has
    // already marked them through placeFurni.
    markFurniCells(*data, spot->first, spot->second);
    didEditFurni = true;
    return true;
}

// The profile is asked first, and the grid and strip change only once it accepts. After a false
// result both are as they were.
bool LodgeRoom::placeFurni(const FurniDataItem& data, double x, double y) {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user || !user->placeFurniInRoom(data.sku, x, y, roomIndex)) {
        tarnwick::Tracer::error("The profile refused furniture " + data.sku + " at " + numToString(x) + ", " + numToString(y) +
                                " of lodge room " + numToString(roomIndex) + ": none left in the inventory.");
        return false;
    }
    markFurniCells(data, x, y);
    refreshStrip();
    return true;
}

// The piece must already be flagged as dragging, or be draggingFurni, when this is called.
// remarkFurniGrid skips a piece only on those grounds, so otherwise its old cells would be marked
// again.
void LodgeRoom::pickupFurni(const FurniDataItem& data, double x, double y) {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // The grid is marked again without the piece, so that pieces sharing its cells keep theirs.
    remarkFurniGrid();
    if (!user || !user->removeFurniFromRoom(data.sku, x, y, roomIndex))
        tarnwick::Tracer::error("Lodge room " + numToString(roomIndex) + ": no stored placement of " + data.sku + " at " +
                                numToString(x) + ", " + numToString(y) + " to pick up.");
    didEditFurni = true;
}

// Takes the piece out of the room's list and ends its life, but leaves the grid and the profile
// alone. A piece not in the list is not destroyed.
void LodgeRoom::discardFurni(LodgeFurniture* piece) {
    if (!piece) return;
    if (draggingFurni == piece) draggingFurni = nullptr;
    auto it = std::find_if(furniture.begin(), furniture.end(), [piece](const auto& p) { return p.get() == piece; });
    if (it == furniture.end()) return;
    // Ownership moves to a local first, because erasing the list entry would otherwise delete the
    // piece before destroy could run on it.
    std::unique_ptr<LodgeFurniture> owned = std::move(*it);
    furniture.erase(it);
    owned->destroy();
    // The piece may be running its own release handler.
    platform::releaseLater(owned);
}

void LodgeRoom::putAwayFurni(LodgeFurniture* piece) {
    discardFurni(piece);
    refreshStrip();
    didEditFurni = true;
}

void LodgeRoom::endFurniDrag() {
    // The pointer is cleared only after cancelDrag, which needs it.
    if (draggingFurni) draggingFurni->cancelDrag();
    draggingFurni = nullptr;
    isMovingFurni = false;
}

void LodgeRoom::refreshStrip() {
    GameScreen* screen = screenOf(gameObj);
    if (!screen || !screen->lodgeHUD) return;
    screen->lodgeHUD->refreshInventory();
    screen->lodgeHUD->populateInventory();
}

// Gives the state of a cell before any furniture. Row 5 is blocked in every room, and room 0 also
// blocks columns 2 and 3 in rows 0 to 4. So column 2, row 4 is blocked in room 0 but free in room
// 1, while column 2, row 6 is free in both.
int LodgeRoom::baseCell(int column, int row) const {
    if (row == 5) return CELL_BLOCKED;
    if (isFirstRoom() && row <= 4 && (column == 2 || column == 3)) return CELL_BLOCKED;
    return CELL_FREE;
}

// Rebuilds the grid from the base cells and the pieces at rest. A piece being dragged is left out,
// which frees its cells unless another piece also covers them.
void LodgeRoom::remarkFurniGrid() {
    if (static_cast<int>(furniGrid.size()) < GRID_HIGH) return;
    for (int r = 0; r < GRID_HIGH; ++r) {
        for (int c = 0; c < GRID_WIDE; ++c) furniGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = baseCell(c, r);
    }
    for (const auto& piece : furniture) {
        if (piece && piece->data && !piece->isDragging && piece.get() != draggingFurni)
            markFurniCells(*piece->data, piece->xtile, piece->ytile);
    }
}

void LodgeRoom::markFurniCells(const FurniDataItem& data, double x, double y) {
    // Only the cells inside the grid: a saved record may stand partly outside it.
    for (int r = 0; r < data.tilesHigh; ++r) {
        for (int c = 0; c < data.tilesWide; ++c) {
            const double cx = x + c, cy = y + r;
            // A piece two tiles wide at column -1 marks only column 0, through its second tile.
            // The size test makes this a no-op once the grid has been cleared.
            if (!(cx >= 0 && cy >= 0 && cx < GRID_WIDE && cy < GRID_HIGH) || static_cast<int>(furniGrid.size()) < GRID_HIGH) continue;
            // Seats lie only in the piece's top row, counted from the left. A piece 3 wide and 2
            // high with numSliderTiles 2 marks seat, seat, blocked in its first row and three
            // blocked cells in its second.
            const bool seat = data.sliderCanStandHere && r == 0 && c < data.numSliderTiles;
            furniGrid[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = seat ? CELL_SEAT : CELL_BLOCKED;
        }
    }
}

void LodgeRoom::positionScout(LodgeScout& scout) {
    if (!scout.clip) return;
    const auto spot = getSpotForScout();
    // With no open cell left the scout is hidden, and neither its tile nor the grid changes.
    if (!spot) {
        scout.clip->setVisible(false);
        return;
    }
    scout.clip->setVisible(true);
    const auto [ox, oy] = getScoutOffsetForFurni(spot->first, spot->second);
    scout.positionScout(spot->first, spot->second, ox, oy);
    // Taking the cell here keeps the next scout from being given the same one.
    sliderGrid[static_cast<size_t>(spot->second)][static_cast<size_t>(spot->first)] = 1;
}

void LodgeRoom::hideScouts() {
    for (auto& scout : scouts) {
        if (!scout || !scout->clip) continue;
        scout->clip->setVisible(false);
        const auto c = static_cast<size_t>(scout->xtile), r = static_cast<size_t>(scout->ytile);
        // A cell is released only if baseCell leaves it free, so the room's permanently blocked
        // cells stay blocked.
        if (r < sliderGrid.size() && c < sliderGrid[r].size() && baseCell(static_cast<int>(c), static_cast<int>(r)) == CELL_FREE)
            sliderGrid[r][c] = 0;
    }
}

// Each scout draws a new random cell instead of returning to its old one. hideScouts should have
// run first, since a cell still marked from before counts as taken.
void LodgeRoom::showScouts() {
    for (auto& scout : scouts) {
        if (scout) positionScout(*scout);
    }
    depthSortFurniture();
}

void LodgeRoom::showForegroundWalls(bool visible) {
    // No frame is passed, so the frames chosen in setupRoom stay.
    showPart(clip, "trim_fg", visible);
    showPart(clip, "walls_fg", visible);
}

// Sorts back to front by row, then by column. The key is row * 1000 + column, so any column below
// 1000 stays within its row. Scouts and the slider get 1 more, which puts them in front of a piece
// starting on the same tile.
void LodgeRoom::depthSortFurniture() {
    if (!furniLayer) return;
    std::vector<std::pair<double, platform::DisplayObject*>> keyed;
    for (auto& piece : furniture) {
        if (piece && piece->clip) keyed.emplace_back(piece->ytile * 1000 + piece->xtile, piece->clip.get());
    }
    for (auto& scout : scouts) {
        if (scout && scout->clip) keyed.emplace_back(scout->ytile * 1000 + scout->xtile + 1, scout->clip.get());
    }
    GameScreen* screen = screenOf(gameObj);
    if (holder && screen && screen->slider)
        keyed.emplace_back((screen->slider->ytile - 2) * 1000 + (screen->slider->xtile - 2) + 1, holder.get());
    // Equal keys keep the order in which they were added: furniture, then scouts, then the
    // slider's holder.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int index = 0;
    for (auto& [key, node] : keyed) {
        // A clip that currently has another parent is skipped without using up an index.
        if (furniLayer->getChildIndex(node) < 0) continue;
        furniLayer->setChildIndex(node, index++);
    }
}

// ---- Room steps ----------------------------------------------------------------------------

void LodgeRoom::attachRoom(double dirx, double diry) {
    // This only sets the starting position beside the screen; the movement comes from updateRoom.
    if (!clip || !gameObj) return;
    if (dirx == 0) {
        Room::attachRoom(dirx, diry);
        return;
    }
    // Room 0 uses the offscreen edges and other rooms the full screen width. With OFFSCREEN_LEFT
    // -60 and OFFSCREEN_RIGHT 700, room 0 entering from the left starts at -760.
    const double beside = isFirstRoom() ? (dirx == 1 ? gameObj->OFFSCREEN_RIGHT : gameObj->OFFSCREEN_LEFT - gameObj->OFFSCREEN_RIGHT)
                                        : (dirx == 1 ? gameObj->maxScreenWidth : -gameObj->maxScreenWidth);
    clip->setX(beside);
    if (gameObj->gameStage) gameObj->gameStage->addChild(clip);
}

void LodgeRoom::leaveRoom(double dirx, double diry) {
    if (dirx == 0 || !gameObj) {
        Room::leaveRoom(dirx, diry);
        return;
    }
    // The room moves against the direction of travel: going left (-1) pushes it out to the right,
    // and any other non-zero value pushes it out to the left.
    if (dirx == -1) targetX = gameObj->maxScreenWidth;
    else targetX = isFirstRoom() ? gameObj->OFFSCREEN_LEFT - gameObj->OFFSCREEN_RIGHT : -gameObj->maxScreenWidth;
    // Clearing isCurrentRoom is what makes updateRoom remove the room at the end of the slide
    // instead of calling roomReady.
    isCurrentRoom = false;
    isTransitioning = true;
}

void LodgeRoom::updateRoom() {
    // Sorting again on the first update places the slider even if the screen had none yet during
    // setupRoom.
    if (!didStartupDepthSort) {
        didStartupDepthSort = true;
        depthSortFurniture();
    }
    if (!isTransitioning) return;
    if (!stepSlide()) return;
    if (isCurrentRoom) {
        roomReady();
        return;
    }
    // Destroys this room; nothing of it may run after the call.
    GameScreen* screen = screenOf(gameObj);
    // Removal is asked for only while the screen holds this very room as its previous one, so
    // another room is not removed by mistake.
    if (screen && screen->previousLodgeRoom.get() == this) screen->removePreviousLodgeRoom();
}

void LodgeRoom::roomReady() { roomIsReady = true; }

void LodgeRoom::sliderLeftRoom() {
    // A room that is already sliding out is no longer current, so it cannot start a second room
    // change.
    if (!isCurrentRoom || !gameObj) return;
    GameScreen* screen = screenOf(gameObj);
    if (!screen || !screen->slider) return;
    // The half of the screen the slider is in decides the side. With a width of 640, x 400 gives
    // 1, while exactly 320 gives -1.
    const double dirx = screen->slider->x > gameObj->originalScreenWidth / 2 ? 1 : -1;
    // May replace this room; nothing of it may run after the call.
    screen->leaveLodgeRoom(dirx);
}

void LodgeRoom::notifyHittingTile(double xtile, double ytile, double, double, bool) {
    // Less the offset of 2 used in depthSortFurniture, columns 4 and 5 are lodge columns 2 and 3,
    // the ones baseCell blocks in room 0.
    if (!isFirstRoom() || !(xtile == 4 || xtile == 5)) return;
    GameScreen* screen = screenOf(gameObj);
    Slider* slider = screen ? screen->slider.get() : nullptr;
    if (!slider || !slider->clip) return;
    if (ytile == 2) {
        // In front of the furniture and the foreground walls while the badge list is open.
        if (clip) clip->addChild(slider->clip);
        if (screen->lodgeHUD) screen->lodgeHUD->showBadges();
    } else if (ytile == 8) {
        // Moves the slider's clip back under the holder, so that depthSortFurniture orders it
        // among the furniture again.
        if (holder) holder->addChild(slider->clip);
    }
}

// Does nothing in a lodge room, where depthSortFurniture does the ordering.
void LodgeRoom::depthSort() {}

// Furniture and scouts are destroyed while furniLayer still exists, and the base class goes last.
// Both grids end up empty, a state the size checks in isFurniGridFree, remarkFurniGrid and
// markFurniCells allow for.
void LodgeRoom::destroy() {
    setupFurniture(false);
    for (auto& scout : scouts) {
        if (scout) scout->destroy();
    }
    scouts.clear();
    sliderGrid.clear();
    if (furniLayer) {
        furniLayer->removeFromParent();
        furniLayer.reset();
    }
    Room::destroy();
}

}  // namespace bunyard
