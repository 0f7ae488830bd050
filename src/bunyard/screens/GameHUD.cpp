/*
 * Builds the run's status bar from one clip and animates it by small steps. Outside calls such as
 * updateTimer, updatePoints and showBadgeBanner write texts and set flags; updateHUD, called once
 * a frame, reads those flags and moves the bar, clock and banners. The badge and high-score
 * banners share one hold counter, so raising one depends on the state of the other. The child
 * pointers are borrowed from the clip and are valid only until destroy releases it.
 */
#include "bunyard/screens/GameHUD.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/SoundManager.h"
#include "platform/Format.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

using platform::numToString;
using tarnwick::ClipUtility;
using tarnwick::Tracer;

namespace bunyard {

namespace {

constexpr uint32_t TIMER_COLOUR = 0xAEAEAE;
constexpr uint32_t TIMER_LOW_COLOUR = 0xFE5151;
constexpr uint32_t EARNED_COLOUR = 0xFFFFFF;
constexpr uint32_t TITLE_COLOUR = 0x84C326;

// Writes the colour into both the field's current and its default format. Each is read, changed
// and written back, so font, size and the other properties stay as the art has them.
void setColour(platform::TextField* field, uint32_t colour) {
    if (!field) return;
    platform::TextFormat format = field->textFormat();
    format.color = colour;
    field->setTextFormat(format);
    platform::TextFormat defaults = field->defaultTextFormat();
    defaults.color = colour;
    field->setDefaultTextFormat(defaults);
}

}  // namespace

GameHUD::GameHUD(GameModule* game) : gameObj(game) { setupHUD(); }

GameHUD::~GameHUD() = default;

void GameHUD::setupHUD() {
    clip = ClipUtility::getNewClip("hudMC", false, true);
    clip->setX(0);

    const double bottom = gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
    const double padding = gameObj ? gameObj->screenPaddingBottom : 0;
    // With bottom 480 and padding 20 the bar waits at 522 and rises to 460. Banners hang on the
    // bar, so their rest height of 56 puts them at 516 on screen: the padding cancels out and they
    // stay 36 below the bottom edge.
    offscreenY = bottom + 42;
    clip->setY(offscreenY);
    targetY = bottom - padding;
    badgeOffscreenY = 36 + padding;

    // Groups are looked up before the children inside them, so the order of these lines matters:
    // the tally texts need badgeTally_, which needs hudLeft_.
    hudLeft_ = clip->childAs<platform::DisplayContainer>("hud_left");
    hudRight_ = clip->childAs<platform::DisplayContainer>("hud_right");
    menuBtn_ = ClipUtility::childOf<platform::Clip>(hudLeft_, "menu_btn");
    timeTxt_ = ClipUtility::childOf<platform::TextField>(hudLeft_, "time_txt");
    clock_ = ClipUtility::childOf<platform::Clip>(hudLeft_, "clock");
    badgeTally_ = ClipUtility::childOf<platform::DisplayContainer>(hudLeft_, "badgetally");
    tallyTxt_ = ClipUtility::childOf<platform::TextField>(badgeTally_, "tally_txt");
    totalTxt_ = ClipUtility::childOf<platform::TextField>(badgeTally_, "total_txt");
    pointsTxt_ = ClipUtility::childOf<platform::TextField>(hudRight_, "points_txt");
    coinsTxt_ = ClipUtility::childOf<platform::TextField>(hudRight_, "coins_txt");
    roomTxt_ = ClipUtility::childOf<platform::TextField>(hudRight_, "room_txt");
    badgeBanner_ = clip->childAs<platform::DisplayContainer>("badge_banner");
    labelTxt_ = ClipUtility::childOf<platform::TextField>(badgeBanner_, "label_txt");
    badgeIcon_ = ClipUtility::childOf<platform::Clip>(badgeBanner_, "badgeicon");
    timeBanner_ = clip->getChildByName("outoftime_banner");
    scoreBanner_ = clip->getChildByName("highscore_banner");

    if (hudLeft_ && gameObj) hudLeft_->setX(gameObj->OFFSCREEN_LEFT);
    if (hudRight_ && gameObj) hudRight_->setX(gameObj->OFFSCREEN_RIGHT);

    if (gameObj && gameObj->isNotchedPhone) {
        for (platform::DisplayObject* part : {static_cast<platform::DisplayObject*>(menuBtn_),
                                              static_cast<platform::DisplayObject*>(hudLeft_),
                                              static_cast<platform::DisplayObject*>(hudRight_)}) {
            if (auto* bg = ClipUtility::childOf<platform::Clip>(part, "bg")) bg->gotoAndStop(2);
        }
    }

    if (gameObj && gameObj->gameOverlay) gameObj->gameOverlay->addChild(clip);

    if (menuBtn_) {
        menuBtn_->gotoAndStop(2);
        // The callback holds a bare pointer to this HUD, so destroy must remove the listener while
        // the button still exists.
        menuListener_ = menuBtn_->addEventListener(platform::events::POINTER_DOWN,
                                                   [this](platform::Event& e) { clickMenu(&e); });
    }

    // Read after the left group has been moved to the screen's edge, so the banners line up with
    // its final position.
    const double bannerX = hudLeft_ ? hudLeft_->x() : (gameObj ? gameObj->OFFSCREEN_LEFT : 0);
    for (platform::DisplayObject* banner : {static_cast<platform::DisplayObject*>(badgeBanner_), timeBanner_, scoreBanner_}) {
        if (!banner) continue;
        banner->setY(badgeOffscreenY);
        banner->setX(bannerX);
    }

    updateCoins();
    updatePoints();
    // updatePoints only checks for a high score and writes no figure, so the starting figure is
    // written here.
    ClipUtility::setText(pointsTxt_, numToString(currentPointTally));

    if (!showActiveBadgeTally()) hideBadgeTally();

    ClipUtility::setPointer(hudRight_, false, false);
    ClipUtility::setPointer(badgeBanner_, false, false);
    ClipUtility::setPointer(timeBanner_, false, false);
    ClipUtility::setPointer(scoreBanner_, false, false);
    // The left group turns off only its own mouse input because the menu button inside it must
    // still take presses. Its other children are therefore switched off one by one.
    if (hudLeft_) hudLeft_->setMouseEnabled(false);
    ClipUtility::setPointer(timeTxt_, false, false);
    ClipUtility::setPointer(clock_, false, false);
    ClipUtility::setPointer(badgeTally_, false, false);
}

// Flags and positions are put back after the update calls, since updatePoints may raise the
// high-score banner from the scores it finds and that must not carry over into the next run.
void GameHUD::reset() {
    currentPointTally = 0;
    updateCoins();
    updatePoints();
    // 30 is above the low-time limit of 10, so this also restores the normal colour and clock
    // without playing the pop.
    updateTimer(30);
    setRoomNumber(1);
    ClipUtility::setText(pointsTxt_, "0");

    if (!showActiveBadgeTally()) hideBadgeTally();

    isShowing = false;
    if (clip) clip->setY(offscreenY);
    if (badgeBanner_) badgeBanner_->setY(badgeOffscreenY);
    for (platform::DisplayObject* banner : {timeBanner_, scoreBanner_}) {
        if (!banner) continue;
        banner->setY(badgeOffscreenY);
        // These two are hidden as well as lowered; updateTimer and updatePoints make them visible
        // again when they raise them.
        banner->setVisible(false);
    }
    isShowingTimeBanner = false;
    isShowingBadgeBanner = false;
    isShowingScoreBanner = false;
    didShowScoreBanner = false;
}

void GameHUD::showHUD() {
    isShowing = true;
    Tracer::log("SHOW HUD");
}

void GameHUD::updateHUD() {
    if (!clip) return;
    const double todayScore = gameObj && gameObj->userData ? gameObj->userData->todayScore : 0;
    if (currentPointTally < todayScore) {
        // Adds a quarter of what is left, rounded to the nearest whole. Towards 10 the figure goes
        // 0, 3, 5, 6, 7, 8, 9; from 9 the rounding gives 9 again, so it jumps to 10 instead of
        // sticking. It counts only upwards: a lower score shows after reset.
        const double next = std::floor(currentPointTally + (todayScore - currentPointTally) / 4 + 0.5);
        currentPointTally = next == currentPointTally ? todayScore : next;
        ClipUtility::setText(pointsTxt_, numToString(currentPointTally));
    }

    if (isShowing) {
        if (clip->y() > targetY) ClipUtility::easeAxis(*clip, false, targetY, 4);
        if (clock_) {
            // A low-time tick sets the scale to 1.4, which shrinks back over about 20 frames.
            // Repeated subtraction may end slightly under 1, and the second branch then sets it to
            // exactly 1.
            if (clock_->scaleX() > 1) {
                clock_->setScaleX(clock_->scaleX() - 0.02);
                clock_->setScaleY(clock_->scaleY() - 0.02);
            } else if (clock_->scaleX() < 1) {
                clock_->setScale(1);
            }
        }
    }

    // Both calls use the same hold counter. showBadgeBanner clears the score flag and updatePoints
    // refuses to set it while a badge shows, so only one of them counts at a time.
    stepBanner(badgeBanner_, isShowingBadgeBanner);
    stepBanner(scoreBanner_, isShowingScoreBanner);

    // This banner has no hold time: once up it stays until reset lowers it.
    if (timeBanner_ && isShowingTimeBanner && timeBanner_->y() > badgeUpY)
        ClipUtility::easeAxis(*timeBanner_, false, badgeUpY, 4);
}

void GameHUD::stepBanner(platform::DisplayObject* banner, bool& showing) {
    if (!banner) return;
    const double bottom = gameObj ? gameObj->OFFSCREEN_BOTTOM : 480;
    // The bar starts 42 below the bottom edge, so a banner asked for early waits until the bar has
    // risen to within 2 of it. The caller must have checked that the clip exists.
    if (showing && clip->y() < bottom + 2) {
        // A counter of 0 means still rising. Arrival sets it to 1, the next 59 frames bring it to
        // the maximum of 60, and the frame after that drops the flag, so the sinking starts one
        // frame later.
        if (banner->y() > badgeUpY && badgeBannerTimer == 0) {
            if (ClipUtility::easeAxis(*banner, false, badgeUpY, 6)) badgeBannerTimer = 1;
        } else if (badgeBannerTimer < badgeBannerTimerMax) {
            badgeBannerTimer += 1;
        } else {
            showing = false;
            badgeBannerTimer = 0;
        }
        return;
    }
    if (banner->y() < badgeOffscreenY) ClipUtility::easeAxis(*banner, false, badgeOffscreenY, 6);
}

void GameHUD::updateTimer(double seconds) {
    // A leading space keeps a single digit in line with two-digit figures.
    ClipUtility::setText(timeTxt_, seconds < 10 ? " " + numToString(seconds) : numToString(seconds));
    if (seconds < 10) {
        setColour(timeTxt_, TIMER_LOW_COLOUR);
        if (clock_) {
            clock_->gotoAndStop(2);
            clock_->setScale(1.4);
        }
        if (gameObj && gameObj->soundManager) gameObj->soundManager->playCachedSound("timer_pop.wav", 0.6);
    } else {
        setColour(timeTxt_, TIMER_COLOUR);
        if (clock_) {
            clock_->gotoAndStop(1);
            clock_->setScale(1);
        }
    }
    // Only a value of exactly 0 raises the banner, so the caller has to count down to it
    // precisely. The badge banner loses its flag and sinks to make room.
    if (seconds == 0) {
        if (timeBanner_) {
            timeBanner_->setVisible(true);
            timeBanner_->setY(badgeOffscreenY);
        }
        isShowingTimeBanner = true;
        isShowingBadgeBanner = false;
        badgeBannerTimer = 0;
    }
}

void GameHUD::setRoomNumber(double number) { ClipUtility::setText(roomTxt_, numToString(number)); }

void GameHUD::updateCoins() {
    if (gameObj && gameObj->userData) ClipUtility::setText(coinsTxt_, numToString(gameObj->userData->getCoins(true)));
}

void GameHUD::updatePoints() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) return;
    // A stored high score of 0 raises nothing, so a first run has no banner. If a badge or the
    // out-of-time banner is showing, the once-a-run flag stays clear and a later call can still
    // raise it.
    if (user->todayScore > user->highScore && user->highScore > 0 && !didShowScoreBanner && !isShowingBadgeBanner &&
        !isShowingTimeBanner) {
        isShowingScoreBanner = true;
        didShowScoreBanner = true;
        if (scoreBanner_) scoreBanner_->setVisible(true);
        if (gameObj->soundManager) gameObj->soundManager->playCachedSound("new_highscore.wav");
    }
}

