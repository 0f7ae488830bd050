#pragma once
// The manager of the game's data from outside the code. It loads the level file once and keeps it
// parsed for the next-room chooser; holds the catalogue of the fifteen locations; loads a
// location's solid and ground tile sheets (and draws the exit sheet once), each rasterised at the
// device scale into a bitmap, and reports back by load type; works out how the 10 by 14 tile grid
// sits in the visible area; and chooses the room that follows the one just left, mirrored so that
// its entrance faces the direction of travel. It lives as long as the app.

#include <memory>
#include <string>
#include <vector>

#include "bunyard/data/TilesetDataItem.h"
#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"
#include "platform/Services.h"
#include "platform/Xml.h"

namespace platform {
class ArtFile;
}

namespace bunyard {

class GameModule;
class LevelData;

class DataManager {
public:
    explicit DataManager(GameModule* gameObj);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    GameModule* gameObj = nullptr;

    // ---- Level file ----
    std::string xmlFilename = "data/levels.xml";
    bool didLoadData = false;
    double dataStartTime = 0;
    platform::LoadId dataLoader = 0;  // 0: none
    platform::XmlDocument dataXML;    // empty until the file has loaded

    // Starts the one load of the level file; a second call logs and sends nothing. A file that
    // cannot be read or parsed is logged and named on the loading overlay; the game does not
    // start.
    void loadLevelData();
    void levelDataLoaded(const std::string& text);
    void levelDataIOError(const platform::LoadError& error);
    void levelDataSecurityError(const platform::LoadError& error);
    // The `level` elements under `response`/`levels`, in file order (empty before the load).
    std::vector<platform::XmlNode> levelElements() const;

    // ---- Location catalogue ----
    std::vector<TilesetDataItem> tilesets;

    // The file word of the profile's current location; "grassland" when no row has its index.
    std::string getCurrentTileset() const;
    // By the row's index field; "" when no row has it.
    std::string getTilesetTitle(double index) const;
    std::string getTilesetFilename(double index) const;
    std::string getTilesetMusicTrack(double index) const;

    // ---- Tile sheets and alignment ----
    double tileWidth = 36;
    std::string tilesetPath = "assets/tilesets/";
    std::string artExtension = ".svg";
    std::string currentTileset;  // file word of the set last requested
    platform::BitmapDataPtr tileSheet;
    platform::BitmapDataPtr groundSheet;
    platform::BitmapDataPtr exitSheet;
    // The scales the solid and exit sheets were drawn at (0: not drawn). A request at another
    // scale draws them again; the ground sheet is drawn anew with every request.
    double tileSheetScale = 0;
    double exitSheetScale = 0;
    double tilesheetUpscale = 1;
    std::vector<double> upscaleOptions = {1,    1.25, 1.5,  1.75, 2,    2.25, 2.5,  2.75, 3,
                                          3.25, 3.5,  3.75, 4,    4.25, 4.5,  4.75, 5};
    int addTilesTop = 0;
    int addTilesBottom = 0;
    double alignOffsetX = 0;
    double alignOffsetY = 0;
    double drawOffsetY = 0;
    double defaultOffsetY = -16;
    double houseOffsetY = 72;
    std::string loadType = "start";
    std::string loadingType = "none";
    platform::LoadId sheetLoader = 0;  // 0: none in flight
    // The file of the sheet load in flight, for the message when it cannot be read.
    std::string sheetPath;

    // Loads the sheet set `name` (a location's file word) and reports by `loadType`: "start" to
    // the hub, "die" to the play screen's readyToReturn, "levelup" to nobody, any other to the
    // play screen's newTilesetIsReady.
    void loadTilesheet(const std::string& name, const std::string& loadType);
    void loadGround(const std::string& name);
    // The next location of the run, loaded with "midgame".
    void chooseNewTileset();
    // The location of the next run, loaded with "die".
    void resetTileset();
    // Sheet scale, extra rows and alignment offsets from the hub's scale and visible bounds.
    void determineUpscale();
    void handleLoadedSheet(const std::shared_ptr<platform::ArtFile>& art);
    // A sheet that could not be read or drawn is logged. The start-up cannot go on without its
    // sheets and says on the loading overlay which file failed; any other request goes on
    // without that sheet (its rooms are drawn without it) and reports as usual.
    void handleLoadSheetError(const platform::LoadError& error);
    void tilesheetsAreReady();
    void loadExitSheet();
    void clearTilesheetAndGround();
    void cleanupLoader();

    // ---- Next-room chooser ----
    std::vector<double> previousRooms;  // roomIDs chosen so far, oldest first
    int maxPreviousRooms = 20;

    // What the chooser reads of the room just left.
    struct PreviousRoom {
        int exitType = 2;
        double roomID = -1;
        bool flipX = false;
        bool flipY = false;
        bool hasExitPoint = false;
        double exitX = 0;
        double exitY = 0;
    };
    struct RoomChoice {
        platform::XmlNode level;  // invalid when no room fits
        bool flipX = false;
        bool flipY = false;
    };

    // A new record for the room after `previous` (none for a run's first room), of `kind`
    // (0 normal, 1 treasure, 2 and 3 training), for travel (dirx, diry). When no room fits the
    // rules the choice widens step by step, so it is none only when the level file holds no room.
    std::unique_ptr<LevelData> getNextRoom(double dirx, double diry, const LevelData* previous, int kind = 0);
    // The choice itself: candidates, the random draw, the mirror flags and the history entry.
    // The level is invalid when nothing could be chosen (the history is then unchanged).
    RoomChoice chooseRoom(double dirx, double diry, const PreviousRoom& previous, int kind);
    // The mirror flags for a room of `startType` whose unmirrored entrance is (sx, sy).
    static void decideMirror(int startType, double sx, double sy, double dirx, double diry,
                             const PreviousRoom& previous, bool& flipX, bool& flipY);

private:
    void reportReady();
    double currentLocationIndex() const;
    double currentDifficulty() const;
    const TilesetDataItem* findTileset(double index) const;
    platform::BitmapDataPtr drawSheet(const platform::DisplayObject& art, double width, double height) const;
    void startSheetLoad(const std::string& path);
};

}  // namespace bunyard
