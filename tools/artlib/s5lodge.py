"""Clips of the lodge: the lodge room (`lodgeRoomMC`) with its walls, floor, trim, doors, windows
and badge case, and the lodge HUD (`lodgeHudMC`) with its scout buttons, top buttons and bar, and decorate mode's
decorate button, decorate bar with colour buttons and swatch panel, furniture strip and count
badge, and the swatch picture `colorswatches` (a bitmap of whole-pixel colour cells).

The room is drawn in light greys: the game tints walls, floor and trim with the player's colours
by multiplying, so the greys become the chosen colours. The furniture grid's cells are 36 units
with cell (0, 0) at (52, 64) of the room clip; the corridor is cell row 5 (y 244 to 280)."""

from .draw import child, circle, clip, frame, one, poly, rect, shape, still, text
from .rooms import LABEL, PANEL, PANEL_EDGE

WALL = "#f2f2f2"
WALL_D = "#c8c8c8"
FLOOR = "#e6e6e6"
FLOOR_D = "#bdbdbd"
TRIM = "#ffffff"
CORRIDOR_Y = 244


# ---------------------------------------------------------------- the lodge room

def lodge_walls(fg=False):
    """Frame 1 an ordinary room, frame 2 the last room (closed on the left)."""
    def f(last):
        if fg:
            # The foreground copy: the lower wall strip in front of the furniture.
            return [shape([rect(-40, 436, 400, 80, WALL), rect(-40, 436, 400, 4, WALL_D)])]
        cmds = [rect(-40, -40, 400, 92, WALL), rect(-40, 52, 92, 384, WALL), rect(268, 52, 92, 384, WALL)]
        for k in range(8):
            cmds.append(rect(-40 + k * 50, 0, 2, 52, WALL_D))
        if not last:
            cmds.append(rect(-40, CORRIDOR_Y, 92, 36, WALL_D))
        cmds.append(rect(268, CORRIDOR_Y, 92, 36, WALL_D))
        return [shape(cmds)]
    return still([f(False), f(True)])


def lodge_flooring():
    cmds = [rect(52, 52, 216, 384, FLOOR)]
    for k in range(1, 11):
        cmds.append(rect(52, 52 + k * 36, 216, 1.5, FLOOR_D))
    for k in range(1, 6):
        cmds.append(rect(52 + k * 36, 52, 1.5, 384, FLOOR_D, alpha=0.5))
    return one(shape(cmds))


def lodge_trim(fg=False):
    """Frame 1 an ordinary room, frame 2 room 0 (with the badge niche), frame 3 the last room."""
    def f(kind):
        if fg:
            return [shape([rect(44, 428, 232, 8, TRIM), rect(44, 434, 232, 2, WALL_D)])]
        cmds = [rect(44, 44, 232, 8, TRIM), rect(44, 44, 8, 392, TRIM), rect(268, 44, 8, 392, TRIM)]
        if kind == 2:
            cmds += [rect(116, 44, 8, 200, TRIM), rect(196, 44, 8, 200, TRIM)]
        if kind != 3:
            cmds.append(rect(44, CORRIDOR_Y - 4, 8, 44, WALL_D))
        cmds.append(rect(268, CORRIDOR_Y - 4, 8, 44, WALL_D))
        return [shape(cmds)]
    return still([f(1), f(2), f(3)])


def lodge_door():
    """A door in the side wall, centred on the corridor: frame 1 the yard door, frame 2 an inner one."""
    def f(k):
        fill = "#8a5a34" if k == 1 else "#6a4a30"
        return [shape([rect(-6, -22, 12, 44, "#3a2410", radius=3), rect(-4, -20, 8, 40, fill, radius=2),
                       circle(2, 0, 1.5, "#ffcc33")])]
    return still([f(1), f(2)])


def lodge_windows():
    cmds = []
    for x in (70, 214):
        cmds += [rect(x, 8, 36, 30, "#3a2410", radius=3), rect(x + 3, 11, 30, 24, "#9ad4f4", radius=2),
                 rect(x + 17, 11, 2, 24, "#3a2410"), rect(x + 3, 22, 30, 2, "#3a2410")]
    return one(shape(cmds))


def lodge_badge_case():
    return one(shape([rect(124, 8, 72, 44, "#3a2410", radius=6), rect(128, 12, 64, 36, "#6a3a1a", radius=4),
                      poly([(160, 16), (166, 26), (160, 30), (154, 26)], "#ffcc33")]),
               text("", 128, 32, 64, 14, size=10, color="#ffffff", align="center", bold=True, name="tally_txt"))


