"""The shared UI kit: buttons, arrows, music toggle, stage-map tiles, bars, dialog, backdrops."""

import math

import palette as P
from svgkit import (Doc, circle, darker, ell_d, ellipse, g, grey, lighter, line, mix, path, pill, poly, rect,
                    rect_d, rounded_poly, shade, stage_clip, star, union, use)

PILL_W, PILL_H = 260, 96
ROUND_R = 78


def pill_button(fill, lip, pressed, w=PILL_W, h=PILL_H):
    drop = 2 if pressed else 8
    face_y = 6 if pressed else 0
    face = mix(fill, lip, 0.35) if pressed else fill
    return g(
        pill(0, drop, w, h, lip),
        pill(0, face_y, w, h, face),
        pill(0, face_y - h * 0.2, w - 44, h * 0.3, lighter(face, 0.4 if pressed else 0.5), stroke=None,
             opacity=0.8),
        shade(f"M{-w / 2 + 26},{face_y + h * 0.22} Q{0},{face_y + h * 0.46} {w / 2 - 26},{face_y + h * 0.22}"
              f" Q{0},{face_y + h * 0.36} {-w / 2 + 26},{face_y + h * 0.22}Z", lip, opacity=0.35),
    )


def round_button(fill, lip, pressed, r=ROUND_R):
    drop = 2 if pressed else 8
    face_y = 5 if pressed else 0
    face = mix(fill, lip, 0.35) if pressed else fill
    return g(
        circle(0, drop, r, lip),
        circle(0, face_y, r, face),
        ellipse(-r * 0.18, face_y - r * 0.5, r * 0.5, r * 0.22, lighter(face, 0.5), stroke=None,
                opacity=0.8),
    )


def arrow_icon(color, edge):
    pts = [(-34, -14), (4, -14), (4, -36), (40, 0), (4, 36), (4, 14), (-34, 14)]
    return path(rounded_poly(pts, 7), color, stroke=edge)


def note_icon(color, edge):
    """A double music note: two heads, two stems and a beam."""
    heads = [ell_d(-22, 26, 17, 13), ell_d(26, 16, 17, 13)]
    stems = [rect_d(-11, -26, 10, 54, 4), rect_d(37, -36, 10, 54, 4)]
    beam = poly([(-11, -26), (47, -38), (47, -22), (-11, -10)])
    return g(union(heads + stems + [beam], color, edge), transform="rotate(-8) translate(-2,-2)")


def music_toggle(on):
    fill, lip = (P.SECONDARY, P.SECONDARY_SHADE) if on else (grey(P.SECONDARY, 0.8), grey(P.SECONDARY_SHADE, 0.8))
    parts = [round_button(fill, lip, False, r=60), note_icon(P.CREAM if on else "#E7E9EC", darker(lip, 0.8))]
    if not on:
        parts.append(line("M-38,-38 L38,38", darker(P.PRIMARY_SHADE, 0.8), k=5))
        parts.append(line("M-38,-38 L38,38", P.PRIMARY, k=2.6))
    return g(*parts)


def more_games_button(pressed):
    tiles = [(-24, -24, P.PRIMARY), (24, -24, P.SECONDARY), (-24, 24, P.DRESS), (24, 24, P.DRESS_BLUE)]
    y = 5 if pressed else 0
    return g(round_button(P.ACCENT, "#E3AE25", pressed),
             *[rect(x - 20, y + ty - 20, 40, 40, 12, c) for x, ty, c in
               ((x, ty, c) for x, ty, c in tiles)],
             *[circle(x - 7, y + ty - 8, 5, lighter(c, 0.6), stroke=None) for x, ty, c in tiles])


# ---------------------------------------------------------------------------------------------
# Stage map tiles: every tile piece shares the card's centre as its registration point.

CARD_W, CARD_H = 340, 380
WELL = (-146, -166, 292, 300)


