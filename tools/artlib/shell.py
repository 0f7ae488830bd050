"""Clips of the application shell: overlays, the wipe, the logo, the message bar, the exit sheet."""

from .draw import (child, circle, clip, ease_in, ease_out, frame, line, one, oval, poly, rect, shape, text)

# The largest visible area of the 320 x 480 design space (the widest and tallest screens).
VIS_L, VIS_R, VIS_T, VIS_B = -20, 340, -107, 587

CHARCOAL = "#2b2523"
GRATE = "#4a403c"
EMBER = "#ff8a2a"


def burger_icon(cx, cy, s=1.0):
    """A small burger, centred on (cx, cy)."""
    return [
        oval(cx, cy - 5 * s, 16 * s, 9 * s, "#f0a640"),
        rect(cx - 15 * s, cy - 4 * s, 30 * s, 4 * s, "#f0a640"),
        rect(cx - 16 * s, cy, 32 * s, 3 * s, "#6cc04a", radius=1.5 * s),
        rect(cx - 15 * s, cy + 3 * s, 30 * s, 5 * s, "#7a3a1a", radius=2 * s),
        rect(cx - 14 * s, cy + 8 * s, 28 * s, 5 * s, "#e89a3a", radius=2.5 * s),
        circle(cx - 5 * s, cy - 9 * s, 1 * s, "#fff3d0"),
        circle(cx + 3 * s, cy - 10 * s, 1 * s, "#fff3d0"),
        circle(cx + 8 * s, cy - 7 * s, 1 * s, "#fff3d0"),
    ]


def wipe_panels(p):
    """The two grill halves of the wipe, closed by the fraction p (1 = the screen is covered)."""
    mid = 240
    top_edge = VIS_T + p * (mid - VIS_T) + 1  # bottom edge of the upper half
    bot_edge = VIS_B - p * (VIS_B - mid) - 1  # top edge of the lower half
    cmds = []
    if p <= 0:
        return cmds
    cmds.append(rect(VIS_L, VIS_T, VIS_R - VIS_L, top_edge - VIS_T, CHARCOAL))
    cmds.append(rect(VIS_L, bot_edge, VIS_R - VIS_L, VIS_B - bot_edge, CHARCOAL))
    # Grate bars ride with each half.
    for k in range(1, 14):
        y = top_edge - k * 28
        if y - 8 > VIS_T:
            cmds.append(rect(VIS_L, y - 8, VIS_R - VIS_L, 8, GRATE))
        y = bot_edge + k * 28
        if y + 8 < VIS_B:
            cmds.append(rect(VIS_L, y, VIS_R - VIS_L, 8, GRATE))
    # Glowing edges where the halves meet.
    cmds.append(rect(VIS_L, top_edge - 6, VIS_R - VIS_L, 6, EMBER))
    cmds.append(rect(VIS_L, top_edge - 9, VIS_R - VIS_L, 3, "#ffc36a", alpha=0.8))
    cmds.append(rect(VIS_L, bot_edge, VIS_R - VIS_L, 6, EMBER))
    cmds.append(rect(VIS_L, bot_edge + 6, VIS_R - VIS_L, 3, "#ffc36a", alpha=0.8))
    return cmds


def game_transition():
    """Frames 1-15 close the grill over the screen, 16 holds it shut, 17-30 open it; it stops on 30."""
    frames = []
    for k in range(1, 31):
        if k <= 16:
            p = ease_out(k / 16.0)
        else:
            p = 1 - ease_in((k - 16) / 14.0)
        children = [shape(wipe_panels(p), id="wipe")]
        if 14 <= k <= 18:
            children.append(shape(burger_icon(160, 240, 2.0), id="logo"))
        frames.append(frame(children, stop=(k == 30)))
    return clip(frames)


def loading_screen():
    """The start-up overlay. A burger slides in (frame 21), hits a block (30), slides away (87);
    then the word Loading blinks its dots for as long as the overlay stays."""
    bg = shape([
        rect(VIS_L, VIS_T, VIS_R - VIS_L, VIS_B - VIS_T, "#3a6e3a"),
        rect(VIS_L, 300, VIS_R - VIS_L, VIS_B - 300, "#5a9a48"),
        rect(VIS_L, 300, VIS_R - VIS_L, 4, "#2e5a2a"),
        rect(230, 264, 36, 36, "#8a6a4a", radius=3, stroke="#4a3420", sw=1.5),
        rect(230, 264, 36, 8, "#a88a64", radius=3),
    ] + burger_icon(160, 118, 1.6), id="bg")
    title = text("GRILL RANGERS", 0, 150, 320, 40, size=30, color="#fff3d0", align="center", bold=True, id="title")

    def loading(dots):
        return text("Loading" + "." * dots, 0, 340, 320, 24, size=14, color="#fff3d0", align="center", id="loading")

    def slider(x, fr=2, sx=1.0, sy=1.0):
        return child("skin_standard", x=x, y=300, frame=fr, scaleX=sx, scaleY=sy, id="slider")

    frames = [frame([bg, title, loading(3)], repeat=20)]
    for k in range(9):  # frames 21-29: slide in
        frames.append(frame([bg, title, slider(-30 + k * 30), loading(3)]))
    squash = [(0.8, 1.15), (0.86, 1.1), (0.94, 1.04), (1.05, 0.96), (1.02, 0.99), (1.0, 1.0)]
    for sx, sy in squash:  # frames 30-35: hit the block
        frames.append(frame([bg, title, slider(214, 2, sx, sy), loading(3)]))
    frames.append(frame([bg, title, slider(214), loading(3)], repeat=51))  # frames 36-86
    for k in range(10):  # frames 87-96: slide away to the left
        frames.append(frame([bg, title, slider(214 - (k + 1) * 27, 4), loading(3)]))
    for dots in (1, 2, 3):  # frames 97-120, looping
        frames.append(frame([bg, title, loading(dots)], repeat=8, goto=(97 if dots == 3 else None)))
    return clip(frames)


