#pragma once
// Pixel arithmetic shared by the compositor and BitmapData: conversion between straight
// 0xAARRGGBB colours and cairo's premultiplied ARGB32 words, and colour transforms applied to
// premultiplied pixels. Internal to the platform layer.

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Geometry.h"

namespace platform::pixels {

inline uint32_t clampByte(double v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v + 0.5);
}

// Straight 0xAARRGGBB to premultiplied.
inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = ((argb >> 16) & 255) * a, g = ((argb >> 8) & 255) * a, b = (argb & 255) * a;
    r = (r + 127) / 255;
    g = (g + 127) / 255;
    b = (b + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Premultiplied to straight 0xAARRGGBB (colour 0 where alpha is 0).
inline uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = (((p >> 16) & 255) * 255 + a / 2) / a, g = (((p >> 8) & 255) * 255 + a / 2) / a,
             b = ((p & 255) * 255 + a / 2) / a;
    r = std::min<uint32_t>(r, 255);
    g = std::min<uint32_t>(g, 255);
    b = std::min<uint32_t>(b, 255);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The colour part of a colour transform: each channel c (0..1) becomes c * m + o. A flat colour
// is m = 0 with the colour as offset. Applied to each drawn leaf it gives the same pixels as
// applied to the composed group, because it leaves alpha alone and is affine in the colour.
struct ColorMap {
    double m[3] = {1, 1, 1};
    double o[3] = {0, 0, 0};

    static ColorMap from(const ColorTransform& t) {
        ColorMap c;
        if (t.flatColor) {
            uint32_t rgb = *t.flatColor;
            c.m[0] = c.m[1] = c.m[2] = 0;
            c.o[0] = ((rgb >> 16) & 255) / 255.0;
            c.o[1] = ((rgb >> 8) & 255) / 255.0;
            c.o[2] = (rgb & 255) / 255.0;
        } else {
            c.m[0] = t.redMultiplier;
            c.m[1] = t.greenMultiplier;
            c.m[2] = t.blueMultiplier;
            c.o[0] = t.redOffset / 255.0;
            c.o[1] = t.greenOffset / 255.0;
            c.o[2] = t.blueOffset / 255.0;
        }
        return c;
    }
    bool identity() const { return m[0] == 1 && m[1] == 1 && m[2] == 1 && o[0] == 0 && o[1] == 0 && o[2] == 0; }
    // Every colour becomes the same one (only alpha varies).
    bool flat() const { return m[0] == 0 && m[1] == 0 && m[2] == 0; }
    // This map applied after `inner`.
    ColorMap after(const ColorMap& inner) const {
        ColorMap r;
        for (int i = 0; i < 3; ++i) {
            r.m[i] = m[i] * inner.m[i];
            r.o[i] = m[i] * inner.o[i] + o[i];
        }
        return r;
    }
    uint32_t flatRgb() const {
        return (clampByte(o[0] * 255) << 16) | (clampByte(o[1] * 255) << 8) | clampByte(o[2] * 255);
    }
    bool operator==(const ColorMap& x) const {
        for (int i = 0; i < 3; ++i)
            if (m[i] != x.m[i] || o[i] != x.o[i]) return false;
        return true;
    }
};

// Applies a full colour transform (multipliers and offsets in 0..255 units, or a flat colour
// keeping alpha) to premultiplied pixels in place. With `opaque` the alpha stays 255.
inline void transformPixels(uint32_t* px, int width, int height, int strideWords, const ColorTransform& t,
                            bool opaque = false) {
    const double rm = t.flatColor ? 0 : t.redMultiplier, gm = t.flatColor ? 0 : t.greenMultiplier,
                 bm = t.flatColor ? 0 : t.blueMultiplier;
    const double ro = t.flatColor ? ((*t.flatColor >> 16) & 255) : t.redOffset;
    const double go = t.flatColor ? ((*t.flatColor >> 8) & 255) : t.greenOffset;
    const double bo = t.flatColor ? (*t.flatColor & 255) : t.blueOffset;
    const double am = t.alphaMultiplier, ao = t.alphaOffset;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = px + static_cast<long>(y) * strideWords;
        for (int x = 0; x < width; ++x) {
            uint32_t s = unpremultiply(row[x]);
            double a = s >> 24;
            uint32_t na = opaque ? 255 : clampByte(a * am + ao);
            if (na == 0) {
                row[x] = 0;
                continue;
            }
            uint32_t r = clampByte(((s >> 16) & 255) * rm + ro), g = clampByte(((s >> 8) & 255) * gm + go),
                     b = clampByte((s & 255) * bm + bo);
            row[x] = premultiply((na << 24) | (r << 16) | (g << 8) | b);
        }
    }
}

// Applies only the colour part of a map to premultiplied pixels, copying from `src` to `dst`.
inline void mapPixels(const uint32_t* src, uint32_t* dst, int width, int height, int srcStride, int dstStride,
                      const ColorMap& c) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* s = src + static_cast<long>(y) * srcStride;
        uint32_t* d = dst + static_cast<long>(y) * dstStride;
        for (int x = 0; x < width; ++x) {
            uint32_t p = s[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                d[x] = 0;
                continue;
            }
            uint32_t u = unpremultiply(p);
            uint32_t r = clampByte(((u >> 16) & 255) * c.m[0] + c.o[0] * 255),
                     g = clampByte(((u >> 8) & 255) * c.m[1] + c.o[1] * 255),
                     b = clampByte((u & 255) * c.m[2] + c.o[2] * 255);
            d[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
}

// Premultiplied `s` composited over `d` as pixman does it for cairo's OVER: each channel
// becomes s + d * (255 - alpha of s) / 255, rounded to nearest, and at most 255.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t ia = 255 - (s >> 24);
    uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    rb += s & 0x00FF00FFu;
    rb = (rb | (0x01000100u - ((rb >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;  // saturated
    ag += (s >> 8) & 0x00FF00FFu;
    ag = (ag | (0x01000100u - ((ag >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// A row of `n` premultiplied pixels composited over `d` (the same pixels as over()).
inline void overRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1);
    const __m128i c00ff = _mm_set1_epi16(0x00FF), c0080 = _mm_set1_epi16(0x0080), c0101 = _mm_set1_epi16(0x0101);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(sv, ones)) & 0x8888) == 0x8888) {  // all opaque
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(sv, zero)) == 0xFFFF) continue;  // all clear
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        const __m128i ialo = _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF), c00ff);
        const __m128i iahi = _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF), c00ff);
        __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
        dlo = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(dlo, ialo), c0080), c0101);
        dhi = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(dhi, iahi), c0080), c0101);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(sv, _mm_packus_epi16(dlo, dhi)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = s[i];
        if (p >= 0xFF000000u) {
            d[i] = p;
        } else if (p != 0) {
            d[i] = over(p, d[i]);
        }
    }
}

// A row of `n` pixels of an opaque picture (its alpha bytes unused) copied as opaque pixels.
inline void copyOpaqueRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

inline bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return finite(m) && std::fabs(det) > 1e-12;
}

}  // namespace platform::pixels
