#pragma once
// The badge manager: the 24 badges in index order, the lookups the HUDs, the menu, the lodge and
// the rooms read, and the record hooks through which play events count towards the active
// badge. Only the profile's active badge counts; reaching its target completes it: the profile
// pays the reward and starts the wait for the next badge, the badge's level rises, its tally
// starts again from 0, the in-run HUD raises the earned banner and the profile is written.
// Made first of the managers and kept for the life of the app.

#include <string>
#include <vector>

#include "bunyard/data/Challenge.h"

namespace bunyard {

class GameModule;

class ChallengeManager {
public:
    explicit ChallengeManager(GameModule* game);

    GameModule* gameObj = nullptr;
    std::vector<Challenge> badges;

    double getNumberOfBadges() const;
    // The badge's title with its first "#" replaced by its target (or, with the flag, the target
    // of the level before); empty for an index outside the table.
    std::string getChallengeTitle(double index = -1, bool previousLevel = false) const;
    // The stored tally, not capped at the target; 0 outside the table.
    double getBadgeTally(double index) const;
    // The target at the badge's current level; 0 outside the table.
    double getBadgeTarget(double index) const;
    // The badge's type constant; empty outside the table.
    std::string getBadgeType(double index) const;
    // The item kind an ITEM badge counts; 0 for the others and outside the table.
    double getBadgeItemType(double index) const;
    // The frame of the badge's icon, 1 to 24; 1 outside the table.
    double getBadgeIconFrame(double index) const;

    // Each badge's stored tally in index order, as the profile saves it.
    std::vector<double> getBadgeProgressArray() const;
    // Restores tallies and levels from the saved lists; entries that are 0 or not numbers restore
    // as 0, positions past the table are skipped, and a restored tally completes nothing.
    void populateBadgeProgress(const std::vector<double>& tallies, const std::vector<double>& levels);
    void setBadgeLevel(double index, double level);
    void clearBadgeTally(double index);

    // Record hooks: each counts one event for the active badge when its type matches.
    void recordSquishEnemy(double enemyKind);
    void recordItem(double itemKind);
    void recordCoin();
    void recordStar();
    void recordSlide();
    void recordBubblegum();
    void recordNewArea();
    // Counts for a rooms badge always, for a quick-clear badge when 5 seconds or fewer were used.
    void recordCompletedRoom(double secondsUsed);
    void recordBreakCrackerBlock();
    void recordDiamondBlock();
    void recordPlanks();
    void recordSpikes();
    void recordOneWayRamp();
    void recordBouncer();
    void recordSwitch();
    void recordPuck();

    // Completes the active badge: reward, level, tally, banner, save.
    void badgeCompleted(double index);

private:
    // The active badge when it is of the type; else null.
    Challenge* activeBadgeOf(const std::string& type);
    // Counts one event for the active badge when it is of the type.
    void countIfActive(const std::string& type);
    // Counts one event for the badge at the index and completes it when its target is reached.
    void countFor(Challenge& badge, double index);
    double activeIndex() const;
};

}  // namespace bunyard
