// Decorate mode of the lodge HUD: the decorate button and its hint, the decorate bar with the
// three colour buttons and the swatch panel, and the furniture strip along the bottom, six
// panels reused in a ring over the kinds of furniture held.

#include <algorithm>
#include <cmath>
#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "bunyard/utils/ScrollInertia.h"
#include "platform/Format.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using platform::numToString;
using tarnwick::ClipUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

// Child clip names inside the `furnibar` clip. `setupFurni` puts a press handler on each,
// `partOfButton` turns a name into its part and `setFurniSwatch` turns the part back into the
// name, so a change here has to be made in those two as well.
constexpr const char* kColourButtons[] = {"color_wall", "color_trim", "color_floor"};

// Silent when there is no game or no sound manager, so the handlers below can call it without
// checking either.
void playSound(GameModule* game, const char* name) {
    if (game && game->soundManager) game->soundManager->playSound(name);
}

// The part a colour button colours, by the button's name.
std::string partOfButton(const std::string& name) {
    if (name == "color_floor") return "floor";
    if (name == "color_trim") return "trim";
    if (name == "color_wall") return "wall";
    return "";
}

}  // namespace

// ---- The decorate button and bar ------------------------------------------------------------

void LodgeHUD::setupDecorateButton() {
    const GameModule* g = gameObj;
    const double T = g ? g->OFFSCREEN_TOP : 0, pT = g ? g->screenPaddingTop : 0;
    decorateButtonTargetY = T + pT;
    // The button is parked 35 units above the visible top and placed there at once;
    // `updateDecorate` then slides it down to the target, which sits below the top padding.
    decorateButtonOffscreenY = T - 35;
    platform::Clip* button = part("decorate_btn");
    if (!button) return;
    button->setY(decorateButtonOffscreenY);
    // The frame that suits the device: 26 on a notched phone, 1 otherwise. `clickDecorate` picks
    // between the same two numbers when it stops the hint, so they must stay in step.
    const int look = g && g->isNotchedPhone ? 26 : 1;
    const UserData* user = g ? g->userData.get() : nullptr;
    if (user && !user->hasTrainedFurni && !user->furniInventory.empty())
        button->gotoAndPlay(look);
    else
        button->gotoAndStop(look);
}

// Building and tearing down mirror each other. The handlers capture `this`, so they have to be
// taken off their clips before the HUD goes away; the stored ids are what makes that possible. The
// strip is built last and torn down last through `setupFurniInventory`.
void LodgeHUD::setupFurni(bool build) {
    platform::Clip* bar = part("furnibar");
    platform::Clip* panel = ClipUtility::childOf<platform::Clip>(bar, "swatchpanel");
    platform::Clip* button = part("decorate_btn");
    if (!build) {
        for (const auto& [name, id] : colourListeners_) {
            if (auto* b = ClipUtility::childOf<platform::Clip>(bar, name)) b->removeEventListener(id);
        }
        colourListeners_.clear();
        if (panel && swatchListener_) panel->removeEventListener(swatchListener_);
        if (button && decorateListener_) button->removeEventListener(decorateListener_);
        swatchListener_ = decorateListener_ = 0;
        // The bitmap leaves the display list before its pixels are disposed, so nothing on screen
        // still draws from them.
        if (swatchBitmap) swatchBitmap->removeFromParent();
        swatchBitmap.reset();
        if (swatchBMP) swatchBMP->dispose();
        swatchBMP.reset();
        setupFurniInventory(false);
        return;
    }
    const GameModule* g = gameObj;
    const double T = g ? g->OFFSCREEN_TOP : 0, pT = g ? g->screenPaddingTop : 0;
    furniBarTargetY = T + pT;
    furniBarOffscreenY = T - 30;
    if (bar) bar->setY(furniBarOffscreenY);

    swatchBMP = ClipUtility::getNewBitmap("colorswatches");
    swatchBitmap = std::make_shared<platform::Bitmap>(swatchBMP, false);
    // `clickChooseSwatch` subtracts this same 2 and 37 from the press to find the pixel, so moving
    // the picture means changing both places.
    swatchBitmap->setPosition(2, 37);
    if (auto* holderClip = ClipUtility::childOf<platform::Clip>(panel, "holder")) holderClip->addChild(swatchBitmap);
    for (const char* name : kColourButtons) {
        auto* b = ClipUtility::childOf<platform::Clip>(bar, name);
        if (!b) continue;
        ClipUtility::setPointer(b, true, false);
        // The id is kept together with the button's name because teardown looks the button up
        // again by name.
        colourListeners_.emplace_back(name, b->addEventListener(platform::events::POINTER_DOWN,
                                                                [this](platform::Event& e) { openFurniSwatches(e); }));
    }
    if (panel) {
        ClipUtility::setPointer(panel, true, false);
        swatchListener_ = panel->addEventListener(platform::events::POINTER_DOWN,
                                                  [this](platform::Event& e) { clickChooseSwatch(e); });
        panel->setVisible(false);
    }
    if (button) {
        ClipUtility::setPointer(button, true, false);
        decorateListener_ =
            button->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickDecorate(e); });
    }
    setupFurniInventory(true);
}

