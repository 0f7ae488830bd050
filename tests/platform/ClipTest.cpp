/*
 * Builds clip definitions in code, plays them through Clip and checks the frame, the playing state
 * and the children after each move. Frames count from 1 in calls and in gotoFrame but from 0 in
 * the frames vector, so frames[2] is frame 3. Entering a frame, by advance or by a go-to, sets up
 * its children and runs its stop and go-to. The constructor already enters frame 1, so the tests
 * finish a definition before they make a Clip from it.
 */
#include "platform/Clip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/TreeTestUtil.h"

namespace platform {
namespace {

// Gives n blank frames for the caller to fill in. n must not be negative, since the cast would
// turn it into a huge size.
std::shared_ptr<ClipDef> frames(int n) {
    auto def = std::make_shared<ClipDef>();
    def->name = "test_clip";
    def->frames.resize(static_cast<size_t>(n));
    return def;
}

// Describes a 10 by 10 shape child. The id or the name is what lets a later frame find the same
// object again, so tests leave one or both empty to choose how it is matched.
ClipChildDef shapeChild(const std::string& id, const std::string& name, double x = 0) {
    ClipChildDef d;
    d.kind = ClipChildDef::Kind::Shape;
    d.id = id;
    d.name = name;
    d.x = x;
    ShapeCommand c;
    c.width = 10;
    c.height = 10;
    d.shape.push_back(c);
    return d;
}

// Records the frame after each step, so the starting frame is not in the result: a fresh
// four-frame clip played for five ticks gives 2, 3, 4, 1, 2.
std::vector<int> play(Clip& clip, int ticks) {
    std::vector<int> out;
    for (int i = 0; i < ticks; ++i) {
        clip.advance();
        out.push_back(clip.currentFrame());
    }
    return out;
}

TEST(ClipTest, FramesAndLabels) {
    auto def = frames(5);
    def->frames[1].label = "walk";
    def->frames[3].label = "jump";
    Clip clip(def);
    EXPECT_EQ(clip.totalFrames(), 5);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.symbolName(), "test_clip");
    EXPECT_EQ(clip.currentLabel(), "");
    clip.gotoAndStop(3);
    EXPECT_EQ(clip.currentLabel(), "walk");  // the last label at or before the frame
    EXPECT_EQ(clip.frameOfLabel("jump"), 4);
    // 0 can mean "not found" because real frames start at 1.
    EXPECT_EQ(clip.frameOfLabel("nope"), 0);

    clip.gotoAndPlay("jump");
    EXPECT_EQ(clip.currentFrame(), 4);
    EXPECT_TRUE(clip.isPlaying());
    {
        test::LogCapture log;
        // An unknown label is logged and the clip stays where it is, on frame 4, instead of
        // falling back to some other frame.
        clip.gotoAndStop("nope");
        EXPECT_TRUE(log.has("unknown frame label: nope"));
    }
    EXPECT_EQ(clip.currentFrame(), 4);

    // Numbers outside the clip are held to its ends: 99 becomes frame 5 and -3 becomes frame 1.
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_FALSE(clip.isPlaying());
    clip.gotoAndStop(-3);
    EXPECT_EQ(clip.currentFrame(), 1);
    clip.nextFrame();
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.prevFrame();
    EXPECT_EQ(clip.currentFrame(), 2);

