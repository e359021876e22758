"""Stages 51 to 53: the bonus stages, chain-reaction showpieces.

Hundreds of walkers walk in laid out so that one good shot sets all of them off: ribbons
folded back and forth like lines of dominoes, whose chain runs from one end to the other
(the ribbon keeps the chain's front narrow, so the game's hundred blasts at a time never
run out), and convoys of bomb zombies packed with powder.
"""

from stagekit import (BOMB, GRAVEYARD, LEFT, PARK, RIGHT, STREET, ZOMBIE, column, kinds_of,
                      serpentine, stage)


@stage(51, "Domino Day", PARK)
def domino_day(s):
    # A first short line of dominoes to show the idea...
    s.group(serpentine(2, 420, 110, 32, width=1), 400, "left", 300, 0.8)
    # ...then the whole park: a ribbon three abreast, folded five times across the lawn.
    ribbon = serpentine(5, 600, 100, 32, width=3, width_gap=24)
    kinds = [ZOMBIE] * len(ribbon)
    s.group(ribbon, 1500, "top", 400, 0.7, kinds=kinds)


@stage(52, "Powder Keg", STREET)
def powder_keg(s):
    # Two convoys of powder kegs, a bomb zombie in each with four zombies around it, roll in
    # from both ends of the street and meet in the middle: one shot, and the street goes up.
    keg = [(0.0, 0.0), (40.0, 0.0), (-40.0, 0.0), (0.0, 36.0), (0.0, -36.0)]
    convoy = []
    for lane in range(4):
        for k in range(5):
            for fx, fy in keg:
                convoy.append((fx - 110.0 * k - (55.0 if lane % 2 else 0.0),
                               fy + (lane - 1.5) * 120.0))
    kinds = [BOMB, ZOMBIE, ZOMBIE, ZOMBIE, ZOMBIE] * (len(convoy) // 5)
    s.formation(convoy, 1100, (250, 300), RIGHT, 0.9, kinds=kinds)
    s.formation(convoy, 1100, (550, 300), LEFT, 0.9, kinds=kinds)
    # A second, smaller pair later.
    small = [p for p in convoy if p[0] > -330.0]
    s.formation(small, 2300, (300, 300), RIGHT, 1.0,
                kinds=[BOMB, ZOMBIE, ZOMBIE, ZOMBIE, ZOMBIE] * (len(small) // 5))
    s.formation(small, 2300, (500, 300), LEFT, 1.0,
                kinds=[BOMB, ZOMBIE, ZOMBIE, ZOMBIE, ZOMBIE] * (len(small) // 5))


@stage(53, "Grand Finale", GRAVEYARD)
def grand_finale(s):
    # The greatest chain of all: every kind of the dead in one ribbon folded through the
    # whole graveyard; bomb zombies at the bends, armour all along, hatchets among them.
    ribbon = serpentine(7, 440, 92, 30, width=3, width_gap=24, across=True)
    pattern = "zzzazzzzzazzzzhzzazzz"
    kinds = list(kinds_of(pattern, len(ribbon)))
    for i in range(0, len(kinds), 45):
        kinds[i] = BOMB
    s.group(ribbon, 1000, "left", 300, 0.8, kinds=kinds)
    s.group(column(6, 44), 300, "right", 150, 0.8)
    s.group(column(6, 44), 300, "right", 450, 0.8)
