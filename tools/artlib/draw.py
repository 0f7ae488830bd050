"""Small builders for the art library's JSON: shape commands, children, frames and clips.

Every builder gives plain dicts and lists in the library's format (see src/platform/ArtLibrary.h),
with numbers rounded to two decimals so that the files stay small and stable.
"""


def num(v):
    r = round(float(v), 2)
    return int(r) if r == int(r) else r


def _paint(cmd, fill=None, alpha=None, stroke=None, sw=None, salpha=None, radius=None):
    if fill is not None:
        cmd["fill"] = fill
    if alpha is not None and alpha < 1:
        cmd["alpha"] = num(alpha)
    if stroke is not None:
        cmd["stroke"] = stroke
        cmd["strokeWidth"] = num(1 if sw is None else sw)
        if salpha is not None and salpha < 1:
            cmd["strokeAlpha"] = num(salpha)
    if radius:
        cmd["radius"] = num(radius)
    return cmd


def rect(x, y, w, h, fill=None, alpha=None, radius=None, stroke=None, sw=None, salpha=None):
    return _paint({"rect": [num(x), num(y), num(w), num(h)]}, fill, alpha, stroke, sw, salpha, radius)


def ellipse(x, y, w, h, fill=None, alpha=None, stroke=None, sw=None, salpha=None):
    """An ellipse by its bounding box."""
    return _paint({"ellipse": [num(x), num(y), num(w), num(h)]}, fill, alpha, stroke, sw, salpha)


def circle(cx, cy, r, fill=None, alpha=None, stroke=None, sw=None, salpha=None):
    return ellipse(cx - r, cy - r, 2 * r, 2 * r, fill, alpha, stroke, sw, salpha)


def oval(cx, cy, rx, ry, fill=None, alpha=None, stroke=None, sw=None, salpha=None):
    return ellipse(cx - rx, cy - ry, 2 * rx, 2 * ry, fill, alpha, stroke, sw, salpha)


def poly(points, fill=None, alpha=None, stroke=None, sw=None, salpha=None):
    flat = []
    for x, y in points:
        flat += [num(x), num(y)]
    return _paint({"polygon": flat}, fill, alpha, stroke, sw, salpha)


def line(points, stroke="#000000", sw=1, salpha=None):
    flat = []
    for x, y in points:
        flat += [num(x), num(y)]
    cmd = {"line": flat, "stroke": stroke, "strokeWidth": num(sw)}
    if salpha is not None and salpha < 1:
        cmd["strokeAlpha"] = num(salpha)
    return cmd


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    import math
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _place(d, name=None, x=0, y=0, scale=None, scaleX=None, scaleY=None, rotation=None, alpha=None, id=None):
    if name:
        d["name"] = name
    if id:
        d["id"] = id
    if x:
        d["x"] = num(x)
    if y:
        d["y"] = num(y)
    if scale is not None and scale != 1:
        d["scale"] = num(scale)
    if scaleX is not None and scaleX != 1:
        d["scaleX"] = num(scaleX)
    if scaleY is not None and scaleY != 1:
        d["scaleY"] = num(scaleY)
    if rotation:
        d["rotation"] = num(rotation)
    if alpha is not None and alpha < 1:
        d["alpha"] = num(alpha)
    return d


def shape(cmds, **place):
    """A shape child; cmds is a list of shape commands (None entries are dropped)."""
    return _place({"shape": [c for c in cmds if c is not None]}, **place)


def text(s, x, y, w, h, size=12, color="#ffffff", align="left", bold=False, name=None, multiline=False, **place):
    d = {"text": s, "width": num(w), "height": num(h), "size": num(size), "color": color}
    if align != "left":
        d["align"] = align
    if bold:
        d["bold"] = True
    if multiline:
        d["multiline"] = True
    return _place(d, name=name, x=x, y=y, **place)


def child(clip, name=None, x=0, y=0, frame=None, **place):
    d = {"clip": clip}
    if frame is not None:
        d["frame"] = int(frame)
    return _place(d, name=name, x=x, y=y, **place)


def frame(children=(), label=None, stop=False, goto=None, repeat=None):
    f = {}
    if label:
        f["label"] = label
    if stop:
        f["stop"] = True
    if goto is not None:
        f["goto"] = goto
    if repeat is not None and repeat != 1:
        f["repeat"] = int(repeat)
    f["children"] = [c for c in children if c is not None]
    return f


def one(*children):
    """A clip of one frame."""
    return {"children": [c for c in children if c is not None]}


def still(frames):
    """A clip whose frames are pictures that code chooses between: every frame stops."""
    return {"frames": [frame(ch, stop=True) for ch in frames]}


def clip(frames):
    return {"frames": frames}


def frames_of(defn):
    """The number of frames a clip definition stands for (repeats counted)."""
    if "frames" not in defn:
        return 1
    return sum(f.get("repeat", 1) for f in defn["frames"])


def labels_of(defn):
    out = {}
    n = 0
    for f in defn.get("frames", [defn]):
        n += 1
        if f.get("label"):
            out[f["label"]] = n
        n += f.get("repeat", 1) - 1
    return out


def lerp(a, b, t):
    return a + (b - a) * t


def ease_out(t):
    return 1 - (1 - t) ** 2


def ease_in(t):
    return t * t


def shade(hex_colour, k):
    """Lightens (k > 0) or darkens (k < 0) a colour by the fraction |k|."""
    r, g, b = int(hex_colour[1:3], 16), int(hex_colour[3:5], 16), int(hex_colour[5:7], 16)
    if k >= 0:
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (int(c * (1 + k)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)
