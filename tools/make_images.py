#!/usr/bin/env python3
"""Writes the wizard picture and the two icons of the setup program.

    python3 tools/make_images.py [resources folder]

The shapes are drawn with signed distance functions, so their edges are
anti-aliased without a graphics library. The output depends on nothing but
this file: every run writes the same bytes.
"""

import math
import os
import struct
import sys

# --- Colours ----------------------------------------------------------------
DEEP_BLUE = (16, 52, 86)
TEAL = (38, 124, 140)
STEEL_LIGHT = (238, 244, 247)
STEEL_DARK = (136, 158, 174)
LIQUID_CENTRE = (214, 241, 240)
LIQUID_EDGE = (112, 190, 198)
INK = (18, 62, 82)
AMBER = (242, 166, 52)
BUBBLE = (250, 254, 254)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# The bubble sits up and to the right: the device leans on both axes.
BUBBLE_OFFSET = (0.30, -0.36)     # fraction of the face's radius
HORIZON_SLOPE = math.tan(math.radians(-8))


# --- Drawing ----------------------------------------------------------------
class Canvas:
    """Straight (not premultiplied) RGB and alpha, transparent at first."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rgb = [[0.0, 0.0, 0.0] for _ in range(width * height)]
        self.alpha = [0.0] * (width * height)

    def paint(self, distance, colour, opacity=1.0, box=None, softness=1.0):
        """Blends colour over every pixel whose centre lies inside distance().

        distance(x, y) is negative inside the shape; colour is an RGB tuple
        or a function of (x, y). softness widens the edge, for shadows."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                px = x + 0.5
                cover = clamp(0.5 - distance(px, py) / softness)
                if cover <= 0.0:
                    continue
                a = cover * opacity
                c = colour(px, py) if callable(colour) else colour
                i = y * self.width + x
                p = self.rgb[i]
                pa = self.alpha[i]
                out = a + pa * (1.0 - a)
                for k in range(3):
                    p[k] = (c[k] * a + p[k] * pa * (1.0 - a)) / out
                self.alpha[i] = out

    def pixels(self):
        return [tuple(int(round(min(255.0, max(0.0, v)))) for v in p) for p in self.rgb]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    t = clamp(t)
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def distance(x, y):
        t = clamp(((x - ax) * dx + (y - ay) * dy) / length2)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return distance


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return distance


def inside(a, b):
    """The part of shape a that lies within shape b."""
    return lambda x, y: max(a(x, y), b(x, y))


def outside(a, b):
    """The part of shape a that lies outside shape b."""
    return lambda x, y: max(a(x, y), -b(x, y))


def box_around(cx, cy, r):
    return (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2)


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


def radial(centre, edge, cx, cy, r):
    return lambda x, y: mix(centre, edge, math.hypot(x - cx, y - cy) / r)


def polygon(points):
    """Convex polygon, points clockwise on screen (y down)."""
    edges = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))
    return lambda x, y: max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)


