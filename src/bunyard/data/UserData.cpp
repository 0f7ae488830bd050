/*
 * Keeps the player's profile in memory, loads it from the save slot and writes it back. loadData
 * opens the slot, then either reads and repairs the stored values or creates a fresh profile. Run
 * values gather apart from the totals and join them in saveScore, which also hands out rank
 * rewards. Setters change the memory copy, so a change is kept only once saveData has copied the
 * keys into the slot and flushed it; the flush outcome drives the save warning. Without a hub,
 * local catalogue tables stand in and its other services are skipped.
 */
#include "bunyard/data/UserData.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ArrayUtility.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

using platform::Value;
using platform::ValueList;
using platform::ValueMap;
using tarnwick::ArrayUtility;
using tarnwick::Tracer;

// The position in this list is the room number, and its length, 16, limits stored placements and
// colour lists. A name added here needs a colour in each of the three tables below, or the new
// room would read as kUnknownColour.
const std::vector<std::string> UserData::defaultLodgeRoomNames = {
    "Sliders", "Onions",   "Soda Pop",           "Food Fighters",      "Fruity",  "Sundae Toppers",
    "Candy",   "BLT",      "Mint Chocolate Chip", "Munchmore",          "Munchmore Rarities",
    "Munchmore Monsters",  "Aquatic",            "Pets",               "Tarnwick Classics", "Star Unlocks",
};
// The wall, floor and trim tables run in step: entry i of each belongs to room i. They fill a
// fresh profile and also replace single stored entries that are no valid colour.
const std::vector<double> UserData::defaultLodgeWallColors = {
    0x8D8339, 0xA574FF, 0xD35050, 0x7DA11F, 0xBDE94C, 0x895A27, 0x8F2323, 0x7DA11F,
    0x0FD953, 0x54DEFC, 0x9257FF, 0xA574FF, 0x3B68EB, 0x72EE9C, 0x7DA11F, 0xF5E46C,
};
const std::vector<double> UserData::defaultLodgeFloorColors = {
    0x1E788B, 0xDB6F6F, 0x54DEFC, 0x7B5C31, 0xD9C958, 0xB19874, 0xD9C958, 0xC73C3C,
    0x895A27, 0xBDE94C, 0xF5E46C, 0x5994E3, 0x2698B1, 0xB19874, 0xAFDD37, 0xEDA24F,
};
const std::vector<double> UserData::defaultLodgeTrimColors = {
    0xAD7231, 0x9257FF, 0xFFFFFF, 0xFFFFFF, 0xFFF5AB, 0x654C28, 0x2A2A2A, 0xD4F18A,
    0x009D35, 0xFFEF7E, 0xF8B062, 0xFFFFFF, 0x4CE981, 0xFFFFFF, 0xEDA24F, 0xFFFFFF,
};

namespace {

// The locations of the location catalogue, the length the profile's list is kept at when no
// catalogue is reachable.
constexpr size_t kLocationCount = 15;
// Locations below this index are held by every profile.
constexpr int kStartingLocations = 5;
// The lodge cell grid a placement's cells lie in.
constexpr double kLodgeColumns = 6;
constexpr double kLodgeRows = 10;
// Given for a room without an entry: by the colour getters for an index outside the list, and by
// defaultColour past the end of a table.
constexpr double kUnknownColour = 255;

// What a loaded value may be. Counts (points, coins, pieces, uses, gifts, tallies) are whole
// numbers up to kMaxCount; times are ms since the epoch up to the last one a clock can show.
constexpr double kMaxCount = 1e12;
constexpr double kMaxTimeMs = 8.64e15;
constexpr double kMaxStars = 3;
constexpr double kMaxColour = 0xFFFFFF;
// Stored ranks and filler ranks have to lie between 1 and this limit; getRankAtPoints tops out at
// the same figure.
constexpr double kMaxRank = 1000;
// Filler ids come from the reward table, which is small.
constexpr size_t kMaxFillers = 10000;
// Stored furniture the catalogue does not know is kept up to this many entries of each list,
// and a sku up to this many characters.
constexpr size_t kMaxUnknownEntries = 256;
constexpr size_t kMaxSkuLength = 100;
// One placement a cell of every lodge room at most.
constexpr size_t kMaxPlacements = 16 * 60;

// ---- What the profile asks of the hub ------------------------------------------------------
// Every call is skipped when the object it needs is absent; the catalogues are constant tables,
// so a profile without its hub (a tool, a test) reads the same rows.

ChallengeManager* challengesOf(GameModule* game) { return game ? game->challengeManager.get() : nullptr; }

// A reference is returned, so the fallback is a function-local static: it is built at the first
// call and lives until the program ends. The next three lookups follow the same pattern.
const SkinData& skinsOf(GameModule* game) {
    static const SkinData table;
    return game && game->skinData ? *game->skinData : table;
}

const FurniData& furniOf(GameModule* game) {
    static const FurniData table;
    return game && game->furniData ? *game->furniData : table;
}

const GameData& gameDataOf(GameModule* game) {
    static const GameData table(nullptr);
    return game && game->gameData ? *game->gameData : table;
}

double badgeCountOf(GameModule* game) {
    if (ChallengeManager* c = challengesOf(game)) return c->getNumberOfBadges();
    static const ChallengeManager table(nullptr);
    return table.getNumberOfBadges();
}

// An empty catalogue counts as unreachable. Without that test, a profile loaded before the
// catalogue is filled would have its tilesetsUnlocked cut to nothing by setupTilesetData.
size_t locationCountOf(GameModule* game) {
    if (game && game->dataManager && !game->dataManager->tilesets.empty()) return game->dataManager->tilesets.size();
    return kLocationCount;
}

void showSaveWarning(GameModule* game) {
    if (game) game->showSaveWarningPopup();
}

void removeSaveWarning(GameModule* game) {
    if (game) game->removeSaveWarningPopup();
}

GameHUD* runHud(GameModule* game) {
    if (!game || !game->gameScreen) return nullptr;
    return game->gameScreen->hud.get();
}

SoundManager* soundOf(GameModule* game) { return game ? game->soundManager.get() : nullptr; }

APIHelper* servicesOf(GameModule* game) { return game ? game->apiHelper.get() : nullptr; }

// ---- Small helpers -------------------------------------------------------------------------

double nowMs() { return platform::current().clock().nowMs(); }
double random01() { return platform::current().random().next(); }

// An entry of `list` drawn uniformly.
template <typename T>
const T& drawFrom(const std::vector<T>& list) {
    // The list must not be empty, because size() - 1 would wrap round; the callers see to that.
    // With 4 entries a random value of 0.74 gives floor(2.96) = 2. The min below keeps a value of
    // exactly 1 on the last entry.
    auto i = static_cast<size_t>(std::floor(random01() * static_cast<double>(list.size())));
    return list[std::min(i, list.size() - 1)];
}

std::string twoDigits(double n) {
    // Pads the parts of a clock text: 7 becomes 07 and 12 stays 12. It expects a whole number of 0
    // or more.
    std::string s = platform::numToString(n);
    return n < 10 ? "0" + s : s;
}

std::string num(double n) { return platform::numToString(n); }

ValueList toValueList(const std::vector<double>& list) { return ValueList(list.begin(), list.end()); }

// ---- Reading stored values -------------------------------------------------------------------
// Storage may hold anything: every value is checked where it is read.

bool isAbsent(const Value& v) {
    // null, false and 0 count as absent. loadData applies this to the stored rank, so a slot with
    // rank 0 starts a new profile, while a rank of the wrong type, such as text, still marks an
    // existing one.
    return v.isNull() || (v.isBool() && !v.asBool()) || (v.isNumber() && v.asNumber() == 0);
}

const Value& valueAt(const ValueMap& data, const std::string& key) {
    // The static empty value gives a missing key something to refer to after the function has
    // returned.
    static const Value none;
    auto it = data.find(key);
    return it == data.end() ? none : it->second;
}

// A stored number; a missing, non-numeric or infinite value (NaN included) gives the fallback.
double readNumber(const ValueMap& data, const std::string& key, double fallback) {
    const Value& v = valueAt(data, key);
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return fallback;
    return v.asNumber();
}

bool readBool(const ValueMap& data, const std::string& key) {
    const Value& v = valueAt(data, key);
    if (v.isBool()) return v.asBool();
    return v.isNumber() && std::isfinite(v.asNumber()) && v.asNumber() != 0;
}

// A stored list of numbers; an absent key gives `absent`. Entries that are not numbers become
// the entry's fallback.
std::vector<double> readNumberList(const ValueMap& data, const std::string& key, std::vector<double> absent,
                                   double (*entryFallback)(size_t) = nullptr) {
    const Value& v = valueAt(data, key);
    // A value that is no list counts as absent too. Unusable entries are replaced, not skipped,
    // because the position is the index of a scout, room, badge or location; skipping one would
    // shift the later entries to the wrong owner.
    if (!v.isList()) return absent;
    std::vector<double> out;
    const ValueList& list = v.asList();
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Value& e = list[i];
        if (e.isNumber() && std::isfinite(e.asNumber()))
            out.push_back(e.asNumber());
        else
            out.push_back(entryFallback ? entryFallback(i) : 0);
    }
    return out;
}

