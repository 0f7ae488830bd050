"""Clips of the play-field pieces: effects, items, objects and enemies.

Origins follow each kind's sprite offset: "bottom-left" means the clip's origin is the lower-left
corner of the piece's tile (the art spans x 0..36 and y -36..0, and walls rise 12 units above
it); "centre" means the tile's centre. Clips that code steps frame by frame stop on every frame,
so they never run on by themselves; clips that animate by themselves (the coins, the flag-like
loops) have no stops.
"""

import math

from .draw import (child, circle, clip, ease_out, frame, line, one, oval, poly, rect, shade, shape, star_points, still,
                   text)

T = 36
OUT = "#2a1a10"
COIN = "#ffcc33"


def stepped(frames_children):
    """A clip whose every frame stops (stepped by code)."""
    return {"frames": [frame(ch, stop=True) for ch in frames_children]}


# ---------------------------------------------------------------- effects (centred on their point)

def burst(n, colour, r0, r1, spokes=8, inner=None, alpha0=1.0):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        r = r0 + (r1 - r0) * ease_out(t)
        a = alpha0 * (1 - t) ** 0.8
        s = []
        for i in range(spokes):
            ang = 2 * math.pi * i / spokes + 0.3
            x, y = r * math.cos(ang), r * math.sin(ang)
            s.append(circle(x, y, max(0.5, 3.2 * (1 - t) + 0.6), colour, alpha=a))
        if inner:
            s.append(circle(0, 0, max(0.5, r0 * (1 - t)), inner, alpha=a))
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def splat(n, colour, light):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        sc = 0.4 + 0.9 * ease_out(min(1.0, t * 2.5))
        a = 1.0 if t < 0.6 else max(0.0, (1 - t) / 0.4)
        s = [oval(0, 4, 16 * sc, 8 * sc, colour, alpha=a), circle(-11 * sc, -3 * sc, 4 * sc, colour, alpha=a),
             circle(12 * sc, -1 * sc, 3.5 * sc, colour, alpha=a), circle(3 * sc, -9 * sc, 3 * sc, colour, alpha=a),
             circle(-4 * sc, 10 * sc, 2.5 * sc, colour, alpha=a), oval(-3, 2, 6 * sc, 3 * sc, light, alpha=a * 0.7)]
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def smoke(n, dy=0.0):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        r = 6 + 16 * ease_out(t)
        a = max(0.0, 0.9 * (1 - t))
        s = []
        for i in range(8):
            ang = 2 * math.pi * i / 8
            s.append(circle(r * math.cos(ang), dy + r * 0.6 * math.sin(ang) - 6 * t, 5 + 3 * t, "#e8e8e8", alpha=a))
        s.append(circle(0, dy - 8 * t, 6 * (1 - t) + 1, "#ffffff", alpha=a))
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def gethurt(n=15):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        r = 10 + 14 * ease_out(t)
        a = max(0.0, 1 - t)
        s = [poly(star_points(0, 0, r, r * 0.45, 8, turn=k * 12), "#ff4a3a", alpha=a * 0.8),
             poly(star_points(0, 0, r * 0.6, r * 0.25, 8, turn=k * 12 + 22), "#ffe070", alpha=a)]
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def impact(n, horizontal):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        a = max(0.0, 1 - t)
        d = 4 + 10 * ease_out(t)
        if horizontal:  # struck on a left or right side: lines fan out up and down
            s = [line([(0, -d), (0, -d - 6)], "#ffffff", 2.5, a), line([(0, d), (0, d + 6)], "#ffffff", 2.5, a),
                 line([(-3, -d + 2), (-6, -d - 3)], "#ffe070", 2, a), line([(-3, d - 2), (-6, d + 3)], "#ffe070", 2, a)]
        else:
            s = [line([(-d, 0), (-d - 6, 0)], "#ffffff", 2.5, a), line([(d, 0), (d + 6, 0)], "#ffffff", 2.5, a),
                 line([(-d + 2, -3), (-d - 3, -6)], "#ffe070", 2, a), line([(d - 2, -3), (d + 3, -6)], "#ffe070", 2, a)]
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def breakcracker(n=10):
    """Crumbs flying from the cracker's tile; origin at the tile's lower-left corner."""
    frames = []
    bits = [(-1.0, -1.3), (1.1, -1.5), (-0.6, -0.4), (0.8, -0.5), (0.1, -1.8), (-1.3, -0.9), (1.4, -0.9)]
    for k in range(n):
        t = k / max(1, n - 1)
        a = max(0.0, 1 - t)
        s = []
        for i, (vx, vy) in enumerate(bits):
            x = 18 + vx * 22 * t
            y = -18 + vy * 20 * t + 26 * t * t
            s.append(rect(x - 3, y - 3, 6, 5, "#e8b060" if i % 2 else "#c88a40", alpha=a, radius=1))
        frames.append([shape(s, id="fx")])
    return stepped(frames)


