"""Stages 21 to 30: the graveyard (floor type 2).

A gravel path winds across the middle (y about 300); rows of graves lie above and below it
(y about 75, 190, 420 and 530), with walks between them at y 135 and 475. Every kind of
walker is known by now: the graveyard mixes them, each stage around one idea.
"""

import random

from stagekit import (ARMOUR, BOMB, CIVILIAN, EDGES, GRAVEYARD, HATCHET, LEFT, RIGHT, ZOMBIE,
                      along_range, block, column, crowd, rank, stage, vee)

PATH_Y = 300
WALKS = (135, 475)


@stage(21, "Old Cemetery", GRAVEYARD)
def old_cemetery(s):
    # The dead rise slowly all over the graveyard: single walkers and pairs, never far from
    # one another, shuffling in from every side.
    rng = random.Random(21)
    frame = 150
    groups = ("z", "zz", "zh", "az", "zzz", "bzz", "za", "h", "zz", "azz")
    for i in range(34):
        edge = EDGES[i % 4]
        lo, hi = along_range(edge, 60)
        kinds = groups[i % len(groups)]
        target = (rng.uniform(200, 600), rng.uniform(150, 450))
        s.group(rank(len(kinds), 42), frame, edge, rng.uniform(lo, hi), rng.uniform(0.5, 0.65),
                kinds=kinds, toward=target)
        frame += 95
    for i in range(3):
        s.arrive(CIVILIAN, 900 + 900 * i, "left" if i % 2 else "right", WALKS[i % 2], 0.8)


@stage(22, "Midnight Mass", GRAVEYARD)
def midnight_mass(s):
    # The chapel doors open above the graveyard: each crowd bursts out of one spot and fans
    # out as it walks, tight at first and ever looser. Shoot it while it is still close.
    chapel = (400, -170)
    s.fan(420, chapel, 9, 65, 115, 0.8, kinds="zzzzbzzzz")
    s.fan(1000, chapel, 11, 60, 120, 0.8, kinds="hzzzzazzzzh")
    s.fan(1500, (-170, 300), 9, -25, 25, 0.85, kinds="zzzzbzzzz")
    s.fan(1500, (970, 300), 9, 155, 205, 0.85, kinds="zzzzazzzz")
    s.arrive(CIVILIAN, 1300, "bottom", 150, 0.9)
    s.fan(2100, chapel, 13, 55, 125, 0.85, kinds="zzzazzbzzazzz")
    s.fan(2700, (-170, -130), 9, 20, 70, 0.85, kinds="zzzhbhzzz")
    s.fan(2700, (970, -130), 9, 110, 160, 0.85, kinds="zzzhbhzzz")
    s.arrive(CIVILIAN, 2400, "left", WALKS[1], 0.9)
    s.fan(3300, chapel, 15, 50, 130, 0.9, kinds="zzazzbzzzbzzazz")
    s.fan(3300, (400, 770), 9, 240, 300, 0.9, kinds="zzzzbzzzz")


@stage(23, "Crooked Crosses", GRAVEYARD)
def crooked_crosses(s):
    # Files cross the graveyard slantwise and meet in an X: a shot at the crossing takes both.
    meets = ((900, (300, 300)), (1300, (500, 200)), (1700, (300, 430)), (2100, (550, 330)),
             (2500, (250, 180)), (2900, (450, 420)), (3350, (400, 300)))
    for i, (frame, point) in enumerate(meets):
        a = 35 + 10 * (i % 3)
        kinds1 = ("zzzzz", "zzazz", "hzzzz", "zzbzz")[i % 4]
        kinds2 = ("zzzzz", "zazzz", "zzzzh", "zzzaz")[(i + 1) % 4]
        s.formation(column(5, 44), frame, point, a, 0.85, kinds=kinds1)
        s.formation(column(5, 44), frame, point, 180 - a, 0.85, kinds=kinds2)
        if i % 2 == 1:
            heading = RIGHT if i % 4 == 1 else LEFT
            s.formation(column(4, 44), frame + 200, (point[0], PATH_Y), heading, 0.9)
    for i in range(4):
        s.arrive(CIVILIAN, 800 + 700 * i, "top" if i % 2 else "bottom", 120 + 170 * i, 0.9)


