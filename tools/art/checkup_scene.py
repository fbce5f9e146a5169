"""The check-up's friendly clinic: wall, window, heart poster, cabinet, couch and the tool trolley,
one full-screen picture; nothing sharp, nothing frightening."""

import palette as P
import checkup_layout as L
from svgkit import Doc, circle, darker, ellipse, g, lighter, limb, line, path, rect, stage_clip, star

MINT = "#BFEBDD"
WOOD = "#C98A62"
FLOOR_Y = 600


def wall():
    tiles = [rect(x, 0, 60, FLOOR_Y, 0, "#D3F0DE", stroke=None) for x in range(30, 1200, 120)]
    return g(rect(0, 0, 1280, FLOOR_Y, 0, P.CLINIC, stroke=None), *tiles,
             rect(0, FLOOR_Y - 90, 1280, 90, 0, "#CDEBD8", stroke=None),
             rect(0, FLOOR_Y - 98, 1280, 14, 0, P.WHITE, stroke=None))


def floor():
    rows = [rect(0, y, 1280, 42, 0, c, stroke=None) for y, c in zip(range(FLOOR_Y, 768, 42),
                                                                    ["#CFE6F2", "#C4DEEC"] * 5)]
    return g(*rows, rect(0, FLOOR_Y - 4, 1280, 8, 0, "#A9CBDD", stroke=None))


def window():
    x, y = 860, 130
    return g(rect(x - 16, y - 16, 232, 232, 20, P.WHITE), rect(x, y, 200, 200, 12, P.SKY),
             circle(x + 150, y + 56, 26, P.ACCENT),
             path(f"M{x + 14},{y + 160} q30,-34 64,0 q34,-40 70,0 q24,-24 46,0 v26 h-180Z", P.WHITE,
                  stroke=darker(P.SKY, 0.8), k=0.6),
             line(f"M{x + 100},{y} V{y + 200} M{x},{y + 100} H{x + 200}", P.WHITE, k=2))


def poster():
    x, y = 470, 90
    heart = "M0,14 C-30,-14 -22,-40 0,-26 C22,-40 30,-14 0,14Z"
    return g(rect(x, y, 180, 210, 16, P.WHITE, stroke=darker(MINT, 0.7)),
             g(path(heart, P.DRESS), transform=f"translate({x + 90},{y + 90}) scale(2)"),
             line(f"M{x + 30},{y + 170} h36 l10,-16 l12,30 l10,-14 h52", P.SECONDARY_SHADE, k=1))


def cabinet():
    x, y = 40, 300
    return g(rect(x, y, 180, 300, 18, P.WHITE, stroke=darker(MINT, 0.7)),
             rect(x + 16, y + 16, 148, 120, 10, "#E8F8FF"),
             *[rect(x + 30 + 40 * i, y + 80 - 20 * (i % 2), 26, 50 + 20 * (i % 2), 8, c)
               for i, c in enumerate((P.DRESS_BLUE, P.ACCENT, P.SECONDARY))],
             rect(x + 16, y + 156, 148, 126, 10, lighter(MINT, 0.4)),
             circle(x + 150, y + 220, 8, WOOD))


def plant():
    x, y = 300, 600
    leaves = [path(f"M{x},{y - 60} Q{x + dx / 2 - 16},{y - 60 - dy} {x + dx},{y - 60 - dy * 1.2} "
                   f"Q{x + dx / 2 + 10},{y - 80} {x},{y - 60}Z", "#7BC47F")
              for dx, dy in ((-60, 60), (50, 80), (-10, 110), (70, 40))]
    return g(*leaves, path(f"M{x - 36},{y - 66} h72 l-10,66 h-52Z", P.PRIMARY))


def couch():
    gx, gy = L.GIRL_AT
    top = gy - 10
    frame = "#9ADBC6"
    return g(ellipse(gx, 700, 430, 20, P.SHADOW, stroke=None, opacity=0.15),
             limb(f"M{gx - 360},{top + 40} V690 M{gx + 360},{top + 40} V690", 22, "#E5EEF2"),
             circle(gx - 360, 694, 14, P.OUTLINE), circle(gx + 360, 694, 14, P.OUTLINE),
             rect(gx - 420, top + 30, 840, 60, 24, frame),
             rect(gx - 430, top - 20, 860, 64, 30, lighter(frame, 0.4)),
             rect(gx - 420, top - 40, 180, 50, 24, P.WHITE, stroke=darker(frame, 0.7)))


def trolley():
    x, y = L.TROLLEY_AT
    c = "#EAF3F7"
    return g(ellipse(x, y, 130, 14, P.SHADOW, stroke=None, opacity=0.15),
             limb(f"M{x - 100},{y - 210} V{y - 10} M{x + 100},{y - 210} V{y - 10}", 12, "#B9CCD6"),
             rect(x - 130, y - 200, 260, 22, 10, c), rect(x - 130, y - 90, 260, 22, 10, c),
             circle(x - 100, y - 4, 10, P.OUTLINE), circle(x + 100, y - 4, 10, P.OUTLINE))


def background():
    body = g(wall(), floor(), window(), poster(), cabinet(), plant(),
             g(circle(1180, 220, 56, P.WHITE, stroke=darker(MINT, 0.7)),
               line("M1180,220 v-34 M1180,220 h24", P.OUTLINE, k=0.9),
               star(1180, 150, 10, P.ACCENT, stroke=None)),
             couch(), trolley())
    return stage_clip("checkup", body)


def build(out):
    d = Doc(1280, 768, "Tovaleen check-up clinic")
    d.add("checkup_background", background())
    d.write(out)
    return d.ids
