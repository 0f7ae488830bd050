#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "platform/ArtFile.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/DisplayContainer.h"
#include "platform/Renderer.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->fillRect(x, y, w, h, rgb, alpha);
    return s;
}

// Channel-wise distance of two 0xAARRGGBB colours.
int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return d;
}

#define EXPECT_ARGB_NEAR(actual, expected, tol)         \
    EXPECT_LE(channelDiff((actual), (expected)), (tol)) \
        << std::hex << "actual 0x" << (actual) << " expected 0x" << (expected)

}  // namespace

TEST(RendererTest, ShapesFillTheirAreaOnly) {
    struct Case {
        const char* name;
        ShapeCommand cmd;
        Point inside, outside;
    };
    ShapeCommand rect;
    rect.x = 2, rect.y = 3, rect.width = 10, rect.height = 6, rect.fillColor = 0xFF0000;
    ShapeCommand ellipse;
    ellipse.kind = ShapeCommand::Kind::Ellipse, ellipse.width = 20, ellipse.height = 20, ellipse.fillColor = 0x00FF00;
    ShapeCommand round;
    round.kind = ShapeCommand::Kind::RoundRect, round.width = 20, round.height = 20, round.radius = 8;
    round.fillColor = 0x0000FF;
    ShapeCommand tri;
    tri.kind = ShapeCommand::Kind::Polygon, tri.points = {{0, 0}, {20, 0}, {0, 20}}, tri.fillColor = 0xFFFF00;
    ShapeCommand line;
    line.kind = ShapeCommand::Kind::Line, line.points = {{0, 10}, {20, 10}}, line.strokeWidth = 4;
    line.strokeColor = 0x00FFFF;
    ShapeCommand outline = rect;
    outline.filled = false, outline.strokeWidth = 2, outline.strokeColor = 0xFF00FF;
    const Case cases[] = {
        {"rect", rect, {7, 6}, {1, 6}},        {"ellipse", ellipse, {10, 10}, {1, 1}},
        {"round", round, {10, 1}, {0.5, 0.5}}, {"polygon", tri, {4, 4}, {15, 15}},
        {"line", line, {10, 10}, {10, 14}},    {"outline", outline, {2, 6}, {7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_shared<Shape>(std::vector<ShapeCommand>{c.cmd});
        BitmapData bmp(24, 24);
        bmp.draw(*s);
        uint32_t color = c.cmd.strokeWidth > 0 ? c.cmd.strokeColor : c.cmd.fillColor;
        EXPECT_EQ(bmp.getPixel32(int(c.inside.x), int(c.inside.y)), 0xFF000000u | color);
        EXPECT_EQ(bmp.getPixel32(int(c.outside.x), int(c.outside.y)), 0u);
    }
}

// Curves of absurd size, from the numbers or from a scale, take no longer than small ones (an
// arc's segments were once counted from its size in device pixels, which never ended); a circle
// that holds the whole bitmap covers all of it. (Past the sizes the compositor draws at all, the
// shape is left out.)
TEST(RendererTest, CurvesOfAnySizeDrawAtOnce) {
    struct Case {
        const char* name;
        ShapeCommand::Kind kind;
        double size;
        double scale;
        bool covers;
    };
    const Case cases[] = {
        {"huge ellipse", ShapeCommand::Kind::Ellipse, 7e47, 1, true},
        {"huge rounded corners", ShapeCommand::Kind::RoundRect, 3e30, 1, false},
        {"small ellipse at a huge scale", ShapeCommand::Kind::Ellipse, 20, 1e35, false},
        {"large ellipse", ShapeCommand::Kind::Ellipse, 1e7, 1, true},
        {"large rounded corners", ShapeCommand::Kind::RoundRect, 4e6, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeCommand cmd;
        cmd.kind = c.kind;
        cmd.x = cmd.y = -c.size / 2;
        cmd.width = cmd.height = c.size;
        cmd.radius = c.size / 4;
        cmd.fillColor = 0x3366CC;
        cmd.strokeWidth = 2;
        cmd.strokeColor = 0x112233;
        auto shape = std::make_shared<Shape>(std::vector<ShapeCommand>{cmd});
        shape->setScale(c.scale);
        auto holder = std::make_shared<DisplayContainer>();
        holder->addChild(shape);
        holder->setPosition(12, 12);
        BitmapData bmp(24, 24);
        bmp.draw(*holder);
        if (!c.covers) continue;
        EXPECT_EQ(bmp.getPixel32(12, 12), 0xFF3366CCu);
        EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF3366CCu);
        EXPECT_EQ(bmp.getPixel32(23, 23), 0xFF3366CCu);
    }
}

TEST(RendererTest, PartialCoverageIsAntialiased) {
    auto s = rectShape(0.5, 0, 4, 4, 0xFFFFFF);
    BitmapData bmp(8, 4);
    bmp.draw(*s);
    EXPECT_ARGB_NEAR(bmp.getPixel32(0, 1), 0x80FFFFFFu, 2);  // half of the pixel covered
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(RendererTest, AlphaOfAContainerAppliesToTheGroup) {
    // Two overlapping opaque rectangles in a container at alpha 0.5 over white: where they
    // overlap only the top one shows, at half strength, as if the pair were one picture.
    auto group = std::make_shared<DisplayContainer>();
    group->addChild(rectShape(0, 0, 10, 10, 0xFF0000));
    group->addChild(rectShape(5, 0, 10, 10, 0x0000FF));
    group->setAlpha(0.5);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(group);
    BitmapData bmp(16, 10, false, 0xFFFFFFFF);
    bmp.draw(*root);
    EXPECT_ARGB_NEAR(bmp.getPixel32(7, 5), 0xFF7F7FFFu, 2);  // blue over white, nothing of the red
    EXPECT_ARGB_NEAR(bmp.getPixel32(2, 5), 0xFFFF7F7Fu, 2);
    EXPECT_EQ(bmp.getPixel32(15, 5), 0xFFFFFFFFu);

    // The same for a container that is not cached as one picture (it holds a bitmap).
    auto mixed = std::make_shared<DisplayContainer>();
    auto red = std::make_shared<BitmapData>(10, 10, false, 0xFFFF0000);
    mixed->addChild(std::make_shared<Bitmap>(red));
    mixed->addChild(rectShape(5, 0, 10, 10, 0x0000FF));
    mixed->setAlpha(0.5);
    auto root2 = std::make_shared<DisplayContainer>();
    root2->addChild(mixed);
    BitmapData bmp2(16, 10, false, 0xFFFFFFFF);
    bmp2.draw(*root2);
    EXPECT_ARGB_NEAR(bmp2.getPixel32(7, 5), 0xFF7F7FFFu, 2);
    EXPECT_ARGB_NEAR(bmp2.getPixel32(2, 5), 0xFFFF7F7Fu, 2);
}

TEST(RendererTest, AlphaMultipliesDownTheTree) {
    auto inner = rectShape(0, 0, 4, 4, 0xFFFFFF, 0.5);
    inner->setAlpha(0.5);
    auto outer = std::make_shared<DisplayContainer>();
    outer->addChild(inner);
    outer->setAlpha(0.5);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(outer);
    BitmapData bmp(4, 4, false, 0xFF000000);
    bmp.draw(*root);
    EXPECT_ARGB_NEAR(bmp.getPixel32(1, 1), 0xFF202020u, 2);  // 1/8 of white over black

    outer->setAlpha(0);
    BitmapData none(4, 4, false, 0xFF000000);
    none.draw(*root);
    EXPECT_EQ(none.getPixel32(1, 1), 0xFF000000u);
}

TEST(RendererTest, ColourTransforms) {
    struct Case {
        const char* name;
        ColorTransform outer, inner;
        uint32_t fill;
        double fillAlpha;
        uint32_t expected;  // 0xAARRGGBB drawn into a transparent bitmap
    };
    ColorTransform id;
    ColorTransform halfRed;
    halfRed.redMultiplier = 0.5;
    ColorTransform offsets;
    offsets.greenOffset = 100, offsets.blueMultiplier = 0, offsets.blueOffset = -10;
    ColorTransform fade;
    fade.alphaMultiplier = 0.5;
    ColorTransform flatBlue = ColorTransform::flat(0x123456);
    const Case cases[] = {
        {"multiplier", halfRed, id, 0xFFFFFF, 1, 0xFF80FFFF},
        {"offsets", offsets, id, 0x808080, 1, 0xFF80E400},
        {"alpha multiplier", fade, id, 0xFF0000, 1, 0x80FF0000},
        {"flat keeps alpha", ColorTransform::flat(0x00FF00), id, 0xFF0000, 0.5, 0x8000FF00},
        {"flat over a tinted child", ColorTransform::flat(0x123456), halfRed, 0xFFFFFF, 1, 0xFF123456},
        {"tint over a flat child", halfRed, flatBlue, 0xFFFFFF, 0.5, 0x80093456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto leaf = rectShape(0, 0, 8, 8, c.fill, c.fillAlpha);
        leaf->setColorTransform(c.inner);
        auto group = std::make_shared<DisplayContainer>();
        group->addChild(leaf);
        group->setColorTransform(c.outer);
        auto root = std::make_shared<DisplayContainer>();
        root->addChild(group);
        BitmapData bmp(8, 8);
        bmp.draw(*root);
        EXPECT_ARGB_NEAR(bmp.getPixel32(4, 4), c.expected, 2);
    }
}

TEST(RendererTest, FlatColourCoversAWholeSubtreeAndKeepsItsAlpha) {
    // A clip of two shapes of different colours and alphas, then a silhouette of it.
    auto clip = std::make_shared<Clip>();
    clip->addChild(rectShape(0, 0, 6, 6, 0xFF0000));
    clip->addChild(rectShape(4, 0, 6, 6, 0x00FF00, 0.5));
    auto text = std::make_shared<TextField>();
    text->setFieldSize(20, 20);
    text->setText("W");
    text->setY(8);
    clip->addChild(text);
    clip->setColorTransform(ColorTransform::flat(0x454545));
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(clip);
    BitmapData bmp(20, 30);
    bmp.draw(*root, Matrix::translation(1, 1));
    EXPECT_EQ(bmp.getPixel32(2, 3), 0xFF454545u);
    EXPECT_EQ(bmp.getPixel32(6, 3), 0xFF454545u);            // opaque red under the half green
    EXPECT_ARGB_NEAR(bmp.getPixel32(9, 3), 0x80454545u, 2);  // half green alone
    int textPixels = 0;
    for (int y = 9; y < 30; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t p = bmp.getPixel32(x, y);
            if (p >> 24) {
                ++textPixels;
                // Stored premultiplied: a faint pixel keeps its colour to within 255 / alpha / 2.
                EXPECT_LE(channelDiff(p & 0xFFFFFF, 0x454545u), int(128 / (p >> 24)) + 1) << std::hex << p;
            }
        }
    EXPECT_GT(textPixels, 10);
}

TEST(RendererTest, NestedScaleRotationAndMirroring) {
    // A 10 by 4 bar, rotated 90 degrees (clockwise) in a container scaled by 2 at (30, 10):
    // it covers x 22..30 and y 10..30 of the target.
    auto bar = rectShape(0, 0, 10, 4, 0xFFFFFF);
    bar->setRotation(90);
    auto holder = std::make_shared<DisplayContainer>();
    holder->addChild(bar);
    holder->setScale(2);
    holder->setPosition(30, 10);
    // A mirrored copy: scaleX -1 at (40, 0) covers x 30..40, y 0..4.
    auto mirrored = rectShape(0, 0, 10, 4, 0xFF0000);
    mirrored->setScaleX(-1);
    mirrored->setX(40);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(holder);
    root->addChild(mirrored);
    BitmapData bmp(48, 40);
    bmp.draw(*root);
    EXPECT_EQ(bmp.getPixel32(23, 11), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.getPixel32(29, 29), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.getPixel32(31, 15), 0u);
    EXPECT_EQ(bmp.getPixel32(21, 15), 0u);
    EXPECT_EQ(bmp.getPixel32(25, 31), 0u);
    EXPECT_EQ(bmp.getPixel32(30, 1), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(39, 3), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(29, 1), 0u);
    EXPECT_EQ(bmp.getPixel32(40, 1), 0u);
    EXPECT_EQ(bmp.getPixel32(35, 4), 0u);
}

TEST(RendererTest, DrawAtScaleTwoEqualsTheComposedStage) {
    // A library-like clip (shapes, a text field, a nested clip) on a stage whose root layer is
    // scaled by 2, and the same clip drawn into a bitmap at scale 2.
    auto clip = std::make_shared<Clip>();
    clip->addChild(rectShape(0, 0, 30, 20, 0x3366CC));
    auto dot = std::make_shared<Shape>();
    dot->fillEllipse(3.3, 2.7, 11.5, 9.25, 0xFFCC00, 0.75);
    clip->addChild(dot);
    auto inner = std::make_shared<Clip>();
    inner->addChild(rectShape(0, 0, 5, 5, 0x00FF00));
    inner->addChild(rectShape(2, 2, 5, 5, 0xFF00FF, 0.5));
    inner->setPosition(17.25, 9.5);
    inner->setRotation(30);
    clip->addChild(inner);
    auto text = std::make_shared<TextField>();
    text->setFieldSize(40, 16);
    text->setText("Hi 42");
    text->setY(3);
    clip->addChild(text);
    clip->setPosition(5, 7);

    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<DisplayContainer>();
    layer->setScale(2);
    layer->addChild(clip);
    stage->addChild(layer);
    BitmapData frame(100, 80, false);
    Renderer::composeStage(*stage, frame);

    BitmapData drawn(100, 80, false, 0xFF000000);
    Matrix m = Matrix::scaling(2, 2);
    m.tx = 10, m.ty = 14;
    drawn.draw(*clip, m);
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            if (frame.getPixel32(x, y) != drawn.getPixel32(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(frame.getPixel32(12, 16), 0xFF3366CCu);
    EXPECT_EQ(frame.getPixel32(5, 5), 0xFF000000u);  // cleared to opaque black
}

TEST(RendererTest, ComposeSkipsHiddenNodes) {
    auto stage = std::make_shared<Stage>();
    auto shown = rectShape(0, 0, 4, 4, 0xFFFFFF);
    auto hidden = rectShape(4, 0, 4, 4, 0xFFFFFF);
    hidden->setVisible(false);
    stage->addChild(shown);
    stage->addChild(hidden);
    BitmapData frame(8, 4, false);
    Renderer::composeStage(*stage, frame);
    EXPECT_EQ(frame.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPixel32(5, 1), 0xFF000000u);
}

TEST(RendererTest, CachedPicturesFollowChanges) {
    // Each step changes one thing in a cached picture (a leaf or a whole clip) and draws again.
    auto leaf = rectShape(0, 0, 4, 4, 0xFF0000);
    auto a = rectShape(0, 0, 4, 4, 0x00FF00);
    auto b = rectShape(4, 0, 4, 4, 0x0000FF);
    auto text = std::make_shared<TextField>();
    text->setFieldSize(30, 20);
    text->setY(4);
    auto clip = std::make_shared<Clip>();
    clip->addChild(a);
    clip->addChild(b);
    clip->addChild(text);
    clip->setX(8);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(leaf);
    root->addChild(clip);
    auto draw = [&] {
        auto bmp = std::make_unique<BitmapData>(40, 30);
        bmp->draw(*root, Matrix::scaling(1, 1));
        return bmp;
    };
    auto inkOf = [](const BitmapData& bmp, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += (bmp.getPixel32(x, y) >> 24) != 0;
        return n;
    };
    auto before = draw();
    EXPECT_EQ(before->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(before->getPixel32(9, 1), 0xFF00FF00u);
    EXPECT_EQ(inkOf(*before, 8, 6, 40, 24), 0);

    leaf->clear();
    leaf->fillRect(0, 0, 4, 4, 0xFFFFFF);
    EXPECT_EQ(draw()->getPixel32(1, 1), 0xFFFFFFFFu);

    a->clear();
    a->fillRect(0, 0, 4, 4, 0xFFFF00);
    EXPECT_EQ(draw()->getPixel32(9, 1), 0xFFFFFF00u);

    b->setX(5);  // its rectangle now starts at 8 + 5 + 4
    auto moved = draw();
    EXPECT_EQ(moved->getPixel32(12, 1), 0u);
    EXPECT_EQ(moved->getPixel32(16, 1), 0u);
    EXPECT_EQ(moved->getPixel32(17, 1), 0xFF0000FFu);

    b->setColorTransform(ColorTransform::flat(0xFFFFFF));
    EXPECT_EQ(draw()->getPixel32(18, 1), 0xFFFFFFFFu);

    b->setScaleY(1.5);  // now 6 high
    EXPECT_EQ(draw()->getPixel32(18, 5), 0xFFFFFFFFu);
    b->setRotation(90);  // about its origin: now left of x 13
    auto turned = draw();
    EXPECT_EQ(turned->getPixel32(18, 1), 0u);
    EXPECT_EQ(turned->getPixel32(12, 6), 0xFFFFFFFFu);
    b->setRotation(0);
    b->setScaleY(1);

    text->setText("Hello");
    int helloInk = inkOf(*draw(), 8, 6, 40, 24);
    EXPECT_GT(helloInk, 10);
    TextFormat big = text->textFormat();
    big.size = 16;
    text->setTextFormat(big);
    EXPECT_GT(inkOf(*draw(), 8, 6, 40, 24), helloInk);

    a->setVisible(false);
    EXPECT_EQ(draw()->getPixel32(9, 1), 0u);
}

// Cached pictures are matched to a shape by its commands' version: a new one at every change
// (even back to commands it showed before), none for the same commands, never another shape's;
// the ink bounds follow the version.
TEST(RendererTest, ShapeVersionsAndInkFollowTheirCommands) {
    auto s = rectShape(0, 0, 4, 4, 0xFF0000);
    auto t = rectShape(0, 0, 4, 4, 0xFF0000);
    EXPECT_NE(s->commandsVersion(), t->commandsVersion());
    const std::vector<ShapeCommand> first = s->commands();
    const uint64_t v0 = s->commandsVersion();
    s->setCommands(first);
    EXPECT_EQ(s->commandsVersion(), v0);
    EXPECT_EQ(s->inkBounds(), (Rect{0, 0, 4, 4}));
    s->fillRect(6, 0, 4, 4, 0x00FF00);
    const uint64_t v1 = s->commandsVersion();
    EXPECT_NE(v1, v0);
    EXPECT_EQ(s->inkBounds(), (Rect{0, 0, 10, 4}));
    s->setCommands(first);
    EXPECT_NE(s->commandsVersion(), v1);
    EXPECT_NE(s->commandsVersion(), v0);
    EXPECT_EQ(s->inkBounds(), (Rect{0, 0, 4, 4}));
    s->clear();
    EXPECT_TRUE(s->inkBounds().empty());

    // Drawn as a leaf and as a member of a clip's picture, each grown after a first draw, back,
    // and grown again: every draw shows the commands of the moment.
    auto leaf = rectShape(0, 0, 4, 4, 0xFF0000);
    auto member = rectShape(0, 0, 4, 4, 0x0000FF);
    auto clip = std::make_shared<Clip>();
    clip->addChild(member);
    clip->setY(10);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(leaf);
    root->addChild(clip);
    const std::vector<ShapeCommand> small = leaf->commands(), smallMember = member->commands();
    for (int round = 0; round < 2; ++round) {
        BitmapData bmp(20, 20);
        bmp.draw(*root, Matrix::scaling(1, 1));
        EXPECT_EQ(bmp.getPixel32(7, 1), 0u);
        EXPECT_EQ(bmp.getPixel32(7, 11), 0u);
        leaf->fillRect(6, 0, 4, 4, 0x00FF00);
        member->fillRect(6, 0, 4, 4, 0x00FF00);
        BitmapData grown(20, 20);
        grown.draw(*root, Matrix::scaling(1, 1));
        EXPECT_EQ(grown.getPixel32(7, 1), 0xFF00FF00u);
        EXPECT_EQ(grown.getPixel32(7, 11), 0xFF00FF00u);
        EXPECT_EQ(grown.getPixel32(1, 11), 0xFF0000FFu);
        leaf->setCommands(small);
        member->setCommands(smallMember);
    }
}

TEST(RendererTest, BitmapsBlitWithOrWithoutSmoothing) {
    auto data = std::make_shared<BitmapData>(2, 1, true, 0);
    data->setPixel32(0, 0, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF0000FF);
    auto sharp = std::make_shared<Bitmap>(data, false);
    sharp->setScale(4);
    auto smooth = std::make_shared<Bitmap>(data, true);
    smooth->setScale(4);
    smooth->setY(4);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(sharp);
    root->addChild(smooth);
    BitmapData bmp(8, 8);
    bmp.draw(*root);
    EXPECT_EQ(bmp.getPixel32(3, 1), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(4, 1), 0xFF0000FFu);
    uint32_t mid = bmp.getPixel32(4, 5);  // blended between red and blue
    EXPECT_GT((mid >> 16) & 255, 0x20u);
    EXPECT_GT(mid & 255, 0x20u);

    // A bitmap's pixels changed after a draw show at the next draw.
    data->setPixel32(0, 0, 0xFF00FF00);
    BitmapData again(8, 8);
    again.draw(*root);
    EXPECT_EQ(again.getPixel32(1, 1), 0xFF00FF00u);

    // Tinted and flat bitmaps.
    ColorTransform tint;
    tint.blueMultiplier = 0.5;
    sharp->setColorTransform(tint);
    BitmapData tinted(8, 8);
    tinted.draw(*root);
    EXPECT_ARGB_NEAR(tinted.getPixel32(5, 1), 0xFF000080u, 1);
}

TEST(RendererTest, AlphaOffsetRaisesDrawnPixelsOnly) {
    auto s = rectShape(0, 0, 4, 4, 0xFFFFFF, 0.25);
    ColorTransform t;
    t.alphaOffset = 128;
    s->setColorTransform(t);
    auto root = std::make_shared<DisplayContainer>();
    root->addChild(s);
    BitmapData bmp(8, 4);
    bmp.draw(*root);
    EXPECT_ARGB_NEAR(bmp.getPixel32(1, 1), 0xC0FFFFFFu, 2);
    EXPECT_EQ(bmp.getPixel32(6, 1), 0u);
}

TEST(RendererTest, DrawHonoursClipAndExtraTransform) {
    auto s = rectShape(0, 0, 10, 10, 0xFF0000);
    Rect clip{2, 2, 4, 4};
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    BitmapData bmp(10, 10);
    bmp.draw(*s, Matrix(), &half, &clip);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0u);
    EXPECT_ARGB_NEAR(bmp.getPixel32(3, 3), 0x80FF0000u, 2);
    EXPECT_EQ(bmp.getPixel32(6, 6), 0u);
}

TEST(RendererTest, FramesRedrawnInPartEqualWholeFrames) {
    // A stage like a room; each step changes something, then the frame composed over the last
    // one (which redraws only what differs) must equal a frame composed from nothing.
    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<DisplayContainer>();
    layer->setScale(2);
    stage->addChild(layer);
    auto bgData = std::make_shared<BitmapData>(120, 100, false, 0xFF224422);
    auto bg = std::make_shared<Bitmap>(bgData);
    bg->setScale(0.5);
    layer->addChild(bg);
    auto holder = std::make_shared<DisplayContainer>();
    layer->addChild(holder);
    std::vector<std::shared_ptr<Clip>> sprites;
    for (int i = 0; i < 6; ++i) {
        auto c = std::make_shared<Clip>();
        c->addChild(rectShape(0, 0, 8, 8, 0x880000 + i * 0x20));
        c->addChild(rectShape(2, 2, 4, 4, 0xFFFFFF, 0.5));
        c->setPosition(4 + i * 9, 10 + (i % 2) * 12);
        holder->addChild(c);
        sprites.push_back(c);
    }
    auto text = std::make_shared<TextField>();
    text->setFieldSize(40, 14);
    text->setText("12");
    layer->addChild(text);
    auto fader = rectShape(0, 0, 60, 50, 0x000000, 0.25);
    fader->setVisible(false);
    layer->addChild(fader);

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing", [] {}},
        {"move", [&] { sprites[0]->setX(30.5); }},
        {"hide", [&] { sprites[1]->setVisible(false); }},
        {"raise", [&] { holder->setChildIndex(sprites[2].get(), 5); }},
        {"remove", [&] { holder->removeChild(sprites[3].get()); }},
        {"add", [&] { holder->addChildAt(sprites[3], 0); }},
        {"group alpha", [&] { holder->setAlpha(0.6); }},
        {"tint", [&] { sprites[4]->setColorTransform(ColorTransform::flat(0x00FFFF)); }},
        {"tint text", [&] { text->setColorTransform(ColorTransform::flat(0x00FFFF)); }},
        {"other tint", [&] { text->setColorTransform(ColorTransform::flat(0xFF00FF)); }},
        {"part changes", [&] { static_cast<Shape*>(sprites[5]->getChildAt(1))->fillRect(0, 0, 2, 2, 0x0000FF); }},
        {"text", [&] { text->setText("13"); }},
        {"bitmap pixels",
         [&] {
             bgData->fillRect({10, 10, 30, 30}, 0xFF0000FF);
         }},
        {"fader", [&] { fader->setVisible(true); }},
        {"alpha back", [&] { holder->setAlpha(1); }},
        {"layer alpha", [&] { layer->setAlpha(0.8); }},
        {"layer alpha again", [&] { layer->setAlpha(0.5); }},
        {"everything moves", [&] { layer->setX(3); }},
    };
    BitmapData frame(120, 100, false);
    // The rectangles a composition reports drawn: the window sends only those.
    std::vector<Rect> changed;
    Renderer::composeStage(*stage, frame, &changed);
    ASSERT_EQ(changed.size(), 1u);  // a new frame: all of it
    EXPECT_EQ(changed[0].width * changed[0].height, 120 * 100);
    Renderer::composeStage(*stage, frame, &changed);
    EXPECT_TRUE(changed.empty());  // nothing moved: nothing to send
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        BitmapData before(frame);
        change();
        Renderer::composeStage(*stage, frame, &changed);
        BitmapData whole(120, 100, false, 0xFF000000);
        whole.draw(*stage);  // the same picture, drawn whole
        int differing = 0, unreported = 0;
        auto reported = [&](int x, int y) {
            for (const Rect& r : changed)
                if (x >= r.x && y >= r.y && x < r.right() && y < r.bottom()) return true;
            return false;
        };
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                differing += frame.getPixel32(x, y) != whole.getPixel32(x, y);
                unreported += frame.getPixel32(x, y) != before.getPixel32(x, y) && !reported(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(unreported, 0);
        for (const Rect& r : changed) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= 120 && r.bottom() <= 100 && !r.empty());
            EXPECT_EQ(r.x, std::floor(r.x));
        }
    }
}

TEST(RendererTest, OnlyDrawnChangesMoveTheDisplayRevision) {
    auto stage = std::make_shared<Stage>();
    auto data = std::make_shared<BitmapData>(4, 4);
    stage->addChild(std::make_shared<Bitmap>(data));
    auto text = std::make_shared<TextField>();
    stage->addChild(text);
    BitmapData frame(4, 4, false);
    Renderer::composeStage(*stage, frame);
    uint64_t still = displayRevision();
    Renderer::composeStage(*stage, frame);
    EXPECT_EQ(displayRevision(), still);  // composing is not a change
    data->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_GT(displayRevision(), still);
    uint64_t afterPixel = displayRevision();
    text->setText("x");
    EXPECT_GT(displayRevision(), afterPixel);
}

TEST(RendererTest, LargeTransparentBitmapsDrawAllTheirInk) {
    // Drawing skips the empty parts of large transparent bitmaps; what is drawn must equal a
    // plain blend, also after the pixels change (in a part that was empty before).
    auto data = std::make_shared<BitmapData>(300, 270);
    data->fillRect({60, 0, 70, 5}, 0xFFFF0000);    // across a tile edge
    data->setPixel32(299, 269, 0x80FFFFFF);        // the last, partial tile
    data->fillRect({128, 200, 1, 1}, 0x4000FF00);  // faint
    auto stage = std::make_shared<Stage>();
    stage->addChild(std::make_shared<Bitmap>(data));
    BitmapData frame(300, 270, false);
    auto expectBlend = [&] {
        BitmapData expected(300, 270, false, 0xFF000000);
        expected.copyPixels(*data, {0, 0, 300, 270}, {0, 0}, true);
        int differing = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 300; ++x) differing += frame.getPixel32(x, y) != expected.getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    };
    Renderer::composeStage(*stage, frame);
    expectBlend();
    data->fillRect({200, 100, 10, 10}, 0xFF0000FF);
    Renderer::composeStage(*stage, frame);
    expectBlend();
    for (int i = 0; i < 10; ++i) {  // and once its coverage is measured again
        data->setPixel32(10 + i, 250, 0xFFFFFF00);
        Renderer::composeStage(*stage, frame);
    }
    expectBlend();
}

TEST(RendererTest, NonsenseGeometryDrawsNothingAndBreaksNothing) {
    double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto root = std::make_shared<DisplayContainer>();
    auto bad = std::make_shared<Shape>();
    bad->fillRect(nan, 0, 5, 5, 0xFF0000);
    bad->fillRect(0, 0, inf, 5, 0xFF0000);
    root->addChild(bad);
    auto flat = rectShape(0, 0, 5, 5, 0xFF0000);
    flat->setScaleY(0);
    root->addChild(flat);
    auto lost = rectShape(0, 0, 5, 5, 0xFF0000);
    lost->setX(nan);
    root->addChild(lost);
    auto huge = rectShape(0, 0, 1e12, 1e-3, 0xFF0000);
    root->addChild(huge);
    root->addChild(rectShape(6, 6, 2, 2, 0x00FF00));  // drawn after all of them
    BitmapData bmp(10, 10);
    bmp.draw(*root);
    Rect nanClip{nan, 0, 4, 4};
    bmp.draw(*root, Matrix(), nullptr, &nanClip);
    Matrix nanMatrix;
    nanMatrix.a = nan;
    bmp.draw(*root, nanMatrix);
    EXPECT_EQ(bmp.getPixel32(7, 7), 0xFF00FF00u);
    EXPECT_EQ(bmp.getPixel32(2, 2), 0u);
}

namespace {

ShapeCommand framedRect(double x, double y, double w, double h, uint32_t rgb) {
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::RoundRect;
    c.x = x, c.y = y, c.width = w, c.height = h, c.radius = 2, c.fillColor = rgb, c.fillAlpha = 0.8;
    c.strokeWidth = 1, c.strokeColor = 0x202020;
    return c;
}

// A stage with something small on it that moves at every frame, so that the cache's clock runs.
struct TickingStage {
    explicit TickingStage(int size) : frame(size, size, false) { stage->addChild(ticker); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ticker->setX(ticker->x() == 0 ? 1 : 0);
            Renderer::composeStage(*stage, frame);
        }
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> ticker = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 8, 8, 0x884400)});
    BitmapData frame;
};

