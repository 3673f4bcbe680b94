"""Monsters (140 x 140) and bosses (260 x 260). They face left, toward the heroes."""
from svgkit import (Defs, OUT, WHITE, GOLD, GOLD_D, RED, RED_D, CREAM, STEEL, STEEL_D, WOOD, WOOD_D,
                    path, circle, ellipse, rect, poly, group)


def _shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, "#000000", None, op=0.25)


def _eye(cx, cy, r, iris=OUT, look=-1.5, white=WHITE):
    return [circle(cx, cy, r, white, OUT, 2.6), circle(cx + look * r / 3.2, cy + r * 0.1, r * 0.55, iris, None),
            circle(cx + look * r / 3.2 - r * 0.2, cy - r * 0.15, r * 0.2, WHITE, None)]


def slime(d):
    body = d.linear([(0, "#9be36a"), (1, "#4fae3a")])
    it = [_shadow(70, 126, 50, 8)]
    it.append(path("M22,122 Q8,120 12,100 Q20,46 72,40 Q124,44 128,100 Q132,120 118,122 Z", body, OUT, 3.5))
    it.append(path("M68,40 Q62,26 74,16 Q76,30 84,36", "#7fd35a", OUT, 3))
    it.append(path("M30,70 Q40,54 56,50", None, WHITE, 6, op=0.6))
    it.append(circle(34, 84, 3.5, WHITE, None, op=0.6))
    it += _eye(50, 82, 10)
    it += _eye(80, 82, 10)
    it.append(path("M52,100 Q62,108 72,100", None, OUT, 3))
    it.append(path("M18,112 Q40,118 70,118 Q100,118 122,112", None, "#3f8a2e", 3, op=0.6))
    return it


def bat(d):
    body = d.radial([(0, "#a57fd8"), (1, "#6a45a8")])
    it = [_shadow(70, 128, 34, 6)]
    wing = "#5b3a8a"
    it.append(path("M58,66 Q30,30 6,44 Q16,52 14,62 Q24,60 28,72 Q38,66 44,80 Z", wing, OUT, 3.2))
    it.append(path("M82,66 Q110,30 134,44 Q124,52 126,62 Q116,60 112,72 Q102,66 96,80 Z", wing, OUT, 3.2))
    it.append(path("M14,62 L40,60 M28,72 L44,68 M126,62 L100,60 M112,72 L96,68", None, OUT, 1.8, op=0.5))
    it.append(path("M44,46 L40,18 L60,38 Z", "#7a55b8", OUT, 3))
    it.append(path("M96,46 L100,18 L80,38 Z", "#7a55b8", OUT, 3))
    it.append(ellipse(70, 72, 32, 34, body, OUT, 3.5))
    it.append(ellipse(70, 86, 18, 14, "#c8a8f0", None, op=0.7))
    it += _eye(58, 66, 9, "#d93a3a")
    it += _eye(82, 66, 9, "#d93a3a")
    it.append(path("M58,84 Q70,92 82,84", None, OUT, 3))
    it.append(poly([(61, 85.5), (64, 94), (67, 87.5)], WHITE, OUT, 1.8))
    it.append(poly([(73, 87.5), (76, 94), (79, 85.5)], WHITE, OUT, 1.8))
    it.append(path("M60,104 L58,112 M80,104 L82,112", None, OUT, 3))
    return it


def mushroom(d):
    cap = d.linear([(0, "#f2685a"), (1, "#c0392b")])
    it = [_shadow(70, 128, 40, 7)]
    it.append(ellipse(52, 124, 11, 6, "#8a5328", OUT, 3))
    it.append(ellipse(88, 124, 11, 6, "#8a5328", OUT, 3))
    it.append(path("M40,74 Q36,120 70,122 Q104,120 100,74 Z", "#f6e7c8", OUT, 3.5))
    it.append(path("M12,78 Q10,28 70,22 Q130,28 128,78 Q100,88 70,86 Q40,88 12,78 Z", cap, OUT, 3.5))
    for cx, cy, r in ((42, 48, 9), (74, 38, 7), (104, 56, 10), (26, 68, 5), (62, 64, 6), (92, 76, 4)):
        it.append(circle(cx, cy, r, CREAM, OUT, 2.2))
    it += _eye(56, 96, 7)
    it += _eye(80, 96, 7)
    it.append(path("M62,110 Q68,114 74,110", None, OUT, 2.6))
    it.append(ellipse(48, 106, 4, 2.5, "#f28c8c", None, op=0.6))
    return it


