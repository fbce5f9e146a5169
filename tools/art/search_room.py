"""The item search's nursery: one picture larger than the stage (search_layout.ROOM_W x ROOM_H),
registered at its top-left corner, so the page can zoom and drag it over the stage. Everything is
vector art; the renderer draws it afresh at each scale."""

import palette as P
import search_layout as L
from svgkit import Doc, circle, darker, ellipse, g, lighter, limb, line, path, rect, shade, star

W, H = L.ROOM_W, L.ROOM_H
FLOOR_Y = L.FLOOR_Y
WOOD = "#C98A62"
MINT = "#BFEBDD"
PEACH = "#FFD2B8"


def wall():
    stripes = [rect(x, 0, 46, FLOOR_Y, 0, "#DDD2FB", stroke=None) for x in range(20, W, 132)]
    stars = [star(86 + 132 * (i % 10), 70 + 150 * (i // 10), 12, "#F6F0FF", stroke=None)
             for i in range(10 * 3)]
    return g(rect(0, 0, W, FLOOR_Y, 0, P.ROOM, stroke=None), *stripes, *stars,
             rect(0, FLOOR_Y - 120, W, 120, 0, "#D7CCF6", stroke=None),
             rect(0, FLOOR_Y - 128, W, 16, 0, P.WHITE, stroke=None),
             line(f"M2,{FLOOR_Y - 128} H{W - 2} M2,{FLOOR_Y - 112} H{W - 2}", darker("#D7CCF6", 0.85), k=0.6))


def floor():
    boards = [rect(0, y, W, min(46, H - y), 0, c, stroke=None)
              for y, c in zip(range(FLOOR_Y, H, 46), ["#E9C49A", "#E2BA8E"] * 8)]
    seams = [line(f"M{x},{y} v{min(46, H - y - 4)}", darker("#E2BA8E", 0.85), k=0.5)
             for i, y in enumerate(range(FLOOR_Y, H, 46)) for x in range(90 + 70 * (i % 3), W, 260)]
    return g(*boards, *seams, rect(0, FLOOR_Y - 6, W, 12, 0, "#C99A6A", stroke=None))


def window(x, y):
    sky = P.SKY
    return g(rect(x - 20, y - 20, 300, 300, 24, P.WHITE),
             rect(x, y, 260, 260, 14, sky),
             circle(x + 190, y + 70, 34, P.ACCENT),
             path(f"M{x + 20},{y + 200} q40,-40 80,0 q40,-50 90,0 q30,-30 60,0 v40 h-230Z", P.WHITE,
                  stroke=darker(sky, 0.8), k=0.6),
             line(f"M{x + 130},{y} V{y + 260} M{x},{y + 130} H{x + 260}", P.WHITE, k=2.2),
             path(f"M{x - 50},{y - 40} Q{x + 10},{y + 120} {x - 30},{y + 320} L{x - 80},{y + 320} "
                  f"L{x - 80},{y - 40}Z", P.DRESS),
             path(f"M{x + 310},{y - 40} Q{x + 250},{y + 120} {x + 290},{y + 320} L{x + 340},{y + 320} "
                  f"L{x + 340},{y - 40}Z", P.DRESS),
             rect(x - 100, y - 56, 460, 22, 11, WOOD))


def crib(x, y):
    """A cot, its top rail at (x, y), 380 wide."""
    bars = [limb(f"M{x + 30 + 40 * i},{y + 10} V{y + 200}", 12, P.WHITE, darker(MINT, 0.7)) for i in range(9)]
    return g(ellipse(x + 190, y + 300, 230, 22, "#5A3B2E", stroke=None, opacity=0.15),
             rect(x - 20, y - 40, 30, 330, 12, P.SECONDARY), rect(x + 370, y - 40, 30, 330, 12, P.SECONDARY),
             rect(x + 10, y + 150, 360, 50, 12, "#DDF6FF"),
             path(f"M{x + 30},{y + 160} q50,-60 110,-8 q60,-40 120,0 q60,-30 100,8 v30 h-330Z", P.DRESS_BLUE),
             *bars,
             rect(x, y, 380, 18, 9, P.SECONDARY), rect(x, y + 190, 380, 24, 10, P.SECONDARY))


def shelf(x, y, w):
    return g(rect(x, y, w, 20, 8, WOOD), path(f"M{x + 20},{y + 20} l20,36 h12 l-8,-36Z", darker(WOOD, 0.9)),
             path(f"M{x + w - 20},{y + 20} l-20,36 h-12 l8,-36Z", darker(WOOD, 0.9)))


def books(x, y):
    cols = [P.PRIMARY, P.SECONDARY, P.ACCENT, P.DRESS_BLUE]
    return g(*[rect(x + 30 * i, y - 80 + 8 * (i % 2), 26, 80 - 8 * (i % 2), 6, c) for i, c in enumerate(cols)])


def plant(x, y):
    leaves = [path(f"M{x},{y - 40} Q{x + dx * 0.5 - 20},{y - 40 - dy} {x + dx},{y - 40 - dy * 1.2} "
                   f"Q{x + dx * 0.6 + 10},{y - 60} {x},{y - 40}Z", "#7BC47F")
              for dx, dy in ((-70, 70), (60, 90), (-20, 120), (20, 60), (80, 40))]
    return g(*leaves, path(f"M{x - 40},{y - 46} h80 l-12,56 h-56Z", P.PRIMARY))


def armchair(x, y):
    """An armchair, its seat's front centre at (x, y)."""
    c = "#F5A9C4"
    return g(ellipse(x, y + 40, 200, 18, "#5A3B2E", stroke=None, opacity=0.15),
             rect(x - 150, y - 250, 300, 230, 60, c),
             rect(x - 200, y - 130, 80, 150, 36, c), rect(x + 120, y - 130, 80, 150, 36, c),
             rect(x - 130, y - 70, 260, 80, 30, lighter(c, 0.25)),
             rect(x - 170, y + 10, 20, 30, 6, WOOD), rect(x + 150, y + 10, 20, 30, 6, WOOD),
             shade(f"M{x - 110},{y - 220} q110,-30 220,0 q-110,-10 -220,20Z", P.WHITE, opacity=0.5))


def rug(cx, cy):
    return g(ellipse(cx, cy, 300, 62, "#B6E3F4"), ellipse(cx, cy, 230, 44, "#D8F1FA", stroke=None),
             ellipse(cx, cy, 150, 28, "#B6E3F4", stroke=None))


def toy_box(x, y):
    """A toy chest, its front bottom-left corner at (x, y)."""
    c = P.ACCENT
    return g(ellipse(x + 120, y + 6, 140, 14, "#5A3B2E", stroke=None, opacity=0.15),
             rect(x, y - 130, 240, 130, 18, c), rect(x - 10, y - 160, 260, 40, 16, P.PRIMARY),
             star(x + 120, y - 64, 34, P.WHITE), circle(x + 40, y - 40, 12, P.SECONDARY),
             circle(x + 200, y - 40, 12, P.SECONDARY))


def lamp(x, y):
    return g(limb(f"M{x},{y} V{y - 300}", 10, WOOD), ellipse(x, y, 60, 14, WOOD),
             path(f"M{x - 70},{y - 290} L{x - 44},{y - 400} H{x + 44} L{x + 70},{y - 290}Z", P.ACCENT))


def picture(x, y):
    return g(rect(x, y, 150, 120, 12, WOOD), rect(x + 14, y + 14, 122, 92, 6, "#FFF6E8"),
             path(f"M{x + 40},{y + 86} q35,-60 70,0Z", P.DRESS_BLUE),
             circle(x + 104, y + 40, 14, P.ACCENT))


def mobile(x, y):
    parts = [line(f"M{x},4 V{y} M{x - 120},{y} H{x + 120}", darker(WOOD, 0.9), k=0.8)]
    for i, dx in enumerate((-120, -40, 40, 120)):
        h = 50 + 30 * (i % 2)
        parts.append(line(f"M{x + dx},{y} v{h}", darker(WOOD, 0.9), k=0.5))
        parts.append(star(x + dx, y + h + 18, 20, (P.ACCENT, P.DRESS, P.DRESS_BLUE, P.SECONDARY)[i]))
    return g(*parts)


def room():
    return g(wall(), floor(), window(*L.WINDOW_AT), picture(930, 160), picture(1120, 220),
             shelf(620, 270, 280), books(650, 270), mobile(230, 150),
             crib(*L.CRIB_AT), lamp(1320, 700), armchair(*L.ARMCHAIR_AT), rug(700, 750),
             toy_box(*L.TOY_BOX_AT), plant(1290, 820))


def corner():
    """An invisible marker square; the page reads only its position."""
    return rect(-4, -4, 8, 8, 0, "#FF00FF", stroke=None, opacity=0)


def balloon(fill):
    """A balloon tied to nothing, knot at the bottom; the page's "t_" clips pop when pressed."""
    return g(line("M0,44 q-10,30 6,60 q14,26 -4,56", darker(fill, 0.8), k=0.6),
             ellipse(0, 0, 38, 46, fill), path("M-8,44 h16 l-8,10Z", fill),
             ellipse(-14, -18, 10, 16, lighter(fill, 0.6), stroke=None, opacity=0.9))


def build(out):
    d = Doc(W + 400, H + 40, "Tovaleen item search room")
    d.add("search_room", room())
    d.add("search_corner", corner(), at=(W + 100, 60))
    for i, c in enumerate((P.PRIMARY, P.SECONDARY, P.DRESS_BLUE)):
        d.add(f"search_balloon_{i + 1}", balloon(c), at=(W + 100 + 100 * (i % 2), 200 + 200 * i))
    d.write(out)
    return d.ids

