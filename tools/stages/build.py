#!/usr/bin/env python3
"""Writes the game's stage data from the stage descriptions in this folder:

    assets/stage/floor.dat                 the floor type of each of the 53 stages
    assets/stage/stage_01.dat ... _53.dat  the walkers of each stage
    assets/data/heart.dat                  the best ratings a new game starts with: none

    python3 tools/stages/build.py          write the files and print a summary
    python3 tools/stages/build.py --check  only compare: exit status 1 when a file differs

The output depends on nothing but the descriptions: every run writes the same bytes.
Each stage's name and floor type must be the ones the stage-title picture shows
(tools/images/stage_names.tsv).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the tools folder free of caches

import stagekit  # noqa: E402
from stagekit import Stage, StageError  # noqa: E402

# The descriptions, one module per part of the game; importing registers the stages.
import park  # noqa: E402,F401
import street  # noqa: E402,F401
import graveyard  # noqa: E402,F401
import mall  # noqa: E402,F401
import hard  # noqa: E402,F401
import bonus  # noqa: E402,F401

STAGE_COUNT = 53
REGULAR_STAGE_COUNT = 50  # the bonus stages have no rating
NAMES_FILE = os.path.join(ROOT, "tools", "images", "stage_names.tsv")
ASSETS_DIR = os.path.join(ROOT, "assets")
KIND_NAMES = ("zombie", "bomb", "hatchet", "armour", "civilian")


def title_names():
    """(name, floor) of every stage as the stage-title picture has them."""
    names = {}
    with open(NAMES_FILE, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            number, floor, name = line.rstrip("\n").split("\t")[:3]
            names[int(number)] = (name, int(floor))
    return names


def build_all():
    titles = title_names()
    stages = []
    for number in range(1, STAGE_COUNT + 1):
        if number not in stagekit.STAGES:
            raise StageError("stage %d is not laid out" % number)
        name, floor, build = stagekit.STAGES[number]
        if titles.get(number) != (name, floor):
            raise StageError("stage %d is %r on floor %d; the title picture says %r"
                             % (number, name, floor, titles.get(number)))
        stage = Stage(number, name, floor)
        build(stage)
        stage.check()
        stages.append(stage)
    return stages


def outputs(stages):
    """The text of every file, by its path under assets/."""
    files = {"stage/floor.dat": "".join("%d," % s.floor for s in stages) + "\n"}
    for s in stages:
        files["stage/stage_%02d.dat" % s.number] = s.text()
    files["data/heart.dat"] = "0," * REGULAR_STAGE_COUNT
    return files


def summary(stages):
    print("%-3s %-22s %5s %7s %6s  %s" % ("#", "name", "floor", "walkers", "length", "kinds"))
    for s in stages:
        counts = [0] * 5
        for w in s.walkers:
            counts[w.kind] += 1
        kinds = " ".join("%s %d" % (KIND_NAMES[k], c) for k, c in enumerate(counts) if c)
        print("%-3d %-22s %5d %7d %5.0fs  %s"
              % (s.number, s.name, s.floor, len(s.walkers), s.length() / 60.0, kinds))


def main(argv):
    check_only = "--check" in argv[1:]
    try:
        stages = build_all()
    except StageError as err:
        print("stage error: %s" % err, file=sys.stderr)
        return 1
    files = outputs(stages)
    if check_only:
        stale = []
        for name, text in files.items():
            path = os.path.join(ASSETS_DIR, name)
            try:
                with open(path, encoding="ascii", newline="") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        for name in stale:
            print("%s differs from its description" % name, file=sys.stderr)
        return 1 if stale else 0
    for name, text in files.items():
        path = os.path.join(ASSETS_DIR, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="") as f:
            f.write(text)
    summary(stages)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
