"""The more-games panel's pieces (assets/art/kit/promo.svg) and the studio's game icons
(assets/art/promo/icons.svg).

The panel is drawn for a 1280 x 960 screen: a full background, the header band, the round close
and arrow buttons (centred on their registration point), the row card (its top-left corner), the
icon placeholder (96 x 96 from its top-left corner), the "new" badge and the install pill (centred)
and the loading circle (centred; the library turns it frame by frame).

Each game icon is a 192 x 192 rounded square centred on its registration point, one bright
background and one big simple picture of the game, so that it reads at 96 pixels.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette as P  # noqa: E402
from svgkit import (Doc, circle, darker, ellipse, g, lighter, line, path, pill, poly,  # noqa: E402
                    rect, rounded_poly, shade, star)

PANEL_W, PANEL_H = 1280, 960
HEAD_H = 116
ROW_H = 128
CARD_X, CARD_W, CARD_H = 40, 1100, 116
ICON = 96
ICON_SIDE = 192
LOADING_DOTS = 8


# The panel ----------------------------------------------------------------------------------------

def panel_background():
    dots = "".join(circle(80 + 160 * i + (80 if j % 2 else 0), 180 + 150 * j, 18, lighter(P.ROOM, 0.5), stroke=None)
                   for j in range(6) for i in range(8))
    return g(rect(0, 0, PANEL_W, PANEL_H, 0, P.ROOM, stroke=None), dots,
             rect(0, PANEL_H - 40, PANEL_W, 40, 0, darker(P.ROOM, 0.93), stroke=None, opacity=0.6))


def head():
    band = "M0,0 L1280,0 L1280,92 Q1280,116 1256,116 L24,116 Q0,116 0,92Z"
    return g(rect(0, 8, PANEL_W, HEAD_H, 24, darker(P.PRIMARY, 0.8), stroke=None, opacity=0.35),
             path(band, P.PRIMARY),
             rect(30, 14, PANEL_W - 60, 14, 7, lighter(P.PRIMARY, 0.5), stroke=None, opacity=0.8))


def close_button():
    cross = "M-16,-16 L16,16 M16,-16 L-16,16"
    return g(circle(0, 4, 42, darker(P.PRIMARY, 0.7), stroke=None, opacity=0.4),
             circle(0, 0, 42, P.WHITE),
             line(cross, P.PRIMARY_SHADE, k=2.6))


def arrow_button():
    """Pointing up; the down button is the same piece turned round."""
    return g(circle(0, 5, 44, darker(P.SECONDARY, 0.7), stroke=None, opacity=0.4),
             circle(0, 0, 44, P.SECONDARY),
             shade("M-28,-20 A40,40 0 0 1 20,-30", lighter(P.SECONDARY, 0.6), opacity=0.0),
             path(rounded_poly([(0, -24), (24, 10), (-24, 10)], 6), P.WHITE),
             rect(-9, 6, 18, 18, 4, P.WHITE))


def row_card():
    return g(rect(CARD_X + 4, 10, CARD_W, CARD_H - 4, 36, darker(P.ROOM, 0.75), stroke=None, opacity=0.35),
             rect(CARD_X, 4, CARD_W, CARD_H - 8, 36, P.WHITE, stroke=darker(P.ROOM, 0.6)),
             rect(CARD_X + 24, 12, CARD_W - 48, 10, 5, lighter(P.ROOM, 0.4), stroke=None))


def skeleton():
    face = lighter(P.ROOM, 0.2)
    return g(rect(0, 0, ICON, ICON, 22, face, stroke=darker(P.ROOM, 0.75)),
             circle(ICON / 2, ICON / 2 - 8, 16, darker(P.ROOM, 0.88), stroke=None),
             rect(ICON / 2 - 22, ICON / 2 + 14, 44, 12, 6, darker(P.ROOM, 0.88), stroke=None))


def badge():
    return g(pill(0, 3, 150, 52, darker(P.ACCENT, 0.7), stroke=None, opacity=0.35),
             pill(0, 0, 150, 52, P.ACCENT),
             star(-56, 0, 14, P.WHITE, stroke=None))


def install_pill():
    return g(pill(0, 6, 240, 76, darker(P.SECONDARY, 0.7), stroke=None, opacity=0.4),
             pill(0, 0, 240, 76, P.SECONDARY),
             rect(-96, -30, 192, 12, 6, lighter(P.SECONDARY, 0.5), stroke=None, opacity=0.8))


def loading_circle():
    dots = []
    for i in range(LOADING_DOTS):
        a = 2 * math.pi * i / LOADING_DOTS - math.pi / 2
        r = 4 + 6 * (i + 1) / LOADING_DOTS
        dots.append(circle(26 * math.cos(a), 26 * math.sin(a), r, P.PRIMARY if i == LOADING_DOTS - 1 else
                           lighter(P.PRIMARY, 0.5 * (1 - i / LOADING_DOTS)), stroke=None))
    return g(*dots)


# The banners ---------------------------------------------------------------------------------------

CAROUSEL_W, CAROUSEL_H = 290, 240


def carousel_frame():
    """Centred on x, from y 0: a card with a ribbon for the caption and a window for the icon."""
    w, h = CAROUSEL_W, CAROUSEL_H
    return g(rect(-w / 2 + 4, 8, w - 4, h - 8, 34, darker(P.SECONDARY, 0.7), stroke=None, opacity=0.35),
             rect(-w / 2 + 2, 2, w - 6, h - 8, 34, P.WALL, stroke=P.SECONDARY_SHADE),
             rect(-w / 2 + 14, 8, w - 30, 40, 20, P.PRIMARY, stroke=None),
             rect(-78, 50, 156, 148, 24, P.WHITE, stroke=darker(P.WALL, 0.8)),
             rect(-w / 2 + 14, 200, w - 30, 30, 15, lighter(P.SECONDARY, 0.55), stroke=None))


def carousel_arrow():
    """Pointing left; the right arrow is the same piece turned round."""
    return g(circle(0, 3, 24, darker(P.PRIMARY, 0.7), stroke=None, opacity=0.35), circle(0, 0, 24, P.PRIMARY),
             path(rounded_poly([(-12, 0), (8, -13), (8, 13)], 4), P.WHITE))


def view_button():
    """The banner placeholder's area in its 780 x 300 design (hidden once it is measured)."""
    return g(rect(0, 0, 780, 300, 30, lighter(P.SECONDARY, 0.7), stroke=None, opacity=0.6))


