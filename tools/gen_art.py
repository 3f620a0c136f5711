#!/usr/bin/env python3
"""Writes the game's vector art to content/art/ (one SVG a sprite, named after it): a scene per
picture theme, the hidden items (the same drawings serve as slot-bar icons), decorations, UI art
and the snow particle. The scenes hide each item among look-alike clutter: the clutter goes where
the level templates put their items, read from content/addressables/, so after the templates are
regenerated (tools/gen_levels.py) a rerun of this tool is all that is needed. Deterministic. The
front end rasterises the SVGs at load (SDL2_image), so only shapes, paths and linear gradients
are used. Art meant to be drawn sliced (panels, buttons, slots) carries its nine-slice border on
the root element, data-slice="left top right bottom" in view-box units: the rounded corners and
the frame's stroke, which must not stretch. Run from the repository root: python3 tools/gen_art.py"""
import glob
import json
import math
import random
from pathlib import Path

ART = Path("content/art")
LEVELS = Path("content/addressables")
MANIFEST = Path("content/assets/manifest.json")

THEMES = {
    # sky/wall top, wall bottom, floor, accent colours of the clutter
    "garden": ("#9fd8f0", "#d8f0c0", "#6aa84f", ["#e06666", "#f6b26b", "#ffd966", "#8e7cc3", "#c27ba0"]),
    "kitchen": ("#f3e3c3", "#e8cfa0", "#b07040", ["#cc4125", "#6fa8dc", "#93c47d", "#f1c232", "#a64d79"]),
    "attic": ("#8a6e55", "#6b5240", "#4a3628", ["#b45f06", "#bf9000", "#76a5af", "#a61c00", "#d5a6bd"]),
    "harbour": ("#a4c8e8", "#5b8fc0", "#2d5a80", ["#e69138", "#f1c232", "#cc0000", "#eeeeee", "#6aa84f"]),
    "library": ("#7a3e2e", "#5e2e22", "#3b2016", ["#990000", "#38761d", "#1155cc", "#bf9000", "#674ea7"]),
}


def svg(w, h, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
            + body + "\n</svg>\n")


# ---------------------------------------------------------------------------------------------
# Items: drawn in a 256 box, bold outlines so they read small.
OUT = 'stroke="#2b1d12" stroke-width="8" stroke-linejoin="round"'


def item_key():
    return (f'<circle cx="80" cy="128" r="52" fill="#f1c232" {OUT}/>'
            f'<circle cx="80" cy="128" r="20" fill="#fff8dc" {OUT}/>'
            f'<rect x="128" y="116" width="110" height="24" rx="6" fill="#f1c232" {OUT}/>'
            f'<rect x="196" y="136" width="18" height="36" fill="#f1c232" {OUT}/>'
            f'<rect x="222" y="136" width="16" height="26" fill="#f1c232" {OUT}/>')


def item_cup():
    return (f'<path d="M50 70 L190 70 L176 210 Q120 232 64 210 Z" fill="#6fa8dc" {OUT}/>'
            f'<path d="M188 96 Q240 100 232 140 Q224 178 180 176" fill="none" {OUT} stroke-width="16"/>'
            f'<rect x="58" y="92" width="124" height="18" fill="#ffffff" opacity="0.8"/>'
            f'<path d="M90 20 Q76 40 94 56 M130 16 Q116 36 134 54" fill="none" stroke="#999999" stroke-width="8"/>')


def item_clock():
    return (f'<circle cx="128" cy="136" r="100" fill="#fdf6e3" {OUT} stroke-width="14"/>'
            + "".join(f'<rect x="124" y="44" width="8" height="20" fill="#2b1d12" transform="rotate({a} 128 136)"/>'
                      for a in range(0, 360, 30))
            + f'<path d="M128 136 L128 76" {OUT} stroke-width="12"/>'
            f'<path d="M128 136 L178 160" {OUT} stroke-width="10"/>'
            f'<circle cx="128" cy="136" r="10" fill="#cc0000"/>'
            f'<rect x="58" y="18" width="40" height="22" rx="8" fill="#cc0000" {OUT} transform="rotate(-30 78 29)"/>'
            f'<rect x="158" y="18" width="40" height="22" rx="8" fill="#cc0000" {OUT} transform="rotate(30 178 29)"/>')


