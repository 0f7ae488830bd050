#pragma once
// The overlay shown while the slider walks through the lodge: the bottom panel with the current
// room's five scout buttons and its title, the top-left button (the pause menu, or "cancel" of an
// open mode), the top-right play button back to the yard and the top bar with the scout and star
// tallies. The play screen makes it before the first lodge room of a visit and keeps it while the
// slider moves from room to room; each new room hands it its index (`populateHUD`).
//
// Positions are fixed once at set-up from the visible bounds of that moment; every frame each
// part eases a quarter of the way toward its on- or off-screen place. Once hidden and off screen
// with no lodge room current, the HUD asks the play screen to remove it.

#include <string>
#include <vector>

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
    std::vector<platform::ClipPtr> buttonSkins;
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

    void setupHUD();
    // Fills the scout buttons, the title and the top bar for lodge room `roomIndex`.
    void populateHUD(double roomIndex);
    void updateHUD();
    void hideHUD();
    void destroy();

    void clickButton(platform::Event& event);
    void clickMenu(platform::Event& event);
    void clickRightPlay(platform::Event& event);
    // A scout standing in the room was tapped.
    void clickedScoutInRoom(double skinIndex);
    // The slider reached the badge case.
    void showBadges();

    void setMenuType(const std::string& type);
    // Drops the room's button pictures; without `keepHolders` also the holders and the presses.
    void cleanupButtons(bool keepHolders = false);
    // 0 to 25 give "A" to "Z"; a larger index its decimal digits.
    static std::string convertNumberToLetter(double index);
    // The wipe back to the yard has covered the screen.
    void triggerSkinTransition();

    platform::Clip* part(const char* name) const;

private:
    std::vector<platform::ListenerId> buttonListeners_;
    platform::ListenerId menuListener_ = 0;
    platform::ListenerId playListener_ = 0;
    platform::Clip* button(int n) const;
    void refreshTally();
};

}  // namespace bunyard
