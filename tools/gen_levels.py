#!/usr/bin/env python3
"""Writes the level templates of the default play order (ids 1 to 37 and 1001 to 1005; the
level number equals the id) to content/addressables/"Level <n>.json", the level catalogue
(titles and thumbnails) to content/data/LevelDatabase.json, and the sprites they name to
content/assets/manifest.json. Output is deterministic: each level seeds its own generator with
its number. Run from the repository root: python3 tools/gen_levels.py, then tools/gen_art.py.

A level's picture is its theme's background with the theme's objects standing on its shelves
and floors (children named "Feature <i>" for the large pieces its title asks for, "Object <i>"
for the rest, drawn back to front), and its hidden items among them ("Item <i>"). An item is
no larger than the objects around it, is drawn in colours of its room, has look-alikes of its
kind in other colours near it, and may stand partly behind an object in front of it; none of
the objects takes taps, so what shows of an item and what is covered of it are tapped alike."""
import json
import math
import random
from pathlib import Path

import picture_kit as kit

# 36 and 37 are played only where the server's play order names them.
LEVELS = list(range(1, 38)) + list(range(1001, 1006))
OUT = Path("content/addressables")
MANIFEST = Path("content/assets/manifest.json")
DATABASE = Path("content/data/LevelDatabase.json")
# The first play position opens with the zoom view locked until its tutorial allows zooming.
TUTORIAL_LEVELS = {1}

# Every level: its title (a key of the localisation table), its theme, the large pieces the
# title names (kind, size in object units, where it stands as shares of the picture: x of its
# centre, y of its foot), and the objects it has more of than its theme's mix.
PLAN = {
    1: ("Morning Garden", "garden", [], ["sunflower", "tulip"]),
    2: ("Grandma's Kitchen", "kitchen", [], ["jug", "plate"]),
    3: ("Dusty Attic", "attic", [], ["cardbox", "frame"]),
    4: ("Quiet Harbour", "harbour", [("rowboat", 6, 0.72, 0.62)], []),
    5: ("Old Library", "library", [], ["bookstack", "globe"]),
    1001: ("Playroom", "nursery", [("toychest", 4, 0.5, 0.9)], ["teddy", "ball"]),
    6: ("Rose Terrace", "garden", [("rose", 3.5, 0.2, 0.62), ("rose", 3, 0.78, 0.7)], ["rose", "flowerpot"]),
    7: ("Baker's Shelf", "kitchen", [], ["bread", "sack", "rollingpin"]),
    8: ("Toy Chest", "nursery", [("toychest", 5, 0.3, 0.93)], ["block", "toycar"]),
    9: ("Fishing Pier", "harbour", [], ["bucket", "oar", "fish"]),
    10: ("Reading Nook", "library", [("armchair", 5, 0.3, 0.97)], ["lamp", "bookstack"]),
    1002: ("Clockmaker's Bench", "workshop", [], ["pocketwatch", "gear", "spring"]),
    11: ("Herb Patch", "garden", [], ["flowerpot", "trowel", "basket"]),
    12: ("Tea Time", "kitchen", [], ["teapot", "cup", "plate"]),
    13: ("Lost Trunk", "attic", [("trunk", 4.5, 0.5, 0.93)], ["suitcase", "hatbox"]),
    14: ("Lighthouse Steps", "seashore", [("lighthouse", 9, 0.8, 0.56)], ["stone", "bucket"]),
    15: ("Map Room", "library", [], ["globe", "scroll"]),
    1003: ("Shell Beach", "seashore", [], ["shell", "starfish", "crab"]),
    16: ("Greenhouse", "greenhouse", [], ["fern", "cactus", "flowerpot"]),
    17: ("Pantry", "kitchen", [], ["sack", "jar", "cheese"]),
    18: ("Clock Loft", "workshop", [], ["pendulumclock", "clock", "pocketwatch"]),
    19: ("Boathouse", "harbour", [("rowboat", 7, 0.3, 0.8)], ["oar", "ropecoil"]),
    20: ("Study Desk", "library", [("desk", 6, 0.62, 0.98)], ["inkwell", "envelope"]),
    1004: ("Night Market", "market", [], ["fruitcrate", "pumpkin", "lantern"]),
    21: ("Orchard Path", "garden", [("appletree", 7, 0.16, 0.6), ("appletree", 6, 0.86, 0.56)], ["apple", "pear", "basket"]),
    22: ("Spice Rack", "kitchen", [], ["spicejar", "jar"]),
    23: ("Hat Boxes", "attic", [], ["hatbox", "hat"]),
    24: ("Sea Wall", "seashore", [("seawall", 8, 0.25, 0.62), ("seawall", 8, 0.72, 0.62)], ["stone", "crab"]),
    25: ("Scroll Hall", "library", [], ["scroll", "hourglass"]),
    1005: ("Seedling Shelves", "greenhouse", [], ["seedtray", "seedpacket"]),
    26: ("Pond Bench", "garden", [("pond", 8, 0.62, 0.84), ("bench", 5, 0.22, 0.7)], ["bird", "stone"]),
    27: ("Cupboard", "kitchen", [], ["plate", "cup", "jug"]),
    28: ("Music Box", "nursery", [], ["musicbox", "drum", "bell"]),
    29: ("Rope Locker", "harbour", [], ["ropecoil", "lifering", "crate"]),
    30: ("Archive", "library", [], ["cardbox", "scroll", "envelope"]),
    31: ("Lantern Walk", "market", [], ["lantern", "candle"]),
    32: ("Jam Jars", "kitchen", [], ["jar", "spoon"]),
    33: ("Trunk Room", "attic", [("trunk", 4, 0.2, 0.9), ("trunk", 3.5, 0.8, 0.96)], ["trunk", "suitcase"]),
    34: ("Harbour Market", "harbour", [], ["fruitcrate", "fish", "basket"]),
    35: ("Last Chapter", "library", [], ["book", "bookstack", "candle"]),
    36: ("Potting Shed", "greenhouse", [], ["potstack", "trowel", "wateringcan"]),
    37: ("Clock Tower", "workshop", [("towerclock", 6, 0.5, 0.5)], ["gear", "clock", "bell"]),
}

