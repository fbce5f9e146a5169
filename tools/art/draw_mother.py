"""The mother: one rig of parts reused on every screen.

Joints (registration points):
- head, faces and hair: the neck base, where the neck meets the shoulders;
- torso and clothes of the torso: the neck base too, so head and torso share one joint;
- arms: the shoulder; legs: the hip; shoes: the ankle.
Poses are arrangements of those parts, drawn as whole pose pieces as well.
"""

import palette as P
from svgkit import Doc, circle, darker, ell_d, ellipse, g, lighter, limb, line, mix, path, shade, union, use

SKIN_EDGE = darker(P.SKIN, 0.72)
LIP_DARK = "#B8475A"

FACE = ("M0,-152 C40,-152 66,-124 66,-86 C66,-46 38,-14 0,-14 C-38,-14 -66,-46 -66,-86 "
        "C-66,-124 -40,-152 0,-152Z")


# ---------------------------------------------------------------------------------------------
# Head, faces and hair (neck base at the origin, face centre about 84 above it).

def head():
    return g(
        limb("M0,-34 L0,6", 34, P.SKIN, SKIN_EDGE),
        shade("M-15,-26 Q0,-12 15,-26 L15,-16 Q0,-2 -15,-16Z", P.SKIN_SHADE),
        ellipse(-64, -84, 11, 15, P.SKIN, stroke=SKIN_EDGE), ellipse(64, -84, 11, 15, P.SKIN, stroke=SKIN_EDGE),
        ellipse(-64, -84, 5, 8, P.SKIN_SHADE, stroke=None), ellipse(64, -84, 5, 8, P.SKIN_SHADE, stroke=None),
        path(FACE, P.SKIN, stroke=SKIN_EDGE),
        shade("M38,-30 C52,-44 60,-62 62,-84 C66,-60 56,-30 30,-20Z", P.SKIN_SHADE, opacity=0.7),
    )


def blush(strength=0.55):
    return g(ellipse(-42, -58, 13, 7.5, P.BLUSH, stroke=None), ellipse(42, -58, 13, 7.5, P.BLUSH, stroke=None),
             opacity=strength)


def open_eye(x, ry=12.5, rx=9.5, lash_side=1):
    return g(ellipse(x, -82, rx, ry, P.EYE, stroke=None),
             circle(x - 3, -87, 3.8, P.WHITE, stroke=None), circle(x + 3.5, -77, 1.8, P.WHITE, stroke=None),
             line(f"M{x + lash_side * rx * 0.75},{-82 - ry * 0.65} l{lash_side * 5},-3", P.EYE, k=0.7))


def brows(lift=0.0, tilt=0.0):
    """Soft round arcs; tilt lowers the inner ends (sleepy)."""
    y = -100 - lift
    return g(line(f"M-35,{y} Q-25,{y - 8} -14,{y + tilt}", P.HAIR_BROWN, k=0.85),
             line(f"M14,{y + tilt} Q25,{y - 8} 35,{y}", P.HAIR_BROWN, k=0.85))


def nose():
    return line("M-3,-62 Q0,-58 4,-62", SKIN_EDGE, k=0.7)


def face_neutral():
    return g(blush(), brows(), open_eye(-25, lash_side=-1), open_eye(25), nose(),
             line("M-13,-44 Q0,-34 13,-44", LIP_DARK, k=0.9))


def face_happy():
    mouth = "M-19,-48 Q0,-44 19,-48 Q17,-24 0,-22 Q-17,-24 -19,-48Z"
    return g(blush(0.75), brows(lift=3),
             line("M-35,-80 Q-25,-94 -15,-80", P.EYE, k=1.1), line("M15,-80 Q25,-94 35,-80", P.EYE, k=1.1),
             nose(),
             path(mouth, "#C94B62", stroke=LIP_DARK, k=0.8),
             path("M-12,-30 Q0,-36 12,-30 Q8,-23 0,-23 Q-8,-23 -12,-30Z", "#F58EA0", stroke=None),
             path("M-15,-47 Q0,-44 15,-47 L14,-42 Q0,-39 -14,-42Z", P.WHITE, stroke=None))


