"""Writes assets/library/ads.json, the ad-loading message "Loading" (its art: draw_ads.py).

The ad wrapper (ads/AdMobAsV3) lays Loading over the whole stage while an interstitial is on its
way and scales the child "bar" of "progress_bar" from 0 to 1; Loading (ads/Loading) places the
localized texts into "loading" and "wait" on its first frame. When the ad opens, the wrapper hides
the texts and the bar and leaves the dimmed stage and the card under the ad.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
import palette as P  # noqa: E402
from draw_ads import BAR_H, BAR_W, CARD_H, CARD_W  # noqa: E402

ART = "kit/ads.svg#"
STYLES = {"label": {"font": "_sans", "bold": True, "color": P.OUTLINE, "align": "center"}}
CX, CY = 640, 384
TEXT_X = CX - CARD_W / 2 + 120
TEXT_W = CARD_W - 150


def layer(name, element):
    return J.layer(name, J.key(1, element))


def field(name, box, size, color=P.OUTLINE):
    return J.field(name, box, {"style": "label", "size": size, "color": color})


def progress_bar():
    return {"linkage": "LoadingProgressBar", "autoplay": False, "layers": [
        layer("track", J.art(ART + "kit_ads_track")),
        layer("bar", J.art(ART + "kit_ads_fill", name="bar", x=6, y=6)),
    ]}


def loading():
    top = CY - CARD_H / 2
    return {"linkage": "Loading", "autoplay": False, "layers": [
        layer("dim", J.art(ART + "kit_ads_dim")),
        layer("card", J.art(ART + "kit_ads_card", x=CX, y=CY)),
        layer("hourglass", J.art(ART + "kit_ads_hourglass", x=CX - CARD_W / 2 + 72, y=CY - 30)),
        layer("loading", field("loading", (TEXT_X, top + 40, TEXT_W, 84), 52, P.PRIMARY_SHADE)),
        layer("wait", field("wait", (TEXT_X, top + 128, TEXT_W, 50), 30)),
        layer("progress_bar", J.sym("LoadingProgressBar", "progress_bar", x=CX - BAR_W / 2, y=top + CARD_H - BAR_H - 44)),
    ]}


def symbols():
    return [loading(), progress_bar()]


def libraries(_art_folder):
    return [("library/ads.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
