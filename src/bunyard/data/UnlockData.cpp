/*
 * Builds one rank reward by storing the arguments unchanged, moving both strings instead of
 * copying them.
 */
#include "bunyard/data/UnlockData.h"

#include <utility>

namespace bunyard {

UnlockData::UnlockData(double rank, std::string type, double value, std::string tag, bool isFiller, double fillerID)
    : rank(rank), type(std::move(type)), value(value), tag(std::move(tag)), isFiller(isFiller), fillerID(fillerID) {}

}  // namespace bunyard
