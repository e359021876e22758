"""Stages 1 to 10: the park (floor type 0).

The park teaches the game. Stages 1 to 5 hold plain zombies only: first single walkers to
click, then small groups whose blasts take each other, groups that meet, and rings that
close in. Civilians come in at stage 6, bomb zombies at stage 9; stage 10 is the park's
finale.
"""

from stagekit import (BOMB, CIVILIAN, DOWN, LEFT, PARK, RIGHT, UP, ZOMBIE, block, column, crowd,
                      diamond, rank, ring, stage)

CENTRE = (400.0, 300.0)


@stage(1, "First Bite", PARK)
def first_bite(s):
    # One slow zombie at a time, from each side in turn.
    s.arrive(ZOMBIE, 160, "left", 300, 0.6)
    s.arrive(ZOMBIE, 430, "right", 220, 0.6)
    s.arrive(ZOMBIE, 680, "top", 260, 0.6)
    s.arrive(ZOMBIE, 900, "bottom", 560, 0.6)
    s.arrive(ZOMBIE, 1120, "left", 150, 0.65)
    s.arrive(ZOMBIE, 1120, "right", 450, 0.65)
    # Then two side by side: one shot, two kills.
    s.group(rank(2, 40), 1420, "left", 380, 0.65)
    s.group(column(2, 42), 1700, "top", 520, 0.65)
    s.group(rank(3, 42), 2000, "right", 250, 0.7)
    s.group(diamond(42), 2350, "left", 300, 0.7)
    s.group(rank(3, 42), 2650, "top", 300, 0.7)
    s.group(rank(3, 42), 2650, "bottom", 520, 0.7)


@stage(2, "Picnic Panic", PARK)
def picnic_panic(s):
    # Loose little groups make for the picnic in the middle of the lawn.
    s.group(crowd(3, 40, seed=21), 180, "left", 260, 0.7, toward=CENTRE)
    s.group(crowd(3, 40, seed=22), 420, "right", 360, 0.7, toward=CENTRE)
    s.group(crowd(4, 50, seed=23), 680, "top", 460, 0.7, toward=CENTRE)
    s.group(crowd(4, 50, seed=24), 940, "bottom", 300, 0.7, toward=CENTRE)
    # Two groups at once, from opposite sides: they meet on the blanket.
    s.group(crowd(4, 50, seed=25), 1250, "left", 420, 0.7, toward=CENTRE)
    s.group(crowd(4, 50, seed=26), 1250, "right", 180, 0.7, toward=CENTRE)
    s.group(crowd(4, 50, seed=27), 1650, "top", 250, 0.7, toward=CENTRE)
    s.group(crowd(4, 50, seed=28), 1650, "bottom", 550, 0.7, toward=CENTRE)
    # From the four corners' sides together.
    for i, (edge, along) in enumerate((("left", 120), ("right", 480), ("top", 680),
                                       ("bottom", 120))):
        s.group(crowd(3, 40, seed=30 + i), 2150, edge, along, 0.75, toward=CENTRE)
    for i, (edge, along) in enumerate((("left", 300), ("right", 300), ("top", 400),
                                       ("bottom", 400))):
        s.group(crowd(4, 50, seed=40 + i), 2700, edge, along, 0.75, toward=CENTRE)


@stage(3, "Duck Pond", PARK)
def duck_pond(s):
    # Two files walk toward each other and meet: the shot that waits for them takes both.
    meetings = ((700, (400, 300), 3), (1100, (300, 190), 3), (1500, (500, 410), 4),
                (1900, (260, 400), 4), (2300, (560, 200), 4))
    for frame, point, n in meetings:
        s.formation(column(n, 44), frame, (point[0] - 24, point[1]), RIGHT, 0.75)
        s.formation(column(n, 44), frame, (point[0] + 24, point[1]), LEFT, 0.75)
    # Crossing the other way: down and up.
    s.formation(column(4, 44), 2650, (400, 276), DOWN, 0.75)
    s.formation(column(4, 44), 2650, (400, 324), UP, 0.75)
    # Last, four files from four sides at the pond.
    for heading, (dx, dy) in ((RIGHT, (-24, 0)), (LEFT, (24, 0)), (DOWN, (0, -24)),
                              (UP, (0, 24))):
        s.formation(column(3, 44), 3150, (400 + dx, 300 + dy), heading, 0.75)


