#pragma once
// The player's profile: everything that is saved (points, coins, rank, scouts with their points
// and stars, locations, lodge colours and furniture, badge state, gifts, hints), the values of
// the run in progress (never saved) and the rules that change them. It lives in one local storage
// object, "grillrangers" at "/", which is written whole at fixed moments (a new profile, a
// committed run, a completed badge, a prize...) through `saveData`; a write that fails or waits
// for the player's permission shows the hub's save warning, and one that succeeds removes it.
// Made by the hub after the badge manager and the reward table, and kept for the life of the app.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bunyard/data/FurniInventoryEntry.h"
#include "bunyard/data/RoomPlacementEntry.h"
#include "bunyard/data/UnlockData.h"
#include "platform/Events.h"
#include "platform/Services.h"

namespace bunyard {

class GameModule;

class UserData {
public:
    explicit UserData(GameModule* game);
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    GameModule* gameObj = nullptr;

    // ---- Storage ----------------------------------------------------------------------
    static inline const std::string saveSlotName = "grillrangers";
    static inline const std::string saveSlotPath = "/";
    static constexpr int saveSlotMaxSize = 15360;
    static inline const std::string saveSlotVersion = "1.0";
    std::shared_ptr<platform::SharedObject> so;

    // ---- Totals and counters (saved) ---------------------------------------------------
    double currentDay = 1;
    double myRank = 1;
    double totalScore = 0;
    double highScore = 0;
    double totalCoins = 0;
    double statueUses = 0;
    double lastWatchedAd = 0;
    double lastReceivedGift = 0;
    double numberOfGiftsReceived = 0;
    double lastGiftType = 0;
    bool allowNotify = true;

    // ---- Scouts (saved) ----------------------------------------------------------------
    double whichSkin = 0;
    std::vector<double> skinsOwned;
    std::vector<double> skinPoints;
    std::vector<double> skinStars;

    // ---- Lodge (saved) -----------------------------------------------------------------
    std::vector<double> lodgeWallColors;
    std::vector<double> lodgeFloorColors;
    std::vector<double> lodgeTrimColors;
    std::vector<FurniInventoryEntry> furniInventory;
    std::vector<RoomPlacementEntry> roomPlacement;

    // ---- Badges (saved) ----------------------------------------------------------------
    double activeBadge = 0;  // -1 while none is active
    double lastActiveBadge = 0;
    double timeCompletedBadge = 0;
    std::vector<double> badgeLevels;
    // The saved tallies between loading and handing them to the badge manager.
    std::vector<double> badgeProgress;

    // ---- Locations ---------------------------------------------------------------------
    double currentTileset = 0;
    std::vector<double> tilesetsUnlocked;
    double ranksAtTileset = 0;
    // Locations used since the app started, in order of first use (never saved).
    std::vector<double> previousTilesets;

    // ---- Hints (saved) -----------------------------------------------------------------
    bool hasTrained = false;
    bool hasTrainedLodge = false;
    bool hasTrainedFurni = false;
    bool hasTrainedShrine = false;
    bool hasTrainedPrize = false;
    bool hasTrainedAds = false;

    // Ranks at which filler rewards were granted, by filler id; ids never granted hold nothing.
    std::vector<std::optional<double>> fillerUnlocks;

    // ---- The run in progress (never saved) ---------------------------------------------
    double todayScore = 0;
    double todayCoins = 0;
    double todayRooms = 0;
    double currentDifficulty = 1;
    static constexpr double roomsPerDifficulty = 5;
    static constexpr double maxDifficulty = 3;

    // ---- Constant tables ---------------------------------------------------------------
    static inline const std::vector<double> skinPointsUntilStar = {500, 1500, 5000};
    static inline const std::vector<double> coinsPerStatueUse = {25, 50, 75, 100, 125, 150};
    static inline const std::vector<double> timeDelaysBetweenGifts = {180000,  360000,   1800000,
                                                                       3600000, 10800000, 21600000};
    static constexpr double timeDelayBetweenAds = 180000;
    static constexpr double coinsEarnedPerAd = 10;
    static constexpr double coinsEarnedPerBadge = 10;
    static constexpr double timeDelayBetweenBadges = 10800000;
    static constexpr double rankMultiplier = 150;
    static constexpr double rankPlateauLimit = 12;
    static inline const std::string giftNotificationTitle = "Free Gift in Grill Rangers";
    static inline const std::string giftNotificationMessage = "Dorovezo has returned with a new gift for you!";
    static inline const std::string giftNotificationActionLabel = "PLAY NOW";
    static const std::vector<std::string> defaultLodgeRoomNames;
    static const std::vector<double> defaultLodgeWallColors;
    static const std::vector<double> defaultLodgeFloorColors;
    static const std::vector<double> defaultLodgeTrimColors;

    // ---- Storage -----------------------------------------------------------------------
    // Loads the stored profile or makes and writes a new one, hands the badge tallies to the
    // badge manager and clears the run values.
    void loadData();
    // Fills every saved field with a new profile's values and writes it.
    void createNewSlot();
    // Writes every key and flushes; with the flag, then hands the scores to the services.
    void saveData(bool submit = false);
    void flushSaveSlot();
    // The storage object's notice that a pending flush has ended.
    void onFlushStatus(platform::Event& event);
    // Developer action: empties the slot and loads a new profile.
    void eraseData();
    // False builds a new profile's lists; true extends loaded lists to the catalogues.
    void setupSkinData(bool extend = false);
    void setupLodgeRoomData(bool extend = false);
    void setupBadgeData(bool extend = false);
    void setupTilesetData(bool extend = false);
    // True while the latest write failed or waits for the player's permission.
    bool wantsSaveWarning() const { return saveWarningWanted; }

