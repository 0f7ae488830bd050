// Clips whose timeline children come from the art library of the current platform.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ArtLibrary.h"
#include "platform/TreeTestUtil.h"
#include "platform/headless/HeadlessPlatform.h"

namespace platform {
namespace {

// The holder lists one spinner by id on all three frames, moving by 10 each time, and the named
// one on the first two only. ouroboros and tail list each other, which makes a loop of
// definitions.
const char* kArt = R"({
  "clips": {
    "spinner": { "frames": [ {}, {}, {}, {} ] },
    "holder": { "frames": [
        { "children": [ { "clip": "spinner", "id": "s", "x": 0 }, { "clip": "spinner", "name": "still", "frame": 3 } ] },
        { "children": [ { "clip": "spinner", "id": "s", "x": 10 }, { "clip": "spinner", "name": "still", "frame": 3 } ] },
        { "children": [ { "clip": "spinner", "id": "s", "x": 20 } ] } ] },
    "blinker": { "frames": [ { "children": [ { "clip": "spinner", "name": "kid" } ] }, {} ] },
    "ouroboros": { "children": [ { "clip": "tail" } ] },
    "tail": { "children": [ { "clip": "ouroboros", "name": "again" } ] },
    "mystery": { "children": [ { "clip": "not_in_the_library", "name": "gap" } ] }
  }
})";

// Members are built in the order they are declared: the library goes into the platform's options,
// and stage refers into the platform. Moving one above what it uses would read an object not yet
// built.
struct ClipLibraryTest : ::testing::Test {
    std::shared_ptr<ArtLibrary> library = [] {
        auto lib = std::make_shared<ArtLibrary>();
        lib->loadJson(kArt, "clips.json");
        return lib;
    }();
    HeadlessPlatform headless{[this] {
        HeadlessOptions o;
        o.library = library;
        return o;
    }()};
    Stage& stage = headless.stage();
};

TEST_F(ClipLibraryTest, TimelineChildClipsKeepTheirStateWhileTheyStay) {
    ClipPtr holder = library->createClip("holder");
    stage.addChild(holder);
    auto* still = holder->childAs<Clip>("still");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->symbolName(), "spinner");
    EXPECT_EQ(still->currentFrame(), 3);  // listed with "frame": 3, made stopped there
    EXPECT_FALSE(still->isPlaying());
    auto* spinner = dynamic_cast<Clip*>(holder->getChildAt(0));
    ASSERT_NE(spinner, nullptr);

    stage.tick();  // the holder enters frame 2; the spinner stays, so it plays on
    EXPECT_EQ(holder->currentFrame(), 2);
    EXPECT_EQ(holder->getChildAt(0), spinner);
    EXPECT_EQ(spinner->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(spinner->x(), 10);
    EXPECT_EQ(holder->childAs<Clip>("still"), still);

    stage.tick();
    EXPECT_EQ(holder->getChildAt(0), spinner);
    EXPECT_EQ(spinner->currentFrame(), 3);
    EXPECT_EQ(holder->getChildByName("still"), nullptr);
}

// A tick works from a list of clips, and a parent's frame change can remove a clip already on it.
// Such a clip must be skipped.
TEST_F(ClipLibraryTest, ClipLeavingTheTimelineDuringTheTickIsNotAdvanced) {
    ClipPtr blinker = library->createClip("blinker");
    stage.addChild(blinker);
    // A weak pointer watches the kid without keeping it alive; a shared one would make the expiry
    // check below fail.
    std::weak_ptr<DisplayObject> kid = blinker->childPtr(blinker->getChildByName("kid"));
    ASSERT_FALSE(kid.expired());
    stage.tick();  // the blinker's frame 2 drops the kid, which was on the tick's list
    EXPECT_TRUE(kid.expired());
    EXPECT_EQ(blinker->numChildren(), 0);
    stage.tick();
    ASSERT_NE(blinker->getChildByName("kid"), nullptr);
    // The blinker loops from frame 2 to 1 and makes a new kid. It stands on frame 1 because the
    // tick that created it does not advance it as well.
    EXPECT_EQ(blinker->childAs<Clip>("kid")->currentFrame(), 1);
}

TEST_F(ClipLibraryTest, ClipThatContainsItselfIsCutOff) {
    // The capture starts before createClip because the loop is found while the children are being
    // built, not when the JSON loads.
    test::LogCapture log;
    ClipPtr clip = library->createClip("ouroboros");
    EXPECT_TRUE(log.has("contains itself"));
    auto* tail = dynamic_cast<Clip*>(clip->getChildAt(0));
    ASSERT_NE(tail, nullptr);
    auto* again = tail->childAs<Clip>("again");
    ASSERT_NE(again, nullptr);
    // Building goes ouroboros, tail, then ouroboros again as "again". That inner clip still exists
    // under its name but gets no children, which ends the recursion.
    EXPECT_EQ(again->numChildren(), 0);
}

TEST_F(ClipLibraryTest, UnknownChildClipIsAPlaceholder) {
    test::LogCapture log;
    ClipPtr clip = library->createClip("mystery");
    EXPECT_TRUE(log.has("unknown clip: not_in_the_library"));
    auto* gap = clip->childAs<Clip>("gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->symbolName(), "not_in_the_library");
    // The two children are the box outline and the text label of the placeholder clip.
    EXPECT_EQ(gap->numChildren(), 2);
}

}  // namespace
}  // namespace platform
