"""The kitchen's page 3: the stove with its switch, the pan seen from above, the twelve ingredients
(as they wait in a row slot and as they lie in the pan), the steam, the stirring spoon, the sauce
bowl (bowl13) and the serving plate the cooked food goes onto.

Every ingredient icon `kitchen_ing_<name>` is centred on the origin and about 100 points across,
the size it has in a slot and in the hand. `kitchen_pan_<name>` is what the same ingredient looks
like in the pan, registered at the pan's centre and inside its cooking circle (radius PAN_R), so a
turn about the origin keeps it in the pan while it is stirred.
"""

import math

import palette as P
from svgkit import circle, darker, ellipse, g, lighter, limb, line, path, rect, shade, star, write_pieces

PAN_R = 96
STEEL = "#7C8A99"
STOVE = "#F2ECE4"

# (name, drawn by) in the order they go into the pan: 1 to 12.
BUTTER, SALT, ONION, CARROT, TOMATO, PEAS = "#FFE27A", "#F4F7FA", "#C98BD0", "#FF9A3C", "#F0503C", "#7CC957"
MUSHROOM, CORN, PEPPER, SAUSAGE, HERBS, SAUCE = "#D9B48F", "#FFD34E", "#E8452F", "#D9735B", "#58B34A", "#E2683C"


def spots(n, radius, seed, r0=0.25):
    """n points spread evenly over a disc (a sunflower spiral), turned by seed."""
    golden = math.pi * (3 - math.sqrt(5))
    return [(radius * math.sqrt((i + r0) / n) * math.cos(seed + i * golden),
             radius * math.sqrt((i + r0) / n) * math.sin(seed + i * golden)) for i in range(n)]


# Ingredient icons -------------------------------------------------------------------------------

def butter():
    return g(rect(-50, 4, 100, 30, 12, "#8FC6E8"),
             path("M-38,6 L-30,-34 L34,-34 L40,6Z", BUTTER),
             path("M-30,-34 L-22,-46 L40,-46 L34,-34Z", lighter(BUTTER, 0.4)),
             path("M34,-34 L40,-46 L46,-4 L40,6Z", darker(BUTTER, 0.9)),
             rect(-22, -26, 24, 8, 4, P.WHITE, stroke=None, opacity=0.8))


def shaker(cap, fill, dots):
    holes = [circle(x, -42, 3, darker(cap, 0.6), stroke=None) for x in (-12, 0, 12)]
    flecks = [circle(x, y, 3.2, dots, stroke=None) for x, y in ((-12, 10), (8, 0), (14, 22), (-4, 30), (-16, 34))]
    return g(path("M-30,-26 Q-30,-40 -16,-40 L16,-40 Q30,-40 30,-26 L34,44 Q34,54 24,54 L-24,54 Q-34,54 -34,44Z",
                  fill),
             *flecks,
             rect(-26, -58, 52, 26, 10, cap), *holes,
             rect(-24, -22, 8, 56, 4, P.WHITE, stroke=None, opacity=0.8))


def salt():
    return shaker("#8FC6E8", lighter("#D8E6F0", 0.4), "#B9C9D6")


def herbs():
    return shaker(P.SECONDARY, "#EAF6E4", HERBS)


def onion():
    return g(path("M0,-50 C30,-34 48,-10 46,14 C44,40 24,52 0,52 C-24,52 -44,40 -46,14 C-48,-10 -30,-34 0,-50Z",
                  ONION),
             *[line(f"M0,-44 Q{x},0 {x * 0.6},46", darker(ONION, 0.8), k=0.6) for x in (-24, 0, 24)],
             path("M-6,-50 Q0,-66 8,-60 Q2,-56 4,-48Z", "#8BC34A"),
             shade("M-30,-10 Q-28,-30 -12,-40 Q-24,-18 -22,4Z", P.WHITE, opacity=0.6))


def carrot():
    return g(path("M-10,-30 Q-30,-56 -18,-60 Q-4,-50 0,-34 Q8,-58 22,-56 Q20,-40 6,-30Z", "#6CC24A"),
             path("M-22,-32 Q0,-40 22,-32 Q14,10 0,56 Q-14,10 -22,-32Z", CARROT),
             *[line(f"M{x},{y} l10,0", darker(CARROT, 0.8), k=0.6) for x, y in ((-12, -14), (-4, 10), (-8, 30))],
             shade("M-14,-26 Q-8,-28 -6,-20 Q-8,8 -4,32 Q-14,6 -14,-26Z", P.WHITE, opacity=0.5))


def tomato():
    return g(circle(0, 6, 46, TOMATO),
             shade("M-26,-14 Q-18,-30 -2,-32 Q-20,-20 -22,-2Z", P.WHITE, opacity=0.7),
             star(0, -36, 20, "#5DB848", ri=8, n=5),
             rect(-3, -54, 6, 16, 3, "#4A9A3A"))


