#pragma once
// A headless fixture that starts the whole game through the entry object, with the shipped level
// file, tile sheets and art library (in place of the shell fixture's small library), and runs it
// until the play screen stands in its first yard.
//
// Helpers rebuild the yard in place under a changed profile, read the yard's collision grid,
// swipe with the pointer and step until something holds.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bunyard/core/GameModule.h"
#include "bunyard/core/ShellTest.h"
#include "platform/Value.h"

namespace bunyard {
class GameScreen;
class StartingHUD;
class StartingScreen;
class Slider;
class UserData;
}  // namespace bunyard

class YardFixture : public ShellTest {
protected:
    YardFixture();

    // Starts the game and steps until the first yard has settled and its uncovering wipe has
    // gone; fails the test when that does not happen.
    bunyard::GameModule& startToYard();
    // Steps one frame at a time until `done` holds, at most `maxFrames`; gives whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

    bunyard::GameModule& game() { return *entry->gameModule; }
    bunyard::GameScreen& screen();
    bunyard::StartingScreen* yard();
    bunyard::StartingHUD* yardHUD();
    bunyard::Slider& slider();
    bunyard::UserData& user();

    // A new yard in place of the current one, built from the profile as it stands, with the
    // slider on its start tile and settled.
    bunyard::StartingScreen& rebuildYard(bool init, bool fromLodge = false);
    // The code of the yard's tile (column, row).
    int tileAt(int x, int y);
    // A point of the stage where a press reaches the play layer.
    platform::Point playPoint();
    // The stage point nearest the middle of `node`'s drawn area where a press lands on the node
    // or one of its children; none when nothing of it takes the press there.
    std::optional<platform::Point> pointOn(const platform::DisplayObject* node);
    // A press and a release on `node` through the stage, a frame after each, as a finger taps
    // it; gives whether a point of it took the press.
    bool tapOn(const platform::DisplayObject* node);
    // A swipe with the pointer from a point of the play layer, (dx, dy) in stage pixels.
    void swipe(double dx, double dy);
    // Starts a slide directly and steps until the slider stops or leaves the yard; gives whether
    // it started.
    bool slide(int dx, int dy);
    // The slider's tile.
    std::pair<int, int> sliderTile();
    // The profile as last written to disk, and one of its numbers (-1 when missing).
    platform::ValueMap savedProfile();
    static double number(const platform::ValueMap& map, const std::string& key);
    // The furniture pieces in the inventory, all kinds together.
    double inventoryPieces();
};
