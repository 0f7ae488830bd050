#include "bunyard/models/Room.h"

namespace bunyard {

// Construction and destruction come with the classes these own.

void Room::setupRoom() {}
void Room::attachSlider(Slider*, double, double, bool, bool) {}
void Room::attachRoom(double, double) {}
void Room::leaveRoom(double, double) {}
void Room::sliderLeftRoom() {}
void Room::moveObjects() {}
void Room::startupEnemies() {}
void Room::updateRoom() {}
void Room::roomReady() {}
void Room::destroy() {}
void Room::buildEnemies() {}
void Room::addEnemy(double, double, double, double, const PieceParams&) {}
void Room::removeEnemy(double, bool) {}
void Room::buildObjects() {}
void Room::addObject(double, double, double, double, const PieceParams&) {}
void Room::removeObject(double, bool) {}
void Room::buildItems() {}
void Room::addItem(double, double, double, const PieceParams&) {}
void Room::removeItem(double, bool) {}
void Room::notifyHittingTile(double, double, double, double, bool) {}
void Room::notifyPlayerHurt() {}
void Room::toggleClubBlocks() {}
void Room::addEffect(double, double, const std::string&, const PieceParams&) {}
void Room::removeEffect(double, bool) {}
void Room::shakeCamera(bool) {}
void Room::depthSort() {}
bool Room::anythingAtLocation(double, double) const { return false; }
void Room::addRendererArt() {}
void Room::updateSettled() {}
bool Room::stepSlide() { return false; }
void Room::playQueuedSounds() {}
void Room::updateShake() {}
void Room::buildEntranceGates(double) {}

}  // namespace bunyard
