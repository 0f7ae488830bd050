#include "bunyard/utils/APIHelper.h"

#include "bunyard/utils/AppPromoLoader.h"
#include "bunyard/utils/ExtensionAndroidHelper.h"

namespace bunyard {

APIHelper::APIHelper(GameModule* gameObj) : gameObj(gameObj) {}
APIHelper::~APIHelper() = default;
void APIHelper::initAPI() {}
void APIHelper::initExtensions() {}
std::string APIHelper::getGameSKU() const { return gameSKU + "_phone"; }
void APIHelper::fullScreen() {}
bool APIHelper::hasAchievements() const { return false; }
bool APIHelper::canShowAds() const { return false; }
bool APIHelper::isAdAvailable() const { return false; }
void APIHelper::showAd() {}
void APIHelper::showAppStoreProduct(const std::string&) {}
void APIHelper::broadcastEvent(const std::string&) {}
bool APIHelper::scheduleNotification(double, const std::string&, const std::string&, const std::string&) {
    return false;
}
void APIHelper::cancelNotifications() {}
bool APIHelper::canShowNotifications() const { return false; }
void APIHelper::submitStats() {}
void APIHelper::submitScores(double, double) {}
void APIHelper::submitAchievement(int, double) {}
void APIHelper::showLeaderboard(std::function<void()>) {}
void APIHelper::showAchievements(std::function<void()>) {}

}  // namespace bunyard
