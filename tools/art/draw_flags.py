"""The 27 language flags of the picker and the fallback globe.

Every flag is a 120 x 80 rounded card centred on the origin: flat colour fields clipped to the
card, one soft highlight, and a 4 px outline in a darker tone of the flag's main colour.
"""

import math

from svgkit import Doc, circle, darker, ell_d, fmt, g, line, path, poly, rect, shade, star_points

W, H, R = 120, 80, 12
X0, Y0 = -W / 2, -H / 2

RED = "#D9343F"
BLUE = "#2F4D9B"
WHITE = "#FFFFFF"
GREEN = "#23944A"
YELLOW = "#F7CC34"
BLACK = "#2E2A2A"


def hstripes(colors, weights=None):
    weights = weights or [1] * len(colors)
    total, y, out = sum(weights), Y0, []
    for c, w in zip(colors, weights):
        h = H * w / total
        out.append(rect(X0, y, W, h + 0.5, 0, c, stroke=None))
        y += h
    return "".join(out)


def vstripes(colors, weights=None):
    weights = weights or [1] * len(colors)
    total, x, out = sum(weights), X0, []
    for c, w in zip(colors, weights):
        wd = W * w / total
        out.append(rect(x, Y0, wd + 0.5, H, 0, c, stroke=None))
        x += wd
    return "".join(out)


def nordic(field, cross, inner=None, cx=-16, arm=16, inner_arm=8):
    parts = [rect(X0, Y0, W, H, 0, field, stroke=None),
             rect(cx - arm / 2, Y0, arm, H, 0, cross, stroke=None),
             rect(X0, -arm / 2, W, arm, 0, cross, stroke=None)]
    if inner:
        parts += [rect(cx - inner_arm / 2, Y0, inner_arm, H, 0, inner, stroke=None),
                  rect(X0, -inner_arm / 2, W, inner_arm, 0, inner, stroke=None)]
    return "".join(parts)


def small_star(cx, cy, r, fill, n=5):
    return path(poly(star_points(cx, cy, r, r * 0.45, n)), fill, stroke=None)


def us():
    stripes = hstripes([RED if i % 2 == 0 else WHITE for i in range(13)])
    cw, ch = 50, H * 7 / 13
    stars = []
    for row in range(9):
        cols = 6 if row % 2 == 0 else 5
        for col in range(cols):
            x = X0 + cw * (col * 2 + (1 if row % 2 == 0 else 2)) / 12
            y = Y0 + ch * (row + 1) / 10
            stars.append(small_star(x, y, 2.3, WHITE))
    return stripes + rect(X0, Y0, cw, ch, 0, BLUE, stroke=None) + "".join(stars)


def diagonal_band(sx, a, b, fill):
    """A band from corner to corner, cut at the card's edges (sx = 1: top-left to bottom-right)."""
    pts = [(X0, Y0), (X0 + a, Y0), (-X0, -Y0 - b), (-X0, -Y0), (-X0 - a, -Y0), (X0, Y0 + b)]
    return path(poly([(sx * x, y) for x, y in pts]), fill, stroke=None)


def uk():
    return (rect(X0, Y0, W, H, 0, BLUE, stroke=None)
            + diagonal_band(1, 18, 12, WHITE) + diagonal_band(-1, 18, 12, WHITE)
            + diagonal_band(1, 6, 4, RED) + diagonal_band(-1, 6, 4, RED)
            + rect(-10, Y0, 20, H, 0, WHITE, stroke=None) + rect(X0, -10, W, 20, 0, WHITE, stroke=None)
            + rect(-6, Y0, 12, H, 0, RED, stroke=None) + rect(X0, -6, W, 12, 0, RED, stroke=None))


def sun(cx, cy, r, fill):
    rays = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rays.append(f"M{fmt(cx + r * 0.8 * math.cos(a))},{fmt(cy + r * 0.8 * math.sin(a))} "
                    f"L{fmt(cx + r * 1.6 * math.cos(a))},{fmt(cy + r * 1.6 * math.sin(a))}")
    return line(" ".join(rays), fill, k=0.6) + circle(cx, cy, r, fill, stroke=darker(fill), k=0.4)


def argentina():
    return hstripes(["#74ACDF", WHITE, "#74ACDF"]) + sun(0, 0, 7, "#F6B40E")


def mexico():
    brown = "#7A4A26"
    wings = "M-2,-4 L-16,-18 L-12,-6 L-18,-8 L-6,4Z M2,-4 L14,-19 L12,-6 L18,-6 L6,4Z"
    eagle = (path(wings, brown, stroke=None) + path(ell_d(0, 0, 5, 8), brown, stroke=None)
             + path(ell_d(-3, -9, 3.5, 3), brown, stroke=None)
             + path("M-6,-9 L-10,-7 L-6,-7Z", YELLOW, stroke=None))
    cactus = path(ell_d(0, 9, 9, 3.5), GREEN, stroke=None)
    wreath = path("M-15,0 Q-14,16 0,17 Q14,16 15,0", "none", stroke=GREEN, k=0.7)
    return vstripes([GREEN, WHITE, RED]) + wreath + cactus + eagle


