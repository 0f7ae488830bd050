#include "bunyard/screens/SaveWarningPopup.h"

namespace bunyard {

SaveWarningPopup::SaveWarningPopup(GameModule* gameObj) : gameObj(gameObj) {}
SaveWarningPopup::~SaveWarningPopup() = default;
void SaveWarningPopup::updatePopup() {}
void SaveWarningPopup::destroy() {}

}  // namespace bunyard
