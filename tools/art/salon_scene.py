"""The salon's room: wall, mirror with bulbs, shelves, plant, floor and the small table for the ornament."""

import math

import palette as P
import salon_layout as L
from svgkit import Doc, circle, darker, ellipse, g, lighter, limb, line, path, rect, shade, stage_clip, star

WOOD = "#C98A62"
GOLD = "#FFD34E"


def wall():
    stripes = [rect(x, 0, 40, 470, 0, "#E7F8FC", stroke=None) for x in range(0, 1240, 96)]
    dots = [circle(48 + 96 * (i % 13), 60 + 120 * (i // 13), 6, "#C4EAF5", stroke=None) for i in range(13 * 4)]
    return g(rect(0, 0, 1280, 600, 0, P.SALON, stroke=None), *stripes, *dots,
             rect(0, 470, 1280, 130, 0, "#BCE6F3", stroke=None),
             rect(0, 462, 1280, 18, 0, "#FFFFFF", stroke=None),
             line("M2,462 H1278 M2,480 H1278", darker("#BCE6F3", 0.85), k=0.6),
             *[rect(24 + 160 * i, 500, 120, 76, 16, "#CBEDF7", stroke=darker("#BCE6F3", 0.85), k=0.6)
               for i in range(8)])


def floor():
    tiles = []
    for row in range(4):
        y = 600 + row * 44
        for col in range(-1, 18):
            x0 = max(0, col * 80 + (40 if row % 2 else 0))
            x1 = min(1280, col * 80 + (40 if row % 2 else 0) + 80)
            c = "#F9D3E0" if (col + row) % 2 else "#FDEBF1"
            if x1 > x0:
                tiles.append(rect(x0, y, x1 - x0, min(44, 768 - y), 0, c, stroke=None))
    return g(*tiles, rect(0, 596, 1280, 10, 0, "#E9B7C9", stroke=None))


def mirror():
    cx, cy, rx, ry = 660, 310, 286, 262
    bulbs = []
    for i in range(16):
        a = math.pi + math.pi * i / 15
        x, y = cx + (rx + 14) * math.cos(a), cy + (ry + 14) * math.sin(a)
        bulbs.append(circle(x, y, 15, "#FFF6C8", stroke=darker(GOLD, 0.8)))
        bulbs.append(circle(x - 4, y - 5, 5, P.WHITE, stroke=None))
    glass = "#EAF8FD"
    return g(ellipse(cx, cy, rx + 30, ry + 30, GOLD),
             ellipse(cx, cy, rx + 8, ry + 8, darker(GOLD, 0.9), stroke=None),
             ellipse(cx, cy, rx, ry, glass, stroke=darker(glass, 0.8)),
             shade(f"M{cx - 220},{cy - 40} L{cx - 120},{cy - 230} L{cx - 70},{cy - 226} L{cx - 180},{cy - 10}Z",
                   P.WHITE, opacity=0.8),
             shade(f"M{cx - 160},{cy + 20} L{cx - 40},{cy - 236} L{cx - 16},{cy - 230} L{cx - 140},{cy + 40}Z",
                   P.WHITE, opacity=0.6),
             shade(f"M{cx + 150},{cy + 170} L{cx + 230},{cy + 40} L{cx + 246},{cy + 70} L{cx + 170},{cy + 190}Z",
                   P.WHITE, opacity=0.6),
             *bulbs)


def counter():
    top = "#FFFFFF"
    return g(rect(360, 548, 600, 70, 14, "#F6B6CB"),
             rect(340, 530, 640, 32, 14, top),
             *[rect(390 + 190 * i, 572, 160, 36, 10, lighter("#F6B6CB", 0.35), stroke=darker("#F6B6CB", 0.8), k=0.6)
               for i in range(3)],
             *[circle(470 + 190 * i, 590, 6, GOLD, k=0.6) for i in range(3)])


def bottle(x, y, w, h, fill, cap):
    return g(rect(x - w / 2, y - h, w, h, w * 0.3, fill),
             rect(x - w * 0.22, y - h - 18, w * 0.44, 22, 6, cap),
             rect(x - w * 0.3, y - h * 0.62, w * 0.6, h * 0.3, 6, P.WHITE, stroke=None, opacity=0.85),
             shade(f"M{x - w * 0.34},{y - h + 10} L{x - w * 0.34},{y - 14}", P.WHITE),
             rect(x - w * 0.36, y - h + 10, w * 0.12, h - 28, 4, lighter(fill, 0.5), stroke=None, opacity=0.8))


def jar(x, y, fill):
    return g(rect(x - 26, y - 40, 52, 40, 12, fill), rect(x - 30, y - 52, 60, 16, 8, lighter(fill, 0.4)),
             circle(x, y - 20, 8, P.WHITE, stroke=None, opacity=0.8))


def towels(x, y):
    colors = [P.DRESS, P.SECONDARY, P.ACCENT]
    return g(*[g(rect(x - 50, y - 26 * (i + 1), 100, 26, 12, c),
                 line(f"M{x - 36},{y - 26 * i - 8} L{x + 36},{y - 26 * i - 8}", lighter(c, 0.5), k=0.8))
               for i, c in enumerate(colors)])


def plant(x, y, s=1.0):
    leaf = "#6CC463"
    blade = "M0,0 C-22,-30 -18,-84 0,-116 C18,-84 22,-30 0,0Z"
    leaves = [path(blade, leaf, extra=f'transform="rotate({a})"') for a in (-62, -34, -8, 18, 46, 70)]
    veins = [line("M0,-8 L0,-96", darker(leaf, 0.85), k=0.5, extra=f'transform="rotate({a})"')
             for a in (-34, -8, 18, 46)]
    pot = "#FF9E7A"
    return g(*leaves, *veins,
             path("M-44,-6 L44,-6 L34,70 Q32,80 22,80 L-22,80 Q-32,80 -34,70Z", pot),
             rect(-52, -16, 104, 22, 10, lighter(pot, 0.2)),
             transform=f"translate({x},{y}) scale({s})")


def shelves():
    planks = [rect(1000, 250, 270, 18, 8, WOOD), rect(1000, 400, 270, 18, 8, WOOD)]
    brackets = [path(f"M{x},268 L{x},300 L{x + 24},268Z", darker(WOOD, 0.9)) for x in (1020, 1230)] + \
               [path(f"M{x},418 L{x},450 L{x + 24},418Z", darker(WOOD, 0.9)) for x in (1020, 1230)]
    top = [bottle(1040, 250, 44, 90, P.DRESS, P.PRIMARY), bottle(1094, 250, 38, 70, P.SECONDARY, P.WHITE),
           jar(1150, 250, "#B98AE0"), bottle(1212, 250, 46, 100, P.ACCENT, P.DRESS)]
    low = [towels(1070, 400), jar(1160, 400, P.PRIMARY), bottle(1222, 400, 36, 80, "#9FD8F5", P.DRESS)]
    return g(*brackets, *planks, *top, *low, plant(1130, 130, 0.62))


def picture():
    heart = ("M0,30 C-30,10 -55,-5 -55,-30 C-55,-50 -37,-62 -22,-60 C-11,-59 -4,-52 0,-44 "
             "C4,-52 11,-59 22,-60 C37,-62 55,-50 55,-30 C55,-5 30,10 0,30Z")
    return g(rect(232, 70, 120, 150, 20, P.PRIMARY), rect(246, 84, 92, 122, 12, P.CREAM),
             path(heart, P.DRESS, extra='transform="translate(292,150) scale(0.62)"'),
             star(266, 104, 10, P.ACCENT), star(322, 190, 8, P.SECONDARY))


def ornament_table():
    x, y = L.TOOL12_AT
    top = "#FFFFFF"
    return g(ellipse(x, 754, 90, 10, P.SHADOW, stroke=None, opacity=0.18),
             limb(f"M{x},{y + 52} L{x},{y + 134}", 18, "#E9B7C9"),
             path(f"M{x - 60},{y + 144} Q{x},{y + 124} {x + 60},{y + 144} L{x + 60},{y + 150} L{x - 60},{y + 150}Z",
                  "#E9B7C9"),
             ellipse(x, y + 56, 92, 20, darker(top, 0.85)),
             ellipse(x, y + 48, 92, 20, top),
             ellipse(x, y + 38, 64, 16, P.DRESS_BLUE),
             ellipse(x - 20, y + 34, 22, 5, lighter(P.DRESS_BLUE, 0.6), stroke=None))


def background():
    return g(wall(), floor(), mirror(), counter(), picture(), shelves(), plant(296, 600, 1.1), ornament_table(),
             ellipse(660, 754, 320, 12, P.SHADOW, stroke=None, opacity=0.12))


def build(out):
    d = Doc(1280, 768, "Tovaleen salon: the room")
    d.add("salon_background", stage_clip("salon", background()))
    d.write(out)
    return d.ids
