"""The twelve baby things to find, each drawn around its centre about 80 points across, and the
item search's tray, slot, tip bubble and zoom buttons."""

import palette as P
import search_layout as L
from svgkit import Doc, circle, darker, ellipse, g, lighter, limb, line, path, rect, star

MILK = "#FFFDF6"


def bottle():
    return g(rect(-22, -20, 44, 62, 14, MILK, stroke=darker(P.DRESS_BLUE, 0.7)),
             rect(-22, 6, 44, 36, 12, "#F4F8FF", stroke=None),
             line("M-10,0 h12 M-10,14 h12 M-10,28 h12", darker(P.DRESS_BLUE, 0.7), k=0.5),
             rect(-26, -32, 52, 16, 6, P.DRESS_BLUE), path("M-12,-32 Q-12,-56 0,-58 Q12,-56 12,-32Z", "#F7C77E"))


def rattle():
    return g(limb("M0,6 L0,44", 12, P.ACCENT), circle(0, 50, 10, P.ACCENT),
             circle(0, -18, 28, P.PRIMARY), circle(-10, -26, 7, lighter(P.PRIMARY, 0.6), stroke=None),
             star(0, -18, 12, P.ACCENT, stroke=None))


def teddy():
    fur = "#C98A62"
    return g(circle(-26, -40, 13, fur), circle(26, -40, 13, fur), ellipse(0, 22, 32, 30, fur),
             circle(-30, 40, 12, fur), circle(30, 40, 12, fur), circle(0, -20, 30, fur),
             ellipse(0, -10, 14, 10, lighter(fur, 0.5)), circle(-11, -26, 4, P.EYE, stroke=None),
             circle(11, -26, 4, P.EYE, stroke=None), circle(0, -14, 4, P.EYE, stroke=None),
             ellipse(0, 24, 16, 14, lighter(fur, 0.4), stroke=None), path("M-14,-2 L0,6 L14,-2 L0,-10Z", P.DRESS))


def sock():
    c = P.DRESS_BLUE
    return g(path("M-14,-38 H16 V10 Q16,30 -6,36 L-28,40 Q-42,40 -40,26 Q-38,16 -24,12 L-14,8Z", c),
             rect(-16, -42, 34, 14, 6, P.WHITE), circle(0, -8, 5, P.WHITE, stroke=None),
             circle(-20, 26, 5, P.WHITE, stroke=None))


def dummy():
    return g(ellipse(0, 6, 34, 20, P.SECONDARY), circle(0, 6, 9, lighter(P.SECONDARY, 0.5)),
             ellipse(0, -16, 12, 14, "#FFE08A"), circle(0, 36, 13, P.ACCENT, stroke=darker(P.ACCENT), k=1.2))


def bib():
    c = P.WHITE
    return g(path("M-38,-30 Q-30,-40 -16,-38 Q0,-20 16,-38 Q30,-40 38,-30 Q44,30 0,44 Q-44,30 -38,-30Z", c,
                  stroke=darker(P.DRESS, 0.75)),
             path("M-30,-26 Q0,0 30,-26", "none", stroke=P.DRESS, k=1.4),
             circle(0, 14, 12, P.DRESS, stroke=None), circle(-16, 24, 4, P.DRESS_BLUE, stroke=None),
             circle(16, 24, 4, P.DRESS_BLUE, stroke=None))


def duck():
    c = P.ACCENT
    return g(path("M-40,4 Q-40,38 0,38 Q38,38 40,6 Q30,-4 8,6 Q-20,-6 -40,4Z", c),
             circle(-12, -14, 20, c), path("M-32,-16 L-48,-10 L-32,-6Z", "#FF9A3C"),
             circle(-16, -20, 4, P.EYE, stroke=None), path("M6,12 Q18,4 28,14", "none", stroke=darker(c), k=0.8))


def blocks():
    return g(rect(-42, -2, 40, 40, 6, P.PRIMARY), rect(2, -2, 40, 40, 6, P.SECONDARY),
             rect(-20, -44, 40, 40, 6, P.ACCENT),
             path("M-30,26 L-22,8 L-14,26 M-27,19 h10", "none", stroke=P.WHITE, k=1.2),
             path("M14,8 v18 h10 q6,0 6,-5 q0,-4 -6,-4 h-10 m10,0 q6,0 6,-4 q0,-5 -6,-5 h-10", "none",
                  stroke=P.WHITE, k=1.2),
             path("M8,-34 q-14,-6 -16,10 q2,14 16,8", "none", stroke=P.WHITE, k=1.2))


