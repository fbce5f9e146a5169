"""The kitchen's small things: five vegetables with their cut stages, the board, plates, bowls,
the knife, the mixer bowl's contents, the switch and the guide marks.

A vegetable is drawn from its profile: its half-height r(x) along its length. Cutting it at n
places splits the profile into n + 1 pieces, each an outline of its own with a lighter cut face
on the sides that were cut; after k strokes the first k cuts have opened, so the pieces to their
right sit a little further along. Every piece is registered at the middle of the whole vegetable.
"""

import math

import palette as P
from svgkit import Doc, circle, darker, ellipse, g, lighter, line, path, rect, shade

GAP = 16  # how far a cut opens


def carrot_r(x):
    t = (x + 150) / 300
    return max(5.0, 40 * (1 - t) ** 0.8 + 4)


def round_r(radius, squash=1.0):
    return lambda x: squash * math.sqrt(max(0.0, radius * radius - x * x))


def cucumber_r(x):
    end = 160
    return 36 * math.sqrt(max(0.0, 1 - max(0.0, abs(x) - (end - 36)) ** 2 / 36 ** 2))


# name: (profile, half length, fill, cut face, strokes, extra drawn on the whole vegetable)
VEGETABLES = [
    ("carrot", carrot_r, 150, "#FF8A3D", "#FFC07A", 4),
    ("tomato", round_r(86, 0.92), 86, "#F0503E", "#FF9A86", 4),
    ("cucumber", cucumber_r, 160, "#4FA84A", "#D8F2B8", 4),
    ("pepper", round_r(82, 0.95), 82, "#FFC21F", "#FFE69A", 1),
    ("onion", round_r(80, 0.95), 80, "#B45AA8", "#F4DDF0", 6),
]


def cuts(half, n):
    return [-half + 2 * half * (i + 1) / (n + 1) for i in range(n)]


def piece_d(r, x0, x1, steps=14):
    """The outline of the vegetable between x0 and x1."""
    xs = [x0 + (x1 - x0) * i / steps for i in range(steps + 1)]
    top = [(x, -r(x)) for x in xs]
    bottom = [(x, r(x)) for x in reversed(xs)]
    pts = top + bottom
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z"


def cut_face(r, x, fill, name):
    h = max(r(x), 6)
    face = ellipse(x, 0, max(5, h * 0.22), h * 0.96, fill, stroke=darker(fill, 0.75), k=0.6)
    if name == "tomato":
        seeds = [ellipse(x, y, 2.5, 5, "#FFE3A0", stroke=None) for y in (-h * 0.45, 0, h * 0.45)]
        return g(face, *seeds)
    if name == "cucumber":
        return g(face, *[circle(x, y, 2.5, "#B5D98F", stroke=None) for y in (-12, 0, 12)])
    if name == "onion":
        return g(face, ellipse(x, 0, max(3, h * 0.14), h * 0.65, "none", stroke=darker(fill, 0.8), k=0.5),
                 ellipse(x, 0, max(2, h * 0.08), h * 0.34, "none", stroke=darker(fill, 0.8), k=0.5))
    if name == "pepper":
        return g(face, ellipse(x, 0, max(3, h * 0.12), h * 0.4, "#FFFFFF", stroke=None, opacity=0.8))
    return face


