"""The 80 scout clips ("skin_..." and "slider_..."), the slider's model and the scout faces.

A scout clip has four frames, each stopped: 1 faces down, 2 right, 3 up, 4 left. Its origin is
the middle of its feet: the art stands on y = 0 and reaches about 32 units up and 15 to each
side, so HUDs and popups can stand a scout on a line. The slider's model lifts its `inside` by
15 units so that a worn scout is centred on the slider's tile.
"""

from .draw import (child, circle, clip, frame, line, one, oval, poly, rect, shade, shape, star_points)

# name -> (body kind, main colour, second colour, accent colour, extra detail)
SCOUTS = [
    ("skin_standard", "burger", "#f0a640", "#7a3a1a", "#6cc04a", "seeds"),
    ("skin_pretzel", "burger", "#9a5a24", "#7a3a1a", "#f4d24a", "salt"),
    ("skin_buffalo", "burger", "#f0b050", "#e0602a", "#f4f0e0", "seeds"),
    ("skin_grilledcheese", "burger", "#e8c070", "#ffb020", "#ffb020", "grill"),
    ("skin_breakfast", "burger", "#f2c27a", "#f6f0e0", "#ffc020", "egg"),
    ("skin_gummyonion", "bulb", "#ff9ad0", "#ffd0ea", "#7ad05a", "shine"),
    ("skin_redonion", "bulb", "#b8324a", "#e06a80", "#6aa84a", "stripes"),
    ("skin_pinkonion", "bulb", "#f07ab0", "#f8b0d0", "#6aa84a", "stripes"),
    ("skin_yellowonion", "bulb", "#e8b040", "#f4d890", "#6aa84a", "stripes"),
    ("skin_armyonion", "bulb", "#6a7a3a", "#8a9a5a", "#4a5a2a", "helmet"),
    ("skin_rootbeer", "can", "#7a3a1a", "#f6efe0", "#c02a2a", "float"),
    ("skin_purpleburple", "can", "#8a3ac0", "#c8a0f0", "#ffe040", "straw"),
    ("skin_hypersaucer", "saucer", "#8ad0e0", "#4a6a8a", "#ff4a8a", "lights"),
    ("skin_fizzocan", "can", "#e03a3a", "#ffffff", "#c0c0c0", "tab"),
    ("skin_drcherry", "can", "#8a1a2a", "#f4e0e0", "#e02a4a", "cherry"),
    ("slider_discoplumm", "ball", "#7a3aa8", "#b88ae0", "#ffe060", "disco"),
    ("slider_swisszack", "burger", "#f0a640", "#7a3a1a", "#fff070", "holes"),
    ("slider_pepperjack", "burger", "#e8a040", "#8a4020", "#f8f0c0", "peppers"),
    ("slider_bananapants", "bean", "#f8d840", "#fff4a0", "#5a3a1a", "pants"),
    ("slider_strawbuzzy", "ball", "#e8324a", "#ffd040", "#4ab04a", "seedsy"),
    ("slider_coolada", "can", "#f8e070", "#ffffff", "#40c0a0", "umbrella"),
    ("slider_cococoolada", "ball", "#7a4a2a", "#f6efe0", "#40c0a0", "coconut"),
    ("slider_cherrybomb", "ball", "#c8102a", "#ff6a6a", "#3a8a2a", "fuse"),
    ("slider_tangerine", "ball", "#f88a20", "#ffc070", "#3a9a3a", "leaf"),
    ("slider_blackberry", "ball", "#3a1a4a", "#6a3a8a", "#3a8a2a", "bumps"),
    ("slider_mallowmen", "block", "#f8f4ee", "#e8dcd0", "#8a6a4a", "toasty"),
    ("slider_mallowgals", "block", "#f8d8e8", "#f0c0d8", "#e04a8a", "bow"),
    ("slider_browniebop", "block", "#5a3420", "#7a4a30", "#f8f0e0", "frosting"),
    ("slider_blondiebop", "block", "#e0b070", "#f0c890", "#5a3420", "chips"),
    ("slider_swizzler", "bean", "#e83a6a", "#ffffff", "#e83a6a", "swirl"),
    ("slider_blot", "ball", "#2a2a3a", "#4a4a6a", "#ffffff", "drips"),
    ("slider_nuttybuttercup", "cup", "#c07a3a", "#5a3420", "#f8e0a0", "nut"),
    ("slider_trufflebomb", "ball", "#4a2a1a", "#6a4a2a", "#f0e0c0", "dust"),
    ("slider_lollipop", "ball", "#ff5aa0", "#ffffff", "#f0e0c0", "stick"),
    ("slider_wildberryderps", "ball", "#7a2ab0", "#b070e0", "#3a8a2a", "derp"),
    ("slider_bacocrisp", "bean", "#c04a3a", "#f0a080", "#ffd040", "bacon"),
    ("slider_lettucelark", "ball", "#6ac04a", "#a8e080", "#f8a040", "beak"),
    ("slider_tomato", "ball", "#e8322a", "#ff7a6a", "#3a9a3a", "leaf"),
    ("slider_awesomesaucer", "saucer", "#e8c040", "#6a4a8a", "#40e0a0", "lights"),
    ("slider_dillwheel", "cookie", "#6a9a3a", "#a8d070", "#f8f0d0", "slices"),
    ("slider_cookiedoughhead", "ball", "#e8c08a", "#5a3420", "#f8e8c8", "chips"),
    ("slider_creameo", "cookie", "#2a1a1a", "#f8f8f0", "#2a1a1a", "sandwich"),
    ("slider_peppermint", "cookie", "#ffffff", "#e8202a", "#ffffff", "swirl"),
    ("slider_spearmint", "cookie", "#ffffff", "#2ab05a", "#ffffff", "swirl"),
    ("slider_chocomint", "ball", "#8ae0c0", "#4a2a1a", "#f8fff8", "chips"),
    ("slider_cheddarmack", "burger", "#f0a640", "#7a3a1a", "#ff9a20", "drip"),
    ("slider_radish", "bulb", "#e8325a", "#ffffff", "#4ab04a", "root"),
    ("slider_blueshroom", "shroom", "#3a6ae0", "#f8f4ea", "#ffffff", "spots"),
    ("slider_lepunch", "can", "#f86a3a", "#ffe070", "#40c0e0", "flower"),
    ("slider_jellyback", "block", "#40c0a0", "#90f0d0", "#ffffff", "wobble"),
    ("slider_honeybee", "ball", "#ffc020", "#2a2a2a", "#ffffff", "wings"),
    ("slider_cheesecake", "cookie", "#f8e0a0", "#e8324a", "#c08a4a", "berry"),
    ("slider_pintobean", "bean", "#c08a5a", "#8a5a3a", "#e0b08a", "speckles"),
    ("slider_habanero", "bean", "#ff7a1a", "#ffb060", "#3a8a2a", "stem"),
    ("slider_blueberry", "ball", "#3a4ab0", "#6a7ae0", "#2a2a5a", "crown"),
    ("slider_pizzamonster", "cookie", "#f0c060", "#e03a2a", "#fff0b0", "pepperoni"),
    ("slider_sundaesaurus", "cup", "#f8f0f8", "#e85a8a", "#6a3a1a", "spikes"),
    ("slider_chilibud", "bean", "#d8202a", "#ff6a5a", "#3a8a2a", "stem"),
    ("slider_flapstack", "cookie", "#e8b060", "#f8e0a0", "#ffd020", "butter"),
    ("slider_atomicwingding", "bean", "#e8602a", "#ffb070", "#f8f0e0", "bone"),
    ("slider_mangoby", "ball", "#ffa020", "#ff6a3a", "#3a9a3a", "leaf"),
    ("slider_dreammissle", "can", "#e8e8f0", "#4a6ae0", "#ff4a2a", "fins"),
    ("slider_powseeker", "ball", "#ffe03a", "#ff3a3a", "#2a2a2a", "mask"),
    ("slider_splashberryderps", "ball", "#2a8ae0", "#8ad0ff", "#3a8a2a", "derp"),
    ("slider_gummeel", "bean", "#4ae05a", "#c0ff80", "#ffe040", "stripes"),
    ("slider_jackie", "critter", "#3a2a2a", "#6a4a4a", "#e83a3a", "legs"),
    ("slider_tart", "cup", "#f0c070", "#e83a5a", "#ffffff", "berry"),
    ("slider_cannoli", "bean", "#e8b060", "#fff8e8", "#5a3420", "ends"),
    ("slider_cookie", "cookie", "#d8a060", "#5a3420", "#f0c890", "chips"),
    ("slider_pickle", "bean", "#4a8a2a", "#7ab04a", "#2a5a1a", "bumps"),
    ("slider_minirumbolt", "critter", "#8a8aa0", "#c0c0d0", "#ffd020", "bolts"),
    ("slider_pebblefin", "critter", "#6aa0c0", "#a0d0e8", "#2a4a6a", "fins"),
    ("slider_quillby", "critter", "#8a5a3a", "#c08a5a", "#f0e0c0", "quills"),
    ("slider_forgelinghammer", "block", "#7a7a8a", "#a8a8b8", "#ff7a2a", "hammer"),
    ("slider_gadzookthehat", "ball", "#8a4ac0", "#ffd040", "#3a2a5a", "hat"),
    ("slider_sliderzilla", "critter", "#3aa04a", "#8ae07a", "#f8f0e0", "spikes"),
    ("slider_moneybag", "bag", "#c8a060", "#8a6a3a", "#3aa04a", "dollar"),
    ("slider_addie", "can", "#3a8ae0", "#ffffff", "#ffd020", "screen"),
    ("slider_warpcoin", "coin", "#ffd020", "#c89a10", "#8a4ae0", "swirl"),
    ("slider_goldennonnobrindle", "burger", "#ffd84a", "#c8901a", "#fff4a0", "crown"),
]

