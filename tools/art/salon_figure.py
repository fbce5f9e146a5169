"""The mother in the salon chair, head large in view, and her hair in every state of the hair story.

All pieces are registered at the neck base (salon_layout.HEAD_AT on stage). Geometry is written in
the rig's own units and drawn at salon_layout.S times that size with 4-point outlines.
The left side of the hair is the one on the viewer's left; right-side pieces are its mirror.
"""

import draw_mother as M
import palette as P
import salon_layout as L
from svgkit import Doc, circle, darker, ell_d, ellipse, g, lighter, limb, line, mix, path, scaled, shade, union, use

BROWN = P.HAIR_BROWN
AUBURN = P.HAIR_AUBURN
GOLD = P.HAIR_BLONDE

CAP = ("M-84,-96 C-98,-150 -60,-184 0,-186 C60,-184 98,-150 84,-96 Q78,-86 70,-98 C66,-108 60,-116 52,-120 "
       "Q40,-110 24,-120 Q10,-108 -6,-120 Q-22,-106 -38,-118 Q-50,-112 -56,-120 C-64,-112 -70,-100 -74,-94 "
       "Q-80,-86 -84,-96Z")

INNER = "C-22,4 -22,-6 -30,-14 C-46,-26 -60,-50 -62,-80 C-64,-104 -62,-118 -60,-128Z"

SIDE_MESSY = ("M-60,-128 C-74,-142 -96,-130 -102,-104 Q-124,-100 -110,-82 Q-128,-66 -108,-56 Q-126,-36 -104,-26 "
              "Q-120,-4 -98,0 Q-108,24 -84,14 Q-80,36 -62,18 Q-50,36 -42,16 Q-30,26 -28,14 " + INNER)
SIDE_DRY = ("M-60,-128 C-74,-142 -96,-130 -104,-90 C-112,-50 -110,-8 -98,14 Q-80,32 -60,20 Q-44,30 -28,16 "
            + INNER)
SIDE_COMBED = ("M-60,-128 C-72,-138 -88,-126 -92,-96 C-96,-60 -96,-20 -92,12 Q-60,24 -28,14 " + INNER)
CURLS = [(-84, -104, 22), (-96, -66, 25), (-96, -26, 25), (-86, 12, 23), (-58, 22, 19)]


def hair_color(fill):
    return darker(fill, 0.66)


def side_messy(fill=BROWN):
    edge = hair_color(fill)
    return g(path(SIDE_MESSY, fill, stroke=edge),
             line("M-76,-110 Q-90,-60 -80,-10 M-66,-60 Q-74,-20 -58,10", edge, k=0.6))


def side_dry(fill=BROWN):
    edge = hair_color(fill)
    return g(path(SIDE_DRY, fill, stroke=edge),
             shade("M-90,-100 Q-104,-50 -94,0 Q-98,-50 -82,-104Z", lighter(fill, 0.28)),
             line("M-74,-114 Q-92,-60 -82,-2 M-64,-50 Q-68,-20 -52,8", edge, k=0.55))


def side_combed(fill=BROWN):
    edge = hair_color(fill)
    return g(path(SIDE_COMBED, fill, stroke=edge),
             *[line(f"M{x},-118 Q{x - 8},-60 {x - 4},{6 + (x + 90) // 4}", edge, k=0.45)
               for x in (-82, -74, -66)],
             shade("M-88,-86 Q-92,-60 -88,-36 L-80,-36 Q-84,-60 -80,-86Z", lighter(fill, 0.5), opacity=0.9))


def side_curled(fill=BROWN):
    edge = hair_color(fill)
    ds = [SIDE_COMBED] + [ell_d(x, y, r, r) for x, y, r in CURLS]
    spirals = [line(f"M{x + r * 0.55},{y} A{r * 0.55},{r * 0.55} 0 1 0 {x},{y + r * 0.55} "
                    f"A{r * 0.3},{r * 0.3} 0 1 0 {x + r * 0.1},{y}", edge, k=0.6) for x, y, r in CURLS]
    return g(union(ds, fill, edge), *spirals,
             *[circle(x - r * 0.35, y - r * 0.4, r * 0.2, lighter(fill, 0.45), stroke=None) for x, y, r in CURLS])


def cap(fill=BROWN):
    edge = hair_color(fill)
    return g(path(CAP, fill, stroke=edge),
             line("M18,-182 Q4,-148 -6,-122", edge, k=0.6),
             shade("M-52,-150 Q-20,-176 22,-170 Q-14,-162 -46,-138Z", lighter(fill, 0.3), opacity=0.9))


def mirrored(fn, fill):
    return g(fn(fill), transform="scale(-1,1)")


def streak(x0, y0, x1, y1, bend, width, color):
    """A soft highlight lock from (x0,y0) to (x1,y1), bowed sideways by bend."""
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    return shade(f"M{x0},{y0} Q{mx - width},{my} {x1},{y1} Q{mx + width},{my} {x0},{y0}Z", color, opacity=0.75)


STREAKS = [(-30, -180, -58, -116, -10, 7), (30, -180, 56, -118, 10, 7), (-4, -184, -20, -114, -4, 6)]


def full_hair(fill, streaks=None):
    """Both curled sides under the cap: the look that colour and styling start from."""
    parts = [side_curled(fill), mirrored(side_curled, fill), cap(fill)]
    if streaks:
        parts += [streak(*s, streaks) for s in STREAKS]
    return g(*parts)


