/*
 * Checks how clips are created by name, how typed children are looked up, how text and pointer
 * flags are set, and how a node is eased towards a goal. The creation tests use a fixture with a
 * one-clip art library and captured log lines, so a lookup can be judged by both its result and
 * what it logs. The other tests build their display objects directly and need no fixture.
 */
#include "tarnwick/api/utils/ClipUtility.h"

#include <gtest/gtest.h>

#include "support/HeadlessTest.h"
#include "support/LogCapture.h"

using tarnwick::ClipUtility;

class ClipUtilityTest : public HeadlessTest {
protected:
    // The library is set up in the constructor because GoogleTest runs it before SetUp, so the
    // options are complete when the base fixture starts. The three empty frames are what
    // totalFrames() counts later.
    ClipUtilityTest() {
        useArtLibrary = false;
        options.library = std::make_shared<platform::ArtLibrary>();
        options.library->loadJson(R"({"clips": {"object_spikes": {"frames": [{}, {}, {}]}}})", "clip-test");
    }
    LogCapture capture;
    // Refers to the vector inside capture, so it sees lines as they are logged; capture is
    // declared first.
    std::vector<std::string>& lines = capture.lines;
};

TEST_F(ClipUtilityTest, MakesANewInstanceWithThePointerFlags) {
    platform::ClipPtr a = ClipUtility::getNewClip("object_spikes", false, false);
    // The second request uses the same name with the first flag changed, which shows that
    // instances are separate and that this flag drives mouseEnabled alone.
    platform::ClipPtr b = ClipUtility::getNewClip("object_spikes", true, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->symbolName(), "object_spikes");
    EXPECT_EQ(a->totalFrames(), 3);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->mouseEnabled());
    EXPECT_FALSE(a->mouseChildren());
    EXPECT_TRUE(b->mouseEnabled());
    EXPECT_FALSE(b->mouseChildren());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ClipUtilityTest, AMissingNameGivesAPlaceholderAndAnErrorLine) {
    platform::ClipPtr clip = ClipUtility::getNewClip("effect_nothing_like_it");
    // A failed lookup still yields a usable clip, so callers get no null; the log line is the only
    // sign that the name was wrong.
    ASSERT_TRUE(clip);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "3:No clip in the art library named: effect_nothing_like_it");
}

TEST(ClipUtilityParts, AChildIsFoundOnlyWhereItIsAndOfItsKind) {
    auto panel = std::make_shared<platform::DisplayContainer>();
    auto field = std::make_shared<platform::TextField>();
    field->setName("points_txt");
    panel->addChild(field);
    auto leaf = std::make_shared<platform::TextField>();
    EXPECT_EQ(ClipUtility::childOf<platform::TextField>(panel.get(), "points_txt"), field.get());
    // A name match is not enough: the child must also be of the requested type, otherwise the
    // result is null, just as for a missing name.
    EXPECT_EQ(ClipUtility::childOf<platform::Clip>(panel.get(), "points_txt"), nullptr) << "another kind";
    EXPECT_EQ(ClipUtility::childOf<platform::TextField>(panel.get(), "coins_txt"), nullptr) << "missing";
    EXPECT_EQ(ClipUtility::childOf<platform::TextField>(leaf.get(), "points_txt"), nullptr) << "not a container";
    EXPECT_EQ(ClipUtility::childOf<platform::TextField>(nullptr, "points_txt"), nullptr) << "no parent";
    // Setting texts and flags on none does nothing.
    ClipUtility::setText(nullptr, "12");
    ClipUtility::setPointer(nullptr, true, true);
    ClipUtility::setText(field.get(), "12");
    ClipUtility::setPointer(field.get(), false, true);
    EXPECT_EQ(field->text(), "12");
    EXPECT_FALSE(field->mouseEnabled());
    EXPECT_TRUE(field->mouseChildren());
}

TEST(ClipUtilityParts, AnEasedStepTakesItsShareOfTheGapAndSnapsWithinAUnit) {
    struct Case {
        bool horizontal;
        double from, goal, divisor;
        double after;
        bool arrived;
    };
    // A step adds (goal - from) / divisor: from 100 to 60 with divisor 4 it is -10, giving 90. A
    // gap of at most one unit lands exactly on the goal and returns true, which ends the approach
    // instead of creeping closer forever.
    const Case cases[] = {
        {false, 100, 60, 4, 90, false},   // a quarter of the way up
        {true, 10, 40, 6, 15, false},     // a sixth of the way right
        {false, 61, 60, 4, 60, true},     // a gap of one unit snaps
        {true, 40.5, 40, 6, 40, true},    // so does a smaller one
        {false, 60, 60, 4, 60, true},     // standing on the goal already
        {true, 100, 98.5, 4, 99.625, false},  // a gap of one and a half only moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.goal));
        platform::DisplayObject node;
        if (c.horizontal) node.setX(c.from);
        else node.setY(c.from);
        EXPECT_EQ(ClipUtility::easeAxis(node, c.horizontal, c.goal, c.divisor), c.arrived);
        EXPECT_DOUBLE_EQ(c.horizontal ? node.x() : node.y(), c.after);
        EXPECT_EQ(c.horizontal ? node.y() : node.x(), 0) << "the other axis stays";
    }
}