def build(out):
    d = Doc(1500, 2400, "Tovaleen more-games panel and banners")
    d.add("kit_promo_carousel", carousel_frame(), at=(200, 1450))
    d.add("kit_promo_carousel_arrow", carousel_arrow(), at=(420, 1560))
    d.add("kit_promo_view", view_button(), at=(500, 1450))
    d.add("kit_promo_bg", panel_background(), at=(0, 0))
    d.add("kit_promo_head", head(), at=(0, 980))
    d.add("kit_promo_close", close_button(), at=(80, 1200))
    d.add("kit_promo_arrow", arrow_button(), at=(200, 1200))
    d.add("kit_promo_card", row_card(), at=(0, 1300))
    d.add("kit_promo_skeleton", skeleton(), at=(1200, 1300))
    d.add("kit_promo_badge", badge(), at=(400, 1200))
    d.add("kit_promo_install", install_pill(), at=(650, 1200))
    d.add("kit_promo_loading", loading_circle(), at=(900, 1200))
    d.write(out)
    return d.ids


# The game icons -----------------------------------------------------------------------------------

def tile(colour):
    s = ICON_SIDE / 2
    return g(rect(-s, -s, ICON_SIDE, ICON_SIDE, 40, colour, stroke=darker(colour, 0.8)),
             rect(-s + 20, -s + 14, ICON_SIDE - 40, 14, 7, lighter(colour, 0.5), stroke=None, opacity=0.7))


def eyes(x, y, gap, r=9):
    return g(circle(x - gap, y, r, P.WHITE, k=0.6), circle(x + gap, y, r, P.WHITE, k=0.6),
             circle(x - gap + 2, y + 1, r * 0.5, P.EYE, stroke=None), circle(x + gap + 2, y + 1, r * 0.5, P.EYE, stroke=None))


