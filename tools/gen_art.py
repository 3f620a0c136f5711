#!/usr/bin/env python3
"""Writes the game's vector art to content/art/ (one SVG a sprite, named after it): a background
per picture theme, every colour variant of every item (the same drawings serve as slot-bar icons
and as the look-alikes around the items), the props and large pieces the levels stand in their
pictures, a thumbnail of each level's own picture for the level list and the bonus offer, UI art
and the snow particle. The drawings come from tools/picture_kit.py; which sprites exist is read
from the manifest and the thumbnails from the level templates (content/addressables/), so after
the templates are regenerated (tools/gen_levels.py) a rerun of this tool is all that is needed.
Deterministic. The front end rasterises the SVGs at load (SDL2_image), so only shapes, paths and
linear gradients are used. Art meant to be drawn sliced (panels, buttons, slots) carries its
nine-slice border on the root element, data-slice="left top right bottom" in view-box units: the
rounded corners and the frame's stroke, which must not stretch. Run from the repository root:
python3 tools/gen_art.py"""
import glob
import json
import math
import random
from pathlib import Path

import picture_kit as kit

ART = Path("content/art")
LEVELS = Path("content/addressables")
MANIFEST = Path("content/assets/manifest.json")

def svg(w, h, body, extra="", view=None):
    box = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{box}"{extra}>\n'
            + body + "\n</svg>\n")


# ---------------------------------------------------------------------------------------------
# Pictures: a background per theme (a 1000 x 1000 box stretched over the level's picture), every
# variant of every item, the props and large pieces the levels name, and a thumbnail per level.
def background(theme):
    # A ground under everything, so that no seam between two shapes lets the screen show through.
    parts = kit.THEMES[theme]["draw"](random.Random(theme))
    ground = f'<rect width="1000" height="1000" fill="{kit.THEMES[theme]["ground"]}"/>'
    return svg(1000, 1000, "\n".join([ground] + parts), ' preserveAspectRatio="none"')


def parse_sprite(name):
    """(kind, family) of an item or prop sprite, or None for any other sprite."""
    group, _, rest = name.partition("/")
    if group == "item":
        kind, _, number = rest.partition("-")
        if kind in kit.ITEMS:
            families = kit.ITEMS[kind][1]
            i = int(number) - 1 if number.isdigit() else 0
            if 0 <= i < len(families):
                return kind, families[i]
    elif group == "prop":
        kind, _, family = rest.rpartition("-")
        if kind in kit.PROPS and family in kit.FAMILIES:
            return kind, family
    return None


def picture_of(doc):
    """The picture of a level template: (theme, width, height, children), or None."""
    def walk(o):
        for c in o.get("components", []):
            asset = c.get("fields", {}).get("sprite", {}).get("asset", "") if c.get("type") == "Image" else ""
            if asset.startswith("level/"):
                w, h = o.get("rect", {}).get("sizeDelta", [0, 0])
                return asset[len("level/"):], w, h, o.get("children", [])
        for c in o.get("children", []):
            found = walk(c)
            if found:
                return found
        return None

    for o in doc.get("objects", []):
        found = walk(o)
        if found:
            return found
    return None


def placed(child):
    """(sprite, x, y, size, turn) of a picture's child, y up from the picture's centre."""
    sprite = None
    for c in child.get("components", []):
        sprite = sprite or c.get("fields", {}).get("sprite", {}).get("asset")
    r = child.get("rect", {})
    x, y = r.get("anchoredPosition", [0, 0])
    size = max(r.get("sizeDelta", [100, 100]))
    return sprite, x, y, size, r.get("localRotation", 0)