def item_book():
    return (f'<rect x="40" y="40" width="170" height="190" rx="10" fill="#cc4125" {OUT}/>'
            f'<rect x="62" y="40" width="16" height="190" fill="#8b2a18"/>'
            f'<rect x="200" y="52" width="24" height="170" fill="#fdf6e3" {OUT} stroke-width="6"/>'
            f'<rect x="100" y="84" width="84" height="30" rx="4" fill="#f1c232" {OUT} stroke-width="5"/>'
            f'<rect x="40" y="40" width="170" height="190" rx="10" fill="none" {OUT}/>')


def item_shell():
    ribs = "".join(f'<path d="M128 226 L{128 + 100 * dx:.0f} {96 - 60 * (1 - abs(dx)):.0f}" {OUT} stroke-width="6"/>'
                   for dx in (-0.8, -0.4, 0, 0.4, 0.8))
    return (f'<path d="M128 230 L20 120 Q40 30 128 26 Q216 30 236 120 Z" fill="#f4b6c2" {OUT}/>' + ribs
            + f'<path d="M100 230 L156 230 L140 250 L116 250 Z" fill="#f4b6c2" {OUT} stroke-width="6"/>')


def item_feather():
    return (f'<path d="M210 30 Q240 120 150 190 Q100 226 60 222 Q70 150 130 90 Q170 48 210 30 Z" fill="#76a5af" {OUT}/>'
            f'<path d="M40 240 Q120 150 206 40" fill="none" {OUT} stroke-width="7"/>'
            + "".join(f'<path d="M{x} {y} l{26} {-6}" stroke="#e0f0f4" stroke-width="5"/>'
                      for x, y in ((110, 150), (130, 120), (150, 96), (170, 72))))


ITEMS = {"key": item_key, "cup": item_cup, "clock": item_clock, "book": item_book, "shell": item_shell,
         "feather": item_feather}


