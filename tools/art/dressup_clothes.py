"""The dress-up pictures: eight categories of four pictures each, one layer clip per category.

Layer (clip) and what its pictures are, back to front on the figure:
g8 decoration behind her, g3 hair behind the head, g2 shoes, g1 dress, g6 bag in the hanging
hand, g7 a baby toy on the floor, g5 necklace, g3n the hair in front of the face (the same
hairstyle as g3), g4 hat over the hair. Pictures 1 of the dress, shoes and hair are her own
(the rig's); the others are new.

Everything is drawn in the standing pose's units (neck base at (0, -508), the ground at 0) and
scaled by the layout's S with the outlines kept at 4 points.
"""

import draw_mother as M
import dressup_layout as L
import palette as P
from svgkit import (Doc, blob, circle, darker, ellipse, g, lighter, limb, line, mix, path, rect, shade, star,
                    stroke_scale)

NECK = (0, -508)
GOLD = "#F2B632"
WOOD = "#C98A62"


def posed(body, at=(0, 0)):
    """Pose-unit drawing scaled by S about the pose's registration point."""
    return g(g(body, transform=f"translate({at[0]},{at[1]})"), transform=f"scale({L.S})")


def at_neck(*parts):
    return g(*parts, transform=f"translate({NECK[0]},{NECK[1]})")


# Dresses (g1) ----------------------------------------------------------------------------------

DRESSES = [  # fill, trim, shade, hem, hem width
    (P.DRESS, P.DRESS_BLUE, P.DRESS_SHADE, 380, 100),
    (P.DRESS_BLUE, P.ACCENT, "#6FB6DA", 360, 104),
    ("#8FD9B6", P.DRESS, "#5FBF94", 400, 112),
    ("#C7A6F0", P.ACCENT, "#A27FD6", 340, 96),
]


def dress(n):
    fill, trim, dark, hem, width = DRESSES[n - 1]
    return at_neck(M.dress(hem_y=hem, hem_w=width, fill=fill, trim=trim, shade_fill=dark))


# Shoes (g2) ------------------------------------------------------------------------------------

def pair(fn):
    return g(g(fn(-1), transform="translate(-26,-16)"), g(fn(1), transform="translate(26,-16)"))


def shoes(n):
    if n == 1:
        return pair(lambda s: M.shoe(s))
    if n == 2:
        red = "#E8505B"
        return pair(lambda s: g(M.shoe(s, red), line(f"M{-12 * s},-8 L{10 * s},-10", darker(red, 0.6), k=1.2),
                                circle(10 * s, -10, 4, P.ACCENT)))
    if n == 3:
        yellow = P.ACCENT
        return pair(lambda s: g(rect(-22 if s < 0 else -10, 8, 34, 10, 5, P.WHITE), M.shoe(s, yellow),
                                line(f"M{-4 * s},-6 l{6 * s},6 M{4 * s},-8 l{6 * s},6", darker(yellow, 0.6),
                                     k=0.8)))
    pink = P.DRESS
    return pair(lambda s: g(rect(-18, -86, 36, 84, 14, pink), M.shoe(s, pink),
                            rect(-20, -92, 40, 16, 8, P.CREAM)))


# Hair (g3 behind, g3n in front) -------------------------------------------------------------

HAIR = [P.HAIR_BROWN, P.HAIR_BLONDE, P.HAIR_BLACK, P.HAIR_AUBURN]


def hair_back(n):
    color = HAIR[n - 1]
    edge = darker(color, 0.7)
    if n == 1:
        return at_neck(M.hair_back(color))
    if n == 2:  # long, down to the waist, soft waves
        body = ("M-84,-60 C-104,-130 -88,-176 0,-180 C88,-176 104,-130 84,-60 C100,20 104,110 88,170 "
                "Q72,190 58,168 Q44,186 30,164 L-30,164 Q-44,186 -58,168 Q-72,190 -88,170 "
                "C-104,110 -100,20 -84,-60Z")
        return at_neck(path(body, color, stroke=edge),
                       shade("M56,150 Q92,60 84,-100 Q104,40 88,166 Q72,184 56,150Z", mix(color, "#7A4A10", 0.3)))
    if n == 3:  # a bun on top, short at the back
        return at_neck(circle(0, -196, 46, color, stroke=edge),
                       shade("M-30,-226 Q0,-244 30,-226 Q0,-236 -30,-226Z", lighter(color, 0.3)),
                       path("M-80,-70 C-96,-130 -84,-172 0,-176 C84,-172 96,-130 80,-70 Q60,-40 0,-44 "
                            "Q-60,-40 -80,-70Z", color, stroke=edge))
    return at_neck(path(blob(0, -92, 110, 112, 16, 0.14), color, stroke=edge),
                   shade("M60,-20 Q100,-60 96,-130 Q112,-60 80,-10Z", mix(color, "#2A160C", 0.35)))


