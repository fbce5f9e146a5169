"""Draws docs/art/salon-story.png: the salon scene assembled from its pieces at every step of the
hair story, the way the scene's clips are meant to show them (see docs/art/pieces.md)."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import compose  # noqa: E402
import salon_guide as G  # noqa: E402
import salon_layout as L  # noqa: E402

FILES = ["assets/art/salon/" + f for f in ("background.svg", "figure.svg", "tools.svg", "effects.svg",
                                           "guide.svg")] + ["assets/art/kit/ui.svg"]
HEAD = f"translate({L.HEAD_AT[0]},{L.HEAD_AT[1]})"


def at(x, y, extra=""):
    return f"translate({x},{y}){(' ' + extra) if extra else ''}"


def panel(tools, lit=None, taken=()):
    px, py = L.PANEL_AT
    layers = [("salon_panel", at(px, py))]
    for n, dy in zip(tools, L.SLOTS[len(tools)]):
        look = "salon_slot_taken" if n in taken else "salon_slot_lit" if n == lit else "salon_slot"
        layers.append((look, at(px, py + dy)))
        if n not in taken:
            layers.append((f"salon_tool_{n}", at(px, py + dy)))
    return layers


def in_hand(n, x, y):
    return [(f"salon_tool_{n}_hand", at(x, y))]


def meter(fraction):
    bx, by = L.BAR_AT
    return [("salon_bar_panel", at(bx, by)), ("salon_meter_frame", at(bx, by)),
            ("salon_meter_fill", at(bx, by + G.TUBE_BOTTOM - 6, f"scale(1,{fraction})"))]


def figure(face="neutral"):
    return [("salon_background",), ("salon_mother_body", HEAD), ("salon_head", HEAD), (f"salon_face_{face}", HEAD)]


def sides(left, right=None):
    return [(f"salon_hair_side_{left}", HEAD), (f"salon_hair_side_{right or left}_right", HEAD)]


def on_head(*ids, opacity=None):
    return [(pid, HEAD, opacity) for pid in ids]


def points(kind, side):
    return [(f"salon_guide_point_{i + 1}", at(L.HEAD_AT[0] + side * x, L.HEAD_AT[1] + y))
            for i, (x, y) in enumerate(G.STROKES[kind])]


def frames():
    cap = on_head("salon_hair_cap")
    messy = sides("messy") + cap
    curled = on_head("salon_hair_curled_brown")
    hx, hy = L.HEAD_AT
    return [
        ("1 shampoo: take it to the ring",
         figure() + messy + on_head("salon_pour_target") + panel((1, 2, 3), taken=(1,)) + in_hand(1, 860, 230)),
        ("1 shampoo pours by itself",
         figure("surprised") + messy + on_head("salon_pour_bottle_shampoo", "salon_pour_stream_shampoo",
                                               "salon_blob_shampoo_full") + panel((1, 2, 3), lit=2)),
        ("2 sponge: rub, foam grows",
         figure("happy") + messy + on_head("salon_blob_shampoo_half", "salon_foam_medium", "salon_guide_rub")
         + panel((1, 2, 3), taken=(1, 2)) + in_hand(2, hx + 20, hy - 330) + meter(0.5)),
        ("3 shower: rinse the foam away",
         figure("happy") + messy + on_head("salon_wet_hair", "salon_water_drops_many", "salon_foam_small",
                                           "salon_foam_drips", "salon_guide_rub")
         + panel((1, 2, 3), taken=(1, 2, 3)) + in_hand(3, hx + 150, hy - 300)
         + [("salon_shower_water_a", at(hx + 126, hy - 396))] + meter(0.6)),
        ("4 dryer: both sides dry and fluff up",
         figure("sleepy") + sides("dry") + cap + on_head("salon_water_drops_few", "salon_guide_rub")
         + panel((4, 5), taken=(4,)) + in_hand(4, hx + 300, hy - 170) + [("salon_dryer_air", at(hx + 226, hy - 220))]
         + meter(0.8)),
        ("5 comb: follow 1-2-3 on each side",
         figure() + sides("combed", "dry") + cap + on_head("salon_comb_shine", "salon_guide_comb_right")
         + points("comb", -1) + panel((4, 5), taken=(4, 5)) + in_hand(5, hx + 190, hy - 250)),
        ("6 conditioner pours, the hair shines",
         figure("happy") + sides("combed") + cap + on_head("salon_pour_bottle_conditioner",
                                                           "salon_pour_stream_conditioner", "salon_blob_conditioner",
                                                           "salon_hair_gloss") + panel((6, 7), lit=7, taken=(6,))),
        ("7 curler: 1-2-3 on each side, with steam",
         figure() + sides("curled", "combed") + cap + on_head("salon_guide_curl_right") + points("curl", -1)
         + [("salon_steam_a", at(hx - 170, hy - 120)), ("salon_steam_b", at(hx + 180, hy - 320))]
         + panel((6, 7), taken=(6, 7)) + in_hand(7, hx + 200, hy - 230)),
        ("8 colour pours on the curls",
         figure("surprised") + curled + on_head("salon_pour_bottle_colour", "salon_pour_stream_colour",
                                                "salon_blob_colour") + panel((8, 9), lit=9, taken=(8,))),
        ("9 brush: rub, the colour spreads",
         figure("happy") + curled + on_head("salon_hair_coloured", opacity=0.55) + on_head("salon_guide_rub")
         + panel((8, 9), taken=(8, 9)) + in_hand(9, hx + 60, hy - 330) + [("salon_colour_dabs", at(hx + 20, hy - 390))]
         + meter(0.55)),
        ("10 round brush: rub, the hair is styled",
         figure("happy") + on_head("salon_hair_coloured") + on_head("salon_hair_styled", opacity=0.55)
         + on_head("salon_guide_rub") + panel((10, 11), taken=(10,)) + in_hand(10, hx + 40, hy - 330)
         + [("salon_swish", at(hx + 10, hy - 380))] + meter(0.5)),
        ("11 sparkle spray: rub",
         figure("happy") + on_head("salon_hair_styled", "salon_guide_rub") + panel((10, 11), taken=(10, 11))
         + in_hand(11, hx + 250, hy - 300) + [("salon_sparkle_mist", at(hx + 220, hy - 384))] + meter(0.7)),
        ("12 the flower: take it from the table",
         figure() + on_head("salon_hair_styled") + [("salon_guide_pointer", at(L.TOOL12_AT[0], L.TOOL12_AT[1] - 72)),
                                                    ("salon_slot_lit", at(*L.TOOL12_AT)),
                                                    ("salon_tool_12", at(*L.TOOL12_AT))] + panel((10, 11), taken=(10, 11))),
        ("12 ... and put it on the hair",
         figure() + on_head("salon_hair_styled", "salon_guide_place") + [("salon_slot_taken", at(*L.TOOL12_AT))]
         + in_hand(12, hx + 260, hy - 200)),
        ("finished: next",
         figure("happy") + on_head("salon_hair_styled", "salon_hair_sparkles", "salon_hair_ornament")
         + [("kit_praise_bubble", at(330, 110, "scale(0.6)")), ("kit_btn_pill", at(1110, 690))]),
    ]


def main():
    story = frames()
    out = os.path.join(compose.ROOT, "docs/art/salon-story.png")
    compose.sheet(FILES, [layers for _, layers in story], out, cols=3, scale=0.42,
                  captions=[caption for caption, _ in story])
    print(out)


if __name__ == "__main__":
    main()
