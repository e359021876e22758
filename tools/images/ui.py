"""The interface pieces: stage plates, hearts, digits, markers, headings, lock, plates and
labels, banners, the pause caption and hint, the stage names, the title bars and the two
cursors. Each painter draws one cell of size (w, h) with its origin at the cell's top left
and keeps a transparent edge of at least one pixel."""

import colorsys
import math

import cairo

from canvas import (
    SANS_CONDENSED,
    ellipse,
    fill_stroke,
    heart_path,
    rgb,
    rounded_rect,
    text,
)

INK = rgb("#10141c")
WHITE = rgb("#ffffff")
GOLD = rgb("#ffd23a")


def _plate(ctx, x, y, w, h, r, top, bottom, edge, lw=2.0):
    """A rounded plate with a vertical gradient, a bold edge and a glossy top band."""
    rounded_rect(ctx, x + lw / 2, y + lw / 2, w - lw, h - lw, r)
    path = ctx.copy_path()
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, *top)
    g.add_color_stop_rgba(1, *bottom)
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    rounded_rect(ctx, x + 4, y + 3, w - 8, h * 0.38, r * 0.7)
    ctx.set_source_rgba(1, 1, 1, 0.13)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgba(*edge)
    ctx.set_line_width(lw)
    ctx.stroke()


def stage_plate(ctx, w, h, k):
    """Stage entry plate k (0-9): the ten plates run through a ramp of colours. Entries
    stand 46 pixels apart, so the plate fills only the middle 44 rows of its 64."""
    hue = (0.52 + k * 0.047) % 1.0
    r, g, b = colorsys.hls_to_rgb(hue, 0.30, 0.45)
    top = (r * 1.25, g * 1.25, b * 1.25, 0.94)
    bottom = (r * 0.7, g * 0.7, b * 0.7, 0.94)
    er, eg, eb = colorsys.hls_to_rgb(hue, 0.72, 0.55)
    _plate(ctx, 1, 10, w - 2, 44, 14, top, bottom, (er, eg, eb, 1.0), 3.0)
    # Accent stripe at the left end and a darker well for the three hearts at the right.
    rounded_rect(ctx, 8, 17, 6, 30, 3)
    ctx.set_source_rgba(er, eg, eb, 0.9)
    ctx.fill()
    rounded_rect(ctx, 478, 16, 132, 32, 10)
    ctx.set_source_rgba(0, 0, 0, 0.28)
    ctx.fill()


def full_heart(ctx, w, h):
    """A full heart: the rating and the large heart of the total."""
    o = rgb("#4a0810")
    heart_path(ctx, 32, 33, 48)
    path = ctx.copy_path()
    ctx.set_source_rgba(*o)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.append_path(path)
    g = cairo.RadialGradient(26, 25, 2, 32, 32, 28)
    g.add_color_stop_rgb(0, 1.0, 0.5, 0.52)
    g.add_color_stop_rgb(0.55, 0.93, 0.14, 0.22)
    g.add_color_stop_rgb(1.0, 0.62, 0.04, 0.1)
    ctx.set_source(g)
    ctx.fill()
    ellipse(ctx, 23, 24, 6, 3.6, -0.6)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()


def empty_heart(ctx, w, h):
    """An empty heart slot: a dark heart with a light rim."""
    heart_path(ctx, 32, 33, 50)
    fill_stroke(ctx, rgb("#1c2230", 0.85), rgb("#c8d0dc"), 4)
    heart_path(ctx, 32, 33, 36)
    ctx.set_source_rgba(1, 1, 1, 0.07)
    ctx.fill()


def star_shape(ctx, x, y, r, colour):
    """A four-pointed twinkle."""
    ctx.new_path()
    for i in range(8):
        a = i * math.pi / 4
        rr = r if i % 2 == 0 else r * 0.3
        ctx.line_to(x + math.cos(a) * rr, y + math.sin(a) * rr)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()


def digit(ctx, w, h, d):
    text(ctx, str(d), w / 2, 27, 29, WHITE, INK, 3.0, align="centre")


def slash(ctx, w, h):
    text(ctx, "/", w / 2, 25, 25, WHITE, INK, 3.0, align="centre")


def marker(ctx, w, h, up):
    """The arrow telling that the list goes on above (up) or below."""
    cx = w / 2
    ctx.new_path()
    if up:
        ctx.move_to(cx, 4)
        ctx.line_to(w - 3, 20)
        ctx.line_to(cx + 5, 20)
        ctx.line_to(cx + 5, h - 4)
        ctx.line_to(cx - 5, h - 4)
        ctx.line_to(cx - 5, 20)
        ctx.line_to(3, 20)
    else:
        ctx.move_to(cx, h - 4)
        ctx.line_to(w - 3, h - 20)
        ctx.line_to(cx + 5, h - 20)
        ctx.line_to(cx + 5, 4)
        ctx.line_to(cx - 5, 4)
        ctx.line_to(cx - 5, h - 20)
        ctx.line_to(3, h - 20)
    ctx.close_path()
    fill_stroke(ctx, GOLD, INK, 2.5)


def heading(ctx, w, h, words, colour):
    text(ctx, words, w / 2, 29, 27, colour, INK, 3.5, align="centre", max_width=w - 10)