def hair_front(n):
    color = HAIR[n - 1]
    if n == 4:
        curls = [circle(x, y, 20, color, stroke=darker(color, 0.7)) for x, y in
                 ((-60, -130), (-30, -154), (0, -160), (30, -154), (60, -130), (-74, -96), (74, -96))]
        return at_neck(*curls)
    return at_neck(M.hair_front(color))


# Hats (g4) -------------------------------------------------------------------------------------

def hat(n):
    if n == 1:  # straw sun hat with a pink ribbon
        straw = "#F3D08A"
        return at_neck(ellipse(0, -156, 136, 30, straw),
                       path("M-70,-160 C-70,-230 70,-230 70,-160Z", straw),
                       path("M-70,-170 Q0,-160 70,-170 L70,-158 Q0,-148 -70,-158Z", P.DRESS),
                       circle(74, -164, 12, P.DRESS))
    if n == 2:  # flower crown
        colours = [P.DRESS, P.ACCENT, P.DRESS_BLUE, P.PRIMARY, "#C7A6F0", P.DRESS, P.ACCENT]
        flowers = []
        for i, c in enumerate(colours):
            x = -78 + 26 * i
            y = -150 - 26 * (1 - ((x / 80) ** 2))
            flowers.append(g(*[circle(x + dx, y + dy, 9, c) for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0))],
                             circle(x, y, 6, P.WHITE)))
        return at_neck(line("M-86,-146 Q0,-196 86,-146", "#5FAE63", k=1.6), *flowers)
    if n == 3:  # red beret, tilted
        red = "#E8505B"
        return at_neck(g(ellipse(0, -176, 96, 40, red),
                         shade("M-70,-186 Q0,-222 70,-190 Q0,-206 -70,-186Z", lighter(red, 0.35)),
                         rect(-4, -230, 8, 18, 4, darker(red, 0.8)),
                         transform="rotate(-10 0 -176)"))
    gems = [(-40, -196, P.DRESS_BLUE), (0, -214, "#E8505B"), (40, -196, "#8FD9B6")]
    return at_neck(path("M-64,-164 L-60,-206 L-32,-184 L0,-226 L32,-184 L60,-206 L64,-164 Q0,-150 -64,-164Z",
                        GOLD), *[circle(x, y, 8, c) for x, y, c in gems])


# Necklaces (g5) --------------------------------------------------------------------------------

def chain_points(count, spread=30, drop=34):
    pts = []
    for i in range(count):
        t = i / (count - 1)
        x = -spread + 2 * spread * t
        y = 2 + drop * (1 - (2 * t - 1) ** 2)
        pts.append((x, y))
    return pts


def heart(cx, cy, r, fill):
    return path(f"M{cx},{cy + r} C{cx - r * 1.6},{cy - r * 0.2} {cx - r * 0.8},{cy - r * 1.4} {cx},{cy - r * 0.5} "
                f"C{cx + r * 0.8},{cy - r * 1.4} {cx + r * 1.6},{cy - r * 0.2} {cx},{cy + r}Z", fill)


def necklace(n):
    if n == 1:
        return at_neck(*[circle(x, y, 5.5, "#FFF8F0", stroke="#C9B8A8") for x, y in chain_points(11)])
    if n == 2:
        return at_neck(line("M-30,2 Q0,70 30,2", GOLD, k=0.8), heart(0, 40, 11, "#E8505B"))
    if n == 3:
        colours = [P.PRIMARY, P.ACCENT, P.SECONDARY, P.DRESS, P.DRESS_BLUE]
        return at_neck(*[circle(x, y, 6.5, colours[i % 5]) for i, (x, y) in enumerate(chain_points(9))])
    return at_neck(line("M-30,2 Q0,70 30,2", "#C9CED6", k=0.8), star(0, 42, 14, P.ACCENT))


# Bags (g6), hanging from the hand at the side --------------------------------------------------

HAND = (-74, -262)


