"""What the salon's tools do to the hair: foam, water, pours, gloss, steam, air, colour and sparkle.

Pieces over the head are registered at the neck base (salon_layout.HEAD_AT), like the hair.
Pieces that belong to a tool at work (the hand's small animation) are registered at the tool's
working end and point the way the tool works.
"""

import math

import palette as P
import salon_figure as F
import salon_layout as L
import salon_tools as T
from svgkit import Doc, circle, darker, ellipse, g, line, path, scaled, shade, star, use
from svgkit import blob as blob_d

FOAM = "#F6F8FF"
WATER = "#6EC6F0"
SHAMPOO = "#8FD3F5"
CONDITIONER = "#F8A5C2"
DYE = "#C0583E"

# Where the pours land (the crown) and where the bottle's mouth is, in stage points from the neck base.
CROWN = (14 * L.S, -176 * L.S)
MOUTH = (110, -392)


def bubbles(spots):
    edge = darker(FOAM, 0.72)
    return g(*[g(circle(x, y, r, FOAM, stroke=edge, k=0.8),
                 circle(x - r * 0.35, y - r * 0.35, r * 0.25, P.WHITE, stroke=None)) for x, y, r in spots])


def foam(rx, ry, spots, cy=-172):
    """A foam cap on the crown (rig units): bubbly inside, loose bubbles around it."""
    edge = darker(FOAM, 0.72)
    inner = [circle(rx * fx, cy + ry * fy, max(3.0, rx * fr), "none", stroke=edge, k=0.5, opacity=0.7)
             for fx, fy, fr in ((-0.5, 0.1, 0.12), (0.1, -0.2, 0.1), (0.5, 0.25, 0.13), (-0.1, 0.45, 0.08),
                                (0.75, -0.15, 0.07), (-0.78, -0.1, 0.07))]
    return g(path(blob_d(0, cy, rx, ry, 14, 0.18), FOAM, stroke=edge),
             shade(blob_d(-rx * 0.2, cy - ry * 0.25, rx * 0.5, ry * 0.35, 8, 0.15), P.WHITE, opacity=0.9),
             *inner, bubbles(spots))


FOAM_SIZES = [
    ("small", 34, 16, [(-30, -180, 7), (26, -184, 6), (40, -170, 4)]),
    ("medium", 70, 30, [(-74, -172, 9), (70, -180, 10), (-40, -214, 7), (30, -212, 6), (84, -150, 5)]),
    ("large", 104, 46, [(-108, -150, 12), (104, -160, 13), (-70, -226, 9), (60, -232, 10), (-116, -110, 8),
                        (118, -118, 7), (0, -236, 6)]),
]


def drips():
    return g(*[path(f"M{x},{y} q-7,14 0,20 q7,-6 0,-20Z", FOAM, stroke=darker(FOAM, 0.72), k=0.7)
               for x, y in ((-96, -110), (-80, -80), (90, -100), (100, -70), (-40, -120), (50, -118))])


def wet_hair():
    tint = "#1F4E7A"
    sides = [F.SIDE_MESSY]
    return g(path(F.CAP, tint, stroke=None, opacity=0.22),
             *[path(d, tint, stroke=None, opacity=0.22) for d in sides],
             *[path(d, tint, stroke=None, opacity=0.22, extra='transform="scale(-1,1)"') for d in sides],
             line("M-50,-170 Q-10,-186 30,-176 M-92,-90 Q-98,-50 -90,-20 M92,-90 Q98,-50 90,-20", P.WHITE, k=0.8,
                  opacity=0.7))


def drop(x, y, r, fill=WATER):
    d = f"M{x},{y - r * 2} C{x + r * 0.6},{y - r} {x + r},{y - r * 0.3} {x + r},{y + r * 0.2} " \
        f"A{r},{r} 0 0 1 {x - r},{y + r * 0.2} C{x - r},{y - r * 0.3} {x - r * 0.6},{y - r} {x},{y - r * 2}Z"
    return g(path(d, fill, stroke=darker(fill, 0.7), k=0.7),
             circle(x - r * 0.35, y - r * 0.1, r * 0.25, P.WHITE, stroke=None))


DROPS = [(-110, -60, 7), (112, -40, 6), (-60, -200, 6), (70, -196, 5), (-120, 10, 8), (120, 16, 7),
         (-30, -150, 5), (40, -160, 5), (-96, -130, 5), (100, -126, 6), (0, -60, 4), (-70, 30, 6)]


