"""The 280 furniture clips "furni_" + sku. Each is one frame; its origin is the top-left corner of
its footprint (tilesWide x tilesHigh cells of 36 units); the piece stands on the footprint and
tall pieces reach up to 30 units above it."""

from .draw import circle, line, one, oval, poly, rect, shade, shape

T = 36
OUT = "#2a1a10"

NAMED = {"white": "#f4f4f0", "black": "#2a2a30", "blue": "#3a6ae0", "yellow": "#f8d040", "green": "#4ab04a",
         "brown": "#8a5a34", "pink": "#f08ab8", "purple": "#8a4ac0", "red": "#d8302a", "orange": "#f08a2a",
         "teal": "#2ab0b0", "midnight": "#1e2a5a"}

# The colour sets: main, second, accent.
SETS = {
    "greenbrown": ("#4a9a3a", "#8a5a34", "#f4e8c0"),
    "midnight": ("#1e2a5a", "#3a4a8a", "#c0c8f0"),
    "pinkbrown": ("#f08ab8", "#8a5a34", "#fff0f6"),
    "purplewhite": ("#8a4ac0", "#f4f4f0", "#d8c0f0"),
    "redblack": ("#d8302a", "#2a2a30", "#f4d0c8"),
    "sunnyside": ("#f8d040", "#f08a2a", "#fff6d0"),
    "orangeblack": ("#f08a2a", "#2a2a30", "#ffe0c0"),
    "tealwhite": ("#2ab0b0", "#f4f4f0", "#c0f0f0"),
    "blackpinkgreen": ("#2a2a30", "#f08ab8", "#4ab04a"),
    "brownpurpleteal": ("#8a5a34", "#8a4ac0", "#2ab0b0"),
    "whitebluegreen": ("#f4f4f0", "#3a6ae0", "#4ab04a"),
    "blackyellowteal": ("#2a2a30", "#f8d040", "#2ab0b0"),
    "whiteredorange": ("#f4f4f0", "#d8302a", "#f08a2a"),
    "brownorangeblue": ("#8a5a34", "#f08a2a", "#3a6ae0"),
    "brownblackwhite": ("#8a5a34", "#2a2a30", "#f4f4f0"),
}

SET_KINDS = [("armchair", 2, 1), ("talllamp", 1, 1), ("dresser_1x2", 2, 1), ("table_2x2", 2, 2), ("woodchair", 1, 1),
             ("sofa", 3, 1), ("table_1x3", 3, 1), ("table_1x1", 1, 1), ("dresser_1x1", 1, 1), ("bed", 2, 2),
             ("barstool", 1, 1), ("cabinet3", 3, 1), ("cabinet2", 2, 1), ("cabinet1", 1, 1), ("sink", 2, 1),
             ("hightoptable", 2, 2)]


def singles():
    out = []
    for colour in ("white", "black"):
        out += [("toilet_" + colour, "toilet", 2, 1, colour), ("tub_" + colour, "tub", 3, 1, colour),
                ("stove_" + colour, "stove", 2, 1, colour), ("fridge_" + colour, "fridge", 2, 1, colour)]
    for colour in ("blue", "yellow", "green", "brown", "pink", "purple", "red", "orange", "teal"):
        out += [("stove_" + colour, "stove", 2, 1, colour), ("fridge_" + colour, "fridge", 2, 1, colour)]
    out += [("tv_old", "tv_old", 2, 1, None), ("tv_stand", "tv_stand", 2, 1, None), ("tv_wallmount", "tv_wallmount", 2, 1, None),
            ("tv_cabinet", "tv_cabinet", 3, 1, None)]
    plants = [(2, 1), (2, 1), (3, 1), (2, 1), (2, 1), (2, 1), (2, 2), (2, 1), (2, 1), (3, 1)]
    for i, (w, h) in enumerate(plants):
        out.append(("plant_%02d" % (i + 1), "plant_%02d" % (i + 1), w, h, None))
    return out


def shadow(w, h):
    return oval(w * T / 2, h * T - 5, w * T / 2 - 3, 5, "#000000", alpha=0.18)


def box(x, y, w, h, c, radius=3):
    """A three-quarter box: top face light, front face c."""
    return [rect(x, y, w, h, shade(c, -0.35), radius=radius), rect(x + 1.5, y + 1.5, w - 3, h - 3, c, radius=radius - 1),
            rect(x + 1.5, y + 1.5, w - 3, min(10, h / 3), shade(c, 0.25), radius=radius - 1)]