@stage(4, "Sunday Stroll", PARK)
def sunday_stroll(s):
    # Short files stroll in from both sides, one after the other, every few seconds.
    lanes = (140, 460, 300, 220, 400, 120, 500, 260, 340, 180, 440, 300)
    for i, y in enumerate(lanes):
        edge = "left" if i % 2 == 0 else "right"
        s.file_in(ZOMBIE, 180 + 240 * i, 3 + i % 3, 52, edge, y, 0.8)
    # And a pair of files that pass each other at the end.
    s.file_in(ZOMBIE, 3150, 5, 52, "left", 270, 0.8)
    s.file_in(ZOMBIE, 3150, 5, 52, "right", 330, 0.8)


@stage(5, "Rose Garden", PARK)
def rose_garden(s):
    # Rings close in on the flower beds. Shot early a ring gives one zombie; let it close
    # and one shot takes the whole ring.
    s.converge(700, CENTRE, 8, 240, 0.7)
    s.converge(1300, (250, 300), 6, 190, 0.7, turn=30)
    s.converge(1300, (550, 300), 6, 190, 0.7)
    s.converge(1950, CENTRE, 10, 260, 0.7, turn=18)
    # A rose: two rings, the inner one turned half a step.
    s.converge(2650, CENTRE, 8, 230, 0.7)
    s.converge(2650, CENTRE, 8, 300, 0.7, turn=22.5)
    for i, centre in enumerate(((220, 180), (580, 180), (400, 430))):
        s.converge(3350, centre, 6, 170, 0.75, turn=15 * i)


@stage(6, "Playground Shuffle", PARK)
def playground_shuffle(s):
    # Rows of zombies shuffle across; children cross the playground on their own paths.
    s.group(rank(4, 44), 200, "left", 200, 0.8)
    s.arrive(CIVILIAN, 320, "bottom", 640, 1.0)
    s.group(rank(4, 44), 520, "right", 400, 0.8)
    s.arrive(CIVILIAN, 700, "left", 540, 1.0)
    s.group(rank(5, 44), 900, "top", 250, 0.8)
    s.arrive(CIVILIAN, 1000, "top", 650, 1.0)
    s.group(rank(5, 44), 1250, "bottom", 540, 0.8)
    s.arrive(CIVILIAN, 1350, "right", 120, 1.0)
    # A child runs past a row: shoot the row before it comes close, or after.
    s.group(rank(5, 44), 1700, "left", 300, 0.8)
    s.walker(CIVILIAN, 2050, (420, 160), DOWN, 1.0)
    s.group(rank(5, 44), 2200, "right", 240, 0.8)
    s.group(rank(5, 44), 2200, "right", 420, 0.8)
    s.arrive(CIVILIAN, 2250, "top", 120, 1.1)
    s.arrive(CIVILIAN, 2400, "bottom", 700, 1.1)
    s.group(block(2, 4, 44), 2750, "top", 400, 0.8)
    s.walker(CIVILIAN, 2950, (150, 250), RIGHT, 1.1)
    s.group(rank(6, 44), 3250, "left", 320, 0.85)
    s.arrive(CIVILIAN, 3300, "right", 520, 1.1)


@stage(7, "Jogging Path", PARK)
def jogging_path(s):
    # Zombies trudge along the path; joggers come up behind them much faster. A shot at a
    # file that a jogger is passing takes the jogger too.
    for i, (frame, edge) in enumerate(((180, "left"), (460, "right"), (740, "left"),
                                       (1020, "right"), (1300, "left"), (1580, "right"))):
        s.file_in(ZOMBIE, frame, 3, 40, edge, 300, 1.2)
        s.file_in(CIVILIAN, frame + 160 + 20 * i, 1, 1, edge, 300, 2.0)
    # A second path above and one below.
    for i in range(5):
        s.file_in(ZOMBIE, 1900 + 260 * i, 3, 40, "left" if i % 2 else "right", 150, 1.3)
        s.file_in(ZOMBIE, 2030 + 260 * i, 3, 40, "right" if i % 2 else "left", 450, 1.3)
        s.file_in(CIVILIAN, 2120 + 260 * i, 1, 1, "left" if i % 2 else "right", 150, 2.1)
    s.file_in(CIVILIAN, 2500, 2, 90, "left", 450, 2.1)
    s.file_in(ZOMBIE, 3300, 6, 40, "left", 300, 1.3)