def ball():
    return g(circle(0, 0, 36, P.WHITE, stroke=darker(P.PRIMARY, 0.8)),
             path("M-36,0 A36,36 0 0 1 0,-36 L0,0Z", P.PRIMARY, stroke=None),
             path("M36,0 A36,36 0 0 1 0,36 L0,0Z", P.SECONDARY, stroke=None),
             circle(0, 0, 36, "none", stroke=darker(P.PRIMARY, 0.8)),
             ellipse(-12, -16, 10, 6, P.WHITE, stroke=None, opacity=0.8))


def shoe():
    c = P.DRESS
    return g(path("M-40,18 Q-42,-6 -20,-10 L-16,-32 H12 L14,-6 Q40,-2 42,18 Q42,30 28,30 H-28 Q-40,30 -40,18Z", c),
             rect(-44, 24, 88, 12, 6, P.WHITE), line("M-14,-22 h24 M-14,-12 h24", P.WHITE, k=1),
             circle(26, 10, 6, P.WHITE, stroke=None))


def cup():
    c = P.SECONDARY
    return g(path("M-46,-8 Q-56,10 -40,22 M46,-8 Q56,10 40,22", "none", stroke=darker(c), k=3),
             path("M-28,-20 H28 L24,38 Q24,44 16,44 H-16 Q-24,44 -24,38Z", c),
             path("M-28,-20 Q-26,-44 0,-48 Q26,-44 28,-20Z", P.ACCENT), rect(-6, -60, 12, 16, 5, P.ACCENT),
             star(0, 12, 12, P.WHITE, stroke=None))


def rings():
    cols = [P.PRIMARY, P.ACCENT, P.SECONDARY, P.DRESS_BLUE]
    parts = [rect(-44, 34, 88, 12, 6, "#C98A62"), limb("M0,34 V-44", 10, "#C98A62")]
    for i, c in enumerate(cols):
        w = 40 - 7 * i
        parts.append(ellipse(0, 24 - 18 * i, w, 11, c))
    parts.append(circle(0, -48, 9, P.PRIMARY))
    return g(*parts)


THINGS = [bottle, rattle, teddy, sock, dummy, bib, duck, blocks, ball, shoe, cup, rings]


def tray():
    return g(rect(-L.TRAY_W / 2, -L.TRAY_H / 2, L.TRAY_W, L.TRAY_H, 36, P.CREAM, stroke=P.PRIMARY, k=2),
             rect(-L.TRAY_W / 2 + 14, -L.TRAY_H / 2 + 10, L.TRAY_W - 28, 16, 8, lighter(P.PRIMARY, 0.7),
                  stroke=None))


def slot():
    return circle(0, 0, 48, "#FDE7DC", stroke=darker("#FDE7DC", 0.8))


def tip():
    """The opening tip: a bubble with a magnifier over a bottle, registration at its centre."""
    body = g(rect(-300, -120, 600, 240, 60, P.WHITE, stroke=P.PRIMARY, k=2),
             path("M-40,110 L0,170 L40,110Z", P.WHITE, stroke=None),
             line("M-40,118 L0,170 L40,118", P.PRIMARY, k=2),
             rect(-286, -106, 572, 30, 15, lighter(P.ACCENT, 0.6), stroke=None))
    glass = g(limb("M-175,20 L-140,-14", 18, "#C98A62"), circle(-200, 44, 40, "#DDF6FF", stroke=P.SECONDARY_SHADE,
                                                                 k=1.6),
              ellipse(-210, 32, 12, 8, P.WHITE, stroke=None))
    return g(body, glass)


def zoom_button(plus):
    sign = "M-22,0 H22" + (" M0,-22 V22" if plus else "")
    return g(circle(0, 6, 46, P.SECONDARY_SHADE), circle(0, 0, 46, P.SECONDARY),
             ellipse(-10, -24, 24, 10, lighter(P.SECONDARY, 0.5), stroke=None, opacity=0.8),
             line(sign, P.WHITE, k=2.6))


def build(out):
    d = Doc(1500, 900, "Tovaleen item search pieces")
    for i, fn in enumerate(THINGS):
        d.add(f"search_thing_{i + 1}", fn(), at=(90 + 120 * (i % 6), 90 + 130 * (i // 6)))
    d.add("search_tray", tray(), at=(600, 360))
    d.add("search_slot", slot(), at=(1150, 360))
    d.add("search_tip", tip(), at=(400, 620))
    d.add("search_zoom_in", zoom_button(True), at=(900, 560))
    d.add("search_zoom_out", zoom_button(False), at=(1020, 560))
    d.write(out)
    return d.ids

