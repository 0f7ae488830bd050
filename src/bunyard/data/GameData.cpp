#include "bunyard/data/GameData.h"

#include <cmath>

namespace bunyard {

GameData::GameData(GameModule* game) : gameObj(game) {}

std::vector<UnlockData> GameData::getUnlocksAtRank(double, double, bool) const { return {}; }

double GameData::getMapStartingRank(double rank) const { return std::floor((rank - 1) / 4) * 4 + 1; }

double GameData::getSkinRank(double) const { return 999; }

}  // namespace bunyard
