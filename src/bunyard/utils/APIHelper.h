#pragma once
// The one door to the platform's services: the display mode, rewarded adverts, local
// notifications, leaderboards and achievements, and links opened outside the app. It owns the
// services backend and the cross-promotion loader, and is an event source through which service
// outcomes reach the screens: "interstitialFinish", "interstitialFail" (possibly dispatched
// inside the call that asked, so listeners are registered beforehand) and "earnedBadge".

#include <functional>
#include <memory>
#include <string>

#include "platform/Events.h"

namespace bunyard {

class AppPromoLoader;
class ExtensionAndroidHelper;
class GameModule;

class APIHelper : public platform::EventDispatcher {
public:
    explicit APIHelper(GameModule* gameObj);
    ~APIHelper() override;

    GameModule* gameObj = nullptr;
    std::string gameVersion = "Version 1.0.8";
    std::string gameSKU = "grillrangers";
    std::unique_ptr<AppPromoLoader> promoLoader;
    std::unique_ptr<ExtensionAndroidHelper> androidHelper;

    void initAPI();
    // Creates and starts the backend (which sets the display mode), then the promotion loader.
    void initExtensions();
    // gameSKU + "_tablet" or "_phone".
    std::string getGameSKU() const;
    void fullScreen();
    bool hasAchievements() const;
    bool canShowAds() const;
    bool isAdAvailable() const;
    // Its outcome always arrives as "interstitialFinish" or "interstitialFail".
    void showAd();
    void showAppStoreProduct(const std::string& link);
    void broadcastEvent(const std::string& type);
    bool scheduleNotification(double seconds, const std::string& title, const std::string& message,
                              const std::string& actionLabel);
    void cancelNotifications();
    bool canShowNotifications() const;
    void submitStats();
    void submitScores(double highScore, double totalScore);
    void submitAchievement(int badgeIndex, double percent = 100);
    void showLeaderboard(std::function<void()> callback = {});
    void showAchievements(std::function<void()> callback = {});
};

}  // namespace bunyard
