"""Writes assets/library/promo.json, the more-games panel's clips (their art: draw_promo.py).

The panel (promo/View) finds its parts by instance name. McMoreGamesAppSkin, drawn for a
1280 x 960 screen from its top-left corner: the background, the header mcHead (text field txt,
close button btnClose) and the arrow buttons btnUp and btnDown; the code inserts the rows'
container above the background. McMoreGamesAppBtn, one 128-pixel row from its top-left corner:
txtTitle, the badge featured (txt), the icon holder ico whose first child skeleton gives the
icon's place and size, the 20-frame loadingCircle, and the install label btnInstall (txt).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
import palette as P  # noqa: E402
from draw_promo import CARD_X, CARD_W, HEAD_H, ICON, PANEL_W, ROW_H  # noqa: E402

ART = "kit/promo.svg#kit_promo_"
STYLES = {
    "label": {"font": "_sans", "bold": True, "color": P.WHITE, "align": "center"},
    "title": {"font": "_sans", "bold": True, "color": P.OUTLINE, "align": "left"},
}
LOADING_FRAMES = 20
ICON_X, ICON_Y = CARD_X + 56, (ROW_H - ICON) / 2
INSTALL_X = CARD_X + CARD_W - 150
ARROW_X = 1215


def art(piece, **props):
    return J.art(ART + piece, **props)


def field(name, box, size, style="label", color=None):
    text_format = {"style": style, "size": size}
    if color:
        text_format["color"] = color
    return J.field(name, box, text_format)


def clip(linkage, *elements):
    """A one-frame clip, each element on a layer of its own (named after it)."""
    def layer_name(e):
        return e.get("name") or e.get("art", e.get("symbol", "")).split("#")[-1].removeprefix("kit_promo_")
    return J.symbol(linkage, [J.layer(layer_name(e), J.key(1, e)) for e in elements], autoplay=False)


def loading_circle():
    keys = [J.key(i + 1, art("loading", rotation=i * 360 / LOADING_FRAMES)) for i in range(LOADING_FRAMES)]
    return J.symbol("McMoreGamesAppLoading", [J.layer("dots", *keys)], frames=LOADING_FRAMES, autoplay=False)


def carousel():
    return clip("McKelvaroBanner",
                art("carousel"),
                field("txtMG", (-125, 10, 250, 36), 24),
                J.sym("McKelvaroBannerIcon", "icoCont", x=-70, y=54),
                field("txt", (-125, 200, 250, 30), 15, color=P.OUTLINE),
                J.sym("McKelvaroBannerArrow", "btnLeft", x=-115, y=124),
                J.sym("McKelvaroBannerArrow", "btnRight", x=115, y=124, rotation=180))


def symbols():
    return [
        carousel(),
        J.symbol("McKelvaroBannerIcon", [], autoplay=False),
        clip("McKelvaroBannerArrow", art("carousel_arrow")),
        clip("KelvaroBannerView", J.sym("KelvaroBannerViewArea", "kelvaro_btn")),
        clip("KelvaroBannerViewArea", art("view")),
        clip("McMoreGamesAppSkin",
             art("bg"),
             J.sym("McMoreGamesAppHead", "mcHead"),
             J.sym("McMoreGamesAppArrow", "btnUp", x=ARROW_X, y=HEAD_H + 90),
             J.sym("McMoreGamesAppArrow", "btnDown", x=ARROW_X, y=960 - 80, rotation=180)),
        clip("McMoreGamesAppHead",
             art("head"),
             field("txt", (200, 16, PANEL_W - 400, 84), 60),
             J.sym("McMoreGamesAppClose", "btnClose", x=PANEL_W - 80, y=HEAD_H / 2)),
        clip("McMoreGamesAppClose", art("close")),
        clip("McMoreGamesAppArrow", art("arrow")),
        clip("McMoreGamesAppBtn",
             art("card"),
             J.sym("McMoreGamesAppIco", "ico", x=ICON_X, y=ICON_Y),
             J.sym("McMoreGamesAppLoading", "loadingCircle", x=ICON_X + ICON / 2, y=ICON_Y + ICON / 2),
             field("txtTitle", (ICON_X + ICON + 40, 24, INSTALL_X - 130 - ICON_X - ICON - 40, 80), 40, "title"),
             J.sym("McMoreGamesAppBadge", "featured", x=ICON_X + 8, y=ICON_Y + 4, rotation=-12),
             J.sym("McMoreGamesAppInstall", "btnInstall", x=INSTALL_X, y=ROW_H / 2)),
        clip("McMoreGamesAppIco", art("skeleton", name="skeleton")),
        loading_circle(),
        clip("McMoreGamesAppBadge", art("badge"), field("txt", (-46, -22, 112, 44), 26, color=P.OUTLINE)),
        clip("McMoreGamesAppInstall", art("install"), field("txt", (-110, -30, 220, 60), 34)),
    ]


def libraries(_art_folder):
    return [("library/promo.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
