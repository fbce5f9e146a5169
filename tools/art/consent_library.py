"""Writes assets/library/consent.json, the consent popups' clips as library symbols.

The popup elements find their parts by instance name: McParentsTask (txt_task, txt_X, txt_wrong,
b0..b5 each with txt), McAge9 (b0..b9, bb, txt_age), McAge20 (b0..b19, bb, txt_age), McScroll
(btnUp, btnDown, txt), and McBgCover, BtnMainPrivacy, BtnMainConsent. Every clip's registration
point is its panel's top-left corner, except the round main buttons' (their centre) and the
cover's (its centre, so that it reaches past the stage on every side).

Each element is a layer of its own, in the order the clip draws them (lowest first), so a change
shows as a one-line diff.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
from draw_consent import PREFIX  # noqa: E402
from library_json import write  # noqa: E402,F401 (for the modules that build on this one's writers)

ART = "kit/consent.svg#" + PREFIX

INK = "#5A3B2E"
STYLES = {"label": {"font": "_sans", "bold": True, "color": INK, "align": "center"}}

STAGE_W, STAGE_H = 1280, 768
# The cover is wider and taller than the stage by the same factor, centred on its origin.
COVER_W = 2000
COVER_SCALE = COVER_W / STAGE_W


def art(piece, **props):
    return J.art(ART + piece, **props)


def field(name, box, size, color=INK, **props):
    text_format = {"style": "label", "size": size}
    if color != INK:
        text_format["color"] = color
    return J.field(name, box, {**text_format, **props})


def sym(linkage, name, x, y):
    return J.element("symbol", linkage, x=x, y=y, name=name)


def layer_name(element):
    return element.get("name") or element.get("art", element.get("symbol", "")).split("#")[-1].removeprefix(PREFIX)


def symbol(linkage, *elements):
    """A one-frame clip, each element on a layer of its own."""
    return J.symbol(linkage, [J.layer(layer_name(e), J.key(1, e)) for e in elements], autoplay=False)


# Keys: the art with a label field "txt" across it, the text centred on the face above the lip.
KEYS = {
    # linkage: (piece, width, height, label size)
    "ConsentKey": ("key", 96, 80, 40),
    "ConsentKeySmall": ("key_small", 76, 70, 28),
    "ConsentKeyBack": ("key_back", 110, 70, 38),
}


def key_symbol(linkage):
    piece, w, h, size = KEYS[linkage]
    return symbol(linkage, art(piece), field("txt", (0, (h - 8 - size * 1.4) / 2, w, size * 1.5), size))


def button_name(number):
    return f"b{number}"


def entry_row(display_x, back_x):
    """The entered age on its dark display, with the back key to its right."""
    return [sym("ConsentDisplay", None, display_x, 14),
            field("txt_age", (display_x, 14, 260, 70), 46),
            sym("ConsentKeyBack", "bb", back_x, 14)]


def parents_task():
    answers = [sym("ConsentAnswer", button_name(i), 90 + i * 116, 196) for i in range(6)]
    return symbol("McParentsTask", art("gate_panel"),
                  field("txt_X", (40, 96, 680, 56), 36, "#E05A3A"),
                  field("txt_task", (40, 61, 680, 64), 44),
                  field("txt_wrong", (40, 258, 680, 44), 26, "#D0342C", text="Not quite! Here is a new one."),
                  *answers)


def keypad():
    # 1 to 5 on the first row, 6 to 9 and 0 on the second.
    order = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0]
    keys = [sym("ConsentKey", button_name(n), 16 + (i % 5) * 108, 106 + (i // 5) * 90) for i, n in enumerate(order)]
    return symbol("McAge9", art("keypad_panel"), *entry_row(150, 430), *keys)


def button_row():
    # Ages 0..9 on the first row (b19..b10), 10..19 on the second (b9..b0).
    keys = []
    for n in range(20):
        age = 19 - n
        keys.append(sym("ConsentKeySmall", button_name(n), 24 + (age % 10) * 84, 104 + (age // 10) * 88))
    return symbol("McAge20", art("row_panel"), *entry_row(310, 590), *keys)


def scroller():
    return symbol("McScroll", art("scroll_panel"),
                  field("txt", (20, 66, 240, 170), 38, wrap=True),
                  sym("ConsentArrowUp", "btnUp", 140, 40),
                  sym("ConsentArrowDown", "btnDown", 140, 262))


def symbols():
    return [
        parents_task(), keypad(), button_row(), scroller(),
        symbol("McBgCover", art("cover", x=-COVER_W / 2, y=-STAGE_H * COVER_SCALE / 2, scale=COVER_SCALE)),
        symbol("BtnMainPrivacy", art("btn_privacy")),
        symbol("BtnMainConsent", art("btn_consent")),
        *[key_symbol(linkage) for linkage in KEYS],
        symbol("ConsentAnswer", art("answer"), field("txt", (-44, -24, 88, 48), 32, "#FFF8EE")),
        symbol("ConsentDisplay", art("display")),
        symbol("ConsentArrowUp", art("arrow_up")),
        symbol("ConsentArrowDown", art("arrow_down")),
    ]


def libraries(_art_folder):
    return [("library/consent.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
