#!/usr/bin/env python3
"""Generates the tile sheets of every location as SVG files under assets/tilesets/.

For each location word three files are written:

  tilesheet_<word>_solid.svg   756 x 144 units: 21 x 4 tiles of 36 units, index = row * 21 + column
  tilesheet_<word>_ground.svg  180 x 252 units: a seamless ground picture of 5 x 7 tiles
  tilesheet_<word>_thumb.svg   128 x 128 units: the location's thumbnail

Solid sheet map (the renderer's numbering):
  row 0, columns 0-16 and row 1, columns 0-11: ground and pit overlays (indexes 0-16, 21-32);
    indexes 17-20 are never drawn and stay empty;
  columns 0-11 of rows 2 and 3: walls of codes 2-13 (column = code - 2), cap in row 2, face in row 3;
    columns 0-5 are six single walls, 6/7, 8/9 and 10/11 three wide pairs (left / right cell);
  columns 12-20 of rows 1-3: two-cell-high pieces, row 1 the cap of the top cell, row 2 the top
    cell's face, row 3 the bottom cell's face; 12-14 three tall pairs, 15/16, 17/18, 19/20 three
    2 x 2 blocks (left / right column).

The walls are drawn in a three-quarter view: a wall's top surface covers its own cell and the lower
12 units of the cell above (the cap), and its front face is the lowest 12 units of its own cell.
A cap drawn over the face of the wall above it hides that face's front, so a column of walls shows
one continuous top with a single front at its foot. Caps are transparent above their lower 12 units.

Overlays are semi-transparent: dark shading along the ground's edges and corners next to walls, and
a light rim with a dark edge line along the ground's sides that face a pit. The pit tiles (the lip,
index 5, and the interior, index 26) are opaque.

Usage: tools/make_tilesheets.py [--out DIR] [--stamp]
  --stamp  writes each tile's index in tiny digits (for checking the layout by eye).
Only the Python standard library is used; the output is the same on every run.
"""

import argparse
import os
import random

TILE = 36
COLS = 21
ROWS = 4
FRONT = 12  # height of a wall's front face, and of the opaque part of a cap
RIM = 3     # width of the rim along a pit edge

LOCATIONS = [
    "grassland", "spicydesert", "rockyroad", "shroomforest", "fortonion",
    "bluemoonbay", "garlicbreadgrove", "sausagemines", "mountmonterey", "watermelonmaze",
    "bbqbog", "multigrainfields", "fizzofactory", "cookiecavern", "xzone",
]