def face_surprised():
    return g(blush(0.5), brows(lift=8),
             open_eye(-25, ry=14.5, rx=11, lash_side=-1), open_eye(25, ry=14.5, rx=11), nose(),
             ellipse(0, -38, 7.5, 9.5, "#C94B62", stroke=LIP_DARK, k=0.8))


def face_sleepy():
    lid = lambda x: line(f"M{x - 11},-80 Q{x},-72 {x + 11},-80", P.EYE, k=1.1)
    lashes = lambda x, s: line(f"M{x + s * 9},-77 l{s * 4},5 M{x},-74 l0,6", P.EYE, k=0.6)
    return g(blush(0.6), brows(lift=-2, tilt=2), lid(-25), lid(25), lashes(-25, -1), lashes(25, 1), nose(),
             line("M-8,-42 Q0,-37 8,-42", LIP_DARK, k=0.9))


FACES = [("neutral", face_neutral), ("happy", face_happy), ("surprised", face_surprised),
         ("sleepy", face_sleepy)]


def hair_back(color=P.HAIR_BROWN):
    """Shoulder-length hair behind the head, soft waves at the ends."""
    body = ("M-84,-60 C-100,-120 -88,-172 0,-178 C88,-172 100,-120 84,-60 C92,-30 100,0 86,22 "
            "Q74,34 62,20 Q50,30 40,14 L-40,14 Q-50,30 -62,20 Q-74,34 -86,22 C-100,0 -92,-30 -84,-60Z")
    return g(path(body, color, stroke=darker(color, 0.7)),
             shade("M54,10 Q90,-20 84,-110 Q100,-40 86,18 Q72,28 54,10Z", mix(color, "#2A160C", 0.35)))


FRINGE = ("M-74,-20 C-94,-70 -94,-150 -36,-170 C0,-182 56,-176 78,-140 C94,-108 92,-60 78,-20 "
          "Q68,-10 60,-26 C62,-70 62,-104 54,-124 Q40,-110 24,-120 Q10,-108 -6,-120 Q-22,-106 -38,-118 "
          "Q-52,-112 -58,-104 C-62,-80 -60,-50 -58,-28 Q-64,-10 -74,-20Z")


def hair_front(color=P.HAIR_BROWN):
    edge = darker(color, 0.7)
    return g(path(FRINGE, color, stroke=edge),
             line("M18,-168 Q4,-144 -6,-122", edge, k=0.6),
             shade("M-50,-150 Q-20,-172 20,-166 Q-14,-160 -44,-138Z", lighter(color, 0.3), opacity=0.9),
             shade("M62,-30 Q74,-80 66,-120 Q84,-80 74,-28Z", mix(color, "#2A160C", 0.35)))


# ---------------------------------------------------------------------------------------------
# Body (neck base at the origin).

BELLY = (32, 194, 102)
HIPS = (0, 262)
HIP_X = 26
SHOULDER = 62


def torso():
    bx, by, br = BELLY
    chest = "M-64,36 C-66,16 -52,4 -30,2 L30,2 C52,4 66,16 64,36 L54,104 L-54,104Z"
    ds = [chest, ell_d(bx, by, br, br), ell_d(HIPS[0], HIPS[1], 60, 40)]
    return g(union(ds, P.SKIN, SKIN_EDGE),
             shade(f"M{bx - 70},{by + 44} Q{bx},{by + 106} {bx + 76},{by + 40} Q{bx},{by + 94} {bx - 70},{by + 44}Z",
                   P.SKIN_SHADE),
             ellipse(bx - 30, by - 34, 28, 17, lighter(P.SKIN, 0.5), stroke=None,
                     extra=f'transform="rotate(-30 {bx - 30} {by - 34})"'))


def skirt(hem_y, hem_w):
    """Empire-waist skirt over the belly: straight at the back (left), round over the belly (right),
    tucked under it, then flaring to the hem."""
    bx, by, br = BELLY
    r = br + 8
    tuck_y = min(by + br + 12, hem_y - 40)
    return (f"M-50,96 C-70,130 -78,170 -76,220 C-74,{tuck_y - 20} -{hem_w - 16},{hem_y - 50} -{hem_w},{hem_y} "
            f"Q-{hem_w / 2},{hem_y + 16} 0,{hem_y + 4} Q{hem_w / 2},{hem_y + 16} {hem_w + 8},{hem_y} "
            f"C{hem_w},{hem_y - 40} {bx + 52},{tuck_y + 16} {bx + 48},{tuck_y} "
            f"C{bx + r - 8},{tuck_y - 16} {bx + r},{by + 50} {bx + r},{by} "
            f"C{bx + r - 2},{by - 62} {bx + 40},96 50,96Z")