def bag(n):
    hx, hy = HAND
    if n == 1:
        body = rect(hx - 44, hy + 30, 88, 70, 22, P.PRIMARY)
        return g(line(f"M{hx - 24},{hy + 34} Q{hx},{hy - 20} {hx + 24},{hy + 34}", P.PRIMARY_SHADE, k=1.5), body,
                 rect(hx - 44, hy + 30, 88, 26, 14, P.PRIMARY_SHADE), circle(hx, hy + 56, 7, P.ACCENT))
    if n == 2:
        return g(line(f"M{hx - 18},{hy + 40} Q{hx},{hy - 10} {hx + 18},{hy + 40}", "#C94B62", k=1.2),
                 heart(hx, hy + 72, 40, P.DRESS), shade(f"M{hx - 30},{hy + 56} q8,-16 22,-10 q-16,4 -22,10Z",
                                                         lighter(P.DRESS, 0.6)))
    if n == 3:  # a basket of flowers
        wicker = "#D9A66B"
        flowers = [circle(hx + dx, hy + 38, 10, c) for dx, c in ((-26, P.DRESS), (0, P.ACCENT), (26, P.DRESS_BLUE))]
        return g(line(f"M{hx - 40},{hy + 50} Q{hx},{hy - 30} {hx + 40},{hy + 50}", darker(wicker, 0.7), k=1.5),
                 *flowers,
                 path(f"M{hx - 50},{hy + 48} L{hx + 50},{hy + 48} L{hx + 38},{hy + 110} L{hx - 38},{hy + 110}Z",
                      wicker),
                 line(f"M{hx - 44},{hy + 70} H{hx + 44} M{hx - 40},{hy + 90} H{hx + 40}", darker(wicker, 0.75),
                      k=0.7))
    teal = P.SECONDARY
    return g(line(f"M{hx - 30},{hy + 36} L{hx - 16},{hy - 8} M{hx + 30},{hy + 36} L{hx + 16},{hy - 8}",
                  P.SECONDARY_SHADE, k=1.4),
             path(f"M{hx - 46},{hy + 30} L{hx + 46},{hy + 30} L{hx + 52},{hy + 120} L{hx - 52},{hy + 120}Z", teal),
             rect(hx - 24, hy + 62, 48, 34, 10, lighter(teal, 0.4)), star(hx, hy + 79, 10, P.ACCENT))


# Baby toys (g7), on the floor beside her ------------------------------------------------------

TOY_AT = (176, 0)


def toy(n):
    x, y = TOY_AT
    if n == 1:  # teddy bear, sitting
        fur = "#C98A62"
        return g(circle(x - 40, y - 20, 18, fur), circle(x + 40, y - 20, 18, fur),
                 ellipse(x, y - 56, 46, 52, fur), ellipse(x, y - 48, 26, 30, lighter(fur, 0.45), stroke=None),
                 circle(x - 30, y - 146, 15, fur), circle(x + 30, y - 146, 15, fur),
                 circle(x, y - 124, 38, fur), ellipse(x, y - 112, 16, 12, lighter(fur, 0.45)),
                 circle(x - 13, y - 130, 4.5, P.EYE, stroke=None), circle(x + 13, y - 130, 4.5, P.EYE, stroke=None),
                 circle(x, y - 116, 5, P.EYE, stroke=None), heart(x, y - 60, 10, "#E8505B"))
    if n == 2:  # yellow duck
        duck = P.ACCENT
        return g(ellipse(x, y - 40, 62, 38, duck), circle(x + 30, y - 96, 32, duck),
                 path(f"M{x + 56},{y - 96} q26,2 30,10 q-14,10 -30,4Z", P.PRIMARY),
                 circle(x + 38, y - 104, 5, P.EYE, stroke=None),
                 path(f"M{x - 30},{y - 50} q24,-20 44,6 q-24,14 -44,-6Z", lighter(duck, 0.3)))
    if n == 3:  # stacked blocks
        blocks = [(-44, -44, P.PRIMARY), (4, -44, P.SECONDARY), (-20, -92, P.DRESS_BLUE)]
        return g(*[g(rect(x + bx, y + by, 46, 46, 8, c), star(x + bx + 23, y + by + 23, 11, lighter(c, 0.55),
                                                               stroke=None)) for bx, by, c in blocks])
    return g(circle(x, y - 44, 44, P.DRESS_BLUE),
             path(f"M{x - 44},{y - 44} Q{x},{y - 10} {x + 44},{y - 44} Q{x},{y - 24} {x - 44},{y - 44}Z", P.ACCENT),
             star(x - 14, y - 62, 12, P.WHITE, stroke=None), star(x + 18, y - 70, 8, P.WHITE, stroke=None))


# Decorations (g8), behind her in the room ------------------------------------------------------

