/*
 * Runs the panels that frame the yard: coins, points, rank map and skin stars below, the menu
 * button above, and the tally that turns a day's score into rank and rewards. startProgress()
 * shows the old totals, saves the score and starts the tally; updateHUD() then moves the panels
 * each frame and drives updateTally(), a chain of flags in which one stage hands over to the next.
 * Reward popups come one by one from a queue, and tallyFinished() decides what follows. A menu
 * copy shows the bottom panel alone. destroy() must run before the object goes, as the button
 * listeners hold it.
 */
#include "bunyard/screens/StartingHUD.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/ExternalClip.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/StringUtility.h"
#include "tarnwick/api/utils/Tracer.h"

#include "bunyard/screens/UnlockScoutScreen.h"

using platform::numToString;
using tarnwick::ClipUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

std::string upperCase(std::string text) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The icon frame of a reward type on the rank map, or 0 for a type the map does not know.
int iconFrame(const std::string& type) {
    // The numbers are frames of the icon art. Frame 4 is not used by any type here, so the
    // sequence jumps from 3 to 5.
    if (type == UnlockData::UNLOCK_COINS) return 1;
    if (type == UnlockData::UNLOCK_LOCATION) return 2;
    if (type == UnlockData::UNLOCK_SKIN) return 3;
    if (type == UnlockData::UNLOCK_FURNITURE) return 5;
    if (type == UnlockData::UNLOCK_START) return 6;
    if (type == UnlockData::UNLOCK_NOTHING) return 7;
    return 0;
}

}  // namespace

StartingHUD::StartingHUD(GameModule* game, bool showTopAtOnce, bool menu, platform::DisplayContainer* container,
                         bool fromYard)
    : gameObj(game), inMenu(menu), fromStartingScreen(fromYard) {
    // setupHUD reads inMenu and fromStartingScreen, so both are set in the initialiser list before
    // it runs.
    setupHUD(showTopAtOnce, container);
}

// Does no teardown of its own: destroy() is what stops the looping sound and removes the
// listeners.
StartingHUD::~StartingHUD() = default;

// ---- Set-up --------------------------------------------------------------------------------