def peas():
    pod = "#8FD16A"
    return g(path("M-52,6 Q-30,-30 10,-28 Q44,-26 54,-6 Q30,30 -10,28 Q-44,26 -52,6Z", pod),
             *[circle(x, 0, 11, PEAS) for x in (-30, -8, 14, 34)],
             *[circle(x - 4, -4, 3, lighter(PEAS, 0.6), stroke=None) for x in (-30, -8, 14, 34)],
             line("M-52,6 Q-60,-8 -50,-14", darker(pod, 0.8), k=1.2))


def mushroom():
    return g(rect(-14, -4, 28, 50, 12, "#F6EBDD"),
             path("M-52,2 Q-52,-48 0,-50 Q52,-48 52,2 Q0,14 -52,2Z", MUSHROOM),
             *[circle(x, y, r, lighter(MUSHROOM, 0.55), stroke=None) for x, y, r in ((-22, -22, 7), (14, -30, 6),
                                                                                       (28, -10, 5))])


def corn():
    kernels = [rect(-18 + 12 * c, -40 + 12 * r, 11, 11, 4, CORN, k=0.4) for r in range(7) for c in range(3)]
    return g(path("M-26,40 Q-40,-10 -20,-52 Q-24,0 -8,46Z", "#7DC856"),
             path("M26,40 Q40,-10 20,-52 Q24,0 8,46Z", "#6AB848"),
             rect(-22, -46, 44, 96, 22, darker(CORN, 0.85)),
             *kernels)


def pepper():
    return g(line("M0,-38 Q2,-54 14,-58", "#4A9A3A", k=2.2),
             path("M-40,-20 Q-44,-44 -16,-40 Q0,-34 16,-40 Q44,-44 40,-20 Q46,20 28,44 Q14,54 0,42 "
                  "Q-14,54 -28,44 Q-46,20 -40,-20Z", PEPPER),
             shade("M-28,-22 Q-22,-32 -14,-30 Q-24,-4 -20,24 Q-32,0 -28,-22Z", P.WHITE, opacity=0.6))


def sausage():
    return g(limb("M-42,16 Q0,-34 42,16", 34, SAUSAGE),
             *[line(f"M{x},{y} l6,8", darker(SAUSAGE, 0.8), k=0.6) for x, y in ((-22, -6), (0, -14), (20, -6))],
             line("M-30,-2 Q0,-26 30,-2", lighter(SAUSAGE, 0.5), k=1.2))


def sauce_bowl():
    """bowl13: a blue bowl of tomato sauce."""
    bowl = "#6FA8DC"
    parts = [ellipse(0, -8, 58, 20, darker(bowl, 0.85)), ellipse(0, -8, 50, 15, SAUCE),
             ellipse(-16, -12, 12, 4, lighter(SAUCE, 0.5), stroke=None)]
    parts += [path("M-58,-8 Q-56,40 0,44 Q56,40 58,-8 Q0,14 -58,-8Z", bowl),
              line("M-40,8 Q-30,26 -8,32", lighter(bowl, 0.6), k=1.2),
              *[circle(x, 20, 4, P.WHITE, stroke=None, opacity=0.9) for x in (-20, 0, 20)]]
    return g(*parts)


INGREDIENTS = [("butter", butter), ("salt", salt), ("onion", onion), ("carrot", carrot), ("tomato", tomato),
               ("peas", peas), ("mushroom", mushroom), ("corn", corn), ("pepper", pepper), ("sausage", sausage),
               ("herbs", herbs), ("sauce", sauce_bowl)]


# In the pan ------------------------------------------------------------------------------------