    // ---- Run values --------------------------------------------------------------------
    void earnPoints(double points);
    void earnMoney(double coins);
    double getCoins(bool includeRun = false) const;
    // Counts a completed room; the seconds are the whole seconds its timer ran.
    void completedRoom(double seconds);
    void clearScoresForToday(bool saveFlag);

    // ---- Scouts ------------------------------------------------------------------------
    bool ownsSkin(double index) const;
    void earnSkin(double index);
    void setCurrentSkin(double index);
    double getTotalSkinsOwned() const;
    bool hasAllSkins() const;
    void addToSkinPoints(double points);
    double getSkinStarPoints(double index) const;
    double getSkinStars(double index) const;
    void earnSkinStar(double index, double stars);
    // 0 to 1: progress through the three stars; with points of 0 or more, of those points.
    double getSkinStarPercentage(double index, double points = -1) const;
    double getTotalSkinStars() const;
    // The unowned star scout with the smallest requirement that the star total covers, or -1.
    double getStarSkinAvailable() const;
    // A scout of the statue's prize pool drawn by weight, owned ones only with the flag; or -1.
    double chooseSliderForStatue(bool includeOwned = true) const;

    // ---- Statue, gift and advert -------------------------------------------------------
    double getCoinCostForStatue() const;
    bool canUseStatue() const;
    double coinsNeededUntilStatue(double coins = -1) const;
    void spendCoinsOnStatue();
    // True when a gift is due; false whenever the flag is set and no run has scored yet.
    bool canUseGifty(bool scoreFlag = false) const;
    // "HH:MM" until the next gift (never "00:00" while a wait runs); empty when one is due.
    std::string getTimeUntilGifty() const;
    double getSecondsUntilGifty() const;
    bool canUseTV() const;
    void setNotifications(bool flag);

    // ---- Locations ---------------------------------------------------------------------
    void earnTileset(double index);
    bool hasLocation(double index) const;
    // Moves to a location not used since the app started.
    void chooseNewTileset();
    // The location for the next run: the newest reward, or a random one once all are held.
    double getLatestTileset() const;

    // ---- Lodge -------------------------------------------------------------------------
    double getLodgeWallColor(double room) const;
    double getLodgeFloorColor(double room) const;
    double getLodgeTrimColor(double room) const;
    void setLodgeWallColor(double room, double colour);
    void setLodgeFloorColor(double room, double colour);
    void setLodgeTrimColor(double room, double colour);
    void earnFurniture(const std::string& sku, double pieces = 1);
    // Position of the sku's inventory entry, or -1.
    int getExistingFurniIndex(const std::string& sku) const;
    double getFurniAmount(const std::string& sku, bool includePlaced = false) const;
    // Skus with pieces in the inventory, newest entry first.
    std::vector<std::string> getFurniAvailable() const;
    bool placeFurniInRoom(const std::string& sku, double col, double row, double room);
    bool removeFurniFromRoom(const std::string& sku, double col, double row, double room);
    // Developer action: three pieces of every catalogue sku, then a write.
    void cheatEarnFurniture();

    // ---- Badges ------------------------------------------------------------------------
    void chooseActiveBadge(bool saveFlag);
    void earnBadge(double index);
    double getBadgeLevel(double index) const;
    bool hasBadge(double index) const;
    double getTotalBadgesEarned() const;
    // "HH:MM:SS" (or "HH:MM" without the flag) until a badge can be chosen; empty once it can.
    std::string getTimeUntilBadge(bool withSeconds = true) const;

    // ---- Filler rewards ----------------------------------------------------------------
    void setFillerUnlockRank(double fillerID, double rank);
    double getAnyFillersUnlockedAtRank(double rank) const;

    // ---- Ranks and the run commit ------------------------------------------------------
    double getRankAtPoints(double points) const;
    double getPointsUntilNextRank(bool includeRun = false, double pointTotal = -1) const;
    double getCurrentPointPercentage(bool flag = false, double pointTotal = -1) const;
    double getLastRankLimit(double rank = -1) const;
    double getNextRankLimit(double rank = -1) const;
    // Commits the run: totals, rank and its rewards, the worn scout's points and stars, a write
    // with the scores submitted. Returns the rewards of the ranks gained.
    std::vector<UnlockData> saveScore();
    // Fetches and pays the rewards of the ranks after the old one up to the new one.
    std::vector<UnlockData> unlockNewItems(double oldRank, double newRank);

private:
    void openSaveSlot();
    void readStoredProfile();
    void readStoredFurniture();
    void writeAllKeys();
    void ownPrizePool();
    void noteFlushOutcome(bool showWarning);
    void stopListeningForFlushStatus();

    // Stored furniture entries and placements whose sku the catalogue does not hold: written
    // back with the profile (a later version may know them), never part of the lodge.
    std::vector<FurniInventoryEntry> unknownFurni;
    std::vector<RoomPlacementEntry> unknownLayout;

    platform::ListenerId flushStatusListener = 0;
    // Serial of the newest flush while it is pending, so that a late notice of an older flush is
    // recognised and ignored.
    uint64_t pendingFlushId = 0;
    bool flushPending = false;
    bool saveWarningWanted = false;
};

}  // namespace bunyard