# Each location's colours and decoration styles.
#   ground, ground2: ground fill and its patch tint; gdeco: ground decoration style, gcol: its colours
#   top, top2: wall top surface and its highlight; front: wall front face; line: wall outline
#   wdeco: wall decoration style, wcol: its colours
#   pit, lip: pit interior and the pit's far wall; pdeco: pit decoration style
#   shade: shading colour next to walls; rim: ground rim colour along pits; edge: the pit edge line
PALETTES = {
    "grassland": dict(ground="#7cc457", ground2="#9bd66b", gdeco="grass", gcol=["#5fa843", "#b6e37f", "#ffffff"],
                      top="#4f9b3c", top2="#74c257", front="#2f6b2a", line="#1f4a1c", wdeco="leaves",
                      wcol=["#3d8430", "#8fd16a", "#e64a4a"], pit="#1a120c", lip="#5b3b22", pdeco="none",
                      shade="#10300c", rim="#b5e58a", edge="#3a2614"),
    "spicydesert": dict(ground="#f0c77c", ground2="#f7d898", gdeco="sand", gcol=["#d9a55c", "#fbe6b8", "#c0803f"],
                        top="#d4643a", top2="#eb8a55", front="#9c3f22", line="#5e2412", wdeco="stripes",
                        wcol=["#b84e2c", "#f4a36c", "#ffd04a"], pit="#241008", lip="#8a4a26", pdeco="none",
                        shade="#5a2a10", rim="#fff0c4", edge="#6a3a1a"),
    "rockyroad": dict(ground="#a28e7c", ground2="#b3a08e", gdeco="pebbles", gcol=["#85705f", "#c8b8a6", "#f5efe6"],
                      top="#6e4a38", top2="#8b624c", front="#4a2f22", line="#2c1a12", wdeco="marsh",
                      wcol=["#f8f2ea", "#e9b9c9", "#5a3a2a"], pit="#160e0a", lip="#5a4436", pdeco="none",
                      shade="#2a1a10", rim="#d3c3b0", edge="#3a2a1e"),
    "shroomforest": dict(ground="#5c8f5e", ground2="#6fa46f", gdeco="moss", gcol=["#4a7a4c", "#8cc08a", "#d8e8a0"],
                         top="#c8453f", top2="#e06a5c", front="#f1e4cc", line="#6a1e1a", wdeco="spots",
                         wcol=["#fff8ee", "#ffe0d0", "#a83530"], pit="#0e1410", lip="#3a4a36", pdeco="none",
                         shade="#0c2410", rim="#a8d8a0", edge="#22321e"),
    "fortonion": dict(ground="#cfc0a0", ground2="#dcd0b4", gdeco="flagstones", gcol=["#b3a382", "#e8dfc8", "#9a8a6a"],
                      top="#9b6aac", top2="#b98ac8", front="#6a4280", line="#3a2048", wdeco="bricks",
                      wcol=["#7e5290", "#d2b0de", "#f2e6f6"], pit="#17101c", lip="#6a5a70", pdeco="none",
                      shade="#2a1a34", rim="#f0e8d4", edge="#5a4a3a"),
    "bluemoonbay": dict(ground="#e6dcc0", ground2="#efe7d0", gdeco="shells", gcol=["#cfc2a0", "#ffffff", "#f2a6a0"],
                        top="#4f7fc0", top2="#78a4dc", front="#2e5088", line="#182c52", wdeco="barnacles",
                        wcol=["#3e6aa8", "#b8d4f4", "#e8f2ff"], pit="#123d6e", lip="#2a6aa8", pdeco="water",
                        shade="#1a2a4a", rim="#fffaf0", edge="#8a7a5a"),
    "garlicbreadgrove": dict(ground="#e7b966", ground2="#efc97e", gdeco="crumbs", gcol=["#cc9a44", "#f7dc9c", "#6a9a3a"],
                             top="#b06a2e", top2="#c98646", front="#7c4418", line="#4a2608", wdeco="crust",
                             wcol=["#f4d27a", "#8fbf4a", "#fff2c8"], pit="#1e1206", lip="#7a5024", pdeco="none",
                             shade="#4a2a08", rim="#fbe4a8", edge="#6a4618"),
    "sausagemines": dict(ground="#7c5c46", ground2="#8a6a52", gdeco="rails", gcol=["#5e4434", "#a88a70", "#c4c4c4"],
                         top="#b04a3c", top2="#cc6a58", front="#7a2a22", line="#461410", wdeco="links",
                         wcol=["#8e3a2e", "#e88a78", "#ffd8c8"], pit="#0c0806", lip="#4a3428", pdeco="none",
                         shade="#1e100a", rim="#a88a6e", edge="#2a1a10"),
    "mountmonterey": dict(ground="#e9eef3", ground2="#f6f9fc", gdeco="snow", gcol=["#cfd9e3", "#ffffff", "#a9b9c9"],
                          top="#808a98", top2="#a3adba", front="#555e6c", line="#2e3440", wdeco="snowcap",
                          wcol=["#ffffff", "#d8e2ec", "#6c7684"], pit="#141c28", lip="#56647a", pdeco="ice",
                          shade="#3a4658", rim="#ffffff", edge="#7a8a9c"),
    "watermelonmaze": dict(ground="#f3a3ab", ground2="#f7b9bf", gdeco="seeds", gcol=["#2a1a1a", "#ffd0d4", "#e0808a"],
                           top="#44a350", top2="#6cc474", front="#236a2e", line="#123c18", wdeco="rind",
                           wcol=["#2f8a3c", "#a8e0a0", "#e8ffe0"], pit="#2a0c10", lip="#b8424e", pdeco="none",
                           shade="#5a1a20", rim="#ffe0e4", edge="#8a2a34"),
    "bbqbog": dict(ground="#6f7a3e", ground2="#7e8a4a", gdeco="reeds", gcol=["#55602c", "#a0ac5c", "#c46a2a"],
                   top="#45403c", top2="#5e5852", front="#2a2624", line="#141210", wdeco="embers",
                   wcol=["#ff7a2a", "#ffc04a", "#6a625a"], pit="#3a1608", lip="#6a2c12", pdeco="sauce",
                   shade="#1a1e08", rim="#a8b46a", edge="#2e3412"),
    "multigrainfields": dict(ground="#e8d28c", ground2="#f0dea6", gdeco="grain", gcol=["#c9ae5c", "#f8ecc0", "#a88a3a"],
                             top="#c8983e", top2="#dfb25a", front="#8c6420", line="#553a0c", wdeco="straw",
                             wcol=["#a87c2a", "#f4d88a", "#6a4a10"], pit="#20160a", lip="#7a5a2a", pdeco="none",
                             shade="#4a3a10", rim="#fff4cc", edge="#7a6424"),
    "fizzofactory": dict(ground="#b9c5ce", ground2="#c7d2da", gdeco="plates", gcol=["#9aa8b4", "#e0e8ee", "#7a8894"],
                         top="#5b6c8c", top2="#7a8cac", front="#3a4864", line="#1c2438", wdeco="rivets",
                         wcol=["#c8d4e4", "#3a4864", "#ffcc33"], pit="#0d3440", lip="#1e6a7e", pdeco="fizz",
                         shade="#1c2838", rim="#eef4f8", edge="#4a5a68"),
    "cookiecavern": dict(ground="#d9a86c", ground2="#e4b880", gdeco="chips", gcol=["#5a3620", "#f0cc98", "#b8864a"],
                         top="#5e3a22", top2="#7a5032", front="#3c2212", line="#1e1008", wdeco="chocchips",
                         wcol=["#2e1a0c", "#9a6a44", "#f4e6d0"], pit="#120a04", lip="#6a4424", pdeco="none",
                         shade="#2a1808", rim="#f4d4a4", edge="#5a3a1a"),
    "xzone": dict(ground="#3c2c5e", ground2="#48386e", gdeco="glints", gcol=["#5a4a8a", "#c8a8ff", "#40ffd0"],
                  top="#b43cf0", top2="#d070ff", front="#6a1c9a", line="#f0c0ff", wdeco="neon",
                  wcol=["#40ffd0", "#ff60c0", "#ffffff"], pit="#000000", lip="#24183c", pdeco="stars",
                  shade="#000000", rim="#8a70d0", edge="#d0b0ff"),
}

