"""Clips of the starting yard: the yard HUD (`startingHudMC`) with its tally box, rank badge, rank
map, star meter and unlock popup; the unlock pictures; the statue's eyes, the signs, the fences,
the gift spot's figures and the hints."""

import math

from .draw import (child, circle, clip, frame, line, one, oval, poly, rect, shade, shape, star_points, still, text)
from .rooms import COIN, LABEL, PANEL, PANEL_EDGE, coin_icon

MAP_COORDS = [94, 144, 195, 246, 297, 348]


# ---------------------------------------------------------------- the yard HUD

def rank_digit():
    """A big digit, centred on its origin: frame d + 1 shows d."""
    return still([[text(str(d), -13, -14, 26, 28, size=22, color="#ffffff", align="center", bold=True)]
                  for d in range(10)])


def rank_inside():
    # Laid out for three digits; the HUD places and hides them for the rank it shows.
    return one(child("rank_digit", name="rank1", x=-25.15, frame=2),
               child("rank_digit", name="rank2", frame=1),
               child("rank_digit", name="rank3", x=25.2, frame=1))


def rank_badge():
    """The rank badge, centred on its origin. Frame 1 at rest; "updatelevel" (frames 2-7) a short
    pulse back to rest; "levelup" (frames 8-30) swells, shows the new rank from frame 17 and ends
    stopped on frame 30."""
    def f(scale=1.0, glow=0.0, **kw):
        kids = [shape([circle(0, 0, 38, "#1a2430"), circle(0, 0, 36, "#e8602a"), circle(0, -2, 32, "#ff8a4a"),
                       oval(-10, -18, 12, 7, "#ffc0a0", alpha=0.5)], id="disc")]
        if glow > 0:
            kids.insert(0, shape([poly(star_points(0, 0, 50 * glow + 26, 34, 12), "#ffdd55", alpha=0.8)], id="glow"))
        kids.append(text("RANK", -20, -31, 40, 8, size=7, color="#ffe8d8", align="center", bold=True, id="label"))
        kids.append(child("rank_inside", name="inside", y=3, scale=scale))
        return frame(kids, **kw)

    frames = [f(stop=True)]
    for k, sc in enumerate([1.15, 1.25, 1.2, 1.1, 1.04, 1.0]):
        frames.append(f(sc, label=("updatelevel" if k == 0 else None), goto=(1 if k == 5 else None), stop=(k == 5)))
    for k in range(23):  # frames 8-30
        t = k / 22.0
        sc = 1 + 0.45 * math.sin(math.pi * min(1.0, t * 1.3))
        glow = max(0.0, math.sin(math.pi * t))
        frames.append(f(max(1.0, sc), glow, label=("levelup" if k == 0 else None), stop=(k == 22)))
    return clip(frames)


def rankmap_icon():
    """The rank map's icons, centred on the origin (22 across): 1 coins, 2 location, 3 scout,
    4 (unused), 5 furniture, 6 start, 7 nothing."""
    ring = [circle(0, 0, 10, "#1a2430"), circle(0, 0, 8.5, "#e8eef4")]
    coins = ring + coin_icon(0, 0, 5.5)
    location = ring + [poly([(-6, 4), (-2, -4), (1, 1), (3, -2), (7, 4)], "#4a9a3a"), circle(4, -5, 1.6, COIN)]
    scout = ring + [oval(0, -2, 5.5, 4, "#f0a640"), rect(-5.5, -1, 11, 2, "#6cc04a"), rect(-5.5, 1, 11, 3, "#7a3a1a", radius=1)]
    unused = ring
    furniture = ring + [rect(-6, -2, 12, 4, "#8a5a34"), rect(-5, 2, 2, 4, "#5a3820"), rect(3, 2, 2, 4, "#5a3820"),
                        rect(-6, -7, 3, 6, "#8a5a34")]
    start = ring + [poly(star_points(0, 0, 6, 2.6), "#e8602a")]
    nothing = [circle(0, 0, 10, "#1a2430"), circle(0, 0, 8.5, "#8a9aaa")]
    return still([[shape(a)] for a in (coins, location, scout, unused, furniture, start, nothing)])


def iconstrip():
    return one(*[child("rankmap_icon", name="icon%d" % (i + 1), x=MAP_COORDS[i], y=-69, frame=1) for i in range(6)])


