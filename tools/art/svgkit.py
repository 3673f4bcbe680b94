"""Small SVG writing kit shared by the art scripts.

Everything here emits only what the game's rasterizer draws: paths, rects, circles,
ellipses, polygons, linear/radial gradients, strokes and opacity. No text elements
(numbers and letters are drawn as stroked paths by `glyphs`), no filters, masks or CSS.
"""

# ---- palette ---------------------------------------------------------------------------
OUT = "#3b2314"        # the bold outline colour used everywhere
SKIN = "#f7c89b"
SKIN_SH = "#e3a97c"
GOLD = "#ffcc33"
GOLD_D = "#d98e1a"
GOLD_L = "#fff0a0"
RED = "#d94a38"
RED_D = "#9e2f24"
GREEN = "#6cbf4a"
GREEN_D = "#3f8a2e"
BLUE = "#3f8fd8"
BLUE_D = "#2a5f9e"
PURPLE = "#8a5cc9"
PURPLE_D = "#5b3a8a"
ORANGE = "#f08a24"
STEEL = "#c3ccd3"
STEEL_D = "#7d8a94"
WOOD = "#a8683a"
WOOD_D = "#6e4123"
PARCH = "#f5e3b8"
PARCH_D = "#e0c48c"
WHITE = "#ffffff"
CREAM = "#fff8e6"


