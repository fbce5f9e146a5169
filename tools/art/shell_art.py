"""Draws the shell's own art into assets/art/shell/shell.svg (tools/art/build.py runs it).

The start room and the preloader's wall are full-screen pieces; the title plate, the loading
track and fill, and the rate-us button are drawn around their centre (the fill from its left
end, so that scaling it horizontally fills the track from the left).
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette as P  # noqa: E402
from svgkit import Doc, circle, darker, g, lighter, line, path, rect, shade, star  # noqa: E402

TRACK_W, TRACK_H = 640, 44
FILL_W, FILL_H = 624, 28


def window(x, y, w, h):
    frame = rect(x, y, w, h, 24, P.CREAM)
    glass = rect(x + 18, y + 18, w - 36, h - 36, 14, P.SKY, stroke=darker(P.SKY, 0.75))
    sun = circle(x + w - 70, y + 70, 30, P.ACCENT)
    bar = line(f"M{x + w / 2},{y + 18} L{x + w / 2},{y + h - 18}", P.CREAM, k=3)
    sill = rect(x - 16, y + h - 6, w + 32, 24, 10, darker(P.CREAM, 0.9))
    return g(frame, glass, sun, bar, sill)


def room(wall):
    back = rect(0, 0, 1280, 768, 0, wall, stroke=None)
    stripes = g(*[rect(x, 0, 36, 560, 0, lighter(wall, 0.5), stroke=None) for x in range(40, 1280, 120)])
    skirting = rect(0, 540, 1280, 26, 0, darker(wall, 0.82), stroke=None)
    floor = rect(0, 560, 1280, 208, 0, "#E8B98A", stroke=None)
    boards = g(*[line(f"M0,{y} L1280,{y}", darker("#E8B98A", 0.82), k=0.8) for y in (610, 668, 726)])
    rug = path("M240,700 Q640,640 1040,700 Q1060,740 1040,760 Q640,700 240,760 Q220,740 240,700Z",
               P.DRESS_BLUE)
    return g(back, stripes, skirting, floor, boards, rug)


def plant(x, y):
    pot = path(f"M{x - 44},{y - 80} L{x + 44},{y - 80} L{x + 32},{y} L{x - 32},{y}Z", P.PRIMARY)
    leaves = g(*[path(f"M{x},{y - 80} Q{x + 60 * math.cos(a)},{y - 150 + 30 * math.sin(a)} "
                      f"{x + 90 * math.cos(a)},{y - 200 - 40 * abs(math.sin(a))} "
                      f"Q{x + 20 * math.cos(a)},{y - 140} {x},{y - 80}Z", "#5FB85A")
                 for a in (-2.6, -2.0, -1.3, -0.6, 0.0)])
    return g(leaves, pot)


def see_through(opacity):
    """Fill and outline each let the wall show through, instead of the shape as a whole: drawn so,
    a small see-through shape on a full-screen piece needs no layer of the whole piece's size."""
    return f'fill-opacity="{opacity}" stroke-opacity="{opacity}"'


def start_room():
    return g(room(P.WALL), window(760, 90, 340, 300), plant(1180, 600),
             *[star(x, y, 14, P.ACCENT, extra=see_through(0.7))
               for x, y in ((120, 80), (300, 150), (640, 60), (1200, 90))])


def preloader_wall():
    hearts = []
    heart = ("M0,30 C-30,10 -55,-5 -55,-30 C-55,-50 -37,-62 -22,-60 C-11,-59 -4,-52 0,-44 "
             "C4,-52 11,-59 22,-60 C37,-62 55,-50 55,-30 C55,-5 30,10 0,30Z")
    for i, (x, y, c) in enumerate(((160, 140, P.DRESS), (1120, 170, P.DRESS_BLUE), (240, 560, P.ACCENT),
                                    (1060, 540, P.DRESS), (640, 90, P.SECONDARY))):
        hearts.append(path(heart, c, extra=f'{see_through(0.75)} transform="translate({x},{y}) rotate({i * 11 - 20})"'))
    return g(room(P.WALL), *hearts)


def title_plate():
    plate = rect(-330, -78, 660, 156, 78, P.PRIMARY, stroke=P.PRIMARY_SHADE, k=1.5)
    lip = shade("M-300,40 Q0,90 300,40 L300,58 Q0,100 -300,58Z", P.PRIMARY_SHADE)
    shine = rect(-290, -64, 580, 30, 15, lighter(P.PRIMARY, 0.5), stroke=None, opacity=0.7)
    hearts = g(star(-350, -60, 26, P.ACCENT), star(352, 50, 22, P.ACCENT))
    return g(plate, lip, shine, hearts)


def loading_track():
    return rect(-TRACK_W / 2, -TRACK_H / 2, TRACK_W, TRACK_H, TRACK_H / 2, P.CREAM, stroke=P.OUTLINE)


def loading_fill():
    return g(rect(0, -FILL_H / 2, FILL_W, FILL_H, FILL_H / 2, P.SECONDARY, stroke=None),
             rect(8, -FILL_H / 2 + 4, FILL_W - 16, 8, 4, lighter(P.SECONDARY, 0.5), stroke=None))


def rate_button():
    disc = circle(0, 0, 56, P.ACCENT, stroke=darker(P.ACCENT, 0.7), k=1.2)
    return g(disc, star(0, 2, 34, P.PRIMARY, ri=15), circle(-20, -24, 9, P.WHITE, stroke=None, opacity=0.7))


def curtain():
    back = rect(0, 0, 1280, 768, 0, P.ROOM, stroke=None)
    folds = g(*[shade(f"M{x},0 Q{x + 40},384 {x},768 L{x + 50},768 Q{x + 90},384 {x + 50},0Z",
                      darker(P.ROOM, 0.9)) for x in range(30, 1280, 160)])
    return g(back, folds, *[star(x, y, 26, c, extra=see_through(0.8)) for x, y, c in
                            ((200, 200, P.ACCENT), (1080, 220, P.DRESS), (640, 600, P.DRESS_BLUE))])


def build(out):
    d = Doc(1400, 3300, "Tovaleen shell")
    d.add("shell_start_room", start_room())
    d.add("shell_preloader_wall", preloader_wall(), at=(0, 800))
    d.add("shell_curtain", curtain(), at=(0, 1600))
    d.add("shell_title_plate", title_plate(), at=(400, 2500))
    d.add("shell_loading_track", loading_track(), at=(400, 2700))
    d.add("shell_loading_fill", loading_fill(), at=(80, 2800))
    d.add("shell_rate_button", rate_button(), at=(1000, 2700))
    d.write(out)
    return d.ids
