"""Writes assets/library/search.json: the item search page (UIGamePage1) and its clips, assembled
from search/room.svg and search/items.svg with the places of search_layout."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
import search_layout as L  # noqa: E402
from library_json import art, key, layer, sym, symbol  # noqa: E402

THINGS = len(L.THINGS)
PAGES = [range(1, 6), range(6, THINGS + 1)]
SLOT_ICON = 0.8


def room_art(pid, **props):
    return art(f"search/room.svg#{pid}", **props)


def item_art(pid, **props):
    return art(f"search/items.svg#{pid}", **props)


def thing(n):
    """An item as it lies in the room; the page hides it once found."""
    return symbol(f"SearchThing{n}", [layer("thing", key(1, item_art(f"search_thing_{n}")))])


def copy(n):
    """The picked-up copy of item n that flies to its slot."""
    return symbol(f"SearchCopy{n}", [layer("thing", key(1, item_art(f"search_thing_{n}", scale=SLOT_ICON)))])


def slot(n):
    return symbol(f"SearchSlot{n}", [layer("slot", key(1, item_art("search_slot"))),
                                     layer("thing", key(1, item_art(f"search_thing_{n}", scale=SLOT_ICON)))])


def slot_x(page, n):
    numbers = list(PAGES[page])
    return (numbers.index(n) - (len(numbers) - 1) / 2) * L.SLOT_STEP


def tray():
    """bsMc: frame 1 the slots of items 1-5, frame 2 those of items 6-12."""
    pages = [key(p + 1, *[sym(f"SearchSlot{n}", f"bs_{n}", x=slot_x(p, n), y=0) for n in PAGES[p]])
             for p in range(len(PAGES))]
    return symbol("SearchTray", [layer("tray", key(1, item_art("search_tray"))), layer("slots", *pages)],
                  frames=len(PAGES), autoplay=False)


def tip():
    return symbol("SearchTip", [layer("bubble", key(1, item_art("search_tip"),
                                                    J.field("txt", [-130, -62, 400, 150],
                                                            {"style": "tip", "text": "FIND ALL TWELVE BABY THINGS!", "wrap": True})))])


def balloon(n):
    return symbol(f"SearchBalloon{n}", [layer("balloon", key(1, room_art(f"search_balloon_{n}")))])


def corner():
    return symbol("SearchCorner", [layer("marker", key(1, room_art("search_corner")))])


def room():
    """bgMc: the room, its items, the balloons, the tip and the corner markers rect1 / rect2."""
    things = [key(1, *[sym(f"SearchThing{n}", f"things_{n}", x=x, y=y, rotation=r or None)
                       for n, (x, y, r) in enumerate(L.THINGS, 1)])]
    balloons = [key(1, *[sym(f"SearchBalloon{n}", f"t_{n}", x=x, y=y) for n, (x, y) in enumerate(L.BALLOONS, 1)])]
    return symbol("SearchRoom", [
        layer("room", key(1, room_art("search_room"))),
        layer("things", *things),
        layer("balloons", *balloons),
        layer("tip", key(1, sym("SearchTip", "tsMc", x=L.TIP_AT[0], y=L.TIP_AT[1]))),
        layer("corners", key(1, sym("SearchCorner", "rect1", x=0, y=0),
                             sym("SearchCorner", "rect2", x=L.ROOM_W, y=L.ROOM_H))),
    ])


def zoom_button(linkage, pid):
    return symbol(linkage, [layer("button", key(1, item_art(pid)))])


def page():
    tx, ty = L.TRAY_AT
    copies = [sym(f"SearchCopy{n}", f"things1_{n}", x=L.COPY_AWAY_X, y=ty) for n in range(1, THINGS + 1)]
    return symbol("UIGamePage1", [
        layer("bgMc", key(1, sym("SearchRoom", "bgMc", x=-30, y=0))),
        layer("bsMc", key(1, sym("SearchTray", "bsMc", x=tx, y=ty))),
        layer("arrows", key(1, sym("ArrowLeft", "prevBtn", x=tx - L.ARROW_DX, y=ty, scale=0.62),
                            sym("ArrowRight", "houBtn", x=tx + L.ARROW_DX, y=ty, scale=0.62))),
        layer("copies", key(1, *copies)),
        layer("zoom", key(1, sym("SearchZoomIn", "addBtn", x=L.ZOOM_IN_AT[0], y=L.ZOOM_IN_AT[1]),
                          sym("SearchZoomOut", "jianBtn", x=L.ZOOM_OUT_AT[0], y=L.ZOOM_OUT_AT[1]))),
        layer("nextBtn", key(1, sym("NextButton", "nextBtn", x=L.NEXT_AT[0], y=L.NEXT_AT[1]))),
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=L.MORE_AT[0], y=L.MORE_AT[1], scale=0.7))),
    ], autoplay=False)


STYLES = {
    "tip": {"font": "Noto Sans", "size": 40, "bold": True, "color": "#B5446E", "align": "center"},
}


def symbols():
    return [page(), room(), tray(), tip(), corner(), *[balloon(n) for n in range(1, len(L.BALLOONS) + 1)],
            *[thing(n) for n in range(1, THINGS + 1)], *[copy(n) for n in range(1, THINGS + 1)],
            *[slot(n) for n in range(1, THINGS + 1)], zoom_button("SearchZoomIn", "search_zoom_in"),
            zoom_button("SearchZoomOut", "search_zoom_out")]


def libraries(art_folder):
    return [("library/search.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
