/*
 * Runs the controls laid over the lodge: a skin button panel, a popup for one skin, a scrolling
 * badge list and the top bar. Presses mostly just set flags such as `isShowingPopup`; `updateHUD`,
 * called repeatedly, reads them and eases the groups in or out. `populateHUD` has to fill the
 * buttons for a room before they respond, because a press finds its skin through
 * `buttonSkinIndexes`. Leaving clears `canInteract` and starts a wipe whose callback makes the
 * play screen remove this HUD. The listeners capture `this` and the destructor does not detach
 * them, so `destroy` has to run first.
 */
#include "bunyard/screens/LodgeHUD.h"

#include <algorithm>
#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/utils/ScrollInertia.h"
#include "platform/Format.h"
#include "platform/BitmapData.h"
#include "platform/Shape.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/StringUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using platform::numToString;
using tarnwick::ClipUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

// Callers divide by this result to show enlarged pictures at design size, so a missing hub and a
// zero, negative or non-finite scale all give 1.
double upscaleOf(const GameModule* game) {
    const double u = game ? game->upscaleAmount : 1;
    return u > 0 && std::isfinite(u) ? u : 1;
}

void playSound(GameModule* game, const char* name) {
    if (game && game->soundManager) game->soundManager->playSound(name);
}

void setChildText(platform::DisplayObject* parent, const char* name, const std::string& text) {
    ClipUtility::setText(ClipUtility::childOf<platform::TextField>(parent, name), text);
}

}  // namespace

LodgeHUD::LodgeHUD(GameModule* game) : gameObj(game) { setupHUD(); }

LodgeHUD::~LodgeHUD() = default;

platform::Clip* LodgeHUD::part(const char* name) const { return ClipUtility::childOf<platform::Clip>(clip.get(), name); }

platform::Clip* LodgeHUD::popup() const { return ClipUtility::childOf<platform::Clip>(part("hud_lodge"), "popup"); }

// Buttons are found by name, `button0` upwards; `clickButton` turns such a name back into the
// number.
platform::Clip* LodgeHUD::button(int n) const {
    return ClipUtility::childOf<platform::Clip>(part("hud_lodge"), "button" + std::to_string(n));
}

void LodgeHUD::setupHUD() {
    clip = ClipUtility::getNewClip("lodgeHudMC", false, true);
    const GameModule* g = gameObj;
    const double B = g ? g->OFFSCREEN_BOTTOM : 480, T = g ? g->OFFSCREEN_TOP : 0;
    const double L = g ? g->OFFSCREEN_LEFT : 0, R = g ? g->OFFSCREEN_RIGHT : 320;
    const double pT = g ? g->screenPaddingTop : 0, pB = g ? g->screenPaddingBottom : 0;
    // Resting and hidden positions are fixed once here from the visible bounds. With a bottom edge
    // of 480 and no padding, the lodge panel rests at y 480 and hides at 600; with a left edge of
    // 0, the top left group hides at x -63.
    targetY = B - pB;
    offscreenY = B + 120;
    targetX = L;
    offscreenX = L - 63;
    rightTargetX = R;
    rightOffscreenX = R + 63;
    barTargetY = T + pT;
    barOffscreenY = T - 23;
    // Of the five groups placed here, four start hidden and slide in through `updateHUD`;
    // hud_top_left starts at its resting place. This happens before the clip joins the overlay, so
    // nothing is displayed at the library's own positions.
    if (auto* p = part("hud_lodge")) p->setY(offscreenY);
    if (auto* p = part("hud_furni")) p->setY(offscreenY);
    if (auto* p = part("hud_top_left")) p->setPosition(targetX, T + pT);
    if (auto* p = part("hud_top_right")) p->setPosition(rightOffscreenX, T + pT);
    if (auto* p = part("bar")) p->setY(barOffscreenY);
    if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);

    for (int n = 0; n < static_cast<int>(totalButtons); ++n) {
        platform::Clip* b = button(n);
        auto holderClip = std::make_shared<platform::Clip>();
        buttonSkinHolders.push_back(holderClip);
        if (!b) {
            // A missing button still takes a holder and a listener id of 0, so both lists stay
            // indexed by button number, as `populateHUD` and `cleanupButtons` expect.
            buttonListeners_.push_back(0);
            continue;
        }
        b->addChild(holderClip);
        ClipUtility::setPointer(b, true, false);
        buttonListeners_.push_back(
            b->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickButton(e); }));
    }

    setMenuType("settings");
    if (auto* menu = ClipUtility::childOf<platform::Clip>(part("hud_top_left"), "menu_btn"))
        menuListener_ = menu->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickMenu(e); });
    if (auto* play = ClipUtility::childOf<platform::Clip>(part("hud_top_right"), "menu_btn")) {
        play->gotoAndStop(1);
        playListener_ = play->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickRightPlay(e); });
    }

    if (platform::Clip* pop = popup()) {
        if (auto* play = ClipUtility::childOf<platform::Clip>(pop, "play_btn")) {
            ClipUtility::setPointer(play, true, false);
            popupPlayListener_ =
                play->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickPopupPlay(e); });
        }
        if (auto* bg = ClipUtility::childOf<platform::Clip>(pop, "bg")) {
            ClipUtility::setPointer(bg, true, false);
            popupBgListener_ =
                bg->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickPopupBG(e); });
        }
        ClipUtility::setPointer(ClipUtility::childOf<platform::DisplayObject>(pop, "title_txt"), false, false);
    }
    // The hub receives a press after the nearer handlers have had it. Those on the buttons and the
    // popup stop it there, so that `clickScreen` sees just the presses made elsewhere.
    if (gameObj)
        screenListener_ = gameObj->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickScreen(e); });

    refreshTally();
    // The bar opens with the skin and star counts; `showBarTallies` swaps them with the badge
    // count when the badge list opens or closes.
    if (auto* badgeTally = ClipUtility::childOf<platform::DisplayObject>(part("bar"), "badgetally_txt"))
        badgeTally->setVisible(false);
    setupDecorateButton();
    setupBadges(true);

    if (gameObj && gameObj->isNotchedPhone) {
        for (const char* group : {"hud_top_left", "hud_top_right"}) {
            auto* menu = ClipUtility::childOf<platform::Clip>(part(group), "menu_btn");
            if (auto* bg = ClipUtility::childOf<platform::Clip>(menu, "bg")) bg->gotoAndStop(2);
            if (auto* trim = ClipUtility::childOf<platform::Clip>(part(group), "trim")) trim->gotoAndStop(2);
        }
    }
    setupFurni(true);
}

