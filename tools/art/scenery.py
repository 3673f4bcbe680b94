"""The five stage backgrounds, 720 x 1280.

Layout, top to bottom: sky and far scenery (0-400), the battle field (about 400-900) kept open
in the middle with decoration only at the sides, and a calm, darker lower part (900-1280)
where the hero panel sits.
"""
import math
import random

from svgkit import Defs, OUT, WHITE, path, circle, ellipse, rect, poly, group, f

W, H = 720, 1280
FIELD_TOP = 400
FIELD_BOTTOM = 900


def _hills(y, amp, colour, rnd, n=5, outline=None, sw=0, op=None):
    """A rolling hill line from the left edge to the right edge, filled down to the bottom."""
    pts = []
    step = W / n
    d = f"M-20,{f(y)}"
    prev_x, prev_y = -20, y
    for i in range(n + 1):
        x = i * step + rnd.uniform(-step * 0.2, step * 0.2)
        yy = y - rnd.uniform(0.2, 1.0) * amp
        cx = (prev_x + x) / 2
        d += f" Q{f(cx)},{f(yy - amp * 0.4)} {f(x)},{f(yy)}"
        prev_x, prev_y = x, yy
    d += f" L{W + 20},{f(y)} L{W + 20},{H + 20} L-20,{H + 20} Z"
    return path(d, colour, outline, sw, op)


def _mountains(base, heights, colour, snow=None, outline=OUT, sw=3):
    """Jagged peaks: `heights` is a list of (x, peak_y)."""
    d = f"M-20,{base}"
    for x, py in heights:
        d += f" L{f(x)},{f(py)}"
    d += f" L{W + 20},{base} Z"
    items = [path(d, colour, outline, sw)]
    if snow:
        for x, py in heights:
            depth = (base - py) * 0.28
            if depth < 18:
                continue
            items.append(path(f"M{f(x - depth * 0.7)},{f(py + depth)} L{f(x)},{f(py)} L{f(x + depth * 0.7)},{f(py + depth)} "
                              f"L{f(x + depth * 0.3)},{f(py + depth * 0.8)} L{f(x)},{f(py + depth * 1.05)} "
                              f"L{f(x - depth * 0.3)},{f(py + depth * 0.8)} Z", snow, outline, sw * 0.7))
    return items


def _cloud(x, y, s, colour=WHITE, op=0.95):
    return group([
        path("M-40,10 Q-44,-10 -22,-12 Q-16,-32 6,-28 Q20,-42 36,-26 Q56,-26 54,-6 Q66,8 50,14 L-34,14 Q-48,16 -40,10 Z",
             colour, None),
        path("M-34,14 L50,14", None, "#000000", 2, 0.08),
    ], f"translate({f(x)},{f(y)}) scale({s})", op)


def _tuft(x, y, s, colour, dark):
    return group([path("M-10,0 Q-8,-10 -4,-16 Q-2,-8 0,-2 Q2,-14 6,-18 Q6,-8 4,0 Q8,-8 12,-10 Q10,-4 10,0 Z",
                       colour, dark, 2)], f"translate({f(x)},{f(y)}) scale({s})")


def _rock(x, y, s, colour, light):
    return group([path("M-26,0 Q-30,-18 -12,-26 Q4,-36 20,-22 Q32,-12 26,0 Z", colour, OUT, 3),
                  path("M-14,-20 Q-4,-28 8,-24", None, light, 3)], f"translate({f(x)},{f(y)}) scale({s})")


def _tree_round(x, y, s, leaf, leaf_d, trunk="#7a4a28"):
    return group([rect(-7, -40, 14, 42, 4, trunk, OUT, 3),
                  circle(0, -62, 34, leaf, OUT, 3.5), circle(-22, -46, 20, leaf, OUT, 3), circle(22, -46, 20, leaf, OUT, 3),
                  path("M-16,-70 Q-6,-84 8,-80", None, "#ffffff", 4, 0.35),
                  path("M-26,-36 Q0,-28 26,-36", None, leaf_d, 3, 0.5)], f"translate({f(x)},{f(y)}) scale({s})")