def hud_flag():
    """The flag at the tip of the rank bar (origin at the bar), waving in a loop."""
    frames = []
    for k in range(8):
        w = 2 * math.sin(2 * math.pi * k / 8)
        frames.append(frame([shape([rect(-1, -11, 2, 11, "#ffffff"),
                                    poly([(1, -11), (11, -9 + w), (1, -5)], "#ff3a3a", stroke="#8a1010", sw=0.6)], id="f")]))
    return clip(frames)


def skin_star():
    """A star of the scout's meter, centred on its origin: 1 not earned; 2 earned; 3-12 the earning
    pop, which ends stopped on the earned look."""
    def star(scale=1.0, flash=0.0):
        s = [poly(star_points(0, 0, 7.5 * scale, 3.4 * scale), "#ffcc33", stroke="#a87a10", sw=1)]
        if flash > 0:
            s.insert(0, circle(0, 0, 11 * flash, "#fff4b0", alpha=0.6 * flash))
        return [shape(s, id="star")]

    frames = [frame([shape([poly(star_points(0, 0, 7.5, 3.4), "#3a4a5a", stroke="#5a6a7a", sw=1)], id="star")], stop=True),
              frame(star())]
    for k, (sc, fl) in enumerate([(1.6, 1.0), (1.45, 0.9), (1.3, 0.7), (1.15, 0.5), (0.95, 0.3), (0.9, 0.2), (1.0, 0.1),
                                  (1.05, 0.0), (1.0, 0.0), (1.0, 0.0)]):
        frames.append(frame(star(sc, fl), stop=(k == 9)))
    return clip(frames)


def bar(width, height, fill, light):
    """A bar from its origin to the right (scaled by code)."""
    return one(shape([rect(0, 0, width, height, fill), rect(0, 0, width, height / 3, light, alpha=0.7)]))


def thisround_box():
    """The tally box: the run's points in num_txt. 160 units wide from its origin."""
    return one(shape([rect(0, -126, 160, 42, "#1a2430", radius=10), rect(2, -124, 156, 38, "#ffcc33", radius=9),
                      rect(6, -121, 148, 10, "#fff0a0", radius=5, alpha=0.7)]),
               text("THIS ROUND", 0, -122, 160, 10, size=7, color="#7a5010", align="center", bold=True),
               text("0", 0, -113, 160, 26, size=20, color="#5a3010", align="center", bold=True, name="num_txt"))


def hud_start():
    """The yard HUD's bottom panel; origin at the visible left edge, y 0 its resting line. The panel
    reaches 80 units up; below the line lie the menu-only lines."""
    track = [rect(0, -80, 360, 120, PANEL), rect(0, -80, 360, 2, PANEL_EDGE),
             rect(0, -73, 360, 8, "#0e161e"),
             rect(126, -19, 80, 6, "#0e161e")]
    return one(
        shape(track),
        child("hud_rankbar", name="rankbar", x=0, y=-73),
        child("hud_iconstrip", name="iconstrip"),
        child("hud_flag", name="flag", x=94, y=-69),
        child("hud_rank", name="rank", x=40, y=-40),
        text("POINTS", 84, -57, 76, 8, size=6, color=LABEL, bold=True),
        text("0", 84, -50, 76, 17, size=12, color="#ffffff", bold=True, name="points_txt"),
        text("NEXT RANK IN", 164, -57, 76, 8, size=6, color=LABEL, bold=True),
        text("0", 164, -50, 76, 17, size=12, color="#ffffff", bold=True, name="remaining_txt"),
        text("COINS", 256, -57, 60, 8, size=6, color=LABEL, bold=True),
        shape(coin_icon(249, -41, 5)),
        text("0", 256, -50, 60, 17, size=12, color=COIN, bold=True, name="coins_txt"),
        text("", 126, -32, 110, 10, size=8, color="#ffffff", bold=True, name="skin_txt"),
        child("hud_skinbar", name="skinbar", x=126, y=-19),
        child("hud_skinstar", name="skin_star1", x=222, y=-16, frame=1),
        child("hud_skinstar", name="skin_star2", x=240, y=-16, frame=1),
        child("hud_skinstar", name="skin_star3", x=258, y=-16, frame=1),
        child("hud_thisround", name="thisround", x=360),
        child("hud_versiontext", name="versiontext", x=8, y=4),
        child("hud_inmenu", name="inmenu", x=100, y=4),
        child("hud_footer", name="footer", x=160, y=20),
    )


def versiontext():
    return one(text("", 0, 0, 90, 12, size=8, color=LABEL, name="version_txt"))


