"""The kitchen's pages 4 and 5.

Page 4: the second knife (knife02) on its cutting board, the watermelon (vegmc1) whole and cut into
wedges, the plate the wedges go onto (plate11), the place mat it is served on (plate12) and the
stack of plates beside them (plate1).
Page 5: the mixing bowl seen a little from above with its filling stages (lettuce, tomatoes, corn,
sauce) and the spoon's swirl, the three ingredient bowls (bowlmc12 to bowlmc14), the serving dish
(bowlmc15) with the salad and the three little bowls its portions go into.

Pieces are centred on the origin unless their note says otherwise.
"""


import kitchen_pan as K
import palette as P
from svgkit import circle, darker, ellipse, g, lighter, line, path, rect, shade, write_pieces

MELON, RIND, FLESH = "#4FA64A", "#2F7D32", "#FF6F7D"
LETTUCE = "#8ED36A"
PLATE_EDGE = "#C9B8A8"
BOWL = "#F7A8C4"
DISH = "#9FD8F5"


# Page 4 -----------------------------------------------------------------------------------------

def board():
    wood = "#E8C39A"
    return g(rect(-130, -70, 260, 150, 30, darker(wood, 0.9), stroke=None, opacity=0.5),
             rect(-130, -78, 260, 150, 30, wood),
             circle(104, -52, 9, darker(wood, 0.85)),
             line("M-100,40 L60,40", darker(wood, 0.9), k=0.6),
             line("M-90,-40 L40,-40", lighter(wood, 0.4), k=0.8))


def knife():
    """A round-tipped kitchen knife, registered at its grip; the blade's edge runs to (0, -170)."""
    blade = "#D8E2EC"
    return g(rect(-12, -10, 24, 70, 10, "#5C8FD6"),
             *[circle(0, y, 3.5, lighter("#5C8FD6", 0.6), stroke=None) for y in (8, 28, 46)],
             rect(-16, -18, 32, 12, 5, "#A9B6C4"),
             path("M-12,-18 L-12,-150 Q-10,-176 10,-176 Q16,-120 12,-18Z", blade),
             line("M-4,-30 L-4,-150", P.WHITE, k=0.8))


def melon(cut):
    """The watermelon, whole or cut into four wedges on the board."""
    if not cut:
        stripes = [line(f"M{x},-52 Q{x * 1.3},0 {x},52", RIND, k=1.6) for x in (-36, -12, 12, 36)]
        return g(ellipse(0, 6, 84, 58, MELON), *stripes,
                 shade("M-60,-20 Q-50,-44 -20,-50 Q-50,-34 -54,-8Z", P.WHITE, opacity=0.5))
    return g(*[wedge(x, 0) for x in (-66, -22, 22, 66)])


def wedge(x, y, s=1.0):
    seeds = [circle(x + dx * s, y + dy * s, 3 * s, "#3A2A2A", stroke=None) for dx, dy in ((-8, 2), (6, -4), (0, 12))]
    return g(path(f"M{x - 22 * s},{y - 30 * s} Q{x},{y - 40 * s} {x + 22 * s},{y - 30 * s} L{x},{y + 36 * s}Z", FLESH),
             path(f"M{x - 24 * s},{y - 30 * s} Q{x},{y - 44 * s} {x + 24 * s},{y - 30 * s} "
                  f"Q{x},{y - 36 * s} {x - 24 * s},{y - 30 * s}Z", MELON),
             *seeds)


def plate(food):
    parts = [ellipse(0, 8, 100, 40, P.SHADOW, stroke=None, opacity=0.15),
             ellipse(0, 0, 98, 38, P.WHITE, stroke=PLATE_EDGE),
             ellipse(0, -2, 68, 24, "#F6F1EA", stroke="#DDD0C2", k=0.6)]
    if food:
        parts += [wedge(x, -18, 0.8) for x in (-36, -12, 12, 36)]
    return g(*parts)


def place_mat():
    mat = "#FF9F8A"
    return g(rect(-124, -64, 248, 128, 26, mat),
             rect(-108, -50, 216, 100, 18, "none", stroke=P.WHITE, k=0.8, extra='stroke-dasharray="10 10"'),
             line("M-150,44 L-150,-40", "#B9C2CC", k=2),  # fork
             line("M150,44 L150,-40", "#B9C2CC", k=2))  # spoon handle


def plate_stack():
    return g(*[ellipse(0, 30 - 14 * i, 86, 30, P.WHITE, stroke=PLATE_EDGE) for i in range(4)],
             ellipse(0, -14, 58, 18, "#F6F1EA", stroke="#DDD0C2", k=0.6))


