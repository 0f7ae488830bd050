/*
 * Turns play events into progress on a badge. The constructor builds the badges from a fixed
 * table, and saved progress can then be restored over them by position. A record hook looks up the
 * profile's active badge through activeBadgeOf and passes a match to countFor, which raises the
 * tally, updates the HUD and calls badgeCompleted once the target is reached. The profile and the
 * HUD are looked up afresh at each use, since either may be absent.
 */
#include "bunyard/managers/ChallengeManager.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/screens/GameHUD.h"
#include "bunyard/screens/GameScreen.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/ArrayUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::ArrayUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

// One table row; start, step and max become targetAmount, increaseTallyPerLevel and
// targetAmountMax in the badge's definition. Saved tallies and levels are matched by position, so
// moving a row would hand its saved progress to another badge.
struct BadgeRow {
    const std::string& type;
    double kind;  // enemy kind for ENEMY, item kind for ITEM
    const char* title;
    double start;
    double step;
    double max;
};

// By badge index; the icon frame is index + 1.
const BadgeRow kBadges[] = {
    {Challenge::ENEMY, 1, "Squish # Mustard Mashers", 8, 2, 20},
    {Challenge::ENEMY, 2, "Squish # Ketchup Crashers", 8, 2, 20},
    {Challenge::ENEMY, 3, "Squish # BBQ Bashers", 8, 2, 20},
    {Challenge::ENEMY, 4, "Squish # Ranch Ramekins", 8, 2, 20},
    {Challenge::ENEMY, 5, "Squish # Blue Cheese Ramekins", 8, 2, 20},
    {Challenge::ENEMY, 7, "Squish # Spiky Guacs", 8, 2, 20},
    {Challenge::COIN, 0, "Collect # Coins", 50, 5, 100},
    {Challenge::CRACKER, 0, "Break # Cracker Blocks", 8, 2, 16},
    {Challenge::SLIDE, 0, "Slide # Times", 350, 25, 500},
    {Challenge::ROOM, 0, "Complete # Rooms", 50, 5, 100},
    {Challenge::DIAMOND, 0, "Trigger # Diamond Blocks", 10, 2, 30},
    {Challenge::PLANKS, 0, "Make # Wooden Planks Collapse", 30, 5, 60},
    {Challenge::RAMP, 0, "Use # One-Way Ramps", 10, 2, 30},
    {Challenge::STAR, 0, "Collect # Point Stars", 150, 5, 250},
    {Challenge::ITEM, 3, "Collect # Red Nonno Coins", 20, 2, 40},
    {Challenge::BOUNCER, 0, "Hit # Bouncers", 20, 2, 40},
    {Challenge::SWITCH, 0, "Hit # Green Clover Switches", 10, 2, 30},
    {Challenge::BUBBLEGUM, 0, "Stick to # Bubblegum Patches", 70, 5, 150},
    {Challenge::PUCK, 0, "Hit # Shuffleboard Pucks", 10, 2, 20},
    {Challenge::QUICKCLEAR, 0, "Clear a Room in 5 Seconds # Times", 6, 2, 20},
    {Challenge::ITEM, 4, "Capture # Gummy Snipes", 10, 2, 30},
    {Challenge::ITEM, 5, "Collect # Balloons", 8, 2, 20},
    {Challenge::SPIKES, 0, "Pass # Spike Traps", 20, 2, 40},
    {Challenge::NEWAREA, 0, "Change Areas # Times", 5, 2, 20},
};

UserData* profileOf(GameModule* game) { return game ? game->userData.get() : nullptr; }

// The in-run HUD, when the play screen and its HUD exist.
GameHUD* hudOf(GameModule* game) {
    if (!game || !game->gameScreen) return nullptr;
    return game->gameScreen->hud.get();
}

}  // namespace

