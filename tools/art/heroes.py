"""The five hero classes, drawn as chibi figures in a 100 x 120 unit box (y down, feet at 114).

`figure(cls, band, d)` is the full body seen on the field (facing right, toward the monsters);
`bust(cls, band, d)` is head and shoulders for portraits, cut at unit y 86.
Bands 1..3 follow the hero level (1-24, 25-49, 50+): cloth, then steel trims, then gold and a cape.
"""
from svgkit import (OUT, SKIN, SKIN_SH, GOLD, GOLD_D, GOLD_L, RED, RED_D, GREEN, GREEN_D, BLUE, BLUE_D,
                    PURPLE, PURPLE_D, STEEL, STEEL_D, WOOD, WOOD_D, WHITE, CREAM,
                    path, circle, ellipse, rect, poly, group, star_points, f)

# class index -> (family name used in sprite paths, display name)
CLASSES = [
    ("sword", "Warrior"),
    ("shoter", "Archer"),
    ("mage", "Mage"),
    ("alchemist", "Alchemy"),
    ("assassin", "Assassin"),
]

# card background colours per class (light, dark)
CLASS_BG = {
    "sword": ("#f08a5d", "#b8432f"),
    "shoter": ("#9ed36a", "#4f9a3a"),
    "mage": ("#7fb2f0", "#3d63b8"),
    "alchemist": ("#f2c45a", "#c7772a"),
    "assassin": ("#b08ad8", "#5d3d8f"),
}

# band rim colours (light, dark): bronze, silver, gold
BAND_RIM = {1: ("#d9a066", "#8a5a2b"), 2: ("#e8eef2", "#8d9aa5"), 3: ("#ffe070", "#d08a10")}


def _outfit(cls, band):
    """Main, trim and boot colours of a class at a band."""
    table = {
        "sword": {1: ("#b5763f", "#8a5328", "#6e4123"), 2: (STEEL, BLUE, "#5a4a40"), 3: (GOLD, RED, "#7a2a22")},
        "shoter": {1: (GREEN, "#8a5328", "#6e4123"), 2: ("#3f9a5a", GOLD, "#4a3a2a"), 3: ("#f4f0e0", GOLD, "#3f7a4a")},
        "mage": {1: (BLUE, GOLD, "#4a3a6a"), 2: (PURPLE, GOLD, "#3a2a5a"), 3: (RED, GOLD, "#5a1a1a")},
        "alchemist": {1: ("#f4efe4", "#a8683a", "#6e4123"), 2: ("#3fa6a0", GOLD, "#2f4a4a"), 3: (PURPLE, GOLD, "#3a2a5a")},
        "assassin": {1: ("#5a5566", "#3a3644", "#2a2630"), 2: (PURPLE_D, "#2a2036", "#201828"), 3: ("#2a2430", RED, "#1a1620")},
    }
    return table[cls][band]


# ---- shared parts --------------------------------------------------------------------------
def _face(items, mask=False):
    # eyes look right, toward the monsters
    for ex in (46, 60):
        items.append(ellipse(ex, 46, 3.4, 4.6, OUT, None))
        items.append(circle(ex + 1.2, 44.3, 1.3, WHITE, None))
    if not mask:
        items.append(ellipse(41, 53.5, 3.6, 2.2, "#f28c8c", None, op=0.6))
        items.append(ellipse(66, 53.5, 3.6, 2.2, "#f28c8c", None, op=0.6))
        items.append(path("M51,55 Q55,58.5 59,55", None, OUT, 2.2))


def _head(items):
    items.append(circle(50, 42, 26, SKIN, OUT, 3.2))
    # a soft shade on the lower left of the face
    items.append(path("M27,48 Q33,66 52,68 Q36,62 31,46 Z", SKIN_SH, None, op=0.55))


def _torso(items, main, trim, bottom):
    items.append(path(f"M33,64 Q50,58 67,64 L71,{bottom} L29,{bottom} Z", main, OUT, 3.2))
    if bottom > 92:
        items.append(rect(29.5, 87, 41, 7, 2, trim, OUT, 2.5))
        items.append(rect(46, 86, 8, 9, 2, GOLD, OUT, 2))


def _legs(items, boot):
    items.append(rect(35, 97, 13, 16, 4, boot, OUT, 3))
    items.append(rect(52, 97, 13, 16, 4, boot, OUT, 3))