std::shared_ptr<Clip> clipOf(std::vector<DisplayObjectPtr> parts) {
    auto c = std::make_shared<Clip>();
    for (auto& p : parts) c->addChild(p);
    return c;
}

// A stage like a room at a device scale of 2: a background bitmap, a holder of sprites that is
// drawn as one cached picture (one sprite with a turned part, one faded as a group, one with a
// clip inside a clip), and a HUD with a text.
struct PlayedRoom {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<DisplayContainer> layer = std::make_shared<DisplayContainer>();
    std::shared_ptr<DisplayContainer> holder = std::make_shared<DisplayContainer>();
    std::vector<std::shared_ptr<Clip>> sprites;
    std::shared_ptr<Shape> turned, nested;
    std::shared_ptr<TextField> text = std::make_shared<TextField>();

    PlayedRoom() {
        layer->setScale(2);
        stage->addChild(layer);
        auto bg = std::make_shared<Bitmap>(std::make_shared<BitmapData>(160, 120, false, 0xFF224422));
        bg->setScale(0.5);
        layer->addChild(bg);
        layer->addChild(holder);
        for (int i = 0; i < 6; ++i) {
            auto body = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 8, 8, 0x884400 + i * 0x18)});
            auto eye = std::make_shared<Shape>();
            eye->fillEllipse(2, 2, 3, 3, 0xFFFFFF, 0.7);
            auto s = clipOf({body, eye});
            s->setPosition(6 + i * 11.5, 8 + (i % 2) * 10.25);
            holder->addChild(s);
            sprites.push_back(s);
        }
        turned = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(-3, -1, 6, 2, 0xFFEE88)});
        auto part = clipOf({turned, rectShape(-1, -1, 2, 2, 0x333333)});
        part->setPosition(4, 6);
        part->setRotation(30);
        sprites[3]->addChild(part);
        sprites[4]->setAlpha(0.5);
        nested = rectShape(0, 0, 3, 3, 0x00FFFF);
        auto inner = clipOf({nested, rectShape(3, 3, 2, 2, 0xFF00FF, 0.5)});
        inner->setPosition(1, 9);
        sprites[5]->addChild(inner);
        auto hud = clipOf({rectShape(0, 0, 80, 10, 0x222222)});
        text->setFieldSize(40, 10);
        text->setText("0:42");
        hud->addChild(text);
        hud->setY(50);
        layer->addChild(hud);
    }
    Shape& body(int i) { return static_cast<Shape&>(*sprites[size_t(i)]->getChildAt(0)); }
};

}  // namespace

