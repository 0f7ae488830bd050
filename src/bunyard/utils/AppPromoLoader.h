#pragma once
// The cross-promotion loader of the menu. Made once by the services facade at start-up with the
// facade, the game's SKU text and the platform word; it loads and shows nothing until the menu
// drives it.
//
// A pass fetches the pictures of the three slots by web address, one at a time, each under a
// 10 s time-out. The rows of a picture from `startReadingAtY` down are a strip of pixels that
// spell the store link a press on the button opens (one character a pixel, by colour); they are
// made transparent once read. A slot whose picture fails or does not arrive in time gets a
// packaged fallback clip and the default link the menu gave. Each slot's button is made once and
// kept for the life of the app; later passes only refresh slot 1's link.
//
// Links open only through the facade (and so through the platform's allow-listed opener); an
// empty link makes a button that takes no presses. A strip may spell only a store link to one
// app ("market://details?id=" and a package name): any other link is refused and logged, and
// the slot keeps the link it had.

#include <array>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/DisplayContainer.h"
#include "platform/Events.h"
#include "platform/Services.h"

namespace bunyard {

class APIHelper;

class AppPromoLoader {
public:
    AppPromoLoader(APIHelper* apiHelper, std::string gameSKU, std::string platformWord);
    ~AppPromoLoader();
    AppPromoLoader(const AppPromoLoader&) = delete;
    AppPromoLoader& operator=(const AppPromoLoader&) = delete;

    static inline const std::string CLICK_SOUND = "buttonclick.wav";

    APIHelper* apiHelper = nullptr;
    std::string gameSKU;
    std::string platformWord;
    bool isSetup = false;

    // The base address of the pictures, encoded (see gsv). It lies under a domain that never
    // resolves, so no request leaves the machine.
    std::string serverURL =
        "3037093105105101104047036036101103100098100035105086103099108094088096035094099107086097094089036094088100099"
        "104036";
    double buttonTimeoutSeconds = 10;
    double loadingWhichPromo = 0;
    bool allIconsLoaded = false;
    std::string failsafeMode = "none";
    double startReadingAtY = 144;
    // Colour i of the strip stands for text i.
    std::vector<uint32_t> colorTable;
    std::vector<std::string> textTable;

    // Per slot (index 0 is slot 1): the outstanding load (0: none), the button, its link and
    // the default link.
    std::array<platform::LoadId, 3> iconContent{};
    std::array<platform::DisplayContainerPtr, 3> iconClip{};
    std::array<std::string, 3> iconURL{};
    std::array<std::string, 3> defaultURL{};

    // ---- Driven by the menu ----
    void loadPromoButtonImages();
    bool areAllIconsAvailable() const { return allIconsLoaded; }
    // Places slot n's button (its fallback first when it has none) in the holder.
    void showPromoButton(int slot, platform::DisplayContainer* holder, double x, double y, double scale = 1);
    void removePromoButtons();
    void setDefaultPromoURL(int slot, const std::string& link);
    void setPromoFailsafeMode(const std::string& mode);

    // ---- Presses ----
    void clickPromoOne(platform::Event* event = nullptr);
    void clickPromoTwo(platform::Event* event = nullptr);
    void clickPromoThree(platform::Event* event = nullptr);

    // ---- Steps ----
    // The request address of slot n.
    std::string promoAddress(int slot) const;
    void loadPromoImage(int slot);
    void promoImageLoaded(const platform::BitmapDataPtr& picture);
    void promoImageError();
    void buttonImageTimeout();
    void loadNextPromoImage();
    void createDefaultPromoButton(int slot);
    void cleanupFailedPromoImage(int slot);
    // Reads the link strip of a picture and clears it.
    std::string parseImage(platform::BitmapData& picture) const;
    // The text of the first record of an encoded setting, or "" when there is none.
    static std::string gsv(const std::string& stored);

private:
    void stopTimer();
    void clickSlot(int slot);
    // Listens for presses on slot n's button when it has a link and none listens yet.
    void listenForPresses(int slot);
    platform::TimerId buttonTimer_ = 0;
    std::array<platform::ListenerId, 3> pressListener_{};
};

}  // namespace bunyard
