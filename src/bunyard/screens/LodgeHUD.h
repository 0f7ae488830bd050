#pragma once
// The overlay shown while the slider walks through the lodge: the bottom panel with the current
// room's five scout buttons and its title, the top-left button (the pause menu, or "cancel" of an
// open mode), the top-right play button back to the yard and the top bar with the scout and star
// tallies. The play screen makes it before the first lodge room of a visit and keeps it while the
// slider moves from room to room; each new room hands it its index (`populateHUD`).
//
// The same class carries decorate mode (LodgeHUDDecorate.cpp): the decorate bar with the colour
// buttons and swatch panel in place of the top bar, and the furniture strip in place of the
// bottom panel, while the room's pieces can be dragged.
//
// Positions are fixed once at set-up from the visible bounds of that moment; every frame each
// part eases a quarter of the way toward its on- or off-screen place. Once hidden and off screen
// with no lodge room current, the HUD asks the play screen to remove it.

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/Events.h"

namespace bunyard {

class GameModule;

class LodgeHUD {
public:
    explicit LodgeHUD(GameModule* game);
    ~LodgeHUD();
    LodgeHUD(const LodgeHUD&) = delete;
    LodgeHUD& operator=(const LodgeHUD&) = delete;

    GameModule* gameObj = nullptr;
    platform::ClipPtr clip;
    bool isShowing = true;
    // False for good once a wipe back to the yard has started.
    bool canInteract = true;
    std::string menuType = "settings";
    double totalButtons = 5;
    double currentRoomIndex = 0;
    std::vector<platform::ClipPtr> buttonSkinHolders;
    std::vector<std::shared_ptr<platform::Bitmap>> buttonSkins;
    std::vector<double> buttonSkinIndexes;
    double tweenSpeed = 4;
    double targetY = 0, offscreenY = 120;
    double targetX = 0, offscreenX = -63;
    double rightTargetX = 0, rightOffscreenX = 63;
    double barTargetY = 0, barOffscreenY = -23;

    // The modes; the popup, the badge list and decorate mode each block swiping while open.
    bool isShowingPopup = false;
    bool isShowingBadges = false;
    bool isShowingFurni = false;

    // ---- The badge list: the active badge (or the wait's timer) first, then earned, then the rest ----
    std::vector<platform::ClipPtr> badgePanels;
    double badgeScreenStartX = -340;
    double badgeScreenTargetX = 0;
    double badgeScreenOffscreenX = 340;
    double badgeTweenSpeed = 3;
    double badgeStartY = 37;
    double badgeStartYoffset = 0;
    double badgeSpacing = 80;
    platform::ClipPtr badgeTimerPanel;
    bool badgeRunningTimer = false;
    double badgeTimer = 0;
    double badgeTimerMax = 30;
    bool isScrollingBadges = false;
    double lastBadgeScrollY = 0;
    double badgeScrollSpeed = 0;
    double badgeFramesAtZero = 0;
    double maxFreeBadgeScrollSpeed = 50;
    double badgeScrollDecay = 0.8;
    double badgeScrollBounds = 0;

    // ---- The scout popup: one owned scout shown large with its title and a play button ----
    double popupSkinIndex = -1;
    double popupTargetY = -90;
    double popupOffscreenY = 230;
    double popupTweenSpeed = 4;
    double popupLeaveSpeed = 5;
    double popupLeaveSpeedStart = 5;
    double popupLeaveSpeedAccel = 5;
    platform::ClipPtr popupThumb;
    std::shared_ptr<platform::Bitmap> popupThumbBMP;

    // ---- Decorate mode: the decorate bar with its colour buttons and swatch panel ----
    double furniBarTargetY = 0, furniBarOffscreenY = -30;
    double decorateButtonTargetY = 0, decorateButtonOffscreenY = -35;
    // The part the open swatch panel colours: "wall", "floor" or "trim"; "" while it is closed.
    std::string changingWhichColor;
    platform::BitmapDataPtr swatchBMP;
    std::shared_ptr<platform::Bitmap> swatchBitmap;

    // ---- The furniture strip: six panels reused in a ring over the kinds held ----
    // One panel's number and x, to visit the panels in x order.
    struct PanelSorter {
        int idx = 0;
        double x = 0;
    };
    std::vector<std::string> workingArray;
    double numPanels = 6;
    double panelStartX = 10;
    double panelSpacing = 82;
    double panelMaxWidth = 72;
    std::vector<platform::ClipPtr> panels;
    std::vector<platform::ClipPtr> panelThumbs;
    std::vector<platform::ClipPtr> panelTallies;
    std::vector<double> panelIndexes;
    std::vector<PanelSorter> sorters;
    bool isScrollingFurni = false;
    double furniClickX = 0;
    double lastFurniScrollX = 0;
    double furniScrollSpeed = 0;
    double furniFramesAtZero = 0;
    double maxFreeFurniScrollSpeed = 50;
    double furniScrollDecay = 0.9;

    void setupHUD();
    // Fills the scout buttons, the title and the top bar for lodge room `roomIndex`.
    void populateHUD(double roomIndex);
    void updateHUD();
    void hideHUD();
    // Teardown; lets the play screen swipe again if an open mode had stopped it.
    void destroy();

