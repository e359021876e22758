"""The kit the stage descriptions are written with.

A walker is described by where it is and when: "this zombie passes (400, 300) at frame 900,
heading left at 1.2 px a frame". The kit traces its straight path back to the spot just
outside the field where it has to come into play, and works out the frame it has to
appear in, so that every walker walks in from beyond an edge, formations keep their shape,
and groups meet exactly where and when the stage says.

Coordinates are screen pixels of the 800 x 600 field, y down. Headings are degrees:
0 right, 90 down, 180 left, 270 up. Frames are 1/60 s from the start of the stage.
"""

import math
import random
import struct

# Walker types, as the stage file stores them.
ZOMBIE, BOMB, HATCHET, ARMOUR, CIVILIAN = 0, 1, 2, 3, 4
KIND_LETTERS = {"z": ZOMBIE, "b": BOMB, "h": HATCHET, "a": ARMOUR, "c": CIVILIAN}

# Floor types: ground picture and music of a stage.
PARK, STREET, GRAVEYARD, MALL = 0, 1, 2, 3

# Headings.
RIGHT, DOWN, LEFT, UP = 0.0, 90.0, 180.0, 270.0

FIELD_W, FIELD_H = 800.0, 600.0
# A walker appears on or beyond this rectangle: its 96 px sprite is then still out of sight.
SPAWN_LEFT, SPAWN_TOP, SPAWN_RIGHT, SPAWN_BOTTOM = -60.0, -60.0, 860.0, 660.0
# The game's entry box: inside it a walker has entered, outside it again it has escaped.
ENTRY_LEFT, ENTRY_TOP, ENTRY_RIGHT, ENTRY_BOTTOM = -50.0, -50.0, 850.0, 650.0

MAX_WALKERS = 500
MIN_SPEED, MAX_SPEED = 0.5, 2.5  # px per frame: a slow shuffle to a run
MIN_FRAMES_ON_SCREEN = 45  # frames a walker's centre spends inside the picture


class StageError(Exception):
    pass


def f32(value):
    """The value as the game holds it: a single-precision float."""
    return struct.unpack("f", struct.pack("f", value))[0]


def heading_between(a, b):
    """Heading in degrees from point a to point b."""
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360.0


def unit(heading):
    r = math.radians(heading)
    return math.cos(r), math.sin(r)


def kinds_of(kinds, count):
    """Walker types for `count` members: a letter string cycled ("zzb"), a single type, or a
    list of types."""
    if isinstance(kinds, int):
        return [kinds] * count
    if isinstance(kinds, str):
        letters = [KIND_LETTERS[ch] for ch in kinds if ch in KIND_LETTERS]
        if not letters:
            raise StageError("no walker letters in %r" % kinds)
        return [letters[i % len(letters)] for i in range(count)]
    kinds = list(kinds)
    return [kinds[i % len(kinds)] for i in range(count)]


def _line_interval(px, py, vx, vy, left, top, right, bottom):
    """Times t (in frames, relative) at which p + v t lies strictly inside the box, as
    (t_in, t_out); None when the line misses it."""
    lo, hi = -math.inf, math.inf
    for p, v, a, b in ((px, vx, left, right), (py, vy, top, bottom)):
        if abs(v) < 1e-12:
            if not (a < p < b):
                return None
            continue
        t1, t2 = (a - p) / v, (b - p) / v
        lo, hi = max(lo, min(t1, t2)), min(hi, max(t1, t2))
    if lo >= hi:
        return None
    return lo, hi


INWARD = {"left": RIGHT, "right": LEFT, "top": DOWN, "bottom": UP}
EDGES = ("left", "right", "top", "bottom")


def along_range(edge, margin):
    """The stretch of `edge` (as `along` values) that keeps `margin` px from its corners."""
    length = FIELD_H if edge in ("left", "right") else FIELD_W
    return margin, length - margin


def edge_entry(edge, along, toward=None, heading=None):
    """The point where a walker crosses into the picture on `edge`, and its heading."""
    if edge not in INWARD:
        raise StageError("no edge %r" % edge)
    point = {"left": (0.0, along), "right": (FIELD_W, along), "top": (along, 0.0),
             "bottom": (along, FIELD_H)}[edge]
    if heading is None:
        heading = INWARD[edge] if toward is None else heading_between(point, toward)
    return point, heading