void StartingHUD::setupHUD(bool showTopAtOnce, platform::DisplayContainer* container) {
    clip = ClipUtility::getNewClip("startingHudMC", false, true);
    clip->setPosition(0, 0);

    // Without a hub the layout falls back to a plain 320 by 480 screen with no padding.
    const double left = gameObj ? gameObj->OFFSCREEN_LEFT : 0;
    const double right = gameObj ? gameObj->OFFSCREEN_RIGHT : 320;
    const double top = gameObj ? gameObj->OFFSCREEN_TOP : 0;
    const double bottom = gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
    const double padTop = gameObj ? gameObj->screenPaddingTop : 0;
    const double padBottom = gameObj ? gameObj->screenPaddingBottom : 0;

    // A menu copy opened from the yard hides exactly where the yard HUD's bottom panel rests.
    if (fromStartingScreen) offscreenY = 0 - padBottom;
    // Until here these members are offsets from the screen edges; from here on they are absolute
    // positions. The yard override above has to come first, because it replaces the offset and not
    // the final value. With bottom 480 and padBottom 20 such a copy hides at -20 + 480 = 460.
    offscreenX += left;
    targetX += left;
    offscreenY += bottom;
    targetY += bottom;
    targetY -= padBottom;

    // Anchors of the popup and the tally box, in bottom-panel units (its origin is the left edge).
    popupTargetX = 20 - left;
    // With left at -20 this gives 95, which is 75 on the screen again once the panel itself is
    // placed at x = -20.
    tallyCenterX = 75 - left;
    tallyOffscreenRight = right - left;

    // These are borrowed pointers into the clip's tree. They may be null where the art lacks a
    // child, and they are valid only while the clip lives, so destroy() clears them before it lets
    // the clip go.
    hudStart_ = clip->childAs<platform::DisplayContainer>("hud_start");
    hudTop_ = clip->childAs<platform::DisplayContainer>("hud_top");
    popupHolder_ = clip->childAs<platform::DisplayContainer>("popupholder");
    popup_ = ClipUtility::childOf<platform::DisplayContainer>(popupHolder_, "popup");
    thisRound_ = ClipUtility::childOf<platform::DisplayContainer>(hudStart_, "thisround");
    numTxt_ = ClipUtility::childOf<platform::TextField>(thisRound_, "num_txt");
    rank_ = ClipUtility::childOf<platform::Clip>(hudStart_, "rank");
    pointsTxt_ = ClipUtility::childOf<platform::TextField>(hudStart_, "points_txt");
    remainingTxt_ = ClipUtility::childOf<platform::TextField>(hudStart_, "remaining_txt");
    coinsTxt_ = ClipUtility::childOf<platform::TextField>(hudStart_, "coins_txt");
    auto* iconStrip = ClipUtility::childOf<platform::DisplayContainer>(hudStart_, "iconstrip");
    // The art counts its icons from 1 and the array from 0, so icon1 is icons_[0]. The stars below
    // follow the same rule.
    for (int i = 0; i < 6; ++i)
        icons_[i] = ClipUtility::childOf<platform::Clip>(iconStrip, "icon" + std::to_string(i + 1));
    rankBar_ = ClipUtility::childOf<platform::DisplayObject>(hudStart_, "rankbar");
    flag_ = ClipUtility::childOf<platform::Clip>(hudStart_, "flag");
    skinBar_ = ClipUtility::childOf<platform::DisplayObject>(hudStart_, "skinbar");
    for (int i = 0; i < 3; ++i)
        skinStars_[i] = ClipUtility::childOf<platform::Clip>(hudStart_, "skin_star" + std::to_string(i + 1));
    skinTxt_ = ClipUtility::childOf<platform::TextField>(hudStart_, "skin_txt");
    menuBtn_ = ClipUtility::childOf<platform::Clip>(hudTop_, "menu_btn");
    playBtn_ = ClipUtility::childOf<platform::DisplayObject>(popup_, "play_btn");
    popupBg_ = ClipUtility::childOf<platform::DisplayObject>(popup_, "bg");

    // Both start at the hidden height. updateHUD later copies the panel's y to the popup holder,
    // so the two move as one.
    if (hudStart_) hudStart_->setPosition(left, offscreenY);
    if (popupHolder_) popupHolder_->setPosition(left, offscreenY);
    if (hudTop_) {
        // The top panel slides sideways, so its y is final here and only x depends on whether it
        // should already be in place.
        hudTop_->setX(showTopAtOnce ? targetX : offscreenX);
        hudTop_->setY(top + padTop);
    }
    if (gameObj && gameObj->isNotchedPhone) {
        if (auto* bg = ClipUtility::childOf<platform::Clip>(menuBtn_, "bg")) bg->gotoAndStop(2);
        if (auto* trim = ClipUtility::childOf<platform::Clip>(hudTop_, "trim")) trim->gotoAndStop(2);
    }

    if (thisRound_) thisRound_->setX(tallyOffscreenRight);
    // A caller's container wins over the hub's overlay; the menu needs this to hold its own copy.
    if (container) container->addChild(clip);
    else if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);
    if (popup_) popup_->setX(popupTargetX);

    setMenuType("settings");
    if (menuBtn_) {
        menuListener_ = menuBtn_->addEventListener(platform::events::POINTER_DOWN,
                                                   [this](platform::Event& e) { clickMenu(&e); });
    }
    if (playBtn_) {
        playListener_ = playBtn_->addEventListener(platform::events::POINTER_DOWN,
                                                   [this](platform::Event& e) { clickPopupButton(&e); });
    }
    if (popupBg_) {
        popupBgListener_ = popupBg_->addEventListener(platform::events::POINTER_DOWN,
                                                      [this](platform::Event& e) { clickPopupButton(&e); });
    }

    // Both fill children found above, so they cannot run before the lookups.
    setupMap();
    setupSkin();

    ClipUtility::setPointer(hudStart_, false, false);
    ClipUtility::setPointer(ClipUtility::childOf<platform::DisplayObject>(popup_, "title_txt"), false, false);
    ClipUtility::setPointer(ClipUtility::childOf<platform::DisplayObject>(popup_, "underline"), false, false);
    // The popup holder stays off until showNextUnlock turns it on for a reward, and tallyFinished
    // turns it off again.
    ClipUtility::setPointer(popupHolder_, false, false);

    auto* footer = ClipUtility::childOf<platform::DisplayObject>(hudStart_, "footer");
    auto* versionText = ClipUtility::childOf<platform::DisplayContainer>(hudStart_, "versiontext");
    auto* versionTxt = ClipUtility::childOf<platform::TextField>(versionText, "version_txt");
    auto* menuLines = ClipUtility::childOf<platform::DisplayContainer>(hudStart_, "inmenu");
    if (inMenu) {
        // The menu's copy rests higher than the yard's and shows only the bottom panel.
        targetY -= 36;
        if (footer) {
            footer->setX((right - left) / 2);
            footer->setVisible(true);
        }
        // The casts give the four pointers one common type, which the initialiser list needs. Null
        // entries are skipped in the loop.
        for (platform::DisplayObject* part : {static_cast<platform::DisplayObject*>(hudTop_),
                                              static_cast<platform::DisplayObject*>(popup_),
                                              static_cast<platform::DisplayObject*>(popupHolder_),
                                              static_cast<platform::DisplayObject*>(thisRound_)}) {
            if (part) part->setVisible(false);
        }
        if (gameObj && gameObj->apiHelper) ClipUtility::setText(versionTxt, gameObj->apiHelper->gameVersion);
        if (versionText) versionText->setVisible(true);
        UserData* user = gameObj ? gameObj->userData.get() : nullptr;
        SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
        if (user && skins) {
            ClipUtility::setText(ClipUtility::childOf<platform::TextField>(menuLines, "skins_txt"),
                    numToString(user->getTotalSkinsOwned()) + "/" + numToString(skins->getTotalSkins()));
        }
        if (user) {
            ClipUtility::setText(ClipUtility::childOf<platform::TextField>(menuLines, "stars_txt"),
                                 numToString(user->getTotalSkinStars()));
        }
        if (menuLines) menuLines->setVisible(true);
    } else {
        // Both uses share the same art, so the yard has to hide the parts meant for the menu.
        if (menuLines) menuLines->setVisible(false);
        if (footer) footer->setVisible(false);
        ClipUtility::setText(versionTxt, "");
        if (versionText) versionText->setVisible(false);
    }
}