void GameHUD::showBadgeBanner(double whichBadge, bool earned) {
    if (whichBadge < 0) return;
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    ChallengeManager* badges = gameObj ? gameObj->challengeManager.get() : nullptr;

    if (badgeIcon_) {
        double frame = badges ? badges->getBadgeIconFrame(whichBadge) : 1;
        // Written as a negated range so that a frame that is not a number also falls back to 1.
        if (!(frame >= 1 && frame <= badgeIcon_->totalFrames())) frame = 1;
        badgeIcon_->gotoAndStop(static_cast<int>(frame));
    }
    if (earned) {
        const double level = user ? user->getBadgeLevel(whichBadge) : 0;
        const std::string coins = "    +" + numToString(UserData::coinsEarnedPerBadge) + " COINS";
        // The level is named from 2 upwards; a first award reads just EARNED! and the coins.
        ClipUtility::setText(labelTxt_, level > 1 ? "EARNED! LEVEL " + numToString(level) + coins : "EARNED!" + coins);
        setColour(labelTxt_, EARNED_COLOUR);
        if (gameObj && gameObj->soundManager) gameObj->soundManager->playSound("get_badge.wav", false, 1);
    } else {
        ClipUtility::setText(labelTxt_, badges ? badges->getChallengeTitle(whichBadge) : "");
        setColour(labelTxt_, TITLE_COLOUR);
        // The result is not needed here: with no active badge the tally group is simply left as it
        // was.
        showActiveBadgeTally();
    }
    // Starting from the rest height with a zero counter makes the banner rise anew even if an
    // earlier one was still up.
    if (badgeBanner_) badgeBanner_->setY(badgeOffscreenY);
    isShowingBadgeBanner = true;
    badgeBannerTimer = 0;
    updateCoins();
    // The high-score banner gives way because of the shared counter. Its once-a-run flag stays
    // set, so it does not return in this run.
    isShowingScoreBanner = false;
}