class Walker:
    __slots__ = ("kind", "spawn", "x", "y", "vx", "vy")

    def __init__(self, kind, spawn, x, y, vx, vy):
        self.kind, self.spawn, self.x, self.y, self.vx, self.vy = kind, spawn, x, y, vx, vy

    def record(self):
        return "%d,%d,%s,%s,%s,%s," % (
            self.kind, self.spawn, _num(self.x, 2), _num(self.y, 2), _num(self.vx, 4),
            _num(self.vy, 4))


def _num(value, places):
    text = ("%." + str(places) + "f") % value
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Stage:
    """One stage: its number, name, floor type and walkers."""

    def __init__(self, number, name, floor):
        self.number, self.name, self.floor = number, name, floor
        self.walkers = []

    # -- single walkers ------------------------------------------------------------------

    def walker(self, kind, frame, point, heading, speed):
        """A walker of `kind` that passes `point` at `frame`, walking along `heading`."""
        if not (MIN_SPEED <= speed <= MAX_SPEED):
            raise StageError("stage %d: speed %.2f out of range" % (self.number, speed))
        ux, uy = unit(heading)
        vx, vy = f32(ux * speed), f32(uy * speed)
        px, py = point
        span = _line_interval(px, py, vx, vy, SPAWN_LEFT, SPAWN_TOP, SPAWN_RIGHT, SPAWN_BOTTOM)
        if span is None:
            raise StageError("stage %d: a walker at %s heading %.0f never crosses the field"
                             % (self.number, point, heading))
        # After its walk in frame t the walker stands at point + v (t - frame); it appears in
        # frame s from point + v (s - 1 - frame), which has to lie outside the spawn rectangle.
        spawn = int(math.floor(frame + span[0]))
        if spawn < 0:
            raise StageError("stage %d: a walker due at %s in frame %d would have to appear "
                             "at frame %d" % (self.number, point, frame, spawn))
        back = spawn - 1 - frame
        self.walkers.append(Walker(kind, spawn, px + vx * back, py + vy * back, vx, vy))

    def walker_toward(self, kind, frame, point, target, speed):
        """A walker that passes `point` at `frame` on its way toward `target`."""
        self.walker(kind, frame, point, heading_between(point, target), speed)

    # -- from an edge ----------------------------------------------------------------------

    def arrive(self, kind, frame, edge, along, speed, toward=None, heading=None):
        """A walker whose centre crosses `edge` ("left", "right", "top", "bottom") at
        `along` (its y on a side edge, its x on the top or bottom) in `frame`, walking
        straight across, toward the point `toward`, or along `heading`."""
        point, h = edge_entry(edge, along, toward, heading)
        self.walker(kind, frame, point, h, speed)

    def group(self, members, frame, edge, along, speed, kinds="z", toward=None, heading=None):
        """A formation whose centre crosses `edge` at `along` in `frame`."""
        point, h = edge_entry(edge, along, toward, heading)
        self.formation(members, frame, point, h, speed, kinds)

    def file_in(self, kind, frame, count, every, edge, along, speed, toward=None, heading=None):
        """`count` walkers crossing `edge` at the same spot, one every `every` frames."""
        point, h = edge_entry(edge, along, toward, heading)
        self.stream(kind, frame, count, every, point, h, speed)

    # -- formations ----------------------------------------------------------------------

    def formation(self, members, frame, centre, heading, speed, kinds="z"):
        """A formation (a list of (forward, side) offsets) whose centre passes `centre` at
        `frame`; forward is along the heading, side to its right. Every member keeps its
        place, so the whole shape walks in."""
        types = kinds_of(kinds, len(members))
        ux, uy = unit(heading)
        # The right of the heading on a screen whose y grows downward.
        sx, sy = -uy, ux
        for (fwd, side), kind in zip(members, types):
            p = (centre[0] + ux * fwd + sx * side, centre[1] + uy * fwd + sy * side)
            self.walker(kind, frame, p, heading, speed)

    def stream(self, kind, frame, count, every, point, heading, speed):
        """A file of walkers that pass `point` one every `every` frames from `frame`."""
        for i, k in enumerate(kinds_of(kind, count)):
            self.walker(k, frame + i * every, point, heading, speed)

    def converge(self, frame, centre, count, radius, speed, kinds="z", turn=0.0, arc=360.0):
        """`count` walkers from all around that stand on a circle of `radius` about `centre`
        at `frame`, each walking straight at the centre: a ring closing in. `arc` < 360 takes
        only part of the circle, starting at heading `turn` from the centre."""
        types = kinds_of(kinds, count)
        step = arc / count if arc >= 360.0 else arc / max(1, count - 1)
        for i, kind in enumerate(types):
            a = turn + i * step
            ux, uy = unit(a)
            p = (centre[0] + ux * radius, centre[1] + uy * radius)
            self.walker(kind, frame, p, (a + 180.0) % 360.0, speed)

    def close_in(self, meet, centre, count, speed, kinds="z", turn=0.0, arc=360.0):
        """`count` walkers from all around that cross into the picture together and meet at
        `centre` in frame `meet`: the border of the field shrinking onto one point. Each
        walks at its own pace, `speed` on average, so that all arrive at once."""
        types = kinds_of(kinds, count)
        step = arc / count if arc >= 360.0 else arc / max(1, count - 1)
        rays = []
        for i in range(count):
            a = turn + i * step
            ux, uy = unit(a)
            span = _line_interval(centre[0], centre[1], ux, uy, 0.0, 0.0, FIELD_W, FIELD_H)
            if span is None:
                raise StageError("stage %d: close_in centre outside the field" % self.number)
            rays.append((a, span[1]))
        mean = sum(d for _, d in rays) / count
        frames = mean / speed
        for (a, d), kind in zip(rays, types):
            pace = min(MAX_SPEED, max(MIN_SPEED, d / frames))
            self.walker(kind, meet, centre, (a + 180.0) % 360.0, pace)

    def fan(self, frame, point, count, first, last, speed, kinds="z"):
        """`count` walkers that all pass `point` in `frame`, their headings spread evenly from
        `first` to `last` degrees: a crowd bursting out of one spot (often beyond an edge)."""
        types = kinds_of(kinds, count)
        for i, kind in enumerate(types):
            h = first + (last - first) * (i / (count - 1) if count > 1 else 0.5)
            self.walker(kind, frame, point, h % 360.0, speed)

    def storm(self, rng, frame, duration, count, speed, kinds="z", edges=EDGES,
              spread=150.0):
        """`count` single walkers spread over `duration` frames from `frame`, each from one
        of `edges` at a random place, heading into the field within `spread` px of its
        middle. Singles are far apart: each one needs a shot of its own. `speed` is a
        (slowest, fastest) pair; `rng` a random.Random of the stage's own, so the stage
        stays the same from build to build."""
        types = kinds_of(kinds, count)
        for i, kind in enumerate(types):
            edge = edges[rng.randrange(len(edges))]
            lo, hi = along_range(edge, 70.0)
            target = (FIELD_W / 2 + rng.uniform(-spread, spread),
                      FIELD_H / 2 + rng.uniform(-spread, spread) * 0.75)
            at = frame + int(duration * (i + rng.random()) / count)
            self.arrive(kind, at, edge, rng.uniform(lo, hi), rng.uniform(*speed), toward=target)

    # -- output --------------------------------------------------------------------------

    def sorted_walkers(self):
        return sorted(self.walkers, key=lambda w: (w.spawn, w.y, w.x))

    def text(self):
        walkers = self.sorted_walkers()
        lines = ["%d," % len(walkers)] + [w.record() for w in walkers]
        return "\n".join(lines) + "\n"

    def check(self):
        """The rules every stage file keeps; raises StageError."""
        if not self.walkers:
            raise StageError("stage %d has no walkers" % self.number)
        if len(self.walkers) > MAX_WALKERS:
            raise StageError("stage %d has %d walkers, more than %d"
                             % (self.number, len(self.walkers), MAX_WALKERS))
        for w in self.walkers:
            if w.spawn < 0:
                raise StageError("stage %d: negative spawn frame" % self.number)
            x, y = f32(w.x), f32(w.y)
            if ENTRY_LEFT < x < ENTRY_RIGHT and ENTRY_TOP < y < ENTRY_BOTTOM:
                raise StageError("stage %d: a walker appears inside the field at (%.0f, %.0f)"
                                 % (self.number, x, y))
            seen = _line_interval(x, y, w.vx, w.vy, 0.0, 0.0, FIELD_W, FIELD_H)
            if seen is None or seen[1] - max(seen[0], 0.0) < MIN_FRAMES_ON_SCREEN:
                raise StageError("stage %d: a walker from (%.0f, %.0f) is hardly ever seen"
                                 % (self.number, x, y))

    def exit_frame(self, w):
        """The frame in which a walker nobody kills walks out of the entry box."""
        span = _line_interval(w.x, w.y, w.vx, w.vy, ENTRY_LEFT, ENTRY_TOP, ENTRY_RIGHT,
                              ENTRY_BOTTOM)
        return w.spawn + int(math.ceil(span[1]))

    def length(self):
        """Frames until the last walker would have walked out unharmed."""
        return max(self.exit_frame(w) for w in self.walkers)