// The bar is down only in decorate mode, while the decorate button needs every mode closed, so the
// two swap places as the mode changes. With `tweenSpeed` at 4, a bar resting at -30 with a target
// of 0 goes to -22.5, then to about -16.9, and so on.
void LodgeHUD::updateDecorate() {
    const bool modeOpen = isShowingPopup || isShowingBadges || isShowingFurni;
    if (platform::Clip* bar = part("furnibar"))
        ClipUtility::easeAxis(*bar, false, isShowing && isShowingFurni ? furniBarTargetY : furniBarOffscreenY,
                              tweenSpeed);
    if (platform::Clip* button = part("decorate_btn"))
        ClipUtility::easeAxis(*button, false, isShowing && !modeOpen ? decorateButtonTargetY : decorateButtonOffscreenY,
                              tweenSpeed);
    if (isShowing && isShowingFurni) updateInventoryScrolling();
}

void LodgeHUD::clickDecorate(platform::Event& event) {
    // Stopped before the checks, so even a press that is refused here does not travel on to the
    // handlers further up.
    event.stopPropagation();
    if (!isShowing || !canInteract || isShowingPopup || isShowingBadges || isShowingFurni) return;
    playSound(gameObj, "slider_hitwall.wav");
    showFurni();
    // Opening the mode ends the hint, whether or not furniture is held. The trained flag below
    // also needs furniture, so a player who opens the mode empty-handed can still get the hint at
    // a later set-up.
    if (platform::Clip* button = part("decorate_btn")) button->gotoAndStop(gameObj && gameObj->isNotchedPhone ? 26 : 1);
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    // Stored with the next save.
    if (user && !user->hasTrainedFurni && !user->furniInventory.empty()) user->hasTrainedFurni = true;
}

// Switches the HUD over first and the play screen after it, so the strip is filled even when there
// is no screen or no current lodge room. `hideFurni` undoes these steps.
void LodgeHUD::showFurni() {
    setMenuType("cancel");
    isShowingFurni = true;
    // The list of kinds is reloaded before the panels are filled, because `populateInventory`
    // works out the ring from the length of that list.
    refreshInventory();
    populateInventory();
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (!screen) return;
    // Sideways drags now belong to the strip and to the furniture, so the screen must not take
    // them as a move to another room.
    screen->preventSwiping = true;
    if (LodgeRoom* room = screen->currentLodgeRoom.get()) {
        room->hideScouts();
        room->showForegroundWalls(false);
    }
    Tracer::log("DECORATE MODE ON");
}

void LodgeHUD::hideFurni() {
    setMenuType("settings");
    isShowingFurni = false;
    // A drag still under way is cancelled: the holder stops following the pointer and the release
    // counts neither as a tap nor as a throw.
    if (isScrollingFurni) releaseInventory(true);
    if (auto* panel = ClipUtility::childOf<platform::Clip>(part("furnibar"), "swatchpanel")) panel->setVisible(false);
    changingWhichColor.clear();
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (!screen) return;
    screen->preventSwiping = false;
    LodgeRoom* room = screen->currentLodgeRoom.get();
    if (!room) return;
    // A piece still held goes back to its cell before the layout is saved.
    room->endFurniDrag();
    // Copied into a local because the room's flag is cleared below, while the log line at the end
    // still needs the answer. A visit without edits skips the save.
    const bool edited = room->didEditFurni;
    if (edited) {
        if (gameObj->userData) gameObj->userData->saveData();
        room->didEditFurni = false;
    }
    room->showScouts();
    room->showForegroundWalls(true);
    Tracer::log(edited ? "DECORATE MODE OFF, LODGE SAVED" : "DECORATE MODE OFF");
}