def _pine(x, y, s, leaf, leaf_d, snow=None):
    items = [rect(-6, -20, 12, 22, 3, "#6e4123", OUT, 3)]
    for i, (w, top) in enumerate(((40, -70), (32, -100), (24, -126))):
        items.append(poly([(-w, top + 50), (0, top), (w, top + 50)], leaf, OUT, 3))
        if snow:
            items.append(path(f"M{-w * 0.45},{top + 22} L0,{top} L{w * 0.45},{top + 22} Q0,{top + 30} {-w * 0.45},{top + 22} Z",
                              snow, None))
    items.append(path("M-30,-22 L30,-22", None, leaf_d, 3, 0.5))
    return group(items, f"translate({f(x)},{f(y)}) scale({s})")


def _flower(x, y, s, petal):
    items = []
    for i in range(5):
        a = math.radians(i * 72)
        items.append(circle(math.cos(a) * 6, math.sin(a) * 6, 5, petal, OUT, 1.6))
    items.append(circle(0, 0, 4, "#ffcc33", OUT, 1.6))
    return group(items, f"translate({f(x)},{f(y)}) scale({s})")


def _field_floor(items, d, light, mid, dark, edge, rnd, speck):
    """Ground of the field and the calm lower part."""
    ground = d.linear([(0, light), (0.55, mid), (1, dark)], 0, FIELD_TOP, 0, H, user=True)
    # a gently waving horizon so the far scenery meets the field without a ruler line
    items.append(path(f"M-10,{FIELD_TOP + 22} Q180,{FIELD_TOP - 8} 360,{FIELD_TOP + 8} Q540,{FIELD_TOP + 24} {W + 10},"
                      f"{FIELD_TOP - 2} L{W + 10},{H + 10} L-10,{H + 10} Z", ground, OUT, 3))
    # a soft lighter arena in the middle of the field where the fight happens
    arena = d.radial([(0, (WHITE, 0.22)), (0.7, (WHITE, 0.08)), (1, (WHITE, 0))], 360, 650, 330, user=True)
    items.append(ellipse(360, 650, 360, 250, arena, None))
    for _ in range(40):
        x = rnd.uniform(20, 700)
        y = rnd.uniform(FIELD_TOP + 10, FIELD_BOTTOM - 20)
        items.append(ellipse(x, y, rnd.uniform(4, 10), rnd.uniform(1.5, 3.5), speck, None, op=0.35))
    # the edge between field and panel area: a gentle darker ledge
    items.append(path(f"M-10,{FIELD_BOTTOM} Q180,{FIELD_BOTTOM - 18} 360,{FIELD_BOTTOM - 6} Q560,{FIELD_BOTTOM + 6} {W + 10},"
                      f"{FIELD_BOTTOM - 14} L{W + 10},{H + 10} L-10,{H + 10} Z", edge, None))
    items.append(path(f"M-10,{FIELD_BOTTOM} Q180,{FIELD_BOTTOM - 18} 360,{FIELD_BOTTOM - 6} Q560,{FIELD_BOTTOM + 6} {W + 10},"
                      f"{FIELD_BOTTOM - 14}", None, OUT, 3, 0.45))
    low = d.linear([(0, (edge, 0)), (1, ("#000000", 0.35))], 0, FIELD_BOTTOM, 0, H, user=True)
    items.append(rect(-10, FIELD_BOTTOM - 20, W + 20, H - FIELD_BOTTOM + 40, 0, low, None))