def draw_level(canvas, cx, cy, r, detailed):
    """The bubble level: steel bezel, liquid face, crosshair, tilted horizon
    and the bubble. The detailed one, for the wizard, adds a scale."""
    face_r = r * (0.84 if detailed else 0.8)
    face = circle(cx, cy, face_r)
    box = box_around(cx, cy, r)
    stroke = max(1.0, r / 48)

    canvas.paint(circle(cx, cy, r), vertical(STEEL_LIGHT, STEEL_DARK, cy - r, cy + r), box=box)
    canvas.paint(ring(cx, cy, r - stroke / 2, stroke), INK, 0.35, box)
    # An icon is seen small: a deeper liquid sets the bubble off against it.
    liquid = (LIQUID_CENTRE, LIQUID_EDGE) if detailed else ((168, 224, 228), (78, 166, 180))
    canvas.paint(face, radial(*liquid, cx - face_r * 0.2, cy - face_r * 0.25, face_r * 1.3), box=box)
    canvas.paint(ring(cx, cy, face_r, stroke * 1.2), INK, 0.55, box)

    if detailed:
        for degrees in range(0, 360, 10):
            major = degrees % 30 == 0
            a = math.radians(degrees)
            inner = face_r * (0.80 if major else 0.88)
            outer = face_r * 0.97
            canvas.paint(segment(cx + inner * math.cos(a), cy + inner * math.sin(a),
                                 cx + outer * math.cos(a), cy + outer * math.sin(a),
                                 stroke * (1.1 if major else 0.8)), INK, 0.55 if major else 0.35, box)
        for fraction in (0.28, 0.58):
            canvas.paint(ring(cx, cy, face_r * fraction, stroke), INK, 0.45, box)

    # Centred on a pixel, a one-pixel line stays sharp instead of smearing over two.
    lx, ly = math.floor(cx) + 0.5, math.floor(cy) + 0.5
    reach = face_r * 0.97
    canvas.paint(inside(segment(lx - reach, ly, lx + reach, ly, stroke), face), INK, 0.65, box)
    canvas.paint(inside(segment(lx, ly - reach, lx, ly + reach, stroke), face), INK, 0.65, box)

    horizon = segment(cx - face_r, cy - face_r * HORIZON_SLOPE, cx + face_r, cy + face_r * HORIZON_SLOPE,
                      stroke * 2.2)
    canvas.paint(inside(horizon, circle(cx, cy, face_r - stroke)), AMBER, 1.0, box)

    bx = cx + BUBBLE_OFFSET[0] * face_r
    by = cy + BUBBLE_OFFSET[1] * face_r
    if not detailed:
        # Shadow and highlight would blur a bubble of a few pixels.
        canvas.paint(circle(bx, by, face_r * 0.3), BUBBLE, 1.0, box)
        canvas.paint(ring(bx, by, face_r * 0.3 - 0.4, 0.8), INK, 0.6, box)
        return
    br = face_r * 0.24
    canvas.paint(circle(bx + stroke, by + stroke * 1.5, br), INK, 0.25, box, softness=stroke * 2)
    canvas.paint(circle(bx, by, br), BUBBLE, 0.92, box)
    canvas.paint(ring(bx, by, br - stroke * 0.4, stroke * 0.9), INK, 0.45, box)
    canvas.paint(circle(bx - br * 0.35, by - br * 0.38, br * 0.28), WHITE, 0.9, box)

    # Glass reflection over the upper left of the face.
    glint = outside(face, circle(cx + face_r * 0.22, cy + face_r * 0.30, face_r * 1.02))
    canvas.paint(glint, WHITE, 0.30, box)


def draw_device(canvas, x0, y0, x1, y1):
    """The inclinometer's housing on its mounting flange, with the two output
    lamps and the RS232 socket on its front."""
    steel = vertical(STEEL_LIGHT, STEEL_DARK, y0, y1)
    flange_top = y1 - 10
    canvas.paint(rounded_rect(x0 - 12, flange_top + 2, x1 + 12, y1 + 8, 4), BLACK, 0.35, softness=5)
    canvas.paint(rounded_rect(x0 - 16, flange_top, x1 + 16, y1, 3), vertical(STEEL_DARK, (98, 120, 138), flange_top, y1))
    for hx in (x0 - 8, x1 + 8):
        canvas.paint(circle(hx, (flange_top + y1) / 2, 2.6), INK, 0.85)
    canvas.paint(rounded_rect(x0, y0, x1, flange_top + 2, 6), steel)
    canvas.paint(segment(x0 + 6, y0 + 1.2, x1 - 6, y0 + 1.2, 1.0), WHITE, 0.7)

    panel = (x0 + 8, y0 + 9, x0 + 50, flange_top - 7)
    canvas.paint(rounded_rect(*panel, 3), vertical((22, 52, 74), (14, 36, 54), panel[1], panel[3]))
    lamp_y = (panel[1] + panel[3]) / 2
    for lamp_x, colour in ((panel[0] + 13, (96, 224, 168)), (panel[0] + 29, AMBER)):
        canvas.paint(circle(lamp_x, lamp_y, 6), colour, 0.25, softness=3)
        canvas.paint(circle(lamp_x, lamp_y, 3.2), colour)
        canvas.paint(circle(lamp_x - 1, lamp_y - 1, 1.1), WHITE, 0.8)

    # The 9-pin D socket: a steel shell, its screws and the pins in 5 + 4.
    sx0, sx1 = x1 - 33, x1 - 11
    sy0, sy1 = panel[1] + 1, panel[3] - 1
    canvas.paint(rounded_rect(sx0 - 2, sy0 - 2, sx1 + 2, sy1 + 2, 2), vertical(WHITE, STEEL_DARK, sy0, sy1))
    canvas.paint(polygon([(sx0, sy0), (sx1, sy0), (sx1 - 3, sy1), (sx0 + 3, sy1)]), (24, 40, 52))
    for screw_x in (sx0 - 6, sx1 + 6):
        canvas.paint(circle(screw_x, (sy0 + sy1) / 2, 1.8), (90, 110, 124))
    pitch = (sx1 - sx0 - 6) / 4
    for row, (count, y) in enumerate(((5, sy0 + 6), (4, sy1 - 6))):
        for i in range(count):
            canvas.paint(circle(sx0 + 3 + pitch * (i + row / 2), y, 1.1), (214, 188, 120))


