#pragma once
// Plain value types shared by the display tree and the bitmaps: points and rectangles in
// whatever space their user states, a 2D affine matrix and a colour transform.

#include <cstdint>
#include <optional>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle that holds both; an empty operand is ignored.
    Rect united(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // this applied after `first`.
    Matrix operator*(const Matrix& first) const;
    Matrix inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// Multipliers and offsets per channel, as a colour transform of the display tree. When
// `flatColor` is set every pixel takes that 24-bit colour and keeps its own alpha (times the
// alpha multiplier).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    std::optional<uint32_t> flatColor;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0 && !flatColor;
    }
    // `inner` applied first, then this.
    ColorTransform concat(const ColorTransform& inner) const;
    static ColorTransform flat(uint32_t rgb) {
        ColorTransform t;
        t.flatColor = rgb;
        return t;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
