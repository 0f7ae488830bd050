// The cannonball: its speeds, where it stops against walls, what it does to the slider and to
// enemies, what it flies over, the objects whose edges stop it, and its splash.

#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/objects/GameObject18.h"
#include "bunyard/models/objects/GameObject23.h"

namespace bunyard::test {
namespace {

// An object that stops cannonballs at the edges the test asks for.
class StopperObject : public GameObject {
public:
    using GameObject::GameObject;
    static inline bool stops = true;
    static inline bool top = false, bottom = false, left = false, right = false;
    void defineVars() override {
        clipName = "piece_box";
        type = 9;
        stopsCannonball = stops;
        stopCannonTopEdge = top;
        stopCannonBottomEdge = bottom;
        stopCannonLeftEdge = left;
        stopCannonRightEdge = right;
    }
};

class GameObject23Test : public PieceTest {
protected:
    Room* room = nullptr;

    void SetUp() override {
        PieceTest::SetUp();
        TargetEnemy::hurts.clear();
        TargetEnemy::hurtable = true;
        registerFake<TargetEnemy, true>("Enemy1");
        registerFake<StopperObject, true>("GameObject9");
    }
    Room& roomWith(const RoomSpec& spec) {
        room = &playRoom(spec);
        placeSlider(1, 1);
        return *room;
    }
    Room& walledRoom(const std::string& objects = "", const std::string& enemies = "") {
        RoomSpec spec;
        spec.rows = walledRows();
        spec.objects = objects;
        spec.enemies = enemies;
        return roomWith(spec);
    }
    // A ball made as a cannon makes it, flying (dx, dy) from the centre of tile (tx, ty).
    GameObject23& fire(double tx, double ty, double dx, double dy) {
        room->addObject(tx, ty, 23, 9999, std::vector<double>{dx, dy, tx * 36 + 18, ty * 36 + 18});
        return dynamic_cast<GameObject23&>(*room->objects.back());
    }
    bool inRoom(const GameObject* ball) const {
        for (const auto& o : room->objects)
            if (o.get() == ball) return true;
        return false;
    }
    // Steps the ball until it splashes (at most n steps); answers whether it did.
    bool flyOut(GameObject23& ball, int n = 40) {
        for (int i = 0; i < n && inRoom(&ball); ++i) ball.moveBullet();
        return !inRoom(&ball);
    }
    const Effect* splash() {
        auto splats = effectsOf(*room, "SplatCannonball");
        return splats.empty() ? nullptr : splats.back();
    }
};

TEST_F(GameObject23Test, ItSpeedsUpToEighteenAndSplashesSevenUnitsShortOfAWall) {
    walledRoom();
    GameObject23& ball = fire(2, 7, 1, 0);
    EXPECT_EQ(ball.screenObjID, 9999);
    EXPECT_EQ(ball.clip->x(), game->dataManager->alignOffsetX + 90);
    std::vector<double> xs;
    for (int i = 0; i < 7; ++i) {
        ball.moveBullet();
        xs.push_back(ball.x);
    }
    EXPECT_EQ(xs, (std::vector<double>{98, 108, 120, 134, 150, 168, 186}));
    EXPECT_EQ(ball.xtile, 5);
    EXPECT_EQ(ball.clip->x(), game->dataManager->alignOffsetX + 186);
    clearSounds();
    ASSERT_TRUE(flyOut(ball));
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(splash()->x, 9 * 36 - 7);
    EXPECT_EQ(splash()->y, 7 * 36 + 18);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].name, "cannon_splash.wav");
    EXPECT_DOUBLE_EQ(plays()[0].volume, 0.5);
}

TEST_F(GameObject23Test, TheSplashStandsAgainstTheWallsNearFace) {
    struct Case {
        double tx, ty, dx, dy, x, y;
    };
    walledRoom();
    for (const Case& c : {Case{2, 7, 1, 0, 317, 270}, Case{7, 7, -1, 0, 43, 270}, Case{4, 2, 0, 1, 162, 461},
                          Case{4, 11, 0, -1, 162, 43}}) {
        GameObject23& ball = fire(c.tx, c.ty, c.dx, c.dy);
        ASSERT_TRUE(flyOut(ball));
        EXPECT_EQ(splash()->x, c.x) << c.dx << "," << c.dy;
        EXPECT_EQ(splash()->y, c.y) << c.dx << "," << c.dy;
    }
}

