"""Writes assets/library/start.json, the screens a run starts on (their art: draw_start.py).

ConsentLayer (app/ConsentLayer) lies over everything while consent is settled: the wall
"background", the preloader's bar "bar_content" (the consent bootstrap hides it while popups are
up) and an empty place for the settings button, "settingsAt", once consent is settled. StartScreen
is the wall with the mother "mother" that the ad screenshots lay their drawings over, with the
places "playAt" and "pickerAt" of a play button and the language picker (with the scale they are
shown at). A place is an instance of the empty symbol StartPlace: only its transform counts.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
from consent_library import sym  # noqa: E402

ART = "kit/start.svg#"
PLACE = "StartPlace"


def layer(name, element):
    return J.layer(name, J.key(1, element))


def wall():
    return layer("background", {"art": ART + "kit_start_wall", "name": "background"})


def place(name, x, y, scale=1.0):
    placed = sym(PLACE, name, x, y)
    if scale != 1.0:
        placed["scale"] = scale
    return layer(name, placed)


def consent_layer():
    return {"linkage": "ConsentLayer", "autoplay": False, "layers": [
        wall(),
        layer("bar_content", sym("ConsentBar", "bar_content", 340, 640)),
        place("settingsAt", 1180, 70),
    ]}


def start_screen():
    return {"linkage": "StartScreen", "autoplay": False, "layers": [
        wall(),
        layer("mother", sym("MotherStanding", "mother", 420, 720)),
        place("playAt", 840, 420, 1.3),
        place("pickerAt", 1000, 690, 1.6),
    ]}


def symbols():
    return [
        consent_layer(),
        start_screen(),
        {"linkage": "ConsentBar", "autoplay": False, "layers": [layer("bar", {"art": ART + "kit_start_bar"})]},
        {"linkage": PLACE, "autoplay": False, "layers": []},
    ]


def libraries(_art_folder):
    return [("library/start.json", {}, symbols())]


if __name__ == "__main__":
    J.main(libraries)