# --- Wizard picture -----------------------------------------------------------
def wizard_picture():
    w, h = 500, 294
    # The control does not scale the picture: Windows shows its left 160
    # columns, GTK the middle 160 (x 170..329). The dial sits in the middle,
    # the housing on the left, so each view holds one whole motif.
    cx, cy, r = 250, 100, 60
    canvas = Canvas(w, h)
    canvas.paint(lambda x, y: -1.0, vertical(DEEP_BLUE, TEAL, 0, h))
    for rr in range(60, 330, 22):
        # Soft light behind the dial, built from a few faint discs.
        canvas.paint(circle(cx, cy, rr), WHITE, 0.02, softness=18)

    # Protractor arcs carry the dial's geometry across the whole picture.
    for rr in (84, 112, 148, 194, 316, 392):
        canvas.paint(ring(cx, cy, rr, 1.0), WHITE, 0.07)
    scale_r = 224
    canvas.paint(ring(cx, cy, scale_r, 1.0), WHITE, 0.14)
    for degrees in range(-60, 61, 5):
        a = math.radians(degrees)
        length = 12 if degrees % 15 == 0 else 6
        canvas.paint(segment(cx + scale_r * math.cos(a), cy + scale_r * math.sin(a),
                             cx + (scale_r - length) * math.cos(a), cy + (scale_r - length) * math.sin(a),
                             1.0), WHITE, 0.22 if degrees % 15 == 0 else 0.14)

    # The tilted horizon runs through the dial's centre.
    canvas.paint(lambda x, y: abs(y - cy - (x - cx) * HORIZON_SLOPE) - 0.6, WHITE, 0.30)

    canvas.paint(circle(cx + 3, cy + 6, r), BLACK, 0.35, box_around(cx, cy, r + 16), softness=7)
    draw_level(canvas, cx, cy, r, detailed=True)
    draw_device(canvas, 32, 206, 128, 256)
    return canvas, w, h


# --- Icons ------------------------------------------------------------------
# At 16 pixels drawn shapes blur into each other, so the window icon is drawn
# by hand: the dial fills the square, the bubble stands clear of the horizon.
WINDOW_ICON_COLOURS = {
    "b": DEEP_BLUE, "w": (236, 242, 246), "s": (147, 171, 187), "f": (92, 178, 190),
    "l": (160, 218, 224), "k": (28, 88, 112), "a": AMBER, "o": WHITE,
}
WINDOW_ICON = [
    "bbbbbwwwwwwbbbbb",
    "bbbwwllkfffwwbbb",
    "bbwllffkffoofwbb",
    "bwflfffkfoooofwb",
    "bwlffffkfoooofwb",
    "wffffffkffoofffw",
    "wffffffkffffaaaw",
    "wffffffkaaaafffw",
    "skkkaaaakkkkkkks",
    "saaafffkfffffffs",
    "sffffffkfffffffs",
    "bsfffffkffffffsb",
    "bsfffffkffffffsb",
    "bbsffffkfffffsbb",
    "bbbssffkfffssbbb",
    "bbbbbssssssbbbbb",
]


def tile_icon(size):
    canvas = Canvas(size, size)
    s = size / 32
    canvas.paint(rounded_rect(0.5 * s, 0.5 * s, size - 0.5 * s, size - 0.5 * s, 6 * s),
                 vertical(DEEP_BLUE, TEAL, 0, size))
    draw_level(canvas, size / 2, size / 2, 14.5 * s, detailed=False)
    return canvas


