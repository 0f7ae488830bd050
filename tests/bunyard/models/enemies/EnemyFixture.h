#pragma once
// The fixture of the enemy tests: the play fixture's headless game with the enemies' art added to
// its small library (the container `enemy_model` with its labels, every kind's skin with the frame
// count the kinds rely on, the gummy snipe's clip and the sounds the enemies play), every effect
// key made as a plain effect that the fixture records, and a probe object that records every
// tile-hit notice its room passes on. Rooms are built from grids as in the play fixture:
//   '.' ground, '#' wall, 'o' pit, 'g' bubblegum.

#include <string>
#include <vector>

#include "bunyard/data/Challenge.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/models/GameObject.h"
#include "bunyard/models/PlayFixture.h"

namespace bunyard::test {

inline std::shared_ptr<platform::ArtLibrary> enemyLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        auto lib = std::make_shared<platform::ArtLibrary>(*playLibrary());
        const std::string inside = "[" + clipChildJson("inside", "empty_holder") + "]";
        // The container: a still frame for each rest, a short squash for each hit that goes back
        // to "stand", and the two falls, each ending stopped.
        std::vector<std::pair<int, std::string>> labels = {
            {1, "stand"},   {2, "staticstand"}, {3, "hitright"}, {5, "hitleft"},
            {7, "hitdown"}, {9, "hitup"},        {11, "fall"},   {14, "shortfall"}};
        std::string model = "[";
        for (int f = 1; f <= 16; ++f) {
            if (f > 1) model += ",";
            model += "{\"children\":" + inside;
            for (const auto& [frame, label] : labels)
                if (frame == f) model += ",\"label\":\"" + label + "\"";
            if (f == 1 || f == 2 || f == 13 || f == 16) model += ",\"stop\":true";
            if (f == 4 || f == 6 || f == 8 || f == 10) model += ",\"goto\":\"stand\"";
            model += "}";
        }
        model += "]";
        std::string clips = "\"enemy_model\":{\"frames\":" + model + "}";
        const std::string box = "[{\"shape\":[{\"rect\":[-12,-12,24,24],\"fill\":\"#c04040\"}]}]";
        auto stopped = [&box](int count) {
            std::vector<int> stops;
            for (int f = 1; f <= count; ++f) stops.push_back(f);
            return framesJson(count, box, {}, stops);
        };
        const std::vector<std::pair<std::string, int>> skins = {
            {"enemy_mustard", 6}, {"enemy_ketchup", 6},   {"enemy_bbq", 5},   {"enemy_ranch", 24},
            {"enemy_bluecheese", 24}, {"enemy_puck", 1}, {"enemy_guac", 16}, {"enemy_blazeberry", 25},
            {"item_gummysnipe", 32}};
        for (const auto& [name, count] : skins) clips += ",\"" + name + "\":{\"frames\":" + stopped(count) + "}";
        std::string sounds;
        for (const char* s : {"enemy_slide.wav", "enemy_hitwall.wav", "boingpitfall.wav", "pitfall.wav",
                              "gummysnipe_rise.wav", "gummysnipe_drop.wav", "skinstar.wav"}) {
            if (!sounds.empty()) sounds += ",";
            sounds += "\"" + std::string(s) + "\":\"silence.wav\"";
        }
        EXPECT_TRUE(lib->loadJson("{\"clips\":{" + clips + "},\"sounds\":{" + sounds + "}}", "enemy-test-library"));
        return lib;
    }();
    return library;
}

// A closed room: walls round the edge, ground inside.
inline std::vector<std::string> closedRows() {
    std::vector<std::string> rows(14, "#........#");
    rows[0] = rows[13] = "##########";
    return rows;
}

// A closed room with one row replaced.
inline std::vector<std::string> rowsWith(int row, const std::string& text) {
    std::vector<std::string> rows = closedRows();
    rows[static_cast<size_t>(row)] = text;
    return rows;
}

// An object that only listens: every tile-hit notice its room passes on is written down.
class BumpProbe : public GameObject {
public:
    using GameObject::GameObject;
    struct Bump {
        double x, y, dirx, diry;
        bool byPlayer;
    };
    static inline std::vector<Bump>* journal = nullptr;
    void defineVars() override { clipName = "piece_box"; }
    void somethingHitTile(double tx, double ty, double dx, double dy, bool byPlayer) override {
        if (journal) journal->push_back({tx, ty, dx, dy, byPlayer});
    }
};

class EnemyTest : public PlayTest {
protected:
    EnemyTest() { options.library = enemyLibrary(); }

    struct Made {
        std::string key;
        double x, y;
    };
    // Effects made, in order.
    std::vector<Made> effectsMade;
    std::vector<BumpProbe::Bump> bumps;

    void SetUp() override {
        PlayTest::SetUp();
        boot();
        for (const std::string& key : PieceRegistry::effectKeys()) {
            game->pieceRegistry.add("Effect_" + key, [this, key](const PieceArgs& a) {
                effectsMade.push_back({key, a.x, a.y});
                return PieceRegistry::make<FakeEffect, false>(a);
            });
        }
        BumpProbe::journal = &bumps;
    }
    void TearDown() override {
        BumpProbe::journal = nullptr;
        PlayTest::TearDown();
    }

    // A room of the given rows with the enemy rows, made current and settled; the slider is put
    // on `sliderTile`, out of the enemies' way. With `probe` a bump probe stands on tile (0, 0).
    Room& enemyRoom(const std::vector<std::string>& rows, const std::string& enemies, bool probe = false,
                    platform::Point sliderTile = {1, 7}) {
        RoomSpec spec;
        spec.rows = rows;
        spec.enemies = enemies;
        if (probe) {
            game->pieceRegistry.add("GameObject30", PieceRegistry::make<BumpProbe, true>);
            spec.objects = "30,0,0,0,1";
        }
        Room& room = playRoom(spec);
        placeSlider(sliderTile.x, sliderTile.y);
        return room;
    }

    Room& room() { return *screen().currentRoom; }
    // The enemy of the room with that id, or none.
    Enemy* enemy(double id) {
        if (!screen().currentRoom) return nullptr;
        for (const auto& e : room().enemies)
            if (e && e->id == id) return e.get();
        return nullptr;
    }
    template <class T>
    T* enemyAs(double id) {
        return dynamic_cast<T*>(enemy(id));
    }

    // Whole frames of the game loop.
    void frames(int n) { step(n); }

    // The index of the first badge of the type (and enemy or item kind), made the active one.
    double activateBadge(const std::string& type, double kind = 0) {
        ChallengeManager& badges = *game->challengeManager;
        for (size_t i = 0; i < badges.badges.size(); ++i) {
            const Challenge& b = badges.badges[i];
            if (b.challengeType != type) continue;
            if (type == Challenge::ENEMY && b.enemyType != kind) continue;
            if (type == Challenge::ITEM && b.itemType != kind) continue;
            user().activeBadge = static_cast<double>(i);
            return static_cast<double>(i);
        }
        ADD_FAILURE() << "no badge of type " << type << " " << kind;
        return -1;
    }
    double tally(double badge) { return game->challengeManager->getBadgeTally(badge); }

    int effectsOf(const std::string& key) const {
        int n = 0;
        for (const Made& m : effectsMade) n += m.key == key;
        return n;
    }
    // The volume of the last start of a library sound, or -1.
    double lastVolumeOf(const std::string& name) {
        double v = -1;
        for (const platform::SoundCall& c : sound().callsOf(platform::SoundCall::Kind::Play))
            if (c.name == name) v = c.volume;
        return v;
    }
};

}  // namespace bunyard::test