void LodgeHUD::refreshTally() {
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    platform::Clip* bar = part("bar");
    setChildText(bar, "tally_txt",
                 numToString(user ? user->getTotalSkinsOwned() : 0) + "/" + numToString(skins ? skins->getTotalSkins() : 0));
    setChildText(bar, "stars_txt", numToString(user ? user->getTotalSkinStars() : 0));
}

// Whole numbers from 0 to 25 become A to Z, so 1 gives "B"; others, such as 26, -1 or 2.5, are
// printed as numbers.
std::string LodgeHUD::convertNumberToLetter(double index) {
    if (index >= 0 && index <= 25 && index == std::floor(index)) return std::string(1, static_cast<char>('A' + static_cast<int>(index)));
    return numToString(index);
}

void LodgeHUD::populateHUD(double roomIndex) {
    // This empties `buttonSkins` and `buttonSkinIndexes`, to which the loop below appends; without
    // it the previous room's skins would stay in front of the new ones. The holders and listeners
    // are kept for reuse.
    cleanupButtons(true);
    currentRoomIndex = roomIndex;
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    const GameData* game = gameObj ? gameObj->gameData.get() : nullptr;
    const std::vector<double> roomSkins = skins ? skins->getSkinsInRoom(roomIndex) : std::vector<double>{};
    double available = 0;
    for (int n = 0; n < static_cast<int>(totalButtons); ++n) {
        platform::Clip* b = button(n);
        if (!b) continue;
        // A room may have fewer skins than there are buttons. The spare ones are hidden and add
        // nothing to `buttonSkinIndexes`.
        if (n >= static_cast<int>(roomSkins.size())) {
            b->setVisible(false);
            b->setMouseEnabled(false);
            continue;
        }
        const double s = roomSkins[static_cast<size_t>(n)];
        const bool worn = user && user->whichSkin == s;
        const bool owned = user && user->ownsSkin(s);
        b->setVisible(true);
        // The worn skin cannot be pressed, nor can a locked one; what remains is an owned skin
        // that can be switched to.
        b->setMouseEnabled(owned && !worn);
        auto* active = ClipUtility::childOf<platform::Clip>(b, "button_active");
        auto* choose = ClipUtility::childOf<platform::Clip>(b, "button_choose");
        auto* locked = ClipUtility::childOf<platform::Clip>(b, "questionmark");
        if (active) active->setVisible(worn);
        if (choose) choose->setVisible(owned && !worn);
        if (locked) locked->setVisible(!worn && !owned);
        // Both flags require a user, so `user` can be used without a further check in this branch.
        // With 2 stars, star1 and star2 go to frame 2 and star3 to frame 1.
        if (worn || owned) {
            available += 1;
            platform::Clip* state = worn ? active : choose;
            for (int k = 1; k <= 3; ++k) {
                if (auto* star = ClipUtility::childOf<platform::Clip>(state, "star" + std::to_string(k)))
                    star->gotoAndStop(user->getSkinStars(s) >= k ? 2 : 1);
            }
        } else if (locked) {
            // A rank from 0 to 998 is printed as it is, so 12 gives "Rank 12". Outside that range,
            // including the -1 used without game data, a star skin shows the stars it needs and
            // other skins keep the question marks.
            const double rank = game ? game->getSkinRank(s) : -1;
            std::string text = "Rank ???";
            if (rank > -1 && rank < 999) text = "Rank " + numToString(rank);
            else if (skins && skins->isStarSkin(s)) text = numToString(skins->getSliderStarsRequired(s)) + " Stars";
            setChildText(locked, "rank_txt", text);
            // `setupHUD` added the skin holder above the button's own children, so the label has
            // to be raised or the picture would cover it.
            b->setChildIndex(locked, b->numChildren() - 1);
        }
        // A skin that is neither worn nor owned is drawn as a flat grey silhouette; the empty
        // option keeps the art's own colours.
        if (std::shared_ptr<platform::Bitmap> picture = drawScout(s, upscaleOf(gameObj), worn || owned ? std::nullopt : std::optional<uint32_t>(0x454545))) {
            buttonSkins.push_back(picture);
            if (n < static_cast<int>(buttonSkinHolders.size()) && buttonSkinHolders[static_cast<size_t>(n)]) {
                platform::Clip& holderClip = *buttonSkinHolders[static_cast<size_t>(n)];
                holderClip.addChild(picture);
                // The bitmap was drawn enlarged, so the holder shrinks it back. At an upscale of
                // 2, a bitmap 60 wide and 80 high shows as 30 by 40 and is placed at (13, -30):
                // centred on x 28 with its bottom edge at y 10.
                const double scale = 1 / upscaleOf(gameObj);
                holderClip.setScaleX(scale);
                holderClip.setScaleY(scale);
                const double w = picture->bitmapData() ? picture->bitmapData()->width() * scale : 0;
                const double h = picture->bitmapData() ? picture->bitmapData()->height() * scale : 0;
                holderClip.setPosition(28 - w / 2, 10 - h);
                if (locked && !worn && !owned) b->setChildIndex(locked, b->numChildren() - 1);
            }
        }
        buttonSkinIndexes.push_back(s);
    }
    // The worn skin counts as available too. With 3 of 7 skins the title of room 1 starts with
    // "Room B" and ends with ": 43%"; a room without skins gives 0 and avoids the division.
    const double percent = roomSkins.empty() ? 0 : std::round(available / static_cast<double>(roomSkins.size()) * 100);
    std::string title = "Room " + convertNumberToLetter(roomIndex);
    if (roomIndex >= 0 && roomIndex < static_cast<double>(UserData::defaultLodgeRoomNames.size()))
        title += " - " + UserData::defaultLodgeRoomNames[static_cast<size_t>(roomIndex)];
    title += ": " + numToString(percent) + "%";
    setChildText(part("hud_lodge"), "total_txt", title);
    populateFurniSwatches(roomIndex);
    refreshTally();
}

