"""Effects: blood (pools, drops, smears) in every walker's colour, the broken heart, the
blast ring, the thrown hatchet, the heart icon and the bomb's explosion cells. Each
painter draws one 128 x 128 cell (64 x 64 for the ring) with its origin at the cell's
top left; the game turns most of them, so each is drawn around the cell's centre."""

import math

import cairo
import numpy as np

from canvas import ellipse, fill_stroke, from_rgba, heart_path, rgb, rng, rounded_rect, soft_disc

# Blood of each sheet: base colour, dark rim, highlight.
BLOOD = {
    "g": (rgb("#62b12f"), rgb("#2c6412"), rgb("#c4f58a")),  # zombie: green ooze
    "v": (rgb("#9a45d1"), rgb("#4b1a73"), rgb("#e0b3ff")),  # bomb zombie: violet
    "b": (rgb("#2f5fcf"), rgb("#142b6e"), rgb("#a9c4ff")),  # hatchet zombie: blue
    "u": (rgb("#5a4632"), rgb("#231a10"), rgb("#c9b08a")),  # armoured zombie: engine oil
    "l": (rgb("#e23a3a"), rgb("#8a1414"), rgb("#ffb0a8")),  # civilian: bright red
    "red": (rgb("#b0121a"), rgb("#560408"), rgb("#ff7a70")),  # red blood for everyone
}


def _blob_path(ctx, cx, cy, r, bumps, r_rand, sx=1.0, sy=1.0):
    """An irregular closed blob: a circle whose radius wobbles with a few bumps."""
    n = 48
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        w = 0.0
        for freq, amp, ph in bumps:
            w += amp * math.sin(freq * a + ph)
        rr = r * (1 + w) * (1 + r_rand[i % len(r_rand)])
        pts.append((cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr * sy))
    ctx.new_path()
    # Smooth closed curve through the points (Catmull-Rom as Béziers).
    for i in range(n):
        p0 = pts[(i - 1) % n]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n]
        if i == 0:
            ctx.move_to(*p1)
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def _wet(ctx, colours, cx, cy, r):
    """Fills the current path as a wet splash: dark rim, base colour, a soft highlight."""
    base, dark, light = colours
    path = ctx.copy_path()
    ctx.set_source_rgba(*dark[:3], 0.95)
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    g = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.25, 0, cx, cy, r * 1.15)
    g.add_color_stop_rgba(0.0, *base[:3], 0.96)
    g.add_color_stop_rgba(0.75, *base[:3], 0.96)
    g.add_color_stop_rgba(1.0, *dark[:3], 0.96)
    # Inset the body colour by drawing the path again slightly shrunk around the centre.
    ctx.translate(cx, cy)
    ctx.scale(0.86, 0.86)
    ctx.translate(-cx, -cy)
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    ellipse(ctx, cx - r * 0.3, cy - r * 0.32, r * 0.26, r * 0.15, -0.5)
    ctx.set_source_rgba(*light[:3], 0.7)
    ctx.fill()


def blood_pool(ctx, colours, variant):
    """A pool of blood (six shapes): a splat with satellite drops."""
    R = rng(1000 + variant)
    r = 20 + variant % 3 * 4
    bumps = [(R.randint(3, 7), R.uniform(0.06, 0.14), R.uniform(0, 6.28)) for _ in range(3)]
    rr = [R.uniform(-0.04, 0.04) for _ in range(12)]
    sx = 1.0 + R.uniform(-0.1, 0.15)
    _blob_path(ctx, 64, 64, r, bumps, rr, sx, 2 - sx)
    _wet(ctx, colours, 64, 64, r)
    for _ in range(3 + variant % 3):
        a = R.uniform(0, 2 * math.pi)
        d = r + R.uniform(8, 22)
        s = R.uniform(2.5, 5.5)
        x, y = 64 + math.cos(a) * d, 64 + math.sin(a) * d
        ellipse(ctx, x, y, s, s)
        ctx.set_source_rgba(*colours[1][:3], 0.95)
        ctx.fill()
        ellipse(ctx, x, y, s * 0.7, s * 0.7)
        ctx.set_source_rgba(*colours[0][:3], 0.96)
        ctx.fill()