def save_warning():
    """A band that says that the progress cannot be saved; a press removes it."""
    return one(
        shape([
            rect(VIS_L, 0, VIS_R - VIS_L, 60, "#b8322a"),
            rect(VIS_L, 56, VIS_R - VIS_L, 4, "#7a1a14"),
            circle(26, 30, 13, "#ffffff"),
            rect(24.5, 21, 3, 12, "#b8322a"),
            rect(24.5, 35, 3, 3, "#b8322a"),
        ]),
        text("PROGRESS CAN'T BE SAVED", 46, 8, 270, 18, size=13, color="#ffffff", bold=True),
        text("Your progress cannot be saved on this device right now. Tap to hide this message.",
             46, 26, 270, 30, size=9, color="#ffe0d8", multiline=True),
    )


def game_logo():
    """The logo over the first yard; all of it lies above the clip's origin."""
    return one(
        shape([
            oval(126, -84, 126, 62, "#3a2418", alpha=0.35),
            oval(126, -90, 122, 60, "#7a3a1a"),
            oval(126, -92, 116, 54, "#f0a640"),
            rect(20, -80, 212, 8, "#6cc04a", radius=4),
        ] + burger_icon(126, -128, 1.3)),
        text("GRILL", 0, -118, 252, 34, size=30, color="#5a2a10", align="center", bold=True),
        text("RANGERS", 0, -74, 252, 30, size=24, color="#ffffff", align="center", bold=True),
    )


def editor_message():
    """The message bar of the developer tools, with its text field msg_txt."""
    return one(
        shape([rect(VIS_L, 0, VIS_R - VIS_L, 44, "#1c1c28", alpha=0.92), rect(VIS_L, 42, VIS_R - VIS_L, 2, "#ffcc33")]),
        text("", 8, 6, 304, 34, size=11, color="#ffffff", name="msg_txt", multiline=True),
    )


def exit_sheet():
    """Eight 36-unit exit-path tiles in one row, origin at the top-left: right (own cell, beyond),
    down, left, up. The path is a pale lane with chevrons pointing the way out."""
    lane, chevron = "#ffffff", "#5a4a2a"
    cmds = [rect(0, 0, 288, 36, "#000000", alpha=0)]  # the sheet's bounds start at (0, 0)

    def chev(cx, cy, dx, dy):
        # A chevron pointing (dx, dy), centred on (cx, cy).
        if dx:
            pts = [(cx - 4 * dx, cy - 7), (cx + 4 * dx, cy), (cx - 4 * dx, cy + 7)]
        else:
            pts = [(cx - 7, cy - 4 * dy), (cx, cy + 4 * dy), (cx + 7, cy - 4 * dy)]
        return line(pts, chevron, 3, 0.45)

    for d, (dx, dy) in enumerate(((1, 0), (0, 1), (-1, 0), (0, -1))):
        for beyond in (0, 1):
            x0 = (2 * d + beyond) * 36
            if dx:
                # The own cell's lane starts 8 units in from the cell's far side.
                lx0 = x0 + (0 if beyond or dx < 0 else 8)
                lx1 = x0 + 36 - (0 if beyond or dx > 0 else 8)
                cmds.append(rect(lx0, 7, lx1 - lx0, 22, lane, alpha=0.35, radius=(0 if beyond else 4)))
                cmds.append(rect(lx0, 7, lx1 - lx0, 2, lane, alpha=0.4))
                cmds.append(rect(lx0, 27, lx1 - lx0, 2, lane, alpha=0.4))
            else:
                ly0 = 0 + (0 if beyond or dy < 0 else 8)
                ly1 = 36 - (0 if beyond or dy > 0 else 8)
                cmds.append(rect(x0 + 7, ly0, 22, ly1 - ly0, lane, alpha=0.35, radius=(0 if beyond else 4)))
                cmds.append(rect(x0 + 7, ly0, 2, ly1 - ly0, lane, alpha=0.4))
                cmds.append(rect(x0 + 27, ly0, 2, ly1 - ly0, lane, alpha=0.4))
            cmds.append(chev(x0 + 18, 18, dx, dy))
    return one(shape(cmds))


def clips():
    return {
        "border_overlay": one(),
        "editorMessageMC": editor_message(),
        "gameTransitionMC": game_transition(),
        "initialLoadingScreenMC": loading_screen(),
        "saveWarningMC": save_warning(),
        "gameLogoMC": game_logo(),
        "exit_sheet": exit_sheet(),
    }
