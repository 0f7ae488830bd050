#pragma once
// A fixture for the tests of the objects: the play fixture, booted into the yard, with the clips
// and sounds of the objects added to a copy of its art library (each clip with the frame count the game
// relies on), badges to activate and read, and a frame that runs the play screen's own update.

#include <string>
#include <vector>

#include "bunyard/data/Challenge.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/PlayFixture.h"

namespace bunyard::test {

// The object clips by name with their frame counts.
inline const std::vector<std::pair<std::string, int>>& objectClips() {
    static const std::vector<std::pair<std::string, int>> clips = {
        {"object_starting_gate_side", 8},  {"object_starting_gate", 8},
        {"object_planks", 8},              {"object_spikes", 6},
        {"object_cornerbouncer_topleft", 6}, {"object_cornerbouncer_topright", 6},
        {"object_cornerbouncer_bottomleft", 6}, {"object_cornerbouncer_bottomright", 6},
        {"object_boxbouncer", 6},          {"object_onewaydoor_left", 6},
        {"object_onewaydoor_right", 6},    {"object_onewaydoor_bottom", 6},
        {"object_onewaydoor_top", 6},      {"object_diamondblock", 8},
        {"object_spadeblock", 14},         {"object_heartblock", 14},
        {"object_clubblock", 14},          {"object_clubswitch", 8},
        {"object_crackerblock", 2}};
    return clips;
}

inline const std::vector<std::string>& objectSounds() {
    static const std::vector<std::string> sounds = {
        "slider_boing.wav",     "use_ramp.wav",         "hit_switch.wav",       "slider_breakblock.wav",
        "falling_planks1.wav",  "falling_planks2.wav",  "falling_planks3.wav",  "falling_planks4.wav"};
    return sounds;
}

// The play library with the object clips and sounds added, made once per test program.
inline std::shared_ptr<platform::ArtLibrary> objectLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>(*playLibrary());
        const std::string box = "[{\"shape\":[{\"rect\":[0,-36,36,36],\"fill\":\"#8080c0\"}]}]";
        std::string clips, sounds;
        for (const auto& [name, frames] : objectClips()) {
            if (!clips.empty()) clips += ",";
            clips += "\"" + name + "\":{\"frames\":" + framesJson(frames, box) + "}";
        }
        for (const std::string& s : objectSounds()) {
            if (!sounds.empty()) sounds += ",";
            sounds += "\"" + s + "\":\"silence.wav\"";
        }
        EXPECT_TRUE(lib->loadJson("{\"clips\":{" + clips + "},\"sounds\":{" + sounds + "}}", "object-test-library"));
        return lib;
    }();
    return library;
}

// An enemy for the objects' tests: the base enemy's slide step, hurt and turns, with a record of
// every hurt it takes (it is gone from the room after one).
class TestEnemy : public Enemy {
public:
    using Enemy::Enemy;
    struct Hurt {
        double id, pushX, pushY;
        bool byPlayer;
    };
    static inline std::vector<Hurt> hurts;
    void defineVars() override {
        clipName = "piece_box";
        type = 1;
        points = 10;
        startingSpeed = 10;
        accel = 3;
        maxSpeed = 20;
    }
    void updateEnemy() override {
        if (isMoving && !playerWasHurt) moveEnemy();
    }
    void hurtEnemy(double pushX, double pushY, bool byPlayer) override {
        hurts.push_back({id, pushX, pushY, byPlayer});
        Enemy::hurtEnemy(pushX, pushY, byPlayer);
    }
};

class ObjectsTest : public PlayTest {
protected:
    ObjectsTest() { options.library = objectLibrary(); }

    void SetUp() override {
        PlayTest::SetUp();
        TestEnemy::hurts.clear();
        boot();
    }

    // One frame of play: the play screen's update (rooms, then the slider, then the sort).
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) screen().updateScreen();
    }

    // A room built from the room description but not attached or woken.
    std::unique_ptr<Room> buildRoom(const RoomSpec& spec) {
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(spec.source(), false, false, user().todayRooms);
        auto r = std::make_unique<Room>(game.get(), std::move(record));
        r->setupRoom();
        return r;
    }

    // The first object of the current room on tile (x, y), as kind T (none if there is none).
    template <class T = GameObject>
    T* objectAt(double x, double y) {
        Room* r = screen().currentRoom.get();
        if (!r) return nullptr;
        for (const auto& o : r->objects)
            if (o && o->xtile == x && o->ytile == y) return dynamic_cast<T*>(o.get());
        return nullptr;
    }

    int tile(int x, int y) { return screen().currentRoom->levelData->getTile(x, y); }

    // Makes the first badge of the type the active one; gives its index.
    double activateBadge(const std::string& type) {
        ChallengeManager& badges = *game->challengeManager;
        for (double i = 0; i < badges.getNumberOfBadges(); ++i) {
            if (badges.getBadgeType(i) == type) {
                user().activeBadge = i;
                return i;
            }
        }
        ADD_FAILURE() << "no badge of type " << type;
        return -1;
    }
    double tally(double badge) { return game->challengeManager->getBadgeTally(badge); }

    // A resting fake enemy added to the current room on tile (x, y).
    FakeEnemy& addEnemy(double x, double y) {
        registerFake<FakeEnemy, true>("Enemy1");
        Room& r = *screen().currentRoom;
        r.addEnemy(x, y, 1, 1);
        return static_cast<FakeEnemy&>(*r.enemies.back());
    }
    // A base enemy added to the current room on tile (x, y), at rest.
    TestEnemy& addTestEnemy(double x, double y) {
        registerFake<TestEnemy, true>("Enemy2");
        Room& r = *screen().currentRoom;
        r.addEnemy(x, y, 2, 1);
        return static_cast<TestEnemy&>(*r.enemies.back());
    }
    // Moves a sprite's centre onto tile (x, y).
    static void putOn(GameSprite& s, double x, double y) {
        s.xtile = x;
        s.ytile = y;
        s.x = x * 36 + 18;
        s.y = y * 36 + 18;
    }
};

}  // namespace bunyard::test
