#pragma once
// A fixture for the tests of play: the headless platform with a small art library of its own
// (the clips and sounds that play reads, with the frames and labels they need), a level file of
// plain rooms and tiny tile sheets served in place of the files, and the hub started as the app
// starts it. `boot` runs the start-up until the play screen stands in the first yard.
//
// Rooms for a test are built from a grid written as 14 strings of 10 characters:
//   '.' ground, '#' wall, 'o' pit, 'g' bubblegum (a run-time code, as the sticky floors write it).
// Fake pieces stand in for the kinds of the pieces' own issue through the hub's piece registry.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bunyard/core/GameModule.h"
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Enemy.h"
#include "bunyard/models/Effect.h"
#include "bunyard/models/GameItem.h"
#include "bunyard/models/Room.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingScreen.h"
#include "platform/Format.h"
#include "support/HeadlessTest.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard::test {

// ---- Art: the clips and sounds play uses ----------------------------------------------------

inline std::string framesJson(int count, const std::string& childrenJson = "", const std::vector<std::pair<int, std::string>>& labels = {},
                              const std::vector<int>& stops = {}) {
    std::string out = "[";
    for (int f = 1; f <= count; ++f) {
        if (f > 1) out += ",";
        out += "{";
        bool first = true;
        auto add = [&](const std::string& kv) {
            if (!first) out += ",";
            out += kv;
            first = false;
        };
        for (const auto& [frame, label] : labels)
            if (frame == f) add("\"label\":\"" + label + "\"");
        for (int s : stops)
            if (s == f) add("\"stop\":true");
        if (!childrenJson.empty()) add("\"children\":" + childrenJson);
        out += "}";
    }
    return out + "]";
}

inline std::string textJson(const std::string& name) {
    return "{\"text\":\"\",\"name\":\"" + name + "\",\"id\":\"" + name + "\",\"width\":40,\"height\":14,\"size\":10}";
}

inline std::string clipChildJson(const std::string& name, const std::string& clip, double x = 0, double y = 0) {
    return "{\"name\":\"" + name + "\",\"id\":\"" + name + "\",\"clip\":\"" + clip + "\",\"x\":" +
           platform::numToString(x) + ",\"y\":" + platform::numToString(y) + "}";
}

// The sounds that play reads, each a file that is never opened (the headless sound plays nothing).
inline const std::vector<std::string>& playSounds() {
    static const std::vector<std::string> names = {
        "slider_slide.wav", "slider_hitwall.wav", "bubblegum.wav",     "player_died.wav",  "player_hurt.wav",
        "pistons_down.wav", "pistons_up.wav",     "spikes_down.wav",   "spikes_up.wav",    "toggle_blocks.wav",
        "timer_pop.wav",    "get_badge.wav",      "new_highscore.wav", "hitenemy.wav",     "switch_gate.wav",
        "grillrangers_musicchange.wav"};
    return names;
}

