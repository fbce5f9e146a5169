"""Draws docs/art/kit-screens.png: the shared kit assembled into the screens that use it (the start page,
the stage map with its three tile looks, a dialog, the loading bar, the language flags, the mother's
poses and faces), to check that the pieces fit together."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import compose  # noqa: E402
import draw_flags  # noqa: E402

FILES = ["assets/art/kit/ui.svg", "assets/art/kit/mother.svg", "assets/art/flags/flags.svg"]
MAP_X, MAP_Y = 615, 373


def at(x, y, extra=""):
    return f"translate({x},{y}){(' ' + extra) if extra else ''}"


def tile(n, look, x):
    """A stage-map tile: 1 played (check), 2 locked (grey and lock), 3 next (tap hand)."""
    tx, ty = MAP_X + x, MAP_Y + 10
    layers = [("kit_tile_card_locked" if look == 2 else "kit_tile_card", at(tx, ty)),
              (f"kit_stage_pic_{n}", at(tx, ty))]
    if look == 1:
        layers.append(("kit_tile_check", at(tx + 130, ty - 150)))
    elif look == 2:
        layers += [("kit_tile_veil", at(tx, ty)), ("kit_lock", at(tx, ty - 20))]
    else:
        layers += [("kit_tap_ripple", at(tx + 40, ty + 20)), ("kit_tap_hand", at(tx + 40, ty + 20))]
    return layers


def start_page():
    return [("kit_map_backdrop",), ("kit_ribbon", at(640, 90)), ("kit_mother_standing", at(360, 740, "scale(0.95)")),
            ("kit_btn_pill", at(860, 560, "scale(1.3)")), ("kit_btn_more_games", at(1150, 640)),
            ("kit_music_on", at(1200, 70))]


def stage_map(looks, pics):
    layers = [("kit_map_backdrop",), ("kit_ribbon", at(640, 80)), ("kit_arrow_right", at(1190, 400)),
              ("kit_btn_more_games", at(1160, 660)), ("kit_music_on", at(1200, 70))]
    for (n, look), x in zip(zip(pics, looks), (-170, 220)):
        layers += tile(n, look, x)
    return layers


def dialog():
    return [("kit_map_backdrop",), ("kit_screen_veil",), ("kit_dialog_panel", at(640, 384)),
            ("kit_btn_pill_secondary", at(500, 500)), ("kit_btn_pill", at(780, 500)),
            ("kit_btn_pill_pressed", at(780, 640))]


def loading():
    return [("kit_loading_backdrop",), ("kit_progress_frame", at(390, 470)),
            ("kit_progress_fill", at(390, 470, "scale(0.62,1)")), ("kit_praise_bubble", at(640, 250)),
            ("kit_music_off", at(1200, 70)), ("kit_arrow_left", at(90, 400)), ("kit_arrow_left_pressed", at(90, 560))]


def flags():
    layers = [("kit_map_backdrop",)]
    labels = [label for label, _, _ in draw_flags.FLAGS] + ["gg"]
    for i, label in enumerate(labels):
        layers.append((f"flag_{label}", at(110 + 152 * (i % 7), 130 + 130 * (i // 7))))
    return layers


def mother():
    faces = ["neutral", "happy", "surprised", "sleepy"]
    layers = [("kit_map_backdrop",), ("kit_mother_standing", at(170, 740, "scale(0.9)")),
              ("kit_mother_seated", at(460, 560, "scale(0.78)")), ("kit_mother_lying", at(980, 700, "scale(0.8)"))]
    for i, face in enumerate(faces):
        x = 700 + 150 * i
        for pid in ("kit_mother_hair_back", "kit_mother_head", f"kit_mother_face_{face}", "kit_mother_hair_front"):
            layers.append((pid, at(x, 300, "scale(0.7)")))
    return layers


def main():
    pictures = [start_page(), stage_map((3, 2), (1, 2)), stage_map((1, 3), (3, 4)), dialog(), loading(),
                flags(), mother()]
    captions = ["start page", "map for stage 1: tile 1 next, tile 2 locked", "map for stage 4: tile 3 played, tile 4 next",
                "dialog on a veil, pill buttons and the pressed look", "loading bar, praise bubble, music off, arrows",
                "the 27 flags and the globe", "the mother: standing, seated, lying, four faces"]
    out = os.path.join(compose.ROOT, "docs/art/kit-screens.png")
    compose.sheet(FILES, pictures, out, cols=2, scale=0.5, captions=captions)
    print(out)


if __name__ == "__main__":
    main()
