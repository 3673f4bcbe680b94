"""Art of the hero skills and the battle numbers: the number font, the cast and strike pieces
and the golden critter that the player taps for gold."""
import math

from svgkit import (Defs, GLYPHS, OUT, WHITE, GOLD, GOLD_D, GOLD_L, circle, ellipse, f, group, path, poly,
                    star_points, burst_points)

# ---- number font ------------------------------------------------------------------------------
# One sprite per character, cap height 40 in a 64-unit-high sprite, white with the bold dark
# outline: the game tints them with the number's colour. Glyph boxes are 10 x 14 units.
FONT_GLYPHS = dict(GLYPHS)
FONT_GLYPHS.update({
    "K": "M0.8,0 L0.8,14 M9.4,0 L1,8.2 M4,5.4 L9.6,14",
    "B": "M0.8,7 L5.6,7 C8.4,7 9.6,8.6 9.6,10.5 C9.6,12.6 8.2,14 5.6,14 L0.8,14 L0.8,0 L5,0 "
         "C7.6,0 8.8,1.4 8.8,3.4 C8.8,5.5 7.4,7 5,7",
    "T": "M0,0.5 L10,0.5 M5,0.5 L5,14",
    "E": "M9.4,0.5 L0.8,0.5 L0.8,13.5 L9.4,13.5 M0.8,7 L7.4,7",
    "-": "M1.2,8 L8.8,8",
    ".": "M5,13 L5,13.05",
})
FONT_NAMES = {"-": "minus", "+": "plus", ".": "dot"}
FONT_WIDTH = {"1": 0.7, ".": 0.42, "-": 0.78, "+": 0.9, "M": 1.1}
CAP = 40.0
HEIGHT = 64


def _glyph(ch):
    u = CAP / 14.0
    k = FONT_WIDTH.get(ch, 1.0)
    weight = CAP * 0.24
    outline = weight + CAP * 0.2
    margin = outline / 2 + 1
    w = 10 * u * k + 2 * margin
    shift = margin - (1 - k) * 5 * u
    t = f"translate({f(shift)},{f((HEIGHT - CAP) / 2)}) scale({u:.4f})"
    d = FONT_GLYPHS[ch]
    items = [f'<path d="{d}" transform="{t}" fill="none" stroke="{OUT}" stroke-width="{f(outline / u)}" '
             f'stroke-linecap="round" stroke-linejoin="round"/>',
             f'<path d="{d}" transform="{t}" fill="none" stroke="{WHITE}" stroke-width="{f(weight / u)}" '
             f'stroke-linecap="round" stroke-linejoin="round"/>',
             # a soft lower half gives the white some depth once tinted
             f'<path d="{d}" transform="{t} translate(0,1.2)" fill="none" stroke="#d8d8d8" '
             f'stroke-width="{f(weight * 0.35 / u)}" stroke-linecap="round" stroke-linejoin="round" opacity="0.5"/>']
    return int(math.ceil(w)), items


def number_font(reg):
    for ch in "0123456789KMBTAE-+.":
        w, items = _glyph(ch)
        name = FONT_NAMES.get(ch, ch)
        reg.add(f"Sprite/font/{name}", w, HEIGHT, items,
                f"Battle number font: '{ch}' (white with a dark outline, tinted by the number's colour)", None,
                "Battle number font")
    # The critical mark: a spiky burst with an exclamation mark, leaning forward.
    it = [group([poly(burst_points(0, 0, 29, 17, 9, 8), WHITE, OUT, 5),
                 poly(burst_points(0, 0, 19, 12, 9, 28), "#eeeeee", None),
                 path("M0,-13 L0,4", None, OUT, 7.5), circle(0, 12, 3.6, OUT, None)],
                "translate(32,32) rotate(12)")]
    reg.add("Sprite/font/at", 64, HEIGHT, it,
            "Battle number font: the critical mark ('@' in a number's text): a white burst with an exclamation "
            "mark, tinted by the number's colour", None, "Battle number font")