double entryNumber(const ValueList& entry, size_t i) {
    // Missing and unusable parts read as 0, so a furniture entry that holds just a sku gives no
    // pieces and none placed.
    if (i >= entry.size() || !entry[i].isNumber() || !std::isfinite(entry[i].asNumber())) return 0;
    return entry[i].asNumber();
}

// `v` as a whole number from `low` to `high` (fractions dropped, the ends where it lies past them).
double wholeIn(double v, double low, double high) { return std::clamp(std::floor(v), low, high); }

// Turns 3.7 into 3 and -2 into 0. The argument must not be NaN, which a clamp cannot bring into
// range; the read helpers filter it out beforehand.
double countOf(double v) { return wholeIn(v, 0, kMaxCount); }

// An owned or unlocked flag: 1 stays 1, anything else reads as 0, as the rules read it.
double flagOf(double v) { return v == 1 ? 1 : 0; }

void cutTo(std::vector<double>& list, size_t length) {
    if (list.size() > length) list.resize(length);
}

// Brings every list of a group to the length of the longest, filling with `fill(list, index)`.
template <typename Fill>
void evenOut(std::vector<std::vector<double>*> group, Fill fill) {
    // The longest length is found before anything is added, so the lists share one target: lengths
    // 3, 5 and 4 all become 5. fill gets the list's position in the group and the index being
    // added, which lets each colour list use its own default for the room.
    size_t longest = 0;
    for (auto* l : group) longest = std::max(longest, l->size());
    for (size_t g = 0; g < group.size(); ++g)
        while (group[g]->size() < longest) group[g]->push_back(fill(g, group[g]->size()));
}

double defaultColour(const std::vector<double>& table, size_t room) {
    return room < table.size() ? table[room] : kUnknownColour;
}

// 150 times the sum over k = 2 to r of min(k, 12): the points that reach rank r.
double rankThreshold(double rank) {
    // The negated comparison catches NaN along with rank 1 and below; all of them need 0 points.
    if (!(rank > 1)) return 0;
    double r = std::floor(rank);
    double plateau = UserData::rankPlateauLimit;
    // Closed form of the sum: up to the plateau it is the triangular number less 1, for the
    // missing k = 1, and past it each rank adds a constant 12. Rank 3 gives 3 * 4 / 2 - 1 = 5
    // steps, or 750 points; rank 12 gives 77 steps, or 11550; rank 13 gives 77 + 12 = 89, or
    // 13350.
    double steps = r <= plateau ? r * (r + 1) / 2 - 1 : plateau * (plateau + 1) / 2 - 1 + plateau * (r - plateau);
    return UserData::rankMultiplier * steps;
}

}  // namespace

UserData::UserData(GameModule* game) : gameObj(game) {}

// The listener's lambda holds this object's address, so it has to leave the slot before the object
// goes.
UserData::~UserData() { stopListeningForFlushStatus(); }

// ---- Storage ----------------------------------------------------------------------------------

void UserData::openSaveSlot() {
    // The listener is removed through so, therefore this comes before so is reset; afterwards the
    // old slot could no longer be reached to remove it.
    stopListeningForFlushStatus();
    flushPending = false;
    so.reset();
    if (!platform::hasCurrent()) return;
    try {
        so = platform::current().storage().getLocal(saveSlotName, saveSlotPath);
    } catch (const std::exception& e) {
        // The game goes on with the profile in memory; the warning tells the player that
        // nothing will be kept.
        Tracer::error(std::string("Could not open the save slot: ") + e.what());
        // An empty so makes the check below raise the warning, and it makes the next saveData try
        // to open the slot again.
        so.reset();
    }
    // Nothing will be kept either when another copy of the game holds the storage.
    if (!so || !so->writable()) noteFlushOutcome(true);
}

void UserData::loadData() {
    if (!so) openSaveSlot();
    // The stored rank marks an existing profile, since writeAllKeys writes it on each save and
    // both load paths leave myRank at 1 or more. With no slot, or no rank in it, createNewSlot
    // takes over.
    const Value& rank = so ? valueAt(so->data, "rank") : Value();
    if (so && !isAbsent(rank)) {
        Tracer::debug("Load from Existing Data");
        readStoredProfile();
    } else {
        createNewSlot();
    }
    // The manager gets the tallies before the run is cleared: clearScoresForToday may choose a
    // badge and save, and writeAllKeys takes the badge progress from the manager. In the other
    // order that save could store the manager's earlier tallies over the loaded ones.
    if (ChallengeManager* c = challengesOf(gameObj)) c->populateBadgeProgress(badgeProgress, badgeLevels);
    clearScoresForToday(true);
}