void GameHUD::setBadgeTally(double number) {
    // Setting a figure also reveals the group, which undoes an earlier hideBadgeTally.
    if (badgeTally_) badgeTally_->setVisible(true);
    ClipUtility::setText(tallyTxt_, numToString(number));
}

void GameHUD::setBadgeTotal(double number) {
    if (badgeTally_) badgeTally_->setVisible(true);
    ClipUtility::setText(totalTxt_, numToString(number));
}

bool GameHUD::showActiveBadgeTally() {
    UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    ChallengeManager* badges = gameObj ? gameObj->challengeManager.get() : nullptr;
    // Without a user, a manager or an active badge it changes nothing and does not hide the group;
    // callers that want it hidden do so on false.
    if (!user || !badges || !(user->activeBadge > -1)) return false;
    setBadgeTally(badges->getBadgeTally(user->activeBadge));
    setBadgeTotal(badges->getBadgeTarget(user->activeBadge));
    return true;
}

void GameHUD::hideBadgeTally() {
    if (badgeTally_) badgeTally_->setVisible(false);
}

void GameHUD::clickMenu(platform::Event*) {
    Tracer::log("CLICK MENU");
    if (!gameObj) return;
    if (gameObj->soundManager) gameObj->soundManager->playCachedSound("slider_hitwall.wav");
    gameObj->showMenuScreen();
}

void GameHUD::destroy() {
    // Comes first because the button belongs to the clip released below.
    if (menuBtn_ && menuListener_) menuBtn_->removeEventListener(menuListener_);
    menuListener_ = 0;
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    // These pointed into the clip, so none may outlive it. With them and the hub cleared, a later
    // updateHUD returns at once and a second destroy finds nothing to do.
    hudLeft_ = hudRight_ = badgeTally_ = badgeBanner_ = nullptr;
    menuBtn_ = clock_ = badgeIcon_ = nullptr;
    timeTxt_ = tallyTxt_ = totalTxt_ = pointsTxt_ = coinsTxt_ = roomTxt_ = labelTxt_ = nullptr;
    timeBanner_ = scoreBanner_ = nullptr;
    gameObj = nullptr;
}

}  // namespace bunyard