def f(v):
    """Compact number text: one decimal at most, no trailing zeros."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def _style(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        a.append(f'stroke-width="{f(sw if sw is not None else 3)}"')
        a.append('stroke-linejoin="round"')
        a.append('stroke-linecap="round"')
    if op is not None and op < 1:
        a.append(f'opacity="{op:.2f}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=OUT, sw=3, op=None, extra=""):
    return f'<path d="{d}" {_style(fill, stroke, sw, op, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=OUT, sw=3, op=None, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {_style(fill, stroke, sw, op, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=OUT, sw=3, op=None, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {_style(fill, stroke, sw, op, extra)}/>'


def rect(x, y, w, h, rx=0, fill=None, stroke=OUT, sw=3, op=None, extra=""):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {_style(fill, stroke, sw, op, extra)}/>'


def poly(points, fill=None, stroke=OUT, sw=3, op=None, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {_style(fill, stroke, sw, op, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=3, op=None):
    return path(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", None, stroke, sw, op)


def group(items, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{op:.2f}"' if op is not None and op < 1 else ""
    return f"<g{t}{o}>" + "".join(items) + "</g>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst_points(cx, cy, r_out, r_in, n, rot=0.0, jitter=None):
    """A spiky burst; `jitter` is an optional list of radius factors, one per spike."""
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        if jitter is not None and i % 2 == 0:
            r *= jitter[(i // 2) % len(jitter)]
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- gradients -------------------------------------------------------------------------
class Defs:
    """Collects gradient definitions of one file and hands out unique ids."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.items = []
        self.n = 0

    def _id(self):
        self.n += 1
        return f"{self.prefix}{self.n}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(o, c) for o, c in stops)
        c = self._coord if not user else f
        self.items.append(
            f'<linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" y2="{c(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(o, c) for o, c in stops)
        c = self._coord if not user else f
        # the focus is given too, so it sits on the centre
        self.items.append(
            f'<radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}" fx="{c(cx)}" fy="{c(cy)}"{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _coord(v):
        # Bounding-box fractions are written as percentages: the game's rasterizer reads a
        # bare number there as pixels.
        return f"{f(v * 100)}%"

    @staticmethod
    def _stop(offset, colour):
        if isinstance(colour, tuple):
            c, a = colour
            return f'<stop offset="{offset}" stop-color="{c}" stop-opacity="{a}"/>'
        return f'<stop offset="{offset}" stop-color="{colour}"/>'

    def text(self):
        return "<defs>" + "".join(self.items) + "</defs>" if self.items else ""


def document(w, h, body, defs=None, vb=None):
    vb = vb or (0, 0, w, h)
    d = defs.text() if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{" ".join(f(v) for v in vb)}">' + d + "".join(body) + "</svg>\n")


# ---- stroke glyphs ---------------------------------------------------------------------
# Each glyph lives in a 10 x 14 box, y down. Drawn as round-capped strokes.
GLYPHS = {
    "0": "M5,0 C1.2,0 0,3.4 0,7 C0,10.6 1.2,14 5,14 C8.8,14 10,10.6 10,7 C10,3.4 8.8,0 5,0 Z",
    "1": "M2.2,3.2 L6,0 L6,14",
    "2": "M0.6,3.6 C1,1.2 2.8,0 5,0 C7.8,0 9.6,1.8 9.6,4.2 C9.6,7.4 5.2,9.6 0.4,14 L10,14",
    "3": "M0.8,2 C2.4,0.2 4,0 5.2,0 C8,0 9.4,1.6 9.4,3.6 C9.4,5.6 7.6,6.9 4.4,6.9 C8,6.9 10,8.4 10,10.4 C10,12.8 7.8,14 5,14 C3,14 1.4,13.4 0.2,12.2",
    "4": "M7.4,14 L7.4,0 L0,9.6 L10,9.6",
    "5": "M9.4,0 L1.6,0 L0.8,6.2 C2.6,5.3 4.2,5 5.6,5.1 C8.4,5.3 10,7.2 10,9.6 C10,12.4 7.8,14 5,14 C3,14 1.4,13.4 0.2,12.2",
    "6": "M8.8,1.2 C7.6,0.3 6.4,0 5.4,0 C1.8,0 0,3.4 0,8.2 C0,11.9 1.9,14 5,14 C8,14 10,12.1 10,9.4 C10,6.8 8.1,5.2 5.4,5.2 C3,5.2 1.2,6.4 0.2,8.2",
    "7": "M0,0 L10,0 L3.8,14",
    "8": "M5,6.8 C2.4,6.8 1,5.4 1,3.5 C1,1.4 2.8,0 5,0 C7.2,0 9,1.4 9,3.5 C9,5.4 7.6,6.8 5,6.8 C1.9,6.8 0,8.4 0,10.5 C0,12.7 2.2,14 5,14 C7.8,14 10,12.7 10,10.5 C10,8.4 8.1,6.8 5,6.8 Z",
    "9": "M1.2,12.8 C2.4,13.7 3.6,14 4.6,14 C8.2,14 10,10.6 10,5.8 C10,2.1 8.1,0 5,0 C2,0 0,1.9 0,4.6 C0,7.2 1.9,8.8 4.6,8.8 C7,8.8 8.8,7.6 9.8,5.8",
    "L": "M0.5,0 L0.5,14 L9.5,14",
    "V": "M0,0 L5,14 L10,0",
    "I": "M5,0 L5,14",
    "P": "M0.5,14 L0.5,0 L5.6,0 C8.6,0 10,1.8 10,3.9 C10,6 8.6,7.8 5.6,7.8 L0.5,7.8",
    "A": "M0,14 L5,0 L10,14 M2,8.8 L8,8.8",
    "M": "M0,14 L0,0 L5,8.5 L10,0 L10,14",
    "X": "M0.5,0 L9.5,14 M9.5,0 L0.5,14",
    "x": "M1,5 L9,14 M9,5 L1,14",
    "+": "M5,2 L5,12 M0,7 L10,7",
    "!": "M5,0 L5,9 M5,13.6 L5,13.7",
    " ": "",
}


def text_width(s, size, spacing=0.35):
    """Width of `s` drawn by `glyph_text` at cap height `size`."""
    u = size / 14.0
    adv = (10 + 10 * spacing) * u
    narrow = {"1": 0.75, "I": 0.55, "!": 0.55, " ": 0.6}
    return sum(adv * narrow.get(ch, 1.0) for ch in s) - 10 * spacing * u


def glyph_text(s, x, y, size, fill=WHITE, outline=OUT, weight=None, anchor="middle", spacing=0.35):
    """Stroked text: cap height `size`, baseline at `y`. Returns svg items (outline pass first)."""
    u = size / 14.0
    weight = weight if weight is not None else size * 0.22
    total = text_width(s, size, spacing)
    if anchor == "middle":
        x0 = x - total / 2
    elif anchor == "end":
        x0 = x - total
    else:
        x0 = x
    narrow = {"1": 0.75, "I": 0.55, "!": 0.55, " ": 0.6}
    parts = []
    cx = x0
    for ch in s:
        k = narrow.get(ch, 1.0)
        d = GLYPHS[ch]
        if d:
            # narrow glyphs are centred in their slot
            shift = -(1 - k) * 5 * u
            parts.append((d, f"translate({f(cx + shift)},{f(y - size)}) scale({u:.4f})"))
        cx += (10 + 10 * spacing) * u * k
    items = []
    if outline:
        for d, t in parts:
            items.append(f'<path d="{d}" transform="{t}" fill="none" stroke="{outline}" '
                         f'stroke-width="{f((weight + size * 0.16) / u)}" stroke-linecap="round" stroke-linejoin="round"/>')
    for d, t in parts:
        items.append(f'<path d="{d}" transform="{t}" fill="none" stroke="{fill}" '
                     f'stroke-width="{f(weight / u)}" stroke-linecap="round" stroke-linejoin="round"/>')
    return items