// Reads the panel's own flag and not the bar's position, so it can be true while the bar is still
// sliding. Without a bar or a panel the answer is false.
bool LodgeHUD::swatchPanelVisible() const {
    const auto* panel = ClipUtility::childOf<platform::Clip>(part("furnibar"), "swatchpanel");
    return panel && panel->visible();
}

// Works as a switch on each colour button. With the panel open for "wall", a second press on the
// wall button closes it, while a press on the trim button leaves it open, changes the part to
// "trim" and moves the arrow.
void LodgeHUD::openFurniSwatches(platform::Event& event) {
    event.stopPropagation();
    if (!isShowingFurni || !event.currentTarget) return;
    platform::Clip* panel = ClipUtility::childOf<platform::Clip>(part("furnibar"), "swatchpanel");
    // The old part is kept before it is overwritten; comparing the two is how a repeated press is
    // told from a change of part.
    const std::string previous = changingWhichColor;
    changingWhichColor = partOfButton(event.currentTarget->name());
    if (panel && panel->visible() && previous == changingWhichColor) {
        panel->setVisible(false);
        changingWhichColor.clear();
    } else if (panel) {
        panel->setVisible(true);
        // The button's x is measured in the bar and the arrow's in the panel, and the number is
        // copied unchanged, so the two need a common x origin for the arrow to stand under the
        // button.
        if (auto* arrow = ClipUtility::childOf<platform::DisplayObject>(panel, "arrow"))
            arrow->setX(event.currentTarget->x());
    }
    playSound(gameObj, "slider_hitwall.wav");
}

// Takes the colour under the press, stores it for the current room, repaints the room and tints
// the matching button. The panel closes after any press in decorate mode, even one that yields no
// colour because the picture is missing or no part is chosen.
void LodgeHUD::clickChooseSwatch(platform::Event& event) {
    event.stopPropagation();
    if (!isShowingFurni) return;
    platform::Clip* panel = ClipUtility::childOf<platform::Clip>(part("furnibar"), "swatchpanel");
    const int w = swatchBMP ? swatchBMP->width() : 0, h = swatchBMP ? swatchBMP->height() : 0;
    if (panel && w > 0 && h > 0 && !changingWhichColor.empty()) {
        // The pixel under the press, taken to the nearest one inside the picture.
        const platform::Point p = panel->mousePosition();
        // A press beside the picture gives the nearest edge pixel: with a picture 100 wide, a
        // press at x 150.4 becomes 148 and is clamped to 99. Infinite values are clamped too, but
        // NaN passes through `clamp`, and converting it to an integer is undefined, so the call
        // below uses 0 in that case.
        const double px = std::clamp(std::round(p.x - 2), 0.0, static_cast<double>(w - 1));
        const double py = std::clamp(std::round(p.y - 37), 0.0, static_cast<double>(h - 1));
        const auto colour = static_cast<double>(swatchBMP->getPixel(std::isfinite(px) ? static_cast<int>(px) : 0,
                                                                    std::isfinite(py) ? static_cast<int>(py) : 0));
        // Stored before the room is told to update, since `updateRoomColors` is not handed the
        // colour. `changingWhichColor` has to stay set until the button has been tinted as well.
        if (UserData* user = gameObj ? gameObj->userData.get() : nullptr) {
            if (changingWhichColor == "wall")
                user->setLodgeWallColor(currentRoomIndex, colour);
            else if (changingWhichColor == "floor")
                user->setLodgeFloorColor(currentRoomIndex, colour);
            else if (changingWhichColor == "trim")
                user->setLodgeTrimColor(currentRoomIndex, colour);
        }
        GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
        if (screen && screen->currentLodgeRoom) screen->currentLodgeRoom->updateRoomColors(true);
        setFurniSwatch(changingWhichColor, colour);
    }
    if (panel) panel->setVisible(false);
    changingWhichColor.clear();
    playSound(gameObj, "slider_hitwall.wav");
}

