"""Draws the start's own art into assets/art/kit/start.svg (tools/art/build.py runs it).

The wall behind the consent layer and the start screen is a full-screen piece; the preloader's
bar has its registration point at its top-left corner.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette as P  # noqa: E402
from svgkit import Doc, rect  # noqa: E402

BAR_W, BAR_H = 600, 36


def build(out):
    d = Doc(1280, 900, "Tovaleen start")
    d.add("kit_start_wall", rect(0, 0, 1280, 768, 0, P.WALL, stroke=None))
    d.add("kit_start_bar", rect(0, 0, BAR_W, BAR_H, BAR_H / 2, P.SECONDARY, stroke=None), at=(0, 800))
    d.write(out)
    return d.ids