def bodice(fill):
    return path("M-64,40 C-66,18 -56,6 -36,4 Q0,36 36,4 C56,6 66,18 64,40 L54,104 L-54,104Z", fill,
                stroke=darker(fill, 0.75))


def bow(x, y, fill):
    edge = darker(fill, 0.7)
    return g(path(f"M{x},{y} C{x - 26},{y - 20} {x - 30},{y + 16} {x},{y}Z", fill, stroke=edge, k=0.8),
             path(f"M{x},{y} C{x + 26},{y - 20} {x + 30},{y + 16} {x},{y}Z", fill, stroke=edge, k=0.8),
             path(f"M{x - 3},{y + 2} L{x - 12},{y + 26} L{x - 2},{y + 22}Z", fill, stroke=edge, k=0.7),
             path(f"M{x + 3},{y + 2} L{x + 12},{y + 26} L{x + 2},{y + 22}Z", fill, stroke=edge, k=0.7),
             circle(x, y, 6, fill, stroke=edge, k=0.8))


def dress(hem_y=380, hem_w=100, fill=P.DRESS, trim=P.DRESS_BLUE, shade_fill=P.DRESS_SHADE):
    bx, by, br = BELLY
    edge = darker(fill, 0.75)
    return g(
        path(skirt(hem_y, hem_w), fill, stroke=edge),
        shade(f"M{bx - 60},{by + 66} Q{bx + 10},{by + 112} {bx + 86},{by + 46} Q{bx + 14},{by + 98} {bx - 60},{by + 66}Z",
              shade_fill),
        ellipse(bx - 32, by - 30, 36, 20, lighter(fill, 0.55), stroke=None,
                extra=f'transform="rotate(-32 {bx - 32} {by - 30})"'),
        bodice(fill),
        circle(-SHOULDER - 2, 32, 24, fill, stroke=edge),
        circle(SHOULDER + 2, 32, 24, fill, stroke=edge),
        path("M-56,90 Q0,100 56,90 L55,106 Q0,116 -55,106Z", trim, stroke=darker(trim, 0.7)),
        bow(-30, 100, trim),
        *[circle(x, y, 5, lighter(fill, 0.6), stroke=None) for x, y in
          ((-50, 240), (-30, 320), (30, 350), (-70, 350), (70, 350), (70, 150), (-10, 250), (100, 230),
           (10, 300), (-40, 160)) if y < hem_y - 14],
    )


def slip():
    """The plain base layer the dress-up clothes sit on."""
    fill = "#FFF6FA"
    bx, by, br = BELLY
    return g(path(f"M-52,96 C{bx - br - 4},{by - 30} -80,280 -70,300 Q0,316 70,300 "
                  f"C{bx + br + 6},{by + 50} {bx + br + 2},{by - 50} 52,96Z", fill, stroke=darker(fill, 0.8)),
             path("M-50,30 Q-40,10 -30,12 Q0,40 30,12 Q40,10 50,30 L54,104 L-54,104Z", fill,
                  stroke=darker(fill, 0.8)),
             line("M-36,14 L-40,-2 M36,14 L40,-2", darker(fill, 0.8), k=0.8))


def arm_down():
    """An arm hanging at the side, shoulder at the origin."""
    return g(limb("M0,0 Q-16,100 -12,196", 30, P.SKIN, SKIN_EDGE),
             ellipse(-12, 210, 16, 20, P.SKIN, stroke=SKIN_EDGE),
             line("M-6,204 Q-8,216 -4,222", SKIN_EDGE, k=0.6))


