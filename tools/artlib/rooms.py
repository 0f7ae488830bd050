"""Clips of the rooms: the in-run HUD (`hudMC`) and its parts, the shared buttons and badge icons,
and the yard's backdrop and doorway that the room renderer draws."""

from .draw import (child, circle, clip, frame, line, one, oval, poly, rect, shade, shape, star_points, still, text)

PANEL = "#22303f"
PANEL_EDGE = "#4a6a8a"
LABEL = "#9ab0c4"
COIN = "#ffcc33"


def coin_icon(cx, cy, r=6):
    return [circle(cx, cy, r, COIN, stroke="#a87a10", sw=1), rect(cx - 1, cy - r * 0.55, 2, r * 1.1, "#c89a20")]


# ---------------------------------------------------------------- shared widgets

def menu_button():
    """The round menu button: frame 1 play, 2 settings, 3 cancel; child `bg` (frame 2 for notched
    phones, a taller backing). Art from (0, 0) to (30, 30)."""
    def icon(k):
        if k == 1:
            return [poly([(11, 8), (23, 15), (11, 22)], "#ffffff")]
        if k == 2:
            return [rect(8, 9, 14, 2.5, "#ffffff", radius=1), rect(8, 14, 14, 2.5, "#ffffff", radius=1),
                    rect(8, 19, 14, 2.5, "#ffffff", radius=1)]
        return [line([(10, 10), (20, 20)], "#ffffff", 3), line([(20, 10), (10, 20)], "#ffffff", 3)]
    return {"frames": [frame([child("menu_button_bg", name="bg", frame=1), shape(icon(k), id="icon")], stop=True)
                       for k in (1, 2, 3)]}


def menu_button_bg():
    return still([
        [shape([rect(0, 0, 30, 30, "#e8602a", radius=8, stroke="#8a2a10", sw=1.5), rect(3, 3, 24, 6, "#ff9a6a", radius=3)])],
        [shape([rect(0, -6, 30, 36, "#e8602a", radius=8, stroke="#8a2a10", sw=1.5), rect(3, 3, 24, 6, "#ff9a6a", radius=3)])],
    ])


BADGE_COLOURS = ["#e8602a", "#ffcc33", "#ff6ab0", "#6ac04a", "#3a9ae0", "#8a4ae0", "#e83a3a", "#40c0a0",
                 "#c08a3a", "#ff9a20", "#5a6aa8", "#a0d040", "#e04a8a", "#2ab0c0", "#d0a020", "#7a5ae0",
                 "#c04a2a", "#4ab07a", "#e8a0c0", "#5ac0ff", "#b0b040", "#ff7a5a", "#8ac0a0", "#c0a0ff"]


def badge_glyph(k, cx, cy):
    """One of a handful of symbols, by badge number."""
    g = k % 8
    w = "#ffffff"
    if g == 0:
        return [poly(star_points(cx, cy, 7, 3), w)]
    if g == 1:
        return [circle(cx, cy, 6, w), circle(cx, cy, 3, shade(BADGE_COLOURS[k], -0.2))]
    if g == 2:
        return [poly([(cx, cy - 7), (cx + 6, cy), (cx, cy + 7), (cx - 6, cy)], w)]
    if g == 3:
        return [poly([(cx - 7, cy + 5), (cx, cy - 7), (cx + 7, cy + 5)], w)]
    if g == 4:
        return [rect(cx - 6, cy - 6, 12, 12, w, radius=2)]
    if g == 5:
        return [circle(cx - 3, cy - 2, 3.5, w), circle(cx + 3, cy - 2, 3.5, w), poly([(cx - 6.5, cy), (cx, cy + 7), (cx + 6.5, cy)], w)]
    if g == 6:
        return [line([(cx - 6, cy + 4), (cx - 2, cy - 4), (cx + 2, cy + 4), (cx + 6, cy - 4)], w, 2.5)]
    return [line([(cx - 6, cy), (cx + 6, cy)], w, 3), line([(cx, cy - 6), (cx, cy + 6)], w, 3)]


