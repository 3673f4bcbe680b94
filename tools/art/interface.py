"""Banners, markers, stars, resources, projectiles, effects, interface pieces and icons."""
import math

from svgkit import (Defs, OUT, WHITE, CREAM, GOLD, GOLD_D, GOLD_L, RED, RED_D, GREEN, GREEN_D, BLUE, BLUE_D,
                    PURPLE, PURPLE_D, ORANGE, STEEL, STEEL_D, WOOD, WOOD_D, PARCH, PARCH_D,
                    path, circle, ellipse, rect, poly, group, line, star_points, burst_points, glyph_text, f)
import heroes


# ---- hero-upgrade banners -----------------------------------------------------------------
def _up_arrow(x, y, s, fill=GOLD):
    return group([poly([(0, -16), (14, 0), (6, 0), (6, 14), (-6, 14), (-6, 0), (-14, 0)], fill, OUT, 3)],
                 f"translate({f(x)},{f(y)}) scale({s})")


def hero_banner(cls_index, code_digit, d):
    fam, name = heroes.CLASSES[cls_index]
    light, dark = heroes.CLASS_BG[fam]
    # the digit after the class says which milestone: 0 = level 25, 1 = level 50
    milestone = {0: "25", 1: "50"}.get(code_digit)
    band = 3 if code_digit == 1 else 2
    W, H = 560, 160
    it = []
    # ribbon tails
    it.append(path("M40,60 L0,60 L18,88 L0,116 L52,116 Z", dark, OUT, 3.5))
    it.append(path("M520,60 L560,60 L542,88 L560,116 L508,116 Z", dark, OUT, 3.5))
    body = d.linear([(0, light), (1, dark)])
    it.append(rect(30, 34, 500, 96, 22, body, OUT, 4))
    it.append(rect(38, 42, 484, 80, 16, None, GOLD_L, 3, op=0.8))
    # shine band
    it.append(path("M50,48 L510,48 Q510,62 496,64 L64,64 Q50,62 50,48 Z", WHITE, None, op=0.18))
    # portrait medallion
    rim = d.linear([(0, GOLD_L), (1, GOLD_D)])
    it.append(circle(96, 80, 66, rim, OUT, 4))
    bg = d.radial([(0, light), (1, dark)])
    it.append(circle(96, 80, 56, bg, OUT, 3))
    it.append(group(heroes.bust(fam, band, d, shoulders=False), "translate(31,30) scale(1.3)"))
    # rays behind the level text
    for i in range(7):
        it.append(group([path("M0,0 L-8,-60 L8,-60 Z", WHITE, None, op=0.16)], f"translate(360,82) rotate({-60 + i * 20})"))
    if milestone:
        it += glyph_text("LV", 230, 104, 42, GOLD_L, OUT, anchor="start")
        it += glyph_text(milestone, 326, 104, 56, GOLD, OUT, anchor="start")
        it.append(_up_arrow(460, 82, 1.5))
        it.append(_up_arrow(496, 92, 1.0, GOLD_L))
    else:
        it += glyph_text("LV", 250, 104, 46, GOLD_L, OUT, anchor="start")
        for k in range(3):
            it.append(_up_arrow(360 + k * 50, 82, 1.4, GOLD if k % 2 == 0 else GOLD_L))
    for sx, sy, r in ((200, 30, 9), (520, 36, 7), (180, 138, 6)):
        it.append(poly(star_points(sx, sy, r, r * 0.45, 4, 0), GOLD_L, OUT, 2))
    return it


def hero_banners(reg):
    # "heroUp/" + class digit + milestone digit. Only X0 (level 25) and X1 (level 50) are asked
    # for by the game; the other indexes up to 41 exist so any code in that range shows a banner.
    for code in range(42):
        cls_index, digit = divmod(code, 10)
        d = Defs("u")
        fam, name = heroes.CLASSES[cls_index]
        what = {0: "reached level 25", 1: "reached level 50"}.get(digit, "levelled up (no milestone number)")
        reg.add(f"heroUp/{code:02d}", 560, 160, hero_banner(cls_index, digit, d),
                f"Hero-upgrade banner: {name} {what}", d, "Hero-upgrade banners")


# ---- lock markers -------------------------------------------------------------------------
def lock_markers(reg):
    for stage in (30, 50, 80):
        d = Defs("l")
        body = d.linear([(0, "#ffd86a"), (1, "#d08a10")])
        it = [path("M26,40 L26,28 Q26,8 46,8 Q66,8 66,28 L66,40", None, OUT, 13),
              path("M26,40 L26,28 Q26,8 46,8 Q66,8 66,28 L66,40", None, STEEL, 7),
              rect(10, 36, 72, 50, 12, body, OUT, 4),
              rect(16, 42, 60, 10, 5, WHITE, None, op=0.25)]
        it += glyph_text(str(stage), 46, 76, 26, WHITE, OUT)
        reg.add(f"Sprite/level{stage}", 92, 92, it,
                f"Lock marker of a hero row: a padlock reading {stage} (next hero slot opens at stage {stage})", d,
                "Lock markers")


# ---- stars and star frames ------------------------------------------------------------------
# Tier names are the `starColor` values of the star table. "golden", not "gold": the frame
# "Sprite/<name>" must not clash with "Sprite/Gold" on case-insensitive file systems.
STAR_COLOURS = [
    ("white", "#ffffff", "#b8c0c8"),
    ("green", "#8be05a", "#3f9a2e"),
    ("blue", "#6ab8ff", "#2a6ad0"),
    ("purple", "#c890ff", "#7a3ad0"),
    ("orange", "#ffb050", "#e06a10"),
    ("red", "#ff7060", "#c02a20"),
    ("golden", "#fff090", "#e0a010"),
]


def stars(reg):
    for name, light, dark in STAR_COLOURS:
        d = Defs("s")
        fill = d.linear([(0, light), (1, dark)])
        it = [poly(star_points(20, 21, 18, 8.2), fill, OUT, 3),
              path("M13,16 L20,6 L23,14", None, WHITE, 2.5, op=0.7)]
        reg.add(f"Sprite/star/{name}", 40, 40, it, f"Small star of the {name} star tier", d, "Star ranks")
    d = Defs("s")
    reg.add("Sprite/star/empty", 40, 40, [poly(star_points(20, 21, 18, 8.2), "#5a4a44", OUT, 3, op=0.8)],
            "Unlit star slot (drawn under the tier stars)", d, "Star ranks")
    for name, light, dark in STAR_COLOURS:
        d = Defs("k")
        rim = d.linear([(0, light), (1, dark)])
        it = [path("M14,4 L106,4 Q116,4 116,14 L116,106 Q116,116 106,116 L14,116 Q4,116 4,106 L4,14 Q4,4 14,4 Z "
                   "M20,16 Q16,16 16,20 L16,100 Q16,104 20,104 L100,104 Q104,104 104,100 L104,20 Q104,16 100,16 Z",
                   rim, OUT, 3.5, extra='fill-rule="evenodd"'),
              rect(10, 10, 100, 100, 8, None, WHITE, 2, op=0.5)]
        for cx, cy in ((10, 10), (110, 10), (10, 110), (110, 110)):
            it.append(poly([(cx, cy - 9), (cx + 9, cy), (cx, cy + 9), (cx - 9, cy)], light, OUT, 2.6))
            it.append(circle(cx - 1.5, cy - 2, 1.8, WHITE, None, op=0.9))
        it.append(poly(star_points(60, 10, 10, 4.5), light, OUT, 2.4))
        reg.add(f"Sprite/{name}", 120, 120, it,
                f"Star-tier frame (kuang) in {name}: a square frame with gem corners, open in the middle", d, "Star ranks")


