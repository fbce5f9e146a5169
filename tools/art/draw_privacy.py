"""The privacy panel, the settings button and the notice bar (assets/art/kit/privacy.svg).

Registration points: the panel pieces at the panel's centre (the stage's centre when shown), the
shade at its top-left corner, the bar at the middle of its top edge, buttons and knobs at their
centre.
"""

import palette as P
from svgkit import Doc, circle, darker, g, lighter, line, pill, rect, shade, star

DARK = "#3B2F3F"
NAVY = "#1F4E63"
HONEY = "#FFD34E"
HONEY_LIP = "#E0A22E"

# The panel: a card as tall as the stage, the text window between its two bands.
CARD_W = 1160
TOP_BAND = -344
BOTTOM_BAND = 304


def round_button(r, fill, lip):
    """A round button of radius r on its lip, with a highlight; the consent popups' buttons too."""
    return g(circle(0, 6, r, lip),
             circle(0, 0, r, fill),
             shade(f"M{-r * 0.55},{-r * 0.45} Q0,{-r * 0.85} {r * 0.55},{-r * 0.45} Q0,{-r * 0.62} {-r * 0.55},{-r * 0.45}Z",
                   lighter(fill, 0.6), opacity=0.8))


def close_button():
    cross = darker(P.PRIMARY_SHADE, 0.8)
    return g(round_button(38, P.PRIMARY, P.PRIMARY_SHADE),
             line("M-14,-14 L14,14", cross, k=3.2), line("M14,-14 L-14,14", cross, k=3.2),
             line("M-14,-14 L14,14", P.CREAM, k=2), line("M14,-14 L-14,14", P.CREAM, k=2))


def gear(fill, lip, turn):
    return g(star(0, 6, 50, lip, ri=40, n=8, rot=turn, corner=5),
             star(0, 0, 50, fill, ri=40, n=8, rot=turn, corner=5),
             circle(0, 0, 16, P.CREAM, stroke=darker(lip, 0.8)))


def band(y, h, radius_top):
    x = -CARD_W / 2
    body = [rect(x, y, CARD_W, h, 30, P.SECONDARY, stroke=darker(P.SECONDARY_SHADE, 0.8))]
    edge = y + h if radius_top else y
    body.append(line(f"M{x + 30},{edge} L{-x - 30},{edge}", P.SECONDARY_SHADE, k=1.6))
    return g(*body)


def build(out):
    d = Doc(2600, 2700, "Tovaleen privacy panel, settings button and notice bar")
    cx, cy = 700, 420
    d.add("kit_privacy_shade", rect(0, 0, 1280, 768, 0, DARK, stroke=None, opacity=0.55), at=(40, 1880))
    d.add("kit_privacy_card",
          g(rect(-CARD_W / 2, -384, CARD_W, 768, 40, P.SECONDARY, stroke=darker(P.SECONDARY_SHADE, 0.8)),
            rect(-CARD_W / 2 + 20, TOP_BAND - 4, CARD_W - 40, BOTTOM_BAND - TOP_BAND + 8, 26, P.CREAM,
                 stroke=P.SECONDARY_SHADE, k=0.6)),
          at=(cx, cy))
    d.add("kit_privacy_band_top", band(-420, 420 + TOP_BAND, True), at=(cx, cy + 900))
    d.add("kit_privacy_band_bottom", band(BOTTOM_BAND, 120, False), at=(cx, cy + 900))
    d.add("kit_privacy_track", rect(536, -290, 24, 612, 12, lighter(P.SECONDARY, 0.5), stroke=P.SECONDARY_SHADE, k=0.6),
          at=(cx, cy))
    d.add("kit_privacy_knob", round_button(24, HONEY, HONEY_LIP), at=(1500, 120))
    d.add("kit_privacy_close", close_button(), at=(1600, 120))

    d.add("kit_privacy_gear", gear("#8FA7B8", "#5F7A8C", -90), at=(1500, 300))
    d.add("kit_privacy_gear_open", gear(HONEY, HONEY_LIP, -67.5), at=(1650, 300))
    menu_face = lighter(P.CREAM, 0.2)
    d.add("kit_privacy_menu_short", pill(0, 0, 132, 132, menu_face, stroke=P.SECONDARY_SHADE, opacity=0.92),
          at=(1500, 480))
    d.add("kit_privacy_menu_long", pill(0, 0, 242, 132, menu_face, stroke=P.SECONDARY_SHADE, opacity=0.92),
          at=(1750, 480))
    d.add("kit_privacy_slot", circle(0, 0, 40, "none", stroke="#B8BCC4", extra='stroke-dasharray="8 8"'),
          at=(1500, 640))

    d.add("kit_privacy_link", rect(0, 0, 100, 40, 12, P.PRIMARY, stroke=None, opacity=0.14), at=(1900, 800))
    d.add("kit_privacy_bar",
          g(rect(-640, 0, 1280, 200, 0, NAVY, stroke=None),
            rect(-640, 0, 1280, 8, 0, P.SECONDARY, stroke=None)),
          at=(700, 1500))
    d.add("kit_privacy_ok", g(pill(0, 6, 150, 64, P.PRIMARY_SHADE), pill(0, 0, 150, 64, P.PRIMARY),
                          pill(0, -23, 104, 9, lighter(P.PRIMARY, 0.5), stroke=None, opacity=0.7)),
          at=(1500, 800))
    d.write(out)
    return d.ids
