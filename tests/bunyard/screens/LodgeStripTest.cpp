// The furniture strip of decorate mode: the ring of six panels over the kinds held, the count
// badges, taps against drags, coasting, and what a tap does to the room and the profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/screens/DecorateFixture.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "platform/TextField.h"
#include "tarnwick/api/utils/ClipUtility.h"

using tarnwick::ClipUtility;

namespace {

// Kinds of furniture, all of one cell, so that rooms have space for many.
std::vector<bunyard::FurniInventoryEntry> kinds(int n, double pieces = 1) {
    static const char* const skus[] = {"talllamp_greenbrown",  "talllamp_midnight",  "talllamp_pinkbrown",
                                       "talllamp_purplewhite", "talllamp_redblack",  "talllamp_sunnyside",
                                       "talllamp_orangeblack", "talllamp_tealwhite", "table_1x1_midnight",
                                       "cabinet1_midnight"};
    std::vector<bunyard::FurniInventoryEntry> out;
    for (int i = 0; i < n; ++i) out.push_back({skus[i], pieces, 0});
    return out;
}

class LodgeStripTest : public DecorateFixture {
protected:
    LodgeStripTest() : DecorateFixture(320, 480) {}
    platform::Clip* strip() { return hud().part("hud_furni"); }
    platform::Clip* holder() { return hud().inventoryHolder(); }
    // A point of the strip's backing well inside the screen, in stage pixels.
    platform::Point stripPoint(double x = 160) { return toStage(*strip(), {x, -60}); }
    // The panel indexes in x order.
    std::vector<double> indexesInXOrder() {
        std::vector<int> order(hud().panels.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return hud().panels[a]->x() < hud().panels[b]->x(); });
        std::vector<double> out;
        for (int p : order) out.push_back(hud().panelIndexes[static_cast<size_t>(p)]);
        return out;
    }
    // The panels in x order stand 82 apart and show consecutive slots of the ring of
    // max(6, n) slots, the slots from n on blank.
    void expectRing(size_t n) {
        std::vector<double> xs;
        for (const auto& panel : hud().panels) xs.push_back(panel->x());
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) ASSERT_DOUBLE_EQ(xs[i] - xs[i - 1], 82);
        const std::vector<double> shown = indexesInXOrder();
        const size_t M = std::max<size_t>(6, n);
        // The ring's slot of the leftmost panel, from any panel that shows a piece.
        int start = -1;
        for (size_t i = 0; i < shown.size() && start < 0; ++i) {
            if (shown[i] != -1) start = static_cast<int>((static_cast<size_t>(shown[i]) + M - i % M) % M);
        }
        if (n == 0) {
            for (double s : shown) ASSERT_EQ(s, -1);
            return;
        }
        ASSERT_GE(start, 0);
        for (size_t i = 0; i < shown.size(); ++i) {
            const size_t slot = (static_cast<size_t>(start) + i) % M;
            ASSERT_EQ(shown[i], slot < n ? static_cast<double>(slot) : -1) << "position " << i;
        }
        for (size_t p = 0; p < hud().panels.size(); ++p)
            ASSERT_EQ(hud().panels[p]->visible(), hud().panelIndexes[p] != -1) << "panel " << p;
    }
    std::string badge(int p) {
        auto* tally = hud().panelTallies[static_cast<size_t>(p)].get();
        if (!tally->visible()) return "";
        return ClipUtility::childOf<platform::TextField>(tally, "amount_txt")->text();
    }
};

TEST_F(LodgeStripTest, TheRingHoldsEveryKindAndScrollsEndlesslyBothWays) {
    enterLodge();
    for (int n : {0, 3, 8}) {
        SCOPED_TRACE(n);
        user().furniInventory = kinds(n);
        openDecorate();
        expectRing(static_cast<size_t>(n));
        // Drags left and right with flicks that coast; the ring holds after every frame.
        for (double dx : {-40.0, 35.0, -55.0, 60.0}) {
            const platform::Point from = stripPoint(dx < 0 ? 280 : 40);
            press(from.x, from.y);
            step(1);
            for (int k = 1; k <= 8; ++k) {
                move(from.x + dx * k * scale(), from.y);
                step(1);
                expectRing(static_cast<size_t>(n));
            }
            release(from.x + dx * 8 * scale(), from.y);
            for (int k = 0; k < 40; ++k) {
                step(1);
                expectRing(static_cast<size_t>(n));
            }
            EXPECT_DOUBLE_EQ(hud().furniScrollSpeed, 0);
        }
        closeDecorate();
    }
}

