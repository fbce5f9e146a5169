"""The ad-loading message and the simulated ad screens' pieces (assets/art/kit/ads.svg).

The message dims the whole stage (registration point at the stage's top-left corner) under a card
centred on its own registration point; the bar's track and fill have theirs at their left end, so
a horizontal scale of the fill grows it from the left.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette as P  # noqa: E402
from svgkit import Doc, circle, darker, g, lighter, pill, rect, shade  # noqa: E402

CARD_W, CARD_H = 600, 300
BAR_W, BAR_H = 460, 40
DIM = "#2B1B14"


def card():
    x, y = -CARD_W / 2, -CARD_H / 2
    return g(rect(x + 8, y + 14, CARD_W, CARD_H, 56, DIM, stroke=None, opacity=0.25),
             rect(x, y, CARD_W, CARD_H, 56, P.WALL, stroke=darker(P.PRIMARY_SHADE, 0.85)),
             rect(x + 18, y + 18, CARD_W - 36, 14, 7, lighter(P.WALL, 0.6), stroke=None, opacity=0.9))


def hourglass():
    """A friendly sand glass on the card's left: the wait, without words."""
    sand = P.ACCENT
    return g(rect(-34, -52, 68, 14, 7, P.SECONDARY, stroke=P.SECONDARY_SHADE),
             rect(-34, 38, 68, 14, 7, P.SECONDARY, stroke=P.SECONDARY_SHADE),
             shade("M-26,-38 L26,-38 Q24,-6 4,0 Q24,6 26,38 L-26,38 Q-24,6 -4,0 Q-24,-6 -26,-38Z",
                   lighter(P.SKY, 0.3), opacity=0.95),
             shade("M-16,-24 L16,-24 Q12,-8 0,-2 Q-12,-8 -16,-24Z", sand),
             shade("M-20,34 Q0,16 20,34Z", sand),
             circle(0, 8, 2.5, sand, stroke=None))


def track():
    return g(pill(BAR_W / 2, BAR_H / 2 + 4, BAR_W, BAR_H, darker(P.WALL, 0.8), stroke=None),
             pill(BAR_W / 2, BAR_H / 2, BAR_W, BAR_H, P.WHITE, stroke=P.OUTLINE))


def fill():
    w, h = BAR_W - 12, BAR_H - 12
    return g(rect(0, 0, w, h, h / 2, P.PRIMARY, stroke=None),
             rect(10, 5, w - 20, 7, 3.5, lighter(P.PRIMARY, 0.5), stroke=None, opacity=0.8))


def build(out):
    d = Doc(1400, 1300, "Tovaleen ad-loading message")
    d.add("kit_ads_dim", rect(0, 0, 1280, 768, 0, DIM, stroke=None, opacity=0.55), at=(60, 40))
    d.add("kit_ads_card", card(), at=(700, 1000))
    d.add("kit_ads_hourglass", hourglass(), at=(1200, 1000))
    d.add("kit_ads_track", track(), at=(100, 1200))
    d.add("kit_ads_fill", fill(), at=(700, 1200))
    d.write(out)
    return d.ids