def lodge_room():
    """`holder` is the furniture layer; the `_fg` copies stand in front of it."""
    return one(child("lodge_walls", name="walls", frame=1),
               child("lodge_flooring", name="flooring"),
               child("lodge_trim", name="trim", frame=1),
               child("lodge_windows", name="windows"),
               child("lodge_door", name="door_left", x=52, y=CORRIDOR_Y + 18, frame=2),
               child("lodge_door", name="door_right", x=268, y=CORRIDOR_Y + 18, frame=2),
               child("lodge_badge_case", name="badge_case"),
               child("lodge_layer", name="holder"),
               child("lodge_walls_fg", name="walls_fg", frame=1),
               child("lodge_trim_fg", name="trim_fg", frame=1))


# ---------------------------------------------------------------- the lodge HUD

def lodge_star():
    """Frame 1 not earned, frame 2 earned."""
    def f(fill):
        return [shape([poly([(0, -5), (1.5, -1.5), (5, -1.5), (2.2, 1), (3.2, 4.6), (0, 2.5), (-3.2, 4.6),
                             (-2.2, 1), (-5, -1.5), (-1.5, -1.5)], fill, stroke="#1a2430", sw=0.8)])]
    return still([f("#4a5a6a"), f("#ffcc33")])


def button_state(fill):
    return one(shape([rect(0, -44, 56, 68, fill, radius=8, stroke="#1a2430", sw=1.5)]),
               child("lodge_star", name="star1", x=14, y=17, frame=1),
               child("lodge_star", name="star2", x=28, y=17, frame=1),
               child("lodge_star", name="star3", x=42, y=17, frame=1))


def button_locked():
    return one(shape([rect(0, -44, 56, 68, "#2a3440", radius=8, stroke="#1a2430", sw=1.5)]),
               text("?", 0, -36, 56, 30, size=24, color="#6a7a8a", align="center", bold=True),
               text("", 0, 10, 56, 12, size=8, color=LABEL, align="center", bold=True, name="rank_txt"))


def lodge_hud_button():
    """A scout button from y -44 to 24 of its origin; the game puts the scout's picture with its
    bottom at (28, 10)."""
    return one(child("lodge_button_active", name="button_active"),
               child("lodge_button_choose", name="button_choose"),
               child("lodge_button_locked", name="questionmark"))


def lodge_hud_panel():
    """The bottom panel, standing above its origin (the bottom edge of the screen)."""
    kids = [shape([rect(0, -104, 320, 104, PANEL), rect(0, -104, 320, 3, PANEL_EDGE)]),
            text("", 8, -100, 304, 18, size=12, color="#ffffff", align="center", bold=True, name="total_txt")]
    for n in range(5):
        kids.append(child("lodge_hud_button", name="button%d" % n, x=10 + n * 61, y=-32))
    kids.append(child("lodge_popup", name="popup", x=20, y=230))
    return one(*kids)


def lodge_popup_bg():
    # From y -226 to -30: the closed popup (at 230 in the panel) stands wholly below the panel.
    return one(shape([rect(0, -226, 280, 196, "#1a2430", radius=16), rect(3, -223, 274, 190, "#fff6e0", radius=14),
                      rect(3, -223, 274, 24, "#3a6a9a", radius=14), rect(3, -207, 274, 8, "#3a6a9a")]),
               text("SCOUT", 0, -221, 280, 20, size=13, color="#ffffff", align="center", bold=True))


def lodge_popup_play():
    return one(shape([rect(0, 0, 100, 30, "#3a9a3a", radius=10, stroke="#1a5a1a", sw=1.5),
                      rect(4, 3, 92, 8, "#7ad07a", radius=4, alpha=0.8)]),
               text("PLAY!", 0, 6, 100, 20, size=14, color="#ffffff", align="center", bold=True))


def lodge_popup():
    """The scout popup, standing above its origin: the picture goes with its bottom at (140, -120)."""
    return one(child("lodge_popup_bg", name="bg"),
               text("", 10, -117, 260, 24, size=16, color="#5a3010", align="center", bold=True, name="title_txt"),
               child("lodge_popup_play", name="play_btn", x=90, y=-78))


def lodge_hud_top(right):
    x = -38 if right else 8
    return one(child("hud_top_trim", name="trim", x=(-63 if right else 0), frame=1),
               child("menu_button", name="menu_btn", x=x, y=7, frame=1 if right else 2))


def lodge_hud_bar():
    """The top bar, from x 104 to 224 (the decorate button stands left of it)."""
    return one(shape([rect(104, 0, 120, 22, PANEL, radius=6, stroke=PANEL_EDGE, sw=1)]),
               child("lodge_star", name="scouticon", x=116, y=11, frame=2),
               text("", 124, 4, 44, 14, size=10, color="#ffffff", bold=True, name="tally_txt"),
               child("lodge_star", name="star", x=176, y=11, frame=2),
               text("", 184, 4, 38, 14, size=10, color="#ffffff", bold=True, name="stars_txt"),
               text("", 124, 4, 96, 14, size=10, color="#ffffff", bold=True, name="badgetally_txt"))


