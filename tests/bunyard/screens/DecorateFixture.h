#pragma once
// The whole game started headless at a chosen window size and walked into lodge room 0, with
// helpers that reach decorate mode the way a player does: presses and drags through the stage
// at points computed from design positions, so that every gesture goes through the window's
// scale. The profile's furniture is set before the lodge is entered.

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bunyard/data/FurniInventoryEntry.h"
#include "bunyard/data/RoomPlacementEntry.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Geometry.h"

namespace bunyard {
class LodgeHUD;
class LodgeRoom;
class LodgeFurniture;
}  // namespace bunyard

class DecorateFixture : public YardFixture {
protected:
    // A window of `width` by `height` pixels (320 by 480 is scale 1).
    explicit DecorateFixture(double width = 320, double height = 480);
    void SetUp() override;

    // Walks into lodge room 0 with the profile as it stands and waits until the room has settled.
    void enterLodge(const std::vector<bunyard::FurniInventoryEntry>& inventory = {},
                    const std::vector<bunyard::RoomPlacementEntry>& layout = {});
    // Builds lodge room `index` in place of the current one (the HUD takes it as its room).
    bunyard::LodgeRoom& buildRoom(double index);

    bunyard::LodgeHUD& hud();
    bunyard::LodgeRoom& room();

    // Stage pixels of a point given in `space`'s own design units.
    platform::Point toStage(const platform::DisplayObject& space, platform::Point local) const;
    // The centre of cell (c, r) of the room's furniture grid, in stage pixels.
    platform::Point cellCentre(double c, double r);
    // A stage point where a press lands on `node` (or inside it), searched on a grid of pixels.
    std::optional<platform::Point> pointOn(const platform::DisplayObject& node);
    // Presses and releases on `node`, then steps one frame; fails when it cannot be pressed.
    void tapOn(const platform::DisplayObject& node);
    // The top-left button (settings or cancel).
    platform::DisplayObject& menuButton();
    // Opens decorate mode with the decorate button and lets the bars slide in.
    void openDecorate();
    void closeDecorate() { tapOn(menuButton()); }
    // A drag through the stage: press at `from`, `frames` even moves (a frame each) to `to`,
    // release there, then one frame.
    void dragThrough(platform::Point from, platform::Point to, int frames = 6);

    // The pieces standing in the room as (sku, column, row), sorted.
    std::vector<std::tuple<std::string, double, double>> shownPieces();
    // The profile's placements of lodge room `index`, sorted the same way.
    std::vector<std::tuple<std::string, double, double>> storedPieces(double index);
    size_t flushes();
    // The library sounds started since the first `from` ones.
    std::vector<std::string> soundsSince(size_t from) const;

    double scale() const;
};
