// A live room: building its pieces by row, ids and entrance gates, the badge item, removal, the
// slide in and out, the countdown, the queued sounds, the shake, the hurt window, the order of
// notices, self-removal during a pass, and the exit.

#include <cmath>
#include <set>

#include "bunyard/data/Challenge.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/PlayFixture.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/LevelRenderer.h"

namespace bunyard::test {
namespace {

// An object that records what it is made with and what it is told.
class ProbeObject : public GameObject {
public:
    using GameObject::GameObject;
    // Shared by every probe, because the registry makes the pieces and a test has no chance to
    // hand each one its log. While it is null, note() does nothing.
    static inline std::vector<std::string>* journal = nullptr;
    void defineVars() override { clipName = "piece_box"; }
    void startInRoom() override { note("start"); }
    void somethingHitTile(double, double, double, double, bool) override { note("hit"); }
    void updateObject() override { note("update"); }
    void startMove() override { note("move"); }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back("object " + platform::numToString(id) + " " + what);
    }
};

// Calls the base update before writing its own note, so the `updates` count that FakeEnemy keeps,
// and that the hurt window test reads, goes on working.
class ProbeEnemy : public FakeEnemy {
public:
    using FakeEnemy::FakeEnemy;
    static inline std::vector<std::string>* journal = nullptr;
    void startInRoom() override { note("start"); }
    void somethingHitTile(double, double, double, double, bool) override { note("hit"); }
    void updateEnemy() override {
        FakeEnemy::updateEnemy();
        note("update");
    }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back("enemy " + platform::numToString(id) + " " + what);
    }
};

// The item a badge puts into a room, told apart by its type.
class BadgeItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    // The type is set after the base has run, so 99 stands whatever the base chose. Tests count
    // badge items by this number.
    void defineVars() override {
        FakeItem::defineVars();
        type = 99;
    }
};

// Builds rooms whose pieces are probes and fakes, so a test sees what the room tells them without
// real piece behaviour getting in the way. The probes write to `journal` through static pointers
// that are set for the length of one test.
class RoomTest : public PlayTest {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        PlayTest::SetUp();
        boot();
        ProbeObject::journal = &journal;
        ProbeEnemy::journal = &journal;
        for (const std::string& name : PieceRegistry::classNames()) {
            // rfind with position 0 can match at the start of the name alone, so this is a prefix
            // test. Every GameObject kind becomes a probe, and with them the entrance gates that a
            // room adds by itself.
            if (name.rfind("GameObject", 0) == 0) registerFake<ProbeObject, true>(name);
        }
        registerFake<ProbeEnemy, true>("Enemy1");
        registerFake<FakeItem, false>("GameItem1");
    }
    void TearDown() override {
        // The pointers lead into a member of this fixture, so they are cleared before the base
        // teardown. A piece that outlived the test would otherwise write into a destroyed vector.
        ProbeObject::journal = nullptr;
        ProbeEnemy::journal = nullptr;
        PlayTest::TearDown();
    }

    // A room built (not attached) from the room description; `edit` may change the record first.
    std::unique_ptr<Room> build(const RoomSpec& spec, const std::function<void(LevelData&)>& edit = {}) {
        // The order matters: the record is filled first, then edited, then handed over to the
        // room, and setupRoom() builds the pieces from it. An empty `edit` tests false and is
        // skipped. After the move the record can be reached only through room->levelData.
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(spec.source(), false, false, user().todayRooms);
        if (edit) edit(*record);
        auto room = std::make_unique<Room>(game.get(), std::move(record));
        room->setupRoom();
        return room;
    }

};

