"""Every text that the images show, in one place."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

GAME_NAME = "ZOMBIE CHAIN"
SLOGAN = "One shot. One blast. A chain of chaos."

# Labels on the shared sheet.
TITLE_LABELS = ["START", "HELP", "CREDITS", "QUIT"]
BACK_LABEL = "BACK"
RESULT_LABELS = ["STAGES", "RETRY"]
HEADING_REGULAR = "CHOOSE A STAGE"
HEADING_BONUS = "BONUS STAGES"
START_BANNER = "HERE THEY COME!"
GAME_OVER_BANNER = "GAME OVER"
CLEAR_BANNER = "STAGE CLEAR!"
PAUSE_CAPTION = "PAUSED"
PAUSE_HINT = "Right click: resume  \u2022  Hold left + right click: leave"

# The help picture: a heading, one line per rule (with the picture beside it), the
# controls and the closing hint.
HELP_TITLE = "HOW TO PLAY"
HELP_RULES = [
    ("gun", "Click a zombie to shoot it."),
    ("blast", "Every kill leaves a blast that kills whoever stands near:\nkills chain from walker to walker!"),
    ("zombie", "Zombie: one shot, one blast."),
    ("bomb", "Bomb zombie: its blast reaches much wider."),
    ("hatchet", "Hatchet zombie: throws its hatchet on as it dies,\nkilling the first one it meets."),
    ("armour", "Armoured zombie: shrugs off your shots,\ndies only in blasts."),
    ("civilian", "Civilian: spare them!"),
    ("heart", "Hearts: +1 for every zombie killed, \u22123 for every zombie that\nescapes or civilian killed. None left: the stage is lost."),
]
HELP_CONTROLS = [
    "Right click: pause and resume",
    "Right click while holding the left button (paused): leave the stage",
]
CLOSE_HINT = "Click to close"

CREDITS_TITLE = "CREDITS"
CREDITS = [
    ("Game design, code, pictures, stages, music and sound", ["The Zombie Chain team"]),
    ("Engine", ["Luna, our own game library"]),
    ("Built with", ["SDL2  \u2022  libpng  \u2022  zlib  \u2022  Boost", "libogg  \u2022  libvorbis"]),
    ("Fonts", ["DejaVu"]),
]
CREDITS_THANKS = "Thank you for playing!"

# The ending: six lines, each drawn into its own strip (line 5 stands apart).
ENDING_LINES = [
    "The last chain of the dead has snapped.",
    "Parks, streets and graves lie quiet at last.",
    "Not one zombie is left standing.",
    "The city wakes to its first safe morning.",
    "And it was your shot that set it all off.",
    "Thank you for playing Zombie Chain!",
]
ENDING_PICTURE_TITLE = "THE END"

# The two logos.
TEAM_LOGO = ("ZOMBIE CHAIN", "TEAM", "presents")
ENGINE_LOGO = ("LUNA", "game library", "our own engine, running on SDL2")


def stage_names():
    """The 53 stage names in stage order, from stage_names.tsv."""
    names = []
    with open(os.path.join(HERE, "stage_names.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            number, _floor, name, _mood = line.split("\t")
            if int(number) != len(names) + 1:
                raise ValueError("stage_names.tsv: stage %s out of order" % number)
            names.append(name)
    if len(names) != 53:
        raise ValueError("stage_names.tsv: %d names, 53 wanted" % len(names))
    return names