def starburst(n=10):
    frames = []
    for k in range(n):
        t = k / max(1, n - 1)
        a = max(0.0, 1 - t * t)
        r = 8 + 22 * ease_out(t)
        frames.append([shape([poly(star_points(0, 0, r, r * 0.4, 10, turn=k * 9), "#fff4b0", alpha=a * 0.9),
                              poly(star_points(0, 0, r * 0.6, r * 0.3, 5, turn=-k * 9), COIN, alpha=a)], id="fx")])
    return stepped(frames)


def prizecoins():
    return one(shape([oval(0, 6, 12, 4, "#a87a10"), oval(0, 4, 12, 4, COIN, stroke="#a87a10", sw=1),
                      oval(-5, -1, 10, 4, "#a87a10"), oval(-5, -3, 10, 4, COIN, stroke="#a87a10", sw=1),
                      oval(5, -6, 9, 3.5, "#a87a10"), oval(5, -8, 9, 3.5, COIN, stroke="#a87a10", sw=1)]),
               text("+10", -18, -24, 36, 12, size=10, color="#ffffff", align="center", bold=True))


def effects():
    return {
        "effect_smokering": smoke(10),
        "effect_smokeringpit": smoke(10, dy=0),
        "effect_gethurt": gethurt(15),
        "effect_getcoin": burst(8, COIN, 4, 16, 6, inner="#fff4b0"),
        "effect_getitem": burst(10, "#ff6ab0", 4, 18, 8, inner="#ffffff"),
        "effect_impact": burst(8, "#ffffff", 3, 14, 6),
        "effect_impact_side": impact(6, True),
        "effect_impact_top": impact(6, False),
        "effect_splat_mustard": splat(10, "#f0c020", "#fff080"),
        "effect_splat_ketchup": splat(10, "#d8202a", "#ff7a6a"),
        "effect_splat_bbq": splat(10, "#6a2a10", "#a8542a"),
        "effect_splat_ranch": splat(10, "#f4f0e0", "#ffffff"),
        "effect_splat_guac": splat(10, "#5ab03a", "#a8e070"),
        "effect_splat_cannonball": burst(8, "#3a3a44", 3, 14, 7),
        "effect_breakcracker": breakcracker(10),
        "effect_starburst": starburst(10),
        "effect_prizecoins": prizecoins(),
    }


# ---------------------------------------------------------------- items

def coin_frames(face, edge, n=8):
    """A spinning coin, centred on (18, -18) of a bottom-left origin; loops by itself."""
    frames = []
    for k in range(n):
        w = abs(math.cos(math.pi * k / n))
        rx = max(1.2, 8 * w)
        s = [oval(18, -7, 7, 2.5, "#000000", alpha=0.2), oval(18, -19, rx + 1, 9, edge), oval(18, -19, rx, 8, face)]
        if w > 0.4:
            s.append(rect(18 - 1, -24, 2, 10, edge, alpha=0.7))
        frames.append(frame([shape(s, id="coin")]))
    return clip(frames)


def pointstar():
    """Point stars, centred on the origin (4 units above the tile's centre): four colours."""
    out = []
    for c in ("#ffe040", "#7ad0ff", "#ff8ad0", "#9aff7a"):
        out.append([shape([oval(0, 14, 6, 2, "#000000", alpha=0.18),
                           poly(star_points(0, 0, 9, 4), c, stroke=shade(c, -0.45), sw=1),
                           circle(-2, -2, 1.5, "#ffffff", alpha=0.7)])])
    return stepped(out)


def gummysnipe():
    """The gummy snipe in its hole at the tile's middle (bottom-left origin). Frame f looks at angle
    a and is sunk by d (0 out, 1 in the hole), laid out as a circle of looks, sinks and turns."""
    frames = []
    for f in range(1, 33):
        if f == 1:
            a, d = 180, 0
        elif 2 <= f <= 5:
            a, d = 180, (f - 1) / 4
        elif 6 <= f <= 9:
            a, d = 180 + (f - 5) * 22.5, 0
        elif 10 <= f <= 13:
            a, d = 270, (f - 9) / 4
        elif 14 <= f <= 17:
            a, d = 270 + (f - 13) * 22.5, 0
        elif 18 <= f <= 21:
            a, d = 0, (f - 17) / 4
        elif 22 <= f <= 25:
            a, d = (f - 21) * 22.5, 0
        elif 26 <= f <= 29:
            a, d = 90, (f - 25) / 4
        else:
            a, d = 90 + (f - 29) * 22.5, 0
        rad = math.radians(a)
        ex, ey = 3.5 * math.cos(rad), 2.5 * math.sin(rad)
        s = [oval(18, -12, 12, 5, "#3a1a20"), oval(18, -12.5, 10, 3.8, "#1a0a0e")]
        if d < 1:
            h = 16 * (1 - d)
            s += [rect(10, -12 - h, 16, h, "#ff6ab0"), oval(18, -12 - h, 8, 7 * (1 - d * 0.6), "#ff8ac8")]
            if d < 0.75:
                y = -12 - h
                s += [circle(15 + ex, y + ey, 2, "#ffffff"), circle(21 + ex, y + ey, 2, "#ffffff"),
                      circle(15 + ex * 1.3, y + ey * 1.3, 1, "#1a1a1a"), circle(21 + ex * 1.3, y + ey * 1.3, 1, "#1a1a1a"),
                      poly([(18 + ex * 2.2 - 1.5, y + 3 + ey), (18 + ex * 3.2, y + 4 + ey * 1.5), (18 + ex * 2.2 + 1.5, y + 5 + ey)],
                           "#ffb020")]
            s.append(oval(18, -11.5, 12, 2.2, "#3a1a20"))
        frames.append([shape(s, id="snipe")])
    return stepped(frames)