void UserData::readStoredProfile() {
    const ValueMap& data = so->data;

    // The mute settings live in the sound manager, not in this class. They have their own try
    // block so that an exception there costs the sound setting alone and the profile is read all
    // the same.
    try {
        if (SoundManager* sound = soundOf(gameObj)) {
            if (readBool(data, "muted")) sound->muteSound();
            if (readBool(data, "musicmuted")) sound->muteMusic();
        }
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error muting sound/music at load: ") + e.what());
    }

    totalScore = countOf(readNumber(data, "score", 0));
    totalCoins = countOf(readNumber(data, "coins", 0));
    currentDay = wholeIn(readNumber(data, "day", 1), 1, kMaxCount);
    lastWatchedAd = std::clamp(readNumber(data, "lastwatchedad", 0), 0.0, kMaxTimeMs);
    // The rank follows the point total; a stored rank that is no rank is worked out again.
    double rank = readNumber(data, "rank", 0);
    // The fallback needs totalScore, so the score has to be read before the rank. A stored rank of
    // 2.5 with 750 points is refused and becomes rank 3.
    myRank = (rank >= 1 && rank <= kMaxRank && rank == std::floor(rank)) ? rank : getRankAtPoints(totalScore);

    highScore = countOf(readNumber(data, "highscore", 0));
    statueUses = countOf(readNumber(data, "statueuses", 0));
    lastReceivedGift = std::clamp(readNumber(data, "lastreceivedgift", 0), 0.0, kMaxTimeMs);
    numberOfGiftsReceived = countOf(readNumber(data, "numgifts", 0));
    lastGiftType = flagOf(readNumber(data, "lastgifttype", 0));
    allowNotify = readBool(data, "allownotify");
    whichSkin = readNumber(data, "skin", 0);
    // Without stored lists the profile starts with scout 0 owned and no points or stars;
    // setupSkinData(true) further down brings the three lists to catalogue length.
    skinsOwned = readNumberList(data, "allskins", {1});
    skinPoints = readNumberList(data, "skinpoints", {0});
    skinStars = readNumberList(data, "skinstars", {0});
    for (double& v : skinsOwned) v = flagOf(v);
    for (double& v : skinPoints) v = countOf(v);
    for (double& v : skinStars) v = wholeIn(v, 0, kMaxStars);
    lodgeWallColors = readNumberList(data, "lodgewall", {}, [](size_t i) { return defaultColour(defaultLodgeWallColors, i); });
    lodgeFloorColors = readNumberList(data, "lodgefloor", {}, [](size_t i) { return defaultColour(defaultLodgeFloorColors, i); });
    lodgeTrimColors = readNumberList(data, "lodgetrim", {}, [](size_t i) { return defaultColour(defaultLodgeTrimColors, i); });
    // A colour is a 24-bit RGB value; anything else takes the room's default.
    const std::pair<std::vector<double>*, const std::vector<double>*> colourLists[] = {
        {&lodgeWallColors, &defaultLodgeWallColors},
        {&lodgeFloorColors, &defaultLodgeFloorColors},
        {&lodgeTrimColors, &defaultLodgeTrimColors}};
    for (const auto& [list, defaults] : colourLists) {
        for (size_t i = 0; i < list->size(); ++i) {
            double& c = (*list)[i];
            // The floor comparison turns away fractions. A stored -1 for room 2 of the wall list,
            // for example, becomes that room's default 0xD35050.
            if (!(c >= 0 && c <= kMaxColour && c == std::floor(c))) c = defaultColour(*defaults, i);
        }
    }
    activeBadge = readNumber(data, "activebadge", 0);
    lastActiveBadge = readNumber(data, "lastactivebadge", 0);
    timeCompletedBadge = std::clamp(readNumber(data, "timebadge", 0), 0.0, kMaxTimeMs);
    badgeLevels = readNumberList(data, "badgelevels", {});
    badgeProgress = readNumberList(data, "badgeprogress", {});
    for (double& v : badgeLevels) v = countOf(v);
    for (double& v : badgeProgress) v = countOf(v);
    currentTileset = readNumber(data, "tileset", 0);
    tilesetsUnlocked = readNumberList(data, "alltilesets", {});
    for (double& v : tilesetsUnlocked) v = flagOf(v);
    ranksAtTileset = countOf(readNumber(data, "ranksattileset", 0));
    hasTrained = readBool(data, "hastrained");
    hasTrainedLodge = readBool(data, "hastrainedlodge");
    hasTrainedFurni = readBool(data, "hastrainedfurni");
    hasTrainedShrine = readBool(data, "hastrainedshrine");
    hasTrainedPrize = readBool(data, "hastrainedprize");
    hasTrainedAds = readBool(data, "hastrainedads");

    fillerUnlocks.clear();
    for (const Value& e : valueAt(data, "filler").asList()) {
        if (fillerUnlocks.size() == kMaxFillers) break;
        // A filler's id is its position in this list, so an entry that is no rank leaves an empty
        // slot instead of being skipped. A non-number becomes NaN, which fails the comparisons
        // below and so ends in the empty branch.
        const double r = e.isNumber() ? e.asNumber() : NAN;
        if (r >= 1 && r <= kMaxRank && r == std::floor(r))
            fillerUnlocks.emplace_back(r);
        else
            fillerUnlocks.emplace_back(std::nullopt);
    }
    readStoredFurniture();
    // With true, the setup calls fit the stored lists to the catalogues instead of starting them
    // afresh. The index checks after them then deal with single values that point into those
    // catalogues.
    setupSkinData(true);
    setupLodgeRoomData(true);
    setupBadgeData(true);
    setupTilesetData(true);
    ownPrizePool();

    // Indexes into the catalogues that name no row take their defaults.
    if (ArrayUtility::slot(whichSkin, static_cast<size_t>(skinsOf(gameObj).getTotalSkins())) < 0) whichSkin = 0;
    if (ArrayUtility::slot(currentTileset, locationCountOf(gameObj)) < 0) currentTileset = 0;
    // -1 is a valid state, not a broken index: no badge is active and the next one is still to be
    // chosen. It is let through instead of being reset to 0.
    if (activeBadge != -1 && ArrayUtility::slot(activeBadge, static_cast<size_t>(badgeCountOf(gameObj))) < 0)
        activeBadge = 0;
    if (lastActiveBadge != -1 && ArrayUtility::slot(lastActiveBadge, static_cast<size_t>(badgeCountOf(gameObj))) < 0)
        lastActiveBadge = 0;
}

void UserData::readStoredFurniture() {
    const ValueMap& data = so->data;
    // Furniture: an entry whose sku the catalogue does not hold is kept aside for the stored
    // profile (a later version of the game may know it) and never reaches the lodge. A second
    // entry of one sku adds to the first.
    const FurniData& catalogue = furniOf(gameObj);
    furniInventory.clear();
    unknownFurni.clear();
    auto skuOf = [](const ValueList& entry) {
        return entry.empty() || !entry[0].isString() ? std::string() : entry[0].asString();
    };
    auto findIn = [](std::vector<FurniInventoryEntry>& list, const std::string& sku) -> FurniInventoryEntry* {
        for (FurniInventoryEntry& e : list)
            if (e.sku == sku) return &e;
        return nullptr;
    };
    for (const Value& e : valueAt(data, "furni").asList()) {
        const ValueList& entry = e.asList();
        const std::string sku = skuOf(entry);
        if (sku.empty() || sku.size() > kMaxSkuLength) continue;  // not an entry
        const bool known = catalogue.getFurniData(sku) != nullptr;
        std::vector<FurniInventoryEntry>& list = known ? furniInventory : unknownFurni;
        // The entry holds the sku, the pieces in the inventory and the pieces placed, in the order
        // writeAllKeys writes them.
        const double pieces = countOf(entryNumber(entry, 1));
        const double placed = countOf(entryNumber(entry, 2));
        // One entry per sku is what getExistingFurniIndex relies on, as it stops at the first
        // match. Stored entries of 3 and 2 pieces become one of 5. Merging comes before the limit
        // test, so a repeated unknown sku still adds up when its list is full.
        if (FurniInventoryEntry* earlier = findIn(list, sku)) {
            earlier->inInventory = countOf(earlier->inInventory + pieces);
            earlier->placed = countOf(earlier->placed + placed);
            continue;
        }
        if (!known) {
            if (unknownFurni.size() == kMaxUnknownEntries) continue;
            Tracer::error("Kept a stored furniture entry with an unknown sku out of the lodge: \"" + sku + "\"");
        }
        list.push_back({sku, pieces, placed});
    }
    // The layout is read after the furniture list, because a refused placement is given back to
    // the owner entry found there.
    roomPlacement.clear();
    unknownLayout.clear();
    for (const Value& e : valueAt(data, "layout").asList()) {
        const ValueList& entry = e.asList();
        const std::string sku = skuOf(entry);
        if (sku.empty() || sku.size() > kMaxSkuLength) continue;
        const FurniDataItem* piece = catalogue.getFurniData(sku);
        RoomPlacementEntry p{sku, entryNumber(entry, 1), entryNumber(entry, 2), entryNumber(entry, 3)};
        // A piece the catalogue does not know is taken as one cell, so it stays inside the lodge.
        const double wide = piece ? piece->tilesWide : 1;
        const double high = piece ? piece->tilesHigh : 1;
        // The whole piece has to fit, so the allowed start cells shrink with its size: a piece 2
        // wide may start in columns 0 to 4, since 6 - 2 + 1 = 5. The max stops a piece wider than
        // the grid from producing a negative length.
        bool inGrid = ArrayUtility::slot(p.col, static_cast<size_t>(std::max(0.0, kLodgeColumns - wide + 1))) >= 0 &&
                      ArrayUtility::slot(p.row, static_cast<size_t>(std::max(0.0, kLodgeRows - high + 1))) >= 0 &&
                      ArrayUtility::slot(p.room, defaultLodgeRoomNames.size()) >= 0;
        const bool roomLeft = roomPlacement.size() + unknownLayout.size() < kMaxPlacements &&
                              (piece || unknownLayout.size() < kMaxUnknownEntries);
        if (!inGrid || !roomLeft) {
            // The piece goes back to the inventory instead of standing outside the lodge.
            Tracer::error("Dropped a stored placement outside the lodge: \"" + sku + "\"");
            // Only a piece counted as placed is given back, which keeps placed from falling below
            // 0 and leaves the sum of both counts unchanged.
            if (FurniInventoryEntry* owner = findIn(piece ? furniInventory : unknownFurni, sku); owner && owner->placed > 0) {
                owner->placed -= 1;
                owner->inInventory += 1;
            }
            continue;
        }
        (piece ? roomPlacement : unknownLayout).push_back(p);
    }
}