TEST(RendererTest, LongLivedPicturesEqualPicturesMadeAnew) {
    // A room played step by step, each frame composed over the last, its cached pictures
    // updated in place: each frame must equal the same room built anew and composed from
    // nothing (pictures that are made fresh).
    using Step = std::pair<const char*, std::function<void(PlayedRoom&)>>;
    const std::vector<Step> steps = {
        {"nothing", [](PlayedRoom&) {}},
        {"a sprite moves inside", [](PlayedRoom& r) { r.sprites[1]->setX(r.sprites[1]->x() + 1.5); }},
        {"a sprite's art changes", [](PlayedRoom& r) { r.body(2).setCommands({framedRect(0, 0, 8, 8, 0x0044CC)}); }},
        {"and changes back", [](PlayedRoom& r) { r.body(2).setCommands({framedRect(0, 0, 8, 8, 0x884430)}); }},
        {"the picture grows right", [](PlayedRoom& r) { r.sprites[5]->setX(70.25); }},
        {"the picture grows left and up", [](PlayedRoom& r) { r.sprites[0]->setPosition(-3.5, -2); }},
        {"a turned part turns", [](PlayedRoom& r) { r.sprites[3]->getChildAt(2)->setRotation(45); }},
        {"a sprite goes far out", [](PlayedRoom& r) { r.sprites[1]->setPosition(-60, 90); }},
        {"and back in", [](PlayedRoom& r) { r.sprites[1]->setPosition(20, 21); }},
        {"the picture shrinks", [](PlayedRoom& r) { r.sprites[0]->setPosition(6, 8); }},
        {"a sprite steps out left", [](PlayedRoom& r) { r.sprites[0]->setPosition(-6, 8); }},
        {"and back", [](PlayedRoom& r) { r.sprites[0]->setPosition(6, 8); }},
        {"another steps out left, lower", [](PlayedRoom& r) { r.sprites[1]->setPosition(-6, 30); }},
        {"the holder moves as a sprite changes",
         [](PlayedRoom& r) {
             r.holder->setX(1);
             r.sprites[2]->setY(r.sprites[2]->y() + 1);
         }},
        {"drawn elsewhere twice between frames",
         [](PlayedRoom& r) {
             BitmapData other(160, 120);
             r.sprites[3]->setY(25);
             other.draw(*r.stage);
             r.sprites[5]->setY(3);
             other.draw(*r.stage);
             r.sprites[2]->setX(40);
         }},
        {"a clip inside a clip changes", [](PlayedRoom& r) { r.nested->setX(1.5); }},
        {"a faded sprite moves", [](PlayedRoom& r) { r.sprites[4]->setY(r.sprites[4]->y() + 3); }},
        {"changed outside the frame",
         [](PlayedRoom& r) {
             r.holder->setX(-300);
             r.body(2).setCommands({framedRect(0, 0, 8, 8, 0xCC0000)});
         }},
        {"back in the frame", [](PlayedRoom& r) { r.holder->setX(0); }},
        {"tinted",
         [](PlayedRoom& r) {
             ColorTransform t;
             t.redMultiplier = 0.5, t.greenOffset = 40;
             r.holder->setColorTransform(t);
         }},
        {"tinted, a sprite moves", [](PlayedRoom& r) { r.sprites[2]->setY(30); }},
        {"untinted", [](PlayedRoom& r) { r.holder->setColorTransform(ColorTransform()); }},
        {"drawn elsewhere often between frames",
         [](PlayedRoom& r) {
             BitmapData other(160, 120);
             for (int i = 0; i < 12; ++i) {  // more updates than a picture remembers
                 r.sprites[i % 6]->setX(r.sprites[i % 6]->x() + 0.5);
                 other.draw(*r.stage);
             }
         }},
        {"at a quarter pixel", [](PlayedRoom& r) { r.holder->setX(0.125); }},
        {"at a quarter pixel, a sprite moves", [](PlayedRoom& r) { r.sprites[1]->setY(12); }},
        {"mirrored",
         [](PlayedRoom& r) {
             r.holder->setScaleX(-1);
             r.holder->setX(80);
         }},
        {"mirrored, a sprite moves", [](PlayedRoom& r) { r.sprites[1]->setY(16); }},
        {"the text changes", [](PlayedRoom& r) { r.text->setText("0:41"); }},
    };

    PlayedRoom played;
    std::vector<std::unique_ptr<BitmapData>> frames;
    BitmapData frame(160, 120, false);
    Renderer::composeStage(*played.stage, frame);
    for (const auto& [name, change] : steps) {
        change(played);
        Renderer::composeStage(*played.stage, frame);
        frames.push_back(std::make_unique<BitmapData>(frame));
    }
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(steps[k].first);
        PlayedRoom anew;
        for (size_t i = 0; i <= k; ++i) steps[i].second(anew);
        BitmapData expected(160, 120, false);
        Renderer::composeStage(*anew.stage, expected);
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) differing += frames[k]->getPixel32(x, y) != expected.getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(RendererTest, ShapesWithTheSameArtShareOnePicture) {
    // A room shows many sprites of the same art, and a clip's frames come round again: the
    // picture of some commands at a scale is made once.
    auto cachedFor = [](int copies) {
        Renderer::releaseCaches();
        auto stage = std::make_shared<Stage>();
        for (int i = 0; i < copies; ++i) {
            auto s = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 8, 8, 0x884400)});
            s->setPosition(i * 9, (i % 3) * 9.5);
            stage->addChild(s);
        }
        BitmapData frame(120, 40, false);
        Renderer::composeStage(*stage, frame);
        return Renderer::cacheBytes();
    };
    const size_t one = cachedFor(1);
    EXPECT_GT(one, 0u);
    EXPECT_EQ(cachedFor(12), one);
    Renderer::releaseCaches();
}