def blood_drop(ctx, colours, variant):
    """A flying drop (eight sizes): round head at the top, tail trailing down."""
    R = rng(2000 + variant)
    r = 4.5 + variant % 4 * 1.4
    tail = r * R.uniform(2.2, 3.2)
    cx, cy = 64, 64 - tail * 0.3
    ctx.new_path()
    ctx.move_to(cx, cy + r + tail)
    ctx.curve_to(cx - r * 0.4, cy + r + tail * 0.5, cx - r * 1.05, cy + r * 0.6, cx - r, cy)
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.curve_to(cx + r * 1.05, cy + r * 0.6, cx + r * 0.4, cy + r + tail * 0.5, cx, cy + r + tail)
    ctx.close_path()
    _wet(ctx, colours, cx, cy, r * 1.2)
    if variant >= 4:
        ellipse(ctx, cx + r * 1.4, cy + r * 2.6, r * 0.35, r * 0.35)
        ctx.set_source_rgba(*colours[0][:3], 0.95)
        ctx.fill()


def blood_smear(ctx, colours, variant):
    """A skid mark (four shapes): a drop that hit the floor fast and slid up the cell."""
    R = rng(3000 + variant)
    length = 62 + variant * 6
    w = 9 + variant % 2 * 3
    top = 64 - length / 2
    bottom = 64 + length / 2
    ctx.new_path()
    ctx.move_to(64, bottom)
    ctx.curve_to(64 - w * 0.25, bottom - length * 0.3, 64 - w * 0.9, top + w * 1.5, 64 - w, top + w)
    ctx.arc(64, top + w, w, math.pi, 2 * math.pi)
    ctx.curve_to(64 + w * 0.9, top + w * 1.5, 64 + w * 0.25, bottom - length * 0.3, 64, bottom)
    ctx.close_path()
    _wet(ctx, colours, 64, top + w * 1.5, w * 1.6)
    for i in range(4):
        y = top + w + R.uniform(8, length - 16)
        side = 1 if i % 2 else -1
        x = 64 + side * (w * 0.6 + R.uniform(4, 10))
        s = R.uniform(1.5, 3.2)
        ellipse(ctx, x, y, s, s * 1.6)
        ctx.set_source_rgba(*colours[0][:3], 0.95)
        ctx.fill()


def heart_break(ctx):
    """A heart breaking in two, with shards flying off."""
    o = rgb("#4a0a10")
    crack = [(64, 34), (58, 50), (68, 62), (59, 76), (66, 90), (64, 104)]
    for side, dx, rot in ((-1, -7, -0.18), (1, 7, 0.18)):
        ctx.save()
        ctx.translate(64 + dx, 70)
        ctx.rotate(rot)
        ctx.translate(-64, -70)
        ctx.save()
        # This half: the crack and the cell's edge on its side.
        edge = 0 if side < 0 else 128
        ctx.new_path()
        ctx.move_to(edge, 0)
        for p in crack:
            ctx.line_to(*p)
        ctx.line_to(edge, 128)
        ctx.close_path()
        ctx.clip()
        heart_path(ctx, 64, 66, 82)
        fill_stroke(ctx, rgb("#e8303c"), o, 4)
        ellipse(ctx, 44, 50, 9, 6, -0.6)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        ctx.move_to(*crack[0])
        for p in crack[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgba(*o)
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.restore()
    R = rng(77)
    for i in range(7):
        a = -math.pi / 2 + (i - 3) * 0.5 + R.uniform(-0.15, 0.15)
        d = R.uniform(46, 54)
        x, y = 64 + math.cos(a) * d, 66 + math.sin(a) * d * 0.9
        s = R.uniform(3, 5)
        ctx.new_path()
        ctx.move_to(x, y - s)
        ctx.line_to(x + s, y + s * 0.6)
        ctx.line_to(x - s * 0.8, y + s * 0.8)
        ctx.close_path()
        fill_stroke(ctx, rgb("#ff6a70"), o, 1.5)


def blast_ring(ctx, w, h, operator=cairo.OPERATOR_SOURCE):
    """The blast ring: a bright ring of light fading to a soft glow inside, on transparent
    black. The game adds it onto the scene (operator ADD shows it so elsewhere)."""
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.clip()
    ctx.set_source_surface(from_rgba(_blast_ring_pixels(w)), 0, 0)
    ctx.set_operator(operator)
    ctx.paint()
    ctx.restore()


def _blast_ring_pixels(n):
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2)
    ring = np.exp(-(((r - 26.0) / 3.2) ** 2))
    inner = np.clip(1 - r / 26.0, 0, 1) ** 0.7 * 0.28 + np.where(r < 26, 0.12, 0)
    a = np.clip(ring + inner, 0, 1)
    a[r >= 30.5] = 0
    out = np.zeros((n, n, 4), dtype=np.uint8)
    warm = ring / np.maximum(a, 1e-6)
    out[:, :, 0] = 255
    out[:, :, 1] = np.clip(200 + 55 * warm, 0, 255).astype(np.uint8)
    out[:, :, 2] = np.clip(120 + 135 * warm, 0, 255).astype(np.uint8)
    out[:, :, 3] = np.round(a * 255).astype(np.uint8)
    out[out[:, :, 3] == 0] = 0
    return out


