"""Draws docs/art/kitchen-page3.png, kitchen-page4.png and kitchen-page5.png: panMc's pages 3 to 5
assembled from their pieces at the positions of kitchen_pages.py, at the moments the steps show
them. The panel's own art is the kitchen library's; here the page stands on the bare stage, the
panel's registration point at PANEL_AT."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import compose  # noqa: E402
import kitchen_pages as KG  # noqa: E402

FILES = ["assets/art/kitchen/pan.svg", "assets/art/kitchen/mixing.svg"]
PANEL_AT = (420, 400)
SPOON = "kitchen_spoon"


def at(pos, extra=""):
    x, y = PANEL_AT[0] + pos[0], PANEL_AT[1] + pos[1]
    return f"translate({x},{y}){(' ' + extra) if extra else ''}"


def slot(pos, icon, look="kitchen_tray"):
    return [(look, at(pos))] + ([(icon, at(pos, f"scale({KG.ICON_IN_SLOT})"))] if icon else [])


def pan_with(n, stirred=0.0):
    """The pan with the first n ingredients in it, turned by the stirring fraction."""
    turn = f"rotate({360 * stirred:.0f})"
    out = [("kitchen_pan", at(KG.BURNER_AT))]
    out += [(f"kitchen_pan_{i}", at(KG.BURNER_AT, turn)) for i in KG.ORDER[:n]]
    if n and n < 12 or stirred:
        out.append(("kitchen_steam", at((KG.BURNER_AT[0] - 30, KG.BURNER_AT[1] - 60))))
    if stirred:
        out.append(("kitchen_pan_gloss", at(KG.BURNER_AT), f"{stirred:.2f}"))
    return out


def stove(on):
    knob = [("kitchen_knob_on" if on else "kitchen_knob_off", at(KG.KNOB_AT))]
    flame = [("kitchen_flame", at(KG.BURNER_AT))] if on else []
    return [("kitchen_stove", at(KG.STOVE_AT))] + flame + knob


def rows(k1, k2, lit=None, taken=None):
    """The rows showing ingredient k of each (0 to 3); lit / taken: the row offered or in hand."""
    out = []
    for name, k in (("opt01", k1), ("opt02", k2)):
        icon = f"kitchen_ing_{KG.ROWS[name][k]}"
        look = "kitchen_tray_lit" if name == lit else "kitchen_tray_empty" if name == taken else "kitchen_tray"
        out += slot(KG.ROWS_AT[name], None if name == taken else icon, look)
    return out


def in_hand(piece, pos):
    return [(piece, at(pos))]


def page3():
    plate = KG.ROWS_AT["opt02"]
    return [
        (stove(False) + pan_with(0) + rows(0, 0), "stove off, rows waiting"),
        (stove(True) + pan_with(0) + rows(0, 0, lit="opt01"), "stove on: the butter offered"),
        (stove(True) + pan_with(1) + rows(1, 0, taken="opt02") + in_hand("kitchen_ing_salt", (40, -90)),
         "salt in hand over the pan"),
        (stove(True) + pan_with(8) + rows(3, 2, lit="opt02"), "eight in, steam rising"),
        (stove(True) + pan_with(12, 0.5) + rows(3, 3) + in_hand(SPOON, (40, 140)), "stirring with the spoon"),
        (stove(False) + [("kitchen_serving_plate", at((plate[0], plate[1] + 20))),
                         ("kitchen_served_food", at((plate[0], plate[1] + 10)))], "served onto the plate"),
    ]


def page4():
    board = [("kitchen_board", at(KG.BOARD_AT))]
    stack = [("kitchen_plate_stack", at(KG.PLATE1_AT))]
    mat = [("kitchen_place_mat", at(KG.PLATE12_AT))]
    knife = slot(KG.KNIFE_AT, None, "kitchen_tray_lit") + [("kitchen_knife", at((KG.KNIFE_AT[0], KG.KNIFE_AT[1] + 80),
                                                                                  "rotate(30)"))]
    return [
        (stack + mat + [("kitchen_plate", at(KG.PLATE11_AT))] + board + [("kitchen_melon", at(KG.BOARD_AT))] + knife,
         "the knife offered"),
        (stack + mat + [("kitchen_plate", at(KG.PLATE11_AT))] + board + [("kitchen_melon_cut", at(KG.BOARD_AT))],
         "cut into wedges"),
        (stack + mat + [("kitchen_plate_melon", at(KG.PLATE11_AT))] + board, "on the plate"),
        (stack + mat + [("kitchen_plate_melon", at(KG.PLATE12_AT))] + board, "served on the mat"),
    ]


def mixing(fills, stirred=False):
    out = [("kitchen_mixing_back", at(KG.MIXING_AT))]
    out += [(f"kitchen_fill_{f}", at(KG.MIXING_AT)) for f in fills]
    if stirred:
        out += [("kitchen_fill_mixed", at(KG.MIXING_AT)), ("kitchen_swirl", at(KG.MIXING_AT))]
    return out + [("kitchen_mixing_front", at(KG.MIXING_AT))]


def bowls(emptied):
    out = []
    for i, (name, pos) in enumerate(KG.BOWLS_AT.items()):
        ing = ("lettuce", "tomatoes", "corn")[i]
        out.append((f"kitchen_bowl_{ing}{'_empty' if i < emptied else ''}", at(pos)))
    return out


def dish(look, full_portions, x=None):
    pos = (KG.DISH_AT[0] if x is None else x, KG.DISH_AT[1])
    out = [(f"kitchen_{look}", at(pos))]
    for i, (px, py) in enumerate(KG.PORTIONS_AT):
        piece = "kitchen_portion_bowl_full" if i < full_portions else "kitchen_portion_bowl"
        out.append((piece, at((pos[0] + px, pos[1] + py))))
    return out


def page5():
    return [
        (mixing([]) + [("kitchen_tray_lit", at(KG.BOWLS_AT["bowlmc12"]))] + bowls(0), "the first bowl offered"),
        (mixing(["lettuce", "tomatoes"]) + bowls(2), "two bowls in"),
        (mixing(["lettuce", "tomatoes", "corn", "sauce"], stirred=True) + bowls(3)
         + in_hand(SPOON, (60, 120)), "stirring"),
        (dish("dish_full", 0, x=-100), "the dish filled"),
        (dish("dish_little", 2, x=-100) + in_hand("kitchen_portion", (60, 100)), "a portion in hand"),
        (dish("dish", 3, x=-100), "three portions served"),
    ]


def main():
    for n, pictures in ((3, page3()), (4, page4()), (5, page5())):
        compose.sheet(FILES, [p for p, _ in pictures], os.path.join(compose.ROOT, f"docs/art/kitchen-page{n}.png"),
                      cols=3, scale=0.5, captions=[c for _, c in pictures])
        print(f"docs/art/kitchen-page{n}.png")


if __name__ == "__main__":
    main()
