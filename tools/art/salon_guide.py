"""The salon's guide layer (where to rub, which way to stroke, where the ornament goes) and the meter.

Guide pieces over the head are registered at the neck base (salon_layout.HEAD_AT); STROKES gives
the three numbered points of every stroke path in the same coordinates, for the hit1..hit3 children.
"""

import palette as P
import salon_effects as E
from svgkit import Doc, circle, darker, ellipse, g, lighter, line, path, rect, rounded_poly, use

RUB = (0, -290, 220, 130)

# Points in stroke order, from the neck base in stage points; the right side mirrors the left.
STROKES = {
    "comb": [(-150, -250), (-176, -130), (-178, -12)],
    "curl": [(-162, -244), (-192, -124), (-168, -4)],
}

DIGITS = {
    1: "M-6,-8 L3,-15 L3,15",
    2: "M-9,-7 Q-8,-16 0,-16 Q9,-16 9,-7 Q9,1 -9,15 L10,15",
    3: "M-9,-13 Q0,-18 7,-12 Q10,-4 0,-1 Q11,1 9,9 Q4,18 -10,12",
}


def rub_area():
    cx, cy, rx, ry = RUB
    arrow = lambda sx: g(line(f"M{sx * 150},{cy - 110} A150,110 0 0 {1 if sx > 0 else 0} {sx * 200},{cy + 20}",
                              darker(P.ACCENT, 0.75), k=3.2),
                         line(f"M{sx * 150},{cy - 110} A150,110 0 0 {1 if sx > 0 else 0} {sx * 200},{cy + 20}",
                              P.ACCENT, k=1.6),
                         path(f"M{sx * 182},{cy + 16} L{sx * 216},{cy + 8} L{sx * 204},{cy + 44}Z", P.ACCENT,
                              stroke=darker(P.ACCENT, 0.75)))
    return g(ellipse(cx, cy, rx, ry, P.WHITE, stroke=None, opacity=0.22),
             ellipse(cx, cy, rx, ry, "none", stroke=darker(P.ACCENT, 0.75), k=1.8, extra='stroke-dasharray="18 14"'),
             ellipse(cx, cy, rx, ry, "none", stroke=P.ACCENT, k=0.9, extra='stroke-dasharray="18 14"'),
             arrow(1), arrow(-1))


def numbered_point(n):
    edge = darker(P.PRIMARY, 0.8)
    return g(circle(0, 0, 36, P.ACCENT, stroke=None, opacity=0.45),
             circle(0, 0, 28, P.WHITE, stroke=edge),
             line(DIGITS[n], edge, k=1.4))


def dotted(d):
    return g(line(d, darker(P.ACCENT, 0.75), k=3.6, extra='stroke-dasharray="0.1 22"'),
             line(d, P.WHITE, k=2.2, extra='stroke-dasharray="0.1 22"'))


def arrow_head(x, y):
    return path(f"M{x - 18},{y - 10} L{x},{y + 16} L{x + 18},{y - 10}Z", P.ACCENT, stroke=darker(P.ACCENT, 0.75))


def comb_path():
    (x1, y1), (x2, y2), (x3, y3) = STROKES["comb"]
    return g(dotted(f"M{x1},{y1} Q{x2 - 10},{(y1 + y2) / 2} {x2},{y2} T{x3},{y3 + 40}"), arrow_head(x3, y3 + 52))


def curl_path():
    (x1, y1), (x2, y2), (x3, y3) = STROKES["curl"]
    loop = lambda xa, ya, xb, yb: (f"C{xa - 70},{ya + 20} {xa - 40},{ya + 80} {(xa + xb) / 2 + 10},{(ya + yb) / 2} "
                                   f"C{xa + 50},{ya + 40} {xb + 40},{yb - 30} {xb},{yb}")
    return g(dotted(f"M{x1},{y1} {loop(x1, y1, x2, y2)} {loop(x2, y2, x3, y3)} L{x3},{y3 + 36}"),
             arrow_head(x3, y3 + 48))


def pointer():
    """A bouncing arrow pointing down at the ornament, its tip at the origin."""
    pts = [(-20, -150), (20, -150), (20, -70), (50, -70), (0, 0), (-50, -70), (-20, -70)]
    return g(path(rounded_poly(pts, 8), P.ACCENT, stroke=darker(P.ACCENT, 0.7)),
             path("M-10,-140 L-4,-140 L-4,-74 L-10,-74Z", lighter(P.ACCENT, 0.6), stroke=None))