platform::ColorTransform LodgeHUD::createColorTransform(double colour) {
    // Negative values become black and values above 0xFFFFFF become white. A value that is not
    // finite also gives white, whose multipliers of 1 leave the art as drawn.
    const double c = std::isfinite(colour) ? std::clamp(colour, 0.0, static_cast<double>(0xFFFFFF)) : 0xFFFFFF;
    const auto rgb = static_cast<uint32_t>(c);
    platform::ColorTransform t;
    // Each channel is scaled from 0 to 255 down to 0 to 1. For 0xFF8000 the multipliers are 1,
    // about 0.502 and 0, so a white pixel comes out as 255, 128, 0.
    t.redMultiplier = ((rgb >> 16) & 0xFF) / 255.0;
    t.greenMultiplier = ((rgb >> 8) & 0xFF) / 255.0;
    t.blueMultiplier = (rgb & 0xFF) / 255.0;
    t.alphaMultiplier = 1;
    return t;
}

void LodgeHUD::setFurniSwatch(const std::string& partName, double colour) {
    // The reverse of `partOfButton`. A new part would need an entry in both, in `kColourButtons`
    // and in the chain in `clickChooseSwatch` that stores the colour.
    const char* name = partName == "wall"    ? "color_wall"
                       : partName == "trim"  ? "color_trim"
                       : partName == "floor" ? "color_floor"
                                             : nullptr;
    if (!name) return;
    if (auto* b = ClipUtility::childOf<platform::Clip>(part("furnibar"), name))
        b->setColorTransform(createColorTransform(colour));
}

void LodgeHUD::populateFurniSwatches(double roomIndex) {
    if (const UserData* user = gameObj ? gameObj->userData.get() : nullptr) {
        setFurniSwatch("wall", user->getLodgeWallColor(roomIndex));
        setFurniSwatch("floor", user->getLodgeFloorColor(roomIndex));
        setFurniSwatch("trim", user->getLodgeTrimColor(roomIndex));
    }
    // With no part named, a press on the swatches changes no colour until a colour button is
    // pressed again, so a choice begun in one room cannot land in the next.
    changingWhichColor.clear();
}

// ---- The furniture strip --------------------------------------------------------------------

platform::Clip* LodgeHUD::inventoryHolder() const {
    return ClipUtility::childOf<platform::Clip>(part("hud_furni"), "holder");
}

// The ring has at least six places so that no kind appears on two panels at once. Four kinds give
// a ring of 6 with two empty places; nine kinds give a ring of 9, of which six are on panels at a
// time.
double LodgeHUD::ringSize() const { return std::max(numPanels, static_cast<double>(workingArray.size())); }

// Sets up six empty, hidden panels; `showFurni` fills them when the mode opens. `panels`,
// `panelThumbs`, `panelTallies` and `panelIndexes` share one numbering, so each panel adds an
// entry to all of them, even if it is null or -1.
void LodgeHUD::setupFurniInventory(bool build) {
    platform::Clip* strip = part("hud_furni");
    if (!build) {
        // The panels go with the HUD's clip; the presses and a drag still under way do not.
        if (isScrollingFurni) releaseInventory(true);
        if (gameObj && inventoryReleaseListener_) gameObj->removeEventListener(inventoryReleaseListener_);
        inventoryReleaseListener_ = 0;
        if (strip && inventoryPressListener_) strip->removeEventListener(inventoryPressListener_);
        inventoryPressListener_ = 0;
        return;
    }
    panelStartX = 10 + (gameObj ? gameObj->OFFSCREEN_LEFT : 0);
    refreshInventory();
    panels.clear();
    panelThumbs.clear();
    panelTallies.clear();
    panelIndexes.clear();
    sorters.clear();
    platform::Clip* holderClip = inventoryHolder();
    for (int p = 0; p < static_cast<int>(numPanels); ++p) {
        auto panel = std::make_shared<platform::Clip>();
        // With a left edge of 0 the panels start at 10, 92, 174, 256, 338 and 420. Scrolling moves
        // the holder, and a panel's own x changes later only by a whole ring of 492.
        panel->setPosition(panelStartX + panelSpacing * p, 0);
        ClipUtility::setPointer(panel.get(), false, false);
        platform::ClipPtr tally = ClipUtility::getNewClip("furniture_amount", false, false);
        tally->setPosition(36, 50);
        panel->addChild(tally);
        panel->setVisible(false);
        if (holderClip) holderClip->addChild(panel);
        panels.push_back(panel);
        panelThumbs.push_back(nullptr);
        panelTallies.push_back(tally);
        // -1 marks a panel with no kind on it. `populateInventory` also reads it as "no position
        // to keep", so the first fill starts from kind 0.
        panelIndexes.push_back(-1);
        sorters.push_back({p, panel->x()});
    }
    if (strip) {
        ClipUtility::setPointer(strip, true, false);
        inventoryPressListener_ =
            strip->addEventListener(platform::events::POINTER_DOWN, [this](platform::Event& e) { clickInventory(e); });
    }
}