OUTLINE = "#2a1a10"


def body(kind, c1, c2, c3, extra):
    """The scout's body, standing on y = 0."""
    o = OUTLINE
    s = []
    if kind == "burger":
        s += [rect(-13, -9, 26, 9, shade(c1, -0.1), radius=4, stroke=o, sw=1),
              rect(-15, -14, 30, 6, c2, radius=3, stroke=o, sw=1),
              rect(-15.5, -16, 31, 3, c3, radius=1.5),
              poly([(-14, -16), (-14, -22), (-10, -28), (-4, -31), (4, -31), (10, -28), (14, -22), (14, -16)], c1,
                   stroke=o, sw=1),
              oval(-5, -26, 4, 1.6, shade(c1, 0.45), alpha=0.8)]
        if extra in ("seeds", "salt"):
            for x, y in ((-8, -24), (-2, -28), (6, -26), (9, -21)):
                s.append(oval(x, y, 1.3, 0.8, "#fff6d8" if extra == "seeds" else "#ffffff"))
        elif extra == "grill":
            for x in (-7, 0, 7):
                s.append(line([(x - 2, -19), (x + 3, -28)], shade(c1, -0.35), 1.5))
        elif extra == "egg":
            s += [oval(0, -15, 9, 3, "#ffffff"), circle(2, -15, 2.5, "#ffc020")]
        elif extra == "holes":
            s += [circle(-9, -14.5, 1.5, shade(c3, -0.3)), circle(8, -14.5, 1.2, shade(c3, -0.3))]
        elif extra == "peppers":
            s += [circle(-8, -15, 1.6, "#3a9a3a"), circle(7, -15, 1.6, "#3a9a3a")]
        elif extra == "drip":
            s += [rect(-6, -15, 3, 6, c3, radius=1.5), rect(5, -15, 3, 4, c3, radius=1.5)]
        elif extra == "crown":
            s.append(poly([(-7, -30), (-7, -37), (-3.5, -33), (0, -38), (3.5, -33), (7, -37), (7, -30)], "#ffe060",
                          stroke=o, sw=1))
    elif kind == "bulb":
        s += [oval(0, -13, 13.5, 13, c1, stroke=o, sw=1),
              poly([(-6, -24), (0, -34), (6, -24)], c1, stroke=o, sw=1),
              line([(0, -33), (-2, -37)], c3, 2), line([(0, -33), (3, -37)], c3, 2),
              oval(-6, -18, 3, 5, c2, alpha=0.6)]
        if extra == "stripes":
            s += [line([(-7, -24), (-10, -13), (-7, -2)], c2, 1.2, 0.8), line([(7, -24), (10, -13), (7, -2)], c2, 1.2, 0.8)]
        elif extra == "helmet":
            s += [poly([(-14, -20), (-12, -29), (0, -33), (12, -29), (14, -20)], c3, stroke=o, sw=1)]
        elif extra == "root":
            s += [line([(0, 0), (0, 3)], "#f8f0e0", 1.2)]
        elif extra == "shine":
            s += [circle(-5, -20, 2, "#ffffff", alpha=0.8)]
    elif kind == "can":
        s += [rect(-11, -31, 22, 31, c1, radius=3, stroke=o, sw=1),
              rect(-11, -22, 22, 12, c2, alpha=0.9),
              oval(0, -31, 11, 2.5, shade(c1, 0.3), stroke=o, sw=0.8),
              rect(-9, -29, 3, 26, "#ffffff", alpha=0.25)]
        if extra == "float":
            s += [oval(0, -33, 9, 4, "#f6efe0", stroke=o, sw=0.8), circle(3, -37, 2.5, c3)]
        elif extra in ("straw", "umbrella"):
            s += [line([(4, -31), (8, -40)], c3, 2)]
            if extra == "umbrella":
                s += [poly([(2, -40), (8, -46), (14, -40)], "#ff5a8a")]
        elif extra == "tab":
            s += [oval(2, -31, 3, 1.2, c3, stroke=o, sw=0.6)]
        elif extra == "cherry":
            s += [circle(-4, -34, 3, c3, stroke=o, sw=0.6), line([(-4, -37), (0, -41)], "#3a8a2a", 1)]
        elif extra == "flower":
            s += [circle(-6, -31, 3, "#ff6ab0"), circle(-6, -31, 1.2, "#ffe040")]
        elif extra == "fins":
            s += [poly([(-11, -4), (-15, 0), (-11, -10)], c3), poly([(11, -4), (15, 0), (11, -10)], c3),
                  poly([(-11, -31), (0, -40), (11, -31)], c3, stroke=o, sw=1)]
        elif extra == "screen":
            s += [rect(-7, -28, 14, 6, "#1a2a4a", radius=1), line([(-4, -25), (4, -25)], c3, 1.2)]
    elif kind == "saucer":
        s += [oval(0, -9, 15, 6, c2, stroke=o, sw=1),
              oval(0, -16, 9, 9, c1, alpha=0.85, stroke=o, sw=1),
              oval(0, -10, 15, 2.5, shade(c2, 0.25))]
        for x in (-10, -4, 4, 10):
            s.append(circle(x, -7, 1.4, c3))
    elif kind == "ball":
        s += [circle(0, -14, 14, c1, stroke=o, sw=1), oval(-5, -20, 4, 3, shade(c1, 0.45), alpha=0.7)]
        if extra == "leaf":
            s += [line([(0, -28), (0, -32)], "#5a3a1a", 1.5), oval(4, -32, 4, 2, c3)]
        elif extra == "fuse":
            s += [rect(-2.5, -31, 5, 4, "#5a5a5a"), line([(0, -31), (3, -36), (6, -35)], "#8a6a4a", 1.2),
                  circle(6.5, -35.5, 2, "#ffb020")]
        elif extra == "bumps":
            for x, y in ((-6, -8), (0, -6), (6, -9), (-8, -15), (8, -15), (-3, -23), (4, -22)):
                s.append(circle(x, y, 2.2, c2, alpha=0.8))
            s += [line([(0, -28), (0, -31)], c3, 1.5)]
        elif extra == "seedsy":
            for x, y in ((-7, -9), (-1, -6), (6, -8), (-9, -16), (9, -15), (3, -12)):
                s.append(oval(x, y, 0.9, 1.4, c2))
            s += [poly([(-6, -27), (0, -31), (6, -27), (0, -25)], c3)]
        elif extra == "disco":
            for x, y in ((-6, -8), (5, -7), (-8, -18), (8, -18), (0, -24)):
                s.append(rect(x - 1.5, y - 1.5, 3, 3, c3, alpha=0.8))
        elif extra == "coconut":
            s += [rect(-14, -16, 28, 3, c2, alpha=0.9), line([(3, -28), (6, -36)], c3, 2)]
        elif extra == "drips":
            s += [rect(-9, -4, 3, 6, c1, radius=1.5), rect(5, -5, 3, 7, c1, radius=1.5)]
        elif extra == "dust":
            for x, y in ((-6, -24), (2, -26), (7, -21), (-9, -16)):
                s.append(circle(x, y, 1, c3))
        elif extra == "stick":
            s += [rect(-1, -4, 2, 8, c3), line([(-8, -20), (0, -14), (8, -20)], c2, 2, 0.8)]
        elif extra == "derp":
            s += [line([(0, -28), (0, -32)], "#5a3a1a", 1.5), oval(-3, -32, 3, 1.6, c3)]
        elif extra == "beak":
            s += [poly([(12, -15), (18, -13), (12, -11)], c3, stroke=o, sw=0.6), oval(-8, -27, 4, 2, c2)]
        elif extra == "chips":
            for x, y in ((-6, -8), (5, -7), (-8, -17), (8, -18), (1, -24)):
                s.append(poly([(x - 2, y + 1.5), (x, y - 2), (x + 2, y + 1.5)], c2))
        elif extra == "wings":
            s += [oval(-12, -25, 5, 3.5, c3, alpha=0.7), oval(12, -25, 5, 3.5, c3, alpha=0.7),
                  rect(-13, -12, 26, 3, c2), rect(-12, -6, 24, 3, c2)]
        elif extra == "crown":
            s += [poly([(-5, -27), (-5, -31), (-2.5, -29), (0, -32), (2.5, -29), (5, -31), (5, -27)], c3)]
        elif extra == "mask":
            s += [rect(-13, -20, 26, 6, c3, radius=2), poly([(-13, -28), (-6, -22), (-14, -22)], c2)]
        elif extra == "hat":
            s += [rect(-12, -29, 24, 3, c3, radius=1), rect(-7, -40, 14, 12, c3, radius=1), rect(-7, -32, 14, 2, c2)]
    elif kind == "bean":
        s += [oval(0, -15, 11, 15, c1, stroke=o, sw=1), oval(-4, -21, 3, 6, c2, alpha=0.6)]
        if extra == "pants":
            s += [rect(-10, -9, 20, 7, c3, radius=2), rect(-1, -9, 2, 7, shade(c3, -0.3))]
        elif extra == "swirl":
            s += [line([(-8, -24), (8, -20), (-9, -12), (8, -6)], c2, 2)]
        elif extra == "bacon":
            s += [line([(-9, -22), (9, -18)], c3, 1.6), line([(-9, -12), (9, -8)], c3, 1.6)]
        elif extra == "speckles":
            for x, y in ((-5, -8), (5, -12), (-3, -25), (4, -26), (-7, -17)):
                s.append(circle(x, y, 1.3, c2))
        elif extra == "stem":
            s += [rect(-3, -32, 6, 4, c3, radius=2), line([(0, -32), (3, -36)], c3, 1.5)]
        elif extra == "bone":
            s += [rect(-2, -4, 4, 6, c3, radius=1), circle(-2, 2, 2, c3), circle(2, 2, 2, c3)]
        elif extra == "stripes":
            s += [line([(-10, -20), (10, -20)], c3, 2, 0.8), line([(-10, -10), (10, -10)], c3, 2, 0.8)]
        elif extra == "ends":
            s += [oval(0, -29, 7, 2.5, c2, stroke=o, sw=0.6), oval(0, -1, 7, 2.5, c2, stroke=o, sw=0.6),
                  circle(-3, -29, 0.8, c3), circle(3, -1, 0.8, c3)]
        elif extra == "bumps":
            for x, y in ((-8, -8), (8, -12), (-7, -22), (7, -25), (0, -28)):
                s.append(circle(x, y, 1.5, c3))
    elif kind == "block":
        s += [rect(-13, -28, 26, 28, c1, radius=5, stroke=o, sw=1), rect(-13, -28, 26, 7, c2, radius=5)]
        if extra == "toasty":
            s += [rect(-13, -8, 26, 8, c3, alpha=0.35, radius=4)]
        elif extra == "bow":
            s += [poly([(-8, -32), (0, -28), (-8, -24)], c3), poly([(8, -32), (0, -28), (8, -24)], c3),
                  circle(0, -28, 2, c3)]
        elif extra == "frosting":
            s += [line([(-10, -25), (-5, -22), (0, -25), (5, -22), (10, -25)], c3, 2)]
        elif extra == "chips":
            for x, y in ((-7, -8), (6, -6), (-6, -16), (7, -15)):
                s.append(poly([(x - 2, y + 1.5), (x, y - 2), (x + 2, y + 1.5)], c3))
        elif extra == "wobble":
            s += [oval(-6, -20, 3, 5, c3, alpha=0.5)]
        elif extra == "hammer":
            s += [rect(6, -38, 4, 12, "#8a5a3a"), rect(1, -42, 14, 6, c2, stroke=o, sw=0.8)]
    elif kind == "cookie":
        s += [oval(0, -13, 15, 13, c1, stroke=o, sw=1)]
        if extra == "slices":
            for x, y in ((-6, -8), (6, -8), (0, -20)):
                s += [circle(x, y, 3, c2), circle(x, y, 1.2, c3)]
        elif extra == "sandwich":
            s += [rect(-15, -15, 30, 4, c2)]
        elif extra == "swirl":
            s += [line([(0, -13), (6, -18), (9, -8), (0, -3), (-9, -8), (-8, -20), (0, -25)], c2, 2.2)]
        elif extra == "berry":
            s += [oval(0, -22, 12, 3, c2), circle(0, -26, 3, c2), rect(-15, -7, 30, 4, c3, alpha=0.7)]
        elif extra == "pepperoni":
            for x, y in ((-7, -9), (6, -8), (-4, -20), (7, -19)):
                s.append(circle(x, y, 2.6, c2))
        elif extra == "chips":
            for x, y in ((-7, -8), (6, -6), (-8, -18), (8, -17), (0, -23)):
                s.append(poly([(x - 2, y + 1.5), (x, y - 2), (x + 2, y + 1.5)], c2))
        elif extra == "butter":
            s += [rect(-15, -16, 30, 2, c2), rect(-15, -10, 30, 2, c2), rect(-4, -28, 8, 4, c3, radius=1)]
    elif kind == "cup":
        s += [poly([(-12, -16), (12, -16), (9, 0), (-9, 0)], c2, stroke=o, sw=1)]
        for x in (-6, 0, 6):
            s.append(line([(x, -15), (x * 0.8, -1)], shade(c2, -0.25), 1))
        s += [oval(0, -19, 12, 7, c1, stroke=o, sw=1)]
        if extra == "nut":
            s += [oval(0, -25, 4, 3, c3)]
        elif extra == "spikes":
            s += [poly([(-8, -24), (-6, -31), (-3, -25)], c3), poly([(-1, -26), (2, -33), (4, -26)], c3),
                  poly([(5, -24), (9, -30), (9, -22)], c3)]
        elif extra == "berry":
            s += [circle(0, -24, 3.5, c2), circle(0, -24, 1, c3)]
    elif kind == "shroom":
        s += [rect(-7, -14, 14, 14, c2, radius=4, stroke=o, sw=1),
              poly([(-15, -13), (-13, -24), (-6, -31), (6, -31), (13, -24), (15, -13)], c1, stroke=o, sw=1)]
        for x, y in ((-8, -20), (2, -26), (8, -18)):
            s.append(circle(x, y, 2.5, c3))
    elif kind == "critter":
        if extra == "legs":
            for k in range(4):
                y = -6 - k * 3
                s += [line([(-10, y), (-16, y + 3), (-17, y + 8)], c1, 1.8), line([(10, y), (16, y + 3), (17, y + 8)], c1, 1.8)]
        s += [circle(0, -14, 13, c1, stroke=o, sw=1), oval(-4, -20, 4, 3, c2, alpha=0.7)]
        if extra == "bolts":
            s += [rect(-15, -17, 4, 6, c3), rect(11, -17, 4, 6, c3), line([(0, -27), (0, -33)], c2, 1.5),
                  circle(0, -34, 2, c3)]
        elif extra == "fins":
            s += [poly([(0, -27), (6, -34), (8, -25)], c3), poly([(13, -14), (18, -18), (18, -10)], c3)]
        elif extra == "quills":
            for k in range(7):
                x = -12 + k * 4
                s.append(poly([(x - 2, -22 + abs(k - 3)), (x, -33 + abs(k - 3)), (x + 2, -22 + abs(k - 3))], c2,
                              stroke=o, sw=0.5))
            s += [oval(0, -9, 8, 5, c3, alpha=0.9)]
        elif extra == "spikes":
            for x in (-8, -3, 2, 7):
                s.append(poly([(x - 2, -25), (x, -31), (x + 2, -25)], c3))
            s += [oval(0, -8, 8, 5, c2, alpha=0.9)]
        elif extra == "legs":
            s += [circle(-4, -22, 1.2, c3), circle(4, -22, 1.2, c3)]
    elif kind == "bag":
        s += [oval(0, -12, 13, 12, c1, stroke=o, sw=1), poly([(-5, -22), (-8, -30), (8, -30), (5, -22)], c1, stroke=o, sw=1),
              rect(-6, -24, 12, 3, c2), circle(0, -12, 5, c3, alpha=0.8)]
    elif kind == "coin":
        s += [circle(0, -15, 14, c1, stroke=o, sw=1), circle(0, -15, 10.5, c2, alpha=0.5),
              line([(-5, -15), (0, -20), (5, -15), (0, -10), (-3, -14)], c3, 2)]
    return s