def _cape(items, colour):
    items.append(path("M34,62 Q22,86 20,108 Q50,116 80,108 Q78,86 66,62 Z", colour, OUT, 3))
    items.append(path("M30,90 Q50,96 72,90", None, OUT, 1.6, op=0.4))


def _pauldrons(items, colour, dark):
    for x in (31, 69):
        items.append(ellipse(x, 66, 10, 7.5, colour, OUT, 3))
        items.append(path(f"M{x - 7},67 Q{x},62 {x + 7},67", None, dark, 1.8))


def _hand(items, x, y):
    items.append(circle(x, y, 5.2, SKIN, OUT, 2.6))


def _aura(items, d, colour):
    g = d.radial([(0, (colour, 0.55)), (0.6, (colour, 0.25)), (1, (colour, 0))])
    items.append(ellipse(50, 70, 48, 52, g, None))


# ---- per-class headgear ---------------------------------------------------------------------
def _hair_and_hat(items, cls, band):
    main, trim, _ = _outfit(cls, band)
    if cls == "sword":
        # hair peeking below the helmet, then the helmet
        items.append(path("M25,44 Q24,54 30,60 L32,46 Z", "#7a4a24", OUT, 2.5))
        helm, helm_d = {1: (STEEL, STEEL_D), 2: ("#dfe6ea", STEEL_D), 3: (GOLD, GOLD_D)}[band]
        if band >= 2:
            plume = RED if band == 2 else "#3f8fd8"
            items.append(path("M44,17 Q40,2 56,1 Q70,2 72,14 Q62,8 56,19 Z", plume, OUT, 3))
        items.append(path("M22,42 Q22,14 50,14 Q78,14 78,42 L78,45 Q50,40 22,45 Z", helm, OUT, 3.2))
        items.append(path("M26,34 Q50,28 74,34", None, helm_d, 2.2))
        items.append(rect(47, 14, 6, 27, 2, helm_d, None, op=0.7))
        if band == 3:
            items.append(poly([(50, 24), (54.5, 30), (50, 36), (45.5, 30)], RED, OUT, 2))
            # small horns
            items.append(path("M23,30 Q12,24 14,12 Q20,22 27,24 Z", CREAM, OUT, 2.6))
            items.append(path("M77,30 Q88,24 86,12 Q80,22 73,24 Z", CREAM, OUT, 2.6))
    elif cls == "shoter":
        hair = {1: "#e0742c", 2: "#c0502a", 3: "#ffd66b"}[band]
        # ponytail behind, then hood
        items.append(path("M26,40 Q8,52 14,78 Q20,70 24,62 Q22,74 30,82 Q30,62 34,48 Z", hair, OUT, 3))
        hood = main if band < 3 else "#3f7a4a"
        items.append(path("M21,46 Q18,14 50,13 Q82,14 79,46 Q74,30 50,28 Q28,30 21,46 Z", hood, OUT, 3.2))
        items.append(path("M30,34 Q40,24 50,30 Q58,24 72,34 Q62,30 50,36 Q40,30 30,34 Z", hair, OUT, 2.2))
        if band >= 2:
            items.append(path("M74,24 Q88,12 92,20 Q84,22 78,30 Z", GOLD if band == 3 else GREEN, OUT, 2.2))
        if band == 3:
            items.append(circle(50, 22, 3.6, "#63d0ff", OUT, 2))
    elif cls == "mage":
        hat, hat_d = {1: (BLUE, BLUE_D), 2: (PURPLE, PURPLE_D), 3: (RED, RED_D)}[band]
        # white hair at the sides
        items.append(path("M24,40 Q18,52 26,60 L30,44 Z", "#eeeeee", OUT, 2.5))
        items.append(path("M76,40 Q82,52 74,60 L70,44 Z", "#eeeeee", OUT, 2.5))
        items.append(path("M60,2 Q70,-2 74,6 Q66,4 64,12 Q54,18 52,26 L34,28 Q42,14 60,2 Z", hat, OUT, 3))
        items.append(path("M34,28 Q44,10 60,3 Q48,18 48,28 Z", hat_d, None, op=0.5))
        items.append(ellipse(50, 31, 31, 7, hat, OUT, 3.2))
        items.append(path("M22,31 Q50,40 78,31", None, trim, 2.5))
        if band >= 2:
            items.append(poly(star_points(52, 16, 5.5, 2.4), GOLD, OUT, 1.6))
        if band == 3:
            items.append(circle(72, 6, 3.4, GOLD, OUT, 1.8))
    elif cls == "alchemist":
        hair = {1: "#7a4a24", 2: "#3a2a1a", 3: "#e8e0ff"}[band]
        items.append(path("M23,44 Q16,20 36,16 Q42,6 54,12 Q66,6 72,18 Q86,24 78,46 Q72,30 62,28 Q52,34 40,28 Q30,32 23,44 Z",
                          hair, OUT, 3))
        strap = {1: "#6e4123", 2: "#2f4a4a", 3: GOLD_D}[band]
        items.append(path("M24,33 Q50,26 77,33", None, strap, 4.5))
        for gx in (40, 60):
            items.append(circle(gx, 29, 7.2, STEEL if band < 3 else GOLD, OUT, 2.8))
            items.append(circle(gx, 29, 4.4, "#8fe0ff", None, op=0.9))
            items.append(circle(gx - 1.6, 27.4, 1.4, WHITE, None))
    elif cls == "assassin":
        hood, hood_d = {1: ("#4a4656", "#2e2b36"), 2: (PURPLE_D, "#3a2458"), 3: ("#2a2430", "#15121a")}[band]
        items.append(path("M20,48 Q16,12 52,12 Q84,14 80,48 Q76,32 52,30 Q28,30 20,48 Z", hood, OUT, 3.2))
        items.append(path("M44,12 Q64,14 72,24 Q60,20 50,22 Z", hood_d, None, op=0.6))
        # mask over mouth and nose
        mask = {1: "#3a3644", 2: "#2a2036", 3: RED}[band]
        items.append(path("M25,50 Q50,46 76,50 Q74,66 50,68 Q28,66 25,50 Z", mask, OUT, 3))
        if band == 3:
            items.append(path("M74,54 Q90,50 96,60 Q86,58 78,62 Z", RED, OUT, 2.4))