# ---------------------------------------------------------------------------------------------
# Scenes: a 1000 x 1000 box stretched over the level's picture rectangle.
def gradient(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def scenery(theme, rnd):
    top, bottom, floor, accents = THEMES[theme]
    parts = [gradient("bg", top, bottom), '<rect width="1000" height="1000" fill="url(#bg)"/>']
    if theme == "garden":
        parts.append('<circle cx="820" cy="110" r="70" fill="#fff2a8"/>')
        for i in range(6):
            x = 60 + i * 180
            parts.append(f'<rect x="{x}" y="380" width="26" height="160" fill="#7f5a3a"/>'
                         f'<circle cx="{x + 13}" cy="360" r="{70 + rnd.randint(0, 30)}" fill="#4e9a3a"/>')
        parts.append(f'<rect y="540" width="1000" height="460" fill="{floor}"/>')
        for i in range(0, 1000, 40):
            parts.append(f'<rect x="{i}" y="530" width="16" height="70" fill="#e8e0d0"/>')
    elif theme == "kitchen":
        for y in range(0, 560, 70):
            for x in range(0, 1000, 70):
                if (x // 70 + y // 70) % 2 == 0:
                    parts.append(f'<rect x="{x}" y="{y}" width="70" height="70" fill="#f7ecd6"/>')
        parts.append('<rect x="40" y="120" width="920" height="30" fill="#8b5a2b"/>'
                     '<rect x="40" y="300" width="920" height="30" fill="#8b5a2b"/>')
        parts.append(f'<rect y="560" width="1000" height="440" fill="{floor}"/>'
                     '<rect y="560" width="1000" height="40" fill="#d9d9d9"/>')
        for x in range(60, 1000, 230):
            parts.append(f'<rect x="{x}" y="640" width="180" height="300" rx="8" fill="#c8894f" stroke="#6b3e1e" stroke-width="6"/>'
                         f'<circle cx="{x + 150}" cy="790" r="10" fill="#f1c232"/>')
    elif theme == "attic":
        for x in range(0, 1000, 90):
            parts.append(f'<rect x="{x}" y="0" width="12" height="1000" fill="#5a4332"/>')
        parts.append('<path d="M0 0 L500 -200 L1000 0 L1000 160 L500 20 L0 160 Z" fill="#3e2c20"/>')
        parts.append('<rect x="400" y="180" width="200" height="160" fill="#bfe3f5" stroke="#3e2c20" stroke-width="16"/>'
                     '<rect x="494" y="180" width="12" height="160" fill="#3e2c20"/>')
        parts.append(f'<rect y="620" width="1000" height="380" fill="{floor}"/>')
        for x, w in ((60, 220), (700, 240)):
            parts.append(f'<rect x="{x}" y="560" width="{w}" height="160" fill="#8b5a2b" stroke="#3e2c20" stroke-width="8"/>'
                         f'<rect x="{x}" y="540" width="{w}" height="30" fill="#6b4424"/>')
    elif theme == "harbour":
        parts.append('<circle cx="160" cy="120" r="60" fill="#fff2a8"/>')
        parts.append(f'<rect y="450" width="1000" height="550" fill="{floor}"/>')
        for y in range(470, 1000, 50):
            parts.append(f'<path d="M0 {y} Q125 {y - 14} 250 {y} T500 {y} T750 {y} T1000 {y}" fill="none" stroke="#4c7ea8" stroke-width="6"/>')
        parts.append('<rect x="0" y="700" width="1000" height="60" fill="#8b5a2b"/>')
        for x in range(40, 1000, 160):
            parts.append(f'<rect x="{x}" y="700" width="24" height="300" fill="#6b4424"/>')
        parts.append('<path d="M560 440 L880 440 L840 520 L600 520 Z" fill="#cc4125"/>'
                     '<rect x="712" y="220" width="14" height="220" fill="#6b4424"/>'
                     '<path d="M726 230 L860 420 L726 420 Z" fill="#fdf6e3"/>')
    else:  # library
        for y in (140, 330, 520, 710):
            parts.append(f'<rect x="30" y="{y + 150}" width="940" height="26" fill="#3b2016"/>')
            x = 40
            while x < 950:
                w = rnd.randint(18, 40)
                h = rnd.randint(100, 148)
                parts.append(f'<rect x="{x}" y="{y + 150 - h}" width="{w}" height="{h}" fill="{rnd.choice(accents)}" stroke="#2b1d12" stroke-width="3"/>')
                x += w + 2
        parts.append(f'<rect y="900" width="1000" height="100" fill="{floor}"/>')
    return parts


def clutter(theme, rnd, x, y, size):
    """Look-alike shapes around one item place (x, y, size in the 1000 box; the box is
    stretched, so sizes are kept modest)."""
    _, _, _, accents = THEMES[theme]
    out = []
    for _ in range(3):
        a = rnd.uniform(0, 6.283)
        d = size * rnd.uniform(0.7, 1.4)
        cx, cy = x + math.cos(a) * d, y + math.sin(a) * d
        s = size * rnd.uniform(0.3, 0.6)
        colour = rnd.choice(accents)
        kind = rnd.randint(0, 3)
        if kind == 0:
            out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s / 2:.1f}" fill="{colour}" stroke="#2b1d12" stroke-width="{max(0.6, s / 14):.1f}"/>')
        elif kind == 1:
            out.append(f'<rect x="{cx - s / 2:.1f}" y="{cy - s / 2:.1f}" width="{s:.1f}" height="{s * 0.7:.1f}" rx="{s / 8:.1f}" fill="{colour}" stroke="#2b1d12" stroke-width="{max(0.6, s / 14):.1f}"/>')
        elif kind == 2:
            out.append(f'<path d="M{cx:.1f} {cy - s / 2:.1f} L{cx + s / 2:.1f} {cy + s / 2:.1f} L{cx - s / 2:.1f} {cy + s / 2:.1f} Z" fill="{colour}" stroke="#2b1d12" stroke-width="{max(0.6, s / 14):.1f}"/>')
        else:
            out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{s / 2:.1f}" ry="{s / 4:.1f}" fill="{colour}" stroke="#2b1d12" stroke-width="{max(0.6, s / 14):.1f}"/>')
    return out


def item_places():
    """Per picture theme: (x, y, size) of every item of every level using it, in the 1000 box."""
    places = {t: [] for t in THEMES}
    for f in sorted(glob.glob(str(LEVELS / "Level *.json"))):
        doc = json.loads(Path(f).read_text(encoding="utf-8"))

        def walk(o, picture):
            comps = {c.get("type"): c.get("fields", {}) for c in o.get("components", [])}
            if picture is None and "Image" in comps:
                sprite = comps["Image"].get("sprite", {}).get("asset", "")
                if sprite.startswith("level/"):
                    w, h = o.get("rect", {}).get("sizeDelta", [0, 0])
                    picture = (sprite[len("level/"):], w, h)
            elif picture and "ItemFind" in comps:
                theme, w, h = picture
                if theme in places and w > 0 and h > 0:
                    px, py = o.get("rect", {}).get("anchoredPosition", [0, 0])
                    sw, sh = o.get("rect", {}).get("sizeDelta", [100, 100])
                    places[theme].append((500 + px / w * 1000, 500 - py / h * 1000, max(sw / w, sh / h) * 1000))
            for c in o.get("children", []):
                walk(c, picture)

        for o in doc.get("objects", []):
            walk(o, None)
    return places


def scene(theme, places):
    rnd = random.Random(theme)
    parts = scenery(theme, rnd)
    for x, y, size in places:
        parts += clutter(theme, rnd, x, y, size)
    return svg(1000, 1000, "\n".join(parts), ' preserveAspectRatio="none"')


# ---------------------------------------------------------------------------------------------
# Decorations, UI, effects
def deco_cloud():
    return ('<g fill="#ffffff" stroke="#9fb8c8" stroke-width="10">'
            '<circle cx="170" cy="300" r="110"/><circle cx="290" cy="230" r="140"/><circle cx="380" cy="310" r="100"/>'
            '<rect x="170" y="300" width="210" height="110"/></g>'
            '<rect x="175" y="290" width="200" height="110" fill="#ffffff"/>')


def deco_plant():
    leaves = "".join(f'<ellipse cx="256" cy="180" rx="40" ry="140" fill="#38761d" stroke="#1e4010" stroke-width="8" transform="rotate({a} 256 330)"/>'
                     for a in (-50, -25, 0, 25, 50))
    return leaves + '<path d="M150 320 L362 320 L330 480 L182 480 Z" fill="#b45f06" stroke="#5a2f03" stroke-width="10"/>'


UI_ART = {
    "ui/slot_bar": '<rect x="4" y="4" width="248" height="248" rx="40" fill="#fdf6e3" stroke="#8b5a2b" stroke-width="8" opacity="0.92"/>',
    "ui/slot_border": '<rect x="8" y="8" width="240" height="240" rx="36" fill="#ffffff" stroke="#b45f06" stroke-width="14"/>',
    "ui/slot_tick": '<path d="M60 136 L110 188 L200 72" fill="none" stroke="#38a838" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>',
    "ui/progress_fill": '<rect x="0" y="0" width="256" height="256" rx="60" fill="#6aa84f"/><rect x="0" y="20" width="256" height="60" rx="30" fill="#93c47d"/>',
    "ui/hand-tap": '<path d="M100 240 L100 70 Q100 40 126 40 Q152 40 152 70 L152 130 L210 140 Q236 146 232 176 L220 240 Z" fill="#ffe0c0" stroke="#5a2f03" stroke-width="10"/>',
    "ui/hand-zoom": '<path d="M90 240 L90 90 Q90 60 114 60 Q138 60 138 90 L138 140 L200 150 Q226 156 222 186 L210 240 Z" fill="#ffe0c0" stroke="#5a2f03" stroke-width="10"/><circle cx="190" cy="70" r="40" fill="none" stroke="#ffffff" stroke-width="12"/><path d="M170 70 L210 70 M190 50 L190 90" stroke="#ffffff" stroke-width="10"/>',
    "ui/lock": '<rect x="24" y="58" width="80" height="62" rx="10" fill="#bf9000" stroke="#5a3f00" stroke-width="6"/><path d="M40 60 L40 40 Q40 12 64 12 Q88 12 88 40 L88 60" fill="none" stroke="#5a3f00" stroke-width="10"/>',
    "ui/circle": '<circle cx="64" cy="64" r="58" fill="#ffffff"/>',
    # A flat fill in the graphic's colour: dims, backdrops, bars.
    "ui/plain": '<rect width="16" height="16" fill="#ffffff"/>',
    "ui/pick-item": '<circle cx="64" cy="64" r="58" fill="#f1c232" stroke="#7f6000" stroke-width="6"/><circle cx="56" cy="56" r="26" fill="none" stroke="#2b1d12" stroke-width="10"/><path d="M76 76 L104 104" stroke="#2b1d12" stroke-width="14" stroke-linecap="round"/>',
    "fx/snow": '<circle cx="64" cy="64" r="40" fill="#ffffff"/><path d="M64 8 L64 120 M8 64 L120 64 M24 24 L104 104 M104 24 L24 104" stroke="#ffffff" stroke-width="8"/>',
}
UI_SIZE = {"ui/lock": 128, "ui/circle": 128, "ui/pick-item": 128, "fx/snow": 128, "ui/plain": 16}


def star(fill):
    import math as m
    pts = " ".join(f"{64 + (56 if i % 2 == 0 else 24) * m.sin(i * m.pi / 5):.1f},{68 - (56 if i % 2 == 0 else 24) * m.cos(i * m.pi / 5):.1f}"
                   for i in range(10))
    return f'<polygon points="{pts}" fill="{fill}" stroke="#5a3f00" stroke-width="6" stroke-linejoin="round"/>'


def celebration():
    """The picture of the celebration before an in-level interstitial: a ribbon with folded tails
    under a big star, two smaller stars and sparkles, drawn in a 512 x 256 box."""
    def star_at(cx, cy, r, fill):
        pts = " ".join(f"{cx + (r if i % 2 == 0 else r * 0.43) * math.sin(i * math.pi / 5):.1f},"
                       f"{cy - (r if i % 2 == 0 else r * 0.43) * math.cos(i * math.pi / 5):.1f}" for i in range(10))
        return f'<polygon points="{pts}" fill="{fill}" stroke="#7f4a00" stroke-width="7" stroke-linejoin="round"/>'

    def sparkle(cx, cy, r):
        return (f'<path d="M{cx} {cy - r} Q{cx} {cy} {cx + r} {cy} Q{cx} {cy} {cx} {cy + r} Q{cx} {cy} {cx - r} {cy} '
                f'Q{cx} {cy} {cx} {cy - r} Z" fill="#ffffff"/>')

    tails = ('<polygon points="70,150 10,150 40,182 10,214 92,214" fill="#b45f06" stroke="#5a2f03" stroke-width="6" stroke-linejoin="round"/>'
             '<polygon points="442,150 502,150 472,182 502,214 420,214" fill="#b45f06" stroke="#5a2f03" stroke-width="6" stroke-linejoin="round"/>')
    ribbon = ('<path d="M60 140 Q256 110 452 140 L452 204 Q256 174 60 204 Z" fill="#e69138" stroke="#5a2f03" stroke-width="7" stroke-linejoin="round"/>'
              '<path d="M76 152 Q256 124 436 152" fill="none" stroke="#ffe599" stroke-width="8" stroke-linecap="round" opacity="0.7"/>')
    stars = star_at(256, 118, 104, "#f1c232") + star_at(132, 104, 44, "#ffd966") + star_at(380, 104, 44, "#ffd966")
    shine = '<circle cx="236" cy="96" r="22" fill="#ffffff" opacity="0.55"/>'
    sparkles = sparkle(60, 60, 22) + sparkle(452, 54, 26) + sparkle(190, 30, 14) + sparkle(330, 26, 16) + sparkle(256, 236, 14)
    return tails + ribbon + stars + shine + sparkles


# Screen and dialog pieces, drawn in a 128 box (scaled to the sprite's size when written).
ICONS = {
    "ui/close": '<circle cx="64" cy="64" r="56" fill="#cc4125" stroke="#5a1a0e" stroke-width="6"/><path d="M42 42 L86 86 M86 42 L42 86" stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>',
    "ui/hint": '<circle cx="64" cy="64" r="58" fill="#6fa8dc" stroke="#1c4587" stroke-width="6"/><path d="M64 24 Q94 24 94 54 Q94 70 78 82 L78 92 L50 92 L50 82 Q34 70 34 54 Q34 24 64 24 Z" fill="#ffe599" stroke="#7f6000" stroke-width="5"/><rect x="50" y="96" width="28" height="10" rx="4" fill="#7f6000"/>',
    "ui/settings": '<circle cx="64" cy="64" r="58" fill="#93c47d" stroke="#274e13" stroke-width="6"/>' + "".join(f'<rect x="58" y="18" width="12" height="22" rx="3" fill="#ffffff" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45)) + '<circle cx="64" cy="64" r="26" fill="#ffffff"/><circle cx="64" cy="64" r="11" fill="#93c47d"/>',
    "ui/levels": '<circle cx="64" cy="64" r="58" fill="#8e7cc3" stroke="#20124d" stroke-width="6"/>' + "".join(f'<rect x="{30 + 26 * (i % 3)}" y="{30 + 26 * (i // 3)}" width="18" height="18" rx="4" fill="#ffffff"/>' for i in range(9)),
    "ui/star-yellow": star("#f1c232"),
    "ui/star-gray": star("#b7b7b7"),
    "ui/switch-on": '<rect x="8" y="36" width="112" height="56" rx="28" fill="#6aa84f" stroke="#274e13" stroke-width="5"/><circle cx="92" cy="64" r="22" fill="#ffffff"/>',
    "ui/switch-off": '<rect x="8" y="36" width="112" height="56" rx="28" fill="#999999" stroke="#434343" stroke-width="5"/><circle cx="36" cy="64" r="22" fill="#ffffff"/>',
    "ui/ads": '<rect x="6" y="22" width="116" height="84" rx="16" fill="#f1c232" stroke="#7f6000" stroke-width="6"/><path d="M52 44 L88 64 L52 84 Z" fill="#ffffff" stroke="#7f6000" stroke-width="4"/>',
    "ui/button-video": '<rect x="6" y="20" width="116" height="88" rx="22" fill="#6aa84f" stroke="#274e13" stroke-width="6"/><path d="M50 42 L88 64 L50 86 Z" fill="#ffffff"/>',
    "ui/button": '<rect x="6" y="20" width="116" height="88" rx="22" fill="#f6b26b" stroke="#783f04" stroke-width="6"/><rect x="16" y="28" width="96" height="26" rx="13" fill="#ffffff" opacity="0.45"/>',
    "ui/tile": '<rect x="6" y="6" width="116" height="116" rx="18" fill="#fdf6e3" stroke="#b45f06" stroke-width="6"/>',
    "ui/tile-frame": '<rect x="6" y="6" width="116" height="116" rx="18" fill="none" stroke="#38a838" stroke-width="10"/>',
    "ui/tile-bonus": '<rect x="6" y="6" width="116" height="116" rx="18" fill="#ffe599" stroke="#bf9000" stroke-width="6"/>' + star("#f1c232").replace('points="', 'transform="translate(32 30) scale(0.5)" points="'),
    "ui/shine": '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs><circle cx="64" cy="64" r="62" fill="url(#g)"/>',
    "ui/panel": '<rect x="4" y="4" width="120" height="120" rx="20" fill="#fdf6e3" stroke="#8b5a2b" stroke-width="6"/><rect x="12" y="12" width="104" height="30" rx="14" fill="#f6b26b"/>',
}


# Nine-slice borders (left, top, right, bottom) in view-box units: where a frame's rounded
# corner ends (its inset + corner radius + half its stroke), rounded up; the panel's top keeps its
# header strip whole.
SLICES = {
    "ui/slot_bar": (48, 48, 48, 48),
    "ui/slot_border": (52, 52, 52, 52),
    "ui/panel": (27, 44, 27, 27),
    "ui/button": (31, 45, 31, 45),
    "ui/button-video": (31, 45, 31, 45),
    "ui/tile": (27, 27, 27, 27),
    "ui/tile-frame": (29, 29, 29, 29),
    "ui/tile-bonus": (27, 27, 27, 27),
}


def slice_attr(name):
    border = SLICES.get(name)
    return f' data-slice="{" ".join(str(b) for b in border)}"' if border else ""


def icon(w, h, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 128 128" '
            f'preserveAspectRatio="none"{extra}>\n{body}\n</svg>\n')


def write(name, text):
    path = ART / (name + ".svg")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def fallback(name, w, h):
    """Art for a sprite of the manifest that has no drawing of its own yet: a plain item box, a
    rounded UI panel, or a soft dot, so a new sprite never shows as a bare rectangle."""
    if name.startswith("item/"):
        body = (f'<rect x="{w * 0.15:.0f}" y="{h * 0.3:.0f}" width="{w * 0.7:.0f}" height="{h * 0.55:.0f}" rx="{w * 0.06:.0f}" fill="#e06666" {OUT}/>'
                f'<rect x="{w * 0.45:.0f}" y="{h * 0.3:.0f}" width="{w * 0.1:.0f}" height="{h * 0.55:.0f}" fill="#ffd966"/>'
                f'<path d="M{w * 0.5:.0f} {h * 0.3:.0f} Q{w * 0.3:.0f} {h * 0.05:.0f} {w * 0.25:.0f} {h * 0.25:.0f} Z M{w * 0.5:.0f} {h * 0.3:.0f} Q{w * 0.7:.0f} {h * 0.05:.0f} {w * 0.75:.0f} {h * 0.25:.0f} Z" fill="#ffd966" {OUT}/>')
    elif name.startswith("fx/"):
        body = f'<circle cx="{w / 2:.0f}" cy="{h / 2:.0f}" r="{min(w, h) * 0.4:.0f}" fill="#ffffff"/>'
    else:
        r = min(w, h) * 0.16
        sw = max(2, min(w, h) * 0.04)
        body = (f'<rect x="{sw:.0f}" y="{sw:.0f}" width="{w - 2 * sw:.0f}" height="{h - 2 * sw:.0f}" rx="{r:.0f}" fill="#fdf6e3" stroke="#8b5a2b" stroke-width="{sw:.0f}"/>'
                f'<rect x="{sw * 2:.0f}" y="{sw * 2:.0f}" width="{w - 4 * sw:.0f}" height="{(h - 4 * sw) * 0.35:.0f}" rx="{r * 0.7:.0f}" fill="#ffffff" opacity="0.6"/>')
    return svg(w, h, body)


def main():
    places = item_places()
    for theme in THEMES:
        write("level/" + theme, scene(theme, places[theme]))
    for name, draw in ITEMS.items():
        write("item/" + name, svg(256, 256, draw()))
    write("deco/cloud", svg(512, 512, deco_cloud()))
    write("deco/plant", svg(512, 512, deco_plant()))
    write("ui/awesome", svg(512, 256, celebration()))
    for name, body in UI_ART.items():
        s = UI_SIZE.get(name, 256)
        write(name, svg(s, s, body, slice_attr(name)))
    drawn = {"level/" + t for t in THEMES} | {"item/" + n for n in ITEMS} | {"deco/cloud", "deco/plant", "ui/awesome"} | set(UI_ART)
    if MANIFEST.exists():
        assets = json.loads(MANIFEST.read_text(encoding="utf-8")).get("assets", {})
        for name, asset in sorted(assets.items()):
            if asset.get("type") != "engine.Sprite" or name in drawn:
                continue
            rect = asset.get("fields", {}).get("rect", [0, 0, 256, 256])
            w, h = max(8, min(512, int(rect[2]))), max(8, min(512, int(rect[3])))
            write(name, icon(w, h, ICONS[name], slice_attr(name)) if name in ICONS else fallback(name, w, h))


if __name__ == "__main__":
    main()
