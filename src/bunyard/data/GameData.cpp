/*
 * Holds the rank rewards and answers what a range of ranks gives. The constructor spreads twenty
 * blocks of five ranks into rows grouped by reward type, so the table is not in rank order and the
 * lookups scan it instead of indexing it. getUnlocksAtRank tries a rank's own rows first, then a
 * filler, then plain coins, and reads the player's rank and possessions from the profile through
 * the game hub.
 */
#include "bunyard/data/GameData.h"

#include <cmath>
#include <string>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {

// The rewards of the ranks 5k+1 to 5k+5, k = 0 to 19: a scout at 5k+2; a location (ranks 3 to
// 48) or a furniture piece (ranks 53 to 98) at 5k+3; a furniture piece at 5k+5. Coins are paid at
// 5k+1 from rank 6 on; 5k+4 has no row.
struct RankBlock {
    double scout;
    double location;     // -1 where the block gives furniture at 5k+3
    const char* midSku;  // furniture at 5k+3, or null
    const char* lastSku;
};

// Row k serves the ranks 5k+1 to 5k+5. Row 2, for instance, gives scout 3 at rank 12, location 7
// at rank 13 and plant_06 at rank 15.
const RankBlock kBlocks[] = {
    {1, 5, nullptr, "armchair_greenbrown"},
    {2, 6, nullptr, "fridge_white"},
    {3, 7, nullptr, "plant_06"},
    {6, 8, nullptr, "bed_purplewhite"},
    {13, 9, nullptr, "toilet_white"},
    {16, 10, nullptr, "tv_stand"},
    {20, 11, nullptr, "table_1x3_greenbrown"},
    {22, 12, nullptr, "sofa_sunnyside"},
    {27, 13, nullptr, "talllamp_midnight"},
    {28, 14, nullptr, "dresser_1x1_pinkbrown"},
    {33, -1, "cabinet2_greenbrown", "stove_green"},
    {37, -1, "cabinet1_midnight", "barstool_redblack"},
    {41, -1, "plant_03", "cabinet3_sunnyside"},
    {43, -1, "table_1x3_sunnyside", "tub_white"},
    {46, -1, "bed_redblack", "table_2x2_purplewhite"},
    {50, -1, "talllamp_purplewhite", "sink_pinkbrown"},
    {55, -1, "plant_04", "dresser_1x2_pinkbrown"},
    {60, -1, "barstool_greenbrown", "woodchair_redblack"},
    {69, -1, "dresser_1x2_midnight", "table_1x1_midnight"},
    {72, -1, "plant_09", "hightoptable_purplewhite"},
};

constexpr double kCoinsPerEmptyRank = 20;

// Null when there is no hub or no profile; getUnlocksAtRank then assumes rank 1 and takes nothing
// as owned.
const UserData* profileOf(GameModule* game) { return game ? game->userData.get() : nullptr; }

}  // namespace

GameData::GameData(GameModule* game) : gameObj(game) {
    // Stored by group, each by rising rank: start, scouts, locations, furniture at 5k+5,
    // furniture at 5k+3, coins.
    unlockArray.emplace_back(1, UnlockData::UNLOCK_START, 1);
    for (int k = 0; k < 20; ++k) unlockArray.emplace_back(5 * k + 2, UnlockData::UNLOCK_SKIN, kBlocks[k].scout);
    for (int k = 0; k < 20; ++k)
        if (kBlocks[k].location >= 0)
            unlockArray.emplace_back(5 * k + 3, UnlockData::UNLOCK_LOCATION, kBlocks[k].location);
    for (int k = 0; k < 20; ++k)
        unlockArray.emplace_back(5 * k + 5, UnlockData::UNLOCK_FURNITURE, 1, kBlocks[k].lastSku);
    for (int k = 0; k < 20; ++k)
        if (kBlocks[k].midSku) unlockArray.emplace_back(5 * k + 3, UnlockData::UNLOCK_FURNITURE, 1, kBlocks[k].midSku);
    // Starts at k = 1 because rank 1 already has the start row; the coin rows run 6, 11, 16 and so
    // on up to 96.
    for (int k = 1; k < 20; ++k) unlockArray.emplace_back(5 * k + 1, UnlockData::UNLOCK_COINS, kCoinsPerEmptyRank);
}

