#include "bunyard/utils/ExtensionAndroidHelper.h"

namespace bunyard {

void ExtensionAndroidHelper::initExtensions() {}
void ExtensionAndroidHelper::initFullScreen() {}
void ExtensionAndroidHelper::showAd() {}

}  // namespace bunyard
