"""Draws the consent popups' art into assets/art/kit/consent.svg (tools/art/build.py runs it).

The pieces named after the popup script's pictures (kit_consent_bmp_*, kit_consent_vec_*) are what
a script's picture and vector elements show; the others are drawn into the popups' clips by
consent_library.py. Panels, pictures and keys have their registration point at the top-left
corner; round buttons at their centre; the cover is a full-screen piece.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import palette as P  # noqa: E402
from draw_privacy import DARK, HONEY, HONEY_LIP, round_button  # noqa: E402
from svgkit import Doc, circle, darker, g, lighter, line, path, pill, rect, rounded_poly  # noqa: E402

BLUE = "#9FD8F5"
BLUE_LIP = "#5EAFD6"


def panel(w, h, fill, lip, inner):
    """A dialog card: soft shadow, coloured rim, light inner face, a highlight along the top."""
    return g(rect(10, 18, w - 8, h - 8, 46, P.SHADOW, stroke=None, opacity=0.14),
             rect(0, 0, w, h, 44, fill, stroke=darker(lip, 0.8)),
             rect(20, 20, w - 40, h - 40, 30, inner, stroke=lip, k=0.6),
             pill(w / 2, 11, w - 160, 8, lighter(fill, 0.55), stroke=None))


def key(w, h, fill, lip):
    """A chunky key: a darker lip under a rounded face with a highlight."""
    return g(rect(0, 8, w, h - 8, 18, lip),
             rect(0, 0, w, h - 8, 18, fill),
             rect(12, 6, w - 24, (h - 8) * 0.26, 10, lighter(fill, 0.55), stroke=None, opacity=0.8))


def shield_icon():
    pts = [(0, -26), (22, -17), (20, 6), (0, 26), (-20, 6), (-22, -17)]
    return g(path(rounded_poly(pts, 6), P.CREAM, stroke=darker(P.SECONDARY_SHADE, 0.8)),
             circle(0, -4, 6, P.SECONDARY_SHADE, stroke=None),
             rect(-3, -2, 6, 14, 3, P.SECONDARY_SHADE, stroke=None))


def sliders_icon():
    edge = darker(HONEY_LIP, 0.7)
    parts = []
    for y, knob in ((-14, 8), (0, -10), (14, 4)):
        parts.append(line(f"M-22,{y} L22,{y}", edge, k=1.4))
        parts.append(circle(knob, y, 6.5, P.CREAM, stroke=edge))
    return g(*parts)


def arrow(direction, r=32):
    tip = -14 if direction == "up" else 14
    pts = [(0, tip), (14, -tip * 0.6), (-14, -tip * 0.6)]
    return g(round_button(r, P.SECONDARY, P.SECONDARY_SHADE),
             path(rounded_poly(pts, 4), P.CREAM, stroke=darker(P.SECONDARY_SHADE, 0.8)))


def flag(up):
    pole = rect(14, 6, 10, 86, 5, "#B98A5E")
    y = 10 if up else 48
    fill = P.SECONDARY if up else "#B8BCC4"
    cloth = path(f"M24,{y} L82,{y + 6} Q70,{y + 18} 82,{y + 30} L24,{y + 34}Z", fill)
    return g(pole, cloth, circle(19, 6, 7, HONEY))


PREFIX = "kit_consent_"


def build(out):
    d = Doc(2400, 2600, "Tovaleen consent popups")

    def add(name, *args, **kwargs):
        d.add(PREFIX + name, *args, **kwargs)

    add("bmp_bg_dark", rect(0, 0, 256, 256, 28, DARK, stroke=darker(DARK, 0.7)), at=(40, 40))
    add("bmp_bg_honey", panel(512, 384, HONEY, HONEY_LIP, P.CREAM), at=(340, 40))
    add("bmp_btn_honey", key(320, 104, HONEY, HONEY_LIP), at=(900, 40))
    add("bmp_flag_up", flag(True), at=(1260, 40))
    add("bmp_flag_down", flag(False), at=(1400, 40))
    add("vec_bg_honey", panel(1000, 640, HONEY, HONEY_LIP, P.CREAM), at=(40, 480))
    add("vec_bg_blue", panel(1000, 640, BLUE, BLUE_LIP, "#EEF9FF"), at=(1100, 480))
    # fill-opacity, not opacity: librsvg 2.54 draws this piece empty when the rectangle carries
    # its own opacity and the piece is rendered on its own.
    add("cover", rect(0, 0, 1280, 768, 0, "#2A1E2E", stroke=None, extra='fill-opacity="0.55"'), at=(1100, 1820))
    add("btn_privacy", g(round_button(46, P.SECONDARY, P.SECONDARY_SHADE), shield_icon()), at=(1600, 120))
    add("btn_consent", g(round_button(46, HONEY, HONEY_LIP), sliders_icon()), at=(1740, 120))
    add("key", key(96, 80, HONEY, HONEY_LIP), at=(40, 1200))
    add("key_small", key(76, 70, HONEY, HONEY_LIP), at=(180, 1200))
    add("key_back", key(110, 70, P.PRIMARY, P.PRIMARY_SHADE), at=(300, 1200))
    # A dark screen: the pickers show a valid age in light grey and a wrong one in red.
    add("display", rect(0, 0, 260, 70, 20, DARK, stroke=darker(DARK, 0.7)), at=(460, 1200))
    add("keypad_panel", panel(560, 290, BLUE, BLUE_LIP, "#EEF9FF"), at=(40, 1340))
    add("row_panel", panel(880, 290, BLUE, BLUE_LIP, "#EEF9FF"), at=(660, 1340))
    add("gate_panel", panel(760, 330, BLUE, BLUE_LIP, "#EEF9FF"), at=(40, 1700))
    add("answer", round_button(44, P.SECONDARY, P.SECONDARY_SHADE), at=(900, 1780))
    add("scroll_panel", g(panel(280, 300, BLUE, BLUE_LIP, "#EEF9FF"),
                          rect(30, 122, 220, 56, 16, HONEY, stroke=HONEY_LIP, k=0.6, opacity=0.7)),
        at=(1100, 1700))
    add("arrow_up", arrow("up"), at=(1500, 1760))
    add("arrow_down", arrow("down"), at=(1600, 1760))
    d.write(out)
    return d.ids