def trimmings(name, half, r):
    """(what stays on the first piece, what only the whole vegetable shows)."""
    if name == "carrot":
        leaf = "#6CC463"
        return ([path(f"M{-half},0 C{-half - 40},{-34} {-half - 70},{-20} {-half - 74},{-6} "
                      f"C{-half - 50},{-4} {-half - 30},{-2} {-half},0Z", leaf),
                 path(f"M{-half},0 C{-half - 40},{30} {-half - 66},{24} {-half - 72},{12} "
                      f"C{-half - 48},{8} {-half - 28},{4} {-half},0Z", leaf)],
                [line(f"M{x},{-r(x) * 0.5:.1f} l8,4", darker("#FF8A3D", 0.8), k=0.6) for x in (-90, -30, 30, 80)])
    if name == "tomato":
        return ([], [path("M-30,-74 L-6,-66 L0,-88 L8,-66 L32,-74 L14,-58 L0,-60 L-14,-58Z", "#5BB44E"),
                     ellipse(-34, -40, 16, 10, P.WHITE, stroke=None, opacity=0.55)])
    if name == "cucumber":
        return ([], [*[circle(x, y, 3, darker("#4FA84A", 0.8), stroke=None) for x, y in
                       ((-110, -12), (-60, 14), (-10, -18), (40, 10), (90, -14), (120, 12))],
                     path("M-130,-22 Q0,-34 130,-22", lighter("#4FA84A", 0.45), stroke=None, opacity=0.7)])
    if name == "pepper":
        return ([path(f"M{-half - 4},-6 C{-half - 30},-10 {-half - 34},-30 {-half - 22},-40 "
                      f"C{-half - 16},-26 {-half - 10},-16 {-half + 4},-12Z", "#5BB44E")],
                [path("M-20,-62 Q20,-70 50,-46", lighter("#FFC21F", 0.5), stroke=None, opacity=0.8)])
    return ([path(f"M{-half + 6},-8 C{-half - 22},-12 {-half - 34},-22 {-half - 44},-34 "
                  f"C{-half - 40},-14 {-half - 24},2 {-half + 4},6Z", "#E8C8E0")],
            [line(f"M{x},{-r(x) * 0.85:.1f} Q{x + 8},0 {x},{r(x) * 0.85:.1f}", darker("#B45AA8", 0.85), k=0.5)
             for x in (-40, 0, 40)])


def vegetable(index, k):
    """Vegetable `index` after k strokes, centred on its middle."""
    name, r, half, fill, face, n = VEGETABLES[index]
    # After k strokes the first k cuts are open: k + 1 pieces, the last one the uncut rest.
    xs = [-half] + cuts(half, n)[:k] + [half]
    shift = -GAP * k / 2
    pieces = []
    for j in range(k + 1):
        dx = shift + GAP * j
        x0, x1 = xs[j], xs[j + 1]
        parts = [path(piece_d(r, x0, x1, steps=max(6, int((x1 - x0) / 8))), fill)]
        if j > 0:
            parts.append(cut_face(r, x0, face, name))
        if j < k:
            parts.append(cut_face(r, x1, face, name))
        pieces.append(g(*parts, transform=f"translate({dx:.1f},0)"))
    attached, whole = trimmings(name, half, r)
    parts = [ellipse(0, max(r(0), 30) + 8, half + 20 + GAP * k / 2, 12, P.SHADOW, stroke=None, opacity=0.15)]
    if attached:
        parts.append(g(*attached, transform=f"translate({shift:.1f},0)" if k else None))
    parts += pieces
    if k == 0:
        parts += whole
    return g(*parts)


def board():
    wood = "#D9A066"
    return g(rect(-250, -110, 500, 220, 40, wood), rect(-230, -92, 460, 184, 30, lighter(wood, 0.25), stroke=None),
             circle(210, -70, 12, darker(wood, 0.9)),
             *[line(f"M{-200 + 60 * i},-70 q30,8 60,0", darker(wood, 0.9), k=0.4, opacity=0.6) for i in range(6)])


def plate(rx=120, fill=P.WHITE, rim="#9FD8F5"):
    return g(ellipse(0, 10, rx + 8, rx * 0.42 + 6, P.SHADOW, stroke=None, opacity=0.15),
             ellipse(0, 0, rx, rx * 0.42, rim), ellipse(0, -2, rx * 0.72, rx * 0.3, fill, stroke=darker(fill, 0.85)),
             path(f"M{-rx * 0.6},{-rx * 0.18} Q0,{-rx * 0.36} {rx * 0.6},{-rx * 0.18}", P.WHITE, stroke=None,
                  opacity=0.7))


def tray():
    wood = "#C98A62"
    return g(rect(-160, -70, 320, 140, 30, wood), rect(-144, -56, 288, 112, 22, lighter(wood, 0.3), stroke=None))


def knife():
    """Registered at the grip; the blade points up."""
    blade = "#DDE6EE"
    return g(path("M-16,-30 L-16,-190 Q-16,-226 14,-232 L16,-30Z", blade),
             shade("M-6,-50 L-6,-186 Q-6,-206 6,-214 L6,-50Z", P.WHITE, opacity=0.8),
             rect(-22, -34, 44, 16, 6, "#9AA7B3"),
             rect(-18, -20, 36, 100, 16, P.PRIMARY), circle(0, 20, 5, lighter(P.PRIMARY, 0.5), stroke=None),
             circle(0, 52, 5, lighter(P.PRIMARY, 0.5), stroke=None))