# -- formations: lists of (forward, side) offsets about the formation's centre ------------

def rank(count, gap):
    """Side by side, across the heading."""
    return [(0.0, (i - (count - 1) / 2.0) * gap) for i in range(count)]


def column(count, gap):
    """One behind the other, the first at the centre."""
    return [(-i * gap, 0.0) for i in range(count)]


def block(rows, cols, gap, side_gap=None):
    """`rows` ranks of `cols` walkers each, one rank behind the other."""
    side_gap = gap if side_gap is None else side_gap
    return [(-r * gap, (c - (cols - 1) / 2.0) * side_gap)
            for r in range(rows) for c in range(cols)]


def vee(count, gap, spread=35.0):
    """A V with its tip leading: the arms trail back at `spread` degrees."""
    out = [(0.0, 0.0)]
    c, s = math.cos(math.radians(spread)), math.sin(math.radians(spread))
    for i in range(1, count):
        k = (i + 1) // 2
        side = 1 if i % 2 else -1
        out.append((-k * gap * c, side * k * gap * s))
    return out


def ring(count, radius):
    """A circle walking as one."""
    return [(radius * math.cos(2 * math.pi * i / count), radius * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def diamond(gap):
    """Four around one: a small knot."""
    return [(0.0, 0.0), (gap, 0.0), (-gap, 0.0), (0.0, gap), (0.0, -gap)]


def crowd(count, radius, seed, gap=40.0):
    """A loose crowd in a disc, no two closer than `gap` (deterministic for a seed)."""
    rng = random.Random(seed)
    out = []
    tries = 0
    while len(out) < count:
        tries += 1
        if tries > 20000:
            raise StageError("crowd of %d does not fit a radius of %.0f" % (count, radius))
        r = radius * math.sqrt(rng.random())
        a = rng.random() * 2 * math.pi
        p = (r * math.cos(a), r * math.sin(a))
        if all((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 >= gap * gap for q in out):
            out.append(p)
    # Front to back, so that kinds given as a pattern run from the leading edge.
    out.sort(key=lambda p: -p[0])
    return out


def serpentine(lanes, lane_length, lane_gap, gap, width=1, width_gap=24.0, across=True):
    """A ribbon folded back and forth in `lanes` straight runs of `lane_length` px, each run
    `lane_gap` px from the last and joined to it by a half circle; walkers stand every `gap`
    px along it, `width` abreast. With lanes more than a blast apart, a chain can only run
    along the ribbon, from one end to the other, like a line of dominoes. The runs lie across
    the heading (`across`) or along it. Returned in ribbon order, head first."""
    path = []
    radius = lane_gap / 2.0
    half = lane_length / 2.0
    for lane in range(lanes):
        c = (lane - (lanes - 1) / 2.0) * lane_gap
        a, b = (-half, half) if lane % 2 == 0 else (half, -half)
        path.append(((a, c), (b, c)))
        if lane < lanes - 1:
            path.append(("turn", (b, c + radius), 1 if lane % 2 == 0 else -1))
    points = []
    carry = 0.0
    for piece in path:
        if piece[0] == "turn":
            _, (cx, cy), sign = piece
            length = math.pi * radius
            d = carry
            while d <= length:
                t = d / radius
                # Half a circle from (cx, cy - r) to (cx, cy + r), bulging outward.
                points.append(((cx + sign * radius * math.sin(t), cy - radius * math.cos(t)),
                               (sign * math.cos(t), math.sin(t))))
                d += gap
            carry = d - length
        else:
            (ax, ay), (bx, by) = piece
            length = abs(bx - ax)
            step = 1.0 if bx > ax else -1.0
            d = carry
            while d <= length:
                points.append(((ax + step * d, ay), (step, 0.0)))
                d += gap
            carry = d - length
    out = []
    for (u, v), (du, dv) in points:
        for k in range(width):
            o = (k - (width - 1) / 2.0) * width_gap
            # Abreast: across the ribbon's own direction.
            out.append((u - dv * o, v + du * o))
    if across:
        # Runs across the heading: the run coordinate becomes the side offset.
        out = [(v, u) for (u, v) in out]
    return out


# -- the stage table ---------------------------------------------------------------------

STAGES = {}


def stage(number, name, floor):
    """Registers the function that lays out stage `number`."""
    def register(build):
        if number in STAGES:
            raise StageError("stage %d is laid out twice" % number)
        STAGES[number] = (name, floor, build)
        return build
    return register
