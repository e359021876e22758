"""Full pictures: the title, the help and credit pages, the two logos, the ending's lines
and picture, the stage select's background and frame, and the flat darkening sheets."""

import math

import cairo

import effects
import ui
import walkers
from canvas import (
    SERIF,
    ellipse,
    fill_stroke,
    rgb,
    rng,
    rounded_rect,
    shade,
    soft_disc,
    text,
)
from texts import (
    CLOSE_HINT,
    CREDITS,
    CREDITS_THANKS,
    CREDITS_TITLE,
    ENDING_LINES,
    ENDING_PICTURE_TITLE,
    ENGINE_LOGO,
    GAME_NAME,
    HELP_CONTROLS,
    HELP_RULES,
    HELP_TITLE,
    SLOGAN,
    TEAM_LOGO,
)
from ui import INK, WHITE

ZOMBIE_GREEN = rgb("#8cc152")


def flat(ctx, w, h, value, alpha):
    """A sheet of one grey value with one alpha (0-255) everywhere."""
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.set_source_rgba(value, value, value, alpha / 255.0)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)


def _gradient_fill(ctx, x, y, w, h, stops):
    g = cairo.LinearGradient(0, y, 0, y + h)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    ctx.rectangle(x, y, w, h)
    ctx.set_source(g)
    ctx.fill()


def chain(ctx, x0, y0, x1, y1, link, thick, colour, outline=INK):
    """A chain from (x0, y0) to (x1, y1): open links seen face on, alternating with links
    seen edge on."""
    length = math.hypot(x1 - x0, y1 - y0)
    n = max(1, int(length / (link * 0.78)))
    ang = math.atan2(y1 - y0, x1 - x0)
    ctx.save()
    ctx.translate(x0, y0)
    ctx.rotate(ang)
    step = length / n
    for i in range(n):
        cx = step * (i + 0.5)
        if i % 2 == 0:
            ellipse(ctx, cx, 0, link / 2, link * 0.3)
            ctx.set_source_rgba(*outline)
            ctx.set_line_width(thick + 3)
            ctx.stroke()
            ellipse(ctx, cx, 0, link / 2, link * 0.3)
            ctx.set_source_rgba(*colour)
            ctx.set_line_width(thick)
            ctx.stroke()
            ellipse(ctx, cx - link * 0.12, -link * 0.12, link * 0.22, link * 0.06)
            ctx.set_source_rgba(1, 1, 1, 0.35)
            ctx.fill()
        else:
            rounded_rect(ctx, cx - link / 2, -thick * 0.7, link, thick * 1.4, thick * 0.7)
            fill_stroke(ctx, shade(colour, 0.85), outline, 1.5)
    ctx.restore()


def _walker_at(ctx, kind, direction, frame, x, y, scale, style=None):
    """A walker drawn with its cell centred on (x, y) at the given scale."""
    ctx.save()
    ctx.translate(x - 64 * scale, y - 64 * scale)
    ctx.scale(scale, scale)
    walkers.draw_shadow(ctx)
    walkers.draw_walker(ctx, kind, direction, frame, style)
    ctx.restore()


def _stars(ctx, R, count, w, h):
    for _ in range(count):
        x, y = R.uniform(0, w), R.uniform(0, h)
        s = R.uniform(0.6, 1.6)
        ellipse(ctx, x, y, s, s)
        ctx.set_source_rgba(1, 1, 0.95, R.uniform(0.4, 0.9))
        ctx.fill()


def _skyline(ctx, R, w, base, colour, min_h, max_h, windows=None):
    x = -10
    ctx.set_source_rgba(*colour)
    blocks = []
    while x < w + 10:
        bw = R.uniform(30, 70)
        bh = R.uniform(min_h, max_h)
        blocks.append((x, base - bh, bw, bh))
        ctx.rectangle(x, base - bh, bw, bh + 2)
        x += bw + R.uniform(-4, 6)
    ctx.fill()
    if windows:
        for bx, by, bw, bh in blocks:
            for wy in range(int(by + 8), int(base - 8), 12):
                for wx in range(int(bx + 6), int(bx + bw - 8), 10):
                    if R.random() < 0.22:
                        ctx.rectangle(wx, wy, 4, 6)
        ctx.set_source_rgba(*windows)
        ctx.fill()


