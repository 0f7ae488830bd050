// Decorate mode of the lodge HUD as a player meets it: the decorate button and its hint, the
// decorate bar's colour buttons and swatch panel, cancel, and the saves on closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bunyard/data/UserData.h"
#include "bunyard/models/LodgeScout.h"
#include "bunyard/screens/DecorateFixture.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LodgeHUD.h"
#include "bunyard/screens/LodgeRoom.h"
#include "platform/Bitmap.h"
#include "tarnwick/api/utils/ClipUtility.h"

using bunyard::LodgeHUD;
using tarnwick::ClipUtility;

namespace {

// Checks decorate mode by sending presses and frame steps through the fixture and reading back
// clips, HUD fields, user data and the count of saves. The usual path is to enter the lodge, open
// decorate mode, act on the bar and close again. A colour tap changes the room, its button and the
// user data at once, while the save count moves on closing. The clip helpers look under the HUD's
// furniture bar, so they need a lodge entered first. A second fixture runs the same HUD on a tall,
// notched stage.
class LodgeDecorateTest : public DecorateFixture {
protected:
    platform::Clip* bar() { return hud().part("furnibar"); }
    platform::Clip* swatchPanel() { return ClipUtility::childOf<platform::Clip>(bar(), "swatchpanel"); }
    platform::Clip* colourButton(const char* name) { return ClipUtility::childOf<platform::Clip>(bar(), name); }
    // A press on the swatch panel at a point of the swatch picture (which may lie outside it).
    void tapSwatch(double px, double py) {
        // The picture's corner sits at (2, 37) inside the panel, so picture point (30.2, 5.4)
        // becomes panel point (32.2, 42.4). A point above the picture such as py = -20 gives panel
        // y 17, which still hits the panel.
        const platform::Point p = toStage(*swatchPanel(), {2 + px, 37 + py});
        press(p.x, p.y);
        release(p.x, p.y);
        step(1);
    }
    static uint32_t rgbOf(const platform::ColorTransform& t) {
        // Rounds instead of truncating, since a channel stored as n / 255 can come back a hair
        // below n. Multipliers are expected in 0 to 1; a larger one would spill into the next
        // channel.
        auto c = [](double m) { return static_cast<uint32_t>(std::lround(m * 255)); };
        return c(t.redMultiplier) << 16 | c(t.greenMultiplier) << 8 | c(t.blueMultiplier);
    }
};

TEST_F(LodgeDecorateTest, TheHintPlaysOnlyWhileFurnitureIsHeldAndDecorateModeWasNeverOpened) {
    struct Case {
        bool trained;
        bool holdsFurniture;
        bool plays;
    };
    // Each case changes one condition of the first, so a HUD that ignored either the training flag
    // or the inventory would fail.
    for (const Case& c : std::vector<Case>{{false, true, true}, {true, true, false}, {false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "trained " << c.trained << ", holds " << c.holdsFurniture);
        user().hasTrainedFurni = c.trained;
        user().furniInventory.clear();
        if (c.holdsFurniture) user().furniInventory.push_back({"stove_white", 1, 0});
        // Built after the user data is set, because the hint is decided while the HUD is
        // constructed. No press or frame comes between that and the checks.
        LodgeHUD probe(&game());
        auto* button = probe.part("decorate_btn");
        EXPECT_EQ(button->isPlaying(), c.plays);
        EXPECT_EQ(button->currentFrame(), 1);
        probe.destroy();
    }
    // The first opening with furniture held ends the hint and marks the player trained, to be
    // stored with the next save, not by itself.
    user().hasTrainedFurni = false;
    enterLodge({{"stove_white", 1, 0}});
    ASSERT_TRUE(hud().part("decorate_btn")->isPlaying());
    // Taken after entering the lodge, so that any save made on the way in does not count.
    const size_t saved = flushes();
    openDecorate();
    EXPECT_FALSE(hud().part("decorate_btn")->isPlaying());
    EXPECT_EQ(hud().part("decorate_btn")->currentFrame(), 1);
    EXPECT_TRUE(user().hasTrainedFurni);
    closeDecorate();
    EXPECT_EQ(flushes(), saved);
}

TEST_F(LodgeDecorateTest, OpeningSwapsTheBarsHidesScoutsAndWallsAndCancelBringsThemBack) {
    // Every scout owned, so that the room shows some.
    for (auto& owned : user().skinsOwned) owned = 1;
    enterLodge({{"stove_white", 2, 0}});
    bunyard::LodgeRoom& r = room();
    // With no scouts the visibility loops below would pass without checking anything.
    ASSERT_FALSE(r.scouts.empty());
    const size_t saved = flushes();
    openDecorate();
    EXPECT_EQ(hud().menuType, "cancel");
    EXPECT_TRUE(screen().preventSwiping);
    EXPECT_DOUBLE_EQ(hud().part("hud_furni")->y(), hud().targetY);
    EXPECT_DOUBLE_EQ(bar()->y(), hud().furniBarTargetY);
    EXPECT_DOUBLE_EQ(hud().part("hud_lodge")->y(), hud().offscreenY);
    EXPECT_DOUBLE_EQ(hud().part("bar")->y(), hud().barOffscreenY);
    EXPECT_DOUBLE_EQ(hud().part("decorate_btn")->y(), hud().decorateButtonOffscreenY);
    EXPECT_DOUBLE_EQ(hud().part("hud_top_right")->x(), hud().rightOffscreenX);
    for (const auto& scout : r.scouts) EXPECT_FALSE(scout->clip->visible());
    EXPECT_FALSE(ClipUtility::childOf<platform::Clip>(r.clip.get(), "walls_fg")->visible());
    EXPECT_FALSE(ClipUtility::childOf<platform::Clip>(r.clip.get(), "trim_fg")->visible());
    EXPECT_FALSE(swatchPanel()->visible());
    // The decorate button refuses presses while the mode is open.
    platform::Event again(platform::events::POINTER_DOWN);
    // The button stands at its off-screen position by now, so its handler is called directly. If
    // it acted as a toggle, the mode would close here.
    hud().clickDecorate(again);
    EXPECT_TRUE(hud().isShowingFurni);

    closeDecorate();
    EXPECT_FALSE(hud().isShowingFurni);
    EXPECT_EQ(hud().menuType, "settings");
    EXPECT_FALSE(screen().preventSwiping);
    EXPECT_TRUE(ClipUtility::childOf<platform::Clip>(r.clip.get(), "walls_fg")->visible());
    // Asks for at least one visible scout, not all of them. All were hidden a moment ago, so one
    // is enough to show that closing brought them back.
    int shown = 0;
    for (const auto& scout : r.scouts) shown += scout->clip->visible() ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_EQ(flushes(), saved) << "closing without an edit saves nothing";
    // The positions are compared with their targets exactly, so the bars must have finished
    // sliding within these frames.
    step(30);
    EXPECT_DOUBLE_EQ(hud().part("hud_lodge")->y(), hud().targetY);
    EXPECT_DOUBLE_EQ(hud().part("decorate_btn")->y(), hud().decorateButtonTargetY);
}

TEST_F(LodgeDecorateTest, ColourButtonsOpenRetargetAndCloseTheSwatchPanel) {
    enterLodge();
    openDecorate();
    tapOn(*colourButton("color_wall"));
    EXPECT_TRUE(swatchPanel()->visible());
    EXPECT_EQ(hud().changingWhichColor, "wall");
    auto* arrow = ClipUtility::childOf<platform::DisplayObject>(swatchPanel(), "arrow");
    // The two x values belong to different parents, the panel and the bar, and are compared
    // without conversion. Moving the panel sideways in the bar would not change this result.
    EXPECT_DOUBLE_EQ(arrow->x(), colourButton("color_wall")->x());
    // Another button while it is open keeps it open for that part, the arrow moved.
    tapOn(*colourButton("color_floor"));
    EXPECT_TRUE(swatchPanel()->visible());
    EXPECT_EQ(hud().changingWhichColor, "floor");
    EXPECT_DOUBLE_EQ(arrow->x(), colourButton("color_floor")->x());
    // The same button again closes it.
    tapOn(*colourButton("color_floor"));
    EXPECT_FALSE(swatchPanel()->visible());
    EXPECT_EQ(hud().changingWhichColor, "");
    // Cancel closes the open panel first, decorate mode second.
    tapOn(*colourButton("color_trim"));
    closeDecorate();
    EXPECT_FALSE(swatchPanel()->visible());
    EXPECT_TRUE(hud().isShowingFurni);
    closeDecorate();
    EXPECT_FALSE(hud().isShowingFurni);
}

TEST_F(LodgeDecorateTest, ASwatchTapColoursTheRoomAtOnceClampedToThePictureAndSavesOnceOnClosing) {
    enterLodge();
    openDecorate();
    const platform::BitmapData& picture = *hud().swatchBMP;
    const int w = picture.width(), h = picture.height();
    ASSERT_GT(w, 10);
    struct Case {
        const char* button;
        const char* part;
        double px, py;  // on the picture, in design units
        int x, y;       // the pixel read
    };
    // The pixel is the point rounded down and then held within the picture: 30.2 reads column 30,
    // -1.5 reads column 0, and w + 0.4 reads column w - 1. The last case works out to column 91,
    // row 0.
    const std::vector<Case> cases = {
        {"color_wall", "walls", 30.2, 5.4, 30, 5},
        {"color_floor", "flooring", -1.5, 40, 0, 40},                  // left of the picture, on the panel
        {"color_trim", "trim", w + 0.4, h - 0.2, w - 1, h - 1},        // the very edge
        {"color_wall", "walls_fg", 3 * 26 + 13, -20, 3 * 26 + 13, 0},  // above it, in the panel's title
    };
    const size_t saved = flushes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tapOn(*colourButton(c.button));
        // Each pick closes the panel, so this tap opens it afresh. Were it still open, a tap on
        // the same button would close it and the swatch tap would miss.
        ASSERT_TRUE(swatchPanel()->visible());
        tapSwatch(c.px, c.py);
        // The expected colour is read from the picture itself, so new artwork does not break the
        // test.
        const uint32_t expected = picture.getPixel(c.x, c.y);
        EXPECT_EQ(rgbOf(ClipUtility::childOf<platform::Clip>(room().clip.get(), c.part)->colorTransform()), expected);
        EXPECT_EQ(rgbOf(colourButton(c.button)->colorTransform()), expected);
        EXPECT_FALSE(swatchPanel()->visible());
        EXPECT_EQ(hud().changingWhichColor, "");
        EXPECT_TRUE(room().didEditFurni);
    }
    // The wall was coloured twice, first from pixel (30, 5) and last from (91, 0). The later
    // choice is the one that must remain.
    EXPECT_EQ(user().getLodgeWallColor(0), picture.getPixel(3 * 26 + 13, 0));
    EXPECT_EQ(user().getLodgeFloorColor(0), picture.getPixel(0, 40));
    EXPECT_EQ(user().getLodgeTrimColor(0), picture.getPixel(w - 1, h - 1));
    EXPECT_EQ(flushes(), saved) << "a colour is stored only when decorate mode closes";
    closeDecorate();
    // Four colour changes lead to a single save.
    EXPECT_EQ(flushes(), saved + 1);
    // The edit mark is cleared with the save, so closing again without a change has nothing to
    // store.
    EXPECT_FALSE(room().didEditFurni);
    // A room shown later gives its colours to the buttons.
    hud().populateHUD(3);
    EXPECT_EQ(rgbOf(colourButton("color_wall")->colorTransform()), static_cast<uint32_t>(user().getLodgeWallColor(3)));
}

TEST_F(LodgeDecorateTest, TheSwatchPictureIsShownOneToOneWithoutSmoothingAndGoesAtTeardown) {
    enterLodge();
    ASSERT_TRUE(hud().swatchBitmap);
    EXPECT_FALSE(hud().swatchBitmap->smoothing());
    EXPECT_EQ(hud().swatchBitmap->bitmapData(), hud().swatchBMP);
    // These references keep the pixels and the bitmap alive past the HUD. The checks below
    // therefore prove an explicit dispose and detach, not just a last reference going away.
    platform::BitmapDataPtr pixels = hud().swatchBMP;
    std::shared_ptr<platform::Bitmap> shown = hud().swatchBitmap;
    screen().removeLodgeHUD();
    step(1);
    EXPECT_TRUE(pixels->disposed());
    EXPECT_EQ(shown->parent(), nullptr);
}

// Hands the fixture a 360 by 780 stage, which the test first confirms is taken for a notched
// phone. It derives from the plain fixture, so the bar and swatch helpers above are not available
// here.
class LodgeDecorateNotchedTest : public DecorateFixture {
protected:
    LodgeDecorateNotchedTest() : DecorateFixture(360, 780) {}
};

TEST_F(LodgeDecorateNotchedTest, OnANotchedPhoneTheButtonShowsItsSecondLookAndTheBarsStandInsideThePadding) {
    user().hasTrainedFurni = false;
    enterLodge({{"stove_white", 1, 0}});
    ASSERT_TRUE(game().isNotchedPhone);
    platform::Clip* button = hud().part("decorate_btn");
    EXPECT_TRUE(button->isPlaying());
    EXPECT_GE(button->currentFrame(), 26) << "the notched look's hint loops within its own frames";
    EXPECT_DOUBLE_EQ(button->y(), game().OFFSCREEN_TOP + game().screenPaddingTop);
    openDecorate();
    // The resting frame is 26 here, where the ordinary look rests on 1. Stopping the hint must
    // return to the start of its own range, or the button would show the other look.
    EXPECT_EQ(button->currentFrame(), 26);
    EXPECT_FALSE(button->isPlaying());
    // Padding is added at the top and subtracted at the bottom, so both bars move inwards from the
    // visible edges.
    EXPECT_DOUBLE_EQ(hud().part("furnibar")->y(), game().OFFSCREEN_TOP + game().screenPaddingTop);
    EXPECT_DOUBLE_EQ(hud().part("hud_furni")->y(), game().OFFSCREEN_BOTTOM - game().screenPaddingBottom);
    EXPECT_DOUBLE_EQ(hud().panelStartX, 10 + game().OFFSCREEN_LEFT);
}

}  // namespace