def bowl(fill, content=None, rx=78):
    """A bowl registered at the middle of its rim; content: the colour inside, None for empty."""
    inside = content or lighter(fill, 0.55)
    return g(ellipse(0, rx * 0.72, rx * 0.8, 10, P.SHADOW, stroke=None, opacity=0.15),
             path(f"M{-rx},0 Q{-rx},{rx * 0.8} 0,{rx * 0.8} Q{rx},{rx * 0.8} {rx},0Z", fill),
             ellipse(0, 0, rx, rx * 0.28, lighter(fill, 0.25)),
             ellipse(0, 2, rx * 0.86, rx * 0.2, inside, stroke=darker(inside, 0.85), k=0.6),
             shade(f"M{-rx * 0.7},{rx * 0.2} Q{-rx * 0.6},{rx * 0.6} {-rx * 0.2},{rx * 0.7}", P.WHITE, opacity=0.5))


def jug(tea=True):
    """The tea jug (bowl11), registered at its middle."""
    glass = "#E6F5FB"
    parts = [path("M-50,-70 L50,-70 L44,60 Q44,72 32,72 L-32,72 Q-44,72 -44,60Z", glass, opacity=0.95),
             path("M50,-50 Q90,-40 86,0 Q82,30 46,34", "none", stroke=darker(glass, 0.7), k=2.4),
             path("M-50,-70 L-72,-86 L-44,-66Z", glass)]
    if tea:
        parts.insert(1, path("M-46,-30 L46,-30 L42,58 Q42,66 32,66 L-32,66 Q-42,66 -42,58Z", "#C8752E",
                             stroke=None, opacity=0.9))
    parts.append(shade("M-34,-56 L-30,50", P.WHITE, opacity=0.8))
    return g(*parts)


def flour_bag(full=True):
    paper = "#F3E2C0"
    body = g(path("M-50,-60 L50,-60 L58,70 L-58,70Z", paper),
             path("M-50,-60 L-36,-84 L36,-84 L50,-60Z", darker(paper, 0.92)),
             circle(0, 10, 26, "#FFFFFF", stroke=darker(paper, 0.8)),
             path("M-10,4 Q0,-16 10,4 Q0,22 -10,4Z", P.ACCENT))
    if full:
        return body
    return g(body, path("M-40,-60 Q0,-40 40,-60", darker(paper, 0.75), stroke=None, opacity=0.5))


def tin(full):
    metal = "#E9B7C9"
    parts = [ellipse(0, 40, 110, 14, P.SHADOW, stroke=None, opacity=0.15),
             path("M-100,-10 L100,-10 L90,36 L-90,36Z", metal), ellipse(0, -10, 100, 20, lighter(metal, 0.3))]
    if full:
        parts += [ellipse(0, -8, 88, 16, "#F2C57C"),
                  *[circle(x, -10, 7, "#E4607A", stroke=None) for x in (-50, -10, 30, 60)]]
    return g(*parts)


def switch_box():
    return g(rect(-56, -70, 112, 140, 24, "#FFFFFF"), rect(-40, -54, 80, 108, 18, "#F3EDE4", stroke=None))


def switch_light(on):
    c = "#6CD46A" if on else "#E05A3A"
    return g(circle(0, 0, 32, c), circle(-10, -10, 9, P.WHITE, stroke=None, opacity=0.8),
             rect(-6, -22, 12, 24, 6, P.WHITE, stroke=None, opacity=0.9 if on else 0.5))


def liquid(fill, rx=128, ry=34):
    """The content seen from above inside the mixer bowl, registered at its middle."""
    return g(ellipse(0, 0, rx, ry, fill, stroke=darker(fill, 0.85), k=0.6),
             ellipse(-rx * 0.4, -ry * 0.3, rx * 0.25, ry * 0.25, P.WHITE, stroke=None, opacity=0.4))


def stream(fill, h=160):
    return path(f"M-12,{-h} Q-16,{-h / 2} -8,0 L8,0 Q16,{-h / 2} 12,{-h}Z", fill, opacity=0.95)


def powder():
    return g(*[circle(x, y, 6, "#FFF6E0", stroke="#E9D8B0", k=0.4) for x, y in
               ((-10, -140), (8, -110), (-4, -80), (12, -50), (-12, -20), (4, -4))])