def meadow():
    rnd = random.Random(11)
    d = Defs("g")
    sky = d.linear([(0, "#5fb4f0"), (1, "#cdeeff")], 0, 0, 0, 420, user=True)
    it = [rect(0, 0, W, H, 0, sky, None)]
    sun = d.radial([(0, (WHITE, 0.9)), (0.3, ("#fff6c0", 0.7)), (1, ("#fff6c0", 0))], 580, 110, 140, user=True)
    it.append(circle(580, 110, 140, sun, None))
    it.append(circle(580, 110, 44, "#fff3a8", None))
    for x, y, s in ((120, 120, 1.3), (360, 70, 0.9), (640, 230, 1.0), (260, 220, 0.7)):
        it.append(_cloud(x, y, s))
    it += _mountains(400, [(60, 250), (170, 300), (280, 230), (400, 290), (520, 240), (640, 300), (740, 260)], "#a8c8e8",
                     "#ffffff", OUT, 2.5)
    it.append(_hills(380, 50, "#8fd06a", rnd, 4, OUT, 3))
    it.append(_hills(420, 30, "#6cbf4a", rnd, 5, OUT, 3))
    _field_floor(it, d, "#8ccc5a", "#6fb648", "#3f7a2e", "#4f8f38", rnd, "#3f8a2e")
    for x, y in ((120, 640), (600, 760)):
        it.append(_rock(x, y, 0.8, "#a8a8a0", "#e0e0d8"))
    for x, y in ((30, 470), (690, 520), (20, 760), (700, 820)):
        it.append(_tree_round(x, y, 1.1, "#5fb044", "#3f8a2e"))
    for _ in range(26):
        x = rnd.choice([rnd.uniform(10, 120), rnd.uniform(600, 710)])
        y = rnd.uniform(440, 880)
        it.append(_flower(x, y, rnd.uniform(0.7, 1.1), rnd.choice(["#ff8fa8", "#ffffff", "#ffd84a", "#c8a0ff"])))
    for _ in range(30):
        it.append(_tuft(rnd.uniform(10, 710), rnd.uniform(430, 890), rnd.uniform(0.8, 1.3), "#8fd06a", "#3f8a2e"))
    for _ in range(14):
        it.append(_tuft(rnd.uniform(10, 710), rnd.uniform(930, 1260), rnd.uniform(0.8, 1.2), "#4f9a3a", "#2f6a22"))
    return it, d


def forest():
    rnd = random.Random(22)
    d = Defs("g")
    sky = d.linear([(0, "#2f7a6a"), (1, "#a8e0b0")], 0, 0, 0, 420, user=True)
    it = [rect(0, 0, W, H, 0, sky, None)]
    for i in range(6):
        x = 60 + i * 120
        it.append(path(f"M{x},0 L{x + 40},0 L{x + 140},420 L{x + 60},420 Z", "#fffbe0", None, 0, 0.12))
    for x in range(-20, 760, 70):
        it.append(_pine(x + rnd.uniform(-10, 10), 330 + rnd.uniform(-20, 10), 1.2, "#3f7a5a", "#2a5a40"))
    for x in range(0, 760, 90):
        it.append(_pine(x + rnd.uniform(-10, 10), 420 + rnd.uniform(-10, 10), 1.5, "#2f8a4a", "#1f5a30"))
    _field_floor(it, d, "#7ab84a", "#5a9a3a", "#2f5a24", "#3f6a2a", rnd, "#2f6a22")
    for x, y in ((26, 560), (694, 600), (18, 820), (704, 860)):
        it.append(_pine(x, y, 1.4, "#2f8a4a", "#1f5a30"))
    # mushrooms and logs at the sides
    for x, y in ((90, 470), (640, 700), (70, 700), (660, 470)):
        it.append(group([rect(-5, -12, 10, 14, 3, "#f6e7c8", OUT, 2.4),
                         path("M-16,-10 Q-14,-28 0,-28 Q14,-28 16,-10 Z", "#e05a4a", OUT, 2.6),
                         circle(-6, -18, 3, WHITE, None), circle(6, -20, 2.5, WHITE, None)], f"translate({x},{y}) scale(1.3)"))
    it.append(group([rect(-50, -18, 100, 36, 18, "#8a5a32", OUT, 3), ellipse(50, 0, 12, 18, "#d8a870", OUT, 3),
                     ellipse(50, 0, 6, 9, None, "#8a5a32", 2)], "translate(620,880) scale(0.9)"))
    for _ in range(30):
        it.append(_tuft(rnd.uniform(10, 710), rnd.uniform(430, 890), rnd.uniform(0.8, 1.3), "#8fcf5a", "#2f6a22"))
    for _ in range(14):
        it.append(_tuft(rnd.uniform(10, 710), rnd.uniform(930, 1260), rnd.uniform(0.8, 1.2), "#3f7a2e", "#1f4a18"))
    return it, d