void LodgeHUD::updateHUD() {
    // The right-hand group leaves for any of the three modes, while the lodge panel stays under
    // the popup and the bar stays under both the popup and the badge list.
    const bool modeOpen = isShowingPopup || isShowingBadges || isShowingFurni;
    auto ease = [this](platform::Clip* node, bool horizontal, bool on, double onValue, double offValue) {
        if (node) ClipUtility::easeAxis(*node, horizontal, on ? onValue : offValue, tweenSpeed);
    };
    ease(part("hud_lodge"), false, isShowing && !isShowingBadges && !isShowingFurni, targetY, offscreenY);
    ease(part("hud_furni"), false, isShowing && !isShowingBadges && isShowingFurni, targetY, offscreenY);
    ease(part("hud_top_left"), true, isShowing, targetX, offscreenX);
    ease(part("hud_top_right"), true, isShowing && !modeOpen, rightTargetX, rightOffscreenX);
    ease(part("bar"), false, isShowing && !isShowingFurni, barTargetY, barOffscreenY);
    updateBadges();
    updatePopup();
    updateDecorate();

    if (!isShowing) {
        platform::Clip* panel = part("hud_lodge");
        platform::Clip* topLeft = part("hud_top_left");
        GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
        // The comparison is exact, so it relies on `easeAxis` ending on the target value itself. A
        // part missing from the clip counts as gone; otherwise it would block the removal for
        // ever.
        const bool panelGone = !panel || panel->y() == offscreenY;
        const bool topGone = !topLeft || topLeft->x() == offscreenX;
        // Destroys this HUD; nothing of it may run after the call.
        if (panelGone && topGone && screen && !screen->currentLodgeRoom) screen->removeLodgeHUD();
    }
}