# Page 5 -----------------------------------------------------------------------------------------

def mixing_bowl_back():
    """The mixing bowl's inside and far rim; the filling goes over it, the front over the filling."""
    return g(ellipse(0, 30, 176, 70, P.SHADOW, stroke=None, opacity=0.16),
             ellipse(0, -40, 160, 52, darker(BOWL, 0.8)),
             ellipse(0, -36, 146, 44, lighter(BOWL, 0.55), stroke=None))


def mixing_bowl_front():
    return g(path("M-160,-40 Q-156,80 0,92 Q156,80 160,-40 Q150,-10 0,2 Q-150,-10 -160,-40Z", BOWL),
             line("M-126,10 Q-100,60 -40,72", lighter(BOWL, 0.6), k=1.6),
             *[circle(x, 44, 6, P.WHITE, stroke=None, opacity=0.9) for x in (-60, 0, 60)])


def layer_shape(cx, cy, rx, ry, fill, n, piece):
    """A layer of filling inside the bowl's opening: a heap of little pieces."""
    pts = [(cx + x * rx / 100, cy + y * ry / 100) for x, y in K.spots(n, 100, cx * 0.1 + n)]
    return g(ellipse(cx, cy, rx, ry, fill, stroke=None, opacity=0.9), *[piece(x, y) for x, y in pts])


def fill_lettuce():
    leaf = lambda x, y: path(f"M{x - 16},{y + 4} Q{x - 10},{y - 14} {x + 4},{y - 10} Q{x + 18},{y - 4} {x + 12},{y + 8} "
                             f"Q{x},{y + 14} {x - 16},{y + 4}Z", LETTUCE)
    return layer_shape(0, -38, 128, 34, lighter(LETTUCE, 0.3), 12, leaf)


def fill_tomatoes():
    return g(*[g(circle(x, y, 13, K.TOMATO), circle(x - 4, y - 5, 3.5, P.WHITE, stroke=None, opacity=0.7))
               for x, y in [(p[0] * 1.25, -44 + p[1] * 0.32) for p in K.spots(8, 100, 0.9)]])


def fill_corn():
    return g(*[rect(x - 6, y - 6, 12, 12, 4, K.CORN, k=0.4)
               for x, y in [(p[0] * 1.2, -40 + p[1] * 0.3) for p in K.spots(16, 100, 2.3)]])


def fill_sauce():
    return g(path("M-110,-50 Q-60,-78 10,-72 Q90,-66 112,-40 Q80,-14 0,-14 Q-90,-16 -110,-50Z", "#F3E3B5",
                  stroke=None, opacity=0.8),
             ellipse(-30, -54, 24, 6, P.WHITE, stroke=None, opacity=0.6))


def fill_mixed():
    """The salad once stirred, filling the bowl's opening."""
    pts = [(x * 1.3, -40 + y * 0.34) for x, y in K.spots(22, 100, 0.6)]
    bits = [K.TOMATO, K.CORN, LETTUCE, "#F3E3B5"]
    return g(ellipse(0, -40, 136, 38, LETTUCE, stroke=None),
             *[circle(x, y, 10, bits[i % 4]) for i, (x, y) in enumerate(pts)])


def swirl():
    """The spoon's path through the salad while it is stirred."""
    return g(path("M-100,-40 Q-60,-70 0,-66 Q70,-62 96,-38 Q60,-16 0,-18 Q-50,-20 -70,-40", "none",
                  stroke=P.WHITE, k=1.2, opacity=0.8))


def ingredient_bowl(fill_fn, colour):
    """A small bowl of one ingredient (page 5's bowlmc12 to bowlmc14), full or (fill_fn None) empty."""
    parts = [ellipse(0, 20, 76, 26, P.SHADOW, stroke=None, opacity=0.15),
             ellipse(0, -12, 70, 22, darker(colour, 0.8))]
    if fill_fn:
        parts.append(fill_fn())
    parts += [path("M-70,-12 Q-66,46 0,50 Q66,46 70,-12 Q60,6 0,10 Q-60,6 -70,-12Z", colour),
              line("M-52,8 Q-40,34 -14,40", lighter(colour, 0.6), k=1.2)]
    return g(*parts)


