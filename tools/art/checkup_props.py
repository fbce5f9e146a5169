"""The check-up's props: five gentle, toy-like tools (each drawn around the point that follows the
pointer), the step targets and their animations' key pictures, the tip bubble, the step bar, the
arrow and the closing hearts. No needle, no blood."""

import palette as P
from svgkit import Doc, circle, darker, ellipse, g, lighter, line, path, rect, star

HEART = "M0,14 C-30,-14 -22,-40 0,-26 C22,-40 30,-14 0,14Z"
MILK = "#FFFDF6"
GLASS = "#E6F6FF"
HIT = 40


def heart(x, y, s, fill):
    return g(path(HEART, fill), transform=f"translate({x},{y}) scale({s})")


def lotion():
    c = P.DRESS_BLUE
    return g(rect(-30, -30, 60, 90, 20, c), rect(-8, -56, 16, 28, 6, P.WHITE, stroke=darker(c)),
             path("M-8,-56 h34 v12 h-10 v-6 h-24Z", P.WHITE, stroke=darker(c)),
             heart(0, 18, 0.8, P.WHITE), ellipse(-14, -8, 6, 14, lighter(c, 0.6), stroke=None))


def thermometer():
    c = P.SECONDARY
    return g(rect(-14, -130, 28, 130, 14, c), rect(-22, -120, 44, 52, 12, P.WHITE, stroke=darker(c)),
             circle(0, -2, 10, P.ACCENT), line("M-8,-96 h16", P.SECONDARY_SHADE, k=1.2))


def stethoscope():
    tube = "#7A8CC4"
    return g(line("M0,0 C40,-40 70,-90 40,-150 M40,-150 C20,-180 -10,-190 -10,-214 "
                  "M40,-150 C60,-180 90,-190 90,-214", tube, k=2.6),
             circle(-10, -218, 9, P.ACCENT), circle(90, -218, 9, P.ACCENT),
             circle(0, 0, 30, "#D5DCEF"), circle(0, 0, 18, P.WHITE, stroke=darker("#D5DCEF")),
             heart(0, 2, 0.4, P.DRESS))


def milk_glass(level=1.0, tilt=0):
    top = -50 + 90 * (1 - level)
    body = g(path("M-30,-56 L-24,50 Q-24,58 -16,58 H16 Q24,58 24,50 L30,-56Z", GLASS,
                  stroke=darker(GLASS, 0.7)),
             path(f"M{-30 + 6 * (top + 56) / 114},{top} L-22,48 Q-22,54 -14,54 H14 Q22,54 22,48 "
                  f"L{30 - 6 * (top + 56) / 114},{top}Z", MILK, stroke=None) if level > 0 else "",
             path("M-22,-40 L-18,30", P.WHITE, stroke=None), line("M-20,-40 L-16,36", P.WHITE, k=1.2))
    return g(body, transform=f"rotate({tilt})") if tilt else body


def vitamin_press():
    c = P.PRIMARY
    return g(rect(-22, -60, 44, 70, 20, c), ellipse(0, -60, 30, 14, lighter(c, 0.3)),
             rect(-40, 8, 80, 34, 14, P.ACCENT), rect(-30, 40, 60, 24, 8, lighter(P.ACCENT, 0.4)),
             star(0, 52, 12, P.WHITE, stroke=None), ellipse(-8, -40, 5, 12, lighter(c, 0.6), stroke=None))


def hit_area():
    return rect(-HIT / 2, -HIT / 2, HIT, HIT, 0, "#FF00FF", stroke=None, opacity=0)


def rub_area():
    rx, ry = 150, 115
    dashes = line(f"M{-rx},0 A{rx},{ry} 0 1 0 {rx},0 A{rx},{ry} 0 1 0 {-rx},0", P.ACCENT, k=1.4,
                  extra='stroke-dasharray="22 16"')
    arrows = g(line("M-90,-20 q90,-50 180,0", P.WHITE, k=1.6), path("M84,-34 l26,16 l-30,10Z", P.WHITE))
    return g(ellipse(0, 0, rx, ry, P.ACCENT, stroke=None, opacity=0.18), dashes, arrows)


def lotion_shine():
    return g(*[ellipse(x, y, 26, 10, P.WHITE, stroke=None, opacity=0.7) for x, y in ((-60, -30), (30, -60),
                                                                                      (50, 20), (-30, 40))],
             *[star(x, y, 10, P.WHITE, stroke=None) for x, y in ((-90, -60), (80, -40), (0, 60))])


