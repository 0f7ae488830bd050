#include "bunyard/data/LevelData.h"

#include "platform/Xml.h"

namespace bunyard {

LevelData::LevelData(GameModule* hub) : gameObj(hub) {}

void LevelData::populateData(const platform::XmlNode&, bool, bool) {}
void LevelData::populateData(const LevelSource&, bool, bool, double) {}
void LevelData::blockEntrance() {}
void LevelData::destroy() {}
int LevelData::effectiveTimeLimit(double, double) { return DEFAULT_TIME_LIMIT; }

bool LevelData::isSolid(int, int, int, int, bool, bool) const { return false; }
bool LevelData::isPit(int, int) const { return false; }
bool LevelData::isSticky(int, int) const { return false; }
bool LevelData::isInGrid(int, int) const { return false; }
int LevelData::getTile(int, int, int outside) const { return outside; }

void LevelData::addCollision(int, int) {}
void LevelData::removeCollision(int, int) {}
void LevelData::addBreakableSolid(int, int) {}
void LevelData::removeBreakableSolid(int, int) {}
void LevelData::addBouncer(int, int, bool, bool) {}
void LevelData::addOneWayCollision(int, int, int) {}
void LevelData::setTwoWayCollision(int, int, bool) {}
void LevelData::addGround(int, int) {}
void LevelData::removeGround(int, int) {}
void LevelData::addStickyGround(int, int) {}
void LevelData::addRaisedSpikes(int, int) {}
void LevelData::removeRaisedSpikes(int, int) {}

void LevelData::adjustRoomOrientation() {}
void LevelData::setupStartingScreen() {}
void LevelData::resetStartingScreenPits() {}
void LevelData::setupLodgeScreen(int, bool, bool) {}

}  // namespace bunyard