UI = ["ui/slot_bar", "ui/slot_border", "ui/slot_tick", "ui/progress_fill"]

# An item is tappable once the picture's scale reaches zoomValueAllowSeeItem / 3; each item
# asks for the zoom that shows it about this many pixels wide...
SHOWN_SIZE = 150
# ...and at that zoom covers at least a fingertip: 48 dp on a 420 dpi phone whose screen is
# 1080 design units wide at 1080 pixels.
FINGERTIP = 48 * 420 / 160
# Items are not larger than the median object within this distance of their centre.
NEARBY = 400
# The share of an item that objects in front of it may cover, at most (a drawing fills about
# this share of its square).
MAX_COVER = 0.35
FILLED = 0.7
# The share of the objects strewn on floors that may lie turned which do.
TURNED = 0.35
# The share of items that stand partly behind an object.
TUCKED = 0.5
# How far an item's colours may stand out from what is around it before another kind is tried
# in its place (kit.standing_out).
STANDS_OUT = 24
THUMB = (420, 200)
# The pixels a theme's background is rasterised at: the objects on it are sprites of their own,
# so the background shows broad shapes only.
BACKGROUND = 1536
# ...and the objects at this many, four to a row of the front end's atlas pages.
OBJECT = 252
# Items of the first level that can be tapped at the first zoom.
EASY_ITEMS = 3

# Screen sizes an item must be reachable on: portrait and landscape, regular and tall.
SCREENS = [(1080, 1920), (1920, 1080), (1080, 2340), (2340, 1080)]
# Heights of the level's own bars: the slot bar along the bottom, the title and progress across
# the top.
SLOT_BAR_HEIGHT = 220
HEADER_HEIGHT = 160
# Touches keep this far from the screen's edges and from the bars.
EDGE = 40
GAP = 10


def overlays(sw, sh):
    """What covers the picture on a screen of sw x sh, as (x0, y0, x1, y1) with y up: the game
    scene's pick-item button (bottom right, above the slot bar), and the places kept for the
    HUD's hint, settings and level-list buttons (the bottom-left corner and the corners under
    the header; the header band itself also holds the top buttons)."""
    return [
        (sw - 170, 250, sw - 30, 390),             # pick-item button
        (20, 250, 170, 390),                       # the hint button's corner, across from it
        (sw - 170, 410, sw - 30, 550),             # above the pick-item button
        (20, sh - 340, 170, sh - 170),             # under the header on the left
        (sw - 170, sh - 340, sw - 20, sh - 170),   # under the header on the right
    ]


def reachable_on(sw, sh, w, h, x, y, size, scale):
    """True when, at `scale`, some pan of a w x h picture (which always covers the screen)
    shows the item's whole rect inside the free part of the screen and clear of every overlay."""
    half = scale * size / 2
    # The picture's centre on screen ranges over [sw - scale*w/2, scale*w/2] (and alike in y).
    lo_x = max(sw - scale * w / 2 + scale * x, EDGE + half)
    hi_x = min(scale * w / 2 + scale * x, sw - EDGE - half)
    lo_y = max(sh - scale * h / 2 + scale * y, SLOT_BAR_HEIGHT + GAP + half)
    hi_y = min(scale * h / 2 + scale * y, sh - HEADER_HEIGHT - GAP - half)
    if lo_x > hi_x or lo_y > hi_y:
        return False
    blocks = [(x0 - GAP, y0 - GAP, x1 + GAP, y1 + GAP) for x0, y0, x1, y1 in overlays(sw, sh)]
    # A free place, when there is one, can be slid until it touches an edge of the range or of
    # an overlay on each axis, so those positions are the only ones to try.
    xs = [lo_x, hi_x] + [v for b in blocks for v in (b[0] - half, b[2] + half)]
    ys = [lo_y, hi_y] + [v for b in blocks for v in (b[1] - half, b[3] + half)]
    for cx in xs:
        if not lo_x <= cx <= hi_x:
            continue
        for cy in ys:
            if not lo_y <= cy <= hi_y:
                continue
            if not any(cx + half > b[0] and cx - half < b[2] and cy + half > b[1] and cy - half < b[3]
                       for b in blocks):
                return True
    return False


