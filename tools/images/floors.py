"""The four play-field floors, each 800 x 600 and seen from straight above: a grass park,
a city street, a graveyard at night and a mall after closing. They carry texture and mood
but no strong features, so that walkers drawn over them stay easy to see."""

import math

import numpy as np

from canvas import ellipse, fbm, from_rgba, rgb, rng, rounded_rect, soft_disc, value_noise

W, H = 800, 600


def _paint_pixels(ctx, pixels):
    ctx.set_source_surface(from_rgba(pixels), 0, 0)
    ctx.paint()


def _opaque(col):
    """Opaque RGBA pixels of an H x W x 3 array of colours in 0..1."""
    out = np.zeros((H, W, 4), dtype=np.uint8)
    out[:, :, :3] = np.clip(col * 255 + 0.5, 0, 255).astype(np.uint8)
    out[:, :, 3] = 255
    return out


def _shaded(base, light, extra=None):
    """RGBA pixels of a base colour (0..1 floats) scaled by a light map (around 1)."""
    col = np.array(base[:3])[None, None, :] * light[:, :, None]
    if extra is not None:
        col = col + extra
    return _opaque(col)


def _vignette(strength):
    y, x = np.mgrid[0:H, 0:W]
    d = np.hypot((x - W / 2) / (W / 2), (y - H / 2) / (H / 2))
    return 1 - strength * np.clip(d - 0.55, 0, None) ** 1.6