# ---- gold and stone ------------------------------------------------------------------------
def _coin(cx, cy, r, d):
    face = d.linear([(0, "#ffe680"), (1, "#e8a010")])
    return [circle(cx, cy, r, face, OUT, max(2, r * 0.14)),
            circle(cx, cy, r * 0.68, None, GOLD_D, max(1.5, r * 0.09)),
            path(f"M{f(cx - r * 0.15)},{f(cy - r * 0.38)} L{f(cx - r * 0.15)},{f(cy + r * 0.38)} "
                 f"M{f(cx + r * 0.15)},{f(cy - r * 0.38)} L{f(cx + r * 0.15)},{f(cy + r * 0.38)}", None, GOLD_D, max(1.5, r * 0.12)),
            path(f"M{f(cx - r * 0.6)},{f(cy - r * 0.3)} Q{f(cx - r * 0.5)},{f(cy - r * 0.62)} {f(cx - r * 0.2)},{f(cy - r * 0.7)}",
                 None, WHITE, max(1.2, r * 0.12), op=0.8)]


def _gem(cx, cy, s, d, light="#a8f0ff", mid="#4ac0f0", dark="#2a6ad0"):
    fill = d.linear([(0, light), (1, dark)])
    return [group([poly([(0, -30), (22, -12), (16, 26), (-16, 26), (-22, -12)], fill, OUT, 3.2),
                   poly([(0, -30), (8, -12), (0, 26), (-8, -12)], mid, None, op=0.6),
                   path("M-22,-12 L22,-12", None, OUT, 2),
                   path("M-10,-20 L-4,-26", None, WHITE, 3, op=0.9)], f"translate({f(cx)},{f(cy)}) scale({s})")]


def resources(reg):
    d = Defs("c")
    it = [ellipse(40, 70, 30, 6, "#000000", None, op=0.2)]
    it += _coin(28, 50, 17, d) + _coin(52, 52, 17, d) + _coin(40, 32, 20, d)
    it.append(poly(star_points(64, 18, 8, 2.6, 4, 0), WHITE, OUT, 1.6))
    reg.add("Sprite/Gold", 80, 80, it, "Gold reward: a pile of three gold coins with a sparkle", d, "Rewards")
    d = Defs("c")
    it = [ellipse(40, 70, 26, 6, "#000000", None, op=0.2)]
    glow = d.radial([(0, ("#bff4ff", 0.8)), (1, ("#bff4ff", 0))])
    it.append(circle(40, 40, 38, glow, None))
    it += _gem(40, 40, 1.0, d)
    it.append(poly(star_points(64, 16, 8, 2.6, 4, 0), WHITE, OUT, 1.6))
    reg.add("Sprite/Stone", 80, 80, it, "Holy Stone reward: a glowing blue crystal", d, "Rewards")


# ---- projectiles -----------------------------------------------------------------------------
def projectiles(reg):
    d = Defs("p")
    it = [path("M6,12 L58,12", None, OUT, 7), path("M6,12 L58,12", None, "#d8a870", 3.5),
          poly([(56, 5), (72, 12), (56, 19)], STEEL, OUT, 2.6),
          path("M4,6 L16,12 L4,18 L10,12 Z", "#f04a3a", OUT, 2),
          path("M12,6 L22,12 L12,18", None, OUT, 2)]
    reg.add("Sprite/proj/arrow", 92, 29, [group(it, "scale(1.2)")], "Arrow, pointing right (rotate to the flight direction)",
            d, "Projectiles")
    d = Defs("p")
    tail = d.linear([(0, ("#8fe0ff", 0)), (1, ("#8fe0ff", 0.9))], 0, 0, 1, 0)
    it = [path("M2,18 Q20,4 42,8 L42,28 Q20,32 2,18 Z", tail, None),
          circle(44, 18, 13, "#4ab0ff", OUT, 3), circle(44, 18, 7, "#dff6ff", None),
          circle(41, 15, 2.5, WHITE, None),
          poly(star_points(20, 10, 4, 1.4, 4, 0), WHITE, None), poly(star_points(14, 26, 3, 1, 4, 0), WHITE, None)]
    reg.add("Sprite/proj/mage", 64, 36, it, "Mage bolt: a blue magic orb with a sparkling tail, flying right", d, "Projectiles")
    d = Defs("p")
    flame = d.linear([(0, ("#ffd040", 0)), (0.5, ("#ff8a2a", 0.9)), (1, "#ff5a1a")], 0, 0, 1, 0)
    core = d.radial([(0, "#fff6c0"), (0.5, "#ffc040"), (1, "#ff6a1a")])
    it = [path("M2,22 Q14,6 30,8 Q22,14 40,6 L46,38 Q24,34 30,32 Q14,36 2,22 Z", flame, None),
          circle(50, 22, 16, core, OUT, 3),
          circle(46, 17, 4, WHITE, None, op=0.8)]
    reg.add("Sprite/proj/fireball", 70, 44, it, "Fireball with a flame tail, flying right (the Mage from level 51)", d,
            "Projectiles")
    d = Defs("p")
    glass = d.linear([(0, "#f0fbff"), (1, "#b8dce8")])
    it = [ellipse(22, 50, 14, 3, "#000000", None, op=0.15),
          path("M16,16 L16,8 L28,8 L28,16 Q40,22 38,34 Q36,46 22,46 Q8,46 6,34 Q4,22 16,16 Z", glass, OUT, 3),
          path("M7,32 Q22,26 37,32 Q36,45 22,45 Q8,45 7,32 Z", "#7ee04a", None),
          circle(16, 36, 3, "#c8ff9a", None), circle(26, 40, 2, "#c8ff9a", None),
          rect(14, 3, 16, 7, 2.5, WOOD, OUT, 2.6),
          path("M12,22 Q10,28 11,32", None, WHITE, 2.5, op=0.8)]
    reg.add("Sprite/proj/bottle", 44, 54, it, "Alchemy bottle: a round flask of green potion (lobbed, not rotated)", d,
            "Projectiles")


# ---- effects ---------------------------------------------------------------------------------
def _crescent(d, colour_light, colour, rot, s=1.0, edge=None):
    fill = d.linear([(0, (colour_light, 0.35)), (0.45, (colour_light, 1)), (1, (colour, 1))], 0, 1, 1, 0)
    items = [path("M-64,36 Q-44,-52 58,-58 Q-6,-26 -64,36 Z", fill, edge or colour, 2.5),
             path("M-56,24 Q-34,-42 46,-52", None, WHITE, 4, op=0.95)]
    return group(items, f"rotate({rot}) scale({s})")


def _streak(d, light, colour, rot, length=74, width=11):
    fill = d.linear([(0, (light, 0.2)), (0.5, (light, 1)), (1, (colour, 0.9))], 0, 0, 1, 0)
    return group([path(f"M{-length},0 Q0,{-width} {length},0 Q0,{width * 0.6} {-length},0 Z", fill, colour, 2.2),
                  path(f"M{-length * 0.7},-1 Q0,{-width * 0.55} {length * 0.8},-1", None, WHITE, 2.5, op=0.9)],
                 f"rotate({rot})")