def balloon():
    """A balloon: `inside` (the body, centred on its origin, string hanging below) and `shadow`."""
    return one(child("item_balloon_shadow", name="shadow", x=18, y=-7),
               child("item_balloon_body", name="inside", x=18, y=-31))


def balloon_body():
    return one(shape([line([(0, 10), (-2, 16), (1, 22), (0, 26)], "#ffffff", 1, 0.8),
                      poly([(-2, 10), (2, 10), (0, 7)], "#c02a6a"),
                      oval(0, 0, 9, 10.5, "#ff4a8a", stroke="#a01a5a", sw=1),
                      oval(-3, -4, 2.5, 3.5, "#ffb0d0", alpha=0.8)]))


def balloon_shadow():
    return one(shape([oval(0, 0, 7, 2.5, "#000000", alpha=0.22)]))


def items():
    return {
        "item_coin": coin_frames(COIN, "#a87a10"),
        "item_nonnocoin": coin_frames("#ff4a4a", "#8a1010"),
        "item_pointstar": pointstar(),
        "item_gummysnipe": gummysnipe(),
        "item_balloon": balloon(),
        "item_balloon_body": balloon_body(),
        "item_balloon_shadow": balloon_shadow(),
    }


# ---------------------------------------------------------------- objects (most with bottom-left origins)

def block3q(x0, w, rise, top, front, edge, symbol=None):
    """A raised block seen from three-quarters: rise 0 flat on the floor, 1 fully up (as high as a
    wall). Bottom-left origin; the block's top surface climbs to 12 units above the tile."""
    h = 12 * rise
    s = [rect(x0, -36 - h, w, 36 + h, edge, radius=4),
         rect(x0 + 1.5, -34.5 - h, w - 3, 33 + h, top, radius=3)]
    if rise > 0.05:
        s += [rect(x0 + 1.5, -1.5 - h, w - 3, h, front), rect(x0 + 1.5, -1.5 - h - 0.7, w - 3, 1.4, edge)]
    if symbol:
        s += symbol(x0 + w / 2, -20 - h)
    return s


def suit(kind, colour):
    def draw(cx, cy):
        if kind == "diamond":
            return [poly([(cx, cy - 8), (cx + 6, cy), (cx, cy + 8), (cx - 6, cy)], colour)]
        if kind == "heart":
            return [circle(cx - 3.2, cy - 2.5, 3.8, colour), circle(cx + 3.2, cy - 2.5, 3.8, colour),
                    poly([(cx - 7, cy - 1), (cx, cy + 7), (cx + 7, cy - 1)], colour)]
        if kind == "spade":
            return [circle(cx - 3.2, cy + 1.5, 3.6, colour), circle(cx + 3.2, cy + 1.5, 3.6, colour),
                    poly([(cx - 7, cy + 0.5), (cx, cy - 8), (cx + 7, cy + 0.5)], colour),
                    poly([(cx - 2.5, cy + 7), (cx, cy + 2), (cx + 2.5, cy + 7)], colour)]
        return [circle(cx, cy - 4, 3.5, colour), circle(cx - 4, cy + 1.5, 3.5, colour), circle(cx + 4, cy + 1.5, 3.5, colour),
                poly([(cx - 2.5, cy + 7), (cx, cy + 1), (cx + 2.5, cy + 7)], colour)]
    return draw


def toggle_block(kind, top, front, edge, sym, total):
    """Frame 1 lowered; 2-7 rising; 8 raised; 9..total lowering."""
    frames = []
    for f in range(1, total + 1):
        if f <= 8:
            rise = (f - 1) / 7.0
        else:
            rise = 1 - (f - 8) / float(total - 8)
        flat = rise < 0.05
        s = block3q(0, T, rise, top if not flat else shade(top, -0.2), front, edge, suit(kind, sym))
        frames.append([shape(s, id="block")])
    return stepped(frames)


def gate_side(n=8):
    """The side gate, a fence of bars standing on the origin's line (x = 0): frame 1 raised, last down."""
    frames = []
    for k in range(n):
        h = 40 * (1 - k / (n - 1.0))
        s = [rect(-4, -38, 8, 38, "#000000", alpha=0.15, radius=2)]
        if h > 0.5:
            for y0 in (-36, -24, -12):
                if -h < y0 + 12:
                    top = max(y0, -h)
                    s.append(rect(-3.5, top, 7, y0 + 12 - top - 1.5, "#c8c8d4", stroke="#4a4a5a", sw=1, radius=1.5))
            s.append(rect(-5, -h - 3, 10, 4, "#e8602a", radius=2))
        else:
            s.append(rect(-3, -36, 6, 36, "#6a6a7a", alpha=0.6, radius=2))
        frames.append([shape(s, id="gate")])
    return stepped(frames)


