#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect Rect::united(const Rect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    double l = std::min(x, o.x);
    double t = std::min(y, o.y);
    double r = std::max(right(), o.right());
    double b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Matrix Matrix::operator*(const Matrix& f) const {
    return {a * f.a + c * f.b,         b * f.a + d * f.b,         a * f.c + c * f.d,
            b * f.c + d * f.d,         a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A singular matrix (a node scaled to 0) has no inverse; every point then maps to the
    // origin, which keeps NaNs out of pointer positions.
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ColorTransform ColorTransform::concat(const ColorTransform& inner) const {
    ColorTransform r;
    r.alphaMultiplier = inner.alphaMultiplier * alphaMultiplier;
    r.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    if (flatColor) {
        // The outer flat colour replaces whatever the inner transform made of the colour.
        r.flatColor = flatColor;
        return r;
    }
    if (inner.flatColor) {
        // The inner transform makes every pixel one colour; the outer one maps that colour.
        auto channel = [](uint32_t rgb, int shift, double mul, double off) -> uint32_t {
            double v = static_cast<double>((rgb >> shift) & 0xFF) * mul + off;
            v = std::clamp(std::round(v), 0.0, 255.0);
            return static_cast<uint32_t>(v) << shift;
        };
        uint32_t f = *inner.flatColor;
        r.flatColor = channel(f, 16, redMultiplier, redOffset) | channel(f, 8, greenMultiplier, greenOffset) |
                      channel(f, 0, blueMultiplier, blueOffset);
        return r;
    }
    r.redMultiplier = inner.redMultiplier * redMultiplier;
    r.greenMultiplier = inner.greenMultiplier * greenMultiplier;
    r.blueMultiplier = inner.blueMultiplier * blueMultiplier;
    r.redOffset = inner.redOffset * redMultiplier + redOffset;
    r.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    return r;
}

}  // namespace platform
