/*
 * Builds what the shell tests run on: stand-alone art, served game files, a hub in one of three
 * stages of completeness, and a readable form of the log. A test usually serves files, then makes
 * a hub or starts the game, then steps the clock and asks for log texts. The bare hubs are kept in
 * hub and the full game in entry; TearDown takes both off the stage.
 */
#include "bunyard/core/ShellTest.h"

#include <cctype>

#include "bunyard/data/TilesetDataItem.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"

std::shared_ptr<platform::ArtLibrary> ShellTest::shellLibrary() {
    // Built on the first call and shared by later fixtures in the same process, so a test must not
    // change it.
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>();
        const std::string box = R"({"shape": [{"rect": [0, 0, 320, 64], "fill": "#aa3322"}]})";
        // The wipe's black box spans x -20 to 340 and y -107 to 587, the widest bounds the fitting
        // tests expect, so it covers the largest visible area. WIPE_FRAMES is spliced in to keep
        // the clip length and the constant equal.
        const std::string json = std::string(R"({
          "clips": {
            "gameTransitionMC": {"frames": [{"repeat": )") + std::to_string(WIPE_FRAMES) +
                                 R"(, "children": [{"shape": [{"rect": [-20, -107, 360, 694], "fill": "#000000"}]}]}]},
            "initialLoadingScreenMC": {"frames": [{"children": [{"shape": [{"rect": [0, 0, 320, 480], "fill": "#223344"}]}]}]},
            "saveWarningMC": {"frames": [{"children": [)" + box + R"(]}]},
            "editorMessageMC": {"frames": [{"children": [)" + box +
                                 R"(, {"text": "", "name": "msg_txt", "width": 300, "height": 40}]}]},
            "gameLogoMC": {"frames": [{"children": [{"shape": [{"rect": [0, -60, 252, 60], "fill": "#ffcc00"}]}]}]},
            "border_overlay": {"frames": [{}]},
            "exit_sheet": {"frames": [{"children": [{"shape": [{"rect": [0, 0, 288, 36], "fill": "#666666"}]}]}]}
          },
          "sounds": {"slider_slide.wav": "slide.wav", "slider_hitwall.wav": "hitwall.wav",
                     "slider_boing.wav": "boing.wav", "earnpoints.wav": "earnpoints.wav"}
        })";
        lib->loadJson(json, "shell-test");
        return lib;
    }();
    return library;
}

bunyard::GameModule& ShellTest::bareHub() {
    hub = std::make_shared<bunyard::GameModule>();
    stage().addChild(hub);
    hub->resizerClip = std::make_shared<platform::DisplayContainer>();
    hub->addChild(hub->resizerClip);
    hub->gameStage = std::make_shared<platform::DisplayContainer>();
    hub->gameOverlay = std::make_shared<platform::DisplayContainer>();
    // The order sets the drawing order: the overlay layer is added second and so lies above the
    // play layer.
    hub->resizerClip->addChild(hub->gameStage);
    hub->resizerClip->addChild(hub->gameOverlay);
    hub->controls = std::make_unique<bunyard::GameControls>(hub.get());
    hub->controls->setupGameCycle();
    return *hub;
}

bunyard::GameModule& ShellTest::bareHubWithData() {
    bareHub();
    hub->userData = std::make_unique<bunyard::UserData>(hub.get());
    hub->dataManager = std::make_unique<bunyard::DataManager>(hub.get());
    return *hub;
}

// Putting the entry object on the stage runs the start-up at once, so gameModule is already there
// to return. The fixture's own hub stays null here; tests must use the returned reference.
bunyard::GameModule& ShellTest::startGame() {
    entry = std::make_shared<Main>();
    stage().addChild(entry);
    return *entry->gameModule;
}

std::string ShellTest::svg(double width, double height) {
    const std::string w = std::to_string(static_cast<int>(width));
    const std::string h = std::to_string(static_cast<int>(height));
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\"><rect width=\"" + w +
           "\" height=\"" + h + "\" fill=\"#3a7d44\"/></svg>";
}

std::string ShellTest::minimalLevels() {
    return "<response><success>1</success><levels>"
           "<level><roomID>1</roomID><tileArray></tileArray><itemArray></itemArray><enemyArray></enemyArray>"
           "<objectArray></objectArray><startPoint>1,7</startPoint><exitPoint>8,7</exitPoint><startType>2</startType>"
           "<exitType>2</exitType><timeLimit>30</timeLimit><baseDiff>1</baseDiff><special>0</special></level>"
           "</levels></response>";
}

void ShellTest::serveGameFiles(const std::string& levelsXml) {
    files().setFile("data/levels.xml", levelsXml);
    // Made without a hub, just to read the list of tilesets, so that each row gets its two sheets
    // under the names the game asks for.
    bunyard::DataManager catalogue(nullptr);
    for (const bunyard::TilesetDataItem& row : catalogue.tilesets) {
        files().setFile("assets/tilesets/tilesheet_" + row.filename + "_solid.svg", svg(756, 144));
        files().setFile("assets/tilesets/tilesheet_" + row.filename + "_ground.svg", svg(180, 240));
    }
}

std::vector<std::string> ShellTest::texts() const {
    std::vector<std::string> out;
    // Works on a copy of each line, so the captured log keeps its prefixes. "[00:03:333]   100
    // Delay finished, load level data." first loses the bracket and three spaces, then "100" and
    // three spaces. The steps depend on this order, since each looks at the start of what is left.
    for (std::string line : lines) {
        if (line.rfind("3:", 0) == 0) line.erase(0, 2);
        if (!line.empty() && line[0] == '[') {
            const auto close = line.find("]   ");
            if (close != std::string::npos) line.erase(0, close + 4);
        }
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        // The number goes only when three spaces follow it, so a message that itself begins with a
        // digit, such as "12 coins", stays whole.
        if (digits > 0 && line.compare(digits, 3, "   ") == 0) line.erase(0, digits + 3);
        out.push_back(line);
    }
    return out;
}

int ShellTest::count(const std::string& text) const {
    const std::vector<std::string> all = texts();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
}

// For messages with a changing tail; it searches the stripped texts, so a time code cannot match
// by accident.
bool ShellTest::loggedPart(const std::string& part) const {
    for (const std::string& t : texts()) {
        if (t.find(part) != std::string::npos) return true;
    }
    return false;
}