TEST(RendererTest, CachesLetGoOfPicturesOfArtThatIsGoneAndKeepToTheirBudget) {
    Renderer::releaseCaches();
    TickingStage ticking(100);
    auto& stage = ticking.stage;
    auto frames = [&](int n) { ticking.frames(n); };
    frames(2);
    const size_t without = Renderer::cacheBytes();

    // A tile sheet's picture goes once its art file is gone, long before it would age.
    auto art = ArtFile::fromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' fill='red'/></svg>");
    ASSERT_TRUE(art);
    auto node = std::make_shared<ArtNode>(art);
    node->setScaleX(10);
    node->setScaleY(10);
    stage->addChild(node);
    frames(1);
    EXPECT_GE(Renderer::cacheBytes(), without + 400 * 200 * 4);
    stage->removeChild(node.get());
    node.reset();
    art.reset();
    frames(31);
    EXPECT_EQ(Renderer::cacheBytes(), without);

    // Pictures shown one after the other (an animation) do not pile up past the budget of a
    // small frame (16 MB): what the last frame did not use goes. A large one (a wipe's frame)
    // is held by its node alone.
    auto big = std::make_shared<Shape>();
    stage->addChild(big);
    for (int i = 0; i < 30; ++i) {
        big->setCommands({framedRect(0, 0, 500, 500, 0x010101u * static_cast<uint32_t>(i + 1))});
        frames(1);
        EXPECT_LE(Renderer::cacheBytes(), (16u << 20) + 2 * 503 * 503 * 4) << "picture " << i;
    }
    const size_t beforeLarge = Renderer::cacheBytes();
    for (int i = 0; i < 4; ++i) {
        big->setCommands({framedRect(0, 0, 1000, 1000, 0x020202u * static_cast<uint32_t>(i + 1))});
        frames(1);
    }
    big->setCommands({framedRect(0, 0, 10, 10, 0x884400)});
    frames(1);
    EXPECT_LE(Renderer::cacheBytes(), beforeLarge);  // none of the large pictures is kept
    Renderer::releaseCaches();
}

