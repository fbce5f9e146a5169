"""The dress-up room and the mother's body under the layers, and the dress-up page's own pieces:
the options panel with its slots, the category tabs.

The room is a bedroom (#E8E0FF) with a window, a cot for the baby, a rug and a lamp; the body is
the rig's standing pose without the parts the layers dress (hair, dress, shoes), split where the
layers go between its parts: behind the dress (legs, hanging arm, torso), the arm on the belly,
and the head with its face.
"""

import draw_mother as M
import dressup_layout as L
import palette as P
from dressup_clothes import posed
from svgkit import (Doc, circle, darker, ellipse, g, lighter, limb, line, path, rect, shade, stage_clip, star,
                    stroke_scale)

WOOD = "#D9A877"
FLOOR = "#F1D2AE"


def wall():
    stripes = [rect(x, 0, 34, 450, 0, "#EFE9FF", stroke=None) for x in range(20, 1280, 90)]
    hearts = [circle(66 + 90 * (i % 14), 70 + 130 * (i // 14), 5, "#D8CCF7", stroke=None) for i in range(14 * 3)]
    return g(rect(0, 0, 1280, 460, 0, P.ROOM, stroke=None), *stripes, *hearts,
             rect(0, 430, 1280, 34, 0, "#FFFFFF", stroke=None),
             line("M2,430 H1278 M2,464 H1278", darker(P.ROOM, 0.8), k=0.6))


def floor():
    planks = [rect(0, 464 + 38 * i, 1280, 38, 0, FLOOR if i % 2 else "#EBC79F", stroke=None) for i in range(8)]
    seams = [line(f"M{40 + (137 * i + 70 * (row % 2)) % 1200},{466 + 38 * row} v34", darker(FLOOR, 0.85), k=0.5)
             for row in range(8) for i in range(10)]
    return g(*planks, *seams)


def window():
    x, y, w, h = 70, 60, 250, 250
    return g(rect(x - 14, y - 14, w + 28, h + 28, 24, WOOD),
             rect(x, y, w, h, 14, P.SKY),
             ellipse(x + 70, y + 80, 44, 22, P.WHITE, stroke=None), ellipse(x + 180, y + 150, 54, 24, P.WHITE, stroke=None),
             circle(x + 200, y + 60, 26, P.ACCENT),
             line(f"M{x + w / 2},{y} V{y + h} M{x},{y + h / 2} H{x + w}", darker(WOOD, 0.8), k=1.6),
             path(f"M{x - 40},{y - 30} Q{x + 30},{y + 120} {x - 20},{y + h + 30} L{x - 50},{y + h + 30} L{x - 50},{y - 30}Z",
                  P.DRESS),
             path(f"M{x + w + 40},{y - 30} Q{x + w - 30},{y + 120} {x + w + 20},{y + h + 30} L{x + w + 50},{y + h + 30} "
                  f"L{x + w + 50},{y - 30}Z", P.DRESS),
             rect(x - 60, y - 40, w + 120, 18, 9, darker(WOOD, 0.9)))


def cot():
    """The baby's cot by the wall, mostly behind the options panel."""
    x, y = 560, 300
    bars = [line(f"M{x + 20 + 32 * i},{y + 20} V{y + 150}", darker(WOOD, 0.85), k=1.4) for i in range(9)]
    return g(rect(x, y, 320, 24, 12, WOOD), *bars, rect(x, y + 150, 320, 30, 12, WOOD),
             limb(f"M{x + 10},{y} V{y + 250} M{x + 310},{y} V{y + 250}", 22, WOOD),
             ellipse(x + 160, y + 150, 130, 14, "#FFF6FA", stroke=None),
             star(x + 90, y - 40, 24, P.ACCENT), star(x + 230, y - 56, 18, P.DRESS_BLUE))


def rug():
    cx, cy = L.MOTHER_AT
    return g(ellipse(cx + 20, cy + 10, 300, 60, "#F7B8CE"), ellipse(cx + 20, cy + 10, 240, 42, "#FBD5E2", stroke=None),
             *[circle(cx + 20 + dx, cy + 10 + dy, 7, P.WHITE, stroke=None)
               for dx, dy in ((-180, 0), (-90, 22), (0, -26), (90, 22), (180, 0))])


def lamp():
    x = 1210
    return g(rect(x - 40, 420, 80, 50, 10, WOOD), line(f"M{x},420 V330", darker(WOOD, 0.7), k=1.6),
             path(f"M{x - 50},330 L{x + 50},330 L{x + 34},260 L{x - 34},260Z", P.ACCENT))


def room():
    return stage_clip("dressup_room", g(wall(), floor(), window(), cot(), lamp(), rug()))


def body_back():
    nx, ny = M.STAND_NECK
    hip = ny + M.HIPS[1]
    return g(g(M.leg(), transform=f"translate({-M.HIP_X},{hip})"), g(M.leg(), transform=f"translate({M.HIP_X},{hip})"),
             g(M.arm_down(), transform=f"translate({-M.SHOULDER},{ny + 30})"),
             g(M.torso(), transform=f"translate({nx},{ny})"))


def body_arm():
    return g(M.arm_on_belly(), transform=f"translate({M.SHOULDER},{M.STAND_NECK[1] + 30})")


def body_head():
    nx, ny = M.STAND_NECK
    return g(M.head(), M.face_happy(), transform=f"translate({nx},{ny})")


# The page's pieces -----------------------------------------------------------------------------

def panel():
    w, h = L.PANEL_W, L.PANEL_H
    return g(rect(-w / 2 - 6, -h / 2 + 12, w + 12, h + 8, 44, P.SHADOW, stroke=None, opacity=0.14),
             rect(-w / 2, -h / 2, w, h, 40, P.SECONDARY),
             rect(-w / 2 + 18, -h / 2 + 56, w - 36, h - 74, 28, P.CREAM),
             *[star(sx * (w / 2 - 40), -h / 2 + 28, 12, P.ACCENT) for sx in (-1, 1)])


def slot(lit=False):
    fill = "#FFF2C2" if lit else P.WHITE
    s = L.SLOT
    return g(rect(-s / 2, -s / 2 + 6, s, s, 30, "#D8CCF7", stroke=None),
             rect(-s / 2, -s / 2, s, s, 30, fill, stroke="#B9A7EE"))


def tab():
    r = L.TAB_R
    return g(circle(0, 6, r, "#B9A7EE"), circle(0, 0, r, P.WHITE, stroke="#9C86E4"),
             ellipse(-r * 0.2, -r * 0.55, r * 0.45, r * 0.18, "#F3EEFF", stroke=None))


def tab_bar():
    return g(rect(-40, -58, 944, 116, 58, "#9C86E4", stroke=None, opacity=0.35))


def build_room(out):
    d = Doc(1280, 768, "Tovaleen dress-up: the room")
    d.add("dressup_room", room())
    d.write(out)
    return d.ids


def build(out):
    d = Doc(2400, 1700, "Tovaleen dress-up: the mother's body and the page")
    with stroke_scale(L.S):
        d.add("dressup_body_back", posed(body_back()), at=(1500, 900))
        d.add("dressup_body_arm", posed(body_arm()), at=(1800, 900))
        d.add("dressup_body_head", posed(body_head()), at=(2100, 900))
    d.add("dressup_panel", panel(), at=(300, 1100))
    d.add("dressup_slot", slot(), at=(700, 1000))
    d.add("dressup_tab", tab(), at=(700, 1250))
    d.add("dressup_tab_bar", tab_bar(), at=(900, 1500))
    d.write(out)
    return d.ids