def desert():
    rnd = random.Random(33)
    d = Defs("g")
    sky = d.linear([(0, "#f0a050"), (0.6, "#ffd890"), (1, "#fff0c8")], 0, 0, 0, 420, user=True)
    it = [rect(0, 0, W, H, 0, sky, None)]
    sun = d.radial([(0, ("#fff8e0", 1)), (0.35, ("#ffe080", 0.7)), (1, ("#ffe080", 0))], 180, 150, 150, user=True)
    it.append(circle(180, 150, 150, sun, None))
    it.append(circle(180, 150, 50, "#fff4c0", None))
    # distant mesas and a pyramid
    it.append(path("M420,370 L440,250 L560,250 L580,370 Z", "#d8905a", OUT, 3))
    it.append(path("M440,250 L560,250 L556,270 L444,270 Z", "#e8a870", None))
    it.append(path("M560,370 L640,240 L720,370 Z", "#e0b070", OUT, 3))
    it.append(path("M640,240 L720,370 L680,370 Z", "#c8904a", None))
    it.append(path("M0,370 L30,270 L130,280 L150,370 Z", "#d0885a", OUT, 3))
    it.append(_hills(390, 40, "#f0c878", rnd, 3, OUT, 3))
    it.append(_hills(420, 24, "#e8b868", rnd, 4, OUT, 3))
    _field_floor(it, d, "#f2cf88", "#e0b068", "#a8743a", "#c0884a", rnd, "#b07a3a")
    # ripples in the sand
    for i in range(8):
        y = 470 + i * 55
        x = rnd.uniform(40, 500)
        it.append(path(f"M{f(x)},{f(y)} Q{f(x + 60)},{f(y - 10)} {f(x + 120)},{f(y)}", None, "#c8944a", 3, 0.35))
    # cacti and bones at the sides
    for x, y, s in ((40, 520, 1.1), (680, 600, 1.2), (30, 840, 0.9), (690, 860, 1.0)):
        it.append(group([path("M-10,0 L-10,-70 Q0,-84 10,-70 L10,0 Z", "#5aa84a", OUT, 3),
                         path("M-10,-30 L-24,-30 Q-30,-30 -30,-38 L-30,-52 Q-24,-60 -18,-52 L-18,-40 L-10,-40", "#5aa84a", OUT, 3),
                         path("M10,-40 L22,-40 Q28,-40 28,-48 L28,-58 Q22,-66 16,-58 L16,-50 L10,-50", "#5aa84a", OUT, 3),
                         path("M-3,-60 L-3,-10 M4,-66 L4,-16", None, "#3f8a2e", 2, 0.6)],
                        f"translate({x},{y}) scale({s})"))
    for x, y in ((110, 700), (620, 460)):
        it.append(_rock(x, y, 1.0, "#c08a5a", "#e8b888"))
    return it, d


def snow():
    rnd = random.Random(44)
    d = Defs("g")
    sky = d.linear([(0, "#6a9ad8"), (1, "#e0f0ff")], 0, 0, 0, 420, user=True)
    it = [rect(0, 0, W, H, 0, sky, None)]
    for x, y, s in ((160, 90, 1.0), (520, 150, 1.2)):
        it.append(_cloud(x, y, s, "#f4f8ff", 0.9))
    it += _mountains(400, [(40, 200), (160, 290), (300, 160), (430, 280), (560, 190), (700, 270)], "#8aa8c8", "#ffffff",
                     OUT, 2.5)
    it.append(_hills(390, 40, "#e8f2fa", rnd, 4, OUT, 3))
    for x in range(-10, 760, 80):
        it.append(_pine(x + rnd.uniform(-12, 12), 400 + rnd.uniform(-8, 8), 0.9, "#3f7a6a", "#2a5a50", "#ffffff"))
    _field_floor(it, d, "#f4f9ff", "#d8e8f4", "#98b0c8", "#b0c6d8", rnd, "#a0b8d0")
    # frozen puddles and snowy pines at the sides
    for x, y in ((90, 760), (620, 520)):
        it.append(ellipse(x, y, 60, 16, "#bfe4ff", OUT, 2.5))
        it.append(path(f"M{x - 30},{y - 4} L{x - 6},{y - 8}", None, WHITE, 3))
    for x, y in ((28, 520), (700, 680), (24, 870), (696, 880)):
        it.append(_pine(x, y, 1.3, "#3f7a6a", "#2a5a50", "#ffffff"))
    # falling flakes in the sky
    for _ in range(60):
        it.append(circle(rnd.uniform(0, W), rnd.uniform(0, 420), rnd.uniform(1.5, 3.5), WHITE, None, op=0.8))
    return it, d


