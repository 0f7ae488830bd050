"""Clips of the yard's prize screens: the statue screen (`statueScreenMC`) with its prize messages,
and the star-scout unlock screen (`unlockStarSkinMC`)."""

from .draw import child, circle, clip, frame, oval, poly, rect, shape, star_points, still, text
from .rooms import COIN

STONE = "#8a8f9a"
STONE_DARK = "#5c6270"
NIGHT = "#1c2340"


def statue_message():
    """The statue screen's message: frame 1 a new scout, 2 a scout already owned, 3 furniture."""
    def banner(words):
        return [shape([rect(-110, -16, 220, 32, "#fff4d8", radius=8, stroke="#7a4a10", sw=2)]),
                text(words, -106, -10, 212, 20, size=14, color="#5a3010", align="center", bold=True)]
    return still([banner("A NEW SCOUT!"), banner("YOU HAVE THIS SCOUT"), banner("A FURNITURE PRIZE!")])


def statue_screen():
    """The statue screen, 320 by 480 from its origin. The statue rests (frames 1-19), its lever
    drops (20), the door opens (53), coins fall in (64-67), the door shuts (68), it rumbles
    (77-187), the prize appears in `holder` at (160, 330) (188) and its mouth opens (191); the
    screen holds on the prize and stops on its last frame (230). `message` shows from frame 200."""
    def art(lever=0.0, door=0.0, coins=0, shake=0.0, mouth=0.0, show_message=False):
        s = shake
        kids = [shape([rect(-60, -80, 440, 640, NIGHT), oval(160, 470, 220, 60, "#2e3a60"),
                       rect(-60, 400, 440, 160, "#3a5a3a")], id="backdrop"),
                shape([rect(90 + s, 140, 140, 220, STONE, radius=14, stroke=STONE_DARK, sw=3),
                       circle(130 + s, 190, 12, "#ffcc33" if shake else "#d0d4dc"),
                       circle(190 + s, 190, 12, "#ffcc33" if shake else "#d0d4dc"),
                       rect(120 + s, 300 - 20 * mouth, 80, 20 + 40 * mouth, "#20242c", radius=6)], id="statue"),
                shape([rect(236, 200 + 40 * lever, 8, 50, STONE_DARK, radius=3),
                       circle(240, 200 + 40 * lever, 9, "#e8324a")], id="lever"),
                shape([rect(140 + s, 240, 40, 30, "#20242c" if door > 0 else STONE_DARK, radius=3),
                       rect(140 + s, 240, 40 * (1 - door), 30, STONE_DARK, radius=3)], id="door")]
        if coins:
            kids.append(shape([circle(160, 180 + 20 * k + 12 * coins, 6, COIN, stroke="#a87a10", sw=1)
                               for k in range(3)], id="coins"))
        kids.append(child("statue_holder", name="holder", x=160, y=330))
        kids.append(child("statue_message", name="message", x=160, y=90, alpha=1 if show_message else 0))
        return kids

    frames = [frame(art(), repeat=19)]                                   # 1-19
    frames.append(frame(art(lever=1)))                                   # 20
    frames.append(frame(art(lever=1), repeat=32))                        # 21-52
    frames.append(frame(art(lever=1, door=1), repeat=11))                # 53-63
    for k in range(4):                                                   # 64-67
        frames.append(frame(art(lever=1, door=1, coins=k + 1)))
    frames.append(frame(art(lever=1), repeat=9))                         # 68-76
    for k in range(111):                                                 # 77-187
        frames.append(frame(art(lever=1, shake=(-1) ** k * 1.5)))
    frames.append(frame(art(lever=1), repeat=3))                         # 188-190
    for k in range(9):                                                   # 191-199
        frames.append(frame(art(lever=1, mouth=(k + 1) / 9)))
    frames.append(frame(art(lever=1, mouth=1, show_message=True), repeat=30))  # 200-229
    frames.append(frame(art(lever=1, mouth=1, show_message=True), stop=True))  # 230
    return clip(frames)


def star_scout_screen():
    """The star-scout screen. `bg` is the backdrop, its top-left corner at (-20, -80); `holder`
    (160, 200) takes the scout and `stars_txt` the star requirement. Stars pop in on frames 13,
    39, 55 and 68, a badge flashes at 89, and it stops on its last frame (120)."""
    def art(stars=0, flash=False):
        kids = [child("unlockstar_bg", name="bg", x=-20, y=-80),
                child("statue_holder", name="holder", x=160, y=200),
                text("", 20, 330, 280, 30, size=22, color="#ffe070", align="center", bold=True, name="stars_txt"),
                text("NEW STAR SCOUT!", 20, 70, 280, 30, size=20, color="#ffffff", align="center", bold=True, id="title")]
        pts = [(70, 150), (250, 150), (90, 290), (230, 290)]
        for k in range(stars):
            kids.append(shape([poly(star_points(pts[k][0], pts[k][1], 16, 7), "#ffdd55", stroke="#a87a10", sw=1)],
                              id="star%d" % k))
        if flash:
            kids.append(shape([circle(160, 200, 90, "#ffffff", alpha=0.35)], id="flash"))
        return kids

    frames = [frame(art(), repeat=12)]                      # 1-12
    frames.append(frame(art(1), repeat=26))                 # 13-38
    frames.append(frame(art(2), repeat=16))                 # 39-54
    frames.append(frame(art(3), repeat=13))                 # 55-67
    frames.append(frame(art(4), repeat=21))                 # 68-88
    frames.append(frame(art(4, flash=True), repeat=6))      # 89-94
    frames.append(frame(art(4), repeat=25))                 # 95-119
    frames.append(frame(art(4), stop=True))                 # 120
    return clip(frames)


def star_scout_bg():
    """The star-scout screen's backdrop, 360 by 640 from its top-left corner: rays on a night sky."""
    # Four rays from the centre to the edges, all inside the 360 by 640 backdrop.
    rays = [poly([(180, 280), p, q], "#3a4a8a", alpha=0.6)
            for p, q in [((0, 180), (0, 380)), ((360, 180), (360, 380)), ((120, 0), (240, 0)), ((120, 640), (240, 640))]]
    return {"children": [shape([rect(0, 0, 360, 640, NIGHT)] + rays + [circle(180, 280, 70, "#2e3a78")])]}


def clips():
    return {
        "statueScreenMC": statue_screen(),
        "statue_message": statue_message(),
        "statue_holder": {"children": []},
        "unlockStarSkinMC": star_scout_screen(),
        "unlockstar_bg": star_scout_bg(),
    }