def effects(reg):
    d = Defs("x")
    it = [group([_crescent(d, "#e8f6ff", "#4a9ae8", 0, 1.0, "#2a6ad0")], "translate(80,84)"),
          group([_crescent(d, "#ffffff", "#8fc8ff", 0, 0.62, "#4a9ae8")], "translate(96,98)")]
    for sx, sy in ((36, 40), (130, 110), (120, 34)):
        it.append(poly(star_points(sx, sy, 8, 2.4, 4, 0), WHITE, None, op=0.9))
    reg.add("Sprite/fx/slash", 160, 160, it, "Warrior strike: a bright blue-white sword slash arc", d, "Effects")

    d = Defs("x")
    it = [group([_streak(d, "#f0d8ff", "#7a3ad0", 45), _streak(d, "#f0d8ff", "#7a3ad0", -45)], "translate(80,80)"),
          poly(star_points(80, 80, 14, 4, 4, 0), WHITE, None)]
    reg.add("Sprite/fx/xslash", 160, 160, it, "Assassin strike: two crossing purple slashes", d, "Effects")

    d = Defs("x")
    core = d.radial([(0, "#fffbe0"), (0.45, "#ffd040"), (1, "#ff6a1a")])
    it = [poly(burst_points(50, 50, 46, 24, 10, 0, [1, 0.8, 0.95, 0.75, 1]), core, OUT, 3),
          poly(burst_points(50, 50, 26, 14, 8, 20), "#fff6c0", None),
          circle(50, 50, 8, WHITE, None)]
    reg.add("Sprite/fx/burst", 100, 100, it, "Fire impact: an orange-yellow explosion burst", d, "Effects")

    d = Defs("x")
    it = [poly(star_points(40, 40, 36, 7, 4, 0), "#fff6c0", OUT, 2.5),
          poly(star_points(40, 40, 22, 5, 4, 45), WHITE, None, op=0.9),
          circle(40, 40, 6, WHITE, None)]
    reg.add("Sprite/fx/spark", 80, 80, it, "Sparkle: a four-pointed white-gold star flash (arrow hit, pickups)", d,
            "Effects")

    d = Defs("x")
    core = d.radial([(0, "#ffffff"), (0.4, "#8fe0ff"), (1, "#2a6ad0")])
    it = [poly(burst_points(50, 50, 44, 26, 12, 0), core, OUT, 3),
          circle(50, 50, 16, "#dff6ff", None)]
    for a in range(0, 360, 60):
        x = 50 + 38 * math.cos(math.radians(a))
        y = 50 + 38 * math.sin(math.radians(a))
        it.append(poly(star_points(x, y, 6, 2, 4, 0), WHITE, None))
    reg.add("Sprite/fx/magic", 100, 100, it, "Magic impact: a blue burst with little stars (mage bolt hit)", d, "Effects")

    d = Defs("x")
    it = [path("M20,70 Q8,56 24,50 Q20,30 40,34 Q50,14 66,30 Q86,24 86,46 Q104,52 92,68 Q70,80 44,78 Q28,80 20,70 Z",
               "#7ee04a", OUT, 3),
          circle(44, 50, 8, "#c8ff9a", None), circle(66, 58, 5, "#c8ff9a", None),
          circle(14, 34, 6, "#7ee04a", OUT, 2.4), circle(98, 30, 5, "#7ee04a", OUT, 2.4),
          circle(56, 12, 4.5, "#7ee04a", OUT, 2.2)]
    reg.add("Sprite/fx/splash", 110, 90, it, "Potion splash: a green bubbling splat (bottle hit)", d, "Effects")

    d = Defs("x")
    it = [poly(burst_points(60, 30, 58, 40, 14, 0, [1, 0.9, 1, 0.85]), "#ffd040", OUT, 3),
          poly(burst_points(60, 30, 44, 32, 14, 12), "#fff0a0", None)]
    it = [group(it, "translate(60,30) scale(1,0.5) translate(-60,-30)")]
    reg.add("Sprite/fx/crit", 120, 60, it, "Critical-hit backing: a flat yellow burst drawn behind a critical damage number",
            d, "Effects")

    d = Defs("x")
    ring = d.radial([(0, ("#fff6a0", 0)), (0.7, ("#ffe060", 0.2)), (1, ("#ffd040", 0.9))])
    it = [ellipse(70, 140, 60, 16, ring, "#ffd040", 3),
          _up_arrow(70, 70, 2.4), _up_arrow(30, 100, 1.2, GOLD_L), _up_arrow(110, 96, 1.3, GOLD_L)]
    for sx, sy in ((24, 40), (116, 34), (70, 16)):
        it.append(poly(star_points(sx, sy, 8, 2.4, 4, 0), WHITE, None))
    reg.add("Sprite/fx/levelup", 140, 160, it, "Level up: golden up-arrows rising from a glowing ring", d, "Effects")

    d = Defs("x")
    band = d.linear([(0, "#ff6a4a"), (1, "#a01a10")])
    it = [path("M0,40 L300,40 L300,120 L0,120 Z", "#000000", None, op=0.35),
          rect(-4, 50, 308, 60, 0, band, OUT, 4)]
    for x in range(-20, 320, 40):
        it.append(poly([(x, 50), (x + 20, 50), (x + 4, 110), (x - 16, 110)], "#ffd040", None, op=0.5))
    it.append(circle(150, 80, 58, "#2a1a1a", OUT, 4))
    it.append(path("M122,74 Q122,44 150,44 Q178,44 178,74 Q178,88 168,92 L166,104 L134,104 L132,92 Q122,88 122,74 Z",
                   CREAM, OUT, 3.5))
    it.append(ellipse(139, 74, 7, 8, OUT, None))
    it.append(ellipse(161, 74, 7, 8, OUT, None))
    it.append(poly([(150, 82), (146, 90), (154, 90)], OUT, None))
    it.append(path("M140,96 L140,104 M150,96 L150,104 M160,96 L160,104", None, OUT, 2.5))
    it += glyph_text("!", 58, 102, 44, "#ffd040", OUT)
    it += glyph_text("!", 242, 102, 44, "#ffd040", OUT)
    reg.add("Sprite/fx/bosscome", 300, 160, it, "Boss warning: a red hazard band with a skull and two exclamation marks", d,
            "Effects")

    d = Defs("x")
    trail = d.linear([(0, ("#ffd040", 0)), (1, ("#ff6a1a", 0.95))])
    core = d.radial([(0, "#fff6c0"), (0.5, "#ffb040"), (1, "#e04a1a")])
    it = [path("M30,0 L70,0 L78,110 L22,110 Z", trail, None),
          circle(50, 122, 30, core, OUT, 3.5),
          path("M30,110 Q40,90 36,70 M70,110 Q62,88 66,64", None, "#ffd040", 4, op=0.8)]
    reg.add("Sprite/fx/meteor", 100, 160, it, "Falling fireball (fire effect 'down' part), falling downward", d, "Effects")

    d = Defs("x")
    it = [circle(40, 50, 24, "#8a8078", OUT, 3, op=0.85), circle(70, 38, 28, "#a89e94", OUT, 3, op=0.85),
          circle(94, 54, 20, "#8a8078", OUT, 3, op=0.85), path("M58,30 Q66,22 78,26", None, WHITE, 3, op=0.6)]
    reg.add("Sprite/fx/smoke", 120, 80, it, "Smoke puff (fire effect 'yan' part)", d, "Effects")

    d = Defs("x")
    it = []
    for i, (y, w, op) in enumerate(((36, 150, 0.9), (64, 176, 0.8), (92, 130, 0.7))):
        x0 = 100 - w / 2
        it.append(path(f"M{f(x0)},{y} Q{f(x0 + w * 0.6)},{y - 14} {f(x0 + w)},{y} Q{f(x0 + w + 14)},{y + 12} {f(x0 + w - 12)},{y + 16}",
                       None, "#7fd8c8", 10, op))
        it.append(path(f"M{f(x0)},{y} Q{f(x0 + w * 0.6)},{y - 14} {f(x0 + w)},{y} Q{f(x0 + w + 14)},{y + 12} {f(x0 + w - 12)},{y + 16}",
                       None, WHITE, 4, op))
    reg.add("Sprite/fx/wind", 200, 120, it, "Wind gusts: curling teal-white streaks (wind effect)", d, "Effects")

    d = Defs("x")
    aura = d.radial([(0, ("#ff4a2a", 0)), (0.6, ("#ff4a2a", 0.35)), (1, ("#ff8a2a", 0))])
    it = [circle(80, 80, 78, aura, None)]
    for i in range(9):
        a = i * 40
        it.append(group([path("M0,-30 Q12,-48 0,-74 Q-12,-48 0,-30 Z", "#ff6a2a", OUT, 2.5, op=0.85)],
                        f"translate(80,80) rotate({a})"))
    reg.add("Sprite/fx/rage", 160, 160, it, "Rage aura: a ring of red-orange flames (Berserk / violent effect)", d,
            "Effects")

    d = Defs("x")
    it = [circle(70, 70, 60, WHITE, None, op=0.25)]
    for a in range(0, 360, 45):
        x = 70 + 40 * math.cos(math.radians(a))
        y = 70 + 40 * math.sin(math.radians(a))
        it.append(circle(x, y, 16, WHITE, OUT, 2.5, op=0.9))
    it.append(poly(star_points(70, 70, 24, 6, 4, 0), "#fff6c0", None))
    reg.add("Sprite/fx/puff", 140, 140, it, "Card disappear puff: a ring of white cloud balls with a flash", d, "Effects")

    d = Defs("x")
    it = _coin(18, 18, 15, d)
    reg.add("Sprite/fx/coin", 36, 36, it, "Dropped gold coin that flies to the gold counter", d, "Effects")

    _skill_effects(reg)