def face_frames():
    """Eyes and a mouth for each facing; frame 3 (facing up) shows the back, so no face."""
    white, pupil, mouth = "#ffffff", "#1a1a1a", "#5a1a10"

    def eye(x, y, px, py):
        return [oval(x, y, 3.4, 4, white, stroke="#2a1a10", sw=0.7), circle(x + px, y + py, 1.8, pupil),
                circle(x + px - 0.6, y + py - 0.8, 0.6, white)]

    down = eye(-5, 0, 0, 1) + eye(5, 0, 0, 1) + [line([(-3, 6), (0, 8), (3, 6)], mouth, 1.4)]
    right = eye(2, 0, 1.3, 0.3) + eye(10, 0, 1.1, 0.3) + [line([(5, 6.5), (8, 7.5), (11, 6)], mouth, 1.4)]
    left = eye(-2, 0, -1.3, 0.3) + eye(-10, 0, -1.1, 0.3) + [line([(-5, 6.5), (-8, 7.5), (-11, 6)], mouth, 1.4)]
    return {"frames": [frame([shape(down)], stop=True), frame([shape(right)], stop=True),
                       frame([], stop=True), frame([shape(left)], stop=True)]}


FACE_Y = {"burger": -22, "bulb": -15, "can": -17, "saucer": -17, "ball": -16, "bean": -18, "block": -16,
          "cookie": -14, "cup": -19, "shroom": -8, "critter": -16, "bag": -14, "coin": -16}


