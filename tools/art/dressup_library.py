"""Writes assets/library/dressup.json: the dress-up scene DressUpScene (the root keeps it under
the dress-up and show pages as bgMc) and the dress-up page UIGamePage3; its art is drawn by
dressup_scene.py and dressup_clothes.py.

DressUpScene: the room, then the layer clips and the body parts back to front (g8 decoration,
g3 hair behind, body, g2 shoes, g1 dress, arm, g6 bag, g7 toy, head, g5 necklace, g3n hair in
front, g4 hat), every layer clip at the pose's place with frame n showing picture n.

UIGamePage3: frame n shows category n's options in `p`, named p_<layer>_<picture>, each a slot
with its own picture; `btnMc` holds the tabs bs_1 to bs_8 (each showing its category's second
picture), resetBtn, showBtn and moreBtn.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dressup_clothes as C  # noqa: E402
import dressup_layout as L  # noqa: E402
import library_json as J  # noqa: E402
from library_json import key, layer, sym, symbol  # noqa: E402

CLOTHES = "dressup/clothes.svg#"
SCENE = "dressup/dressup-figure.svg#"
ICON_PICTURE = 2  # the picture a category's tab shows
OPTION_SIZE = 140  # the icon's longer side inside a slot
TAB_SIZE = 74
# Small pictures are enlarged at most this much, so their outlines stay near the house's 4 points.
MOST_ENLARGED = 1.8


def clothes(pid, **props):
    return J.art(CLOTHES + pid, **props)


def scene_art(pid, **props):
    return J.art(SCENE + pid, **props)


def picture(lay, n, fit):
    """Picture n of a layer (both hair pieces for the hair) scaled and moved so that its icon box,
    fitted into a square of side fit (small pictures enlarged no more than MOST_ENLARGED), is
    centred on the origin."""
    x, y, w, h = C.icon_box(lay, n)
    k = min(fit / (max(w, h) * L.S), MOST_ENLARGED)
    cx, cy = (x + w / 2) * L.S, (y + h / 2) * L.S
    place = {"x": -cx * k, "y": -cy * k, "scale": k}
    pieces = [C.piece_id(lay, n)] + ([C.piece_id(lay, n, front=True)] if lay == 3 else [])
    return [clothes(pid, **place) for pid in pieces]


# The scene ---------------------------------------------------------------------------------------

def layer_clip(lay, front=False):
    name = f"DressUpLayer{lay}" + ("Front" if front else "")
    frames = [key(n, clothes(C.piece_id(lay, n, front))) for n in range(1, C.PICTURES + 1)]
    return symbol(name, [layer("picture", *frames)], frames=C.PICTURES, autoplay=False)


def dressup_scene():
    x, y = L.MOTHER_AT
    clip = lambda lay, front=False: layer(
        f"g{lay}" + ("n" if front else ""),
        key(1, sym(f"DressUpLayer{lay}" + ("Front" if front else ""), f"g{lay}" + ("n" if front else ""), x=x, y=y)))
    body = lambda pid: layer(pid, key(1, scene_art(f"dressup_{pid}", x=x, y=y)))
    return symbol("DressUpScene", [
        layer("room", key(1, J.art("dressup/bedroom.svg#dressup_room"))),
        clip(8), clip(3), body("body_back"), clip(2), clip(1), body("body_arm"), clip(6), clip(7),
        body("body_head"), clip(5), clip(3, front=True), clip(4),
    ], autoplay=False)


# The page ----------------------------------------------------------------------------------------

def option(lay, n):
    return symbol(f"DressUpOption{lay}_{n}", [
        layer("slot", key(1, scene_art("dressup_slot"))),
        layer("picture", key(1, *picture(lay, n, OPTION_SIZE))),
    ])


def options(lay):
    return symbol(f"DressUpOptions{lay}", [
        layer("options", key(1, *[sym(f"DressUpOption{lay}_{n}", f"p_{lay}_{n}", x=sx, y=sy)
                                  for n, (sx, sy) in enumerate(L.OPTION_SPOTS, start=1)])),
    ])


def tab(lay):
    return symbol(f"DressUpTab{lay}", [
        layer("tab", key(1, scene_art("dressup_tab"))),
        layer("picture", key(1, *picture(lay, ICON_PICTURE, TAB_SIZE))),
    ])


def buttons():
    tabs = [sym(f"DressUpTab{lay}", f"bs_{lay}", x=x, y=L.TAB_Y) for lay, x in enumerate(L.TAB_XS, start=1)]
    return symbol("DressUpButtons", [
        layer("bar", key(1, scene_art("dressup_tab_bar", x=L.TAB_XS[0], y=L.TAB_Y))),
        layer("tabs", key(1, *tabs)),
        layer("resetBtn", key(1, sym("ResetButton", "resetBtn", x=L.RESET_AT[0] + 130, y=L.RESET_AT[1], scale=0.8))),
        layer("showBtn", key(1, sym("ShowButton", "showBtn", x=L.SHOW_AT[0] + 130, y=L.SHOW_AT[1], scale=0.8))),
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=L.MORE_AT[0], y=L.MORE_AT[1], scale=0.7))),
    ], autoplay=False)


def page():
    px, py = L.PANEL_AT
    return symbol("UIGamePage3", [
        layer("panel", key(1, scene_art("dressup_panel", x=px, y=py))),
        layer("p", *[key(lay, sym(f"DressUpOptions{lay}", "p", x=px, y=py)) for lay in range(1, 9)]),
        layer("btnMc", key(1, sym("DressUpButtons", "btnMc"))),
    ], frames=8, autoplay=False)


def symbols():
    return [
        dressup_scene(), *[layer_clip(lay) for lay in range(1, 9)], layer_clip(3, front=True),
        page(), buttons(), *[tab(lay) for lay in range(1, 9)], *[options(lay) for lay in range(1, 9)],
        *[option(lay, n) for lay in range(1, 9) for n in range(1, C.PICTURES + 1)],
    ]


def libraries(_art_folder):
    return [("library/dressup.json", {}, symbols())]


if __name__ == "__main__":
    J.main(libraries)
