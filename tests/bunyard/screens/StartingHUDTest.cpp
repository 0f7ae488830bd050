/*
 * Checks the yard HUD and its menu copies against exact frames, positions, texts and sounds read
 * from the live clip tree. The first fixture starts each test in the yard and swaps in a HUD built
 * from a profile the test has just written, so the profile must be set before the HUD is made. The
 * tally tests instead commit a run through the play screen, step the game one frame at a time and
 * record what the HUD shows after each step. The popup tests mostly skip the run: they fill the
 * HUD's reward queue by hand and drive its popups directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "bunyard/data/FurniData.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Clip.h"
#include "platform/Format.h"
#include "platform/TextField.h"

using bunyard::StartingHUD;
using bunyard::UnlockData;

namespace {

// A node of the HUD's clip by its path of child names, or null.
platform::DisplayObject* nodeAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    platform::DisplayObject* node = root.get();
    for (const char* name : path) {
        // A missing name, or a node that holds no children, turns the result null, and the null is
        // carried through the rest of the path. Callers therefore get null for a break at any
        // depth, not just at the last name.
        auto* container = node ? node->asContainer() : nullptr;
        node = container ? container->getChildByName(name) : nullptr;
    }
    return node;
}

std::string textAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    auto* field = dynamic_cast<platform::TextField*>(nodeAt(root, path));
    // The marker keeps a missing field apart from an empty one. The tally tests need that
    // difference, since the box must hold "" when the count ends, and a wrong path would otherwise
    // pass.
    return field ? field->text() : "<none>";
}

platform::Clip* clipAt(const platform::ClipPtr& root, std::initializer_list<const char*> path) {
    // Null means either that the path is broken or that the node there is not a Clip. Tests which
    // use the result more than once assert it first.
    return dynamic_cast<platform::Clip*>(nodeAt(root, path));
}

}  // namespace

// Starts each test in the yard and gives it ways to write the profile and rebuild the HUD. A HUD
// from freshHUD belongs to the play screen, so a reference to it ends with the next freshHUD call,
// or when the HUD removes itself.
class StartingHUDTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }

    // A new yard HUD in the play screen's slot, built from the profile as it stands.
    StartingHUD& freshHUD(bool showTopAtOnce = false) {
        bunyard::GameScreen& s = screen();
        // The old HUD is taken down through the screen's own removal before the slot is filled
        // again, so two yard HUDs never stand side by side on the stage.
        s.removeStartingHUD();
        s.startingHUD = std::make_unique<StartingHUD>(&game(), showTopAtOnce);
        return *s.startingHUD;
    }

    // Gives the profile a total, with the rank that total has.
    void setTotal(double points) {
        // Both fields are written directly, so rank and total agree without a run being committed.
        // A test that wants them to disagree has to write the fields itself.
        user().totalScore = points;
        user().myRank = user().getRankAtPoints(points);
    }

    // Both helpers dereference at once, so they are for HUDs whose two panels are known to exist.
    // A renamed panel would crash here and not show up as a failed check.
    platform::DisplayObject& bottom(StartingHUD& h) { return *nodeAt(h.clip, {"hud_start"}); }
    platform::DisplayObject& top(StartingHUD& h) { return *nodeAt(h.clip, {"hud_top"}); }
};

TEST_F(StartingHUDTest, RankDigitsKeepTheirLayoutAndClamp) {
    StartingHUD& h = freshHUD();
    struct Case {
        double rank;
        // A digit clip shows digit n on frame n + 1, so 472 expects frames 5, 8 and 3, and rank 0
        // expects frame 2 - 1 + 1 = 2 only where the table says so.
        std::vector<int> digits;  // frames of the shown digit clips, left to right
        std::vector<double> xs;
    };
    // The x values depend on how many digits show: one sits at 0, two straddle the centre, three
    // spread around it. 1000 has no fourth clip to go to, so it is drawn as 999, which is frame 10
    // three times.
    const std::vector<Case> cases = {
        {0, {2}, {0}},
        {7, {8}, {0}},
        {10, {2, 1}, {-12.1, 13.55}},
        {100, {2, 1, 1}, {-25.15, 0, 25.2}},
        {472, {5, 8, 3}, {-25.15, 0, 25.2}},
        {1000, {10, 10, 10}, {-25.15, 0, 25.2}},
    };
    for (const Case& c : cases) {
        h.setRank(c.rank);
        EXPECT_EQ(h.displayedRank, c.rank) << "the unclamped value is kept";
        for (int i = 0; i < 3; ++i) {
            platform::Clip* d = clipAt(h.clip, {"hud_start", "rank", "inside", i == 0 ? "rank1" : i == 1 ? "rank2" : "rank3"});
            ASSERT_TRUE(d);
            // Shown digits fill the clips from rank1 onwards, so a two-digit rank hides rank3.
            // Frame and place of a hidden digit are left unchecked, because nobody sees them.
            const bool shown = i < static_cast<int>(c.digits.size());
            EXPECT_EQ(d->visible(), shown) << "rank " << c.rank << " digit " << i;
            if (!shown) continue;
            EXPECT_EQ(d->currentFrame(), c.digits[static_cast<size_t>(i)]) << "rank " << c.rank << " digit " << i;
            EXPECT_DOUBLE_EQ(d->x(), c.xs[static_cast<size_t>(i)]) << "rank " << c.rank << " digit " << i;
        }
    }
}

TEST_F(StartingHUDTest, TheMapPagesFourRanksAtATimeAndShowsEachRanksReward) {
    struct Case {
        double rank;
        double firstRank;
    };
    // Indexed by rank, each entry is the lowest total that has this rank; index 0 is filler. Rank
    // 5 reads 2100, and the assertion after setTotal catches a table that no longer matches the
    // game's own thresholds.
    const double thresholds[] = {0, 0, 300, 750, 1350, 2100, 3000, 4050, 5250, 6600};
    for (const Case& c : std::vector<Case>{{1, 1}, {4, 1}, {5, 5}, {8, 5}, {9, 9}}) {
        setTotal(thresholds[static_cast<int>(c.rank)]);
        ASSERT_EQ(user().myRank, c.rank);
        StartingHUD& h = freshHUD();
        // The page starts at the last of 1, 5, 9 and so on that is not above the rank: 4 still
        // gives 1, while 5 and 8 both give 5.
        EXPECT_EQ(h.mapStartingRank, c.firstRank) << "rank " << c.rank;
        // Both ends of the range count, so first to first + 5 is six ranks for six icons. Pages
        // advance by four, so the last two icons of one page come back as the first two of the
        // next.
        const std::vector<UnlockData> page = game().gameData->getUnlocksAtRank(c.firstRank, c.firstRank + 5);
        ASSERT_EQ(page.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const std::string type = page[static_cast<size_t>(i)].type;
            const int expected = type == UnlockData::UNLOCK_COINS      ? 1
                                 : type == UnlockData::UNLOCK_LOCATION ? 2
                                 : type == UnlockData::UNLOCK_SKIN     ? 3
                                 : type == UnlockData::UNLOCK_FURNITURE ? 5
                                 : type == UnlockData::UNLOCK_START    ? 6
                                                                       : 7;
            // The string built for the icon's name lives until this whole statement ends, which
            // covers the lookup. Keeping the path in a variable for later would leave a dangling
            // pointer.
            platform::Clip* icon = clipAt(h.clip, {"hud_start", "iconstrip", ("icon" + std::to_string(i + 1)).c_str()});
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->currentFrame(), expected) << "rank " << c.rank << " icon " << i + 1 << " (" << type << ")";
        }
    }
    // The first page as the reward table gives it: start, scout, location, coins, furniture, coins.
    setTotal(0);
    StartingHUD& first = freshHUD();
    std::vector<int> frames;
    for (int i = 1; i <= 6; ++i)
        frames.push_back(clipAt(first.clip, {"hud_start", "iconstrip", ("icon" + std::to_string(i)).c_str()})->currentFrame());
    EXPECT_EQ(frames, (std::vector<int>{6, 3, 2, 1, 5, 1}));
}

TEST_F(StartingHUDTest, TheFlagMovesIconToIconAndTheBarFillsIconsAtDoubleSpeed) {
    setTotal(0);
    StartingHUD& h = freshHUD();
    ASSERT_EQ(h.mapStartingRank, 1);
    struct BarCase {
        double points;
        double x;
    };
    // Between two ranks the x moves in proportion to the points: 150 is halfway from 0 to 300, so
    // 119 is halfway from 94 to 144. Beyond the sixth icon at 348 the next rank is worth 12 more
    // units, with 3525 halfway at 354, and higher totals stay at 360.
    for (const BarCase& c : std::vector<BarCase>{{0, 94}, {150, 119}, {300, 144}, {1000, 216.25}, {3000, 348},
                                                  {3525, 354}, {4050, 360}, {1e6, 360}}) {
        EXPECT_DOUBLE_EQ(h.calculateRankBarX(c.points), c.x) << c.points << " points";
    }

    platform::DisplayObject* bar = nodeAt(h.clip, {"hud_start", "rankbar"});
    platform::DisplayObject* flag = nodeAt(h.clip, {"hud_start", "flag"});
    ASSERT_TRUE(bar && flag);
    struct FillCase {
        double x;
        double width;
    };
    // On a centre: centre + 11; inside 11 units: filled ahead; 11 or more away: the x itself; ties
    // go to the first icon.
    for (const FillCase& c : std::vector<FillCase>{{94, 105}, {144, 155}, {140, 147}, {150, 155}, {119, 119},
                                                    {83, 83}, {105, 105}, {360, 360}, {60, 60}}) {
        // Take 140, which is 4 short of the icon at 144. The bar starts to run ahead at 133 and
        // gains 2 per unit, so 7 units on it is at 133 + 14 = 147. At the centre it reaches 155
        // and waits there, which is why 150 gives 155 too.
        h.updateBarAndFlag(c.x);
        EXPECT_DOUBLE_EQ(flag->x(), c.x);
        EXPECT_NEAR(bar->width(), c.width, 1e-9) << "bar at " << c.x;
    }

    // A profile whose rank runs ahead of its points (a repaired save) keeps the flag on the map.
    user().totalScore = 0;
    // Written without setTotal, which would bring rank and points back into line. The page follows
    // the rank and starts at 9, while 0 points lie far below that page, so the x has to be held at
    // the first icon's 94.
    user().myRank = 9;
    StartingHUD& ahead = freshHUD();
    EXPECT_EQ(ahead.mapStartingRank, 9);
    EXPECT_DOUBLE_EQ(ahead.calculateRankBarX(0), 94);
}

TEST_F(StartingHUDTest, StarMeterPlaysOnlyNewStarsAndInstantShowsThemSilently) {
    setTotal(0);
    const double worn = user().whichSkin;
    // Points and stars are stored per scout, indexed by the worn one. Two stored stars leave the
    // third as the one star that can still be new, and the calls are cleared before the HUD is
    // built so that a sound from its constructor would be counted.
    user().skinPoints[static_cast<size_t>(worn)] = 1500;
    user().skinStars[static_cast<size_t>(worn)] = 2;
    sound().clearCalls();
    StartingHUD& h = freshHUD();
    auto frames = [&] {
        std::vector<int> f;
        for (const char* n : {"skin_star1", "skin_star2", "skin_star3"}) f.push_back(clipAt(h.clip, {"hud_start", n})->currentFrame());
        return f;
    };
    auto skinstars = [&] {
        int n = 0;
        for (const std::string& s : soundsPlayed()) n += s == "skinstar.wav";
        return n;
    };
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 1})) << "built with the stored stars, at once";
    EXPECT_EQ(skinstars(), 0);
    EXPECT_NEAR(nodeAt(h.clip, {"hud_start", "skinbar"})->scaleX(), 0.666, 1e-9);

    // Counted points: stars from the percentage; only the third, not yet shown, plays.
    h.updateSkinMeter(5000);
    EXPECT_EQ(skinstars(), 1);
    EXPECT_TRUE(clipAt(h.clip, {"hud_start", "skin_star3"})->isPlaying());
    h.updateSkinMeter(5000);
    EXPECT_EQ(skinstars(), 1) << "a star already shown is left alone";
    EXPECT_NEAR(nodeAt(h.clip, {"hud_start", "skinbar"})->scaleX(), 1, 1e-9);

    // Fewer points empty the stars above them.
    h.updateSkinMeter(400);
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1}));
    // A negative count with the instant flag falls back on what the profile stores. The two stars
    // return, as they stood when the HUD was built, and the sound count stays at 1.
    h.updateSkinMeter(-1, true);
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(skinstars(), 1);

    // The title is the worn scout's, in capitals.
    const std::string title = game().skinData->getSliderTitle(worn).value_or("");
    std::string upper = title;
    // The cast to unsigned char comes first because toupper is undefined for negative values,
    // which a plain char can hold for letters outside ASCII.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(textAt(h.clip, {"hud_start", "skin_txt"}), upper);
    ASSERT_TRUE(h.skinClip);
    EXPECT_DOUBLE_EQ(h.skinClip->scaleX(), 0.64);
    EXPECT_EQ(h.skinClip->x(), 111);
}

TEST_F(StartingHUDTest, FiguresShowTheProfileAsPlainNumbers) {
    // 1000 points lie between rank 3 at 750 and rank 4 at 1350, hence the displayed rank 3 and the
    // 350 points remaining.
    setTotal(1000);
    user().totalCoins = 12;
    user().todayCoins = 5;
    StartingHUD& h = freshHUD();
    h.setDefault();
    EXPECT_EQ(textAt(h.clip, {"hud_start", "points_txt"}), "1000");
    EXPECT_EQ(textAt(h.clip, {"hud_start", "remaining_txt"}), "350");
    EXPECT_EQ(textAt(h.clip, {"hud_start", "coins_txt"}), "17") << "the balance with the run's coins";
    EXPECT_EQ(h.displayedRank, 3);
}

TEST_F(StartingHUDTest, PanelsSlideInAndTheHudRemovesItselfOnlyWithoutAYard) {
    StartingHUD& h = freshHUD();
    const double bottomRest = game().OFFSCREEN_BOTTOM - game().screenPaddingBottom;
    EXPECT_EQ(bottom(h).y(), bottomRest + 80);
    EXPECT_EQ(bottom(h).x(), game().OFFSCREEN_LEFT);
    EXPECT_EQ(top(h).x(), game().OFFSCREEN_LEFT - 63);
    EXPECT_EQ(top(h).y(), game().OFFSCREEN_TOP + game().screenPaddingTop);
    int frames = 0;
    // The limit of 100 turns a panel that never arrives into a wrong frame count instead of an
    // endless loop. A quarter of the remaining way per frame gives 80, 60, 45 and about 0.8 after
    // 16 frames, so the exact comparison below also requires a final snap onto the rest position.
    while (!h.isReadyForTally && frames < 100) {
        step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 17) << "the bottom panel rises 80 units by quarters";
    EXPECT_EQ(bottom(h).y(), bottomRest);
    step(10);
    EXPECT_EQ(top(h).x(), game().OFFSCREEN_LEFT);

    // Hidden while a yard stands: it stays.
    h.hideHUD();
    step(40);
    EXPECT_EQ(bottom(h).y(), bottomRest + 80);
    EXPECT_EQ(top(h).x(), game().OFFSCREEN_LEFT - 63);
    ASSERT_EQ(screen().startingHUD.get(), &h) << "never removed while a yard exists";

    // Without a yard it removes itself on its next frame.
    screen().removeStartingScreen();
    // The HUD is already hidden and the yard is now gone, so this one frame destroys it. The
    // reference h is dead from here on and must not be used again.
    step(1);
    EXPECT_FALSE(screen().startingHUD);

    // The top panel in place at once.
    StartingHUD& atOnce = freshHUD(true);
    EXPECT_EQ(top(atOnce).x(), game().OFFSCREEN_LEFT);
}

TEST_F(StartingHUDTest, MenuCopiesRestHigherAndShowOnlyTheirBottomPanel) {
    setTotal(300);
    auto holder = std::make_shared<platform::DisplayContainer>();
    game().gameOverlay->addChild(holder);
    const double yardRest = game().OFFSCREEN_BOTTOM - game().screenPaddingBottom;
    struct Case {
        bool fromYard;
        double hiddenY;
    };
    for (const Case& c : std::vector<Case>{{true, yardRest}, {false, yardRest + 80}}) {
        // This copy lives on the test's stack and not in the screen's slot, so game frames do not
        // reach it and the test calls updateHUD itself. Opened from the yard it starts at the yard
        // HUD's rest height and rises 36; otherwise it starts 80 lower, out of view.
        StartingHUD menu(&game(), false, true, holder.get(), c.fromYard);
        menu.setDefault();
        EXPECT_EQ(menu.clip->parent(), holder.get());
        EXPECT_EQ(nodeAt(menu.clip, {"hud_start"})->y(), c.hiddenY);
        EXPECT_EQ(menu.targetY, yardRest - 36);
        EXPECT_FALSE(nodeAt(menu.clip, {"hud_top"})->visible());
        EXPECT_FALSE(nodeAt(menu.clip, {"popupholder"})->visible());
        EXPECT_FALSE(nodeAt(menu.clip, {"hud_start", "thisround"})->visible());
        EXPECT_TRUE(nodeAt(menu.clip, {"hud_start", "versiontext"})->visible());
        EXPECT_EQ(textAt(menu.clip, {"hud_start", "versiontext", "version_txt"}), "Version 1.0.8");
        EXPECT_EQ(textAt(menu.clip, {"hud_start", "inmenu", "skins_txt"}),
                  std::to_string(static_cast<int>(user().getTotalSkinsOwned())) + "/80");
        EXPECT_TRUE(nodeAt(menu.clip, {"hud_start", "footer"})->visible());
        EXPECT_EQ(menu.displayedRank, 2);
        for (int i = 0; i < 60; ++i) menu.updateHUD();
        EXPECT_EQ(nodeAt(menu.clip, {"hud_start"})->y(), yardRest - 36);
        // Hiding: faster when opened from the yard; never removes itself.
        menu.hideHUD();
        // The speed works as a divisor of the remaining way, so 3 is the faster of the two. The
        // yard copy also has the shorter way back.
        EXPECT_EQ(menu.tweenSpeed, c.fromYard ? 3 : 4);
        for (int i = 0; i < 60; ++i) menu.updateHUD();
        EXPECT_EQ(nodeAt(menu.clip, {"hud_start"})->y(), c.hiddenY);
        // Called while the holder is still alive and before the next case puts its own copy into
        // it, so that the second case does not share the holder with the first one's clip.
        menu.destroy();
    }
    EXPECT_TRUE(screen().startingHUD) << "the menu copies leave the yard's own HUD alone";

    // The yard's own HUD hides its menu-only lines.
    StartingHUD& h = freshHUD();
    EXPECT_FALSE(nodeAt(h.clip, {"hud_start", "versiontext"})->visible());
    EXPECT_FALSE(nodeAt(h.clip, {"hud_start", "inmenu"})->visible());
    EXPECT_FALSE(nodeAt(h.clip, {"hud_start", "footer"})->visible());
}

TEST_F(StartingHUDTest, MenuButtonOpensTheMenuUnlessAnAdvertRunsAndLogsUnknownTypes) {
    StartingHUD& h = freshHUD();
    platform::Clip* button = clipAt(h.clip, {"hud_top", "menu_btn"});
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentFrame(), 2);
    h.setMenuType("cancel");
    EXPECT_EQ(button->currentFrame(), 3);
    // An unknown type is logged and otherwise ignored: both the button's frame and the stored type
    // stay at "cancel". Starting from "cancel" and not the default shows that nothing falls back
    // to "settings".
    h.setMenuType("bogus");
    EXPECT_EQ(button->currentFrame(), 3);
    EXPECT_EQ(h.menuType, "cancel");
    EXPECT_TRUE(loggedPart("Unknown menu type: bogus"));
    h.setMenuType("settings");

    // With an advert running the click must do nothing at all, so the test looks for silence as
    // well as for a missing menu. The calls are cleared first because building the HUD may have
    // made some.
    screen().isWatchingAd = true;
    sound().clearCalls();
    h.clickMenu();
    EXPECT_FALSE(game().menuScreen);
    EXPECT_TRUE(soundsPlayed().empty());

    screen().isWatchingAd = false;
    h.clickMenu();
    EXPECT_TRUE(game().menuScreen);
    EXPECT_TRUE(game().isPaused);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"slider_hitwall.wav"}));
}

// ---- The tally, frame by frame -----------------------------------------------------------------

namespace {

// What the HUD shows after one step, together with the sound calls made during that step alone.
// Texts are kept as drawn, so an emptied box is "" and not 0.
struct TallyFrame {
    std::string phase;
    std::string box;
    std::string points;
    std::string remaining;
    double rank = 0;
    int badgeFrame = 0;
    std::vector<platform::SoundCall> sounds;
};

// Turns the HUD's flags into one name, with the first match winning. The end of the tally is
// tested before the rest, so a phase flag left standing cannot hide it. "waiting" stands for a
// running tally with none of the phase flags set.
std::string phaseOf(const StartingHUD& h) {
    if (!h.isShowingTally) return "done";
    if (h.isTallyMovingIn) return "in";
    if (h.isTallyMovingOut) return "out";
    if (h.isStartingTallyCountdown) return "pause";
    if (h.isTallyCountdown) return "count";
    if (h.isFinishingTallyCountdown) return "hold";
    if (h.isAnimatingRank) return "levelup";
    if (h.isShowingUnlockPanel) return "popup";
    if (h.isHidingUnlockPanel) return "popdown";
    return "waiting";
}

}  // namespace

// Adds running and recording a whole tally to the HUD fixture. Deriving from it reuses its SetUp
// and helpers but does not run its tests a second time.
class TallyTest : public StartingHUDTest {
protected:
    // Commits a run of `today` points onto a profile of `total` points as the death flow does, with
    // no yard HUD left from before and the sounds heard so far forgotten; gives the new yard HUD.
    StartingHUD& commitRun(double total, double today) {
        // The order matters: the old total and rank must be in place before the run is committed
        // on top of them. Sounds are cleared just before the return to the yard, so those made by
        // the commit itself stay in the record.
        setTotal(total);
        user().todayScore = today;
        screen().removeStartingHUD();
        step(1);
        sound().clearCalls();
        screen().returnToStartingScreen(0, 0);
        return *screen().startingHUD;
    }

    // Commits the run as commitRun does and records every frame until the tally has ended.
    std::vector<TallyFrame> runTally(double total, double today, int maxFrames = 400) {
        hud = &commitRun(total, today);
        startCalls = sound().calls();
        std::vector<TallyFrame> out;
        // Starts behind the sounds made while the run was committed, so the first frame does not
        // claim them. They are found in startCalls instead.
        size_t seen = sound().calls().size();
        // With popups left untapped the tally cannot end, and the frame limit is what stops the
        // loop. The last recorded phase is then "popup" and not "done".
        for (int i = 0; i < maxFrames && hud->isShowingTally; ++i) {
            // A popup that has risen into place is tapped.
            if (pressPopups && hud->isShowingUnlockPanel && popupY() == hud->popupTargetY) {
                hud->clickPopupButton();
                // Read after the tap, so it relies on the tap leaving the current reward in place.
                // The next one is taken up when the popup has fallen.
                popupsPressed.push_back(hud->currentUnlock);
            }
            step(1);
            TallyFrame f;
            f.phase = phaseOf(*hud);
            f.box = textAt(hud->clip, {"hud_start", "thisround", "num_txt"});
            f.points = textAt(hud->clip, {"hud_start", "points_txt"});
            f.remaining = textAt(hud->clip, {"hud_start", "remaining_txt"});
            f.rank = hud->displayedRank;
            if (platform::Clip* badge = clipAt(hud->clip, {"hud_start", "rank"})) f.badgeFrame = badge->currentFrame();
            const auto& calls = sound().calls();
            // Copies just the calls added since the previous frame. The log must only grow while
            // this runs; clearing it midway would leave the start position beyond its end.
            f.sounds.assign(calls.begin() + static_cast<long>(seen), calls.end());
            seen = calls.size();
            out.push_back(f);
        }
        return out;
    }

    // The 1-based frame on which the phase was first seen, 0 if never.
    static int firstFrame(const std::vector<TallyFrame>& frames, const std::string& phase) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].phase == phase) return static_cast<int>(i) + 1;
        return 0;
    }
    static int countPhase(const std::vector<TallyFrame>& frames, const std::string& phase) {
        int n = 0;
        for (const TallyFrame& f : frames) n += f.phase == phase;
        return n;
    }
    static std::vector<std::string> played(const TallyFrame& f) {
        std::vector<std::string> names;
        // Stops are left out here, so tests that care about the order of a stop and a play read
        // the frame's raw calls instead.
        for (const platform::SoundCall& c : f.sounds)
            if (c.kind == platform::SoundCall::Kind::Play) names.push_back(c.name);
        return names;
    }

    double popupY() { return nodeAt(hud->clip, {"popupholder", "popup"})->y(); }

    // Set by runTally and not by commitRun, whose callers use the reference it returns. popupY
    // needs it and is of no use before a first runTally.
    StartingHUD* hud = nullptr;
    std::vector<platform::SoundCall> startCalls;
    bool pressPopups = true;
    std::vector<UnlockData> popupsPressed;
};

TEST_F(TallyTest, CountsAsTheTimelineSaysForEachRunSize) {
    struct Case {
        double total, today;
        int countFrames;
        int wholeStep;  // what the box loses per frame
    };
    // The count takes one frame per point up to 60 frames: 45 points take 45 frames with a step of
    // 1, while 130 take 60 with a step of about 2.17, of which the box loses the whole 2.
    for (const Case& c : std::vector<Case>{{0, 1, 1, 1}, {0, 45, 45, 1}, {0, 130, 60, 2}, {0, 600, 60, 10}, {4050, 59, 59, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.today)) + " points");
        const double before = c.total;
        const std::vector<TallyFrame> frames = runTally(c.total, c.today);
        ASSERT_FALSE(frames.empty());
        ASSERT_EQ(frames.back().phase, "done");

        // The panel rises for 17 frames, the box enters on the 17th for 21 frames, a 12-frame pause,
        // the count, a 10-frame hold and a 10-frame exit.
        // (A phase is read after each frame: the box is "in" while the panel rises, too.)
        EXPECT_EQ(countPhase(frames, "in"), 16 + 20) << "the 21st box step, on frame 37, starts the pause";
        EXPECT_EQ(firstFrame(frames, "pause"), 37);
        EXPECT_EQ(firstFrame(frames, "count"), 49);
        EXPECT_EQ(countPhase(frames, "count"), c.countFrames);
        EXPECT_EQ(countPhase(frames, "hold"), 10);
        EXPECT_EQ(countPhase(frames, "out"), 10);
        const bool gained = user().myRank > user().getRankAtPoints(before);
        if (!gained) {
            // Frames 1 to 36 are the entry, 37 to 48 the pause, then come the count, 10 of hold,
            // 10 of exit and the frame that reports the end: 48 + 10 + 10 + 1 = 69 plus the count.
            // The 600-point case crosses 300 into rank 2 and goes on to a level-up, so its length
            // is not checked.
            EXPECT_EQ(static_cast<int>(frames.size()), 69 + c.countFrames);
        }

        // Each count frame takes the whole part of the step off the box and adds the step to the total.
        const int start = firstFrame(frames, "count");
        double counted = before;
        for (int k = 1; k < c.countFrames; ++k) {
            // The first "count" frame is the one on which the pause ended, with nothing counted
            // yet, so k frames later exactly k steps are done. The final step is checked apart
            // because it empties the box.
            const TallyFrame& f = frames[static_cast<size_t>(start - 1 + k)];
            EXPECT_EQ(f.box, std::to_string(static_cast<int>(c.today) - k * c.wholeStep)) << "count frame " << k;
            // Adds the step again and again, as the count does, and does not multiply. Rounding
            // errors then build up the same way, which matters because the sum is floored and
            // could otherwise land one point off.
            counted += c.today / c.countFrames;
            EXPECT_EQ(f.points, platform::numToString(std::floor(counted))) << "count frame " << k;
            EXPECT_NEAR(std::floor(counted), before + c.today * k / c.countFrames, 1);
        }
        // The frame right after the last "count" one. For 130 points the box still read 130 - 59 x
        // 2 = 12 a frame earlier, so the end has to set box and total outright and cannot leave
        // them to the steps.
        const TallyFrame& last = frames[static_cast<size_t>(start - 1 + c.countFrames)];
        EXPECT_EQ(last.box, "") << "the box is emptied at the end";
        EXPECT_EQ(last.points, std::to_string(static_cast<int>(before + c.today))) << "lands on the committed total";
        EXPECT_EQ(last.remaining, platform::numToString(user().getPointsUntilNextRank()));

        // Sounds: the count loop starts once as the count begins and stops right before "star1.wav".
        int loops = 0, stops = 0;
        platform::ChannelId loopChannel = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            for (const platform::SoundCall& call : frames[i].sounds) {
                if (call.kind == platform::SoundCall::Kind::Play && call.name == "earnpoints.wav") {
                    ++loops;
                    loopChannel = call.channel;
                    EXPECT_EQ(static_cast<int>(i) + 1, start) << "starts as the pause ends";
                    // The count may last up to 60 frames, so the loop has to be long enough never
                    // to run out by itself; it ends through the explicit stop.
                    EXPECT_GT(call.loops, 1000);
                }
                if (call.kind == platform::SoundCall::Kind::Stop && call.channel == loopChannel) ++stops;
            }
        }
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(stops, 1);
        std::vector<std::string> lastSounds = played(last);
        EXPECT_EQ(lastSounds, (std::vector<std::string>{"star1.wav"}));
        bool stoppedFirst = false;
        for (const platform::SoundCall& call : last.sounds) {
            // The calls are walked in the order they were made, so a play met before the loop's
            // stop fails. Counting stops and plays alone would not show which came first.
            if (call.kind == platform::SoundCall::Kind::Stop && call.channel == loopChannel) stoppedFirst = true;
            if (call.kind == platform::SoundCall::Kind::Play) {
                EXPECT_TRUE(stoppedFirst);
            }
        }
        EXPECT_EQ(hud->pointSound, 0u);
    }
}

TEST_F(TallyTest, ARunOverSeveralRanksShowsTheRanksBetweenAndLevelsUpAtTheBadgesFrame17) {
    // 750 points is rank 3; 2250 more reach 3000, rank 6, passing rank 4 at 1350 and 5 at 2100.
    const std::vector<TallyFrame> frames = runTally(750, 2250);
    ASSERT_EQ(frames.back().phase, "done");
    EXPECT_EQ(user().myRank, 6);
    EXPECT_EQ(user().totalScore, 3000);

    const int start = firstFrame(frames, "count");
    std::vector<double> ranksShown;
    for (int k = 0; k < 60; ++k) {
        const TallyFrame& f = frames[static_cast<size_t>(start - 1 + k)];
        // Keeps a rank only when it differs from the one before, which reduces 60 frames to the
        // sequence of ranks shown. A rank that flickered back would appear twice and fail.
        if (ranksShown.empty() || ranksShown.back() != f.rank) ranksShown.push_back(f.rank);
    }
    EXPECT_EQ(ranksShown, (std::vector<double>{3, 4, 5})) << "the final rank waits for the level-up";
    // Rank 4 comes after 16 count frames (750 + 16 x 37.5 = 1350), with the badge's rank-change play.
    const TallyFrame& at4 = frames[static_cast<size_t>(start - 1 + 16)];
    EXPECT_EQ(at4.rank, 4);
    EXPECT_EQ(frames[static_cast<size_t>(start - 1 + 15)].rank, 3);

    platform::Clip* badge = clipAt(hud->clip, {"hud_start", "rank"});
    ASSERT_TRUE(badge);
    const int labelFrame = badge->frameOfLabel("levelup");
    const int lastFrame = badge->totalFrames();
    ASSERT_GT(labelFrame, 0);
    // The new rank is set on badge frame 17, so the level-up must start before it; otherwise the
    // playhead would never pass that frame and the arithmetic below would point backwards.
    ASSERT_LT(labelFrame, 17);
    EXPECT_EQ(at4.badgeFrame, badge->frameOfLabel("updatelevel"));

    // The box leaves on frame 69 + 60; the level-up starts there with its sound.
    const int boxGone = 69 + 60;
    ASSERT_EQ(frames[static_cast<size_t>(boxGone - 1)].phase, "levelup");
    EXPECT_EQ(played(frames[static_cast<size_t>(boxGone - 1)]), (std::vector<std::string>{"levelup.wav"}));
    EXPECT_EQ(frames[static_cast<size_t>(boxGone - 1)].badgeFrame, labelFrame);
    // The new rank goes in on the frame the badge shows frame 17.
    const int at17 = boxGone + (17 - labelFrame);
    EXPECT_EQ(frames[static_cast<size_t>(at17 - 1)].badgeFrame, 17);
    EXPECT_EQ(frames[static_cast<size_t>(at17 - 2)].rank, 5);
    EXPECT_EQ(frames[static_cast<size_t>(at17 - 1)].rank, 6);
    // At the badge's last frame: the music-change sting and the first popup; each reward of ranks 4
    // to 6 (committed already) is shown and tapped in rank order, and the last one's fall ends the
    // tally by sending the slider back in.
    const int atLast = boxGone + (lastFrame - labelFrame);
    const TallyFrame& sting = frames[static_cast<size_t>(atLast - 1)];
    EXPECT_EQ(sting.badgeFrame, lastFrame);
    EXPECT_EQ(sting.phase, "popup");
    EXPECT_EQ(played(sting), (std::vector<std::string>{"grillrangers_musicchange.wav"}));
    std::vector<UnlockData> expected;
    // Ranks without a reward get no popup, so they are dropped from the expected list before sizes
    // are compared. The size is asserted first because the loop indexes both lists.
    for (const UnlockData& r : game().gameData->getUnlocksAtRank(4, 6))
        if (r.type != UnlockData::UNLOCK_NOTHING) expected.push_back(r);
    ASSERT_EQ(popupsPressed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popupsPressed[i].rank, expected[i].rank);
        EXPECT_EQ(popupsPressed[i].type, expected[i].type);
    }
    EXPECT_EQ(frames.back().phase, "done");
    EXPECT_EQ(played(frames.back()), (std::vector<std::string>{"slider_slide.wav"}));
    EXPECT_TRUE(slider().isMoving);
}

TEST_F(TallyTest, OneRankGainedShowsNoRankBetweenAndNoGainEndsWhenTheBoxHasLeft) {
    // 200 + 150 crosses into rank 2 only.
    std::vector<TallyFrame> frames = runTally(200, 150);
    ASSERT_EQ(frames.back().phase, "done");
    for (const TallyFrame& f : frames)
        if (f.phase == "count") {
            // 350 points are past the 300 for rank 2, but that is the final rank, and the final
            // rank is left to the level-up. Throughout the count the badge must stay at 1.
            EXPECT_EQ(f.rank, 1);
        }
    EXPECT_GT(firstFrame(frames, "levelup"), 0);
    EXPECT_EQ(hud->displayedRank, 2);

    // 10 + 20 stays in rank 1: the tally ends on the frame the box has left, with no level-up.
    frames = runTally(10, 20);
    EXPECT_EQ(firstFrame(frames, "levelup"), 0);
    EXPECT_EQ(static_cast<int>(frames.size()), 69 + 20);
    for (const TallyFrame& f : frames) {
        for (const std::string& s : played(f)) EXPECT_NE(s, "levelup.wav");
    }
}

TEST_F(TallyTest, ARunWithoutPointsCommitsAndEndsAtOnceSilently) {
    const double day = user().currentDay;
    StartingHUD& h = commitRun(100, 0);
    EXPECT_FALSE(h.isShowingTally) << "ended inside startProgress";
    EXPECT_FALSE(h.isReadyForTally) << "before the panel has risen";
    EXPECT_EQ(user().currentDay, day + 1) << "the run was committed all the same";
    EXPECT_TRUE(slider().isMoving) << "the slider starts back into the yard at once";
    EXPECT_TRUE(slider().isResetting);
    EXPECT_EQ(slider().dirx, -1);
    const double boxX = nodeAt(h.clip, {"hud_start", "thisround"})->x();
    // Longer than the 17 frames the panel takes to rise. That is when a tally would bring its box
    // in, so a box that has not moved by now was never started.
    step(30);
    EXPECT_EQ(nodeAt(h.clip, {"hud_start", "thisround"})->x(), boxX) << "no box movement";
    for (const std::string& s : soundsPlayed()) {
        EXPECT_NE(s, "earnpoints.wav");
        EXPECT_NE(s, "star1.wav");
    }
}

TEST_F(TallyTest, TheCountGoesOnSilentlyAfterTheAppWasInTheBackground) {
    StartingHUD& h = commitRun(0, 45);
    // Stops in the middle of a 45-frame count, while the loop is sounding. Leaving the app before
    // or after the count would not test the loop at all.
    ASSERT_TRUE(stepUntil([&h] { return h.isTallyCountdown && h.tallyDelayTimer == 10; }, 200));
    // Copied now because deactivation sets pointSound to 0, and the old channel is still needed to
    // show that it was really stopped.
    const platform::ChannelId loop = h.pointSound;
    ASSERT_NE(loop, 0u);
    game().handleAppDeactivate();
    EXPECT_EQ(h.pointSound, 0u);
    EXPECT_FALSE(sound().isChannelPlaying(loop));
    game().handleAppActivate();
    step(1);
    ASSERT_TRUE(stepUntil([&h] { return !h.isShowingTally; }, 200));
    int loops = 0;
    for (const std::string& s : soundsPlayed()) loops += s == "earnpoints.wav";
    EXPECT_EQ(loops, 1) << "no second copy of the loop after the return";
    EXPECT_EQ(user().totalScore, 45);
    EXPECT_EQ(textAt(h.clip, {"hud_start", "points_txt"}), "45");
}

TEST_F(TallyTest, AStatuePaidForByTheRanksCoinsOpensAtTheEndWithTheWayUpClear) {
    // 20 coins and rank 3; a run into rank 4, whose reward is 20 coins, makes 40: enough for the
    // statue, but only once committed; the yard was built before the commit.
    user().totalCoins = 20;
    // The test depends on this reward: without coins at rank 4 the balance would stay at 20 and
    // the statue would stay closed for an unrelated reason.
    ASSERT_EQ(game().gameData->getUnlocksAtRank(4)[0].type, UnlockData::UNLOCK_COINS);
    const std::vector<TallyFrame> frames = runTally(1300, 100);
    EXPECT_EQ(user().myRank, 4);
    EXPECT_EQ(user().totalCoins, 40);
    bunyard::StartingScreen* y = screen().startingScreen.get();
    ASSERT_TRUE(y);
    ASSERT_EQ(frames.back().phase, "done");
    EXPECT_FALSE(y->shouldBlockStatue) << "opened at the end of the tally";
    EXPECT_EQ(y->leftEye->currentFrame(), 2);
    EXPECT_GE(y->backFence->currentFrame(), 3) << "built closed, opening now";
    // The end of the tally has just sent the slider back in, and that slide has to finish before a
    // new one upwards can be tried.
    stepUntil([this] { return !slider().isMoving; }, 60);
    EXPECT_TRUE(slider().startSliding(0, -1)) << "(5,6) was cleared";
}

// ---- Reward popups ----------------------------------------------------------------------------

TEST_F(StartingHUDTest, EachRewardTypeShowsItsPictureAndTitle) {
    bunyard::SkinData& skins = *game().skinData;
    const std::string sku = game().furniData->getRandomFurniSKU();
    // The furniture case builds its picture name and title from this SKU, so an empty one has to
    // end the test before the table is made.
    ASSERT_FALSE(sku.empty());
    struct Case {
        UnlockData reward;
        std::string picture;  // "" for none
        std::string title;
        std::string menu;
        double x, y;
    };
    const std::vector<Case> cases = {
        {UnlockData(4, UnlockData::UNLOCK_COINS, 20), "unlock_image_coins", "20 Coins", "settings", 140, -180},
        {UnlockData(2, UnlockData::UNLOCK_SKIN, 1), *skins.getSliderFilename(1), *skins.getSliderTitle(1), "cancel", 140, -120},
        {UnlockData(2, UnlockData::UNLOCK_SKIN, 9999), "", "[SKIN #9999]", "settings", 0, 0},
        {UnlockData(3, UnlockData::UNLOCK_LOCATION, 6), "unlock_image_location", game().dataManager->getTilesetTitle(6), "settings", 140, -180},
        {UnlockData(5, UnlockData::UNLOCK_FURNITURE, 1, sku), "furni_" + sku, game().furniData->getFurniTitle(sku), "settings", 0, 0},
        {UnlockData(5, "mystery", 1), "", "Unknown Unlock....", "settings", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.type + " " + platform::numToString(c.reward.value));
        // A location popup writes the current tileset, so it is put back for each case; otherwise
        // the 6 would carry over into the cases that follow and expect 0.
        user().currentTileset = 0;
        StartingHUD& h = freshHUD();
        h.setMenuType("settings");
        h.unlockItems = {c.reward};
        h.showNextUnlock();
        EXPECT_TRUE(h.isShowingUnlockPanel);
        EXPECT_TRUE(h.unlockItems.empty());
        EXPECT_EQ(textAt(h.clip, {"popupholder", "popup", "title_txt"}), c.title);
        EXPECT_EQ(h.menuType, c.menu);
        EXPECT_EQ(h.popupThumb ? h.popupThumb->symbolName() : "", c.picture);
        if (h.popupThumb && c.x != 0) {
            EXPECT_EQ(h.popupThumb->x(), c.x);
            EXPECT_EQ(h.popupThumb->y(), c.y);
        }
        if (c.reward.type == UnlockData::UNLOCK_FURNITURE) {
            // Centred on (140, -180) by its own bounds.
            const platform::Rect b = h.popupThumb->getBounds(nodeAt(h.clip, {"popupholder", "popup"}));
            EXPECT_NEAR(b.x + b.width / 2, 140, 0.01);
            EXPECT_NEAR(b.y + b.height / 2, -180, 0.01);
        }
        const bool location = c.reward.type == UnlockData::UNLOCK_LOCATION;
        EXPECT_EQ(user().currentTileset, location ? 6 : 0) << "a location is made current when shown";
        EXPECT_EQ(h.shouldRenderNewLocation, location);
        EXPECT_EQ(static_cast<bool>(h.popupExternalThumb), location);
    }
}

TEST_F(StartingHUDTest, TappingACoinsPopupRaisesTheFigureAndTheLastPopupEndsTheTally) {
    StartingHUD& h = freshHUD();
    h.setCoins(5);
    // No run was committed, so the flag is set by hand. It is what the fall of the last popup has
    // to clear.
    h.isShowingTally = true;
    h.unlockItems = {UnlockData(4, UnlockData::UNLOCK_COINS, 20), UnlockData(6, UnlockData::UNLOCK_COINS, 20)};
    h.showNextUnlock();
    ASSERT_TRUE(stepUntil([&h, this] { return nodeAt(h.clip, {"popupholder", "popup"})->y() == h.popupTargetY; }, 60));
    sound().clearCalls();
    h.clickPopupButton();
    // The second tap lands on a popup that is already leaving. It must add nothing: 5 + 20 gives
    // 25 with one coin sound, not 45 with two.
    h.clickPopupButton();
    EXPECT_EQ(textAt(h.clip, {"hud_start", "coins_txt"}), "25") << "once per popup";
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"getcoin.wav"}));
    EXPECT_TRUE(h.isHidingUnlockPanel);
    ASSERT_TRUE(stepUntil([&h] { return h.isShowingUnlockPanel; }, 60)) << "the second popup follows the fall";
    // The fall changes the leaving speed as it goes, so it has to be back at its start value for
    // the second popup to fall like the first.
    EXPECT_EQ(h.popupLeaveSpeed, h.popupLeaveSpeedStart);
    h.clickPopupButton();
    EXPECT_EQ(textAt(h.clip, {"hud_start", "coins_txt"}), "45");
    ASSERT_TRUE(stepUntil([&h] { return !h.isShowingTally; }, 60));
    EXPECT_FALSE(h.popupThumb);
}

TEST_F(StartingHUDTest, AScoutPopupIsWornWhenTakenAndKeptWhenDeclined) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "declined");
        const double worn = user().whichSkin;
        // The offer has to differ from the worn scout, or taking and declining it would leave the
        // same profile and the test could not tell them apart.
        const double offered = worn == 1 ? 2 : 1;
        user().earnSkin(offered);
        StartingHUD& h = freshHUD(true);
        h.isShowingTally = true;
        h.unlockItems = {UnlockData(2, UnlockData::UNLOCK_SKIN, offered)};
        h.showNextUnlock();
        if (take) h.clickPopupButton();
        else h.clickMenu();
        EXPECT_EQ(user().whichSkin, take ? offered : worn);
        // Taking the scout puts the slider at column -1, one step outside the yard, ready to slide
        // in. Declining leaves it on its start tile.
        EXPECT_EQ(sliderTile(), take ? std::make_pair(-1, 7) : std::make_pair(5, 7));
        EXPECT_TRUE(h.isHidingUnlockPanel);
        if (take) {
            ASSERT_TRUE(stepUntil([&h] { return !h.isShowingTally; }, 80));
            ASSERT_TRUE(stepUntil([this] { return !slider().isMoving; }, 80));
            EXPECT_EQ(sliderTile(), std::make_pair(5, 7)) << "slides in from the left onto the start tile";
            EXPECT_EQ(tileAt(6, 7), 0) << "its block was bumped away";
        }
        user().setCurrentSkin(worn);
    }
}

TEST_F(TallyTest, ANewLocationIsMadeCurrentWhenShownAndTheYardIsRebuiltBehindAWipeAfterTheLastPopup) {
    // 700 + 100 reaches rank 3, which brings a location.
    double location = -1;
    // The location is looked up in the reward table, so the test does not depend on which one rank
    // 3 brings. The starting -1 makes a table without one fail at the assertion below.
    for (const UnlockData& r : game().gameData->getUnlocksAtRank(3))
        if (r.type == UnlockData::UNLOCK_LOCATION) location = r.value;
    ASSERT_GE(location, 0);
    user().currentTileset = 0;
    // With tapping off, runTally uses up its frames and returns with the first popup still
    // standing, so the location popup can be examined before it is closed.
    pressPopups = false;
    runTally(700, 100);
    ASSERT_TRUE(hud->isShowingUnlockPanel);
    while (hud->currentUnlock.type != UnlockData::UNLOCK_LOCATION && hud->isShowingTally) {
        hud->clickPopupButton();
        ASSERT_TRUE(stepUntil([this] { return hud->isShowingUnlockPanel || !hud->isShowingTally; }, 60));
    }
    EXPECT_EQ(user().currentTileset, location) << "current as soon as it is shown";
    EXPECT_TRUE(hud->shouldRenderNewLocation);
    // Kept for comparison alone. The rebuild replaces this yard, so the pointer must not be
    // followed afterwards.
    bunyard::StartingScreen* before = yard();
    while (hud->isShowingTally) {
        if (hud->isShowingUnlockPanel) hud->clickPopupButton();
        step(1);
    }
    EXPECT_FALSE(slider().isMoving) << "no slide back in: the yard is rebuilt";
    // The yard is checked for null first, since the old one may be gone for some frames before the
    // new one stands.
    ASSERT_TRUE(stepUntil([this, before] { return yard() && yard() != before; }, 120)) << "behind the wipe";
    EXPECT_EQ(screen().startingHUD.get(), hud) << "the HUD is kept";
    EXPECT_FALSE(hud->shouldRenderNewLocation);
    EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
}