def wall_pieces():
    """Which sheet index shows which part of which wall piece: index -> (kind, width, height,
    variant, cell x, cell y); cell y -1 is the cap region above the piece's top row."""
    out = {}
    for code in range(2, 8):
        col = code - 2
        out[2 * COLS + col] = ("single", 1, 1, code - 2, 0, -1)
        out[3 * COLS + col] = ("single", 1, 1, code - 2, 0, 0)
    for pair in range(3):  # codes 8/9, 10/11, 12/13
        for half in range(2):
            col = 6 + 2 * pair + half
            out[2 * COLS + col] = ("wide", 2, 1, pair, half, -1)
            out[3 * COLS + col] = ("wide", 2, 1, pair, half, 0)
    for pair in range(3):  # codes 14/15, 16/17, 18/19
        col = 12 + pair
        out[1 * COLS + col] = ("tall", 1, 2, pair, 0, -1)
        out[2 * COLS + col] = ("tall", 1, 2, pair, 0, 0)
        out[3 * COLS + col] = ("tall", 1, 2, pair, 0, 1)
    for block in range(3):  # codes 20-23, 24-27, 28-31
        for half in range(2):
            col = 15 + 2 * block + half
            out[1 * COLS + col] = ("block", 2, 2, block, half, -1)
            out[2 * COLS + col] = ("block", 2, 2, block, half, 0)
            out[3 * COLS + col] = ("block", 2, 2, block, half, 1)
    return out


WALL_TILES = wall_pieces()


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


class Svg:
    def __init__(self):
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    def rect(self, x, y, w, h, fill, alpha=1.0, rx=0):
        a = "" if alpha >= 1 else ' fill-opacity="%s"' % fmt(alpha)
        r = "" if rx <= 0 else ' rx="%s"' % fmt(rx)
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), r, fill, a))

    def ellipse(self, cx, cy, rx, ry, fill, alpha=1.0):
        a = "" if alpha >= 1 else ' fill-opacity="%s"' % fmt(alpha)
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, a))

    def circle(self, cx, cy, r, fill, alpha=1.0):
        self.ellipse(cx, cy, r, r, fill, alpha)

    def poly(self, pts, fill, alpha=1.0):
        a = "" if alpha >= 1 else ' fill-opacity="%s"' % fmt(alpha)
        self.add('<polygon points="%s" fill="%s"%s/>' % (
            " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts), fill, a))

    def line(self, pts, stroke, width=1.0, alpha=1.0):
        a = "" if alpha >= 1 else ' stroke-opacity="%s"' % fmt(alpha)
        self.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts),
                                                   stroke, fmt(width), a))

    def text(self):
        return "\n".join(self.parts)