def turned_size(size, degrees):
    """The side of the upright square around a square of `size` turned by `degrees`."""
    a = math.radians(degrees)
    return size * (abs(math.cos(a)) + abs(math.sin(a)))


def reachable(w, h, x, y, size, zoom_value):
    scale = zoom_value / 3
    return all(reachable_on(sw, sh, w, h, x, y, size, scale) for sw, sh in SCREENS)


def sprite(w, h):
    return {"type": "engine.Sprite", "fields": {"rect": [0, 0, w, h]}}


# ---------------------------------------------------------------------------------------------
# Laying a picture out.

class Thing:
    """One object of a picture: its kind and colour family, centre (picture units, y up, from
    the picture's centre), size, turn, and the height of its foot (for the drawing order)."""

    def __init__(self, role, kind, family, x, y, size, turn, foot):
        self.role, self.kind, self.family = role, kind, family
        self.x, self.y, self.size, self.turn, self.foot = x, y, size, turn, foot
        self.zoom_value = None

    @property
    def sprite(self):
        return kit.sprite_name(self.kind, self.family)


def lying(rng, zone, most):
    """How far an object is turned: things on shelves stand upright, and of those strewn on a
    floor the ones that lie about (tools, feathers, look-alikes) are turned now and then. Few are:
    a turned sprite costs the software renderer several times an upright one."""
    if zone != "area" or most < 15 or rng.random() < 1 - TURNED:
        return 0
    return round(rng.uniform(10, most)) * rng.choice((-1, 1))


def spots(rng, zones, w, h, count):
    """`count` feet (x, y in picture units, y up) spread over the zones in proportion to their
    room, shelves counting a band as high as an object."""
    weights = []
    for z in zones:
        if z[0] == "shelf":
            weights.append((z[3] - z[2]) * w * 300)
        else:
            weights.append((z[3] - z[1]) * w * (z[4] - z[2]) * h)
    out = []
    for _ in range(count):
        z = rng.choices(zones, weights)[0]
        if z[0] == "shelf":
            fx, fy = rng.uniform(z[2], z[3]), z[1]
        else:
            fx, fy = rng.uniform(z[1], z[3]), rng.uniform(z[2], z[4])
        out.append(((fx - 0.5) * w, (0.5 - fy) * h, z[0]))
    return out


def pick_family(rng, kind, liked, avoid=()):
    options = [f for f in kit.families(kind) if (kind, f) not in avoid]
    if not options:
        return None
    favoured = [f for f in options if f in liked]
    return rng.choice(favoured or options)


def colour_of(thing):
    return kit.FAMILIES[thing.family][0]


def rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def distance(a, b):
    return math.dist(rgb(a), rgb(b))