// Serves the first start as well as eraseData, so lists that an earlier profile may have filled
// are cleared here and not assumed to be empty.
void UserData::createNewSlot() {
    myRank = 1;
    totalScore = 0;
    totalCoins = 0;
    currentDay = 1;
    whichSkin = 0;
    highScore = 0;
    activeBadge = 0;
    statueUses = 0;
    currentTileset = 0;
    previousTilesets.clear();
    ranksAtTileset = 0;
    hasTrained = hasTrainedLodge = hasTrainedFurni = hasTrainedShrine = hasTrainedPrize = hasTrainedAds = false;

    setupSkinData(false);
    setupLodgeRoomData(false);
    setupBadgeData(false);
    setupTilesetData(false);

    furniInventory.clear();
    roomPlacement.clear();
    unknownFurni.clear();
    unknownLayout.clear();
    fillerUnlocks.clear();

    lastWatchedAd = 0;
    lastReceivedGift = 0;
    numberOfGiftsReceived = 0;
    lastGiftType = 0;
    allowNotify = true;

    ownPrizePool();
    // A fresh profile starts with cleared tallies, also after the developer erase.
    if (ChallengeManager* c = challengesOf(gameObj)) c->populateBadgeProgress(badgeProgress, badgeLevels);
    // Saved last, once the manager holds the cleared tallies, because the save writes the
    // manager's progress when there is one.
    saveData();
}

void UserData::ownPrizePool() {
    // Both callers run this after setupSkinData, so each prize-pool scout already has an entry to
    // mark. Scouts outside the pool keep their flag.
    const SkinData& skins = skinsOf(gameObj);
    for (size_t i = 0; i < skinsOwned.size(); ++i)
        if (skins.isPrizePoolSkin(static_cast<double>(i))) skinsOwned[i] = 1;
}

void UserData::setupSkinData(bool extend) {
    auto total = static_cast<size_t>(skinsOf(gameObj).getTotalSkins());
    if (!extend) {
        skinsOwned.assign(total, 0);
        skinPoints.assign(total, 0);
        skinStars.assign(total, 0);
        if (!skinsOwned.empty()) skinsOwned[0] = 1;
        return;
    }
    while (skinsOwned.size() < total) skinsOwned.push_back(skinsOwned.empty() ? 1 : 0);
    // The three lists share the scout's index, so they have to be equally long: 80 owned flags
    // with 60 point entries get 20 zeros added to the points.
    evenOut({&skinsOwned, &skinPoints, &skinStars}, [](size_t, size_t) { return 0.0; });
    // Entries past the catalogue name no scout; kept, they only grow every later write.
    for (auto* list : {&skinsOwned, &skinPoints, &skinStars}) cutTo(*list, total);
    if (!skinsOwned.empty() && skinsOwned[0] == 0) skinsOwned[0] = 1;
}

void UserData::setupLodgeRoomData(bool extend) {
    if (!extend) {
        lodgeWallColors = defaultLodgeWallColors;
        lodgeFloorColors = defaultLodgeFloorColors;
        lodgeTrimColors = defaultLodgeTrimColors;
        return;
    }
    Tracer::debug("How many floor colors: " + num(static_cast<double>(lodgeFloorColors.size())) +
               ".  Defaults: " + num(static_cast<double>(defaultLodgeFloorColors.size())));
    // A room without a stored floor colour has its wall and trim set to the defaults as well, so
    // that its colours match. With 14 stored floor colours and 16 defaults, rooms 14 and 15 are
    // reset in all three lists.
    for (size_t i = lodgeFloorColors.size(); i < defaultLodgeFloorColors.size(); ++i) {
        lodgeFloorColors.push_back(defaultLodgeFloorColors[i]);
        if (i < lodgeWallColors.size())
            lodgeWallColors[i] = defaultLodgeWallColors[i];
        if (i < lodgeTrimColors.size())
            lodgeTrimColors[i] = defaultLodgeTrimColors[i];
    }
    const std::vector<double>* defaults[] = {&defaultLodgeWallColors, &defaultLodgeFloorColors,
                                             &defaultLodgeTrimColors};
    // Lists that are still short are filled from their own table. The lambda finds it by the
    // list's position in the group, so defaults and the group must keep the same order: wall,
    // floor, trim.
    evenOut({&lodgeWallColors, &lodgeFloorColors, &lodgeTrimColors},
            [&defaults](size_t list, size_t room) { return defaultColour(*defaults[list], room); });
    for (auto* list : {&lodgeWallColors, &lodgeFloorColors, &lodgeTrimColors}) cutTo(*list, defaultLodgeRoomNames.size());
}

void UserData::setupBadgeData(bool extend) {
    auto count = static_cast<size_t>(badgeCountOf(gameObj));
    if (!extend) {
        badgeLevels.assign(count, 0);
        badgeProgress.assign(count, 0);
        return;
    }
    // Each list is completed by its own length, then both are brought to one length.
    if (badgeLevels.size() < count) badgeLevels.resize(count, 0);
    if (badgeProgress.size() < count) badgeProgress.resize(count, 0);
    evenOut({&badgeLevels, &badgeProgress}, [](size_t, size_t) { return 0.0; });
    cutTo(badgeLevels, count);
    cutTo(badgeProgress, count);
}

void UserData::setupTilesetData(bool extend) {
    // Only entries the list lacks are added, so stored flags stay as they are. Of the added ones,
    // indexes 0 to 4 start unlocked and the rest locked. With false the list is emptied first,
    // which makes all entries new ones.
    size_t count = locationCountOf(gameObj);
    if (!extend) tilesetsUnlocked.clear();
    for (size_t i = tilesetsUnlocked.size(); i < count; ++i)
        tilesetsUnlocked.push_back(i < static_cast<size_t>(kStartingLocations) ? 1 : 0);
    cutTo(tilesetsUnlocked, count);
}

void UserData::writeAllKeys() {
    // Fills the slot's data without flushing it. readStoredProfile and readStoredFurniture read
    // these keys back, so a changed key name or entry layout needs the same change there.
    ValueMap& data = so->data;
    data["day"] = currentDay;
    data["rank"] = myRank;
    data["score"] = totalScore;
    data["highscore"] = highScore;
    data["coins"] = totalCoins;
    data["statueuses"] = statueUses;
    data["lastwatchedad"] = lastWatchedAd;
    data["lastreceivedgift"] = lastReceivedGift;
    data["numgifts"] = numberOfGiftsReceived;
    data["lastgifttype"] = lastGiftType;
    data["allownotify"] = allowNotify;
    data["trynotify"] = false;
    data["skin"] = whichSkin;
    data["allskins"] = toValueList(skinsOwned);
    data["skinpoints"] = toValueList(skinPoints);
    data["skinstars"] = toValueList(skinStars);
    data["lodgewall"] = toValueList(lodgeWallColors);
    data["lodgefloor"] = toValueList(lodgeFloorColors);
    data["lodgetrim"] = toValueList(lodgeTrimColors);
    ValueList furni;
    // Entries with an unknown sku are written behind the known ones, so furniture this catalogue
    // lacks survives a load followed by a save.
    for (const auto* list : {&furniInventory, &unknownFurni})
        for (const FurniInventoryEntry& e : *list) furni.push_back(ValueList{e.sku, e.inInventory, e.placed});
    data["furni"] = std::move(furni);
    ValueList layout;
    for (const auto* list : {&roomPlacement, &unknownLayout})
        for (const RoomPlacementEntry& p : *list) layout.push_back(ValueList{p.sku, p.col, p.row, p.room});
    data["layout"] = std::move(layout);
    data["activebadge"] = activeBadge;
    data["lastactivebadge"] = lastActiveBadge;
    data["timebadge"] = timeCompletedBadge;
    data["badgelevels"] = toValueList(badgeLevels);
    ChallengeManager* c = challengesOf(gameObj);
    // The manager's tallies go first; badgeProgress is written only when there is no manager.
    data["badgeprogress"] = toValueList(c ? c->getBadgeProgressArray() : badgeProgress);
    data["tileset"] = currentTileset;
    data["alltilesets"] = toValueList(tilesetsUnlocked);
    data["ranksattileset"] = ranksAtTileset;
    data["hastrained"] = hasTrained;
    data["hastrainedlodge"] = hasTrainedLodge;
    data["hastrainedfurni"] = hasTrainedFurni;
    data["hastrainedshrine"] = hasTrainedShrine;
    data["hastrainedprize"] = hasTrainedPrize;
    data["hastrainedads"] = hasTrainedAds;
    ValueList filler;
    // An unused filler id is stored as null to hold its place, since the ids behind it are
    // positions in the list.
    for (const auto& f : fillerUnlocks) filler.push_back(f ? Value(*f) : Value());
    data["filler"] = std::move(filler);
    SoundManager* sound = soundOf(gameObj);
    data["muted"] = sound ? sound->isMute : false;
    data["musicmuted"] = sound ? sound->isMusicMute : false;
    data["version"] = saveSlotVersion;
}

