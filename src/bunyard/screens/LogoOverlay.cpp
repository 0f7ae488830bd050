#include "bunyard/screens/LogoOverlay.h"

namespace bunyard {

LogoOverlay::LogoOverlay(GameModule* gameObj) : gameObj(gameObj) {}
LogoOverlay::~LogoOverlay() = default;
void LogoOverlay::updateLogo() {}
void LogoOverlay::forceLeave() { isLeaving = true; }
void LogoOverlay::destroy() {}

}  // namespace bunyard
