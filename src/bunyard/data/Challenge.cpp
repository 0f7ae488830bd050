/*
 * Reads a badge's numbers from its definition and works out the target for the current level.
 * addToTally and setTally store the raw tally and compare it with that target; only getTally caps
 * it, so progress beyond a target stays in the field.
 */
#include "bunyard/data/Challenge.h"

#include <algorithm>
#include <cmath>

namespace bunyard {

namespace {

// A number from the definition, or the fallback when the key is absent or not a number.
double numberOf(const platform::ValueMap& definition, const std::string& key, double fallback) {
    auto it = definition.find(key);
    if (it == definition.end() || !it->second.isNumber()) return fallback;
    return it->second.asNumber(fallback);
}

}  // namespace

Challenge::Challenge(std::string type, platform::ValueMap definition, double iconFrame)
    : challengeType(std::move(type)), params(std::move(definition)), badgeFrame(iconFrame) {
    targetAmount = numberOf(params, "targetAmount", 0);
    if (challengeType == ENEMY) enemyType = numberOf(params, "enemyType", 0);
    if (challengeType == ITEM) itemType = numberOf(params, "itemType", 0);
    increaseTallyPerLevel = numberOf(params, "increaseTallyPerLevel", 0);
    // Must follow the two reads it depends on. Without a step the ceiling is the start target
    // itself; with one it is the largest signed 32-bit integer.
    targetAmountMax = numberOf(params, "targetAmountMax", increaseTallyPerLevel == 0 ? targetAmount : 2147483647.0);
    auto t = params.find("title");
    if (t != params.end() && t->second.isString()) title = t->second.asString();
}

double Challenge::getTargetAmount(bool previousLevel) const {
    // With start 8, step 4 and level 3 the target is 20, and 16 with the flag. The max keeps level
    // 0 from becoming -1.
    double level = previousLevel ? std::max(1.0, currentLevel) - 1 : currentLevel;
    return std::min(targetAmountMax, targetAmount + increaseTallyPerLevel * level);
}

double Challenge::getTally() const { return std::min(tally, getTargetAmount()); }

bool Challenge::addToTally(double amount) {
    tally += amount;
    return tally >= getTargetAmount();
}

bool Challenge::setTally(double value) {
    tally = value;
    return tally >= getTargetAmount();
}

void Challenge::clearTally(bool flag) {
    if (flag) tally = 0;
}

void Challenge::setLevel(double level) { currentLevel = level; }

}  // namespace bunyard
