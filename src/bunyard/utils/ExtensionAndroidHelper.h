#pragma once
// The services backend behind APIHelper. This one sets the display mode where the platform
// supports it and reports adverts and notifications as unavailable; a backend that can show
// them overrides the answers (a test double does).

#include <string>

namespace bunyard {

class GameModule;

class ExtensionAndroidHelper {
public:
    explicit ExtensionAndroidHelper(GameModule* gameObj) : gameObj(gameObj) {}
    virtual ~ExtensionAndroidHelper() = default;

    GameModule* gameObj = nullptr;

    // Starts the platform's extension core, then initFullScreen.
    virtual void initExtensions();
    // Immersive full screen laid into the display cut-outs, when the platform supports it.
    virtual void initFullScreen();
    virtual bool canShowAds() const { return false; }
    virtual bool isAdAvailable() const { return false; }
    // Ends in exactly one advert event sent through the facade; this backend sends the failure.
    virtual void showAd();
    virtual bool canShowNotifications() const { return false; }
    virtual bool scheduleNotification(double /*seconds*/, const std::string& /*title*/,
                                      const std::string& /*message*/, const std::string& /*actionLabel*/) {
        return false;
    }
    virtual void cancelAllNotifications() {}
    // Whether the platform has a display-mode extension; the desktop has none.
    virtual bool isDisplayModeSupported() const { return false; }
};

}  // namespace bunyard