def park(ctx, w, h):
    """Floor 0: a mown park lawn with soft patches, faint mowing stripes and a few flowers."""
    big = fbm(W, H, [160, 80, 40], 11)
    grain = value_noise(W, H, 3, 12)
    fine = value_noise(W, H, 2, 13)
    y, x = np.mgrid[0:H, 0:W]
    stripes = np.where(((x + y * 0.35) // 100) % 2 == 0, 1.025, 0.975)
    light = (0.86 + 0.26 * big) * stripes * (0.93 + 0.1 * grain) * (0.97 + 0.05 * fine)
    light *= _vignette(0.35)
    # Warmer, drier patches where the big noise is low.
    dry = np.clip(0.42 - big, 0, None)[:, :, None] * np.array([0.12, 0.1, 0.0])[None, None, :]
    _paint_pixels(ctx, _shaded(rgb("#4b8a3c"), light, dry))
    R = rng(14)
    # Clover and daisies, small and sparse.
    for _ in range(90):
        cx, cy = R.uniform(0, W), R.uniform(0, H)
        if R.random() < 0.6:
            for i in range(3):
                a = i * 2.1 + R.uniform(0, 1)
                ellipse(ctx, cx + math.cos(a) * 2.2, cy + math.sin(a) * 2.2, 2.2, 2.2)
            ctx.set_source_rgba(0.22, 0.5, 0.22, 0.55)
            ctx.fill()
        else:
            for i in range(5):
                a = i * 1.256
                ellipse(ctx, cx + math.cos(a) * 2, cy + math.sin(a) * 2, 1.4, 1.4)
            ctx.set_source_rgba(0.95, 0.95, 0.9, 0.7)
            ctx.fill()
            ellipse(ctx, cx, cy, 1.1, 1.1)
            ctx.set_source_rgba(1.0, 0.85, 0.2, 0.85)
            ctx.fill()
    # Grass tufts: short darker strokes.
    ctx.set_line_width(1.2)
    for _ in range(900):
        cx, cy = R.uniform(0, W), R.uniform(0, H)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + R.uniform(-2, 2), cy - R.uniform(3, 6))
        ctx.set_source_rgba(0.12, 0.32, 0.12, 0.35)
        ctx.stroke()


def street(ctx, w, h):
    """Floor 1: an asphalt crossroads seen from above, worn markings and pavements at the
    edges, all kept dull."""
    big = fbm(W, H, [200, 90, 40], 21)
    grain = value_noise(W, H, 2, 22)
    light = (0.86 + 0.2 * big) * (0.92 + 0.12 * grain) * _vignette(0.3)
    _paint_pixels(ctx, _shaded(rgb("#5b5f66"), light))
    # Pavements along the top and bottom edges, paved in slabs.
    for y0 in (0, H - 46):
        ctx.rectangle(0, y0, W, 46)
        ctx.set_source_rgba(0.62, 0.6, 0.56, 0.85)
        ctx.fill()
        ctx.set_source_rgba(0.3, 0.3, 0.3, 0.5)
        ctx.set_line_width(1.5)
        for x in range(0, W + 1, 46):
            ctx.move_to(x, y0)
            ctx.line_to(x, y0 + 46)
        ctx.move_to(0, y0 + 23)
        ctx.line_to(W, y0 + 23)
        ctx.stroke()
        kerb = y0 + 46 if y0 == 0 else y0
        ctx.rectangle(0, kerb - 4, W, 8)
        ctx.set_source_rgba(0.72, 0.7, 0.66, 0.9)
        ctx.fill()
    # Lane markings: a faded centre line and dashes, and a worn crossing.
    ctx.set_source_rgba(0.95, 0.92, 0.7, 0.3)
    for x in range(-20, W, 80):
        ctx.rectangle(x, 296, 44, 8)
    ctx.fill()
    ctx.set_source_rgba(0.95, 0.95, 0.95, 0.22)
    for y in range(60, H - 60, 34):
        ctx.rectangle(560, y, 90, 18)
    ctx.fill()
    # A manhole cover and a drain grate, both flat and dark.
    ellipse(ctx, 250, 420, 26, 26)
    ctx.set_source_rgba(0.22, 0.22, 0.24, 0.55)
    ctx.fill()
    ctx.set_source_rgba(0.15, 0.15, 0.16, 0.5)
    ctx.set_line_width(2)
    for d in (-14, -7, 0, 7, 14):
        ctx.move_to(250 + d, 420 - math.sqrt(max(0, 24 * 24 - d * d)))
        ctx.line_to(250 + d, 420 + math.sqrt(max(0, 24 * 24 - d * d)))
    ctx.stroke()
    # Cracks and oil stains.
    R = rng(23)
    for _ in range(10):
        x, y = R.uniform(0, W), R.uniform(60, H - 60)
        a = R.uniform(0, 2 * math.pi)
        ctx.move_to(x, y)
        for _ in range(4):
            a += R.uniform(-0.7, 0.7)
            x += math.cos(a) * R.uniform(6, 14)
            y += math.sin(a) * R.uniform(6, 14)
            ctx.line_to(x, y)
        ctx.set_source_rgba(0.2, 0.2, 0.22, 0.3)
        ctx.set_line_width(1.1)
        ctx.stroke()
    for _ in range(10):
        x, y = R.uniform(0, W), R.uniform(70, H - 70)
        ellipse(ctx, x, y, R.uniform(12, 30), R.uniform(8, 20), R.uniform(0, 3))
        ctx.set_source_rgba(0.12, 0.12, 0.14, 0.22)
        ctx.fill()


def graveyard(ctx, w, h):
    """Floor 2: a graveyard by moonlight: cold grass and bare earth, old slabs sunk flat in
    the ground, a winding gravel path and drifting fog."""
    big = fbm(W, H, [180, 90, 45], 31)
    grain = value_noise(W, H, 3, 32)
    fine = value_noise(W, H, 2, 35)
    earth = np.clip((0.42 - big) * 4, 0, 1)[:, :, None]
    grass = np.array(rgb("#33503f")[:3])
    soil = np.array(rgb("#463d3a")[:3])
    base = grass[None, None, :] * (1 - earth) + soil[None, None, :] * earth
    light = (0.82 + 0.3 * big) * (0.9 + 0.14 * grain) * (0.96 + 0.06 * fine) * _vignette(0.55)
    # Moonlight from the top right.
    y, x = np.mgrid[0:H, 0:W]
    light *= 0.9 + 0.2 * np.exp(-(((x - 620) / 420.0) ** 2 + ((y - 80) / 360.0) ** 2))
    fog = fbm(W, H, [240, 120], 33)
    fog = np.clip(fog - 0.5, 0, None)[:, :, None] * np.array([0.16, 0.18, 0.24])[None, None, :]
    _paint_pixels(ctx, _opaque(base * light[:, :, None] + fog))
    R = rng(34)
    # A winding gravel path from the left edge to the right.
    pts = [(-20, 330), (140, 290), (300, 330), (470, 280), (640, 320), (820, 290)]
    for width, alpha in ((58, 0.16), (46, 0.16)):
        ctx.move_to(*pts[0])
        for i in range(1, len(pts)):
            x0, y0 = pts[i - 1]
            x1, y1 = pts[i]
            ctx.curve_to((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, x1, y1)
        ctx.set_source_rgba(0.5, 0.48, 0.46, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    for _ in range(900):
        t = R.uniform(0, 1)
        i = min(int(t * (len(pts) - 1)), len(pts) - 2)
        u = t * (len(pts) - 1) - i
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        e = u * u * (3 - 2 * u)
        px = x0 + (x1 - x0) * u
        py = y0 + (y1 - y0) * e + R.uniform(-22, 22)
        ellipse(ctx, px, py, R.uniform(0.8, 1.8), R.uniform(0.7, 1.4), R.uniform(0, 3))
        v = R.uniform(0.45, 0.7)
        ctx.set_source_rgba(v, v, v * 1.02, 0.35)
        ctx.fill()
    # Old slabs sunk flat in the ground, weathered, some cracked, in loose rows.
    for row, y in enumerate((80, 190, 430, 530)):
        for i in range(6):
            x = 70 + i * 132 + (row % 2) * 60 + R.uniform(-16, 16)
            if x > W - 30 or R.random() < 0.2:
                continue
            ctx.save()
            ctx.translate(x, y + R.uniform(-10, 10))
            ctx.rotate(R.uniform(-0.12, 0.12))
            sw, sh = R.uniform(36, 46), R.uniform(56, 70)
            rounded_rect(ctx, -sw / 2, -sh / 2, sw, sh, R.choice((4, 10, sw / 2)))
            ctx.set_source_rgba(0.56, 0.6, 0.64, 0.2)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.08, 0.1, 0.1, 0.35)
            ctx.set_line_width(2)
            ctx.stroke()
            ctx.set_source_rgba(0.16, 0.18, 0.2, 0.3)
            ctx.set_line_width(3)
            ctx.move_to(0, -sh * 0.3)
            ctx.line_to(0, sh * 0.1)
            ctx.move_to(-sw * 0.22, -sh * 0.16)
            ctx.line_to(sw * 0.22, -sh * 0.16)
            ctx.stroke()
            if R.random() < 0.4:
                ctx.move_to(-sw / 2, sh * 0.2)
                ctx.line_to(-sw * 0.1, sh * 0.28)
                ctx.line_to(sw * 0.2, sh * 0.18)
                ctx.set_line_width(1.4)
                ctx.stroke()
            # Moss creeping over one corner.
            ellipse(ctx, sw * R.uniform(-0.4, 0.4), sh * 0.4, sw * 0.3, sh * 0.12)
            ctx.set_source_rgba(0.2, 0.32, 0.22, 0.35)
            ctx.fill()
            ctx.restore()
    # Fallen leaves.
    for _ in range(220):
        x, y = R.uniform(0, W), R.uniform(0, H)
        ellipse(ctx, x, y, R.uniform(1.5, 3), R.uniform(1, 1.8), R.uniform(0, 3))
        ctx.set_source_rgba(0.42, 0.3, 0.18, 0.45)
        ctx.fill()


def mall(ctx, w, h):
    """Floor 3: the marble floor of a mall after closing: dark tiles, the glow of the shop
    signs spilling in from the edges and a few ceiling lights still on."""
    tile = 80
    big = fbm(W, H, [200, 100], 41)
    grain = value_noise(W, H, 2, 42)
    y, x = np.mgrid[0:H, 0:W]
    checker = np.where(((x // tile) + (y // tile)) % 2 == 0, 1.0, 0.86)
    # Every tile a little different in tone, with a soft diagonal sheen across it.
    tones = np.random.RandomState(44).uniform(0.95, 1.05, (H // tile + 1, W // tile + 1))
    veins = tones[y // tile, x // tile] * (1 + 0.035 * np.sin(((x % tile) + (y % tile)) / tile * math.pi))
    light = np.full((H, W), 0.45)
    lamps = ((200, 170), (600, 170), (400, 430), (120, 470), (690, 460))
    for lx, ly in lamps:
        light += 0.5 * np.exp(-((x - lx) ** 2 + (y - ly) ** 2) / (150.0 ** 2))
    light = light * checker * veins * (0.92 + 0.12 * big) * (0.96 + 0.06 * grain) * _vignette(0.45)
    # Neon from the shop fronts: magenta along the top, cyan along the bottom.
    top = np.exp(-y / 90.0)[:, :, None] * np.array([0.28, 0.05, 0.22])[None, None, :]
    bottom = np.exp(-(H - y) / 90.0)[:, :, None] * np.array([0.0, 0.2, 0.26])[None, None, :]
    _paint_pixels(ctx, _shaded(rgb("#7f8298"), light, (top + bottom) * (0.7 + 0.3 * big[:, :, None])))
    # Grout between the tiles, with a thin highlight on each tile's upper edge.
    ctx.set_line_width(2)
    ctx.set_source_rgba(0.05, 0.05, 0.09, 0.5)
    for gx in range(0, W + 1, tile):
        ctx.move_to(gx, 0)
        ctx.line_to(gx, H)
    for gy in range(0, H + 1, tile):
        ctx.move_to(0, gy)
        ctx.line_to(W, gy)
    ctx.stroke()
    ctx.set_line_width(1)
    ctx.set_source_rgba(1, 1, 1, 0.06)
    for gy in range(2, H, tile):
        ctx.move_to(0, gy)
        ctx.line_to(W, gy)
    ctx.stroke()
    # Small inlaid diamonds where four tiles meet.
    for gx in range(tile, W, tile * 2):
        for gy in range(tile, H, tile * 2):
            ctx.move_to(gx, gy - 7)
            ctx.line_to(gx + 7, gy)
            ctx.line_to(gx, gy + 7)
            ctx.line_to(gx - 7, gy)
            ctx.close_path()
            ctx.set_source_rgba(0.75, 0.66, 0.4, 0.35)
            ctx.fill()
    # Reflections of the ceiling lights.
    for lx, ly in lamps:
        soft_disc(ctx, lx, ly, 0, 36, (1, 1, 0.95, 0.14))
    R = rng(43)
    for _ in range(30):
        x0, y0 = R.uniform(0, W), R.uniform(0, H)
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + R.uniform(-20, 20), y0 + R.uniform(-8, 8), x0 + R.uniform(-30, 30), y0 + R.uniform(-8, 8), x0 + R.uniform(-40, 40), y0 + R.uniform(-6, 6))
        ctx.set_source_rgba(0.1, 0.1, 0.15, 0.22)
        ctx.set_line_width(1.5)
        ctx.stroke()
