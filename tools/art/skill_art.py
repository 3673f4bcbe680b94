"""Art of the hero skills and the battle numbers: the number font, the cast and strike pieces
and the golden critter that the player taps for gold."""
import math

from svgkit import (Defs, GLYPHS, OUT, WHITE, GOLD, GOLD_D, GOLD_L, circle, ellipse, f, group, path, poly,
                    star_points, burst_points)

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