def gate_top(n=8):
    """The top or bottom gate, a row of bars standing on the origin's line (y = 0), x 0..36:
    frame 1 raised, last down."""
    frames = []
    for k in range(n):
        h = 20 * (1 - k / (n - 1.0))
        s = [rect(0, -3, 36, 6, "#000000", alpha=0.2, radius=2)]
        for x in (2, 11, 20, 29):
            if h > 0.5:
                s.append(rect(x, -h, 5, h + 2, "#c8c8d4", stroke="#4a4a5a", sw=1, radius=1.5))
        if h > 0.5:
            s.append(rect(0, -h - 3, 36, 4, "#e8602a", radius=2))
        frames.append([shape(s, id="gate")])
    return stepped(frames)


def planks(n=8):
    """Planks over a pit, centred on the tile: 1 whole ... last gone."""
    frames = []
    for k in range(n):
        t = k / (n - 1.0)
        s = []
        for i, y in enumerate((-15, -5, 5)):
            drop = 10 * t * (1 + i * 0.3)
            a = max(0.0, 1 - t * 1.1)
            if a > 0:
                s += [rect(-17 + t * 2 * (i - 1), y + drop, 34 - 4 * t, 9 - 3 * t, "#b08050", alpha=a, stroke="#6a4420",
                           sw=1, radius=1.5),
                      circle(-13, y + 4.5 + drop, 1, "#6a4420", alpha=a), circle(13, y + 4.5 + drop, 1, "#6a4420", alpha=a)]
        frames.append([shape(s, id="planks")])
    return stepped(frames)


def spikes(n=6):
    """1 lowered ... last raised."""
    frames = []
    for k in range(n):
        t = k / (n - 1.0)
        s = [rect(2, -34, 32, 32, "#7a7a88", radius=3), rect(4, -32, 28, 28, "#9a9aa8", radius=2)]
        for cx in (10, 18, 26):
            for cy in (-24, -12):
                s.append(circle(cx, cy, 2.2, "#3a3a44"))
                if t > 0:
                    h = 10 * t
                    s.append(poly([(cx - 2.5, cy + 1), (cx, cy - h), (cx + 2.5, cy + 1)], "#e8e8f0", stroke="#4a4a5a", sw=0.6))
        frames.append([shape(s, id="spikes")])
    return stepped(frames)


def corner_bouncer(corner, n=6):
    """A bumper filling one corner of the tile, top-left origin (art x 0..36, y 0..36). Its solid
    sides are the corner's; the slanted face bounces. Frame 1 rest, then the bounce out and back."""
    frames = []
    for k in range(n):
        push = 4 * math.sin(math.pi * k / (n - 1.0)) if k else 0.0
        pts = {"topleft": [(0, 0), (36, 0), (0, 36)], "topright": [(0, 0), (36, 0), (36, 36)],
               "bottomleft": [(0, 0), (0, 36), (36, 36)], "bottomright": [(36, 0), (36, 36), (0, 36)]}[corner]
        # The face runs between the second and third points (or first and third); push it outwards.
        nx = 1 if "left" in corner else -1
        ny = 1 if "top" in corner else -1
        sq = math.sqrt(0.5)
        face = [p for p in pts if not (p[0] == (0 if nx > 0 else 36) and p[1] == (0 if ny > 0 else 36))]
        moved = [(x + nx * push * sq, y + ny * push * sq) for x, y in face]
        corner_pt = (0 if nx > 0 else 36, 0 if ny > 0 else 36)
        s = [poly([corner_pt] + moved, "#3a9ae0", stroke="#1a4a7a", sw=1.5),
             line(moved, "#ff5a8a", 4)]
        frames.append([shape(s, id="bumper")])
    return stepped(frames)


def box_bouncer(n=6):
    """A springy 30-unit box centred on the tile (bottom-left origin); 1 rest, then the bounce."""
    frames = []
    for k in range(n):
        sq = 1 + 0.15 * math.sin(math.pi * k / (n - 1.0)) if k else 1.0
        w = 30 * sq
        h = 30 / sq
        s = [rect(18 - w / 2, -18 - h / 2, w, h, "#ff5a8a", radius=6, stroke="#a01a4a", sw=1.5),
             rect(18 - w / 2 + 4, -18 - h / 2 + 4, w - 8, h - 8, "#ff9ac0", radius=4),
             rect(18 - 5, -18 - 5, 10, 10, "#ffffff", alpha=0.6, radius=2)]
        frames.append([shape(s, id="box")])
    return stepped(frames)