    void clickButton(platform::Event& event);
    void clickMenu(platform::Event& event);
    void clickRightPlay(platform::Event& event);
    // A scout standing in the room was tapped: opens its popup when nothing is open and the popup
    // has fully left.
    void clickedScoutInRoom(double skinIndex);
    // Opens the popup on a scout, or switches it to that scout.
    void showPopup(double skinIndex);
    void hidePopup();
    // The scout drawn facing down at twice its size, at the device scale.
    std::shared_ptr<platform::Bitmap> createPopupBMP(double skinIndex) const;
    void clickPopupPlay(platform::Event& event);
    void clickPopupBG(platform::Event& event);
    // Any press no HUD part consumed: closes the popup, and the press never becomes a swipe.
    void clickScreen(platform::Event& event);
    // True builds the badge list (at set-up); false tears it down.
    void setupBadges(bool build = true);
    void addBadge(double index, bool skipActive = true);
    void updateBadgeTimer();
    // Earned badges before badges never earned; equal within a group.
    bool sortBadgeByActive(double a, double b) const;
    // The slider reached the badge case: the list slides in and swiping stops; nothing once the
    // HUD no longer takes presses (a wipe back to the yard is under way).
    void showBadges();
    // The list slides out and the slider slides back down to the walkway.
    void hideBadges();
    void clickBadgeScroller(platform::Event& event);
    void releaseBadgeScroller(platform::Event& event);
    void updateBadgeScroller();

    // ---- Decorate mode (LodgeHUDDecorate.cpp) ----
    // The decorate button's place and look: the hint plays while furniture is held and decorate
    // mode has never been opened with it.
    void setupDecorateButton();
    // True builds the decorate bar, the swatch panel and the strip (at set-up); false tears them down.
    void setupFurni(bool build = true);
    void clickDecorate(platform::Event& event);
    void showFurni();
    void hideFurni();
    void openFurniSwatches(platform::Event& event);
    void clickChooseSwatch(platform::Event& event);
    // Tints the colour button of "wall", "trim" or "floor"; any other part changes nothing.
    void setFurniSwatch(const std::string& partName, double colour);
    // The colour buttons take the colours of lodge room `roomIndex`; the swatch panel's part is cleared.
    void populateFurniSwatches(double roomIndex);
    // The tint that gives white art the 24-bit colour: channel multipliers, no offsets.
    static platform::ColorTransform createColorTransform(double colour);
    // The decorate bar's and button's slides and the strip's scrolling, for one frame.
    void updateDecorate();
    bool swatchPanelVisible() const;

    // ---- The furniture strip (LodgeHUDDecorate.cpp) ----
    void setupFurniInventory(bool build = true);
    void refreshInventory();
    void populateInventory();
    void updatePanel(int p);
    void updateInventoryScrolling();
    void clickInventory(platform::Event& event);
    // The end of a drag of the strip; a press that hardly moved is a tap on the nearest panel.
    void releaseInventory(bool cancel = false);
    void selectNearestPanel(double x, double y);
    static bool sortByIndex(const PanelSorter& a, const PanelSorter& b) { return a.idx < b.idx; }
    static bool sortByX(const PanelSorter& a, const PanelSorter& b) { return a.x < b.x; }
    platform::Clip* inventoryHolder() const;

    void setMenuType(const std::string& type);
    // Drops the room's button pictures; without `keepHolders` also the holders and the presses.
    void cleanupButtons(bool keepHolders = false);
    // 0 to 25 give "A" to "Z"; a larger index its decimal digits.
    static std::string convertNumberToLetter(double index);
    // The wipe back to the yard has covered the screen.
    void triggerSkinTransition();

    platform::Clip* part(const char* name) const;
    platform::Clip* popup() const;

private:
    std::vector<platform::ListenerId> buttonListeners_;
    platform::ListenerId menuListener_ = 0;
    platform::ListenerId playListener_ = 0;
    platform::ListenerId popupPlayListener_ = 0;
    platform::ListenerId popupBgListener_ = 0;
    platform::ListenerId screenListener_ = 0;
    // A scout's library clip facing down, drawn at `scale` design-to-pixel units; with `flat` every
    // pixel takes that colour and keeps its transparency. A scout without a clip name is a black dot.
    std::shared_ptr<platform::Bitmap> drawScout(double skinIndex, double scale, std::optional<uint32_t> flat) const;
    void updatePopup();
    void updateBadges();
    void showBarTallies(bool scouts);
    platform::Clip* badgeHolder() const;
    platform::ListenerId badgePressListener_ = 0;
    platform::ListenerId badgeReleaseListener_ = 0;
    // Pointer y minus holder y when the drag began, both in the holder's parent's design units.
    double badgeGrabOffset_ = 0;
    platform::Clip* button(int n) const;
    void refreshTally();
    // Decorate mode's presses.
    platform::ListenerId decorateListener_ = 0;
    std::vector<std::pair<std::string, platform::ListenerId>> colourListeners_;
    platform::ListenerId swatchListener_ = 0;
    platform::ListenerId inventoryPressListener_ = 0;
    platform::ListenerId inventoryReleaseListener_ = 0;
    // The panels in x order (positions 0 to 5 from left to right).
    std::vector<int> panelsInXOrder();
    // The ring size: the larger of six and the number of kinds.
    double ringSize() const;
};

}  // namespace bunyard
