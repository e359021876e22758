"""Drawing helpers shared by every image: cairo surfaces, colours, outlined shapes and text,
value noise, and the conversion of a surface into straight RGBA pixels."""

import math
import random

import cairo
import numpy as np

SANS = "DejaVu Sans"
SANS_CONDENSED = "DejaVu Sans Condensed"
SERIF = "DejaVu Serif"


def surface(w, h):
    """A cleared ARGB surface and its context with the tool's fixed rendering options."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    fo = cairo.FontOptions()
    # Fixed font options so that no local fontconfig setting changes the pixels.
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


def rgb(hexcode, a=1.0):
    """(r, g, b, a) in 0..1 from '#rrggbb'."""
    h = hexcode.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def shade(colour, f):
    """The colour darkened (f < 1) or lightened toward white (f > 1)."""
    r, g, b, a = colour
    if f <= 1:
        return (r * f, g * f, b * f, a)
    t = f - 1
    return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a)


def fill_stroke(ctx, fill, outline=None, width=3.0):
    """Fills the current path and strokes it with a bold outline."""
    ctx.set_source_rgba(*fill)
    if outline is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*outline)
    ctx.set_line_width(width)
    ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def limb(ctx, x0, y0, x1, y1, width, fill, outline, lw=3.0):
    """A rounded limb from (x0, y0) to (x1, y1): a thick capped line with an outline."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    if outline is not None:
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(width + 2 * lw * 0.75)
        ctx.stroke_preserve()
    ctx.set_source_rgba(*fill)
    ctx.set_line_width(width)
    ctx.stroke()


def soft_disc(ctx, x, y, inner, outer, colour):
    """A disc of the colour (r, g, b, a) out to radius inner, fading to clear at outer."""
    g = cairo.RadialGradient(x, y, inner, x, y, outer)
    g.add_color_stop_rgba(0, *colour)
    g.add_color_stop_rgba(1, *colour[:3], 0.0)
    ctx.arc(x, y, outer, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()


def heart_path(ctx, cx, cy, size):
    """A heart shape of the given width, centred on (cx, cy)."""
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.02, cy + s * 0.18, cx - s * 1.0, cy - s * 0.32)
    ctx.curve_to(cx - s * 0.98, cy - s * 0.82, cx - s * 0.38, cy - s * 1.02, cx, cy - s * 0.52)
    ctx.curve_to(cx + s * 0.38, cy - s * 1.02, cx + s * 0.98, cy - s * 0.82, cx + s * 1.0, cy - s * 0.32)
    ctx.curve_to(cx + s * 1.02, cy + s * 0.18, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95)
    ctx.close_path()


def set_font(ctx, size, family=SANS, bold=True, italic=False):
    ctx.select_font_face(
        family,
        cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL,
    )
    ctx.set_font_size(size)


def text_width(ctx, text):
    return ctx.text_extents(text).x_advance


def text(
    ctx,
    s,
    x,
    y,
    size,
    fill,
    outline=None,
    outline_width=0.0,
    align="left",
    family=SANS,
    bold=True,
    italic=False,
    xscale=1.0,
    max_width=None,
    shadow=None,
):
    """Draws one line of text with its baseline at y; align is left, centre or right of x.

    xscale squeezes the glyphs horizontally (for cells that the game stretches), and
    max_width squeezes further when the line would not fit."""
    set_font(ctx, size, family, bold, italic)
    w = text_width(ctx, s) * xscale
    if max_width is not None and w > max_width:
        xscale *= max_width / w
        w = max_width
    if align == "centre":
        x0 = x - w / 2
    elif align == "right":
        x0 = x - w
    else:
        x0 = x
    ctx.save()
    ctx.translate(x0, y)
    ctx.scale(xscale, 1.0)
    ctx.move_to(0, 0)
    ctx.text_path(s)
    path = ctx.copy_path()
    if shadow is not None:
        dx, dy, colour = shadow
        ctx.save()
        ctx.new_path()
        ctx.translate(dx / xscale, dy)
        ctx.append_path(path)
        ctx.set_source_rgba(*colour)
        if outline is not None and outline_width > 0:
            ctx.set_line_width(outline_width * 2)
            ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        ctx.append_path(path)
    if outline is not None and outline_width > 0:
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(outline_width * 2)
        ctx.stroke_preserve()
    ctx.set_source_rgba(*fill)
    ctx.fill()
    ctx.restore()
    return w


def to_rgba(s):
    """Straight RGBA uint8 pixels (H x W x 4) of a cairo ARGB surface."""
    s.flush()
    w, h, stride = s.get_width(), s.get_height(), s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.uint32)
    a = bgra[:, :, 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    nz = a > 0
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        c = bgra[:, :, src]
        v = np.zeros_like(c)
        v[nz] = np.minimum(255, (c[nz] * 255 + a[nz] // 2) // a[nz])
        out[:, :, dst] = v
    out[:, :, 3] = a
    return out


def from_rgba(rgba):
    """A cairo surface holding straight RGBA pixels (premultiplied on the way in)."""
    h, w, _ = rgba.shape
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    a = rgba[:, :, 3].astype(np.uint32)
    bgra = np.zeros((h, stride // 4, 4), dtype=np.uint8)
    for dst, src in ((2, 0), (1, 1), (0, 2)):
        bgra[:, :w, dst] = ((rgba[:, :, src].astype(np.uint32) * a + 127) // 255).astype(np.uint8)
    bgra[:, :w, 3] = a
    np.frombuffer(s.get_data(), dtype=np.uint8)[:] = bgra.reshape(-1)
    s.mark_dirty()
    return s


def value_noise(w, h, cell, seed):
    """Smooth noise in 0..1: random values on a grid of the given cell size, eased between."""
    rng = np.random.RandomState(seed)
    gw, gh = w // cell + 3, h // cell + 3
    grid = rng.random_sample((gh, gw))
    ys = np.arange(h) / cell
    xs = np.arange(w) / cell
    y0 = ys.astype(int)
    x0 = xs.astype(int)
    fy = ys - y0
    fx = xs - x0
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    a = grid[np.ix_(y0, x0)]
    b = grid[np.ix_(y0, x0 + 1)]
    c = grid[np.ix_(y0 + 1, x0)]
    d = grid[np.ix_(y0 + 1, x0 + 1)]
    top = a + (b - a) * fx[None, :]
    bottom = c + (d - c) * fx[None, :]
    return top + (bottom - top) * fy[:, None]


def fbm(w, h, cells, seed):
    """Layered value noise (one layer per cell size, each half as strong), in 0..1."""
    total = np.zeros((h, w))
    weight = 1.0
    norm = 0.0
    for i, c in enumerate(cells):
        total += value_noise(w, h, c, seed * 31 + i) * weight
        norm += weight
        weight *= 0.5
    return total / norm


def rng(seed):
    """A private random generator, so drawings never disturb each other's numbers."""
    return random.Random(seed)