# --- Colour reduction ---------------------------------------------------------
def reduce_colours(pixels, width, count):
    """Median cut and a few k-means rounds choose the palette; an ordered
    dither hides the steps in the gradients. Returns (palette, indexes), every
    entry distinct and used."""
    weights = {}
    for p in pixels:
        weights[p] = weights.get(p, 0) + 1
    boxes = [sorted(weights)]
    while len(boxes) < count:
        boxes.sort(key=lambda b: (-spread(b)[0], b[0]))
        widest = boxes.pop(0)
        axis = spread(widest)[1]
        widest.sort(key=lambda c: (c[axis], c))
        half = sum(weights[c] for c in widest) / 2
        run = 0
        for cut, c in enumerate(widest):
            run += weights[c]
            if run >= half:
                break
        cut = min(max(cut, 1), len(widest) - 1)
        boxes += [widest[:cut], widest[cut:]]
    palette = [mean(b, weights) for b in boxes]
    for _ in range(6):
        groups = [[] for _ in palette]
        for c in weights:
            groups[nearest(c, palette)].append(c)
        palette = [mean(g, weights) if g else palette[i] for i, g in enumerate(groups)]
    palette = sorted(set(palette), key=lambda c: (luma(c), c))
    if len(palette) != count:
        raise SystemExit(f"{len(palette)} distinct colours instead of {count}")

    plain = {c: nearest(c, palette) for c in weights}
    dithered, cache = [], {}
    for i, p in enumerate(pixels):
        y, x = divmod(i, width)
        shift = (BAYER[y % 8][x % 8] + 0.5) / 64 * DITHER - DITHER / 2
        key = tuple(int(round(v + shift)) for v in p)
        if key not in cache:
            cache[key] = nearest(key, palette)
        dithered.append(cache[key])
    # A colour the dither never picks keeps the pixels that are truly its own.
    for lost in set(range(count)) - set(dithered):
        dithered = [lost if plain[p] == lost else d for p, d in zip(pixels, dithered)]
    if len(set(dithered)) != count:
        raise SystemExit(f"only {len(set(dithered))} of {count} colours used")
    return palette, dithered


DITHER = 16     # the span, in levels, of the ordered dither


def bayer(n):
    """The n-by-n ordered-dither matrix, values 0 .. n*n - 1."""
    if n == 1:
        return [[0]]
    h = n // 2
    half = bayer(h)
    quarter = ((0, 2), (3, 1))
    return [[4 * half[y % h][x % h] + quarter[y // h][x // h] for x in range(n)] for y in range(n)]


BAYER = bayer(8)


def spread(colours):
    ranges = [max(c[k] for c in colours) - min(c[k] for c in colours) for k in range(3)]
    axis = max(range(3), key=lambda k: ranges[k])
    return ranges[axis] if len(colours) > 1 else -1, axis


def mean(colours, weights):
    total = sum(weights[c] for c in colours)
    return tuple(int(round(sum(c[k] * weights[c] for c in colours) / total)) for k in range(3))


def nearest(c, palette):
    return min(range(len(palette)),
               key=lambda i: (c[0] - palette[i][0]) ** 2 * 3 + (c[1] - palette[i][1]) ** 2 * 4
               + (c[2] - palette[i][2]) ** 2 * 2)


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


# --- Writers -----------------------------------------------------------------
def write_xpm(path, name, colours, rows):
    """colours maps each key to its RGB; rows are the picture in keys."""
    chars = len(next(iter(colours)))
    lines = [f'"{len(rows[0]) // chars} {len(rows)} {len(colours)} {chars}"']
    lines += [f'"{k} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}"' for k, c in colours.items()]
    lines += [f'"{row}"' for row in rows]
    with open(path, "w", newline="\n") as f:
        f.write(f"/* XPM */\nstatic const char* const {name}[] = {{\n")
        f.write(",\n".join(lines) + "\n};\n")


def write_ico(path, canvas):
    size = canvas.width
    colour_rows, mask_rows = [], []
    for y in reversed(range(size)):       # rows go bottom-up
        row, bits = bytearray(), 0
        for x in range(size):
            i = y * size + x
            a = int(round(canvas.alpha[i] * 255))
            r, g, b = (int(round(min(255.0, max(0.0, v)))) for v in canvas.rgb[i]) if a else (0, 0, 0)
            row += bytes((b, g, r, a))
            bits = bits << 1 | (a == 0)
        colour_rows.append(bytes(row))
        mask_rows.append(bits.to_bytes(size // 8, "big"))
    image = (struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, size * size * 4 + size * size // 8,
                         0, 0, 0, 0)
             + b"".join(colour_rows) + b"".join(mask_rows))
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    picture, w, h = wizard_picture()
    palette, indexes = reduce_colours(picture.pixels(), w, 64)
    keys = [a + b for a in "abcdefgh" for b in "ABCDEFGH"]
    rows = ["".join(keys[i] for i in indexes[y * w:(y + 1) * w]) for y in range(h)]
    write_xpm(os.path.join(out, "wizard_picture.xpm"), "wizard_picture_xpm", dict(zip(keys, palette)), rows)
    write_xpm(os.path.join(out, "window_icon.xpm"), "window_icon_xpm", WINDOW_ICON_COLOURS, WINDOW_ICON)
    write_ico(os.path.join(out, "application_icon.ico"), tile_icon(32))


if __name__ == "__main__":
    main()
