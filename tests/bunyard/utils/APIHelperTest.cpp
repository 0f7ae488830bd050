/*
 * Exercises the API facade on a bare hub: first with the backend its own set-up gives it, then
 * with none, and with one that finishes adverts at once. Listeners added in SetUp collect three
 * event types in the order they arrive. The events are sent inside the calls, so tests compare the
 * list straight away without stepping a frame. Other tests check the SKU against the device's
 * screen, what the promotion loader was given and which links were opened.
 */
#include "bunyard/utils/APIHelper.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"
#include "bunyard/utils/AppPromoLoader.h"
#include "bunyard/utils/ExtensionAndroidHelper.h"

using bunyard::APIHelper;

namespace {

// A backend whose adverts work: it finishes every advert at once.
class AdvertBackend : public bunyard::ExtensionAndroidHelper {
public:
    using ExtensionAndroidHelper::ExtensionAndroidHelper;
    bool canShowAds() const override { return true; }
    // Reports back before returning, so the finish event is already recorded when the facade's own
    // showAd returns.
    void showAd() override {
        ++shown;
        facade->broadcastEvent("interstitialFinish");
    }
    // Not owned, and has to be set before showAd, which goes straight through it.
    APIHelper* facade = nullptr;
    int shown = 0;
};

}  // namespace

class APIHelperTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareHub();
        // The facade goes into the hub first, because api() reaches it from there.
        hub->apiHelper = std::make_unique<APIHelper>(hub.get());
        api().initAPI();
        api().initExtensions();
        for (const char* type : {"interstitialFinish", "interstitialFail", "earnedBadge"}) {
            // Added after both init calls, so events sent during start-up are not recorded. Other
            // event types do not show up in the list.
            api().addEventListener(type, [this](platform::Event& e) { events.push_back(e.type); });
        }
    }
    APIHelper& api() { return *hub->apiHelper; }
    std::vector<std::string> events;
};

TEST_F(APIHelperTest, AdvertsFailAtOnceInsideTheCall) {
    EXPECT_FALSE(api().canShowAds());
    EXPECT_FALSE(api().isAdAvailable());
    api().showAd();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialFail"}));
    EXPECT_TRUE(logged("Broadcast an event: interstitialFail"));

    // Without a backend the facade answers for itself.
    api().androidHelper.reset();
    api().showAd();
    // The list still holds the failure from the first call, so the second makes two.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "interstitialFail");
}

TEST_F(APIHelperTest, ABackendThatCanShowAdvertsIsAsked) {
    auto backend = std::make_unique<AdvertBackend>(hub.get());
    backend->facade = &api();
    // Kept because the move hands ownership to the facade. It stays valid as long as androidHelper
    // is not replaced.
    AdvertBackend* raw = backend.get();
    api().androidHelper = std::move(backend);
    EXPECT_TRUE(api().canShowAds());
    api().showAd();
    EXPECT_EQ(raw->shown, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialFinish"}));
}

TEST_F(APIHelperTest, NotificationsAndAchievementsAreUnavailable) {
    EXPECT_FALSE(api().canShowNotifications());
    EXPECT_FALSE(api().scheduleNotification(3600, "Free Gift in Grill Rangers",
                                            "Dorovezo has returned with a new gift for you!", "PLAY NOW"));
    api().cancelNotifications();
    EXPECT_FALSE(api().hasAchievements());
    api().submitStats();
    api().showLeaderboard();
    api().showAchievements([] {});
    api().broadcastEvent("earnedBadge");
    // Only the event broadcast directly above is there, so the notification, stats and achievement
    // calls raised none of the three recorded types.
    EXPECT_EQ(events, (std::vector<std::string>{"earnedBadge"}));
    EXPECT_TRUE(links().records().empty());
}

TEST_F(APIHelperTest, TheSkuNamesTheDeviceKindAndThePromotionLoaderGetsIt) {
    EXPECT_EQ(api().gameVersion, "Version 1.0.8");
    EXPECT_EQ(api().getGameSKU(), "grillrangers_phone");
    ASSERT_TRUE(api().promoLoader);
    EXPECT_EQ(api().promoLoader->gameSKU, "grillrangers_phone");
    EXPECT_EQ(api().promoLoader->platformWord, "android");
    EXPECT_EQ(api().promoLoader->apiHelper, &api());
    EXPECT_TRUE(logged("Init Extensions: "));
    // The SKU is worked out at each call, so a changed device shows without a new init. 600 by 960
    // at 160 dpi is 3.75 by 6 inches, about 7.1 across the diagonal.
    platform().device().screenResolutionX = 600;
    platform().device().screenResolutionY = 960;
    platform().device().screenDPI = 160;
    EXPECT_EQ(api().getGameSKU(), "grillrangers_tablet");
}

TEST_F(APIHelperTest, StoreLinksOpenThroughTheLinkOpener) {
    api().showAppStoreProduct("market://search?q=pub:Tarnwick Studios");
    api().showAppStoreProduct("file:///etc/passwd");
    // Both requests leave a record, but opened() lists only the store link: the file address was
    // refused.
    ASSERT_EQ(links().records().size(), 2u);
    EXPECT_EQ(links().opened(), (std::vector<std::string>{"market://search?q=pub:Tarnwick Studios"}));
}
