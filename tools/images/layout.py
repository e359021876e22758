"""The layout table: every image of the game, its size, and every cell or rectangle that
the game draws from it, with what the cell shows and how it is painted.

Rectangles are (left, top, right, bottom) in image pixels, exactly as the game draws
them. The check of a cell says what the images test asks of its pixels:

  sprite       visible pixels inside, and the cell's outermost ring of pixels fully
               transparent (the sprite sits inside its cell with clear surroundings)
  area         visible pixels inside
  opaque       every pixel fully opaque
  alpha:A:B    every pixel's alpha between A and B (a darkening or lightening sheet)

make_images.py draws every image from this table, checks the same rules on the pixels it
made and writes layout.txt, which the test reads.
"""

from dataclasses import dataclass, field
from typing import Callable, List, Optional, Tuple

import effects
import floors
import screens
import ui
import walkers
from canvas import rgb
from texts import (
    BACK_LABEL,
    CLEAR_BANNER,
    GAME_OVER_BANNER,
    HEADING_BONUS,
    HEADING_REGULAR,
    PAUSE_CAPTION,
    PAUSE_HINT,
    RESULT_LABELS,
    START_BANNER,
    TITLE_LABELS,
    stage_names,
)


@dataclass
class Cell:
    rect: Tuple[int, int, int, int]
    check: str
    shows: str
    paint: Optional[Callable] = None  # painter(ctx, width, height) in the cell's coordinates


@dataclass
class Image:
    file: str
    size: Tuple[int, int]
    cells: List[Cell] = field(default_factory=list)


def _grid(col, row, size=128):
    return (col * size, row * size, col * size + size, row * size + size)


# ---------------------------------------------------------------- walkers

WALKER_BLOCKS = [  # kind, first column, first row, what the game calls it
    ("zombie", 0, 0, "zombie"),
    ("bomb", 0, 4, "bomb zombie"),
    ("hatchet", 0, 8, "hatchet zombie"),
    ("armour", 4, 0, "armoured zombie"),
    ("civilian", 4, 4, "civilian"),
]
DIRECTIONS = ["walking up", "walking right", "walking down", "walking left"]


def _walker_cells():
    cells = []
    for kind, c0, r0, name in WALKER_BLOCKS:
        for d in range(4):
            for f in range(4):
                cells.append(
                    Cell(
                        _grid(c0 + f, r0 + d),
                        "sprite",
                        "%s %s, frame %d" % (name, DIRECTIONS[d], f),
                        lambda ctx, w, h, kind=kind, d=d, f=f: walkers.draw_walker(ctx, kind, d, f),
                    )
                )
    cells.append(Cell(_grid(4, 8), "sprite", "shadow of every walker", lambda ctx, w, h: walkers.draw_shadow(ctx)))
    return cells


# ---------------------------------------------------------------- blood and body parts

BLOOD_SHEETS = [  # file, colours, whose blood
    ("blood_g.png", "g", "zombie"),
    ("blood_v.png", "v", "bomb zombie"),
    ("blood_b.png", "b", "hatchet zombie"),
    ("blood_u.png", "u", "armoured zombie"),
    ("blood_l.png", "l", "civilian"),
]
PART_SHEETS = [  # file, walker kind, blood colours
    ("barabara_g.png", "zombie", "g"),
    ("barabara_v.png", "bomb", "v"),
    ("barabara_b.png", "hatchet", "b"),
    ("barabara_u.png", "armour", "u"),
    ("barabara_l.png", "civilian", "l"),
]
PART_NAMES = ["head", "arm", "leg", "torso"]
BLOOD_ROWS = [  # row of a blood sheet, cells in it, painter(ctx, colours, variant), what a cell shows
    (1, 6, effects.blood_pool, "blood pool %d"),
    (3, 8, effects.blood_drop, "blood drop %d, flying up the cell"),
    (4, 4, effects.blood_smear, "blood smear %d, slid up the cell"),
]


def _blood_cells(key, whose):
    colours = effects.BLOOD[key]
    return [
        Cell(_grid(c, row), "sprite", "%s %s" % (whose, shows % c), lambda ctx, w, h, paint=paint, c=c: paint(ctx, colours, c))
        for row, count, paint, shows in BLOOD_ROWS
        for c in range(count)
    ]


def _part_cells(kind, key):
    blood = effects.BLOOD[key][0]
    return [
        Cell(_grid(p, 0), "sprite", "%s's %s" % (kind, PART_NAMES[p]), lambda ctx, w, h, p=p: walkers.draw_body_part(ctx, kind, p, blood))
        for p in range(4)
    ]


# ---------------------------------------------------------------- the shared sheet