def inmenu():
    return one(text("SCOUTS", 0, 1, 40, 10, size=7, color=LABEL, bold=True),
               text("0/0", 40, 0, 50, 12, size=9, color="#ffffff", bold=True, name="skins_txt"),
               text("STARS", 100, 1, 36, 10, size=7, color=LABEL, bold=True),
               text("0", 136, 0, 50, 12, size=9, color="#ffcc33", bold=True, name="stars_txt"))


def footer():
    """The menu's footer notice, centred on its origin (place its origin at the middle)."""
    return one(text("Thanks for playing Grill Rangers!", -150, 0, 300, 12, size=8, color=LABEL, align="center",
                    name="footer_txt"))


def top_trim():
    def art(top):
        return [shape([rect(0, top, 46, 44 - top, PANEL, radius=10), rect(0, top, 4, 44 - top, PANEL_EDGE)])]
    return still([art(0), art(-40)])


def hud_top():
    return one(child("hud_top_trim", name="trim", frame=1), child("menu_button", name="menu_btn", x=8, y=7, frame=2))


def popup_bg():
    return one(shape([rect(0, -268, 280, 228, "#1a2430", radius=16), rect(3, -265, 274, 222, "#fff6e0", radius=14),
                      rect(3, -265, 274, 30, "#ffcc33", radius=14), rect(3, -245, 274, 10, "#ffcc33")]),
               text("UNLOCKED!", 0, -262, 280, 22, size=14, color="#7a4010", align="center", bold=True))


def popup_button():
    return one(shape([rect(0, 0, 100, 30, "#3a9a3a", radius=10, stroke="#1a5a1a", sw=1.5),
                      rect(4, 3, 92, 8, "#7ad07a", radius=4, alpha=0.8)]),
               text("OK!", 0, 6, 100, 20, size=14, color="#ffffff", align="center", bold=True))


def popup_underline():
    return one(shape([rect(70, -92, 140, 2.5, "#e8602a", radius=1.2), circle(66, -91, 2.5, "#e8602a"),
                      circle(214, -91, 2.5, "#e8602a")]))


def popup():
    """The unlock popup: `bg` and `play_btn` take presses; pictures go at (140, -180)."""
    return one(child("hud_popup_bg", name="bg"),
               child("hud_popup_underline", name="underline"),
               text("", 10, -117, 260, 24, size=16, color="#5a3010", align="center", bold=True, name="title_txt"),
               child("hud_popup_button", name="play_btn", x=90, y=-80))


def popupholder():
    return one(child("hud_popup", name="popup", x=20, y=230))


def starting_hud():
    """The yard HUD: the popup holder (under the panel, so a hidden popup stays out of sight), the
    bottom panel and the top panel with the menu button."""
    return one(child("hud_popupholder", name="popupholder"),
               child("hud_start", name="hud_start"),
               child("hud_top", name="hud_top"))


def unlock_image_coins():
    """A heap of coins, centred on its origin."""
    s = [oval(0, 40, 60, 10, "#000000", alpha=0.15)]
    for x, y in ((-30, 30), (-10, 32), (12, 31), (32, 29), (-20, 18), (2, 19), (22, 17), (-8, 6), (12, 5), (2, -7)):
        s += [oval(x, y + 3, 12, 5, "#a87a10"), oval(x, y, 12, 5, COIN, stroke="#a87a10", sw=1)]
    for cx, cy in ((-40, -30), (38, -36), (-24, -46), (18, -52)):
        s.append(poly(star_points(cx, cy, 6, 2.4, 4), "#fff4b0"))
    return one(shape(s))


def unlock_image_location():
    """The backing of a new location's thumbnail (the thumbnail, 128 across, lies over it from
    (-64, -78) relative to this origin)."""
    return one(shape([rect(-72, -86, 144, 144, "#1a2430", radius=10), rect(-68, -82, 136, 136, "#4a6a8a", radius=8),
                      poly(star_points(-66, -80, 10, 4, 5), "#ffcc33"), poly(star_points(66, 52, 10, 4, 5), "#ffcc33")]))


# ---------------------------------------------------------------- the yard's clips

def statue_flames():
    frames = []
    for k in range(6):
        h = 10 + 3 * math.sin(2 * math.pi * k / 6)
        frames.append(frame([shape([poly([(2, 10), (6, 10 - h), (10, 4), (14, 10 - h * 0.8), (18, 10)], "#ff8a2a"),
                                    poly([(5, 10), (8, 12 - h * 0.6), (11, 7), (14, 12 - h * 0.5), (16, 10)], "#ffe070")],
                                   id="f")]))
    return clip(frames)