def arm_on_belly():
    """The right-hand arm bent, the hand resting on the belly."""
    return g(limb("M0,0 Q48,62 66,100 Q36,128 -14,124", 30, P.SKIN, SKIN_EDGE),
             ellipse(-22, 122, 22, 15, P.SKIN, stroke=SKIN_EDGE),
             line("M-34,116 Q-26,124 -34,130 M-24,114 Q-16,122 -24,130", SKIN_EDGE, k=0.6))


def leg():
    return g(limb("M0,0 Q3,120 0,226", 32, P.SKIN, SKIN_EDGE),
             shade("M-10,160 Q-4,196 -6,224 L-12,224 Q-12,190 -10,160Z", P.SKIN_SHADE))


def leg_seated():
    """Thigh towards the viewer, knee, lower leg down to the ankle."""
    return g(limb("M2,56 Q4,120 2,166", 30, P.SKIN, SKIN_EDGE),
             ellipse(2, 48, 24, 22, P.SKIN, stroke=SKIN_EDGE),
             ellipse(-6, 40, 10, 6, lighter(P.SKIN, 0.5), stroke=None))


def shoe(side, fill=P.DRESS_BLUE):
    s = side
    return g(path(f"M{-16 * s},-4 Q{-20 * s},14 {-4 * s},16 L{22 * s},16 Q{34 * s},14 {30 * s},2 Q{20 * s},-8 {0},-8Z",
                  fill, stroke=darker(fill, 0.7)),
             ellipse(6 * s, 0, 8, 5, lighter(fill, 0.6), stroke=None))


# ---------------------------------------------------------------------------------------------
# Lying on the back, seen from the side: the body as one piece, the head turned to the viewer.

LYING_NECK = (-176, -62)
LYING_HEAD_ROT = -84


def lying_body():
    fill = P.DRESS
    edge = darker(fill, 0.75)
    legs = g(limb("M150,-44 Q240,-84 280,-62 Q320,-42 352,-40", 34, P.SKIN, SKIN_EDGE),
             path("M346,-74 Q338,-38 352,-22 L376,-22 Q386,-52 372,-76 Q358,-84 346,-74Z", P.DRESS_BLUE,
                  stroke=darker(P.DRESS_BLUE, 0.7)))
    dress_ds = ["M-184,-50 C-186,-84 -168,-104 -140,-104 L-60,-100 L-60,-8 L-150,-8 C-176,-10 -184,-30 -184,-50Z",
                ell_d(20, -100, 96, 96), ell_d(130, -48, 84, 42),
                "M180,-84 Q228,-84 226,-56 L218,-14 L160,-8Z"]
    return g(
        legs,
        union(dress_ds, fill, edge),
        shade("M-60,-14 Q40,-2 120,-10 Q200,-16 218,-20 L216,-12 Q120,-2 -60,-6Z", P.DRESS_SHADE),
        ellipse(-4, -160, 44, 20, lighter(fill, 0.55), stroke=None, extra='transform="rotate(-22 -4 -160)"'),
        path("M-108,-106 Q-100,-56 -108,-8 L-92,-8 Q-84,-56 -92,-106Z", P.DRESS_BLUE,
             stroke=darker(P.DRESS_BLUE, 0.7)),
        circle(-150, -86, 22, fill, stroke=edge),
        limb("M-150,-76 Q-110,-40 -64,-66 Q-30,-100 -10,-170", 28, P.SKIN, SKIN_EDGE),
        ellipse(-2, -180, 21, 14, P.SKIN, stroke=SKIN_EDGE, extra='transform="rotate(-40 -2 -180)"'),
        *[circle(x, y, 5, lighter(fill, 0.6), stroke=None) for x, y in ((60, -150), (150, -60), (40, -40),
                                                                          (100, -110), (-30, -60))],
    )


# ---------------------------------------------------------------------------------------------
# Poses: where each part's joint sits, relative to the pose's registration point.

STAND_NECK = (0, -508)
SEAT_NECK = (0, -262)