// Picks the face of the menu button: frame 2 for settings, frame 3 for cancel. Another string is
// logged and leaves the current type and frame as they were. clickMenu does not look at this type;
// it goes by whether a reward popup is up.
void StartingHUD::setMenuType(const std::string& type) {
    if (type == "settings" || type == "cancel") {
        menuType = type;
        if (menuBtn_) menuBtn_->gotoAndStop(type == "settings" ? 2 : 3);
        return;
    }
    Tracer::error("Unknown menu type: " + type);
}

// One button with two jobs. With a reward popup up it closes the popup, which for a skin means the
// skin is not put on; otherwise it opens the menu. Presses are ignored while an ad is being
// watched.
void StartingHUD::clickMenu(platform::Event*) {
    if (!gameObj) return;
    if (gameObj->gameScreen && gameObj->gameScreen->isWatchingAd) return;
    if (gameObj->soundManager) gameObj->soundManager->playCachedSound("slider_hitwall.wav");
    if (isShowingUnlockPanel) {
        // Dismisses the popup without its reward action; the next one follows.
        ClipUtility::setPointer(playBtn_, false, false);
        ClipUtility::setPointer(popupBg_, false, false);
        hidePopup();
        return;
    }
    gameObj->showMenuScreen();
}

// Only flips the flag; the panels move in the following updateHUD calls. The menu copy opened from
// the yard also gets a tweenSpeed lowered by 1, and a repeated call would lower it again, so call
// this once per closing.
void StartingHUD::hideHUD() {
    isShowing = false;
    if (inMenu && fromStartingScreen) tweenSpeed -= 1;
}

// ---- Frame ---------------------------------------------------------------------------------

void StartingHUD::updateHUD() {
    // The tally may start only when the bottom panel has come to rest, which easeAxis reports by
    // returning true. isReadyForTally is not cleared here when the panel leaves.
    if (hudStart_) {
        if (isShowing) {
            if (ClipUtility::easeAxis(*hudStart_, false, targetY, tweenSpeed)) isReadyForTally = true;
        } else {
            ClipUtility::easeAxis(*hudStart_, false, offscreenY, tweenSpeed);
        }
        if (popupHolder_) popupHolder_->setY(hudStart_->y());
    } else if (isShowing) {
        // Without the panel's art there is nothing to wait for.
        isReadyForTally = true;
    }

    // The top panel normally stays away during the tally. A skin reward brings it back, because
    // its menu button is then the way to refuse the skin.
    const bool scoutPopupUp = isShowingUnlockPanel && currentUnlock.type == UnlockData::UNLOCK_SKIN;
    const bool topIn = isShowing && !shouldRenderNewLocation && !shouldUnlockStarScout &&
                       (!isShowingTally || scoutPopupUp);
    if (hudTop_) ClipUtility::easeAxis(*hudTop_, true, topIn ? targetX : offscreenX, tweenSpeed);

    if (isShowingTally && isReadyForTally) updateTally();

    // The exact comparison relies on easeAxis ending on the target value itself. Both panels must
    // be away and the yard gone before the HUD is removed; a menu copy is left to its menu.
    const bool bottomAway = !hudStart_ || hudStart_->y() == offscreenY;
    const bool topAway = !hudTop_ || hudTop_->x() == offscreenX;
    if (bottomAway && topAway && !inMenu && gameObj && gameObj->gameScreen && !gameObj->gameScreen->startingScreen) {
        // Destroys this HUD; nothing of it may run after the call.
        gameObj->gameScreen->removeStartingHUD();
    }
}

// ---- Figures -------------------------------------------------------------------------------

void StartingHUD::setDefault() {
    // Shows the profile's figures as they are now. During startProgress this has to happen before
    // startTally, whose saveScore call changes them.
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    setRank(user->myRank);
    setPointsUntilNextRank(user->getPointsUntilNextRank());
    setPoints(user->totalScore);
    setCoins(user->getCoins(true));
}

void StartingHUD::setPoints(double n) { ClipUtility::setText(pointsTxt_, numToString(n)); }
void StartingHUD::setPointsUntilNextRank(double n) { ClipUtility::setText(remainingTxt_, numToString(n)); }
void StartingHUD::setCoins(double n) { ClipUtility::setText(coinsTxt_, numToString(n)); }

