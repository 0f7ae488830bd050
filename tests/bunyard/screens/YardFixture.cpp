#include "bunyard/screens/YardFixture.h"

#include <cctype>
#include <cmath>

#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/Log.h"
#include "tarnwick/api/utils/Tracer.h"

YardFixture::YardFixture() {
    useArtLibrary = false;
    options.library = yardLibrary();
}

std::shared_ptr<platform::ArtLibrary> YardFixture::yardLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>();
        lib->loadFolder(platform::findAssetRoot() + "/assets/library");
        // Only what the shipped library still lacks; loaded second, so shipped art wins.
        const char* fallback = R"({"clips": {
            "gameTransitionMC": {"frames": [{"repeat": 24, "children": [{"shape": [{"rect": [-20, -107, 360, 694], "fill": "#000000"}]}]}]}
        }})";
        if (!lib->hasClip("gameTransitionMC")) lib->loadJson(fallback, "yard-test-fallback");
        return lib;
    }();
    return library;
}

void YardFixture::SetUp() {
    HeadlessTest::SetUp();
    tarnwick::Tracer::reset();
    tarnwick::Tracer::setSink([this](const std::string& line) { lines.push_back(line); });
}

void YardFixture::TearDown() {
    if (entry) entry->removeFromParent();
    entry.reset();
    step(1);  // lets deferred releases go while the platform still exists
    tarnwick::Tracer::reset();
    HeadlessTest::TearDown();
}

bool YardFixture::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(1);
    }
    return done();
}

bunyard::GameModule& YardFixture::startToYard() {
    entry = std::make_shared<Main>();
    stage().addChild(entry);
    const bool settled = stepUntil(
        [this] {
            bunyard::GameModule& g = hub();
            return g.gameScreen && g.gameScreen->startingScreen && !g.gameScreen->startingScreen->isTransitioning &&
                   !g.gameTransition;
        },
        400);
    EXPECT_TRUE(settled) << "the first yard never settled";
    return hub();
}

bunyard::GameScreen& YardFixture::screen() { return *hub().gameScreen; }
bunyard::StartingScreen* YardFixture::yard() { return hub().gameScreen ? hub().gameScreen->startingScreen.get() : nullptr; }
bunyard::StartingHUD* YardFixture::yardHUD() { return hub().gameScreen ? hub().gameScreen->startingHUD.get() : nullptr; }
bunyard::Slider& YardFixture::slider() { return *hub().gameScreen->slider; }
bunyard::UserData& YardFixture::user() { return *hub().userData; }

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
            if (!hit || !hub().gameStage->contains(hit)) continue;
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

std::vector<std::string> YardFixture::texts() const {
    std::vector<std::string> out;
    for (std::string line : lines) {
        if (line.rfind("3:", 0) == 0) line.erase(0, 2);
        if (!line.empty() && line[0] == '[') {
            const auto close = line.find("]   ");
            if (close != std::string::npos) line.erase(0, close + 4);
        }
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        if (digits > 0 && line.compare(digits, 3, "   ") == 0) line.erase(0, digits + 3);
        out.push_back(line);
    }
    return out;
}

bool YardFixture::loggedPart(const std::string& part) const {
    for (const std::string& t : texts()) {
        if (t.find(part) != std::string::npos) return true;
    }
    return false;
}