    // A clip made without a definition has one blank frame, so advancing it stays on frame 1.
    Clip bare;
    EXPECT_EQ(bare.totalFrames(), 1);
    EXPECT_EQ(bare.symbolName(), "");
    bare.advance();
    EXPECT_EQ(bare.currentFrame(), 1);
}

TEST(ClipTest, FrameActionsWhilePlaying) {
    // build is a plain function pointer, so the lambdas in the table cannot capture anything. Each
    // one edits a fresh four-frame definition.
    struct Case {
        const char* what;
        void (*build)(ClipDef&);
        std::vector<int> frames;  // after each of the ticks
        bool playing;
    } cases[] = {
        {"loops past the last frame", [](ClipDef&) {}, {2, 3, 4, 1, 2}, true},
        {"a stop holds its frame", [](ClipDef& d) { d.frames[2].stop = true; }, {2, 3, 3, 3, 3}, false},
        {"a go-to loops a segment",
         [](ClipDef& d) {
             // The go-to runs as soon as frame 4 is entered, so frame 4 is never seen at the end
             // of a tick: after 3 comes 2, which gives 2, 3, 2, 3, 2.
             d.frames[1].label = "loop";
             d.frames[3].gotoLabel = "loop";
         },
         {2, 3, 2, 3, 2},
         true},
        {"a go-to to itself holds the frame", [](ClipDef& d) { d.frames[1].gotoFrame = 2; }, {2, 2, 2, 2, 2}, true},
        {"stop and go-to on one frame go there and stop",
         [](ClipDef& d) {
             // The second tick enters frame 3, jumps to 1 and stops there. Stopping before the
             // jump would leave the clip on 3, and jumping without the stop would let it play on.
             d.frames[2].stop = true;
             d.frames[2].gotoFrame = 1;
         },
         {2, 1, 1, 1, 1},
         false},
        {"a stop on frame 1 holds it from the start", [](ClipDef& d) { d.frames[0].stop = true; }, {1, 1, 1, 1, 1},
         false},
    };
    for (const Case& c : cases) {
        auto def = frames(4);
        c.build(*def);
        Clip clip(def);
        EXPECT_EQ(play(clip, 5), c.frames) << c.what;
        EXPECT_EQ(clip.isPlaying(), c.playing) << c.what;
    }
}

TEST(ClipTest, GoToRunsTheActionsOfTheFrameItEnters) {
    auto def = frames(6);
    def->frames[2].stop = true;
    def->frames[4].gotoFrame = 6;
    Clip clip(def);
    clip.gotoAndPlay(3);  // frame 3 stops
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_FALSE(clip.isPlaying());
    clip.gotoAndStop(5);  // frame 5 goes to 6
    EXPECT_EQ(clip.currentFrame(), 6);
    clip.gotoAndPlay(6);  // the current frame: allowed, nothing re-entered
    EXPECT_TRUE(clip.isPlaying());
    // Frame 6 is the last of six, so one step wraps round to frame 1.
    EXPECT_EQ(play(clip, 1), (std::vector<int>{1}));

    // Go-tos that send each other round never hang.
    auto loop = frames(3);
    // Entering frame 2 sends the clip to 3 and frame 3 sends it back to 2, so one advance has to
    // give up by itself. The check accepts either frame, since only the end of the loop matters.
    loop->frames[1].gotoFrame = 3;
    loop->frames[2].gotoFrame = 2;
    Clip spin(loop);
    test::LogCapture log;
    spin.advance();
    EXPECT_TRUE(log.has("never come to rest"));
    EXPECT_GE(spin.currentFrame(), 2);
}

TEST(ClipTest, TimelineChildrenStayAcrossFramesThatListThem) {
    auto def = frames(5);
    // Children are carried over by id ("body") or by name ("arm"). The arm is listed at x 1 on
    // both of the first two frames, so the art has no change to apply that could undo what code
    // sets.
    def->frames[0].children = {shapeChild("body", "", 0), shapeChild("", "arm", 1), shapeChild("", "", 2)};
    def->frames[1].children = {shapeChild("body", "", 5), shapeChild("", "arm", 1)};
    // frame 3 lists nothing
    def->frames[3].children = {shapeChild("", "a"), shapeChild("body", "")};
    def->frames[4].children = {shapeChild("", "a"), shapeChild("", "b"), shapeChild("body", "")};
    Clip clip(def);
    ASSERT_EQ(clip.numChildren(), 3);
    DisplayObject* body = clip.getChildAt(0);
    DisplayObject* arm = clip.getChildByName("arm");
    auto extra = test::box("extra", 0, 0, 1, 1);
    clip.addChild(extra);  // added by code: stays on every frame
    arm->setY(33);         // code's change to a child the art does not move

    clip.gotoAndStop(2);
    EXPECT_EQ(clip.getChildAt(0), body);  // the same object, by id
    EXPECT_DOUBLE_EQ(body->x(), 5);       // the art moves it
    EXPECT_EQ(clip.getChildByName("arm"), arm);
    EXPECT_DOUBLE_EQ(arm->y(), 33);  // the art leaves it where code put it
    EXPECT_EQ(clip.numChildren(), 3);  // the unnamed third child is gone
    clip.gotoAndStop(2);               // the current frame again: nothing changes
    EXPECT_EQ(clip.getChildAt(0), body);

    // Frame 3 lists no children, so every timeline child goes and only the one added by code
    // remains.
    clip.gotoAndStop(3);
    ASSERT_EQ(clip.numChildren(), 1);
    EXPECT_EQ(clip.getChildAt(0), extra.get());

    clip.gotoAndStop(4);  // the body comes back as a new object, in the old art's place
    // The art's children go below the one added by code, so a and the body take places 0 and 1 and
    // extra moves up to 2.
    ASSERT_EQ(clip.numChildren(), 3);
    EXPECT_EQ(clip.getChildAt(0)->name(), "a");
    EXPECT_EQ(clip.getChildAt(2), extra.get());
    DisplayObject* a = clip.getChildAt(0);

    // Frame 5 lists a, b and body. The kept objects stay, b is put in at place 1, and extra
    // remains on top at place 3.
    clip.gotoAndStop(5);  // a new child goes between its neighbours on the frame
    ASSERT_EQ(clip.numChildren(), 4);
    EXPECT_EQ(clip.getChildAt(0), a);
    EXPECT_EQ(clip.getChildAt(1)->name(), "b");
    EXPECT_EQ(clip.getChildAt(3), extra.get());

    clip.gotoAndStop(1);
    EXPECT_EQ(clip.getChildByName("a"), nullptr);
    EXPECT_EQ(clip.getChildAt(clip.numChildren() - 1), extra.get());
}

// No platform is set up here, so there is no library to look the child up in, and it is made as a
// blank one-frame clip under its given name. Start frame 3 does not exist in it, but the child is
// still stopped, as a child with a start frame is.
TEST(ClipTest, ChildClipsWithoutAPlatformAreBlank) {
    auto def = frames(1);
    ClipChildDef kid;
    kid.kind = ClipChildDef::Kind::Clip;
    kid.clip = "whatever";
    kid.name = "inside";
    kid.startFrame = 3;
    def->frames[0].children.push_back(kid);
    Clip clip(def);
    auto* inside = clip.childAs<Clip>("inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->totalFrames(), 1);
    EXPECT_FALSE(inside->isPlaying());
}

}  // namespace
}  // namespace platform