# ---- cast and strike pieces -------------------------------------------------------------------
def skill_pieces(reg):
    # A magic circle of light, tinted with the class's colour by the effects.
    d = Defs("r")
    glow = d.radial([(0, ("#ffffff", 0.55)), (0.7, ("#ffffff", 0.2)), (1, ("#ffffff", 0))])
    it = [circle(120, 120, 118, glow, None),
          circle(120, 120, 104, None, WHITE, 6), circle(120, 120, 88, None, WHITE, 3),
          circle(120, 120, 50, None, WHITE, 4)]
    # a six-pointed star inside, and rune marks between the rings
    pts = [(120 + 88 * math.cos(math.radians(a)), 120 + 88 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    it.append(poly(pts[0::2], None, WHITE, 3.5))
    it.append(poly(pts[1::2], None, WHITE, 3.5))
    for i, a in enumerate(range(0, 360, 30)):
        x, y = 120 + 96 * math.cos(math.radians(a)), 120 + 96 * math.sin(math.radians(a))
        mark = ["M-4,-4 L4,4 M-4,4 L4,-4", "M0,-5 L0,5 M-4,0 L4,0", "M-4,4 L0,-5 L4,4", "M-4,-3 L4,-3 M-4,3 L4,3"][i % 4]
        it.append(group([path(mark, None, WHITE, 2.4)], f"translate({f(x)},{f(y)}) rotate({a + 90})"))
    reg.add("Sprite/fx/rune", 240, 240, it,
            "Magic circle of light: rings, a six-pointed star and rune marks (white, tinted with a class colour "
            "by the skill effects)", d, "Skill effects")

    d = Defs("r")
    beam = d.linear([(0, ("#ffffff", 0)), (0.35, ("#ffffff", 0.85)), (1, ("#ffffff", 0.25))], 0, 0, 0, 1)
    core = d.linear([(0, ("#ffffff", 0)), (0.4, ("#ffffff", 1)), (1, ("#ffffff", 0.4))], 0, 0, 0, 1)
    it = [path("M8,0 L56,0 L44,320 L20,320 Z", beam, None), path("M26,0 L38,0 L35,320 L29,320 Z", core, None)]
    reg.add("Sprite/fx/ray", 64, 320, it, "A beam of light falling from above (white, tinted by the skill effects)", d,
            "Skill effects")

    d = Defs("r")
    body = d.radial([(0, ("#f4ffe8", 0.9)), (0.7, ("#9be36a", 0.75)), (1, ("#4fae3a", 0.9))], 0.35, 0.35, 0.7)
    it = [circle(24, 24, 20, body, OUT, 2.5), circle(17, 16, 5, WHITE, None, op=0.85)]
    reg.add("Sprite/fx/bubble", 48, 48, it, "A green potion bubble (Alchemy skill)", d, "Skill effects")

    d = Defs("r")
    glass = d.linear([(0, "#e8fff4"), (1, "#8fe0c0")])
    it = [poly([(4, 30), (16, 2), (26, 22), (14, 38)], glass, OUT, 2.5), path("M12,12 L16,6", None, WHITE, 2.5)]
    reg.add("Sprite/fx/shard", 30, 40, it, "A shard of a burst potion bottle (Alchemy skill)", d, "Skill effects")


# ---- the golden critter --------------------------------------------------------------------------
def gold_critter(reg):
    d = Defs("g")
    body = d.linear([(0, "#fff08a"), (0.6, GOLD), (1, GOLD_D)])
    coin = d.radial([(0, GOLD_L), (1, GOLD)])
    it = [ellipse(48, 88, 34, 6, "#000000", None, op=0.2),
          path("M14,86 Q4,84 8,68 Q14,30 48,26 Q82,30 88,68 Q92,84 82,86 Z", body, OUT, 3.5),
          path("M22,52 Q30,40 42,37", None, WHITE, 5, op=0.7),
          circle(48, 20, 14, coin, OUT, 3), path("M48,12 L48,28 M43,16 L53,16 M43,24 L53,24", None, GOLD_D, 2.6),
          circle(36, 58, 7, WHITE, OUT, 2.4), circle(34, 58, 3.2, OUT, None),
          circle(60, 58, 7, WHITE, OUT, 2.4), circle(58, 58, 3.2, OUT, None),
          path("M40,72 Q48,79 56,72", None, OUT, 3),
          ellipse(26, 70, 5, 3, "#ff9a7a", None, op=0.7), ellipse(70, 70, 5, 3, "#ff9a7a", None, op=0.7)]
    for sx, sy in ((14, 30), (84, 24), (88, 52)):
        it.append(poly(star_points(sx, sy, 7, 2, 4, 0), WHITE, None, op=0.9))
    reg.add("Sprite/monster/gold", 96, 96, it,
            "Golden critter: a small gold slime carrying a coin that the player taps for gold, facing left", d,
            "Monsters and bosses")