def smile(x, y, w):
    return line(f"M{x - w},{y} Q{x},{y + w * 0.8} {x + w},{y}", P.EYE, k=0.9)


def frog():
    green = "#6CCB5F"
    return g(ellipse(0, 58, 70, 18, "#6FC3F0"), ellipse(0, 18, 58, 42, green),
             circle(-30, -22, 20, green), circle(30, -22, 20, green), eyes(0, -22, 30, 11), smile(0, 22, 24))


def bakery():
    return g(path("M-50,40 L-40,-4 L40,-4 L50,40Z", "#F2A65A"), path("M-48,-4 Q-44,-44 0,-46 Q44,-44 48,-4Z", P.DRESS),
             circle(0, -52, 10, "#E4404F"), path("M20,-78 A26,26 0 1 0 44,-40 A20,20 0 1 1 20,-78Z", P.ACCENT))


def tugboat():
    return g(path("M-70,20 L70,20 L52,58 L-52,58Z", "#E4524F"), rect(-34, -22, 56, 42, 8, P.WHITE),
             rect(-22, -12, 14, 14, 4, "#8FD3F4"), rect(2, -12, 14, 14, 4, "#8FD3F4"),
             rect(28, -50, 18, 50, 4, P.ACCENT), ellipse(0, 66, 80, 8, "#3C8FD0", stroke=None, opacity=0.7))


def pebbles():
    return g(ellipse(0, 50, 62, 22, "#A7A9B4"), ellipse(-4, 16, 46, 18, "#C5C7D0"), ellipse(4, -12, 32, 14, "#D9DBE3"),
             line("M30,-20 Q40,-50 52,-62", "#3E9A4F", k=1.2), circle(54, -66, 14, P.DRESS), circle(54, -66, 5, P.ACCENT))


def cloud():
    return g(path("M-64,24 Q-80,-16 -40,-20 Q-30,-60 10,-48 Q50,-64 58,-20 Q86,-10 68,24Z", P.WHITE),
             circle(30, 44, 26, P.DRESS), line("M14,34 Q30,44 46,32 M12,48 Q30,58 48,46", P.DRESS_SHADE, k=0.8),
             line("M-20,70 L4,24 M-4,72 L18,28", "#B07A4A", k=1.4))


def snail():
    return g(path("M-76,50 Q-60,20 -20,30 L60,30 Q78,30 76,50Z", "#F7C86A"),
             circle(6, -4, 44, "#E07A5F"), line("M6,-4 m-28,0 a28,28 0 1 1 28,28 a18,18 0 1 1 -14,-24", "#B5533C", k=1.2),
             rect(-76, -58, 52, 36, 6, P.WHITE), line("M-76,-58 L-50,-36 L-24,-58", P.OUTLINE, k=0.8),
             line("M-64,36 L-72,14 M-56,34 L-58,12", "#C9953E", k=0.8))


def fox():
    orange = "#F28C38"
    return g(path("M-60,-60 L-20,-34 L20,-34 L60,-60 L54,0 Q40,56 0,62 Q-40,56 -54,0Z", orange),
             path("M-30,30 Q0,16 30,30 Q20,58 0,60 Q-20,58 -30,30Z", P.WHITE), eyes(0, -2, 24, 9),
             circle(0, 34, 7, P.EYE, stroke=None))


def bath():
    return g(circle(-40, -40, 22, lighter("#8FD3F4", 0.5)), circle(-6, -52, 16, lighter("#8FD3F4", 0.5)),
             circle(30, -38, 26, lighter("#8FD3F4", 0.5)),
             path("M-72,-8 L72,-8 L60,46 Q56,60 40,60 L-40,60 Q-56,60 -60,46Z", P.WHITE),
             circle(30, -14, 16, P.ACCENT), path("M40,-16 L54,-12 L40,-6Z", "#F28C38"))


def carrot():
    return g(path("M-18,-36 Q0,-46 18,-36 L4,70 Q0,76 -4,70Z", "#F28C38", extra='transform="rotate(-25)"'),
             path("M-6,-60 Q-30,-90 -36,-62 Q-20,-62 -10,-48Z M4,-62 Q10,-96 28,-70 Q14,-62 10,-48Z", "#4CB050",
                  extra='transform="rotate(-25)"'), transform="translate(0,10) scale(0.86)")


