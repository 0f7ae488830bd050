/*
 * Tests the arithmetic of matrices, rectangles and colour transforms, and the fallbacks of Value.
 * Products and concatenations apply the right-hand operand first, and the expected numbers depend
 * on that order.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include "platform/Value.h"

namespace platform {
namespace {

TEST(GeometryTest, MatrixProductAndInverse) {
    Matrix scale = Matrix::scaling(2, 3);
    Matrix move = Matrix::translation(10, 20);
    Point p = (move * scale).apply({1, 1});  // scaled first, then moved
    // (1, 1) scales to (2, 3) and moves to (12, 23); the other order would give (22, 63).
    EXPECT_EQ(p, (Point{12, 23}));
    Matrix skewed{0.5, 0.25, -1, 2, 7, -3};
    Point q = skewed.inverted().apply(skewed.apply({4, -9}));
    EXPECT_NEAR(q.x, 4, 1e-12);
    EXPECT_NEAR(q.y, -9, 1e-12);
    EXPECT_EQ(Matrix::scaling(0, 1).inverted().apply({5, 5}), (Point{0, 0}));  // singular: no NaN
}

TEST(GeometryTest, RectUnionIgnoresEmptyOperands) {
    Rect a{0, 0, 10, 10};
    EXPECT_EQ(a.united({}), a);
    EXPECT_EQ(Rect{}.united(a), a);
    // The union spans x from -5 to 10 and y from 0 to 15.
    EXPECT_EQ(a.united({-5, 5, 10, 10}), (Rect{-5, 0, 15, 15}));
    EXPECT_TRUE(a.contains(0, 0));
    // The left and top edges belong to the rectangle, the right edge does not.
    EXPECT_FALSE(a.contains(10, 5));
}

TEST(GeometryTest, ColourTransformsCompose) {
    ColorTransform half;
    half.redMultiplier = 0.5;
    half.alphaMultiplier = 0.5;
    ColorTransform lift;
    lift.redOffset = 10;
    ColorTransform both = lift.concat(half);  // half first, then lift
    EXPECT_EQ(both.redMultiplier, 0.5);
    // The offset is added after the halving; the other order would halve it to 5.
    EXPECT_EQ(both.redOffset, 10);
    EXPECT_EQ(both.alphaMultiplier, 0.5);

    // A flat inner colour is mapped by the outer multipliers; a flat outer colour wins.
    ColorTransform tinted = half.concat(ColorTransform::flat(0x804020));
    ASSERT_TRUE(tinted.flatColor);
    // Red 0x80 is halved to 0x40, while green and blue keep a multiplier of 1.
    EXPECT_EQ(*tinted.flatColor, 0x404020u);
    EXPECT_EQ(tinted.alphaMultiplier, 0.5);
    ColorTransform flatOuter = ColorTransform::flat(0x454545).concat(half);
    EXPECT_EQ(*flatOuter.flatColor, 0x454545u);
    // The flat colour replaces the inner colour but not its alpha, so 1 times 0.5 remains.
    EXPECT_EQ(flatOuter.alphaMultiplier, 0.5);
    EXPECT_TRUE(ColorTransform{}.concat(ColorTransform{}).isIdentity());
}

TEST(GeometryTest, ValueReadsOfOtherTypesGiveEmptyOnes) {
    Value n(3);
    EXPECT_TRUE(n.asList().empty());
    EXPECT_TRUE(n.asMap().empty());
    EXPECT_EQ(n.asString("none"), "none");
    Value list(ValueList{Value(1), Value(), Value("x")});
    EXPECT_EQ(list.asList().size(), 3u);
    // A null item keeps its place in the list and counts towards the size.
    EXPECT_TRUE(list.asList()[1].isNull());
}

}  // namespace
}  // namespace platform