def statue_eye():
    """One of the statue's eyes (20 x 14 from its origin; the right one is this mirrored).
    Frame 1: shut and cold; frame 2: open, with its `flames` burning."""
    shut = [oval(10, 7, 10, 7, "#6a6458"), line([(2, 7), (10, 9), (18, 7)], "#2a2620", 2)]
    open_ = [oval(10, 7, 10, 7, "#2a1208"), oval(10, 7, 7, 5, "#ff6a1a"), oval(10, 7, 3, 3, "#ffe070")]
    return {"frames": [frame([shape(shut, id="eye"), child("statue_flames", name="flames", y=-8, alpha=0.0)], stop=True),
                       frame([shape(open_, id="eye"), child("statue_flames", name="flames", y=-8)], stop=True)]}


def cointally():
    """The statue's coin sign (68 x 24 from its origin): frame 1 how many coins are still needed,
    frame 2 the price of a turn."""
    def art(words, fill):
        return [shape([rect(0, 0, 68, 24, "#3a2a1a", radius=5), rect(2, 2, 64, 20, fill, radius=4)] + coin_icon(56, 12, 5),
                      id="sign"),
                text(words, 4, 2, 30, 9, size=6, color="#3a2a1a", bold=True, id="words"),
                text("0", 4, 9, 46, 14, size=10, color="#3a2a1a", bold=True, name="coins_txt")]
    return {"frames": [frame(art("NEED", "#d8cdb8"), stop=True), frame(art("PLAY!", "#ffe070"), stop=True)]}


def gifttimer():
    """The gift spot's countdown sign (68 x 22 from its origin)."""
    return one(shape([rect(0, 0, 68, 22, "#3a2a1a", radius=5), rect(2, 2, 64, 18, "#f4e0b0", radius=4),
                      rect(5, 6, 11, 10, "#e8324a", radius=1), rect(9.5, 6, 2, 10, "#ffe070"),
                      rect(5, 10, 11, 2, "#ffe070")]),
               text("00:00", 18, 3, 46, 16, size=11, color="#3a2a1a", align="center", bold=True, name="timer_txt"))


def fence_art(openness):
    """A gate over the path of column 5 (local x 65..101), with fence runs to its sides; openness
    0 shut, 1 wide open. Local y: the fence stands from -18 to 14."""
    wood, dark = "#b08050", "#6a4420"
    s = []
    for x0, x1 in ((41, 63), (103, 125)):
        s += [rect(x0, -8, x1 - x0, 4, wood), rect(x0, 2, x1 - x0, 4, wood)]
        for x in range(x0, x1 + 1, 11):
            s += [rect(x - 2, -14, 4, 26, wood, stroke=dark, sw=0.6)]
    s += [rect(61, -18, 5, 32, dark), rect(100, -18, 5, 32, dark)]
    leaf = 17 * (1 - openness) + 3 * openness
    for x0, sign in ((66, 1), (100, -1)):
        xa, xb = (x0, x0 + sign * leaf)
        lo, hi = min(xa, xb), max(xa, xb)
        s += [rect(lo, -12, hi - lo, 4, wood, stroke=dark, sw=0.6), rect(lo, 0, hi - lo, 4, wood, stroke=dark, sw=0.6)]
        if leaf > 6:
            s.append(line([(xa, -8), (xb, 0)], dark, 1.5))
    return [shape(s, id="fence")]


def outside_fence(closing):
    """Frame 1 shut, frame 2 open; from frame 3 an animation that ends stopped: opening for the
    statue's fence, closing for the gift spot's."""
    frames = [frame(fence_art(0.0), stop=True), frame(fence_art(1.0), stop=True)]
    for k in range(8):
        t = (k + 1) / 8.0
        frames.append(frame(fence_art(1 - t if closing else t), stop=(k == 7)))
    return clip(frames)