def oneway(direction, n=6):
    """A one-way flap that movers pass in the arrow's way; 1 shut, higher frames open."""
    frames = []
    dx, dy = {"left": (1, 0), "right": (-1, 0), "bottom": (0, -1), "top": (0, 1)}[direction]
    for k in range(n):
        t = k / (n - 1.0)
        s = [rect(2, -34, 32, 32, "#d8c49a", alpha=0.6, radius=4)]
        # The flap: a bar across the tile, thinning as it swings open.
        th = 6 * (1 - t) + 1
        if dx:
            s.append(rect(18 - th / 2, -34, th, 32, "#8a5a34", stroke="#4a2a10", sw=1, radius=1.5))
        else:
            s.append(rect(2, -18 - th / 2, 32, th, "#8a5a34", stroke="#4a2a10", sw=1, radius=1.5))
        cx, cy = 18 + dx * 9, -18 + dy * 9
        if dx:
            pts = [(cx - 5 * dx, cy - 6), (cx + 5 * dx, cy), (cx - 5 * dx, cy + 6)]
        else:
            pts = [(cx - 6, cy - 5 * dy), (cx, cy + 5 * dy), (cx + 6, cy - 5 * dy)]
        s.append(poly(pts, "#ffffff", alpha=0.85, stroke="#4a2a10", sw=0.8))
        frames.append([shape(s, id="flap")])
    return stepped(frames)


def clubswitch(n=8):
    """1 and 2 the idle blink; 3-4 between; 5..8 the press going down."""
    frames = []
    for f in range(1, n + 1):
        press = 0.0 if f <= 2 else (f - 2) / (n - 2.0)
        lit = "#7aff7a" if f == 2 else "#3ac03a"
        h = 10 * (1 - press)
        s = [rect(3, -36 - 8, 30, 44, "#4a4a5a", radius=5), rect(5, -42, 26, 38, "#6a6a7a", radius=4),
             rect(9, -30 - h, 18, 14 + h, "#2a2a34", radius=3), rect(10, -31 - h, 16, 12, lit, radius=3)]
        s += suit("club", "#1a4a1a")(18, -25 - h)
        frames.append([shape(s, id="switch")])
    return stepped(frames)


def crackerblock():
    def art(cracked):
        s = block3q(0, T, 1.0, "#e8b060", "#b07a30", "#6a4418")
        for x, y in ((9, -38), (18, -30), (27, -38), (9, -22), (27, -22), (18, -14)):
            s.append(circle(x, y, 1.4, "#8a5a20"))
        if cracked:
            s += [line([(6, -44), (14, -34), (11, -26), (20, -18), (17, -8)], "#4a2a08", 1.6),
                  line([(14, -34), (24, -36), (30, -28)], "#4a2a08", 1.4)]
        return [shape(s, id="cracker")]
    return stepped([art(False), art(True)])


def spikespinner(n=16):
    """A spiked bar turning on the tile's middle: frame 1 upright (top-bottom), 9 level (left-right),
    the frames between turning, always the same way round."""
    frames = []
    for f in range(1, n + 1):
        ang = math.radians(90 + (f - 1) * 11.25)  # upright on frame 1, level on frame 9
        c, s_ = math.cos(ang), math.sin(ang)
        L = 16
        x0, y0, x1, y1 = 18 - c * L, -18 - s_ * L, 18 + c * L, -18 + s_ * L
        s = [circle(18, -18, 7, "#5a5a66"), line([(x0, y0), (x1, y1)], "#8a8a9a", 5)]
        for k in (-12, -4, 4, 12):
            px, py = 18 + c * k, -18 + s_ * k
            nx, ny = -s_, c
            s.append(poly([(px - c * 2, py - s_ * 2), (px + nx * 6, py + ny * 6), (px + c * 2, py + s_ * 2)], "#e8e8f0",
                          stroke="#4a4a5a", sw=0.6))
            s.append(poly([(px - c * 2, py - s_ * 2), (px - nx * 6, py - ny * 6), (px + c * 2, py + s_ * 2)], "#e8e8f0",
                          stroke="#4a4a5a", sw=0.6))
        s.append(circle(18, -18, 4, "#e8602a"))
        frames.append([shape(s, id="spinner")])
    return stepped(frames)


def stickyfloor(w, h):
    """A bubblegum patch of w x h tiles; origin at the patch's lower-left corner."""
    W, H = w * T, h * T
    s = [rect(2, -H + 2, W - 4, H - 4, "#ff8ac8", alpha=0.85, radius=10),
         rect(5, -H + 5, W - 10, H - 10, "#ffb0da", alpha=0.6, radius=8)]
    for i in range(w * h * 2):
        x = 8 + (i * 23) % max(1, W - 16)
        y = -H + 8 + (i * 17) % max(1, H - 16)
        s.append(circle(x, y, 2.5, "#ffffff", alpha=0.5))
    return one(shape(s))


def cannonball():
    return one(shape([circle(0, 0, 6, "#2a2a34"), circle(-2, -2, 2, "#8a8a9a")]))