// Only stores the game pointer and does not read through it, so the profile and the screens may be
// made later.
ChallengeManager::ChallengeManager(GameModule* game) : gameObj(game) {
    double frame = 1;
    for (const BadgeRow& r : kBadges) {
        platform::ValueMap definition{{"targetAmount", r.start},
                                      {"title", std::string(r.title)},
                                      {"increaseTallyPerLevel", r.step},
                                      {"targetAmountMax", r.max}};
        // The kind goes in only for the two types that use it; the 0 in the other rows is a filler
        // and is left out.
        if (r.type == Challenge::ENEMY) definition["enemyType"] = r.kind;
        if (r.type == Challenge::ITEM) definition["itemType"] = r.kind;
        badges.emplace_back(r.type, std::move(definition), frame);
        frame += 1;
    }
}

double ChallengeManager::getNumberOfBadges() const { return static_cast<double>(badges.size()); }

std::string ChallengeManager::getChallengeTitle(double index, bool previousLevel) const {
    // slot turns the number into an array position, negative when there is no such badge, which
    // also covers the default index of -1.
    int i = ArrayUtility::slot(index, badges.size());
    if (i < 0) return {};
    const Challenge& b = badges[i];
    std::string text = b.title;
    auto hash = text.find('#');
    // At a target of 8, "Squish # Mustard Mashers" becomes "Squish 8 Mustard Mashers".
    if (hash != std::string::npos) text.replace(hash, 1, platform::numToString(b.getTargetAmount(previousLevel)));
    return text;
}

double ChallengeManager::getBadgeTally(double index) const {
    int i = ArrayUtility::slot(index, badges.size());
    return i < 0 ? 0 : badges[i].tally;
}

double ChallengeManager::getBadgeTarget(double index) const {
    int i = ArrayUtility::slot(index, badges.size());
    return i < 0 ? 0 : badges[i].getTargetAmount();
}

std::string ChallengeManager::getBadgeType(double index) const {
    int i = ArrayUtility::slot(index, badges.size());
    return i < 0 ? std::string() : badges[i].challengeType;
}

double ChallengeManager::getBadgeItemType(double index) const {
    int i = ArrayUtility::slot(index, badges.size());
    return i < 0 ? 0 : badges[i].itemType;
}

double ChallengeManager::getBadgeIconFrame(double index) const {
    int i = ArrayUtility::slot(index, badges.size());
    // Frames start at 1, so the fallback is a frame in use, which 0 would not be.
    return i < 0 ? 1 : badges[i].badgeFrame;
}

std::vector<double> ChallengeManager::getBadgeProgressArray() const {
    std::vector<double> out;
    out.reserve(badges.size());
    for (const Challenge& b : badges) out.push_back(b.tally);
    return out;
}

void ChallengeManager::populateBadgeProgress(const std::vector<double>& tallies, const std::vector<double>& levels) {
    // Saved entries that are 0 or not numbers (NaN) restore as 0.
    auto clean = [](double v) { return std::isfinite(v) ? v : 0.0; };
    // The shorter list sets the end: 20 saved tallies leave badges 20 to 23 as they are, and of 30
    // the last 6 are ignored. A tally without a saved level gets level 0.
    for (size_t p = 0; p < tallies.size() && p < badges.size(); ++p) {
        double level = p < levels.size() ? clean(levels[p]) : 0;
        badges[p].setTally(clean(tallies[p]));
        badges[p].setLevel(level);
    }
}

void ChallengeManager::setBadgeLevel(double index, double level) {
    int i = ArrayUtility::slot(index, badges.size());
    if (i >= 0) badges[i].setLevel(level);
}

void ChallengeManager::clearBadgeTally(double index) {
    int i = ArrayUtility::slot(index, badges.size());
    if (i >= 0) badges[i].clearTally(true);
}

// Without a profile the -1 matches no badge, so the record hooks count nothing.
double ChallengeManager::activeIndex() const {
    UserData* profile = profileOf(gameObj);
    return profile ? profile->activeBadge : -1;
}

