"""The drawings and the vocabulary the level pictures are made of, shared by tools/gen_art.py
(which writes them as SVG) and tools/gen_levels.py (which lays them out in the levels).

Every object is drawn in a 256 x 256 box, y down, standing on the box's bottom edge where it
stands at all, with a dark outline so it reads small. An object comes in colour variants: the
same drawing in another family of colours. Any variant of an item kind can be the item a level
asks for; its other variants are the look-alikes hidden around it."""
import functools
import math

INK = "#2b1d12"


def mix(a, b, t):
    """Colour a moved a share t of the way to colour b (both "#rrggbb")."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


def dark(c, t=0.35):
    return mix(c, "#000000", t)


def light(c, t=0.4):
    return mix(c, "#ffffff", t)


def line(w=7):
    return f'stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


L = line()
L5 = line(5)
L4 = line(4)


class Colours:
    """The colours one variant is drawn in: a main colour and a second one."""

    def __init__(self, main, second):
        self.m, self.s = main, second
        self.d, self.l = dark(main), light(main)
        self.sd, self.sl = dark(second), light(second)


# Colour families: a main colour and the second colour drawn with it.
FAMILIES = {
    "gold": ("#e0b040", "#fff0b0"),
    "silver": ("#c4ccd4", "#7d8a96"),
    "copper": ("#c47a48", "#f0c090"),
    "iron": ("#5c6068", "#a8adb4"),
    "red": ("#d04a3a", "#f6d08a"),
    "green": ("#6aa84f", "#e8e0a0"),
    "blue": ("#5b8fd0", "#f2ead8"),
    "teal": ("#3f9e98", "#f3d9a4"),
    "cream": ("#efe0bc", "#b9804a"),
    "brown": ("#8b5a2b", "#e3c08a"),
    "purple": ("#9466b2", "#f0d070"),
    "pink": ("#e897ae", "#fff2c8"),
    "orange": ("#e8903a", "#7a4a1a"),
    "yellow": ("#f0d040", "#c46a28"),
    "white": ("#f6f2ea", "#5b8fd0"),
    "black": ("#3a3436", "#d8b060"),
}


def colours(family):
    return Colours(*FAMILIES[family])


@functools.lru_cache(maxsize=None)
def looks(family):
    """About the colour a drawing in a family shows from afar: its main colour, some of its second
    one and of the outline."""
    main, second = FAMILIES[family]
    return mix(mix(main, second, 0.25), INK, 0.12)


# Colours some drawings show whatever their family, and their share of the drawing.
FIXED_COLOURS = {
    "glasses": ("#dff0f8", 0.5), "magnifier": ("#d6eef6", 0.45), "scissors": ("#d0d6dc", 0.35),
    "lantern": ("#ffe27a", 0.4), "book": ("#fbf3dc", 0.15), "candle": ("#ffcc33", 0.1),
    "mushroom": ("#f6ecd4", 0.3), "clock": ("#fbf3dc", 0.2), "hammer": ("#8c949c", 0.4),
    "envelope": ("#2b1d12", 0.08), "jar": ("#dcecf0", 0.3), "globe": ("#8b5a2b", 0.1),
    "frame": ("#a8d0e8", 0.35), "inkwell": ("#f6f2ea", 0.15), "fruitcrate": ("#b07a48", 0.45),
    "flowerbucket": ("#8c949c", 0.4), "basket": ("#d04a3a", 0.2), "flowerpot": ("#6aa84f", 0.25),
    "pocketwatch": ("#fbf3dc", 0.35), "screwdriver": ("#b8c0c8", 0.3), "trowel": ("#b8c0c8", 0.4),
    "cactus": ("#c47a48", 0.35), "fern": ("#c47a48", 0.3), "seedtray": ("#4e9a3a", 0.3),
    "sandbucket": ("#f3d9a4", 0.2), "spicejar": ("#e8f2f4", 0.3),
    # Drawings of thick lines show much of their outline.
    "anchor": (INK, 0.35), "key": (INK, 0.2), "spring": (INK, 0.35), "ring": (INK, 0.25), "wrench": (INK, 0.2),
}


@functools.lru_cache(maxsize=None)
def looks_of(kind, family):
    """About the colour a drawing of a kind in a family shows from afar."""
    base = looks(family)
    fixed = FIXED_COLOURS.get(kind)
    return mix(base, fixed[0], fixed[1]) if fixed else base


@functools.lru_cache(maxsize=None)
def lab(c):
    """CIE L*a*b* of an sRGB colour "#rrggbb"."""
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(c[i:i + 2], 16)) for i in (1, 3, 5))
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def colour_difference(a, b):
    return math.dist(lab(a), lab(b))


@functools.lru_cache(maxsize=None)
def luminance(c):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(c[i:i + 2], 16)) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The lightness contrast of two colours, as the accessibility guidelines measure it (1 to 21)."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def standing_out(a, b):
    """How much a colour stands out against another: their difference, and more so when one is
    much lighter than the other."""
    return colour_difference(a, b) + 25 * max(0.0, contrast(a, b) - 1.5)


# ---------------------------------------------------------------------------------------------
# Items: 30 kinds.

def key(c):
    return (f'<circle cx="76" cy="128" r="48" fill="{c.m}" {L}/><circle cx="76" cy="128" r="18" fill="{c.s}" {L}/>'
            f'<path d="M122 116 H238 V140 H222 V168 H204 V140 H186 V160 H170 V140 H122 Z" fill="{c.m}" {L}/>'
            f'<path d="M50 108 Q60 96 78 94" fill="none" stroke="{c.l}" stroke-width="8" stroke-linecap="round"/>')


def cup(c):
    return (f'<path d="M186 104 Q236 104 232 144 Q228 184 178 178" fill="none" {line(18)}/>'
            f'<path d="M186 104 Q236 104 232 144 Q228 184 178 178" fill="none" stroke="{c.m}" stroke-width="8"/>'
            f'<path d="M46 72 H196 L182 206 Q122 228 62 206 Z" fill="{c.m}" {L}/>'
            f'<path d="M58 104 H186 L183 130 H61 Z" fill="{c.s}"/>'
            f'<path d="M46 72 H196" {L}/><ellipse cx="122" cy="236" rx="98" ry="14" fill="{c.l}" {L5}/>')


def clock(c):
    ticks = "".join(f'<rect x="124" y="62" width="8" height="16" fill="{INK}" transform="rotate({a} 128 140)"/>'
                    for a in range(0, 360, 30))
    return (f'<path d="M70 220 L52 248 M186 220 L204 248" {line(12)}/>'
            f'<circle cx="72" cy="46" r="30" fill="{c.m}" {L}/><circle cx="184" cy="46" r="30" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="140" r="96" fill="{c.m}" {L}/><circle cx="128" cy="140" r="76" fill="{c.s}" {L5}/>'
            + ticks + f'<path d="M128 140 V88 M128 140 L166 160" {line(10)}/><circle cx="128" cy="140" r="9" fill="{INK}"/>')


def book(c):
    return (f'<path d="M52 30 H204 Q214 30 214 40 V230 H62 Q42 230 42 210 V40 Q42 30 52 30 Z" fill="{c.m}" {L}/>'
            f'<path d="M62 196 H214 V230 H62 Q46 230 46 213 Q46 196 62 196 Z" fill="#fbf3dc" {L}/>'
            f'<path d="M70 208 H206 M70 218 H206" stroke="#c9b48a" stroke-width="4"/>'
            f'<rect x="82" y="66" width="100" height="40" rx="6" fill="{c.s}" {L5}/>'
            f'<path d="M66 32 V194" stroke="{c.d}" stroke-width="10"/>')


def shell(c):
    ribs = "".join(f'<path d="M128 222 L{128 + 96 * dx:.0f} {70 - 44 * (1 - abs(dx)):.0f}" {L4}/>'
                   for dx in (-0.75, -0.38, 0, 0.38, 0.75))
    return (f'<path d="M128 224 L22 118 Q34 30 128 24 Q222 30 234 118 Z" fill="{c.m}" {L}/>' + ribs
            + f'<path d="M96 222 H160 L150 248 H106 Z" fill="{c.l}" {L5}/>'
            f'<path d="M56 80 Q90 46 128 42" fill="none" stroke="{c.l}" stroke-width="8" stroke-linecap="round"/>')


def feather(c):
    barbs = "".join(f'<path d="M{x} {y} l30 -4" stroke="{c.l}" stroke-width="5" stroke-linecap="round"/>'
                    for x, y in ((108, 150), (128, 122), (148, 98), (168, 74)))
    return (f'<path d="M214 24 Q244 118 152 190 Q100 228 58 224 Q66 150 128 88 Q170 46 214 24 Z" fill="{c.m}" {L}/>'
            f'<path d="M36 244 Q120 150 210 32" fill="none" {line(7)}/>' + barbs)


def umbrella(c):
    return (f'<path d="M128 120 V214 Q128 240 150 240 Q172 240 172 218" fill="none" {line(12)}/>'
            f'<path d="M128 120 V214 Q128 240 150 240 Q172 240 172 218" fill="none" stroke="{c.s}" stroke-width="5"/>'
            f'<path d="M18 124 Q24 30 128 24 Q232 30 238 124 Q212 106 184 124 Q156 106 128 124 Q100 106 72 124 Q44 106 18 124 Z" fill="{c.m}" {L}/>'
            f'<path d="M128 24 Q96 60 72 124 M128 24 Q160 60 184 124" fill="none" {L4}/>'
            f'<path d="M128 24 V10" {line(10)}/>')


def hat(c):
    return (f'<ellipse cx="128" cy="206" rx="116" ry="30" fill="{c.m}" {L}/>'
            f'<path d="M66 206 V56 Q66 40 82 40 H174 Q190 40 190 56 V206 Z" fill="{c.m}" {L}/>'
            f'<rect x="66" y="160" width="124" height="30" fill="{c.s}" {L5}/>'
            f'<path d="M82 60 V150" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def teapot(c):
    return (f'<path d="M186 120 Q236 110 230 150 Q224 190 186 186" fill="none" {line(16)}/>'
            f'<path d="M186 120 Q236 110 230 150 Q224 190 186 186" fill="none" stroke="{c.m}" stroke-width="6"/>'
            f'<path d="M72 150 Q40 130 16 86 Q44 96 58 112" fill="{c.m}" {L}/>'
            f'<path d="M48 150 Q48 84 128 84 Q208 84 208 150 Q208 222 128 222 Q48 222 48 150 Z" fill="{c.m}" {L}/>'
            f'<path d="M84 88 Q128 64 172 88 Z" fill="{c.s}" {L5}/><circle cx="128" cy="62" r="12" fill="{c.s}" {L5}/>'
            f'<path d="M60 160 Q128 186 196 160" fill="none" stroke="{c.s}" stroke-width="12"/>'
            f'<ellipse cx="128" cy="226" rx="62" ry="10" fill="{c.d}" {L4}/>')


def candle(c):
    return (f'<ellipse cx="128" cy="222" rx="92" ry="22" fill="{c.s}" {L}/>'
            f'<path d="M56 214 Q128 236 200 214 L200 226 Q128 250 56 226 Z" fill="{c.sd}" {L5}/>'
            f'<rect x="94" y="86" width="68" height="130" rx="8" fill="{c.m}" {L}/>'
            f'<path d="M104 96 Q112 120 104 150" stroke="{c.l}" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="M128 86 V66" {line(5)}/>'
            f'<path d="M128 16 Q150 44 140 62 Q128 74 116 62 Q106 44 128 16 Z" fill="#ffcc33" {L5}/>'
            f'<path d="M128 38 Q136 52 128 60 Q120 52 128 38 Z" fill="#fff4c0"/>')


def spoon(c):
    return (f'<g transform="rotate(-40 128 128)">'
            f'<rect x="116" y="108" width="24" height="140" rx="12" fill="{c.m}" {L}/>'
            f'<ellipse cx="128" cy="64" rx="44" ry="60" fill="{c.m}" {L}/>'
            f'<ellipse cx="120" cy="56" rx="18" ry="30" fill="{c.l}"/></g>')


def scissors(c):
    return (f'<path d="M118 130 L236 24 L244 38 L140 140 Z" fill="#d8dde2" {L5}/>'
            f'<path d="M138 130 L20 24 L12 38 L116 140 Z" fill="#c4ccd4" {L5}/>'
            f'<circle cx="84" cy="196" r="40" fill="{c.m}" {L}/><circle cx="84" cy="196" r="18" fill="#fbf3dc" {L5}/>'
            f'<circle cx="172" cy="196" r="40" fill="{c.m}" {L}/><circle cx="172" cy="196" r="18" fill="#fbf3dc" {L5}/>'
            f'<circle cx="128" cy="134" r="8" fill="{INK}"/>')


def glasses(c):
    return (f'<path d="M30 118 L6 84 M226 118 L250 84" {line(9)}/>'
            f'<circle cx="74" cy="140" r="52" fill="#dff0f8" {line(14)}/><circle cx="182" cy="140" r="52" fill="#dff0f8" {line(14)}/>'
            f'<circle cx="74" cy="140" r="52" fill="none" stroke="{c.m}" stroke-width="8"/>'
            f'<circle cx="182" cy="140" r="52" fill="none" stroke="{c.m}" stroke-width="8"/>'
            f'<path d="M122 132 Q128 118 134 132" fill="none" {line(10)}/>'
            f'<path d="M52 116 L70 104 M160 116 L178 104" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>')


def bell(c):
    return (f'<rect x="112" y="16" width="32" height="62" rx="12" fill="{c.s}" {L}/>'
            f'<path d="M62 196 Q62 86 128 78 Q194 86 194 196 L218 214 H38 Z" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="226" r="16" fill="{c.d}" {L5}/>'
            f'<path d="M86 188 Q86 120 118 100" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def anchor(c):
    return (f'<circle cx="128" cy="40" r="22" fill="none" {line(18)}/><circle cx="128" cy="40" r="22" fill="none" stroke="{c.m}" stroke-width="8"/>'
            f'<path d="M128 62 V226" {line(26)}/><path d="M128 62 V226" stroke="{c.m}" stroke-width="14"/>'
            f'<path d="M84 94 H172" {line(22)}/><path d="M84 94 H172" stroke="{c.m}" stroke-width="10"/>'
            f'<path d="M30 150 Q40 226 128 230 Q216 226 226 150" fill="none" {line(26)}/>'
            f'<path d="M30 150 Q40 226 128 230 Q216 226 226 150" fill="none" stroke="{c.m}" stroke-width="14"/>'
            f'<path d="M12 168 L30 132 L52 166 Z M244 168 L226 132 L204 166 Z" fill="{c.m}" {L5}/>')


def apple(c):
    return (f'<path d="M128 70 Q82 40 48 80 Q18 130 50 190 Q80 244 128 222 Q176 244 206 190 Q238 130 208 80 Q174 40 128 70 Z" fill="{c.m}" {L}/>'
            f'<path d="M128 72 Q124 40 136 22" fill="none" {line(9)}/>'
            f'<path d="M138 44 Q170 16 206 30 Q178 62 138 44 Z" fill="#6aa84f" {L5}/>'
            f'<path d="M66 112 Q72 86 96 80" fill="none" stroke="{c.l}" stroke-width="12" stroke-linecap="round"/>')


def mushroom(c):
    return (f'<path d="M96 132 Q88 200 82 238 H174 Q168 200 160 132 Z" fill="#f6ecd4" {L}/>'
            f'<path d="M14 140 Q18 36 128 30 Q238 36 242 140 Q128 164 14 140 Z" fill="{c.m}" {L}/>'
            f'<circle cx="80" cy="86" r="16" fill="{c.s}"/><circle cx="150" cy="64" r="13" fill="{c.s}"/>'
            f'<circle cx="190" cy="110" r="12" fill="{c.s}"/><circle cx="118" cy="118" r="10" fill="{c.s}"/>')


def fish(c):
    return (f'<path d="M188 128 L246 76 L238 128 L246 180 Z" fill="{c.d}" {L}/>'
            f'<path d="M12 128 Q60 54 140 62 Q200 72 204 128 Q200 184 140 194 Q60 202 12 128 Z" fill="{c.m}" {L}/>'
            f'<path d="M96 66 Q122 40 158 66" fill="{c.d}" {L5}/>'
            f'<path d="M86 78 Q104 128 86 178 M122 70 Q140 128 122 186" fill="none" stroke="{c.s}" stroke-width="10"/>'
            f'<circle cx="52" cy="116" r="11" fill="#ffffff" {L4}/><circle cx="54" cy="116" r="5" fill="{INK}"/>')


def boot(c):
    return (f'<path d="M70 20 H156 V150 Q236 158 240 206 V224 H40 V206 Q56 180 66 150 Z" fill="{c.m}" {L}/>'
            f'<path d="M36 220 H244 V242 H36 Z" fill="{c.s}" {L}/>'
            f'<path d="M70 20 H156 V48 H70 Z" fill="{c.d}" {L5}/>'
            f'<path d="M156 160 Q176 150 196 170" fill="none" {L4}/>')


def lantern(c):
    return (f'<path d="M98 44 Q98 10 128 10 Q158 10 158 44" fill="none" {line(9)}/>'
            f'<path d="M74 44 H182 L170 70 H86 Z" fill="{c.m}" {L}/>'
            f'<rect x="86" y="70" width="84" height="118" fill="#ffe27a" {L}/>'
            f'<path d="M114 70 V188 M142 70 V188" {L5}/>'
            f'<path d="M128 100 Q142 124 128 150 Q114 124 128 100 Z" fill="#ff9a2a"/>'
            f'<path d="M74 188 H182 L194 226 H62 Z" fill="{c.m}" {L}/>')


def magnifier(c):
    return (f'<path d="M158 158 L234 234" {line(34)}/><path d="M158 158 L234 234" stroke="{c.m}" stroke-width="20" stroke-linecap="round"/>'
            f'<circle cx="100" cy="100" r="78" fill="#d6eef6" {line(26)}/>'
            f'<circle cx="100" cy="100" r="78" fill="none" stroke="{c.s}" stroke-width="12"/>'
            f'<path d="M58 84 Q66 56 94 48" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>')


def hammer(c):
    return (f'<g transform="rotate(-35 128 128)"><rect x="112" y="70" width="32" height="182" rx="10" fill="{c.m}" {L}/>'
            f'<path d="M40 16 H190 Q222 28 222 60 H190 V86 H40 Z" fill="#8c949c" {L}/>'
            f'<path d="M48 26 H180" stroke="#d0d6dc" stroke-width="8"/></g>')


def pear(c):
    return (f'<path d="M128 42 Q96 44 92 94 Q90 124 60 154 Q30 196 66 228 Q104 252 128 238 Q152 252 190 228 Q226 196 196 154 Q166 124 164 94 Q160 44 128 42 Z" fill="{c.m}" {L}/>'
            f'<path d="M128 46 Q132 24 146 12" fill="none" {line(9)}/>'
            f'<path d="M136 30 Q150 8 186 18 Q160 44 136 30 Z" fill="#6aa84f" {L5}/>'
            f'<path d="M78 176 Q80 152 100 140" fill="none" stroke="{c.l}" stroke-width="12" stroke-linecap="round"/>')


def butterfly(c):
    return (f'<path d="M124 118 Q70 20 20 44 Q4 110 118 132 Z M132 118 Q186 20 236 44 Q252 110 138 132 Z" fill="{c.m}" {L}/>'
            f'<path d="M118 136 Q40 150 50 212 Q96 228 122 150 Z M138 136 Q216 150 206 212 Q160 228 134 150 Z" fill="{c.m}" {L}/>'
            f'<circle cx="70" cy="76" r="16" fill="{c.s}"/><circle cx="186" cy="76" r="16" fill="{c.s}"/>'
            f'<circle cx="84" cy="184" r="11" fill="{c.s}"/><circle cx="172" cy="184" r="11" fill="{c.s}"/>'
            f'<path d="M128 96 V210" {line(16)}/><path d="M124 96 Q110 62 92 52 M132 96 Q146 62 164 52" fill="none" {L4}/>')


def ring(c):
    return (f'<circle cx="128" cy="156" r="76" fill="none" {line(36)}/>'
            f'<circle cx="128" cy="156" r="76" fill="none" stroke="{c.m}" stroke-width="22"/>'
            f'<path d="M80 104 Q104 86 128 84" fill="none" stroke="{c.l}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M88 74 L108 30 H148 L168 74 L128 108 Z" fill="{c.s}" {L}/>'
            f'<path d="M108 30 L118 74 L128 108 M148 30 L138 74 L128 108 M88 74 H168" fill="none" {L4}/>')


def bottle(c):
    return (f'<path d="M104 14 H152 V74 Q196 96 196 140 V226 Q196 242 180 242 H76 Q60 242 60 226 V140 Q60 96 104 74 Z" fill="{c.m}" {L}/>'
            f'<rect x="100" y="4" width="56" height="30" rx="6" fill="#b07a48" {L5}/>'
            f'<rect x="60" y="142" width="136" height="58" fill="{c.s}" {L5}/>'
            f'<path d="M80 120 V214" stroke="{c.l}" stroke-width="12" stroke-linecap="round"/>')


def envelope(c):
    return (f'<rect x="14" y="50" width="228" height="160" rx="10" fill="{c.m}" {L}/>'
            f'<path d="M14 58 L128 140 L242 58" fill="none" {L}/><path d="M14 204 L100 124 M242 204 L156 124" fill="none" {L5}/>'
            f'<circle cx="128" cy="140" r="24" fill="{c.s}" {L5}/>')


def crown(c):
    return (f'<path d="M28 200 L14 70 L74 124 L128 40 L182 124 L242 70 L228 200 Z" fill="{c.m}" {L}/>'
            f'<rect x="24" y="196" width="208" height="38" rx="6" fill="{c.m}" {L}/>'
            f'<circle cx="14" cy="64" r="12" fill="{c.s}" {L4}/><circle cx="128" cy="34" r="14" fill="{c.s}" {L4}/>'
            f'<circle cx="242" cy="64" r="12" fill="{c.s}" {L4}/><circle cx="128" cy="215" r="12" fill="#d04a3a" {L4}/>'
            f'<circle cx="72" cy="215" r="9" fill="#5b8fd0" {L4}/><circle cx="184" cy="215" r="9" fill="#5b8fd0" {L4}/>')


def starfish(c):
    pts = " ".join(f"{128 + (112 if i % 2 == 0 else 44) * math.sin(i * math.pi / 5):.0f},"
                   f"{136 - (112 if i % 2 == 0 else 44) * math.cos(i * math.pi / 5):.0f}" for i in range(10))
    dots = "".join(f'<circle cx="{128 + r * math.sin(a * math.pi / 5):.0f}" cy="{136 - r * math.cos(a * math.pi / 5):.0f}" r="6" fill="{c.s}"/>'
                   for a in (0, 2, 4, 6, 8) for r in (40, 70))
    return f'<polygon points="{pts}" fill="{c.m}" {L}/>' + dots


def leaf(c):
    return (f'<path d="M128 246 Q122 200 128 170" fill="none" {line(8)}/>'
            f'<path d="M128 176 Q26 150 40 70 Q70 14 128 8 Q186 14 216 70 Q230 150 128 176 Z" fill="{c.m}" {L}/>'
            f'<path d="M128 168 V30 M128 120 L84 84 M128 96 L170 62 M128 140 L176 108" fill="none" stroke="{c.d}" stroke-width="6" stroke-linecap="round"/>')


# kind: (drawing, colour families; the first is the one named after the kind alone)
ITEMS = {
    "key": (key, ["gold", "silver", "copper", "iron"]),
    "cup": (cup, ["blue", "red", "green", "cream"]),
    "clock": (clock, ["red", "gold", "blue", "green"]),
    "book": (book, ["red", "blue", "green", "brown"]),
    "shell": (shell, ["pink", "cream", "orange", "purple"]),
    "feather": (feather, ["teal", "white", "brown", "red"]),
    "umbrella": (umbrella, ["red", "blue", "black", "yellow"]),
    "hat": (hat, ["black", "brown", "purple", "green"]),
    "teapot": (teapot, ["white", "blue", "pink", "green"]),
    "candle": (candle, ["cream", "red", "white", "blue"]),
    "spoon": (spoon, ["silver", "brown", "gold", "copper"]),
    "scissors": (scissors, ["red", "blue", "black", "yellow"]),
    "glasses": (glasses, ["black", "brown", "gold", "red"]),
    "bell": (bell, ["gold", "silver", "copper", "red"]),
    "anchor": (anchor, ["iron", "gold", "red", "blue"]),
    "apple": (apple, ["red", "green", "yellow", "orange"]),
    "mushroom": (mushroom, ["red", "brown", "orange", "purple"]),
    "fish": (fish, ["blue", "orange", "silver", "teal"]),
    "boot": (boot, ["brown", "black", "red", "green"]),
    "lantern": (lantern, ["iron", "copper", "red", "green"]),
    "magnifier": (magnifier, ["brown", "black", "red", "blue"]),
    "hammer": (hammer, ["brown", "red", "yellow", "blue"]),
    "pear": (pear, ["green", "yellow", "orange", "brown"]),
    "butterfly": (butterfly, ["blue", "orange", "yellow", "purple"]),
    "ring": (ring, ["gold", "silver", "copper", "pink"]),
    "bottle": (bottle, ["green", "blue", "brown", "purple"]),
    "envelope": (envelope, ["white", "cream", "pink", "blue"]),
    "crown": (crown, ["gold", "silver", "copper", "purple"]),
    "starfish": (starfish, ["orange", "red", "pink", "yellow"]),
    "leaf": (leaf, ["green", "orange", "yellow", "red"]),
}


def variant_name(kind, i):
    return kind if i == 0 else f"{kind}-{i + 1}"


# ---------------------------------------------------------------------------------------------
# Props: the themed objects the pictures are filled with.

def flowerpot(c):
    petals = "".join(f'<circle cx="{x + 16 * math.cos(a):.0f}" cy="{y + 16 * math.sin(a):.0f}" r="14" fill="{c.s}" {L4}/>'
                     for x, y in ((84, 70), (172, 62), (128, 40)) for a in (0, 1.57, 3.14, 4.71))
    return (f'<path d="M128 150 Q110 100 84 74 M128 150 V44 M128 150 Q148 100 172 64" fill="none" stroke="#3f7a2a" stroke-width="9"/>'
            f'<path d="M128 130 Q92 112 80 128 Q104 146 128 136 Z M128 120 Q164 100 178 116 Q152 136 128 126 Z" fill="#6aa84f" {L4}/>'
            + petals + ''.join(f'<circle cx="{x}" cy="{y}" r="9" fill="#f0d040" {L4}/>' for x, y in ((84, 70), (172, 62), (128, 40)))
            + f'<path d="M62 150 H194 L178 244 H78 Z" fill="{c.m}" {L}/><rect x="54" y="146" width="148" height="26" rx="5" fill="{c.m}" {L}/>')


def wateringcan(c):
    return (f'<path d="M178 120 L244 62 L250 74 L194 150" fill="{c.m}" {L}/>'
            f'<path d="M80 100 Q90 48 128 48 Q166 48 176 100" fill="none" {line(14)}/>'
            f'<path d="M80 100 Q90 48 128 48 Q166 48 176 100" fill="none" stroke="{c.m}" stroke-width="6"/>'
            f'<path d="M40 96 H196 V230 Q196 242 184 242 H52 Q40 242 40 230 Z" fill="{c.m}" {L}/>'
            f'<path d="M40 140 H196" stroke="{c.d}" stroke-width="8"/><path d="M58 110 V224" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def bush(c):
    blobs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c.m}" {L}/>'
                    for x, y, r in ((70, 170, 62), (186, 170, 62), (128, 120, 78), (128, 186, 60)))
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="{c.s}" {L4}/>'
                      for x, y in ((90, 110), (156, 86), (120, 160), (190, 150), (64, 172), (160, 200)))
    return blobs + f'<path d="M80 100 Q100 70 128 66" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>' + flowers


def tulip(c):
    return (f'<path d="M128 246 V96" {line(10)}/><path d="M128 246 V96" stroke="#4e9a3a" stroke-width="4"/>'
            f'<path d="M128 220 Q70 196 60 130 Q108 150 128 200 Z M128 230 Q186 206 200 150 Q150 166 128 214 Z" fill="#6aa84f" {L5}/>'
            f'<path d="M82 44 L106 70 L128 30 L150 70 L174 44 Q184 118 128 122 Q72 118 82 44 Z" fill="{c.m}" {L}/>')


def sunflower(c):
    petals = "".join(f'<ellipse cx="128" cy="44" rx="16" ry="36" fill="{c.m}" {L4} transform="rotate({a} 128 88)"/>'
                     for a in range(0, 360, 30))
    return (f'<path d="M128 246 V120" {line(12)}/><path d="M128 246 V120" stroke="#4e9a3a" stroke-width="5"/>'
            f'<path d="M128 200 Q176 170 202 196 Q170 222 128 208 Z" fill="#6aa84f" {L5}/>'
            + petals + f'<circle cx="128" cy="88" r="34" fill="{c.s}" {L}/>')


def bird(c):
    return (f'<path d="M190 132 L248 104 L236 150 Z" fill="{c.d}" {L}/>'
            f'<path d="M40 120 Q46 60 104 60 Q150 60 160 100 Q210 110 196 170 Q176 214 104 210 Q44 204 40 120 Z" fill="{c.m}" {L}/>'
            f'<path d="M84 142 Q130 120 170 150 Q140 188 92 170 Z" fill="{c.d}" {L5}/>'
            f'<path d="M44 96 L8 106 L44 118 Z" fill="#f0b030" {L4}/><circle cx="74" cy="92" r="8" fill="{INK}"/>'
            f'<path d="M100 208 V240 M130 208 V240" {L5}/>')


def basket(c):
    fruit = "".join(f'<circle cx="{x}" cy="{y}" r="30" fill="{col}" {L5}/>'
                    for x, y, col in ((84, 116, "#d04a3a"), (138, 100, "#e8903a"), (182, 118, "#d04a3a"), (114, 128, "#6aa84f")))
    weave = "".join(f'<path d="M{x} 146 L{x + 6} 236" stroke="{c.d}" stroke-width="5"/>' for x in range(56, 200, 22))
    return (f'<path d="M56 140 Q56 30 128 30 Q200 30 200 140" fill="none" {line(16)}/>'
            f'<path d="M56 140 Q56 30 128 30 Q200 30 200 140" fill="none" stroke="{c.m}" stroke-width="7"/>' + fruit
            + f'<path d="M30 140 H226 L204 238 H52 Z" fill="{c.m}" {L}/>' + weave
            + f'<path d="M36 170 H220 M42 202 H214" stroke="{c.d}" stroke-width="5"/>')


def stone(c):
    return (f'<path d="M24 226 Q14 150 70 120 Q120 88 180 110 Q240 136 234 226 Z" fill="{c.m}" {L}/>'
            f'<path d="M60 150 Q86 126 120 122" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M150 190 Q170 170 196 176" fill="none" stroke="{c.d}" stroke-width="6" stroke-linecap="round"/>')


def birdhouse(c):
    return (f'<rect x="118" y="196" width="20" height="56" fill="#8b5a2b" {L5}/>'
            f'<rect x="58" y="96" width="140" height="110" fill="{c.m}" {L}/>'
            f'<path d="M36 108 L128 30 L220 108 Z" fill="{c.s}" {L}/>'
            f'<circle cx="128" cy="144" r="22" fill="{INK}"/><path d="M104 184 H152" {line(8)}/>')


def trowel(c):
    return (f'<g transform="rotate(35 128 128)"><path d="M86 20 Q128 -6 170 20 L164 130 Q128 154 92 130 Z" fill="#b8c0c8" {L}/>'
            f'<rect x="120" y="130" width="16" height="40" fill="#8c949c" {L4}/>'
            f'<rect x="108" y="166" width="40" height="86" rx="16" fill="{c.m}" {L}/></g>')


def jar(c):
    return (f'<path d="M70 60 H186 V80 Q214 96 214 132 V222 Q214 244 190 244 H66 Q42 244 42 222 V132 Q42 96 70 80 Z" fill="#dcecf0" {L}/>'
            f'<path d="M50 130 Q128 116 206 130 V222 Q206 236 190 236 H66 Q50 236 50 222 Z" fill="{c.m}"/>'
            f'<path d="M62 20 H194 Q200 20 200 28 V62 H56 V28 Q56 20 62 20 Z" fill="{c.s}" {L}/>'
            f'<path d="M56 62 Q128 52 200 62" fill="none" {L4}/><path d="M30 42 Q128 10 226 42" fill="none"/>'
            f'<rect x="76" y="150" width="104" height="50" rx="6" fill="#fbf3dc" {L5}/>'
            f'<path d="M60 100 V200" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.7"/>')


def saucepan(c):
    return (f'<rect x="164" y="108" width="90" height="24" rx="10" fill="{INK}"/>'
            f'<path d="M20 96 H196 V214 Q196 240 170 240 H46 Q20 240 20 214 Z" fill="{c.m}" {L}/>'
            f'<rect x="12" y="86" width="192" height="22" rx="8" fill="{c.l}" {L}/>'
            f'<path d="M40 124 V218" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def fryingpan(c):
    return (f'<path d="M154 152 L246 230" {line(30)}/><path d="M154 152 L246 230" stroke="#6b4424" stroke-width="18" stroke-linecap="round"/>'
            f'<ellipse cx="96" cy="118" rx="90" ry="80" fill="{c.m}" {L}/>'
            f'<ellipse cx="96" cy="118" rx="66" ry="56" fill="{c.d}"/>'
            f'<path d="M50 90 Q70 70 100 68" fill="none" stroke="{c.l}" stroke-width="8" stroke-linecap="round"/>')


def plate(c):
    return (f'<ellipse cx="128" cy="170" rx="120" ry="60" fill="{c.m}" {L}/>'
            f'<ellipse cx="128" cy="170" rx="80" ry="36" fill="{c.l}" {L4}/>'
            f'<ellipse cx="128" cy="170" rx="104" ry="50" fill="none" stroke="{c.s}" stroke-width="7"/>')


def bread(c):
    return (f'<path d="M18 200 Q10 110 80 92 Q128 78 176 92 Q246 110 238 200 Q236 230 210 230 H46 Q20 230 18 200 Z" fill="{c.m}" {L}/>'
            f'<path d="M70 118 Q86 140 80 170 M122 106 Q138 130 132 164 M174 118 Q190 140 184 170" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M30 212 H226" stroke="{c.d}" stroke-width="8" stroke-linecap="round"/>')


def rollingpin(c):
    return (f'<g transform="rotate(-20 128 128)"><rect x="2" y="116" width="44" height="24" rx="10" fill="{c.d}" {L5}/>'
            f'<rect x="210" y="116" width="44" height="24" rx="10" fill="{c.d}" {L5}/>'
            f'<rect x="40" y="92" width="176" height="72" rx="30" fill="{c.m}" {L}/>'
            f'<path d="M56 108 H200" stroke="{c.l}" stroke-width="9" stroke-linecap="round"/></g>')


def cheese(c):
    return (f'<path d="M16 140 L198 64 L240 124 V216 H16 Z" fill="{c.m}" {L}/>'
            f'<path d="M16 140 H240" {L}/><path d="M198 64 L240 124" {L}/>'
            f'<circle cx="70" cy="176" r="16" fill="{c.d}"/><circle cx="150" cy="190" r="11" fill="{c.d}"/>'
            f'<circle cx="196" cy="164" r="14" fill="{c.d}"/><circle cx="116" cy="110" r="8" fill="{c.d}"/>')


def jug(c):
    return (f'<path d="M180 96 Q238 100 226 150 Q214 196 174 192" fill="none" {line(18)}/>'
            f'<path d="M180 96 Q238 100 226 150 Q214 196 174 192" fill="none" stroke="{c.m}" stroke-width="8"/>'
            f'<path d="M64 30 L40 50 L72 64 Q40 140 56 214 Q62 242 92 242 H156 Q186 242 190 214 Q204 140 176 64 L188 30 Z" fill="{c.m}" {L}/>'
            f'<path d="M66 120 Q128 138 188 120" fill="none" stroke="{c.s}" stroke-width="14"/>'
            f'<path d="M84 80 Q72 150 84 220" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def sack(c):
    return (f'<path d="M76 60 Q40 110 40 180 Q40 244 128 244 Q216 244 216 180 Q216 110 180 60 Z" fill="{c.m}" {L}/>'
            f'<path d="M76 60 Q60 30 90 26 Q128 50 166 26 Q196 30 180 60 Z" fill="{c.m}" {L}/>'
            f'<path d="M80 62 Q128 74 176 62" fill="none" {line(9)}/>'
            f'<rect x="84" y="140" width="88" height="60" rx="8" fill="{c.s}" {L5}/>')


def spicejar(c):
    return (f'<rect x="70" y="22" width="116" height="46" rx="10" fill="{c.s}" {L}/>'
            f'<rect x="64" y="62" width="128" height="180" rx="16" fill="#e8f2f4" {L}/>'
            f'<rect x="72" y="110" width="112" height="126" rx="10" fill="{c.m}"/>'
            f'<rect x="80" y="132" width="96" height="50" rx="6" fill="#fbf3dc" {L4}/>')


def trunk(c):
    return (f'<path d="M20 110 Q20 50 128 50 Q236 50 236 110 V236 H20 Z" fill="{c.m}" {L}/>'
            f'<path d="M20 110 H236" {L}/><path d="M60 54 V236 M196 54 V236" stroke="{c.s}" stroke-width="16"/>'
            f'<path d="M60 54 V236 M196 54 V236" fill="none" {L4}/>'
            f'<rect x="110" y="100" width="36" height="44" rx="6" fill="{c.s}" {L5}/><circle cx="128" cy="122" r="6" fill="{INK}"/>')


def cardbox(c):
    return (f'<path d="M24 90 H232 V240 H24 Z" fill="{c.m}" {L}/>'
            f'<path d="M24 90 L6 56 H118 L128 90 Z M232 90 L250 56 H138 L128 90 Z" fill="{c.l}" {L}/>'
            f'<rect x="104" y="90" width="48" height="150" fill="{c.s}" opacity="0.8"/>'
            f'<path d="M54 150 H90 M54 170 H82" {L4}/>')


def lamp(c):
    return (f'<ellipse cx="128" cy="236" rx="68" ry="16" fill="{c.s}" {L}/>'
            f'<path d="M128 232 V100" {line(14)}/><path d="M128 232 V100" stroke="{c.s}" stroke-width="5"/>'
            f'<path d="M64 110 L92 20 H164 L192 110 Z" fill="{c.m}" {L}/>'
            f'<path d="M78 76 H178" stroke="{c.d}" stroke-width="7"/>')


def frame(c):
    return (f'<rect x="28" y="22" width="200" height="220" rx="6" fill="{c.m}" {L}/>'
            f'<rect x="52" y="46" width="152" height="172" fill="#a8d0e8" {L5}/>'
            f'<path d="M52 180 L100 130 L140 170 L168 146 L204 184 V218 H52 Z" fill="#6aa84f" {L4}/>'
            f'<circle cx="164" cy="90" r="16" fill="#fff2a8"/>')


def vase(c):
    return (f'<path d="M92 20 H164 V50 Q212 96 206 170 Q200 236 128 244 Q56 236 50 170 Q44 96 92 50 Z" fill="{c.m}" {L}/>'
            f'<path d="M60 140 Q128 160 196 140 M58 176 Q128 196 198 176" fill="none" stroke="{c.s}" stroke-width="10"/>'
            f'<path d="M80 90 Q66 130 74 190" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def hatbox(c):
    return (f'<path d="M30 90 V214 Q30 240 128 240 Q226 240 226 214 V90 Z" fill="{c.m}" {L}/>'
            f'<ellipse cx="128" cy="90" rx="106" ry="36" fill="{c.l}" {L}/>'
            f'<path d="M30 120 Q128 150 226 120" fill="none" stroke="{c.s}" stroke-width="14"/>'
            f'<path d="M96 66 Q128 20 160 66 Q128 86 96 66 Z" fill="{c.s}" {L5}/>')


def suitcase(c):
    return (f'<path d="M92 70 V36 Q92 24 104 24 H152 Q164 24 164 36 V70" fill="none" {line(12)}/>'
            f'<rect x="14" y="66" width="228" height="170" rx="18" fill="{c.m}" {L}/>'
            f'<path d="M70 66 V236 M186 66 V236" stroke="{c.s}" stroke-width="14"/>'
            f'<rect x="110" y="140" width="36" height="24" rx="4" fill="{c.s}" {L4}/>')


def chair(c):
    return (f'<rect x="56" y="20" width="144" height="120" rx="14" fill="{c.m}" {L}/>'
            f'<rect x="76" y="40" width="104" height="80" rx="8" fill="{c.s}" {L5}/>'
            f'<rect x="44" y="136" width="168" height="34" rx="8" fill="{c.m}" {L}/>'
            f'<path d="M60 170 L50 248 M196 170 L206 248" {line(18)}/><path d="M60 170 L50 248 M196 170 L206 248" stroke="{c.d}" stroke-width="8"/>')


def bookstack(c):
    rows = ((30, 196, 200, "m"), (46, 160, 168, "s"), (24, 124, 190, "d"), (56, 88, 150, "m"), (40, 52, 176, "s"))
    out = ""
    for x, y, w, k in rows:
        col = {"m": c.m, "s": "#5b8fd0" if c.m != "#5b8fd0" else "#6aa84f", "d": "#d04a3a" if c.m != "#d04a3a" else "#8b5a2b"}[k]
        out += (f'<rect x="{x}" y="{y}" width="{w}" height="36" rx="5" fill="{col}" {L5}/>'
                f'<rect x="{x + w - 22}" y="{y + 6}" width="16" height="24" fill="#fbf3dc"/>')
    return out


def globe(c):
    return (f'<path d="M84 242 H172 L156 218 H100 Z" fill="#8b5a2b" {L}/><path d="M128 218 V200" {line(12)}/>'
            f'<path d="M40 40 Q18 150 128 200" fill="none" {line(10)}/>'
            f'<circle cx="132" cy="110" r="86" fill="{c.m}" {L}/>'
            f'<path d="M84 60 Q120 50 122 84 Q96 110 112 140 Q80 150 70 118 Q58 84 84 60 Z M150 116 Q190 100 200 140 Q186 178 160 186 Q150 150 150 116 Z" fill="{c.s}" {L4}/>')


def inkwell(c):
    return (f'<path d="M150 120 Q178 60 246 8 Q236 70 168 130 Z" fill="#f6f2ea" {L5}/>'
            f'<path d="M150 126 L246 8" {L4}/>'
            f'<path d="M60 120 H196 L220 236 H36 Z" fill="{c.m}" {L}/><rect x="94" y="100" width="68" height="26" rx="5" fill="{c.d}" {L5}/>'
            f'<path d="M62 150 L50 220" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def scroll(c):
    return (f'<g transform="rotate(-18 128 128)"><rect x="40" y="84" width="176" height="100" fill="{c.m}" {L}/>'
            f'<path d="M64 112 H190 M64 134 H172 M64 156 H186" stroke="{c.d}" stroke-width="6" stroke-linecap="round"/>'
            f'<rect x="16" y="70" width="36" height="128" rx="16" fill="{c.l}" {L}/><rect x="204" y="70" width="36" height="128" rx="16" fill="{c.l}" {L}/>'
            f'<path d="M128 184 V232 L146 216" fill="none" stroke="{c.s}" stroke-width="9"/></g>')


def hourglass(c):
    return (f'<rect x="40" y="14" width="176" height="28" rx="6" fill="{c.m}" {L}/><rect x="40" y="214" width="176" height="28" rx="6" fill="{c.m}" {L}/>'
            f'<path d="M70 42 H186 Q186 100 136 128 Q186 156 186 214 H70 Q70 156 120 128 Q70 100 70 42 Z" fill="#e4f2f6" {L}/>'
            f'<path d="M92 78 H164 Q150 110 128 122 Q106 110 92 78 Z M128 136 L164 208 H92 Z" fill="{c.s}"/>'
            f'<path d="M52 42 V214 M204 42 V214" {line(10)}/>')


def barrel(c):
    return (f'<path d="M58 24 H198 Q226 128 198 236 H58 Q30 128 58 24 Z" fill="{c.m}" {L}/>'
            f'<path d="M92 24 Q80 128 92 236 M164 24 Q176 128 164 236" fill="none" stroke="{c.d}" stroke-width="6"/>'
            f'<path d="M46 70 H210 M46 186 H210" stroke="{c.s}" stroke-width="16"/>'
            f'<path d="M46 70 H210 M46 186 H210" fill="none" {L4}/>')


def crate(c):
    return (f'<rect x="20" y="40" width="216" height="200" fill="{c.m}" {L}/>'
            f'<rect x="20" y="40" width="216" height="26" fill="{c.d}" {L5}/><rect x="20" y="214" width="216" height="26" fill="{c.d}" {L5}/>'
            f'<path d="M30 206 L226 74" {line(22)}/><path d="M30 206 L226 74" stroke="{c.l}" stroke-width="12"/>'
            f'<path d="M92 66 V214 M164 66 V214" stroke="{c.d}" stroke-width="5"/>')


def ropecoil(c):
    rings = "".join(f'<ellipse cx="128" cy="{y}" rx="{rx}" ry="{ry}" fill="none" {line(24)}/>'
                    f'<ellipse cx="128" cy="{y}" rx="{rx}" ry="{ry}" fill="none" stroke="{c.m}" stroke-width="14"/>'
                    for y, rx, ry in ((200, 104, 36), (174, 96, 34), (148, 88, 32), (124, 64, 22)))
    return rings + f'<path d="M190 130 Q236 100 226 50" fill="none" {line(22)}/><path d="M190 130 Q236 100 226 50" fill="none" stroke="{c.m}" stroke-width="12"/>'


def lifering(c):
    return (f'<circle cx="128" cy="128" r="108" fill="{c.m}" {L}/><circle cx="128" cy="128" r="52" fill="none" {L}/>'
            + "".join(f'<path d="M128 20 A108 108 0 0 1 204 52 L165 91 A52 52 0 0 0 128 76 Z" fill="{c.s}" {L5} transform="rotate({a} 128 128)"/>'
                      for a in (0, 90, 180, 270)))


def bucket(c):
    return (f'<path d="M40 70 Q128 -10 216 70" fill="none" {line(10)}/>'
            f'<path d="M32 70 H224 L202 238 H54 Z" fill="{c.m}" {L}/><ellipse cx="128" cy="70" rx="96" ry="16" fill="{c.d}" {L5}/>'
            f'<path d="M40 120 H216" stroke="{c.s}" stroke-width="12"/><path d="M62 96 L78 226" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def oar(c):
    return (f'<g transform="rotate(40 128 128)"><rect x="118" y="-10" width="20" height="170" rx="8" fill="{c.m}" {L}/>'
            f'<path d="M100 150 H156 Q168 210 128 266 Q88 210 100 150 Z" fill="{c.m}" {L}/>'
            f'<path d="M104 170 H152" stroke="{c.s}" stroke-width="14"/></g>')


def buoyball(c):
    return (f'<circle cx="128" cy="132" r="104" fill="{c.m}" {L}/>'
            f'<path d="M28 110 Q128 150 228 110" fill="none" stroke="{c.s}" stroke-width="20"/>'
            f'<path d="M128 28 V8" {line(12)}/><path d="M70 70 Q90 50 118 46" fill="none" stroke="{c.l}" stroke-width="14" stroke-linecap="round"/>')


def ball(c):
    return (f'<circle cx="128" cy="136" r="104" fill="{c.m}" {L}/>'
            f'<path d="M128 32 Q64 136 128 240 M128 32 Q192 136 128 240" fill="{c.s}" {L5}/>'
            f'<path d="M66 84 Q84 60 112 54" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.8"/>')


def teddy(c):
    return (f'<circle cx="70" cy="40" r="26" fill="{c.m}" {L}/><circle cx="186" cy="40" r="26" fill="{c.m}" {L}/>'
            f'<ellipse cx="128" cy="184" rx="74" ry="64" fill="{c.m}" {L}/>'
            f'<circle cx="54" cy="170" r="28" fill="{c.m}" {L}/><circle cx="202" cy="170" r="28" fill="{c.m}" {L}/>'
            f'<circle cx="84" cy="236" r="24" fill="{c.m}" {L}/><circle cx="172" cy="236" r="24" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="84" r="66" fill="{c.m}" {L}/><ellipse cx="128" cy="106" rx="30" ry="22" fill="{c.l}" {L4}/>'
            f'<circle cx="102" cy="72" r="8" fill="{INK}"/><circle cx="154" cy="72" r="8" fill="{INK}"/><circle cx="128" cy="98" r="8" fill="{INK}"/>'
            f'<path d="M100 146 L128 160 L156 146 L156 174 L128 160 L100 174 Z" fill="{c.s}" {L4}/>')


def block(c):
    return (f'<path d="M30 80 L84 36 H230 V182 L176 226 H30 Z" fill="{c.d}" {L}/>'
            f'<rect x="30" y="80" width="146" height="146" fill="{c.m}" {L}/>'
            f'<path d="M30 80 L84 36 H230 L176 80 Z" fill="{c.l}" {L}/>'
            f'<path d="M72 196 L103 110 L134 196 M84 164 H122" fill="none" stroke="{c.s}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')


def toycar(c):
    return (f'<path d="M14 184 V134 Q14 118 30 116 L70 110 L100 60 H170 L204 112 Q240 118 242 150 V184 Z" fill="{c.m}" {L}/>'
            f'<path d="M108 74 H162 L186 112 H86 Z" fill="#cfe8f4" {L5}/>'
            f'<circle cx="68" cy="190" r="30" fill="{INK}"/><circle cx="68" cy="190" r="12" fill="{c.s}"/>'
            f'<circle cx="190" cy="190" r="30" fill="{INK}"/><circle cx="190" cy="190" r="12" fill="{c.s}"/>')


def spintop(c):
    return (f'<rect x="116" y="8" width="24" height="54" rx="8" fill="{c.s}" {L}/>'
            f'<path d="M20 108 Q24 56 128 52 Q232 56 236 108 Q220 170 138 236 H118 Q36 170 20 108 Z" fill="{c.m}" {L}/>'
            f'<path d="M24 112 Q128 140 232 112" fill="none" stroke="{c.s}" stroke-width="14"/>'
            f'<path d="M60 154 Q128 176 196 154" fill="none" stroke="{c.l}" stroke-width="10"/>')


def duck(c):
    return (f'<path d="M22 150 Q30 120 80 130 Q96 84 150 92 Q200 100 214 150 Q226 224 126 232 Q30 234 22 150 Z" fill="{c.m}" {L}/>'
            f'<circle cx="170" cy="80" r="52" fill="{c.m}" {L}/>'
            f'<path d="M214 78 Q254 82 246 104 Q226 112 208 100 Z" fill="{c.s}" {L5}/>'
            f'<circle cx="182" cy="66" r="9" fill="{INK}"/>'
            f'<path d="M70 160 Q110 200 150 156" fill="none" stroke="{c.d}" stroke-width="10" stroke-linecap="round"/>')


def drum(c):
    return (f'<path d="M30 80 V200 Q30 240 128 240 Q226 240 226 200 V80 Z" fill="{c.m}" {L}/>'
            f'<path d="M30 100 L72 230 L114 100 L156 236 L198 100 L226 190" fill="none" stroke="{c.s}" stroke-width="8"/>'
            f'<ellipse cx="128" cy="80" rx="98" ry="32" fill="#f6f2ea" {L}/>'
            f'<path d="M60 40 L108 70 M200 30 L150 66" {line(10)}/>')


def musicbox(c):
    return (f'<path d="M22 60 L128 20 L234 60 V90 H22 Z" fill="{c.l}" {L}/>'
            f'<rect x="22" y="90" width="212" height="146" rx="8" fill="{c.m}" {L}/>'
            f'<rect x="52" y="120" width="152" height="86" rx="6" fill="{c.s}" {L5}/>'
            f'<path d="M98 180 V138 L150 130 V172" fill="none" {line(7)}/><circle cx="92" cy="182" r="10" fill="{INK}"/>'
            f'<circle cx="144" cy="174" r="10" fill="{INK}"/><path d="M236 150 H252 M246 136 V164" {line(10)}/>')


def gear(c):
    teeth = "".join(f'<rect x="110" y="10" width="36" height="40" rx="4" fill="{c.m}" {L5} transform="rotate({a} 128 128)"/>'
                    for a in range(0, 360, 40))
    return teeth + (f'<circle cx="128" cy="128" r="90" fill="{c.m}" {L}/><circle cx="128" cy="128" r="34" fill="{c.d}" {L}/>'
                    f'<path d="M76 90 Q92 66 120 60" fill="none" stroke="{c.l}" stroke-width="10" stroke-linecap="round"/>')


def pocketwatch(c):
    return (f'<path d="M128 40 Q90 10 60 30" fill="none" stroke="{c.m}" stroke-width="8" stroke-dasharray="10 6"/>'
            f'<circle cx="128" cy="30" r="16" fill="none" {line(10)}/>'
            f'<circle cx="128" cy="146" r="100" fill="{c.m}" {L}/><circle cx="128" cy="146" r="80" fill="#fbf3dc" {L5}/>'
            + "".join(f'<rect x="125" y="72" width="6" height="14" fill="{INK}" transform="rotate({a} 128 146)"/>' for a in range(0, 360, 30))
            + f'<path d="M128 146 V96 M128 146 L160 164" {line(8)}/>')


def wrench(c):
    return (f'<g transform="rotate(45 128 128)"><rect x="112" y="70" width="32" height="150" rx="8" fill="{c.m}" {L}/>'
            f'<path d="M90 20 Q90 86 128 86 Q166 86 166 20 L150 20 V48 H106 V20 Z" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="230" r="26" fill="{c.m}" {L}/><circle cx="128" cy="230" r="10" fill="#fbf3dc" {L4}/>'
            f'<path d="M120 96 V200" stroke="{c.l}" stroke-width="8" stroke-linecap="round"/></g>')


def screwdriver(c):
    return (f'<g transform="rotate(-40 128 128)"><rect x="120" y="120" width="16" height="120" fill="#b8c0c8" {L5}/>'
            f'<path d="M120 240 H136 L132 254 H124 Z" fill="#8c949c" {L4}/>'
            f'<rect x="96" y="6" width="64" height="124" rx="22" fill="{c.m}" {L}/>'
            f'<path d="M116 24 V110 M140 24 V110" stroke="{c.d}" stroke-width="7" stroke-linecap="round"/></g>')


def oilcan(c):
    return (f'<path d="M160 110 L246 40 L252 52 L176 132" fill="{c.s}" {L}/>'
            f'<path d="M34 240 Q26 170 60 130 L100 104 H156 L196 130 Q230 170 222 240 Z" fill="{c.m}" {L}/>'
            f'<rect x="104" y="70" width="48" height="36" rx="6" fill="{c.s}" {L5}/>'
            f'<path d="M60 170 Q58 200 64 228" stroke="{c.l}" stroke-width="10" fill="none" stroke-linecap="round"/>')


def spring(c):
    coils = "".join(f'<ellipse cx="128" cy="{y}" rx="70" ry="18" fill="none" {line(16)}/>'
                    f'<ellipse cx="128" cy="{y}" rx="70" ry="18" fill="none" stroke="{c.m}" stroke-width="7"/>'
                    for y in range(40, 241, 28))
    return coils


def toolbox(c):
    return (f'<path d="M84 80 V44 Q84 32 96 32 H160 Q172 32 172 44 V80" fill="none" {line(14)}/>'
            f'<path d="M14 80 H242 V236 H14 Z" fill="{c.m}" {L}/><rect x="14" y="80" width="228" height="44" fill="{c.d}" {L}/>'
            f'<rect x="108" y="112" width="40" height="26" rx="4" fill="{c.s}" {L4}/>')


def pendulumclock(c):
    return (f'<path d="M60 60 L128 12 L196 60 Z" fill="{c.d}" {L}/><rect x="60" y="58" width="136" height="190" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="110" r="46" fill="#fbf3dc" {L5}/><path d="M128 110 V80 M128 110 L150 122" {line(6)}/>'
            f'<rect x="84" y="166" width="88" height="70" fill="{c.d}" {L5}/><path d="M128 166 V214" {line(4)}/>'
            f'<circle cx="128" cy="218" r="12" fill="{c.s}" {L4}/>')


def cactus(c):
    return (f'<path d="M104 170 V60 Q104 30 128 30 Q152 30 152 60 V170 Z" fill="{c.m}" {L}/>'
            f'<path d="M104 130 H76 Q56 130 56 110 V80 Q56 66 68 66 Q80 66 80 80 V106 H104 M152 112 H180 V70 Q180 56 192 56 Q204 56 204 70 V110 Q204 136 180 136 H152" fill="{c.m}" {L}/>'
            f'<path d="M128 44 V160" stroke="{c.d}" stroke-width="5"/><circle cx="128" cy="30" r="12" fill="{c.s}" {L4}/>'
            f'<path d="M70 170 H186 L172 246 H84 Z" fill="#c47a48" {L}/><rect x="62" y="162" width="132" height="22" rx="4" fill="#c47a48" {L}/>')


def fern(c):
    fronds = "".join(f'<path d="M128 170 Q{128 + dx} {110 - abs(dx) // 3} {128 + 2 * dx} {60 + abs(dx) // 2}" fill="none" stroke="{c.d}" stroke-width="16" stroke-linecap="round"/>'
                     f'<path d="M128 170 Q{128 + dx} {110 - abs(dx) // 3} {128 + 2 * dx} {60 + abs(dx) // 2}" fill="none" stroke="{c.m}" stroke-width="10" stroke-linecap="round" stroke-dasharray="14 4"/>'
                     for dx in (-54, -26, 0, 26, 54))
    return fronds + (f'<path d="M74 166 H182 L168 246 H88 Z" fill="{c.s}" {L}/><rect x="66" y="158" width="124" height="22" rx="4" fill="{c.s}" {L}/>')


def seedtray(c):
    shoots = "".join(f'<path d="M{x} 150 V110 Q{x - 18} 96 {x - 24} 110 M{x} 118 Q{x + 18} 98 {x + 26} 112" fill="none" stroke="#4e9a3a" stroke-width="7" stroke-linecap="round"/>'
                     for x in (52, 104, 156, 208))
    return shoots + (f'<path d="M14 150 H242 L226 220 H30 Z" fill="{c.m}" {L}/>'
                     f'<path d="M72 150 L68 220 M128 150 V220 M184 150 L188 220" stroke="{c.d}" stroke-width="5"/>'
                     f'<rect x="14" y="144" width="228" height="14" fill="#6b4424"/>')


def potstack(c):
    return (f'<path d="M52 160 H204 L190 246 H66 Z" fill="{c.m}" {L}/><rect x="44" y="150" width="168" height="22" rx="4" fill="{c.m}" {L}/>'
            f'<path d="M66 88 H190 L178 150 H78 Z" fill="{c.l}" {L}/><rect x="58" y="78" width="140" height="20" rx="4" fill="{c.l}" {L}/>'
            f'<path d="M84 24 H172 L162 78 H94 Z" fill="{c.m}" {L}/><rect x="76" y="16" width="104" height="18" rx="4" fill="{c.m}" {L}/>')


def seedpacket(c):
    return (f'<path d="M40 30 H216 V238 H40 Z" fill="{c.s}" {L}/><path d="M40 30 L56 10 H200 L216 30" fill="{c.sl}" {L5}/>'
            f'<circle cx="128" cy="110" r="52" fill="{c.m}" {L}/><circle cx="128" cy="110" r="20" fill="#f0d040" {L4}/>'
            f'<path d="M70 186 H186 M70 208 H150" {line(8)}/>')


def crab(c):
    legs = "".join(f'<path d="M{x0} 160 L{x1} {y1}" {line(12)}/>' for x0, x1, y1 in ((84, 20, 190), (86, 28, 222), (172, 236, 190), (170, 228, 222)))
    return legs + (f'<path d="M70 110 L40 50 M186 110 L216 50" {line(10)}/>'
                   f'<path d="M40 60 Q10 40 30 18 Q46 34 62 30 Q60 56 40 60 Z M216 60 Q246 40 226 18 Q210 34 194 30 Q196 56 216 60 Z" fill="{c.m}" {L5}/>'
                   f'<ellipse cx="128" cy="160" rx="80" ry="56" fill="{c.m}" {L}/>'
                   f'<path d="M104 106 V86 M152 106 V86" {L5}/><circle cx="104" cy="84" r="10" fill="#ffffff" {L4}/><circle cx="152" cy="84" r="10" fill="#ffffff" {L4}/>')


def sandbucket(c):
    return (f'<path d="M170 40 L222 230" {line(14)}/><path d="M206 200 Q230 206 238 248 Q206 250 196 214 Z" fill="#f0d040" {L5}/>'
            f'<path d="M38 100 Q110 30 182 100" fill="none" {line(8)}/>'
            f'<path d="M30 100 H190 L172 240 H48 Z" fill="{c.m}" {L}/><ellipse cx="110" cy="100" rx="80" ry="14" fill="#f3d9a4" {L5}/>'
            f'<path d="M40 150 H180" stroke="{c.s}" stroke-width="12"/>')


def sandcastle(c):
    return (f'<path d="M20 240 V150 H50 V130 H70 V150 H100 V90 H120 V70 H136 V90 H156 V150 H186 V130 H206 V150 H236 V240 Z" fill="{c.m}" {L}/>'
            f'<path d="M116 240 V196 Q128 180 140 196 V240" fill="{c.d}" {L5}/><path d="M128 70 V26 L158 38 L128 50" fill="{c.s}" {L5}/>')


def melon(c):
    return (f'<ellipse cx="128" cy="146" rx="112" ry="90" fill="{c.m}" {L}/>'
            + "".join(f'<path d="M128 58 Q{128 + dx} 146 128 234" fill="none" stroke="{c.d}" stroke-width="10"/>' for dx in (-110, -56, 0, 56, 110))
            + f'<path d="M128 58 Q120 36 134 26" fill="none" {line(8)}/>')


def pumpkin(c):
    return (f'<path d="M128 70 Q120 30 140 20" fill="none" {line(16)}/><path d="M128 70 Q120 30 140 20" fill="none" stroke="#6aa84f" stroke-width="8"/>'
            f'<ellipse cx="80" cy="156" rx="62" ry="84" fill="{c.m}" {L}/><ellipse cx="176" cy="156" rx="62" ry="84" fill="{c.m}" {L}/>'
            f'<ellipse cx="128" cy="156" rx="54" ry="88" fill="{c.l}" {L}/>')


def cabbage(c):
    return (f'<circle cx="128" cy="146" r="100" fill="{c.m}" {L}/>'
            f'<path d="M40 120 Q90 150 128 60 Q166 150 216 120 M60 200 Q128 150 196 200" fill="none" stroke="{c.d}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="128" cy="140" r="40" fill="{c.l}" {L5}/>')


def fruitcrate(c):
    fruit = "".join(f'<circle cx="{x}" cy="{y}" r="28" fill="{col}" {L5}/>'
                    for x, y, col in ((56, 104, c.m), (110, 96, c.m), (164, 100, c.m), (210, 108, c.m), (84, 80, c.m), (140, 74, c.m), (188, 82, c.m)))
    return fruit + (f'<path d="M14 110 H242 V238 H14 Z" fill="#b07a48" {L}/><path d="M14 152 H242 M14 196 H242" {L4}/>'
                    f'<rect x="90" y="138" width="76" height="40" rx="4" fill="#f6f2ea" {L4}/>')


def flowerbucket(c):
    heads = "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="{col}" {L5}/><circle cx="{x}" cy="{y}" r="8" fill="#f0d040"/>'
                    for x, y, col in ((76, 60, c.m), (128, 36, c.s), (180, 60, c.m), (100, 96, c.s), (156, 96, c.m)))
    return (f'<path d="M76 60 L110 150 M128 36 V150 M180 60 L146 150" stroke="#4e9a3a" stroke-width="7"/>' + heads
            + f'<path d="M56 130 H200 L186 242 H70 Z" fill="#8c949c" {L}/><path d="M60 160 H196" stroke="#b8c0c8" stroke-width="10"/>')


# kind: (drawing, colour families, typical size against the level's object size, how far it may lie turned)
PROPS = {
    "flowerpot": (flowerpot, ["copper", "blue", "cream"], 1.3, 8),
    "wateringcan": (wateringcan, ["green", "silver", "blue"], 1.3, 10),
    "bush": (bush, ["green", "teal"], 1.9, 4),
    "tulip": (tulip, ["red", "yellow", "pink", "purple"], 1.1, 12),
    "sunflower": (sunflower, ["yellow", "orange"], 1.4, 10),
    "bird": (bird, ["blue", "brown", "red"], 0.9, 15),
    "basket": (basket, ["brown", "cream"], 1.3, 8),
    "stone": (stone, ["iron", "silver", "cream"], 1.0, 30),
    "birdhouse": (birdhouse, ["blue", "red", "green"], 1.3, 5),
    "trowel": (trowel, ["red", "green", "brown"], 1.0, 60),
    "jar": (jar, ["red", "purple", "orange", "yellow"], 1.0, 6),
    "saucepan": (saucepan, ["silver", "copper", "red"], 1.3, 6),
    "fryingpan": (fryingpan, ["iron", "copper"], 1.4, 25),
    "plate": (plate, ["white", "blue", "cream"], 1.2, 8),
    "bread": (bread, ["orange", "brown"], 1.1, 10),
    "rollingpin": (rollingpin, ["brown", "cream"], 1.3, 30),
    "cheese": (cheese, ["yellow", "orange"], 1.0, 10),
    "jug": (jug, ["blue", "cream", "green"], 1.2, 6),
    "sack": (sack, ["cream", "brown"], 1.5, 6),
    "spicejar": (spicejar, ["red", "orange", "green", "brown", "yellow"], 0.8, 5),
    "trunk": (trunk, ["brown", "red", "green"], 1.9, 4),
    "cardbox": (cardbox, ["cream", "brown"], 1.7, 6),
    "lamp": (lamp, ["pink", "green", "cream"], 1.5, 6),
    "frame": (frame, ["gold", "brown", "black"], 1.4, 12),
    "vase": (vase, ["blue", "teal", "red", "cream"], 1.2, 6),
    "hatbox": (hatbox, ["pink", "blue", "green", "purple"], 1.4, 6),
    "suitcase": (suitcase, ["brown", "red", "teal"], 1.7, 8),
    "chair": (chair, ["brown", "red", "green"], 1.8, 4),
    "bookstack": (bookstack, ["green", "brown", "purple"], 1.3, 6),
    "globe": (globe, ["blue", "teal"], 1.5, 4),
    "inkwell": (inkwell, ["iron", "blue", "black"], 0.9, 6),
    "scroll": (scroll, ["cream", "white"], 1.1, 30),
    "hourglass": (hourglass, ["brown", "gold"], 1.1, 6),
    "barrel": (barrel, ["brown", "copper"], 1.6, 5),
    "crate": (crate, ["brown", "cream"], 1.7, 5),
    "ropecoil": (ropecoil, ["cream", "brown"], 1.3, 10),
    "lifering": (lifering, ["red", "orange"], 1.4, 20),
    "bucket": (bucket, ["blue", "silver", "red", "yellow"], 1.1, 8),
    "oar": (oar, ["brown", "red", "blue"], 1.6, 30),
    "buoyball": (buoyball, ["orange", "red", "white"], 1.0, 20),
    "ball": (ball, ["red", "blue", "yellow", "green"], 1.1, 40),
    "teddy": (teddy, ["brown", "cream", "pink"], 1.4, 10),
    "block": (block, ["red", "blue", "yellow", "green"], 0.9, 20),
    "toycar": (toycar, ["red", "blue", "yellow"], 1.1, 10),
    "spintop": (spintop, ["purple", "red", "teal"], 1.0, 15),
    "duck": (duck, ["yellow", "orange", "white"], 1.0, 10),
    "drum": (drum, ["red", "blue"], 1.3, 6),
    "musicbox": (musicbox, ["pink", "brown", "teal"], 1.2, 6),
    "gear": (gear, ["copper", "gold", "iron", "silver"], 1.0, 45),
    "pocketwatch": (pocketwatch, ["gold", "silver", "copper"], 0.9, 30),
    "wrench": (wrench, ["silver", "iron"], 1.1, 50),
    "screwdriver": (screwdriver, ["red", "yellow", "blue"], 1.0, 50),
    "oilcan": (oilcan, ["red", "green", "copper"], 1.1, 8),
    "spring": (spring, ["silver", "copper"], 0.8, 30),
    "toolbox": (toolbox, ["red", "blue", "green"], 1.6, 4),
    "pendulumclock": (pendulumclock, ["brown", "black"], 2.0, 3),
    "cactus": (cactus, ["green", "teal"], 1.2, 5),
    "fern": (fern, ["green", "teal"], 1.4, 5),
    "seedtray": (seedtray, ["brown", "iron"], 1.5, 4),
    "potstack": (potstack, ["copper", "cream"], 1.3, 5),
    "seedpacket": (seedpacket, ["red", "purple", "orange", "yellow"], 0.8, 25),
    "crab": (crab, ["red", "orange"], 0.9, 20),
    "sandbucket": (sandbucket, ["blue", "red", "green"], 1.1, 10),
    "sandcastle": (sandcastle, ["cream", "yellow"], 1.5, 3),
    "melon": (melon, ["green", "teal"], 1.3, 15),
    "pumpkin": (pumpkin, ["orange", "yellow"], 1.3, 10),
    "cabbage": (cabbage, ["green", "teal", "purple"], 1.1, 15),
    "fruitcrate": (fruitcrate, ["red", "orange", "green", "yellow"], 1.7, 4),
    "flowerbucket": (flowerbucket, ["pink", "red", "purple", "yellow"], 1.4, 5),
}


def drawing(kind):
    """The drawing function of an item or prop kind."""
    return ITEMS[kind][0] if kind in ITEMS else PROPS[kind][0]


def families(kind):
    return ITEMS[kind][1] if kind in ITEMS else PROPS[kind][1]


def body(kind, family):
    return drawing(kind)(colours(family))


def sprite_name(kind, family):
    """The sprite an object variant is drawn as: items keep their kind's name for the first
    family ("item/key") and add a number for the others ("item/key-3"); props are named after
    kind and family ("prop/jar-red")."""
    if kind in ITEMS:
        return "item/" + variant_name(kind, ITEMS[kind][1].index(family))
    return f"prop/{kind}-{family}"


# ---------------------------------------------------------------------------------------------
# Large pieces a title asks for (a pond by a bench, a lighthouse on the shore), drawn behind the
# objects at several times their size.

def pond(c):
    return (f'<ellipse cx="128" cy="150" rx="124" ry="78" fill="#8a7a5a" {L}/>'
            f'<ellipse cx="128" cy="150" rx="108" ry="64" fill="{c.m}"/>'
            f'<path d="M60 140 Q100 126 140 140 M110 174 Q150 160 190 174" fill="none" stroke="{c.l}" stroke-width="6" stroke-linecap="round"/>'
            f'<ellipse cx="84" cy="170" rx="22" ry="10" fill="#6aa84f" {L4}/><ellipse cx="176" cy="128" rx="18" ry="8" fill="#6aa84f" {L4}/>'
            f'<path d="M20 132 V70 M30 134 V84 M228 128 V60 M238 132 V80" stroke="#4e8a3a" stroke-width="7" stroke-linecap="round"/>'
            f'<ellipse cx="20" cy="70" rx="6" ry="16" fill="#8b5a2b"/><ellipse cx="228" cy="60" rx="6" ry="16" fill="#8b5a2b"/>')


def bench(c):
    return (f'<path d="M40 150 L30 240 M216 150 L226 240 M60 150 L70 240 M196 150 L186 240" {line(12)}/>'
            f'<rect x="12" y="60" width="232" height="24" rx="5" fill="{c.m}" {L}/><rect x="12" y="96" width="232" height="24" rx="5" fill="{c.m}" {L}/>'
            f'<rect x="4" y="140" width="248" height="26" rx="5" fill="{c.m}" {L}/>'
            f'<path d="M36 60 V150 M220 60 V150" {line(10)}/>')


def appletree(c):
    apples = "".join(f'<circle cx="{x}" cy="{y}" r="11" fill="#d04a3a" {L4}/>'
                     for x, y in ((70, 80), (120, 50), (170, 76), (96, 120), (150, 126), (200, 110), (56, 130)))
    return (f'<path d="M112 250 Q118 190 108 150 H148 Q138 190 144 250 Z" fill="#7f5a3a" {L}/>'
            f'<circle cx="80" cy="100" r="64" fill="{c.m}" {L}/><circle cx="176" cy="100" r="64" fill="{c.m}" {L}/>'
            f'<circle cx="128" cy="70" r="66" fill="{c.m}" {L}/><circle cx="128" cy="130" r="56" fill="{c.m}"/>' + apples)


def rose(c):
    return (f'<path d="M128 250 Q120 180 128 110" fill="none" {line(10)}/><path d="M128 250 Q120 180 128 110" fill="none" stroke="#4e8a3a" stroke-width="4"/>'
            f'<path d="M126 200 Q80 180 72 150 Q110 150 126 186 Z M130 176 Q176 156 188 128 Q150 128 130 164 Z" fill="#6aa84f" {L5}/>'
            f'<circle cx="128" cy="76" r="58" fill="{c.m}" {L}/>'
            f'<path d="M128 40 Q164 50 160 80 Q156 108 128 110 Q98 106 98 80 Q100 58 128 62 Q148 66 146 84 Q140 98 126 94" fill="none" stroke="{c.d}" stroke-width="7" stroke-linecap="round"/>')


def lighthouse(c):
    return (f'<path d="M96 70 H160 L184 250 H72 Z" fill="#f6f2ea" {L}/>'
            f'<path d="M90 114 H166 L172 156 H84 Z M80 190 H176 L182 232 H74 Z" fill="{c.m}"/>'
            f'<rect x="90" y="34" width="76" height="40" fill="#ffe27a" {L}/><path d="M114 34 V74 M142 34 V74" {L4}/>'
            f'<path d="M82 34 L128 4 L174 34 Z" fill="{c.m}" {L}/><rect x="80" y="70" width="96" height="12" fill="{INK}"/>'
            f'<path d="M96 70 H160 L184 250 H72 Z" fill="none" {L}/>')


def rowboat(c):
    return (f'<path d="M4 130 H252 Q236 210 180 220 H76 Q20 210 4 130 Z" fill="{c.m}" {L}/>'
            f'<path d="M10 150 H246" stroke="{c.s}" stroke-width="12"/><path d="M10 130 H246" {L}/>'
            f'<path d="M60 126 L30 60 M200 126 L236 70" {line(10)}/>'
            f'<path d="M84 130 V220 M172 130 V220" stroke="{c.d}" stroke-width="6"/>')


def towerclock(c):
    ticks = "".join(f'<rect x="122" y="30" width="12" height="28" fill="{INK}" transform="rotate({a} 128 128)"/>' for a in range(0, 360, 30))
    return (f'<circle cx="128" cy="128" r="124" fill="{c.m}" {L}/><circle cx="128" cy="128" r="104" fill="#f6ecd4" {L}/>'
            + ticks + f'<path d="M128 128 V50 M128 128 L186 152" {line(14)}/><circle cx="128" cy="128" r="12" fill="{INK}"/>')


def armchair(c):
    return (f'<rect x="40" y="20" width="176" height="150" rx="40" fill="{c.m}" {L}/>'
            f'<rect x="60" y="120" width="136" height="60" rx="16" fill="{c.l}" {L}/>'
            f'<rect x="4" y="100" width="60" height="120" rx="26" fill="{c.m}" {L}/><rect x="192" y="100" width="60" height="120" rx="26" fill="{c.m}" {L}/>'
            f'<rect x="40" y="176" width="176" height="50" rx="10" fill="{c.d}" {L}/>'
            f'<path d="M50 226 V250 M206 226 V250" {line(14)}/>')


def desk(c):
    return (f'<rect x="8" y="90" width="240" height="28" rx="4" fill="{c.m}" {L}/>'
            f'<rect x="20" y="118" width="90" height="132" fill="{c.d}" {L}/><path d="M20 160 H110 M20 204 H110" {L5}/>'
            f'<circle cx="65" cy="140" r="6" fill="{c.s}"/><circle cx="65" cy="184" r="6" fill="{c.s}"/><circle cx="65" cy="228" r="6" fill="{c.s}"/>'
            f'<path d="M230 118 V250" {line(16)}/><path d="M230 118 V250" stroke="{c.d}" stroke-width="6"/>'
            f'<path d="M170 90 L160 40 L200 20 M200 20 L222 40 L190 46 Z" fill="#f0d040" {L5}/>')


def seawall(c):
    stones = "".join(f'<rect x="{x}" y="{y}" width="60" height="40" rx="8" fill="{c.m if (x // 60 + y // 40) % 2 else c.l}" {L5}/>'
                     for y in range(90, 250, 42) for x in range((y // 42) % 2 * -30, 256, 62))
    return f'<rect x="0" y="88" width="256" height="168" fill="{c.d}"/>' + stones + f'<rect x="0" y="76" width="256" height="20" fill="{c.l}" {L5}/>'


def toychest(c):
    return (f'<path d="M16 100 Q16 40 128 40 Q240 40 240 100 V240 H16 Z" fill="{c.m}" {L}/>'
            f'<path d="M16 100 H240" {L}/>'
            f'<circle cx="70" cy="170" r="22" fill="{c.s}" {L4}/><path d="M128 150 L140 178 L170 180 L146 198 L154 228 L128 210 L102 228 L110 198 L86 180 L116 178 Z" fill="#f0d040" {L4}/>'
            f'<circle cx="190" cy="170" r="22" fill="#5b8fd0" {L4}/>'
            f'<path d="M60 40 Q40 0 80 10 M170 40 Q200 0 214 30" fill="none" stroke="#d04a3a" stroke-width="12" stroke-linecap="round"/>')


def stall(c):
    stripes = "".join(f'<path d="M{x} 20 H{x + 32} L{x + 36} 70 Q{x + 18} 86 {x} 70 Z" fill="{c.m if i % 2 == 0 else "#f6f2ea"}" {L4}/>'
                      for i, x in enumerate(range(0, 256, 32)))
    return (f'<path d="M20 70 V250 M236 70 V250" {line(12)}/>' + stripes
            + f'<rect x="4" y="170" width="248" height="30" fill="#b07a48" {L}/><rect x="14" y="200" width="228" height="50" fill="{c.s}" {L}/>')


FEATURES = {
    "pond": (pond, ["blue"]),
    "bench": (bench, ["brown", "green"]),
    "appletree": (appletree, ["green"]),
    "rose": (rose, ["red", "pink"]),
    "lighthouse": (lighthouse, ["red"]),
    "rowboat": (rowboat, ["blue", "red"]),
    "towerclock": (towerclock, ["gold", "copper"]),
    "armchair": (armchair, ["red", "green"]),
    "desk": (desk, ["brown"]),
    "seawall": (seawall, ["iron"]),
    "toychest": (toychest, ["blue", "red"]),
    "stall": (stall, ["red", "blue", "green"]),
}
for _kind, (_draw, _families) in FEATURES.items():
    PROPS[_kind] = (_draw, _families, 1.0, 0)


# ---------------------------------------------------------------------------------------------
# Themes: a background drawn in a 1000 x 1000 box (stretched over the level's picture), the
# places objects stand (zones, in shares of the picture from its top left), the colour families
# that rule the room, its props, and the item kinds at home in it.
#
# A zone is ("shelf", y, x0, x1): objects stand on the line at height y between x0 and x1; or
# ("area", x0, y0, x1, y1): objects stand anywhere inside, the nearer (lower) ones in front.
# "skies" are zones ("sky", x0, y0, x1, y1, kinds, density) of things that fly or float there,
# thinly spread, where no item hides. "behind" is about the colour the background shows around objects of either kind of zone, and
# "ground" the colour under the whole background.

def gradient(gid, top, bottom, y1=1):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="{y1}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def planks(y0, y1, colour, gap, lines):
    out = [f'<rect y="{y0}" width="1000" height="{y1 - y0}" fill="{colour}"/>']
    for y in range(y0 + gap, y1, gap):
        out.append(f'<rect y="{y}" width="1000" height="4" fill="{lines}"/>')
    return out


def shelf_board(y, x0, x1, colour="#8b5a2b"):
    return (f'<rect x="{x0 * 1000:.0f}" y="{y * 1000 - 4:.0f}" width="{(x1 - x0) * 1000:.0f}" height="18" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="{x0 * 1000:.0f}" y="{y * 1000 + 14:.0f}" width="{(x1 - x0) * 1000:.0f}" height="8" fill="{dark(colour)}"/>')


KITCHEN_SHELVES = (0.10, 0.19, 0.28, 0.37)
LIBRARY_SHELVES = (0.15, 0.28, 0.41, 0.54, 0.66)
WORKSHOP_SHELVES = (0.10, 0.20, 0.30, 0.40)
GREENHOUSE_SHELVES = (0.15, 0.30, 0.45, 0.60)
NURSERY_SHELVES = (0.14, 0.28, 0.42)
ATTIC_SHELVES = ((0.36, 0.05, 0.30), (0.46, 0.02, 0.36), (0.46, 0.64, 0.98), (0.36, 0.70, 0.95))


def bg_garden(rnd):
    p = [gradient("sky", "#9ed4f0", "#e4f4fb"), '<rect width="1000" height="470" fill="url(#sky)"/>',
         '<circle cx="170" cy="120" r="62" fill="#fff3b0"/><circle cx="170" cy="120" r="88" fill="#fff3b0" opacity="0.35"/>']
    for x in range(-40, 1040, 120):
        r = 70 + rnd.randint(0, 40)
        p.append(f'<circle cx="{x}" cy="{400 - r // 2}" r="{r}" fill="#4f8f3c"/>')
    p.append('<rect y="380" width="1000" height="90" fill="#4f8f3c"/>')
    for x in range(10, 1000, 46):
        p.append(f'<path d="M{x} 470 V392 L{x + 13} 376 L{x + 26} 392 V470 Z" fill="#f6f2ea" stroke="#b8b0a0" stroke-width="3"/>')
    p.append('<rect y="404" width="1000" height="12" fill="#e8e2d4"/><rect y="444" width="1000" height="12" fill="#e8e2d4"/>')
    p.append('<rect y="470" width="1000" height="530" fill="#78b852"/>')
    for x in range(0, 1000, 100):
        p.append(f'<rect x="{x}" y="470" width="50" height="530" fill="#82c25c"/>')
    p.append('<path d="M380 1000 Q440 760 520 620 Q560 540 540 470 H600 Q630 560 590 640 Q520 780 560 1000 Z" fill="#e4d2a4"/>')
    for _ in range(14):
        y = rnd.randint(500, 980)
        p.append(f'<ellipse cx="{470 + (y - 470) * 0.02 + rnd.randint(-30, 30):.0f}" cy="{y}" rx="{14 + rnd.randint(0, 8)}" ry="7" fill="#cdb98a"/>')
    for cx, cy, rx in ((170, 700, 150), (820, 640, 140), (800, 900, 170), (150, 930, 130)):
        p.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{rx // 3}" fill="#8b6a42"/>')
    return p


def bg_kitchen(rnd):
    p = ['<rect width="1000" height="520" fill="#f2e4c6"/>']
    for y in range(0, 520, 50):
        p.append(f'<rect y="{y}" width="1000" height="3" fill="#e0cfa8"/>')
    for x in range(0, 1000, 50):
        p.append(f'<rect x="{x}" width="3" height="520" fill="#e0cfa8"/>')
    p.append('<rect x="390" y="40" width="220" height="200" fill="#bfe3f5" stroke="#8b5a2b" stroke-width="14"/>'
             '<rect x="494" y="40" width="12" height="200" fill="#8b5a2b"/><rect x="390" y="136" width="220" height="10" fill="#8b5a2b"/>'
             '<path d="M370 30 H460 Q425 140 460 250 H370 Z M630 30 H540 Q575 140 540 250 H630 Z" fill="#d04a3a" stroke="#7a2418" stroke-width="4"/>'
             '<rect x="360" y="20" width="280" height="16" rx="6" fill="#8b5a2b"/>')
    for y in KITCHEN_SHELVES:
        p.append(shelf_board(y, 0.02, 0.35))
        p.append(shelf_board(y, 0.65, 0.98))
    p.append(shelf_board(0.37, 0.37, 0.63))
    p.append('<rect y="488" width="1000" height="28" fill="#c89058" stroke="#5a3a1a" stroke-width="4"/>')
    p.append('<rect y="516" width="1000" height="150" fill="#d9a86a"/>')
    for x in range(20, 1000, 196):
        p.append(f'<rect x="{x}" y="530" width="172" height="124" rx="8" fill="#e4b87c" stroke="#8b5a2b" stroke-width="6"/>'
                 f'<circle cx="{x + 150}" cy="592" r="10" fill="#f0d040" stroke="#7a5a10" stroke-width="3"/>')
    for y in range(666, 1000, 56):
        for x in range(0, 1000, 56):
            p.append(f'<rect x="{x}" y="{y}" width="56" height="56" fill="{"#e8e0d0" if (x // 56 + y // 56) % 2 else "#a89a8a"}"/>')
    p.append('<ellipse cx="500" cy="840" rx="380" ry="120" fill="#c8a060" opacity="0.5"/>')
    return p


def bg_attic(rnd):
    p = ['<rect width="1000" height="640" fill="#8a6e55"/>']
    for x in range(0, 1000, 70):
        p.append(f'<rect x="{x}" width="5" height="640" fill="#735a44"/>')
    p.append('<path d="M0 0 H420 L0 330 Z M1000 0 H580 L1000 330 Z" fill="#4a3628"/>'
             '<path d="M0 330 L420 0 M1000 330 L580 0" stroke="#2e2018" stroke-width="26"/>'
             '<path d="M0 200 L260 0 M1000 200 L740 0" stroke="#2e2018" stroke-width="14"/>')
    p.append('<circle cx="500" cy="200" r="104" fill="#5a4332"/><circle cx="500" cy="200" r="86" fill="#cfe8f4"/>'
             '<path d="M500 114 V286 M414 200 H586" stroke="#5a4332" stroke-width="14"/>'
             '<path d="M440 150 Q470 120 510 120" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.7"/>')
    p.append('<path d="M380 0 L620 0 L760 640 H240 Z" fill="#fff6c8" opacity="0.10"/>')
    for y, x0, x1 in ATTIC_SHELVES:
        p.append(shelf_board(y, x0, x1, "#6b4e36"))
    p += planks(600, 1000, "#6b4e36", 60, "#533c2a")
    for _ in range(10):
        x, y = rnd.randint(0, 950), rnd.randint(620, 980)
        p.append(f'<rect x="{x}" y="{y}" width="{rnd.randint(40, 120)}" height="3" fill="#7d5e44"/>')
    return p


def bg_library(rnd):
    p = ['<rect width="1000" height="1000" fill="#6e3a2a"/>', '<rect x="20" y="20" width="960" height="650" fill="#4a2418"/>']
    colours = ["#8b2a1e", "#2f5e2a", "#23457a", "#a07a2a", "#5a3a6e", "#7a4a2a", "#3a6a6a"]
    for y in LIBRARY_SHELVES:
        base = round(y * 1000)
        x = 30
        while x < 960:
            w, h = rnd.randint(14, 26), rnd.randint(80, 118)
            p.append(f'<rect x="{x}" y="{base - h}" width="{w}" height="{h}" fill="{rnd.choice(colours)}"/>')
            x += w + (1 if rnd.random() < 0.85 else 50)
        p.append(shelf_board(y, 0.02, 0.98, "#7a4a2a"))
    p.append('<rect y="676" width="1000" height="16" fill="#7a4a2a"/>')
    p += planks(690, 1000, "#7a5030", 45, "#5a3820")
    p.append('<ellipse cx="500" cy="860" rx="440" ry="110" fill="#8b2a1e"/><ellipse cx="500" cy="860" rx="390" ry="88" fill="none" stroke="#e0b040" stroke-width="8"/>')
    return p


def bg_harbour(rnd):
    p = [gradient("sky", "#8ec4ea", "#dcefff"), '<rect width="1000" height="380" fill="url(#sky)"/>',
         '<circle cx="820" cy="100" r="54" fill="#fff3b0"/>',
         '<path d="M0 300 Q120 230 260 280 Q400 210 560 280 Q720 220 1000 290 V380 H0 Z" fill="#7fa88a"/>']
    for x, w, h, col in ((60, 120, 90, "#c47a48"), (200, 90, 70, "#e0c090"), (660, 140, 100, "#b0584a"), (820, 110, 80, "#d8d0c0")):
        p.append(f'<rect x="{x}" y="{380 - h}" width="{w}" height="{h}" fill="{col}" stroke="#4a3a30" stroke-width="3"/>'
                 f'<path d="M{x - 8} {380 - h} L{x + w // 2} {380 - h - 40} L{x + w + 8} {380 - h} Z" fill="#5a4a44"/>')
    p.append('<rect y="370" width="1000" height="260" fill="#3f7ab0"/>')
    for y in range(390, 630, 34):
        p.append(f'<path d="M0 {y} Q62 {y - 10} 125 {y} T250 {y} T375 {y} T500 {y} T625 {y} T750 {y} T875 {y} T1000 {y}" fill="none" stroke="#6a9ccc" stroke-width="5"/>')
    p.append('<path d="M380 470 H620 L590 530 H410 Z" fill="#d04a3a" stroke="#5a1a10" stroke-width="5"/>'
             '<rect x="494" y="300" width="10" height="170" fill="#6b4424"/><path d="M504 310 L600 450 H504 Z" fill="#f6f2ea" stroke="#8a8070" stroke-width="3"/>')
    p += planks(610, 1000, "#a77a4c", 56, "#7a5430")
    for x in range(40, 1000, 180):
        p.append(f'<rect x="{x}" y="560" width="30" height="90" fill="#6b4424" stroke="#3a2414" stroke-width="4"/>')
    p.append('<rect y="604" width="1000" height="16" fill="#7a5430"/>')
    return p


def bg_nursery(rnd):
    p = ['<rect width="1000" height="640" fill="#cfe4f0"/>']
    for y in range(30, 640, 80):
        for x in range(30 + (y // 80) % 2 * 40, 1000, 80):
            p.append(f'<circle cx="{x}" cy="{y}" r="6" fill="#f6f2ea"/>')
    p.append('<rect x="380" y="60" width="240" height="220" rx="110" fill="#fff6d8" stroke="#f6f2ea" stroke-width="14"/>'
             '<path d="M380 170 H620 M500 60 V280" stroke="#f6f2ea" stroke-width="10"/>'
             '<path d="M360 50 H460 Q420 160 460 290 H360 Z M640 50 H540 Q580 160 540 290 H640 Z" fill="#e897ae" stroke="#a05070" stroke-width="4"/>')
    for y in NURSERY_SHELVES:
        p.append(shelf_board(y, 0.02, 0.34, "#f6f2ea"))
        p.append(shelf_board(y, 0.66, 0.98, "#f6f2ea"))
    p.append(shelf_board(0.42, 0.36, 0.64, "#f6f2ea"))
    p.append('<rect y="620" width="1000" height="24" fill="#f6f2ea"/>')
    p += planks(640, 1000, "#e0b880", 50, "#c89c64")
    p.append('<ellipse cx="500" cy="830" rx="420" ry="140" fill="#9fc9a0"/><ellipse cx="500" cy="830" rx="340" ry="108" fill="#f0d070"/>'
             '<ellipse cx="500" cy="830" rx="250" ry="74" fill="#e897ae"/>')
    return p


def bg_workshop(rnd):
    p = ['<rect width="1000" height="520" fill="#c8a878"/>']
    for y in range(20, 520, 40):
        for x in range(20, 1000, 40):
            p.append(f'<circle cx="{x}" cy="{y}" r="4" fill="#8a6a44"/>')
    p.append(f'<circle cx="500" cy="120" r="86" fill="#8b5a2b" stroke="{INK}" stroke-width="6"/><circle cx="500" cy="120" r="70" fill="#f6ecd4"/>'
             f'<path d="M500 120 V64 M500 120 L540 140" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    for y in WORKSHOP_SHELVES:
        p.append(shelf_board(y, 0.02, 0.37, "#7a5030"))
        p.append(shelf_board(y, 0.63, 0.98, "#7a5030"))
    p.append(shelf_board(0.34, 0.38, 0.62, "#7a5030"))
    p.append('<rect x="0" y="488" width="1000" height="34" fill="#a0703c" stroke="#4a2a10" stroke-width="5"/>')
    p.append('<rect y="522" width="1000" height="150" fill="#7a5030"/>')
    for x in range(30, 1000, 240):
        for y in (536, 604):
            p.append(f'<rect x="{x}" y="{y}" width="200" height="58" rx="4" fill="#8b5a2b" stroke="#4a2a10" stroke-width="4"/>'
                     f'<rect x="{x + 80}" y="{y + 24}" width="40" height="10" rx="4" fill="#e0b040"/>')
    p += planks(672, 1000, "#6a625a", 64, "#56504a")
    return p


def bg_greenhouse(rnd):
    p = [gradient("glass", "#b8e0d0", "#e6f6ee"), '<rect width="1000" height="700" fill="url(#glass)"/>']
    for x in range(40, 1000, 110):
        h = rnd.randint(120, 260)
        p.append(f'<path d="M{x - 60} 700 Q{x - 30} {700 - h} {x} {700 - h - 30} Q{x + 30} {700 - h} {x + 60} 700 Z" fill="#7cbc55" opacity="0.6"/>')
    for x in range(0, 1001, 125):
        p.append(f'<rect x="{x - 6}" width="12" height="700" fill="#f6f6f2" stroke="#a8b8b0" stroke-width="2"/>')
    p.append('<path d="M0 140 L500 10 L1000 140" fill="none" stroke="#f6f6f2" stroke-width="16"/>')
    for y in (140, 300, 460):
        p.append(f'<rect y="{y}" width="1000" height="10" fill="#f6f6f2"/>')
    for y in GREENHOUSE_SHELVES:
        p.append(shelf_board(y, 0.02, 0.98, "#9a7048"))
        for x in range(40, 1000, 230):
            p.append(f'<rect x="{x}" y="{y * 1000 + 20:.0f}" width="16" height="60" fill="#6b4424"/>')
    p.append('<rect y="700" width="1000" height="300" fill="#cdbf9e"/>')
    for _ in range(50):
        p.append(f'<circle cx="{rnd.randint(0, 1000)}" cy="{rnd.randint(710, 995)}" r="{rnd.randint(3, 7)}" fill="#b0a284"/>')
    return p


def bg_seashore(rnd):
    p = [gradient("sky", "#86c8ec", "#e2f4fc"), '<rect width="1000" height="330" fill="url(#sky)"/>',
         '<circle cx="200" cy="110" r="58" fill="#fff3b0"/>',
         '<path d="M600 90 Q640 70 680 90 Q720 80 740 100 H590 Z M120 200 Q150 184 180 200 H110 Z" fill="#ffffff"/>']
    p.append('<rect y="320" width="1000" height="200" fill="#3f8cc0"/>')
    for y in range(340, 520, 30):
        p.append(f'<path d="M0 {y} Q62 {y - 9} 125 {y} T250 {y} T375 {y} T500 {y} T625 {y} T750 {y} T875 {y} T1000 {y}" fill="none" stroke="#7ab4dc" stroke-width="5"/>')
    p.append('<path d="M0 520 Q250 490 500 515 Q750 540 1000 505 V1000 H0 Z" fill="#f0d9a2"/>'
             '<path d="M0 520 Q250 490 500 515 Q750 540 1000 505" fill="none" stroke="#ffffff" stroke-width="14"/>')
    for _ in range(12):
        x, y = rnd.randint(0, 950), rnd.randint(560, 980)
        p.append(f'<path d="M{x} {y} q30 -10 60 0" fill="none" stroke="#d8bc80" stroke-width="5"/>')
    return p


def bg_market(rnd):
    p = [gradient("night", "#1c2450", "#4a3a6a"), '<rect width="1000" height="720" fill="url(#night)"/>',
         '<circle cx="820" cy="90" r="46" fill="#f6f0c8"/><circle cx="840" cy="80" r="40" fill="#2a2e5a"/>']
    for _ in range(30):
        p.append(f'<circle cx="{rnd.randint(0, 1000)}" cy="{rnd.randint(10, 230)}" r="{rnd.choice((2, 2, 3))}" fill="#f6f0c8"/>')
    p.append('<path d="M0 160 Q250 230 500 170 Q750 230 1000 160" fill="none" stroke="#2a2020" stroke-width="4"/>')
    for i in range(24):
        t = i / 23
        x = t * 1000
        y = 160 + 60 * math.sin(t * 2 * math.pi) ** 2 * 0.9
        p.append(f'<circle cx="{x:.0f}" cy="{y + 8:.0f}" r="9" fill="{("#f0d040", "#e8903a", "#d04a3a", "#6aa84f")[i % 4]}"/>')
    for x0, col in ((20, "#d04a3a"), (350, "#3f9e98"), (680, "#9466b2")):
        p.append(f'<rect x="{x0 + 10}" y="290" width="14" height="420" fill="#5a3a1a"/><rect x="{x0 + 276}" y="290" width="14" height="420" fill="#5a3a1a"/>')
        for i, x in enumerate(range(x0, x0 + 300, 30)):
            p.append(f'<path d="M{x} 270 H{x + 30} L{x + 34} 330 Q{x + 17} 348 {x} 330 Z" fill="{col if i % 2 == 0 else "#f6f2ea"}" stroke="{INK}" stroke-width="3"/>')
        p.append(f'<rect x="{x0}" y="512" width="300" height="26" fill="#b07a48" stroke="{INK}" stroke-width="4"/>'
                 f'<rect x="{x0 + 8}" y="538" width="284" height="150" fill="{col}" opacity="0.85"/>')
    p.append('<rect y="700" width="1000" height="300" fill="#5e5a66"/>')
    for y in range(710, 1000, 36):
        for x in range((y // 36) % 2 * 30, 1000, 60):
            p.append(f'<rect x="{x}" y="{y}" width="54" height="30" rx="8" fill="#6e6a78"/>')
    return p


THEMES = {
    "garden": {"draw": bg_garden, "behind": {"shelf": "#e8e6dc", "area": "#7cbc55"}, "ground": "#78b852", "families": ["green", "red", "yellow", "pink", "brown", "orange"],
               "zones": [("shelf", 0.47, 0.02, 0.98), ("area", 0.03, 0.52, 0.97, 0.985)],
               "skies": [("sky", 0.04, 0.04, 0.96, 0.36, ["bird", "butterfly", "leaf", "feather"], 0.06)],
               "props": ["flowerpot", "wateringcan", "bush", "tulip", "sunflower", "bird", "basket", "stone", "birdhouse", "trowel", "rose"],
               "items": ["apple", "pear", "leaf", "mushroom", "butterfly", "feather", "boot", "umbrella", "hat", "key"]},
    "kitchen": {"draw": bg_kitchen, "behind": {"shelf": "#ecdcb8", "area": "#c4b6a6"}, "ground": "#d9a86a", "families": ["red", "cream", "blue", "orange", "brown", "yellow"],
                "zones": [("shelf", y, x0, x1) for y in KITCHEN_SHELVES for x0, x1 in ((0.03, 0.34), (0.66, 0.97))]
                + [("shelf", 0.37, 0.38, 0.62), ("shelf", 0.489, 0.02, 0.98), ("area", 0.02, 0.70, 0.98, 0.985)],
                "props": ["jar", "saucepan", "fryingpan", "plate", "bread", "rollingpin", "cheese", "jug", "sack", "spicejar"],
                "items": ["cup", "teapot", "spoon", "apple", "pear", "bottle", "scissors", "candle", "clock", "key"]},
    "attic": {"draw": bg_attic, "behind": {"shelf": "#866a52", "area": "#6b4e36"}, "ground": "#6b4e36", "families": ["brown", "cream", "copper", "red", "green", "black"],
              "zones": [("shelf", y, x0 + 0.01, x1 - 0.01) for y, x0, x1 in ATTIC_SHELVES] + [("area", 0.02, 0.62, 0.98, 0.985)],
              "props": ["trunk", "cardbox", "lamp", "frame", "vase", "hatbox", "suitcase", "chair", "teddy"],
              "items": ["hat", "umbrella", "boot", "clock", "book", "lantern", "key", "glasses", "candle", "bell"]},
    "library": {"draw": bg_library, "behind": {"shelf": "#5a3428", "area": "#7e3a28"}, "ground": "#6e3a2a", "families": ["red", "brown", "green", "gold", "blue", "cream"],
                "zones": [("shelf", y, 0.03, 0.97) for y in LIBRARY_SHELVES] + [("area", 0.03, 0.72, 0.97, 0.985)],
                "props": ["bookstack", "globe", "inkwell", "scroll", "hourglass", "frame", "vase", "lamp"],
                "items": ["book", "magnifier", "glasses", "feather", "envelope", "key", "clock", "candle", "ring", "crown"]},
    "harbour": {"draw": bg_harbour, "behind": {"shelf": "#4f86b4", "area": "#a77a4c"}, "ground": "#a77a4c", "families": ["brown", "blue", "red", "cream", "orange", "iron"],
                "zones": [("shelf", 0.62, 0.02, 0.98), ("area", 0.02, 0.66, 0.98, 0.985)],
                "skies": [("sky", 0.04, 0.05, 0.96, 0.3, ["bird"], 0.03),
                          ("sky", 0.03, 0.42, 0.97, 0.58, ["buoyball", "lifering", "fish", "bottle", "duck"], 0.1)],
                "props": ["barrel", "crate", "ropecoil", "lifering", "bucket", "oar", "buoyball", "fruitcrate", "basket"],
                "items": ["anchor", "fish", "shell", "starfish", "lantern", "bell", "boot", "bottle", "hat", "key"]},
    "nursery": {"draw": bg_nursery, "behind": {"shelf": "#cfe4f0", "area": "#d8c48a"}, "ground": "#e0b880", "families": ["pink", "blue", "yellow", "red", "green", "purple"],
                "zones": [("shelf", y, x0, x1) for y in NURSERY_SHELVES for x0, x1 in ((0.03, 0.33), (0.67, 0.97))]
                + [("shelf", 0.42, 0.37, 0.63), ("area", 0.02, 0.66, 0.98, 0.985)],
                "props": ["ball", "teddy", "block", "toycar", "spintop", "duck", "drum", "musicbox"],
                "items": ["crown", "bell", "hat", "cup", "book", "butterfly", "starfish", "apple", "umbrella", "clock"]},
    "workshop": {"draw": bg_workshop, "behind": {"shelf": "#bc9c6e", "area": "#6a625a"}, "ground": "#7a5030", "families": ["copper", "gold", "iron", "silver", "brown", "red"],
                 "zones": [("shelf", y, x0, x1) for y in WORKSHOP_SHELVES for x0, x1 in ((0.03, 0.36), (0.64, 0.97))]
                 + [("shelf", 0.34, 0.39, 0.61), ("shelf", 0.489, 0.02, 0.98), ("area", 0.02, 0.70, 0.98, 0.985)],
                 "props": ["gear", "pocketwatch", "wrench", "screwdriver", "oilcan", "spring", "toolbox", "pendulumclock"],
                 "items": ["clock", "key", "hammer", "magnifier", "glasses", "bell", "scissors", "ring", "lantern", "spoon"]},
    "greenhouse": {"draw": bg_greenhouse, "behind": {"shelf": "#c6e6d4", "area": "#cdbf9e"}, "ground": "#cdbf9e", "families": ["green", "copper", "teal", "yellow", "brown", "red"],
                   "zones": [("shelf", y, 0.02, 0.98) for y in GREENHOUSE_SHELVES] + [("area", 0.02, 0.72, 0.98, 0.985)],
                   "props": ["cactus", "fern", "seedtray", "potstack", "seedpacket", "flowerpot", "wateringcan", "trowel"],
                   "items": ["leaf", "mushroom", "butterfly", "apple", "pear", "scissors", "boot", "bottle", "spoon", "umbrella"]},
    "seashore": {"draw": bg_seashore, "behind": {"shelf": "#f0d9a2", "area": "#f0d9a2"}, "ground": "#f0d9a2", "families": ["cream", "orange", "blue", "yellow", "pink", "red"],
                 "zones": [("area", 0.02, 0.56, 0.98, 0.985)],
                 "skies": [("sky", 0.04, 0.05, 0.96, 0.28, ["bird", "feather"], 0.04),
                           ("sky", 0.03, 0.36, 0.97, 0.49, ["buoyball", "lifering", "fish", "duck", "bottle", "ball"], 0.12)],
                 "props": ["crab", "sandbucket", "sandcastle", "stone", "ball", "bird", "bucket", "buoyball"],
                 "items": ["shell", "starfish", "fish", "anchor", "bottle", "hat", "umbrella", "boot", "ring", "feather"]},
    "market": {"draw": bg_market, "behind": {"shelf": "#7a4a6a", "area": "#5e5a66"}, "ground": "#5e5a66", "families": ["red", "orange", "purple", "teal", "yellow", "green"],
               "zones": [("shelf", 0.512, 0.03, 0.31), ("shelf", 0.512, 0.36, 0.64), ("shelf", 0.512, 0.69, 0.97),
                         ("area", 0.02, 0.72, 0.98, 0.985)],
               "skies": [("sky", 0.04, 0.19, 0.96, 0.26, ["lantern", "bell"], 0.12)],
               "props": ["melon", "pumpkin", "cabbage", "fruitcrate", "flowerbucket", "basket", "bread", "cheese", "jar"],
               "items": ["lantern", "apple", "pear", "fish", "bottle", "cup", "hat", "candle", "bell", "umbrella"]},
}
