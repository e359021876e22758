"""The five walkers (walk cycles in four directions), their shared shadow and the body
parts they fall apart into. Every figure is drawn into a 128 x 128 cell that the game
shrinks to 96 x 96, seen from above and a little in front (the classic top-down cartoon
view): walking down shows the face, walking up the back, left and right the profile."""

import math

import cairo

from canvas import (
    ellipse,
    fill_stroke,
    limb,
    rgb,
    rounded_rect,
    shade,
)

CELL = 128

# Walk cycle: which leg leads (+1 the near or left leg, -1 the other) and the body's bob.
STRIDE = [1, 0, -1, 0]
BOB = [0, -2, 0, -2]

KINDS = {
    "zombie": dict(
        skin=rgb("#8cc152"),
        shirt=rgb("#8e5fa8"),
        pants=rgb("#4b5870"),
        shoe=rgb("#3a2f2a"),
        hair=rgb("#3b4a2a"),
        outline=rgb("#1b2414"),
        eye=rgb("#fff4b0"),
        pupil=rgb("#b0231e"),
        arms="reach",
    ),
    "bomb": dict(
        skin=rgb("#8cc152"),
        shirt=rgb("#9c8a55"),
        pants=rgb("#5a5142"),
        shoe=rgb("#2e2a26"),
        hair=rgb("#3b4a2a"),
        outline=rgb("#1b2414"),
        eye=rgb("#fff4b0"),
        pupil=rgb("#b0231e"),
        arms="bomb",
    ),
    "hatchet": dict(
        skin=rgb("#7fb24a"),
        shirt=rgb("#2f6fc0"),
        plaid=rgb("#163a6e"),
        pants=rgb("#6b4a2e"),
        shoe=rgb("#2e2a26"),
        hair=rgb("#5a3b1e"),
        outline=rgb("#141c10"),
        eye=rgb("#fff4b0"),
        pupil=rgb("#b0231e"),
        arms="hatchet",
    ),
    "armour": dict(
        skin=rgb("#7fa860"),
        shirt=rgb("#9aa6b2"),
        pants=rgb("#6c7682"),
        shoe=rgb("#4a525c"),
        hair=rgb("#9aa6b2"),
        metal=rgb("#b8c2cc"),
        outline=rgb("#15191e"),
        eye=rgb("#ff5a3c"),
        pupil=rgb("#ffe08a"),
        arms="reach",
    ),
    "civilian": dict(
        skin=rgb("#f5c59e"),
        shirt=rgb("#ffb21f"),
        pants=rgb("#2f74e0"),
        shoe=rgb("#e8e8e8"),
        hair=rgb("#7a4420"),
        outline=rgb("#2a1a12"),
        eye=rgb("#ffffff"),
        pupil=rgb("#1c1c1c"),
        arms="swing",
    ),
}

LW = 3.0  # outline width in cell pixels (2.25 on screen)


# ---------------------------------------------------------------- parts of a figure


def _legs_front(ctx, k, f, back_view):
    """Both legs seen from the front or the back; the leading leg reaches lower."""
    s = STRIDE[f]
    o = k["outline"]
    pants = k["pants"]
    # The leg whose foot is nearer the viewer is drawn last, over the other.
    lead = 1 if not back_view else -1
    feet = {}
    for side in (-1, 1):
        forward = s * side * lead  # +1: this foot is nearer the viewer
        feet[side] = 105 + 3 * forward
    order = sorted((-1, 1), key=lambda sd: feet[sd])
    for side in order:
        x = 64 + 8 * side
        fy = feet[side]
        col = pants if fy >= 105 else shade(pants, 0.85)
        limb(ctx, x, 86, x, fy - 4, 12, col, o, LW)
        ellipse(ctx, x + side * 1, fy, 8, 5)
        fill_stroke(ctx, k["shoe"], o, LW)


def _legs_side(ctx, k, f, bob):
    """Both legs in profile, facing right: the near leg swings with the stride."""
    s = STRIDE[f]
    o = k["outline"]
    hip = (64, 86 + bob)
    length = 20
    for near in (False, True):
        if s == 0:
            ang = math.radians(0 if near else -12)
            ln = length if near else length - 3
        else:
            ang = math.radians(28 * s * (1 if near else -1))
            ln = length
        fx = hip[0] + math.sin(ang) * ln
        fy = hip[1] + math.cos(ang) * ln
        col = k["pants"] if near else shade(k["pants"], 0.75)
        limb(ctx, hip[0], hip[1], fx, fy, 12, col, o, LW)
        ellipse(ctx, fx + 3, fy + 2, 8, 4.5)
        fill_stroke(ctx, k["shoe"] if near else shade(k["shoe"], 0.8), o, LW)


