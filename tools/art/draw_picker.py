"""The language picker: its box (closed and open), the language buttons (normal and under the
pointer) and the buttons' pointer area.

Pieces are drawn in the picker's own units, registration at the top-left corner: the box is
150 x 40 and a button 110 x 23 (its rows stand 23 apart). Screens show the picker's holder at
PICKER_SCALE, so outlines are kept at 4 stage points at that scale.
"""

import palette as P
from svgkit import Doc, darker, g, lighter, mix, rect, shade, stroke_scale

PICKER_SCALE = 1.6
BOX_W, BOX_H = 150, 40
BTN_W, BTN_H = 110, 23


def chevron(cx, cy, up, color):
    s = -1 if up else 1
    d = f"M{cx - 7},{cy - 3 * s} L{cx},{cy + 4 * s} L{cx + 7},{cy - 3 * s}"
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def box(opened):
    face = mix(P.PRIMARY, P.PRIMARY_SHADE, 0.3) if opened else P.PRIMARY
    well = lighter(face, 0.75)
    return g(
        rect(2, 4, BOX_W - 4, BOX_H - 4, 14, P.PRIMARY_SHADE),
        rect(2, 1, BOX_W - 4, BOX_H - 5, 14, face),
        shade(f"M12,5 H{BOX_W - 12} Q{BOX_W - 6},5 {BOX_W - 8},11 H8 Q6,5 12,5Z", lighter(face, 0.5),
              opacity=0.7),
        # The flag's card sits on a pale well so every flag reads on the orange.
        rect(6, 7, 32, 26, 6, well, stroke=None),
        rect(BOX_W - 24, 9, 18, 22, 9, darker(face, 0.85), stroke=None, opacity=0.5),
        chevron(BOX_W - 15, 20, not opened, P.CREAM),
    )


def button(over):
    face = P.ACCENT if over else P.CREAM
    return g(
        rect(1.5, 1.5, BTN_W - 3, BTN_H - 3, 7, face),
        shade(f"M8,4 H{BTN_W - 8} Q{BTN_W - 4},4 {BTN_W - 5},7 H5 Q4,4 8,4Z", lighter(face, 0.6), opacity=0.8),
    )


def hit_area():
    return rect(0, 0, BTN_W, BTN_H, 0, "#FF00FF", stroke=None, opacity=0.4)


def build(out):
    d = Doc(560, 160, "Tovaleen language picker")
    with stroke_scale(PICKER_SCALE):
        d.add("kit_picker_box", box(False), at=(20, 20))
        d.add("kit_picker_box_open", box(True), at=(200, 20))
        d.add("kit_picker_btn", button(False), at=(20, 100))
        d.add("kit_picker_btn_over", button(True), at=(140, 100))
        d.add("kit_picker_hit", hit_area(), at=(260, 100))
    d.write(out)
    return d.ids