// Only the flag changes here. `updateHUD` has to keep running afterwards: it slides the groups out
// and then asks the play screen to remove the HUD, provided no lodge room is current.
void LodgeHUD::hideHUD() { isShowing = false; }

// The type is more than a picture: `clickMenu` reads it, and "cancel" makes the button close the
// open mode instead of opening the menu screen.
void LodgeHUD::setMenuType(const std::string& type) {
    menuType = type;
    if (auto* menu = ClipUtility::childOf<platform::Clip>(part("hud_top_left"), "menu_btn"))
        menu->gotoAndStop(type == "settings" ? 2 : 3);
}

void LodgeHUD::clickButton(platform::Event& event) {
    // If this press went on to the hub, `clickScreen` would find the popup just opened below and
    // close it again at once.
    event.stopPropagation();
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    // An open popup is deliberately absent from this test: pressing another button then switches
    // the popup to that skin.
    if (!isShowing || isShowingBadges || isShowingFurni || !canInteract) return;
    if (!screen || !screen->slider || screen->slider->isMoving) return;
    const auto* target = event.currentTarget;
    if (!target) return;
    const std::string& name = target->name();
    if (name.rfind("button", 0) != 0 || name.size() <= 6) return;
    // A single digit is read after the six letters of "button", so "button3" gives 3, and the
    // names have to stay within button0 to button9. The range check then rejects numbers for which
    // `populateHUD` stored no skin.
    const int n = name[6] - '0';
    if (n < 0 || n >= static_cast<int>(buttonSkinIndexes.size())) return;
    playSound(gameObj, "slider_hitwall.wav");
    showPopup(buttonSkinIndexes[static_cast<size_t>(n)]);
}

void LodgeHUD::clickedScoutInRoom(double skinIndex) {
    platform::Clip* pop = popup();
    if (!isShowing || isShowingPopup || isShowingFurni || isShowingBadges || !canInteract) return;
    // The popup's y grows as it leaves, so a smaller value means it is still on its way out.
    // Unlike the buttons, a scout in the room cannot open it again until it has fully left.
    if (pop && pop->y() < popupOffscreenY) return;
    showPopup(skinIndex);
}

std::shared_ptr<platform::Bitmap> LodgeHUD::drawScout(double skinIndex, double scale, std::optional<uint32_t> flat) const {
    const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    const std::optional<std::string> name = skins ? skins->getSliderFilename(skinIndex) : std::nullopt;
    platform::DisplayObjectPtr art;
    // A skin without a file name is drawn as a black dot 10 units wide, so callers still get a
    // picture.
    if (name && !name->empty()) {
        platform::ClipPtr scout = ClipUtility::getNewClip(*name, false, false);
        scout->gotoAndStop(1);
        art = scout;
    } else {
        auto dot = std::make_shared<platform::Shape>();
        dot->fillEllipse(-5, -5, 10, 10, 0x000000);
        art = dot;
    }
    // The art may extend left of or above its own origin. The matrix moves its top left corner to
    // pixel (0, 0): bounds starting at x -20 and 40 wide, at scale 2, give a bitmap 80 wide and a
    // shift of +40. Without the shift that left half would be cut off. Sizes round up so a part
    // pixel is kept, and empty art still gets one pixel.
    const platform::Rect bounds = art->getBounds(art.get());
    const int w = std::max(1, static_cast<int>(std::ceil(bounds.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(bounds.height * scale)));
    auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0x00000000);
    const platform::Matrix m{scale, 0, 0, scale, -bounds.x * scale, -bounds.y * scale};
    if (flat) {
        const platform::ColorTransform tint = platform::ColorTransform::flat(*flat);
        pixels->draw(*art, m, &tint, nullptr, true);
    } else {
        pixels->draw(*art, m, nullptr, nullptr, true);
    }
    return std::make_shared<platform::Bitmap>(pixels, true);
}

std::shared_ptr<platform::Bitmap> LodgeHUD::createPopupBMP(double skinIndex) const {
    // Drawn at twice the button's scale but shrunk by the same 1 / upscale in `showPopup`, so the
    // skin appears twice as large as on its button.
    return drawScout(skinIndex, 2 * upscaleOf(gameObj), std::nullopt);
}

