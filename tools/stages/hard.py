"""Stages 41 to 50: the hard stages, back on every ground.

Everything known so far, faster and denser: storms of single walkers that each need a shot
of their own, civilians whose paths cross the crowds, armour with few sparks. A good player
clears them with misses to spare, not without misses.
"""

import random

from stagekit import (ARMOUR, BOMB, CIVILIAN, EDGES, GRAVEYARD, HATCHET, LEFT, MALL, PARK, RIGHT,
                      STREET, ZOMBIE, along_range, block, column, crowd, rank, stage, vee)
from street import LANES


@stage(41, "Autumn Leaves", PARK)
def autumn_leaves(s):
    # Gusts blow the walkers across the park like leaves: swarms of fast singles from the
    # top left, between crowds that come the other way.
    rng = random.Random(41)
    for gust in range(7):
        frame = 300 + 520 * gust
        s.storm(rng, frame, 240, 9 + gust, (1.5, 2.1), kinds="zzazhzzazb",
                edges=("left", "top"), spread=200)
        edge = ("right", "bottom")[gust % 2]
        s.group(crowd(10, 80, seed=410 + gust, gap=42), frame + 260, edge, 300, 1.3,
                kinds="zzzazzzbzz", toward=(400, 300))
        s.arrive(CIVILIAN, frame + 120, ("bottom", "right")[gust % 2], 450, 1.4)
    # Two gales: runners from every side at once.
    s.storm(rng, 1800, 160, 16, (2.0, 2.5), kinds="zzzczzzh")
    s.storm(rng, 3400, 160, 18, (2.0, 2.5), kinds="zzzczzzh")
    s.close_in(4100, (400, 300), 24, 1.3, kinds="zzazzbzzhzzz")


