"""The leave dialog's panels and the loading curtain: assets/art/kit/leave.svg.

Both panels are drawn for the dialog's 800 x 480 design, from its top-left corner (the dialog
stretches them to its size). The leave panel says "leave?" with an open door and a wave; the
resume panel says "go on" with a big play button and a tapping hand. The lower part of each panel
(the 386 x 148 area at (206, 300)) stays free for the promotion banner. The curtain covers the
whole stage when it rests at y 373, its registration point (640 wide of centre, 373 down).
"""

import math

import palette as P
from draw_ui import hand, round_button
from svgkit import Doc, circle, darker, g, lighter, line, path, pill, rect, rounded_poly, shade, star

W, H = 800, 480
CURTAIN_Y = 373


def panel(frame, frame_shade):
    """The panel both dialogs share, in one frame colour: a drop shadow, the frame, a cream face."""
    return g(rect(14, 22, W - 28, H - 24, 56, P.SHADOW, stroke=None, opacity=0.14),
             rect(10, 8, W - 20, H - 20, 54, frame, stroke=darker(frame_shade, 0.85)),
             rect(34, 32, W - 68, H - 68, 38, P.CREAM),
             pill(W / 2, 20, W - 200, 8, lighter(frame, 0.5), stroke=None),
             *[circle(x, y, 7, lighter(frame, 0.45), stroke=None) for x in (34, W - 34) for y in (30, H - 34)])


def door():
    """An open door with light falling out and an arrow leading through it."""
    wood, wood_shade = "#C98A62", "#A96C47"
    return g(rect(-52, -90, 104, 180, 14, "#FFE7A8", stroke=darker(wood_shade, 0.8)),
             path("M-52,-90 L8,-70 L8,106 L-52,90Z", wood, stroke=darker(wood_shade, 0.8)),
             shade("M-46,-80 L0,-64 L0,-40 L-46,-54Z", lighter(wood, 0.4), opacity=0.7),
             circle(-4, 14, 7, P.ACCENT),
             path(rounded_poly([(14, -16), (44, -16), (44, -36), (78, 0), (44, 36), (44, 16), (14, 16)], 6),
                  P.PRIMARY, stroke=darker(P.PRIMARY_SHADE, 0.85)))


def waving_hand():
    return g(hand(), transform="rotate(-18) scale(0.55)")


def play_button():
    """The big green "go on" button: a round face with a white play triangle."""
    tri = rounded_poly([(-22, -38), (42, 0), (-22, 38)], 9)
    return g(round_button(P.SECONDARY, P.SECONDARY_SHADE, False, r=84),
             path(tri, P.WHITE, stroke=darker(P.SECONDARY_SHADE, 0.8)))


def sparkles():
    return g(star(-120, -60, 18, P.ACCENT), star(118, -70, 14, P.DRESS), star(132, 58, 12, P.ACCENT),
             star(-128, 64, 12, P.DRESS_BLUE))


def leave_panel():
    return panel(P.PRIMARY, P.PRIMARY_SHADE)


def resume_panel():
    return panel(P.SECONDARY, P.SECONDARY_SHADE)


def curtain():
    """Two stage drapes with folds and a gold tie each, over a warm wall, with a heart between."""
    top = -CURTAIN_Y
    bottom = 768 - CURTAIN_Y
    red, red_shade = "#E8576B", "#C23F55"
    parts = [rect(-640, top, 1280, 768, 0, red_shade, stroke=None)]
    for side in (-1, 1):
        folds = []
        for i in range(5):
            x0 = side * (640 - i * 128)
            x1 = side * (640 - (i + 1) * 128)
            mid = (x0 + x1) / 2
            folds.append(path(f"M{x0},{top} L{x1},{top} Q{x1 + side * 40},{bottom * 0.4} {x1 + side * 10},"
                              f"{bottom} L{x0},{bottom}Z", red if i % 2 == 0 else lighter(red, 0.12),
                              stroke=darker(red_shade, 0.85)))
            folds.append(line(f"M{mid},{top + 20} Q{mid + side * 14},{bottom * 0.3} {mid},{bottom - 10}",
                              red_shade, k=1.2, opacity=0.6))
        parts += folds
        parts.append(pill(side * 420, 60, 90, 40, P.ACCENT, stroke=darker("#E3AE25", 0.85)))
    parts.append(rect(-640, top, 1280, 70, 0, red_shade, stroke=darker(red_shade, 0.8)))
    parts += [circle(x, top + 70, 26, red_shade, stroke=darker(red_shade, 0.8)) for x in range(-600, 641, 80)]
    heart = ("M0,44 C-44,14 -80,-8 -80,-44 C-80,-72 -54,-90 -32,-88 C-16,-86 -6,-76 0,-64 "
             "C6,-76 16,-86 32,-88 C54,-90 80,-72 80,-44 C80,-8 44,14 0,44Z")
    parts.append(path(heart, P.DRESS, stroke=darker(P.DRESS_SHADE, 0.85), extra='transform="translate(0,10)"'))
    parts += [star(140 * math.cos(a), 10 + 110 * math.sin(a), 16, P.ACCENT)
              for a in (math.pi * 0.15, math.pi * 0.85, math.pi * 1.25, math.pi * 1.75)]
    return g(*parts)


def build(out):
    d = Doc(1800, 1800, "Tovaleen leave dialog and loading curtain")
    d.add("kit_leave_panel_leave", leave_panel(), at=(20, 20))
    d.add("kit_leave_panel_resume", resume_panel(), at=(860, 20))
    d.add("kit_leave_door", door(), at=(140, 700))
    d.add("kit_leave_wave", waving_hand(), at=(340, 640))
    d.add("kit_leave_play", play_button(), at=(560, 700))
    d.add("kit_leave_sparkles", sparkles(), at=(860, 700))
    d.add("kit_leave_curtain", curtain(), at=(660, 1000 + CURTAIN_Y))
    d.write(out)
    return d.ids