void StartingHUD::setRank(double n) {
    // Keeps the value as given, before clamping, so that later comparisons with the profile's rank
    // hold. Rank 1200 is drawn as 999 but remembered as 1200.
    displayedRank = n;
    // Below 1 (or not a number) shows as 1; the badge has room for three digits.
    if (!(n >= 1)) n = 1;
    if (n >= 1000) n = 999;
    const int rank = static_cast<int>(std::floor(n));
    // Digit frames start at 1, so digit 0 is on frame 1 and digit 7 on frame 8. The x values below
    // spread one, two or three digits around the middle of the badge.
    auto show = [this](int which, int digit, double x) {
        platform::Clip* d = rankDigit(which);
        if (!d) return;
        d->gotoAndStop(digit + 1);
        d->setX(x);
        d->setVisible(true);
    };
    auto hide = [this](int which) {
        platform::Clip* d = rankDigit(which);
        if (!d) return;
        d->stop();
        d->setVisible(false);
    };
    if (rank < 10) {
        show(0, rank, 0);
        hide(1);
        hide(2);
    } else if (rank < 100) {
        show(0, rank / 10, -12.1);
        show(1, rank % 10, 13.55);
        hide(2);
    } else {
        // For rank 247 this gives 247 / 100 = 2, 247 / 10 % 10 = 4 and 247 % 10 = 7.
        show(0, rank / 100, -25.15);
        show(1, rank / 10 % 10, 0);
        show(2, rank % 10, 25.2);
    }
}

// ---- Rank map and star meter ----------------------------------------------------------------

void StartingHUD::setupMap() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    GameData* rewards = gameObj ? gameObj->gameData.get() : nullptr;
    if (!user || !rewards) return;
    // The map shows a page of six consecutive ranks. The page start is kept in mapStartingRank,
    // which calculateRankBarX subtracts to find an icon's index. It is not changed during a tally,
    // so the page stays put while the bar moves.
    mapStartingRank = rewards->getMapStartingRank(user->myRank);
    const std::vector<UnlockData> page = rewards->getUnlocksAtRank(mapStartingRank, mapStartingRank + 5);
    for (int i = 0; i < 6; ++i) {
        if (!icons_[i] || i >= static_cast<int>(page.size())) continue;
        int frame = iconFrame(page[i].type);
        if (frame == 0) {
            Tracer::error("Unknown unlock type: " + page[i].type + " (" + numToString(page[i].rank) + ")");
            // An unknown type is logged and drawn with the coin icon, so the map has no slot
            // without a frame.
            frame = 1;
        }
        icons_[i]->gotoAndStop(frame);
    }
    mapTargetCoord = calculateRankBarX(user->totalScore);
    updateBarAndFlag(mapTargetCoord);
}

// Turns a point total into an x on the map: the icon of the rank reached, plus the fraction of the
// way to the next one. With neighbouring icons at 100 and 150 and half of the rank's points
// earned, the result is 100 + 0.5 * 50 = 125.
double StartingHUD::calculateRankBarX(double points) const {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user || mapCoords.size() < 6) return 0;
    const double i = user->getRankAtPoints(points) - mapStartingRank;
    // A total below the page's first rank (a profile whose rank and points disagree) stands at
    // the first icon.
    if (!(i >= 0)) return mapCoords[0];
    const double p = user->getCurrentPointPercentage(false, points);
    // After the last icon the bar runs on to 360. A rank beyond the page has both ends at 360 and
    // so stays there.
    const double a = i < 6 ? mapCoords[static_cast<size_t>(i)] : 360;
    const double b = i + 1 < 6 ? mapCoords[static_cast<size_t>(i + 1)] : 360;
    return a + p * (b - a);
}

// The flag stands at x exactly, while the bar gets extra width near an icon so that it reaches
// across it. With an icon at 100 and an extra of 10, x = 95 gives 105 and x = 100 gives 110. From
// 100 to 110 the width holds at 110, then follows x again.
void StartingHUD::updateBarAndFlag(double x) {
    if (flag_) flag_->setX(x);
    double width = x;
    if (!mapCoords.empty()) {
        double nearest = mapCoords[0];
        for (double c : mapCoords) {
            if (std::abs(x - c) < std::abs(x - nearest)) nearest = c;
        }
        const double d = std::abs(x - nearest);
        if (d <= mapIconExtraWidth) width += mapIconExtraWidth - d;
    }
    if (rankBar_) rankBar_->setWidth(width);
}

void StartingHUD::updateSkinMeter(double skinPoints, bool instant) {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    const double worn = user->whichSkin;
    const double p = user->getSkinStarPercentage(worn, skinPoints);
    if (skinBar_) skinBar_->setScaleX(p);
    double stars = user->getSkinStars(worn);
    if (skinPoints >= 0) stars = p >= 1 ? 3 : p >= 0.666 ? 2 : p >= 0.333 ? 1 : 0;
    for (int k = 1; k <= 3; ++k) {
        platform::Clip* star = skinStars_[k - 1];
        if (!star) continue;
        if (stars >= k) {
            if (instant) {
                star->gotoAndStop(2);
            } else if (star->currentFrame() < 2) {
                star->gotoAndPlay(2);
                if (gameObj->soundManager) gameObj->soundManager->playCachedSound("skinstar.wav");
            }
        } else {
            star->gotoAndStop(1);
        }
    }
}

