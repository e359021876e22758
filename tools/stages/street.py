"""Stages 11 to 20: the street (floor type 1).

The road runs across the picture between two pavements (y about 45 and 555), with a dashed
centre line at y 300 and a zebra crossing at x 560 to 650. Traffic lanes are at y 110, 200,
400 and 490. Hatchet zombies come in at stage 11 and fly their hatchets along the lanes;
armoured zombies at stage 16, where only a blast or a hatchet breaks them.
"""

from stagekit import (ARMOUR, BOMB, CIVILIAN, DOWN, HATCHET, LEFT, RIGHT, STREET, UP, ZOMBIE,
                      block, column, crowd, rank, stage, vee)

LANES = (110, 200, 400, 490)
PAVEMENT_TOP, PAVEMENT_BOTTOM = 30, 570
CROSSING = (585, 625)  # x of the two walking lines on the zebra crossing


@stage(11, "Main Street", STREET)
def main_street(s):
    # A hatchet zombie leads its file; a group comes the other way in the same lane. Shot
    # while they are still apart, its hatchet flies on into the group.
    meetings = ((600, 200, 0.9), (1000, 400, 0.9), (1400, 110, 1.0), (1800, 490, 1.0))
    for i, (frame, lane, speed) in enumerate(meetings):
        toward_right = i % 2 == 0
        h = RIGHT if toward_right else LEFT
        lead_x, group_x = (250, 560) if toward_right else (550, 240)
        s.formation(column(4, 44), frame, (lead_x, lane), h, speed, kinds="hzzz")
        s.formation(rank(2, 44) + [(-44.0, -22.0), (-44.0, 22.0)], frame, (group_x, lane),
                    (h + 180) % 360, speed)
    # Hatchet zombies in single file, too far apart for a blast: each hatchet takes the next.
    s.formation(column(5, 110), 2300, (600, 300), RIGHT, 0.9, kinds="h")
    s.formation(column(5, 110), 2800, (200, 200), LEFT, 0.9, kinds="h")
    s.formation(column(5, 110), 2800, (600, 400), RIGHT, 0.9, kinds="h")
    # Plain traffic in between.
    for i, lane in enumerate(LANES):
        s.file_in(ZOMBIE, 2000 + 200 * i, 3, 50, "left" if i % 2 else "right", lane, 0.9)
    s.formation(column(4, 44), 3350, (250, 300), RIGHT, 1.0, kinds="hzzz")
    s.formation(rank(4, 44), 3350, (560, 300), LEFT, 1.0)