def ornament_place():
    x, y = E.ORNAMENT_AT
    ghost = 'stroke-dasharray="10 9"'
    petals = [ellipse(0, -34, 24, 32, P.WHITE, stroke=darker(P.ACCENT, 0.7), opacity=0.6, extra=
                      f'transform="rotate({72 * i})" {ghost}') for i in range(5)]
    return g(circle(0, 0, 84, P.ACCENT, stroke=None, opacity=0.3), *petals,
             circle(0, 0, 20, P.WHITE, stroke=darker(P.ACCENT, 0.7), opacity=0.7, extra=ghost),
             transform=f"translate({x - 8},{y - 6})")


BAR_W, BAR_H = 120, 500
TUBE_W, TUBE_TOP, TUBE_BOTTOM = 52, -170, 210


def bar_panel():
    return g(rect(-BAR_W / 2 - 4, -BAR_H / 2 + 12, BAR_W + 8, BAR_H, 44, P.SHADOW, stroke=None, opacity=0.16),
             rect(-BAR_W / 2, -BAR_H / 2, BAR_W, BAR_H, 44, P.SECONDARY),
             rect(-BAR_W / 2 + 12, -BAR_H / 2 + 12, BAR_W - 24, BAR_H - 24, 34, P.CREAM))


HEART = ("M0,30 C-30,10 -55,-5 -55,-30 C-55,-50 -37,-62 -22,-60 C-11,-59 -4,-52 0,-44 "
         "C4,-52 11,-59 22,-60 C37,-62 55,-50 55,-30 C55,-5 30,10 0,30Z")


def meter_frame():
    h = TUBE_BOTTOM - TUBE_TOP
    return g(rect(-TUBE_W / 2, TUBE_TOP, TUBE_W, h, TUBE_W / 2, "#F3E6F0"),
             *[line(f"M{TUBE_W / 2 - 4},{y} l-12,0", darker("#F3E6F0", 0.8), k=0.7)
               for y in range(TUBE_TOP + 60, TUBE_BOTTOM - 20, 60)],
             path(HEART, "#FF6F91", extra=f'transform="translate(0,{TUBE_TOP - 30}) scale(0.62)"'),
             circle(-10, TUBE_TOP - 46, 5, P.WHITE, stroke=None))


def meter_fill():
    """The fill, registered at the tube's inner bottom: scale it upwards from 0 to 1."""
    h = TUBE_BOTTOM - TUBE_TOP - 12
    w = TUBE_W - 14
    return g(rect(-w / 2, -h, w, h, w / 2, "#FF8FB0"),
             rect(-w / 2 + 6, -h + 12, 8, h - 30, 4, lighter("#FF8FB0", 0.6), stroke=None),
             *[circle(6, -y, 4, lighter("#FF8FB0", 0.5), stroke=None) for y in range(40, int(h) - 20, 70)])


# Hit areas are this square scaled to their rectangle and placed with alpha 0: the code only
# compares bounding boxes, so the square has no outline to widen them.
HIT_SIZE = 100


def hit_area():
    return rect(-HIT_SIZE / 2, -HIT_SIZE / 2, HIT_SIZE, HIT_SIZE, 0, "#FF00FF", stroke=None, opacity=0.4)


def build(out):
    d = Doc(2400, 1000, "Tovaleen salon: guide layer and meter")
    d.add("salon_guide_rub", rub_area(), at=(300, 480))
    d.add("salon_guide_comb_left", comb_path(), at=(820, 480))
    d.add("salon_guide_comb_right", use("salon_guide_comb_left", "scale(-1,1)"), at=(900, 480))
    d.add("salon_guide_curl_left", curl_path(), at=(1320, 480))
    d.add("salon_guide_curl_right", use("salon_guide_curl_left", "scale(-1,1)"), at=(1400, 480))
    for n in (1, 2, 3):
        d.add(f"salon_guide_point_{n}", numbered_point(n), at=(1560 + 100 * n, 120))
    d.add("salon_guide_pointer", pointer(), at=(1700, 440))
    d.add("salon_guide_place", ornament_place(), at=(1800, 900))
    d.add("salon_bar_panel", bar_panel(), at=(2000, 300))
    d.add("salon_meter_frame", meter_frame(), at=(2160, 300))
    d.add("salon_meter_fill", meter_fill(), at=(2300, 500))
    d.add("salon_hit_area", hit_area(), at=(2300, 800))
    d.write(out)
    return d.ids
