/*
 * Follows the game from the entry object to the first drawn sheets, in good order and with files
 * or the stored profile spoiled. The hub is built at once, then a tick count plays sounds and asks
 * for the level file at 100; the level data leads on to the tile and ground sheets. Tests step to
 * a chosen tick and read the sounds, file requests, log lines or the loading overlay. Whatever a
 * test serves, breaks or stores has to be in place before startGame().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bunyard/core/ShellTest.h"
#include "bunyard/data/UserData.h"
#include "bunyard/screens/SaveWarningPopup.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/LoadingScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "bunyard/utils/AppPromoLoader.h"
#include "platform/FileStorage.h"

using bunyard::GameModule;

class StartUpTest : public ShellTest {
protected:
    int levelFileRequests() {
        int n = 0;
        // The comparison adds one for a match and zero otherwise, so requests for sheets are not
        // counted.
        for (const auto& r : headless().files().requests()) n += r.path == "data/levels.xml";
        return n;
    }
};

TEST_F(StartUpTest, BuildsTheHubInOrder) {
    serveGameFiles();
    GameModule& g = startGame();
    EXPECT_EQ(entry->numChildren(), 1);
    EXPECT_EQ(entry->getChildAt(0), &g);
    // Checked without a single step: these parts must exist as soon as the entry object is on the
    // stage.
    EXPECT_TRUE(g.challengeManager && g.gameData && g.userData && g.skinData && g.furniData && g.soundManager &&
                g.apiHelper && g.dataManager && g.controls);
    ASSERT_TRUE(g.apiHelper->promoLoader);
    EXPECT_EQ(g.apiHelper->promoLoader->gameSKU, "grillrangers_phone");

    // Layers: the play layer, the overlay layer and the border, in that order, none taking presses.
    ASSERT_EQ(g.resizerClip->numChildren(), 3);
    EXPECT_EQ(g.resizerClip->getChildAt(0), g.gameStage.get());
    EXPECT_EQ(g.resizerClip->getChildAt(1), g.gameOverlay.get());
    EXPECT_EQ(g.resizerClip->getChildAt(2), g.borderOverlay.get());
    EXPECT_FALSE(g.resizerClip->mouseEnabled());
    EXPECT_FALSE(g.gameStage->mouseEnabled());
    EXPECT_FALSE(g.gameOverlay->mouseEnabled());

    // The loading overlay is the first child of the overlay layer.
    ASSERT_TRUE(g.loadingScreen);
    EXPECT_EQ(g.gameOverlay->getChildAt(0), g.loadingScreen->clip.get());
    EXPECT_EQ(stage().quality(), platform::Quality::Medium);
    EXPECT_EQ(count("Init Game"), 1);
}

TEST_F(StartUpTest, EachTimedStepHappensOnceAndTheLevelFileComesAtTick100) {
    serveGameFiles();
    GameModule& g = startGame();
    // The steps add up to ticks 20, 21, 30, 99 and 100, so each check sits right before or on a
    // change. The second slide is known only to fall between ticks 31 and 99.
    step(20);
    EXPECT_TRUE(soundsPlayed().empty());
    step(1);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"slider_slide.wav"}));
    step(9);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"slider_slide.wav", "slider_hitwall.wav"}));
    step(69);
    EXPECT_EQ(g.waitTimer, 99);
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"slider_slide.wav", "slider_hitwall.wav", "slider_slide.wav"}));
    EXPECT_EQ(levelFileRequests(), 0);
    step(1);
    EXPECT_EQ(levelFileRequests(), 1);
    step(50);
    EXPECT_EQ(g.waitTimer, 100) << "the count stops once the file is asked for";
    EXPECT_EQ(levelFileRequests(), 1);
    EXPECT_EQ(soundsPlayed().size(), 3u);
}

TEST_F(StartUpTest, LogsTheStartUpInOrderAndDrawsTheProfilesSheets) {
    serveGameFiles();
    GameModule& g = startGame();
    step(110);
    const std::vector<std::string> expected = {"Init Game",     "Delay finished, load level data.",
                                               "DATA LOADED!",  "Tilesheet loaded.",
                                               "Ground loaded.", "Tilesheets are ready.",
                                               "TILESHEETS LOADED!"};
    std::vector<std::string> seen;
    for (const std::string& t : texts()) {
        // Other log lines may come in between, so just the expected ones are kept. One that came
        // twice would make seen longer and fail the comparison as surely as a wrong order.
        if (std::find(expected.begin(), expected.end(), t) != expected.end()) seen.push_back(t);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(g.dataManager->currentTileset, g.dataManager->getCurrentTileset());
    ASSERT_TRUE(g.dataManager->tileSheet && g.dataManager->groundSheet && g.dataManager->exitSheet);
    // 756 is the width of the solid sheet that serveGameFiles() hands out, which shows that the
    // sheet was drawn from that file.
    EXPECT_EQ(g.dataManager->tileSheet->width(), 756);
    // Log lines carry the time code and the count of unpaused ticks.
    bool found = false;
    for (const std::string& line : lines) {
        if (line.find("Delay finished") != std::string::npos) {
            // 100 ticks in 3.333 seconds: the time code runs at thirty ticks a second.
            EXPECT_EQ(line, "[00:03:333]   100   Delay finished, load level data.");
            found = true;
        }
    }
    // Without this flag the loop would pass even if no line matched.
    EXPECT_TRUE(found);
}

TEST_F(StartUpTest, WithTheSoundMutedTheCountGoesOnSilently) {
    serveGameFiles();
    GameModule& g = startGame();
    g.soundManager->muteSound();
    step(100);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(levelFileRequests(), 1);
    // With the sound off the names are not even cached, so muting skips the sound work and leaves
    // the tick count alone.
    EXPECT_TRUE(g.soundManager->cachedSoundNames.empty());
}

TEST_F(StartUpTest, TheCountStandsStillInTheBackground) {
    serveGameFiles();
    GameModule& g = startGame();
    step(10);
    stage().deactivate();
    // None of these 200 steps may count: 10 ticks before and 90 after make the 100 at which the
    // file is asked for.
    step(200);
    EXPECT_EQ(g.waitTimer, 10);
    EXPECT_EQ(levelFileRequests(), 0);
    stage().activate();
    step(90);
    EXPECT_EQ(levelFileRequests(), 1);
}

// Each file the start-up needs, unreadable in turn: the overlay stays, stops its animation and
// names the file; the game does not start.
TEST_F(StartUpTest, AFileTheStartUpCannotReadIsNamedOnTheLoadingOverlay) {
    struct Case {
        const char* name;
        std::string file;
        bool malformed;
    };
    // A data manager without a hub names the tileset used before a profile has chosen one. The
    // game started below has a new profile and asks for the same set, so the spoiled sheet is one
    // it really needs.
    const std::string sheets = "assets/tilesets/tilesheet_" + bunyard::DataManager(nullptr).getCurrentTileset();
    const std::vector<Case> cases = {
        {"level file unreadable", "data/levels.xml", false},
        {"level file malformed", "data/levels.xml", true},
        {"solid sheet", sheets + "_solid.svg", false},
        {"ground sheet", sheets + "_ground.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Served anew on each pass, because the malformed case overwrites the level file and would
        // spoil the sheet cases after it.
        serveGameFiles();
        // Cut off in the middle of a level: the file loads but cannot be parsed, and has to end in
        // the same message as one that cannot be read.
        if (c.malformed) files().setFile(c.file, "<response><levels><level>");
        else files().failLoads(c.file);
        GameModule& g = startGame();
        // Well past tick 100, so the level and sheet loads have had time to fail.
        step(140);
        EXPECT_FALSE(g.gameScreen) << "the game does not start";
        ASSERT_TRUE(g.loadingScreen);
        ASSERT_TRUE(g.loadingScreen->messageField);
        EXPECT_EQ(g.loadingScreen->messageField->text(), "Could not read " + c.file);
        EXPECT_TRUE(g.loadingScreen->messageField->visible());
        EXPECT_EQ(g.loadingScreen->messageField->parent(), g.loadingScreen->clip.get());
        EXPECT_FALSE(g.loadingScreen->clip->isPlaying());
        // The old game leaves the stage before the next pass starts another, and the extra step
        // lets its deferred releases go. Clearing the rules keeps one case's failed load out of
        // the next.
        entry->removeFromParent();
        entry.reset();
        step(1);
        files().clearRules();
    }
}

TEST_F(StartUpTest, AFailedLevelFileLeavesTheLoadingOverlayAndSaysWhy) {
    files().failLoads("data/levels.xml");
    GameModule& g = startGame();
    step(120);
    EXPECT_TRUE(loggedPart("Level Data IO Error: 2032: "));
    EXPECT_FALSE(logged("DATA LOADED!"));
    EXPECT_TRUE(g.loadingScreen);
    // Asking once is enough to block a second request, even though the first one failed.
    g.dataManager->loadLevelData();
    EXPECT_TRUE(logged("Already loaded data?"));
}

namespace {

std::string fileText(const std::string& path) {
    // Read as raw bytes, so that two files can be compared exactly. A file that cannot be opened
    // gives an empty string, which then fails the comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A stored profile nested 100,000 lists deep (a reader that recursed per level overflowed its
// stack on it at every start): it is moved aside, logged, and the game starts with a new one.
TEST_F(StartUpTest, AProfileNestedTooDeepIsMovedAsideAndTheGameStarts) {
    const std::string folder = headless().storageFolder();
    const std::string text = R"({"format": "grillrangers-storage", "version": 1, "data": {"rank": 5, "deep": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}";
    {
        // The inner block closes the stream, so the whole text is on disk before the game reads
        // it.
        std::ofstream out(folder + "/grillrangers.json", std::ios::binary);
        out << text;
    }
    serveGameFiles();
    GameModule& g = startGame();
    step(110);
    EXPECT_TRUE(logged("TILESHEETS LOADED!"));
    EXPECT_TRUE(platformLogHas("moved aside"));
    // The stored text says rank 5; a rank of 1 shows that nothing was taken over from it.
    EXPECT_EQ(g.userData->myRank, 1);
    EXPECT_FALSE(g.userData->wantsSaveWarning());
    EXPECT_EQ(fileText(folder + "/grillrangers.corrupt-1.json"), text);
    platform::ValueMap fresh;
    // The file under the usual name must be readable again and hold the new profile, while the
    // spoiled text lives on byte for byte under the other name.
    ASSERT_TRUE(platform::decodeStorage(fileText(folder + "/grillrangers.json"), fresh));
    EXPECT_EQ(fresh.at("rank"), platform::Value(1));
}

// A second copy of the game on the same folder: it says so, plays on with the profile it read,
// shows the save warning, and the first copy's file stays as that copy wrote it.
TEST_F(StartUpTest, ASecondCopyPlaysOnWithoutSavingOverTheFirst) {
    const std::string folder = headless().storageFolder();
    // Has to stay alive to the end of the test, since it plays the part of the copy that is
    // already running.
    platform::FileStorage firstCopy(folder);
    auto theirs = firstCopy.getLocal("grillrangers", "/");
    {
        // The profile has no hub, so its storage object is set by hand before loading and saving.
        bunyard::UserData profile(nullptr);
        profile.so = theirs;
        profile.loadData();
        profile.totalCoins = 77;
        profile.saveData();
    }
    // Taken before the second copy starts, so that a write at any point of its start-up would show
    // in the last check.
    const std::string before = fileText(folder + "/grillrangers.json");

    serveGameFiles();
    GameModule& g = startGame();
    step(110);
    EXPECT_TRUE(logged("TILESHEETS LOADED!"));
    EXPECT_TRUE(platformLogHas("another copy of the game is running"));
    EXPECT_EQ(g.userData->totalCoins, 77);
    EXPECT_TRUE(g.userData->wantsSaveWarning());
    EXPECT_NE(g.saveWarningPopup, nullptr);
    // A value that differs from the stored 77, so a save that got through would change the file.
    g.userData->totalCoins = 1;
    g.userData->saveData();
    EXPECT_TRUE(loggedPart("another copy of the game is using the storage folder"));
    EXPECT_EQ(fileText(folder + "/grillrangers.json"), before);
}
