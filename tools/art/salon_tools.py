"""The salon's twelve tools, the tool panel and its slots.

Each tool icon `salon_tool_N` is centred on the origin and about 150 points tall, the size it has in
a panel slot and in the hand. `salon_tool_N_hand` is the same drawing moved so that the grip is at
the origin: the point that follows the pointer. TOOLS lists, per tool, the grip and the working end
(the spot that must touch the target) in icon coordinates.
"""

import math

import palette as P
import salon_layout as L
from svgkit import Doc, circle, darker, ellipse, g, lighter, limb, line, mix, path, rect, shade, star, use

LABEL = "#FFFFFF"


def bottle_body(fill, w, h, r):
    return g(rect(-w / 2, -h / 2, w, h, r, fill),
             rect(-w / 2 + 10, -h / 2 + 14, 12, h - 40, 6, lighter(fill, 0.5), stroke=None, opacity=0.9),
             shade(f"M{w / 2 - 16},{-h / 2 + 18} L{w / 2 - 6},{-h / 2 + 30} L{w / 2 - 6},{h / 2 - 20} "
                   f"L{w / 2 - 16},{h / 2 - 10}Z", darker(fill, 0.9), opacity=0.5))


def shampoo():
    fill = "#5BB8E8"
    bubbles = [circle(x, y, r, LABEL, stroke=darker(fill, 0.8), k=0.6) for x, y, r in
               ((-10, 10, 12), (12, 0, 9), (8, 24, 7))]
    return g(rect(-18, -82, 36, 20, 6, P.WHITE, stroke=darker(fill, 0.7)),
             rect(-10, -96, 20, 18, 6, P.PRIMARY),
             bottle_body(fill, 84, 138, 28),
             rect(-30, -20, 60, 62, 14, LABEL, stroke=darker(fill, 0.8), k=0.7),
             *bubbles)


def sponge():
    fill = "#FFD34E"
    holes = [ellipse(x, y, rx, ry, darker(fill, 0.85), stroke=None) for x, y, rx, ry in
             ((-36, -14, 9, 6), (-4, -24, 6, 5), (28, -10, 10, 7), (-20, 16, 7, 5), (14, 20, 8, 6),
              (44, 18, 5, 4), (-48, 14, 5, 4))]
    return g(rect(-72, -44, 144, 96, 36, darker(fill, 0.9)),
             rect(-72, -52, 144, 92, 36, fill),
             *holes,
             rect(-54, -42, 60, 12, 6, lighter(fill, 0.6), stroke=None))


def shower():
    """A hand shower seen from the front: the round spray face on top, the handle and hose below."""
    metal, face = "#B8C8D8", "#7FD3F0"
    holes = [circle(0, -36, 3.6, darker(face, 0.6), stroke=None)]
    for ring, n in ((13, 6), (26, 12)):
        holes += [circle(ring * math.cos(2 * math.pi * i / n), -36 + ring * math.sin(2 * math.pi * i / n), 3.4,
                         darker(face, 0.6), stroke=None) for i in range(n)]
    return g(line("M34,82 Q62,96 54,118 Q46,132 60,140", "#9FB3C6", k=4),
             limb("M8,2 L30,86", 28, metal),
             rect(16, 70, 30, 24, 8, darker(metal, 0.9), extra='transform="rotate(-14 31 82)"'),
             circle(0, -36, 48, metal),
             circle(0, -36, 38, face),
             *holes,
             shade("M-30,-58 Q-16,-76 6,-74 Q-16,-66 -26,-48Z", P.WHITE, opacity=0.8),
             transform="translate(-10,-10)")


def dryer():
    fill = "#FF8FB0"
    return g(path("M-12,14 L22,14 L34,96 Q34,106 24,106 L4,106 Q-6,106 -6,96Z", darker(fill, 0.9)),
             path("M-70,-40 L-30,-60 A60,60 0 1 1 -30,36 L-70,18 Q-82,-12 -70,-40Z", fill),
             circle(10, -12, 32, lighter(fill, 0.45)),
             circle(10, -12, 13, darker(fill, 0.85)),
             ellipse(-72, -11, 12, 30, mix(fill, P.WHITE, 0.2)),
             shade("M-30,-50 Q0,-70 40,-60 Q0,-60 -26,-40Z", P.WHITE, opacity=0.7),
             rect(6, 44, 20, 12, 5, P.ACCENT, extra='transform="rotate(6 16 50)"'),
             transform="translate(4,-14)")


def comb():
    fill = P.SECONDARY
    teeth = [rect(-64 + 13 * i, 6, 8, 44, 4, fill) for i in range(11)]
    return g(*teeth,
             rect(-78, -30, 156, 42, 16, fill),
             rect(-64, -22, 90, 10, 5, lighter(fill, 0.55), stroke=None),
             circle(56, -9, 7, lighter(fill, 0.3)),
             transform="rotate(-10)")