def decoration(n):
    if n == 1:  # a bunch of balloons tied to the floor at her right
        colours = [(P.DRESS, -260, -520), (P.DRESS_BLUE, -330, -460), (P.ACCENT, -200, -450)]
        strings = [line(f"M{x},{y + 52} Q{x + 10},{y + 200} -250,-20", darker(c, 0.7), k=0.6) for c, x, y in colours]
        return g(*strings, *[g(ellipse(x, y, 40, 50, c), ellipse(x - 14, y - 18, 9, 14, lighter(c, 0.6), stroke=None),
                              path(f"M{x - 6},{y + 50} L{x + 6},{y + 50} L{x},{y + 58}Z", c))
                             for c, x, y in colours])
    if n == 2:  # bunting across the wall
        colours = [P.PRIMARY, P.ACCENT, P.SECONDARY, P.DRESS, P.DRESS_BLUE]
        flags = []
        for i in range(9):
            x = -400 + 82 * i
            y = -690 + 20 * (1 - ((i - 4) / 4) ** 2)
            flags.append(path(f"M{x},{y} L{x + 64},{y} L{x + 32},{y + 60}Z", colours[i % 5]))
        return g(line("M-420,-690 Q-40,-650 340,-690", "#9B7A5C", k=0.8), *flags)
    if n == 3:  # a mobile of stars and moon
        rod = line("M-380,-700 L-200,-700", "#9B7A5C", k=1.2)
        hang = [(-380, -560, P.ACCENT), (-290, -600, P.DRESS_BLUE), (-200, -540, P.DRESS)]
        return g(line("M-290,-760 L-290,-700", "#9B7A5C", k=0.6), rod,
                 *[line(f"M{x},-700 L{x},{y - 30}", "#9B7A5C", k=0.5) for x, y, _ in hang],
                 *[star(x, y, 32, c) for x, y, c in hang])
    # a vase of flowers on a little table at her left
    x = -300
    return g(rect(x - 70, -210, 140, 20, 8, WOOD), limb(f"M{x - 56},-190 L{x - 60},0 M{x + 56},-190 L{x + 60},0", 14,
                                                        WOOD),
             line(f"M{x - 24},-290 Q{x - 40},-340 {x - 50},-370 M{x},-290 L{x},-400 M{x + 24},-290 Q{x + 40},-340 "
                  f"{x + 52},-366", "#5FAE63", k=1.2),
             *[g(*[circle(fx + dx, fy + dy, 12, c) for dx, dy in ((0, -12), (12, 0), (0, 12), (-12, 0))],
                 circle(fx, fy, 8, P.ACCENT)) for fx, fy, c in
               ((x - 50, -374, P.DRESS), (x, -404, "#E8505B"), (x + 52, -370, "#C7A6F0"))],
             path(f"M{x - 34},-290 L{x + 34},-290 Q{x + 44},-250 {x + 26},-210 L{x - 26},-210 Q{x - 44},-250 "
                  f"{x - 34},-290Z", P.DRESS_BLUE))


# The pieces, and where each category's pictures sit for its option icons ------------------------

CATEGORIES = [  # layer, id stem, drawing, icon box in pose units (x, y, w, h)
    (1, "dress", dress, (-100, -520, 260, 410)),
    (2, "shoes", shoes, (-70, -110, 140, 130)),
    (3, "hair", None, (-120, -750, 240, 330)),
    (4, "hat", hat, (-140, -770, 280, 150)),
    (5, "necklace", necklace, (-44, -514, 88, 80)),
    (6, "bag", bag, (-140, -290, 140, 150)),
    (7, "toy", toy, (96, -190, 160, 190)),
    (8, "decoration", decoration, None),
]
# Decorations spread over the room; each has its own box.
DECORATION_BOXES = [(-400, -580, 220, 580), (-420, -700, 760, 90), (-420, -770, 260, 270), (-380, -420, 160, 420)]
PICTURES = 4


def icon_box(layer, n):
    """The pose-unit box an option icon shows of picture n of a layer."""
    return DECORATION_BOXES[n - 1] if layer == 8 else CATEGORIES[layer - 1][3]


def piece_id(layer, n, front=False):
    stem = CATEGORIES[layer - 1][1]
    return f"dressup_{stem}_{n}" + ("_front" if front else "")


def build(out):
    d = Doc(2800, 560 * len(CATEGORIES) + 100, "Tovaleen dress-up pictures")
    with stroke_scale(L.S):
        for row, (layer, _, draw, _) in enumerate(CATEGORIES):
            for n in range(1, PICTURES + 1):
                at = (360 + 600 * (n - 1), 560 + 560 * row)
                if layer == 3:
                    d.add(piece_id(3, n), posed(hair_back(n)), at=at)
                    d.add(piece_id(3, n, front=True), posed(hair_front(n)), at=(at[0] + 300, at[1]))
                else:
                    d.add(piece_id(layer, n), posed(draw(n)), at=at)
    d.write(out)
    return d.ids