def in_pan(name):
    """What ingredient `name` leaves in the pan, scattered over the cooking circle."""
    r = PAN_R - 22
    if name == "butter":
        return g(path("M-58,-10 Q-60,-44 -20,-50 Q20,-60 48,-30 Q66,0 44,34 Q10,58 -30,44 Q-64,28 -58,-10Z",
                      BUTTER, opacity=0.85),
                 ellipse(-20, -22, 16, 7, P.WHITE, stroke=None, opacity=0.7))
    if name in ("salt", "herbs"):
        fleck = SALT if name == "salt" else HERBS
        return g(*[circle(x, y, 3.4, fleck, stroke=darker(fleck, 0.7), k=0.3) for x, y in spots(26, r, 0.7 + len(name))])
    pieces = {
        "onion": lambda x, y: circle(x, y, 11, "none", stroke=ONION, k=1.3),
        "carrot": lambda x, y: g(circle(x, y, 11, CARROT), circle(x, y, 4, lighter(CARROT, 0.5), stroke=None)),
        "tomato": lambda x, y: path(f"M{x - 12},{y + 6} Q{x},{y - 16} {x + 12},{y + 6}Z", TOMATO),
        "peas": lambda x, y: circle(x, y, 7, PEAS),
        "mushroom": lambda x, y: path(f"M{x - 12},{y} Q{x},{y - 16} {x + 12},{y} L{x + 4},{y} L{x + 4},{y + 8} "
                                      f"L{x - 4},{y + 8} L{x - 4},{y}Z", MUSHROOM),
        "corn": lambda x, y: rect(x - 5, y - 5, 10, 10, 3, CORN, k=0.4),
        "pepper": lambda x, y: rect(x - 14, y - 4, 28, 8, 4, PEPPER, extra=f'transform="rotate({(x * 7) % 180:.0f} {x:.1f} {y:.1f})"'),
        "sausage": lambda x, y: g(circle(x, y, 10, SAUSAGE), circle(x - 3, y - 3, 3, lighter(SAUSAGE, 0.5), stroke=None)),
    }
    count = {"onion": 6, "carrot": 7, "tomato": 6, "peas": 12, "mushroom": 6, "corn": 14, "pepper": 7, "sausage": 7}
    if name == "sauce":
        return g(path("M-70,-20 Q-64,-64 -10,-70 Q50,-72 72,-20 Q82,30 40,64 Q-10,80 -54,52 Q-84,20 -70,-20Z",
                      SAUCE, stroke=None, opacity=0.55),
                 ellipse(-24, -30, 20, 8, P.WHITE, stroke=None, opacity=0.35))
    seed = sum(map(ord, name)) * 0.37
    return g(*[pieces[name](x, y) for x, y in spots(count[name], r, seed)])


def cooked_gloss():
    """The shine the stirring gives the food: a few soft highlights and little bubbles."""
    return g(*[ellipse(x, y, 14, 5, P.WHITE, stroke=None, opacity=0.45) for x, y in spots(6, 60, 1.3)],
             *[circle(x, y, 4, "none", stroke=P.WHITE, k=0.6, opacity=0.8) for x, y in spots(5, 70, 2.1)])


# The stove, the pan and the rest ---------------------------------------------------------------

def stove():
    """A cooktop seen from the front and above: one big burner for the pan (at (0, -40)), the
    knob strip in front."""
    return g(rect(-184, -142, 368, 298, 30, P.SHADOW, stroke=None, opacity=0.14),
             rect(-180, -152, 360, 290, 28, STOVE),
             rect(-164, -138, 328, 226, 20, "#4B4F5C"),
             circle(0, -40, 106, "#3A3D48", stroke=None),
             circle(0, -40, 84, "none", stroke="#6B7080", k=1.5),
             circle(0, -40, 46, "none", stroke="#6B7080", k=1.5),
             rect(-164, 98, 328, 32, 12, darker(STOVE, 0.92)),
             rect(-144, -130, 90, 10, 5, "#6B7080", stroke=None, opacity=0.8))


def flame():
    """The burner lit: a ring of small blue and orange flames."""
    out = []
    for i in range(18):
        a = 2 * math.pi * i / 18
        x, y = 130 * math.cos(a), 130 * math.sin(a)
        rot = math.degrees(a) + 90
        out.append(path("M0,-22 Q11,-2 0,12 Q-11,-2 0,-22Z", "#5BB8F5",
                        extra=f'transform="translate({x:.1f},{y:.1f}) rotate({rot:.0f})"'))
        out.append(path("M0,-8 Q4,0 0,5 Q-4,0 0,-8Z", P.ACCENT, stroke=None,
                        extra=f'transform="translate({x:.1f},{y:.1f}) rotate({rot:.0f})"'))
    return g(circle(0, 0, 140, "#FF9A3C", stroke=None, opacity=0.3), *out)


def knob(on):
    fill = P.PRIMARY if on else "#C9C3BC"
    turn = 90 if on else 0
    return g(circle(0, 0, 34, darker(fill, 0.9), stroke=None, opacity=0.5),
             circle(0, -3, 32, fill),
             rect(-7, -30, 14, 30, 6, P.WHITE, extra=f'transform="rotate({turn} 0 -3)"'),
             circle(44, -3, 8, "#FF5A3A" if on else "#8A8A8A"),
             circle(42, -5, 3, P.WHITE, stroke=None, opacity=0.8 if on else 0.3))


def pan():
    """The frying pan from above: a steel rim, the dark cooking circle, the long handle to the right."""
    return g(ellipse(0, 10, 126, 118, P.SHADOW, stroke=None, opacity=0.2),
             rect(104, -16, 126, 32, 16, "#6B4A3A"),
             rect(112, -8, 100, 8, 4, lighter("#6B4A3A", 0.4), stroke=None),
             circle(212, 0, 6, darker("#6B4A3A", 0.7), stroke=None),
             circle(0, 0, 120, STEEL),
             circle(0, 0, PAN_R + 4, "#4A5360"),
             shade("M-90,-40 Q-70,-86 -20,-96 Q-70,-70 -84,-30Z", P.WHITE, opacity=0.35))