def pose(neck, legs, shoes, dress_id, face, behind=()):
    nx, ny = neck
    at = f"translate({nx},{ny})"
    parts = list(behind) + [use("kit_mother_hair_back", at)]
    parts += [use(legs, f"translate({x},{y})") for x, y in ((-HIP_X, ny + HIPS[1]), (HIP_X, ny + HIPS[1]))]
    parts += [use("kit_mother_shoe_right", f"translate({shoes[0]})"),
              use("kit_mother_shoe_left", f"translate({shoes[1]})"),
              use("kit_mother_arm_down", f"translate({-SHOULDER},{ny + 30})"),
              use("kit_mother_torso", at), use(dress_id, at),
              use("kit_mother_arm_on_belly", f"translate({SHOULDER},{ny + 30})"),
              use("kit_mother_head", at)]
    if face:
        parts.append(use(face, at))
    parts.append(use("kit_mother_hair_front", at))
    return g(*parts)


def standing_body(face=None):
    return pose(STAND_NECK, "kit_mother_leg", ("-26,-16", "26,-16"), "kit_mother_dress", face)


def seated_body(face=None):
    return pose(SEAT_NECK, "kit_mother_leg_seated", ("-28,166", "28,166"), "kit_mother_dress_seated", face,
                behind=[use("kit_chair")])


def lying(face=None):
    nx, ny = LYING_NECK
    t = f"translate({nx},{ny}) rotate({LYING_HEAD_ROT})"
    parts = [use("kit_mother_hair_back", t), use("kit_mother_lying_body"), use("kit_mother_head", t)]
    if face:
        parts.append(use(face, t))
    parts.append(use("kit_mother_hair_front", t))
    return g(*parts)


def chair():
    """A round-backed chair, the seat's top centre at the origin, the floor 182 below it."""
    seat, wood = "#9FD8F5", "#C98A62"
    return g(path("M-100,-250 Q-106,-330 -40,-336 L40,-336 Q106,-330 100,-250 L88,-10 L-88,-10Z", seat),
             shade("M-80,-300 Q-40,-322 0,-320 Q-40,-310 -72,-276Z", lighter(seat, 0.5), opacity=0.9),
             limb("M-86,20 L-92,182 M86,20 L92,182", 16, wood),
             path("M-120,-14 Q-120,-30 -100,-30 L100,-30 Q120,-30 120,-14 L120,12 Q120,28 100,28 L-100,28 "
                  "Q-120,28 -120,12Z", seat))


def build(out):
    d = Doc(2400, 1900, "Tovaleen mother rig")
    d.add("kit_mother_head", head(), at=(110, 230))
    for i, (name, fn) in enumerate(FACES):
        d.add(f"kit_mother_face_{name}", fn(), at=(290 + 180 * i, 230))
    d.add("kit_mother_hair_back", hair_back(), at=(1040, 230))
    d.add("kit_mother_hair_front", hair_front(), at=(1230, 230))
    d.add("kit_mother_torso", torso(), at=(140, 320))
    d.add("kit_mother_dress", dress(), at=(400, 320))
    d.add("kit_mother_dress_seated", dress(hem_y=292, hem_w=122), at=(680, 320))
    d.add("kit_mother_slip", slip(), at=(960, 320))
    d.add("kit_mother_arm_down", arm_down(), at=(1160, 330))
    d.add("kit_mother_arm_on_belly", arm_on_belly(), at=(1260, 330))
    d.add("kit_mother_leg", leg(), at=(1420, 330))
    d.add("kit_mother_leg_seated", leg_seated(), at=(1500, 330))
    d.add("kit_mother_shoe_left", shoe(1), at=(1600, 360))
    d.add("kit_mother_shoe_right", shoe(-1), at=(1680, 360))
    d.add("kit_mother_lying_body", lying_body(), at=(1500, 900))
    d.add("kit_chair", chair(), at=(2150, 1100))
    d.add("kit_mother_standing", standing_body("kit_mother_face_neutral"), at=(150, 1800))
    d.add("kit_mother_standing_noface", standing_body(), at=(420, 1800))
    d.add("kit_mother_seated", seated_body("kit_mother_face_neutral"), at=(760, 1600))
    d.add("kit_mother_seated_noface", seated_body(), at=(1060, 1600))
    d.add("kit_mother_lying", lying("kit_mother_face_neutral"), at=(1700, 1350))
    d.add("kit_mother_lying_noface", lying(), at=(1700, 1700))
    d.write(out)
    return d.ids