def nata(ctx):
    """The thrown hatchet: a broad chopping blade pointing up, wooden grip below. The game
    draws the cell at full size, so the hatchet keeps to the walkers' scale (the size the
    hatchet zombie carries it at)."""
    ctx.translate(64, 64)
    ctx.scale(0.62, 0.62)
    ctx.translate(-64, -64)
    o = rgb("#15181c")
    # Grip with cord wrapping.
    rounded_rect(ctx, 57, 80, 14, 40, 6)
    fill_stroke(ctx, rgb("#8b5a2b"), o, 3)
    ctx.set_source_rgba(*rgb("#5a3818"))
    ctx.set_line_width(2)
    for y in range(86, 116, 6):
        ctx.move_to(58, y)
        ctx.line_to(70, y + 3)
    ctx.stroke()
    # Collar.
    rounded_rect(ctx, 53, 74, 22, 9, 3)
    fill_stroke(ctx, rgb("#8a939c"), o, 3)
    # Blade: straight back on the left, cutting edge on the right, clipped tip.
    ctx.new_path()
    ctx.move_to(55, 75)
    ctx.line_to(54, 14)
    ctx.line_to(62, 8)
    ctx.line_to(80, 12)
    ctx.curve_to(82, 30, 80, 56, 76, 75)
    ctx.close_path()
    fill_stroke(ctx, rgb("#c7d0d8"), o, 3)
    # Bevel along the edge and a rivet.
    ctx.new_path()
    ctx.move_to(79, 14)
    ctx.curve_to(81, 30, 79, 56, 75.5, 72)
    ctx.line_to(71, 72)
    ctx.curve_to(74, 56, 75, 30, 73, 12)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#f4f8fb"))
    ctx.fill()
    ctx.set_source_rgba(*rgb("#8d98a2"))
    ctx.rectangle(56, 16, 4, 56)
    ctx.fill()
    ellipse(ctx, 64, 66, 2.6, 2.6)
    fill_stroke(ctx, rgb("#5d666e"), o, 1.5)
    # A smear of blood on the blade.
    ctx.new_path()
    ctx.move_to(66, 22)
    ctx.curve_to(72, 24, 74, 34, 70, 40)
    ctx.curve_to(68, 34, 64, 30, 66, 22)
    ctx.set_source_rgba(*rgb("#9a1018", 0.85))
    ctx.fill()


def shinzou(ctx):
    """The heart icon: a glossy red heart with a bold outline."""
    o = rgb("#4a0810")
    heart_path(ctx, 64, 66, 104)
    path = ctx.copy_path()
    ctx.set_source_rgba(*o)
    ctx.set_line_width(9)
    ctx.stroke()
    ctx.append_path(path)
    g = cairo.RadialGradient(50, 46, 4, 64, 64, 60)
    g.add_color_stop_rgb(0, 1.0, 0.48, 0.5)
    g.add_color_stop_rgb(0.55, 0.92, 0.12, 0.2)
    g.add_color_stop_rgb(1.0, 0.62, 0.04, 0.1)
    ctx.set_source(g)
    ctx.fill()
    ellipse(ctx, 42, 44, 13, 8, -0.6)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()
    ellipse(ctx, 58, 37, 4, 3, -0.3)
    ctx.fill()


# ---------------------------------------------------------------- the bomb's explosion


