/*
 * Checks the life of an ExternalClip: it puts a loader in a container, fills it with art from a
 * file on a later frame, then runs a callback. Each test builds a clip against the fixture's popup
 * or without a container, steps frames to let the load finish or fail, and reads the clip's flags,
 * its loader and the popup's children.
 */
#include "bunyard/models/ExternalClip.h"

#include <gtest/gtest.h>

#include "bunyard/core/ShellTest.h"

using bunyard::ExternalClip;

class ExternalClipTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        files().setFile(thumb, svg(168, 120));
        popup = std::make_shared<platform::DisplayContainer>();
        stage().addChild(popup);
    }
    // The clip is given only "tilesets/tilesheet_bluemoonbay_thumb"; the assets/ folder and the
    // .svg ending are added to reach this path.
    const std::string thumb = "assets/tilesets/tilesheet_bluemoonbay_thumb.svg";
    // Clips take this as a raw pointer. The fixture holds it through the test body, so it outlives
    // the clips declared there.
    std::shared_ptr<platform::DisplayContainer> popup;
};

TEST_F(ExternalClipTest, ShowsTheArtInTheContainerOnceLoaded) {
    ExternalClip clip("tilesets/tilesheet_bluemoonbay_thumb", popup.get(), 76, -258);
    EXPECT_TRUE(files().requested(thumb));
    EXPECT_TRUE(clip.isLoading);
    // The loader joins the container at construction, before any art has arrived.
    ASSERT_EQ(popup->numChildren(), 1);
    EXPECT_EQ(popup->getChildAt(0), clip.loader.get());
    EXPECT_EQ(clip.loader->x(), 76);
    EXPECT_EQ(clip.loader->y(), -258);
    int called = 0;
    // Setting the callback after construction is in time, because the load completes only when a
    // frame is stepped.
    clip.callback = [&] { ++called; };
    step(1);
    EXPECT_FALSE(clip.isLoading);
    EXPECT_TRUE(clip.isLoaded);
    EXPECT_EQ(called, 1);
    ASSERT_TRUE(clip.loader->art());
    EXPECT_EQ(clip.loader->art()->width(), 168);
    clip.destroy();
    EXPECT_EQ(popup->numChildren(), 0);
    EXPECT_FALSE(clip.loader);
}

TEST_F(ExternalClipTest, WithoutAContainerTheArtLoadsButShowsNowhere) {
    ExternalClip clip("tilesets/tilesheet_bluemoonbay_thumb");
    step(1);
    EXPECT_TRUE(clip.isLoaded);
    EXPECT_FALSE(clip.loader->parent());
}

TEST_F(ExternalClipTest, DestroyBeforeTheLoadCancelsItAndNoCallbackComes) {
    // The final false holds the load back until startLoading is called, so no request exists yet.
    ExternalClip clip("tilesets/tilesheet_bluemoonbay_thumb", popup.get(), 0, 0, false);
    EXPECT_FALSE(files().requested(thumb));
    bool called = false;
    clip.startLoading([&] { called = true; });
    clip.destroy();
    // Steps past the frame on which the load would have finished, to show that the callback stays
    // silent.
    step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(popup->numChildren(), 0);
}

TEST_F(ExternalClipTest, FailuresAreLogged) {
    ExternalClip missing("tilesets/tilesheet_nowhere_thumb", popup.get());
    step(1);
    EXPECT_TRUE(loggedPart("Error loading clip: "));
    EXPECT_TRUE(missing.isLoading) << "a failed load stays loading";
    EXPECT_EQ(popup->numChildren(), 1) << "the empty loader stays in the container";

    ExternalClip clip("tilesets/tilesheet_bluemoonbay_thumb", popup.get());
    // The exception must be caught and logged, not escape into the frame step, and the clip still
    // counts as loaded.
    clip.callback = [] { throw std::runtime_error("popup gone"); };
    step(1);
    EXPECT_TRUE(clip.isLoaded);
    EXPECT_TRUE(logged("Error with callback."));
}