// The pointer refers into badges, so that vector must not grow or shrink while a caller holds it.
Challenge* ChallengeManager::activeBadgeOf(const std::string& type) {
    int i = ArrayUtility::slot(activeIndex(), badges.size());
    if (i < 0 || badges[i].challengeType != type) return nullptr;
    return &badges[i];
}

void ChallengeManager::countFor(Challenge& badge, double index) {
    bool reached = badge.addToTally();
    // The HUD gets the tally before completion, because badgeCompleted clears it and the full
    // count would not be shown.
    if (GameHUD* hud = hudOf(gameObj)) hud->setBadgeTally(badge.getTally());
    if (reached) badgeCompleted(index);
}

void ChallengeManager::recordSquishEnemy(double enemyKind) {
    Challenge* b = activeBadgeOf(Challenge::ENEMY);
    // Kinds are compared exactly, so with badge 0 active only enemy kind 1 counts.
    if (!b || b->enemyType != enemyKind) return;
    countFor(*b, activeIndex());
    Tracer::debug("ACTIVE QUEST: SQUISH ENEMY " + platform::numToString(enemyKind) + ".  Tally is now " +
               platform::numToString(b->tally) + ".");
}

void ChallengeManager::recordItem(double itemKind) {
    Challenge* b = activeBadgeOf(Challenge::ITEM);
    if (b && b->itemType == itemKind) countFor(*b, activeIndex());
}

void ChallengeManager::recordCompletedRoom(double secondsUsed) {
    Challenge* b = activeBadgeOf(Challenge::ROOM);
    if (!b) {
        b = activeBadgeOf(Challenge::QUICKCLEAR);
        // A room taking exactly 5 seconds counts and one taking 5.1 does not; the negated test
        // also turns away NaN.
        if (!b || !(secondsUsed <= 5)) return;
    }
    countFor(*b, activeIndex());
}

void ChallengeManager::countIfActive(const std::string& type) {
    // Only one badge is active at a time, so a single lookup decides whether the event counts.
    if (Challenge* b = activeBadgeOf(type)) countFor(*b, activeIndex());
}

void ChallengeManager::recordCoin() { countIfActive(Challenge::COIN); }
void ChallengeManager::recordStar() { countIfActive(Challenge::STAR); }
void ChallengeManager::recordSlide() { countIfActive(Challenge::SLIDE); }
void ChallengeManager::recordBubblegum() { countIfActive(Challenge::BUBBLEGUM); }
void ChallengeManager::recordNewArea() { countIfActive(Challenge::NEWAREA); }
void ChallengeManager::recordBreakCrackerBlock() { countIfActive(Challenge::CRACKER); }
void ChallengeManager::recordDiamondBlock() { countIfActive(Challenge::DIAMOND); }
void ChallengeManager::recordPlanks() { countIfActive(Challenge::PLANKS); }
void ChallengeManager::recordSpikes() { countIfActive(Challenge::SPIKES); }
void ChallengeManager::recordOneWayRamp() { countIfActive(Challenge::RAMP); }
void ChallengeManager::recordBouncer() { countIfActive(Challenge::BOUNCER); }
void ChallengeManager::recordSwitch() { countIfActive(Challenge::SWITCH); }
void ChallengeManager::recordPuck() { countIfActive(Challenge::PUCK); }

// countFor passes the index taken before the reward, so the steps below stay on the finished badge
// even if earnBadge changes the active one.
void ChallengeManager::badgeCompleted(double index) {
    Tracer::error("BADGE COMPLETED: " + platform::numToString(index));
    UserData* profile = profileOf(gameObj);
    if (profile) {
        profile->earnBadge(index);
        // Must follow earnBadge, since the new level is read back from the profile.
        setBadgeLevel(index, profile->getBadgeLevel(index));
    }
    clearBadgeTally(index);
    if (GameHUD* hud = hudOf(gameObj)) hud->showBadgeBanner(index, true);
    // Saved last, so that the new level and the cleared tally are in place when the profile is
    // written.
    if (profile) profile->saveData();
}

}  // namespace bunyard