def rest_card():
    return g(rect(-210, -150, 420, 300, 40, "#3F4A8A", stroke=darker("#3F4A8A", 0.7)),
             path("M-60,-80 a70,70 0 1 0 80,90 a56,56 0 1 1 -80,-90Z", P.ACCENT),
             *[star(x, y, r, P.WHITE, stroke=None) for x, y, r in ((90, -90, 14), (140, -20, 10), (60, 60, 12),
                                                                   (-150, 70, 10))],
             line("M80,-10 h40 l-40,40 h40 M140,-60 h24 l-24,24 h24", P.WHITE, k=1.4))


def thermo_on(ok):
    """The thermometer resting on the forehead; ok: its display turned green with a heart."""
    screen = P.SECONDARY if ok else P.WHITE
    return g(g(rect(-14, -130, 28, 130, 14, P.SECONDARY), rect(-22, -120, 44, 52, 12, screen,
                                                              stroke=P.SECONDARY_SHADE),
               circle(0, -2, 10, P.ACCENT),
               heart(0, -96, 0.5, P.WHITE) if ok else line("M-8,-96 h16", P.SECONDARY_SHADE, k=1.2),
               transform="rotate(-70)"),
             star(-40, -50, 14, P.ACCENT, stroke=None) if ok else "")


def listen_spot():
    return g(circle(0, 0, 34, P.DRESS, stroke=P.WHITE, k=1.2, opacity=0.55), heart(0, 2, 0.7, P.WHITE))


def star_spot():
    return g(circle(0, 0, 40, P.ACCENT, stroke=None, opacity=0.35), star(0, 0, 28, P.ACCENT))


def star_burst():
    return g(*[star(x, y, r, c, stroke=None) for x, y, r, c in ((-50, -40, 18, P.ACCENT), (50, -30, 14, P.WHITE),
                                                                (-30, 40, 12, P.WHITE), (44, 40, 16, P.ACCENT),
                                                                (0, -64, 12, P.DRESS_BLUE))],
             circle(0, 0, 24, P.WHITE, stroke=None, opacity=0.6))


def tip():
    return g(rect(-280, -80, 560, 160, 50, P.WHITE, stroke=P.SECONDARY_SHADE, k=2),
             rect(-262, -66, 524, 22, 11, lighter(P.SECONDARY, 0.7), stroke=None))


def step_dot(kind):
    fill = {"todo": "#DCE4E8", "now": P.ACCENT, "done": P.SECONDARY}[kind]
    r = 30 if kind == "now" else 24
    return g(circle(0, 0, r, fill), line("M-10,0 l7,8 l13,-16", P.WHITE, k=1.6) if kind == "done" else "")


def step_line():
    return rect(0, -5, 320, 10, 5, "#DCE4E8", stroke=None)


def arrow():
    return path("M-26,-110 H26 V-50 H56 L0,0 L-56,-50 H-26Z", P.ACCENT)


def cheer():
    return g(heart(-60, -20, 0.9, P.DRESS), heart(50, -50, 0.7, P.PRIMARY), heart(0, -90, 1.1, P.DRESS),
             star(-100, -80, 12, P.ACCENT, stroke=None), star(100, -10, 10, P.ACCENT, stroke=None))


PIECES = [
    ("checkup_tool_1", lotion), ("checkup_tool_2", thermometer), ("checkup_tool_3", stethoscope),
    ("checkup_tool_4", milk_glass), ("checkup_tool_5", vitamin_press), ("checkup_hit", hit_area),
    ("checkup_rub_area", rub_area), ("checkup_lotion_shine", lotion_shine), ("checkup_rest_card", rest_card),
    ("checkup_thermo_on", lambda: thermo_on(False)), ("checkup_thermo_ok", lambda: thermo_on(True)),
    ("checkup_spot", listen_spot), ("checkup_glass_drinking", lambda: milk_glass(0.6, -35)),
    ("checkup_glass_empty", lambda: milk_glass(0.0, -35)), ("checkup_star_spot", star_spot),
    ("checkup_star_burst", star_burst), ("checkup_tip", tip), ("checkup_step_todo", lambda: step_dot("todo")),
    ("checkup_step_now", lambda: step_dot("now")), ("checkup_step_done", lambda: step_dot("done")),
    ("checkup_step_line", step_line), ("checkup_arrow", arrow), ("checkup_cheer", cheer),
    ("checkup_heart", lambda: heart(0, 0, 1.4, P.DRESS)),
]


def build(out):
    d = Doc(1600, 1000, "Tovaleen check-up props")
    for i, (pid, fn) in enumerate(PIECES):
        d.add(pid, fn(), at=(150 + 260 * (i % 6), 200 + 250 * (i // 6)))
    d.write(out)
    return d.ids