void UserData::saveData(bool submit) {
    // A missing slot gets another try at opening. If that fails too, the flush below still runs
    // and raises the warning. Submitting the stats does not depend on how the flush went.
    if (!so) {
        Tracer::error("Saved data was missing for this save.  Generating a new one.");
        openSaveSlot();
    }
    if (so) writeAllKeys();
    flushSaveSlot();
    if (APIHelper* services = servicesOf(gameObj); submit && services) services->submitStats();
}

void UserData::flushSaveSlot() {
    if (!so) {
        Tracer::error("Trying to Flush/Save, but there's no save slot!");
        noteFlushOutcome(true);
        return;
    }
    // There are three outcomes: an exception means the profile was not saved, Pending means the
    // player has yet to allow more storage, and any other status counts as saved.
    platform::FlushStatus status;
    try {
        status = so->flush(saveSlotMaxSize);
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error saving to Save Slot, may be disabled from saving. (") + e.what() + ")");
        // A notice of an older pending flush no longer speaks for the profile.
        flushPending = false;
        stopListeningForFlushStatus();
        noteFlushOutcome(true);
        return;
    }
    if (status == platform::FlushStatus::Pending) {
        // The warning is up while the answer is awaited, as nothing is known to be kept yet. The
        // flush id is renewed on each pending flush so that the newest one counts, but the
        // listener is added once and reused.
        noteFlushOutcome(true);
        Tracer::info("Asking the player to increase storage size...");
        flushPending = true;
        pendingFlushId = so->lastFlushId();
        if (!flushStatusListener) {
            flushStatusListener =
                so->addEventListener(platform::events::NET_STATUS, [this](platform::Event& e) { onFlushStatus(e); });
        }
        return;
    }
    // Each flush carries the whole profile, so once one has gone through, the answer to an older
    // pending one no longer matters.
    flushPending = false;
    stopListeningForFlushStatus();
    noteFlushOutcome(false);
    Tracer::info("Saved.");
}

void UserData::onFlushStatus(platform::Event& event) {
    auto* notice = dynamic_cast<platform::StorageStatusEvent*>(&event);
    // Only the notice of the newest flush, while it is pending, tells how the profile stands.
    if (!notice || !flushPending || notice->flushId != pendingFlushId) return;
    flushPending = false;
    stopListeningForFlushStatus();
    if (notice->success) {
        Tracer::info("Granted Permission to Save, data will now save.");
        noteFlushOutcome(false);
    } else {
        noteFlushOutcome(true);
        Tracer::info("Denied Permission to Save, no progress will be saved!");
    }
}

void UserData::stopListeningForFlushStatus() {
    // 0 stands for no listener; flushSaveSlot tests for it before adding one, so the id has to be
    // reset here or later pending flushes would go unheard.
    if (flushStatusListener && so) so->removeEventListener(flushStatusListener);
    flushStatusListener = 0;
}

void UserData::noteFlushOutcome(bool showWarning) {
    // The outcome is also kept as a flag, so it is known even when no hub was there to show or
    // remove the popup.
    saveWarningWanted = showWarning;
    if (showWarning)
        showSaveWarning(gameObj);
    else
        removeSaveWarning(gameObj);
}

void UserData::eraseData() {
    Tracer::error("---- TEMP ----");
    if (!so) openSaveSlot();
    // Clearing the slot takes the stored rank away, so loadData finds no profile, goes through
    // createNewSlot and saves the defaults.
    if (so) so->clear();
    loadData();
}

// ---- Run values -------------------------------------------------------------------------------

void UserData::earnPoints(double points) {
    todayScore += points;
    if (GameHUD* hud = runHud(gameObj)) hud->updatePoints();
}

void UserData::earnMoney(double coins) {
    todayCoins += coins;
    if (GameHUD* hud = runHud(gameObj)) hud->updateCoins();
}

// With 100 stored coins and 25 from the current run, the answer is 125 with includeRun and 100
// without.
double UserData::getCoins(bool includeRun) const { return includeRun ? totalCoins + todayCoins : totalCoins; }

void UserData::completedRoom(double seconds) {
    todayRooms += 1;
    if (ChallengeManager* c = challengesOf(gameObj)) c->recordCompletedRoom(seconds);
    // The difficulty rises by one whenever the room count reaches a multiple of
    // roomsPerDifficulty, until maxDifficulty holds it. clearScoresForToday puts it back to 1 and
    // the room count to 0.
    if (todayRooms > 0 && std::fmod(todayRooms, roomsPerDifficulty) == 0 && currentDifficulty < maxDifficulty) {
        currentDifficulty += 1;
        Tracer::error(" ---------  Increase Difficulty to " + num(currentDifficulty) + "  ---------");
    }
}

void UserData::clearScoresForToday(bool saveFlag) {
    todayCoins = 0;
    todayScore = 0;
    currentDifficulty = 1;
    todayRooms = 0;
    // An active badge is left alone. saveScore passes false because it saves by itself right
    // afterwards, which spares a second write.
    if (activeBadge == -1) chooseActiveBadge(saveFlag);
}

// ---- Scouts -----------------------------------------------------------------------------------

bool UserData::ownsSkin(double index) const {
    int i = ArrayUtility::slot(index, skinsOwned.size());
    return i >= 0 && skinsOwned[i] == 1;
}

void UserData::earnSkin(double index) {
    int i = ArrayUtility::slot(index, skinsOwned.size());
    if (i < 0) return;
    Tracer::debug("EARN SKIN " + num(index));
    skinsOwned[i] = 1;
}

void UserData::setCurrentSkin(double index) {
    // A scout that is not owned is refused, and whichSkin keeps its present value.
    if (ownsSkin(index))
        whichSkin = index;
    else
        Tracer::error("Trying to set Skin " + num(index) + ", but you don't own it!  Use default instead.");
}

double UserData::getTotalSkinsOwned() const {
    size_t n = std::min(skinsOwned.size(), static_cast<size_t>(skinsOf(gameObj).getTotalSkins()));
    double total = 0;
    // The flags are 1 or 0, so their sum is the number of scouts owned.
    for (size_t i = 0; i < n; ++i) total += skinsOwned[i];
    return total;
}

bool UserData::hasAllSkins() const { return skinsOf(gameObj).ownsWholePrizePool(skinsOwned); }

void UserData::addToSkinPoints(double points) {
    int i = ArrayUtility::slot(whichSkin, skinsOwned.size());
    if (i >= 0 && static_cast<size_t>(i) < skinPoints.size()) skinPoints[i] += points;
}

double UserData::getSkinStarPoints(double index) const {
    int i = ArrayUtility::slot(index, skinsOwned.size());
    return i >= 0 && static_cast<size_t>(i) < skinPoints.size() ? skinPoints[i] : 0;
}

double UserData::getSkinStars(double index) const {
    int i = ArrayUtility::slot(index, skinsOwned.size());
    return i >= 0 && static_cast<size_t>(i) < skinStars.size() ? skinStars[i] : 0;
}

