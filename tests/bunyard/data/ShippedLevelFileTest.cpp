// The shipped level file uses the whole game: enough rooms, every kind a row may hold met in
// several rooms and at more than one run difficulty, and every badge something the rooms let a
// player earn.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bunyard/data/Challenge.h"
#include "bunyard/data/LevelChecker.h"
#include "bunyard/data/LevelSource.h"
#include "bunyard/managers/ChallengeManager.h"
#include "platform/Format.h"
#include "platform/Xml.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {
namespace {

// One room of the file as a run meets it.
struct ShippedRoom {
    LevelSource source;
    int special = 0;
    int baseDiff = 1;
    // Kind ("object 17", "enemy 6", "item 3") -> the lowest run difficulty at which the room
    // holds a piece of it.
    std::map<std::string, int> kinds;
};

std::vector<std::vector<double>> rowsOf(const std::string& text) {
    std::vector<std::vector<double>> rows;
    if (text.empty()) return rows;
    for (const std::string& row : LevelSource::split(text, '|')) {
        std::vector<double> fields;
        for (const std::string& f : LevelSource::split(row, ',')) fields.push_back(LevelSource::toNumber(f));
        rows.push_back(fields);
    }
    return rows;
}

// The lowest run difficulty at which a room of this kind comes: training rooms open a run
// (difficulty 1), treasure rooms come after the tenth room (difficulty 3 by then), normal rooms
// from their base difficulty.
int firstDifficulty(int special, int baseDiff) {
    if (special == 2 || special == 3) return 1;
    if (special == 1) return 3;
    return baseDiff;
}

const std::vector<ShippedRoom>& shippedRooms() {
    static const std::vector<ShippedRoom> rooms = [] {
        std::vector<ShippedRoom> out;
        std::ifstream in(std::string(GR_SOURCE_DIR) + "/data/levels.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        platform::XmlDocument doc;
        if (!doc.parse(text.str())) return out;
        for (const platform::XmlNode& node : doc.root().child("levels").children("level")) {
            ShippedRoom r;
            r.source = LevelSource::fromXml(node);
            r.special = static_cast<int>(LevelSource::toNumber(r.source.special));
            r.baseDiff = static_cast<int>(LevelSource::toNumber(r.source.baseDiff));
            const int first = firstDifficulty(r.special, r.baseDiff);
            auto note = [&](const std::string& kind, double minDiff) {
                const int at = std::max(first, static_cast<int>(minDiff));
                if (at > 3 || (first == 1 && r.special >= 2 && at > 1)) return;  // never placed
                auto it = r.kinds.find(kind);
                if (it == r.kinds.end() || at < it->second) r.kinds[kind] = at;
            };
            for (const auto& row : rowsOf(r.source.itemArray)) {
                if (row[0] != 0) note("item " + platform::numToString(row[0]), 0);
            }
            for (const auto& row : rowsOf(r.source.enemyArray)) {
                if (row.size() >= 4 && row[0] != 0) note("enemy " + platform::numToString(row[0]), row[3]);
            }
            for (const auto& row : rowsOf(r.source.objectArray)) {
                if (row.size() >= 5 && row[0] != 0) note("object " + platform::numToString(row[0]), row[4]);
            }
            out.push_back(r);
        }
        return out;
    }();
    return rooms;
}

std::vector<std::string> everyRowKind() {
    std::vector<std::string> kinds;
    for (int k = 3; k <= 31; ++k) {
        if (k != 23) kinds.push_back("object " + std::to_string(k));  // 23 is the cannonball, fired only
    }
    for (int k = 1; k <= 8; ++k) kinds.push_back("enemy " + std::to_string(k));
    for (int k = 1; k <= 5; ++k) kinds.push_back("item " + std::to_string(k));
    return kinds;
}

TEST(ShippedLevelFile, HoldsAHundredRoomsAndEveryKindInSeveralRoomsAtMoreThanOneDifficulty) {
    const std::vector<ShippedRoom>& rooms = shippedRooms();
    ASSERT_GE(rooms.size(), 100u);
    for (const std::string& kind : everyRowKind()) {
        std::set<std::string> holding;
        std::set<int> firstMet;  // the difficulties from which a room lets a run meet the kind
        for (const ShippedRoom& r : rooms) {
            auto it = r.kinds.find(kind);
            if (it == r.kinds.end()) continue;
            holding.insert(r.source.roomID);
            firstMet.insert(it->second);
        }
        EXPECT_GE(holding.size(), 3u) << kind << " stands in too few rooms";
        EXPECT_GE(firstMet.size(), 2u) << kind << " is met from one run difficulty only";
    }
}

// What a badge counts, in the pieces of the rooms or in what a run does.
struct BadgeNeed {
    std::vector<std::string> kinds;  // a room holding any of them lets the badge count
    std::string event;               // or an event of the run: "room", "slide", "new area"
};

BadgeNeed needOf(const Challenge& badge) {
    const std::string& t = badge.challengeType;
    auto range = [](const std::string& family, int from, int to) {
        std::vector<std::string> out;
        for (int k = from; k <= to; ++k) out.push_back(family + " " + std::to_string(k));
        return out;
    };
    if (t == Challenge::ENEMY) return {{"enemy " + platform::numToString(badge.enemyType)}, ""};
    if (t == Challenge::ITEM) return {{"item " + platform::numToString(badge.itemType)}, ""};
    if (t == Challenge::COIN) return {{"item 1"}, ""};
    if (t == Challenge::STAR) return {{"item 2"}, ""};
    if (t == Challenge::CRACKER) return {{"object 17"}, ""};
    if (t == Challenge::DIAMOND) return {{"object 14"}, ""};
    if (t == Challenge::PLANKS) return {{"object 3"}, ""};
    if (t == Challenge::RAMP) return {range("object", 10, 13), ""};
    if (t == Challenge::BOUNCER) return {range("object", 5, 9), ""};
    if (t == Challenge::PUCK) return {{"enemy 6"}, ""};
    if (t == Challenge::SWITCH) return {{"object 30"}, ""};
    if (t == Challenge::BUBBLEGUM) return {range("object", 19, 22), ""};
    if (t == Challenge::SPIKES) return {{"object 4"}, ""};
    if (t == Challenge::ROOM) return {{}, "room"};
    if (t == Challenge::QUICKCLEAR) return {{}, "quick room"};
    if (t == Challenge::SLIDE) return {{}, "slide"};
    if (t == Challenge::NEWAREA) return {{}, "new area"};
    return {};
}

TEST(ShippedLevelFile, EveryBadgeCountsSomethingTheShippedRoomsHold) {
    const std::vector<ShippedRoom>& rooms = shippedRooms();
    ASSERT_FALSE(rooms.empty());
    const ChallengeManager badges(nullptr);
    ASSERT_EQ(badges.badges.size(), 24u);

    // Which normal rooms can follow a room's exit at a difficulty, other than that room.
    auto normalRoomAfter = [&](const ShippedRoom& before, int difficulty) {
        for (const ShippedRoom& r : rooms) {
            if (&r == &before || r.special != 0 || r.baseDiff > difficulty) continue;
            if (r.source.startType == before.source.exitType) return true;
        }
        return false;
    };

    for (size_t i = 0; i < badges.badges.size(); ++i) {
        const Challenge& badge = badges.badges[i];
        SCOPED_TRACE("badge " + std::to_string(i) + " (" + badges.getChallengeTitle(static_cast<double>(i)) + ")");
        const BadgeNeed need = needOf(badge);
        ASSERT_TRUE(!need.kinds.empty() || !need.event.empty()) << "no mapping for type " << badge.challengeType;
        if (!need.kinds.empty()) {
            std::vector<std::string> holding;
            for (const ShippedRoom& r : rooms) {
                for (const std::string& k : need.kinds) {
                    if (r.kinds.count(k)) {
                        holding.push_back(r.source.roomID);
                        break;
                    }
                }
            }
            EXPECT_GE(holding.size(), 3u) << "too few rooms hold what it counts";
            // An item badge counts items collected: in the first room that holds one, played with
            // the game's own code as the file writes it, a way out collects one.
            if (!holding.empty() && need.kinds[0].rfind("item ", 0) == 0) {
                const double kind = LevelSource::toNumber(need.kinds[0].substr(5));
                const ShippedRoom* room = nullptr;
                for (const ShippedRoom& r : rooms) {
                    if (r.source.roomID == holding.front()) room = &r;
                }
                tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
                const RoomCase played =
                    LevelChecker::playCase(room->source, firstDifficulty(room->special, room->baseDiff), false, false);
                tarnwick::Tracer::reset();
                const auto items = rowsOf(room->source.itemArray);
                bool collected = false;
                for (int row : played.itemsAnyWay) collected = collected || items[static_cast<size_t>(row)][0] == kind;
                EXPECT_TRUE(collected) << "no way out of room " << room->source.roomID << " collects " << need.kinds[0];
            }
        } else if (need.event == "room" || need.event == "slide") {
            // Every run completes normal rooms with slides: some come at the first difficulty.
            bool any = false;
            for (const ShippedRoom& r : rooms) any = any || (r.special == 0 && r.baseDiff == 1);
            EXPECT_TRUE(any);
        } else if (need.event == "quick room") {
            // A room the slider leaves within 5 seconds, played with the game's own code: the
            // first normal room of the first difficulty whose way out takes at most 3 seconds of
            // sliding, which leaves a player 2 seconds for the swipes.
            const int threeSeconds = 3 * 30;
            bool found = false;
            tarnwick::Tracer::setLevel(tarnwick::Tracer::OFF, false);
            for (const ShippedRoom& r : rooms) {
                if (r.special != 0 || r.baseDiff != 1) continue;
                const RoomCase played = LevelChecker::playCase(r.source, 1, false, false);
                if (played.solved && played.frames <= threeSeconds) {
                    found = true;
                    break;
                }
            }
            tarnwick::Tracer::reset();
            EXPECT_TRUE(found) << "no room can be cleared in 5 seconds";
        } else if (need.event == "new area") {
            // The area changes after the fifth room: every room of the first five (difficulty 1)
            // must lead on to a sixth, which comes at difficulty 2.
            for (const ShippedRoom& r : rooms) {
                if (r.special == 1 || r.baseDiff > 1) continue;
                EXPECT_TRUE(normalRoomAfter(r, 2)) << "no sixth room after room " << r.source.roomID;
            }
        }
    }
}

}  // namespace
}  // namespace bunyard