TEST_F(RoomTest, RowsAreBuiltByDifficultyAndSpendTheirIdsWhenSkipped) {
    RoomSpec spec;
    // The fifth field is the lowest difficulty for the row. At difficulty 1 the first row (minimum
    // 2) is skipped and the second has type 0, so the third row yields the first piece, with id 3.
    // Its extraParams begin at the fifth field, hence {1, 7}.
    spec.objects = "5,3,3,0,2|0,4,4,0,1|14,5,5,0,1,7";
    user().currentDifficulty = 1;
    auto room = build(spec);
    // One object from the third row, then the two gates of the start (1, 7).
    ASSERT_EQ(room->objects.size(), 3u);
    EXPECT_EQ(room->objects[0]->id, 3);
    EXPECT_EQ(room->objects[0]->screenObjID, 3);
    EXPECT_EQ(*room->objects[0]->extraParams, (std::vector<double>{1, 7}));
    EXPECT_EQ(room->objects[1]->id, 4);
    // The first gate takes the row count, 3, as its screenObjID and so shares it with the piece of
    // the last row; the second gate takes 4. Ids do not repeat this way: they run on as 4 and 5.
    EXPECT_EQ(room->objects[1]->screenObjID, 3);
    EXPECT_EQ(room->objects[2]->id, 5);
    EXPECT_EQ(room->objects[2]->screenObjID, 4);
    EXPECT_EQ(room->objectCounter, 5);

    user().currentDifficulty = 2;
    auto harder = build(spec);
    // At difficulty 2 the first row is built as well: two row pieces and two gates make four, and
    // the first piece now has id 1.
    EXPECT_EQ(harder->objects.size(), 4u);
    EXPECT_EQ(harder->objects[0]->id, 1);
}

TEST_F(RoomTest, EnemyRowsNeedANumericMinimumDifficulty) {
    // Rows as a record could hold them, bypassing the repairs of the level file.
    const double nan = std::nan("");
    user().currentDifficulty = 1;
    auto room = build(RoomSpec{}, [nan](LevelData& ld) {
        // The second row has no fourth field and the third holds NaN, for which every ordered
        // comparison is false, so neither is built. Both still spend an id, which is why the last
        // row's enemy gets id 4 and enemyCounter ends at 4.
        ld.enemyArray = {{1, 3, 3, 1}, {1, 4, 4}, {1, 5, 5, nan}, {1, 6, 6, 1, 2}};
    });
    ASSERT_EQ(room->enemies.size(), 2u);
    EXPECT_EQ(room->enemies[0]->id, 1);
    EXPECT_EQ(*room->enemies[0]->extraParams, (std::vector<double>{1}));
    EXPECT_EQ(room->enemies[1]->id, 4);
    EXPECT_EQ(room->enemies[1]->screenObjID, 4);
    EXPECT_EQ(*room->enemies[1]->extraParams, (std::vector<double>{1, 2}));
    EXPECT_EQ(room->enemyCounter, 4);
}

// One entrance and the gates it must produce. In the table, start types 1 and 2 give gates on a
// side entrance and type 3 gives them at the top or bottom; type 1 on the top row gives none.
struct GateCase {
    const char* name;
    int startType;
    const char* start;
    int wallX, wallY;  // a wall on the inner side, or -1
    // Expected gates: tile, class number, parameters, screenObjID offset from the row count.
    struct Gate {
        double x, y;
        std::vector<double> params;
        double screenObjID;
    };
    // Listed in the order the room builds them, since the test compares by index. An empty list
    // means the entrance gets no gate.
    std::vector<Gate> gates;
};