// With show false this only removes the skin picture. With show true it reads the worn skin from
// the profile, so a change of skin must be stored there before the call.
void StartingHUD::setupSkin(bool show) {
    if (!show) {
        if (skinClip) {
            skinClip->stop();
            skinClip->removeFromParent();
            skinClip.reset();
        }
        return;
    }
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    if (!user || !skins) return;
    const double worn = user->whichSkin;
    if (skinTxt_) {
        // The y is reset before each fit so that earlier fits do not add up.
        skinTxt_->setY(-32);
        tarnwick::StringUtility::resizeTextToFit(skinTxt_, upperCase(skins->getSliderTitle(worn).value_or("")));
    }
    // Drops the old picture first; otherwise it would still hang on the panel when its pointer is
    // replaced.
    if (skinClip) setupSkin(false);
    if (const std::optional<std::string> name = skins->getSliderFilename(worn); name && hudStart_) {
        skinClip = ClipUtility::getNewClip(*name, false, false);
        skinClip->gotoAndStop(1);
        skinClip->setScale(0.64);
        skinClip->setPosition(111, 0);
        hudStart_->addChild(skinClip);
    }
    // -1 asks for the saved stars, and instant shows them without animation or sound.
    updateSkinMeter(-1, true);
}

// ---- Tally ---------------------------------------------------------------------------------

void StartingHUD::startProgress() {
    isShowing = true;
    // The order matters: the old totals go on display first, then startTally saves the score and
    // counts from old to new.
    setDefault();
    startTally();
}

void StartingHUD::startTally() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    // These values must be taken before saveScore, which moves the day's score into the totals and
    // may raise the rank. They are where the count starts; the values read after it are where it
    // ends.
    todayPoints = user->todayScore;
    previousPoints = currentPoints = user->totalScore;
    previousSkinPoints = currentSkinPoints = user->getSkinStarPoints(user->whichSkin);
    previousRank = user->myRank;

    const std::vector<UnlockData> rewards = user->saveScore();

    newRank = user->myRank;
    targetSkinPoints = user->getSkinStarPoints(user->whichSkin);
    unlockItems.clear();
    // Rewards are queued only when the rank has gone up, and entries that give nothing are left
    // out so that no empty popup appears.
    if (newRank > previousRank) {
        for (const UnlockData& reward : rewards) {
            if (reward.type != UnlockData::UNLOCK_NOTHING) unlockItems.push_back(reward);
        }
    }

    isShowingTally = true;
    isTallyMovingIn = true;
    if (thisRound_) thisRound_->setX(tallyOffscreenRight);
    ClipUtility::setText(numTxt_, numToString(todayPoints));

    // With nothing to count, the box never slides in and the tally ends within this call.
    if (todayPoints == 0) {
        isTallyMovingIn = false;
        isTallyMovingOut = false;
        tallyFinished();
    }
}