void LodgeHUD::showPopup(double skinIndex) {
    platform::Clip* pop = popup();
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    popupSkinIndex = skinIndex;
    if (popupThumb) {
        // The holder survives from one popup to the next. The old picture leaves the display tree
        // here before its pixels are disposed of below, so no displayed bitmap is left with freed
        // pixels.
        popupThumb->removeChildren();
    } else {
        popupThumb = std::make_shared<platform::Clip>();
        if (pop) pop->addChild(popupThumb);
    }
    if (popupThumbBMP && popupThumbBMP->bitmapData()) popupThumbBMP->bitmapData()->dispose();
    popupThumbBMP = createPopupBMP(skinIndex);
    if (popupThumbBMP) {
        popupThumb->addChild(popupThumbBMP);
        const double scale = 1 / upscaleOf(gameObj);
        popupThumb->setScaleX(scale);
        popupThumb->setScaleY(scale);
        const double w = popupThumbBMP->bitmapData() ? popupThumbBMP->bitmapData()->width() * scale : 0;
        const double h = popupThumbBMP->bitmapData() ? popupThumbBMP->bitmapData()->height() * scale : 0;
        // The picture is centred on x 140 and stands on y -120: at a shown size of 60 by 80 it is
        // placed at (110, -200).
        popupThumb->setPosition(140 - w / 2, -120 - h);
    }
    if (auto* title = ClipUtility::childOf<platform::TextField>(pop, "title_txt")) {
        title->setY(-117);
        const SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
        tarnwick::StringUtility::resizeTextToFit(title, skins ? skins->getSliderTitle(skinIndex).value_or("") : "");
    }
    if (auto* play = ClipUtility::childOf<platform::Clip>(pop, "play_btn")) play->setVisible(true);
    isShowingPopup = true;
    // `updatePopup` raises this speed while the popup leaves, so it has to start afresh or the
    // next exit would begin at the last one's final speed.
    popupLeaveSpeed = popupLeaveSpeedStart;
    if (screen) screen->preventSwiping = true;
    setMenuType("cancel");
}

// The popup is still visible when this returns; `updatePopup` moves it out over the following
// calls, while swiping and the settings button come back at once.
void LodgeHUD::hidePopup() {
    isShowingPopup = false;
    if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->preventSwiping = false;
    setMenuType("settings");
}

void LodgeHUD::updatePopup() {
    platform::Clip* pop = popup();
    if (!pop) return;
    if (isShowingPopup) {
        ClipUtility::easeAxis(*pop, false, popupTargetY, popupTweenSpeed);
    } else if (pop->y() < popupOffscreenY) {
        // It eases in but speeds up on the way out: a start speed of 4 with an acceleration of 2
        // would give steps of 4, 6 and 8. The minimum stops it exactly at `popupOffscreenY`, the
        // value that `clickedScoutInRoom` waits for.
        pop->setY(std::min(popupOffscreenY, pop->y() + popupLeaveSpeed));
        popupLeaveSpeed += popupLeaveSpeedAccel;
    }
}

// While the popup is open, a press elsewhere closes it. The event goes no further, so the play
// screen is told directly through `releaseScreen`.
void LodgeHUD::clickScreen(platform::Event& event) {
    if (!isShowing || !isShowingPopup || isShowingBadges || isShowingFurni || !canInteract) return;
    hidePopup();
    event.stopPropagation();
    if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->releaseScreen(event);
}

// The background has no action of its own. It stops the press because `clickScreen` would
// otherwise take it as one outside the popup and close it.
void LodgeHUD::clickPopupBG(platform::Event& event) { event.stopPropagation(); }

void LodgeHUD::clickPopupPlay(platform::Event& event) {
    event.stopPropagation();
    if (!canInteract || !gameObj) return;
    playSound(gameObj, "slider_hitwall.wav");
    UserData* user = gameObj->userData.get();
    GameScreen* screen = gameObj->gameScreen.get();
    if (user) {
        const double worn = user->whichSkin;
        user->setCurrentSkin(popupSkinIndex);
        if (screen && screen->slider) screen->slider->changeSprite();
        // The skin is compared after the call, so picking the worn skin, or a call that leaves it
        // unchanged, writes no save. The slider's sprite is refreshed either way.
        if (user->whichSkin != worn) user->saveData();
    }
    if (screen) screen->preventSwiping = false;
    // Cleared before the wipe starts, so a second press during it can neither start another wipe
    // nor open a mode.
    canInteract = false;
    GameModule* game = gameObj;
    gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
        if (game->gameScreen && game->gameScreen->lodgeHUD) game->gameScreen->lodgeHUD->triggerSkinTransition();
    });
}

platform::Clip* LodgeHUD::badgeHolder() const { return ClipUtility::childOf<platform::Clip>(part("badges"), "holder"); }