// The pictures of a node go at the first frame after the node is freed, whether it left the
// stage long before or is freed while on it; a node made since at the same address keeps its own.
TEST(RendererTest, PicturesOfAFreedNodeGoAtTheNextFrame) {
    Renderer::releaseCaches();
    TickingStage ticking(700);
    auto& stage = ticking.stage;
    auto& ticker = ticking.ticker;
    const BitmapData& frame = ticking.frame;
    auto frames = [&](int n) { ticking.frames(n); };
    frames(2);
    const size_t without = Renderer::cacheBytes();
    const size_t picture = 600 * 600 * 4;  // a picture too large to share: its node's alone
    for (bool leaveFirst : {true, false}) {
        auto big = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 600, 600, 0x102030)});
        stage->addChild(big);
        frames(1);
        EXPECT_GE(Renderer::cacheBytes(), without + picture);
        if (leaveFirst) {
            stage->removeChild(big.get());
            frames(3);
        }
        big.reset();
        if (!leaveFirst) stage->removeChildren();
        frames(1);
        EXPECT_LT(Renderer::cacheBytes(), without + picture) << (leaveFirst ? "left first" : "freed on the stage");
        stage->addChild(ticker);
    }
    // Freed and made anew in the same frame, most likely at the same address.
    auto a = rectShape(0, 0, 600, 600, 0x102030);
    stage->addChild(a);
    frames(1);
    stage->removeChild(a.get());
    a.reset();
    auto b = rectShape(0, 0, 600, 600, 0x304050);
    stage->addChild(b);
    frames(1);
    EXPECT_EQ(frame.getPixel32(300, 300), 0xFF304050u);
    EXPECT_GE(Renderer::cacheBytes(), without + picture);
    frames(1);
    EXPECT_GE(Renderer::cacheBytes(), without + picture);  // b's picture stays while b is drawn
    EXPECT_LT(Renderer::cacheBytes(), without + 2 * picture);
    Renderer::releaseCaches();
}