def blob(fill, scale, cx=14, cy=-176):
    """A glossy dollop on the crown (rig units); scale 1 is the full pour."""
    rx, ry = 34 * scale, 18 * scale
    return g(path(f"M{cx - rx},{cy + ry * 0.4} C{cx - rx},{cy - ry * 1.4} {cx - rx * 0.2},{cy - ry * 2.2} "
                  f"{cx + rx * 0.2},{cy - ry * 1.6} C{cx + rx * 0.9},{cy - ry * 1.6} {cx + rx},{cy - ry * 0.4} "
                  f"{cx + rx},{cy + ry * 0.4} Q{cx},{cy + ry * 1.2} {cx - rx},{cy + ry * 0.4}Z",
                  fill, stroke=darker(fill, 0.7)),
             ellipse(cx - rx * 0.35, cy - ry * 0.6, rx * 0.22, ry * 0.3, P.WHITE, stroke=None, opacity=0.85))


def stream(fill):
    mx, my = MOUTH
    cx, cy = CROWN
    d = f"M{mx},{my} Q{mx - 30},{my + 10} {cx + 8},{cy - 16}"
    return g(line(d, darker(fill, 0.7), k=4.6), line(d, fill, k=2.8),
             line(f"M{mx - 6},{my + 2} Q{mx - 30},{my + 12} {cx + 20},{cy - 22}", P.WHITE, k=0.8, opacity=0.7),
             drop(cx - 14, cy - 6, 5, fill), drop(cx + 30, cy - 2, 4, fill))


def pour_bottle(tool_index):
    """The tool's bottle turned over above the head, its mouth at MOUTH."""
    top = {1: 96, 6: 96, 8: 92}[tool_index]
    mx, my = MOUTH
    return g(T.TOOLS[tool_index - 1][0](), transform=f"translate({mx},{my}) rotate(-135) translate(0,{top})")


def pour_target():
    cx, cy = CROWN
    return g(circle(cx, cy, 66, P.ACCENT, stroke=None, opacity=0.3),
             circle(cx, cy, 54, "none", stroke=darker(P.ACCENT, 0.8), k=1.6, extra='stroke-dasharray="14 12"'),
             circle(cx, cy, 54, "none", stroke=P.ACCENT, k=0.8, extra='stroke-dasharray="14 12"'),
             *[star(cx + 62 * math.cos(a), cy + 62 * math.sin(a), 10, P.WHITE, stroke=P.ACCENT)
               for a in (-2.4, -0.5, 1.2)])


def gloss():
    """The conditioner's shine over the cap and both combed sides (rig units)."""
    arcs = ("M-56,-160 Q-10,-184 40,-170 M-30,-146 Q10,-160 50,-150 "
            "M-84,-96 Q-90,-50 -84,-4 M84,-96 Q90,-50 84,-4 M-72,-80 Q-76,-50 -70,-20 M72,-80 Q76,-50 70,-20")
    return g(line(arcs, P.WHITE, k=1.6, opacity=0.75),
             *[star(x, y, 7, P.WHITE, stroke=darker(P.ACCENT, 0.8), k=0.5, n=4, ri=2.2) for x, y in
               ((-60, -170), (50, -176), (-92, -60), (92, -40), (0, -150))])


def comb_shine():
    """A bright sweep down the left side where the comb has just passed (rig units)."""
    return g(line("M-70,-126 Q-94,-60 -84,8", P.WHITE, k=3.2, opacity=0.55),
             line("M-70,-126 Q-94,-60 -84,8", "#FFF3B0", k=1.4, opacity=0.9),
             *[star(x, y, r, P.ACCENT, n=4, ri=r * 0.32) for x, y, r in ((-80, -120, 9), (-96, -60, 11),
                                                                         (-86, 4, 8))])


def steam_puffs(offset):
    puffs = [(-18 + offset, -30, 16), (10 - offset, -62, 20), (-8 + offset, -100, 24)]
    fill = "#FFFFFF"
    return g(*[g(path(blob_d(x, y, r, r * 0.8, 6, 0.22), fill, stroke=darker("#E6ECF4", 0.8), k=0.8,
                      opacity=0.92)) for x, y, r in puffs])


def shower_water(phase):
    """Water from the shower face falling downwards; two phases to alternate."""
    lines = []
    for i in range(-3, 4):
        x0 = i * 9
        x1 = i * 26
        dash = f'stroke-dasharray="{18 + 4 * phase} 10" stroke-dashoffset="{phase * 14}"'
        lines.append(line(f"M{x0},6 Q{x0 + (x1 - x0) * 0.4},60 {x1},130", WATER, k=1.3, extra=dash))
    return g(*lines, *[drop(i * 30 + phase * 12 - 40, 140 + (i % 2) * 12, 5) for i in range(4)])


def dryer_air():
    waves = [line(f"M0,{y} q-20,-12 -40,0 q-20,12 -40,0 q-20,-12 -40,0", c, k=1.2, opacity=0.85)
             for y, c in ((-20, "#FFB199"), (0, "#FFD0A8"), (20, "#FFB199"))]
    return g(*waves)