TEST_F(GameObject23Test, ItHurtsTheSliderAndKnocksItBackItsWay) {
    walledRoom();
    placeSlider(6, 7);
    GameObject23& ball = fire(2, 7, 1, 0);
    ASSERT_TRUE(flyOut(ball));
    EXPECT_TRUE(slider().isDying);
    EXPECT_EQ(slider().dirx, 1);
    EXPECT_LT(splash()->x, 6 * 36);
}

TEST_F(GameObject23Test, ADeadSliderStopsItWithoutAnotherHurt) {
    walledRoom();
    placeSlider(6, 7);
    slider().isDying = slider().isDead = true;
    GameObject23& ball = fire(2, 7, 1, 0);
    ASSERT_TRUE(flyOut(ball));
    EXPECT_LT(splash()->x, 6 * 36);
    EXPECT_FALSE(slider().isHurting);
}

TEST_F(GameObject23Test, ItKillsTheEnemiesItCanHurtAndFliesOn) {
    walledRoom("", "1,4,7,1|1,6,7,1");
    GameObject23& ball = fire(2, 7, 1, 0);
    ASSERT_TRUE(flyOut(ball));
    ASSERT_EQ(TargetEnemy::hurts.size(), 2u);
    for (const auto& hurt : TargetEnemy::hurts) {
        EXPECT_EQ(hurt.pushX, 0);
        EXPECT_EQ(hurt.pushY, 0);
        EXPECT_FALSE(hurt.byPlayer);
    }
    EXPECT_TRUE(room->enemies.empty());
    EXPECT_EQ(splash()->x, 317);
}

TEST_F(GameObject23Test, AnEnemyItCannotHurtLetsItPass) {
    TargetEnemy::hurtable = false;
    walledRoom("", "1,5,7,1");
    GameObject23& ball = fire(2, 7, 1, 0);
    ASSERT_TRUE(flyOut(ball));
    EXPECT_TRUE(TargetEnemy::hurts.empty());
    EXPECT_EQ(room->enemies.size(), 1u);
    EXPECT_EQ(splash()->x, 317);
}

TEST_F(GameObject23Test, TheEnemyKindsMeetItEachInTheirWay) {
    // The game's own enemies on (5, 7), a ball flying right at each.
    game->pieceRegistry = PieceRegistry();
    struct Case {
        const char* row;
        bool dies, stopsBall;
    };
    for (const Case& c : {Case{"1,5,7,1,1", true, false}, Case{"7,5,7,1,-1", false, true}, Case{"7,5,7,1,1", true, false},
                          Case{"7,5,7,1,-2", true, false}, Case{"8,5,7,1,1", false, false}}) {
        walledRoom("", c.row);
        ASSERT_EQ(room->enemies.size(), 1u) << c.row;
        const double score = user().todayScore;
        GameObject23& ball = fire(2, 7, 1, 0);
        ASSERT_TRUE(flyOut(ball));
        EXPECT_EQ(room->enemies.empty(), c.dies) << c.row;
        EXPECT_EQ(splash()->x < 5 * 36 + 18, c.stopsBall) << c.row;
        EXPECT_EQ(user().todayScore, score) << c.row;
    }
}