def cannon_frames(dirs):
    """Groups of four frames per direction: b and b+1 settling, b+2 at rest, b+3 firing."""
    frames = []
    for dx, dy in dirs:
        for k in range(4):
            recoil = {0: 2.0, 1: 1.0, 2: 0.0, 3: -3.0}[k]
            s = block3q(0, T, 1.0, "#6a6a7a", "#4a4a5a", "#2a2a34")
            cx, cy = 18, -24
            barrels = [(dx, dy)] if (dx, dy) != (0, 0) else [(1, 0), (-1, 0), (0, 1), (0, -1)]
            for bx, by in barrels:
                L = 14 - recoil
                ex, ey = cx + bx * L, cy + by * L
                s.append(line([(cx, cy), (ex, ey)], "#1a1a22", 9))
                s.append(line([(cx, cy), (ex, ey)], "#3a3a44", 6))
                if k == 3:
                    s.append(circle(ex + bx * 4, ey + by * 4, 5, "#ffb020", alpha=0.9))
            s.append(circle(cx, cy, 7, "#3a3a44"))
            s.append(circle(cx - 2, cy - 2, 2, "#8a8a9a"))
            frames.append([shape(s, id="cannon")])
    return stepped(frames)


def treasurechest(n=10):
    """A chest two tiles wide (origin at the left tile's lower-left corner): 1 closed, then opening."""
    frames = []
    for k in range(n):
        t = k / (n - 1.0)
        s = [oval(36, -4, 32, 5, "#000000", alpha=0.2),
             rect(6, -30, 60, 28, "#8a5a34", radius=3, stroke="#4a2a10", sw=1.5),
             rect(6, -20, 60, 4, "#ffcc33"), rect(32, -24, 8, 10, "#ffcc33", radius=1.5)]
        lid_h = 14 * (1 - t) + 4
        if t > 0:
            s.append(rect(10, -32, 52, 6, "#2a1208"))
            for i in range(int(1 + 4 * t)):
                s.append(circle(18 + i * 9, -33 - 2 * t, 3, COIN))
        s.append(rect(4, -30 - lid_h - 4 * t, 64, lid_h, "#a06a3a", radius=4, stroke="#4a2a10", sw=1.5))
        s.append(rect(4, -30 - lid_h * 0.6 - 4 * t, 64, 3, "#ffcc33"))
        frames.append([shape(s, id="chest")])
    return stepped(frames)


def objects():
    out = {
        "object_starting_gate_side": gate_side(),
        "object_starting_gate": gate_top(),
        "object_planks": planks(),
        "object_spikes": spikes(),
        "object_boxbouncer": box_bouncer(),
        "object_diamondblock": toggle_block("diamond", "#5ac0e0", "#2a7a9a", "#1a3a4a", "#ffffff", 8),
        "object_spadeblock": toggle_block("spade", "#8a8aa0", "#5a5a70", "#2a2a3a", "#1a1a24", 14),
        "object_heartblock": toggle_block("heart", "#e86a8a", "#a83a5a", "#5a1a2a", "#ffffff", 14),
        "object_clubblock": toggle_block("club", "#6ac04a", "#3a8a2a", "#1a4a1a", "#1a3a1a", 14),
        "object_clubswitch": clubswitch(),
        "object_crackerblock": crackerblock(),
        "object_spikespinner": spikespinner(),
        "object_stickyfloor_1x1": stickyfloor(1, 1),
        "object_stickyfloor_2x1": stickyfloor(2, 1),
        "object_stickyfloor_1x2": stickyfloor(1, 2),
        "object_stickyfloor_2x2": stickyfloor(2, 2),
        "object_cannonball": cannonball(),
        "object_cannon_single": cannon_frames([(-1, 0), (1, 0), (0, -1), (0, 1)]),
        "object_cannon_rotating": cannon_frames([(-1, 0), (1, 0), (0, -1), (0, 1)]),
        "object_cannon_double": cannon_frames([(1, 0), (0, 1)]),
        "object_cannon_twoway_rotating": cannon_frames([(1, 0), (0, 1)]),
        "object_cannon_fourway": cannon_frames([(0, 0)]),
        "object_treasurechest": treasurechest(),
    }
    for corner in ("topleft", "topright", "bottomleft", "bottomright"):
        out["object_cornerbouncer_" + corner] = corner_bouncer(corner)
    for d in ("left", "right", "bottom", "top"):
        out["object_onewaydoor_" + d] = oneway(d)
    return out


# ---------------------------------------------------------------- enemies