def brazil():
    band = path("M-17,-4 Q0,-10 17,4", "none", stroke=WHITE, k=0.9)
    return (rect(X0, Y0, W, H, 0, "#2A9A4A", stroke=None)
            + path(poly([(0, -32), (50, 0), (0, 32), (-50, 0)]), "#F7D03C", stroke=None)
            + circle(0, 0, 18, "#2D4F9E", stroke=None) + band
            + "".join(small_star(x, y, 1.6, WHITE) for x, y in ((-6, 6), (4, 9), (8, 3), (-2, 12))))


def portugal():
    split = X0 + W * 0.4
    return (rect(X0, Y0, W * 0.4 + 0.5, H, 0, "#2A8A3E", stroke=None)
            + rect(split, Y0, W * 0.6, H, 0, RED, stroke=None)
            + circle(split, 0, 15, "none", stroke="#F7D03C", k=1.2)
            + path(f"M{split - 8},-9 L{split + 8},-9 L{split + 8},3 Q{split + 8},11 {split},13 "
                   f"Q{split - 8},11 {split - 8},3Z", WHITE, stroke=RED, k=0.6))


def china():
    small = [(-22, -30, -20), (-14, -22, 10), (-14, -12, -10), (-22, -4, 20)]
    return (rect(X0, Y0, W, H, 0, "#DE2910", stroke=None) + small_star(-40, -20, 12, "#FFDE00")
            + "".join(path(poly(star_points(x, y, 4.2, 1.9, 5, rot - 90)), "#FFDE00", stroke=None)
                      for x, y, rot in small))


def japan():
    return rect(X0, Y0, W, H, 0, WHITE, stroke=None) + circle(0, 0, 24, "#D3303C", stroke=None)


def turkey():
    return (rect(X0, Y0, W, H, 0, "#E30A17", stroke=None) + circle(-14, 0, 20, WHITE, stroke=None)
            + circle(-9, 0, 16, "#E30A17", stroke=None)
            + path(poly(star_points(14, 0, 10, 4.2, 5, 180)), WHITE, stroke=None))


def korea():
    r = 18
    # Red upper half with its swirl: big arc over the top, then the S through the centre.
    red = (f"M{-r * 0.83},{-r * 0.55} A{r},{r} 0 0 1 {r * 0.83},{r * 0.55} "
           f"A{r / 2},{r / 2} 0 0 0 0,0 A{r / 2},{r / 2} 0 0 1 {-r * 0.83},{-r * 0.55}Z")

    def trigram(cx, cy, angle, pattern):
        bars = []
        for i, broken in enumerate(pattern):
            y = (i - 1) * 6
            if broken:
                bars += [rect(-9, y - 2, 8, 4, 0, BLACK, stroke=None), rect(1, y - 2, 8, 4, 0, BLACK, stroke=None)]
            else:
                bars.append(rect(-9, y - 2, 18, 4, 0, BLACK, stroke=None))
        return g(*bars, transform=f"translate({cx},{cy}) rotate({angle})")

    return (rect(X0, Y0, W, H, 0, WHITE, stroke=None) + circle(0, 0, r, "#0047A0", stroke=None)
            + path(red, "#CD2E3A", stroke=None)
            + trigram(-36, -24, -56, (0, 0, 0)) + trigram(36, 24, -56, (1, 1, 1))
            + trigram(36, -24, 56, (1, 0, 1)) + trigram(-36, 24, 56, (0, 1, 0)))


def emirates():
    return (hstripes([GREEN, WHITE, BLACK]) + rect(X0, Y0, W * 0.26, H, 0, RED, stroke=None))


def malaysia():
    stripes = hstripes([RED if i % 2 == 0 else WHITE for i in range(14)])
    cw, ch = W / 2, H * 8 / 14
    return (stripes + rect(X0, Y0, cw, ch, 0, "#1F3A8F", stroke=None)
            + circle(X0 + 22, Y0 + ch / 2, 15, "#FFCC00", stroke=None)
            + circle(X0 + 26, Y0 + ch / 2, 12.5, "#1F3A8F", stroke=None)
            + path(poly(star_points(X0 + 44, Y0 + ch / 2, 11, 4.5, 14)), "#FFCC00", stroke=None))


def india():
    spokes = " ".join(f"M0,0 L{fmt(11 * math.cos(i * math.pi / 12))},{fmt(11 * math.sin(i * math.pi / 12))}"
                      for i in range(24))
    return (hstripes(["#FF9933", WHITE, "#138808"])
            + circle(0, 0, 11, "none", stroke="#1C2E8C", k=0.6) + line(spokes, "#1C2E8C", k=0.2)
            + circle(0, 0, 2.5, "#1C2E8C", stroke=None))