def tile_card(locked):
    frame = grey(P.ACCENT, 0.85) if locked else P.ACCENT
    x, y, w, h = WELL
    dots = [circle(-40 + 40 * i, 162, 9, lighter(frame, 0.55) if locked else P.PRIMARY) for i in range(3)]
    return g(rect(-CARD_W / 2, -CARD_H / 2 + 8, CARD_W, CARD_H, 40, darker(frame, 0.85)),
             rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, 40, frame),
             rect(x - 6, y - 6, w + 12, h + 12, 30, darker(frame, 0.9), stroke=None, opacity=0.35),
             *dots)


def well(fill):
    x, y, w, h = WELL
    return rect(x, y, w, h, 26, fill)


def pic_salon():
    """Hair dryer and comb."""
    dryer = g(
        path(rounded_poly([(-20, 20), (14, 20), (30, 110), (-4, 110)], 10), P.PRIMARY_SHADE),
        path("M-90,-40 A62,62 0 1 1 30,-40 L70,-40 A16,22 0 0 1 70,4 L30,4 A62,62 0 0 1 -90,-40Z",
             P.PRIMARY, extra='transform="translate(0,-10)"'),
        circle(-30, -50, 30, lighter(P.PRIMARY, 0.45)),
        circle(-30, -50, 12, P.PRIMARY_SHADE),
        ellipse(74, -28, 10, 18, lighter(P.PRIMARY, 0.3)),
        *[line(f"M{96 + 14 * i},-58 q14,14 0,28 q-14,14 0,28", "#FFB199", k=1.2) for i in range(3)],
    )
    comb = g(rect(-70, -16, 140, 32, 12, P.SECONDARY),
             *[rect(-62 + 14 * i, 10, 8, 34, 4, P.SECONDARY) for i in range(10)],
             transform="translate(-10,95) rotate(-14)")
    return g(well(P.SALON), comb, g(dryer, transform="translate(-6,-10)"))


def pic_kitchen():
    """A pot with steam and a spoon."""
    return g(well(P.KITCHEN),
             *[line(f"M{x},-70 q-18,-22 0,-44 q18,-22 0,-44", "#FFFFFF", k=3) for x in (-50, 0, 50)],
             *[line(f"M{x},-70 q-18,-22 0,-44 q18,-22 0,-44", "#E8C9A6", k=1) for x in (-50, 0, 50)],
             rect(48, -92, 22, 110, 10, "#C98A62", extra='transform="rotate(24 60 -40)"'),
             ellipse(-110, -10, 26, 14, "#B8C4D0"), ellipse(110, -10, 26, 14, "#B8C4D0"),
             path("M-104,-20 L104,-20 L94,90 Q90,118 60,118 L-60,118 Q-90,118 -94,90Z", "#9FB3C6"),
             shade("M-80,0 L-70,96 Q-68,106 -56,106 L-40,106 L-52,0Z", lighter("#9FB3C6", 0.5), opacity=0.8),
             pill(0, -22, 226, 28, lighter("#9FB3C6", 0.25)),
             ellipse(0, -22, 96, 9, "#FF9B5E", stroke=None))


def pic_search():
    """A magnifying glass over a teddy bear."""
    bear = g(circle(-58, -72, 24, "#C98A62"), circle(58, -72, 24, "#C98A62"),
             circle(0, -20, 70, "#D9A06F"),
             ellipse(0, 12, 34, 26, "#F3D2B0"),
             circle(-26, -30, 9, P.EYE, stroke=None), circle(26, -30, 9, P.EYE, stroke=None),
             ellipse(0, 2, 12, 9, P.EYE, stroke=None),
             line("M-12,20 Q0,30 12,20", P.EYE, k=0.9),
             transform="translate(-30,20) scale(0.9)")
    glass = g(rect(56, 62, 30, 96, 14, "#8A5CC6", extra='transform="rotate(-42 70 110)"'),
              circle(20, 20, 74, "#FFFFFF", stroke="#6E4AA6", k=2.2, opacity=0.55),
              circle(20, 20, 74, "none", stroke="#8A5CC6", k=4),
              path("M-20,-12 A50,50 0 0 1 26,-40", "none", stroke="#FFFFFF", k=2))
    return g(well(P.ROOM), bear, g(glass, transform="translate(20,10)"))


