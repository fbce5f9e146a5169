"""The show page's frame: the saved part of the scene (700 x 550 from the stage's top-left) framed
like a photo, a mat with little hearts over the rest of the screen, where the page's buttons sit."""

import dressup_layout as L
import palette as P
from svgkit import Doc, circle, darker, g, lighter, path, rect, shade, stage_clip, star

MAT = "#FFE3EE"
FRAME = "#E8A15A"


def mat():
    w, h = L.PICTURE_W, L.PICTURE_H
    hole = f"M0,0 H1280 V768 H0Z M0,0 V{h} H{w} V0Z"
    hearts = [circle(740 + 90 * (i % 6) + 45 * ((i // 6) % 2), 30 + 86 * (i // 6), 6, lighter(P.DRESS, 0.4),
                     stroke=None) for i in range(6 * 9)]
    hearts += [circle(30 + 96 * i, 600 + 80 * j, 6, lighter(P.DRESS, 0.4), stroke=None)
               for i in range(8) for j in range(2)]
    edge = f"M{w},4 V{h} H4 M{w + 28},4 V{h + 28} H4"
    return stage_clip("show_mat", g(
        path(hole, MAT, stroke=None, extra='fill-rule="evenodd"'), *hearts,
        path(f"M{w - 4},0 H{w + 28} V{h + 28} H0 V{h - 4} H{w - 4}Z", FRAME, stroke=None),
        shade(f"M{w + 8},0 H{w + 16} V{h + 16} H0 V{h + 8} H{w + 8}Z", lighter(FRAME, 0.45)),
        path(edge, "none", stroke=darker(FRAME, 0.6), k=1.2),
        *[star(x, y, 18, P.ACCENT) for x, y in ((w + 14, 20), (20, h + 14), (w + 14, h + 14))]))


def build(out):
    d = Doc(1280, 768, "Tovaleen show page")
    d.add("show_mat", mat())
    d.write(out)
    return d.ids