def _hips(ctx, k, bob, side_view):
    o = k["outline"]
    if side_view:
        rounded_rect(ctx, 53, 76 + bob, 22, 14, 6)
    else:
        rounded_rect(ctx, 48, 76 + bob, 32, 14, 6)
    fill_stroke(ctx, k["pants"], o, LW)


def _torso(ctx, k, kind, bob, view):
    """The torso in the walker's clothes; view is 'front', 'back' or 'side'."""
    o = k["outline"]
    wide = 4 if kind == "armour" else 0
    if view == "side":
        body = (52 - wide / 2, 56 + bob, 24 + wide, 30, 10)
    else:
        body = (46 - wide, 56 + bob, 36 + 2 * wide, 30, 11)
    rounded_rect(ctx, *body)
    fill_stroke(ctx, k["shirt"], o, LW)
    # The clothes' details, kept inside the torso.
    ctx.save()
    rounded_rect(ctx, *body)
    ctx.clip()
    if kind == "zombie":
        # Torn hem and a rip showing green skin.
        ctx.set_source_rgba(*shade(k["shirt"], 0.7))
        ctx.move_to(40, 86 + bob)
        for i in range(9):
            ctx.line_to(44 + i * 5, 80 + bob + (4 if i % 2 else 0))
        ctx.line_to(90, 90 + bob)
        ctx.line_to(40, 90 + bob)
        ctx.fill()
        if view != "back":
            cx = 70 if view == "front" else 66
            ctx.move_to(cx - 4, 62 + bob)
            ctx.line_to(cx + 3, 66 + bob)
            ctx.line_to(cx - 1, 72 + bob)
            ctx.line_to(cx + 4, 76 + bob)
            ctx.line_to(cx - 5, 74 + bob)
            ctx.close_path()
            fill_stroke(ctx, k["skin"], o, 1.5)
    elif kind == "hatchet":
        # Plaid: dark bands across the blue shirt.
        ctx.set_source_rgba(*k["plaid"])
        for x in range(40, 92, 9):
            ctx.rectangle(x, 50 + bob, 3, 44)
        for y in range(60, 90, 9):
            ctx.rectangle(38, y + bob, 56, 3)
        ctx.fill()
    elif kind == "bomb":
        # Dynamite sticks strapped on: across the chest, or in a bundle on the back.
        sticks = 4 if view != "side" else 2
        x0 = 49 if view != "side" else 55
        for i in range(sticks):
            x = x0 + i * 8
            rounded_rect(ctx, x, 59 + bob, 7, 20, 2)
            fill_stroke(ctx, rgb("#d9352a"), o, 1.6)
            ctx.set_source_rgba(*rgb("#f2e2c4"))
            ctx.rectangle(x + 1, 62 + bob, 5, 2)
            ctx.fill()
        ctx.set_source_rgba(*rgb("#3a2b1f"))
        ctx.rectangle(40, 70 + bob, 50, 4)
        ctx.fill()
    elif kind == "armour":
        # Breastplate: a ridge, a lighter upper half and rivets.
        ctx.set_source_rgba(*shade(k["metal"], 1.25))
        ctx.rectangle(40, 56 + bob, 50, 9)
        ctx.fill()
        ctx.set_source_rgba(*o)
        ctx.set_line_width(1.6)
        if view != "side":
            ctx.move_to(64, 58 + bob)
            ctx.line_to(64, 84 + bob)
            ctx.stroke()
            for x in (49, 79):
                for y in (62, 74):
                    ellipse(ctx, x, y + bob, 1.8, 1.8)
                    ctx.fill()
        else:
            for y in (62, 74):
                ellipse(ctx, 64, y + bob, 1.8, 1.8)
                ctx.fill()
        ctx.set_source_rgba(*shade(k["metal"], 0.75))
        ctx.rectangle(40, 80 + bob, 50, 8)
        ctx.fill()
    elif kind == "civilian" and view != "back":
        # A bright T-shirt with a white star print.
        cx = 64 if view == "front" else 68
        _star(ctx, cx, 70 + bob, 6, rgb("#ffffff"))
    ctx.restore()
    if kind == "armour" and view != "side":
        # Pauldrons on both shoulders.
        for x in (44, 84):
            ellipse(ctx, x, 60 + bob, 9, 7)
            fill_stroke(ctx, k["metal"], o, LW)
    elif kind == "armour":
        ellipse(ctx, 64, 60 + bob, 10, 7)
        fill_stroke(ctx, k["metal"], o, LW)