def thumbnail(doc, w_px, h_px):
    """A window onto the level's own picture, shaped like its thumbnail and a third of the
    picture across: around its large pieces, or else where most of its objects stand. Lines
    keep their plain joins and ends there, which cannot be told apart at that size."""
    found = picture_of(doc)
    if not found:
        return None
    theme, w, h, children = found
    things = [placed(c) for c in children if c.get("active", True)]
    things = [t for t in things if t[0] and parse_sprite(t[0])]
    view_w = w * 0.34
    view_h = view_w * h_px / w_px
    features = [t for t in things if t[3] > 400]
    if features:
        cx = sum(t[1] for t in features) / len(features)
        cy = sum(t[2] - t[3] * 0.2 for t in features) / len(features)
    else:
        def crowd(p):
            return sum(1 for t in things if abs(t[1] - p[1]) < view_w / 2 and abs(t[2] - p[2]) < view_h / 2)
        best = max(things, key=crowd)
        cx, cy = best[1], best[2]
    # The window in the picture's SVG coordinates (y down from the top left), inside the picture.
    x0 = min(max(cx + w / 2 - view_w / 2, 0), w - view_w)
    y0 = min(max(h / 2 - cy - view_h / 2, 0), h - view_h)
    parts = [f'<g transform="scale({w / 1000:.3f} {h / 1000:.3f})">'
             + "".join(kit.THEMES[theme]["draw"](random.Random(theme))) + "</g>"]
    for sprite, x, y, size, turn in things:
        sx, sy = x + w / 2, h / 2 - y
        if sx + size < x0 or sx - size > x0 + view_w or sy + size < y0 or sy - size > y0 + view_h:
            continue
        kind, family = parse_sprite(sprite)
        parts.append(f'<g transform="translate({sx:.0f} {sy:.0f}) rotate({-turn}) scale({size / 256:.3f}) translate(-128 -128)">'
                     + kit.body(kind, family) + "</g>")
    text = "\n".join(parts).replace(' stroke-linejoin="round"', "").replace(' stroke-linecap="round"', "")
    return svg(w_px, h_px, text, view=f"{x0:.0f} {y0:.0f} {view_w:.0f} {view_h:.0f}")


def pictures(assets):
    """Writes the picture art the manifest names; the names it wrote."""
    drawn = set()
    for theme in kit.THEMES:
        write("level/" + theme, background(theme))
        drawn.add("level/" + theme)
    for name, asset in assets.items():
        parsed = parse_sprite(name)
        if parsed and asset.get("type") == "engine.Sprite":
            rect = asset.get("fields", {}).get("rect", [0, 0, 256, 256])
            write(name, svg(int(rect[2]), int(rect[3]), kit.body(*parsed), view="0 0 256 256"))
            drawn.add(name)
    for f in sorted(glob.glob(str(LEVELS / "Level *.json"))):
        n = Path(f).stem.split(" ")[-1]
        name = f"thumb/level{n}"
        asset = assets.get(name)
        if not asset:
            continue
        rect = asset.get("fields", {}).get("rect", [0, 0, 420, 200])
        text = thumbnail(json.loads(Path(f).read_text(encoding="utf-8")), int(rect[2]), int(rect[3]))
        if text:
            write(name, text)
            drawn.add(name)
    return drawn

# ---------------------------------------------------------------------------------------------
# UI and effects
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
    # A frame with a star in its corner: the bonus level's thumbnail shows through it.
    "ui/tile-bonus": '<rect x="6" y="6" width="116" height="116" rx="18" fill="none" stroke="#bf9000" stroke-width="10"/>' + star("#f1c232").replace('points="', 'transform="translate(2 0) scale(0.36)" points="'),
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
    assets = json.loads(MANIFEST.read_text(encoding="utf-8")).get("assets", {}) if MANIFEST.exists() else {}
    # Art of pictures that no level names any more goes.
    for group in ("level", "item", "prop", "thumb", "deco"):
        folder = ART / group
        for f in sorted(folder.glob("*.svg")) if folder.exists() else []:
            if f"{group}/{f.stem}" not in assets:
                f.unlink()
        if folder.exists() and not any(folder.iterdir()):
            folder.rmdir()
    drawn = pictures(assets)
    write("ui/awesome", svg(512, 256, celebration()))
    for name, body in UI_ART.items():
        s = UI_SIZE.get(name, 256)
        write(name, svg(s, s, body, slice_attr(name)))
    drawn |= set(UI_ART) | {"ui/awesome"}
    for name, asset in sorted(assets.items()):
        if asset.get("type") != "engine.Sprite" or name in drawn:
            continue
        rect = asset.get("fields", {}).get("rect", [0, 0, 256, 256])
        w, h = max(8, min(512, int(rect[2]))), max(8, min(512, int(rect[3])))
        write(name, icon(w, h, ICONS[name], slice_attr(name)) if name in ICONS else fallback(name, w, h))


if __name__ == "__main__":
    main()