def draw(kind, w, h, c1, c2, c3):
    W, H = w * T, h * T
    s = [shadow(w, h)]
    if kind == "toilet":
        s += box(22, -6, 30, 22, c1) + [oval(28, 24, 16, 9, c1, stroke=shade(c1, -0.4), sw=1), oval(28, 24, 10, 5, "#bfe0ff")]
    elif kind == "tub":
        s += [rect(4, 0, W - 8, H - 6, shade(c1, -0.35), radius=12), rect(6, 2, W - 12, H - 10, c1, radius=11),
              rect(12, 8, W - 24, H - 22, "#bfe0ff", radius=8), rect(W - 20, -6, 4, 10, "#c0c0c8")]
    elif kind == "stove":
        s += box(4, -10, W - 8, H + 4, c1) + [rect(8, -6, W - 16, 10, "#2a2a30", radius=2)]
        for x in (14, W - 22):
            s.append(circle(x + 4, -1, 3.5, "#5a5a66"))
        s += [rect(12, 12, W - 24, 14, shade(c1, -0.25), radius=2), rect(16, 8, W - 32, 2, "#c0c0c8")]
    elif kind == "fridge":
        s += box(6, -30, W - 12, H + 24, c1) + [rect(8, -6, W - 16, 1.5, shade(c1, -0.4)),
                                                 rect(W - 16, -24, 3, 14, "#c0c0c8"), rect(W - 16, 2, 3, 20, "#c0c0c8")]
    elif kind == "tv_old":
        s += box(8, -14, W - 16, H + 6, "#8a5a34") + [rect(14, -8, W - 36, 24, "#3a4a3a", radius=6),
                                                       circle(W - 16, -2, 2.5, "#2a2a30"), circle(W - 16, 8, 2.5, "#2a2a30"),
                                                       line([(24, -14), (18, -26)], "#2a2a30", 1.2), line([(32, -14), (40, -26)], "#2a2a30", 1.2)]
    elif kind == "tv_stand":
        s += [rect(W / 2 - 3, 6, 6, 18, "#2a2a30"), rect(W / 2 - 12, 22, 24, 4, "#2a2a30"),
              rect(4, -20, W - 8, 30, "#1a1a20", radius=2), rect(7, -17, W - 14, 24, "#3a5a8a")]
    elif kind == "tv_wallmount":
        s = [rect(4, -26, W - 8, 30, "#1a1a20", radius=2), rect(7, -23, W - 14, 24, "#3a6a9a"),
             line([(12, -18), (24, -8)], "#7ab0e0", 1.5, 0.6)]
    elif kind == "tv_cabinet":
        s += box(4, 4, W - 8, H - 8, "#8a5a34") + [rect(W / 2 - 20, -22, 40, 26, "#1a1a20", radius=2),
                                                    rect(W / 2 - 18, -20, 36, 22, "#3a5a8a"),
                                                    rect(10, 16, W / 2 - 14, 12, "#6a4424"), rect(W / 2 + 4, 16, W / 2 - 14, 12, "#6a4424")]
    elif kind.startswith("plant_"):
        k = int(kind[-2:])
        pot = ["#c8643a", "#e8e0d0", "#6a8ab0", "#8a5a34", "#3a3a44"][k % 5]
        leaf = ["#4aa04a", "#3a8a3a", "#5ab05a", "#2a7a4a"][k % 4]
        cx = W / 2
        s += [poly([(cx - 10, H - 20), (cx + 10, H - 20), (cx + 7, H - 4), (cx - 7, H - 4)], pot, stroke=OUT, sw=1)]
        if k in (2, 9):  # cacti
            s += [rect(cx - 5, H - 48, 10, 30, "#4aa04a", radius=5, stroke="#1a5a1a", sw=1),
                  rect(cx - 13, H - 40, 6, 14, "#4aa04a", radius=3), rect(cx + 7, H - 44, 6, 14, "#4aa04a", radius=3)]
        elif k in (7, 8, 10):  # trees
            s += [rect(cx - 2, H - 40, 4, 22, "#6a4424"), circle(cx, H - 48, 14 + (k == 10) * 6, leaf),
                  circle(cx - 8, H - 42, 8, shade(leaf, -0.15))]
            if k == 7:
                s.append(poly([(cx - 14, H - 26), (cx, H - 66), (cx + 14, H - 26)], leaf))
        elif k == 5:  # bonsai
            s += [line([(cx, H - 20), (cx - 3, H - 30), (cx + 4, H - 36)], "#6a4424", 3),
                  oval(cx - 6, H - 34, 8, 4, leaf), oval(cx + 6, H - 38, 8, 4, leaf)]
        elif k == 4:  # a stand with a plant
            s += [rect(cx - 12, H - 22, 24, 3, "#8a5a34")]
            s += [oval(cx, H - 30, 12, 8, leaf)]
        else:
            for dx, dy in ((-7, -30), (0, -36), (7, -30), (-3, -26), (4, -26)):
                s.append(oval(cx + dx, H + dy, 4, 8, leaf))
            if k == 1:
                for dx in (-6, 0, 6):
                    s.append(circle(cx + dx, H - 38, 2.5, "#ff6ab0"))
    elif kind == "armchair":
        s += box(2, -8, W - 4, H + 2, c1, 8) + [rect(8, 8, W - 16, 16, c2, radius=4), rect(2, 0, 8, 26, shade(c1, -0.1), radius=4),
                                                 rect(W - 10, 0, 8, 26, shade(c1, -0.1), radius=4)]
    elif kind == "talllamp":
        s += [rect(16, -20, 4, 50, c2), oval(18, 30, 8, 3, c2), poly([(8, -18), (28, -18), (24, -34), (12, -34)], c1, stroke=OUT, sw=1),
              oval(18, -18, 10, 2, c3)]
    elif kind in ("dresser_1x2", "dresser_1x1"):
        s += box(4, -14, W - 8, H + 8, c1)
        for y in (-2, 10, 22):
            s += [rect(8, y, W - 16, 9, shade(c1, -0.15), radius=1), circle(W / 2, y + 4.5, 1.6, c3)]
    elif kind in ("table_2x2", "table_1x3", "table_1x1", "hightoptable"):
        high = kind == "hightoptable"
        top_y = 4 if not high else -10
        legs = H - 6
        for x in (6, W - 10):
            s.append(rect(x, top_y + 8, 4, legs - top_y - 8, c2))
        s += [rect(2, top_y, W - 4, min(H - 12, 26 if h == 1 else 40), shade(c1, -0.3), radius=4),
              rect(3.5, top_y + 1.5, W - 7, min(H - 15, 22 if h == 1 else 36), c1, radius=3),
              oval(W / 2, top_y + 10, 5, 3, c3, alpha=0.8)]
    elif kind == "woodchair":
        s += [rect(6, -14, 24, 24, c1, radius=3, stroke=OUT, sw=1), rect(6, 8, 24, 8, shade(c1, 0.15), radius=2),
              rect(7, 16, 3, 14, c2), rect(26, 16, 3, 14, c2), rect(10, -10, 16, 4, c3)]
    elif kind == "sofa":
        s += box(2, -8, W - 4, H + 2, c1, 8) + [rect(10, 8, W / 2 - 12, 16, c2, radius=4), rect(W / 2 + 2, 8, W / 2 - 12, 16, c2, radius=4),
                                                 rect(2, 0, 8, 26, shade(c1, -0.1), radius=4), rect(W - 10, 0, 8, 26, shade(c1, -0.1), radius=4)]
    elif kind == "bed":
        s += box(2, -10, W - 4, H + 4, c2, 6) + [rect(6, 6, W - 12, H - 14, c1, radius=4), rect(10, -4, W - 20, 12, c3, radius=4),
                                                  rect(6, 30, W - 12, 3, shade(c1, -0.2))]
    elif kind == "barstool":
        s += [rect(16, 0, 4, 30, c2), oval(18, 30, 8, 3, c2), oval(18, -2, 11, 5, c1, stroke=OUT, sw=1), rect(10, 18, 16, 2, c2)]
    elif kind in ("cabinet3", "cabinet2", "cabinet1"):
        s += box(2, -6, W - 4, H, c1)
        n = w
        for i in range(n):
            x = 5 + i * (W - 10) / n
            s += [rect(x + 1, 6, (W - 10) / n - 2, 20, shade(c1, -0.15), radius=2), circle(x + (W - 10) / n - 6, 16, 1.5, c3)]
        s.append(rect(2, -6, W - 4, 4, c2, radius=2))
    elif kind == "sink":
        s += box(2, -6, W - 4, H, c1) + [rect(10, -2, W - 20, 12, "#bfe0ff", radius=4), rect(W / 2 - 2, -12, 4, 10, "#c0c0c8"),
                                          rect(8, 16, W - 16, 10, shade(c1, -0.15), radius=2)]
    return s


def clips():
    out = {}
    for sku, kind, w, h, colour in singles():
        c = NAMED.get(colour, "#8a5a34")
        out["furni_" + sku] = one(shape(draw(kind, w, h, c, shade(c, -0.3), "#ffffff")))
    for set_name, (c1, c2, c3) in SETS.items():
        for kind, w, h in SET_KINDS:
            out["furni_%s_%s" % (kind, set_name)] = one(shape(draw(kind, w, h, c1, c2, c3)))
    return out