def layout(n, rng, w, h, zoom_max):
    title, theme_name, features, favoured = PLAN[n]
    theme = kit.THEMES[theme_name]
    # The size objects are drawn at; the first level's are larger, for a gentle start.
    unit = rng.uniform(95, 120) * (1.6 if n in TUTORIAL_LEVELS else 1)
    things = []
    for i, (kind, size, fx, fy) in enumerate(features):
        s = size * unit
        family = rng.choice(kit.families(kind))
        foot = (0.5 - fy) * h
        things.append(Thing("Feature", kind, family, (fx - 0.5) * w, foot + s / 2, s, 0, foot))

    # The level's items: kinds of the room first; their colours are chosen where they are hidden.
    # Kinds of the room first, and among them those with colours that can blend into it.
    count = 6 if n in TUTORIAL_LEVELS else rng.randint(6, 10)
    room = [theme["behind"]["area"], theme["behind"]["shelf"]]

    def fit(kind):
        best = min(min(kit.standing_out(kit.looks_of(kind, f), c) for c in room) for f in kit.families(kind))
        return best + rng.uniform(0, 20) - (8 if kind in theme["items"] else 0)
    ranked = sorted(kit.ITEMS, key=fit)
    kinds = ranked[:count]
    rng.shuffle(kinds)

    # Clutter: the room's props, the kinds its title names more often, and items of the room.
    mix = [k for k in theme["props"]] + [k for k in theme["items"] if k in kit.ITEMS]
    weights = [3 if k in favoured else 1 for k in mix]
    for k in favoured:
        if k not in mix:
            mix.append(k)
            weights.append(3)
    for zone in theme["zones"] + theme.get("skies", []):
        # Shelves are lined with objects, a little overlapped; floors are strewn; what flies or
        # floats is scattered thinly, of its own kinds.
        choice, choice_weights = mix, weights
        if zone[0] == "shelf":
            count_clutter = int((zone[3] - zone[2]) * w / (unit * 0.62))
        else:
            density = zone[6] if zone[0] == "sky" else 0.75
            count_clutter = int((zone[3] - zone[1]) * w * (zone[4] - zone[2]) * h / (unit * unit) * density)
        if zone[0] == "sky":
            choice, choice_weights = zone[5], [1] * len(zone[5])
        feet = spots(rng, [zone], w, h, count_clutter)
        if zone[0] == "shelf":
            # Lined up along the shelf, a little out of step, rather than in heaps and gaps.
            step = (zone[3] - zone[2]) * w / max(1, count_clutter)
            start = (zone[2] - 0.5) * w
            feet = [(start + (i + rng.uniform(0.1, 0.9)) * step, f, z) for i, (_, f, z) in enumerate(feet)]
        for x, foot, _ in feet:
            if flat_under(things, x, foot):
                continue
            kind = rng.choices(choice, choice_weights)[0]
            family = pick_family(rng, kind, theme["families"])
            typical = kit.PROPS[kind][2] if kind in kit.PROPS else 1.0
            turn_max = kit.PROPS[kind][3] if kind in kit.PROPS else 25
            s = unit * typical * rng.uniform(0.75, 1.2)
            turn = lying(rng, zone[0], turn_max)
            jitter = rng.uniform(-0.08, 0.04) * s
            things.append(Thing("Object", kind, family, x, foot + s / 2 + jitter, s, turn, foot + jitter))

    items = []
    taken = set()
    spare = [k for k in ranked if k not in kinds]
    for i, kind in enumerate(kinds):
        # The tutorial's first finds are made before zooming is allowed: a few of its items can be
        # tapped at the first zoom.
        easy = n in TUTORIAL_LEVELS and i < EASY_ITEMS
        item, score = place_item(rng, theme, things, items, kind, w, h, zoom_max, easy)
        # A kind that finds no colours to hide in here gives way to one that does.
        while (item is None or score > STANDS_OUT) and spare:
            other, other_score = place_item(rng, theme, things, items, spare.pop(0), w, h, zoom_max, easy)
            if other is not None and (item is None or other_score < score):
                item, score = other, other_score
        if item is None:
            # The picture has no room left for one more: the level makes do with fewer items.
            continue
        kind = item.kind
        items.append(item)
        taken.add((item.kind, item.family))
        others = [f for f in kit.families(kind) if f != item.family]
        # No object is the item itself again: clutter of its kind and colour takes another colour.
        for t in things:
            if t.role == "Object" and (t.kind, t.family) in taken:
                t.family = rng.choice([f for f in kit.families(t.kind) if (t.kind, f) not in taken])
        # Some of what stands close by takes on the item's colours.
        near = sorted((t for t in things if t.role == "Object" and t.kind != kind
                       and math.hypot(t.x - item.x, t.y - item.y) <= 2.5 * item.size),
                      key=lambda t: math.hypot(t.x - item.x, t.y - item.y))
        for t in near[:3]:
            free = [f for f in kit.families(t.kind) if (t.kind, f) not in taken]
            t.family = min(free, key=lambda f: kit.colour_difference(kit.looks_of(t.kind, f), kit.looks_of(kind, item.family)))
        # About half the items stand a little behind an object, which hides a side of them.
        if rng.random() < TUCKED:
            cover = [t for t in near if t.kind != kind and 0.8 * item.size <= t.size <= 1.6 * item.size]
            if cover:
                t = cover[0]
                side = rng.choice((-1, 1))
                t.x = item.x + side * (0.5 * item.size + 0.5 * t.size - 0.4 * item.size)
                t.foot = item.foot - 0.04 * item.size
                t.y = t.foot + t.size / 2
        # Look-alikes: the same kind in other colours, other sizes and turned, standing where
        # objects stand: some near the item and a few elsewhere.
        wanted_near, wanted_far = rng.randint(2, 3), rng.randint(1, 2)
        for x, foot, zone in spots(rng, theme["zones"], w, h, 3000):
            if not others or (wanted_near <= 0 and wanted_far <= 0):
                break
            d = math.hypot(x - item.x, foot - (item.y - item.size / 2))
            if 2.5 * item.size <= d <= 8 * item.size and wanted_near > 0:
                wanted_near -= 1
            elif d >= 600 and wanted_far > 0:
                wanted_far -= 1
            else:
                continue
            if flat_under(things, x, foot):
                continue
            s = item.size * rng.uniform(0.85, 1.5)
            turn = lying(rng, zone, 70)
            things.append(Thing("Object", kind, rng.choice(others), x, foot + s / 2, s, turn, foot))
    return things, items


