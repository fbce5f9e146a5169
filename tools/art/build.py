"""Writes every art file under assets/art from the drawing modules next to this file, then the
library files that the library modules make of them (library_json.py).

    /usr/bin/python3 -B tools/art/build.py [OUTPUT_ROOT]   # default: the repository itself
"""

import importlib
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checkup_props  # noqa: E402
import checkup_scene  # noqa: E402
import draw_ads  # noqa: E402
import draw_consent  # noqa: E402
import draw_flags  # noqa: E402
import draw_icon  # noqa: E402
import draw_mother  # noqa: E402
import draw_picker  # noqa: E402
import draw_privacy  # noqa: E402
import draw_promo  # noqa: E402
import draw_start  # noqa: E402
import draw_ui  # noqa: E402
import dressup_clothes  # noqa: E402
import dressup_scene  # noqa: E402
import leave_art  # noqa: E402
import kitchen_mixing  # noqa: E402
import kitchen_pan  # noqa: E402
import kitchen_scene  # noqa: E402
import kitchen_veg  # noqa: E402
import salon_effects  # noqa: E402
import salon_figure  # noqa: E402
import salon_guide  # noqa: E402
import salon_scene  # noqa: E402
import salon_tools  # noqa: E402
import search_items  # noqa: E402
import search_room  # noqa: E402
import shell_art  # noqa: E402
import show_frame  # noqa: E402
from library_json import REPO, write_libraries  # noqa: E402

FILES = [
    ("assets/art/kit/ui.svg", draw_ui.build),
    ("assets/art/flags/flags.svg", draw_flags.build),
    ("assets/art/kit/mother.svg", draw_mother.build),
    ("assets/art/kit/picker.svg", draw_picker.build),
    ("assets/art/kit/consent.svg", draw_consent.build),
    ("assets/art/kit/privacy.svg", draw_privacy.build),
    ("assets/art/kit/start.svg", draw_start.build),
    ("assets/art/kit/ads.svg", draw_ads.build),
    ("assets/art/kit/leave.svg", leave_art.build),
    ("assets/art/kit/promo.svg", draw_promo.build),
    ("assets/art/promo/icons.svg", draw_promo.build_icons),
    ("assets/art/salon/background.svg", salon_scene.build),
    ("assets/art/salon/figure.svg", salon_figure.build),
    ("assets/art/salon/tools.svg", salon_tools.build),
    ("assets/art/salon/effects.svg", salon_effects.build),
    ("assets/art/salon/guide.svg", salon_guide.build),
    ("assets/art/kitchen/background.svg", kitchen_scene.build),
    ("assets/art/kitchen/veg.svg", kitchen_veg.build),
    ("assets/art/kitchen/pan.svg", kitchen_pan.build),
    ("assets/art/kitchen/mixing.svg", kitchen_mixing.build),
    ("assets/art/search/room.svg", search_room.build),
    ("assets/art/search/items.svg", search_items.build),
    ("assets/art/checkup/clinic.svg", checkup_scene.build),
    ("assets/art/checkup/props.svg", checkup_props.build),
    ("assets/art/dressup/bedroom.svg", dressup_scene.build_room),
    ("assets/art/dressup/dressup-figure.svg", dressup_scene.build),
    ("assets/art/dressup/clothes.svg", dressup_clothes.build),
    ("assets/art/show/frame.svg", show_frame.build),
    ("assets/icon/tovaleen.svg", draw_icon.build),
    ("assets/art/shell/shell.svg", shell_art.build),
]
# The modules whose libraries(art_folder) write library files, run after the art is written.
LIBRARIES = [
    "salon_library",
    "consent_library",
    "start_library",
    "ads_library",
    "kitchen_pages",
    "kitchen_library",
    "search_library",
    "checkup_library",
    "dressup_library",
    "show_library",
    "leave_library",
    "promo_library",
    "shell_library",
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else REPO
    for rel, build in FILES:
        out = os.path.join(root, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        ids = build(out)
        print(f"{rel}: {len(ids)} pieces")
    for name in LIBRARIES:
        for rel in write_libraries(root, importlib.import_module(name).libraries):
            print(rel)


if __name__ == "__main__":
    main()