@stage(42, "Lunch Break Horde", STREET)
def lunch_break_horde(s):
    # Noon: the pavements are packed with people at lunch, the road with the dead, and the
    # dead keep crossing over to the pavements.
    rng = random.Random(42)
    for i in range(28):
        s.arrive(CIVILIAN, 120 + 130 * i, "left" if i % 2 else "right", (32, 568)[(i // 2) % 2],
                 rng.uniform(1.0, 1.4))
    for i in range(14):
        lane = LANES[i % 4]
        edge = "left" if (i // 2) % 2 else "right"
        s.group(column(5, 44), 200 + 260 * i, edge, lane, 1.4,
                kinds=("zzzzh", "zazzz", "zzbzz", "hzzzz")[i % 4])
    for k in range(4):
        s.storm(rng, 700 + 900 * k, 300, 10, (1.6, 2.2), kinds="zzazh", spread=120)
    s.storm(rng, 2300, 160, 18, (2.0, 2.5), kinds="zzzzzch", spread=100)
    s.group(block(3, 6, 46), 4000, "left", 300, 1.3, kinds="zzzzzzzzbzzzzzzzzz")


@stage(43, "The Long Wake", GRAVEYARD)
def the_long_wake(s):
    # A funeral procession that never ends walks the path: knots of the dead, one after the
    # other, close enough for a chain to run from knot to knot, and every fourth place a
    # mourner. A chain runs up to the mourner and stops short of him; a bomb zombie's wide
    # blast would not, so the bombs walk far from the mourners. Fast dead cut across.
    rng = random.Random(43)
    knot = [(17.0, -17.0), (17.0, 17.0), (-17.0, -17.0), (-17.0, 17.0)]
    for i in range(24):
        frame = 200 + 150 * i
        if i % 4 == 3:
            s.arrive(CIVILIAN, frame, "left", 300, 0.6)
        else:
            kinds = ("zzzz", "zaaz", "zzzz")[i % 4] if i % 8 != 1 else "zbzz"
            s.group(knot, frame, "left", 300, 0.6, kinds=kinds)
    for k in range(6):
        s.storm(rng, 500 + 650 * k, 260, 9 + k, (1.6, 2.2), kinds="zzzhzzza",
                edges=("top", "bottom"), spread=300)
    s.group(column(8, 44), 4000, "right", 170, 1.2, kinds="zzzazzzh")
    s.group(column(8, 44), 4000, "left", 450, 1.2, kinds="hzzzazzz")


@stage(44, "Last Call", MALL)
def last_call(s):
    # Closing time: the last shoppers hurry out through the crowds that close in on them.
    rng = random.Random(44)
    for i in range(6):
        meet = 800 + 620 * i
        n = 14 + 2 * i
        kinds = [ZOMBIE] * n
        kinds[0] = BOMB
        kinds[n // 2] = HATCHET
        for k in range(3, n, 6):
            kinds[k] = ARMOUR
        s.close_in(meet, (400 + rng.uniform(-120, 120), 300 + rng.uniform(-80, 80)), n, 1.3,
                   kinds=kinds, turn=rng.uniform(0, 30))
        for k in range(3):
            s.walker(CIVILIAN, meet - 150 + 60 * k, (400, 300), rng.uniform(0, 360), 1.5)
    for k in range(5):
        s.storm(rng, 500 + 800 * k, 360, 10, (1.6, 2.2), kinds="zzzhzzaz" if k % 2 else "z")
    s.storm(rng, 3000, 160, 18, (2.0, 2.5), kinds="zzzzzzh")


@stage(45, "Storm Drain", STREET)
def storm_drain(s):
    # The drains overflow: the dead flood in from every edge, one after another, fast.
    rng = random.Random(45)
    for k in range(8):
        s.storm(rng, 250 + 560 * k, 260 if k % 2 else 420, 14 + k, (1.7, 2.4),
                kinds="zzzzhzazbzc")
        s.group(crowd(8, 85, seed=450 + k, gap=42), 450 + 560 * k, EDGES[k % 4], 300, 1.3,
                kinds="zzazzzhz", toward=(400, 300))
    for i in range(8):
        s.arrive(CIVILIAN, 400 + 520 * i, "left" if i % 2 else "right", (32, 568)[i % 2], 1.3)


@stage(46, "Blackout", MALL)
def blackout(s):
    # The lights are out and armour is everywhere: few sparks to set it off. Each armoured
    # group has one zombie or bomb in it; some armour walks alone and has to be caught by a
    # hatchet, or by the blast of a zombie that happens to pass it.
    rng = random.Random(46)
    for i in range(12):
        edge = EDGES[i % 4]
        lo, hi = along_range(edge, 70)
        kinds = [ARMOUR] * 6
        kinds[rng.randrange(6)] = ZOMBIE if i % 3 else BOMB
        shape = (block(2, 3, 46), rank(6, 48), column(6, 46), vee(6, 52))[i % 4]
        s.group(shape, 250 + 320 * i, edge, rng.uniform(lo + 60, hi - 60), 1.2, kinds=kinds,
                toward=(rng.uniform(250, 550), rng.uniform(200, 400)))
    # Lone armour, each with a hatchet zombie walking behind it: its hatchet is the one way in.
    for i in range(8):
        frame = 600 + 430 * i
        y = (150, 450, 300, 220, 380, 120, 480, 300)[i]
        heading = RIGHT if i % 2 == 0 else LEFT
        centre = (400, y)
        s.walker(ARMOUR, frame, centre, heading, 1.2)
        s.walker(HATCHET, frame, (centre[0] - 160 if heading == RIGHT else centre[0] + 160, y),
                 heading, 1.2)
    for k in range(3):
        s.storm(rng, 900 + 1200 * k, 220, 14, (1.8, 2.3), kinds="zazzh")
    for i in range(4):
        s.arrive(CIVILIAN, 1000 + 800 * i, EDGES[(i + 1) % 4], 300, 1.3)


@stage(47, "Hedge Maze", PARK)
def hedge_maze(s):
    # Files wind through the maze: slanting lines cross and cross again, fast.
    rng = random.Random(47)
    for i in range(16):
        meet = 700 + 220 * i
        point = (rng.uniform(200, 600), rng.uniform(150, 450))
        a = rng.uniform(25, 65)
        s.formation(column(5, 44), meet, point, a + 90 * (i % 4), 1.5,
                    kinds=("zzzzh", "zazzz", "zzbzz", "zzzaz")[i % 4])
        s.formation(column(5, 44), meet, point, a + 90 * (i % 4) + 90, 1.5,
                    kinds=("zzzzz", "hzzzz", "zzzza", "zazzz")[i % 4])
    for k in range(4):
        s.storm(rng, 900 + 900 * k, 200, 12 + 2 * k, (1.8, 2.4), kinds="zzzh")
    for i in range(6):
        s.arrive(CIVILIAN, 800 + 600 * i, EDGES[i % 4], 300, 1.5)


@stage(48, "Bone Orchard", GRAVEYARD)
def bone_orchard(s):
    # The hardest graveyard: the dead come up in rows between the graves, fast, with armour
    # and hatchets among them, while mourners cross.
    rng = random.Random(48)
    for i in range(14):
        edge = EDGES[i % 4]
        lo, hi = along_range(edge, 70)
        kinds = ("zzazzh", "bzzzaz", "zzhzza", "azzbzz")[i % 4]
        shape = (rank(6, 46), column(6, 46), vee(6, 50))[i % 3]
        s.group(shape, 250 + 270 * i, edge, rng.uniform(lo + 60, hi - 60), 1.5, kinds=kinds,
                toward=(rng.uniform(250, 550), rng.uniform(200, 400)))
    for k in range(6):
        s.storm(rng, 400 + 650 * k, 200 if k % 2 else 360, 11 + k, (1.8, 2.4), kinds="zzzhzzza")
    for i in range(8):
        s.arrive(CIVILIAN, 500 + 470 * i, EDGES[(i + 1) % 4], (135, 475)[i % 2], 1.2)
    s.close_in(4300, (400, 300), 24, 1.5, kinds="zzazzbzzhzzz")


@stage(49, "Final Parade", STREET)
def final_parade(s):
    # A huge parade marches down the street between crowds of onlookers on the pavements;
    # gate-crashers run across it.
    rng = random.Random(49)
    for i in range(30):
        s.arrive(CIVILIAN, 100 + 130 * i, "left" if i % 2 else "right", (30, 570)[(i // 3) % 2],
                 rng.uniform(0.9, 1.2))
    for i in range(8):
        kinds = ("zzzzzzzzzzbz", "zzazzazzzzzh", "hzzzzzzzzzza", "zzzbzzzzzzzz")[i % 4]
        s.group(block(3, 4, 46), 250 + 480 * i, "left" if i % 2 == 0 else "right",
                (200, 400)[(i // 2) % 2], 1.1, kinds=kinds)
    for k in range(7):
        s.storm(rng, 500 + 560 * k, 200 if k % 3 == 2 else 320, 8 + k // 2, (1.8, 2.4),
                kinds="zzzzhzzzaz", edges=("top", "bottom"), spread=250)
    s.group(block(4, 8, 46), 4200, "left", 300, 1.2, kinds="zzzzzzzzzzzbzzzzzzzzhzzzzzzzzzzz")


@stage(50, "Dawn of the Chain", GRAVEYARD)
def dawn_of_the_chain(s):
    # The last regular stage: everything at once until dawn.
    rng = random.Random(50)
    for i in range(10):
        meet = 700 + 400 * i
        n = 12 + i
        kinds = [ZOMBIE] * n
        kinds[0] = BOMB
        kinds[n // 3] = HATCHET
        for k in range(2, n, 4):
            kinds[k] = ARMOUR
        s.close_in(meet, (400 + rng.uniform(-150, 150), 300 + rng.uniform(-100, 100)), n, 1.5,
                   kinds=kinds, turn=rng.uniform(0, 36))
    for k in range(8):
        s.storm(rng, 300 + 550 * k, 180 if k % 2 else 360, 12 + k, (1.8, 2.5), kinds="zzzhzzza")
    for i in range(10):
        s.arrive(CIVILIAN, 400 + 400 * i, EDGES[i % 4], 300, 1.4)
    for i in range(6):
        s.formation(column(6, 100), 900 + 600 * i, (400, (150, 450)[i % 2]),
                    RIGHT if i % 2 else LEFT, 1.3, kinds="h")
