/*
 * Follows SVG art from text to pixels: ArtFile parses a document and takes its declared size,
 * ArtNode draws it, and ArtLoader fetches a file and adds its picture as a child. Drawing is
 * checked by reading pixels back from a bitmap. Loader callbacks come on a later step and not
 * inside load, so the loader tests count outcomes around step(). Where cancelling matters they
 * hold the loads back, so that each is still pending when it is cancelled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ArtFile.h"
#include "platform/BitmapData.h"
#include "platform/DisplayContainer.h"
#include "support/HeadlessTest.h"

using namespace platform;

namespace {

// A 40 by 20 document: red left half, blue right half.
const char* kTwoHalves =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"
    "<rect x='20' y='0' width='20' height='20' fill='#0000ff'/></svg>";

}  // namespace

TEST(ArtFileTest, DeclaredSizeIsTheFrameSize) {
    struct Case {
        const char* name;
        std::string svg;
        double w, h;
    };
    // An inch counts as 96 pixels, so 1in by 0.5in gives 96 by 48. The viewBox sets the size only
    // where width and height are missing; with both given, 180 by 252 stands although the viewBox
    // is 18 by 25.
    const Case cases[] = {
        {"px", kTwoHalves, 40, 20},
        {"viewBox only", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 756 144'/>", 756, 144},
        {"units", "<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='0.5in'/>", 96, 48},
        {"explicit px", "<svg xmlns='http://www.w3.org/2000/svg' width='180px' height='252px' viewBox='0 0 18 25'/>",
         180, 252},
    };
    for (const Case& c : cases) {
        std::string error;
        auto art = ArtFile::fromSvg(c.svg, &error);
        // Has to stop the test on null, since the art is used right after.
        ASSERT_NE(art, nullptr) << c.name << ": " << error;
        EXPECT_DOUBLE_EQ(art->width(), c.w) << c.name;
        EXPECT_DOUBLE_EQ(art->height(), c.h) << c.name;
    }
}

TEST(ArtFileTest, MalformedDocumentsGiveNullWithAReason) {
    const char* bad[] = {
        "",
        "   \n",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10'",
        "this is not xml",
        "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>",  // no size at all
        "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* svg : bad) {
        // Fresh for each document, so a reason left by an earlier one cannot pass for this one.
        std::string error;
        EXPECT_EQ(ArtFile::fromSvg(svg, &error), nullptr) << svg;
        EXPECT_FALSE(error.empty()) << svg;
        EXPECT_EQ(ArtFile::fromSvg(svg), nullptr);  // without an error string too
    }
}

TEST(ArtFileTest, ArtNodeDrawsAtScale) {
    auto art = ArtFile::fromSvg(kTwoHalves);
    ASSERT_NE(art, nullptr);
    auto node = std::make_shared<ArtNode>(art);
    EXPECT_DOUBLE_EQ(node->contentBounds().width, 40);
    EXPECT_TRUE(node->hitsContent({39, 19}));
    // The art is 40 wide, so x = 41 lies just past its right edge.
    EXPECT_FALSE(node->hitsContent({41, 5}));
    for (double s : {1.0, 2.5}) {
        SCOPED_TRACE(s);
        // At 2.5 the bitmap is 100 by 50.
        BitmapData bmp(int(std::ceil(40 * s)), int(std::ceil(20 * s)));
        bmp.draw(*node, Matrix::scaling(s, s), nullptr, nullptr, true);
        // At 2.5 the colours meet at x = 50. The samples fall on 47 and 52, far enough from the
        // edge that smoothing there does not change them. Pixels read as alpha, red, green, blue.
        EXPECT_EQ(bmp.getPixel32(int(19 * s), int(10 * s)), 0xFFFF0000u);
        EXPECT_EQ(bmp.getPixel32(int(21 * s), int(10 * s)), 0xFF0000FFu);
        // The last pixel is filled, so scaling leaves no gap at the right or bottom edge.
        EXPECT_EQ(bmp.getPixel32(bmp.width() - 1, bmp.height() - 1), 0xFF0000FFu);
    }
}

TEST(ArtFileTest, ArtCanGoWhileItsPictureIsCached) {
    // Draw one file, drop it, then draw another: the second shows its own pixels.
    {
        // The node is the only owner of this art, so both are gone at the end of the block. A
        // cached picture that outlived them and was taken for the next file's would show red at
        // (5, 5) instead of green.
        auto first = std::make_shared<ArtNode>(ArtFile::fromSvg(kTwoHalves));
        BitmapData bmp(40, 20);
        bmp.draw(*first);
    }
    auto green = ArtFile::fromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
        "<rect width='40' height='20' fill='#00ff00'/></svg>");
    ASSERT_NE(green, nullptr);
    auto node = std::make_shared<ArtNode>(green);
    BitmapData bmp(40, 20);
    bmp.draw(*node);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0xFF00FF00u);
    // A node without art draws nothing.
    auto empty = std::make_shared<ArtNode>(nullptr);
    // The bitmap starts out transparent, so a pixel of 0 shows that nothing was drawn.
    BitmapData none(4, 4);
    none.draw(*empty);
    EXPECT_EQ(none.getPixel32(1, 1), 0u);
}

// ---- ArtLoader ----------------------------------------------------------------------------

class ArtLoaderTest : public HeadlessTest {
protected:
    // These tests supply their own small files and need no art library.
    ArtLoaderTest() { useArtLibrary = false; }
    struct Outcome {
        int completed = 0, failed = 0;
        double width = 0;
    };
    // Both callbacks hold a reference to the outcome, so it has to live until the load has
    // finished or been cancelled.
    void load(ArtLoader& loader, const std::string& path, Outcome& out) {
        loader.load(
            path,
            [&out](const ArtFile& art) {
                ++out.completed;
                out.width = art.width();
            },
            [&out](const LoadError&) { ++out.failed; });
    }
};

TEST_F(ArtLoaderTest, ShowsTheArtOnceLoaded) {
    files().setFile("assets/tilesets/test_thumb.svg", kTwoHalves);
    auto loader = std::make_shared<ArtLoader>();
    Outcome out;
    load(*loader, "assets/tilesets/test_thumb.svg", out);
    EXPECT_EQ(out.completed, 0);  // never inside the call
    step();
    EXPECT_EQ(out.completed, 1);
    EXPECT_DOUBLE_EQ(out.width, 40);
    ASSERT_NE(loader->art(), nullptr);
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_NE(dynamic_cast<ArtNode*>(loader->getChildAt(0)), nullptr);
    // The file is named in the log before librsvg reads it and before it is first drawn, so a
    // document that brings librsvg down can be found.
    EXPECT_TRUE(platformLogHas("reading art file assets/tilesets/test_thumb.svg"));
    EXPECT_FALSE(platformLogHas("drawing art file assets/tilesets/test_thumb.svg"));
    BitmapData bmp(40, 20);
    bmp.draw(*loader);
    EXPECT_EQ(bmp.getPixel32(30, 10), 0xFF0000FFu);
    EXPECT_TRUE(platformLogHas("drawing art file assets/tilesets/test_thumb.svg"));

    // Closing after a finished load takes away the picture as well as the art.
    loader->close();
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(loader->art(), nullptr);
}

TEST_F(ArtLoaderTest, BadOrMissingFilesReportAnError) {
    files().setFile("assets/tilesets/broken.svg", "<svg");
    // One file that is there but does not parse, one that does not exist, and one path that leads
    // out of the asset folder. Each must give one failure and leave the loader empty.
    for (const char* path : {"assets/tilesets/broken.svg", "assets/tilesets/missing.svg", "../outside.svg"}) {
        SCOPED_TRACE(path);
        ArtLoader loader;
        Outcome out;
        load(loader, path, out);
        step();
        EXPECT_EQ(out.completed, 0);
        EXPECT_EQ(out.failed, 1);
        EXPECT_EQ(loader.numChildren(), 0);
    }
}

TEST_F(ArtLoaderTest, CancelledLoadsNeverCallBack) {
    files().setFile("assets/tilesets/a.svg", kTwoHalves);
    // Keeps the loads waiting, so the replaced, closed and destroyed ones are cancelled before
    // their file arrives.
    files().holdLoads("assets/tilesets/*");
    Outcome first, second, closed, destroyed;
    auto loader = std::make_shared<ArtLoader>();
    load(*loader, "assets/tilesets/a.svg", first);
    load(*loader, "assets/tilesets/a.svg", second);  // replaces the first
    auto closing = std::make_shared<ArtLoader>();
    load(*closing, "assets/tilesets/a.svg", closed);
    closing->close();
    auto dying = std::make_shared<ArtLoader>();
    load(*dying, "assets/tilesets/a.svg", destroyed);
    // Drops the only owner while its load is still pending.
    dying.reset();
    step();  // the loads that are left now wait
    // Four loads were started. One was replaced, one closed and one lost its loader, which leaves
    // one waiting.
    EXPECT_EQ(files().completeWaiting("assets/tilesets/*"), 1);
    step();
    // Both counts are added because a cancelled load must not be reported as a failure either.
    EXPECT_EQ(first.completed + first.failed, 0);
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(closed.completed + closed.failed, 0);
    EXPECT_EQ(destroyed.completed + destroyed.failed, 0);
    // The replaced load added no picture of its own beside the second one's.
    EXPECT_EQ(loader->numChildren(), 1);
}

TEST_F(ArtLoaderTest, ALoaderMayBeDroppedInsideItsOwnCallback) {
    files().setFile("assets/tilesets/a.svg", kTwoHalves);
    auto holder = std::make_shared<DisplayContainer>();
    auto loader = std::make_shared<ArtLoader>();
    holder->addChild(loader);
    // Watches the loader without keeping it alive.
    std::weak_ptr<ArtLoader> watch = loader;
    int calls = 0;
    // The error callback may be null.
    loader->load(
        "assets/tilesets/a.svg",
        [&](const ArtFile&) {
            ++calls;
            holder->removeChildren();  // the last owner lets go while the callback runs
        },
        nullptr);
    // The holder is now the loader's only owner outside the load itself, so removing its children
    // in the callback lets go of a loader that is still running its own code.
    loader.reset();
    step();
    EXPECT_EQ(calls, 1);
    // Also shows that the finished load keeps no reference behind.
    EXPECT_TRUE(watch.expired());
}