def _stageselect_cells():
    cells = []
    for k in range(10):
        cells.append(Cell((0, 64 * k, 620, 64 * k + 64), "sprite", "stage plate %d" % k, lambda ctx, w, h, k=k: ui.stage_plate(ctx, w, h, k)))
    cells += [
        Cell((896, 0, 960, 64), "sprite", "empty heart", ui.empty_heart),
        Cell((960, 64, 1024, 128), "sprite", "full heart", ui.full_heart),
        Cell((768, 64, 793, 100), "sprite", "marker: the list goes on above", lambda ctx, w, h: ui.marker(ctx, w, h, True)),
        Cell((800, 64, 826, 100), "sprite", "marker: the list goes on below", lambda ctx, w, h: ui.marker(ctx, w, h, False)),
        Cell((640, 64, 758, 96), "sprite", "button plate (back and result buttons)", ui.small_plate),
        Cell((640, 96, 758, 128), "sprite", "back button label", lambda ctx, w, h: ui.label(ctx, w, h, BACK_LABEL)),
    ]
    for d in range(10):
        cells.append(Cell((640 + 32 * d, 192, 672 + 32 * d, 224), "sprite", "digit %d" % d, lambda ctx, w, h, d=d: ui.digit(ctx, w, h, d)))
    cells.append(Cell((960, 192, 992, 224), "sprite", "slash of the heart total", ui.slash))
    for i, words in enumerate(TITLE_LABELS):
        cells.append(Cell((640 + 96 * i, 224, 736 + 96 * i, 256), "sprite", "title label %s" % words, lambda ctx, w, h, words=words: ui.label(ctx, w, h, words, 18)))
    cells += [
        Cell((640, 320, 944, 358), "sprite", "heading above the regular stages", lambda ctx, w, h: ui.heading(ctx, w, h, HEADING_REGULAR, ui.WHITE)),
        Cell((640, 384, 944, 422), "sprite", "heading above the bonus stages", lambda ctx, w, h: ui.heading(ctx, w, h, HEADING_BONUS, ui.GOLD)),
        Cell(
            (640, 448, 1024, 512),
            "sprite",
            "start banner",
            lambda ctx, w, h: ui.banner(ctx, w, h, START_BANNER, rgb("#e0662a"), rgb("#8a2a10"), rgb("#ffd6a0"), ui.WHITE),
        ),
        Cell(
            (640, 512, 1024, 576),
            "sprite",
            "game-over banner",
            lambda ctx, w, h: ui.banner(ctx, w, h, GAME_OVER_BANNER, rgb("#3a2a38"), rgb("#140a12"), rgb("#d04050"), rgb("#ff5a5a")),
        ),
        Cell(
            (640, 576, 1024, 640),
            "sprite",
            "clear banner",
            lambda ctx, w, h: ui.banner(ctx, w, h, CLEAR_BANNER, rgb("#3aa84a"), rgb("#145a1e"), rgb("#fff0a0"), ui.GOLD),
        ),
        Cell(
            (640, 640, 1024, 704),
            "sprite",
            "pause caption",
            lambda ctx, w, h: ui.banner(ctx, w, h, PAUSE_CAPTION, rgb("#3a5a9a"), rgb("#16264a"), rgb("#b8d0ff"), ui.WHITE),
        ),
        Cell((0, 640, 64, 704), "sprite", "lock of a closed stage", ui.lock),
        Cell((64, 640, 344, 655), "sprite", "pause hint line", lambda ctx, w, h: ui.hint(ctx, w, h, PAUSE_HINT)),
        Cell((64, 672, 184, 704), "sprite", "result button label: back to the stages", lambda ctx, w, h: ui.label(ctx, w, h, RESULT_LABELS[0])),
        Cell((184, 672, 304, 704), "sprite", "result button label: retry", lambda ctx, w, h: ui.label(ctx, w, h, RESULT_LABELS[1])),
    ]
    return cells


def _stagetitle_cells():
    names = stage_names()
    cells = []
    for i, name in enumerate(names):
        if i < 32:
            rect = (0, 32 * i, 470, 32 * i + 32)
        else:
            rect = (480, 32 * (i - 32), 950, 32 * (i - 32) + 32)
        cells.append(
            Cell(rect, "sprite", "name of stage %d: %s" % (i + 1, name), lambda ctx, w, h, i=i, name=name: ui.stage_name(ctx, w, h, i + 1, name, i >= 50))
        )
    return cells


# ---------------------------------------------------------------- the table

FULL = (0, 0, 800, 600)

