// The shipped level file with the shipped art: every object row of the kinds built here makes its
// object at its tile, with its own clip from the art library, and the woken rooms run.

#include <fstream>
#include <set>
#include <sstream>

#include "bunyard/models/objects/ObjectsFixture.h"
#include "platform/Xml.h"

namespace bunyard::test {
namespace {

class ShippedRoomsTest : public ObjectsTest {
protected:
    ShippedRoomsTest() {
        options.library = nullptr;
        useArtLibrary = true;
    }
};

TEST_F(ShippedRoomsTest, EveryObjectRowMakesItsObjectWithItsArtAndTheRoomsRun) {
    std::set<double> kinds;
    for (double k = 3; k <= 31; ++k) {
        if (k != 23) kinds.insert(k);  // 23, the cannonball, only a cannon makes
    }
    std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.parse(text.str()));
    user().currentDifficulty = 3;
    std::set<double> seen;
    for (const platform::XmlNode& node : doc.root().child("levels").children("level")) {
        const LevelSource source = LevelSource::fromXml(node);
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(source, false, false, 0);
        const std::vector<ObjectRow> rows = record->objectArray;
        auto room = std::make_unique<Room>(game.get(), std::move(record));
        room->setupRoom();
        for (const ObjectRow& row : rows) {
            if (!kinds.count(row[0])) continue;
            seen.insert(row[0]);
            const GameObject* made = nullptr;
            for (const auto& o : room->objects)
                if (o->type == row[0] && o->xtile == row[1] && o->ytile == row[2]) made = o.get();
            ASSERT_NE(made, nullptr) << "room " << source.roomID << ": kind " << row[0] << " at " << row[1] << ","
                                     << row[2];
            EXPECT_TRUE(artLibrary()->hasClip(made->clipName)) << made->clipName;
        }
        room->startupEnemies();
        for (int i = 0; i < 60; ++i) room->updateRoom();
        room->destroy();
        stage().releaseDeferred();
    }
    EXPECT_FALSE(logged("Error with adding object"));
    EXPECT_FALSE(platformLogHas("unknown clip: object_"));
    // The file uses every kind a row may hold; each one was checked above.
    EXPECT_EQ(seen, kinds);
}

}  // namespace
}  // namespace bunyard::test