@stage(24, "Gravedigger's Night", GRAVEYARD)
def gravediggers_night(s):
    # Gravediggers work the walks between the graves; hatchet zombies walk the path and the
    # rows. A hatchet flies where its zombie walks: mind who is in its way.
    for i in range(8):
        s.arrive(CIVILIAN, 200 + 420 * i, "left" if i % 2 else "right", WALKS[i % 2], 0.6)
    for i in range(10):
        edge = "left" if i % 2 == 0 else "right"
        s.group(column(4, 46), 250 + 330 * i, edge, PATH_Y, 0.9,
                kinds="zzzh" if i % 3 else "hzzh")
    for i in range(6):
        s.arrive(HATCHET, 500 + 520 * i, "top" if i % 2 else "bottom", 150 + 110 * i, 0.8)
        s.group(rank(3, 44), 560 + 520 * i, "right" if i % 2 else "left", (60, 540)[i % 2], 0.8)
    s.group(block(2, 4, 46), 3500, "left", PATH_Y, 0.9, kinds="zzzhzzzh")
    s.group(block(2, 4, 46), 3500, "right", PATH_Y - 120, 0.9, kinds="hzzzhzzz")


@stage(25, "Mausoleum Row", GRAVEYARD)
def mausoleum_row(s):
    # Rows of armoured zombies file past the mausoleums, each with one zombie that can start
    # its chain: find it.
    rows = ((250, "left", 160, "aaazaa"), (550, "right", 430, "aazaaa"),
            (850, "top", 250, "zaaaaa"), (1150, "bottom", 550, "aaaaaz"),
            (1450, "left", 300, "aaazaaa"), (1750, "right", 190, "azaaaza"),
            (2050, "top", 600, "aaaaaaz"), (2350, "bottom", 200, "zaaaaaa"))
    for frame, edge, along, kinds in rows:
        s.group(rank(len(kinds), 50), frame, edge, along, 0.8, kinds=kinds)
    # Blocks of armour; a hatchet zombie behind throws straight into them.
    s.group(block(3, 4, 48), 2700, "left", 300, 0.8, kinds="aaaaaazaaaaa")
    s.group(block(3, 4, 48), 2900, "right", 150, 0.8, kinds="aaaaaaaaaaaa")
    s.arrive(HATCHET, 2840, "right", 150, 0.8)
    s.arrive(CIVILIAN, 1000, "left", 540, 0.9)
    s.arrive(CIVILIAN, 2000, "right", 60, 0.9)
    s.group(block(2, 6, 50), 3400, "top", 400, 0.85, kinds="aaazaaaazaaa")


@stage(26, "Tombstone Fog", GRAVEYARD)
def tombstone_fog(s):
    # Out of the fog, without warning: several groups at once from different sides, then a
    # lull, then the next burst.
    rng = random.Random(26)
    shapes = (lambda: rank(4, 44), lambda: column(4, 44), lambda: vee(5, 46),
              lambda: crowd(5, 60, seed=rng.randint(0, 9999), gap=40))
    kinds = ("zzzz", "zzhz", "zazz", "zzbzz", "hzzz", "zzaz")
    for burst in range(8):
        frame = 300 + 420 * burst
        for k in range(3 + burst % 3):
            edge = EDGES[(burst + k) % 4]
            lo, hi = along_range(edge, 60)
            s.group(shapes[(burst + k) % 4](), frame + 10 * k, edge, rng.uniform(lo, hi),
                    1.1 + 0.05 * (burst % 3), kinds=kinds[(burst * 3 + k) % len(kinds)],
                    toward=(rng.uniform(250, 550), rng.uniform(200, 400)))
        if burst % 2 == 1:
            s.arrive(CIVILIAN, frame + 60, EDGES[(burst + 2) % 4], 300, 1.0)