def conditioner():
    fill = "#F48FB1"
    heart = ("M0,18 C-18,6 -30,-4 -30,-16 C-30,-28 -20,-34 -12,-33 C-6,-32 -2,-28 0,-24 "
             "C2,-28 6,-32 12,-33 C20,-34 30,-28 30,-16 C30,-4 18,6 0,18Z")
    return g(path("M-22,-64 L22,-64 L18,-86 Q0,-96 -18,-86Z", P.WHITE, stroke=darker(fill, 0.7)),
             path("M-46,-40 Q-46,-66 -20,-66 L20,-66 Q46,-66 46,-40 L40,60 Q38,74 24,74 L-24,74 Q-38,74 -40,60Z",
                  fill),
             rect(-34, -50, 11, 96, 6, lighter(fill, 0.5), stroke=None, opacity=0.9),
             rect(-26, -18, 52, 56, 14, LABEL, stroke=darker(fill, 0.8), k=0.7),
             path(heart, P.DRESS_SHADE, stroke=None, extra='transform="translate(0,14) scale(0.7)"'))


def curler():
    barrel, handle = "#D9C8F2", "#9B6BD6"
    return g(line("M8,72 Q30,92 20,104", "#8A8A9A", k=1.4),
             rect(-16, 10, 32, 70, 14, handle),
             rect(-10, 18, 8, 50, 4, lighter(handle, 0.5), stroke=None),
             rect(-20, 0, 40, 16, 7, darker(handle, 0.9)),
             rect(-13, -88, 26, 92, 13, barrel),
             rect(-6, -80, 6, 70, 3, P.WHITE, stroke=None, opacity=0.8),
             path("M14,-70 L26,-76 L26,-10 L14,-4Z", lighter(handle, 0.25)),
             circle(0, -92, 7, "#FF9AA8"),
             transform="rotate(12)")


def colour_bottle():
    fill = "#E0704E"
    drop = "M0,-22 C10,-8 16,2 16,10 A16,16 0 0 1 -16,10 C-16,2 -10,-8 0,-22Z"
    return g(path("M-6,-92 L6,-92 L12,-60 L-12,-60Z", P.WHITE, stroke=darker(fill, 0.7)),
             rect(-22, -64, 44, 14, 6, P.WHITE, stroke=darker(fill, 0.7)),
             path("M-40,-40 Q-40,-54 -22,-54 L22,-54 Q40,-54 40,-40 L44,56 Q44,72 28,72 L-28,72 Q-44,72 -44,56Z",
                  fill),
             rect(-32, -42, 10, 96, 5, lighter(fill, 0.5), stroke=None, opacity=0.9),
             rect(-24, -14, 48, 56, 12, LABEL, stroke=darker(fill, 0.8), k=0.7),
             path(drop, P.HAIR_AUBURN, stroke=darker(P.HAIR_AUBURN, 0.7), k=0.6, extra='transform="translate(0,16)"'))


def tint_brush():
    handle, dye = "#4CC3A6", P.HAIR_AUBURN
    return g(path("M-8,-10 L8,-10 L4,96 Q0,102 -4,96Z", handle),
             rect(-30, -44, 60, 38, 10, darker(handle, 0.9)),
             path("M-28,-44 L28,-44 L26,-86 Q0,-96 -26,-86Z", "#FFF1DC"),
             path("M-26,-72 Q0,-80 26,-72 L26,-86 Q0,-96 -26,-86Z", dye, stroke=darker(dye, 0.7)),
             *[line(f"M{x},-46 L{x},-70", darker("#FFF1DC", 0.85), k=0.5) for x in (-16, -6, 4, 14)],
             rect(-20, -38, 18, 8, 4, lighter(handle, 0.4), stroke=None),
             transform="rotate(-14) translate(0,-6)")


def round_brush():
    handle, barrel = "#FF8FB0", "#FFF1DC"
    bristles = [line(f"M-30,{y} L30,{y}", "#8A5C3C", k=0.8) for y in range(-84, -14, 9)]
    return g(rect(-12, -6, 24, 96, 12, handle),
             rect(-6, 4, 7, 70, 3, lighter(handle, 0.5), stroke=None),
             *bristles,
             rect(-16, -90, 32, 82, 12, barrel),
             *[circle(sx * 22, y, 4, "#8A5C3C", stroke=None) for sx in (-1, 1) for y in range(-82, -14, 9)],
             rect(-18, -12, 36, 12, 6, darker(handle, 0.9)),
             transform="rotate(10)")