def _star(ctx, cx, cy, r, colour):
    ctx.new_path()
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        ctx.line_to(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
    ctx.close_path()
    ctx.set_source_rgba(*colour)
    ctx.fill()


def _hand(ctx, k, kind, x, y, r=6.0):
    col = k["metal"] if kind == "armour" else k["skin"]
    ellipse(ctx, x, y, r, r)
    fill_stroke(ctx, col, k["outline"], LW)


def _claw(ctx, k, kind, x, y):
    """A hand reaching toward the viewer: a palm with three fingers pointing down."""
    col = k["metal"] if kind == "armour" else k["skin"]
    o = k["outline"]
    for dx in (-4, 0, 4):
        limb(ctx, x + dx * 0.6, y, x + dx, y + 7, 3.4, col, o, 1.6)
    ellipse(ctx, x, y, 7, 6)
    fill_stroke(ctx, col, o, LW)


def _arm(ctx, k, kind, x0, y0, x1, y1, dark=False, width=10):
    sleeve = k["metal"] if kind == "armour" else k["shirt"]
    skin = k["metal"] if kind == "armour" else k["skin"]
    if dark:
        sleeve = shade(sleeve, 0.75)
        skin = shade(skin, 0.78)
    o = k["outline"]
    limb(ctx, x0, y0, x1, y1, width, skin, o, LW)
    # Sleeve over the upper half of the arm (a short sleeve for everyone).
    mx = x0 + (x1 - x0) * 0.45
    my = y0 + (y1 - y0) * 0.45
    limb(ctx, x0, y0, mx, my, width + 3, sleeve, o, LW)
    ellipse(ctx, x1, y1, 6, 6)
    fill_stroke(ctx, skin, o, LW)


def _bomb(ctx, x, y, r, o, f):
    """A round black bomb with a short fuse burning at its tip."""
    ellipse(ctx, x, y, r, r)
    fill_stroke(ctx, rgb("#2b2d33"), o, LW)
    ellipse(ctx, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22, -0.6)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    # Fuse cap and fuse.
    rounded_rect(ctx, x + r * 0.35, y - r * 1.05, 7, 6, 2)
    fill_stroke(ctx, rgb("#707480"), o, 2)
    ctx.move_to(x + r * 0.35 + 3.5, y - r * 1.05)
    ctx.curve_to(x + r * 0.6, y - r * 1.5, x + r * 1.1, y - r * 1.3, x + r * 1.05, y - r * 1.75)
    ctx.set_source_rgba(*rgb("#c8a060"))
    ctx.set_line_width(2.4)
    ctx.stroke()
    _spark(ctx, x + r * 1.05, y - r * 1.75, 7 + (f % 2) * 2, f)


def _spark(ctx, x, y, r, f):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(f * 0.4)
    ctx.new_path()
    n = 8
    for i in range(2 * n):
        a = i * math.pi / n
        rr = r if i % 2 == 0 else r * 0.35
        ctx.line_to(math.cos(a) * rr, math.sin(a) * rr)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#ffdd33"))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#ff7b1c"))
    ctx.set_line_width(1.2)
    ctx.stroke()
    ellipse(ctx, 0, 0, r * 0.3, r * 0.3)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.restore()


def hatchet_shape(ctx, x, y, angle, scale, o):
    """A hatchet whose handle ends at (x, y) and whose head points along angle (0 = up)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    # Handle.
    rounded_rect(ctx, -3, -30, 6, 34, 3)
    fill_stroke(ctx, rgb("#9a6234"), o, 2.5)
    ctx.set_source_rgba(*rgb("#6e4424"))
    ctx.rectangle(-3, -4, 6, 5)
    ctx.fill()
    # Head: a wide blade to one side, a short poll to the other.
    ctx.new_path()
    ctx.move_to(-4, -34)
    ctx.line_to(-18, -40)
    ctx.curve_to(-22, -32, -22, -22, -18, -16)
    ctx.line_to(-4, -22)
    ctx.line_to(6, -22)
    ctx.line_to(6, -34)
    ctx.close_path()
    fill_stroke(ctx, rgb("#c9d2da"), o, 2.5)
    ctx.move_to(-17, -38)
    ctx.curve_to(-20, -31, -20, -23, -17, -18)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    # A spot of blood on the blade.
    ellipse(ctx, -17, -24, 3, 4)
    ctx.set_source_rgba(*rgb("#8a1a14"))
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- heads


def _zombie_face_front(ctx, k, cx, cy):
    o = k["outline"]
    # Eyes: one wide, one drooping.
    ellipse(ctx, cx - 8, cy - 1, 5.5, 6)
    fill_stroke(ctx, k["eye"], o, 2)
    ellipse(ctx, cx + 8, cy + 1, 5.5, 4.5)
    fill_stroke(ctx, k["eye"], o, 2)
    ellipse(ctx, cx - 7, cy, 2.2, 2.2)
    ctx.set_source_rgba(*k["pupil"])
    ctx.fill()
    ellipse(ctx, cx + 9, cy + 2, 2.0, 2.0)
    ctx.fill()
    # Brows.
    ctx.set_source_rgba(*o)
    ctx.set_line_width(2.4)
    ctx.move_to(cx - 14, cy - 9)
    ctx.line_to(cx - 3, cy - 6)
    ctx.move_to(cx + 3, cy - 5)
    ctx.line_to(cx + 14, cy - 6)
    ctx.stroke()
    # Mouth with two teeth.
    ctx.new_path()
    ctx.move_to(cx - 7, cy + 10)
    ctx.curve_to(cx - 3, cy + 8, cx + 4, cy + 8, cx + 8, cy + 11)
    ctx.line_to(cx + 6, cy + 15)
    ctx.curve_to(cx + 2, cy + 13, cx - 3, cy + 13, cx - 6, cy + 14)
    ctx.close_path()
    fill_stroke(ctx, rgb("#4a1020"), o, 2)
    ctx.set_source_rgba(*rgb("#f4f0dc"))
    ctx.rectangle(cx - 3, cy + 9.5, 3, 3)
    ctx.rectangle(cx + 2, cy + 9.8, 3, 3)
    ctx.fill()
    # A stitched scar on the brow.
    ctx.set_source_rgba(*shade(k["skin"], 0.55))
    ctx.set_line_width(1.4)
    ctx.move_to(cx + 4, cy - 15)
    ctx.line_to(cx + 13, cy - 11)
    for t in (0.2, 0.5, 0.8):
        px = cx + 4 + 9 * t
        py = cy - 15 + 4 * t
        ctx.move_to(px - 1, py - 2.5)
        ctx.line_to(px + 1, py + 2.5)
    ctx.stroke()


def _zombie_hair(ctx, k, cx, cy, view):
    o = k["outline"]
    ctx.set_source_rgba(*k["hair"])
    if view == "back":
        ctx.new_path()
        ctx.arc(cx, cy, 19, math.pi * 1.05, math.pi * 1.95)
        ctx.curve_to(cx + 14, cy, cx + 6, cy + 4, cx, cy + 2)
        ctx.curve_to(cx - 6, cy + 4, cx - 14, cy, cx - 18, cy - 4)
        ctx.close_path()
        ctx.fill()
        # Bald patch and stitches.
        ellipse(ctx, cx + 6, cy - 8, 5, 4)
        ctx.set_source_rgba(*k["skin"])
        ctx.fill()
    else:
        for dx, dy, ang in ((-6, -20, -0.5), (0, -21, 0.0), (6, -20, 0.5), (11, -17, 0.9)):
            ctx.move_to(cx + dx, cy + dy + 2)
            ctx.line_to(cx + dx + math.sin(ang) * 6, cy + dy - 5)
        ctx.set_source_rgba(*o)
        ctx.set_line_width(2.6)
        ctx.stroke()


def head(ctx, kind):
    """A walker's head alone, from the front as the cell draws it, centred on (64, 38)."""
    _head(ctx, KINDS[kind], kind, "front", 0)


def _head(ctx, k, kind, view, bob):
    """The head in one of three views, facing right in profile."""
    o = k["outline"]
    cx, cy = (64, 38 + bob) if view != "side" else (65, 38 + bob)
    r = 21
    if kind == "armour":
        _helmet(ctx, k, cx, cy, view)
        return
    # Ears.
    if view != "side":
        for side in (-1, 1):
            ellipse(ctx, cx + side * 20, cy + 2, 4.5, 6)
            fill_stroke(ctx, k["skin"], o, LW)
    ellipse(ctx, cx, cy, r, r)
    fill_stroke(ctx, k["skin"], o, LW)
    # A darker chin-side to round the head.
    ctx.save()
    ellipse(ctx, cx, cy, r - 1.5, r - 1.5)
    ctx.clip()
    ellipse(ctx, cx + 6, cy + 10, r, r * 0.7)
    ctx.set_source_rgba(0, 0, 0, 0.10)
    ctx.fill()
    ctx.restore()
    if kind == "civilian":
        _civilian_head(ctx, k, cx, cy, view)
        return
    if view == "front":
        _zombie_face_front(ctx, k, cx, cy)
        _zombie_hair(ctx, k, cx, cy, view)
    elif view == "back":
        _zombie_hair(ctx, k, cx, cy, view)
    else:
        # Profile: nose bump, one eye, open jaw, ear, hair at the back.
        ctx.new_path()
        ctx.arc(cx - 5, cy + 3, 4.5, math.pi * 0.5, math.pi * 1.5)
        ctx.close_path()
        fill_stroke(ctx, shade(k["skin"], 0.8), o, 2)
        ellipse(ctx, cx + 10, cy - 1, 5, 5.5)
        fill_stroke(ctx, k["eye"], o, 2)
        ellipse(ctx, cx + 12, cy, 2.1, 2.1)
        ctx.set_source_rgba(*k["pupil"])
        ctx.fill()
        ctx.set_source_rgba(*o)
        ctx.set_line_width(2.4)
        ctx.move_to(cx + 4, cy - 9)
        ctx.line_to(cx + 16, cy - 7)
        ctx.stroke()
        ctx.new_path()
        ctx.move_to(cx + 9, cy + 10)
        ctx.line_to(cx + 19, cy + 9)
        ctx.line_to(cx + 17, cy + 15)
        ctx.line_to(cx + 10, cy + 14)
        ctx.close_path()
        fill_stroke(ctx, rgb("#4a1020"), o, 2)
        ctx.set_source_rgba(*rgb("#f4f0dc"))
        ctx.rectangle(cx + 13, cy + 9.5, 3, 2.5)
        ctx.fill()
        ctx.new_path()
        ctx.arc(cx, cy, 19, math.pi * 1.0, math.pi * 1.55)
        ctx.line_to(cx - 8, cy - 6)
        ctx.close_path()
        ctx.set_source_rgba(*k["hair"])
        ctx.fill()
        for dx in (-4, 2, 8):
            ctx.move_to(cx + dx, cy - 18)
            ctx.line_to(cx + dx - 3, cy - 25)
        ctx.set_source_rgba(*o)
        ctx.set_line_width(2.6)
        ctx.stroke()


def _civilian_head(ctx, k, cx, cy, view):
    o = k["outline"]
    hair = k["hair"]
    if view == "front":
        ellipse(ctx, cx - 7, cy + 2, 2.6, 3.4)
        ellipse(ctx, cx + 7, cy + 2, 2.6, 3.4)
        ctx.set_source_rgba(*k["pupil"])
        ctx.fill()
        # Worried brows (raised when happy) and an open mouth.
        ctx.set_source_rgba(*o)
        ctx.set_line_width(2)
        lift = -3 if k.get("mood") == "happy" else 0
        ctx.move_to(cx - 11, cy - 3 + lift)
        ctx.line_to(cx - 4, cy - 5 + lift)
        ctx.move_to(cx + 4, cy - 5 + lift)
        ctx.line_to(cx + 11, cy - 3 + lift)
        ctx.stroke()
        if k.get("mood") == "happy":
            ctx.new_path()
            ctx.arc(cx, cy + 8, 6, 0.15 * math.pi, 0.85 * math.pi)
            ctx.close_path()
            fill_stroke(ctx, rgb("#a83a3a"), o, 1.6)
        else:
            ellipse(ctx, cx, cy + 11, 3.2, 3.8)
            fill_stroke(ctx, rgb("#a83a3a"), o, 1.6)
        # Cheeks.
        for side in (-1, 1):
            ellipse(ctx, cx + side * 12, cy + 8, 3.5, 2.2)
            ctx.set_source_rgba(*rgb("#ff8a8a", 0.6))
            ctx.fill()
        # Hair: a fringe over the brow.
        ctx.new_path()
        ctx.arc(cx, cy, 21.5, math.pi * 1.0, math.pi * 2.0)
        ctx.curve_to(cx + 18, cy - 6, cx + 10, cy - 10, cx + 4, cy - 8)
        ctx.curve_to(cx - 2, cy - 12, cx - 12, cy - 8, cx - 21.5, cy - 2)
        ctx.close_path()
        fill_stroke(ctx, hair, o, LW)
    elif view == "back":
        ctx.new_path()
        ctx.arc(cx, cy, 21.5, math.pi * 0.92, math.pi * 2.08)
        ctx.curve_to(cx + 14, cy + 12, cx - 14, cy + 12, cx - 21, cy + 6)
        ctx.close_path()
        fill_stroke(ctx, hair, o, LW)
        ctx.set_source_rgba(*shade(hair, 1.25))
        ctx.set_line_width(1.6)
        ctx.move_to(cx - 6, cy - 14)
        ctx.curve_to(cx - 3, cy - 4, cx - 4, cy + 4, cx - 6, cy + 8)
        ctx.move_to(cx + 5, cy - 15)
        ctx.curve_to(cx + 8, cy - 5, cx + 7, cy + 3, cx + 6, cy + 8)
        ctx.stroke()
    else:
        ctx.new_path()
        ctx.arc(cx - 4, cy + 3, 4.5, math.pi * 0.5, math.pi * 1.5)
        ctx.close_path()
        fill_stroke(ctx, shade(k["skin"], 0.85), o, 2)
        ellipse(ctx, cx + 12, cy + 1, 2.4, 3.2)
        ctx.set_source_rgba(*k["pupil"])
        ctx.fill()
        ellipse(ctx, cx + 15, cy + 11, 2.4, 3)
        fill_stroke(ctx, rgb("#a83a3a"), o, 1.4)
        ellipse(ctx, cx + 11, cy + 8, 3, 2)
        ctx.set_source_rgba(*rgb("#ff8a8a", 0.6))
        ctx.fill()
        ctx.new_path()
        ctx.arc(cx, cy, 21.5, math.pi * 0.8, math.pi * 1.85)
        ctx.curve_to(cx + 12, cy - 10, cx + 4, cy - 8, cx, cy - 4)
        ctx.curve_to(cx - 4, cy, cx - 4, cy + 8, cx - 12, cy + 14)
        ctx.close_path()
        fill_stroke(ctx, hair, o, LW)


def _helmet(ctx, k, cx, cy, view):
    o = k["outline"]
    m = k["metal"]
    r = 22
    ellipse(ctx, cx, cy, r, r)
    fill_stroke(ctx, m, o, LW)
    ctx.save()
    ellipse(ctx, cx, cy, r - 1.5, r - 1.5)
    ctx.clip()
    ellipse(ctx, cx - 7, cy - 9, 9, 6, -0.5)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ellipse(ctx, cx + 6, cy + 12, r, r * 0.6)
    ctx.set_source_rgba(0, 0, 0, 0.15)
    ctx.fill()
    ctx.restore()
    # Crest ridge over the top.
    if view == "side":
        ctx.new_path()
        ctx.arc(cx, cy, r + 2.5, math.pi * 1.1, math.pi * 1.9)
        ctx.set_source_rgba(*o)
        ctx.set_line_width(6.5)
        ctx.stroke()
        ctx.arc(cx, cy, r + 2.5, math.pi * 1.1, math.pi * 1.9)
        ctx.set_source_rgba(*shade(m, 0.8))
        ctx.set_line_width(3.5)
        ctx.stroke()
    else:
        limb(ctx, cx, cy - r - 1, cx, cy - 4 if view == "back" else cy - 10, 5, shade(m, 0.8), o, 2)
    if view == "front":
        rounded_rect(ctx, cx - 16, cy - 2, 32, 8, 3)
        fill_stroke(ctx, rgb("#1a1d22"), o, 2)
        for side in (-1, 1):
            ellipse(ctx, cx + side * 7, cy + 2, 3.2, 2.2)
            ctx.set_source_rgba(*k["eye"])
            ctx.fill()
            ellipse(ctx, cx + side * 7, cy + 2, 1.4, 1.0)
            ctx.set_source_rgba(*k["pupil"])
            ctx.fill()
        # Breathing holes.
        ctx.set_source_rgba(*o)
        for dx in (-4, 0, 4):
            ellipse(ctx, cx + dx, cy + 13, 1.2, 1.2)
            ctx.fill()
    elif view == "side":
        ctx.save()
        ellipse(ctx, cx, cy, r - 1, r - 1)
        ctx.clip()
        rounded_rect(ctx, cx + 4, cy - 2, 24, 8, 3)
        fill_stroke(ctx, rgb("#1a1d22"), o, 2)
        ctx.restore()
        ellipse(ctx, cx + 13, cy + 2, 3, 2.2)
        ctx.set_source_rgba(*k["eye"])
        ctx.fill()
        ellipse(ctx, cx - 5, cy + 3, 4, 4)
        fill_stroke(ctx, shade(m, 0.8), o, 2)
    else:
        ctx.set_source_rgba(*o)
        ctx.set_line_width(1.6)
        ctx.move_to(cx - 18, cy + 8)
        ctx.curve_to(cx - 8, cy + 12, cx + 8, cy + 12, cx + 18, cy + 8)
        ctx.stroke()
        for dx in (-10, 10):
            ellipse(ctx, cx + dx, cy + 4, 1.6, 1.6)
            ctx.fill()


# ---------------------------------------------------------------- whole figures


def _arms_front(ctx, k, kind, f, bob):
    """Arms seen from the front, all of them in front of the torso."""
    s = STRIDE[f]
    mode = k["arms"]
    y = 62 + bob
    if mode == "reach":
        # Reaching for the viewer: foreshortened arms, big hands in front of the belly.
        _arm(ctx, k, kind, 46, y, 53, 80 + bob + 2 * s)
        _arm(ctx, k, kind, 82, y, 75, 80 + bob - 2 * s)
        _claw(ctx, k, kind, 53, 81 + bob + 2 * s)
        _claw(ctx, k, kind, 75, 81 + bob - 2 * s)
    elif mode == "bomb":
        _arm(ctx, k, kind, 46, y, 50, 84 + bob)
        _arm(ctx, k, kind, 82, y, 78, 84 + bob)
        _bomb(ctx, 64, 88 + bob, 12, k["outline"], f)
        _hand(ctx, k, kind, 51, 88 + bob)
        _hand(ctx, k, kind, 77, 88 + bob)
    elif mode == "hatchet":
        # Raised right arm (on the viewer's left) with the hatchet, left arm reaching.
        _arm(ctx, k, kind, 46, y, 36, 34 + bob + s)
        hatchet_shape(ctx, 36, 40 + bob + s, -0.15, 0.85, k["outline"])
        _hand(ctx, k, kind, 36, 34 + bob + s)
        _arm(ctx, k, kind, 82, y, 75, 80 + bob - 2 * s)
        _claw(ctx, k, kind, 75, 81 + bob - 2 * s)
    elif mode == "cheer":
        _arm(ctx, k, kind, 46, y, 34, 30 + bob + 3 * s, width=9)
        _arm(ctx, k, kind, 82, y, 94, 30 + bob - 3 * s, width=9)
    else:
        _arm(ctx, k, kind, 46, y, 41, 84 + bob - 3 * s, width=9)
        _arm(ctx, k, kind, 82, y, 87, 84 + bob + 3 * s, width=9)


def _arms_back(ctx, k, kind, f, bob, behind):
    s = STRIDE[f]
    mode = k["arms"]
    y = 62 + bob
    if mode in ("reach", "bomb"):
        if behind:
            _arm(ctx, k, kind, 48, y, 36, 46 + bob - 2 * s)
            _arm(ctx, k, kind, 80, y, 92, 46 + bob + 2 * s)
            if mode == "bomb":
                # The bomb is hidden by the body; its burning fuse shows over the head.
                _spark(ctx, 76, 18 + bob, 8 + (f % 2) * 2, f)
    elif mode == "hatchet":
        if behind:
            _arm(ctx, k, kind, 48, y, 36, 46 + bob - 2 * s)
        else:
            _arm(ctx, k, kind, 82, y, 92, 34 + bob + s)
            hatchet_shape(ctx, 92, 40 + bob + s, 0.15, 0.85, k["outline"])
            _hand(ctx, k, kind, 92, 34 + bob + s)
    else:
        if not behind:
            _arm(ctx, k, kind, 46, y, 41, 84 + bob + 3 * s, width=9)
            _arm(ctx, k, kind, 82, y, 87, 84 + bob - 3 * s, width=9)


def _arms_side(ctx, k, kind, f, bob, near):
    """Arms in profile facing right; near=False is the arm behind the body."""
    s = STRIDE[f]
    mode = k["arms"]
    sx, sy = 64, 63 + bob
    if mode == "reach":
        if near:
            _arm(ctx, k, kind, sx, sy, 98, 64 + bob + 2 * s)
        else:
            _arm(ctx, k, kind, sx - 2, sy - 2, 96, 59 + bob - 2 * s, dark=True)
    elif mode == "bomb":
        if near:
            _bomb(ctx, 101, 66 + bob, 12, k["outline"], f)
            _arm(ctx, k, kind, sx, sy, 94, 70 + bob)
        else:
            _arm(ctx, k, kind, sx - 2, sy - 2, 96, 60 + bob, dark=True)
    elif mode == "hatchet":
        if near:
            _arm(ctx, k, kind, sx, sy, 88, 38 + bob + s)
            hatchet_shape(ctx, 88, 44 + bob + s, 0.35, 0.85, k["outline"])
            _hand(ctx, k, kind, 88, 38 + bob + s)
        else:
            _arm(ctx, k, kind, sx - 2, sy - 2, 96, 60 + bob - 2 * s, dark=True)
    else:
        ang = math.radians(-28 * s * (1 if near else -1))
        ex = sx + math.sin(ang) * 20
        ey = sy + math.cos(ang) * 20
        _arm(ctx, k, kind, sx, sy, ex, ey, dark=not near, width=9)


def draw_walker(ctx, kind, direction, f, style=None):
    """One cell: walker kind, direction (0 up, 1 right, 2 down, 3 left), walk frame 0-3.
    style overrides colours, the arms ("cheer" raises both) or the mood ("happy")."""
    k = dict(KINDS[kind], **(style or {}))
    bob = BOB[f]
    ctx.save()
    if direction == 3:
        ctx.translate(CELL, 0)
        ctx.scale(-1, 1)
    if direction in (1, 3):
        _arms_side(ctx, k, kind, f, bob, near=False)
        _legs_side(ctx, k, f, bob)
        _hips(ctx, k, bob, True)
        _torso(ctx, k, kind, bob, "side")
        _head(ctx, k, kind, "side", bob)
        _arms_side(ctx, k, kind, f, bob, near=True)
    elif direction == 2:
        _legs_front(ctx, k, f, back_view=False)
        _hips(ctx, k, bob, False)
        _torso(ctx, k, kind, bob, "front")
        _head(ctx, k, kind, "front", bob)
        _arms_front(ctx, k, kind, f, bob)
    else:
        _arms_back(ctx, k, kind, f, bob, behind=True)
        _legs_front(ctx, k, f, back_view=True)
        _hips(ctx, k, bob, False)
        _torso(ctx, k, kind, bob, "back")
        _head(ctx, k, kind, "back", bob)
        _arms_back(ctx, k, kind, f, bob, behind=False)
    ctx.restore()


def draw_shadow(ctx):
    """The soft shadow under every walker's feet."""
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.62)
    g.add_color_stop_rgba(0.7, 0, 0, 0, 0.5)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.save()
    ctx.translate(64, 104)
    ctx.scale(32, 11)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- body parts


