#pragma once
// The play fixture with the art of the effects, items, sticky floors, spinner, cannons, balls and
// chest added to the enemy tests' library (which holds the enemies' art), each clip with the
// frame count the tests count on, the sounds those pieces play, and three furniture pieces of the
// catalogue drawn 92, 46 and 30 units wide. Rooms made with `playRoom` build their pieces through
// the game's own registry.

#include <cmath>
#include <string>
#include <vector>

#include "bunyard/data/Challenge.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/events/GameControls.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/PlayFixture.h"
#include "bunyard/models/enemies/EnemyFixture.h"

namespace bunyard::test {

// The number of frames each test clip has.
inline constexpr int EFFECT_FRAMES = 5;
inline constexpr int STARBURST_FRAMES = 4;
inline constexpr int STAR_FRAMES = 4;
inline constexpr int CHEST_FRAMES = 6;
inline constexpr int SPINNER_FRAMES = 16;

// The catalogue rows whose pieces the test art draws 92, 46 and 30 units wide.
inline const std::vector<size_t>& testFurniRows() {
    static const std::vector<size_t> rows = {0, 1, 2};
    return rows;
}

// The sounds of these pieces that the library lacks.
inline std::string pieceSoundsJson(const platform::ArtLibrary& lib) {
    static const std::vector<std::string> names = {
        "getcoin.wav",       "star1.wav",          "star2.wav",         "star3.wav",       "star4.wav",
        "skinstar.wav",      "blow_balloon.wav",   "pop_balloon.wav",   "gummysnipe_rise.wav",
        "gummysnipe_drop.wav", "cannon_splash.wav", "shoot_cannon.wav", "openchest.wav"};
    std::string out;
    for (const std::string& s : names) {
        if (lib.hasSound(s)) continue;
        if (!out.empty()) out += ",";
        out += "\"" + s + "\":\"silence.wav\"";
    }
    return out;
}

inline std::shared_ptr<platform::ArtLibrary> pieceLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>(*enemyLibrary());
        const std::string dot = "[{\"shape\":[{\"rect\":[-6,-6,12,12],\"fill\":\"#f0c020\"}]}]";
        const std::string tileBox = "[{\"shape\":[{\"rect\":[0,-36,36,36],\"fill\":\"#a05020\"}]}]";
        std::string clips;
        auto clip = [&clips, &lib](const std::string& name, const std::string& frames) {
            if (lib->hasClip(name)) return;
            if (!clips.empty()) clips += ",";
            clips += "\"" + name + "\":{\"frames\":" + frames + "}";
        };
        auto stopped = [](int n, const std::string& children) {
            std::vector<int> all;
            for (int f = 1; f <= n; ++f) all.push_back(f);
            return framesJson(n, children, {}, all);
        };
        for (const char* key :
             {"smokering", "smokeringpit", "gethurt", "getcoin", "getitem", "impact", "impact_side", "impact_top",
              "splat_mustard", "splat_ketchup", "splat_bbq", "splat_ranch", "splat_guac", "splat_cannonball",
              "breakcracker"})
            clip(std::string("effect_") + key, stopped(EFFECT_FRAMES, dot));
        clip("effect_starburst", stopped(STARBURST_FRAMES, dot));
        clip("effect_prizecoins", stopped(1, dot));
        // Items: the coins run their own timelines; the star and the snipe are set by code.
        clip("item_coin", framesJson(4, dot));
        clip("item_nonnocoin", framesJson(4, dot));
        clip("item_pointstar", stopped(STAR_FRAMES, dot));
        clip("item_gummysnipe", stopped(32, dot));
        clip("balloon_part", stopped(1, dot));
        clip("item_balloon", stopped(1, "[" + clipChildJson("shadow", "balloon_part", 18, -7) + "," +
                                             clipChildJson("inside", "balloon_part", 18, -31) + "]"));
        // Objects.
        for (const char* size : {"1x1", "2x1", "1x2", "2x2"}) clip(std::string("object_stickyfloor_") + size, stopped(1, tileBox));
        clip("object_spikespinner", stopped(SPINNER_FRAMES, tileBox));
        clip("object_cannonball", stopped(1, dot));
        clip("object_cannon_single", stopped(16, tileBox));
        clip("object_cannon_rotating", stopped(16, tileBox));
        clip("object_cannon_double", stopped(8, tileBox));
        clip("object_cannon_twoway_rotating", stopped(8, tileBox));
        clip("object_cannon_fourway", stopped(4, tileBox));
        clip("object_treasurechest", stopped(CHEST_FRAMES, tileBox));
        // Furniture pieces 92, 46 and 30 wide, their art offset from the clip's origin.
        FurniData catalogue;
        const double widths[] = {92, 46, 30};
        for (size_t i = 0; i < testFurniRows().size(); ++i) {
            const std::string w = platform::numToString(widths[i]);
            clip("furni_" + catalogue.furni[testFurniRows()[i]].sku,
                 stopped(1, "[{\"shape\":[{\"rect\":[3,-41," + w + ",40],\"fill\":\"#884422\"}]}]"));
        }
        const bool ok = lib->loadJson("{\"clips\":{" + clips + "},\"sounds\":{" + pieceSoundsJson(*lib) + "}}", "piece-test-library");
        EXPECT_TRUE(ok);
        return lib;
    }();
    return library;
}

