"""The kitchen's room: a warm wall with a window, cupboards and shelves, the counter at the front
and the panel on the left; the kitchen's layout on the stage is kept here for every kitchen module."""

import palette as P
from svgkit import Doc, circle, darker, ellipse, g, lighter, line, path, rect, shade, stage_clip

# panMc's origin on the stage: the panel's children are placed around it.
PANEL_AT = (640, 420)
# The tool strip on the left, in panel coordinates: its centre and the slots' heights.
STRIP_X = -522
SLOTS = (-200, 0, 200)
# Where the work is done (the board, the bowl, the pan, the mixing bowl) and where it is served.
WORK_AT = (-40, 80)
SERVE_AT = (300, 100)
# The counter's top runs from here down to its front.
COUNTER_Y = 380
FRONT_Y = 610

WOOD = "#C98A62"
CUPBOARD = "#FFB98A"


def wall():
    tiles = [rect(x, y, 58, 58, 10, "#FFF6E6", stroke=darker(P.KITCHEN, 0.9), k=0.4)
             for x in range(230, 1280, 64) for y in range(300, COUNTER_Y, 40)]
    return g(rect(0, 0, 1280, 768, 0, P.KITCHEN, stroke=None), *tiles,
             rect(0, 286, 1280, 14, 0, "#FFD9A8", stroke=None))


def window():
    x, y, w, h = 560, 40, 300, 220
    return g(rect(x - 14, y - 14, w + 28, h + 28, 26, P.WHITE), rect(x, y, w, h, 16, P.SKY),
             ellipse(x + 70, y + 170, 90, 40, "#BFE8A8", stroke=None), ellipse(x + 230, y + 180, 110, 44, "#A8DC92",
                                                                           stroke=None),
             circle(x + 230, y + 60, 30, P.ACCENT, stroke=None),
             ellipse(x + 90, y + 60, 44, 16, P.WHITE, stroke=None, opacity=0.9),
             line(f"M{x + w / 2},{y} V{y + h} M{x},{y + h / 2} H{x + w}", P.WHITE, k=2.2),
             path(f"M{x - 30},{y - 20} Q{x + 40},{y + 60} {x + 10},{y + h + 10} L{x - 30},{y + h + 10}Z", "#F48FB1"),
             path(f"M{x + w + 30},{y - 20} Q{x + w - 40},{y + 60} {x + w - 10},{y + h + 10} L{x + w + 30},{y + h + 10}Z",
                  "#F48FB1"),
             rect(x - 40, y - 30, w + 80, 16, 8, WOOD))


def cupboards():
    doors = []
    for x in (250, 380, 920, 1050, 1180):
        doors += [rect(x, 30, 118, 190, 16, CUPBOARD), rect(x + 14, 44, 90, 162, 12, lighter(CUPBOARD, 0.3),
                                                          stroke=None),
                  circle(x + (100 if x % 260 else 18), 130, 7, P.ACCENT, k=0.6)]
    return g(*doors)


def shelf():
    jars = [(300, "#FF7A59"), (360, "#4CC3A6"), (420, "#FFD34E"), (960, "#B98AE0"), (1030, "#9FD8F5"),
            (1100, "#F48FB1"), (1170, "#FF9E7A")]
    return g(rect(240, 268, 260, 16, 8, WOOD), rect(910, 268, 330, 16, 8, WOOD),
             *[g(rect(x - 22, 226, 44, 42, 10, c), rect(x - 26, 216, 52, 14, 6, lighter(c, 0.4)),
                 circle(x, 247, 6, P.WHITE, stroke=None, opacity=0.8)) for x, c in jars])


def plant(x, y):
    leaf = "#6CC463"
    leaves = [path("M0,0 C-18,-24 -14,-64 0,-90 C14,-64 18,-24 0,0Z", leaf, extra=f'transform="rotate({a})"')
              for a in (-50, -20, 10, 40)]
    return g(*leaves, path("M-34,-4 L34,-4 L26,54 L-26,54Z", "#FF9E7A"), transform=f"translate({x},{y})")


def background():
    return g(wall(), window(), cupboards(), shelf(), plant(800, 220),
             ellipse(640, 300, 260, 20, P.SHADOW, stroke=None, opacity=0.06))


def counter():
    """The counter at the front, from the stage's left edge to its right: its top and its doors."""
    top, front = "#FFF3E0", "#7FCFBF"
    return g(rect(-10, COUNTER_Y, 1300, FRONT_Y - COUNTER_Y, 16, top),
             shade(f"M0,{COUNTER_Y + 14} H1280 V{COUNTER_Y + 40} H0Z", P.WHITE, opacity=0.6),
             rect(-10, FRONT_Y, 1300, 768 - FRONT_Y + 10, 0, front),
             rect(-10, FRONT_Y - 6, 1300, 18, 8, darker(top, 0.92)),
             *[rect(250 + 260 * i, FRONT_Y + 36, 220, 140, 18, lighter(front, 0.3), stroke=darker(front, 0.85),
                    k=0.6) for i in range(4)],
             *[rect(345 + 260 * i, FRONT_Y + 52, 30, 10, 5, P.ACCENT, k=0.5) for i in range(4)])


def panel():
    """The tool strip on the left, registered at its centre."""
    wood = "#E8B27A"
    return g(rect(-98, -305, 196, 610, 40, wood), rect(-84, -291, 168, 582, 30, lighter(wood, 0.35), stroke=None),
             *[line(f"M-70,{y} H70", darker(wood, 0.9), k=0.5, opacity=0.5) for y in (-100, 100)])


def build(out):
    d = Doc(1280, 1600, "Tovaleen kitchen: the room, its counter and its panel")
    d.add("kitchen_background", stage_clip("kitchen", background()))
    d.add("kitchen_counter", counter(), at=(0, 820))
    d.add("kitchen_panel", panel(), at=(300, 1300))
    d.write(out)
    return d.ids