# ---- weapons --------------------------------------------------------------------------------
def _weapon_front(items, cls, band):
    main, trim, _ = _outfit(cls, band)
    if cls == "sword":
        blade, edge = ("#dfe6ea", STEEL_D) if band < 3 else (GOLD_L, GOLD_D)
        items.append(group([
            path("M-4,-52 L0,-62 L4,-52 L4,0 L-4,0 Z", blade, OUT, 2.8),
            path("M0,-58 L0,-4", None, edge, 1.6),
            rect(-11, -1, 22, 6, 2.5, GOLD if band > 1 else WOOD, OUT, 2.6),
            rect(-3, 5, 6, 10, 2, WOOD_D, OUT, 2.4),
            circle(0, 17, 3.6, GOLD, OUT, 2.2),
        ], "translate(76,82) rotate(28)"))
        _hand(items, 76, 84)
    elif cls == "shoter":
        bow, string = {1: (WOOD, "#f0e0c0"), 2: ("#6e4123", "#f0e0c0"), 3: (GOLD, "#fff8e0")}[band]
        items.append(path("M80,48 Q98,80 80,112", None, OUT, 8))
        items.append(path("M80,48 Q98,80 80,112", None, bow, 4.6))
        items.append(path("M80,48 L80,112", None, string, 1.4))
        # nocked arrow
        items.append(path("M62,80 L96,80", None, OUT, 4.5))
        items.append(path("M62,80 L96,80", None, "#c8a070", 2.4))
        items.append(poly([(94, 75.5), (103, 80), (94, 84.5)], STEEL, OUT, 2))
        _hand(items, 82, 80)
    elif cls == "mage":
        orb = {1: "#8fe0ff", 2: "#e0a0ff", 3: "#ffb347"}[band]
        items.append(path("M80,58 L76,114", None, OUT, 7.5))
        items.append(path("M80,58 L76,114", None, WOOD, 4.2))
        if band >= 2:
            items.append(path("M72,56 Q80,38 88,56", None, GOLD, 3.4))
        items.append(circle(80, 50, 8.5, orb, OUT, 3))
        items.append(circle(77.5, 47.5, 2.6, WHITE, None, op=0.9))
        _hand(items, 79, 80)
    elif cls == "alchemist":
        liquid = {1: "#7ee04a", 2: "#4ac8e0", 3: "#e04a9e"}[band]
        items.append(path("M74,70 L74,62 L82,62 L82,70 Q92,76 90,88 Q88,98 78,98 Q68,98 66,88 Q64,76 74,70 Z",
                          "#e8f8ff", OUT, 3))
        items.append(path("M67,86 Q78,82 89,86 Q88,97 78,97 Q68,97 67,86 Z", liquid, None))
        items.append(rect(72.5, 57, 11, 6, 2, WOOD, OUT, 2.4))
        items.append(circle(74, 80, 2.2, WHITE, None, op=0.8))
        _hand(items, 70, 90)
    elif cls == "assassin":
        blade = STEEL if band < 3 else GOLD_L
        for t in ("translate(78,86) rotate(-35)", "translate(70,92) rotate(-60)"):
            items.append(group([
                path("M-3,-26 L0,-34 L3,-26 L3,0 L-3,0 Z", blade, OUT, 2.6),
                rect(-7, -1, 14, 4.5, 2, GOLD if band > 1 else "#555", OUT, 2.2),
                rect(-2.5, 3, 5, 8, 2, "#2a2430", OUT, 2),
            ], t))
        _hand(items, 76, 88)