def _skill_effects(reg):
    # Warrior: a giant glowing sword plunging down
    d = Defs("y")
    glow = d.radial([(0, ("#bfe4ff", 0.8)), (1, ("#bfe4ff", 0))])
    blade = d.linear([(0, "#ffffff"), (1, "#8fc8ff")], 0, 0, 1, 0)
    it = [ellipse(100, 200, 90, 30, glow, None),
          path("M84,30 L116,30 L116,190 L100,226 L84,190 Z", blade, OUT, 4),
          path("M100,36 L100,200", None, "#6a9ad8", 3),
          rect(52, 16, 96, 18, 8, GOLD, OUT, 4), rect(90, -10, 20, 28, 6, WOOD_D, OUT, 3.5),
          circle(100, 25, 6, RED, OUT, 2.4)]
    for sx, sy in ((40, 120), (160, 90), (150, 190), (50, 196)):
        it.append(poly(star_points(sx, sy, 10, 3, 4, 0), WHITE, None))
    reg.add("Sprite/fx/skill_sword", 200, 240, it, "Warrior skill: a giant glowing sword striking down", d, "Skill effects")

    # Archer: a rain of arrows
    d = Defs("y")
    it = []
    for i, (x, y) in enumerate(((30, 40), (70, 10), (110, 50), (150, 20), (50, 100), (130, 110), (90, 80), (170, 90))):
        it.append(group([path("M0,-34 L0,20", None, OUT, 6), path("M0,-34 L0,20", None, "#d8a870", 3),
                         poly([(-6, 18), (0, 32), (6, 18)], STEEL, OUT, 2.2),
                         path("M-6,-34 L0,-24 L6,-34", "#7ee04a", OUT, 2)], f"translate({x},{y + 40}) rotate(-15)"))
    for x in (40, 100, 160):
        it.append(ellipse(x, 190, 22, 6, "#000000", None, op=0.2))
    reg.add("Sprite/fx/skill_shoter", 200, 200, it, "Archer skill: a volley of green-fletched arrows raining down", d,
            "Skill effects")

    # Mage: a huge meteor with stars
    d = Defs("y")
    trail = d.linear([(0, ("#c890ff", 0)), (1, ("#ff8a2a", 0.9))], 0, 0, 1, 1)
    core = d.radial([(0, "#fff6c0"), (0.5, "#ffb040"), (1, "#d03a1a")])
    it = [path("M10,10 L70,0 L150,110 L100,150 Z", trail, None),
          circle(130, 134, 50, core, OUT, 4),
          circle(114, 116, 12, WHITE, None, op=0.6),
          path("M96,150 Q120,176 158,168", None, "#7a2a1a", 3, op=0.6)]
    for sx, sy in ((30, 90), (60, 150), (170, 40), (180, 80)):
        it.append(poly(star_points(sx, sy, 10, 3, 4, 0), "#fff6c0", None))
    reg.add("Sprite/fx/skill_mage", 200, 200, it, "Mage skill: a huge meteor streaking down with a purple-orange trail", d,
            "Skill effects")

    # Alchemy: a toxic cloud with bubbles
    d = Defs("y")
    cloud = d.radial([(0, "#c8ff9a"), (1, "#5aa83a")])
    it = []
    for cx, cy, r in ((60, 100, 44), (110, 76, 52), (160, 104, 42), (110, 120, 46)):
        it.append(circle(cx, cy, r, cloud, OUT, 3.5, op=0.92))
    for cx, cy, r in ((80, 90, 8), (130, 70, 10), (150, 112, 6), (96, 124, 7), (40, 40, 9), (180, 40, 7), (110, 20, 6)):
        it.append(circle(cx, cy, r, "#e8ffd0", OUT, 2.2))
    it.append(path("M86,110 L96,100 M124,96 L134,106", None, OUT, 3))
    reg.add("Sprite/fx/skill_alchemist", 220, 170, it, "Alchemy skill: a bubbling green toxic cloud", d, "Skill effects")

    # Assassin: a flurry of shadow slashes
    d = Defs("y")
    it = []
    for rot, length in ((-30, 92), (20, 80), (70, 90), (120, 76), (160, 70)):
        it.append(group([_streak(d, "#f0d8ff", "#5b3a8a", rot, length, 13)], "translate(100,100)"))
    it.append(circle(100, 100, 16, "#2a2036", OUT, 3))
    it.append(ellipse(94, 98, 4, 2.5, "#ff5a5a", None))
    it.append(ellipse(106, 98, 4, 2.5, "#ff5a5a", None))
    reg.add("Sprite/fx/skill_assassin", 200, 200, it, "Assassin skill: a flurry of purple shadow slashes with glowing eyes",
            d, "Skill effects")