# Large pieces that lie flat: nothing stands on them.
FLAT = {"pond"}


def flat_under(things, x, foot):
    # The large pieces come first in the list.
    for t in things:
        if t.role != "Feature":
            return False
        if t.kind in FLAT and abs(x - t.x) < t.size * 0.48 and abs(foot - t.y) < t.size * 0.3:
            return True
    return False


class Grid:
    """The objects of a picture by square cells NEARBY wide, to find those near a place fast."""

    def __init__(self, things):
        self.cells = {}
        # The large pieces, behind all the objects.
        self.features = [t for t in things if t.role == "Feature"]
        for t in things:
            if t.role == "Object":
                self.cells.setdefault((int(t.x // NEARBY), int(t.y // NEARBY)), []).append(t)

    def near(self, x, y):
        """The objects of the nine cells around a place: all within NEARBY of it, and more."""
        cx, cy = int(x // NEARBY), int(y // NEARBY)
        return [t for dx in (-1, 0, 1) for dy in (-1, 0, 1) for t in self.cells.get((cx + dx, cy + dy), ())]


def nearby_sizes(grid, x, y):
    return sorted(t.size for t in grid.near(x, y) if math.hypot(t.x - x, t.y - y) <= NEARBY)


def square_overlap(ax, ay, asize, bx, by, bsize):
    dx = max(0.0, min(ax + asize / 2, bx + bsize / 2) - max(ax - asize / 2, bx - bsize / 2))
    dy = max(0.0, min(ay + asize / 2, by + bsize / 2) - max(ay - asize / 2, by - bsize / 2))
    return dx * dy


def colour_around(theme, grid, zone, x, y, s):
    """About the colour of the ring an item's size wide around a place: the objects there, and
    the large pieces and the background between them."""
    ring = 9 * s * s - s * s
    weights, colours = [], []
    for t in grid.features:
        a = (square_overlap(x, y, 3 * s, t.x, t.y, t.size) - square_overlap(x, y, s, t.x, t.y, t.size)) * 0.6
        if a > 0:
            weights.append(a)
            colours.append(kit.looks_of(t.kind, t.family))
    for t in grid.near(x, y):
        if abs(t.x - x) > 2 * s + t.size or abs(t.y - y) > 2 * s + t.size:
            continue
        a = (square_overlap(x, y, 3 * s, t.x, t.y, t.size) - square_overlap(x, y, s, t.x, t.y, t.size)) * 0.5
        if a > 0:
            weights.append(a)
            colours.append(kit.looks_of(t.kind, t.family))
    rest = max(0.0, ring - sum(weights))
    weights.append(rest)
    colours.append(theme["behind"][zone])
    total = sum(weights)
    mean = [sum(w_ * int(c[i:i + 2], 16) for w_, c in zip(weights, colours)) / total for i in (1, 3, 5)]
    return "#" + "".join(f"{round(v):02x}" for v in mean)


def place_item(rng, theme, things, items, kind, w, h, zoom_max, easy=False):
    """The best of some reachable places for an item, and its colours there: among objects no
    smaller than it, in the colours closest to what is around it. An easy item is tappable
    without zooming."""
    best = None
    smallest = SHOWN_SIZE if easy else max(SHOWN_SIZE, FINGERTIP * 1.1) / zoom_max
    largest = 190 if easy else 115
    valid = 0
    grid = Grid(things)
    for attempt in range(3000):
        (x, foot, zone), = spots(rng, theme["zones"], w, h, 1)
        if flat_under(things, x, foot):
            continue
        around = nearby_sizes(grid, x, foot)
        if len(around) < 8:
            continue
        median = around[len(around) // 2]
        # Whole units, as the template stores it, so its zoom follows the size it is drawn at.
        s = round(min(median * rng.uniform(0.72, 0.95), largest))
        if s < smallest:
            continue
        turn = lying(rng, zone, 20)
        y = foot + s / 2 + rng.uniform(-0.1, 0.05) * s
        zoom = min(max(SHOWN_SIZE / s, 1.0), float(zoom_max))
        zoom_value = round(zoom * 3, 2)
        if zoom_value / 3 * s < FINGERTIP:
            continue
        if any(math.hypot(i.x - x, i.y - y) < (2.5 if easy else 4) * max(i.size, s) for i in items):
            continue
        if not reachable(w, h, x, y, turned_size(s, turn), zoom_value):
            continue
        # The tutorial's first items are on the first screen of every shape of screen.
        if easy and not in_opening_view(x, y, turned_size(s, turn), w, h):
            continue
        valid += 1
        local = colour_around(theme, grid, zone, x, y, s)
        family = min(kit.families(kind), key=lambda f: kit.standing_out(kit.looks_of(kind, f), local))
        score = kit.standing_out(kit.looks_of(kind, family), local)
        if best is None or score < best[0]:
            best = (score, Thing("Item", kind, family, x, y, s, turn, y - s / 2), zoom_value)
        if valid >= 150:
            break
    if best is None:
        return None, None
    score, item, zoom_value = best
    item.zoom_value = zoom_value
    return item, score


def overlap(a, b):
    """The area two things' squares share."""
    dx = max(0.0, min(a.x + a.size / 2, b.x + b.size / 2) - max(a.x - a.size / 2, b.x - b.size / 2))
    dy = max(0.0, min(a.y + a.size / 2, b.y + b.size / 2) - max(a.y - a.size / 2, b.y - b.size / 2))
    return dx * dy


def drawing_order(things, items, teaching):
    """Back to front: the large pieces first, then everything by the height of its foot, the
    higher (further) first. Objects in front of an item that would hide too much of it are left
    out."""
    features = [t for t in things if t.role == "Feature"]
    rest = sorted([t for t in things if t.role != "Feature"] + items, key=lambda t: -t.foot)
    if teaching:
        # The tutorial teaches the items in the picture's order: one found without zooming
        # first, then those that need the zoom it allows, then the other easy ones.
        places = [i for i, t in enumerate(rest) if t.role == "Item"]
        shown = [rest[i] for i in places]
        easy = [t for t in shown if t.zoom_value <= 3]
        taught = easy[:1] + [t for t in shown if t.zoom_value > 3] + easy[1:]
        for i, t in zip(places, taught):
            rest[i] = t
    out = []
    dropped = set()
    for idx, t in enumerate(rest):
        if t.role != "Item":
            continue
        area = t.size * t.size
        front = [(overlap(t, o), id(o)) for o in rest[idx + 1:] if o.role == "Object" and overlap(t, o) > 0]
        cover = sum(a for a, _ in front) * FILLED
        for a, oid in sorted(front, reverse=True):
            if cover <= MAX_COVER * area:
                break
            dropped.add(oid)
            cover -= a * FILLED
    out = features + [t for t in rest if id(t) not in dropped]
    return out


def settle_sizes(ordered, w, h, zoom_max):
    """Items against the objects that stayed around them: one that came to be larger than their
    median (look-alikes of later items, objects left out in front of it) is drawn smaller,
    where it stays reachable and tappable."""
    kept = [t for t in ordered if t.role == "Object"]
    grid = Grid(kept)
    for item in (t for t in ordered if t.role == "Item"):
        around = nearby_sizes(grid, item.x, item.y)
        if not around:
            continue
        median = round(around[len(around) // 2])
        if item.size <= median:
            continue
        s = math.floor(median * 0.95)
        zoom_value = round(min(max(SHOWN_SIZE / s, 1.0), float(zoom_max)) * 3, 2)
        if zoom_value / 3 * s >= FINGERTIP and reachable(w, h, item.x, item.y, turned_size(s, item.turn), zoom_value):
            item.y -= (item.size - s) / 2
            item.size, item.zoom_value = s, zoom_value


def level(n):
    rng = random.Random(n)
    zoom_max = rng.randint(3, 5)
    while True:
        w, h = rng.randrange(2800, 3601, 100), rng.randrange(2800, 3601, 100)
        if 0.85 <= w / h <= 1.2:
            break
    title, theme_name, _, _ = PLAN[n]
    things, items = layout(n, rng, w, h, zoom_max)
    ordered = drawing_order(things, items, n in TUTORIAL_LEVELS)
    settle_sizes(ordered, w, h, zoom_max)
    children = []
    counters = {"Feature": 0, "Object": 0, "Item": 0}
    item_ids = []
    for t in ordered:
        counters[t.role] += 1
        rect = {"anchoredPosition": [round(t.x), round(t.y)], "sizeDelta": [round(t.size), round(t.size)]}
        if t.turn:
            rect["localRotation"] = t.turn
        if t.role != "Item":
            children.append({"name": f"{t.role} {counters[t.role]}", "rect": rect,
                             "components": [{"type": "Image", "fields": {"sprite": {"asset": t.sprite}, "raycastTarget": False}}]})
            continue
        item_id = f"item{counters['Item']}"
        item_ids.append(item_id)
        children.append({
            "id": item_id, "name": f"Item {counters['Item']}", "rect": rect,
            "components": [
                {"type": "VectorImage", "fields": {"sprite": {"asset": t.sprite}}},
                {"type": "Button", "fields": {"onClick": [{"target": {"ref": item_id, "component": "ItemFind"},
                                                          "method": "OnClickItem"}]}},
                {"type": "ItemFind", "fields": {"icon": {"ref": item_id, "component": "VectorImage"},
                                                "zoomValueAllowSeeItem": t.zoom_value}}]})
    picture = {
        "id": "content", "name": "Picture",
        "rect": {"sizeDelta": [w, h]},
        "components": [{"type": "Image", "fields": {"sprite": {"asset": "level/" + theme_name}}}],
        "children": children}
    view = {
        "id": "view", "name": "View",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [picture]}
    components = [{"type": "LevelManager", "fields": {
            "zoomMaxValue": zoom_max, "isLevelBonus": n > 1000,
            "content": {"ref": "content"}, "viewTranform": {"ref": "view"},
            "itemSlotParent": {"ref": "slotContent"}, "itemSlots": {"ref": "slots"},
            "slot": {"ref": "slot", "component": "ItemFindSlot"},
            "levelTile": {"ref": "title", "component": "Text"},
            "itemFillAmountText": {"ref": "progressText", "component": "Text"},
            "itemFillImage": {"ref": "progressBar", "component": "Image"}}}]
    if n in TUTORIAL_LEVELS:
        # The tutorial teaches every item, in the order of the picture, from one in view.
        taught = tutorial_order(n, [t for t in ordered if t.role == "Item"], w, h)
        components.append({"type": "TutorialController", "fields": {
            "levelManager": {"ref": "level", "component": "LevelManager"},
            "itemFinds": [{"ref": item_ids[i], "component": "ItemFind"} for i in range(len(taught))]}})
    root = {
        "id": "level", "name": f"Level {n}",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": components,
        "children": [view, slot_bar(), slot_template(), progress()]}
    sprites = {t.sprite: "Feature" if t.role == "Feature" else "Object" for t in ordered}
    return {"objects": [root]}, sprites


# The game's screen in the window's shapes: at least 1080 x 1920, wider in landscape and on
# tablets, taller on tall phones.
OPENING_SCREENS = [(1080, 1920), (1080, 2400), (3413, 1920), (2560, 1920)]


def in_opening_view(x, y, size, w, h):
    """True when an item at (x, y) of a w x h picture lies whole in the free part of every
    screen shape at the level's opening view (the picture centred, at scale 1 or as much larger
    as it takes to cover the screen), clear of the bars and the buttons."""
    for sw, sh in OPENING_SCREENS:
        scale = max(1.0, sw / w, sh / h)
        half = scale * size / 2
        cx, cy = sw / 2 + scale * x, sh / 2 + scale * y
        if not (EDGE + half <= cx <= sw - EDGE - half
                and SLOT_BAR_HEIGHT + GAP + half <= cy <= sh - HEADER_HEIGHT - GAP - half):
            return False
        if any(cx + half > x0 - GAP and cx - half < x1 + GAP and cy + half > y0 - GAP and cy - half < y1 + GAP
               for x0, y0, x1, y1 in overlays(sw, sh)):
            return False
    return True


def tutorial_order(n, items, w, h):
    """The items in picture order: the zoom stays locked until the first find, so the first
    hint must point at an item the player can see and tap."""
    first = items[0]
    if not in_opening_view(first.x, first.y, turned_size(first.size, first.turn), w, h):
        raise RuntimeError(f"level {n} teaches its items but the first lies outside its opening view")
    return items


def slot_bar():
    """The bar of slots along the bottom: a horizontal scroll view whose content lays the slots
    out in one row, in the order the level makes them."""
    content = {
        "id": "slotContent", "name": "Content",
        "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [0, 180]},
        "components": [{"type": "GridLayoutGroup", "fields": {
            "cellSize": [180, 180], "spacing": [10, 0], "constraint": "FixedRowCount", "constraintCount": 1}}]}
    viewport = {
        "id": "slotViewport", "name": "Viewport",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "RectMask2D"}],
        "children": [content]}
    scroll = {
        "id": "slotScroll", "name": "Scroll View",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "ScrollRect", "fields": {
            "content": {"ref": "slotContent"}, "viewport": {"ref": "slotViewport"}, "vertical": False}}],
        "children": [viewport]}
    # The bar lies over the picture inside the zoom view; a tap on it is no wrong tap.
    return {
        "id": "slots", "name": "Item Slots", "tag": "BlockRaycast",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 220]},
        "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/slot_bar"}}}],
        "children": [scroll]}