def volcano():
    rnd = random.Random(55)
    d = Defs("g")
    sky = d.linear([(0, "#3a1a2a"), (0.6, "#8a3a2a"), (1, "#e0784a")], 0, 0, 0, 420, user=True)
    it = [rect(0, 0, W, H, 0, sky, None)]
    glow = d.radial([(0, ("#ffb040", 0.8)), (1, ("#ff6020", 0))], 420, 170, 200, user=True)
    it.append(circle(420, 170, 200, glow, None))
    it.append(path("M200,400 L350,160 L400,170 L440,150 L490,170 L640,400 Z", "#4a2a2a", OUT, 3.5))
    it.append(path("M350,160 Q420,190 490,170 L470,180 Q420,200 370,178 Z", "#ff8a2a", None))
    it.append(path("M392,176 Q380,240 350,290 Q372,250 410,190 Z", "#ff6a1a", None, 0, 0.9))
    it.append(path("M446,176 Q470,260 520,320 Q480,250 460,180 Z", "#ff6a1a", None, 0, 0.9))
    # smoke plume
    for i, (x, y, r) in enumerate(((420, 120, 40), (390, 80, 46), (440, 40, 52), (400, 0, 60))):
        it.append(circle(x, y, r, "#5a4a4a", None, op=0.6 - i * 0.08))
    it += _mountains(410, [(0, 300), (110, 330), (200, 380), (620, 370), (700, 310), (760, 340)], "#3a2424", None, OUT, 3)
    it.append(_hills(420, 24, "#5a3a34", rnd, 4, OUT, 3))
    _field_floor(it, d, "#7a5a4a", "#5a4038", "#2a1a18", "#3a2622", rnd, "#2a1a18")
    # lava cracks kept to the sides
    for x0, y0, flip in ((10, 500, 1), (710, 640, -1), (20, 820, 1), (700, 460, -1)):
        pts = [(x0, y0)]
        for k in range(4):
            pts.append((pts[-1][0] + flip * rnd.uniform(14, 26), pts[-1][1] + rnd.uniform(-16, 16)))
        dd = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
        it.append(path(dd, None, "#3a1a10", 11))
        it.append(path(dd, None, "#ff8a2a", 5))
    for x, y in ((80, 620), (640, 820), (660, 520)):
        it.append(_rock(x, y, 1.1, "#3a2a2a", "#6a4a44"))
    for _ in range(40):
        it.append(circle(rnd.uniform(0, W), rnd.uniform(0, 700), rnd.uniform(1.2, 2.8), "#ffb040", None,
                         op=rnd.uniform(0.4, 0.9)))
    return it, d


THEMES = [
    (1, meadow, "green meadow: blue sky, sun, snowy far mountains, rolling hills, trees and flowers at the sides"),
    (2, forest, "pine forest: light rays through the trees, mossy ground, mushrooms and a log at the sides"),
    (3, desert, "desert: hot sky, mesas and a pyramid, sand ripples, cacti and rocks at the sides"),
    (4, snow, "snowfield: snowy mountains and pines, frozen puddles, falling flakes"),
    (5, volcano, "volcano: erupting peak with lava, dark rock field, lava cracks at the sides, embers"),
]


def backgrounds(reg):
    for n, fn, desc in THEMES:
        items, d = fn()
        reg.add(f"Sprite/imgbg{n}", W, H, items,
                f"Stage background {n} (stages {20 * (n - 1)}-{20 * n - 1}, then every 100): {desc}. "
                f"Field about y 400-900, calm darker lower part for the hero panel", d, "Stage backgrounds")