def _weapon_back(items, cls, band):
    if cls == "sword":
        face, rim = {1: (WOOD, WOOD_D), 2: (BLUE, STEEL), 3: (RED, GOLD)}[band]
        items.append(ellipse(26, 82, 15, 18, rim, OUT, 3.2))
        items.append(ellipse(26, 82, 10, 13, face, OUT, 2.2))
        items.append(circle(26, 82, 3.6, GOLD if band > 1 else STEEL, OUT, 2))
    elif cls == "shoter":
        items.append(group([
            rect(-6, -22, 12, 34, 4, WOOD_D, OUT, 2.8),
            path("M-3,-22 L-5,-32 M1,-22 L1,-34 M4,-22 L6,-31", None, OUT, 2.4),
        ], "translate(30,80) rotate(-20)"))
        _hand(items, 30, 86)
    elif cls == "mage":
        _hand(items, 30, 86)
    elif cls == "alchemist":
        items.append(rect(24, 88, 10, 12, 3, "#7ee04a" if band == 1 else "#4ac8e0", OUT, 2.4))
        _hand(items, 30, 84)
    elif cls == "assassin":
        _hand(items, 28, 86)


def _beard(items, band):
    items.append(path("M30,54 Q32,84 50,92 Q68,84 70,54 Q62,60 50,58 Q38,60 30,54 Z", "#f4f4f4", OUT, 3))
    items.append(path("M44,62 Q50,66 56,62", None, OUT, 2.2))
    items.append(path("M40,70 Q42,80 48,84 M60,70 Q58,80 52,84", None, "#cccccc", 1.8))


def _torso_details(items, cls, band, bottom):
    main, trim, _ = _outfit(cls, band)
    if cls == "sword":
        items.append(path(f"M40,66 L50,{min(bottom, 84)} L60,66", None, trim, 2.6))
    elif cls == "shoter":
        items.append(path("M36,64 L62,84", None, WOOD_D, 3.2))
        if band >= 2:
            items.append(circle(44, 70, 3, GOLD, OUT, 1.6))
    elif cls == "mage":
        items.append(path(f"M50,62 L50,{bottom}", None, trim, 2.6))
    elif cls == "alchemist":
        apron = {1: "#a8683a", 2: "#f4efe4", 3: "#f4efe4"}[band]
        items.append(path(f"M38,68 L62,68 L64,{bottom} L36,{bottom} Z", apron, OUT, 2.6))
        items.append(rect(45, 74, 10, 7, 2, None, OUT, 1.8))
    elif cls == "assassin":
        items.append(path("M34,66 L62,88", None, "#2a2036" if band < 3 else RED, 3))