class PieceTest : public PlayTest {
protected:
    PieceTest() { options.library = pieceLibrary(); }

    void SetUp() override {
        PlayTest::SetUp();
        boot();
    }

    // The first badge of the type (and, for item badges, counting that item kind); -1 if none.
    double badgeOf(const std::string& badgeType, double itemKind = 0) const {
        ChallengeManager& badges = *game->challengeManager;
        for (double i = 0; i < badges.getNumberOfBadges(); ++i) {
            if (badges.getBadgeType(i) != badgeType) continue;
            if (itemKind != 0 && badges.getBadgeItemType(i) != itemKind) continue;
            return i;
        }
        return -1;
    }

    // The sounds started since the last `clearSounds`, with their volumes.
    std::vector<platform::SoundCall> plays() { return headless().sound().callsOf(platform::SoundCall::Kind::Play); }
    void clearSounds() { sound().clearCalls(); }

    // Frames of a room's own update, with nothing else of the game running.
    static void roomFrames(Room& room, int n) {
        for (int i = 0; i < n; ++i) room.updateRoom();
    }

    // The room's effects by key, in creation order.
    static std::vector<Effect*> effectsOf(Room& room, const std::string& key) {
        std::vector<Effect*> out;
        for (const auto& e : room.effects)
            if (e && e->typeName == key) out.push_back(e.get());
        return out;
    }
};

}  // namespace bunyard::test

namespace bunyard::test {

// An enemy that records the hurts it is given and is killed by each, as an ordinary enemy is.
class TargetEnemy : public Enemy {
public:
    using Enemy::Enemy;
    static inline bool hurtable = true;
    struct Hurt {
        double pushX, pushY;
        bool byPlayer;
    };
    static inline std::vector<Hurt> hurts;
    void defineVars() override {
        clipName = "piece_box";
        type = 1;
    }
    bool canHurt(double, double) const override { return hurtable; }
    void hurtEnemy(double px, double py, bool byPlayer) override {
        hurts.push_back({px, py, byPlayer});
        if (room) room->removeEnemy(id);
    }
};

// A test room built from a spec, mirrored as asked, not yet started.
inline std::unique_ptr<Room> buildRoom(GameModule* game, const RoomSpec& spec, bool flipX = false, bool flipY = false) {
    auto record = std::make_unique<LevelData>(game);
    record->populateData(spec.source(), flipX, flipY, game->userData->todayRooms);
    auto room = std::make_unique<Room>(game, std::move(record));
    room->setupRoom();
    return room;
}

// Every row open ground inside a ring of walls.
inline std::vector<std::string> walledRows() {
    std::vector<std::string> rows(14, "#........#");
    rows[0] = rows[13] = "##########";
    return rows;
}

}  // namespace bunyard::test