def _spiky(ctx, cx, cy, r_out, r_in, n, phase):
    ctx.new_path()
    for i in range(2 * n):
        a = phase + i * math.pi / n
        rr = r_out if i % 2 == 0 else r_in
        ctx.line_to(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
    ctx.close_path()


def flash_burst(ctx):
    """The explosion's first frames (and each flying ember): a white-hot starburst."""
    _spiky(ctx, 64, 64, 58, 30, 12, 0.1)
    ctx.set_source_rgba(*rgb("#ff8a1a", 0.95))
    ctx.fill()
    _spiky(ctx, 64, 64, 44, 24, 10, 0.4)
    ctx.set_source_rgba(*rgb("#ffd23a"))
    ctx.fill()
    g = cairo.RadialGradient(64, 64, 0, 64, 64, 28)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.6, 1, 1, 0.8, 1)
    g.add_color_stop_rgba(1, 1, 0.95, 0.5, 0)
    ctx.arc(64, 64, 28, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()


def _puffs(ctx, R, cx, cy, count, spread, size, colour):
    for i in range(count):
        a = 2 * math.pi * i / count + R.uniform(-0.2, 0.2)
        d = spread * R.uniform(0.75, 1.0)
        s = size * R.uniform(0.8, 1.15)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        ctx.arc(x, y, s, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour)
        ctx.fill()


def _smoke(ctx, R, count, distance, radius, stops):
    """A ring of count soft puffs around the centre, each at a distance and of a radius
    drawn from those (low, high) ranges, shaded through the (offset, r, g, b, a) stops."""
    for i in range(count):
        a = 2 * math.pi * i / count + R.uniform(-0.2, 0.2)
        d = R.uniform(*distance)
        s = R.uniform(*radius)
        x, y = 64 + math.cos(a) * d, 64 + math.sin(a) * d
        g = cairo.RadialGradient(x, y, 0, x, y, s)
        for stop in stops:
            g.add_color_stop_rgba(*stop)
        ctx.arc(x, y, s, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()


def fireball(ctx):
    """The explosion at its fullest: a puffy fireball with a white core."""
    R = rng(31)
    _puffs(ctx, R, 64, 64, 11, 40, 17, rgb("#c2321a", 0.95))
    _puffs(ctx, R, 64, 64, 9, 30, 17, rgb("#ff7a1c"))
    _puffs(ctx, R, 64, 64, 7, 18, 15, rgb("#ffc93a"))
    g = cairo.RadialGradient(64, 64, 0, 64, 64, 24)
    g.add_color_stop_rgba(0, 1, 1, 0.95, 1)
    g.add_color_stop_rgba(1, 1, 0.9, 0.45, 0)
    ctx.arc(64, 64, 24, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()


def fire_fade(ctx):
    """The explosion burning out: a ragged ring of dying flames under rising smoke, hollow
    in the middle, with a few embers."""
    R = rng(47)
    _smoke(ctx, R, 14, (30, 42), (11, 17), [(0, 0.3, 0.27, 0.26, 0.75), (0.7, 0.3, 0.27, 0.26, 0.55), (1, 0.3, 0.27, 0.26, 0.0)])
    for i in range(11):
        a = 2 * math.pi * i / 11 + R.uniform(-0.25, 0.25)
        d = R.uniform(26, 36)
        x, y = 64 + math.cos(a) * d, 64 + math.sin(a) * d
        _spiky(ctx, x, y, R.uniform(8, 12), R.uniform(4, 6), 5, a)
        ctx.set_source_rgba(*(rgb("#d8401c", 0.9) if i % 3 else rgb("#ff8a1a", 0.9)))
        ctx.fill()
        ellipse(ctx, x, y, 3, 3)
        ctx.set_source_rgba(*rgb("#ffd23a", 0.9))
        ctx.fill()
    for _ in range(8):
        a = R.uniform(0, 2 * math.pi)
        d = R.uniform(44, 54)
        ellipse(ctx, 64 + math.cos(a) * d, 64 + math.sin(a) * d, 1.8, 1.8)
        ctx.set_source_rgba(*rgb("#ffb03a"))
        ctx.fill()


def smoking_debris(ctx):
    """A burning chunk of the bomb walker, with flames and a curl of smoke."""
    o = rgb("#141414")
    soft_disc(ctx, 64, 64, 0, 40, (0.35, 0.33, 0.32, 0.45))
    _spiky(ctx, 64, 62, 20, 11, 7, 0.3)
    ctx.set_source_rgba(*rgb("#ff8a1a", 0.9))
    ctx.fill()
    _spiky(ctx, 64, 62, 14, 8, 6, 0.0)
    ctx.set_source_rgba(*rgb("#ffd23a"))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(54, 60)
    ctx.line_to(62, 52)
    ctx.line_to(74, 56)
    ctx.line_to(76, 68)
    ctx.line_to(64, 76)
    ctx.line_to(53, 70)
    ctx.close_path()
    fill_stroke(ctx, rgb("#3a302a"), o, 2.5)
    ctx.move_to(60, 58)
    ctx.line_to(70, 60)
    ctx.line_to(66, 68)
    ctx.set_source_rgba(*rgb("#ff5a1a"))
    ctx.set_line_width(2)
    ctx.stroke()


def smoke_puff(ctx):
    """A soft, see-through puff of grey smoke."""
    _smoke(ctx, rng(59), 7, (12, 22), (18, 26), [(0, 0.55, 0.55, 0.56, 0.32), (0.7, 0.5, 0.5, 0.52, 0.22), (1, 0.5, 0.5, 0.52, 0.0)])