// With `build` false this undoes the earlier build and returns early. Otherwise it fills the list
// from the top: the active badge or, without one, a countdown panel, then the earned badges and
// finally the rest.
void LodgeHUD::setupBadges(bool build) {
    platform::Clip* badges = part("badges");
    platform::Clip* holderClip = badgeHolder();
    if (!build) {
        if (badges && badgePressListener_) badges->removeEventListener(badgePressListener_);
        badgePressListener_ = 0;
        if (gameObj && badgeReleaseListener_) gameObj->removeEventListener(badgeReleaseListener_);
        badgeReleaseListener_ = 0;
        if (badgeTimerPanel) badgeTimerPanel->removeFromParent();
        badgeTimerPanel.reset();
        for (auto& panel : badgePanels) {
            if (panel) panel->removeFromParent();
        }
        badgePanels.clear();
        return;
    }
    const ChallengeManager* badgesData = gameObj ? gameObj->challengeManager.get() : nullptr;
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const double n = badgesData ? badgesData->getNumberOfBadges() : 0;
    const double top = gameObj ? gameObj->OFFSCREEN_TOP + gameObj->screenPaddingTop : 0;
    if (badges) badges->setPosition(badgeScreenOffscreenX, top);
    setChildText(part("bar"), "badgetally_txt", numToString(user ? user->getTotalBadgesEarned() : 0) + "/" + numToString(n));
    const double active = user ? user->activeBadge : -1;
    if (active != -1) {
        addBadge(active, false);
    } else {
        badgeTimerPanel = ClipUtility::getNewClip("badgeTimerMC", false, false);
        badgeTimerPanel->setPosition(0, badgeStartY);
        if (holderClip) holderClip->addChild(badgeTimerPanel);
        // The countdown panel is not in `badgePanels`, so this offset makes the room for it that
        // the badge positions and the scroll length need.
        badgeStartYoffset = 38;
        badgeRunningTimer = true;
    }
    std::vector<double> others;
    for (double i = 0; i < n; ++i) {
        // The active badge already has its panel at the top. When there is none, `active` is -1
        // and no index is skipped.
        if (i != active) others.push_back(i);
    }
    // A stable sort keeps index order within both groups: of badges 0 to 3 with 1 and 3 earned,
    // the order becomes 1, 3, 0, 2.
    std::stable_sort(others.begin(), others.end(), [this](double a, double b) { return sortBadgeByActive(a, b); });
    for (double i : others) addBadge(i);
    const GameModule* g = gameObj;
    const double visible = g ? (g->OFFSCREEN_BOTTOM - g->OFFSCREEN_TOP) - g->screenPaddingTop - g->screenPaddingBottom : 480;
    // Worked out after the last panel is added, since it counts them. With 480 visible, 10 panels
    // spaced 60 apart, a start of 20 and no offset, it is 480 - 620 = -140, so the holder can move
    // between -140 and 0. A list that fits gives 0 and stays put.
    badgeScrollBounds = std::min(0.0, visible - (badgeSpacing * static_cast<double>(badgePanels.size()) + badgeStartYoffset + badgeStartY));
    if (badges) {
        ClipUtility::setPointer(badges, true, false);
        badgePressListener_ =
            badges->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickBadgeScroller(e); });
    }
}

// Despite the name, the order depends on whether a badge is earned. Two alike compare false both
// ways, as the sort requires.
bool LodgeHUD::sortBadgeByActive(double a, double b) const {
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    return user && user->hasBadge(a) && !user->hasBadge(b);
}

void LodgeHUD::addBadge(double index, bool skipActive) {
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const ChallengeManager* badgesData = gameObj ? gameObj->challengeManager.get() : nullptr;
    const bool active = user && user->activeBadge == index;
    if (active && skipActive) return;
    const bool earned = user && user->hasBadge(index);
    platform::ClipPtr panel = ClipUtility::getNewClip("badgePanelMC", false, false);
    auto* title = ClipUtility::childOf<platform::TextField>(panel.get(), "title_txt");
    if (badgesData) tarnwick::StringUtility::resizeTextToFit(title, badgesData->getChallengeTitle(index, !active));
    // A badge neither earned nor active keeps its name hidden; its panel shows just "Not Earned
    // Yet" and an icon.
    if (!earned && !active) ClipUtility::setText(title, "");
    setChildText(panel.get(), "level_txt", earned ? "Level " + numToString(user->getBadgeLevel(index)) : "Not Earned Yet");
    setChildText(panel.get(), "tally_txt",
                 active && badgesData ? numToString(badgesData->getBadgeTally(index)) + "/" + numToString(badgesData->getBadgeTarget(index)) : "");
    if (auto* icon = ClipUtility::childOf<platform::Clip>(panel.get(), "badgeicon")) {
        const int frames = icon->totalFrames();
        int frame = 1;
        // The icon's last two frames are reserved: with 12 frames, the active badge shows 11 and
        // one not yet earned shows 12. An earned badge shows the frame the manager gives, even
        // when it is active again. A frame out of range falls back to 1.
        if (earned) frame = badgesData ? static_cast<int>(badgesData->getBadgeIconFrame(index)) : 1;
        else frame = active ? frames - 1 : frames;
        icon->gotoAndStop(frame >= 1 && frame <= frames ? frame : 1);
    }
    // The panel count serves as the row number, so the position has to be set before the panel is
    // appended; the first one gets row 0.
    panel->setPosition(0, badgeStartYoffset + badgeStartY + badgeSpacing * static_cast<double>(badgePanels.size()));
    badgePanels.push_back(panel);
    if (platform::Clip* holderClip = badgeHolder()) holderClip->addChild(panel);
}

