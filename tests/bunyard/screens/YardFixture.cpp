/*
 * Drives the whole game from a test, one frame at a time. startToYard starts it and waits for the
 * first yard; the other helpers then act on the slider directly or through the stage's pointer,
 * and read the profile from memory or from disk. The accessors look their object up at each call,
 * so a result should not be kept past a change of yard or HUD. screen and slider need a running
 * play screen, while yard and yardHUD give null without one.
 */
#include "bunyard/screens/YardFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/FileStorage.h"

YardFixture::YardFixture() {
    // The shipped art library, in place of the shell fixture's small one.
    useArtLibrary = true;
    options.library = nullptr;
}

// The condition is asked before the first step and once more after the last, so 120 frames mean up
// to 121 checks, and a condition that already holds costs no frame.
bool YardFixture::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(1);
    }
    return done();
}

bunyard::GameModule& YardFixture::startToYard() {
    startGame();
    const bool settled = stepUntil(
        [this] {
            // The play screen and the yard come up some frames after the start, so each pointer is
            // tested before it is followed. The transition has to be gone too, or the wipe would
            // still cover the yard.
            bunyard::GameModule& g = game();
            return g.gameScreen && g.gameScreen->startingScreen && !g.gameScreen->startingScreen->isTransitioning &&
                   !g.gameTransition;
        },
        400);
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that gives a reference.
    EXPECT_TRUE(settled) << "the first yard never settled";
    return game();
}

bunyard::GameScreen& YardFixture::screen() { return *game().gameScreen; }
bunyard::StartingScreen* YardFixture::yard() { return game().gameScreen ? game().gameScreen->startingScreen.get() : nullptr; }
bunyard::StartingHUD* YardFixture::yardHUD() { return game().gameScreen ? game().gameScreen->startingHUD.get() : nullptr; }
bunyard::Slider& YardFixture::slider() { return *game().gameScreen->slider; }
bunyard::UserData& YardFixture::user() { return *game().userData; }

bunyard::StartingScreen& YardFixture::rebuildYard(bool init, bool fromLodge) {
    bunyard::GameScreen& s = screen();
    // The arguments stand in the opposite order to this helper's own. The call replaces the yard,
    // so the pointer is read again after it, and a yard pointer taken earlier by a test is out of
    // date.
    s.setupStartingRoom(fromLodge, init);
    s.startingScreen->attachRoom(0, 0);
    s.startingScreen->attachSlider(s.slider.get(), 1, 0);
    step(1);
    return *s.startingScreen;
}

// The grid is stored by rows: tileAt(4, 7) reads row 7, column 4. Gives -1 without a yard or level
// data; x and y have to lie inside the grid.
int YardFixture::tileAt(int x, int y) {
    bunyard::StartingScreen* y0 = yard();
    if (!y0 || !y0->levelData) return -1;
    return y0->levelData->tileArray[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

platform::Point YardFixture::playPoint() {
    // The play layer takes presses only where it draws something: the point nearest the middle of
    // the stage where it does.
    const double w = stage().stageWidth(), h = stage().stageHeight();
    // The middle of the stage is the answer when no sampled point reaches the play layer.
    platform::Point best{w / 2, h / 2};
    double bestDistance = -1;
    // Samples the centres of 8-pixel cells: 4, 12, 20 and so on.
    for (double y = 4; y < h; y += 8) {
        for (double x = 4; x < w; x += 8) {
            platform::DisplayObject* hit = stage().hitTest({x, y});
            // A point where something outside the game stage takes the press is passed over, even
            // if play content lies beneath.
            if (!hit || !game().gameStage->contains(hit)) continue;
            // Squared distances order the points just as well, without a root.
            const double d = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    }
    return best;
}

std::optional<platform::Point> YardFixture::pointOn(const platform::DisplayObject* node) {
    if (!node) return std::nullopt;
    // Only the part of its drawn area that lies on the stage can be pressed.
    const platform::Rect drawn = node->getBounds(&stage());
    // A node drawn from x = -20 with a width of 60 keeps only the part from 0 to 40.
    const double left = std::max(0.0, drawn.x), top = std::max(0.0, drawn.y);
    const double right = std::min(stage().stageWidth(), drawn.right());
    const double bottom = std::min(stage().stageHeight(), drawn.bottom());
    const platform::Rect b{left, top, right - left, bottom - top};
    // A node wholly off the stage comes out with a negative width or height here, not only zero.
    if (!(b.width > 0 && b.height > 0)) return std::nullopt;
    const platform::Point middle{b.x + b.width / 2, b.y + b.height / 2};
    // Null for a node that holds no children; then only a hit on the node itself counts.
    const platform::DisplayContainer* container = node->asContainer();
    std::optional<platform::Point> best;
    double bestDistance = 0;
    // Up to 16 by 16 samples at cell centres: a width of 320 gives steps of 20, the first at 10.
    // Steps stay at half a pixel or more, so a width of 4 is sampled in 8 columns.
    const double stepX = std::max(0.5, b.width / 16), stepY = std::max(0.5, b.height / 16);
    for (double y = b.y + stepY / 2; y < b.bottom(); y += stepY) {
        for (double x = b.x + stepX / 2; x < b.right(); x += stepX) {
            const platform::DisplayObject* hit = stage().hitTest({x, y});
            if (!hit || !(hit == node || (container && container->contains(hit)))) continue;
            const double d = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
            if (!best || d < bestDistance) {
                best = platform::Point{x, y};
                bestDistance = d;
            }
        }
    }
    return best;
}

// Covered, empty or off-stage nodes give false and nothing is pressed. The frame after the press
// lets the game handle it before the release comes.
bool YardFixture::tapOn(const platform::DisplayObject* node) {
    const std::optional<platform::Point> p = pointOn(node);
    if (!p) return false;
    press(p->x, p->y);
    step(1);
    release(p->x, p->y);
    step(1);
    return true;
}

void YardFixture::swipe(double dx, double dy) {
    // Starts where the play layer takes the press, since another layer may cover the middle of the
    // stage.
    const platform::Point from = playPoint();
    const double cx = from.x, cy = from.y;
    press(cx, cy);
    step(1);
    move(cx + dx, cy + dy);
    step(1);
    release(cx + dx, cy + dy);
    step(1);
}

bool YardFixture::slide(int dx, int dy) {
    bunyard::Slider& s = slider();
    if (!s.startSliding(dx, dy)) return false;
    // The result of the wait is not passed on: true means that the slide started, even if the
    // slider were still moving after 120 frames.
    stepUntil([&s] { return !s.isMoving; }, 120);
    return true;
}

std::pair<int, int> YardFixture::sliderTile() {
    return {static_cast<int>(slider().xtile), static_cast<int>(slider().ytile)};
}

platform::ValueMap YardFixture::savedProfile() {
    // Read directly: a second storage service would find the folder locked.
    std::ifstream in(storage().folder() + "/" +
                         platform::storageFileName(bunyard::UserData::saveSlotName, bunyard::UserData::saveSlotPath),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::ValueMap data;
    // When decoding fails, whatever it left behind is dropped, so number() gives -1 for each key.
    if (!platform::decodeStorage(text.str(), data)) data.clear();
    return data;
}

// A value that is not a number also gives -1, so a stored -1 cannot be told from a missing one.
double YardFixture::number(const platform::ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() && it->second.isNumber() ? it->second.asNumber() : -1;
}

// Sums counts, not kinds: entries of 2 and 3 pieces give 5.
double YardFixture::inventoryPieces() {
    double n = 0;
    for (const auto& entry : user().furniInventory) n += entry.inInventory;
    return n;
}