def draw_body_part(ctx, kind, part, blood):
    """One body part (0 head, 1 arm, 2 leg, 3 torso) lying in a 128 x 128 cell."""
    k = KINDS[kind]
    o = k["outline"]
    ctx.save()
    if part == 0:
        ctx.translate(0, 26)
        _head(ctx, k, kind, "front", 0)
        ctx.restore()
        ctx.save()
        _wound(ctx, 64, 86, 14, 5, blood, o)
    elif part == 1:
        _arm(ctx, k, kind, 40, 80, 84, 48, width=11)
        _hand(ctx, k, kind, 86, 46, 7)
        _wound(ctx, 40, 80, 8, 7, blood, o, angle=-0.63)
    elif part == 2:
        limb(ctx, 58, 36, 66, 84, 13, k["pants"], o, LW)
        ellipse(ctx, 70, 90, 10, 6, 0.2)
        fill_stroke(ctx, k["shoe"], o, LW)
        _wound(ctx, 58, 36, 8, 6, blood, o, angle=0.15)
    else:
        ctx.translate(0, 2)
        _torso(ctx, k, kind, 0, "front")
        ctx.restore()
        ctx.save()
        for x in (52, 64, 76):
            _wound(ctx, x, 58, 5, 3.5, blood, o)
        _wound(ctx, 64, 88, 15, 4, blood, o)
    ctx.restore()


def _wound(ctx, x, y, rx, ry, blood, o, angle=0.0):
    """The torn end of a part: a blob in the walker's blood colour with a darker core."""
    ellipse(ctx, x, y, rx, ry, angle)
    fill_stroke(ctx, blood, o, 2)
    ellipse(ctx, x, y, rx * 0.5, ry * 0.5, angle)
    ctx.set_source_rgba(*shade(blood, 0.6))
    ctx.fill()