// One stage runs per frame: box in, short wait, count, short wait, box out. If the rank rose, the
// level-up follows, and then popups show and hide in turn until the queue is empty. A stage clears
// its own flag and sets the next one; the order of the tests decides if two were set.
void StartingHUD::updateTally() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    SoundManager* sound = gameObj ? gameObj->soundManager.get() : nullptr;
    if (!user) return;

    if (isTallyMovingIn) {
        // Without the box's art the gap is 0, so this stage passes at once instead of holding up
        // the tally.
        const double boxX = thisRound_ ? thisRound_->x() : tallyCenterX;
        const double gap = tallyCenterX - boxX;
        if (thisRound_) thisRound_->setX(boxX + gap / tallyTweenSpeed);
        if (std::abs(gap) <= 1) {
            isTallyMovingIn = false;
            isStartingTallyCountdown = true;
            tallyDelayTimer = 0;
            tallyDelayTimerMax = 12;
        }
    } else if (isTallyMovingOut) {
        // The box speeds up as it leaves to the left. Missing art counts as already outside, so
        // the stage still ends.
        const double boxX = (thisRound_ ? thisRound_->x() : tallyOffscreenLeft) - tallyLeaveSpeed;
        if (thisRound_) thisRound_->setX(boxX);
        tallyLeaveSpeed += tallyLeaveSpeedAccel;
        if (boxX <= tallyOffscreenLeft) {
            isTallyMovingOut = false;
            if (newRank > previousRank) {
                isAnimatingRank = true;
                // The cue is armed again for this level-up; the rank stage below asks it when to
                // change the digits.
                newRankCue.rearm();
                if (rank_) rank_->gotoAndPlay("levelup");
                if (sound) sound->playCachedSound("levelup.wav");
            } else {
                tallyFinished();
            }
        }
    } else if (isStartingTallyCountdown) {
        tallyDelayTimer += 1;
        if (tallyDelayTimer >= tallyDelayTimerMax) {
            isStartingTallyCountdown = false;
            isTallyCountdown = true;
            tallyDelayTimer = 0;
            // The count takes one frame per point up to the limit, and at least one frame so the
            // divisions by it are valid. With a limit of 60, 25 points take 25 frames of 1 and 300
            // points take 60 frames of 5.
            tallyDelayTimerMax = std::max(1.0, std::min(maxTimeForTallyCountdown, todayPoints));
            if (todayPoints > 0) {
                // Never two copies of the loop at once.
                stopLoopingSound();
                if (sound) pointSound = sound->playSound("earnpoints.wav", true);
            }
        }
    } else if (isTallyCountdown) {
        tallyDelayTimer += 1;
        const double n = tallyDelayTimerMax;
        const double step = todayPoints / n;
        ClipUtility::setText(numTxt_, numToString(numberIn(numTxt_) - std::floor(step)));
        // The running total keeps its fraction, and only the shown figure is rounded down;
        // rounding the sum itself would lose points on each frame.
        currentPoints += step;
        setPoints(std::floor(currentPoints));
        setPointsUntilNextRank(user->getPointsUntilNextRank(false, std::floor(currentPoints)));
        updateBarAndFlag(calculateRankBarX(currentPoints));
        // Skin points move in the same number of steps as the score, so both bars arrive together.
        currentSkinPoints += (targetSkinPoints - previousSkinPoints) / n;
        updateSkinMeter(currentSkinPoints);
        const double r = user->getRankAtPoints(currentPoints);
        // Going from rank 3 to 6, this shows 4 and 5 as they are passed. The test against
        // displayedRank keeps the animation from restarting on each frame spent in the same rank.
        if (r != newRank && r != previousRank && r != displayedRank) {
            // A rank passed on the way; the final one waits for the level-up.
            setRank(r);
            if (rank_) rank_->gotoAndPlay("updatelevel");
        }
        if (tallyDelayTimer >= n) {
            stopLoopingSound();
            if (sound) sound->playCachedSound("star1.wav");
            // The saved totals replace the summed steps, so rounding on the way cannot leave a
            // wrong final figure.
            setPoints(user->totalScore);
            setPointsUntilNextRank(user->getPointsUntilNextRank());
            ClipUtility::setText(numTxt_, "");
            updateSkinMeter();
            updateBarAndFlag(calculateRankBarX(user->totalScore));
            isTallyCountdown = false;
            isFinishingTallyCountdown = true;
            tallyDelayTimer = 0;
            tallyDelayTimerMax = 10;
        }
    } else if (isFinishingTallyCountdown) {
        tallyDelayTimer += 1;
        if (tallyDelayTimer >= tallyDelayTimerMax) {
            isFinishingTallyCountdown = false;
            isTallyMovingOut = true;
            // The speed grew during any earlier exit, so it starts afresh here.
            tallyLeaveSpeed = tallyLeaveSpeedStart;
        }
    } else if (isAnimatingRank) {
        const int frame = rank_ ? rank_->currentFrame() : 0;
        if (rank_ && newRankCue.due(frame)) setRank(user->myRank);
        // Art without the level-up, or whose level-up stops short of its last frame, ends it here.
        const bool ended = !rank_ || frame == rank_->totalFrames() || rank_->frameOfLabel("levelup") == 0 ||
                           !rank_->isPlaying();
        if (ended) {
            // Covers a level-up that ended before its cue came due: the new rank is shown in any
            // case.
            if (displayedRank != user->myRank) setRank(user->myRank);
            isAnimatingRank = false;
            if (sound) sound->playCachedSound("grillrangers_musicchange.wav");
            showNextUnlock();
        }
    } else if (isShowingUnlockPanel) {
        // The popup eases up and then waits. Nothing in this stage ends it; a press on the popup
        // or the menu button does, through hidePopup.
        if (popup_) ClipUtility::easeAxis(*popup_, false, popupTargetY, popupTweenSpeed);
    } else if (isHidingUnlockPanel) {
        const double y = (popup_ ? popup_->y() : popupOffscreenY) + popupLeaveSpeed;
        if (popup_) popup_->setY(y);
        popupLeaveSpeed += popupLeaveSpeedAccel;
        if (y >= popupOffscreenY) {
            isHidingUnlockPanel = false;
            // The popup must be fully below before the next reward is set up, since the same popup
            // is filled again.
            showNextUnlock();
        }
    }
}

// A pointSound of 0 means no loop is playing, so extra calls do nothing. An exception from the
// sound code is swallowed so that the tally or destroy() can carry on, and the id is cleared
// either way.
void StartingHUD::stopLoopingSound() {
    if (!pointSound) return;
    try {
        if (gameObj && gameObj->soundManager) gameObj->soundManager->stopChannel(pointSound);
    } catch (...) {
    }
    pointSound = 0;
}

// ---- Rewards and the end of the tally ------------------------------------------------------