SWEPT_TOP = ("M-88,-96 C-110,-166 -64,-210 0,-212 C64,-210 110,-166 88,-96 Q82,-84 74,-96 "
             "C72,-110 66,-124 56,-134 C30,-150 -6,-146 -30,-130 C-50,-118 -64,-104 -72,-92 Q-82,-82 -88,-96Z")


def styled():
    """Coloured curls with volume on top, the fringe swept to one side in a big wave, gold streaks."""
    edge = hair_color(AUBURN)
    wave = "M-72,-96 C-66,-130 -20,-160 30,-156 C60,-154 76,-134 70,-112 C56,-140 10,-150 -30,-126 C-50,-114 -62,-100 -72,-96Z"
    return g(side_curled(AUBURN), mirrored(side_curled, AUBURN),
             path(SWEPT_TOP, AUBURN, stroke=edge),
             shade(wave, mix(AUBURN, GOLD, 0.35)),
             line("M-66,-104 C-40,-140 20,-160 62,-124", edge, k=0.5),
             *[streak(x0, y0 - 26, x1 + 6, y1 - 30, bend, w, GOLD) for x0, y0, x1, y1, bend, w in STREAKS],
             shade("M-56,-176 Q-20,-206 26,-198 Q-14,-190 -50,-166Z", lighter(AUBURN, 0.45), opacity=0.9))


# ---------------------------------------------------------------------------------------------
# The mother in the chair (neck base at the origin, rig units).

CHAIR = "#B98AE0"


def body():
    """The pink dress with its round belly, hands resting on the belly."""
    bx, by, br = 22, 150, 86
    edge = darker(P.DRESS, 0.75)
    hands = [g(ellipse(x, y, 24, 16, P.SKIN, stroke=M.SKIN_EDGE, extra=f'transform="rotate({r} {x} {y})"'),
               line(f"M{x - 12},{y - 7} q8,6 0,13 M{x - 2},{y - 9} q8,6 0,14", M.SKIN_EDGE, k=0.6))
             for x, y, r in ((-28, 100, 22), (74, 94, -16))]
    return g(
        path("M-128,-10 C-130,-70 -90,-84 0,-84 C90,-84 130,-70 128,-10 L136,170 L-136,170Z", CHAIR),
        shade("M-114,-16 C-114,-60 -84,-72 -40,-74 C-80,-60 -96,-40 -98,0 L-104,160 L-120,160Z",
              lighter(CHAIR, 0.35), opacity=0.8),
        *[circle(x, y, 5, darker(CHAIR, 0.85), stroke=None) for x, y in
          ((-104, -30), (104, -30), (-110, 40), (110, 40), (-112, 110), (112, 110))],
        union(["M-64,40 C-66,18 -56,6 -36,4 L36,4 C56,6 66,18 64,40 L52,180 L-52,180Z", ell_d(bx, by, br, br)],
              P.DRESS, edge),
        ellipse(bx - 34, by - 44, 36, 17, lighter(P.DRESS, 0.55), stroke=None,
                extra=f'transform="rotate(-26 {bx - 34} {by - 44})"'),
        *[circle(x, y, 5, lighter(P.DRESS, 0.6), stroke=None) for x, y in ((-40, 150), (96, 140), (40, 176),
                                                                            (10, 110), (-10, 30))],
        path("M-52,54 Q0,64 52,54 L52,70 Q0,80 -52,70Z", P.DRESS_BLUE, stroke=darker(P.DRESS_BLUE, 0.7)),
        limb("M-72,46 Q-96,92 -46,100", 28, P.SKIN, M.SKIN_EDGE),
        limb("M72,46 Q110,90 92,96", 28, P.SKIN, M.SKIN_EDGE),
        circle(-68, 34, 26, P.DRESS, stroke=edge), circle(68, 34, 26, P.DRESS, stroke=edge),
        *hands,
    )


def build(out):
    s = L.S
    d = Doc(2400, 2200, "Tovaleen salon: the mother and her hair")
    col = lambda i, row: (260 + 470 * i, 480 + 520 * row)
    d.add("salon_mother_body", scaled(s, body), at=col(0, 0))
    d.add("salon_head", scaled(s, M.head), at=col(1, 0))
    for i, (name, fn) in enumerate(M.FACES):
        d.add(f"salon_face_{name}", scaled(s, fn), at=(col(2, 0)[0] + 300 * i, col(2, 0)[1]))

    states = [("messy", side_messy), ("dry", side_dry), ("combed", side_combed), ("curled", side_curled)]
    for i, (name, fn) in enumerate(states):
        d.add(f"salon_hair_side_{name}", scaled(s, fn), at=(200 + 300 * i, 1000))
        d.add(f"salon_hair_side_{name}_right", use(f"salon_hair_side_{name}", "scale(-1,1)"),
              at=(1400 + 250 * i, 1000))
    d.add("salon_hair_cap", scaled(s, cap), at=col(0, 2))
    d.add("salon_hair_coloured", scaled(s, full_hair, AUBURN, GOLD), at=col(1, 2))
    d.add("salon_hair_styled", scaled(s, styled), at=col(2, 2))
    d.add("salon_hair_curled_brown", scaled(s, full_hair, BROWN), at=col(3, 2))
    d.write(out)
    return d.ids
