"""Clips of the pause menu (`menuMC`): the dimming layer, the centre panel with its buttons,
score, run figures and badge panels, and the top panel with the maker's logo, the debug panel and
the three holders of the promotion buttons."""

from .draw import child, circle, line, one, poly, rect, shape, star_points, still, text
from .rooms import LABEL, PANEL, PANEL_EDGE

BUTTON = "#3a5670"
BUTTON_EDGE = "#6a8aaa"


def menu_plain_button(words, w, h, fill=BUTTON):
    """A rounded button from (0, 0) to (w, h) with a caption."""
    return one(shape([rect(0, 0, w, h, fill, radius=6, stroke=BUTTON_EDGE, sw=1.5)]),
               text(words, 0, h / 2 - 8, w, 16, size=11, color="#ffffff", align="center", bold=True))


def menu_toggle(icon, frames):
    """A square toggle 40 across: frame 1 on, 2 off (struck through), 3 unavailable (greyed)."""
    out = []
    for k in range(1, frames + 1):
        fill = "#6a7480" if k == 3 else BUTTON
        kids = [shape([rect(0, 0, 40, 40, fill, radius=6, stroke=BUTTON_EDGE, sw=1.5)]), shape(icon, id="icon")]
        if k >= 2:
            kids.append(shape([line([(8, 32), (32, 8)], "#fe5151", 3)], id="strike"))
        out.append(kids)
    return still(out)


SPEAKER = [poly([(10, 16), (16, 16), (23, 10), (23, 30), (16, 24), (10, 24)], "#ffffff")]
NOTE = [circle(15, 27, 4, "#ffffff"), circle(26, 25, 4, "#ffffff"), rect(18, 10, 2, 17, "#ffffff"),
        rect(29, 8, 2, 17, "#ffffff"), rect(18, 8, 13, 3, "#ffffff")]
BELL = [poly([(12, 27), (14, 16), (20, 11), (26, 16), (28, 27)], "#ffffff"), circle(20, 30, 2.5, "#ffffff")]


def menu_badgepanel():
    return one(shape([rect(0, 0, 240, 44, "#1a2430", radius=6)]),
               child("badge_icon", name="badgeicon", scale=1.2, x=24, y=22, frame=1),
               text("", 44, 4, 190, 18, size=11, color="#84c326", bold=True, name="title_txt"),
               text("0/0", 44, 22, 190, 18, size=12, color="#ffffff", bold=True, name="tally_txt"))


def menu_nobadgepanel():
    return one(shape([rect(0, 0, 240, 44, "#1a2430", radius=6)]),
               text("NEXT BADGE IN", 0, 4, 240, 12, size=8, color=LABEL, align="center", bold=True),
               text("", 0, 17, 240, 22, size=15, color="#ffffff", align="center", bold=True, name="delay_txt"))


def menu_points():
    return one(text("High Score:", 0, 0, 240, 14, size=10, color=LABEL, align="center", bold=True, name="label_txt"),
               text("0", 0, 14, 240, 28, size=22, color="#ffffff", align="center", bold=True, name="points_txt"))


def menu_clock():
    return one(shape([circle(0, 0, 9, "#1a2430"), circle(0, 0, 7.5, "#e8eef4"), line([(0, 0), (0, -5)], PANEL, 1.6),
                      line([(0, 0), (3.5, 1.5)], PANEL, 1.6)]))


def menu_lines():
    return one(shape([rect(0, 0, 240, 1.5, PANEL_EDGE), rect(0, 30, 240, 1.5, PANEL_EDGE), rect(119, 4, 1.5, 22, PANEL_EDGE)]))


def menu_center():
    """The centre panel, 280 wide, from y -140 to 140 about its origin."""
    kids = [shape([rect(0, -140, 280, 280, PANEL, alpha=0.97, radius=10, stroke=PANEL_EDGE, sw=2)], id="bg"),
            child("menu_points", name="points", x=20, y=-128),
            child("menu_lines", name="lines", x=20, y=-84),
            text("ROOM", 24, -80, 60, 22, size=9, color=LABEL, bold=True, name="room_label"),
            text("1", 70, -82, 50, 24, size=16, color="#ffffff", bold=True, name="room_txt"),
            child("menu_clock", name="clock", x=166, y=-69),
            text("30", 180, -82, 50, 24, size=16, color="#ffffff", bold=True, name="time_txt"),
            child("menu_badgepanel", name="badgepanel", x=20, y=-46),
            child("menu_nobadgepanel", name="nobadgepanel", x=20, y=-46),
            child("menu_toggle_sound", name="sound_btn", x=40, y=8, frame=1),
            child("menu_toggle_music", name="music_btn", x=120, y=8, frame=1),
            child("menu_toggle_notify", name="notify_btn", x=200, y=8, frame=1),
            child("menu_achievements_btn", name="achievements_btn", x=20, y=56),
            child("menu_leaderboard_btn", name="leaderboard_btn", x=145, y=56),
            child("menu_delete_btn", name="delete_btn", x=20, y=56),
            child("menu_shop_btn", name="shop_btn", x=145, y=56),
            child("menu_continue_btn", name="continue_btn", x=60, y=92)]
    # The four hidden press spots: the panel's corners.
    for k, (x, y) in enumerate([(0, -140), (250, -140), (0, 110), (250, 110)]):
        kids.append(child("menu_debug_spot", name="debug%d" % (k + 1), x=x, y=y))
    return one(*kids)