def sparkle_can():
    fill = "#B98AE0"
    return g(rect(-14, -94, 28, 18, 6, P.WHITE, stroke=darker(fill, 0.7)),
             rect(6, -90, 12, 8, 3, darker(fill, 0.7), stroke=None),
             path("M-30,-66 Q-30,-80 -12,-80 L12,-80 Q30,-80 30,-66Z", lighter(fill, 0.35)),
             rect(-38, -68, 76, 138, 22, fill),
             rect(-30, -58, 12, 110, 6, lighter(fill, 0.5), stroke=None, opacity=0.9),
             star(0, 4, 30, P.ACCENT),
             star(22, -40, 10, P.WHITE, stroke=None),
             star(-16, 46, 8, P.WHITE, stroke=None))


def flower_clip():
    petal, centre = "#FF8FB0", P.ACCENT
    petals = [ellipse(0, -34, 24, 32, petal, extra=f'transform="rotate({72 * i})"') for i in range(5)]
    return g(path("M20,30 Q70,30 72,62 Q40,66 20,30Z", "#7FCB6A"),
             line("M26,36 Q50,44 62,58", darker("#7FCB6A", 0.8), k=0.6),
             *petals,
             *[ellipse(0, -40, 8, 14, lighter(petal, 0.45), stroke=None, extra=f'transform="rotate({72 * i})"')
               for i in range(5)],
             circle(0, 0, 20, centre),
             circle(-6, -6, 6, lighter(centre, 0.6), stroke=None),
             transform="translate(-8,-6)")


# (drawing, grip, working end) in icon coordinates.
TOOLS = [
    (shampoo, (0, 20), (0, -90)),
    (sponge, (0, 0), (0, -10)),
    (shower, (12, 48), (-10, -46)),
    (dryer, (20, 60), (-70, -26)),
    (comb, (0, -18), (0, 30)),
    (conditioner, (0, 20), (0, -90)),
    (curler, (8, 40), (-10, -50)),
    (colour_bottle, (0, 20), (0, -92)),
    (tint_brush, (8, 50), (-18, -80)),
    (round_brush, (10, 50), (-10, -56)),
    (sparkle_can, (0, 20), (6, -86)),
    (flower_clip, (0, 0), (0, 0)),
]


def panel():
    w, h = L.PANEL_W, L.PANEL_H
    body, rim = P.CREAM, P.PRIMARY
    return g(rect(-w / 2 - 4, -h / 2 + 12, w + 8, h, 44, P.SHADOW, stroke=None, opacity=0.16),
             rect(-w / 2, -h / 2, w, h, 44, rim),
             rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 32, body),
             rect(-w / 2 + 30, -h / 2 + 5, w - 60, 6, 3, lighter(rim, 0.5), stroke=None),
             *[circle(0, y, 6, lighter(rim, 0.4), stroke=None) for y in (-h / 2 + 7, h / 2 - 7)])


SLOT = 160


def slot(fill, ring=None, dashed=False):
    r = SLOT / 2
    parts = []
    if ring:
        parts += [circle(0, 0, r + 16, ring, stroke=None, opacity=0.45), circle(0, 0, r + 6, ring, opacity=0.9)]
    extra = 'stroke-dasharray="12 12"' if dashed else ""
    parts += [circle(0, 5, r - 6, darker(fill, 0.9), stroke=None, opacity=0.5),
              circle(0, 0, r - 6, fill, extra=extra),
              ellipse(-r * 0.3, -r * 0.5, r * 0.32, r * 0.14, lighter(fill, 0.7), stroke=None)]
    if ring:
        parts += [star(x, y, 12, P.WHITE, stroke=ring) for x, y in ((r * 0.8, -r * 0.8), (-r * 0.85, r * 0.7))]
    return g(*parts)


def build(out):
    d = Doc(2000, 1300, "Tovaleen salon: tools and panel")
    for i, (fn, grip, _) in enumerate(TOOLS):
        x, y = 120 + 200 * (i % 6), 120 + 420 * (i // 6)
        d.add(f"salon_tool_{i + 1}", fn(), at=(x, y))
        d.add(f"salon_tool_{i + 1}_hand", use(f"salon_tool_{i + 1}", f"translate({-grip[0]},{-grip[1]})"),
              at=(x, y + 220))
    d.add("salon_panel", panel(), at=(1400, 340))
    d.add("salon_slot", slot("#FFF3F7"), at=(1660, 140))
    d.add("salon_slot_lit", slot("#FFFBE6", ring=P.ACCENT), at=(1860, 140))
    d.add("salon_slot_taken", slot("#E8E4EC", dashed=True), at=(1660, 380))
    d.write(out)
    return d.ids