def owl():
    brown = "#9B6B43"
    return g(path("M-56,-50 L-30,-30 L30,-30 L56,-50 L54,30 Q40,70 0,70 Q-40,70 -54,30Z", brown),
             circle(-24, -8, 22, P.WHITE), circle(24, -8, 22, P.WHITE), circle(-24, -8, 9, P.EYE, stroke=None),
             circle(24, -8, 9, P.EYE, stroke=None), path("M-8,14 L8,14 L0,28Z", P.ACCENT),
             rect(-30, 40, 60, 20, 4, "#E4524F"))


def kite():
    return g(path(rounded_poly([(0, -76), (46, -16), (0, 40), (-46, -16)], 8), "#E4524F"),
             line("M0,-76 L0,40 M-46,-16 L46,-16", "#B5363A", k=0.7),
             line("M0,40 Q-20,60 10,70 Q30,80 6,92", "#7E57C2", k=1.2),
             path("M-14,58 L-2,52 L-4,66Z", P.ACCENT), path("M14,74 L26,70 L22,82Z", "#4CB050"))


def robot():
    grey = "#B8C4D6"
    return g(line("M0,-56 L0,-76", P.OUTLINE, k=1.2), circle(0, -80, 9, "#E4524F"),
             rect(-56, -56, 112, 96, 24, grey), rect(-40, -38, 80, 44, 14, "#3D4A66"),
             circle(-18, -16, 9, "#7FF0C8", stroke=None), circle(18, -16, 9, "#7FF0C8", stroke=None),
             circle(-24, 24, 7, P.ACCENT), circle(0, 24, 7, "#E4524F"), circle(24, 24, 7, "#4CB050"),
             rect(-34, 44, 68, 22, 8, grey))


def teacup():
    return g(line("M-20,-40 Q-30,-60 -14,-76 M12,-40 Q2,-60 18,-76", lighter(P.OUTLINE, 0.6), k=1.0),
             path("M-60,-30 L60,-30 Q56,40 0,48 Q-56,40 -60,-30Z", P.DRESS_BLUE),
             path("M58,-16 Q86,-14 80,10 Q74,28 50,22", "none", extra='stroke-width="10" stroke="#7BBDE0"'),
             ellipse(0, 58, 80, 12, P.WHITE), path("M-40,6 Q-60,-14 -74,4 Q-62,0 -58,14Z", "#4CB050"),
             circle(-34, -8, 5, P.EYE, stroke=None))


def crab():
    red = "#E4524F"
    return g(ellipse(0, 20, 62, 40, red), circle(-64, -36, 20, red), circle(64, -36, 20, red),
             line("M-46,0 L-60,-20 M46,0 L60,-20 M-50,46 L-72,62 M50,46 L72,62", red, k=1.6),
             eyes(0, 0, 20, 10), smile(0, 30, 16), ellipse(0, 74, 80, 8, "#F5D38B", stroke=None))


def hedgehog():
    spikes = rounded_poly([(-66, 30), (-60, -10), (-44, -48), (-20, -30), (-2, -62), (18, -34), (42, -54),
                           (50, -14), (70, 6), (56, 30)], 6)
    return g(path(spikes, "#8D5A3C"), ellipse(22, 24, 46, 34, "#F6C9A8"), circle(56, 28, 7, P.EYE, stroke=None),
             circle(30, 10, 6, P.EYE, stroke=None), line("M-60,-50 Q-40,-80 -10,-70", P.DRESS, k=1.6))


def jelly_jar():
    return g(rect(-48, -40, 96, 100, 22, "#F48FB1", opacity=0.9), rect(-54, -58, 108, 26, 10, P.ACCENT),
             path("M38,-70 L38,-88 L64,-80 L64,-62", "none", extra='stroke-width="8" stroke="#5A3B2E"'),
             circle(30, -70, 10, P.OUTLINE, stroke=None), circle(56, -62, 10, P.OUTLINE, stroke=None),
             eyes(0, 4, 18, 8), smile(0, 30, 14))