def goblin(d):
    skin = "#a8c64a"
    skin_d = "#7a9a2e"
    it = [_shadow(72, 128, 40, 7)]
    # club behind, held in the left (front) hand
    it.append(group([path("M-6,0 L-10,-58 Q0,-70 10,-58 L6,0 Z", WOOD, OUT, 3),
                     circle(-4, -50, 2.5, WOOD_D, None), circle(4, -38, 2.5, WOOD_D, None)],
                    "translate(30,96) rotate(-25)"))
    it.append(rect(52, 106, 14, 18, 5, "#6e4123", OUT, 3))
    it.append(rect(78, 106, 14, 18, 5, "#6e4123", OUT, 3))
    it.append(path("M46,78 Q72,70 98,78 L102,112 Q72,118 42,112 Z", "#9a6b3a", OUT, 3.2))
    it.append(path("M46,100 L98,100", None, OUT, 2.5))
    it.append(circle(30, 96, 7, skin, OUT, 2.8))
    it.append(circle(104, 94, 7, skin, OUT, 2.8))
    # head with long ears
    it.append(path("M36,50 L4,34 L26,64 Z", skin, OUT, 3.2))
    it.append(path("M108,50 L136,34 L116,64 Z", skin, OUT, 3.2))
    it.append(ellipse(72, 54, 36, 30, skin, OUT, 3.5))
    it.append(path("M44,66 Q72,84 100,66", skin_d, None, op=0.5))
    it += _eye(58, 50, 8, "#d93a3a")
    it += _eye(84, 50, 8, "#d93a3a")
    it.append(path("M50,38 L66,44 M94,38 L78,44", None, OUT, 3.2))
    it.append(path("M56,68 Q70,62 86,68", None, OUT, 3))
    it.append(poly([(60, 66.6), (63, 60), (66, 65)], WHITE, OUT, 1.8))
    it.append(path("M70,54 Q66,60 72,62", None, OUT, 2.2))
    return it


def piglet(d):
    pink = d.linear([(0, "#ffc2cf"), (1, "#f291a8")])
    it = [_shadow(72, 128, 44, 7)]
    for x in (46, 62, 86, 100):
        it.append(rect(x - 6, 104, 12, 20, 4, "#f291a8", OUT, 3))
        it.append(rect(x - 6, 118, 12, 6, 2, "#8a5a5a", OUT, 2.4))
    it.append(path("M118,80 Q134,74 128,88 Q124,96 132,98", None, OUT, 3))
    it.append(ellipse(78, 86, 46, 30, pink, OUT, 3.5))
    it.append(circle(42, 66, 28, pink, OUT, 3.5))
    it.append(path("M40,40 L30,18 L54,36 Z", "#f291a8", OUT, 3))
    it.append(path("M62,44 L70,22 L74,48 Z", "#f291a8", OUT, 3))
    it.append(ellipse(22, 74, 12, 10, "#ffb0c0", OUT, 3))
    it.append(ellipse(19, 73, 2.4, 3.4, OUT, None))
    it.append(ellipse(26, 73, 2.4, 3.4, OUT, None))
    it += _eye(36, 58, 6.5)
    it += _eye(54, 58, 6.5)
    it.append(ellipse(56, 76, 5, 3, "#ff7f9f", None, op=0.7))
    it.append(path("M30,86 Q36,90 42,86", None, OUT, 2.4))
    return it


MONSTERS = [
    (1, slime, "green slime"),
    (2, bat, "purple bat"),
    (3, mushroom, "red-capped mushroom creature"),
    (4, goblin, "goblin with a wooden club"),
    (5, piglet, "pink piglet (the tutorial's monster)"),
]


def monsters(reg):
    for n, fn, desc in MONSTERS:
        d = Defs("m")
        reg.add(f"Sprite/monster/{n}", 140, 140, fn(d), f"Monster {n}: {desc}, facing left", d, "Monsters and bosses")