# ---- interface pieces -----------------------------------------------------------------------
def _button(d, top, bottom, lip):
    # corners, gloss and lip all stay inside the 24 px nine-slice border
    fill = d.linear([(0, top), (1, bottom)])
    return [rect(3, 3, 186, 74, 20, lip, OUT, 4),
            rect(3, 3, 186, 66, 20, fill, OUT, 4),
            path("M22,12 L170,12 Q180,12 180,20 L180,22 Q96,19 12,22 L12,20 Q12,12 22,12 Z", WHITE, None, op=0.3)]


def ui_pieces(reg):
    S = "Interface pieces"
    d = Defs("q")
    wood = d.linear([(0, "#c8844a"), (1, "#8a5328")])
    it = [rect(2, 2, 92, 92, 20, wood, OUT, 4), rect(14, 14, 68, 68, 10, PARCH, OUT, 3),
          path("M8,12 Q8,8 12,8 L84,8", None, WHITE, 2.5, op=0.35)]
    for cx, cy in ((8, 8), (88, 8), (8, 88), (88, 88)):
        it.append(circle(cx, cy, 3.5, GOLD, OUT, 1.8))
    reg.add("Sprite/ui/panel", 96, 96, it,
            "Dialog panel: wooden frame around parchment; nine-slice with a uniform 24 px border", d, S)

    d = Defs("q")
    it = [rect(2, 2, 92, 92, 18, "#2a1a14", OUT, 4, op=0.85), rect(8, 8, 80, 80, 13, None, "#c8844a", 2.5, op=0.8)]
    reg.add("Sprite/ui/panel_dark", 96, 96, it,
            "Dark translucent panel for bars and counters; nine-slice with a uniform 24 px border", d, S)

    d = Defs("q")
    it = [rect(2, 2, 92, 92, 16, PARCH, PARCH_D, 3), rect(8, 8, 80, 80, 11, None, "#ffffff", 2, op=0.4)]
    reg.add("Sprite/ui/slot", 96, 96, it,
            "Inner list row / slot: light parchment rounded box; nine-slice with a uniform 24 px border", d, S)

    for name, top, bottom, lip in (("green", "#8be05a", "#3f9a2e", "#2a6a1e"), ("blue", "#6ab8ff", "#2a6ad0", "#1a4a9a"),
                                   ("orange", "#ffc050", "#e0781a", "#a8500a"), ("grey", "#c8c8c8", "#8a8a8a", "#5a5a5a")):
        d = Defs("q")
        reg.add(f"Sprite/ui/button_{name}", 192, 80, _button(d, top, bottom, lip),
                f"{name.capitalize()} button with a glossy top and a darker lip; nine-slice with a uniform 24 px border", d, S)

    d = Defs("q")
    reg.add("Sprite/ui/bar", 200, 28, [rect(2, 2, 196, 24, 12, "#2a1a14", OUT, 3, op=0.9)],
            "Bar background: dark rounded trough (progress bars, counters, headers)", d, S)
    for name, top, bottom, what in (("bar_fill", "#ffffff", "#c8c8c8", "Progress bar fill, white-grey: tint it with the image colour"),
                                    ("gold_fill", "#ffe070", "#e09a10", "Progress bar fill, gold"),
                                    ("hp_fill", "#ff7a6a", "#c0281a", "Hit-point bar fill, red"),
                                    ("charge_fill", "#8fd8ff", "#2a7ad0", "Skill charge bar fill, blue"),
                                    ("exp_fill", "#a8ec6a", "#3f9a2e", "Wave / experience bar fill, green")):
        d = Defs("q")
        fill = d.linear([(0, top), (1, bottom)])
        reg.add(f"Sprite/ui/{name}", 200, 28,
                [rect(4, 4, 192, 20, 10, fill, None), rect(10, 7, 180, 5, 2.5, WHITE, None, op=0.45)],
                f"{what}; fits inside bar_back (shown as a horizontal fill)", d, S)
    d = Defs("q")
    reg.add("Sprite/ui/hp_back", 120, 18, [rect(1.5, 1.5, 117, 15, 7.5, "#2a1a14", OUT, 2.5, op=0.9)],
            "Monster hit-point bar background (small)", d, S)

    d = Defs("q")
    knob = d.linear([(0, "#fff0a0"), (1, "#d08a10")])
    reg.add("Sprite/ui/slider_knob", 44, 44, [circle(22, 22, 18, knob, OUT, 3.5), circle(17, 16, 5, WHITE, None, op=0.6)],
            "Slider handle: round gold knob", d, S)

    for on in (True, False):
        d = Defs("q")
        track = d.linear([(0, "#8be05a"), (1, "#3f9a2e")]) if on else d.linear([(0, "#a8a8a8"), (1, "#6a6a6a")])
        kx = 72 if on else 24
        it = [rect(3, 3, 90, 42, 21, track, OUT, 3.5), circle(kx, 24, 17, CREAM, OUT, 3),
              circle(kx - 5, 18, 4.5, WHITE, None, op=0.7)]
        if on:
            it.append(path("M16,24 L22,30 L32,18", None, WHITE, 4))
        else:
            it.append(path("M62,18 L74,30 M74,18 L62,30", None, WHITE, 4))
        reg.add(f"Sprite/ui/toggle_{'on' if on else 'off'}", 96, 48, it,
                "Toggle switch " + ("on: green track, knob right, tick" if on else "off: grey track, knob left, cross"), d, S)

    d = Defs("q")
    red = d.linear([(0, "#ff7a6a"), (1, "#c0281a")])
    reg.add("Sprite/ui/close", 64, 64, [circle(32, 32, 27, red, OUT, 4), path("M21,21 L43,43 M43,21 L21,43", None, WHITE, 7),
                                        path("M16,22 Q20,12 30,10", None, WHITE, 3, op=0.5)],
            "Close button: red circle with a white cross", d, S)

    d = Defs("q")
    reg.add("Sprite/ui/red_dot", 28, 28, [circle(14, 14, 11, "#ff3a2a", WHITE, 3), circle(11, 10, 3, WHITE, None, op=0.7)],
            "Reminder red dot", d, S)

    d = Defs("q")
    reg.add("Sprite/ui/wave_mark", 32, 32, [circle(16, 16, 12, "#ffd040", OUT, 3), circle(13, 12, 3.5, WHITE, None, op=0.7)],
            "Wave marker, reached (gold pip)", d, S)
    reg.add("Sprite/ui/wave_slot", 32, 32, [circle(16, 16, 12, "#5a4a44", OUT, 3, op=0.9)], "Wave marker, not reached", d, S)
    d = Defs("q")
    reg.add("Sprite/ui/wave_boss", 40, 40,
            [circle(20, 21, 16, "#e04a3a", OUT, 3),
             path("M12,19 Q12,9 20,9 Q28,9 28,19 Q28,24 25,25 L25,29 L15,29 L15,25 Q12,24 12,19 Z", CREAM, OUT, 2),
             circle(16.5, 19, 2.2, OUT, None), circle(23.5, 19, 2.2, OUT, None)],
            "Boss wave marker: a red pip with a skull", d, S)

    d = Defs("q")
    glow = d.radial([(0, ("#fff6a0", 0.15)), (0.7, ("#ffe060", 0.35)), (1, ("#ffd040", 0))])
    reg.add("Sprite/ui/pos_highlight", 140, 70,
            [ellipse(70, 35, 66, 32, glow, None), ellipse(70, 35, 54, 22, None, "#fff0a0", 4),
             ellipse(70, 35, 54, 22, None, "#ffd040", 2)],
            "Field position highlight: a glowing gold ellipse on the ground (faded in while dragging a hero)", d, S)

    d = Defs("q")
    it = [ellipse(36, 62, 24, 5, "#000000", None, op=0.2),
          path("M22,30 L22,22 Q22,8 36,8 Q50,8 50,22 L50,30", None, OUT, 10),
          path("M22,30 L22,22 Q22,8 36,8 Q50,8 50,22 L50,30", None, STEEL, 5),
          rect(12, 28, 48, 32, 8, "#8a8a94", OUT, 3.5), circle(36, 41, 5, OUT, None), rect(34, 42, 4, 10, 2, OUT, None)]
    reg.add("Sprite/ui/lock", 72, 72, it, "Padlock shown over a hero row that cannot join the field yet", d, S)

    d = Defs("q")
    it = [path("M38,20 Q38,10 46,10 Q54,10 54,20 L54,46 Q62,40 70,44 Q78,40 84,48 Q92,46 94,56 L94,74 Q94,92 78,96 "
               "L54,96 Q44,96 38,86 L22,62 Q18,54 26,52 Q32,50 38,58 Z", WHITE, OUT, 4),
          path("M54,48 L54,64 M70,46 L70,64 M84,50 L84,66", None, OUT, 2.5)]
    reg.add("Sprite/ui/hand", 100, 100, it, "Tutorial pointing hand (white glove, finger up-left)", d, S)

    d = Defs("q")
    it = [circle(48, 48, 40, None, "#ffd040", 6), circle(48, 48, 40, None, OUT, 2, op=0.5),
          circle(48, 48, 24, None, "#ffd040", 4, op=0.7), circle(48, 48, 7, "#ffd040", OUT, 2)]
    reg.add("Sprite/ui/target", 96, 96, it, "Tutorial target marker: gold rings where the drag should end", d, S)

    d = Defs("q")
    it = [rect(3, 3, 122, 90, 20, WHITE, OUT, 4), rect(10, 10, 108, 12, 6, "#eef6ff", None)]
    reg.add("Sprite/ui/speech", 128, 96, it, "Speech bubble body (white, rounded); nine-slice with a uniform 24 px border", d,
            S)
    d = Defs("q")
    reg.add("Sprite/ui/speech_tail", 40, 40, [path("M2,0 L38,0 L8,38 Z", WHITE, None), path("M2,2 L8,38 L38,2", None, OUT, 4)],
            "Speech bubble tail, pointing down-left (place under the bubble)", d, S)

    d = Defs("q")
    # One solid dark band, so its text reads on any background.
    reg.add("Sprite/ui/banner", 600, 80,
            [rect(2, 4, 596, 72, 16, "#2a1a14", "#ffd040", 3), path("M30,12 L570,12 M30,68 L570,68", None, "#ffd040", 2, op=0.5)],
            "Prompt banner: a solid dark band with rounded ends and a gold rim", d, S)

    d = Defs("q")
    ribbon = d.linear([(0, "#ff7a5a"), (1, "#b8301c")])
    it = [path("M30,18 L0,18 L14,40 L0,62 L44,62 Z", "#8a2414", OUT, 3.5),
          path("M290,18 L320,18 L306,40 L320,62 L276,62 Z", "#8a2414", OUT, 3.5),
          rect(24, 8, 272, 48, 10, ribbon, OUT, 4), path("M34,16 L286,16", None, WHITE, 3, op=0.35)]
    reg.add("Sprite/ui/ribbon", 320, 70, it, "Title ribbon for dialogs (red, with folded tails)", d, S)

    for on in (True, False):
        d = Defs("q")
        fill = d.linear([(0, "#ffe070"), (1, "#e09a10")]) if on else d.linear([(0, "#c8844a"), (1, "#8a5328")])
        it = [path("M4,54 L4,16 Q4,4 16,4 L104,4 Q116,4 116,16 L116,54 Z", fill, OUT, 3.5),
              path("M14,12 L106,12", None, WHITE, 3, op=0.4 if on else 0.2)]
        reg.add(f"Sprite/ui/tab_{'on' if on else 'off'}", 120, 56, it,
                "Panel tab, " + ("selected (gold)" if on else "not selected (wood)"), d, S)

    d = Defs("q")
    back = d.linear([(0, "#6a4ab8"), (1, "#3a2a7a")])
    it = [rect(3, 3, 114, 154, 14, back, OUT, 4), rect(11, 11, 98, 138, 9, None, GOLD, 3)]
    for cx, cy in ((60, 80),):
        it.append(poly(star_points(cx, cy, 26, 11), GOLD, OUT, 3))
    for cx, cy in ((22, 22), (98, 22), (22, 138), (98, 138)):
        it.append(poly(star_points(cx, cy, 6, 2, 4, 0), GOLD_L, None))
    reg.add("Sprite/ui/card", 120, 160, it, "Card background (purple with a gold star), for hero, skill and medicine cards",
            d, S)

    d = Defs("q")
    it = [circle(40, 40, 34, WHITE, None, op=0.35), circle(40, 40, 34, None, WHITE, 5), circle(40, 40, 14, WHITE, None),
          path("M40,0 L40,16 M40,64 L40,80 M0,40 L16,40 M64,40 L80,40", None, WHITE, 5)]
    reg.add("Sprite/ui/skill_marker", 80, 80, it,
            "Skill aim marker: a white reticle (the game tints it green over the release area, red elsewhere)", d, S)

    d = Defs("q")
    glow = d.radial([(0, ("#8fd8ff", 0.9)), (0.5, ("#4ab0ff", 0.5)), (1, ("#4ab0ff", 0))])
    reg.add("Sprite/ui/glow", 160, 160, [circle(80, 80, 78, glow, None)],
            "Soft blue glow behind a fully upgraded hero (pulsed by the game)", d, S)

    d = Defs("q")
    it = [rect(2, 2, 92, 44, 22, "#2a1a14", OUT, 3, op=0.85)]
    reg.add("Sprite/ui/pill", 96, 48, it, "Dark rounded counter background (gold, stones, timers)", d, S)

    d = Defs("q")
    reg.add("Sprite/ui/button", 192, 80, _button(d, "#ffffff", "#d8d8d8", "#9a9a9a"),
            "Neutral light button meant to be tinted by the image colour; nine-slice with a uniform 24 px border", d, S)

    d = Defs("q")
    wood = d.linear([(0, "#c8844a"), (1, "#8a5328")])
    it = [rect(4, 4, 56, 56, 14, wood, OUT, 3.5)]
    for y in (20, 32, 44):
        it.append(path(f"M18,{y} L46,{y}", None, OUT, 7))
        it.append(path(f"M18,{y} L46,{y}", None, CREAM, 3.5))
    reg.add("Sprite/ui/menu", 64, 64, it, "Function menu button: three cream bars on a wooden square", d, S)

    d = Defs("q")
    plate = d.linear([(0, "#ffe070"), (1, "#d08a10")])
    it = [path("M10,6 L140,6 L146,30 L140,54 L10,54 L4,30 Z", plate, OUT, 4),
          path("M18,14 L132,14 L136,30 L132,46 L18,46 L14,30 Z", "#6e4123", GOLD_D, 2.5),
          path("M22,18 L128,18", None, WHITE, 2, op=0.25)]
    reg.add("Sprite/ui/stage_badge", 150, 60, it,
            "Stage number plaque: a gold-rimmed dark plate (the stage text sits on it)", d, S)

    d = Defs("q")
    wood = d.linear([(0, "#d8945a"), (1, "#8a5328")])
    lid = d.linear([(0, "#e8a468"), (1, "#a8683a")])
    it = [ellipse(60, 100, 46, 7, "#000000", None, op=0.25),
          rect(12, 46, 96, 50, 6, wood, OUT, 4), path("M12,48 Q12,12 60,12 Q108,12 108,48 Z", lid, OUT, 4),
          rect(12, 42, 96, 10, 2, GOLD, OUT, 3), path("M36,12 L36,96 M84,12 L84,96", None, GOLD_D, 5),
          path("M36,14 L36,94 M84,14 L84,94", None, GOLD, 2.5),
          rect(50, 38, 20, 26, 4, GOLD, OUT, 3), circle(60, 48, 3.5, OUT, None), rect(58.5, 49, 3, 8, 1.5, OUT, None),
          path("M22,22 Q40,16 56,16", None, WHITE, 3, op=0.45)]
    for sx, sy, r in ((14, 16, 7), (108, 10, 6), (104, 60, 5)):
        it.append(poly(star_points(sx, sy, r, r * 0.35, 4, 0), GOLD_L, OUT, 1.5))
    reg.add("Sprite/ui/treasure_box", 120, 108, it,
            "Treasure box that walks across the screen: a wooden chest with gold bands and sparkles", d, S)