void UserData::earnSkinStar(double index, double stars) {
    int i = ArrayUtility::slot(index, skinsOwned.size());
    // The star count is set, not added to, so a lower number would take stars away; saveScore
    // passes only higher ones. The negated range test turns away NaN too.
    if (i < 0 || static_cast<size_t>(i) >= skinStars.size() || !(stars >= 1 && stars <= 3)) return;
    skinStars[i] = stars;
}

double UserData::getSkinStarPercentage(double index, double points) const {
    if (ArrayUtility::slot(index, skinsOwned.size()) < 0) return 0;
    // A negative points argument stands for the scout's stored points. Each star fills a third of
    // the bar, the last one 0.334 so that a full bar adds up to 1. Halfway between the first and
    // second thresholds gives 0.333 + 0.1665 + 0 = 0.4995. The max calls keep a part at 0 until
    // its range begins.
    double p = points >= 0 ? points : getSkinStarPoints(index);
    const std::vector<double>& t = skinPointsUntilStar;
    double first = p >= t[0] ? 0.333 : p / t[0] * 0.333;
    double second = p >= t[1] ? 0.333 : std::max(0.0, (p - t[0]) / (t[1] - t[0]) * 0.333);
    double third = p >= t[2] ? 0.334 : std::max(0.0, (p - t[1]) / (t[2] - t[1]) * 0.334);
    return first + second + third;
}

double UserData::getTotalSkinStars() const {
    size_t n = std::min(skinStars.size(), static_cast<size_t>(skinsOf(gameObj).getTotalSkins()));
    double total = 0;
    for (size_t i = 0; i < n; ++i) total += skinStars[i];
    return total;
}

double UserData::getStarSkinAvailable() const {
    double stars = getTotalSkinStars();
    // Looks for the lowest requirement that the stars cover among star scouts not yet owned: with
    // 12 stars and such scouts at 5 and 10, the one at 5 is returned. On a tie the earlier row
    // stays, and -1 means there is none.
    double smallest = 99999;
    double found = -1;
    for (const SkinDataItem& s : skinsOf(gameObj).skins) {
        if (s.isStarSkin && s.starsRequired <= stars && s.starsRequired < smallest && !ownsSkin(s.index)) {
            smallest = s.starsRequired;
            found = s.index;
        }
    }
    return found;
}

double UserData::chooseSliderForStatue(bool includeOwned) const {
    // Each scout enters the list seedAmount times, so the amount is its weight: with two scouts at
    // 1 and 3, the second is drawn three times out of four. An empty list gives -1, since drawFrom
    // needs at least one entry.
    std::vector<double> draw;
    for (const SkinDataItem& s : skinsOf(gameObj).skins) {
        if (!s.inPrizePool || (!includeOwned && ownsSkin(s.index))) continue;
        for (double n = 0; n < s.seedAmount; n += 1) draw.push_back(s.index);
    }
    return draw.empty() ? -1 : drawFrom(draw);
}

// ---- Statue, gift and advert ------------------------------------------------------------------

double UserData::getCoinCostForStatue() const {
    double price;
    // Uses count from 0, so the first one takes entry 0, and uses past the table keep paying the
    // last price. A price of 0, or none found, becomes 100.
    if (statueUses >= static_cast<double>(coinsPerStatueUse.size())) {
        price = coinsPerStatueUse.back();
    } else {
        int i = ArrayUtility::slot(statueUses, coinsPerStatueUse.size());
        price = i >= 0 ? coinsPerStatueUse[i] : NAN;
    }
    return (price == 0 || std::isnan(price)) ? 100 : price;
}

bool UserData::canUseStatue() const { return getCoins(true) >= getCoinCostForStatue(); }

double UserData::coinsNeededUntilStatue(double coins) const {
    // A negative argument stands for the coins at hand, the run's included. At a price of 100, 70
    // coins leave 30 to go, and 120 give 0 rather than -20.
    double have = coins >= 0 ? coins : getCoins(true);
    return std::max(0.0, getCoinCostForStatue() - have);
}

void UserData::spendCoinsOnStatue() {
    // The price depends on statueUses, so it is taken off before the count goes up; the other
    // order would charge the price of the next use.
    totalCoins -= getCoinCostForStatue();
    if (totalCoins < 0) totalCoins = 0;
    statueUses += 1;
}

namespace {

// The wait after the n-th gift: none before the first, then the table, then its last entry.
double giftDelay(double gifts) {
    const std::vector<double>& delays = UserData::timeDelaysBetweenGifts;
    // The count picks the entry one below it: after 1 gift entry 0 applies, after 2 gifts entry 1.
    // The test for 0 has to come first, because looking up entry -1 would end in the fallback and
    // make the first gift wait the longest-standing last entry's time.
    if (gifts == 0) return 0;
    double delay = NAN;
    if (gifts >= static_cast<double>(delays.size())) {
        delay = delays.back();
    } else {
        int i = ArrayUtility::slot(gifts - 1, delays.size());
        if (i >= 0) delay = delays[i];
    }
    return std::isnan(delay) ? delays.back() : delay;
}

}  // namespace

bool UserData::canUseGifty(bool scoreFlag) const {
    // With scoreFlag set, a player whose high score is still 0 gets no gift, however long the wait
    // has been.
    if (scoreFlag && highScore == 0) return false;
    double delay = giftDelay(numberOfGiftsReceived);
    double waited = nowMs() - lastReceivedGift;
    if (waited >= delay) return true;
    Tracer::debug("(Can't get a free gift yet, wait " + num(std::round((delay - waited) / 60000)) + " more minutes.)");
    return false;
}

std::string UserData::getTimeUntilGifty() const {
    double left = giftDelay(numberOfGiftsReceived) - (nowMs() - lastReceivedGift);
    // An empty text means the gift is ready. With 5430000 ms left there is 1 hour and
    // floor(1830000 / 60000) = 30 minutes, shown as 01:30. Less than a minute shows as 00:01, so
    // the text does not read 00:00 while the gift is still locked.
    if (!(left > 0)) return {};
    double hours = std::floor(left / 3600000);
    double minutes = std::floor((left - hours * 3600000) / 60000);
    if (hours == 0 && minutes == 0) minutes = 1;
    return twoDigits(hours) + ":" + twoDigits(minutes);
}

double UserData::getSecondsUntilGifty() const {
    double left = giftDelay(numberOfGiftsReceived) - (nowMs() - lastReceivedGift);
    // Rounded up, so 1 ms left still counts as a second and 0 comes only when the wait is over.
    return left > 0 ? std::ceil(left / 1000) : 0;
}

bool UserData::canUseTV() const {
    double waited = nowMs() - lastWatchedAd;
    if (waited >= timeDelayBetweenAds) return true;
    Tracer::debug("(Can't show an ad yet, wait " + num(std::round((timeDelayBetweenAds - waited) / 1000)) +
               " more seconds.)");
    return false;
}

void UserData::setNotifications(bool flag) { allowNotify = flag; }

// ---- Locations --------------------------------------------------------------------------------

void UserData::earnTileset(double index) {
    Tracer::debug("EARN TILESET: " + num(index));
    int i = ArrayUtility::slot(index, tilesetsUnlocked.size());
    if (i < 0) return;
    // Unlocking a location restarts the count of ranks gained since, which getLatestTileset reads.
    tilesetsUnlocked[i] = 1;
    ranksAtTileset = 0;
}

bool UserData::hasLocation(double index) const {
    int i = ArrayUtility::slot(index, tilesetsUnlocked.size());
    return i >= 0 && tilesetsUnlocked[i] == 1;
}