std::vector<UnlockData> GameData::getUnlocksAtRank(double firstRank, double lastRank, bool commitFlag) const {
    if (lastRank == -1) lastRank = firstRank;
    std::vector<UnlockData> result;
    const UserData* profile = profileOf(gameObj);
    // A NaN or endless range gives nothing rather than a loop without end.
    if (std::isfinite(firstRank) && std::isfinite(lastRank)) {
        for (double r = firstRank; r <= lastRank; r += 1) {
            // The size before this rank's rows. If it is still the same further down, nothing was
            // found and the next fallback is due.
            size_t before = result.size();
            bool markedNothing = false;
            for (const UnlockData& row : unlockArray) {
                if (row.rank != r || row.isFiller) continue;
                if (row.type == UnlockData::UNLOCK_NOTHING)
                    markedNothing = true;
                else
                    result.push_back(row);
            }
            if (result.size() == before) {
                double myRank = profile ? profile->myRank : 1;
                // The run commit has already raised the rank, so a rank equal to the profile's
                // still counts as new there. With the profile at rank 7, asking for rank 7 looks
                // up the filler recorded for it; with the flag it picks a fresh one.
                bool reached = commitFlag ? myRank > r : myRank >= r;
                if (reached) {
                    double id = profile ? profile->getAnyFillersUnlockedAtRank(r) : -1;
                    if (id >= 0) {
                        for (const UnlockData& row : unlockArray) {
                            if (row.isFiller && row.fillerID == id) {
                                result.push_back(row);
                                break;
                            }
                        }
                    }
                } else {
                    for (const UnlockData& row : unlockArray) {
                        // A rank not reached yet takes the first filler, in table order, whose own
                        // rank is not above it and whose scout or location the profile lacks.
                        if (!row.isFiller || row.rank > r) continue;
                        bool alreadyTaken = false;
                        // A filler given to an earlier rank of this same call is not in the
                        // profile yet, so without this check two ranks could get the same one.
                        for (const UnlockData& taken : result)
                            if (taken.isFiller && taken.fillerID == row.fillerID) alreadyTaken = true;
                        if (alreadyTaken) continue;
                        bool wanted = (row.type == UnlockData::UNLOCK_SKIN && !(profile && profile->ownsSkin(row.value))) ||
                                      (row.type == UnlockData::UNLOCK_LOCATION &&
                                       !(profile && profile->hasLocation(row.value)));
                        if (wanted) {
                            result.push_back(row);
                            break;
                        }
                    }
                }
            }
            if (result.size() == before) {
                // Reached when neither a row nor a filler was found. A rank marked with a nothing
                // row reports just that; one without a row, such as 4 or 101, pays the coins.
                if (markedNothing)
                    result.emplace_back(r, UnlockData::UNLOCK_NOTHING, 0);
                else
                    result.emplace_back(r, UnlockData::UNLOCK_COINS, kCoinsPerEmptyRank);
            }
        }
    }

    std::string line = "Unlocks for Rank " + platform::numToString(firstRank) + " thru " +
                       platform::numToString(lastRank) + ": ";
    for (const UnlockData& u : result) {
        std::string filler = u.isFiller ? "[F " + platform::numToString(u.fillerID) + "], " : ", ";
        if (u.type == UnlockData::UNLOCK_SKIN)
            line += "Skin " + platform::numToString(u.value) + filler;
        else if (u.type == UnlockData::UNLOCK_LOCATION)
            line += "Location " + platform::numToString(u.value) + filler;
        else if (u.type == UnlockData::UNLOCK_FURNITURE)
            line += u.type + " " + platform::numToString(u.value) + " " + u.tag + filler;
        else if (u.type == UnlockData::UNLOCK_COINS)
            line += platform::numToString(u.value) + " Coins, ";
        else if (u.type == UnlockData::UNLOCK_START)
            line += "(Start), ";
        else if (u.type == UnlockData::UNLOCK_NOTHING)
            line += "(Nothing), ";
    }
    Tracer::debug(line);
    return result;
}

// A page holds four ranks: rank 4 gives 1, and rank 7 gives floor(6 / 4) * 4 + 1 = 5.
double GameData::getMapStartingRank(double rank) const { return std::floor((rank - 1) / 4) * 4 + 1; }

// The first row with that scout decides. Scout 13 stands in block 4, so the answer is rank 22; 999
// lies above the ranks of the table.
double GameData::getSkinRank(double skinIndex) const {
    for (const UnlockData& row : unlockArray) {
        if (row.type == UnlockData::UNLOCK_SKIN && row.value == skinIndex) return row.isFiller ? -1 : row.rank;
    }
    return 999;
}

}  // namespace bunyard