@stage(12, "Rush Hour", STREET)
def rush_hour(s):
    # Commuters stream along both pavements and over the crossing; the dead walk the lanes.
    # A hatchet flies along its lane, away from the pavements, but not past the crossing.
    for i in range(10):
        s.arrive(CIVILIAN, 150 + 300 * i, "left" if i % 2 else "right", PAVEMENT_TOP, 1.2)
        s.arrive(CIVILIAN, 300 + 300 * i, "right" if i % 2 else "left", PAVEMENT_BOTTOM, 1.2)
    for i in range(5):
        s.arrive(CIVILIAN, 500 + 600 * i, "top" if i % 2 else "bottom", CROSSING[i % 2], 1.1)
    for i in range(12):
        lane = LANES[i % 4]
        edge = "left" if (i // 2) % 2 == 0 else "right"
        kinds = "zzzh" if i % 3 == 0 else "zzz"
        s.group(column(len(kinds), 44), 200 + 250 * i, edge, lane, 1.0,
                kinds=kinds[::-1] if edge == "left" else kinds)
    s.group(block(2, 3, 44), 3300, "left", 300, 1.0, kinds="zzhzzz")
    s.group(block(2, 3, 44), 3300, "right", 300, 1.0, kinds="zzzzhz")


@stage(13, "Crosswalk Crawl", STREET)
def crosswalk_crawl(s):
    # Files cross the road on the zebra crossing while others walk the lanes: where the two
    # meet, one shot takes both.
    for i in range(6):
        meet = 800 + 420 * i
        down = i % 2 == 0
        x = CROSSING[0] if down else CROSSING[1]
        lane = LANES[i % 4]
        # The two files reach the same spot of the crossing in the same frame.
        s.formation(column(4, 44), meet, (x, lane), DOWN if down else UP, 0.9,
                    kinds="zzzh" if i % 3 == 2 else "z")
        s.formation(column(4, 44), meet, (x, lane), RIGHT, 0.9)
        other = LANES[(i + 2) % 4]
        s.formation(column(3, 44), meet + 150, (x, other), LEFT, 0.9, kinds="hzz")
    # People cross too.
    for i in range(4):
        s.arrive(CIVILIAN, 600 + 700 * i, "bottom" if i % 2 else "top", 300 + 120 * i, 1.0)
    # The last: both walking lines of the crossing at once, and every lane.
    s.formation(column(5, 44), 3200, (CROSSING[0], 300), DOWN, 1.0)
    s.formation(column(5, 44), 3200, (CROSSING[1], 300), UP, 1.0)
    for i, lane in enumerate(LANES):
        s.formation(column(3, 44), 3200, (605, lane), RIGHT if i % 2 else LEFT, 1.0,
                    kinds="zzh")


@stage(14, "Bus Stop Blues", STREET)
def bus_stop_blues(s):
    # Knots of zombies shuffle along the kerbs as slowly as a queue; some hold a bomb zombie.
    # Hatchet zombies pace the lanes between them.
    stops = ((250, "left", 80), (450, "right", 520), (800, "left", 520), (1000, "right", 80),
             (1400, "left", 300), (1700, "right", 80), (1900, "left", 520), (2300, "right", 300),
             (2600, "left", 80), (2800, "right", 520))
    for i, (frame, edge, y) in enumerate(stops):
        n = 5 + i % 3
        kinds = [ZOMBIE] * n
        if i % 2 == 1:
            kinds[n // 2] = BOMB
        s.group(crowd(n, 70, seed=140 + i, gap=38), frame, edge, y, 0.5, kinds=kinds)
    for i in range(8):
        s.arrive(HATCHET, 500 + 330 * i, "right" if i % 2 else "left", LANES[(i + 1) % 4], 0.9)
    for i in range(4):
        s.arrive(CIVILIAN, 700 + 650 * i, "left" if i % 2 else "right", 200 + 200 * (i % 2), 1.0)
    s.group(crowd(8, 70, seed=160, gap=38), 3200, "left", 200, 0.55, kinds="zzzbzzzz")
    s.group(crowd(8, 70, seed=161, gap=38), 3200, "right", 400, 0.55, kinds="zzzzbzzz")


@stage(15, "Traffic Jam", STREET)
def traffic_jam(s):
    # A long queue, two abreast, crawls down the middle of the road: one spark at either end
    # runs it all.
    s.group(block(11, 2, 46), 500, "left", 300, 0.7)
    for i in range(8):
        lane = LANES[i % 4]
        s.group(column(3, 44), 250 + 260 * i, "right" if i % 2 else "left", lane, 1.2,
                kinds="hzz" if i % 3 == 0 else "z")
    for i in range(6):
        s.arrive(CIVILIAN, 400 + 420 * i, "left" if i % 2 else "right",
                 PAVEMENT_TOP if i % 3 else PAVEMENT_BOTTOM, 1.1)
    # A second jam the other way, with hatchet zombies stuck in it.
    s.group(block(12, 2, 46), 2300, "right", 250, 0.7, kinds="zzzzzzzzzzzh")
    s.group(column(4, 44), 2600, "left", 450, 1.2, kinds="zzzh")
    s.group(column(4, 44), 2900, "right", 110, 1.2, kinds="zzzh")


@stage(16, "Downtown Dusk", STREET)
def downtown_dusk(s):
    # Armoured zombies ring off a shot; a zombie walking beside them is the way in.
    pairs = ((200, "left", 200), (450, "right", 400), (700, "left", 490), (950, "right", 110),
             (1200, "top", 300), (1400, "bottom", 500))
    for frame, edge, along in pairs:
        s.group(rank(2, 40), frame, edge, along, 0.8, kinds=[ARMOUR, ZOMBIE])
    # Armour in threes around one zombie, then files with a zombie at the back.
    for i, (frame, edge, along) in enumerate(((1700, "left", 300), (1950, "right", 150),
                                              (2200, "left", 450), (2450, "right", 300))):
        s.group(rank(3, 42), frame, edge, along, 0.85, kinds=[ARMOUR, ZOMBIE, ARMOUR])
        s.arrive(ZOMBIE, frame + 60, "top" if i % 2 else "bottom", 200 + 130 * i, 0.8)
    s.group(column(5, 44), 2700, "left", 200, 0.9, kinds="aaaaz")
    s.group(column(5, 44), 2700, "right", 400, 0.9, kinds="aaaaz")
    s.arrive(CIVILIAN, 2800, "top", 100, 1.0)
    s.group(block(2, 4, 44), 3200, "left", 300, 0.9, kinds="aazaazaa")
    s.group(column(6, 44), 3250, "top", 605, 0.9, kinds="zaaaaa")


@stage(17, "Alley Cats", STREET)
def alley_cats(s):
    # Narrow files slink in from the corners, armour inside, a hatchet zombie at the tail:
    # its hatchet runs up the file.
    corners = (("left", 40, (800, 560)), ("right", 40, (0, 560)), ("left", 560, (800, 40)),
               ("right", 560, (0, 40)))
    for i in range(12):
        edge, along, target = corners[i % 4]
        kinds = "zzaazh" if i % 3 == 0 else ("zazaz" if i % 3 == 1 else "zzzzh")
        s.group(column(len(kinds), 44), 200 + 260 * i, edge, along, 0.9, kinds=kinds,
                toward=target)
    for i in range(5):
        s.arrive(CIVILIAN, 500 + 600 * i, "top" if i % 2 else "bottom", 200 + 100 * i, 1.0)
    # All four corners at once at the end: the files cross in the middle.
    for edge, along, target in corners:
        s.group(column(5, 44), 3300, edge, along, 0.95, kinds="zaazh", toward=target)


@stage(18, "Market Square", STREET)
def market_square(s):
    # Shoppers and zombies all mixed up: every crowd holds people. Pick the zombie far from
    # them, and mind where its blast reaches.
    for i in range(9):
        edge = ("left", "right", "top", "bottom")[i % 4]
        along = (180, 420, 300, 520, 260, 380, 200, 600, 300)[i]
        kinds = [ZOMBIE] * 7
        kinds[3] = ARMOUR if i % 2 else BOMB if i % 3 == 0 else ZOMBIE
        members = crowd(7, 70, seed=180 + i, gap=42)
        s.group(members, 200 + 340 * i, edge, along, 0.85, kinds=kinds, toward=(400, 300))
        # A shopper walks along at a safe distance to one side of the crowd.
        s.group([(0.0, 150.0)], 200 + 340 * i, edge, along, 0.85, kinds=[CIVILIAN],
                toward=(400, 300))
    for i in range(6):
        s.arrive(CIVILIAN, 400 + 500 * i, "left" if i % 2 else "right", PAVEMENT_TOP + 10, 1.0)
    s.close_in(3500, (400, 300), 12, 0.9, kinds="zzzazzzbzzza")


@stage(19, "Neon Avenue", STREET)
def neon_avenue(s):
    # Bomb zombies lead armoured columns: the bomb's wide blast opens the whole column.
    for i in range(8):
        edge = "left" if i % 2 == 0 else "right"
        lane = LANES[i % 4]
        s.group(column(5, 50), 200 + 380 * i, edge, lane, 0.9, kinds="baaaa")
    # Vees of armour behind a bomb, from the ends of the crossing.
    s.group(vee(7, 60), 1100, "top", 605, 0.9, kinds="baaaaaa")
    s.group(vee(7, 60), 2300, "bottom", 605, 0.9, kinds="baaaaaa")
    for i in range(6):
        s.arrive(HATCHET, 600 + 450 * i, "right" if i % 2 else "left", 300, 1.0)
        s.arrive(ZOMBIE, 750 + 450 * i, "left" if i % 2 else "right", LANES[(i + 2) % 4], 1.0)
    for i in range(4):
        s.arrive(CIVILIAN, 900 + 600 * i, "left" if i % 2 else "right", PAVEMENT_BOTTOM, 1.1)
    s.group(block(3, 4, 48), 3300, "left", 300, 0.9, kinds="aabaaaaaabaa")


@stage(20, "City Hall Siege", STREET)
def city_hall_siege(s):
    # The street's finale: waves come at City Hall from every side at once.
    s.close_in(900, (400, 300), 12, 0.9, kinds="zzzhzzzbzzza")
    s.close_in(1700, (400, 300), 16, 0.95, kinds="zazhzazbzazhzazb")
    for i in range(4):
        s.arrive(CIVILIAN, 1000 + 150 * i, ("left", "right", "top", "bottom")[i], 120 + 150 * i,
                 1.2)
    # Columns from both ends of every lane.
    for i, lane in enumerate(LANES):
        s.group(column(4, 44), 2100 + 80 * i, "left", lane, 1.0, kinds="zzah")
        s.group(column(4, 44), 2200 + 80 * i, "right", lane, 1.0, kinds="hazz")
    s.group(vee(7, 55), 2700, "top", 300, 0.9, kinds="baaaaaa")
    s.group(vee(7, 55), 2700, "bottom", 500, 0.9, kinds="baaaaaa")
    s.file_in(CIVILIAN, 2900, 3, 60, "left", PAVEMENT_TOP, 1.2)
    s.close_in(3700, (400, 300), 20, 1.0, kinds="zzazzhzzbzzazzhzzbza")