def gifty():
    """The gift figure: a present standing on the bottom of tile (5, 10) (x 0..36 from its origin).
    Frames 1-8 idle, looping; "reveal" (frames 9-40): it shakes, bursts open on frame 24 and ends
    stopped on frame 40."""
    def art(lid_y=0.0, shake=0.0, lid_rot=0.0, burst=0.0, opened=False):
        box = [oval(18, 0, 16, 3, "#000000", alpha=0.2),
               rect(4 + shake, -26, 28, 26, "#e8324a", radius=2, stroke="#7a1020", sw=1),
               rect(15.5 + shake, -26, 5, 26, "#ffe070")]
        if opened:
            box.append(rect(6 + shake, -26, 24, 4, "#5a1010"))
        lid = [rect(2 + shake, -32 + lid_y, 32, 7, "#ff4a5a", radius=2, stroke="#7a1020", sw=1),
               rect(15.5 + shake, -32 + lid_y, 5, 7, "#ffe070"),
               oval(12 + shake, -35 + lid_y, 5, 3.5, "#ffe070"), oval(24 + shake, -35 + lid_y, 5, 3.5, "#ffe070")]
        face = [circle(12 + shake, -14, 2, "#ffffff"), circle(24 + shake, -14, 2, "#ffffff"),
                circle(12 + shake, -13.5, 1, "#1a1a1a"), circle(24 + shake, -13.5, 1, "#1a1a1a"),
                line([(15 + shake, -9), (18 + shake, -7), (21 + shake, -9)], "#5a1010", 1.2)]
        kids = [shape(box + face, id="box"), shape(lid, id="lid", rotation=lid_rot)]
        if burst > 0:
            kids.append(shape([poly(star_points(18, -34, 10 + 16 * burst, 6, 8), "#fff4b0", alpha=max(0.0, 1 - burst * 0.8))],
                              id="burst"))
        return kids

    frames = []
    for k in range(8):
        frames.append(frame(art(lid_y=-1.5 * math.sin(math.pi * k / 4) ** 2), goto=(1 if k == 7 else None)))
    for k in range(15):  # frames 9-23: shaking harder and harder
        frames.append(frame(art(shake=((-1) ** k) * (0.5 + k * 0.15)), label=("reveal" if k == 0 else None)))
    frames.append(frame(art(lid_y=-16, burst=0.2, opened=True)))  # frame 24: bursts open
    for k in range(16):  # frames 25-40: the lid drops beside the open box
        t = (k + 1) / 16.0
        frames.append(frame(art(lid_y=-16 + 20 * min(1.0, t * 1.5), burst=(0.2 + t if t < 0.7 else 0), opened=True),
                            stop=(k == 15)))
    return clip(frames)


def addie():
    """The advert figure: a little TV standing on the bottom of tile (5, 10), with its `face`
    (frame 2 disappointed) and its `moneybag` (an animation from frame 2 when the advert pays)."""
    return one(shape([oval(18, 0, 16, 3, "#000000", alpha=0.2), rect(8, -4, 3, 4, "#3a3a44"), rect(25, -4, 3, 4, "#3a3a44"),
                      rect(2, -32, 32, 28, "#3a6ae0", radius=5, stroke="#1a2a6a", sw=1),
                      rect(6, -28, 24, 18, "#bfe0ff", radius=3),
                      line([(12, -32), (8, -40)], "#3a3a44", 1.2), line([(24, -32), (28, -40)], "#3a3a44", 1.2)]),
               child("addie_face", name="face", x=18, y=-19, frame=1),
               child("addie_moneybag", name="moneybag", x=36, y=-6, frame=1))


def addie_face():
    happy = [circle(-5, -2, 2, "#1a1a1a"), circle(5, -2, 2, "#1a1a1a"), line([(-4, 3), (0, 5), (4, 3)], "#1a1a1a", 1.4)]
    sad = [line([(-7, -3), (-3, -2)], "#1a1a1a", 1.4), line([(7, -3), (3, -2)], "#1a1a1a", 1.4),
           line([(-4, 5), (0, 3), (4, 5)], "#1a1a1a", 1.4), oval(-6, 2, 1, 2, "#3a8ae0")]
    return still([[shape(happy)], [shape(sad)]])


def addie_moneybag():
    """Frame 1 a bag at rest; frames 2-16 it hops and spills coins, then rests stopped."""
    def art(dy=0.0, coins=0.0):
        s = [oval(0, -7 + dy, 7, 7, "#c8a060", stroke="#6a4a20", sw=0.8), rect(-3, -15 + dy, 6, 3, "#8a6a3a"),
             text("$", -4, -12 + dy, 8, 10, size=8, color="#3aa04a", align="center", bold=True, id="sign")]
        art_kids = [shape(s[:2], id="bag"), s[2]]
        if coins > 0:
            art_kids.append(shape([circle(-6 - 6 * coins, -14 - 10 * coins + 8 * coins * coins, 2.5, COIN),
                                   circle(6 + 5 * coins, -16 - 12 * coins + 9 * coins * coins, 2.5, COIN)], id="coins"))
        return art_kids
    frames = [frame(art(), stop=True)]
    for k in range(15):
        t = (k + 1) / 15.0
        frames.append(frame(art(dy=-8 * math.sin(math.pi * min(1.0, t * 2)), coins=t), stop=(k == 14)))
    return clip(frames)