def steam():
    """Three soft white puffs rising, registered at their base."""
    puff = lambda x, y, r: circle(x, y, r, P.WHITE, stroke="#D8DEE6", k=0.6, opacity=0.85)
    return g(puff(-30, -20, 18), puff(-36, -54, 14), puff(-26, -82, 10),
             puff(8, -30, 20), puff(14, -68, 15), puff(6, -100, 11),
             puff(44, -16, 15), puff(50, -46, 11))


def spoon():
    """A wooden spoon, registered at its grip; the bowl of the spoon at (0, -150)."""
    wood = "#C98A55"
    return g(rect(-9, -110, 18, 150, 9, wood),
             ellipse(0, -148, 30, 42, wood),
             ellipse(0, -150, 20, 30, darker(wood, 0.9), stroke=None),
             rect(-4, -100, 5, 120, 3, lighter(wood, 0.5), stroke=None),
             circle(0, 30, 4, darker(wood, 0.7), stroke=None))


def tray(lit=False, empty=False):
    """A round wooden board an ingredient waits on; lit: glowing as offered; empty: its place left."""
    wood = "#E8C39A"
    parts = []
    if lit:
        parts += [circle(0, 0, 72, P.ACCENT, stroke=None, opacity=0.45), circle(0, 0, 64, P.ACCENT, opacity=0.9)]
    extra = 'stroke-dasharray="12 12"' if empty else ""
    fill = "#EDE6DE" if empty else wood
    parts += [circle(0, 5, 56, darker(fill, 0.9), stroke=None, opacity=0.5), circle(0, 0, 56, fill, extra=extra)]
    if not empty:
        parts.append(circle(0, 0, 44, "none", stroke=darker(wood, 0.85), k=0.5))
    if lit:
        parts += [star(x, y, 12, P.WHITE, stroke=P.ACCENT) for x, y in ((50, -50), (-54, 44))]
    return g(*parts)


def serving_plate():
    """The big plate the cooked food is served onto (opt02 frames 17 and 18)."""
    return g(ellipse(0, 8, 120, 46, P.SHADOW, stroke=None, opacity=0.15),
             ellipse(0, 0, 118, 44, P.WHITE, stroke="#C9B8A8"),
             ellipse(0, -2, 84, 30, "#F6F1EA", stroke="#DDD0C2", k=0.6))


def served_food():
    """The cooked pan's contents heaped on the plate."""
    heap = "M-80,4 Q-74,-40 -20,-48 Q30,-56 70,-24 Q90,0 70,16 Q0,30 -70,18Z"
    bits = [(CARROT, -40, -20), (PEAS, -10, -34), (TOMATO, 20, -22), (CORN, 44, -10), (SAUSAGE, -56, 0),
            (PEPPER, 0, -8), (MUSHROOM, 30, 6), (PEAS, -24, 4), (CORN, 56, -26)]
    return g(path(heap, SAUCE),
             *[circle(x, y, 9, c) for c, x, y in bits],
             *[circle(x, y - 4, 3, HERBS, stroke=None) for x, y in ((-30, -30), (12, -40), (40, -4), (-46, -10))],
             ellipse(-20, -34, 16, 5, P.WHITE, stroke=None, opacity=0.5))


def pieces():
    """(id without its prefix, drawing, where it stands in the file)."""
    out = [("stove", stove(), (200, 160)), ("flame", flame(), (560, 150)), ("knob_off", knob(False), (800, 80)),
           ("knob_on", knob(True), (800, 200)), ("pan", pan(), (1040, 150)), ("steam", steam(), (1400, 180)),
           ("spoon", spoon(), (1560, 220)), ("pan_gloss", cooked_gloss(), (1760, 150)), ("tray", tray(), (1960, 100)),
           ("tray_lit", tray(lit=True), (1960, 260)), ("tray_empty", tray(empty=True), (1960, 420)),
           ("serving_plate", serving_plate(), (1500, 440)), ("served_food", served_food(), (1500, 600))]
    for i, (name, fn) in enumerate(INGREDIENTS):
        x, y = 120 + 220 * (i % 6), 480 + 460 * (i // 6)
        out += [(f"ing_{name}", fn(), (x, y)), (f"pan_{name}", in_pan(name), (x, y + 220))]
    return out


def build(out):
    return write_pieces(out, (2200, 1500), "Tovaleen kitchen: stove, pan and the twelve ingredients", "kitchen_", pieces())