def _moon(ctx, x, y, r):
    soft_disc(ctx, x, y, r * 0.8, r * 3, (1, 0.95, 0.8, 0.35))
    ellipse(ctx, x, y, r, r)
    ctx.set_source_rgba(*rgb("#fff3c8"))
    ctx.fill()
    for dx, dy, s in ((-0.3, -0.2, 0.22), (0.25, 0.3, 0.16), (0.35, -0.35, 0.1)):
        ellipse(ctx, x + dx * r, y + dy * r, s * r, s * r)
        ctx.set_source_rgba(0.85, 0.8, 0.62, 0.5)
        ctx.fill()


def _logo_words(ctx, cx, y, size):
    """The game's name, two words: a green ZOMBIE dripping over a steel CHAIN."""
    top, bottom = GAME_NAME.split()
    w = text(ctx, top, cx, y, size, ZOMBIE_GREEN, INK, size * 0.09, align="centre", shadow=(4, 5, (0, 0, 0, 0.6)))
    # Drips under the green word.
    R = rng(5)
    for i in range(7):
        x = cx - w / 2 + w * (0.08 + 0.14 * i) + R.uniform(-6, 6)
        length = R.uniform(10, 26)
        rounded_rect(ctx, x - 3.5, y - 6, 7, length, 3.5)
        fill_stroke(ctx, ZOMBIE_GREEN, INK, 3)
    text(ctx, top, cx, y, size, ZOMBIE_GREEN, None, align="centre")
    g_y = y + size * 0.95
    text(ctx, bottom, cx, g_y, size * 0.9, rgb("#d8dee6"), INK, size * 0.08, align="centre", shadow=(4, 5, (0, 0, 0, 0.6)))
    return g_y


def title(ctx, w, h):
    """The title picture: a horde shambling out of the night under the game's name."""
    R = rng(101)
    _gradient_fill(ctx, 0, 0, w, h, [(0, rgb("#0d0a1e")), (0.5, rgb("#2a1a44")), (0.62, rgb("#4a2a52")), (1, rgb("#1a1a22"))])
    _stars(ctx, R, 120, w, 300)
    _moon(ctx, 650, 110, 52)
    _skyline(ctx, R, w, 330, rgb("#1a1430"), 60, 170, windows=rgb("#ffd86a", 0.55))
    # Graveyard fence and crosses in front of the city.
    ctx.set_source_rgba(*rgb("#0e0c16"))
    ctx.rectangle(0, 322, w, 10)
    ctx.fill()
    for x in range(0, w, 18):
        ctx.rectangle(x, 300, 4, 30)
        ctx.move_to(x - 2, 300)
        ctx.line_to(x + 2, 292)
        ctx.line_to(x + 6, 300)
    ctx.fill()
    # Ground: a dark lawn that fades to the menu strip.
    _gradient_fill(ctx, 0, 330, w, 270, [(0, rgb("#22301f")), (0.55, rgb("#1b2619")), (1, rgb("#0c100c"))])
    fog = cairo.LinearGradient(0, 300, 0, 380)
    fog.add_color_stop_rgba(0, 0.6, 0.55, 0.8, 0.0)
    fog.add_color_stop_rgba(0.5, 0.6, 0.55, 0.8, 0.18)
    fog.add_color_stop_rgba(1, 0.6, 0.55, 0.8, 0.0)
    ctx.rectangle(0, 300, w, 80)
    ctx.set_source(fog)
    ctx.fill()
    # The horde, back rows first, each walker a little bigger as it comes closer.
    horde = [
        ("zombie", 2, 1, 90, 360, 0.9),
        ("armour", 2, 3, 230, 350, 0.9),
        ("zombie", 1, 2, 520, 356, 0.9),
        ("hatchet", 2, 0, 700, 362, 0.95),
        ("bomb", 2, 2, 150, 420, 1.2),
        ("zombie", 2, 0, 330, 405, 1.15),
        ("armour", 3, 1, 610, 415, 1.2),
        ("civilian", 3, 1, 470, 430, 1.1),
        ("hatchet", 2, 2, 60, 470, 1.4),
        ("zombie", 2, 3, 740, 470, 1.45),
    ]
    for kind, d, f, x, y, s in horde:
        _walker_at(ctx, kind, d, f, x, y, s)
    # The name, with a chain hanging beneath it.
    y_chain = _logo_words(ctx, 400, 118, 92)
    chain(ctx, 170, y_chain + 26, 630, y_chain + 26, 34, 7, rgb("#b8c0ca"))
    text(ctx, SLOGAN, 400, y_chain + 70, 20, rgb("#f2e8ff"), INK, 2.5, align="centre", italic=True)
    # Menu strip under the four bars.
    _gradient_fill(ctx, 0, 505, w, 95, [(0, (0, 0, 0, 0.0)), (0.35, (0, 0, 0, 0.55)), (1, (0, 0, 0, 0.75))])