class GateTest : public RoomTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, GatesFollowTheEntrance) {
    const GateCase& c = GetParam();
    RoomSpec spec;
    // A grid open everywhere replaces the default one, so the wall set below is the sole thing
    // that can suppress a gate. Rows are indexed first: the tile (x, y) is rows[y][x].
    spec.rows = std::vector<std::string>(14, "..........");
    if (c.wallX >= 0) spec.rows[c.wallY][c.wallX] = '#';
    spec.start = c.start;
    spec.startType = c.startType;
    spec.objects = "9,5,5,0,3";  // one row, never built at difficulty 1: n = 1
    auto room = build(spec);
    // Must be an ASSERT, because the loop below indexes the room's objects by the length of the
    // expected list.
    ASSERT_EQ(room->objects.size(), c.gates.size()) << c.name;
    for (size_t i = 0; i < c.gates.size(); ++i) {
        const GameObject& o = *room->objects[i];
        EXPECT_EQ(o.xtile, c.gates[i].x) << c.name;
        EXPECT_EQ(o.ytile, c.gates[i].y) << c.name;
        EXPECT_EQ(*o.extraParams, c.gates[i].params) << c.name;
        EXPECT_EQ(o.screenObjID, c.gates[i].screenObjID) << c.name;
        // The skipped row spent id 1, so the gates count from 2 without a gap. The screenObjID
        // keeps its place instead: with a wall at (7, 4) the gate at (8, 4) is dropped, and the
        // one left has id 2 and still screenObjID 2, not 1.
        EXPECT_EQ(o.id, 2 + static_cast<double>(i)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entrances, GateTest,
    ::testing::Values(
        GateCase{"left side, open", 2, "1,7", -1, -1, {{1, 7, {0, 1}, 1}, {2, 7, {1}, 2}}},
        GateCase{"left side, wall inside", 2, "1,7", 2, 7, {{1, 7, {0, 1}, 1}}},
        GateCase{"right side, open", 1, "8,4", -1, -1, {{8, 4, {1, 1}, 1}, {9, 4, {0}, 2}}},
        GateCase{"right side, wall inside", 2, "8,4", 7, 4, {{9, 4, {0}, 2}}},
        GateCase{"top, open", 3, "4,1", -1, -1, {{4, 1, {1, 1, 0}, 1}, {4, 0, {0}, 2}}},
        GateCase{"bottom, open", 3, "4,12", -1, -1, {{4, 12, {0, 1}, 1}, {4, 11, {1}, 2}}},
        GateCase{"bottom, wall inside", 3, "4,12", 4, 11, {{4, 12, {0, 1}, 1}}},
        GateCase{"top row with a side type", 1, "5,1", -1, -1, {}}));

TEST_F(RoomTest, TheBadgeItemReplacesOneRowInEveryThirdRoom) {
    // An item badge active: find one among the badges.
    double itemBadge = -1;
    // The search leaves -1 when no badge is of the item kind, and the ASSERT below then stops the
    // test before that value is used as an index.
    for (double i = 0; i < game->challengeManager->getNumberOfBadges(); ++i) {
        if (game->challengeManager->getBadgeType(i) == Challenge::ITEM) {
            itemBadge = i;
            break;
        }
    }
    ASSERT_GE(itemBadge, 0);
    const double badgeType = game->challengeManager->getBadgeItemType(itemBadge);
    registerFake<BadgeItem, false>("GameItem" + platform::numToString(badgeType));
    user().activeBadge = itemBadge;

    RoomSpec spec;
    spec.items = "1,3,3|1,4,4|0,5,5";
    // Sets todayRooms before building, because build() passes it to populateData(). Returns how
    // many badge items the room holds and how many items in all.
    auto kinds = [&](double todayRooms) {
        user().todayRooms = todayRooms;
        auto room = build(spec);
        int badgeItems = 0;
        for (const auto& item : room->items) badgeItems += item->type == 99;
        return std::make_pair(badgeItems, room->items.size());
    };
    // Several seeds let the random choice fall on different rows, and each must give exactly one
    // badge item. Taking a type-1 row leaves two items in all; taking the type-0 row adds a third.
    for (int seed = 1; seed <= 12; ++seed) {
        platform().random().seed(static_cast<uint64_t>(seed));
        auto [badgeItems, count] = kinds(4);
        EXPECT_EQ(badgeItems, 1) << "seed " << seed;
        // The type-0 row makes a piece only when it took the badge item.
        EXPECT_TRUE(count == 2 || count == 3);
    }
    // The neighbours of 4 on both sides get no badge item, so just the two type-1 rows make
    // pieces.
    for (double rooms : {3.0, 5.0}) {
        auto [badgeItems, count] = kinds(rooms);
        EXPECT_EQ(badgeItems, 0);
        EXPECT_EQ(count, 2u);
    }
    // With no badge active, the same room count that gave a badge item above gives none.
    user().activeBadge = -1;
    EXPECT_EQ(kinds(4).first, 0);
}

TEST_F(RoomTest, TheBadgeItemPassesOverObjectTiles) {
    double itemBadge = -1;
    for (double i = 0; i < game->challengeManager->getNumberOfBadges(); ++i)
        if (game->challengeManager->getBadgeType(i) == Challenge::ITEM) itemBadge = i;
    ASSERT_GE(itemBadge, 0);
    registerFake<BadgeItem, false>("GameItem" + platform::numToString(game->challengeManager->getBadgeItemType(itemBadge)));
    user().activeBadge = itemBadge;
    // One is a badge room by the same count of three as 4 in the test above, so an empty room here
    // comes from the gate's tile and not from the room number.
    user().todayRooms = 1;
    RoomSpec spec;
    // The only row stands on the gate at (1, 7): no badge item in this room.
    spec.items = "0,1,7";
    auto room = build(spec);
    EXPECT_TRUE(room->items.empty());
}

TEST_F(RoomTest, RemovingKeepsTheOrderAndIdsAreNeverGivenTwice) {
    RoomSpec spec;
    spec.items = "1,3,3|1,4,4|1,5,5";
    auto room = build(spec);
    // No item has id 9, so the call must leave the list alone.
    room->removeItem(9);
    EXPECT_EQ(room->items.size(), 3u);
    room->removeItem(2);
    ASSERT_EQ(room->items.size(), 2u);
    EXPECT_EQ(room->items[0]->id, 1);
    EXPECT_EQ(room->items[1]->id, 3);
    room->addItem(6, 6, 1);
    // The new item gets 4, not the freed 2: ids come from a counter and not from the list's
    // length, so a stale id cannot come to mean another piece.
    EXPECT_EQ(room->items.back()->id, 4);
    // With the slot kept, an empty entry stands in its place and every pass skips it.
    room->removeItem(1, true);
    ASSERT_EQ(room->items.size(), 3u);
    EXPECT_EQ(room->items[0], nullptr);
    room->depthSort();
    // The room was not attached, so the flag is cleared by hand to take updateRoom() past the
    // slide and into its passes over the pieces, where the empty slot must be skipped.
    room->isTransitioning = false;
    room->updateRoom();
    room->removeItem(3);
    // Removing id 3 without keeping its slot takes out one entry. What remains is the empty slot
    // and the item with id 4.
    EXPECT_EQ(room->items.size(), 2u);
}

// A removal by id finds its piece among empty slots at either end and in runs, and in a list
// whose order is not that of its ids; an id that is not there removes nothing.
TEST_F(RoomTest, RemovalByIdFindsThePieceWhereverItStands) {
    RoomSpec spec;
    // Eleven rows, all built, so the ids run from 1 to 11 in list order.
    spec.items = "1,1,1|1,2,1|1,3,1|1,4,1|1,5,1|1,6,1|1,7,1|1,8,1|1,1,2|1,2,2|1,3,2";
    struct Case {
        std::vector<double> emptied;  // removed with their slots kept, first
        bool swapFirstAndLast;        // the list out of the order of its ids
        std::vector<double> removed;  // then removed one by one
    };
    const std::vector<Case> cases = {
        {{}, false, {6, 1, 11, 2, 10, 3, 9, 4, 8, 5, 7}},
        {{1, 2, 3}, false, {4, 11, 7, 5, 6, 10, 9, 8}},
        {{9, 10, 11}, false, {8, 1, 5, 2, 3, 4, 6, 7}},
        {{4, 5, 6, 7}, false, {3, 8, 1, 11, 2, 9, 10}},
        {{2, 6, 10}, true, {11, 1, 5, 7, 3, 9, 4, 8}},
        {{}, true, {1, 11, 6, 2, 10}},
    };
    for (const Case& c : cases) {
        auto room = build(spec);
        ASSERT_EQ(room->items.size(), 11u);
        for (double id : c.emptied) room->removeItem(id, true);
        // Puts id 11 first and id 1 last, so a search that trusts ascending ids would miss them.
        if (c.swapFirstAndLast) std::swap(room->items.front(), room->items.back());
        room->removeItem(99);
        // Ids start at 1, so 0 belongs to nothing; in the other cases the id is of an item whose
        // slot is already empty. Neither call may remove a piece or an empty slot.
        room->removeItem(c.emptied.empty() ? 0 : c.emptied.front());  // gone already
        auto ids = [&] {
            // A multiset keeps duplicates, so an item that appeared twice in the list would show
            // in the comparison.
            std::multiset<double> out;
            for (const auto& item : room->items)
                if (item) out.insert(item->id);
            return out;
        };
        std::multiset<double> left = ids();
        EXPECT_EQ(left.size(), 11u - c.emptied.size());
        for (double id : c.removed) {
            const size_t before = room->items.size();
            room->removeItem(id);
            left.erase(id);
            // One entry goes for each removal and the empty slots stay. In the second case the
            // list shrinks from 11 to 3 slots while the eight remaining items are removed.
            EXPECT_EQ(room->items.size(), before - 1) << "id " << id;
            EXPECT_EQ(ids(), left) << "id " << id;
        }
    }
}

TEST_F(RoomTest, KindsThatCannotBeMadeAreLoggedAndSpendTheirIds) {
    // Kinds without a constructor, whether or not the game builds them.
    game->pieceRegistry.add("GameItem4", nullptr);
    // A null constructor makes the class known but impossible to build. Making such a piece must
    // end in a log line, with the remaining rows still built.
    game->pieceRegistry.add("Enemy7", nullptr);
    RoomSpec spec;
    spec.items = "4,3,3|1,4,4";
    spec.enemies = "7,3,3,1";
    auto room = build(spec);
    EXPECT_TRUE(logged("Error with adding item: 4 ... the piece class GameItem4 is not built yet"));
    EXPECT_TRUE(logged("Error with adding enemy: 7"));
    ASSERT_EQ(room->items.size(), 1u);
    // The failed first row spent id 1, just as a skipped row does.
    EXPECT_EQ(room->items[0]->id, 2);
    room->addEffect(10, 10, "Nonsense");
    EXPECT_TRUE(logged("Error with adding effect: Nonsense ... there is no piece class Effect_Nonsense"));
    // The counter moves although no effect was made, so the next effect would get id 2.
    EXPECT_EQ(room->effectCounter, 1);
    EXPECT_FALSE(game->pieceRegistry.has("Effect_Nonsense"));
    // GameObject32 is not a name the registry knows, and add() does not take it in, even with a
    // working constructor.
    game->pieceRegistry.add("GameObject32", PieceRegistry::make<ProbeObject, true>);
    EXPECT_FALSE(game->pieceRegistry.has("GameObject32"));
}

TEST_F(RoomTest, EffectsDrawAboveTheForegroundAndPiecesBetween) {
    registerFake<FakeEffect, false>("Effect_Impact");
    RoomSpec spec;
    spec.items = "1,3,3";
    auto room = build(spec);
    room->addEffect(50, 60, "Impact");
    platform::Clip& clip = *room->clip;
    const int holder = clip.getChildIndex(room->holder.get());
    // Children draw in index order, so the last index is the top. From the bottom up the order is
    // background, holder, foreground, effects, with the pieces' clips inside the holder.
    EXPECT_EQ(clip.getChildIndex(room->effects[0]->clip.get()), clip.numChildren() - 1);
    EXPECT_LT(holder, clip.numChildren() - 1);
    // The index checks for the bitmaps run only when the renderer has made them.
    if (room->renderer->bgBitmap) {
        EXPECT_EQ(clip.getChildIndex(room->renderer->bgBitmap.get()), 0);
        EXPECT_EQ(clip.getChildIndex(room->renderer->fgBitmap.get()), holder + 1);
    }
    EXPECT_TRUE(room->holder->contains(room->items[0]->clip.get()));
    EXPECT_EQ(room->effects[0]->clip->x(), 50 + game->dataManager->alignOffsetX);
}

TEST_F(RoomTest, TheEntranceIsWalledAfterTheRendererCopiedTheGrid) {
    auto room = build(RoomSpec{});
    // The default start is (1, 7), so the tile closed behind the slider is the one at column 0 of
    // the same row.
    EXPECT_EQ(room->levelData->getTile(0, 7), LevelData::addedCollisionTile);
}

// ---- Slides ------------------------------------------------------------------------------------

TEST_F(RoomTest, ASlideInTakesFifteenUpdatesAcrossAndSixteenDown) {
    // The edge is pinned because the list of positions below depends on it.
    game->OFFSCREEN_RIGHT = 340;
    auto room = build(RoomSpec{});
    room->attachRoom(1, 0);
    EXPECT_EQ(room->clip->x(), 340);
    std::vector<double> xs;
    int updates = 0;
    // The bound of 40 turns a slide that does not end into a failed count instead of a hang. The
    // other loops here are bounded for the same reason.
    while (room->isTransitioning && updates < 40) {
        room->updateRoom();
        xs.push_back(room->clip->x());
        ++updates;
    }
    EXPECT_EQ(updates, 15);
    // Each update leaves two thirds of the distance, rounded: 340 gives 226.67, so 227, and then
    // 151.33, so 151. The last step goes from 1 straight to 0, although two thirds of 1 would
    // round to 1 again and the slide would not end.
    EXPECT_EQ(xs, (std::vector<double>{227, 151, 101, 67, 45, 30, 20, 13, 9, 6, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(room->roomIsReady);
    EXPECT_TRUE(screen().isPlaying);

    game->OFFSCREEN_TOP = -53;
    game->OFFSCREEN_BOTTOM = 534;
    auto below = build(RoomSpec{});
    below->attachRoom(0, 1);
    EXPECT_EQ(below->clip->y(), 534);
    updates = 0;
    while (below->isTransitioning && updates < 40) {
        below->updateRoom();
        ++updates;
    }
    // The same rule from 534 gives 356, 237, 158, 105 and so on to 0, one step more than from 340.
    EXPECT_EQ(updates, 16);
}

TEST_F(RoomTest, ALeavingRoomAsksToBeRemovedAtTheEndOfItsSlide) {
    Room& room = playRoom(RoomSpec{});
    // Moving the pointer hands over ownership but not the object, so `room` still refers to it.
    // The screen lets go of the room during its last update, so `room` must not be used after the
    // loop.
    screen().previousRoom = std::move(screen().currentRoom);
    room.leaveRoom(1, 0);
    EXPECT_FALSE(room.isCurrentRoom);
    EXPECT_EQ(room.targetX, game->OFFSCREEN_LEFT - game->OFFSCREEN_RIGHT);
    int updates = 0;
    while (screen().previousRoom && updates < 40) {
        screen().previousRoom->updateRoom();
        ++updates;
    }
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(screen().previousRoom, nullptr);
    stage().releaseDeferred();
}

TEST_F(RoomTest, ARoomLeftInPlaceGoesOnItsNextUpdate) {
    Room& room = playRoom(RoomSpec{});
    screen().previousRoom = std::move(screen().currentRoom);
    // With no direction there is no distance to slide, so the first update already counts as the
    // end.
    room.leaveRoom(0, 0);
    screen().previousRoom->updateRoom();
    EXPECT_EQ(screen().previousRoom, nullptr);
}

// ---- The countdown -----------------------------------------------------------------------------

TEST_F(RoomTest, TheCountdownRunsOutAfterNineHundredCountedFrames) {
    Room& room = playRoom(RoomSpec{});
    ASSERT_EQ(room.currentTime, 30);
    int frames = 0;
    // Thirty frames make one unit of currentTime, so 30 units take 900 frames. Running out hurts
    // the slider, which sets isDying and ends the loop.
    while (!slider().isDying && frames < 2000) {
        room.updateRoom();
        ++frames;
        if (frames == 300) {
            // A frame while a new location loads, and while paused, counts nothing.
            screen().isWaitingForTileset = true;
            room.updateRoom();
            // The waiting flag is still set here, so this update has both flags on. Neither of the
            // two extra updates is added to `frames`: if the countdown took them in, it would end
            // at 898 instead of 900.
            game->isPaused = true;
            room.updateRoom();
            screen().isWaitingForTileset = false;
            game->isPaused = false;
        }
    }
    EXPECT_EQ(frames, 900);
    EXPECT_EQ(room.currentTime, 0);
    EXPECT_TRUE(logged("TIME'S UP!"));
    // Frames of the hurt window are not counted; the countdown stays at 0.
    for (int i = 0; i < 60; ++i) room.updateRoom();
    EXPECT_EQ(room.currentTime, 0);
    EXPECT_EQ(room.timeLimitCounter, 0);
}

TEST_F(RoomTest, WakingShowsTheHudAndMarksTheRunAsPlaying) {
    user().todayRooms = 2;
    RoomSpec spec;
    spec.timeLimit = 45;
    Room& room = playRoom(spec);
    EXPECT_EQ(room.currentTime, 45);
    EXPECT_TRUE(screen().hud->isShowing);
    EXPECT_TRUE(screen().isPlaying);
}

// ---- Sounds, shake, hurt window ------------------------------------------------------------------

TEST_F(RoomTest, QueuedSoundsPlayOnceAFrameAndAlternate) {
    Room& room = playRoom(RoomSpec{});
    sound().clearCalls();
    // The request is a flag and not a count, so setting it twice in a frame plays one sound.
    room.shouldPlayToggleSound = true;
    room.shouldPlayToggleSound = true;
    room.shouldPlaySpikeSound = true;
    room.updateRoom();
    room.shouldPlayToggleSound = true;
    room.shouldPlaySpinnerSound = true;
    room.updateRoom();
    // Nothing was asked for before this third update, so it must be silent. This shows that each
    // flag is cleared once its sound has played.
    room.updateRoom();
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"pistons_down.wav", "spikes_down.wav", "pistons_up.wav",
                                                         "toggle_blocks.wav"}));
    // A new room starts afresh.
    Room& next = playRoom(RoomSpec{});
    sound().clearCalls();
    next.shouldPlayToggleSound = true;
    next.updateRoom();
    // Which of the two piston sounds comes next is kept by the room, so a new room begins with the
    // "down" sound again.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"pistons_down.wav"}));
}

TEST_F(RoomTest, AShakeOffsetsByAUnitWithAlternatingSignsThenReturns) {
    Room& room = playRoom(RoomSpec{});
    room.shakeCamera(true);
    std::vector<std::pair<double, double>> offsets;
    int updates = 0;
    while (room.isShaking && updates < 40) {
        room.updateRoom();
        offsets.emplace_back(room.clip->x(), room.clip->y());
        ++updates;
    }
    EXPECT_EQ(updates, 12);
    EXPECT_EQ(offsets.back(), std::make_pair(0.0, 0.0));
    // The last offset is left out because it is the return to rest. An axis may also stay at 0 in
    // a step, but when it moves, even steps go to +1 and odd ones to -1.
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        const double sign = i % 2 == 0 ? 1 : -1;
        EXPECT_TRUE(offsets[i].first == 0 || offsets[i].first == sign) << i;
        EXPECT_TRUE(offsets[i].second == 0 || offsets[i].second == sign) << i;
    }
    // A shake asked for every frame never ends and keeps its first rest position.
    room.clip->setPosition(5, 5);
    room.shakeCamera();
    for (int i = 0; i < 30; ++i) {
        room.shakeCamera();
        room.updateRoom();
    }
    EXPECT_TRUE(room.isShaking);
    // Had a repeated request taken the shaken position as its rest position, the room would drift
    // by a unit at a time.
    EXPECT_EQ(room.shakeStartX, 5);
    room.updateRoom();
    room.updateRoom();
    // With the two updates above, eight follow the loop's last one. That is enough to end this
    // shake, which is shorter than the twelve updates of shakeCamera(true).
    for (int i = 0; i < 6; ++i) room.updateRoom();
    EXPECT_FALSE(room.isShaking);
    EXPECT_EQ(room.clip->x(), 5);
}

TEST_F(RoomTest, InsideTheHurtWindowOnlyThePiecesThatHurtMove) {
    RoomSpec spec;
    spec.enemies = "1,3,3,1|1,5,5,1";
    Room& room = playRoom(spec);
    auto* still = static_cast<FakeEnemy*>(room.enemies[0].get());
    auto* hurter = static_cast<FakeEnemy*>(room.enemies[1].get());
    // Marks this enemy as the one that hurt the slider, which is what lets it go on moving while
    // the other stands still.
    hurter->didCauseDeath = true;
    slider().hurtSlider(0, 0);
    for (int i = 0; i < 10; ++i) {
        slider().updateSlider();
        room.updateRoom();
    }
    EXPECT_EQ(still->updates, 0);
    EXPECT_EQ(hurter->updates, 10);
    EXPECT_TRUE(still->playerWasHurt);
    // Fifty frames in all take the slider past the 45 frames of its hurt window, after which the
    // other enemy moves again.
    for (int i = 0; i < 40; ++i) {
        slider().updateSlider();
        room.updateRoom();
    }
    EXPECT_GT(still->updates, 0);
}

TEST_F(RoomTest, NoticesReachEveryObjectBeforeAnyEnemyEachFromTheLast) {
    RoomSpec spec;
    spec.objects = "3,3,3,0,1|3,4,4,0,1";
    spec.enemies = "1,5,5,1|1,6,6,1";
    // Gates would be probes too and would add their own lines to the journal.
    spec.start = "5,1";
    spec.startType = 1;  // no gates
    auto room = build(spec);
    // Clears whatever the pieces noted while the room was built.
    journal.clear();
    room->notifyHittingTile(4, 4, 1, 0, true);
    // Going from the last piece to the first means that one which removes itself while being told
    // does not shift those still to be reached.
    EXPECT_EQ(journal, (std::vector<std::string>{"object 2 hit", "object 1 hit", "enemy 2 hit", "enemy 1 hit"}));
    journal.clear();
    room->startupEnemies();
    EXPECT_EQ(journal, (std::vector<std::string>{"object 2 start", "object 1 start", "enemy 2 start", "enemy 1 start"}));
}

// An effect that, in its update, removes itself and the effect before it.
class GreedyEffect : public Effect {
public:
    using Effect::Effect;
    void defineVars() override { clipName = "piece_box"; }
    void updateEffect() override {
        // The room and the id are copied first because removing itself may end this object's life.
        // After the last call no member may be touched.
        Room* r = room;
        const double me = id;
        r->removeEffect(me - 1);
        r->removeEffect(me);
    }
};

TEST_F(RoomTest, PiecesMayRemoveThemselvesAndOthersDuringAPass) {
    registerFake<FakeEffect, false>("Effect_Impact");
    registerFake<GreedyEffect, false>("Effect_Starburst");
    Room& room = playRoom(RoomSpec{});
    room.addEffect(10, 10, "Impact");
    room.addEffect(10, 10, "Impact");
    room.addEffect(10, 10, "Starburst");
    ASSERT_EQ(room.effects.size(), 3u);
    room.updateRoom();
    // The effects have ids 1, 2 and 3. The third removes 2 and then itself in the middle of the
    // pass, and effect 1 must still get its update.
    EXPECT_EQ(room.effects.size(), 1u);
    // The default effect shows its six frames (the first update showed frame 2) and removes itself
    // in the update after its last.
    for (int i = 0; i < 4; ++i) room.updateRoom();
    // Frame 2 after the first update and four more updates make frame 6. The effect is still in
    // the list here, so its last frame is shown for a whole update.
    EXPECT_EQ(room.effects[0]->clip->currentFrame(), 6);
    EXPECT_EQ(room.effects.size(), 1u);
    room.updateRoom();
    EXPECT_TRUE(room.effects.empty());
    stage().releaseDeferred();
}

TEST_F(RoomTest, DepthSortOrdersTheHolderByKey) {
    RoomSpec spec;
    spec.items = "1,5,5|1,2,9";
    spec.enemies = "1,3,5,1";
    Room& room = playRoom(spec);
    // Puts the slider in the same row as the first item and the enemy, so their order is not
    // settled by the row alone. Outside the hurt window its key here is 4 + 5000 - 1 = 5003.
    placeSlider(4, 5);
    room.depthSort();
    std::vector<double> keys;
    // Finds the owner of each clip, in drawing order, and collects its key.
    for (const auto& child : room.holder->children()) {
        for (const auto& o : room.objects)
            if (o->clip == child) keys.push_back(o->getDepthPos());
        for (const auto& i : room.items)
            if (i->clip == child) keys.push_back(i->getDepthPos());
        for (const auto& e : room.enemies)
            if (e->clip == child) keys.push_back(e->getDepthPos());
        if (child == slider().clip) keys.push_back(slider().getDepthPos());
    }
    // Equal sizes show that every clip in the holder was matched to a piece. Without this check,
    // an unmatched clip would drop out of the order check unnoticed.
    ASSERT_EQ(keys.size(), room.holder->children().size());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// ---- Leaving --------------------------------------------------------------------------------------

TEST_F(RoomTest, AnExitOnNoEdgeLeavesToTheRight) {
    RoomSpec spec;
    // The tile lies inside the grid and touches no edge, so no direction can be read from it.
    spec.exit = "5,7";
    Room& room = playRoom(spec);
    user().todayRooms = 2;
    room.sliderLeftRoom();
    EXPECT_TRUE(logged("NO IDEA HOW TO LEAVE!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(user().todayRooms, 3);
    ASSERT_TRUE(screen().currentRoom);
    EXPECT_NE(screen().currentRoom.get(), &room);
    // The next room waits at the right edge, where attachRoom(1, 0) puts a room, so the rooms move
    // as for an exit on the right.
    EXPECT_EQ(screen().currentRoom->clip->x(), game->OFFSCREEN_RIGHT);
}

TEST_F(RoomTest, ASliderInADestroyedRoomForgetsIt) {
    Room& room = playRoom(RoomSpec{});
    ASSERT_EQ(slider().currentRoom, &room);
    // The slider outlives its rooms, so destroy() must clear its pointer and take its clip out of
    // the room's holder.
    room.destroy();
    EXPECT_EQ(slider().currentRoom, nullptr);
    EXPECT_EQ(slider().clip->parent(), nullptr);
    EXPECT_FALSE(slider().startSliding(1, 0));
    // Has no check of its own: the update must simply get through without a room.
    slider().updateSlider();
}

TEST_F(RoomTest, OnlyASettledCurrentRoomCanBeLeft) {
    Room& room = playRoom(RoomSpec{});
    // The two conditions are broken one at a time, so each must refuse the exit by itself. If
    // either let it through, todayRooms would rise from 0 and the screen would hold another room.
    room.isTransitioning = true;
    room.sliderLeftRoom();
    room.isTransitioning = false;
    room.isCurrentRoom = false;
    room.sliderLeftRoom();
    EXPECT_EQ(user().todayRooms, 0);
    EXPECT_EQ(screen().currentRoom.get(), &room);
}

}  // namespace
}  // namespace bunyard::test