def paper_boat():
    return g(path("M-76,10 L76,10 L48,50 L-48,50Z", P.WHITE), path("M-40,10 L0,-70 L40,10Z", lighter("#8FD3F4", 0.4)),
             path("M-86,60 Q-60,48 -40,60 Q-20,72 0,60 Q20,48 40,60 Q60,72 86,60", "none",
                  extra='stroke-width="9" stroke="#3C8FD0"'))


def honeycomb():
    hexes = []
    for cx, cy in [(-30, -20), (30, -20), (0, 32), (-60, 32), (60, 32)]:
        pts = [(cx + 30 * math.cos(math.radians(60 * i)), cy + 30 * math.sin(math.radians(60 * i))) for i in range(6)]
        hexes.append(path(poly(pts), P.ACCENT))
    bee = g(ellipse(40, -66, 22, 15, P.ACCENT), rect(34, -80, 8, 28, 3, P.OUTLINE, stroke=None),
            ellipse(36, -86, 12, 8, P.WHITE, opacity=0.9), circle(58, -68, 3, P.EYE, stroke=None))
    return g(*hexes, bee)


def snowglobe():
    return g(circle(0, -12, 64, lighter("#8FD3F4", 0.55)), path("M-22,20 L-22,-6 L0,-26 L22,-6 L22,20Z", "#E4524F"),
             rect(-8, 2, 16, 18, 3, P.ACCENT), path("M-60,40 L60,40 L50,72 L-50,72Z", "#8D5A3C"),
             circle(-30, -44, 5, P.WHITE, stroke=None), circle(28, -50, 5, P.WHITE, stroke=None),
             circle(40, -14, 4, P.WHITE, stroke=None), circle(-44, -6, 4, P.WHITE, stroke=None))


def monkey():
    brown = "#A0663A"
    return g(circle(-56, -10, 20, brown), circle(56, -10, 20, brown), circle(0, -8, 54, brown),
             ellipse(0, 8, 38, 30, "#F3C99B"), eyes(0, -18, 18, 9), smile(0, 18, 14),
             circle(48, 60, 16, "#7E57C2"), circle(44, 56, 5, P.WHITE, stroke=None, opacity=0.8))


ICONS = [  # (game id, background, drawing)
    (101, "#BFE9FF", frog), (102, "#3D4A8F", bakery), (103, "#9FE3F5", tugboat), (104, "#C9F2C0", pebbles),
    (105, "#AFC8FF", cloud), (106, "#FFE3A3", snail), (107, "#2E3A6B", fox), (108, "#FFB7D0", bath),
    (109, "#FFF1A8", carrot), (110, "#7E57C2", owl), (111, "#A8E6CF", kite), (112, "#FFC36B", robot),
    (113, "#FFD6E0", teacup), (114, "#8FD3F4", crab), (115, "#D7F5B0", hedgehog), (116, "#B6E3FF", jelly_jar),
    (117, "#FFDFA8", paper_boat), (118, "#F28C38", honeycomb), (119, "#2F6FB0", snowglobe), (120, "#B7F0B1", monkey),
]


def icon_id(game):
    return f"promo_game_{game}"


def strip(w, h):
    """A version-1 banner's background (drawn from its top-left corner): a bright card with a row
    of stars around the place where the three icons go."""
    stars = "".join(star(x, y, 12, P.ACCENT, stroke=None) for x, y in
                    ([(30 + 90 * i, 10) for i in range(w // 90)] if w > h else [(10, 30 + 90 * i) for i in range(h // 90)]))
    return g(rect(0, 0, w, h, 28, P.PRIMARY, stroke=P.PRIMARY_SHADE),
             rect(12, 12, w - 24, h - 24, 20, lighter(P.PRIMARY, 0.75), stroke=None), stars)


def build_icons(out):
    cols = 5
    d = Doc(max(cols * 220, 1200), 4 * 220 + 1100, "Tovaleen studio game icons and banner strips")
    for i, (game, colour, drawing) in enumerate(ICONS):
        d.add(icon_id(game), g(tile(colour), drawing()), at=(110 + 220 * (i % cols), 110 + 220 * (i // cols)))
    d.add("promo_strip_horizontal", strip(780, 300), at=(0, 900))
    d.add("promo_strip_vertical", strip(300, 780), at=(850, 900))
    d.write(out)
    return d.ids
