/*
 * Passes advert and notification requests to the services backend in androidHelper and sends
 * advert outcomes to listeners as events. The backend does not exist until initExtensions has run,
 * so each method that forwards to it tests the pointer first: until then the questions answer
 * false and showAd reports a failure. initExtensions also makes the promotion loader, which comes
 * back to showAppStoreProduct here to open its links.
 */
#include "bunyard/utils/APIHelper.h"

#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/utils/AppPromoLoader.h"
#include "bunyard/utils/ExtensionAndroidHelper.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

APIHelper::APIHelper(GameModule* gameObj) : gameObj(gameObj) {}

// Defined here because the header only forward-declares the backend and the promotion loader, and
// unique_ptr needs their complete types to delete them.
APIHelper::~APIHelper() = default;

void APIHelper::initAPI() {}

void APIHelper::initExtensions() {
    Tracer::log("Init Extensions: ");
    Tracer::log("Init Android Extensions: ");
    androidHelper = std::make_unique<ExtensionAndroidHelper>(gameObj);
    androidHelper->initExtensions();
    // The loader keeps its own copy of this text, so the tablet or phone suffix is settled now;
    // gameObj must already be able to answer isTablet.
    promoLoader = std::make_unique<AppPromoLoader>(this, getGameSKU(), "android");
}

std::string APIHelper::getGameSKU() const {
    // A null gameObj counts as a phone.
    return gameSKU + (gameObj && gameObj->isTablet() ? "_tablet" : "_phone");
}

void APIHelper::fullScreen() {
    // The display mode was set when the backend started.
}

bool APIHelper::hasAchievements() const { return false; }

bool APIHelper::canShowAds() const { return androidHelper && androidHelper->canShowAds(); }

bool APIHelper::isAdAvailable() const { return androidHelper && androidHelper->isAdAvailable(); }

void APIHelper::showAd() {
    if (androidHelper && androidHelper->canShowAds()) {
        androidHelper->showAd();
    } else {
        broadcastEvent("interstitialFail");
    }
}

void APIHelper::showAppStoreProduct(const std::string& link) { platform::current().links().openLink(link); }

void APIHelper::broadcastEvent(const std::string& type) {
    Tracer::info("Broadcast an event: " + type);
    dispatchEvent(type);
}

bool APIHelper::scheduleNotification(double seconds, const std::string& title, const std::string& message,
                                     const std::string& actionLabel) {
    return androidHelper && androidHelper->scheduleNotification(seconds, title, message, actionLabel);
}

void APIHelper::cancelNotifications() {
    if (androidHelper) androidHelper->cancelAllNotifications();
}

bool APIHelper::canShowNotifications() const { return androidHelper && androidHelper->canShowNotifications(); }

void APIHelper::submitStats() {
    // The achievements gate is tested first: while it answers false, no score or badge is read.
    if (!hasAchievements() || !gameObj || !gameObj->userData || !gameObj->challengeManager) return;
    submitScores(gameObj->userData->highScore, gameObj->userData->totalScore);
    const int badges = static_cast<int>(gameObj->challengeManager->getNumberOfBadges());
    for (int i = 0; i < badges; ++i) {
        // The try sits inside the loop so that a badge that throws is logged and the ones after it
        // still get their turn.
        try {
            if (gameObj->userData->hasBadge(i)) submitAchievement(i, 100);
        } catch (const std::exception& e) {
            Tracer::error("Error iterating and submitting Badge progress!  Stuck on #" + platform::numToString(i) +
                          ". " + e.what());
        }
    }
}

void APIHelper::submitScores(double, double) {}

void APIHelper::submitAchievement(int, double) {}

void APIHelper::showLeaderboard(std::function<void()>) {}

void APIHelper::showAchievements(std::function<void()>) {}

}  // namespace bunyard