inline std::shared_ptr<platform::ArtLibrary> playLibrary() {
    static std::shared_ptr<platform::ArtLibrary> library = [] {
        SkinData skins;
        const std::string skin = skins.getSliderFilename(0).value_or("skin_standard");
        const std::string box = "[{\"shape\":[{\"rect\":[-18,-18,36,36],\"fill\":\"#c08040\"}]}]";
        std::string clips;
        auto clip = [&clips](const std::string& name, const std::string& frames) {
            if (!clips.empty()) clips += ",";
            clips += "\"" + name + "\":{\"frames\":" + frames + "}";
        };
        // The slider: two frames per label, stopped on the second.
        const std::vector<std::string> labels = {"stand", "hitright", "hitleft", "hitdown", "hitup", "hurt", "hurtfall", "fall"};
        std::vector<std::pair<int, std::string>> at;
        std::vector<int> stops;
        for (size_t i = 0; i < labels.size(); ++i) {
            at.emplace_back(static_cast<int>(2 * i + 1), labels[i]);
            stops.push_back(static_cast<int>(2 * i + 2));
        }
        clip("slider_model", framesJson(16, "[" + clipChildJson("inside", "empty_holder") + "]", at, stops));
        clip("empty_holder", framesJson(1));
        clip(skin, framesJson(4, box, {}, {1, 2, 3, 4}));
        clip("gameTransitionMC", framesJson(32));
        clip("gameLogoMC", framesJson(1, box));
        clip("initialLoadingScreenMC", framesJson(1));
        clip("border_overlay", framesJson(1));
        clip("exit_sheet", framesJson(1, "[{\"shape\":[{\"rect\":[0,0,288,36],\"fill\":\"#806040\"}]}]"));
        clip("piece_box", framesJson(6, box));
        // The in-run HUD.
        clip("hud_bg", framesJson(2, "[{\"shape\":[{\"rect\":[0,-40,160,40],\"fill\":\"#202020\"}]}]", {}, {1, 2}));
        clip("hud_btn", framesJson(2, "[" + clipChildJson("bg", "hud_bg") + "]", {}, {1, 2}));
        clip("hud_clock", framesJson(2, box, {}, {1, 2}));
        clip("hud_tally", framesJson(1, "[" + textJson("tally_txt") + "," + textJson("total_txt") + "]"));
        clip("hud_left_group",
             framesJson(1, "[" + clipChildJson("bg", "hud_bg") + "," + clipChildJson("menu_btn", "hud_btn") + "," +
                               textJson("time_txt") + "," + clipChildJson("clock", "hud_clock") + "," +
                               clipChildJson("badgetally", "hud_tally") + "]"));
        clip("hud_right_group", framesJson(1, "[" + clipChildJson("bg", "hud_bg") + "," + textJson("points_txt") + "," +
                                                  textJson("coins_txt") + "," + textJson("room_txt") + "]"));
        clip("hud_icon", framesJson(24, box, {}, {1}));
        clip("hud_badge_banner",
             framesJson(1, "[" + textJson("label_txt") + "," + clipChildJson("badgeicon", "hud_icon") + "]"));
        clip("hud_plain_banner", framesJson(1, box));
        clip("hudMC", framesJson(1, "[" + clipChildJson("hud_left", "hud_left_group") + "," +
                                        clipChildJson("hud_right", "hud_right_group") + "," +
                                        clipChildJson("badge_banner", "hud_badge_banner") + "," +
                                        clipChildJson("outoftime_banner", "hud_plain_banner") + "," +
                                        clipChildJson("highscore_banner", "hud_plain_banner") + "]"));
        std::string sounds;
        for (const std::string& s : playSounds()) {
            if (!sounds.empty()) sounds += ",";
            sounds += "\"" + s + "\":\"silence.wav\"";
        }
        auto lib = std::make_shared<platform::ArtLibrary>();
        const bool ok = lib->loadJson("{\"clips\":{" + clips + "},\"sounds\":{" + sounds + "}}", "play-test-library");
        EXPECT_TRUE(ok);
        return lib;
    }();
    return library;
}

// ---- Rooms ----------------------------------------------------------------------------------

// A grid of 14 rows of 10 characters as the level file writes it.
inline std::string gridText(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) out += "|";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c) out += ",";
            const char ch = rows[r][c];
            out += ch == '#' ? "2" : ch == 'o' ? "1" : ch == 'g' ? "1012" : "0";
        }
    }
    return out;
}

// Walls all round, row 7 open from edge to edge.
inline std::vector<std::string> corridorRows() {
    std::vector<std::string> rows(14, "#........#");
    rows[0] = rows[13] = "##########";
    rows[7] = "..........";
    return rows;
}

struct RoomSpec {
    int roomID = 101;
    std::vector<std::string> rows = corridorRows();
    std::string items, enemies, objects;
    std::string start = "1,7", exit = "8,7";
    int startType = 2, exitType = 2;
    int timeLimit = 0, baseDiff = 1, special = 0;

    LevelSource source() const {
        LevelSource s;
        s.roomID = std::to_string(roomID);
        s.tileArray = gridText(rows);
        s.itemArray = items;
        s.enemyArray = enemies;
        s.objectArray = objects;
        s.startPoint = start;
        s.exitPoint = exit;
        s.startType = std::to_string(startType);
        s.exitType = std::to_string(exitType);
        s.timeLimit = std::to_string(timeLimit);
        s.baseDiff = std::to_string(baseDiff);
        s.special = std::to_string(special);
        return s;
    }
    std::string xml() const {
        const LevelSource s = source();
        return "<level><roomID>" + s.roomID + "</roomID><tileArray>" + s.tileArray + "</tileArray><itemArray>" +
               s.itemArray + "</itemArray><enemyArray>" + s.enemyArray + "</enemyArray><objectArray>" + s.objectArray +
               "</objectArray><eventArray></eventArray><startPoint>" + s.startPoint + "</startPoint><exitPoint>" +
               s.exitPoint + "</exitPoint><startType>" + s.startType + "</startType><exitType>" + s.exitType +
               "</exitType><timeLimit>" + s.timeLimit + "</timeLimit><baseDiff>" + s.baseDiff + "</baseDiff><special>" +
               s.special + "</special></level>";
    }
};

// The level file of the run tests: training rooms, corridors to the right and a treasure room.
inline std::vector<RoomSpec> runRooms() {
    std::vector<RoomSpec> rooms;
    auto add = [&rooms](int id, int special) {
        RoomSpec r;
        r.roomID = id;
        r.special = special;
        rooms.push_back(r);
    };
    add(201, 2);
    add(202, 3);
    for (int id = 101; id <= 104; ++id) add(id, 0);
    add(301, 1);
    add(302, 1);
    return rooms;
}

inline std::string levelFile(const std::vector<RoomSpec>& rooms) {
    std::string out = "<response><success>1</success><levels>";
    for (const RoomSpec& r : rooms) out += r.xml();
    return out + "</levels></response>";
}