# ---- icons -----------------------------------------------------------------------------------
def _badge(d, light, dark):
    fill = d.radial([(0, light), (1, dark)], 0.4, 0.35, 0.7)
    return [circle(32, 32, 28, fill, OUT, 3.5), path("M14,22 Q20,10 34,8", None, WHITE, 3, op=0.4)]


def icons(reg):
    S = "Icons"

    def add(name, items, d, desc):
        reg.add(f"Sprite/icon/{name}", 64, 64, items, desc, d, S)

    d = Defs("n")
    add("gold", _coin(32, 32, 26, d), d, "Gold coin")
    d = Defs("n")
    add("stone", _gem(32, 34, 0.95, d), d, "Holy Stone crystal")

    d = Defs("n")
    it = _badge(d, "#ff8a6a", "#c0281a")
    it.append(group([path("M-3,-22 L0,-27 L3,-22 L3,8 L-3,8 Z", WHITE, OUT, 2.4), rect(-10, 7, 20, 5, 2, GOLD, OUT, 2),
                     rect(-2.5, 12, 5, 8, 2, WOOD_D, OUT, 1.8)], "translate(30,34) rotate(35)"))
    it += glyph_text("x2", 44, 56, 13, GOLD_L, OUT)
    add("attack", it, d, "Double DMG boost (Atteck): a sword on red with x2")

    d = Defs("n")
    it = _badge(d, "#8fd8ff", "#2a6ad0")
    it.append(circle(30, 32, 16, WHITE, OUT, 3))
    it.append(path("M30,32 L30,22 M30,32 L37,36", None, OUT, 3))
    it.append(path("M8,24 L16,24 M6,32 L14,32 M8,40 L16,40", None, WHITE, 3))
    it += glyph_text("x2", 46, 56, 13, GOLD_L, OUT)
    add("attack_speed", it, d, "ATK SPD X2 boost (AtteckSpeed): a stopwatch with speed lines and x2")

    d = Defs("n")
    it = _badge(d, "#ffe070", "#d08a10")
    it += _coin(28, 30, 15, d)
    it += glyph_text("x2", 44, 56, 14, WHITE, OUT)
    add("more_gold", it, d, "Double Gold boost (MoreGold): a gold coin with x2")

    d = Defs("n")
    teeth = []
    for i in range(8):
        teeth.append(group([rect(-5, -27, 10, 12, 2, STEEL, OUT, 2.5)], f"translate(32,32) rotate({i * 45})"))
    it = teeth + [circle(32, 32, 18, STEEL, OUT, 3), circle(32, 32, 7, "#5a4a44", OUT, 2.5)]
    add("settings", it, d, "Settings gear")

    d = Defs("n")
    wood = d.linear([(0, "#c8844a"), (1, "#8a5328")])
    it = [ellipse(32, 58, 24, 4, "#000000", None, op=0.2),
          rect(8, 28, 48, 28, 4, wood, OUT, 3.5), path("M8,28 Q8,10 32,10 Q56,10 56,28 Z", wood, OUT, 3.5),
          rect(8, 26, 48, 6, 1, GOLD, OUT, 2.5), rect(27, 24, 10, 14, 2, GOLD, OUT, 2.5), circle(32, 31, 2, OUT, None),
          path("M20,10 L20,56 M44,10 L44,56", None, GOLD_D, 3, op=0.8)]
    add("treasure", it, d, "Treasure box: a wooden chest with gold bands")

    d = Defs("n")
    it = [poly([(8, 24), (20, 34), (32, 12), (44, 34), (56, 24), (52, 46), (12, 46)], GOLD, OUT, 3.5),
          circle(8, 22, 4, GOLD_L, OUT, 2), circle(32, 10, 4, GOLD_L, OUT, 2), circle(56, 22, 4, GOLD_L, OUT, 2)]
    it += glyph_text("VIP", 32, 60, 12, "#ff5a4a", OUT, spacing=0.2)
    add("vip", it, d, "VIP: a gold crown over red VIP letters")

    d = Defs("n")
    it = [rect(8, 28, 48, 28, 4, "#ff6a5a", OUT, 3.5), rect(4, 18, 56, 12, 4, "#ff8a7a", OUT, 3.5),
          rect(27, 18, 10, 38, 0, GOLD, OUT, 2.5),
          path("M32,18 Q20,2 14,12 Q12,18 32,18 Q44,2 50,12 Q52,18 32,18 Z", GOLD, OUT, 3)]
    add("gift", it, d, "Gift code: a red gift box with a gold ribbon")

    d = Defs("n")
    cup = d.linear([(0, "#ffe680"), (1, "#d08a10")])
    it = [path("M14,12 L50,12 L48,28 Q46,42 32,44 Q18,42 16,28 Z", cup, OUT, 3.5),
          path("M14,16 Q4,16 6,26 Q8,32 17,32 M50,16 Q60,16 58,26 Q56,32 47,32", None, OUT, 3.5),
          rect(28, 43, 8, 8, 1, GOLD_D, OUT, 2.5), rect(18, 50, 28, 8, 3, WOOD, OUT, 3),
          poly(star_points(32, 26, 7, 3), WHITE, None, op=0.9)]
    add("achievement", it, d, "Achievements: a gold trophy cup with a star")

    for off in (False, True):
        d = Defs("n")
        it = _badge(d, "#c890ff", "#6a3aa8")
        it += [path("M26,44 L26,18 L46,14 L46,40", None, WHITE, 4.5),
               ellipse(21, 44, 7, 5.5, WHITE, OUT, 2.5), ellipse(41, 40, 7, 5.5, WHITE, OUT, 2.5)]
        if off:
            it.append(path("M12,12 L52,52", None, OUT, 8))
            it.append(path("M12,12 L52,52", None, "#ff5a4a", 4.5))
        add("music_off" if off else "music", it, d, "Music " + ("off: a struck-through note" if off else "on: a note"))

    d = Defs("n")
    it = _badge(d, "#8be05a", "#3f9a2e")
    it += [rect(12, 22, 28, 22, 5, WHITE, OUT, 3), poly([(40, 30), (52, 23), (52, 43), (40, 36)], WHITE, OUT, 3),
           poly([(22, 27), (31, 33), (22, 39)], "#3f9a2e", None)]
    add("video", it, d, "Watch an advertisement: a video camera on green")

    d = Defs("n")
    it = [path("M22,30 L22,22 Q22,10 32,10 Q42,10 42,22 L42,30", None, OUT, 9),
          path("M22,30 L22,22 Q22,10 32,10 Q42,10 42,22 L42,30", None, STEEL, 4.5),
          rect(14, 28, 36, 26, 6, GOLD, OUT, 3.5), circle(32, 39, 4, OUT, None), rect(30.5, 40, 3, 8, 1.5, OUT, None)]
    add("lock", it, d, "Locked skill: a gold padlock")

    d = Defs("n")
    it = _badge(d, "#ff8a6a", "#a01a10")
    it += [path("M18,30 Q18,12 32,12 Q46,12 46,30 Q46,38 41,40 L41,48 L23,48 L23,40 Q18,38 18,30 Z", CREAM, OUT, 3),
           ellipse(26, 30, 4.5, 5, OUT, None), ellipse(38, 30, 4.5, 5, OUT, None), path("M28,42 L28,48 M32,42 L32,48 M36,42 L36,48", None, OUT, 2)]
    add("boss", it, d, "Call the boss: a skull on red")

    d = Defs("n")
    add("star", [poly(star_points(32, 34, 28, 12.5), GOLD, OUT, 3.5), path("M22,26 L32,12 L36,24", None, WHITE, 3, op=0.7)],
        d, "Star upgrade: a gold star")

    for name, liquid, desc in (("potion_exp", "#4ac8e0", "Experience potion (medicine card 'Exp'): a blue flask"),
                               ("potion_power", "#ff5a4a", "Power potion (medicine card 'power'): a red flask")):
        d = Defs("n")
        glass = d.linear([(0, "#f0fbff"), (1, "#b8dce8")])
        it = [path("M26,16 L26,8 L38,8 L38,16 Q54,24 52,40 Q50,56 32,56 Q14,56 12,40 Q10,24 26,16 Z", glass, OUT, 3.5),
              path("M13,36 Q32,30 51,36 Q50,55 32,55 Q14,55 13,36 Z", liquid, None),
              rect(24, 3, 16, 8, 3, WOOD, OUT, 3), path("M18,26 Q15,32 16,38", None, WHITE, 3, op=0.8),
              circle(26, 44, 3, WHITE, None, op=0.6)]
        add(name, it, d, desc)

    d = Defs("n")
    it = _badge(d, "#8be05a", "#3f9a2e")
    it.append(_up_arrow(32, 32, 1.5, WHITE))
    add("up", it, d, "Level up: a white up-arrow on green")

    d = Defs("n")
    it = _badge(d, "#ffc050", "#e0781a")
    it += [path("M18,34 A14,14 0 0 1 44,24", None, WHITE, 5), poly([(40, 16), (50, 26), (38, 30)], WHITE, None),
           path("M46,32 A14,14 0 0 1 20,42", None, WHITE, 5), poly([(24, 50), (14, 40), (26, 36)], WHITE, None)]
    add("rebirth", it, d, "Rebirth: two circling arrows on orange")

    d = Defs("n")
    it = _badge(d, "#8fd8ff", "#2a6ad0")
    it += [poly([(34, 8), (16, 36), (30, 36), (26, 56), (48, 26), (34, 26)], GOLD, OUT, 3)]
    add("auto", it, d, "Auto cast: a lightning bolt on blue")

    for fam, name in heroes.CLASSES:
        d = Defs("n")
        light, dark = heroes.CLASS_BG[fam]
        it = _badge(d, light, dark)
        it.append(group(heroes.emblem(fam), "translate(32,32) scale(1.7)"))
        add(f"skill_{fam}", it, d, f"{name} skill button: the class weapon on its class colour")