def document(width, height, body, defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s%s\n</svg>\n' % (width, height, width, height, defs, body))


# ---------------------------------------------------------------- walls

def draw_wall_piece(svg, kind, w, h, variant, pal, rnd):
    """Draws a whole wall piece of w x h cells; origin at its top-left cell's top-left corner.
    The piece reaches from y = -FRONT (its top edge, in the cap region) to y = 36 * h."""
    W, H = TILE * w, TILE * h
    top_y = -FRONT
    face_y = H - FRONT
    line, top, top2, front = pal["line"], pal["top"], pal["top2"], pal["front"]
    # Outline, top surface, front face.
    svg.rect(0, top_y, W, H - top_y, line, rx=5)
    svg.rect(1.5, top_y + 1.5, W - 3, H - top_y - 3, top, rx=4)
    svg.rect(1.5, face_y, W - 3, FRONT - 1.5, front, rx=2)
    svg.rect(1.5, face_y, W - 3, 3, front)
    svg.rect(1.5, face_y - 0.75, W - 3, 1.5, line)
    # A highlight along the top edge and a soft one down the left side.
    svg.rect(4, top_y + 2.5, W - 8, 2.5, top2, rx=1.2)
    svg.rect(3, top_y + 5, 2, face_y - top_y - 8, top2, alpha=0.5)
    # Front face detail: a darker band at the foot.
    svg.rect(1.5, H - 4.5, W - 3, 3, line, alpha=0.25)
    draw_wall_deco(svg, pal["wdeco"], pal["wcol"], kind, w, h, variant, pal, rnd)


def draw_wall_deco(svg, style, col, kind, w, h, variant, pal, rnd):
    W, H = TILE * w, TILE * h
    surf_top, surf_bot = -FRONT + 6, H - FRONT - 4  # the free top surface
    face_top = H - FRONT + 1
    # A small number of marks, placed by the variant so the six singles differ.
    count = {"single": [0, 1, 2, 3, 2, 1][variant % 6], "wide": 2 + variant, "tall": 2 + variant,
             "block": 3 + variant}[kind]

    def spot():
        return (rnd.uniform(7, W - 7), rnd.uniform(surf_top + 3, surf_bot - 3))

    if style == "leaves":
        for _ in range(count + 1):
            x, y = spot()
            svg.ellipse(x, y, 4.5, 2.6, col[1], 0.9)
            svg.ellipse(x + 1.5, y + 1, 3, 1.5, col[0], 0.8)
        if kind == "single" and variant in (3, 5):
            svg.circle(W / 2 + 4, surf_top + 8, 2.2, col[2])
            svg.circle(W / 2 - 3, surf_top + 12, 1.8, col[2])
    elif style == "stripes":
        for i in range(1 + variant % 3):
            y = surf_top + 4 + i * 6
            svg.rect(3, y, W - 6, 2, col[1], 0.7)
        if variant == 4:
            svg.circle(W / 2, (surf_top + surf_bot) / 2 + 4, 3, col[2])
    elif style == "marsh":
        for _ in range(count + 1):
            x, y = spot()
            svg.rect(x - 3.5, y - 3, 7, 6, col[rnd.randrange(2)], rx=2)
        svg.line([(6, surf_bot), (10, surf_bot - 3), (14, surf_bot - 1)], col[2], 1, 0.5)
    elif style == "spots":
        for _ in range(count + 2):
            x, y = spot()
            r = rnd.uniform(2, 4)
            svg.circle(x, y, r, col[0])
            svg.circle(x - r / 3, y - r / 3, r / 3, col[1])
        # The stalk-coloured front face gets a gill line or two.
        for i in range(2 * w):
            x = 6 + i * (W - 12) / max(1, 2 * w - 1)
            svg.rect(x, face_top + 2, 1, FRONT - 5, col[2], 0.35)
    elif style == "bricks":
        rows = int((surf_bot - surf_top) // 8)
        for r in range(rows):
            y = surf_top + r * 8 + 2
            svg.rect(3, y, W - 6, 1.2, col[0], 0.8)
            off = 6 if (r + variant) % 2 else 14
            x = off
            while x < W - 4:
                svg.rect(x, y - 6.8, 1.2, 6.8, col[0], 0.8)
                x += 16
        if kind != "single" or variant in (1, 4):
            svg.rect(W / 2 - 3, face_top + 2, 6, 5, col[0])  # an arrow slit
    elif style == "barnacles":
        for _ in range(count + 1):
            x, y = spot()
            svg.circle(x, y, 2.6, col[1])
            svg.circle(x, y, 1.1, col[0])
        if variant % 2 == 0:
            svg.line([(5, surf_bot - 2), (W / 2, surf_bot - 5), (W - 5, surf_bot - 2)], col[2], 1.2, 0.6)
    elif style == "crust":
        for _ in range(count + 1):
            x, y = spot()
            svg.ellipse(x, y, 4, 2, col[0], 0.7)
        for _ in range(variant % 3):
            x, y = spot()
            svg.circle(x, y, 1.3, col[1])
        svg.line([(5, surf_top + 2), (W - 5, surf_top + 2)], col[2], 0.8, 0.35)
    elif style == "links":
        # A sausage link seam every cell across, a shine on each.
        for i in range(w):
            for j in range(h):
                cx = i * TILE + TILE / 2
                cy = j * TILE + (TILE - FRONT) / 2 - 2
                svg.ellipse(cx - 5, cy - 4, 5, 2, col[2], 0.55)
        for i in range(1, w):
            svg.rect(i * TILE - 1, surf_top, 2, surf_bot - surf_top, pal["line"], 0.5)
        if kind == "single" and variant in (2, 3):
            svg.line([(8, surf_bot - 2), (14, surf_bot - 6), (20, surf_bot - 3)], col[0], 1.2)
    elif style == "snowcap":
        # Snow lies on the top, with drips over the upper edge.
        svg.rect(2, -FRONT + 1.5, W - 4, 7 + variant % 3, col[0], rx=3)
        for i in range(1 + w * 2):
            x = 5 + i * (W - 10) / (w * 2)
            svg.ellipse(x, -FRONT + 8 + variant % 3, 3, 2.5, col[0])
        for _ in range(count):
            x, y = spot()
            svg.line([(x - 4, y), (x, y + 3), (x + 4, y + 1)], col[2], 1, 0.6)
    elif style == "rind":
        svg.rect(3, surf_top + 1, W - 6, 3, col[1], 0.8, rx=1.5)
        for i in range(w * 3):
            x = 5 + i * (W - 10) / max(1, w * 3 - 1)
            svg.rect(x, surf_top + 6, 1.6, surf_bot - surf_top - 7, col[0], 0.8)
        if variant in (2, 5):
            svg.circle(W / 2, surf_bot - 6, 2, col[2])
    elif style == "embers":
        for _ in range(count + 1):
            x, y = spot()
            svg.circle(x, y, 2.2, col[0], 0.85)
            svg.circle(x, y, 1, col[1])
        svg.line([(6, surf_top + 4), (W - 6, surf_top + 4)], col[2], 1, 0.5)
        svg.line([(6, surf_bot - 2), (W - 6, surf_bot - 2)], col[2], 1, 0.5)
    elif style == "straw":
        for _ in range(4 + count * 2):
            x, y = spot()
            svg.line([(x - 4, y + 1), (x + 4, y - 1)], col[rnd.randrange(2)], 1, 0.9)
        svg.rect(2, (surf_top + surf_bot) / 2, W - 4, 2.2, col[2], 0.6)  # the bale's twine
    elif style == "rivets":
        inset = 5
        for x in (inset, W - inset):
            for y in (surf_top + 1, surf_bot - 1):
                svg.circle(x, y, 1.6, col[0])
        if variant % 2 == 1 or kind != "single":
            svg.line([(inset + 3, surf_top + 4), (W - inset - 3, surf_bot - 4)], col[1], 1.4, 0.6)
            svg.line([(W - inset - 3, surf_top + 4), (inset + 3, surf_bot - 4)], col[1], 1.4, 0.6)
        if variant == 4:
            svg.rect(W / 2 - 6, face_top + 3, 12, 4, col[2])
            for i in range(3):
                svg.rect(W / 2 - 5 + i * 4, face_top + 3, 2, 4, "#222222")
    elif style == "chocchips":
        for _ in range(count + 2):
            x, y = spot()
            svg.poly([(x - 2.5, y + 1.5), (x, y - 2.5), (x + 2.5, y + 1.5)], col[0])
        if variant in (1, 4):
            svg.line([(5, surf_top + 3), (12, surf_top + 3)], col[2], 1.2, 0.5)
    elif style == "neon":
        svg.rect(4, surf_top, W - 8, surf_bot - surf_top, pal["front"], 0.45, rx=3)
        svg.line([(5, surf_top + 1), (W - 5, surf_top + 1), (W - 5, surf_bot - 1), (5, surf_bot - 1), (5, surf_top + 1)],
                 col[variant % 2], 1, 0.9)
        if variant in (2, 3, 5) or kind != "single":
            svg.line([(W / 2 - 4, (surf_top + surf_bot) / 2 - 4), (W / 2 + 4, (surf_top + surf_bot) / 2 + 4)],
                     col[2], 1.3)
            svg.line([(W / 2 + 4, (surf_top + surf_bot) / 2 - 4), (W / 2 - 4, (surf_top + surf_bot) / 2 + 4)],
                     col[2], 1.3)
        svg.rect(3, H - FRONT + 4, W - 6, 1, col[0], 0.8)


# ---------------------------------------------------------------- overlays

def shade_tile(svg, pal, top=False, left=False, right=False, corners=()):
    """Soft dark shading along the named edges of a ground cell (walls beside it)."""
    c = pal["shade"]
    for depth, alpha in ((7, 0.16), (3.5, 0.16)):
        y0 = depth if top else 0
        if top:
            svg.rect(0, 0, TILE, depth, c, alpha)
        if left:
            svg.rect(0, y0, depth * 0.85, TILE - y0, c, alpha)
        if right:
            svg.rect(TILE - depth * 0.85, y0, depth * 0.85, TILE - y0, c, alpha)
        for corner in corners:
            if corner == "ul":
                svg.rect(0, 0, depth * 0.85, depth, c, alpha)
            elif corner == "ur":
                svg.rect(TILE - depth * 0.85, 0, depth * 0.85, depth, c, alpha)
            elif corner == "dl":  # beside the cap of a wall diagonally below
                svg.rect(0, TILE - FRONT, depth * 0.7, FRONT, c, alpha)
            elif corner == "dr":
                svg.rect(TILE - depth * 0.7, TILE - FRONT, depth * 0.7, FRONT, c, alpha)


def pit_edge_tile(svg, pal, sides="", corners=""):
    """A light rim and a dark edge line along the ground's sides that face a pit."""
    rim, edge = pal["rim"], pal["edge"]
    # Rims first (the union is drawn as non-overlapping pieces), then the edge lines.
    t = "A" in sides
    b = "B" in sides
    y0 = RIM if t else 0
    y1 = TILE - RIM if b else TILE
    if t:
        svg.rect(0, 0, TILE, RIM, rim, 0.75)
    if b:
        svg.rect(0, TILE - RIM, TILE, RIM, rim, 0.75)
    if "L" in sides:
        svg.rect(0, y0, RIM, y1 - y0, rim, 0.75)
    if "R" in sides:
        svg.rect(TILE - RIM, y0, RIM, y1 - y0, rim, 0.75)
    if t:
        svg.rect(0, 0, TILE, 1.2, edge, 0.8)
    if b:
        svg.rect(0, TILE - 1.2, TILE, 1.2, edge, 0.8)
    if "L" in sides:
        svg.rect(0, 1.2 if t else 0, 1.2, TILE - (1.2 if t else 0) - (1.2 if b else 0), edge, 0.8)
    if "R" in sides:
        svg.rect(TILE - 1.2, 1.2 if t else 0, 1.2, TILE - (1.2 if t else 0) - (1.2 if b else 0), edge, 0.8)
    for corner in corners:
        x = 0 if corner in ("ul", "dl") else TILE - RIM
        y = 0 if corner in ("ul", "ur") else TILE - RIM
        svg.rect(x, y, RIM, RIM, rim, 0.75)
        ex = 0 if corner in ("ul", "dl") else TILE - 1.2
        ey = 0 if corner in ("ul", "ur") else TILE - 1.2
        svg.rect(ex, y, 1.2, RIM, edge, 0.8)
        svg.rect(x, ey, RIM, 1.2, edge, 0.8)


def pit_tile(svg, pal, lip, rnd):
    svg.rect(0, 0, TILE, TILE, pal["pit"])
    deco = pal["pdeco"]
    if deco == "water":
        for i in range(2):
            y = 10 + i * 14 + rnd.uniform(-2, 2)
            x = rnd.uniform(4, 14)
            svg.line([(x, y), (x + 4, y - 2), (x + 8, y), (x + 12, y - 2)], "#6ea8e8", 1.2, 0.6)
    elif deco == "stars":
        for _ in range(3):
            svg.circle(rnd.uniform(3, 33), rnd.uniform(lip and 16 or 3, 33), rnd.uniform(0.5, 1.1), "#ffffff", 0.8)
    elif deco == "sauce":
        svg.ellipse(rnd.uniform(10, 26), rnd.uniform(18, 30), 4, 1.6, "#6a2a10", 0.8)
        svg.circle(rnd.uniform(6, 30), rnd.uniform(18, 32), 1.5, "#8a3a16", 0.9)
    elif deco == "fizz":
        for _ in range(4):
            svg.circle(rnd.uniform(4, 32), rnd.uniform(lip and 18 or 4, 32), rnd.uniform(0.8, 1.8), "#7ae8ff", 0.55)
    elif deco == "ice":
        svg.line([(6, 30), (14, 24), (20, 28)], "#8aa4c4", 1, 0.4)
    if lip:
        # The pit's far wall, seen from above.
        svg.rect(0, 0, TILE, 14, pal["lip"])
        svg.rect(0, 0, TILE, 2, pal["rim"], 0.7)
        svg.rect(0, 14, TILE, 4, "#000000", 0.35)
        for i in range(3):
            x = 6 + i * 12 + rnd.uniform(-2, 2)
            svg.rect(x, 4, 1.2, 8, "#000000", 0.22)


# ---------------------------------------------------------------- sheets

def solid_sheet(word, stamp=False):
    pal = PALETTES[word]
    rnd = random.Random("solid:" + word)
    body = []

    def tile(index, draw):
        col, row = index % COLS, index // COLS
        svg = Svg()
        draw(svg)
        if stamp:
            svg.add('<text x="2" y="34" font-size="7" font-family="DejaVu Sans" fill="#ff00ff">%d</text>' % index)
        body.append('<g transform="translate(%d,%d)" clip-path="url(#cell)">\n%s\n</g>' % (
            col * TILE, row * TILE, svg.text()))

    # Wall shading.
    tile(0, lambda s: shade_tile(s, pal, top=True))
    tile(1, lambda s: shade_tile(s, pal, left=True))
    tile(2, lambda s: shade_tile(s, pal, right=True))
    tile(3, lambda s: shade_tile(s, pal, corners=("ul",)))
    tile(4, lambda s: shade_tile(s, pal, corners=("ur",)))
    tile(21, lambda s: shade_tile(s, pal, corners=("dl",)))
    tile(22, lambda s: shade_tile(s, pal, corners=("dr",)))
    tile(23, lambda s: shade_tile(s, pal, top=True, left=True, right=True))
    tile(24, lambda s: shade_tile(s, pal, top=True, left=True))
    tile(25, lambda s: shade_tile(s, pal, top=True, right=True))
    # Pits.
    tile(5, lambda s: pit_tile(s, pal, True, rnd))
    tile(26, lambda s: pit_tile(s, pal, False, rnd))
    # Pit edges on ground: A above, B below, L left, R right.
    for index, sides in ((6, "L"), (7, "R"), (8, "B"), (9, "A"), (12, "BL"), (13, "AL"), (14, "AR"), (15, "BR"),
                         (16, "ABLR"), (27, "ABL"), (28, "ALR"), (29, "ABR"), (30, "BLR")):
        tile(index, lambda s, sides=sides: pit_edge_tile(s, pal, sides))
    for index, corner in ((10, "dl"), (11, "ul"), (31, "ur"), (32, "dr")):
        tile(index, lambda s, corner=corner: pit_edge_tile(s, pal, "", (corner,)))
    # Walls: each piece is drawn whole and cut into its cells.
    for index, (kind, w, h, variant, cx, cy) in sorted(WALL_TILES.items()):
        piece_rnd = random.Random("%s:%s:%d" % (word, kind, variant))

        def draw(s, kind=kind, w=w, h=h, variant=variant, cx=cx, cy=cy, piece_rnd=piece_rnd):
            s.add('<g transform="translate(%d,%d)">' % (-cx * TILE, -cy * TILE))
            draw_wall_piece(s, kind, w, h, variant, pal, piece_rnd)
            s.add("</g>")
        tile(index, draw)
    defs = '<defs><clipPath id="cell"><rect x="0" y="0" width="%d" height="%d"/></clipPath></defs>\n' % (TILE, TILE)
    return document(COLS * TILE, ROWS * TILE, "\n".join(body), defs)


def ground_deco(svg, style, col, rnd, x0, y0):
    """Small marks inside one ground tile (kept 3 units from its edges, so copies join seamlessly)."""
    def p():
        return x0 + rnd.uniform(6, 30), y0 + rnd.uniform(6, 30)
    n = rnd.choice([0, 1, 1, 2, 2, 3])
    for _ in range(n):
        x, y = p()
        if style == "grass":
            svg.line([(x - 3, y), (x - 2, y - 4)], col[0], 1.2)
            svg.line([(x, y), (x, y - 5)], col[0], 1.2)
            svg.line([(x + 3, y), (x + 2, y - 4)], col[0], 1.2)
            if rnd.random() < 0.2:
                svg.circle(x + 5, y - 6, 1.5, col[2])
        elif style == "sand":
            svg.line([(x - 5, y), (x - 2, y - 1.5), (x + 2, y), (x + 5, y - 1.5)], col[0], 1, 0.7)
        elif style == "pebbles":
            svg.ellipse(x, y, rnd.uniform(1.5, 3), rnd.uniform(1.2, 2), col[rnd.randrange(2)])
        elif style == "moss":
            svg.circle(x, y, rnd.uniform(2, 4), col[0], 0.6)
            if rnd.random() < 0.3:
                svg.circle(x + 1, y - 1, 1.2, col[2])
        elif style == "flagstones":
            svg.rect(x - 5, y - 3, 10, 6, col[0], 0.35, rx=1.5)
        elif style == "shells":
            svg.poly([(x - 3, y + 2), (x, y - 3), (x + 3, y + 2)], col[rnd.randrange(1, 3)], 0.9)
        elif style == "crumbs":
            svg.circle(x, y, rnd.uniform(0.8, 1.8), col[rnd.randrange(3)], 0.9)
        elif style == "rails":
            svg.rect(x - 4, y - 1, 8, 2, col[0], 0.6)
        elif style == "snow":
            svg.circle(x, y, rnd.uniform(1.5, 3), col[rnd.randrange(2)], 0.8)
        elif style == "seeds":
            svg.ellipse(x, y, 1.2, 2, col[0], 0.85)
        elif style == "reeds":
            svg.line([(x, y + 3), (x - 1, y - 4)], col[0], 1.2)
            svg.line([(x + 2, y + 3), (x + 3, y - 3)], col[0], 1.2)
            if rnd.random() < 0.3:
                svg.ellipse(x - 1, y - 5, 1, 2, col[2])
        elif style == "grain":
            svg.ellipse(x, y, 1.2, 2.2, col[0], 0.8)
            svg.ellipse(x + 3, y + 1, 1.2, 2.2, col[2], 0.6)
        elif style == "plates":
            svg.circle(x, y, 1.2, col[2], 0.8)
        elif style == "chips":
            svg.poly([(x - 2, y + 1.5), (x, y - 2), (x + 2, y + 1.5)], col[0], 0.9)
        elif style == "glints":
            c = col[rnd.randrange(1, 3)]
            svg.line([(x - 2.5, y), (x + 2.5, y)], c, 0.8)
            svg.line([(x, y - 2.5), (x, y + 2.5)], c, 0.8)


def ground_sheet(word):
    pal = PALETTES[word]
    rnd = random.Random("ground:" + word)
    w, h = 5 * TILE, 7 * TILE
    svg = Svg()
    svg.rect(0, 0, w, h, pal["ground"])
    for ty in range(7):
        for tx in range(5):
            x0, y0 = tx * TILE, ty * TILE
            # Soft patches of the second ground colour, inside the tile.
            if rnd.random() < 0.45:
                svg.rect(x0 + 3, y0 + 3, TILE - 6, TILE - 6, pal["ground2"], 0.22, rx=8)
            if pal["gdeco"] == "plates":
                svg.rect(x0, y0, TILE, 0.8, pal["gcol"][0], 0.6)
                svg.rect(x0, y0, 0.8, TILE, pal["gcol"][0], 0.6)
            if pal["gdeco"] == "flagstones":
                svg.rect(x0 + 1, y0 + 1, TILE - 2, TILE - 2, pal["gcol"][1], 0.25, rx=3)
            ground_deco(svg, pal["gdeco"], pal["gcol"], rnd, x0, y0)
    return document(w, h, svg.text())


def thumb_sheet(word):
    """A small picture of a room of the location: ground, walls, a pit and the way out."""
    pal = PALETTES[word]
    rnd = random.Random("thumb:" + word)
    size = 128
    cell = 24
    svg = Svg()
    svg.rect(0, 0, size, size, pal["line"], rx=10)
    svg.rect(4, 4, size - 8, size - 8, pal["ground"], rx=7)
    for _ in range(10):
        x, y = rnd.uniform(12, 116), rnd.uniform(12, 116)
        svg.circle(x, y, 2, pal["gcol"][0], 0.6)
    ox, oy = 4, 8
    layout = ["WWWWW",
              "W..PW",
              "W...W",
              "WW..E",
              "WWWWW"]
    for gy, row in enumerate(layout):
        for gx, ch in enumerate(row):
            x, y = ox + gx * cell, oy + gy * cell
            if ch == "P":
                svg.rect(x, y, cell, cell, pal["pit"])
                svg.rect(x, y, cell, 8, pal["lip"])
            elif ch == "E":
                svg.rect(x, y + 6, cell, cell - 12, "#ffffff", 0.55, rx=4)
                svg.poly([(x + 6, y + 8), (x + 16, y + 12), (x + 6, y + 16)], pal["line"], 0.8)
    for gy, row in enumerate(layout):
        for gx, ch in enumerate(row):
            if ch == "W":
                x, y = ox + gx * cell, oy + gy * cell
                svg.rect(x, y - 6, cell, cell + 6, pal["line"], rx=3)
                svg.rect(x + 1, y - 5, cell - 2, cell - 2, pal["top"], rx=2)
                svg.rect(x + 1, y + cell - 8, cell - 2, 7, pal["front"], rx=1)
    # A burger slider on its way out.
    sx, sy = ox + 3 * cell + 12, oy + 3 * cell + 12
    svg.ellipse(sx, sy + 6, 9, 3, "#000000", 0.25)
    svg.ellipse(sx, sy - 2, 9, 6, "#e8a040")
    svg.rect(sx - 9, sy, 18, 3, "#7a3a1a")
    svg.rect(sx - 9, sy + 3, 18, 2, "#6cc04a")
    svg.ellipse(sx, sy + 5, 9, 2.5, "#e8a040")
    return document(size, size, svg.text())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "tilesets"))
    parser.add_argument("--stamp", action="store_true", help="write each tile's index on it")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for word in LOCATIONS:
        for suffix, text in (("solid", solid_sheet(word, args.stamp)), ("ground", ground_sheet(word)),
                             ("thumb", thumb_sheet(word))):
            path = os.path.join(args.out, "tilesheet_%s_%s.svg" % (word, suffix))
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    print("wrote %d tile sheets to %s" % (3 * len(LOCATIONS), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
