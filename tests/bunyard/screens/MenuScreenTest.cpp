/*
 * Drives the pause menu over a started yard on the headless platform and checks what it shows,
 * saves, plays and leaves behind. Nodes are looked up by their path of instance names, and
 * handlers are reached by direct calls, dispatched presses or real taps on the stage. Most menus
 * are opened through the game, which owns them and removes them some frames after they close; the
 * table tests build a menu themselves and must destroy it. The debugging and developer modes are
 * flags on the game that outlive a menu, so tests that switch them reset them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/YardFixture.h"
#include "bunyard/utils/APIHelper.h"
#include "bunyard/utils/ExtensionAndroidHelper.h"
#include "platform/Clip.h"
#include "platform/Format.h"
#include "platform/TextField.h"
#include "platform/headless/HeadlessLinkOpener.h"
#include "platform/headless/HeadlessStorage.h"

using bunyard::MenuScreen;

namespace {

// Descends from the root one child name per step. Once a step finds no child, or a node that is no
// container, the rest of the walk stays null, so a wrong path gives null and not a crash inside
// the loop.
platform::DisplayObject* nodeAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    platform::DisplayObject* node = root.get();
    for (const char* name : path) {
        auto* container = node ? node->asContainer() : nullptr;
        node = container ? container->getChildByName(name) : nullptr;
    }
    return node;
}

std::string textAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    auto* field = dynamic_cast<platform::TextField*>(nodeAt(root, path));
    return field ? field->text() : "<none>";
}

// The -1 stands for a path without a clip; the frames expected in these tests start at 1.
int frameAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    auto* clip = dynamic_cast<platform::Clip*>(nodeAt(root, path));
    return clip ? clip->currentFrame() : -1;
}

// Reads the node's own flag and not those of its parents. A missing node counts as not visible.
bool visibleAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    auto* node = nodeAt(root, path);
    return node && node->visible();
}

// A services backend that can show notifications and records what it is asked.
class NotifyingBackend : public bunyard::ExtensionAndroidHelper {
public:
    using ExtensionAndroidHelper::ExtensionAndroidHelper;
    bool canShowNotifications() const override { return true; }
    // Keeps just the delay, since that is what the toggle test compares, and reports success so
    // that the caller sees the notice as scheduled.
    bool scheduleNotification(double seconds, const std::string&, const std::string&, const std::string&) override {
        scheduled.push_back(seconds);
        return true;
    }
    void cancelAllNotifications() override { ++cancels; }
    std::vector<double> scheduled;
    int cancels = 0;
};

}  // namespace

// Each test starts in the yard with no menu open, so what it sees of the menu comes from its own
// calls.
class MenuScreenTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }

    // The reference is good until the game drops the menu. After stepping through a close, tests
    // look at game().menuScreen instead.
    MenuScreen& openMenu() {
        game().showMenuScreen();
        return *game().menuScreen;
    }

    // Counts the clicks played since the platform started, so tests take a count before the action
    // and compare the difference.
    long clicks() const {
        const auto played = soundsPlayed();
        return std::count(played.begin(), played.end(), MenuScreen::CLICK_SOUND);
    }

    platform::DisplayObject& center(MenuScreen& m) { return *nodeAt(m.clip, {"menu_center"}); }
    platform::DisplayObject& top(MenuScreen& m) { return *nodeAt(m.clip, {"menu_top"}); }
    platform::DisplayObject& fader(MenuScreen& m) { return *nodeAt(m.clip, {"fader"}); }
};

// Follows a whole life of the menu frame by frame. Continue marks it closed at once, but the
// object and the pause last until the closing slide ends, which is why showMenuScreen can still
// find the old menu in between.
TEST_F(MenuScreenTest, SlidesInClosesOnContinueAndUnpauses) {
    MenuScreen& m = openMenu();
    EXPECT_TRUE(game().isPaused);
    EXPECT_EQ(m.clip->parent(), game().gameOverlay.get());
    EXPECT_EQ(center(m).x(), -320);
    // The panel stands 20 units above the middle of the visible height: edges at 0 and 480 would
    // give 0 + 240 - 20 = 220.
    EXPECT_EQ(center(m).y(), game().OFFSCREEN_TOP + (game().OFFSCREEN_BOTTOM - game().OFFSCREEN_TOP) / 2 - 20);
    EXPECT_EQ(top(m).y(), game().OFFSCREEN_TOP - 80);
    ASSERT_TRUE(m.bottomHUD);
    EXPECT_TRUE(m.bottomHUD->inMenu);
    EXPECT_TRUE(m.bottomHUD->fromStartingScreen);  // opened over the yard

    // Frames are counted from the opening: the fader is full on the 8th (7 + 1), the centre panel
    // arrives on the 21st (8 + 12 + 1), and the top panel is at rest by the 31st.
    step(7);
    EXPECT_LT(fader(m).alpha(), 0.75);
    step(1);
    EXPECT_DOUBLE_EQ(fader(m).alpha(), 0.75);
    step(12);
    EXPECT_NE(center(m).x(), 20);
    step(1);
    EXPECT_EQ(center(m).x(), 20);
    step(10);
    EXPECT_EQ(top(m).y(), m.topTargetY);

    // A second request while the menu is open or closing makes no second menu.
    game().showMenuScreen();
    EXPECT_EQ(game().menuScreen.get(), &m);

    // The second call comes after isOpen has gone false and must be ignored, hence one click sound
    // for two calls.
    const long before = clicks();
    m.clickContinue();
    m.clickContinue();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(m.isOpen);
    game().showMenuScreen();
    EXPECT_EQ(game().menuScreen.get(), &m);

    // The menu lasts through 11 closing frames and goes on the 12th, and the pause ends with it.
    // The reference m must not be used from there on.
    step(11);
    ASSERT_TRUE(game().menuScreen);
    EXPECT_TRUE(game().isPaused);
    step(1);
    EXPECT_FALSE(game().menuScreen);
    EXPECT_FALSE(game().isPaused);
}

// Closing in the middle of the opening slide must start from the panel's present place. A jump to
// the resting place at 20 first would break the x + 8 expected after one frame.
TEST_F(MenuScreenTest, ContinueWhileSlidingInClosesFromWhereThePanelsStand) {
    MenuScreen& m = openMenu();
    step(3);
    const double x = center(m).x();
    ASSERT_LT(x, 20);
    m.clickContinue();
    step(1);
    EXPECT_EQ(center(m).x(), x + 8);
    EXPECT_TRUE(stepUntil([&] { return !game().menuScreen; }, 40));
    EXPECT_FALSE(game().isPaused);
}

// Sends the event to the button instead of calling clickContinue, so the test also covers the
// listener. No frame is stepped, so the menu still exists when isOpen is read.
TEST_F(MenuScreenTest, PressOnTheContinueButtonReachesItsHandler) {
    MenuScreen& m = openMenu();
    auto* button = nodeAt(m.clip, {"menu_center", "continue_btn"});
    ASSERT_TRUE(button);
    button->dispatchEvent(platform::events::POINTER_DOWN);
    EXPECT_FALSE(m.isOpen);
}

// The same panel serves two states, chosen by isPlaying when the menu is built: outside a run the
// high score without the run figures, during a run today's score with them.
TEST_F(MenuScreenTest, CentreShowsTheRunOrTheHighScore) {
    user().highScore = 4321;
    user().todayScore = 77;
    user().todayRooms = 4;
    struct Case {
        bool playing;
        std::string label, points;
        bool runFigures;
    };
    for (const Case& c : std::vector<Case>{{false, "High Score:", "4321", false}, {true, "This Round:", "77", true}}) {
        SCOPED_TRACE(c.label);
        screen().isPlaying = c.playing;
        // Built directly, without the game's menuScreen, so that each case gets a fresh menu;
        // destroy() below has to end it before the next one.
        MenuScreen m(&game());
        EXPECT_EQ(textAt(m.clip, {"menu_center", "points", "label_txt"}), c.label);
        EXPECT_EQ(textAt(m.clip, {"menu_center", "points", "points_txt"}), c.points);
        for (const char* name : {"clock", "time_txt", "room_txt", "room_label", "lines"})
            EXPECT_EQ(visibleAt(m.clip, {"menu_center", name}), c.runFigures) << name;
        if (c.playing) {
            // The label is one more than todayRooms: 4 rooms give "5".
            EXPECT_EQ(textAt(m.clip, {"menu_center", "room_txt"}), "5");
            // In the yard there is no run room: the full 30 seconds.
            if (!screen().currentRoom) {
                EXPECT_EQ(textAt(m.clip, {"menu_center", "time_txt"}), "30");
            }
        }
        m.destroy();
    }
    screen().isPlaying = false;
}

// An activeBadge of -1 means that no badge is running. The completion time is set to now - delay +
// 2000 ms, so completion plus delay lies 2000 ms ahead and the text starts at 00:00:02.
TEST_F(MenuScreenTest, BadgeWaitCountsDownAndEndsInNextRound) {
    user().activeBadge = -1;
    // Two seconds of the wait left.
    user().timeCompletedBadge = platform().clock().nowMs() - bunyard::UserData::timeDelayBetweenBadges + 2000;
    MenuScreen& m = openMenu();
    EXPECT_FALSE(visibleAt(m.clip, {"menu_center", "badgepanel"}));
    EXPECT_EQ(textAt(m.clip, {"menu_center", "nobadgepanel", "delay_txt"}), "00:00:02");
    EXPECT_TRUE(m.wasWaitingForBadge);
    EXPECT_TRUE(stepUntil([&] { return textAt(m.clip, {"menu_center", "nobadgepanel", "delay_txt"}) == "Next Round"; },
                          400));
    EXPECT_FALSE(m.wasWaitingForBadge);
}

// Here the wait ended 1 ms before the menu opens. The text stays empty for 29 frames and is filled
// on the 30th, so a check right after opening would find nothing.
TEST_F(MenuScreenTest, BadgeWaitAlreadyOverShowsNextRoundFromTheThirtiethFrame) {
    user().activeBadge = -1;
    user().timeCompletedBadge = platform().clock().nowMs() - bunyard::UserData::timeDelayBetweenBadges - 1;
    MenuScreen& m = openMenu();
    EXPECT_EQ(textAt(m.clip, {"menu_center", "nobadgepanel", "delay_txt"}), "");
    step(29);
    EXPECT_EQ(textAt(m.clip, {"menu_center", "nobadgepanel", "delay_txt"}), "");
    step(1);
    EXPECT_EQ(textAt(m.clip, {"menu_center", "nobadgepanel", "delay_txt"}), "Next Round");
}

TEST_F(MenuScreenTest, ActiveBadgeShowsItsTally) {
    user().activeBadge = 0;
    MenuScreen& m = openMenu();
    EXPECT_FALSE(visibleAt(m.clip, {"menu_center", "nobadgepanel"}));
    const std::string tally = textAt(m.clip, {"menu_center", "badgepanel", "tally_txt"});
    EXPECT_NE(tally.find('/'), std::string::npos) << tally;
    EXPECT_NE(textAt(m.clip, {"menu_center", "badgepanel", "title_txt"}), "");
    EXPECT_GE(frameAt(m.clip, {"menu_center", "badgepanel", "badgeicon"}), 1);
}

// Whether the click is heard depends on the state after the press: muting adds no click, unmuting
// adds one. The buttons show frame 1 for on and frame 2 for muted.
TEST_F(MenuScreenTest, SoundAndMusicTogglesClickOnlyWhenHeard) {
    MenuScreen& m = openMenu();
    auto& sound = *game().soundManager;
    ASSERT_FALSE(sound.isMute);
    long before = clicks();
    m.clickSoundButton();
    EXPECT_TRUE(sound.isMute);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "sound_btn"}), 2);
    EXPECT_EQ(clicks(), before);
    m.clickSoundButton();
    EXPECT_FALSE(sound.isMute);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "sound_btn"}), 1);
    EXPECT_EQ(clicks(), before + 1);

    m.clickMusicButton();
    EXPECT_TRUE(sound.isMusicMute);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "music_btn"}), 2);
    m.clickMusicButton();
    EXPECT_FALSE(sound.isMusicMute);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "music_btn"}), 1);
}

// With the fixture's own backend the button stands on frame 3, and a press must leave the setting,
// the click count and the number of saves as they were.
TEST_F(MenuScreenTest, NotificationsUnavailableDoNothing) {
    MenuScreen& m = openMenu();
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "notify_btn"}), 3);
    const bool allow = user().allowNotify;
    const long before = clicks();
    const size_t saves = storage().flushes().size();
    m.clickNotifyButton();
    EXPECT_EQ(user().allowNotify, allow);
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(storage().flushes().size(), saves);
}

TEST_F(MenuScreenTest, NotificationToggleSchedulesCancelsAndSaves) {
    auto backend = std::make_unique<NotifyingBackend>(&game());
    // Ownership moves to the API helper in the next statement, so this plain pointer is kept for
    // reading the records. The backend is in place before the menu opens, because the first frame
    // shown depends on it.
    NotifyingBackend* b = backend.get();
    game().apiHelper->androidHelper = std::move(backend);
    user().allowNotify = true;
    MenuScreen& m = openMenu();
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "notify_btn"}), 1);

    const size_t saves = storage().flushes().size();
    m.clickNotifyButton();
    EXPECT_FALSE(user().allowNotify);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "notify_btn"}), 2);
    EXPECT_GE(b->cancels, 1);
    EXPECT_GT(storage().flushes().size(), saves);

    // A gift due later: turning notifications back on schedules its notice.
    user().numberOfGiftsReceived = 1;
    user().lastReceivedGift = platform().clock().nowMs();
    const double seconds = user().getSecondsUntilGifty();
    ASSERT_GT(seconds, 0);
    // Drops earlier records so that the comparison below sees just this press. No frame is stepped
    // after the seconds are read, and exactly one notice with that same delay is expected.
    b->scheduled.clear();
    m.clickNotifyButton();
    EXPECT_TRUE(user().allowNotify);
    EXPECT_EQ(frameAt(m.clip, {"menu_center", "notify_btn"}), 1);
    EXPECT_EQ(b->scheduled, std::vector<double>{seconds});
}

// The address is read from the headless link opener's records, where the latest one comes last.
// Following the link must not close the menu.
TEST_F(MenuScreenTest, LogoOpensTheStorePageAndKeepsTheMenuOpen) {
    MenuScreen& m = openMenu();
    m.clickTarnwickLogo();
    const auto opened = links().records();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().url, MenuScreen::STORE_LINK);
    EXPECT_TRUE(m.isOpen);
    EXPECT_FALSE(visibleAt(m.clip, {"menu_center", "achievements_btn"}));
    EXPECT_FALSE(visibleAt(m.clip, {"menu_center", "leaderboard_btn"}));
}

// A code counts when the complete list of presses since the menu was built equals it. Thus 1
// followed by 3, 1, 4, 2, 2 does nothing although it ends in the code, and a press after a match
// does not undo the switch.
TEST_F(MenuScreenTest, PressCodesSwitchTheModesOnlyAsTheWholePressList) {
    struct Case {
        std::vector<int> presses;
        bool debugging, dev;
    };
    const std::vector<Case> cases = {
        {{3, 1, 4, 2, 2}, true, false},
        {{3, 1, 4, 2, 2, 1}, true, false},  // the sixth press matches nothing
        {{1, 3, 1, 4, 2, 2}, false, false},
        {{2, 4, 4, 1, 3, 3, 1, 2, 2, 4, 1, 1}, true, true},
        {{3, 1, 4, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses));
        // The flags belong to the game and would carry over from the case before; the menu is
        // built after they are cleared.
        game().isDebugging = game().isDev = false;
        MenuScreen m(&game());
        for (int n : c.presses) m.clickDebugButton(n);
        EXPECT_EQ(game().isDebugging, c.debugging);
        EXPECT_EQ(game().isDev, c.dev);
        EXPECT_EQ(visibleAt(m.clip, {"menu_top", "debugpanel"}), c.debugging);
        // A switched mode hides the promotion slots at once (without one they wait for the pass).
        if (c.debugging) {
            EXPECT_FALSE(visibleAt(m.clip, {"menu_top", "applabel"}));
        }
        EXPECT_EQ(visibleAt(m.clip, {"menu_center", "delete_btn"}), c.dev);
        m.destroy();
    }
    game().isDebugging = game().isDev = false;
}

// Both flags are set before opening, since the new menu takes its panels and promotion settings
// from them. Entered from neither mode the developer code turns both on; entered here it clears
// isDev and leaves isDebugging set.
TEST_F(MenuScreenTest, ModesApplyToLaterMenusAndTheDevCodeTurnsOnlyDevOff) {
    game().isDev = true;
    game().isDebugging = true;
    MenuScreen& m = openMenu();
    EXPECT_TRUE(m.useDev);
    EXPECT_FALSE(m.useAppPromos);
    EXPECT_FALSE(m.shouldCheckForPromos);
    EXPECT_TRUE(visibleAt(m.clip, {"menu_top", "debugpanel"}));
    EXPECT_EQ(textAt(m.clip, {"menu_top", "debugpanel", "previous_txt"}), "--");
    EXPECT_EQ(textAt(m.clip, {"menu_top", "debugpanel", "version_txt"}), "1.0.8");
    EXPECT_TRUE(visibleAt(m.clip, {"menu_center", "delete_btn"}));
    EXPECT_TRUE(visibleAt(m.clip, {"menu_center", "shop_btn"}));

    // Dispatching to the spots covers their listeners as well as the code check. The temporary
    // name string lives until the end of the whole statement, so the pointer handed to nodeAt
    // stays valid during the lookup.
    for (int n : MenuScreen::debugDevCode) nodeAt(m.clip, {"menu_center", ("debug" + std::to_string(n)).c_str()})
                                               ->dispatchEvent(platform::events::POINTER_DOWN);
    EXPECT_FALSE(game().isDev);
    EXPECT_TRUE(game().isDebugging);
    EXPECT_FALSE(visibleAt(m.clip, {"menu_center", "delete_btn"}));
    EXPECT_TRUE(visibleAt(m.clip, {"menu_top", "debugpanel"}));
    EXPECT_FALSE(visibleAt(m.clip, {"menu_top", "app1"}));
    game().isDebugging = false;
}

TEST_F(MenuScreenTest, DebugLineShowsDeviceAndProfileFigures) {
    MenuScreen& m = openMenu();
    m.clickDebug();
    ASSERT_TRUE(game().messageClip);
    auto* field = game().messageClip->childAs<platform::TextField>("msg_txt");
    ASSERT_TRUE(field);
    // Built from live values, so the test holds for other stage sizes; the letter tells tablet (T)
    // from phone (P), and "-NA" is fixed text.
    const std::string expected = "Res: " + platform::numToString(stage().stageWidth()) + " x " +
                                 platform::numToString(stage().stageHeight()) + " TS:" +
                                 platform::numToString(screen().touchThreshold) + " R:" +
                                 platform::numToString(user().currentDay) + (game().isTablet() ? " T" : " P") + "-NA";
    EXPECT_EQ(field->text(), expected);
}

// The shop button saves and keeps the menu open. Deleting resets the profile and closes the menu
// at once, then the loading screen leads to a new game screen over several frames, so the end is
// awaited and not counted.
TEST_F(MenuScreenTest, DeveloperButtonsGrantFurnitureAndEraseIntoAFreshYard) {
    game().isDev = true;
    MenuScreen& m = openMenu();
    const size_t saves = storage().flushes().size();
    m.clickShopButton();
    EXPECT_GT(storage().flushes().size(), saves);
    EXPECT_TRUE(m.isOpen);

    user().highScore = 999;
    m.clickDeleteButton();
    EXPECT_FALSE(m.isOpen);
    EXPECT_EQ(user().highScore, 0);
    EXPECT_TRUE(game().loadingScreen);
    EXPECT_TRUE(stepUntil([&] { return !game().menuScreen && !game().loadingScreen && game().gameScreen; }, 600));
    EXPECT_FALSE(game().isPaused);
    game().isDev = game().isDebugging = false;
}

// On a window 1.5 times the design size, the hidden spots are tapped at their middles as a player
// would, in every mode: each tap reaches its spot, so each mode can be left the way it was entered.
class MenuSpotsTest : public MenuScreenTest {
protected:
    // The constructor runs before SetUp, which starts the yard, so the size is set in time. 480 /
    // 320 and 720 / 480 both give the scale 1.5.
    MenuSpotsTest() {
        options.stageWidth = 480;
        options.stageHeight = 720;
    }
    // Bounds are taken in stage pixels, the units press and release use: a node at x 90 and 30
    // wide is tapped at 105. The step between the two lets a frame pass while the pointer is down.
    void tapMiddleOf(const platform::DisplayObject* node) {
        const platform::Rect b = node->getBounds(&stage());
        press(b.x + b.width / 2, b.y + b.height / 2);
        step(1);
        release(b.x + b.width / 2, b.y + b.height / 2);
        step(1);
    }
};

TEST_F(MenuSpotsTest, EverySpotTakesItsTapInEveryMode) {
    struct Case {
        const char* name;
        bool debugging, dev;
        std::vector<int> code;
        bool debuggingAfter, devAfter;
    };
    // The debug code flips debugging, so it serves both to enter and to leave it. The developer
    // code, given while both modes are on, leads back to debugging alone.
    const std::vector<Case> cases = {
        {"plain", false, false, MenuScreen::debugDebugCode, true, false},
        {"debug", true, false, MenuScreen::debugDebugCode, false, false},
        {"developer", true, true, MenuScreen::debugDevCode, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().isDebugging = c.debugging;
        game().isDev = c.dev;
        step(20);
        auto* top = yardHUD()->clip->childAs<platform::DisplayContainer>("hud_top");
        ASSERT_TRUE(tapOn(top->getChildByName("menu_btn")));
        ASSERT_TRUE(game().menuScreen);
        MenuScreen& m = *game().menuScreen;
        // Lets the opening slide finish, as the centre panel moves for 21 frames and its spots
        // move with it.
        step(30);
        for (int n : c.code) tapMiddleOf(nodeAt(m.clip, {"menu_center", ("debug" + std::to_string(n)).c_str()}));
        EXPECT_EQ(m.debugPresses, c.code) << "every tap reached its spot";
        EXPECT_EQ(game().isDebugging, c.debuggingAfter);
        EXPECT_EQ(game().isDev, c.devAfter);
        if (game().isDebugging) {
            // The debug panel itself still takes its press.
            ASSERT_TRUE(tapOn(nodeAt(m.clip, {"menu_top", "debugpanel"})));
            EXPECT_TRUE(game().messageClip);
        }
        // Removes the menu without the closing slide and takes the message bar along, so the next
        // case begins with neither on the stage.
        game().removeMenuScreen();
        step(2);
    }
    game().isDev = game().isDebugging = false;
}