void LodgeHUD::updateBadgeTimer() {
    if (!badgeRunningTimer || !badgeTimerPanel) return;
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    const std::string left = user ? user->getTimeUntilBadge() : "";
    // An empty time means the wait is over. The text then changes for good, and clearing the flag
    // stops `updateBadges` from asking again.
    if (left.empty()) {
        setChildText(badgeTimerPanel.get(), "timer_txt", "Next Round");
        badgeRunningTimer = false;
    } else {
        setChildText(badgeTimerPanel.get(), "timer_txt", left);
    }
}

void LodgeHUD::showBarTallies(bool scouts) {
    platform::Clip* bar = part("bar");
    for (const char* name : {"tally_txt", "stars_txt", "star", "scouticon"}) {
        if (auto* node = ClipUtility::childOf<platform::DisplayObject>(bar, name)) node->setVisible(scouts);
    }
    if (auto* node = ClipUtility::childOf<platform::DisplayObject>(bar, "badgetally_txt")) node->setVisible(!scouts);
}

void LodgeHUD::showBadges() {
    // Once the wipe back to the yard has begun the list stays shut: nothing would close it.
    if (!canInteract) return;
    if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->preventSwiping = true;
    // The list jumps to its entry position and `updateBadges` eases it in from there, wherever an
    // earlier exit had left it.
    if (platform::Clip* badges = part("badges")) badges->setX(badgeScreenStartX);
    isShowingBadges = true;
    // Refreshed at once, because the next regular refresh may be up to `badgeTimerMax` updates
    // away.
    updateBadgeTimer();
    setMenuType("cancel");
    showBarTallies(false);
}

void LodgeHUD::hideBadges() {
    setMenuType("settings");
    isShowingBadges = false;
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (screen) screen->preventSwiping = false;
    showBarTallies(true);
    if (screen && screen->slider) screen->slider->startSliding(0, 1);
}

void LodgeHUD::clickBadgeScroller(platform::Event& event) {
    event.stopPropagation();
    platform::Clip* holderClip = badgeHolder();
    if (!holderClip || !gameObj) return;
    lastBadgeScrollY = holderClip->y();
    isScrollingBadges = true;
    // Keeping the distance between pointer and holder stops the list from jumping when grabbed.
    // With the holder at -50 and the pointer at 100 it is 150; moving the pointer to 90 puts the
    // holder at -60.
    badgeGrabOffset_ = holderClip->mousePositionInParent().y - holderClip->y();
    // The release is listened for on the hub because the pointer may be off the list by then. The
    // check keeps a second press from adding another listener whose predecessor's id would be
    // lost.
    if (!badgeReleaseListener_)
        badgeReleaseListener_ =
            gameObj->addEventListener(platform::events::POINTER_UP, [this](platform::Event& e) { releaseBadgeScroller(e); });
}

void LodgeHUD::releaseBadgeScroller(platform::Event&) {
    isScrollingBadges = false;
    if (gameObj && badgeReleaseListener_) gameObj->removeEventListener(badgeReleaseListener_);
    badgeReleaseListener_ = 0;
    if (platform::Clip* holderClip = badgeHolder()) ScrollInertia::release(holderClip->y(), lastBadgeScrollY, badgeScrollSpeed);
}

void LodgeHUD::updateBadgeScroller() {
    platform::Clip* holderClip = badgeHolder();
    if (!holderClip) return;
    if (isScrollingBadges) {
        // `std::clamp` needs its lower bound to be no greater than the upper one; `setupBadges`
        // ensures this by capping `badgeScrollBounds` at 0.
        holderClip->setY(std::clamp(holderClip->mousePositionInParent().y - badgeGrabOffset_, badgeScrollBounds, 0.0));
        ScrollInertia::track(holderClip->y(), lastBadgeScrollY, badgeScrollSpeed, badgeFramesAtZero);
        return;
    }
    // After the release the list runs on with the speed measured during the drag, within the same
    // limits.
    const double step = ScrollInertia::coast(badgeScrollSpeed, maxFreeBadgeScrollSpeed, badgeScrollDecay);
    holderClip->setY(std::clamp(holderClip->y() + step, badgeScrollBounds, 0.0));
}

void LodgeHUD::updateBadges() {
    platform::Clip* badges = part("badges");
    if (!badges) return;
    // A hidden list just slides away: neither its scrolling nor its countdown advances until it is
    // shown again.
    if (!isShowingBadges) {
        ClipUtility::easeAxis(*badges, true, badgeScreenOffscreenX, tweenSpeed);
        return;
    }
    ClipUtility::easeAxis(*badges, true, badgeScreenTargetX, badgeTweenSpeed);
    updateBadgeScroller();
    if (badgeRunningTimer) {
        badgeTimer += 1;
        if (badgeTimer >= badgeTimerMax) {
            updateBadgeTimer();
            badgeTimer = 0;
        }
    }
}