@stage(27, "Restless Souls", GRAVEYARD)
def restless_souls(s):
    # Lost souls, living ones, wander among the graves in every direction; the dead walk
    # among them. Every shot needs a look around.
    rng = random.Random(27)
    for i in range(30):
        edge = EDGES[i % 4]
        lo, hi = along_range(edge, 60)
        s.arrive(CIVILIAN, 150 + 115 * i, edge, rng.uniform(lo, hi), rng.uniform(0.6, 0.9),
                 toward=(rng.uniform(150, 650), rng.uniform(100, 500)))
    for i in range(16):
        edge = EDGES[(i + 2) % 4]
        lo, hi = along_range(edge, 60)
        kinds = ("zzz", "zzzz", "zaz", "zzh", "bzzz")[i % 5]
        s.group(crowd(len(kinds), 45, seed=270 + i, gap=40), 250 + 210 * i, edge,
                rng.uniform(lo, hi), 0.8, kinds=kinds,
                toward=(rng.uniform(250, 550), rng.uniform(200, 400)))
    s.close_in(3650, (400, 300), 12, 0.85, kinds="zzzazzzhzzzb")


@stage(28, "Crypt Keepers", GRAVEYARD)
def crypt_keepers(s):
    # Walls of armour guard the crypts, and bomb zombies walk in front of them: a bomb's wide
    # blast is the key to a wall.
    walls = ((300, "left", 300), (800, "right", 200), (1300, "top", 250), (1300, "bottom", 550),
             (1900, "left", 450), (2400, "right", 300), (2900, "top", 400))
    for frame, edge, along in walls:
        front = [BOMB, ARMOUR, BOMB, ARMOUR, BOMB]
        s.group(block(3, 5, 46), frame, edge, along, 0.75, kinds=front + [ARMOUR] * 10)
    for i in range(8):
        s.group(rank(3, 44), 500 + 380 * i, EDGES[(i + 1) % 4], 120 + 55 * i, 0.9,
                kinds="zhz" if i % 2 else "zzz")
    for i in range(3):
        s.arrive(CIVILIAN, 1000 + 900 * i, "left" if i % 2 else "right", WALKS[i % 2], 0.9)
    s.group(block(4, 5, 46), 3500, "left", 300, 0.8,
            kinds=[BOMB, ARMOUR, ARMOUR, ARMOUR, BOMB] + [ARMOUR] * 15)


@stage(29, "Chapel Bells", GRAVEYARD)
def chapel_bells(s):
    # A wave at every toll of the bell, every five seconds, each one a little larger.
    centre = (400, 300)
    for toll in range(12):
        frame = 400 + 300 * toll
        n = 6 + toll // 2
        kinds = ("zzzzzh", "zzazzz", "zzzbzz", "hzzzaz")[toll % 4]
        if toll % 3 == 0:
            s.close_in(frame + 250, centre, n, 0.9, kinds=kinds, turn=15 * toll)
        elif toll % 3 == 1:
            s.group(rank(n // 2, 44), frame, "left", 180 + 20 * toll, 0.95, kinds=kinds)
            s.group(rank(n - n // 2, 44), frame, "right", 420 - 20 * toll, 0.95, kinds=kinds)
        else:
            s.fan(frame + 150, (400, -160), n, 60, 120, 0.95, kinds=kinds)
        if toll % 4 == 3:
            s.arrive(CIVILIAN, frame + 100, "bottom", 100 + 50 * toll, 0.9)


@stage(30, "Full Moon Rising", GRAVEYARD)
def full_moon_rising(s):
    # The graveyard's finale: under the full moon the whole horde walks, every kind of walker
    # in large crowds, from every side.
    rng = random.Random(30)
    for wave in range(7):
        frame = 400 + 480 * wave
        for k in range(2 + wave % 2):
            edge = EDGES[(wave + 2 * k) % 4]
            lo, hi = along_range(edge, 60)
            n = 9 + wave
            kinds = [ZOMBIE] * n
            kinds[n // 2] = BOMB
            kinds[1] = HATCHET
            kinds[n - 2] = ARMOUR
            kinds[n - 3] = ARMOUR
            s.group(crowd(n, 95 + 5 * wave, seed=300 + 10 * wave + k, gap=44), frame + 40 * k, edge,
                    rng.uniform(lo + 60, hi - 60), 0.9, kinds=kinds,
                    toward=(rng.uniform(300, 500), rng.uniform(220, 380)))
        s.arrive(CIVILIAN, frame + 200, EDGES[(wave + 1) % 4], 300, 1.0)
    s.close_in(3900, (400, 300), 20, 0.95, kinds="zzazzhzzbzzazzhzzbza")