// Replaces the list but leaves the panels alone. Until `populateInventory` runs, their indexes
// still refer to the old list, so the two calls belong together once the strip is in use.
void LodgeHUD::refreshInventory() {
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    workingArray = user ? user->getFurniAvailable() : std::vector<std::string>{};
}

// Panels swap ends while scrolling, so their numbers stop matching their places: once panel 5 has
// jumped to the left end the result is 5, 0, 1, 2, 3, 4. The x values are read afresh on each call
// for that reason.
std::vector<int> LodgeHUD::panelsInXOrder() {
    for (PanelSorter& s : sorters) {
        if (s.idx >= 0 && s.idx < static_cast<int>(panels.size()) && panels[static_cast<size_t>(s.idx)])
            s.x = panels[static_cast<size_t>(s.idx)]->x();
    }
    // Sorting by number first and then stably by x puts panels with the same x in number order, so
    // the result does not depend on how an earlier call left the list.
    std::sort(sorters.begin(), sorters.end(), sortByIndex);
    std::stable_sort(sorters.begin(), sorters.end(), sortByX);
    std::vector<int> order;
    for (const PanelSorter& s : sorters) order.push_back(s.idx);
    return order;
}

// Refills the strip without losing its scroll position. The panel with the lowest index is the
// anchor and keeps that index, and the others count on from it in both directions. With nine kinds
// shown as 7, 8, 0, 1, 2, 3 the anchor is 0 in position 2; if one kind runs out, the row becomes
// 6, 7, 0, 1, 2, 3.
void LodgeHUD::populateInventory() {
    const std::vector<int> order = panelsInXOrder();
    const double n = static_cast<double>(workingArray.size());
    const double M = ringSize();
    int a = -1;
    double k = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        const double index = panelIndexes[static_cast<size_t>(order[i])];
        if (index != -1 && (k == -1 || index < k)) {
            k = index;
            a = static_cast<int>(i);
        }
    }
    if (a < 0) {
        a = 0;
        k = 0;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        double index = std::fmod(k + (static_cast<double>(i) - a), M);
        // `fmod` keeps the sign of its first argument, so places left of the anchor come out
        // negative: two places left of 0 in a ring of 9 is -2, which becomes 7.
        if (index < 0) index += M;
        // Places past the last kind are empty. This happens only with fewer than six kinds, when
        // the ring is longer than the list.
        if (index >= n) index = -1;
        panelIndexes[static_cast<size_t>(order[i])] = index;
        updatePanel(order[i]);
    }
}