// ---- Fake pieces ------------------------------------------------------------------------------

// An enemy whose answers the test sets; it counts what it is told.
class FakeEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool hurtable = true;
    int squishes = 0;
    int hits = 0;
    int updates = 0;
    double pushX = 0, pushY = 0;
    void defineVars() override { clipName = "piece_box"; type = 1; }
    bool canHurt(double, double) const override { return hurtable; }
    void hurtEnemy(double px, double py, bool byPlayer) override {
        ++squishes;
        pushX = px;
        pushY = py;
        EXPECT_TRUE(byPlayer);
        if (room) room->removeEnemy(id);
    }
    void enemyHitSlider() override {
        ++hits;
        Enemy::enemyHitSlider();
    }
    void updateEnemy() override { ++updates; }
};

class FakeItem : public GameItem {
public:
    using GameItem::GameItem;
    static inline int collected = 0;
    void defineVars() override { clipName = "piece_box"; type = 1; }
    void collectItem() override {
        ++collected;
        if (room) room->removeItem(id);
    }
};

// An effect that plays its frames once, as the default does.
class FakeEffect : public Effect {
public:
    using Effect::Effect;
    void defineVars() override { clipName = "piece_box"; }
};

// ---- The fixture ------------------------------------------------------------------------------

class PlayTest : public HeadlessTest {
protected:
    PlayTest() {
        useArtLibrary = false;
        options.library = playLibrary();
    }

    std::shared_ptr<GameModule> game;
    std::vector<std::string> logs;
    std::vector<RoomSpec> levelRooms = runRooms();

    void SetUp() override {
        HeadlessTest::SetUp();
        tarnwick::Tracer::setSink([this](const std::string& line) { logs.push_back(line); });
        serveFiles();
        game = std::make_shared<GameModule>();
        stage().addChild(game);
        game->initGame(nullptr);
    }

    void TearDown() override {
        if (game && game->gameScreen) {
            game->gameScreen->destroy();
            game->gameScreen.reset();
        }
        tarnwick::Tracer::reset();
        stage().releaseDeferred();
        if (game) game->removeFromParent();
        game.reset();
        HeadlessTest::TearDown();
    }

    // Serves the level file and a tiny sheet pair for every location.
    void serveFiles() {
        files().setFile("data/levels.xml", levelFile(levelRooms));
        const std::string solid =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"756\" height=\"144\"><rect width=\"756\" height=\"144\" fill=\"#555\"/></svg>";
        const std::string ground =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180\" height=\"252\"><rect width=\"180\" height=\"252\" fill=\"#6a4\"/></svg>";
        DataManager names(nullptr);
        for (const auto& location : names.tilesets) {
            files().setFile("assets/tilesets/tilesheet_" + location.filename + "_solid.svg", solid);
            files().setFile("assets/tilesets/tilesheet_" + location.filename + "_ground.svg", ground);
        }
    }

    // Steps until the play screen exists and its first yard has settled.
    void boot() {
        for (int i = 0; i < 400 && !(game->gameScreen && game->gameScreen->startingScreen &&
                                      !game->gameScreen->startingScreen->isTransitioning);
             ++i)
            step();
        ASSERT_TRUE(game->gameScreen) << "the play screen was never built";
    }

    GameScreen& screen() { return *game->gameScreen; }
    Slider& slider() { return *game->gameScreen->slider; }
    UserData& user() { return *game->userData; }

    // A run room built from the room description and made the play screen's current room, settled, with the
    // slider on its start tile.
    Room& playRoom(const RoomSpec& spec) {
        auto record = std::make_unique<LevelData>(game.get());
        record->populateData(spec.source(), false, false, user().todayRooms);
        auto room = std::make_unique<Room>(game.get(), std::move(record));
        room->setupRoom();
        room->attachRoom(0, 0);
        Room& r = *room;
        if (screen().currentRoom) screen().currentRoom->destroy();
        screen().currentRoom = std::move(room);
        r.attachSlider(&slider(), 1, 0);
        while (r.isTransitioning) r.updateRoom();
        return r;
    }

    // Puts the slider on tile (x, y) of its room, at rest.
    void placeSlider(double x, double y) {
        Slider& s = slider();
        s.attachToRoom(s.currentRoom, x, y, 1, 0);
        s.isMoving = false;
    }

    // Runs the slider's own frame step n times (the room does not update).
    void sliderFrames(int n) {
        for (int i = 0; i < n; ++i) slider().updateSlider();
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    int timesPlayed(const std::string& name) const {
        int n = 0;
        for (const std::string& s : soundsPlayed()) n += s == name;
        return n;
    }

    template <class T, bool withScreenObjID>
    void registerFake(const std::string& className) {
        game->pieceRegistry.add(className, PieceRegistry::make<T, withScreenObjID>);
    }
};

}  // namespace bunyard::test