def pic_checkup():
    """A heart and a stethoscope."""
    heart = ("M0,60 C-60,20 -110,-10 -110,-60 C-110,-100 -74,-124 -44,-120 C-22,-118 -8,-104 0,-88 "
             "C8,-104 22,-118 44,-120 C74,-124 110,-100 110,-60 C110,-10 60,20 0,60Z")
    return g(well(P.CLINIC),
             path(heart, "#F46A7E", extra='transform="translate(0,-2)"'),
             shade("M-80,-78 C-76,-98 -58,-104 -44,-100", lighter("#F46A7E", 0.6)),
             line("M-60,-150 Q-70,-60 -20,40 Q20,110 80,70 Q110,50 100,20", "#6C7B8C", k=2.6),
             line("M-60,-150 Q-70,-60 -20,40 Q20,110 80,70 Q110,50 100,20", "#9BB0C4", k=1.2),
             circle(100, 10, 22, "#B8C8D8"), circle(100, 10, 9, lighter("#B8C8D8", 0.5), stroke=None),
             circle(-60, -150, 8, "#6C7B8C"))


def pic_dressup():
    """A dress on a hanger."""
    dress = ("M-44,-60 L-30,-96 L30,-96 L44,-60 L36,-30 Q90,60 110,120 Q0,140 -110,120 "
             "Q-90,60 -36,-30Z")
    return g(well("#FFE3EE"),
             line("M0,-150 q0,-20 16,-20 q16,0 16,16 q0,14 -16,22 L0,-124", "#9B7A5C", k=1.6),
             path("M-80,-98 L0,-130 L80,-98 Q84,-90 74,-90 L-74,-90 Q-84,-90 -80,-98Z", "#C9A27A"),
             path(dress, P.DRESS),
             shade("M-36,-30 L36,-30 Q44,-12 40,0 L-40,0 Q-44,-12 -36,-30Z", P.DRESS_SHADE),
             shade("M-24,-80 L-30,-40 Q-70,40 -84,100 L-66,104 Q-50,40 -14,-40Z", lighter(P.DRESS, 0.5),
                   opacity=0.7),
             *[circle(x, y, 9, lighter(P.DRESS_BLUE, 0.2)) for x, y in ((-40, 60), (20, 40), (60, 96),
                                                                        (-10, 100), (50, 10))],
             pill(0, -15, 92, 18, P.DRESS_BLUE))


STAGE_PICS = [pic_salon, pic_kitchen, pic_search, pic_checkup, pic_dressup]


def check_badge():
    tick = "M-26,2 L-8,20 L28,-18"
    return g(circle(0, 4, 46, darker(P.SECONDARY, 0.85)), circle(0, 0, 46, P.SECONDARY),
             ellipse(-12, -22, 20, 9, lighter(P.SECONDARY, 0.5), stroke=None),
             line(tick, darker(P.SECONDARY, 0.6), k=5.5), line(tick, P.CREAM, k=3.4))


def padlock():
    body = "#FFC94A"
    return g(path("M-40,-10 L-40,-46 A40,40 0 0 1 40,-46 L40,-10 L22,-10 L22,-46 A22,22 0 0 0 -22,-46 "
                  "L-22,-10Z", "#B9C2CC"),
             rect(-64, -16, 128, 100, 26, body),
             rect(-50, -6, 100, 18, 9, lighter(body, 0.5), stroke=None, opacity=0.8),
             path("M-10,46 L-6,22 A14,14 0 1 1 6,22 L10,46Z", darker(body, 0.5), stroke=None))


def hand(skin=P.SKIN, sleeve=P.DRESS_BLUE):
    """A pointing hand, fingertip at the origin, finger up."""
    edge = darker(skin, 0.7)
    fist = rect_d(-26, 60, 118, 92, 36)
    finger = rect_d(-17, 0, 34, 100, 17)
    return g(
        union([rect_d(-8, 132, 104, 56, 20)], sleeve),
        union([fist, finger], skin, edge),
        line("M17,66 L17,92", edge, k=0.8),
        line("M44,64 Q44,86 58,86 Q70,86 70,66", edge, k=0.8),
        line("M70,70 Q72,92 84,90", edge, k=0.8),
        union([rect_d(-40, 96, 84, 34, 17)], skin, edge),
        ellipse(0, 14, 8, 6, lighter(skin, 0.55), stroke=None),
        shade("M-18,142 Q30,158 84,140 L84,148 Q30,160 -14,150Z", P.SKIN_SHADE, opacity=0.9),
    )


