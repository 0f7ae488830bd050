#include "bunyard/screens/YardFixture.h"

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
            bunyard::GameModule& g = game();
            return g.gameScreen && g.gameScreen->startingScreen && !g.gameScreen->startingScreen->isTransitioning &&
                   !g.gameTransition;
        },
        400);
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
    s.setupStartingRoom(fromLodge, init);
    s.startingScreen->attachRoom(0, 0);
    s.startingScreen->attachSlider(s.slider.get(), 1, 0);
    step(1);
    return *s.startingScreen;
}

int YardFixture::tileAt(int x, int y) {
    bunyard::StartingScreen* y0 = yard();
    if (!y0 || !y0->levelData) return -1;
    return y0->levelData->tileArray[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

platform::Point YardFixture::playPoint() {
    // The play layer takes presses only where it draws something: the point nearest the middle of
    // the stage where it does.
    const double w = stage().stageWidth(), h = stage().stageHeight();
    platform::Point best{w / 2, h / 2};
    double bestDistance = -1;
    for (double y = 4; y < h; y += 8) {
        for (double x = 4; x < w; x += 8) {
            platform::DisplayObject* hit = stage().hitTest({x, y});
            if (!hit || !game().gameStage->contains(hit)) continue;
            const double d = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    }
    return best;
}

void YardFixture::swipe(double dx, double dy) {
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
    if (!platform::decodeStorage(text.str(), data)) data.clear();
    return data;
}

double YardFixture::number(const platform::ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() && it->second.isNumber() ? it->second.asNumber() : -1;
}
