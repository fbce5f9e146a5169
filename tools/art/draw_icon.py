"""Draws the program's icon into assets/icon/tovaleen.svg (tools/art/build.py runs it): the
mother's happy face with a small heart on a rounded tile, readable from 16 to 256 pixels.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import draw_mother as M  # noqa: E402
import palette as P  # noqa: E402
from svgkit import Doc, g, path, rect  # noqa: E402

SIZE = 256
HEART = "M0,10 C-6,2 -20,-2 -20,-12 C-20,-20 -12,-24 -6,-22 C-3,-21 -1,-18 0,-16 C1,-18 3,-21 6,-22 " \
        "C12,-24 20,-20 20,-12 C20,-2 6,2 0,10Z"


def build(out):
    d = Doc(SIZE, SIZE, "Tovaleen")
    face = g(M.hair_back(), M.head(), M.face_happy(), M.hair_front(), transform="translate(124,206) scale(0.92)")
    heart = g(path(HEART, P.PRIMARY), transform="translate(208,60) scale(1.4)")
    d.add("icon_tovaleen", g(rect(8, 8, SIZE - 16, SIZE - 16, 48, P.DRESS_BLUE), face, heart))
    d.write(out)
    return d.ids
