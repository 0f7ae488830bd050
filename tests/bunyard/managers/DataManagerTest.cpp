/*
 * Checks the location table and the loading of the level file. Lookups go by each entry's index
 * field, with empty text or a default location when nothing matches. The level file is requested
 * once per manager and arrives on a later step, where it is parsed, timed and reported in the log,
 * or logged as an error.
 */
#include "bunyard/managers/DataManager.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/data/UserData.h"

using bunyard::DataManager;

class DataManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHubWithData();
    }
    DataManager& data() { return *hub->dataManager; }
    // Adds 1 for each request whose path is equal, since a true comparison counts as 1.
    int requestsOf(const std::string& path) {
        int n = 0;
        for (const auto& r : headless().files().requests()) n += r.path == path;
        return n;
    }
};

TEST_F(DataManagerTest, LooksLocationsUpByTheirIndexField) {
    ASSERT_EQ(data().tilesets.size(), 15u);
    const struct {
        double index;
        const char *filename, *title, *track;
    } cases[] = {
        {0, "grassland", "Grassland", "grillrangers_track1"},
        {5, "bluemoonbay", "Blue Moon Bay", "grillrangers_track4"},
        {10, "bbqbog", "BBQ Bog", "grillrangers_track3"},
        {14, "xzone", "The X Zone", "grillrangers_track2"},
        {15, "", "", ""},
        {-1, "", "", ""},
        {2.5, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data().getTilesetFilename(c.index), c.filename) << c.index;
        EXPECT_EQ(data().getTilesetTitle(c.index), c.title) << c.index;
        EXPECT_EQ(data().getTilesetMusicTrack(c.index), c.track) << c.index;
    }
    // The plain lookups give empty text for these indexes, but the current tileset falls back to
    // "grassland", so a bad saved value still names a real location.
    for (double index : {15.0, -1.0}) {
        hub->userData->currentTileset = index;
        EXPECT_EQ(data().getCurrentTileset(), "grassland");
    }
    hub->userData->currentTileset = 12;
    EXPECT_EQ(data().getCurrentTileset(), "fizzofactory");

    // The index field counts, not the position in the list.
    std::reverse(data().tilesets.begin(), data().tilesets.end());
    // Among 15 entries, reversing moves the one at position 5 to position 9, so a lookup by
    // position would give another title.
    EXPECT_EQ(data().getTilesetTitle(5), "Blue Moon Bay");
    EXPECT_EQ(data().getCurrentTileset(), "fizzofactory");
}

TEST_F(DataManagerTest, LoadsTheLevelFileOnce) {
    serveGameFiles();
    data().loadLevelData();
    // The second call comes while the first request is still under way. It only logs, and no
    // second request is made.
    data().loadLevelData();
    EXPECT_EQ(count("Already loaded data?"), 1);
    step(2);
    EXPECT_EQ(requestsOf("data/levels.xml"), 1);
    EXPECT_EQ(count("DATA LOADED!"), 1);
    EXPECT_TRUE(logged("Loaded: 33 ms. 1 Rooms.")) << "one frame slot after the request";
    EXPECT_EQ(data().levelElements().size(), 1u);
    // The loader handle is back at 0 once the file has arrived.
    EXPECT_EQ(data().dataLoader, 0u);
}

TEST_F(DataManagerTest, ALevelFileWithoutRoomsStillReportsItsArrival) {
    files().setFile("data/levels.xml", "<response><levels></levels></response>");
    data().loadLevelData();
    step(1);
    EXPECT_TRUE(logged("Loaded: 33 ms. 0 Rooms."));
    EXPECT_EQ(count("DATA LOADED!"), 1);
}

TEST_F(DataManagerTest, AFileThatFailsOrDoesNotParseIsLoggedAndNotReported) {
    // The tags are left open, so the file arrives but cannot be parsed.
    files().setFile("data/levels.xml", "<response><levels><level>");
    data().loadLevelData();
    step(1);
    EXPECT_TRUE(loggedPart("Level Data Parse Error: "));
    EXPECT_FALSE(logged("DATA LOADED!"));

    // A second manager has made no request yet, so its own load really starts.
    DataManager refused(hub.get());
    files().failLoads("data/levels.xml", {2048, "Error #2048: Security sandbox violation.", true});
    refused.loadLevelData();
    step(1);
    EXPECT_TRUE(logged("Level Data Security Error: 2048: Error #2048: Security sandbox violation."));
    // A failed load still counts as asked for: the call logs the notice and does not try again.
    refused.loadLevelData();
    EXPECT_TRUE(logged("Already loaded data?"));
    EXPECT_FALSE(logged("DATA LOADED!"));
}
