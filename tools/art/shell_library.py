"""Writes assets/library/shell.json, the game shell's screens (their art: shell_art.py and the kit).

PreloaderWall and RootPreloader (the root's child "bar_content": texts "loading", "wait" and
"Loader_txt", the bar "loadbar" whose child "bar" is scaled from its left end) make the
preloader. UIStartPage is the start page: "titleMc", the mother "girlMc", "playBtn", "moreBtn",
the rate-us button "rateus_btn" and the language picker. UITransitionPage is the stage map, drawn
around its resting place (615, 373): frame 1 "curtain" the plain curtain, frame 2 "map" with the
tiles "t1" to "t5" (the kit's StageTile symbols), the arrows "arr1" (on) and "arr2" (back), the
more-games button "moreBtn" and the title "titleMc".
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402

ART = "shell/shell.svg#"
KIT = "kit/ui.svg#"
MAP_X, MAP_Y = 615, 373
TILE_Y = 10
FILL_W = 624

STYLES = {
    "title": {"font": "Noto Sans", "size": 96, "bold": True, "color": "#FFFFFF", "align": "center"},
    "bar": {"font": "Noto Sans", "size": 40, "bold": True, "color": "#E05A3A", "align": "center"},
    "small": {"font": "Noto Sans", "size": 28, "bold": True, "color": "#5A3B2E", "align": "center"},
}


def one(name, element):
    return J.layer(name, J.key(1, element))


def title_symbol(linkage, size):
    return J.symbol(linkage, [
        one("plate", J.art(ART + "shell_title_plate", scale=size)),
        one("text", J.field("title", [-300 * size, -62 * size, 600 * size, 124 * size], {"style": "title",
                                                                                          "text": "Tovaleen",
                                                                                          "size": round(96 * size)})),
    ], autoplay=False)


def pill(linkage, art, label):
    return J.symbol(linkage, [one("button", J.art(KIT + art)), one("label", J.sym(label, "label"))], autoplay=False)


def preloader_wall():
    return J.symbol("PreloaderWall", [
        one("wall", J.art(ART + "shell_preloader_wall")),
        one("title", J.sym("ShellTitle", "title", x=640, y=250)),
    ], autoplay=False)


def root_preloader():
    return J.symbol("RootPreloader", [
        one("loading", J.field("loading", [340, 440, 600, 70], {"style": "bar", "text": "LOADING"})),
        one("track", J.art(ART + "shell_loading_track", x=640, y=560)),
        one("loadbar", J.sym("RootLoadBar", "loadbar", x=640 - FILL_W / 2, y=560)),
        one("percent", J.field("Loader_txt", [560, 537, 160, 46], {"style": "small", "text": "0%"})),
        one("wait", J.field("wait", [340, 600, 600, 50], {"style": "small", "text": "Please wait"})),
    ], frames=2, autoplay=False)


def load_bar():
    return J.symbol("RootLoadBar", [one("bar", J.art(ART + "shell_loading_fill", name="bar"))], autoplay=False)


def start_page():
    return J.symbol("UIStartPage", [
        one("background", J.art(ART + "shell_start_room")),
        one("girl", J.sym("MotherStanding", "girlMc", x=300, y=740, scale=0.82)),
        one("title", J.sym("ShellTitle", "titleMc", x=700, y=112, scale=0.85)),
        one("play", J.sym("StartPlayButton", "playBtn", x=880, y=400, scale=1.3)),
        one("more", J.sym("StartMoreButton", "moreBtn", x=880, y=540)),
        one("rate", J.sym("RateUsButton", "rateus_btn", x=1180, y=540)),
        one("picker", J.sym("LanguagesComboBox", "picker", x=1000, y=690, scale=1.6)),
    ], autoplay=False)


def rate_button():
    return J.symbol("RateUsButton", [one("button", J.art(ART + "shell_rate_button"))], autoplay=False)


def tile(n, x):
    return J.sym(f"StageTile{n}", f"t{n}", x=x, y=TILE_Y)


def transition_page():
    # Frame 1 holds the curtain, frame 2 the map: the map's parts are made afresh each time the
    # map comes from the curtain.
    back = J.layer("back", J.key(1, J.art(ART + "shell_curtain", x=-MAP_X, y=-MAP_Y)),
                   J.key(2, J.art(KIT + "kit_map_backdrop", x=-MAP_X, y=-MAP_Y)))
    parts = [J.sym("MapTitle", "titleMc", x=25, y=-290),
             tile(1, -170), tile(2, 220), tile(3, 1200), tile(4, 1200), tile(5, 1200),
             J.sym("ArrowRight", "arr1", x=560, y=TILE_Y),
             J.sym("ArrowLeft", "arr2", x=-510, y=TILE_Y),
             J.sym("MoreGamesRoundButton", "moreBtn", x=-500, y=-290)]
    return J.symbol("UITransitionPage", [back, J.layer("map", J.key(2, *parts))], frames=2,
                    labels={"curtain": 1, "map": 2}, autoplay=False)


def map_title():
    return J.symbol("MapTitle", [
        one("ribbon", J.art(KIT + "kit_ribbon")),
        one("text", J.field("title", [-250, -44, 500, 80], {"style": "title", "text": "Tovaleen", "size": 54})),
    ], autoplay=False)


def symbols():
    return [
        preloader_wall(),
        root_preloader(),
        load_bar(),
        title_symbol("ShellTitle", 1.0),
        start_page(),
        pill("StartPlayButton", "kit_btn_pill", "PlayLabel"),
        pill("StartMoreButton", "kit_btn_pill_secondary", "MoreGamesLabel"),
        rate_button(),
        transition_page(),
        map_title(),
    ]


def libraries(_art_folder):
    return [("library/shell.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
