#include "bunyard/utils/ExtensionAndroidHelper.h"

#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/utils/APIHelper.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

void ExtensionAndroidHelper::initExtensions() {
    // The platform has no extension core to start; the display mode comes next.
    initFullScreen();
}

void ExtensionAndroidHelper::initFullScreen() {
    try {
        if (!isDisplayModeSupported()) return;
        // A platform with a display-mode extension sets immersive full screen here; the stage
        // then reports its new size and the hub refits the screen.
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error checking if Application is support for handling fullscreen/notches: ") +
                      e.what());
    }
}

void ExtensionAndroidHelper::showAd() {
    try {
        if (gameObj && gameObj->apiHelper) gameObj->apiHelper->broadcastEvent("interstitialFail");
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error broadcasting interstitial fail: ") + e.what());
    }
}

}  // namespace bunyard