def enemy_model():
    """The enemies' container; child `inside` holds the kind's skin. Labels: stand and staticstand
    (rest, stopped); hitright, hitleft, hitdown, hitup (a squash, back to stand); fall (18 frames)
    and shortfall (10 frames): the enemy shrinks away and holds, gone, within 24 frames."""
    def f(sx=1.0, sy=1.0, dx=0.0, dy=0.0, alpha=1.0, **kw):
        return frame([child("enemy_inside", name="inside", x=dx, y=dy, scaleX=sx, scaleY=sy, alpha=alpha)], **kw)

    frames = [f(label="stand", stop=True), f(label="staticstand", stop=True)]
    squash = {
        "hitright": [(0.8, 1.12, 3, 0), (0.88, 1.07, 2, 0), (0.96, 1.02, 1, 0), (1.03, 0.98, 0, 0), (1.0, 1.0, 0, 0)],
        "hitleft": [(0.8, 1.12, -3, 0), (0.88, 1.07, -2, 0), (0.96, 1.02, -1, 0), (1.03, 0.98, 0, 0), (1.0, 1.0, 0, 0)],
        "hitdown": [(1.12, 0.8, 0, 3), (1.07, 0.88, 0, 2), (1.02, 0.96, 0, 1), (0.98, 1.03, 0, 0), (1.0, 1.0, 0, 0)],
        "hitup": [(1.12, 0.8, 0, -3), (1.07, 0.88, 0, -2), (1.02, 0.96, 0, -1), (0.98, 1.03, 0, 0), (1.0, 1.0, 0, 0)],
    }
    for label, steps in squash.items():
        for k, (sx, sy, dx, dy) in enumerate(steps):
            last = k == len(steps) - 1
            frames.append(f(sx, sy, dx, dy, label=(label if k == 0 else None), goto=("stand" if last else None), stop=last))
    for label, n in (("fall", 18), ("shortfall", 10)):
        for k in range(n):
            t = (k + 1) / n
            sc = max(0.02, 1 - t)
            frames.append(f(sc, sc, 0, 6 * t, alpha=max(0.0, 1 - 0.7 * t), label=(label if k == 0 else None),
                            stop=(k == n - 1)))
    return clip(frames)


def eyes(cx, cy, lx, ly, spread=5, r=2.6):
    """Two eyes centred on (cx, cy), looking along (lx, ly)."""
    s = []
    for sx in (-spread, spread):
        s += [circle(cx + sx, cy, r, "#ffffff", stroke=OUT, sw=0.6), circle(cx + sx + lx * r * 0.45, cy + ly * r * 0.45, r * 0.5, "#1a1a1a")]
    return s


def bottle(colour, cap, lx, ly, turn=1.0):
    """A squeeze bottle, centred on the origin; turn narrows it while it turns round."""
    w = 9 * (0.55 + 0.45 * abs(turn))
    s = [oval(0, 14, 11, 3.5, "#000000", alpha=0.22),
         rect(-w, -10, 2 * w, 24, colour, radius=6, stroke=OUT, sw=1),
         poly([(-4, -10), (0, -18), (4, -10)], cap, stroke=OUT, sw=0.8),
         rect(-w + 2, -6, 3, 14, "#ffffff", alpha=0.35, radius=1.5)]
    s += eyes(lx * 3, -1, lx, ly, spread=4 * abs(turn) + 1)
    return s


def mustard(n=6):
    """1 faces left ... last faces right."""
    frames = []
    for k in range(n):
        t = k / (n - 1.0)
        lx = -1 + 2 * t
        frames.append([shape(bottle("#f0c020", "#e8602a", lx, 0, turn=lx if abs(lx) > 0.2 else 0.2), id="skin")])
    return stepped(frames)


def ketchup(n=6):
    """1 faces down ... last faces up."""
    frames = []
    for k in range(n):
        t = k / (n - 1.0)
        ly = 1 - 2 * t
        s = bottle("#d8202a", "#f4f0e0", 0, ly, turn=1.0)
        if ly < -0.3:  # the back: no face
            s = s[:4]
        frames.append([shape(s, id="skin")])
    return stepped(frames)


def bbq(n=8):
    """A sizzling sauce blob; its frames play forward and back."""
    frames = []
    for k in range(n):
        wob = 1.5 * math.sin(math.pi * k / (n - 1.0))
        s = [oval(0, 13, 13, 4, "#000000", alpha=0.22),
             oval(0, 2, 14 + wob, 12 - wob * 0.6, "#6a2a10", stroke=OUT, sw=1),
             oval(-4, -3, 5, 3, "#a8542a", alpha=0.8),
             circle(8, -8 - wob, 2, "#a8542a"), circle(-9, -6 + wob, 1.5, "#a8542a")]
        s += eyes(0, 0, 0, 1, spread=5)
        s.append(line([(-4, 6), (0, 8), (4, 6)], "#2a0a04", 1.4))
        frames.append([shape(s, id="skin")])
    return stepped(frames)


def ramekin(colour, rim):
    """24 frames: walking right 1-4, down 7-10, left 13-16, up 19-22; turning between."""
    looks = {}
    for base, (lx, ly) in ((1, (1, 0)), (7, (0, 1)), (13, (-1, 0)), (19, (0, -1))):
        for k in range(4):
            looks[base + k] = (lx, ly, k)
    turns = {5: (1, 0.6), 6: (0.6, 1), 11: (-0.6, 1), 12: (-1, 0.6), 17: (-1, -0.6), 18: (-0.6, -1), 23: (0.6, -1),
             24: (1, -0.6)}
    frames = []
    for f in range(1, 25):
        if f in looks:
            lx, ly, step = looks[f]
        else:
            lx, ly = turns[f]
            step = 0
        bob = (0, -1, 0, 1)[step]
        s = [oval(0, 13, 13, 4, "#000000", alpha=0.22),
             poly([(-13, -6 + bob), (13, -6 + bob), (10, 12 + bob), (-10, 12 + bob)], "#f4f0ea", stroke=OUT, sw=1),
             oval(0, -6 + bob, 13, 4, colour, stroke=OUT, sw=1), oval(0, -6 + bob, 10, 2.6, rim)]
        if ly > -0.5:
            s += eyes(lx * 4, 3 + bob + ly, lx, ly, spread=4)
        frames.append([shape(s, id="skin")])
    return stepped(frames)


