// The cannons: their walls, shot periods, volleys (order and muzzles), turning kinds, frames,
// and the end of firing once the slider is hurt.

#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/objects/GameObject24.h"
#include "bunyard/models/objects/GameObject27.h"

namespace bunyard::test {
namespace {

// Holds plain numbers compared exactly, so an expected ball is written once and holds wherever the
// cannon stands: right is {1, 0, 20, -7}, a muzzle 20 pixels right of the centre and 7 above it,
// since y grows downwards.
struct Ball {
    double dx, dy, ox, oy;  // direction, and muzzle relative to the cannon's centre
    bool operator==(const Ball&) const = default;
};

// GoogleTest finds this through the namespace of Ball and uses it in failure messages, which would
// otherwise show raw bytes.
std::ostream& operator<<(std::ostream& out, const Ball& b) {
    return out << "(" << b.dx << "," << b.dy << " from " << b.ox << "," << b.oy << ")";
}

// Tests build a room with cannonRoom(), then drive it in one of two ways. volley() updates a
// single cannon and nothing else, so its balls stay where they were made, while roomFrames() and
// step() run the room, so balls fly and hit things. The room pointer is borrowed, and each new
// cannonRoom() call sets it again, so references taken from the earlier room must not be kept.
class GameObject24Test : public PieceTest {
protected:
    Room* room = nullptr;

