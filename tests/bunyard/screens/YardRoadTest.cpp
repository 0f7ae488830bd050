#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bunyard/data/GameData.h"
#include "bunyard/data/LevelChecker.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/FileStorage.h"
#include "platform/Format.h"
#include "platform/Value.h"
#include "platform/Xml.h"

// The main road, played headless through the pointer from start-up: the first yard, a swipe out
// into a run, rooms played by the way the level checker finds out of each, a death when the time
// runs out, the wipe back to a new yard, the tally, and the profile as saved.
class YardRoadTest : public YardFixture {
protected:
    YardRoadTest() { options.seed = 20261227; }

    // Swipes the slider one way with the pointer: from a point of the play layer, over 40 pixels.
    void swipeTowards(int dx, int dy) { swipe(dx * 40.0, dy * 40.0); }

    bool roomSettled() {
        bunyard::GameScreen& s = screen();
        return s.currentRoom && !s.currentRoom->isTransitioning && s.isPlaying && !s.isWaitingForTileset;
    }

    // The shipped room of that number, as the file writes it.
    static bunyard::LevelSource shippedRoom(double id) {
        std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        platform::XmlDocument doc;
        EXPECT_TRUE(doc.parse(text.str()));
        for (const platform::XmlNode& node : doc.root().child("levels").children("level")) {
            bunyard::LevelSource s = bunyard::LevelSource::fromXml(node);
            if (bunyard::LevelSource::toNumber(s.roomID) == id) return s;
        }
        ADD_FAILURE() << "no room " << id;
        return {};
    }

    // Plays the current room out by the checker's way; false when the slider died on the way.
    bool playRoom() {
        bunyard::Room* room = screen().currentRoom.get();
        const bunyard::RoomCase way = bunyard::LevelChecker::playCase(
            shippedRoom(room->levelData->roomID), static_cast<int>(user().currentDifficulty), room->flipX, room->flipY);
        EXPECT_TRUE(way.solved) << "room " << *screen().currentRoomID;
        for (const bunyard::WayStep& dir : way.way) {
            if (!stepUntil([this] { return screen().canMove() || slider().isDying; }, 300) || slider().isDying) return false;
            step(dir.wait);
            swipeTowards(dir.dirx, dir.diry);
            stepUntil([this, room] { return !slider().isMoving || screen().currentRoom.get() != room; }, 300);
            if (slider().isDying) return false;
        }
        return stepUntil([this, room] { return screen().currentRoom.get() != room && roomSettled(); }, 300);
    }
};

TEST_F(YardRoadTest, ARunFromStartUpToTheYardAfterDeathIsCommittedAndSaved) {
    startToYard();
    ASSERT_TRUE(yard() && yard()->init);
    EXPECT_EQ(number(savedProfile(), "day"), 1) << "a new profile is written at once";

    // Out of the yard to the right: the first room of the run slides in.
    swipeTowards(1, 0);
    ASSERT_TRUE(stepUntil([this] { return roomSettled(); }, 120)) << "the first room settled";
    EXPECT_FALSE(yard()) << "the yard slid out and went";
    stepUntil([this] { return !yardHUD(); }, 60);
    EXPECT_FALSE(yardHUD()) << "the yard HUD went with it";

    std::vector<std::string> rooms{*screen().currentRoomID};
    int played = 0;
    while (played < 3 && playRoom()) {
        ++played;
        rooms.push_back(*screen().currentRoomID);
    }
    // Points and coins as collected pieces hand them to the profile, on top of what the rooms
    // gave: enough for rank 2.
    user().earnPoints(400);
    user().earnMoney(7);
    const double score = user().todayScore;
    const double coins = user().todayCoins;
    const double balance = user().totalCoins;
    EXPECT_GE(played, 1) << "rooms: " << rooms.size();

    // Standing still until the time runs out: the death, the wipe, and a new yard behind it.
    ASSERT_TRUE(stepUntil([this] { return yard() != nullptr; }, 3000)) << "back in a yard";
    bunyard::StartingScreen* y = yard();
    EXPECT_FALSE(y->init);
    EXPECT_FALSE(screen().isPlaying);
    ASSERT_TRUE(yardHUD());
    EXPECT_EQ(user().todayScore, 0) << "committed by the tally";
    EXPECT_EQ(user().totalScore, score);
    EXPECT_EQ(user().highScore, score);
    EXPECT_EQ(user().totalCoins, balance + coins);
    EXPECT_EQ(user().currentDay, 2);
    EXPECT_EQ(user().myRank, 2);
    const std::vector<bunyard::UnlockData> reward = game().gameData->getUnlocksAtRank(2);
    ASSERT_EQ(reward.size(), 1u);
    ASSERT_EQ(reward[0].type, bunyard::UnlockData::UNLOCK_SKIN);
    EXPECT_TRUE(user().ownsSkin(reward[0].value)) << "rank 2's scout was paid";

    // The tally runs, then the slider slides back in from the right edge and stops on (5,7).
    sound().clearCalls();
    // Rank 2's scout is offered in a popup and taken: the slider comes in from the left wearing it.
    ASSERT_TRUE(stepUntil([this] { return yardHUD()->isShowingUnlockPanel; }, 400));
    yardHUD()->clickPopupButton();
    EXPECT_EQ(user().whichSkin, reward[0].value);
    ASSERT_TRUE(stepUntil([this] { return !yardHUD()->isShowingTally; }, 400));
    const std::vector<std::string> sounds = soundsPlayed();
    for (const char* s : {"earnpoints.wav", "star1.wav", "levelup.wav", "grillrangers_musicchange.wav"})
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), s), 1) << s;
    EXPECT_EQ(yardHUD()->displayedRank, 2);
    ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 100));
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
    EXPECT_EQ(tileAt(4, 7), 0) << "the returning block was bumped away";
    EXPECT_EQ(screen().startingScreen.get(), y) << "the yard stayed";

    // On disk: the committed run.
    const platform::ValueMap saved = savedProfile();
    EXPECT_EQ(number(saved, "score"), score);
    EXPECT_EQ(number(saved, "highscore"), score);
    EXPECT_EQ(number(saved, "coins"), balance + coins);
    EXPECT_EQ(number(saved, "day"), 2);
    EXPECT_EQ(number(saved, "rank"), 2);

    // Closed and started again: the same profile comes back.
    entry->removeFromParent();
    entry.reset();
    step(1);
    startToYard();
    EXPECT_EQ(user().totalScore, score);
    EXPECT_EQ(user().currentDay, 2);
    EXPECT_EQ(user().totalCoins, balance + coins);
}