def badge_icon():
    """Badge icons, centred on the origin, 24 units across: frames 1-24 the badges, 25 a badge
    that is active but never earned, 26 a badge never earned."""
    frames = []
    for k in range(24):
        c = BADGE_COLOURS[k]
        frames.append([shape([circle(0, 0, 12, shade(c, -0.35)), circle(0, -0.5, 10.5, c),
                              oval(-3, -5, 5, 3, shade(c, 0.4), alpha=0.6)] + badge_glyph(k, 0, 0.5)),
                       text(str(k + 1), 4, 4, 12, 8, size=6, color="#ffffff", align="center", bold=True)])
    frames.append([shape([circle(0, 0, 12, "#5a6a7a"), circle(0, -0.5, 10.5, "#8a9aaa")]),
                   text("?", -8, -8, 16, 16, size=13, color="#ffffff", align="center", bold=True)])
    frames.append([shape([circle(0, 0, 12, "#3a3a44"), circle(0, -0.5, 10.5, "#55555f"),
                          rect(-5, -1, 10, 8, "#8a8a94", radius=1.5),
                          line([(-3, -1), (-3, -5), (0, -7), (3, -5), (3, -1)], "#8a8a94", 1.8)])])
    return still(frames)


# ---------------------------------------------------------------- hudMC

def panel_bg(width, left_edge):
    """A bar background, 34 units tall above the origin; frame 2 also reaches 20 below it."""
    def art(extra):
        x = 0 if left_edge else -width
        return [shape([rect(x, -34, width, 34 + extra, PANEL),
                       rect(x, -34, width, 2, PANEL_EDGE),
                       rect(x, -32, width, 1, "#000000", alpha=0.25)])]
    return still([art(0), art(20)])


def hud_clock():
    """The clock icon, centred on its origin (it is scaled for a pulse): 1 normal, 2 hurry."""
    def art(face, hands):
        return [shape([circle(0, 0, 9, "#1a2430"), circle(0, 0, 7.5, face), rect(-2, -11.5, 4, 3, face, radius=1),
                       line([(0, 0), (0, -5)], hands, 1.6), line([(0, 0), (3.5, 1.5)], hands, 1.6),
                       circle(0, 0, 1.2, hands)])]
    return still([art("#e8eef4", "#22303f"), art("#fe5151", "#ffffff")])


def hud_badgetally():
    return one(child("badge_icon", x=9, y=14, frame=1, scale=0.6),
               text("0", 17, 5, 22, 18, size=12, color="#ffffff", align="right", bold=True, name="tally_txt"),
               text("/", 39, 5, 8, 18, size=12, color=LABEL, align="center"),
               text("0", 47, 5, 26, 18, size=12, color=LABEL, bold=True, name="total_txt"))


def hud_left():
    return one(child("hud_left_bg", name="bg", frame=1),
               child("menu_button", name="menu_btn", x=4, y=-32, frame=2),
               child("hud_clock", name="clock", x=50, y=-17, frame=1),
               text("30", 62, -28, 34, 22, size=16, color="#aeaeae", bold=True, name="time_txt"),
               child("hud_badgetally", name="badgetally", x=98, y=-31))


def hud_right():
    return one(child("hud_right_bg", name="bg", frame=1),
               text("POINTS", -166, -31, 66, 9, size=6, color=LABEL, bold=True),
               text("0", -166, -24, 66, 20, size=14, color="#ffffff", bold=True, name="points_txt"),
               shape(coin_icon(-92, -15, 6)),
               text("0", -84, -24, 42, 20, size=13, color=COIN, bold=True, name="coins_txt"),
               text("ROOM", -40, -31, 36, 9, size=6, color=LABEL, align="center", bold=True),
               text("1", -40, -24, 36, 20, size=14, color="#ffffff", align="center", bold=True, name="room_txt"))


def banner(fill, edge, words=None, with_icon=False):
    """A banner 30 units tall above its origin, 360 wide from it."""
    kids = [shape([rect(0, -32, 360, 30, fill, alpha=0.95), rect(0, -32, 360, 2, edge), rect(0, -4, 360, 2, edge)])]
    if words:
        kids.append(text(words, 0, -28, 330, 22, size=15, color="#ffffff", align="center", bold=True))
    if with_icon:
        kids.append(child("badge_icon", name="badgeicon", x=20, y=-17, frame=1))
        kids.append(text("", 38, -26, 300, 20, size=11, color="#84c326", bold=True, name="label_txt"))
    return one(*kids)