def czech():
    return (hstripes([WHITE, RED]) + path(poly([(X0, Y0), (0, 0), (X0, -Y0)]), "#11457E", stroke=None))


FLAGS = [
    ("en_us", us, BLUE),
    ("en_uk", uk, BLUE),
    ("ru", lambda: hstripes([WHITE, "#1C57C8", RED]), "#1C57C8"),
    ("fr", lambda: vstripes([BLUE, WHITE, RED]), BLUE),
    ("es_ar", argentina, "#74ACDF"),
    ("es_mx", mexico, GREEN),
    ("br", brazil, "#2A9A4A"),
    ("pt", portugal, RED),
    ("nl", lambda: hstripes(["#C8303F", WHITE, "#2A4C9A"]), "#2A4C9A"),
    ("zh", china, "#DE2910"),
    ("de", lambda: hstripes([BLACK, RED, "#F4C430"]), BLACK),
    ("es", lambda: hstripes(["#C8303A", "#F6C43C", "#C8303A"], [1, 2, 1]), "#C8303A"),
    ("it", lambda: vstripes([GREEN, WHITE, RED]), GREEN),
    ("ja", japan, "#D3303C"),
    ("pl", lambda: hstripes([WHITE, "#DC143C"]), "#DC143C"),
    ("sv", lambda: nordic("#2F6DB5", "#F7CC34"), "#2F6DB5"),
    ("tr", turkey, "#E30A17"),
    ("ko", korea, "#0047A0"),
    ("ar", emirates, GREEN),
    ("ms", malaysia, "#1F3A8F"),
    ("th", lambda: hstripes(["#D9343F", WHITE, "#2D2A6E", WHITE, "#D9343F"], [1, 1, 2, 1, 1]), "#2D2A6E"),
    ("da", lambda: nordic("#C8102E", WHITE), "#C8102E"),
    ("fi", lambda: nordic(WHITE, "#1F4FA0"), "#1F4FA0"),
    ("hu", lambda: hstripes(["#CE2939", WHITE, "#477050"]), "#477050"),
    ("nb", lambda: nordic("#BA0C2F", WHITE, "#00205B", arm=20, inner_arm=10), "#00205B"),
    ("hi", india, "#138808"),
    ("cs", czech, "#11457E"),
]


def flag(label, fields, main):
    cid = f"flagclip_{label}"
    card = f'<rect x="{X0}" y="{Y0}" width="{W}" height="{H}" rx="{R}"/>'
    gloss = shade(f"M{X0 + 8},{Y0 + 8} Q{X0 + 30},{Y0 + 4} {X0 + 70},{Y0 + 6} Q{X0 + 40},{Y0 + 14} "
                  f"{X0 + 8},{Y0 + 30}Z", WHITE, opacity=0.35)
    return (f'<clipPath id="{cid}">{card}</clipPath>'
            + g(fields(), gloss, extra=f'clip-path="url(#{cid})"')
            + rect(X0, Y0, W, H, R, "none", stroke=darker(main, 0.7)))


def globe():
    sea, land = "#5BB8E8", "#7CCB6A"
    cid = "flagclip_gg"
    continents = [
        "M-30,-20 Q-22,-34 -6,-30 Q4,-26 0,-14 Q-8,-6 -4,6 Q-2,18 -14,22 Q-24,16 -22,4 Q-34,-4 -30,-20Z",
        "M10,-30 Q26,-32 32,-18 Q36,-6 26,0 Q16,4 18,14 Q20,26 8,30 Q2,22 6,10 Q0,0 8,-8 Q2,-20 10,-30Z",
    ]
    grid = ("M-38,0 H38 M0,-38 V38 M-33,-19 Q0,-12 33,-19 M-33,19 Q0,12 33,19 "
            "M-16,-34 Q-30,0 -16,34 M16,-34 Q30,0 16,34")
    return (f'<clipPath id="{cid}"><circle r="38"/></clipPath>'
            + g(circle(0, 0, 38, sea, stroke=None), *[path(d, land, stroke="#4E9A44", k=0.6) for d in continents],
                line(grid, WHITE, k=0.5, opacity=0.55),
                shade("M-26,-22 Q-14,-36 4,-36 Q-12,-28 -20,-12Z", WHITE, opacity=0.5),
                extra=f'clip-path="url(#{cid})"')
            + circle(0, 0, 38, "none", stroke=darker(sea, 0.7)))


def build(out):
    cols = 7
    d = Doc(cols * 160, 5 * 120, "Tovaleen language flags")
    for i, (label, fields, main) in enumerate(FLAGS):
        d.add(f"flag_{label}", flag(label, fields, main), at=(80 + 160 * (i % cols), 60 + 120 * (i // cols)))
    n = len(FLAGS)
    d.add("flag_gg", globe(), at=(80 + 160 * (n % cols), 60 + 120 * (n // cols)))
    d.write(out)
    return d.ids