void StartingHUD::showNextUnlock() {
    if (unlockItems.empty()) {
        tallyFinished();
        return;
    }
    // Taken as a copy, since erasing the front entry would leave a reference dangling. The popup's
    // buttons read currentUnlock later.
    currentUnlock = unlockItems.front();
    unlockItems.erase(unlockItems.begin());
    clearPopupPicture();

    SkinData* skins = gameObj ? gameObj->skinData.get() : nullptr;
    DataManager* data = gameObj ? gameObj->dataManager.get() : nullptr;
    FurniData* furni = gameObj ? gameObj->furniData.get() : nullptr;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    auto* title = ClipUtility::childOf<platform::TextField>(popup_, "title_txt");
    // Every fitted title starts from the same place, so repeated popups do not drift.
    auto fitTitle = [title](const std::string& text) {
        if (!title) return;
        title->setY(-117);
        tarnwick::StringUtility::resizeTextToFit(title, text);
    };
    auto addPicture = [this](const std::string& name, int frame, double scale, double x, double y) {
        // The HUD owns the picture and the popup only displays it, so clearPopupPicture has to
        // detach it before another is made.
        popupThumb = ClipUtility::getNewClip(name, false, false);
        popupThumb->gotoAndStop(frame);
        popupThumb->setScale(scale);
        popupThumb->setPosition(x, y);
        if (popup_) popup_->addChild(popupThumb);
    };

    const UnlockData& u = currentUnlock;
    if (u.type == UnlockData::UNLOCK_COINS) {
        addPicture("unlock_image_coins", 1, 1, 140, -180);
        fitTitle(numToString(u.value) + " Coins");
    } else if (u.type == UnlockData::UNLOCK_SKIN) {
        const std::optional<std::string> name = skins ? skins->getSliderFilename(u.value) : std::nullopt;
        if (name) {
            addPicture(*name, 2, 2, 140, -120);
            fitTitle(skins->getSliderTitle(u.value).value_or(""));
            // The menu button becomes a cancel button, which closes the popup without changing the
            // skin. The settings face returns in tallyFinished.
            setMenuType("cancel");
        } else {
            fitTitle("[SKIN #" + numToString(u.value) + "]");
        }
    } else if (u.type == UnlockData::UNLOCK_LOCATION) {
        addPicture("unlock_image_location", 1, 1, 140, -180);
        if (data) {
            popupExternalThumb = std::make_unique<ExternalClip>(
                "tilesets/tilesheet_" + data->getTilesetFilename(u.value) + "_thumb", popup_, 76, -258);
            fitTitle(data->getTilesetTitle(u.value));
        }
        // The new location becomes the current one at once, without waiting for a press. The flag
        // set below makes tallyFinished switch to the rebuilt yard after the last popup.
        if (user) user->currentTileset = u.value;
        if (data) data->loadTilesheet(data->getCurrentTileset(), "levelup");
        shouldRenderNewLocation = true;
    } else if (u.type == UnlockData::UNLOCK_FURNITURE) {
        addPicture("furni_" + u.tag, 1, 1, 0, 0);
        // Centres a piece of any size on (140, -180), wherever its own origin lies. With bounds x
        // = -10 and width 60, the position is 140 + 10 - 30 = 120, so it spans 110 to 170.
        const platform::Rect b = popupThumb->getBounds(popupThumb.get());
        popupThumb->setPosition(140 - b.x - b.width / 2, -180 - b.y - b.height / 2);
        fitTitle(furni ? furni->getFurniTitle(u.tag) : u.tag);
    } else {
        ClipUtility::setText(title, "Unknown Unlock....");
    }

    // Presses are turned on again for each popup, because closing the one before switched its
    // button and background off.
    ClipUtility::setPointer(popupHolder_, true, true);
    ClipUtility::setPointer(playBtn_, true, false);
    ClipUtility::setPointer(popupBg_, true, true);
    isAnimatingRank = false;
    isShowingUnlockPanel = true;
    popupLeaveSpeed = popupLeaveSpeedStart;
}

// Shared by the play button and the popup's background. The test on isShowingUnlockPanel lets a
// reward be taken once, as hidePopup clears that flag; presses while the popup drops away are
// ignored.
void StartingHUD::clickPopupButton(platform::Event*) {
    if (!gameObj || !isShowingUnlockPanel) return;
    SoundManager* sound = gameObj->soundManager.get();
    UserData* user = gameObj->userData.get();
    GameScreen* screen = gameObj->gameScreen.get();
    StartingScreen* yard = screen ? screen->startingScreen.get() : nullptr;
    if (currentUnlock.type == UnlockData::UNLOCK_COINS) {
        // The new figure starts from the number on display: 120 shown plus a reward of 50 gives
        // 170.
        const double coins = numberIn(coinsTxt_) + currentUnlock.value;
        setCoins(coins);
        if (sound) sound->playCachedSound("getcoin.wav");
        if (yard) yard->updateCoins(coins);
    } else if (currentUnlock.type == UnlockData::UNLOCK_SKIN) {
        // The profile comes first: setupSkin below looks up the worn skin there.
        if (user) user->setCurrentSkin(currentUnlock.value);
        if (sound) sound->playCachedSound("slider_hitwall.wav");
        if (screen && screen->slider) {
            screen->slider->changeSprite();
            if (yard) {
                yard->attachSlider(screen->slider.get(), 1, 0, false, true);
                yard->addCollisionForReturning(true);
            }
        }
        setupSkin(false);
        setupSkin(true);
    } else {
        if (sound) sound->playCachedSound("slider_hitwall.wav");
    }
    ClipUtility::setPointer(playBtn_, false, false);
    ClipUtility::setPointer(popupBg_, false, false);
    hidePopup();
}