def menu_debug_spot():
    return one(shape([rect(0, 0, 30, 30, "#000000", alpha=0.01)]))


def menu_logo():
    return one(shape([rect(0, 0, 90, 40, "#1a2430", radius=6, stroke=BUTTON_EDGE, sw=1),
                      poly(star_points(18, 20, 11, 5), "#ffcc33")]),
               text("TARNWICK", 32, 8, 56, 12, size=8, color="#ffffff", bold=True),
               text("STUDIOS", 32, 20, 56, 12, size=8, color=LABEL, bold=True))


def menu_debugpanel():
    """The debug panel, 196 by 40: it stands inside the top panel over the promotion holders,
    which the debug and developer modes hide, so that it never covers the centre panel's hidden
    press spots."""
    return one(shape([rect(0, 0, 196, 40, "#000000", alpha=0.7, radius=4)]),
               text("", 4, 3, 188, 11, size=8, color="#ffcc33", name="previous_txt"),
               text("", 4, 15, 188, 11, size=8, color="#ffffff", name="current_txt"),
               text("", 4, 27, 188, 11, size=8, color=LABEL, name="version_txt"))


def menu_app_holder():
    """Holder of one promotion button (about 42 across at the menu's scale); empty until filled."""
    return one(shape([rect(0, 0, 42, 42, "#1a2430", alpha=0.5, radius=6)]))


def menu_top():
    """The top panel, 80 tall below its origin."""
    return one(shape([rect(0, 0, 360, 80, PANEL, alpha=0.97), rect(0, 78, 360, 2, PANEL_EDGE)], id="bg"),
               child("menu_logo", name="tarnwicklogo", x=14, y=20),
               text("MORE GAMES", 150, 4, 160, 12, size=8, color=LABEL, align="center", bold=True, name="applabel"),
               child("menu_app_holder", name="app1", x=152, y=20),
               child("menu_app_holder", name="app2", x=209, y=20),
               child("menu_app_holder", name="app3", x=266, y=20),
               child("menu_debugpanel", name="debugpanel", x=130, y=20))


def menu_fader():
    return one(shape([rect(-100, -200, 520, 880, "#000000")]))


def menu_mc():
    return one(child("menu_fader", name="fader"),
               child("menu_center", name="menu_center", x=-320, y=220),
               child("menu_top", name="menu_top", x=-20, y=-80))


def failsafe_promo(kind, n):
    """A packaged promotion button, 100 by 100 from its origin (the menu shows it at 0.4098)."""
    colours = ["#e8602a", "#4a9a3a", "#3a7ae8"]
    c = colours[n - 1]
    kids = [shape([rect(0, 0, 100, 100, "#1a2430", radius=16), rect(6, 6, 88, 88, c, radius=12),
                   poly(star_points(50, 44, 28, 12), "#ffffff")]),
            text("GAME %d" % n, 0, 74, 100, 18, size=13, color="#ffffff", align="center", bold=True)]
    if kind == "tablet":
        kids.append(shape([rect(78, 10, 12, 16, "#ffffff", alpha=0.6, radius=2)]))
    return one(*kids)


def clips():
    out = {"splash_failsafe_%s_promo%d" % (k, n): failsafe_promo(k, n) for k in ("tablet", "phone") for n in (1, 2, 3)}
    out.update(base_clips())
    return out


def base_clips():
    return {
        "menuMC": menu_mc(),
        "menu_fader": menu_fader(),
        "menu_center": menu_center(),
        "menu_top": menu_top(),
        "menu_points": menu_points(),
        "menu_lines": menu_lines(),
        "menu_clock": menu_clock(),
        "menu_badgepanel": menu_badgepanel(),
        "menu_nobadgepanel": menu_nobadgepanel(),
        "menu_toggle_sound": menu_toggle(SPEAKER, 2),
        "menu_toggle_music": menu_toggle(NOTE, 2),
        "menu_toggle_notify": menu_toggle(BELL, 3),
        "menu_achievements_btn": menu_plain_button("BADGES", 115, 28),
        "menu_leaderboard_btn": menu_plain_button("SCORES", 115, 28),
        "menu_delete_btn": menu_plain_button("DELETE", 115, 28, fill="#8a2a2a"),
        "menu_shop_btn": menu_plain_button("SHOP", 115, 28, fill="#2a6a3a"),
        "menu_continue_btn": menu_plain_button("CONTINUE", 160, 36, fill="#e8602a"),
        "menu_debug_spot": menu_debug_spot(),
        "menu_logo": menu_logo(),
        "menu_debugpanel": menu_debugpanel(),
        "menu_app_holder": menu_app_holder(),
    }