def figure(cls, band, d):
    """Full-body hero in the 100 x 120 unit box."""
    main, trim, boot = _outfit(cls, band)
    items = [ellipse(50, 114, 30, 5.5, "#000000", None, op=0.25)]
    if band == 3:
        _aura(items, d, "#ffe680")
        _cape(items, {"sword": RED, "shoter": GREEN_D, "mage": "#2a2a5a", "alchemist": "#3fa6a0", "assassin": RED_D}[cls])
    _weapon_back(items, cls, band)
    _legs(items, boot)
    _torso(items, main, trim, 100)
    _torso_details(items, cls, band, 100)
    if band >= 2:
        _pauldrons(items, STEEL if band == 2 else GOLD, STEEL_D if band == 2 else GOLD_D)
    _head(items)
    if cls == "mage":
        _face(items)
        _beard(items, band)
    else:
        _face(items, mask=(cls == "assassin"))
    _hair_and_hat(items, cls, band)
    _weapon_front(items, cls, band)
    return items


def bust(cls, band, d, shoulders=True):
    """Head and shoulders for portraits; the body is cut at unit y 86."""
    main, trim, _ = _outfit(cls, band)
    items = []
    if shoulders:
        if band == 3:
            items.append(path("M30,66 Q22,76 20,86 L80,86 Q78,76 70,66 Z",
                              {"sword": RED, "shoter": GREEN_D, "mage": "#2a2a5a", "alchemist": "#3fa6a0", "assassin": RED_D}[cls],
                              OUT, 3))
        items.append(path("M32,64 Q50,58 68,64 Q76,72 77,86 L23,86 Q24,72 32,64 Z", main, OUT, 3.2))
        _torso_details(items, cls, band, 86)
        if band >= 2:
            _pauldrons(items, STEEL if band == 2 else GOLD, STEEL_D if band == 2 else GOLD_D)
    _head(items)
    if cls == "mage":
        _face(items)
        _beard(items, band)
    else:
        _face(items, mask=(cls == "assassin"))
    _hair_and_hat(items, cls, band)
    return items


def emblem(cls, size=1.0):
    """A small weapon emblem of the class in a 24 x 24 box centred on 0,0."""
    s = size
    if cls == "sword":
        return [group([path("M-2.5,-11 L0,-14 L2.5,-11 L2.5,4 L-2.5,4 Z", "#dfe6ea", OUT, 2),
                       rect(-7, 3.5, 14, 3.5, 1.5, GOLD, OUT, 1.8), rect(-1.8, 7, 3.6, 6, 1.5, WOOD_D, OUT, 1.6)],
                      f"scale({s}) rotate(35)")]
    if cls == "shoter":
        return [group([path("M-4,-12 Q8,0 -4,12", None, OUT, 5), path("M-4,-12 Q8,0 -4,12", None, WOOD, 2.8),
                       path("M-4,-12 L-4,12", None, CREAM, 1.2), path("M-10,0 L10,0", None, OUT, 2.4),
                       poly([(8, -3), (13, 0), (8, 3)], STEEL, OUT, 1.4)], f"scale({s}) rotate(-35)")]
    if cls == "mage":
        return [group([path("M0,-6 L0,13", None, OUT, 5), path("M0,-6 L0,13", None, WOOD, 2.6),
                       circle(0, -8, 5.5, "#8fe0ff", OUT, 2), circle(-1.5, -9.5, 1.6, WHITE, None)], f"scale({s}) rotate(20)")]
    if cls == "alchemist":
        return [group([path("M-2.5,-8 L-2.5,-3 Q-9,0 -8,6 Q-7,11 0,11 Q7,11 8,6 Q9,0 2.5,-3 L2.5,-8 Z", "#e8f8ff", OUT, 2),
                       path("M-7.6,4 Q0,1.5 7.6,4 Q7,10.5 0,10.5 Q-7,10.5 -7.6,4 Z", "#7ee04a", None),
                       rect(-3.5, -11, 7, 4, 1.2, WOOD, OUT, 1.6)], f"scale({s})")]
    return [group([path("M-2,-10 L0,-13 L2,-10 L2,4 L-2,4 Z", STEEL, OUT, 1.8), rect(-5, 3.5, 10, 3, 1.2, "#555", OUT, 1.4)],
                  f"scale({s}) rotate(-35)"),
            group([path("M-2,-10 L0,-13 L2,-10 L2,4 L-2,4 Z", STEEL, OUT, 1.8), rect(-5, 3.5, 10, 3, 1.2, "#555", OUT, 1.4)],
                  f"scale({s}) rotate(35)")]