# ---------------------------------------------------------------- decorate mode

DECOR = "#3a9a5a"
DECOR_EDGE = "#1a5a2a"
HINT_FRAMES = 25


def decorate_button():
    """From frame 1 the ordinary look, from frame 26 the notched-phone look (a backing reaching 6
    units higher); each look's first frame is the still button and playing on from it is the hint,
    a glow that swells and fades and loops back to the look's first frame. The art lies between
    y -6 and 30 of the origin, x 52 to 100."""
    import math

    def art(notched, glow):
        top = -6 if notched else 3
        kids = []
        if glow > 0:
            kids.append(shape([rect(49, top - 3, 54, 32 - top, "#ffe066", radius=10, alpha=0.35 + 0.5 * glow)], id="glow"))
        kids += [shape([rect(52, top, 48, 29 - top, DECOR, radius=8, stroke=DECOR_EDGE, sw=1.5),
                        rect(55, top + 3, 42, 5, "#7ad09a", radius=3, alpha=0.8)], id="face"),
                 shape([rect(60, 13, 9, 10, "#ffffff", radius=1), rect(62, 9, 5, 5, "#ffffff", radius=1),
                        poly([(74, 23), (78, 11), (83, 11), (87, 23)], "#ffffff"), rect(89, 12, 6, 11, "#ffffff", radius=2)],
                       id="icon")]
        return kids

    frames = []
    for notched in (False, True):
        first = 26 if notched else 1
        for k in range(HINT_FRAMES):
            glow = 0 if k == 0 else math.sin(math.pi * k / HINT_FRAMES)
            frames.append(frame(art(notched, glow), goto=first if k == HINT_FRAMES - 1 else None))
    return clip(frames)


COLOUR_BUTTONS = (("color_wall", 100, "WALL"), ("color_trim", 160, "TRIM"), ("color_floor", 220, "FLOOR"))
SWATCH_COLUMNS, SWATCH_ROWS, SWATCH_CELL = 12, 5, 26


def colour_button():
    """A colour button centred on x 0, drawn white so that a tint gives it the part's colour."""
    return one(shape([rect(-24, 3, 48, 14, "#ffffff", radius=5), rect(-22, 5, 44, 3, "#ffffff", alpha=0.7)]))


def swatch_arrow():
    """Points up at the pressed colour button; centred on x 0."""
    return one(shape([poly([(-8, 6), (0, -2), (8, 6)], "#1a2430")]))


def swatch_panel():
    """The swatch panel: the picture goes into `holder` with its corner at (2, 37)."""
    w = SWATCH_COLUMNS * SWATCH_CELL + 4
    h = SWATCH_ROWS * SWATCH_CELL + 39
    return one(shape([rect(0, 4, w, h, "#1a2430", radius=8), rect(2, 6, w - 4, 29, PANEL, radius=6)]),
               text("CHOOSE A COLOUR", 0, 12, w, 16, size=11, color="#ffffff", align="center", bold=True),
               child("lodge_layer", name="holder"),
               child("lodge_swatch_arrow", name="arrow", x=100))


def furnibar():
    """The decorate bar: three colour buttons with their names, and below them the swatch panel."""
    kids = [shape([rect(66, 0, 188, 28, PANEL, radius=6, stroke=PANEL_EDGE, sw=1)])]
    for name, x, label in COLOUR_BUTTONS:
        kids.append(child("lodge_colour_button", name=name, x=x))
        kids.append(text(label, x - 26, 17, 52, 10, size=7, color=LABEL, align="center", bold=True))
    kids.append(child("lodge_swatch_panel", name="swatchpanel", y=26))
    return one(*kids)


def hud_furni():
    """The furniture strip, standing above its origin (the bottom edge of the screen): a backing
    wider than any screen takes the presses; the panels go into `holder`."""
    return one(shape([rect(-60, -104, 440, 104, PANEL), rect(-60, -104, 440, 3, PANEL_EDGE)]),
               text("TAP A PIECE TO ADD IT", 0, -100, 320, 12, size=8, color=LABEL, align="center", bold=True),
               child("lodge_layer", name="holder", y=-88))


def furniture_amount():
    """A panel's count badge, centred on x 0 with its top at the origin."""
    return one(shape([rect(-15, 0, 30, 16, "#e8602a", radius=8, stroke="#8a2a10", sw=1)]),
               text("", -15, 1, 30, 14, size=10, color="#ffffff", align="center", bold=True, name="amount_txt"))


