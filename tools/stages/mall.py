"""Stages 31 to 40: the mall at night (floor type 3).

The floor is a grid of 80 px tiles; the walkers keep to its lines as to shop aisles (x and y
at multiples of 80). The mall is faster and fuller than the graveyard: the walkers come in
at 1.0 to 1.8 px a frame, several formations at once.
"""

import random

from stagekit import (ARMOUR, BOMB, CIVILIAN, DOWN, EDGES, HATCHET, LEFT, MALL, RIGHT, UP,
                      ZOMBIE, block, column, crowd, rank, stage, vee)

AISLES_X = (160, 320, 480, 640)
AISLES_Y = (160, 320, 480)


@stage(31, "Mall After Hours", MALL)
def mall_after_hours(s):
    # Files walk the aisles, down the long ones and across the short ones, and meet where
    # two aisles cross.
    for i in range(12):
        meet = 700 + 260 * i
        x = AISLES_X[i % 4]
        y = AISLES_Y[i % 3]
        kinds = ("zzzzh", "zzazz", "zzzz", "bzzzz")[i % 4]
        s.formation(column(len(kinds), 44), meet, (x, y), DOWN if i % 2 else UP, 1.0, kinds=kinds)
        s.formation(column(4, 44), meet, (x, y), RIGHT if (i // 2) % 2 else LEFT, 1.0,
                    kinds="zzaz" if i % 3 == 1 else "z")
    for i in range(5):
        s.arrive(CIVILIAN, 600 + 650 * i, "left" if i % 2 else "right", (80, 400, 560, 240, 80)[i],
                 1.1)


@stage(32, "Food Court Frenzy", MALL)
def food_court_frenzy(s):
    # Crowds press in on the tables in the middle from all sides at once: let them come
    # together and the food court goes up in one chain.
    tables = ((400, 300), (240, 240), (560, 360), (400, 300), (240, 400), (560, 200), (400, 300))
    for i, centre in enumerate(tables):
        meet = 900 + 480 * i
        n = 10 + 2 * i
        kinds = [ZOMBIE] * n
        kinds[0] = BOMB if i % 2 else HATCHET
        for k in range(2, n, 5):
            kinds[k] = ARMOUR
        s.close_in(meet, centre, n, 1.1, kinds=kinds, turn=11 * i)
        # Diners leave the tables before the crowd arrives.
        s.walker(CIVILIAN, meet - 200, centre, (45 + 90 * i) % 360, 1.3)
    for i in range(6):
        s.group(crowd(5, 55, seed=320 + i, gap=40), 700 + 500 * i, EDGES[i % 4], 300, 1.1,
                kinds="zzhzz" if i % 2 else "zzzaz", toward=(400, 300))


@stage(33, "Escalator Down", MALL)
def escalator_down(s):
    # The escalators pour walkers down into the hall from the top, faster and faster.
    rng = random.Random(33)
    for i in range(26):
        x = AISLES_X[i % 4] + rng.choice((-20, 0, 20))
        kinds = ("zzz", "zzh", "zaz", "zzzz", "bzz", "zzzh")[i % 6]
        shape = column(len(kinds), 44) if i % 2 else rank(len(kinds), 44)
        s.group(shape, 150 + 125 * i, "top", x, 1.0 + 0.025 * i, kinds=kinds,
                toward=(x + rng.uniform(-150, 150), 600))
    for i in range(4):
        s.arrive(CIVILIAN, 500 + 800 * i, "left" if i % 2 else "right", 120 + 120 * i, 1.2)
    s.group(block(3, 5, 46), 3500, "top", 400, 1.2, kinds="zzzzzzzbzzzzzzz")


@stage(34, "Clearance Sale", MALL)
def clearance_sale(s):
    # Shoppers everywhere, hurrying from shop to shop; zombies come in little knots between
    # them. Every shot needs room around it.
    rng = random.Random(34)
    for i in range(40):
        edge = EDGES[i % 4]
        along = rng.uniform(80, 520) if edge in ("left", "right") else rng.uniform(80, 720)
        s.arrive(CIVILIAN, 120 + 90 * i, edge, along, rng.uniform(1.0, 1.5),
                 toward=(rng.uniform(150, 650), rng.uniform(120, 480)))
    for i in range(22):
        edge = EDGES[(i + 1) % 4]
        along = rng.uniform(100, 500) if edge in ("left", "right") else rng.uniform(100, 700)
        kinds = ("zzz", "zzzz", "zaz", "hzz", "zbzz")[i % 5]
        s.group(crowd(len(kinds), 45, seed=340 + i, gap=40), 200 + 160 * i, edge, along, 1.1,
                kinds=kinds, toward=(rng.uniform(250, 550), rng.uniform(200, 400)))


@stage(35, "Loading Dock", MALL)
def loading_dock(s):
    # Armoured zombies unload in formation: blocks and vees with a spark somewhere inside, or
    # a hatchet zombie at the back that throws into them.
    formations = ((300, "left", 240, block(3, 4, 46), "aaaaazaaaaaa"),
                  (600, "right", 400, vee(7, 56), "baaaaaa"),
                  (900, "top", 300, block(2, 5, 46), "aaaaaaazaa"),
                  (1200, "bottom", 520, column(6, 46), "aaaaah"),
                  (1500, "left", 160, rank(6, 48), "aazaaa"),
                  (1800, "right", 320, block(3, 4, 46), "baaaaaaaaaaa"),
                  (2100, "top", 600, vee(7, 56), "zaaaaaa"),
                  (2400, "bottom", 200, block(3, 3, 46), "aaaazaaaa"),
                  (2700, "left", 400, column(7, 46), "aaaaaah"),
                  (3000, "right", 160, block(3, 5, 46), "aaaaaaabaaaaaaa"))
    for frame, edge, along, members, kinds in formations:
        s.group(members, frame, edge, along, 1.0, kinds=kinds)
    for i in range(10):
        s.arrive(ZOMBIE, 450 + 300 * i, EDGES[(i + 2) % 4], 150 + 40 * i, 1.1)
    for i in range(3):
        s.arrive(CIVILIAN, 800 + 900 * i, "left" if i % 2 else "right", 560, 1.2)
    s.group(block(4, 5, 46), 3500, "left", 320, 1.0, kinds="aaaaaaaaaabaaaaaaaaa")


@stage(36, "Boiler Room", MALL)
def boiler_room(s):
    # Bomb zombies packed close among the boilers: a single shot sets off blast after blast.
    for i in range(8):
        n = 12 + 2 * i
        kinds = [BOMB if k % 3 == 0 else ZOMBIE for k in range(n)]
        s.group(crowd(n, 90 + 6 * i, seed=360 + i, gap=40), 250 + 420 * i, EDGES[i % 4],
                (300, 400, 300, 250, 200, 520, 400, 300)[i], 1.0, kinds=kinds,
                toward=(400, 300))
        s.arrive(HATCHET, 400 + 420 * i, EDGES[(i + 1) % 4], 300, 1.2, toward=(400, 300))
    for i in range(4):
        s.arrive(CIVILIAN, 600 + 850 * i, "top" if i % 2 else "bottom", 80 + 200 * i, 1.3)
    s.close_in(3700, (400, 300), 20, 1.1, kinds="bzzbzzbzza")


@stage(37, "Night Shift", MALL)
def night_shift(s):
    # The night shift clocks in: every kind of walker, all the time, from every side.
    rng = random.Random(37)
    kinds_cycle = ("zzhz", "zaz", "bzzz", "zzzz", "hza", "zbz", "azza", "zzzh")
    for i in range(34):
        edge = EDGES[i % 4]
        along = rng.uniform(100, 500) if edge in ("left", "right") else rng.uniform(100, 700)
        kinds = kinds_cycle[i % len(kinds_cycle)]
        shape = (rank, column)[i % 2](len(kinds), 44)
        s.group(shape, 150 + 105 * i, edge, along, 1.1 + 0.1 * (i % 4), kinds=kinds,
                toward=(rng.uniform(200, 600), rng.uniform(150, 450)))
    for i in range(8):
        s.arrive(CIVILIAN, 300 + 420 * i, EDGES[(i + 2) % 4], 300, 1.3)
    # Late for work: a rush of runners, one of them in armour.
    s.storm(rng, 2600, 240, 10, (1.6, 2.0), kinds="zzzzazzzzz")
    s.close_in(3900, (400, 300), 16, 1.2, kinds="zzazzhzzbzzazzhz")


@stage(38, "Parking Deck", MALL)
def parking_deck(s):
    # Lanes of the parking deck cross at speed: fast files along the aisles both ways.
    for i in range(16):
        meet = 600 + 200 * i
        x = AISLES_X[i % 4]
        y = AISLES_Y[(i + 1) % 3]
        s.formation(column(4, 48), meet, (x, y), RIGHT if i % 2 else LEFT, 1.8,
                    kinds="zzzh" if i % 4 == 0 else "zzaz" if i % 4 == 2 else "z")
        s.formation(column(4, 48), meet, (x, y), DOWN if (i // 2) % 2 else UP, 1.8,
                    kinds="zbzz" if i % 5 == 0 else "z")
    for i in range(6):
        s.arrive(CIVILIAN, 700 + 500 * i, EDGES[i % 4], (100, 500, 700, 100, 300, 500)[i], 1.6)
    s.storm(random.Random(38), 2000, 240, 12, (1.8, 2.2), kinds="zzzzzazzzzzh")


@stage(39, "Conveyor Chaos", MALL)
def conveyor_chaos(s):
    # Endless lines like conveyor belts. Lines of hatchet zombies stand too far apart for a
    # blast, but each hatchet takes the next in line, whose hatchet takes the next...
    for i in range(10):
        y = (120, 240, 360, 480)[i % 4]
        heading = RIGHT if i % 2 == 0 else LEFT
        centre = (560 if heading == RIGHT else 240, y)
        s.formation(column(7, 100), 600 + 300 * i, centre, heading, 1.1, kinds="h")
    for i in range(8):
        x = AISLES_X[i % 4]
        s.group(column(8, 44), 450 + 350 * i, "top" if i % 2 else "bottom", x, 1.2,
                kinds="zzzazzzh" if i % 2 else "zzzzzzzz")
    for i in range(4):
        s.arrive(CIVILIAN, 900 + 700 * i, "left" if i % 2 else "right", 560 if i % 2 else 40,
                 1.2)


@stage(40, "Power Plant", MALL)
def power_plant(s):
    # The mall's finale: the power plant hall packed from wall to wall.
    s.group(block(4, 6, 46), 500, "left", 300, 1.0, kinds="zzzzzzzzbzzzzazzzzzzzzhz")
    s.group(block(4, 6, 46), 500, "right", 300, 1.0, kinds="zzazzzzzzbzzzzzzhzzzzzzz")
    s.close_in(1500, (400, 300), 24, 1.1, kinds="zzazzbzzhzzazzbzzhzzazzb")
    for i in range(4):
        s.arrive(CIVILIAN, 1200 + 120 * i, EDGES[i], 120 + 120 * i, 1.4)
    for i in range(6):
        s.group(crowd(10, 85, seed=400 + i, gap=42), 2000 + 250 * i, EDGES[i % 4],
                (300, 300, 400, 400, 200, 600)[i], 1.2, kinds="zzzazzbzzh", toward=(400, 300))
    s.storm(random.Random(40), 2900, 300, 14, (1.6, 2.1), kinds="zzzzzzazzzzzzh")
    s.group(vee(9, 56), 3400, "top", 400, 1.1, kinds="baaaaaaaa")
    s.group(vee(9, 56), 3400, "bottom", 400, 1.1, kinds="baaaaaaaa")
    s.close_in(4200, (400, 300), 28, 1.2, kinds="zzazzbzzhzzazzbzzhzzazzbzzhz")