void StartingHUD::clearPopupPicture() {
    if (popupThumb) {
        popupThumb->stop();
        popupThumb->removeFromParent();
        popupThumb.reset();
    }
    if (popupExternalThumb) {
        popupExternalThumb->destroy();
        popupExternalThumb.reset();
    }
}

// Only swaps the stage flags. updateTally then lowers the popup and asks for the next reward; the
// speed it starts with was set when the popup was shown.
void StartingHUD::hidePopup() {
    isShowingUnlockPanel = false;
    isHidingUnlockPanel = true;
}

// Ends the tally and picks one follow-up: a star scout to unlock comes first, then a newly reached
// location, and otherwise play goes on in the yard. The first two return early, so the slider is
// not set moving under a transition.
void StartingHUD::tallyFinished() {
    isShowingTally = false;
    setMenuType("settings");
    ClipUtility::setPointer(popupHolder_, false, false);
    clearPopupPicture();
    if (!gameObj) return;
    UserData* user = gameObj->userData.get();
    GameScreen* screen = gameObj->gameScreen.get();

    // A negative number means no star scout is waiting; 0 is a valid skin.
    const double starScout = user ? user->getStarSkinAvailable() : -1;
    if (starScout >= 0) {
        shouldUnlockStarScout = true;
        // The wipe reaches only the hub: this HUD may be gone when it covers the screen.
        GameModule* game = gameObj;
        gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
            if (game->gameScreen && game->gameScreen->startingHUD) game->gameScreen->startingHUD->triggerUnlockScout();
        });
        return;
    }
    if (shouldRenderNewLocation) {
        GameModule* game = gameObj;
        gameObj->showTransitionScreen(gameObj->gameOverlay, false, [game] {
            if (game->gameScreen && game->gameScreen->startingHUD)
                game->gameScreen->startingHUD->triggerRenderStartingScreen();
        });
        return;
    }
    if (screen && screen->slider) {
        Slider& slider = *screen->slider;
        slider.isResetting = true;
        // The direction depends on the column: 1 from columns below 4, -1 from column 4 on.
        slider.startSliding(slider.xtile < 4 ? 1 : -1, 0, false);
    }
    if (screen && screen->startingScreen) screen->startingScreen->checkForStatue();
}

void StartingHUD::triggerUnlockScout() {
    if (!gameObj || !gameObj->gameScreen) return;
    GameScreen* screen = gameObj->gameScreen.get();
    // The slider is detached before the yard is removed, so it is not left attached to rooms that
    // go with it. Clearing isShowing sends this HUD's panels away, and updateHUD removes it once
    // the yard is gone.
    if (screen->slider) screen->slider->detachFromAllRooms();
    isShowing = false;
    screen->showUnlockScoutScreen();
    screen->removeStartingScreen();
}

void StartingHUD::triggerRenderStartingScreen() {
    // Runs from the transition's callback, after the popup stage has already made the new location
    // current.
    if (gameObj && gameObj->gameScreen) gameObj->gameScreen->returnToStartingScreen(0, 0, true, true);
}

// ---- Destroy -------------------------------------------------------------------------------

void StartingHUD::destroy() {
    // The order counts. The sound can be stopped only while gameObj is set, so that is cleared
    // last. Listeners come off while their buttons still exist, and the child pointers are dropped
    // before the clip that holds them. A second call finds everything empty and does nothing.
    setupSkin(false);
    clearPopupPicture();
    // A count cut short must not leave its loop playing with nobody to stop it.
    stopLoopingSound();
    if (flag_) flag_->stop();
    if (menuBtn_ && menuListener_) menuBtn_->removeEventListener(menuListener_);
    if (playBtn_ && playListener_) playBtn_->removeEventListener(playListener_);
    if (popupBg_ && popupBgListener_) popupBg_->removeEventListener(popupBgListener_);
    menuListener_ = playListener_ = popupBgListener_ = 0;
    hudStart_ = hudTop_ = popupHolder_ = popup_ = thisRound_ = nullptr;
    numTxt_ = pointsTxt_ = remainingTxt_ = coinsTxt_ = skinTxt_ = nullptr;
    rank_ = flag_ = menuBtn_ = nullptr;
    rankBar_ = skinBar_ = playBtn_ = popupBg_ = nullptr;
    for (auto*& i : icons_) i = nullptr;
    for (auto*& s : skinStars_) s = nullptr;
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    gameObj = nullptr;
}

// ---- Helpers -------------------------------------------------------------------------------

platform::Clip* StartingHUD::rankDigit(int which) const {
    // The digits are looked up on each call and not kept. Index 0 is the child rank1; a missing
    // digit gives null, which setRank skips.
    auto* inside = ClipUtility::childOf<platform::DisplayContainer>(rank_, "inside");
    return ClipUtility::childOf<platform::Clip>(inside, "rank" + std::to_string(which + 1));
}

// Reads the number at the start of a field's text, so "35 Coins" would give 35. A missing field,
// text without a number, or an infinite or invalid value gives 0, which keeps bad text out of the
// sums.
double StartingHUD::numberIn(const platform::TextField* field) {
    if (!field) return 0;
    const std::string& text = field->text();
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return 0;
    return v;
}

}  // namespace bunyard