# ---- bosses -----------------------------------------------------------------------------------
def werewolf(d):
    fur = d.linear([(0, "#8a94a8"), (1, "#5a6278")])
    fur_d = "#4a5064"
    it = [_shadow(130, 246, 90, 12)]
    # back arm
    it.append(path("M170,120 Q204,150 196,196 L178,194 Q182,160 156,140 Z", fur_d, OUT, 4))
    for i in range(3):
        it.append(poly([(180 + i * 7, 196), (184 + i * 7, 212), (188 + i * 7, 196)], CREAM, OUT, 2.4))
    # legs
    it.append(path("M96,190 L84,238 L116,240 L122,196 Z", fur, OUT, 4))
    it.append(path("M142,196 L146,240 L178,238 L166,190 Z", fur, OUT, 4))
    for x in (84, 146):
        for i in range(3):
            it.append(poly([(x + i * 10, 238), (x + 4 + i * 10, 246), (x + 8 + i * 10, 238)], CREAM, OUT, 2))
    # torso
    it.append(path("M86,110 Q130,86 174,110 Q188,160 168,200 Q130,214 92,200 Q72,160 86,110 Z", fur, OUT, 4))
    it.append(path("M104,136 Q130,124 156,136 Q160,170 130,190 Q100,170 104,136 Z", "#c8cedc", OUT, 3))
    it.append(path("M116,150 L144,150 M114,166 L146,166", None, "#8a94a8", 3))
    # mane
    it.append(path("M70,96 L86,80 L80,64 L100,70 L104,50 L120,64 L132,46 L142,66 L160,56 L160,80 L182,84 L172,102 "
                   "Q130,120 70,96 Z", fur_d, OUT, 4))
    # head facing left
    it.append(path("M76,70 Q70,38 100,30 Q126,26 140,44 Q150,62 140,84 Q120,100 90,96 Q56,96 34,86 Q26,74 40,66 "
                   "Q58,66 76,70 Z", fur, OUT, 4))
    it.append(path("M34,86 Q56,94 88,94 Q70,104 46,100 Z", "#c8cedc", OUT, 3))
    it.append(poly([(50, 88), (54, 100), (58, 89)], WHITE, OUT, 2))
    it.append(poly([(66, 90), (70, 102), (74, 91)], WHITE, OUT, 2))
    it.append(ellipse(32, 74, 8, 6, OUT, None))
    it.append(path("M98,38 L96,4 L122,32 Z", fur, OUT, 4))
    it.append(path("M102,32 L102,16 L114,30 Z", "#e8a0a0", None))
    it.append(path("M126,42 L136,8 L148,48 Z", fur, OUT, 4))
    it.append(path("M76,54 Q88,46 100,54 Q88,66 76,54 Z", "#ffd84a", OUT, 3))
    it.append(circle(84, 55, 3.6, OUT, None))
    it.append(path("M70,48 L100,44", None, OUT, 4))
    # front arm with claws
    it.append(path("M90,118 Q52,134 48,176 L68,180 Q72,150 100,140 Z", fur, OUT, 4))
    for i in range(3):
        it.append(poly([(48 + i * 7, 178), (50 + i * 7, 196), (56 + i * 7, 178)], CREAM, OUT, 2.4))
    return it