def puck():
    """A shuffleboard puck, 36 across; origin at the middle of the tile's top edge."""
    return one(shape([oval(0, 26, 16, 5, "#000000", alpha=0.25), oval(0, 20, 17, 10, "#1a3a6a"),
                      oval(0, 16, 17, 10, "#3a6ae0", stroke="#1a2a5a", sw=1.2), oval(0, 16, 10, 6, "#7ab0ff"),
                      oval(0, 16, 4, 2.5, "#ffffff")]))


def guac(n=16):
    """Spiky guac: right 1-4, down 5-8, up 9-12, left 13-16 (a little pulse within each group).
    Origin at the middle of the tile's left edge."""
    frames = []
    for f in range(1, n + 1):
        g = (f - 1) // 4
        lx, ly = [(1, 0), (0, 1), (0, -1), (-1, 0)][g]
        p = [0, 0.6, 1, 0.6][(f - 1) % 4]
        cx, cy = 18, 2
        s = [oval(cx, 14, 13, 4, "#000000", alpha=0.22), circle(cx, cy, 12, "#5ab03a", stroke="#1a4a10", sw=1),
             circle(cx - 4, cy - 4, 4, "#a8e070", alpha=0.7)]
        # Spikes on the facing side.
        for k in (-1, 0, 1):
            if lx:
                bx, by = cx + lx * 11, cy + k * 7
                s.append(poly([(bx, by - 3), (bx + lx * (6 + 2 * p), by), (bx, by + 3)], "#e8f0a0", stroke="#1a4a10", sw=0.6))
            else:
                bx, by = cx + k * 7, cy + ly * 11
                s.append(poly([(bx - 3, by), (bx, by + ly * (6 + 2 * p)), (bx + 3, by)], "#e8f0a0", stroke="#1a4a10", sw=0.6))
        if ly >= 0:
            s += eyes(cx + lx * 3, cy + ly * 2, lx, ly, spread=4)
        frames.append([shape(s, id="skin")])
    return stepped(frames)


def blazeberry():
    """A berry that crawls along walls. Frames 1-12 (wall on its right side): travelling left on 1,
    down on 4, right on 7, up on 10; frames 14-25 the same with the wall on its left side; 13 unused."""
    frames = []
    for f in range(1, 26):
        if f == 13:
            frames.append([shape([circle(0, 0, 11, "#7a2ab0")], id="skin")])
            continue
        ring = 1 if f < 13 else 2
        k = (f - 1) if ring == 1 else (f - 14)
        ang = math.radians(180 - 30 * k)
        tx, ty = math.cos(ang), math.sin(ang)
        # The wall lies on the right of the way it travels (ring 1) or on its left (ring 2).
        wx, wy = (-ty, tx) if ring == 1 else (ty, -tx)
        s = [circle(0, 0, 11, "#7a2ab0", stroke="#2a0a4a", sw=1), circle(-3, -4, 3.5, "#b070e0", alpha=0.7)]
        for j in (-1, 0, 1):
            px, py = wx * 10 + tx * j * 6, wy * 10 + ty * j * 6
            s.append(poly([(px - tx * 2.5, py - ty * 2.5), (px + wx * 6, py + wy * 6), (px + tx * 2.5, py + ty * 2.5)],
                          "#ff7a2a", stroke="#8a2a0a", sw=0.6))
        s += [circle(tx * 5 - wx * 2 + ty * 3, ty * 5 - wy * 2 - tx * 3, 2.4, "#ffe070"),
              circle(tx * 5 - wx * 2 - ty * 3, ty * 5 - wy * 2 + tx * 3, 2.4, "#ffe070"),
              circle(tx * 6 - wx * 2 + ty * 3, ty * 6 - wy * 2 - tx * 3, 1.1, "#1a1a1a"),
              circle(tx * 6 - wx * 2 - ty * 3, ty * 6 - wy * 2 + tx * 3, 1.1, "#1a1a1a")]
        frames.append([shape(s, id="skin")])
    return stepped(frames)


def enemies():
    return {
        "enemy_model": enemy_model(),
        "enemy_inside": one(),
        "enemy_mustard": mustard(),
        "enemy_ketchup": ketchup(),
        "enemy_bbq": bbq(),
        "enemy_ranch": ramekin("#f4f0e0", "#ffffff"),
        "enemy_bluecheese": ramekin("#a8c8e8", "#dce8f4"),
        "enemy_puck": puck(),
        "enemy_guac": guac(),
        "enemy_blazeberry": blazeberry(),
    }


def clips():
    out = {}
    out.update(effects())
    out.update(items())
    out.update(objects())
    out.update(enemies())
    return out
