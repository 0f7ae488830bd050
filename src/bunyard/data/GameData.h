#pragma once
// The rank rewards: a fixed table of 80 rows for the ranks 1 to 100 (a scout, a location, a
// furniture piece or coins per rank), and the lookups that the run commit, the rank map and the
// lodge ask of it. A rank without a row pays 20 coins, so every rank above 100 keeps paying.

#include <vector>

#include "bunyard/data/UnlockData.h"

namespace bunyard {

class GameModule;

class GameData {
public:
    explicit GameData(GameModule* game);

    GameModule* gameObj = nullptr;
    std::vector<UnlockData> unlockArray;

    // The rewards of the ranks first..last in rising order, one entry per rank; a last rank of -1
    // means the first rank alone, any other last rank below the first gives none. The commit
    // flag is set by the run commit, which asks after it has raised the profile's rank.
    std::vector<UnlockData> getUnlocksAtRank(double firstRank, double lastRank = -1, bool commitFlag = false) const;
    // First rank of the rank map's page that holds the rank: floor((rank - 1) / 4) * 4 + 1.
    double getMapStartingRank(double rank) const;
    // The rank whose reward is that scout; -1 when that row is a filler; 999 when no row gives it.
    double getSkinRank(double skinIndex) const;
};

}  // namespace bunyard