TEST(RendererTest, TrimmingKeepsOnlyThePicturesTheLastFrameUsed) {
    // Before a scene is replaced: a picture no longer shown (its node still alive) goes at
    // once; what the last frame showed stays, and the next frame is drawn the same. (Pictures
    // this large are held by their nodes, so the bytes count them one by one.)
    Renderer::releaseCaches();
    auto stage = std::make_shared<Stage>();
    auto shown = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 530, 530, 0x884400)});
    auto gone = std::make_shared<Shape>(std::vector<ShapeCommand>{framedRect(0, 0, 540, 540, 0x224488)});
    gone->setPosition(40, 30);
    stage->addChild(shown);
    stage->addChild(gone);
    BitmapData frame(600, 600, false);
    Renderer::composeStage(*stage, frame);
    stage->removeChild(gone.get());
    shown->setX(1);
    Renderer::composeStage(*stage, frame);
    const size_t both = Renderer::cacheBytes();
    Renderer::trimCaches();
    const size_t trimmed = Renderer::cacheBytes();
    EXPECT_LE(trimmed + 540 * 540 * 4, both);
    EXPECT_GE(trimmed, 530u * 530 * 4);

    shown->setX(0);
    Renderer::composeStage(*stage, frame);
    EXPECT_EQ(Renderer::cacheBytes(), trimmed);  // the shown picture was not made again
    BitmapData expected(600, 600, false);
    Renderer::releaseCaches();
    Renderer::composeStage(*stage, expected);
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) differing += frame.getPixel32(x, y) != expected.getPixel32(x, y);
    EXPECT_EQ(differing, 0);
    Renderer::releaseCaches();
}

