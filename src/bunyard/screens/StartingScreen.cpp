#include "bunyard/screens/StartingScreen.h"

namespace bunyard {

// Construction and destruction come with the classes these own.

void StartingScreen::setupRoom() {}
void StartingScreen::attachRoom(double, double) {}
void StartingScreen::leaveRoom(double, double) {}
void StartingScreen::updateRoom() {}
void StartingScreen::roomReady() {}
void StartingScreen::sliderLeftRoom() {}
void StartingScreen::notifyHittingTile(double, double, double, double, bool) {}
void StartingScreen::depthSort() {}
void StartingScreen::destroy() {}
void StartingScreen::addCollisionForReturning(bool) {}

}  // namespace bunyard
