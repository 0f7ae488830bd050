/*
 * Drives the decorate mode of lodge room 0 by presses, moves and releases on the stage, so a
 * gesture only works where the stage's hit test finds the target. The profile is filled first, the
 * yard is rebuilt from there, and a slide to the left leads into the lodge. hud() and room()
 * dereference the screen's own pointers, so enterLodge has to succeed before they are used.
 * shownPieces and storedPieces give the same sorted tuples, which lets a test compare the room
 * with the profile directly.
 */
#include "bunyard/screens/DecorateFixture.h"

#include <algorithm>
#include <tuple>

#include "bunyard/data/FurniDataItem.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/LodgeFurniture.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "tarnwick/api/utils/ClipUtility.h"

using tarnwick::ClipUtility;

// GoogleTest constructs the fixture before it calls SetUp, so the window size is already in
// options when YardFixture::SetUp runs.
DecorateFixture::DecorateFixture(double width, double height) {
    options.stageWidth = width;
    options.stageHeight = height;
}

void DecorateFixture::SetUp() {
    YardFixture::SetUp();
    startToYard();
    user().totalScore = 10;  // the lodge house is open
    user().hasTrainedFurni = true;
}

// A failed ASSERT in here returns from this helper only; the calling test goes on unless it checks
// HasFatalFailure.
void DecorateFixture::enterLodge(const std::vector<bunyard::FurniInventoryEntry>& inventory,
                                 const std::vector<bunyard::RoomPlacementEntry>& layout) {
    user().furniInventory = inventory;
    user().roomPlacement = layout;
    rebuildYard(false);
    ASSERT_TRUE(slider().startSliding(-1, 0));
    ASSERT_TRUE(stepUntil([this] { return screen().currentLodgeRoom && screen().currentLodgeRoom->roomIsReady; }, 120));
    // The room can be ready while the slider is still moving, so its stop is awaited separately.
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 120));
    ASSERT_EQ(screen().currentLodgeRoom->roomIndex, 0);
    ASSERT_TRUE(screen().lodgeHUD);
    step(30);  // the HUD's panels have slid in
}

bunyard::LodgeRoom& DecorateFixture::buildRoom(double index) {
    bunyard::GameScreen& s = screen();
    // The assignment below constructs the new room before it deletes the old one, so the old one
    // is torn down explicitly first. References taken earlier from room() dangle afterwards.
    if (s.currentLodgeRoom) s.currentLodgeRoom->destroy();
    s.currentLodgeRoom = std::make_unique<bunyard::LodgeRoom>(&game(), nullptr, index, -1);
    s.currentLodgeRoom->setupRoom();
    s.currentLodgeRoom->attachRoom(0, 0);
    s.currentLodgeRoom->clip->setX(0);
    step(1);
    return *s.currentLodgeRoom;
}

bunyard::LodgeHUD& DecorateFixture::hud() { return *screen().lodgeHUD; }
bunyard::LodgeRoom& DecorateFixture::room() { return *screen().currentLodgeRoom; }

double DecorateFixture::scale() const { return entry && entry->gameModule ? entry->gameModule->upscaleAmount : 1; }

platform::Point DecorateFixture::toStage(const platform::DisplayObject& space, platform::Point local) const {
    return space.localToGlobal(local);
}

platform::Point DecorateFixture::cellCentre(double c, double r) {
    // In the layer's units cell (2, 1) has its centre at x = 52 + 72 + 18 = 142 and y = 64 + 36 +
    // 18 = 118.
    return toStage(*room().furniLayer, {52 + 36 * c + 18, 64 + 36 * r + 18});
}

// Scans rows from the top left at every second pixel and gives the first hit, so the point tends
// to lie at the node's upper edge, not its middle. A node that is wholly covered gives nullopt.
std::optional<platform::Point> DecorateFixture::pointOn(const platform::DisplayObject& node) {
    const auto* container = node.asContainer();
    const double w = stage().stageWidth(), h = stage().stageHeight();
    for (double y = 1; y < h; y += 2) {
        for (double x = 1; x < w; x += 2) {
            platform::DisplayObject* hit = stage().hitTest({x, y});
            if (hit && (hit == &node || (container && container->contains(hit)))) return platform::Point{x, y};
        }
    }
    return std::nullopt;
}

void DecorateFixture::tapOn(const platform::DisplayObject& node) {
    const auto p = pointOn(node);
    ASSERT_TRUE(p) << "nowhere to press " << node.name();
    press(p->x, p->y);
    release(p->x, p->y);
    step(1);
}

platform::DisplayObject& DecorateFixture::menuButton() {
    return *ClipUtility::childOf<platform::Clip>(hud().part("hud_top_left"), "menu_btn");
}

void DecorateFixture::openDecorate() {
    tapOn(*hud().part("decorate_btn"));
    ASSERT_TRUE(hud().isShowingFurni);
    step(30);
}

void DecorateFixture::dragThrough(platform::Point from, platform::Point to, int frames) {
    press(from.x, from.y);
    step(1);
    for (int k = 1; k <= frames; ++k) {
        // The coordinates are doubles, so k / frames does not truncate: 100 to 160 in 6 frames
        // gives 110, 120 and so on, and the last move lands on the release point.
        move(from.x + (to.x - from.x) * k / frames, from.y + (to.y - from.y) * k / frames);
        step(1);
    }
    release(to.x, to.y);
    step(1);
}

std::vector<std::tuple<std::string, double, double>> DecorateFixture::shownPieces() {
    std::vector<std::tuple<std::string, double, double>> out;
    for (const auto& piece : room().furniture) {
        // A piece in the middle of a drag is left out, because it does not stand on a cell.
        if (piece && piece->data && !piece->isDragging) out.emplace_back(piece->data->sku, piece->xtile, piece->ytile);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::tuple<std::string, double, double>> DecorateFixture::storedPieces(double index) {
    std::vector<std::tuple<std::string, double, double>> out;
    for (const auto& p : user().roomPlacement) {
        if (p.room == index) out.emplace_back(p.sku, p.col, p.row);
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t DecorateFixture::flushes() { return storage().flushes().size(); }

std::vector<std::string> DecorateFixture::soundsSince(size_t from) const {
    const std::vector<std::string> all = soundsPlayed();
    // A start at or past the end gives an empty list and never forms an iterator beyond it.
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                             : std::vector<std::string>{};
}