def hud_mc():
    """The in-run bar along the bottom: banners (behind), the left and right groups."""
    return one(child("hud_badge_banner", name="badge_banner", y=36),
               child("hud_outoftime_banner", name="outoftime_banner", y=36),
               child("hud_highscore_banner", name="highscore_banner", y=36),
               child("hud_left_group", name="hud_left"),
               child("hud_right_group", name="hud_right"))


# ---------------------------------------------------------------- the yard's backdrop

GRASS = "#6fb04a"
GRASS_D = "#5a9a3c"
STONE = "#c9c2b0"
STONE_D = "#9a927e"
PATH = "#d8c49a"
WOOD = "#8a5a34"
WOOD_D = "#5a3820"
ROOF = "#b8402a"
ROOF_D = "#7a2414"


def tree(cx, cy, r, kind=0):
    leaf = ["#3f8a34", "#4a9a3a", "#357a2c"][kind % 3]
    return [oval(cx, cy + r * 0.9, r * 0.9, r * 0.3, "#000000", alpha=0.2),
            rect(cx - r * 0.18, cy, r * 0.36, r * 0.9, WOOD),
            circle(cx, cy - r * 0.2, r, leaf), circle(cx - r * 0.45, cy + r * 0.1, r * 0.6, shade(leaf, -0.1)),
            circle(cx + r * 0.35, cy - r * 0.55, r * 0.45, shade(leaf, 0.2))]


def outside_bg():
    """The yard's backdrop, in the yard clip's frame: tile (c, r) lies at (36c, 36r + 72). Only the
    lodge side (columns 0-2) and the statue's terrace (rows 0-4, and the rows added above on tall
    screens) show; the yard's own ground covers the rest. Reaches x 0..360, y -40..700."""
    s = [rect(0, -40, 360, 740, GRASS)]
    # Grass tufts over the open lawn.
    for k in range(40):
        x = (k * 53) % 350 + 5
        y = -30 + (k * 97) % 720
        s.append(line([(x - 2, y), (x - 1, y - 3)], GRASS_D, 1))
        s.append(line([(x + 1, y), (x + 2, y - 3)], GRASS_D, 1))
    # The statue's terrace: rows 0-4 between the lodge side and the yard's right walls.
    s += [rect(112, 60, 176, 196, STONE_D, radius=10), rect(116, 64, 168, 190, STONE, radius=8)]
    for y in range(72, 252, 18):
        s.append(rect(118, y, 164, 1, STONE_D, alpha=0.6))
    # The path from the yard up to the statue, column 5, rows 2-4.
    s += [rect(182, 150, 32, 106, PATH), rect(182, 150, 2, 106, shade(PATH, -0.2)), rect(212, 150, 2, 106, shade(PATH, -0.2))]
    # The statue: a big grill master's head on a plinth at columns 4-6, rows 0-2.
    s += [rect(140, 132, 116, 48, "#8a8478", radius=6), rect(144, 136, 108, 40, "#aaa496", radius=5),
          oval(198, 86, 50, 44, "#8a8478"), oval(198, 84, 46, 40, "#b4ae9e"),
          rect(160, 34, 76, 22, "#f4f0e8", radius=6), oval(198, 34, 30, 14, "#f4f0e8"),  # the chef's hat
          rect(168, 100, 60, 8, "#6a6458", radius=4),  # the moustache
          rect(180, 144, 36, 30, "#3a342c", radius=8), rect(184, 148, 28, 22, "#1a1610", radius=6)]  # the prize hatch
    # The statue's sides, tiles (4, 3) and (6, 3): two pillars.
    for x in (148, 220):
        s += [rect(x, 176, 28, 40, "#8a8478", radius=3), rect(x + 2, 178, 24, 8, "#b4ae9e", radius=2)]
    # Trees above the terrace and on the lodge side.
    for cx, cy, r, k in ((30, -10, 26, 0), (88, 20, 22, 1), (300, -6, 24, 2), (346, 40, 20, 0), (60, 110, 20, 2),
                         (130, -20, 18, 1), (262, -24, 18, 0), (20, 440, 18, 1), (80, 520, 22, 0), (30, 620, 24, 2),
                         (90, 660, 18, 1)):
        s += tree(cx, cy, r, k)
    # The lodge: a cabin on columns 0-1, rows 4-7; its front (with the door) is the doorway clip.
    s += [rect(-4, 200, 80, 130, WOOD_D), rect(0, 204, 72, 126, WOOD)]
    for y in range(212, 330, 12):
        s.append(rect(0, y, 72, 1.5, WOOD_D, alpha=0.7))
    s += [poly([(-10, 214), (36, 160), (82, 214)], ROOF_D), poly([(-4, 210), (36, 166), (76, 210)], ROOF),
          rect(20, 232, 20, 18, "#ffe9a0", stroke=WOOD_D, sw=2)]
    # The way from the yard to the lodge door: row 7, columns 0-2; the dark inside shows through
    # the open door (tile (1, 7)).
    s += [rect(0, 326, 108, 32, PATH), rect(0, 326, 108, 2, shade(PATH, -0.2)), rect(0, 356, 108, 2, shade(PATH, -0.2)),
          rect(0, 324, 72, 36, "#2a1a10")]
    # A picnic corner below the lodge, and a grill.
    s += [rect(18, 400, 60, 26, WOOD, radius=3), rect(22, 426, 6, 12, WOOD_D), rect(68, 426, 6, 12, WOOD_D),
          rect(10, 392, 76, 6, WOOD_D, radius=2),
          oval(56, 484, 16, 8, "#2b2523"), rect(52, 490, 3, 16, "#2b2523"), rect(58, 490, 3, 16, "#2b2523"),
          rect(42, 480, 28, 2, "#ff8a2a")]
    return one(shape(s))