def colour_dabs():
    """Dye dripping off the brush tip: drops big enough to see while the brush moves."""
    spots = ((-22, -8, 10), (14, -34, 8), (-44, -46, 7), (28, 6, 7), (-6, 24, 6), (-56, 4, 6))
    return g(*[drop(x, y, r, DYE) for x, y, r in spots])


def swish():
    return g(line("M0,0 C-40,-40 -90,-20 -100,20", P.WHITE, k=2.4, opacity=0.85),
             line("M10,20 C-30,-10 -70,10 -78,40", P.WHITE, k=1.4, opacity=0.7),
             star(-100, 22, 12, P.ACCENT), star(-60, -34, 8, P.DRESS))


def sparkle_mist():
    stars = [(-40, 30, 9, P.ACCENT), (-70, 60, 7, P.CREAM), (-30, 70, 6, P.DRESS), (-100, 40, 8, P.ACCENT),
             (-90, 90, 6, P.CREAM), (-60, 110, 9, "#B98AE0"), (-120, 80, 5, P.ACCENT)]
    return g(path("M0,0 L-130,40 Q-140,90 -100,130 Z", P.WHITE, stroke=None, opacity=0.35),
             *[star(x, y, r, c, n=4, ri=r * 0.35) for x, y, r, c in stars])


def hair_sparkles():
    spots = [(-90, -330), (30, -370), (100, -330), (-170, -200), (175, -150), (-40, -350), (-190, -60),
             (160, -20), (190, -90), (-150, 10), (-150, -280), (60, -318)]
    return g(*[star(x, y, 9 if i % 2 else 13, P.WHITE if i % 3 else P.ACCENT, n=4, ri=3.5,
                    stroke=darker(P.ACCENT, 0.8)) for i, (x, y) in enumerate(spots)])


# Where the flower clip sits on the finished hair, from the neck base in stage points.
ORNAMENT_AT = (128, -300)


def build(out):
    s = L.S
    d = Doc(2400, 2000, "Tovaleen salon: effects")
    col = lambda i, row: (230 + 420 * i, 500 + 480 * row)
    for i, (name, rx, ry, spots) in enumerate(FOAM_SIZES):
        d.add(f"salon_foam_{name}", scaled(s, foam, rx, ry, spots), at=col(i, 0))
    d.add("salon_foam_drips", scaled(s, drips), at=col(3, 0))
    d.add("salon_wet_hair", scaled(s, wet_hair), at=col(4, 0))
    d.add("salon_water_drops_many", scaled(s, lambda: g(*[drop(x, y, r) for x, y, r in DROPS])), at=col(5, 0))
    d.add("salon_water_drops_few", scaled(s, lambda: g(*[drop(x, y, r) for x, y, r in DROPS[::3]])),
          at=col(0, 1))
    for i, (name, fill) in enumerate((("shampoo", SHAMPOO), ("conditioner", CONDITIONER), ("colour", DYE))):
        d.add(f"salon_pour_stream_{name}", stream(fill), at=col(1 + i, 1))
    for i, (name, k) in enumerate((("full", 1.0), ("half", 0.66), ("small", 0.36))):
        d.add(f"salon_blob_shampoo_{name}", scaled(s, blob, SHAMPOO, k), at=(col(4, 1)[0] + 150 * i, col(4, 1)[1]))
    d.add("salon_blob_conditioner", scaled(s, blob, CONDITIONER, 1.0), at=col(0, 2))
    d.add("salon_blob_colour", scaled(s, blob, DYE, 1.0), at=col(1, 2))
    for i, tool in enumerate((1, 6, 8)):
        name = ("shampoo", "conditioner", "colour")[i]
        d.add(f"salon_pour_bottle_{name}", pour_bottle(tool), at=(col(2 + i, 2)[0], col(2 + i, 2)[1] + 120))
    d.add("salon_pour_target", pour_target(), at=col(5, 2))
    d.add("salon_hair_gloss", scaled(s, gloss), at=col(0, 3))
    d.add("salon_comb_shine", scaled(s, comb_shine), at=col(1, 3))
    d.add("salon_comb_shine_right", use("salon_comb_shine", "scale(-1,1)"), at=col(2, 3))
    d.add("salon_hair_sparkles", hair_sparkles(), at=col(3, 3))
    d.add("salon_hair_ornament", g(T.flower_clip(), transform=f"translate({ORNAMENT_AT[0]},{ORNAMENT_AT[1]})"),
          at=col(4, 3))
    work = [("salon_shower_water_a", shower_water(0)), ("salon_shower_water_b", shower_water(1)),
            ("salon_dryer_air", dryer_air()), ("salon_steam_a", steam_puffs(0)), ("salon_steam_b", steam_puffs(8)),
            ("salon_colour_dabs", colour_dabs()), ("salon_swish", swish()), ("salon_sparkle_mist", sparkle_mist())]
    for i, (pid, body) in enumerate(work):
        d.add(pid, body, at=(160 + 280 * i, 1880))
    d.write(out)
    return d.ids
