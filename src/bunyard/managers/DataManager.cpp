#include "bunyard/managers/DataManager.h"

namespace bunyard {

DataManager::DataManager(GameModule* gameObj) : gameObj(gameObj) {}
DataManager::~DataManager() = default;
void DataManager::loadLevelData() {}
void DataManager::levelDataLoaded(const std::string&) {}
void DataManager::levelDataIOError(const platform::LoadError&) {}
void DataManager::levelDataSecurityError(const platform::LoadError&) {}
std::vector<platform::XmlNode> DataManager::levelElements() const { return {}; }
std::string DataManager::getCurrentTileset() const { return "grassland"; }
std::string DataManager::getTilesetTitle(int) const { return ""; }
std::string DataManager::getTilesetFilename(int) const { return ""; }
std::string DataManager::getTilesetMusicTrack(int) const { return ""; }
void DataManager::loadTilesheet(const std::string&, const std::string&) {}
void DataManager::loadGround(const std::string&) {}
void DataManager::chooseNewTileset() {}
void DataManager::resetTileset() {}
void DataManager::determineUpscale() {}
void DataManager::handleLoadedSheet(const std::shared_ptr<platform::ArtFile>&) {}
void DataManager::handleLoadSheetError(const platform::LoadError&) {}
void DataManager::tilesheetsAreReady() {}
void DataManager::loadExitSheet() {}
void DataManager::clearTilesheetAndGround() {}
void DataManager::cleanupLoader() {}
// getNextRoom() is defined with the level record.
DataManager::RoomChoice DataManager::chooseRoom(double, double, const PreviousRoom&, int) { return {}; }
void DataManager::decideMirror(int, double, double, double, double, const PreviousRoom&, bool& flipX, bool& flipY) {
    flipX = flipY = false;
}
void DataManager::reportReady() {}
int DataManager::currentLocationIndex() const { return 0; }
void DataManager::startSheetLoad(const std::string&) {}

}  // namespace bunyard
