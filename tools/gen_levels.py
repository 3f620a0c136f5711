#!/usr/bin/env python3
"""Writes the level templates of the default play order (ids 1 to 37 and 1001 to 1005; the
level number equals the id) to content/addressables/"Level <n>.json", and the sprites they
name to content/assets/manifest.json. Output is deterministic: each level seeds its own
generator with its number. Run from the repository root: python3 tools/gen_levels.py"""
import json
import random
from pathlib import Path

# 36 and 37 are played only where the server's play order names them.
LEVELS = list(range(1, 38)) + list(range(1001, 1006))
OUT = Path("content/addressables")
MANIFEST = Path("content/assets/manifest.json")
# The first play position opens with the zoom view locked until its tutorial allows zooming.
TUTORIAL_LEVELS = {1}

PICTURES = ["level/garden", "level/kitchen", "level/attic", "level/harbour", "level/library"]
ITEMS = ["item/key", "item/cup", "item/clock", "item/book", "item/shell", "item/feather"]
DECORATIONS = ["deco/cloud", "deco/plant"]
UI = ["ui/slot_bar", "ui/slot_border", "ui/slot_tick", "ui/progress_fill"]

# An item is tappable once the picture's scale reaches zoomValueAllowSeeItem / 3; each item
# asks for the zoom that shows it about this many pixels wide.
SHOWN_SIZE = 150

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


def reachable(w, h, x, y, size, zoom_value):
    scale = zoom_value / 3
    return all(reachable_on(sw, sh, w, h, x, y, size, scale) for sw, sh in SCREENS)


def sprite(name, w, h):
    return {"type": "engine.Sprite", "fields": {"rect": [0, 0, w, h]}}


def manifest():
    # The manifest also holds hand-written assets (audio clips, mixers); keep those.
    assets = json.loads(MANIFEST.read_text(encoding="utf-8"))["assets"] if MANIFEST.exists() else {}
    for name in PICTURES:
        assets[name] = sprite(name, 4096, 4096)
    for name in ITEMS:
        assets[name] = sprite(name, 256, 256)
    for name in DECORATIONS:
        assets[name] = sprite(name, 512, 512)
    for name in UI:
        assets[name] = sprite(name, 256, 256)
    return {"assets": assets}


def overlaps(a, b, gap=40):
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return abs(ax - bx) * 2 < aw + bw + gap and abs(ay - by) * 2 < ah + bh + gap


def place(rng, w, h, size, taken, fits=lambda x, y: True):
    """A centre for a size x size square inside the picture, clear of everything taken and
    accepted by `fits`."""
    for _ in range(500):
        x = rng.randint(int(-w / 2 + size), int(w / 2 - size))
        y = rng.randint(int(-h / 2 + size), int(h / 2 - size))
        box = (x, y, size, size)
        if not any(overlaps(box, t) for t in taken) and fits(x, y):
            taken.append(box)
            return x, y
    raise RuntimeError("no free place left on the picture")


def level(n):
    rng = random.Random(n)
    zoom_max = rng.randint(3, 5)
    w, h = rng.randrange(2400, 4001, 100), rng.randrange(2400, 4001, 100)
    taken = []
    decorations = []
    for i in range(rng.randint(2, 4)):
        size = rng.randrange(300, 701, 50)
        x, y = place(rng, w, h, size, taken)
        decorations.append({
            "name": f"Decoration {i + 1}", "tag": "BlockRaycast",
            "rect": {"anchoredPosition": [x, y], "sizeDelta": [size, size]},
            "components": [{"type": "Image", "fields": {"sprite": {"asset": rng.choice(DECORATIONS)}}}]})
    items = []
    for i in range(rng.randint(5, 10)):
        size = rng.randrange(30, 241, 10)
        # The tutorial's first item is taught before zooming is allowed: it lies in the opening
        # view, large enough to be tapped there.
        first_taught = n in TUTORIAL_LEVELS and i == 0
        if first_taught:
            size = max(size, SHOWN_SIZE)
        need = min(max(SHOWN_SIZE / size, 1.0), float(zoom_max))
        zoom_value = round(need * 3, 2)
        # Every item can be shown whole and tapped at the zoom that makes it tappable.
        x, y = place(rng, w, h, size, taken, lambda px, py: reachable(w, h, px, py, size, zoom_value))
        if first_taught and not in_opening_view(x, y, size, w, h):
            # Moved into view by a generator of its own, so the rest of the level stays as drawn.
            taken.pop()
            x, y = place(random.Random(f"opening view {n}"), w, h, size, taken,
                         lambda px, py: reachable(w, h, px, py, size, zoom_value) and in_opening_view(px, py, size, w, h))
        item_id = f"item{i + 1}"
        items.append({
            "id": item_id, "name": f"Item {i + 1}",
            "rect": {"anchoredPosition": [x, y], "sizeDelta": [size, size]},
            "components": [
                {"type": "VectorImage", "fields": {"sprite": {"asset": rng.choice(ITEMS)}}},
                {"type": "Button", "fields": {"onClick": [{"target": {"ref": item_id, "component": "ItemFind"},
                                                          "method": "OnClickItem"}]}},
                {"type": "ItemFind", "fields": {"icon": {"ref": item_id, "component": "VectorImage"},
                                                "zoomValueAllowSeeItem": zoom_value}}]})
    # Decorations come first, so an item is never drawn beneath one.
    picture = {
        "id": "content", "name": "Picture",
        "rect": {"sizeDelta": [w, h]},
        "components": [{"type": "Image", "fields": {"sprite": {"asset": rng.choice(PICTURES)}}}],
        "children": decorations + items}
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
        components.append({"type": "TutorialController", "fields": {
            "levelManager": {"ref": "level", "component": "LevelManager"},
            "itemFinds": [{"ref": item["id"], "component": "ItemFind"} for item in tutorial_order(n, items, w, h)]}})
    root = {
        "id": "level", "name": f"Level {n}",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": components,
        "children": [view, slot_bar(), slot_template(), progress()]}
    return {"objects": [root]}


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
    first = items[0]["rect"]
    if not in_opening_view(*first["anchoredPosition"], first["sizeDelta"][0], w, h):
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


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, separators=(",", ":"), ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    for n in LEVELS:
        write(OUT / f"Level {n}.json", level(n))
    write(MANIFEST, manifest())
    print(f"{len(LEVELS)} levels written to {OUT}, sprites to {MANIFEST}")


if __name__ == "__main__":
    main()
