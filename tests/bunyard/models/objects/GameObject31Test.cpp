// The treasure chest: its two walled tiles, opening on the first stop of any mover against
// either tile, the prize by the draw, the save that follows, and its clip.

#include "bunyard/data/UserData.h"
#include "bunyard/models/effects/Effect_PrizeFurni.h"
#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/objects/GameObject31.h"

namespace bunyard::test {
namespace {

// A chest whose prize draw the test sets.
class DrawnChest : public GameObject31 {
public:
    using GameObject31::GameObject31;
    // Static because the room creates the chest itself, leaving a test no instance to configure
    // beforehand. It is shared by all chests, so SetUp() puts it back to 0.5 for each test.
    static inline double draw = 0.5;

protected:
    double drawPrize() const override { return draw; }
};

// Each test starts with a closed chest in a played room. Both pointers are borrowed from that
// room, and makeChest() replaces them together, so a test that wants another unopened chest calls
// it again.
class GameObject31Test : public PieceTest {
protected:
    Room* room = nullptr;
    GameObject31* chest = nullptr;

    void SetUp() override {
        PieceTest::SetUp();
        // Must come before makeChest(): the room creates its objects by registered name, so a room
        // built earlier would hold a chest with the real draw.
        registerFake<DrawnChest, true>("GameObject31");
        DrawnChest::draw = 0.5;
        makeChest();
    }
    // A new room with a closed chest on (4, 5) and (5, 5).
    void makeChest() {
        RoomSpec spec;
        spec.rows = walledRows();
        spec.objects = "31,4,5,0,1";
        room = &playRoom(spec);
        chest = dynamic_cast<GameObject31*>(room->objects[0].get());
        ASSERT_NE(chest, nullptr);
    }
    // Counts the writes so far. Tests compare it before and after a hit to tell whether that hit
    // saved.
    size_t flushes() { return storage().flushes().size(); }
};

TEST_F(GameObject31Test, BothTilesAreWallsOnceTheRoomStarts) {
    EXPECT_EQ(room->levelData->getTile(4, 5), LevelData::addedCollisionTile);
    EXPECT_EQ(room->levelData->getTile(5, 5), LevelData::addedCollisionTile);
    EXPECT_EQ(chest->clip->x(), game->dataManager->alignOffsetX + 4 * 36);
    // The clip stands at the lower left corner of the left tile: the bottom edge of row 5 is (5 +
    // 1) * 36 = 216.
    EXPECT_EQ(chest->clip->y(), game->dataManager->alignOffsetY + 6 * 36);
    // The row weighs 1000 and the column 1, giving 5004, so a chest sorts by its row first.
    EXPECT_EQ(chest->getDepthPos(), 4 + 5 * 1000);
}

TEST_F(GameObject31Test, TheDrawDecidesBetweenCoinsAndFurniture) {
    struct Case {
        double draw;
        bool furniture;
    };
    // 0.3 itself still pays coins and 0.31 is already furniture, so the limit belongs to the
    // coins.
    for (const Case& c : {Case{0.3, false}, Case{0.0, false}, Case{0.31, true}, Case{0.99, true}}) {
        makeChest();
        DrawnChest::draw = c.draw;
        // A copy, not a reference, as it is compared with the live inventory after the prize is
        // paid.
        const auto inventory = user().furniInventory;
        const double coins = user().todayCoins, score = user().todayScore;
        const size_t saves = flushes();
        clearSounds();
        room->notifyHittingTile(4, 5, 1, 0, true);
        EXPECT_TRUE(chest->isOpen);
        EXPECT_EQ(timesPlayed("openchest.wav"), 1);
        ASSERT_EQ(effectsOf(*room, "Starburst").size(), 1u);
        EXPECT_EQ(effectsOf(*room, "Starburst")[0]->x, chest->x + 18);
        EXPECT_EQ(effectsOf(*room, "Starburst")[0]->y, chest->y - 24);
        EXPECT_EQ(*effectsOf(*room, "Starburst")[0]->extraParams, std::vector<double>{8});
        const char* prizeKey = c.furniture ? "PrizeFurni" : "PrizeCoins";
        ASSERT_EQ(effectsOf(*room, prizeKey).size(), 1u) << c.draw;
        const Effect& prize = *effectsOf(*room, prizeKey)[0];
        EXPECT_EQ(prize.x, chest->x + 18);
        EXPECT_EQ(prize.y, chest->y - 58);
        if (c.furniture) {
            // Checked fatally, because back() below needs an entry and must be the newly gained
            // one.
            ASSERT_EQ(user().furniInventory.size(), inventory.size() + 1) << c.draw;
            const FurniInventoryEntry& gained = user().furniInventory.back();
            EXPECT_EQ(gained.inInventory, 1);
            EXPECT_EQ(gained.placed, 0);
            EXPECT_EQ(dynamic_cast<const Effect_PrizeFurni&>(prize).furniSKU, gained.sku);
            EXPECT_EQ(user().todayCoins, coins);
        } else {
            EXPECT_EQ(user().furniInventory, inventory);
            // The ten coins go to today's coins, while the score stays as it was for either prize.
            EXPECT_EQ(user().todayCoins, coins + 10);
        }
        EXPECT_EQ(user().todayScore, score);
        // Exactly one save for either prize, so coins cause a write as well.
        EXPECT_EQ(flushes(), saves + 1);
    }
}

TEST_F(GameObject31Test, APieceAlreadyOwnedGetsOneMore) {
    DrawnChest::draw = 0.9;
    // The catalogue's draw comes after the chest's own; owning every piece makes it one owned.
    for (const auto& row : game->furniData->furni) user().earnFurniture(row.sku, 2);
    const size_t entries = user().furniInventory.size();
    room->notifyHittingTile(5, 5, -1, 0, true);
    ASSERT_EQ(user().furniInventory.size(), entries);
    // The test does not fix which piece is drawn, so it adds up all amounts: with 5 kinds owned
    // twice, the total must go from 10 to 11.
    double total = 0;
    for (const auto& e : user().furniInventory) total += e.inInventory;
    EXPECT_EQ(total, 2 * static_cast<double>(entries) + 1);
}

TEST_F(GameObject31Test, EitherTileOpensItAndOnlyTheFirstHitPays) {
    struct Case {
        double x, y;
        bool opens;
    };
    // The first two hits are on the chest's own tiles; the rest are neighbours to the right, left,
    // above and below, which must leave it shut.
    for (const Case& c : {Case{5, 5, true}, Case{4, 5, true}, Case{6, 5, false}, Case{3, 5, false}, Case{4, 4, false},
                          Case{5, 6, false}}) {
        // A chest stays open once hit, so every case needs a new one.
        makeChest();
        room->notifyHittingTile(c.x, c.y, 0, 1, false);
        EXPECT_EQ(chest->isOpen, c.opens) << c.x << "," << c.y;
    }
    // The last case missed, so its chest is still shut and serves for the double hit that follows.
    ASSERT_FALSE(chest->isOpen);
    room->notifyHittingTile(4, 5, 1, 0, true);
    clearSounds();
    const double coins = user().todayCoins;
    const size_t saves = flushes();
    room->notifyHittingTile(4, 5, 1, 0, true);
    EXPECT_EQ(timesPlayed("openchest.wav"), 0);
    EXPECT_EQ(user().todayCoins, coins);
    EXPECT_EQ(flushes(), saves);
}

TEST_F(GameObject31Test, TheSlidersStopOpensItAndTheSaveKeepsTheFurnitureButNotTheCoins) {
    DrawnChest::draw = 0.9;
    placeSlider(1, 5);
    ASSERT_TRUE(slider().startSliding(1, 0));
    // The limit of 20 ends the loop even if the slider never stops, and the checks below then
    // report it. From column 1 it should rest on 3, against the wall tile at 4.
    for (int i = 0; i < 20 && slider().isMoving; ++i) step();
    EXPECT_EQ(slider().xtile, 3);
    ASSERT_TRUE(chest->isOpen);
    const std::string sku = user().furniInventory.back().sku;
    // A second UserData loaded from storage shows what was really written, not what the running
    // game holds in memory.
    UserData saved(game.get());
    saved.loadData();
    EXPECT_EQ(saved.getFurniAmount(sku), 1);

    makeChest();  // now a coin chest
    // Setting this after the chest exists still works, because the draw is made on opening.
    DrawnChest::draw = 0.1;
    const double balance = user().totalCoins;
    room->notifyHittingTile(4, 5, 1, 0, true);
    UserData again(game.get());
    again.loadData();
    // The saved total leaves out the ten coins, which so far count only among today's;
    // getCoins(true) on the live user includes them.
    EXPECT_EQ(again.totalCoins, balance);
    EXPECT_EQ(user().getCoins(true), balance + 10);
}

TEST_F(GameObject31Test, TheClipPlaysOnceOpenedAndStaysOnItsLastFrame) {
    roomFrames(*room, 3);
    EXPECT_EQ(chest->clip->currentFrame(), 1);
    room->notifyHittingTile(4, 5, 1, 0, true);
    std::vector<int> frames;
    // The first update after opening already shows frame 2, so frame 6 is reached on the fifth;
    // the remaining two show that the clip neither loops nor runs past its end.
    for (int i = 0; i < CHEST_FRAMES + 1; ++i) {
        chest->updateObject();
        frames.push_back(chest->clip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 6, 6}));
}

TEST_F(GameObject31Test, AMirroredChestCoversTheMirroredPair) {
    RoomSpec spec;
    spec.rows = walledRows();
    spec.objects = "31,2,5,0,1";
    auto mirrored = buildRoom(game.get(), spec, true, false);
    mirrored->startupEnemies();
    // The pair on columns 2 and 3 mirrors to 7 and 6, and the chest is placed by its left tile,
    // hence 6. Mirroring column 2 alone would give 7 and cover columns 7 and 8.
    EXPECT_EQ(mirrored->objects[0]->xtile, 6);
    EXPECT_EQ(mirrored->levelData->getTile(6, 5), LevelData::addedCollisionTile);
    EXPECT_EQ(mirrored->levelData->getTile(7, 5), LevelData::addedCollisionTile);
    mirrored->destroy();
}

}  // namespace
}  // namespace bunyard::test