def outside_doorway():
    """The lodge's front wall with its door, drawn over the sprites. The door is tile (1, 7):
    local (36..72, 57.8..93.8). Frame 1 the door open, frame 2 shut."""
    top = 0.0
    door = (36, 57.8, 36, 36)
    wall = [rect(0, top, 72, 57.8 - top, WOOD), rect(0, 57.8, 36, 36, WOOD)]
    for y in range(6, 92, 12):
        wall.append(rect(0, y, 72 if y < 57.8 else 36, 1.5, WOOD_D, alpha=0.7))
    frame_art = [rect(33, 54.8, 3, 39, WOOD_D), rect(72, 54.8, 3, 39, WOOD_D), rect(33, 52.8, 42, 5, WOOD_D),
                 rect(10, 66, 16, 14, "#ffe9a0", stroke=WOOD_D, sw=2)]
    sign = [rect(8, 26, 56, 16, "#f4e0b0", radius=3, stroke=WOOD_D, sw=1.5)]
    open_art = wall + frame_art + sign
    shut_art = wall + frame_art + sign + [rect(36, 57.8, 36, 36, "#6a4024"), rect(38, 60, 32, 32, "#7a4a2a"),
                                          rect(53, 60, 2, 32, "#5a3420"), circle(64, 77, 2, "#ffcc33")]
    label = text("LODGE", 8, 28, 56, 12, size=8, color="#5a3420", align="center", bold=True)
    return {"frames": [frame([shape(open_art, id="art"), label], stop=True),
                       frame([shape(shut_art, id="art"), label], stop=True)]}


def clips():
    return {
        "hudMC": hud_mc(),
        "hud_left_group": hud_left(),
        "hud_right_group": hud_right(),
        "hud_left_bg": panel_bg(180, True),
        "hud_right_bg": panel_bg(180, False),
        "hud_clock": hud_clock(),
        "hud_badgetally": hud_badgetally(),
        "hud_badge_banner": banner("#1d2a3a", "#84c326", with_icon=True),
        "hud_outoftime_banner": banner("#c0302a", "#ff8a7a", "OUT OF TIME!"),
        "hud_highscore_banner": banner("#d09a10", "#fff0a0", "NEW HIGH SCORE!"),
        "menu_button": menu_button(),
        "menu_button_bg": menu_button_bg(),
        "badge_icon": badge_icon(),
        "outside_bg": outside_bg(),
        "outside_doorway": outside_doorway(),
    }