// Brings one panel's picture and tally in line with its index. If something throws on the way,
// such as a bad index, the error is logged and the panel is hidden, so the other panels still get
// their turn.
void LodgeHUD::updatePanel(int p) {
    if (p < 0 || p >= static_cast<int>(panels.size()) || !panels[static_cast<size_t>(p)]) return;
    platform::Clip& panel = *panels[static_cast<size_t>(p)];
    platform::Clip* tally = panelTallies[static_cast<size_t>(p)].get();
    platform::ClipPtr& thumb = panelThumbs[static_cast<size_t>(p)];
    auto hide = [&] {
        panel.setVisible(false);
        if (tally) tally->setVisible(false);
    };
    try {
        const double index = panelIndexes[static_cast<size_t>(p)];
        if (index == -1) {
            hide();
            return;
        }
        // Written as a negated range test so that NaN is refused too; it would slip through a
        // plain "below 0 or too large" check.
        if (!(index >= 0 && index < static_cast<double>(workingArray.size())))
            throw std::out_of_range("index " + numToString(index) + " of " +
                                    numToString(static_cast<double>(workingArray.size())));
        const std::string& sku = workingArray[static_cast<size_t>(index)];
        const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
        const double count = user ? user->getFurniAmount(sku) : 0;
        // `thumb` refers to the entry in `panelThumbs`. The old picture has to leave the panel
        // before the entry is overwritten, or it would remain there as a child under the new one.
        if (thumb) thumb->removeFromParent();
        thumb = ClipUtility::getNewClip("furni_" + sku, false, false);
        // Added at the bottom, so the tally made at set-up stays drawn on top of the picture.
        panel.addChildAt(thumb, 0);
        const double w = thumb->width();
        // Wide pictures shrink and narrow ones are centred, with no limit on height. One 144 wide
        // is set to 72, and copying its x scale of 0.5 to y keeps its proportions; one 40 wide
        // moves to x 16.
        if (w > panelMaxWidth) {
            thumb->setWidth(panelMaxWidth);
            thumb->setScaleY(thumb->scaleX());
        } else {
            thumb->setX((panelMaxWidth - w) / 2);
        }
        if (tally) {
            // A single piece shows no number. Two give "x2", while twelve give "12" without the
            // "x".
            tally->setVisible(count > 1);
            ClipUtility::setText(ClipUtility::childOf<platform::TextField>(tally, "amount_txt"),
                                 count < 10 ? "x" + numToString(count) : numToString(count));
        }
        panel.setVisible(true);
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error updating panel: ") + e.what());
        hide();
    }
}

// Moves the strip for one frame, then recycles the panels that have gone out of view. During a
// drag the pointer moves the holder and the speed is measured from it; after the release the
// holder coasts on that speed.
void LodgeHUD::updateInventoryScrolling() {
    platform::Clip* holderClip = inventoryHolder();
    if (!holderClip) return;
    if (isScrollingFurni) {
        ScrollInertia::track(holderClip->x(), lastFurniScrollX, furniScrollSpeed, furniFramesAtZero);
    } else if (furniScrollSpeed != 0) {
        holderClip->setX(holderClip->x() +
                         ScrollInertia::coast(furniScrollSpeed, maxFreeFurniScrollSpeed, furniScrollDecay));
    }
    // Without movement no panel can have crossed an edge, so the sorting and the checks below are
    // skipped.
    if (furniScrollSpeed == 0) return;

    // Panels that left one end of the screen come in at the other, a whole ring of six away.
    std::vector<int> order = panelsInXOrder();
    if (furniScrollSpeed > 0) std::reverse(order.begin(), order.end());
    const platform::Clip* strip = part("hud_furni");
    // A panel's x is relative to the holder, which sits inside the strip, so both offsets are
    // added before comparing with the edges of the screen.
    const double offset = holderClip->x() + (strip ? strip->x() : 0);
    const double right = gameObj ? gameObj->OFFSCREEN_RIGHT : 320, left = gameObj ? gameObj->OFFSCREEN_LEFT : 0;
    const double n = static_cast<double>(workingArray.size()), M = ringSize();
    const double jump = numPanels * panelSpacing;
    for (int p : order) {
        platform::Clip& panel = *panels[static_cast<size_t>(p)];
        double& index = panelIndexes[static_cast<size_t>(p)];
        const double screenX = panel.x() + offset;
        // A panel is out on the right once its left edge reaches the screen's edge. With that edge
        // at 320, a panel at 325 moves to -167 and waits out of view on the left. On the other
        // side it must pass the edge by a full spacing of 82.
        if (furniScrollSpeed > 0 && screenX >= right) {
            panel.setX(panel.x() - jump);
            // The jump covers six places, so the index changes by six: in a ring of 9, kind 2
            // becomes -4 and then 5. One correction is enough because the ring has at least six
            // places. With fewer than six kinds the ring is exactly 6, so a panel keeps its kind
            // and an empty one stays empty.
            if (index != -1) {
                index -= numPanels;
                if (index < 0) index += M;
                if (index >= n) index = -1;
            }
        } else if (furniScrollSpeed < 0 && screenX <= left - panelSpacing) {
            panel.setX(panel.x() + jump);
            if (index != -1) {
                index += numPanels;
                if (index >= M) index -= M;
                if (index >= n) index = -1;
            }
        } else {
            continue;
        }
        updatePanel(p);
    }
}