def ripple():
    arcs = [line(f"M{-r * 0.8},{-r * 0.6} A{r},{r} 0 0 1 {r * 0.8},{-r * 0.6}", "#FFFFFF", k=2.2,
                 extra='opacity="0.9"') for r in (30, 50)]
    return g(*[line(f"M{-r * 0.8},{-r * 0.6} A{r},{r} 0 0 1 {r * 0.8},{-r * 0.6}", P.PRIMARY, k=3.4)
               for r in (30, 50)], *arcs, transform="translate(0,6)")


# ---------------------------------------------------------------------------------------------
# Bars, dialog, praise and backdrops.

BAR_W = 500


def progress_frame():
    return g(pill(BAR_W / 2, 6, BAR_W + 36, 66, darker(P.WALL, 0.75)),
             pill(BAR_W / 2, 0, BAR_W + 36, 66, P.WALL),
             pill(BAR_W / 2, 0, BAR_W + 4, 42, "#E6CFAE", stroke=None))


def progress_fill():
    return g(pill(BAR_W / 2, 0, BAR_W, 38, P.PRIMARY),
             pill(BAR_W / 2, -8, BAR_W - 24, 10, lighter(P.PRIMARY, 0.5), stroke=None))


def dialog_panel(w=720, h=460):
    return g(rect(-w / 2 - 14, -h / 2 + 6, w + 28, h + 30, 60, P.SHADOW, stroke=None, opacity=0.1),
             rect(-w / 2 - 4, -h / 2 + 14, w + 8, h + 10, 52, P.SHADOW, stroke=None, opacity=0.16),
             rect(-w / 2, -h / 2, w, h, 50, P.PRIMARY),
             rect(-w / 2 + 22, -h / 2 + 22, w - 44, h - 44, 34, P.CREAM),
             pill(0, -h / 2 + 11, w - 140, 8, lighter(P.PRIMARY, 0.5), stroke=None),
             *[circle(sx * (w / 2 - 11), sy * (h / 2 - 11) + (0 if sy < 0 else 0), 6,
                      lighter(P.PRIMARY, 0.45), stroke=None) for sx in (-1, 1) for sy in (-1, 1)])


def veil():
    return rect(0, 0, 1280, 768, 0, "#3A2A40", stroke=None, opacity=0.45)


def praise_bubble():
    from svgkit import blob
    fill = "#FFF4C2"
    stars = [(-230, -70, 26, P.ACCENT), (236, -56, 22, P.DRESS), (210, 84, 18, P.SECONDARY),
             (-214, 88, 16, P.PRIMARY)]
    return g(path(blob(0, 10, 200, 96, 14, 0.16), darker(fill, 0.8), stroke=None, opacity=0.5),
             path(blob(0, 0, 200, 96, 14, 0.16), fill, stroke=darker(fill, 0.62)),
             path(blob(-70, -52, 70, 18, 6, 0.2), lighter(fill, 0.7), stroke=None),
             *[star(x, y, r, c) for x, y, r, c in stars])


def ribbon(fill=P.PRIMARY, w=560, h=116):
    tail = darker(fill, 0.85)
    hw = w / 2
    left = poly([(-hw + 40, -h / 2 + 24), (-hw - 50, -h / 2 + 24), (-hw - 14, 18), (-hw - 50, h / 2 + 24),
                 (-hw + 40, h / 2 + 24)])
    return g(path(left, tail), path(left, tail, extra='transform="scale(-1,1)"'),
             path(poly([(-hw + 40, h / 2 + 24), (-hw + 40, h / 2 - 4), (-hw + 14, h / 2)]),
                  darker(fill, 0.6)),
             path(poly([(hw - 40, h / 2 + 24), (hw - 40, h / 2 - 4), (hw - 14, h / 2)]), darker(fill, 0.6)),
             path(f"M{-hw},{-h / 2} Q0,{-h / 2 - 24} {hw},{-h / 2} L{hw},{h / 2} Q0,{h / 2 - 24} {-hw},{h / 2}Z",
                  fill),
             shade(f"M{-hw + 24},{-h / 2 + 10} Q0,{-h / 2 - 12} {hw - 24},{-h / 2 + 10} L{hw - 24},{-h / 2 + 22}"
                   f" Q0,{-h / 2} {-hw + 24},{-h / 2 + 22}Z", lighter(fill, 0.5), opacity=0.85))