TEST_F(LodgeStripTest, WithEightKindsDraggingLeftPastTheLastBringsTheFirstAgain) {
    enterLodge(kinds(8));
    openDecorate();
    const std::vector<std::string> order = user().getFurniAvailable();
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(hud().workingArray, order) << "the latest inventory entry first";
    // Three panels and a bit to the left, then held still so that the release does not coast.
    const platform::Point from = stripPoint(300);
    press(from.x, from.y);
    step(1);
    for (int k = 1; k <= 13; ++k) {
        move(from.x - 20 * k * scale(), from.y);
        step(1);
    }
    step(4);
    release(from.x - 260 * scale(), from.y);
    step(2);
    EXPECT_DOUBLE_EQ(hud().furniScrollSpeed, 0);
    expectRing(8);
    // Whatever shows at the screen's left edge, its right neighbours follow the ring, wrapping
    // from the last kind to the first.
    const std::vector<double> shown = indexesInXOrder();
    bool wrapped = false;
    for (size_t i = 1; i < shown.size(); ++i) wrapped = wrapped || (shown[i - 1] == 7 && shown[i] == 0);
    EXPECT_TRUE(wrapped) << "the ring's end and start stand side by side";
}

TEST_F(LodgeStripTest, CountBadges) {
    enterLodge({{"talllamp_greenbrown", 1, 0},
                {"talllamp_midnight", 2, 0},
                {"talllamp_pinkbrown", 9, 0},
                {"talllamp_purplewhite", 10, 3},
                {"talllamp_redblack", 123, 0}});
    openDecorate();
    // The latest entry first.
    const std::vector<std::string> expected = {"123", "10", "x9", "x2", ""};
    for (int p = 0; p < 6; ++p) {
        const double index = hud().panelIndexes[static_cast<size_t>(p)];
        if (index == -1) continue;
        SCOPED_TRACE(hud().workingArray[static_cast<size_t>(index)]);
        EXPECT_EQ(badge(p), expected[static_cast<size_t>(index)]);
    }
}

TEST_F(LodgeStripTest, APictureWiderThanAPanelIsScaledDownAndANarrowOneCentred) {
    enterLodge({{"tub_white", 1, 0}, {"talllamp_greenbrown", 1, 0}});
    openDecorate();
    for (int p = 0; p < 2; ++p) {
        platform::Clip* thumb = hud().panelThumbs[static_cast<size_t>(p)].get();
        ASSERT_TRUE(thumb);
        EXPECT_LE(thumb->width(), 72.0001);
        EXPECT_EQ(hud().panels[static_cast<size_t>(p)]->getChildIndex(thumb), 0) << "under the count badge";
        if (thumb->scaleX() == 1)
            EXPECT_NEAR(thumb->x() * 2 + thumb->width(), 72, 1e-9);
        else
            EXPECT_NEAR(thumb->scaleY(), thumb->scaleX(), 1e-12);
    }
}

TEST_F(LodgeStripTest, ATapAddsThePieceAtTheFirstFreeSpotAndTheLowestIndexKeepsItsPanel) {
    enterLodge(kinds(3));
    openDecorate();
    ASSERT_EQ(hud().workingArray.size(), 3u);
    // Tap the middle kind (index 1), of which one piece is held.
    const std::string tapped = hud().workingArray[1];
    int panel = -1;
    for (int p = 0; p < 6; ++p)
        if (hud().panelIndexes[static_cast<size_t>(p)] == 1) panel = p;
    ASSERT_GE(panel, 0);
    const platform::Point at = toStage(*holder(), {hud().panels[static_cast<size_t>(panel)]->x() + 36, 30});
    press(at.x, at.y);
    release(at.x, at.y);
    step(1);
    EXPECT_EQ(storedPieces(0), (std::vector<std::tuple<std::string, double, double>>{{tapped, 0, 0}}));
    EXPECT_EQ(user().getFurniAmount(tapped), 0);
    EXPECT_EQ(user().getFurniAmount(tapped, true), 1);
    ASSERT_EQ(hud().workingArray.size(), 2u);
    // The panel with index 0 kept it; the tapped panel shows the next kind.
    EXPECT_EQ(hud().workingArray[static_cast<size_t>(hud().panelIndexes[static_cast<size_t>(panel)])],
              user().getFurniAvailable()[1]);
    expectRing(2);
    // Closing after the edit saves once.
    const size_t saved = flushes();
    closeDecorate();
    EXPECT_EQ(flushes(), saved + 1);
}

