"""Writes every art file under assets/art from the drawing modules next to this file."""

import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import draw_consent  # noqa: E402
import draw_flags  # noqa: E402
import draw_mother  # noqa: E402
import draw_picker  # noqa: E402
import draw_privacy  # noqa: E402
import draw_ui  # noqa: E402
import salon_effects  # noqa: E402
import salon_figure  # noqa: E402
import salon_guide  # noqa: E402
import salon_scene  # noqa: E402
import salon_tools  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FILES = [
    ("assets/art/kit/ui.svg", draw_ui.build),
    ("assets/art/flags/flags.svg", draw_flags.build),
    ("assets/art/kit/mother.svg", draw_mother.build),
    ("assets/art/kit/picker.svg", draw_picker.build),
    ("assets/art/kit/consent.svg", draw_consent.build),
    ("assets/art/kit/privacy.svg", draw_privacy.build),
    ("assets/art/salon/background.svg", salon_scene.build),
    ("assets/art/salon/figure.svg", salon_figure.build),
    ("assets/art/salon/tools.svg", salon_tools.build),
    ("assets/art/salon/effects.svg", salon_effects.build),
    ("assets/art/salon/guide.svg", salon_guide.build),
]


def main():
    for rel, build in FILES:
        out = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        ids = build(out)
        print(f"{rel}: {len(ids)} pieces")


if __name__ == "__main__":
    main()