def _panel_background(ctx, w, h):
    """The dark page behind the help and credit texts, with a framed panel."""
    _gradient_fill(ctx, 0, 0, w, h, [(0, rgb("#1c2236")), (1, rgb("#0c0f1a"))])
    g = cairo.RadialGradient(w / 2, 40, 20, w / 2, 40, 420)
    g.add_color_stop_rgba(0, 0.55, 0.75, 0.4, 0.16)
    g.add_color_stop_rgba(1, 0.55, 0.75, 0.4, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    rounded_rect(ctx, 14, 14, w - 28, h - 28, 22)
    ctx.set_source_rgba(0.55, 0.75, 0.4, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 22, 22, w - 44, h - 44, 16)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _help_icon(ctx, key, x, y):
    if key == "gun":
        ctx.save()
        ctx.translate(x - 24, y - 24)
        ctx.scale(0.75, 0.75)
        ui.gun_sight(ctx, 64, 64)
        ctx.restore()
    elif key == "blast":
        # A zombie caught in a ring, as the blast looks on the field.
        _walker_at(ctx, "zombie", 1, 1, x, y + 2, 0.42)
        ctx.save()
        ctx.translate(x - 27, y - 27)
        ctx.scale(54 / 64.0, 54 / 64.0)
        effects.blast_ring(ctx, 64, 64, cairo.OPERATOR_ADD)
        ctx.restore()
    elif key == "heart":
        ctx.save()
        ctx.translate(x - 22, y - 22)
        ctx.scale(44 / 128.0, 44 / 128.0)
        effects.shinzou(ctx)
        ctx.restore()
    else:
        _walker_at(ctx, key, 2, 0, x, y + 1, 0.44)


def help_picture(ctx, w, h):
    """How to play: one line per rule, each beside a picture of what it is about."""
    _panel_background(ctx, w, h)
    text(ctx, HELP_TITLE, w / 2, 64, 36, ZOMBIE_GREEN, INK, 3.5, align="centre")
    y = 88
    for key, words in HELP_RULES:
        lines = words.split("\n")
        row_h = 18 + 21 * len(lines)
        cy = y + row_h / 2
        _help_icon(ctx, key, 78, cy)
        ty = cy - (len(lines) - 1) * 10.5 + 6
        for line in lines:
            text(ctx, line, 122, ty, 18, WHITE, INK, 1.2, bold=False, max_width=w - 160)
            ty += 21
        y += row_h
    y += 4
    ctx.move_to(60, y)
    ctx.line_to(w - 60, y)
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.set_line_width(1.5)
    ctx.stroke()
    y += 24
    for line in HELP_CONTROLS:
        text(ctx, line, w / 2, y, 16, rgb("#ffe7a0"), INK, 1.2, align="centre")
        y += 22
    text(ctx, CLOSE_HINT, w - 44, h - 32, 14, rgb("#a8b4c8"), None, align="right", italic=True, bold=False)


def credit_picture(ctx, w, h):
    """The credits: the team, the engine and the libraries the game is built with."""
    _panel_background(ctx, w, h)
    text(ctx, CREDITS_TITLE, w / 2, 66, 38, ZOMBIE_GREEN, INK, 3.5, align="centre")
    text(ctx, GAME_NAME, w / 2, 112, 30, rgb("#d8dee6"), INK, 3, align="centre")
    chain(ctx, 270, 128, 530, 128, 20, 4, rgb("#b8c0ca"))
    y = 178
    for heading, lines in CREDITS:
        text(ctx, heading, w / 2, y, 16, rgb("#9fd07a"), INK, 1.2, align="centre", bold=False, italic=True)
        y += 28
        for line in lines:
            text(ctx, line, w / 2, y, 22, WHITE, INK, 2, align="centre")
            y += 28
        y += 14
    text(ctx, CREDITS_THANKS, w / 2, y + 14, 22, rgb("#ffe7a0"), INK, 2, align="centre", italic=True)
    _walker_at(ctx, "zombie", 1, 0, 92, 470, 0.9)
    _walker_at(ctx, "civilian", 3, 2, 708, 470, 0.9)
    text(ctx, CLOSE_HINT, w - 44, h - 34, 14, rgb("#a8b4c8"), None, align="right", italic=True, bold=False)


def team_logo(ctx, w, h):
    """The team's mark on white: a zombie head in a ring of chain, and the team's name."""
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    cx, cy = 400, 220
    ellipse(ctx, cx, cy, 112, 112)
    fill_stroke(ctx, rgb("#e9f3df"), INK, 5)
    n = 14
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        chain(ctx, cx + math.cos(a0) * 112, cy + math.sin(a0) * 112, cx + math.cos(a1) * 112, cy + math.sin(a1) * 112, 30, 6, rgb("#9aa4ae"))
    ctx.save()
    ctx.translate(cx - 64 * 3.4, cy - 38 * 3.4)
    ctx.scale(3.4, 3.4)
    walkers.head(ctx, "zombie")
    ctx.restore()
    name, team, presents = TEAM_LOGO
    text(ctx, name, cx, 420, 64, rgb("#1c2a14"), None, align="centre")
    text(ctx, team, cx, 470, 34, rgb("#5a9a2a"), None, align="centre")
    text(ctx, presents, cx, 530, 22, rgb("#6a6a6a"), None, align="centre", italic=True, bold=False)


def engine_logo(ctx, w, h):
    """The engine's mark on white: a crescent moon over the name of our game library."""
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    cx, cy = 400, 220
    soft_disc(ctx, cx, cy, 40, 150, (0.55, 0.7, 1.0, 0.35))
    # Crescent: the part of one disc outside a second, offset disc.
    ctx.save()
    _crescent(ctx, cx, cy, 100, cx + 44, cy - 30, 86)
    path = ctx.copy_path()
    lg = cairo.LinearGradient(cx - 100, cy - 100, cx + 60, cy + 100)
    lg.add_color_stop_rgb(0, 1.0, 0.86, 0.42)
    lg.add_color_stop_rgb(1, 0.95, 0.6, 0.18)
    ctx.set_source(lg)
    ctx.fill()
    ctx.append_path(path)
    ctx.set_source_rgba(*rgb("#3a2a10"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    R = rng(7)
    for _ in range(6):
        x, y = cx + R.uniform(20, 140), cy + R.uniform(-120, 40)
        ui.star_shape(ctx, x, y, R.uniform(6, 11), rgb("#ffc94a"))
    name, kind, line = ENGINE_LOGO
    text(ctx, name, cx, 430, 92, rgb("#1a2a5a"), None, align="centre", family=SERIF)
    text(ctx, kind, cx, 478, 30, rgb("#3a6ac0"), None, align="centre")
    text(ctx, line, cx, 530, 20, rgb("#6a6a6a"), None, align="centre", italic=True, bold=False)


def _crescent(ctx, ax, ay, ar, bx, by, br):
    """The path of disc A less disc B (B's centre inside A, the two circles crossing)."""
    d = math.hypot(bx - ax, by - ay)
    # Where the circles cross, as angles seen from each centre.
    along = (d * d + ar * ar - br * br) / (2 * d)
    half = math.sqrt(ar * ar - along * along)
    base = math.atan2(by - ay, bx - ax)
    a_span = math.atan2(half, along)
    b_span = math.atan2(half, along - d)
    ctx.new_path()
    ctx.arc(ax, ay, ar, base + a_span, base - a_span + 2 * math.pi)
    ctx.arc_negative(bx, by, br, base - b_span + 2 * math.pi, base + b_span)
    ctx.close_path()


def ending_line(ctx, w, h, i):
    """One line of the ending, white on transparent, centred in its strip."""
    size = {50: 24, 40: 22, 30: 18}[h]
    colour = rgb("#ffe7a0") if i == len(ENDING_LINES) - 1 else WHITE
    text(ctx, ENDING_LINES[i], w / 2, h / 2 + size * 0.36, size, colour, INK, 2.5, align="centre", max_width=w - 16)


def ending_picture(ctx, w, h):
    """The ending picture: dawn over a quiet city, survivors cheering in the park."""
    R = rng(401)
    _gradient_fill(ctx, 0, 0, w, h, [(0, rgb("#23346e")), (0.45, rgb("#c4607a")), (0.7, rgb("#ffb25a")), (1, rgb("#ffd88a"))])
    sx, sy = 330, 178
    g = cairo.RadialGradient(sx, sy, 30, sx, sy, 260)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.8)
    g.add_color_stop_rgba(1, 1, 0.9, 0.6, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    ellipse(ctx, sx, sy, 62, 62)
    ctx.set_source_rgba(*rgb("#fff6d0"))
    ctx.fill()
    _skyline(ctx, R, w, 270, rgb("#4a2a4a", 0.9), 40, 130, windows=rgb("#ffe9a0", 0.5))
    # Park hill in the foreground, with trees.
    ctx.move_to(0, 290)
    ctx.curve_to(160, 250, 420, 262, w, 300)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    lg = cairo.LinearGradient(0, 250, 0, h)
    lg.add_color_stop_rgb(0, 0.42, 0.66, 0.3)
    lg.add_color_stop_rgb(1, 0.2, 0.4, 0.16)
    ctx.set_source(lg)
    ctx.fill()
    for tx, ty, s in ((60, 272, 1.0), (580, 280, 1.2), (120, 282, 0.8)):
        ctx.rectangle(tx - 4 * s, ty - 10 * s, 8 * s, 24 * s)
        ctx.set_source_rgba(*rgb("#4a3020"))
        ctx.fill()
        for dx, dy, r in ((0, -30, 22), (-14, -18, 16), (14, -18, 16)):
            ellipse(ctx, tx + dx * s, ty + dy * s, r * s, r * s)
            ctx.set_source_rgba(*rgb("#2e6a2a"))
            ctx.fill()
    # A broken chain lying in the grass.
    chain(ctx, 70, 360, 250, 372, 26, 5, rgb("#a0a8b2"))
    chain(ctx, 300, 378, 420, 366, 26, 5, rgb("#a0a8b2"))
    # Three survivors, cheering.
    survivors = [
        (395, 1, 1.15, dict(shirt=rgb("#35c0a0"), hair=rgb("#2a1a10"), pants=rgb("#5a4a8a"))),
        (470, 0, 1.25, dict(shirt=rgb("#ff6a8a"), hair=rgb("#e0b040"))),
        (545, 2, 1.35, dict()),
    ]
    for x, f, s, style in survivors:
        _walker_at(ctx, "civilian", 2, f, x, 330, s, dict(style, arms="cheer", mood="happy"))
    text(ctx, ENDING_PICTURE_TITLE, w / 2, 70, 52, WHITE, INK, 4, align="centre", shadow=(3, 4, (0, 0, 0, 0.4)))


def select_base(ctx, w, h):
    """The stage select's background: a dark night page with a lighter lane for the list
    and the name of the screen along the left edge."""
    _gradient_fill(ctx, 0, 0, w, h, [(0, rgb("#1d2640")), (1, rgb("#0b0f1a"))])
    # Faint diagonal bands and a cold light from the top.
    ctx.save()
    ctx.rotate(-0.5)
    for i in range(-10, 30):
        ctx.rectangle(i * 60, -400, 26, 1600)
    ctx.set_source_rgba(1, 1, 1, 0.025)
    ctx.fill()
    ctx.restore()
    g = cairo.RadialGradient(w / 2, -60, 40, w / 2, -60, 520)
    g.add_color_stop_rgba(0, 0.5, 0.6, 1.0, 0.22)
    g.add_color_stop_rgba(1, 0.5, 0.6, 1.0, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    rounded_rect(ctx, 132, -20, 632, h + 40, 24)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    rounded_rect(ctx, 132, -20, 632, h + 40, 24)
    ctx.set_source_rgba(0.55, 0.75, 0.4, 0.5)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    ctx.translate(66, 300)
    ctx.rotate(-math.pi / 2)
    text(ctx, "STAGE SELECT", 0, 12, 34, ZOMBIE_GREEN, INK, 3.5, align="centre")
    ctx.restore()
    _walker_at(ctx, "zombie", 2, 0, 66, 70, 0.7)
    _walker_at(ctx, "civilian", 2, 2, 66, 478, 0.6)


def select_frame(ctx, w, h):
    """A riveted frame around the stage select, clear inside (the game does not draw it)."""
    outer = 0
    inner = 22
    ctx.rectangle(outer, outer, w, h)
    rounded_rect(ctx, inner, inner, w - 2 * inner, h - 2 * inner, 18)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    lg = cairo.LinearGradient(0, 0, w, h)
    lg.add_color_stop_rgb(0, 0.55, 0.6, 0.66)
    lg.add_color_stop_rgb(1, 0.3, 0.33, 0.38)
    ctx.set_source(lg)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rounded_rect(ctx, inner, inner, w - 2 * inner, h - 2 * inner, 18)
    ctx.set_source_rgba(*INK)
    ctx.set_line_width(4)
    ctx.stroke()
    for x in range(40, w, 80):
        for y in (11, h - 11):
            ellipse(ctx, x, y, 4, 4)
            fill_stroke(ctx, rgb("#c8d0d8"), INK, 1.5)
    for y in range(60, h - 40, 80):
        for x in (11, w - 11):
            ellipse(ctx, x, y, 4, 4)
            fill_stroke(ctx, rgb("#c8d0d8"), INK, 1.5)