void UserData::chooseNewTileset() {
    auto used = [this](double t) {
        return std::find(previousTilesets.begin(), previousTilesets.end(), t) != previousTilesets.end();
    };
    size_t count = std::min(tilesetsUnlocked.size(), locationCountOf(gameObj));
    // The location in use joins the recent list before the search, so it is not drawn again
    // straight away.
    if (!used(currentTileset)) previousTilesets.push_back(currentTileset);

    std::vector<double> candidates;
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i);
        if (hasLocation(t) && !used(t)) {
            candidates.push_back(t);
            list += (list.empty() ? "" : ",") + num(t);
        }
    }
    Tracer::debug("Tilesets that weren't used recently: " + list);
    // Once the unlocked locations have all had their turn, the list starts over with just the
    // current one. With 0 to 4 unlocked and 3 in use, the draw is then among 0, 1, 2 and 4. If no
    // other location is unlocked, the next test puts the current one back.
    if (candidates.empty()) {
        Tracer::error("Couldn't find any tilesets that weren't used recently!  Clear list and just pick one.");
        previousTilesets = {currentTileset};
        for (size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i);
            if (hasLocation(t) && t != currentTileset) candidates.push_back(t);
        }
    }
    if (candidates.empty()) {
        Tracer::error("No tilesets to use at all??? Just use the last one...");
        candidates.push_back(currentTileset);
    }
    currentTileset = drawFrom(candidates);
    if (!used(currentTileset)) {
        previousTilesets.push_back(currentTileset);
        Tracer::debug(" >> NEW TILESET: " + num(currentTileset));
    }
}

double UserData::getLatestTileset() const {
    size_t count = std::min(tilesetsUnlocked.size(), locationCountOf(gameObj));
    double answer = 0;
    // The comparison comes before the decrement, so i runs from count - 1 down to 5 and the
    // unsigned index does not wrap. The first unlocked location met is the highest; if there is
    // none, the answer stays 0.
    for (size_t i = count; i-- > static_cast<size_t>(kStartingLocations);) {
        if (hasLocation(static_cast<double>(i))) {
            answer = static_cast<double>(i);
            break;
        }
    }
    double last = static_cast<double>(locationCountOf(gameObj)) - 1;
    // With the last location unlocked and a rank gained since, there is nothing newer to offer, so
    // a random one is tried. A locked pick is ignored and the last location stays. Repeated calls
    // can therefore give different answers.
    if (answer == last && ranksAtTileset >= 1) {
        double pick = std::floor(random01() * (last + 1));
        if (hasLocation(pick)) {
            answer = pick;
            Tracer::info("[Earned all tilesets, reset to a random one]");
        }
    }
    return answer;
}

// ---- Lodge ------------------------------------------------------------------------------------

namespace {

double colourAt(const std::vector<double>& list, double room) {
    int i = ArrayUtility::slot(room, list.size());
    return i < 0 ? kUnknownColour : list[i];
}

void setColourAt(std::vector<double>& list, double room, double colour) {
    // A room without an entry is ignored; the list does not grow.
    int i = ArrayUtility::slot(room, list.size());
    if (i >= 0) list[i] = colour;
}

}  // namespace

double UserData::getLodgeWallColor(double room) const { return colourAt(lodgeWallColors, room); }
double UserData::getLodgeFloorColor(double room) const { return colourAt(lodgeFloorColors, room); }
double UserData::getLodgeTrimColor(double room) const { return colourAt(lodgeTrimColors, room); }
void UserData::setLodgeWallColor(double room, double colour) { setColourAt(lodgeWallColors, room, colour); }
void UserData::setLodgeFloorColor(double room, double colour) { setColourAt(lodgeFloorColors, room, colour); }
void UserData::setLodgeTrimColor(double room, double colour) { setColourAt(lodgeTrimColors, room, colour); }

void UserData::earnFurniture(const std::string& sku, double pieces) {
    Tracer::debug("EARN FURNITURE: " + sku + " x " + num(pieces));
    // Further pieces of a sku add to its entry, and a new sku goes to the end of the list, an
    // order that getFurniAvailable relies on.
    int i = getExistingFurniIndex(sku);
    if (i >= 0)
        furniInventory[i].inInventory += pieces;
    else
        furniInventory.push_back({sku, pieces, 0});
}

int UserData::getExistingFurniIndex(const std::string& sku) const {
    for (size_t i = 0; i < furniInventory.size(); ++i)
        if (furniInventory[i].sku == sku) return static_cast<int>(i);
    return -1;
}

double UserData::getFurniAmount(const std::string& sku, bool includePlaced) const {
    int i = getExistingFurniIndex(sku);
    if (i < 0) return 0;
    // inInventory leaves out the pieces standing in rooms: 2 there and 1 placed give 3 with
    // includePlaced and 2 without.
    return furniInventory[i].inInventory + (includePlaced ? furniInventory[i].placed : 0);
}

std::vector<std::string> UserData::getFurniAvailable() const {
    std::vector<std::string> out;
    // Walking backwards puts the skus added last at the front. A sku whose pieces are all placed
    // is left out.
    for (auto it = furniInventory.rbegin(); it != furniInventory.rend(); ++it)
        if (it->inInventory >= 1) out.push_back(it->sku);
    return out;
}

bool UserData::placeFurniInRoom(const std::string& sku, double col, double row, double room) {
    int i = getExistingFurniIndex(sku);
    if (i < 0 || furniInventory[i].inInventory < 1) return false;
    // One piece moves from one count to the other, so their sum stays the same, and the layout
    // gains the matching entry. removeFurniFromRoom undoes these three steps. The change stays in
    // memory until a saveData.
    furniInventory[i].inInventory -= 1;
    furniInventory[i].placed += 1;
    roomPlacement.push_back({sku, col, row, room});
    return true;
}

bool UserData::removeFurniFromRoom(const std::string& sku, double col, double row, double room) {
    RoomPlacementEntry wanted{sku, col, row, room};
    // The piece is looked up by sku, cell and room together, and one match is removed per call.
    // Without a match, neither count is touched.
    auto it = std::find(roomPlacement.begin(), roomPlacement.end(), wanted);
    if (it == roomPlacement.end()) return false;
    roomPlacement.erase(it);
    int i = getExistingFurniIndex(sku);
    if (i >= 0) {
        furniInventory[i].inInventory += 1;
        furniInventory[i].placed -= 1;
    }
    return true;
}

void UserData::cheatEarnFurniture() {
    Tracer::error("TEMP REMOVE THIS");
    for (const FurniDataItem& piece : furniOf(gameObj).furni)
        for (int n = 0; n < 3; ++n) earnFurniture(piece.sku);
    saveData();
}

// ---- Badges -----------------------------------------------------------------------------------

void UserData::chooseActiveBadge(bool saveFlag) {
    // Until the wait since the last completed badge is over, no badge is active; the -1 makes the
    // next clearScoresForToday ask again.
    if (nowMs() - timeCompletedBadge < timeDelayBetweenBadges) {
        activeBadge = -1;
        return;
    }
    auto count = static_cast<size_t>(badgeCountOf(gameObj));
    auto levelOf = [this](size_t i) { return i < badgeLevels.size() ? badgeLevels[i] : 0.0; };
    // The first pass finds the lowest level among the badges other than the last one, the second
    // gathers the badges at that level. With levels 2, 1, 1, 3 and badge 1 as the last, the lowest
    // is 1 and badge 2 is the only candidate.
    double lowest = 999;
    for (size_t i = 0; i < count; ++i)
        if (static_cast<double>(i) != lastActiveBadge && levelOf(i) < lowest) lowest = levelOf(i);
    std::vector<double> candidates;
    for (size_t i = 0; i < count; ++i)
        if (static_cast<double>(i) != lastActiveBadge && levelOf(i) == lowest) candidates.push_back(static_cast<double>(i));
    // Nothing matches when the other badges all lie above 999, the starting value of lowest. Any
    // badge but the last one will then do.
    if (candidates.empty())
        for (size_t i = 0; i < count; ++i)
            if (static_cast<double>(i) != lastActiveBadge) candidates.push_back(static_cast<double>(i));
    if (!candidates.empty()) {
        activeBadge = drawFrom(candidates);
    } else if (count > 0) {
        // This is reached when the only badge there is was also the last one, so it is given
        // again.
        Tracer::error("--- Error with choosing a new active badge, just randomly pick one.");
        activeBadge = std::floor(random01() * static_cast<double>(count));
    } else {
        activeBadge = -1;
        return;
    }
    Tracer::debug("---- New Active Badge: " + num(activeBadge) + " ----");
    if (saveFlag) saveData();
}