def slot_template():
    """The slot the level copies into the bar once per item; it waits here inactive."""
    return {
        "id": "slot", "name": "Slot Template", "active": False, "tag": "BlockRaycast",
        "rect": {"sizeDelta": [180, 180]},
        "components": [{"type": "ItemFindSlot", "fields": {
            "icon": {"ref": "slotIcon", "component": "VectorImage"},
            "border": {"ref": "slotBorder", "component": "Image"},
            "bordertTick": {"ref": "slotTick", "component": "Image"}}}],
        "children": [
            {"id": "slotBorder", "tag": "BlockRaycast", "name": "Border", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/slot_border"}, "raycastTarget": False}}]},
            {"id": "slotIcon", "tag": "BlockRaycast", "name": "Icon", "rect": {"sizeDelta": [140, 140]},
             "components": [{"type": "VectorImage", "fields": {"raycastTarget": False}}]},
            {"id": "slotTick", "tag": "BlockRaycast", "name": "Tick", "active": False,
             "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/slot_tick"}, "raycastTarget": False}}]}]}


def label(size, smallest):
    """A white label centred in its box, shrunk to fit (a long title in a narrow language)."""
    return {"type": "Text", "fields": {"fontSize": size, "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
                                       "resizeTextForBestFit": True, "resizeTextMinSize": smallest,
                                       "resizeTextMaxSize": size, "raycastTarget": False}}