def _hsv(h, s, v):
    import colorsys
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def colour_swatches():
    """The palette: twelve hues in four shades, then a row of greys from white to black; every
    cell a distinct colour."""
    rows = []
    for s_, v in ((0.3, 1.0), (0.65, 0.95), (0.9, 0.75), (0.85, 0.45)):
        rows.append([_hsv(k / SWATCH_COLUMNS, s_, v) for k in range(SWATCH_COLUMNS)])
    rows.append(["#%02x%02x%02x" % ((g,) * 3) for g in (round(255 - 255 * k / (SWATCH_COLUMNS - 1)) for k in range(SWATCH_COLUMNS))])
    rects = []
    for r, row in enumerate(rows):
        for c, fill in enumerate(row):
            rects.append({"rect": [c * SWATCH_CELL, r * SWATCH_CELL, SWATCH_CELL, SWATCH_CELL], "fill": fill})
    return {"width": SWATCH_COLUMNS * SWATCH_CELL, "height": SWATCH_ROWS * SWATCH_CELL, "fill": "#000000", "rects": rects}


def lodge_hud():
    return one(child("lodge_hud_panel", name="hud_lodge"),
               child("lodge_hud_furni", name="hud_furni"),
               child("lodge_badges", name="badges"),
               child("lodge_hud_top_left", name="hud_top_left"),
               child("lodge_hud_top_right", name="hud_top_right"),
               child("lodge_hud_bar", name="bar"),
               child("lodge_decorate_btn", name="decorate_btn", frame=1),
               child("lodge_furnibar", name="furnibar"))


def badge_panel():
    """One entry of the badge list, 320 by 76 from its origin."""
    return one(shape([rect(8, 0, 304, 74, PANEL, radius=10, stroke=PANEL_EDGE, sw=1.5)]),
               child("badge_icon", name="badgeicon", x=42, y=37, frame=1, scale=1.8),
               text("", 78, 8, 226, 34, size=12, color="#ffffff", bold=True, name="title_txt", multiline=True),
               text("", 78, 48, 130, 16, size=11, color=LABEL, bold=True, name="level_txt"),
               text("", 210, 48, 94, 16, size=11, color="#ffcc33", align="right", bold=True, name="tally_txt"))


def badge_timer():
    """The panel that stands first while no badge is active, 320 by 36 from its origin."""
    return one(shape([rect(8, 0, 304, 34, "#3a2410", radius=8, stroke="#ffcc33", sw=1.5)]),
               text("NEXT BADGE IN", 16, 10, 140, 16, size=11, color="#ffcc33", bold=True),
               text("", 160, 9, 144, 18, size=13, color="#ffffff", align="right", bold=True, name="timer_txt"))


def lodge_badges():
    """The badge list: a full-width backing that takes the drags and the `holder` of the entries."""
    return one(shape([rect(0, 0, 320, 2000, "#1a2430", alpha=0.92)]), child("lodge_layer", name="holder"))


def clips():
    return {
        "lodgeRoomMC": lodge_room(),
        "lodge_walls": lodge_walls(),
        "lodge_walls_fg": lodge_walls(fg=True),
        "lodge_flooring": lodge_flooring(),
        "lodge_trim": lodge_trim(),
        "lodge_trim_fg": lodge_trim(fg=True),
        "lodge_door": lodge_door(),
        "lodge_windows": lodge_windows(),
        "lodge_badge_case": lodge_badge_case(),
        "lodge_layer": one(),
        "lodge_badges": lodge_badges(),
        "badgePanelMC": badge_panel(),
        "badgeTimerMC": badge_timer(),
        "lodgeHudMC": lodge_hud(),
        "lodge_hud_panel": lodge_hud_panel(),
        "lodge_hud_button": lodge_hud_button(),
        "lodge_popup": lodge_popup(),
        "lodge_popup_bg": lodge_popup_bg(),
        "lodge_popup_play": lodge_popup_play(),
        "lodge_button_active": button_state("#3a9a3a"),
        "lodge_button_choose": button_state("#3a6a9a"),
        "lodge_button_locked": button_locked(),
        "lodge_star": lodge_star(),
        "lodge_hud_top_left": lodge_hud_top(False),
        "lodge_hud_top_right": lodge_hud_top(True),
        "lodge_hud_bar": lodge_hud_bar(),
        "lodge_decorate_btn": decorate_button(),
        "lodge_furnibar": furnibar(),
        "lodge_colour_button": colour_button(),
        "lodge_swatch_panel": swatch_panel(),
        "lodge_swatch_arrow": swatch_arrow(),
        "lodge_hud_furni": hud_furni(),
        "furniture_amount": furniture_amount(),
    }


def bitmaps():
    return {"colorswatches": colour_swatches()}