def map_backdrop():
    sky = rect(0, 0, 1280, 768, 0, P.SKY, stroke=None)
    sun = g(circle(1130, 120, 62, P.ACCENT),
            *[line(f"M{1130 + 84 * math.cos(a)},{120 + 84 * math.sin(a)} "
                   f"L{1130 + 108 * math.cos(a)},{120 + 108 * math.sin(a)}", "#F5B82E", k=1.6)
              for a in [i * math.pi / 6 for i in range(12)]])
    cloud = lambda x, y, s: g(path("M-60,20 A30,30 0 0 1 -40,-24 A40,40 0 0 1 30,-30 A30,30 0 0 1 70,20Z",
                                   "#FFFFFF", stroke="#B7DCEB"), transform=f"translate({x},{y}) scale({s})")
    hill = lambda d, crest, fill: g(shade(d, fill), line(crest, darker(fill, 0.8), k=1.0))
    hills = g(hill("M0,470 Q220,360 460,440 Q700,520 900,420 Q1100,330 1280,420 L1280,768 L0,768Z",
                   "M2,469 Q220,360 460,440 Q700,520 900,420 Q1100,330 1278,419", "#A8DE8E"),
              hill("M0,560 Q260,480 560,560 Q820,630 1060,540 Q1180,500 1280,520 L1280,768 L0,768Z",
                   "M2,559 Q260,480 560,560 Q820,630 1060,540 Q1180,500 1278,520", "#8ED27A"),
              shade("M0,640 Q300,600 640,660 Q980,716 1280,640 L1280,768 L0,768Z", "#7CC56A"))
    trail = line("M80,720 Q300,600 520,640 Q760,690 900,580 Q1020,490 1200,470", "#FFF1DC", k=7,
                 extra='stroke-dasharray="2 36"')
    trees = [g(rect(-10, -10, 20, 60, 8, "#A9734E"), circle(0, -40, 46, "#5FB85A"),
               circle(-16, -56, 14, lighter("#5FB85A", 0.35), stroke=None),
               transform=f"translate({x},{y}) scale({s})") for x, y, s in
             ((140, 470, 1.0), (1010, 430, 0.8), (1210, 500, 1.1), (620, 500, 0.7))]
    flowers = [g(*[circle(10 * math.cos(a), 10 * math.sin(a), 8, c, k=0.5) for a in
                   [i * math.pi * 2 / 5 for i in range(5)]], circle(0, 0, 6, P.ACCENT, k=0.5),
                 transform=f"translate({x},{y})") for x, y, c in
               ((260, 640, P.DRESS), (420, 700, "#FFFFFF"), (760, 620, P.PRIMARY), (880, 720, P.DRESS),
                (1120, 640, "#FFFFFF"), (60, 600, P.PRIMARY))]
    return g(sky, sun, cloud(220, 120, 1.2), cloud(560, 80, 0.9), cloud(860, 170, 1.0), hills, trail, *trees,
             *flowers)


def loading_backdrop():
    from svgkit import blob
    heart = ("M0,30 C-30,10 -55,-5 -55,-30 C-55,-50 -37,-62 -22,-60 C-11,-59 -4,-52 0,-44 "
             "C4,-52 11,-59 22,-60 C37,-62 55,-50 55,-30 C55,-5 30,10 0,30Z")
    spots = [(130, 130, P.DRESS), (1150, 160, P.DRESS_BLUE), (260, 640, P.ACCENT), (1030, 620, P.DRESS),
             (640, 110, P.SECONDARY), (90, 420, P.ACCENT), (1130, 430, P.PRIMARY), (460, 300, P.DRESS_BLUE),
             (840, 360, P.DRESS), (640, 690, P.DRESS_BLUE)]
    marks = []
    for i, (x, y, c) in enumerate(spots):
        if i % 2:
            marks.append(star(x, y, 30, c, opacity=0.8))
        else:
            marks.append(path(heart, c, opacity=0.8, extra=f'transform="translate({x},{y}) rotate({i * 9 - 20})"'))
    return g(rect(0, 0, 1280, 768, 0, P.ROOM, stroke=None),
             path(blob(640, 384, 420, 300, 18, 0.08), lighter(P.ROOM, 0.5), stroke=None), *marks)