def progress():
    """The title and the found count with its bar, across the top of the screen on a dark band
    that keeps them readable over any picture; the band's corners are left to the HUD's
    level-list and settings buttons. Places are from the band's middle."""
    return {
        "id": "header", "name": "Header",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, HEADER_HEIGHT]},
        "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/plain"}, "color": [0.12, 0.08, 0.05, 0.7],
                                                      "raycastTarget": False}}],
        "children": [
            {"id": "title", "name": "Title", "rect": {"anchoredPosition": [0, 32], "sizeDelta": [760, 72]},
             "components": [label(48, 26)]},
            {"id": "progressTrack", "name": "Progress Track", "rect": {"anchoredPosition": [-50, -38], "sizeDelta": [520, 30]},
             "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/plain"}, "color": [0, 0, 0, 0.45],
                                                           "raycastTarget": False}}]},
            {"id": "progressBar", "name": "Progress Bar", "rect": {"anchoredPosition": [-50, -38], "sizeDelta": [520, 30]},
             "components": [{"type": "Image", "fields": {"sprite": {"asset": "ui/progress_fill"}, "type": "Filled",
                                                           "fillMethod": "Horizontal", "fillAmount": 0,
                                                           "raycastTarget": False}}]},
            {"id": "progressText", "name": "Progress Text", "rect": {"anchoredPosition": [300, -38], "sizeDelta": [150, 56]},
             "components": [label(40, 24)]}]}