void UserData::earnBadge(double index) {
    Tracer::debug("Earn Badge " + num(index));
    int i = ArrayUtility::slot(index, badgeLevels.size());
    if (i >= 0) badgeLevels[i] += 1;
    totalCoins += coinsEarnedPerBadge;
    timeCompletedBadge = nowMs();
    // The finished badge is noted before activeBadge is cleared, because chooseActiveBadge passes
    // over it in its next choice. The time set above starts the wait.
    lastActiveBadge = activeBadge;
    activeBadge = -1;
    try {
        if (APIHelper* services = servicesOf(gameObj)) services->broadcastEvent("earnedBadge");
    } catch (...) {
        // Nothing listens to the broadcast; a failure there must not stop the completion.
    }
    Tracer::debug("Badge " + num(index) + " is now Level " + num(getBadgeLevel(index)));
}

double UserData::getBadgeLevel(double index) const {
    int i = ArrayUtility::slot(index, badgeLevels.size());
    return i < 0 ? 0 : badgeLevels[i];
}

bool UserData::hasBadge(double index) const { return getBadgeLevel(index) >= 1; }

double UserData::getTotalBadgesEarned() const {
    // Counts badges and not levels: levels 3, 0 and 1 give 2.
    auto count = static_cast<size_t>(badgeCountOf(gameObj));
    double total = 0;
    for (size_t i = 0; i < count && i < badgeLevels.size(); ++i)
        if (badgeLevels[i] >= 1) total += 1;
    return total;
}

std::string UserData::getTimeUntilBadge(bool withSeconds) const {
    double left = timeCompletedBadge + timeDelayBetweenBadges - nowMs();
    // An empty text means the wait is over. With 3725000 ms left there is 1 hour, then 125000 ms
    // make 2 minutes and 5 seconds: 01:02:05, or 01:02 without seconds.
    if (!(left > 0)) return {};
    double hours = std::floor(left / 3600000);
    double rest = left - hours * 3600000;
    double minutes = std::floor(rest / 60000);
    double seconds = std::floor((rest - minutes * 60000) / 1000);
    std::string text = twoDigits(hours) + ":" + twoDigits(minutes);
    if (withSeconds) text += ":" + twoDigits(seconds);
    return text;
}

// ---- Filler rewards ---------------------------------------------------------------------------

void UserData::setFillerUnlockRank(double fillerID, double rank) {
    int i = ArrayUtility::slot(fillerID, kMaxFillers);
    if (i < 0) return;
    // The list grows just far enough to hold the id, and the slots in between stay empty. Id 3 in
    // an empty list gives four slots, of which 0 to 2 hold no rank.
    if (fillerUnlocks.size() <= static_cast<size_t>(i)) fillerUnlocks.resize(i + 1);
    fillerUnlocks[i] = rank;
}

double UserData::getAnyFillersUnlockedAtRank(double rank) const {
    // The position found is the filler's id. Empty slots are tested first, since they hold no rank
    // to compare.
    for (size_t i = 0; i < fillerUnlocks.size(); ++i)
        if (fillerUnlocks[i] && *fillerUnlocks[i] == rank) return static_cast<double>(i);
    return -1;
}

// ---- Ranks and the run commit -----------------------------------------------------------------

double UserData::getRankAtPoints(double points) const {
    // Points that are not a number count as none, rather than as the top rank.
    if (std::isnan(points)) return 1;
    // Returns the first rank whose successor is not yet reached. A threshold belongs to the higher
    // rank: 299 points give rank 1, 300 give rank 2.
    for (double r = 1; r <= 998; r += 1)
        if (points < rankThreshold(r + 1)) return r;
    return 1000;
}

double UserData::getPointsUntilNextRank(bool includeRun, double pointTotal) const {
    double left;
    // A total of 0 or more is judged by itself: 400 points are rank 2, rank 3 starts at 750, so
    // 350 are left. A negative total stands for the profile's own points and rank, with the run's
    // points if asked for.
    if (pointTotal >= 0)
        left = rankThreshold(getRankAtPoints(pointTotal) + 1) - pointTotal;
    else
        left = rankThreshold(myRank + 1) - totalScore - (includeRun ? todayScore : 0);
    // Past the last rank there is no next one to count towards.
    return std::max(0.0, left);
}

double UserData::getCurrentPointPercentage(bool, double pointTotal) const {
    double rank = myRank;
    double total = totalScore + todayScore;
    if (pointTotal >= 0) {
        rank = getRankAtPoints(pointTotal);
        total = pointTotal;
    }
    double low = rankThreshold(rank);
    double high = rankThreshold(rank + 1);
    // The share of the way from this rank's threshold to the next: at rank 2 with 525 points it is
    // (525 - 300) / (750 - 300) = 0.5. Equal thresholds, as for a rank below 1, give 0 instead of
    // a division by zero.
    double fraction = high > low ? (total - low) / (high - low) : 0;
    return std::clamp(fraction, 0.0, 1.0);
}

// In both limit lookups -1 stands for the current rank. For rank 2 this one gives 300 and the next
// one 750.
double UserData::getLastRankLimit(double rank) const { return rankThreshold(rank == -1 ? myRank : rank); }

double UserData::getNextRankLimit(double rank) const { return rankThreshold((rank == -1 ? myRank : rank) + 1); }

std::vector<UnlockData> UserData::saveScore() {
    // The totals go up first, because the new rank is worked out from totalScore. todayScore is
    // still needed for the high score and the scout's points, so the run is cleared after those,
    // and one save at the end stores it all.
    totalScore += todayScore;
    totalCoins += todayCoins;
    if (todayScore > highScore) highScore = todayScore;
    double oldRank = myRank;
    double newRank = getRankAtPoints(totalScore);
    std::vector<UnlockData> rewards;
    if (newRank > oldRank) {
        myRank = newRank;
        // Counted before the rewards are given, because a location reward sets the count back to
        // 0. Counted afterwards, the rank that brought the location would already count as one
        // gained since.
        ranksAtTileset += 1;
        rewards = unlockNewItems(oldRank, newRank);
    }
    addToSkinPoints(todayScore);
    double points = getSkinStarPoints(whichSkin);
    double stars = getSkinStars(whichSkin);
    // The highest star is tested first, so a run that passes two thresholds at once gives the
    // higher star directly. The check on stars skips a star the scout already has.
    if (points >= skinPointsUntilStar[2] && stars < 3)
        earnSkinStar(whichSkin, 3);
    else if (points >= skinPointsUntilStar[1] && stars < 2)
        earnSkinStar(whichSkin, 2);
    else if (points >= skinPointsUntilStar[0] && stars < 1)
        earnSkinStar(whichSkin, 1);
    currentDay += 1;
    clearScoresForToday(false);
    saveData(true);
    return rewards;
}

std::vector<UnlockData> UserData::unlockNewItems(double oldRank, double newRank) {
    // The range starts just above the old rank, so a rise from 4 to 7 asks for the rewards of
    // ranks 5, 6 and 7.
    std::vector<UnlockData> rewards = gameDataOf(gameObj).getUnlocksAtRank(oldRank + 1, newRank, true);
    Tracer::info("UNLOCKS FOR RANK " + num(oldRank + 1) + " thru " + num(newRank) + ": " +
              num(static_cast<double>(rewards.size())));
    double rank = oldRank + 1;
    // The rank is counted along with the rows and not read from them, since a filler may fill a
    // later rank than its own. After a rise from 4, the first row is noted under 5 and the second
    // under 6, which needs one row per rank, in order. Rows of other types change no value but
    // still step the rank.
    for (const UnlockData& u : rewards) {
        if (u.type == UnlockData::UNLOCK_COINS)
            totalCoins += u.value;
        else if (u.type == UnlockData::UNLOCK_SKIN)
            earnSkin(u.value);
        else if (u.type == UnlockData::UNLOCK_LOCATION)
            earnTileset(u.value);
        else if (u.type == UnlockData::UNLOCK_FURNITURE)
            earnFurniture(u.tag, u.value);
        if (u.isFiller && u.fillerID > -1) setFillerUnlockRank(u.fillerID, rank);
        rank += 1;
    }
    return rewards;
}

}  // namespace bunyard