def swirl():
    return g(path("M-90,0 C-90,-30 90,-30 90,0 C90,24 -40,26 -40,4 C-40,-10 40,-12 40,2", "none",
                  stroke="#FFF1DC", k=1.8), circle(40, 2, 6, "#FFF1DC", stroke=None))


def whisk():
    metal = "#B9C6D2"
    return g(rect(-12, -220, 24, 110, 10, P.SECONDARY),
             *[path(f"M0,-112 C{w},-80 {w},-10 0,10 C{-w},-10 {-w},-80 0,-112", "none", stroke=metal, k=1.2)
               for w in (14, 34, 54)])


def mixer_bowl():
    """The big bowl on page 2, registered at the middle of its rim."""
    return bowl("#9FD8F5", rx=150)


def glow():
    return g(ellipse(0, 0, 96, 96, "#FFF6B0", stroke=None, opacity=0.55),
             ellipse(0, 0, 80, 80, "none", stroke=P.ACCENT, k=1.5))


def slot():
    return g(rect(-80, -80, 160, 160, 34, "#FFF8EE"), rect(-66, -66, 132, 132, 26, "#FBE6C8", stroke=None))


def target_ring():
    return g(ellipse(0, 0, 110, 60, "#FFFFFF", stroke=None, opacity=0.25),
             ellipse(0, 0, 110, 60, "none", stroke=P.ACCENT, k=1.6, extra='stroke-dasharray="18 14"'))


def cut_line():
    return line("M0,-120 L0,120", "#FFFFFF", k=2, opacity=0.9, extra='stroke-dasharray="16 14"')


def stir_ring():
    arrow = P.ACCENT
    return g(ellipse(0, 0, 170, 70, "none", stroke=arrow, k=2, extra='stroke-dasharray="26 16"'),
             path("M150,-40 L186,-30 L160,-4Z", arrow), path("M-150,40 L-186,30 L-160,4Z", arrow))


def tap_ring():
    return g(circle(0, 0, 46, "#FFFFFF", stroke=None, opacity=0.35), circle(0, 0, 46, "none", stroke=P.ACCENT, k=1.6))


PIECES = [
    ("kitchen_cutting_board", board), ("kitchen_veg_plate", plate), ("kitchen_plate_tray", tray),
    ("kitchen_veg_knife", knife),
    ("kitchen_jug_tea", lambda: jug(True)), ("kitchen_jug_empty", lambda: jug(False)),
    ("kitchen_flour", lambda: flour_bag(True)), ("kitchen_flour_empty", lambda: flour_bag(False)),
    ("kitchen_bowl_small", lambda: bowl("#FF9E7A")), ("kitchen_bowl_small_full", lambda: bowl("#FF9E7A", "#F2C57C")),
    ("kitchen_tin_empty", lambda: tin(False)), ("kitchen_tin_full", lambda: tin(True)),
    ("kitchen_switch_box", switch_box), ("kitchen_switch_off", lambda: switch_light(False)),
    ("kitchen_switch_on", lambda: switch_light(True)), ("kitchen_mixer_bowl", mixer_bowl),
    ("kitchen_tea", lambda: liquid("#C8752E")), ("kitchen_batter_lumpy", lambda: liquid("#E2B97A")),
    ("kitchen_batter", lambda: liquid("#F2C57C")), ("kitchen_tea_stream", lambda: stream("#C8752E")),
    ("kitchen_flour_powder", powder), ("kitchen_batter_swirl", swirl), ("kitchen_whisk", whisk),
    ("kitchen_glow", glow), ("kitchen_slot", slot), ("kitchen_target", target_ring), ("kitchen_cut_line", cut_line),
    ("kitchen_stir_ring", stir_ring), ("kitchen_tap_ring", tap_ring),
]


def vegetable_ids():
    return [(f"kitchen_veg_{name}_{k}", i, k)
            for i, (name, _, _, _, _, n) in enumerate(VEGETABLES) for k in range(n + 1)]


def build(out):
    d = Doc(2600, 2000, "Tovaleen kitchen: vegetables, plates, bowls and guide marks")
    for j, (pid, i, k) in enumerate(vegetable_ids()):
        d.add(pid, vegetable(i, k), at=(260 + 420 * (j % 6), 180 + 260 * (j // 6)))
    for j, (pid, fn) in enumerate(PIECES):
        d.add(pid, fn(), at=(200 + 340 * (j % 7), 1160 + 200 * (j // 7)))
    d.write(out)
    return d.ids