def thumb_name(n):
    return f"thumb/level{n}"


def manifest(used):
    """The sprites of the pictures, items and thumbnails, after the manifest's other assets (audio
    clips, mixers, the UI art), which stay as they are."""
    wanted = {}
    for theme in kit.THEMES:
        wanted["level/" + theme] = sprite(BACKGROUND, BACKGROUND)
    # Every variant of every item kind, so the slot bar can show any of them.
    for kind, (_, families) in kit.ITEMS.items():
        for f in families:
            wanted[kit.sprite_name(kind, f)] = sprite(OBJECT, OBJECT)
    for name, role in sorted(used.items()):
        if name not in wanted:
            side = 512 if role == "Feature" else OBJECT
            wanted[name] = sprite(side, side)
    for n in LEVELS:
        wanted[thumb_name(n)] = sprite(*THUMB)
    for name in UI:
        wanted.setdefault(name, sprite(256, 256))
    old = json.loads(MANIFEST.read_text(encoding="utf-8"))["assets"] if MANIFEST.exists() else {}
    picture_art = ("level/", "item/", "prop/", "thumb/", "deco/")
    assets = {k: v for k, v in old.items() if not k.startswith(picture_art)}
    assets.update(wanted)
    return {"assets": assets}


def database():
    """The catalogue, in the order of the built-in play order: every level in the first list,
    the bonus levels again in the second."""
    order = [n for n in LEVELS if n < 1000]
    play = []
    for n in order:
        play.append(n)
        if n % 5 == 0 and 1000 + n // 5 in PLAN:
            play.append(1000 + n // 5)

    def record(n):
        return (f'{{"level": {n}, "id": {n}, "bonusLevel": {"true" if n > 1000 else "false"}, '
                f'"levelIcon": {{"asset": "{thumb_name(n)}"}}, "levelTitle": {json.dumps(PLAN[n][0], ensure_ascii=False)}, "url": ""}}')

    lines = ['{"type": "LevelDatabase", "fields": {', '  "levelDataObjects": [']
    lines.append(",\n".join("    " + record(n) for n in play))
    lines += ["  ],", '  "levelBonusDatas": [']
    lines.append(",\n".join("    " + record(n) for n in LEVELS if n > 1000))
    lines += ["  ]", "}}"]
    return "\n".join(lines) + "\n"


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, separators=(",", ":"), ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    titles = [PLAN[n][0] for n in LEVELS]
    if len(set(titles)) != len(titles):
        raise SystemExit("two levels share a title")
    used = {}
    for n in LEVELS:
        doc, sprites = level(n)
        write(OUT / f"Level {n}.json", doc)
        used.update(sprites)
    write(MANIFEST, manifest(used))
    DATABASE.write_text(database(), encoding="utf-8")
    print(f"{len(LEVELS)} levels written to {OUT}, the catalogue to {DATABASE}, sprites to {MANIFEST}")


if __name__ == "__main__":
    main()