def arrow(cx, cy, dx, dy, size=10, fill="#ffffff"):
    """A fat arrow pointing (dx, dy), centred on (cx, cy)."""
    pts = [(-size, -size * 0.35), (0, -size * 0.35), (0, -size * 0.8), (size, 0), (0, size * 0.8), (0, size * 0.35),
           (-size, size * 0.35)]
    out = []
    for x, y in pts:
        if dx:
            out.append((cx + x * dx, cy + y))
        else:
            out.append((cx + y, cy + x * dy))
    return poly(out, fill, alpha=0.9, stroke="#1a2430", sw=1.2)


def hint(dx, dy, base_x, base_y, extra=()):
    """A looping hint: an arrow that nudges toward (dx, dy), 20 frames."""
    frames = []
    for k in range(20):
        d = 5 * math.sin(2 * math.pi * k / 20)
        frames.append(frame([shape([arrow(base_x + dx * d, base_y + dy * d, dx, dy, 11)] + list(extra), id="hint")]))
    return clip(frames)


def swipe_training():
    """A hand that swipes to the right, over and over (about 60 x 30 from its origin)."""
    frames = []
    for k in range(30):
        t = min(1.0, k / 18.0)
        x = 8 + 40 * t
        a = 1.0 if k < 22 else max(0.0, 1 - (k - 22) / 6.0)
        s = [line([(8, 14), (x, 14)], "#ffffff", 3, 0.6 * a), poly([(54, 8), (62, 14), (54, 20)], "#ffffff", alpha=0.8),
             oval(x, 18, 6, 7, "#ffe0c0", alpha=a, stroke="#5a3a2a", sw=1), rect(x - 2, 4, 4, 12, "#ffe0c0", alpha=a, radius=2)]
        frames.append(frame([shape(s, id="hand")]))
    return clip(frames)


def clips():
    return {
        "startingHudMC": starting_hud(),
        "hud_start": hud_start(),
        "hud_top": hud_top(),
        "hud_top_trim": top_trim(),
        "hud_popupholder": popupholder(),
        "hud_popup": popup(),
        "hud_popup_bg": popup_bg(),
        "hud_popup_button": popup_button(),
        "hud_popup_underline": popup_underline(),
        "hud_thisround": thisround_box(),
        "hud_rank": rank_badge(),
        "rank_inside": rank_inside(),
        "rank_digit": rank_digit(),
        "hud_iconstrip": iconstrip(),
        "rankmap_icon": rankmap_icon(),
        "hud_rankbar": bar(100, 8, "#6ac04a", "#b0f090"),
        "hud_flag": hud_flag(),
        "hud_skinbar": bar(80, 6, "#ffcc33", "#fff0a0"),
        "hud_skinstar": skin_star(),
        "hud_versiontext": versiontext(),
        "hud_inmenu": inmenu(),
        "hud_footer": footer(),
        "unlock_image_coins": unlock_image_coins(),
        "unlock_image_location": unlock_image_location(),
        "outside_statue_eye": statue_eye(),
        "statue_flames": statue_flames(),
        "outside_cointally": cointally(),
        "outside_gifttimer": gifttimer(),
        "outside_fence": outside_fence(closing=False),
        "outside_fence_bottom": outside_fence(closing=True),
        "slider_Gifty": gifty(),
        "slider_Addie": addie(),
        "addie_face": addie_face(),
        "addie_moneybag": addie_moneybag(),
        "swipe_training": swipe_training(),
        "enterlodge_training": hint(-1, 0, 8, -2),
        "shrine_training": hint(0, -1, 82, -6, [circle(100, -14, 5, COIN, stroke="#a87a10", sw=1)]),
        "prize_training": hint(0, 1, 82, 12, [rect(94, 2, 10, 9, "#e8324a", radius=1), rect(98, 2, 2, 9, "#ffe070")]),
        "ad_training": hint(0, 1, 82, 12, [rect(93, 2, 12, 9, "#3a6ae0", radius=2), rect(95, 4, 8, 5, "#bfe0ff")]),
    }
