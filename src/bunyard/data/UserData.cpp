#include "bunyard/data/UserData.h"

namespace bunyard {

UserData::UserData(GameModule* game) : gameObj(game) {}
UserData::~UserData() = default;

const std::vector<std::string> UserData::defaultLodgeRoomNames = {};
const std::vector<double> UserData::defaultLodgeWallColors = {};
const std::vector<double> UserData::defaultLodgeFloorColors = {};
const std::vector<double> UserData::defaultLodgeTrimColors = {};

void UserData::loadData() {  }
void UserData::createNewSlot() {  }
void UserData::saveData(bool) {  }
void UserData::flushSaveSlot() {  }
void UserData::onFlushStatus(platform::Event&) {  }
void UserData::eraseData() {  }
void UserData::setupSkinData(bool) {  }
void UserData::setupLodgeRoomData(bool) {  }
void UserData::setupBadgeData(bool) {  }
void UserData::setupTilesetData(bool) {  }
void UserData::earnPoints(double) {  }
void UserData::earnMoney(double) {  }
double UserData::getCoins(bool) const { return 0; }
void UserData::completedRoom(double) {  }
void UserData::clearScoresForToday(bool) {  }
bool UserData::ownsSkin(double) const { return false; }
void UserData::earnSkin(double) {  }
void UserData::setCurrentSkin(double) {  }
double UserData::getTotalSkinsOwned() const { return 0; }
bool UserData::hasAllSkins() const { return false; }
void UserData::addToSkinPoints(double) {  }
double UserData::getSkinStarPoints(double) const { return 0; }
double UserData::getSkinStars(double) const { return 0; }
void UserData::earnSkinStar(double, double) {  }
double UserData::getSkinStarPercentage(double, double) const { return 0; }
double UserData::getTotalSkinStars() const { return 0; }
double UserData::getStarSkinAvailable() const { return 0; }
double UserData::chooseSliderForStatue(bool) const { return 0; }
double UserData::getCoinCostForStatue() const { return 0; }
bool UserData::canUseStatue() const { return false; }
double UserData::coinsNeededUntilStatue(double) const { return 0; }
void UserData::spendCoinsOnStatue() {  }
bool UserData::canUseGifty(bool) const { return false; }
std::string UserData::getTimeUntilGifty() const { return {}; }
double UserData::getSecondsUntilGifty() const { return 0; }
bool UserData::canUseTV() const { return false; }
void UserData::setNotifications(bool) {  }
void UserData::earnTileset(double) {  }
bool UserData::hasLocation(double) const { return false; }
void UserData::chooseNewTileset() {  }
double UserData::getLatestTileset() const { return 0; }
double UserData::getLodgeWallColor(double) const { return 0; }
double UserData::getLodgeFloorColor(double) const { return 0; }
double UserData::getLodgeTrimColor(double) const { return 0; }
void UserData::setLodgeWallColor(double, double) {  }
void UserData::setLodgeFloorColor(double, double) {  }
void UserData::setLodgeTrimColor(double, double) {  }
void UserData::earnFurniture(const std::string&, double) {  }
int UserData::getExistingFurniIndex(const std::string&) const { return -1; }
double UserData::getFurniAmount(const std::string&, bool) const { return 0; }
std::vector<std::string> UserData::getFurniAvailable() const { return {}; }
bool UserData::placeFurniInRoom(const std::string&, double, double, double) { return false; }
bool UserData::removeFurniFromRoom(const std::string&, double, double, double) { return false; }
void UserData::cheatEarnFurniture() {  }
void UserData::chooseActiveBadge(bool) {  }
void UserData::earnBadge(double) {  }
double UserData::getBadgeLevel(double) const { return 0; }
bool UserData::hasBadge(double) const { return false; }
double UserData::getTotalBadgesEarned() const { return 0; }
std::string UserData::getTimeUntilBadge(bool) const { return {}; }
void UserData::setFillerUnlockRank(double, double) {  }
double UserData::getAnyFillersUnlockedAtRank(double) const { return 0; }
double UserData::getRankAtPoints(double) const { return 0; }
double UserData::getPointsUntilNextRank(bool, double) const { return 0; }
double UserData::getCurrentPointPercentage(bool, double) const { return 0; }
double UserData::getLastRankLimit(double) const { return 0; }
double UserData::getNextRankLimit(double) const { return 0; }
std::vector<UnlockData> UserData::saveScore() { return {}; }
std::vector<UnlockData> UserData::unlockNewItems(double, double) { return {}; }
void UserData::openSaveSlot() {  }
void UserData::readStoredProfile() {  }
void UserData::writeAllKeys() {  }
void UserData::ownPrizePool() {  }
void UserData::noteFlushOutcome(bool) {  }
void UserData::stopListeningForFlushStatus() {  }

}  // namespace bunyard