IMAGES = [
    Image("bakuhu.png", (64, 64), [Cell((0, 0, 64, 64), "sprite", "blast ring, added onto the scene", effects.blast_ring)]),
    Image("stageselect_waku.png", (800, 600), [Cell(FULL, "area", "frame around the stage select (not drawn)", screens.select_frame)]),
    Image("zombie.png", (1024, 1536), _walker_cells()),
    Image("gun.png", (64, 64), [Cell((0, 0, 64, 64), "sprite", "gun sight cursor", ui.gun_sight)]),
    Image(
        "map.png",
        (800, 1200),
        [
            Cell((0, 0, 800, 600), "opaque", "floor 0: grass park", floors.park),
            Cell((0, 600, 800, 1200), "opaque", "floor 1: city street", floors.street),
        ],
    ),
    Image(
        "blood.png",
        (1024, 640),
        [Cell((256, 0, 384, 128), "sprite", "broken heart", lambda ctx, w, h: effects.heart_break(ctx))] + _blood_cells("red", "red"),
    ),
    Image("shinzou.png", (128, 128), [Cell((0, 0, 128, 128), "sprite", "heart icon", lambda ctx, w, h: effects.shinzou(ctx))]),
    Image("stageselect.png", (1024, 704), _stageselect_cells()),
    Image("stagetitle.png", (1024, 1024), _stagetitle_cells()),
]
IMAGES += [Image(f, (1024, 640), _blood_cells(key, whose)) for f, key, whose in BLOOD_SHEETS]
IMAGES += [Image(f, (512, 128), _part_cells(kind, key)) for f, kind, key in PART_SHEETS]
IMAGES += [
    Image("nata.png", (128, 128), [Cell((0, 0, 128, 128), "sprite", "thrown hatchet, blade up", lambda ctx, w, h: effects.nata(ctx))]),
    Image("title.png", (800, 600), [Cell(FULL, "opaque", "title picture", screens.title)]),
    Image(
        "title_bar.png",
        (256, 256),
        [
            Cell((0, 64 * i, 256, 64 * i + 64), "sprite", "title bar of %s" % words, lambda ctx, w, h, i=i: ui.title_bar(ctx, w, h, i))
            for i, words in enumerate(TITLE_LABELS)
        ],
    ),
    Image("bg_black.png", (800, 600), [Cell(FULL, "alpha:128:153", "black darkening sheet, 55 %", lambda ctx, w, h: screens.flat(ctx, w, h, 0.0, 140))]),
    Image("bg_white.png", (800, 600), [Cell(FULL, "alpha:128:153", "white lightening sheet, 55 % (not drawn)", lambda ctx, w, h: screens.flat(ctx, w, h, 1.0, 140))]),
    Image(
        "bomb.png",
        (256, 896),
        [
            Cell((0, 128, 128, 256), "sprite", "explosion start; also each flying ember", lambda ctx, w, h: effects.flash_burst(ctx)),
            Cell((0, 0, 128, 128), "sprite", "explosion fireball", lambda ctx, w, h: effects.fireball(ctx)),
            Cell((128, 0, 256, 128), "sprite", "explosion burning out", lambda ctx, w, h: effects.fire_fade(ctx)),
            Cell((0, 640, 128, 768), "sprite", "smoking debris", lambda ctx, w, h: effects.smoking_debris(ctx)),
            Cell((0, 768, 128, 896), "sprite", "smoke puff", lambda ctx, w, h: effects.smoke_puff(ctx)),
        ],
    ),
    Image("hand.png", (128, 128), [Cell((0, 0, 128, 128), "sprite", "pointing hand cursor, fingertip at the centre", ui.hand)]),
    Image("map3.png", (800, 600), [Cell(FULL, "opaque", "floor 2: graveyard", floors.graveyard)]),
    Image("map5.png", (800, 600), [Cell(FULL, "opaque", "floor 3: mall at night", floors.mall)]),
    Image("stageselect_base.png", (800, 600), [Cell(FULL, "opaque", "stage select background", screens.select_base)]),
    Image(
        "ending.png",
        (640, 660),
        [
            Cell((0, 0, 640, 50), "sprite", "ending line 0", lambda ctx, w, h: screens.ending_line(ctx, w, h, 0)),
            Cell((0, 50, 640, 100), "sprite", "ending line 1", lambda ctx, w, h: screens.ending_line(ctx, w, h, 1)),
            Cell((0, 100, 640, 140), "sprite", "ending line 2", lambda ctx, w, h: screens.ending_line(ctx, w, h, 2)),
            Cell((0, 140, 640, 190), "sprite", "ending line 3", lambda ctx, w, h: screens.ending_line(ctx, w, h, 3)),
            Cell((0, 190, 640, 230), "sprite", "ending line 4", lambda ctx, w, h: screens.ending_line(ctx, w, h, 4)),
            Cell((0, 230, 640, 260), "sprite", "ending line 5", lambda ctx, w, h: screens.ending_line(ctx, w, h, 5)),
            Cell((0, 260, 640, 660), "opaque", "ending picture", screens.ending_picture),
        ],
    ),
    Image("logo_kvt_white.png", (800, 600), [Cell(FULL, "opaque", "first logo: the Zombie Chain team", screens.team_logo)]),
    Image("logo_qvo_white.png", (800, 600), [Cell(FULL, "opaque", "second logo: the Luna game library", screens.engine_logo)]),
    Image("title_help.png", (800, 600), [Cell(FULL, "opaque", "help picture: how to play", screens.help_picture)]),
    Image("title_credit.png", (800, 600), [Cell(FULL, "opaque", "credit picture", screens.credit_picture)]),
]
