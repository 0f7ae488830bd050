#include "bunyard/managers/ChallengeManager.h"

namespace bunyard {

ChallengeManager::ChallengeManager(GameModule* game) : gameObj(game) {}

double ChallengeManager::getNumberOfBadges() const { return 0; }
std::string ChallengeManager::getChallengeTitle(double, bool) const { return {}; }
double ChallengeManager::getBadgeTally(double) const { return 0; }
double ChallengeManager::getBadgeTarget(double) const { return 0; }
std::string ChallengeManager::getBadgeType(double) const { return {}; }
double ChallengeManager::getBadgeItemType(double) const { return 0; }
double ChallengeManager::getBadgeIconFrame(double) const { return 0; }
std::vector<double> ChallengeManager::getBadgeProgressArray() const { return {}; }
void ChallengeManager::populateBadgeProgress(const std::vector<double>&, const std::vector<double>&) {  }
void ChallengeManager::setBadgeLevel(double, double) {  }
void ChallengeManager::clearBadgeTally(double) {  }
void ChallengeManager::recordSquishEnemy(double) {  }
void ChallengeManager::recordItem(double) {  }
void ChallengeManager::recordCoin() {  }
void ChallengeManager::recordStar() {  }
void ChallengeManager::recordSlide() {  }
void ChallengeManager::recordBubblegum() {  }
void ChallengeManager::recordNewArea() {  }
void ChallengeManager::recordCompletedRoom(double) {  }
void ChallengeManager::recordBreakCrackerBlock() {  }
void ChallengeManager::recordDiamondBlock() {  }
void ChallengeManager::recordPlanks() {  }
void ChallengeManager::recordSpikes() {  }
void ChallengeManager::recordOneWayRamp() {  }
void ChallengeManager::recordBouncer() {  }
void ChallengeManager::recordSwitch() {  }
void ChallengeManager::recordPuck() {  }
void ChallengeManager::badgeCompleted(double) {  }
void ChallengeManager::countFor(Challenge&, double) {  }
double ChallengeManager::activeIndex() const { return 0; }

}  // namespace bunyard