def build(out):
    d = Doc(1900, 4420, "Tovaleen UI kit")
    buttons = [
        ("kit_btn_pill", pill_button(P.PRIMARY, P.PRIMARY_SHADE, False)),
        ("kit_btn_pill_pressed", pill_button(P.PRIMARY, P.PRIMARY_SHADE, True)),
        ("kit_btn_pill_secondary", pill_button(P.SECONDARY, P.SECONDARY_SHADE, False)),
        ("kit_btn_pill_secondary_pressed", pill_button(P.SECONDARY, P.SECONDARY_SHADE, True)),
        ("kit_btn_round", round_button(P.PRIMARY, P.PRIMARY_SHADE, False)),
        ("kit_btn_round_pressed", round_button(P.PRIMARY, P.PRIMARY_SHADE, True)),
    ]
    for i, (pid, body) in enumerate(buttons):
        d.add(pid, body, at=(180 + 320 * i, 100))
    edge = darker(P.SECONDARY_SHADE, 0.8)
    d.add("kit_arrow_right", g(round_button(P.SECONDARY, P.SECONDARY_SHADE, False, r=58),
                               arrow_icon(P.CREAM, edge)), at=(120, 300))
    d.add("kit_arrow_right_pressed", g(round_button(P.SECONDARY, P.SECONDARY_SHADE, True, r=58),
                                       g(arrow_icon(P.CREAM, edge), transform="translate(0,5)")), at=(280, 300))
    d.add("kit_arrow_left", use("kit_arrow_right", "scale(-1,1)"), at=(440, 300))
    d.add("kit_arrow_left_pressed", use("kit_arrow_right_pressed", "scale(-1,1)"), at=(600, 300))
    d.add("kit_music_on", music_toggle(True), at=(780, 300))
    d.add("kit_music_off", music_toggle(False), at=(940, 300))
    d.add("kit_btn_more_games", more_games_button(False), at=(1120, 300))
    d.add("kit_btn_more_games_pressed", more_games_button(True), at=(1320, 300))

    d.add("kit_tile_card", tile_card(False), at=(200, 620))
    d.add("kit_tile_card_locked", tile_card(True), at=(580, 620))
    d.add("kit_tile_veil", g(rect(WELL[0], WELL[1], WELL[2], WELL[3], 26, "#8E96A6", stroke=None,
                                  opacity=0.62)), at=(960, 620))
    d.add("kit_tile_check", check_badge(), at=(1200, 520))
    d.add("kit_lock", padlock(), at=(1380, 540))
    d.add("kit_tap_hand", hand(), at=(1240, 660))
    d.add("kit_tap_ripple", ripple(), at=(1560, 660))
    for i, fn in enumerate(STAGE_PICS):
        d.add(f"kit_stage_pic_{i + 1}", fn(), at=(200 + 360 * i, 1020))

    d.add("kit_progress_frame", progress_frame(), at=(80, 1300))
    d.add("kit_progress_fill", progress_fill(), at=(80, 1400))
    d.add("kit_praise_bubble", praise_bubble(), at=(1000, 1340))
    d.add("kit_ribbon", ribbon(), at=(1460, 1560))
    d.add("kit_dialog_panel", dialog_panel(), at=(440, 1720))
    d.add("kit_screen_veil", veil(), at=(0, 3620))
    d.add("kit_map_backdrop", stage_clip("map", map_backdrop()), at=(0, 1980))
    d.add("kit_loading_backdrop", stage_clip("loading", loading_backdrop()), at=(0, 2800))
    d.write(out)
    return d.ids