@stage(8, "Bandstand", PARK)
def bandstand(s):
    # Rings close in on the bandstand while the audience walks through between them.
    s.converge(650, CENTRE, 10, 250, 0.8)
    s.arrive(CIVILIAN, 1000, "top", 380, 1.0)
    s.converge(1250, CENTRE, 12, 270, 0.8, turn=15)
    s.arrive(CIVILIAN, 1500, "left", 280, 1.1)
    s.arrive(CIVILIAN, 1560, "right", 330, 1.1)
    s.converge(1900, (280, 300), 8, 200, 0.8)
    s.converge(1900, (520, 300), 8, 200, 0.8, turn=22.5)
    s.arrive(CIVILIAN, 2300, "bottom", 420, 1.1)
    s.converge(2600, CENTRE, 12, 260, 0.85)
    s.converge(2600, CENTRE, 6, 330, 0.85, turn=30)
    s.arrive(CIVILIAN, 2900, "top", 200, 1.1)
    s.arrive(CIVILIAN, 2900, "bottom", 600, 1.1)
    s.converge(3400, CENTRE, 14, 280, 0.9, turn=10)


@stage(9, "Kite Hill", PARK)
def kite_hill(s):
    # Loose crowds drift down the hill, too far apart for one zombie's blast to reach the
    # next; a bomb zombie in the middle blows the whole crowd.
    def bomb_crowd(frame, edge, along, n, r, **kw):
        s.group([(0.0, 0.0)] + ring(n, r), frame, edge, along, 0.7,
                kinds=[BOMB] + [ZOMBIE] * n, **kw)

    bomb_crowd(220, "top", 400, 5, 80)
    s.arrive(CIVILIAN, 420, "left", 520, 1.0)
    bomb_crowd(650, "top", 200, 6, 90)
    bomb_crowd(1000, "top", 600, 6, 90)
    s.arrive(ZOMBIE, 1150, "left", 200, 0.7)
    s.arrive(ZOMBIE, 1200, "right", 420, 0.7)
    bomb_crowd(1400, "left", 300, 6, 95)
    s.arrive(CIVILIAN, 1550, "bottom", 700, 1.0)
    bomb_crowd(1700, "right", 250, 6, 95)
    bomb_crowd(2050, "top", 300, 7, 100, toward=(450, 600))
    bomb_crowd(2050, "top", 650, 5, 80, toward=(550, 600))
    s.arrive(CIVILIAN, 2300, "right", 540, 1.1)
    bomb_crowd(2600, "top", 400, 8, 105)
    s.group(crowd(8, 135, seed=91, gap=75), 3000, "left", 300, 0.75,
            kinds=[ZOMBIE, ZOMBIE, ZOMBIE, BOMB, ZOMBIE, ZOMBIE, ZOMBIE, ZOMBIE])
    bomb_crowd(3300, "bottom", 250, 6, 90)
    bomb_crowd(3300, "bottom", 560, 6, 90)


@stage(10, "Park Gates Fall", PARK)
def park_gates_fall(s):
    # The park's finale: the gates give way and crowds pour in with bombs among them;
    # people run ahead of the crowds.
    s.group(crowd(10, 110, seed=101, gap=46), 300, "top", 400, 0.7,
            kinds="zzzzbzzzzz")
    s.file_in(CIVILIAN, 330, 2, 60, "top", 120, 1.4)
    s.group(crowd(12, 120, seed=102, gap=46), 900, "left", 200, 0.75, kinds="zzzzzbzzzzzz")
    s.group(crowd(12, 120, seed=103, gap=46), 900, "right", 420, 0.75, kinds="zzzzzzbzzzzz")
    s.file_in(CIVILIAN, 1000, 2, 50, "bottom", 700, 1.4)
    s.group(crowd(16, 140, seed=104, gap=46), 1600, "top", 300, 0.75,
            kinds="zzzzzzzbzzzzzzzz")
    s.group(crowd(16, 140, seed=105, gap=46), 1750, "bottom", 520, 0.75,
            kinds="zzzzzzzzbzzzzzzz")
    s.arrive(CIVILIAN, 1700, "left", 560, 1.3)
    s.arrive(CIVILIAN, 1800, "right", 60, 1.3)
    # The gates fall: three crowds at once.
    s.group(crowd(14, 130, seed=106, gap=46), 2500, "top", 150, 0.8, kinds="zzzzzzbzzzzzzz")
    s.group(crowd(14, 130, seed=107, gap=46), 2500, "top", 650, 0.8, kinds="zzzzzzzbzzzzzz")
    s.group(crowd(18, 150, seed=108, gap=46), 2700, "left", 300, 0.8,
            kinds="zzzzzzzzbzzzzzzzzz")
    s.file_in(CIVILIAN, 2560, 3, 70, "right", 500, 1.5)