void LodgeHUD::clickMenu(platform::Event& event) {
    event.stopPropagation();
    if (!canInteract) return;
    playSound(gameObj, "slider_hitwall.wav");
    if (menuType == "cancel") {
        if (isShowingBadges) {
            hideBadges();
        } else if (isShowingFurni) {
            // Furniture mode closes in two steps: the first press shuts an open swatch panel, and
            // the next one leaves the mode.
            if (swatchPanelVisible()) {
                if (auto* panel = ClipUtility::childOf<platform::Clip>(part("furnibar"), "swatchpanel")) panel->setVisible(false);
                changingWhichColor.clear();
            } else {
                hideFurni();
            }
        } else if (isShowingPopup) {
            hidePopup();
        }
    } else if (gameObj) {
        gameObj->showMenuScreen();
    }
}

void LodgeHUD::clickRightPlay(platform::Event& event) {
    event.stopPropagation();
    if (!isShowing || !canInteract || isShowingPopup || isShowingBadges || isShowingFurni || !gameObj) return;
    playSound(gameObj, "slider_hitwall.wav");
    canInteract = false;
    // The wipe reaches only the hub: the HUD is gone by the time a later wipe could call back.
    GameModule* game = gameObj;
    gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
        if (game->gameScreen && game->gameScreen->lodgeHUD) game->gameScreen->lodgeHUD->triggerSkinTransition();
    });
}

void LodgeHUD::triggerSkinTransition() {
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (!screen) return;
    // The starting screen is requested while this HUD still exists. `screen` is a local copy, so
    // the removal that follows needs no member of the HUD.
    screen->returnToStartingScreen(0, 0, true, true);
    // Destroys this HUD; nothing of it may run after the call.
    screen->removeLodgeHUD();
}

void LodgeHUD::cleanupButtons(bool keepHolders) {
    for (auto& picture : buttonSkins) {
        if (!picture) continue;
        picture->removeFromParent();
        if (picture->bitmapData()) picture->bitmapData()->dispose();
    }
    buttonSkins.clear();
    buttonSkinIndexes.clear();
    // `populateHUD` stops here and reuses the holders; `destroy` goes on to detach them and the
    // listeners. That has to happen while `clip` is set, since `button` searches inside it.
    if (keepHolders) return;
    for (size_t n = 0; n < buttonSkinHolders.size(); ++n) {
        if (buttonSkinHolders[n]) buttonSkinHolders[n]->removeFromParent();
        platform::Clip* b = button(static_cast<int>(n));
        if (b && n < buttonListeners_.size() && buttonListeners_[n]) b->removeEventListener(buttonListeners_[n]);
    }
    buttonSkinHolders.clear();
    buttonListeners_.clear();
}

void LodgeHUD::destroy() {
    // An open mode blocks the play screen's swipes; the yard that follows must take them.
    if (isShowingPopup || isShowingBadges || isShowingFurni) {
        if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->preventSwiping = false;
    }
    setupBadges(false);
    setupFurni(false);
    cleanupButtons(false);
    if (auto* menu = ClipUtility::childOf<platform::Clip>(part("hud_top_left"), "menu_btn"); menu && menuListener_)
        menu->removeEventListener(menuListener_);
    if (auto* play = ClipUtility::childOf<platform::Clip>(part("hud_top_right"), "menu_btn"); play && playListener_)
        play->removeEventListener(playListener_);
    menuListener_ = playListener_ = 0;
    if (popupThumb) {
        popupThumb->removeFromParent();
        popupThumb.reset();
    }
    if (popupThumbBMP) {
        if (popupThumbBMP->bitmapData()) popupThumbBMP->bitmapData()->dispose();
        popupThumbBMP.reset();
    }
    // The popup's buttons are found through `clip`, so their listeners have to be removed before
    // it is reset below. For the same reason `gameObj` is cleared last: the hub's own listeners
    // are detached through it.
    if (platform::Clip* pop = popup()) {
        auto* play = ClipUtility::childOf<platform::Clip>(pop, "play_btn");
        auto* bg = ClipUtility::childOf<platform::Clip>(pop, "bg");
        if (play && popupPlayListener_) play->removeEventListener(popupPlayListener_);
        if (bg && popupBgListener_) bg->removeEventListener(popupBgListener_);
    }
    popupPlayListener_ = popupBgListener_ = 0;
    if (gameObj && screenListener_) gameObj->removeEventListener(screenListener_);
    screenListener_ = 0;
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

}  // namespace bunyard
