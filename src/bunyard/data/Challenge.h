#pragma once
// One badge: a challenge such as "squish 8 mustard mashers" whose target grows each time it is
// completed. The record keeps its type, the kind it counts (enemy or item), its title with a "#"
// where the target goes, the start target, the step per level and the ceiling, and the running
// tally and level. The badge table lives in ChallengeManager; the level is a copy of the
// profile's level for this badge.

#include <string>

#include "platform/Value.h"

namespace bunyard {

class Challenge {
public:
    // Type constants; `challengeType` holds one and is compared as text.
    static inline const std::string ENEMY = "enemy";
    static inline const std::string COIN = "coin";
    static inline const std::string STAR = "star";
    static inline const std::string ITEM = "item";
    static inline const std::string ROOM = "room";
    static inline const std::string SLIDE = "slide";
    static inline const std::string CRACKER = "cracker";
    static inline const std::string DIAMOND = "diamond";
    static inline const std::string PLANKS = "planks";
    static inline const std::string RAMP = "ramp";
    static inline const std::string BOUNCER = "bouncer";
    static inline const std::string PUCK = "puck";
    static inline const std::string SWITCH = "switch";
    static inline const std::string BUBBLEGUM = "bubblegum";
    static inline const std::string QUICKCLEAR = "quickclear";
    static inline const std::string SPIKES = "spikes";
    static inline const std::string NEWAREA = "newarea";

    // Builds the badge from its definition: `targetAmount` always, `enemyType` for ENEMY,
    // `itemType` for ITEM, then `increaseTallyPerLevel`, `targetAmountMax` and `title` when given.
    Challenge(std::string type, platform::ValueMap definition, double iconFrame);

    std::string challengeType;
    platform::ValueMap params;
    double badgeFrame = 1;
    std::string title;
    double targetAmount = 0;
    double increaseTallyPerLevel = 0;
    double targetAmountMax = 0;
    double enemyType = 0;
    double itemType = 0;
    double tally = 0;
    double currentLevel = 0;

    // The target at the current level, min(max, start + step * level); with the flag, the target
    // that was met to reach the current level (the start target at level 0).
    double getTargetAmount(bool previousLevel = false) const;
    // The tally capped at the current target.
    double getTally() const;
    // Adds to the tally; true when it is now at or above the target.
    bool addToTally(double amount = 1);
    // Sets the tally; true when it is at or above the target.
    bool setTally(double value);
    // Clears the tally when the flag is set.
    void clearTally(bool flag = false);
    void setLevel(double level);
};

}  // namespace bunyard
