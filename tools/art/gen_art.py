#!/usr/bin/env python3
"""Writes every sprite of the game as SVG into content/resources/ and the table ART.md.

    python3 tools/art/gen_art.py            # from the repository root (or anywhere)

The output is committed; the build never runs this script. Re-run it after changing the art,
then look at the result with tools/art/sprite_sheet (see tools/art/README.md).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Defs, document  # noqa: E402
import heroes  # noqa: E402
import creatures  # noqa: E402
import scenery  # noqa: E402
import interface  # noqa: E402
import skill_art  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "content", "resources")


SOUNDS = [
    ("0.wav", "Warrior strike: a sword swish ending in a metal clink"),
    ("1.wav", "Arrow shot: a bow twang and a short whoosh"),
    ("2.wav", "Mage bolt: a rising shimmering tone with sparkles"),
    ("3.wav", "Fireball or bottle: a soft fiery whoomp"),
    ("4.wav", "Assassin strike: two quick swishes"),
    ("5.wav", "Monster hit: a short soft thud"),
    ("6.wav", "Hero level bought: a rising four-note bell arpeggio"),
    ("7.wav", "Soft click"),
    ("8.wav", "Coin reaching the gold counter: a two-note chime"),
    ("9.wav", "Skill released: a rising whoosh with a bright chord"),
    ("10.wav", "Warrior skill: a heavy ground slam with a ringing blade"),
    ("11.wav", "Archer skill: a twang and a volley of arrows"),
    ("12.wav", "Mage skill: a shimmering chord, sparkles and a soft boom"),
    ("13.wav", "Alchemy skill: bubbling potion and a glass clink"),
    ("14.wav", "Assassin skill: a flurry of slashes and a blade ring"),
    ("music.wav", "Background music: a gentle 30-second loop (melody, harp arpeggio, bass)"),
]


class Registry:
    """Every sprite written, in order, with its size and what it shows."""

    def __init__(self):
        self.entries = []

    def add(self, sprite_path, w, h, body, desc, defs=None, section="Other"):
        text = document(w, h, body, defs)
        out = os.path.join(RESOURCES, sprite_path + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
        self.entries.append((section, sprite_path, w, h, desc))

    def write_table(self):
        lines = [
            "# Art",
            "",
            "Every sprite of the game, by the resource path the code loads it with (\"Sprite/Gold\" is",
            "the file `Sprite/Gold.svg`). Size is the natural size in canvas pixels (720 x 1280 canvas);",
            "each SVG's width and height are that size. All files are written by `tools/art/gen_art.py`;",
            "change the script and re-run it rather than editing the SVGs by hand.",
            "",
            "Style: flat colours, bold dark-brown outlines, warm fantasy palette. Heroes face right and",
            "monsters face left. Sprites only use what the game's SVG rasterizer draws (paths, basic",
            "shapes, linear and radial gradients, strokes, opacity).",
            "",
            "Colour: sprites are drawn in their final colours, so show them with a white image colour.",
            "Only `Sprite/ui/button` and `Sprite/ui/bar_fill` are neutral light pieces meant to be tinted.",
            "Panels, buttons, slots and the speech bubble keep corners and edges inside a uniform 24 px",
            "border, so they stretch as nine-slice images with the default border.",
            "",
            "Star tiers: the star table's `starColor` names a tier; the frame is `Sprite/<starColor>` and",
            "the small star `Sprite/star/<starColor>`. Tiers drawn: white, green, blue, purple, orange,",
            "red, golden (\"golden\", not \"gold\": `Sprite/gold` would clash with `Sprite/Gold` on",
            "case-insensitive file systems).",
            "",
            "Positions in the descriptions (\"y 400-900\") are measured from the top of the image.",
            "",
        ]
        section = None
        for sec, p, w, h, desc in self.entries:
            if sec != section:
                section = sec
                lines += ["", f"## {sec}", "", "| Sprite | Size | Shows |", "|---|---|---|"]
            lines.append(f"| `{p}` | {w} x {h} | {desc} |")
        lines += ["", "## Sounds", "",
                  "Written by `tools/soundgen` (16-bit mono WAV, 22050 Hz); the test",
                  "`soundgen_reproduces_shipped_sounds` checks the shipped files are exactly its output.", "",
                  "| File | Sound |", "|---|---|"]
        for name, what in SOUNDS:
            lines.append(f"| `Sound/{name}` | {what} |")
        lines.append("")
        with open(os.path.join(RESOURCES, "ART.md"), "w", encoding="utf-8", newline="\n") as fh:
            fh.write("\n".join(lines))


def main():
    reg = Registry()
    scenery.backgrounds(reg)
    heroes_sprites(reg)
    creatures.monsters(reg)
    creatures.bosses(reg)
    skill_art.gold_critter(reg)
    interface.hero_banners(reg)
    interface.lock_markers(reg)
    interface.stars(reg)
    interface.resources(reg)
    interface.projectiles(reg)
    interface.effects(reg)
    interface.ui_pieces(reg)
    interface.icons(reg)
    interface.ad_poster(reg)
    skill_art.skill_pieces(reg)
    skill_art.number_font(reg)
    reg.write_table()
    print(f"{len(reg.entries)} sprites written to {RESOURCES}")


def heroes_sprites(reg):
    from svgkit import group, rect, path, circle, ellipse, poly, star_points, OUT, GOLD
    for idx, (fam, name) in enumerate(heroes.CLASSES):
        for band in (1, 2, 3):
            # field look: 120 x 144, the 100 x 120 unit figure scaled by 1.2
            d = Defs("h")
            body = [group(heroes.figure(fam, band, d), "scale(1.2)")]
            levels = {1: "levels 1-24", 2: "levels 25-49", 3: "levels 50-100"}[band]
            reg.add(f"Sprite/hero/{fam}_{band}", 120, 144, body,
                    f"{name} on the field, full body facing right, {levels}", d, "Heroes on the field")

    for idx, (fam, name) in enumerate(heroes.CLASSES):
        for band in (1, 2, 3):
            d = Defs("r")
            reg.add(f"Sprite/{fam}_{band}", 128, 128, portrait_card(fam, band, d),
                    f"{name} portrait card of the hero panel row (draggable), band {band}", d, "Hero panel rows and icons")
        for band in (1, 2, 3):
            d = Defs("i")
            reg.add(f"Sprite/{fam}Icon_{band}", 96, 96, portrait_icon(fam, band, d),
                    f"{name} round head icon of the attribute panel, band {band}", d, "Hero panel rows and icons")


def portrait_card(fam, band, d):
    from svgkit import group, rect, path, circle, poly, star_points, OUT, GOLD, WHITE
    light, dark = heroes.CLASS_BG[fam]
    rim_l, rim_d = heroes.BAND_RIM[band]
    bg = d.linear([(0, light), (1, dark)])
    items = [rect(3, 3, 122, 122, 16, bg, None)]
    # soft rays behind the hero
    for i in range(6):
        a = i * 30
        items.append(group([path("M0,0 L-9,-70 L9,-70 Z", WHITE, None, op=0.12)], f"translate(64,58) rotate({a * 2})"))
    items.append(group(heroes.bust(fam, band, d), "translate(-8.5,-2.9) scale(1.45)"))
    # name plate hides the cut of the body
    plate = d.linear([(0, rim_l), (1, rim_d)])
    items.append(path("M3,101 L125,101 L125,109 Q125,125 109,125 L19,125 Q3,125 3,109 Z", plate, OUT, 3))
    # one star in the middle of the plate, between the level and the star rank the row
    # writes either side of it (the band shows in the rim and the hero's looks)
    items.append(poly(star_points(64, 113, 7, 3), GOLD, OUT, 2))
    # class emblem in the top-left corner
    items.append(circle(22, 22, 14, "#fff8e6", OUT, 2.6))
    items += [group(heroes.emblem(fam), "translate(22,22) scale(0.95)")]
    items.append(rect(3, 3, 122, 122, 16, None, OUT, 4.5))
    items.append(rect(7, 7, 114, 114, 12, None, rim_l, 2.5, op=0.9))
    return items


def portrait_icon(fam, band, d):
    from svgkit import group, circle, OUT
    light, dark = heroes.CLASS_BG[fam]
    rim_l, rim_d = heroes.BAND_RIM[band]
    bg = d.radial([(0, light), (1, dark)])
    rim = d.linear([(0, rim_l), (1, rim_d)])
    items = [circle(48, 48, 44, rim, OUT, 3.5), circle(48, 48, 36, bg, OUT, 2.5)]
    items.append(group(heroes.bust(fam, band, d, shoulders=False), "translate(0.5,7) scale(0.95)"))
    return items


if __name__ == "__main__":
    main()