TEST(RendererTest, PicturesAtWholePixelsBlendAsCairoDoes) {
    // A picture shown one to one at a whole-pixel place is composited straight into the target's
    // pixels: the result must be cairo's own, for clear, opaque and partly covered pixels
    // (also premultiplied values out of range), any row length, and pictures partly outside.
    std::mt19937 random(7);
    auto fillRandom = [&](BitmapData& b) {
        auto* px = reinterpret_cast<uint32_t*>(b.data());
        for (int i = 0; i < b.width() * b.height(); ++i) {
            const uint32_t kind = random() % 4, a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            const uint32_t limit = random() % 4 == 0 ? 255 : a;  // now and then more colour than alpha
            px[i] = (a << 24) | ((random() % (limit + 1)) << 16) | ((random() % (limit + 1)) << 8) |
                    (random() % (limit + 1));
        }
        b.touch();
    };
    struct Case {
        const char* name;
        int width, height, x, y;
        bool transparent;
    };
    const Case cases[] = {
        {"short rows", 3, 20, 5, 0, true},
        {"odd rows", 13, 5, 3, 2, true},
        {"partly outside", 67, 30, -5, -4, true},
        {"opaque", 21, 7, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData picture(c.width, c.height, c.transparent);
        fillRandom(picture);
        BitmapData target(40, 20, true);
        fillRandom(target);
        BitmapData expected(target);
        cairo_surface_t* src = cairo_image_surface_create_for_data(
            picture.data(), c.transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, c.width, c.height, picture.stride());
        cairo_surface_t* dst =
            cairo_image_surface_create_for_data(expected.data(), CAIRO_FORMAT_ARGB32, 40, 20, expected.stride());
        cairo_t* cr = cairo_create(dst);
        cairo_set_source_surface(cr, src, c.x, c.y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(dst);
        cairo_surface_destroy(src);

        target.draw(picture, Matrix::translation(c.x, c.y));
        EXPECT_EQ(std::memcmp(target.data(), expected.data(), size_t(expected.stride()) * 20), 0);
    }
}