def ad_poster(reg):
    """The simulated advertisement: a poster for a make-believe puzzle game of the studio."""
    S = "Simulated advertisement"
    d = Defs("q")
    sky = d.linear([(0, "#3a2a8a"), (0.55, "#c0508a"), (1, "#ffb060")])
    sea = d.linear([(0, "#2a6ad0"), (1, "#143a7a")])
    sun = d.radial([(0, "#fff6c0"), (0.6, "#ffd040"), (1, ("#ff9a20", 0))])
    it = [rect(4, 4, 552, 712, 28, sky, OUT, 6),
          circle(280, 300, 150, sun, None),
          path("M4,470 Q140,430 280,468 Q420,506 556,462 L556,688 Q556,716 528,716 L32,716 Q4,716 4,688 Z", sea, OUT, 5)]
    # An island castle of stacked puzzle blocks.
    blocks = [(200, 360, "#ff7a5a"), (260, 360, "#ffd040"), (320, 360, "#5ad070"),
              (230, 300, "#4ac0f0"), (290, 300, "#b070f0"), (260, 240, "#ff7a5a")]
    it.append(path("M150,470 Q280,400 410,470 Z", "#7a5a3a", OUT, 5))
    for x, y, c in blocks:
        it.append(rect(x, y, 56, 56, 10, c, OUT, 5))
        it.append(path(f"M{x + 10},{y + 12} L{x + 46},{y + 12}", None, WHITE, 4, op=0.45))
    it.append(poly([(288, 180), (288, 240), (296, 240), (296, 196), (330, 208)], "#ff4a4a", OUT, 4))
    for cx, cy, r in ((90, 120, 9), (470, 90, 12), (420, 210, 7), (130, 250, 6), (500, 330, 8)):
        it.append(poly(star_points(cx, cy, r * 2, r * 0.8, 4, 0), "#fff6c0", None))
    # Title plate and a big play button.
    it.append(rect(60, 40, 440, 96, 24, "#2a1a14", GOLD, 5, op=0.92))
    for i, c in enumerate(("#ff7a5a", "#ffd040", "#5ad070", "#4ac0f0", "#b070f0")):
        it.append(rect(110 + i * 72, 60, 52, 52, 10, c, OUT, 4))
        it.append(poly(star_points(136 + i * 72, 86, 16, 7), WHITE, None, op=0.8))
    it.append(circle(280, 590, 70, d.linear([(0, "#7af07a"), (1, "#2a9a3a")]), OUT, 6))
    it.append(poly([(256, 548), (256, 632), (324, 590)], WHITE, OUT, 4))
    reg.add("Sprite/ui/ad_poster", 560, 720, it,
            "Simulated rewarded advertisement: a poster for a make-believe puzzle game: a title plate "
            "of five coloured blocks, sunset sky, a castle of coloured puzzle blocks on an island, sparkles, a green play button", d, S)