void LodgeHUD::clickInventory(platform::Event& event) {
    event.stopPropagation();
    platform::Clip* holderClip = inventoryHolder();
    // The first check keeps a second press from restarting a drag under way, which would reset the
    // starting x that tells a tap from a drag.
    if (isScrollingFurni || !canInteract || !isShowingFurni || !isShowing || !holderClip || !gameObj) return;
    furniClickX = lastFurniScrollX = holderClip->x();
    isScrollingFurni = true;
    // Listens on the game object and not on the strip, so that the drag also ends when the pointer
    // is let go elsewhere. `releaseInventory` removes the listener, so it exists just for the
    // length of a drag.
    if (!inventoryReleaseListener_)
        inventoryReleaseListener_ = gameObj->addEventListener(platform::events::POINTER_UP,
                                                              [this](platform::Event&) { releaseInventory(false); });
    // Follows the pointer sideways in the strip's own units, its y fixed; the strip has no ends.
    holderClip->startDrag(false, platform::Rect{-1e9, holderClip->y(), 2e9, 0});
}

void LodgeHUD::releaseInventory(bool cancel) {
    // The flag and the listener are cleared before the holder is looked up, so a missing holder
    // cannot leave the strip stuck in a drag.
    isScrollingFurni = false;
    if (gameObj && inventoryReleaseListener_) gameObj->removeEventListener(inventoryReleaseListener_);
    inventoryReleaseListener_ = 0;
    platform::Clip* holderClip = inventoryHolder();
    if (!holderClip) return;
    holderClip->stopDrag();
    if (cancel) return;
    // The strip must have shifted less than 10 units from where the press began to count as a tap:
    // 9 selects a panel, 10 lets the strip run on.
    if (std::abs(holderClip->x() - furniClickX) < 10 && canInteract && isShowingFurni && isShowing) {
        // Taken in the holder's own units, the same ones as the panels' x, so the scroll position
        // needs no correction.
        const platform::Point p = holderClip->mousePosition();
        selectNearestPanel(p.x, p.y);
    } else {
        ScrollInertia::release(holderClip->x(), lastFurniScrollX, furniScrollSpeed);
    }
}

// Picks the panel whose centre is nearest sideways and offers its kind to the room; the height of
// the press plays no part. With panels at 10 and 92 the centres are 46 and 128, so a tap at 100
// takes the second.
void LodgeHUD::selectNearestPanel(double x, double) {
    try {
        int nearest = -1;
        double best = 0;
        for (int p = 0; p < static_cast<int>(panels.size()); ++p) {
            if (!panels[static_cast<size_t>(p)]) continue;
            const double d = std::abs(panels[static_cast<size_t>(p)]->x() + panelMaxWidth / 2 - x);
            if (nearest < 0 || d < best) {
                nearest = p;
                best = d;
            }
        }
        if (nearest < 0) return;
        const double index = panelIndexes[static_cast<size_t>(nearest)];
        // A tap nearest an empty panel does nothing and makes no sound.
        if (index == -1) return;
        if (!(index >= 0 && index < static_cast<double>(workingArray.size())))
            throw std::out_of_range("no such kind in the strip");
        // A copy and not a reference, because `refreshInventory` replaces the array it comes from.
        const std::string sku = workingArray[static_cast<size_t>(index)];
        GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
        LodgeRoom* room = screen ? screen->currentLodgeRoom.get() : nullptr;
        // With no lodge room, or with a piece already being moved, the tap is answered by the
        // refusal sound alone.
        if (room && !room->isMovingFurni) {
            if (room->tryToAddFurni(sku)) {
                // Taking a piece can change its count or use up its kind, so the list is reloaded
                // and the panels are refilled around their current position.
                refreshInventory();
                populateInventory();
            } else {
                playSound(gameObj, "slider_boing.wav");
            }
            // The tap may have nudged the strip a few units and left some speed behind. Clearing
            // both holds the strip still from here on instead of letting it coast away.
            if (platform::Clip* holderClip = inventoryHolder()) lastFurniScrollX = holderClip->x();
            furniScrollSpeed = 0;
        } else {
            playSound(gameObj, "slider_boing.wav");
        }
    } catch (const std::exception& e) {
        Tracer::error(std::string("ERROR GRABBING FURNITURE FROM INVENTORY: ") + e.what());
    }
}

}  // namespace bunyard