    // Objects are separated by a bar and their fields by commas. In "24,2,9,0,1,1,60,30" a cannon
    // of kind 24 stands on tile (2, 9), and after the next two fields come direction 1, period 60
    // and starting counter 30.
    Room& cannonRoom(const std::string& objects, bool flipX = false) {
        RoomSpec spec;
        spec.rows = walledRows();
        spec.objects = objects;
        if (!flipX) {
            room = &playRoom(spec);
        } else {
            // The mirrored room is put together by hand, because the mirroring is asked for in
            // populateData(), before the room is made from the record.
            auto record = std::make_unique<LevelData>(game.get());
            record->populateData(spec.source(), true, false, 0);
            auto built = std::make_unique<Room>(game.get(), std::move(record));
            built->setupRoom();
            built->attachRoom(0, 0);
            // Read before the move in the next statement, which leaves built empty.
            room = built.get();
            screen().currentRoom = std::move(built);
            // The slider goes in once the screen owns the room, and the loop after it runs the
            // transition out, so that tests start in a settled room.
            room->attachSlider(&slider(), 1, 0);
            while (room->isTransitioning) room->updateRoom();
        }
        return *room;
    }
    // The index follows the order of the objects text. The cast to a reference throws if that
    // object is not a cannon, so a wrong index ends the test instead of reading another kind.
    GameObject24& cannon(size_t i = 0) { return dynamic_cast<GameObject24&>(*room->objects[i]); }
    // The balls made since the list held `from` objects.
    std::vector<Ball> ballsSince(size_t from, const GameObject24& c) const {
        std::vector<Ball> out;
        for (size_t i = from; i < room->objects.size(); ++i) {
            const GameObject& o = *room->objects[i];
            // Only kind 23 is a ball; whatever else joined the list meanwhile is passed over.
            if (o.type != 23) continue;
            const std::vector<double>& p = *o.extraParams;
            // The list holds the direction and then the muzzle in room coordinates, so the centre
            // is taken off: a ball made at x 182 by a cannon centred at 162 gives 20. Adding 0.0
            // turns a negative zero into plain zero, which compares the same but would print as
            // -0.
            out.push_back({p[0] + 0.0, p[1] + 0.0, p[2] - c.x, p[3] - c.y});
        }
        return out;
    }
    // One update of the cannon alone; the balls of its volley, if it fired.
    std::vector<Ball> volley(GameObject24& c) {
        // New objects join at the end of the list, so its length before the update marks where
        // this volley begins.
        const size_t before = room->objects.size();
        c.updateObject();
        return ballsSince(before, c);
    }
};

TEST_F(GameObject24Test, ACannonIsAWallFromItsPlacement) {
    RoomSpec spec;
    spec.rows = walledRows();
    // Rows are indexed by row and then column, while getTile() takes the column first. This puts
    // the mark under the second cannon, on tile (4, 3), which must get the wall kind that
    // remembers the pit.
    spec.rows[3][4] = 'o';
    spec.objects = "24,2,3,0,1,1|26,4,3,0,1,0";
    auto built = buildRoom(game.get(), spec);
    EXPECT_EQ(built->levelData->getTile(2, 3), LevelData::addedCollisionTile);
    EXPECT_EQ(built->levelData->getTile(4, 3), LevelData::addedCollisionOverPitTile);
    built->destroy();
}

TEST_F(GameObject24Test, EachKindFiresItsBallsInOrderFromItsMuzzles) {
    struct Case {
        const char* row;
        std::vector<Ball> balls;
    };
    const Ball right{1, 0, 20, -7}, left{-1, 0, -20, -7}, down{0, 1, 0, 11}, up{0, -1, 0, -34};
    // The seventh field is a period of 1, so a counter starting at 0 is full after one update and
    // every case fires at once. The vectors are compared in order, so right before left matters
    // for kind 25 and the reverse for kind 26.
    for (const Case& c : {Case{"24,4,6,0,1,1,1", {right}}, Case{"24,4,6,0,1,-1,1", {left}}, Case{"24,4,6,0,1,2,1", {down}},
                          Case{"24,4,6,0,1,-2,1", {up}}, Case{"25,4,6,0,1,0,1", {right, left}},
                          Case{"25,4,6,0,1,1,1", {down, up}}, Case{"26,4,6,0,1,0,1", {left, right, down, up}},
                          Case{"27,4,6,0,1,2,1", {down}}, Case{"28,4,6,0,1,0,1", {right, left}}}) {
        cannonRoom(c.row);
        clearSounds();
        EXPECT_EQ(volley(cannon()), c.balls) << c.row;
        // One sound a volley, not one a ball: kind 26 makes four balls here and still plays it
        // once.
        EXPECT_EQ(timesPlayed("shoot_cannon.wav"), 1) << c.row;
        EXPECT_TRUE(room->isShaking) << c.row;
        EXPECT_TRUE(cannon().isShooting) << c.row;
        // Starts at 1 because object 0 is the cannon itself.
        for (size_t i = 1; i < room->objects.size(); ++i) {
            if (room->objects[i]->type != 23) continue;
            EXPECT_EQ(room->objects[i]->screenObjID, 9999);
            // Not moved before the next frame.
            EXPECT_EQ(room->objects[i]->x, (*room->objects[i]->extraParams)[2]);
            EXPECT_EQ(room->objects[i]->y, (*room->objects[i]->extraParams)[3]);
        }
    }
}

// The ninth field is the sense of turning. With 1 the kind 27 cannon goes right, down, left, up,
// and with -1 the other way; left out, it acts as 1. Kind 28 fires in pairs, so it only swaps
// between the level and the upright pair.
TEST_F(GameObject24Test, TheTurningKindsChangeDirectionAfterEachVolley) {
    struct Case {
        const char* row;
        std::vector<std::vector<double>> firstBallDirections;
    };
    for (const Case& c : {Case{"27,4,6,0,1,1,1,0,1", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
                          Case{"27,4,6,0,1,1,1,0,-1", {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}}},
                          Case{"27,4,6,0,1,1,1", {{1, 0}, {0, 1}, {-1, 0}}},
                          Case{"28,4,6,0,1,0,1", {{1, 0}, {0, 1}, {1, 0}}}}) {
        cannonRoom(c.row);
        for (size_t v = 0; v < c.firstBallDirections.size(); ++v) {
            const std::vector<Ball> balls = volley(cannon());
            // Stops here if nothing was fired, since the next line reads the first ball.
            ASSERT_FALSE(balls.empty()) << c.row;
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            EXPECT_EQ((std::vector<double>{balls[0].dx, balls[0].dy}), c.firstBallDirections[v]) << c.row << " volley " << v;
        }
    }
}

TEST_F(GameObject24Test, TwoCannonsOffsetByHalfAPeriodFireInTurn) {
    cannonRoom("24,2,3,0,1,1,60,0|24,2,9,0,1,1,60,30");
    std::vector<std::pair<int, double>> shots;  // update, cannon row
    for (int update = 1; update <= 150; ++update) {
        // Taken anew each frame, because balls that have splashed leave the list and an older
        // length would no longer mark the new ones.
        const size_t before = room->objects.size();
        roomFrames(*room, 1);
        for (size_t i = before; i < room->objects.size(); ++i)
            if (room->objects[i]->type == 23) shots.emplace_back(update, room->objects[i]->ytile);
    }
    // The cannon on row 9 starts at 30 and needs 30 more updates to reach 60; the one on row 3
    // starts at 0 and needs all 60. From then on each repeats every 60.
    EXPECT_EQ(shots, (std::vector<std::pair<int, double>>{{30, 9}, {60, 3}, {90, 9}, {120, 3}, {150, 9}}));
}

TEST_F(GameObject24Test, ACounterStartedAtThePeriodFiresOnTheFirstUpdate) {
    cannonRoom("24,2,3,0,1,1,60,75");
    EXPECT_EQ(volley(cannon()).size(), 1u);
    // The counter goes back to 0, not to the surplus over the period. Were 75 - 60 = 15 carried
    // over, the next volley would come early and the 59 quiet updates below would fail.
    EXPECT_EQ(cannon().shotTimer, 0);
    for (int i = 1; i < 60; ++i) ASSERT_TRUE(volley(cannon()).empty());
    EXPECT_EQ(volley(cannon()).size(), 1u);
}

TEST_F(GameObject24Test, ThePeriodAndCounterHaveDefaults) {
    cannonRoom("24,2,3,0,1,1");
    EXPECT_EQ(cannon().shotTimerMax, 60);
    EXPECT_EQ(cannon().shotTimer, 0);
}

TEST_F(GameObject24Test, APeriodBelowOneFrameIsLoggedAndCountsAsTheDefault) {
    for (const char* period : {"0", "-4", "0.5"}) {
        SCOPED_TRACE(period);
        // Emptied for each period, so that the message of an earlier one cannot satisfy the check.
        logs.clear();
        cannonRoom(std::string("24,2,3,0,1,1,") + period + ",0");
        EXPECT_EQ(cannon().shotTimerMax, 60);
        EXPECT_TRUE(logged("has the period " + std::string(period) + "; it fires every 60 frames"));
        int balls = 0;
        for (int i = 0; i < 120; ++i) balls += static_cast<int>(volley(cannon()).size());
        EXPECT_EQ(balls, 2) << "one volley every 60 updates, not every frame";
    }
    // A whole period of one frame stands.
    cannonRoom("24,2,3,0,1,1,1,0");
    EXPECT_EQ(cannon().shotTimerMax, 1);
}

TEST_F(GameObject24Test, TheClipRampsToRestAndHoldsTheShotPoseForFiveFrames) {
    cannonRoom("24,4,6,0,1,1,10|27,4,9,0,1,1,10");
    GameObject24& single = cannon(0);
    auto& rotating = dynamic_cast<GameObject27&>(cannon(1));
    EXPECT_EQ(single.clip->currentFrame(), 5);  // the right group starts at 5
    std::vector<int> frames, turned;
    for (int update = 1; update <= 17; ++update) {
        single.updateObject();
        rotating.updateObject();
        frames.push_back(single.clip->currentFrame());
        turned.push_back(rotating.clip->currentFrame());
    }
    // The counter reaches 10 on update 10, which shows shot frame 8 and holds it through update
    // 14. Update 15 returns to 5, the start of the group, and the clip climbs again to its rest
    // frame 7.
    EXPECT_EQ(frames, (std::vector<int>{6, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 5, 6, 7}));
    // The rotating cannon shows the shot pose of its new direction (down: 13 to 16).
    EXPECT_EQ(turned[9], 16);
    // Indexes start at 0, so 9, 14 and 16 are updates 10, 15 and 17, the moments at which the
    // single cannon shows 8, 5 and 7.
    EXPECT_EQ(turned[14], 13);
    EXPECT_EQ(turned[16], 15);
}

TEST_F(GameObject24Test, OnceTheSliderIsHurtNoCannonFiresAgain) {
    cannonRoom("24,2,3,0,1,1,60,0|26,6,9,0,1,0,10,0");
    room->notifyPlayerHurt();
    clearSounds();
    const size_t before = room->objects.size();
    // Unhurt, 200 updates would bring 3 volleys from the period of 60 and 20 from the period of
    // 10.
    for (int i = 0; i < 200; ++i) {
        cannon(0).updateObject();
        cannon(1).updateObject();
    }
    EXPECT_EQ(room->objects.size(), before);
    EXPECT_EQ(timesPlayed("shoot_cannon.wav"), 0);
    EXPECT_LT(cannon(1).shotTimer, 10);
}

// In a room ten columns wide, column 2 becomes 9 - 2 = 7, and direction 1 becomes -1. The sense of
// turning is not mirrored: after left comes up, as in the unmirrored order, where a reversed sense
// would give down.
TEST_F(GameObject24Test, AMirroredRotatingCannonStartsTheOtherWayAndKeepsItsSense) {
    cannonRoom("27,2,4,0,1,1,1,0,1", true);
    GameObject24& c = cannon();
    EXPECT_EQ(c.xtile, 7);
    EXPECT_EQ(c.dirx, -1);
    EXPECT_EQ(volley(c)[0], (Ball{-1, 0, -20, -7}));
    EXPECT_EQ(volley(c)[0], (Ball{0, -1, 0, -34}));
}

TEST_F(GameObject24Test, ACannonWithoutADirectionStaysAQuietWall) {
    // Both ways of having no direction: the field is left out, or it holds a number such as 7 that
    // stands for none.
    for (const char* row : {"24,4,6,0,1", "24,4,6,0,1,7", "25,4,6,0,1", "27,4,6,0,1"}) {
        cannonRoom(row);
        EXPECT_FALSE(cannon().isAimed) << row;
        EXPECT_TRUE(logged("has no direction")) << row;
        // More than two default periods of 60, so a cannon that still counted would have fired
        // within the loop.
        for (int i = 0; i < 130; ++i) ASSERT_TRUE(volley(cannon()).empty()) << row;
        EXPECT_EQ(room->levelData->getTile(4, 6), LevelData::addedCollisionTile);
        logs.clear();
    }
}

TEST_F(GameObject24Test, BallsFlyFromTheNextFrameAndSplashOnTheWalls) {
    // Starting at 99 of 100, the cannon fires on the first frame and not again until frame 101, so
    // the 32 frames run here see one volley only.
    cannonRoom("25,4,6,0,1,0,100,99");
    auto balls = [this] {
        std::vector<GameObject*> out;
        for (const auto& o : room->objects)
            if (o->type == 23) out.push_back(o.get());
        return out;
    };
    roomFrames(*room, 1);
    ASSERT_EQ(balls().size(), 2u);
    // Kind 25 fires right first, so this is the ball flying right. The room owns it and drops it
    // after the splash, so it is not touched after the 30 frames below.
    GameObject* right = balls()[0];
    const double rightX = right->x;
    roomFrames(*room, 1);
    EXPECT_EQ(right->x, rightX + 8);
    const double effectsBefore = room->effectCounter;
    roomFrames(*room, 30);
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(room->effectCounter - effectsBefore, 2) << "one splash a ball";
}

TEST_F(GameObject24Test, ACannonRowShootsTheSliderStandingInItsLine) {
    cannonRoom("24,2,7,0,1,1,10");
    placeSlider(6, 7);
    // The shot comes on the tenth update, from x 110. The slider's centre is at 234, and 124
    // pixels at 8 a frame take under 16 frames, so the hit falls well inside 40 steps.
    for (int i = 0; i < 40 && !slider().isDying; ++i) step();
    EXPECT_TRUE(slider().isDying);
    EXPECT_EQ(slider().dirx, 1) << "knocked back the ball's way";
    EXPECT_EQ(effectsOf(*room, "GetHurt").size(), 1u);
    // Hurt, the slider stops every cannon of the room for good.
    EXPECT_TRUE(cannon().playerWasHurt);
}

}  // namespace
}  // namespace bunyard::test