TEST_F(GameObject23Test, ASplashOnARestingPuckAlsoHitsIt) {
    game->pieceRegistry = PieceRegistry();
    walledRoom("", "6,5,7,1");
    ASSERT_EQ(room->levelData->getTile(5, 7), LevelData::addedCollisionTile);
    // From x 100 the ball's front reaches the puck's tile in the step in which its box first
    // overlaps the puck's (from a tile's centre the box would touch the puck a step earlier).
    room->addObject(2, 7, 23, 9999, std::vector<double>{1, 0, 100, 7 * 36 + 18});
    GameObject23& ball = dynamic_cast<GameObject23&>(*room->objects.back());
    ASSERT_TRUE(flyOut(ball));
    EXPECT_EQ(splash()->x, 5 * 36 - 7);
    // Hit with no push, the puck gives its tile back and stays where it is.
    EXPECT_EQ(room->levelData->getTile(5, 7), LevelData::GROUND_TILE);
    ASSERT_EQ(room->enemies.size(), 1u);
    EXPECT_FALSE(room->enemies[0]->isMoving);
}

TEST_F(GameObject23Test, ItFliesOverPitsBubblegumAndSpikes) {
    RoomSpec spec;
    spec.rows = walledRows();
    spec.rows[7] = "#.og.....#";
    roomWith(spec);
    room->levelData->addRaisedSpikes(5, 7);
    GameObject23& ball = fire(1, 7, 1, 0);
    ASSERT_TRUE(flyOut(ball));
    EXPECT_EQ(splash()->x, 317);
}

TEST_F(GameObject23Test, ObjectsThatStopBallsStopItInsideTheirTile) {
    struct Case {
        bool stops, top, bottom, left, right;
        bool splashesInTile;
    };
    for (const Case& c : {Case{true, true, false, false, false, true}, Case{true, false, true, false, false, true},
                          Case{true, false, false, true, false, true}, Case{true, false, false, false, true, true},
                          Case{true, false, false, false, false, false}, Case{false, true, true, true, true, false}}) {
        StopperObject::stops = c.stops;
        StopperObject::top = c.top;
        StopperObject::bottom = c.bottom;
        StopperObject::left = c.left;
        StopperObject::right = c.right;
        walledRoom("9,5,7,0,1");
        GameObject23& ball = fire(1, 7, 1, 0);
        ASSERT_TRUE(flyOut(ball));
        const double x = splash()->x;
        EXPECT_EQ(x >= 5 * 36 && x < 6 * 36, c.splashesInTile) << c.stops << c.top << c.bottom << c.left << c.right;
    }
}

TEST_F(GameObject23Test, ASpinnerStopsItAlongItsSolidAxisOnly) {
    walledRoom("18,5,7,0,1,0");
    GameObject23& across = fire(2, 7, 1, 0);
    ASSERT_TRUE(flyOut(across));
    EXPECT_EQ(splash()->x, 5 * 36 - 7);
    GameObject23& along = fire(5, 2, 0, 1);
    ASSERT_TRUE(flyOut(along));
    EXPECT_EQ(splash()->y, 13 * 36 - 7);
}

TEST_F(GameObject23Test, PastTheGridsEdgeItRemovesItselfUnseen) {
    // Row 7 is open to the exit on the right (the entrance on the left is walled while the room
    // is played), and column 4 from top to bottom.
    RoomSpec spec;
    for (auto& row : spec.rows) row[4] = '.';
    roomWith(spec);
    const struct { double tx, ty, dx, dy; } shots[] = {{6, 7, 1, 0}, {4, 3, 0, -1}, {4, 10, 0, 1}};
    for (const auto& shot : shots) {
        sound().clearCalls();
        GameObject23& ball = fire(shot.tx, shot.ty, shot.dx, shot.dy);
        const GameObject23* address = &ball;
        int steps = 0;
        double lastX = ball.x, lastY = ball.y;
        while (inRoom(address) && steps < 40) {
            lastX = ball.x;
            lastY = ball.y;
            ball.moveBullet();
            ++steps;
        }
        EXPECT_FALSE(inRoom(address)) << shot.dx << "," << shot.dy;
        // Its last place was still on the grid; the step that took it past the edge removed it.
        EXPECT_TRUE(lastX >= 0 && lastX < 360 && lastY >= 0 && lastY < 504) << lastX << "," << lastY;
        EXPECT_EQ(splash(), nullptr) << "no splash where nothing is seen";
        EXPECT_EQ(timesPlayed("cannon_splash.wav"), 0);
    }
}

}  // namespace
}  // namespace bunyard::test
