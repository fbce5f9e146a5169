"""Writes assets/library/show.json: the show page UIShowPage over the finished dress-up scene,
its art drawn by show_frame.py. The mat frames the part of the scene the page saves and prints
(700 x 550 from the stage's top-left); the buttons replayBtn, saveBtn, printBtn and moreBtn
stand on the mat at the right, the ribbon below the picture."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
from library_json import key, layer, sym, symbol  # noqa: E402

BUTTON_X = 992
BUTTONS = [("ReplayButton", "replayBtn", 210), ("SaveButton", "saveBtn", 340), ("PrintButton", "printBtn", 470)]


def show_page():
    return symbol("UIShowPage", [
        layer("mat", key(1, J.art("show/frame.svg#show_mat"))),
        layer("ribbon", key(1, sym("WellDoneLabel", "ribbon", x=350, y=662, scale=0.8))),
        *[layer(name, key(1, sym(linkage, name, x=BUTTON_X, y=y))) for linkage, name, y in BUTTONS],
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=BUTTON_X, y=640, scale=0.9))),
    ], autoplay=False)


def libraries(_art_folder):
    return [("library/show.json", {}, [show_page()])]


if __name__ == "__main__":
    J.main(libraries)