def tree_spirit(d):
    bark = d.linear([(0, "#a8754a"), (1, "#6e4123")], 0, 0, 1, 0)
    leaf = d.radial([(0, "#8fd35a"), (1, "#3f8a2e")])
    it = [_shadow(130, 246, 96, 12)]
    # roots
    it.append(path("M70,240 Q86,210 100,206 L112,238 Z", "#6e4123", OUT, 4))
    it.append(path("M190,240 Q174,210 160,206 L148,238 Z", "#6e4123", OUT, 4))
    it.append(path("M106,242 L118,200 L142,200 L154,242 Z", "#7a4a28", OUT, 4))
    # branch arms
    it.append(path("M86,120 Q40,110 24,70 L12,72 L22,56 L30,66 L36,52 L40,72 Q54,100 92,104 Z", "#8a5a32", OUT, 4))
    it.append(path("M174,120 Q214,126 230,160 L244,156 L236,174 L226,166 L224,182 L216,166 Q200,142 168,138 Z",
                   "#8a5a32", OUT, 4))
    it.append(circle(18, 60, 10, "#6cbf4a", OUT, 3))
    it.append(circle(238, 168, 10, "#6cbf4a", OUT, 3))
    # trunk
    it.append(path("M84,86 Q80,160 96,214 L164,214 Q180,160 176,86 Z", bark, OUT, 4.5))
    it.append(path("M104,120 Q100,160 110,200 M152,112 Q160,150 150,196 M128,160 Q126,186 130,206", None, "#5a3418", 3,
                   op=0.7))
    # leafy crown
    for cx, cy, r in ((86, 70, 34), (130, 46, 42), (176, 70, 34), (106, 30, 26), (156, 28, 26)):
        it.append(circle(cx, cy, r, leaf, OUT, 4))
    for cx, cy in ((96, 56), (140, 30), (170, 62), (118, 22)):
        it.append(path(f"M{cx - 8},{cy} Q{cx},{cy - 8} {cx + 8},{cy}", None, "#2f6a22", 2.6, op=0.7))
    it.append(circle(150, 40, 6, "#f26a5a", OUT, 2.4))
    it.append(circle(92, 84, 6, "#f26a5a", OUT, 2.4))
    # carved face, looking left
    it.append(ellipse(108, 128, 13, 15, "#2a1608", OUT, 3))
    it.append(ellipse(148, 128, 13, 15, "#2a1608", OUT, 3))
    it.append(circle(104, 128, 5, "#ffe066", None))
    it.append(circle(144, 128, 5, "#ffe066", None))
    it.append(path("M94,108 L120,116 M162,108 L136,116", None, OUT, 4.5))
    it.append(path("M104,168 Q128,152 152,168 Q128,186 104,168 Z", "#2a1608", OUT, 3))
    it.append(path("M112,166 L116,174 L122,164 L128,174 L134,164 L140,174 L144,166", None, "#e8d8a8", 2.4))
    return it


def wild_boar(d):
    hide = d.linear([(0, "#a8683a"), (1, "#6e4123")])
    it = [_shadow(134, 244, 104, 12)]
    # legs (back pair darker)
    for x, c in ((176, "#5a3418"), (200, "#5a3418"), (84, "#7a4a28"), (150, "#7a4a28")):
        it.append(rect(x - 12, 190, 26, 48, 8, c, OUT, 4))
        it.append(rect(x - 12, 226, 26, 14, 5, "#2a1a10", OUT, 3))
    # tail
    it.append(path("M236,132 Q256,124 250,146 Q246,156 256,160", None, OUT, 4))
    # body
    it.append(path("M60,120 Q70,66 150,64 Q236,64 242,136 Q244,198 160,204 Q80,206 64,170 Z", hide, OUT, 4.5))
    # bristly mane along the back
    it.append(path("M84,82 L92,52 L104,76 L116,44 L126,72 L140,42 L150,70 L166,46 L172,74 L190,54 L192,82 "
                   "Q140,96 84,82 Z", "#4a2a14", OUT, 4))
    it.append(path("M96,150 Q150,176 214,150", None, "#5a3418", 3, op=0.6))
    # head facing left
    it.append(path("M100,96 Q96,68 70,70 Q34,72 22,110 Q14,140 26,160 Q52,176 88,168 Q112,150 100,96 Z", hide, OUT, 4.5))
    it.append(path("M84,78 L92,46 L106,86 Z", "#7a4a28", OUT, 4))
    it.append(ellipse(22, 142, 16, 20, "#e0a080", OUT, 4))
    it.append(ellipse(17, 136, 3.6, 6, OUT, None))
    it.append(ellipse(27, 137, 3.6, 6, OUT, None))
    # tusks
    it.append(path("M38,160 Q20,168 16,146 Q28,158 44,150 Z", CREAM, OUT, 3))
    it.append(path("M58,164 Q44,176 36,158 Q48,166 62,156 Z", CREAM, OUT, 3))
    # angry eye
    it.append(path("M50,104 Q62,96 74,104 Q62,114 50,104 Z", "#ff5a3a", OUT, 3))
    it.append(circle(58, 105, 3.4, OUT, None))
    it.append(path("M44,94 L78,100", None, OUT, 4.5))
    return it


BOSSES = [
    (1, werewolf, "werewolf (template werewolf_Boss)"),
    (2, tree_spirit, "tree spirit (template treeSpirit_Boss)"),
    (3, wild_boar, "wild boar (template wildboar_Boss)"),
]


def bosses(reg):
    for n, fn, desc in BOSSES:
        d = Defs("b")
        reg.add(f"Sprite/boss/{n}", 260, 260, fn(d), f"Boss {n}: {desc}, facing left", d, "Monsters and bosses")