def scout_clip(name, kind, c1, c2, c3, extra):
    b = shape(body(kind, c1, c2, c3, extra), id="body")
    fy = FACE_Y[kind]
    return {"frames": [frame([b, child("scout_face", x=0, y=fy, frame=f, id="face")], stop=True)
                       for f in (1, 2, 3, 4)]}


def slider_model():
    """The slider's container: a shadow and `inside`, which holds the worn scout.
    Labels: stand; hitright, hitleft, hitdown, hitup (a squash against the wall, back to stand);
    hurt (a blinking knock, 44 frames, then it holds); hurtfall and fall (it shrinks into the pit and
    holds, gone)."""
    base_y = 15

    def f(sx=1.0, sy=1.0, dx=0.0, dy=0.0, alpha=1.0, shadow=1.0, **kw):
        kids = []
        if shadow > 0:
            kids.append(shape([oval(0, 13, 13 * shadow, 4 * shadow, "#000000", alpha=0.25)], id="shadow"))
        kids.append(child("slider_inside", name="inside", x=dx, y=base_y + dy, scaleX=sx, scaleY=sy, alpha=alpha))
        return frame(kids, **kw)

    frames = [f(label="stand", stop=True)]
    squash = {
        "hitright": [(0.8, 1.12, 3, 0), (0.86, 1.08, 2, 0), (0.94, 1.03, 1, 0), (1.04, 0.97, 0, 0), (1.0, 1.0, 0, 0)],
        "hitleft": [(0.8, 1.12, -3, 0), (0.86, 1.08, -2, 0), (0.94, 1.03, -1, 0), (1.04, 0.97, 0, 0), (1.0, 1.0, 0, 0)],
        "hitdown": [(1.15, 0.8, 0, 2), (1.1, 0.86, 0, 1), (1.04, 0.94, 0, 0), (0.97, 1.04, 0, 0), (1.0, 1.0, 0, 0)],
        "hitup": [(1.15, 0.8, 0, -3), (1.1, 0.86, 0, -2), (1.04, 0.94, 0, -1), (0.97, 1.04, 0, 0), (1.0, 1.0, 0, 0)],
    }
    for label, steps in squash.items():
        for k, (sx, sy, dx, dy) in enumerate(steps):
            last = k == len(steps) - 1
            frames.append(f(sx, sy, dx, dy, label=(label if k == 0 else None),
                            goto=("stand" if last else None), stop=last))
    # Hurt: a jolt, then blinking until the window ends.
    for k in range(44):
        jolt = [(-2, 0), (2, 0), (-1, 0), (1, 0)][k] if k < 4 else (0, 0)
        frames.append(f(1.0, 1.0, jolt[0], jolt[1], alpha=(0.35 if (k // 3) % 2 else 1.0),
                        label=("hurt" if k == 0 else None), stop=(k == 43)))
    # Falling into a pit: the scout shrinks and sinks, the shadow goes first.
    for label, n in (("hurtfall", 18), ("fall", 12)):
        for k in range(n):
            t = (k + 1) / n
            sc = max(0.02, 1 - t)
            frames.append(f(sc, sc, 0, 8 * t, alpha=max(0.0, 1 - t * 0.6), shadow=max(0.0, 1 - 2 * t),
                            label=(label if k == 0 else None), stop=(k == n - 1)))
    return clip(frames)


def clips():
    out = {"scout_face": face_frames(), "slider_inside": one(), "slider_model": slider_model()}
    for name, kind, c1, c2, c3, extra in SCOUTS:
        out[name] = scout_clip(name, kind, c1, c2, c3, extra)
    return out