def lock(ctx, w, h):
    """A padlock over a stage that is not open yet."""
    o = INK
    ctx.new_path()
    ctx.arc(32, 26, 12, math.pi, 2 * math.pi)
    ctx.set_source_rgba(*o)
    ctx.set_line_width(10)
    ctx.stroke()
    ctx.arc(32, 26, 12, math.pi, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#c8d0da"))
    ctx.set_line_width(5)
    ctx.stroke()
    rounded_rect(ctx, 13, 26, 38, 30, 6)
    path = ctx.copy_path()
    g = cairo.LinearGradient(0, 26, 0, 56)
    g.add_color_stop_rgb(0, 1.0, 0.85, 0.3)
    g.add_color_stop_rgb(1, 0.78, 0.52, 0.08)
    ctx.set_source(g)
    ctx.fill()
    ctx.append_path(path)
    ctx.set_source_rgba(*o)
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, 32, 38, 4, 4)
    ctx.set_source_rgba(*o)
    ctx.fill()
    ctx.rectangle(30.5, 39, 3, 9)
    ctx.fill()


def small_plate(ctx, w, h):
    """The plate of the back button and of both result buttons."""
    _plate(ctx, 1, 1, w - 2, h - 2, 10, rgb("#3d5a80"), rgb("#1f3350"), rgb("#a8c8f0"), 2.0)


def label(ctx, w, h, words, size=19):
    text(ctx, words, w / 2, h / 2 + size * 0.36, size, WHITE, INK, 2.6, align="centre", max_width=w - 8)


def banner(ctx, w, h, words, top, bottom, edge, colour):
    """A banner of the stage outcome: a ribbon plate with its big caption."""
    _plate(ctx, 2, 2, w - 4, h - 4, 18, top, bottom, edge, 3.0)
    for x in (22, w - 22):
        ellipse(ctx, x, h / 2, 4, 4)
        ctx.set_source_rgba(*edge)
        ctx.fill()
    text(ctx, words, w / 2, h / 2 + 12, 34, colour, INK, 4.0, align="centre", max_width=w - 64)


def hint(ctx, w, h, words):
    text(
        ctx,
        words,
        w - 3,
        h - 5,
        10,
        rgb("#f0f4ff"),
        INK,
        1.3,
        align="right",
        family=SANS_CONDENSED,
        max_width=w - 8,
    )


def stage_name(ctx, w, h, number, name, bonus):
    """One stage name. The game stretches the 470-pixel cell to 570 pixels, so the glyphs
    are squeezed here by the inverse ratio to look right on screen. The name keeps to the
    left part of the cell so the heart slots of the plate stay clear."""
    squeeze = 470.0 / 570.0
    num = "%02d" % number
    x = 6
    colour = GOLD if bonus else WHITE
    x += text(ctx, num, x, 22, 20, rgb("#b8e0ff") if not bonus else GOLD, INK, 2.6, xscale=squeeze)
    x += 12
    text(ctx, name, x, 22, 20, colour, INK, 2.6, xscale=squeeze, max_width=300 - x)


def title_bar(ctx, w, h, i):
    """Menu bar i of the title: start green, help blue, credits violet, quit red. The game
    draws the 256-pixel cells 160 pixels apart, so the plate keeps to the middle of its
    cell and neighbours never overlap, even grown by the hover."""
    colours = [
        (rgb("#4caf50"), rgb("#1e6b22"), rgb("#c8f5c0")),
        (rgb("#3a8ee0"), rgb("#17508c"), rgb("#c0defc")),
        (rgb("#9a5ad8"), rgb("#55248a"), rgb("#e2c8fc")),
        (rgb("#e0483a"), rgb("#8a1c14"), rgb("#fcc8c0")),
    ]
    top, bottom, edge = colours[i]
    x0, y0, pw, ph = 58, 10, 140, 44
    _plate(ctx, x0, y0, pw, ph, 16, top, bottom, INK, 3.5)
    rounded_rect(ctx, x0 + 5, y0 + 5, pw - 10, ph - 10, 11)
    ctx.set_source_rgba(*edge[:3], 0.8)
    ctx.set_line_width(2)
    ctx.stroke()


def gun_sight(ctx, w, h):
    """The gun cursor: a ring sight with four ticks and a red dot in the middle."""
    c = w / 2
    for col, lw in ((INK, 7.0), (WHITE, 3.0)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.arc(c, c, 20, 0, 2 * math.pi)
        ctx.stroke()
        for a in range(4):
            dx, dy = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
            ctx.move_to(c + dx * 10, c + dy * 10)
            ctx.line_to(c + dx * 26, c + dy * 26)
            ctx.stroke()
    ellipse(ctx, c, c, 3.2, 3.2)
    fill_stroke(ctx, rgb("#ff3a2a"), INK, 1.5)


def hand(ctx, w, h):
    """The pointing hand: a white glove whose index fingertip sits on the cell's centre,
    which the game puts on the mouse."""
    o = INK
    glove = rgb("#fbfbf8")
    crease = rgb("#b8bcc4")
    ctx.save()
    ctx.translate(64, 64)
    ctx.rotate(-0.4)
    # The fist: three folded fingers behind the palm, then the palm and the thumb.
    for y in (17, 24, 31):
        rounded_rect(ctx, 4, y, 14, 9, 4.5)
        fill_stroke(ctx, glove, o, 2.6)
    rounded_rect(ctx, -7, 14, 20, 28, 8)
    fill_stroke(ctx, glove, o, 2.6)
    ctx.save()
    ctx.translate(-7, 30)
    ctx.rotate(-0.5)
    rounded_rect(ctx, -5, -10, 10, 20, 5)
    fill_stroke(ctx, glove, o, 2.6)
    ctx.restore()
    # The index finger, its tip at the origin.
    rounded_rect(ctx, -5, 0, 10, 26, 5)
    fill_stroke(ctx, glove, o, 2.6)
    ctx.set_source_rgba(*crease)
    ctx.set_line_width(1.4)
    ctx.move_to(-2.5, 10)
    ctx.line_to(2.5, 10)
    ctx.stroke()
    # The cuff.
    rounded_rect(ctx, -8, 40, 22, 9, 4)
    fill_stroke(ctx, rgb("#ffd23a"), o, 2.6)
    ctx.restore()