def bowl_lettuce():
    leaf = lambda x, y: path(f"M{x - 14},{y + 3} Q{x - 8},{y - 12} {x + 4},{y - 9} Q{x + 15},{y - 3} {x + 10},{y + 7}Z",
                             LETTUCE)
    return g(ellipse(0, -14, 60, 16, lighter(LETTUCE, 0.3), stroke=None),
             *[leaf(x, -14 + y * 0.3) for x, y in K.spots(7, 50, 0.4)])


def bowl_tomatoes():
    return g(*[circle(x, -16 + y * 0.3, 11, K.TOMATO) for x, y in K.spots(6, 46, 1.1)])


def bowl_corn():
    return g(*[rect(x - 5, -16 + y * 0.3 - 5, 10, 10, 3, K.CORN, k=0.4) for x, y in K.spots(12, 50, 2.0)])


def dish(filled):
    """The serving dish, empty or heaped with the salad, at (0, 0); seen a little from above."""
    parts = [ellipse(0, 16, 150, 50, P.SHADOW, stroke=None, opacity=0.15),
             ellipse(0, 0, 146, 50, DISH),
             ellipse(0, -4, 120, 38, lighter(DISH, 0.5), stroke=None)]
    if filled:
        parts += [salad_heap(1.0)]
    return g(*parts)


def salad_heap(s):
    pts = [(x * s, -10 * s + y * 0.3 * s) for x, y in K.spots(14, 96, 0.2)]
    bits = [K.TOMATO, K.CORN, LETTUCE]
    return g(ellipse(0, -8 * s, 104 * s, 30 * s, LETTUCE),
             *[circle(x, y, 9 * s, bits[i % 3]) for i, (x, y) in enumerate(pts)])


def portion_bowl(filled):
    """A little bowl a portion goes into."""
    colour = "#FFD34E"
    parts = [ellipse(0, 14, 54, 18, P.SHADOW, stroke=None, opacity=0.15), ellipse(0, -8, 50, 16, darker(colour, 0.8))]
    if filled:
        parts.append(salad_heap(0.42))
    parts += [path("M-50,-8 Q-46,34 0,36 Q46,34 50,-8 Q40,6 0,8 Q-40,6 -50,-8Z", colour)]
    return g(*parts)


def portion():
    """A portion of salad on the serving spoon, registered at the grip (the spoon's bowl at (0, -130))."""
    wood = "#C98A55"
    return g(rect(-8, -100, 16, 130, 8, wood),
             ellipse(0, -130, 34, 24, wood),
             g(salad_heap(0.36), transform="translate(0,-132)"))


def pieces():
    """(id without its prefix, drawing, where it stands in the file)."""
    out = [("board", board(), (160, 120)), ("knife", knife(), (420, 220)), ("melon", melon(False), (620, 120)),
           ("melon_cut", melon(True), (860, 120)), ("plate", plate(False), (1120, 120)),
           ("plate_melon", plate(True), (1360, 120)), ("place_mat", place_mat(), (1620, 120)),
           ("plate_stack", plate_stack(), (1860, 120)), ("mixing_back", mixing_bowl_back(), (200, 480)),
           ("mixing_front", mixing_bowl_front(), (560, 480)), ("fill_lettuce", fill_lettuce(), (900, 480)),
           ("fill_tomatoes", fill_tomatoes(), (1220, 480)), ("fill_corn", fill_corn(), (1520, 480)),
           ("fill_sauce", fill_sauce(), (1820, 480)), ("fill_mixed", fill_mixed(), (900, 700)),
           ("swirl", swirl(), (200, 700))]
    bowls = (("lettuce", bowl_lettuce, "#8FC6E8"), ("tomatoes", bowl_tomatoes, "#FFC857"), ("corn", bowl_corn, "#C9A0DC"))
    for i, (name, fn, colour) in enumerate(bowls):
        out += [(f"bowl_{name}", ingredient_bowl(fn, colour), (400 + 160 * i, 660)),
                (f"bowl_{name}_empty", ingredient_bowl(None, colour), (400 + 160 * i, 840))]
    return out + [("dish", dish(False), (1160, 720)), ("dish_full", dish(True), (1500, 720)),
                  ("dish_part", g(dish(False), salad_heap(0.7)), (1820, 720)),
                  ("dish_little", g(dish(False), salad_heap(0.4)), (1160, 980)),
                  ("portion_bowl", portion_bowl(False), (1420, 980)),
                  ("portion_bowl_full", portion_bowl(True), (1580, 980)), ("portion", portion(), (1800, 1100))]


def build(out):
    return write_pieces(out, (2000, 1300), "Tovaleen kitchen: cutting once more, the mixing bowl and the serving dish", "kitchen_", pieces())