TEST_F(LodgeStripTest, ATapWithNoFreeSpotPlaysBoingAndChangesNothing) {
    // Room 0 full of one-cell lamps but for the niche and the corridor.
    std::vector<bunyard::RoomPlacementEntry> layout;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (r == 5 || (r <= 4 && (c == 2 || c == 3))) continue;
            layout.push_back({"talllamp_greenbrown", static_cast<double>(c), static_cast<double>(r), 0});
        }
    }
    enterLodge({{"talllamp_greenbrown", 2, static_cast<double>(layout.size())}}, layout);
    openDecorate();
    const auto before = storedPieces(0);
    const size_t heard = soundsPlayed().size();
    const platform::Point at = toStage(*holder(), {hud().panels[0]->x() + 36, 30});
    press(at.x, at.y);
    release(at.x, at.y);
    step(1);
    EXPECT_EQ(soundsSince(heard), (std::vector<std::string>{"slider_boing.wav"}));
    EXPECT_EQ(storedPieces(0), before);
    EXPECT_EQ(user().getFurniAmount("talllamp_greenbrown"), 2);
    EXPECT_FALSE(room().didEditFurni);
}

// Taps and drags at several window scales: the strip follows the pointer one to one in design
// units, and a move under 10 units is a tap.
class LodgeStripScaleTest : public DecorateFixture, public testing::WithParamInterface<std::pair<double, double>> {
protected:
    LodgeStripScaleTest() : DecorateFixture(GetParam().first, GetParam().second) {}
};

TEST_P(LodgeStripScaleTest, TheStripFollowsThePointerOneToOneAndNineUnitsIsATapTenADrag) {
    enterLodge(kinds(3, 4));
    openDecorate();
    platform::Clip* holderClip = hud().inventoryHolder();
    const bool exact = scale() == 1 || scale() == 2.25;  // scales whose pixels hold whole tenths exactly
    struct Case {
        double units;
        bool tap;
    };
    for (const Case& c :
         std::vector<Case>{{9, true}, {exact ? 10 : 10.5, false}, {-9, true}, {exact ? -10 : -10.5, false}}) {
        SCOPED_TRACE(c.units);
        const double x0 = holderClip->x();
        const double placed = static_cast<double>(user().roomPlacement.size());
        const platform::Point from = toStage(*holderClip, {hud().panels[1]->x() + 36, 30});
        press(from.x, from.y);
        step(1);
        move(from.x + c.units * scale(), from.y);
        step(1);
        EXPECT_NEAR(holderClip->x() - x0, c.units, 1e-9) << "one to one in design units";
        release(from.x + c.units * scale(), from.y);
        step(1);
        EXPECT_EQ(static_cast<double>(user().roomPlacement.size()), placed + (c.tap ? 1 : 0));
        step(60);
    }
    EXPECT_FALSE(game().hasEventListener(platform::events::POINTER_UP)) << "no release listener left behind";
}

TEST_P(LodgeStripScaleTest, AFlickCoastsFortyFiveUnitsFirstAndSlowsByATenth) {
    enterLodge(kinds(8));
    openDecorate();
    platform::Clip* holderClip = hud().inventoryHolder();
    const platform::Point from = toStage(*holderClip, {hud().panels[3]->x() + 36, 30});
    press(from.x, from.y);
    step(1);
    move(from.x - 70 * scale(), from.y);
    step(1);
    EXPECT_NEAR(hud().furniScrollSpeed, -70, 1e-9);
    release(from.x - 70 * scale(), from.y);
    std::vector<double> steps;
    for (int k = 0; k < 3; ++k) {
        const double before = holderClip->x();
        step(1);
        steps.push_back(holderClip->x() - before);
    }
    EXPECT_NEAR(steps[0], -45, 1e-9);
    EXPECT_NEAR(steps[1], -40.5, 1e-9);
    EXPECT_NEAR(steps[2], -36.45, 1e-9);
    step(100);
    EXPECT_DOUBLE_EQ(hud().furniScrollSpeed, 0);
    // A slow release does not coast.
    const platform::Point again = toStage(*holderClip, {hud().panels[3]->x() + 36, 30});
    press(again.x, again.y);
    step(1);
    move(again.x + 15 * scale(), again.y);
    step(1);
    move(again.x + 18 * scale(), again.y);
    step(1);
    release(again.x + 18 * scale(), again.y);
    const double stopped = holderClip->x();
    step(5);
    EXPECT_DOUBLE_EQ(holderClip->x(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Scales, LodgeStripScaleTest,
                         testing::Values(std::make_pair(320.0, 480.0), std::make_pair(624.0, 936.0),
                                         std::make_pair(810.0, 1080.0)));

}  // namespace
