"""Writes assets/library/salon.json, the hair salon's clips as library symbols, and
assets/library/labels.json, the localized button labels. The salon's are assembled from its art pieces with the positions the drawings use (salon_layout, the tools' working ends, the
stroke points). The frame plan behind it is in docs/art/pieces.md.

Long ranges are keyframes with tweens. Whatever must stay put while a tween scales or turns a piece
is kept in place by moving the piece too: a piece scaled by s about its point C sits at C(1 - s),
which is linear in s, so the point stays fixed on every tweened frame.
"""

import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
import salon_effects as E  # noqa: E402
import salon_guide as G  # noqa: E402
import salon_layout as L  # noqa: E402
import salon_tools as T  # noqa: E402
from library_json import art, key, layer, number, sym, symbol  # noqa: E402

HEAD = L.HEAD_AT
CROWN = E.CROWN
MOUTH = E.MOUTH
FOAM_CENTRE = (0, -172 * L.S)

# Rectangles (x, y, width, height) from the neck base: the bounds of the drawn targets.
RUB_HIT = (-224, -424, 447, 267)
POUR_HIT = (-39, -400, 132, 133)
PLACE_HIT = (36, -390, 168, 170)
POINT_HIT = 84
TOOL_HIT = 40


# Elements ----------------------------------------------------------------------------------------

def art_files(folder):
    """Which salon file holds each piece, read from the written files themselves."""
    files = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".svg"):
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            files.update({pid: name for pid in re.findall(r'<g id="(salon_[a-z0-9_]+)"', text)})
    return files


def kit(pid, **props):
    return art(f"kit/ui.svg#{pid}", **props)


def field(name, box, text, style, **props):
    return J.field(name, box, {"style": style, "text": text}, **props)


def with_art_files(syms, files):
    """syms with each salon piece given by its id alone ("salon_...") referred to as
    "salon/<its file>#id"; other art is given as "file#id" below assets/art."""
    for s in syms:
        for lay in s["layers"]:
            for k in lay["keyframes"]:
                for e in k.get("elements", [k]):
                    if "art" in e and "#" not in e["art"]:
                        e["art"] = f"salon/{files[e['art']]}#{e['art']}"
    return syms


def scaled_about(centre, s, sx=None, sy=None):
    """Props that scale a piece registered at the origin by s (or sx, sy) about centre."""
    sx = s if sx is None else sx
    sy = s if sy is None else sy
    props = {"x": centre[0] * (1 - sx), "y": centre[1] * (1 - sy)}
    if sx == sy:
        props["scale"] = sx
    else:
        props["scaleX"], props["scaleY"] = sx, sy
    return props


def turned_about(pivot, degrees, dx=0, dy=0):
    """Props that turn a piece registered at the origin by degrees about pivot (then move it)."""
    a = math.radians(degrees)
    px, py = pivot
    x = px - (px * math.cos(a) - py * math.sin(a))
    y = py - (px * math.sin(a) + py * math.cos(a))
    return {"x": x + dx, "y": y + dy, "rotation": degrees}


def hit(name, rect, at=(0, 0)):
    """An invisible hit area over rect (x, y, w, h), relative to at."""
    x, y, w, h = rect
    size = G.HIT_SIZE
    return sym("SalonHitArea", name, x=at[0] + x + w / 2, y=at[1] + y + h / 2, scaleX=w / size, scaleY=h / size)


def square_hit(name, centre, size):
    return hit(name, (centre[0] - size / 2, centre[1] - size / 2, size, size))


# Keyframes and symbols ---------------------------------------------------------------------------

def loop_pulse(linkage, piece, centre, frames, low, high, ease="quadInOut"):
    """A looping clip that breathes a piece between two sizes about centre."""
    mid = frames // 2
    return symbol(linkage, [layer("pulse",
                                  key(1, art(piece, **scaled_about(centre, low)), tween=ease),
                                  key(mid, art(piece, **scaled_about(centre, high)), tween=ease),
                                  key(frames, art(piece, **scaled_about(centre, low))))], frames=frames)


# The hit area, the tools and the panel --------------------------------------------------------------

def hit_area():
    return symbol("SalonHitArea", [layer("area", key(1, art("salon_hit_area", alpha=0)))])


def working_end(n):
    _, grip, end = T.TOOLS[n - 1]
    return end[0] - grip[0], end[1] - grip[1]


def tool_button(n):
    """Frame 1 idle, 2 offered (a glowing, breathing cushion), 3 taken (an empty cushion; the
    flower on the little table leaves the table bare, as it ends up on the hair for good)."""
    taken = key(3) if n == 12 else key(3, art("salon_slot_taken"))
    return symbol(f"SalonTool{n}", [
        layer("slot", key(1, art("salon_slot")), key(2, sym("SalonSlotGlow")), taken),
        layer("tool", key(1, art(f"salon_tool_{n}"), hold=2), key(3)),
    ], frames=3, autoplay=False)


PAGES = [(1, 2, 3), (4, 5), (6, 7), (8, 9), (10, 11)]


def panel():
    pages = [key(i + 1, *[sym(f"SalonTool{n}", f"tool{n}", x=0, y=dy) for n, dy in zip(tools, L.SLOTS[len(tools)])])
             for i, tools in enumerate(PAGES)]
    return symbol("SalonPanel", [layer("panel", key(1, art("salon_panel"))),
                                 layer("tools", *pages, key(len(PAGES) + 1))],
                  frames=len(PAGES) + 1, labels={"end": len(PAGES) + 1}, autoplay=False)


# What each tool does at its working end while in the hand: (clip, plays by itself).
ANI = {3: "SalonAniShower", 4: "SalonAniDryer", 7: "SalonAniSteam", 9: "SalonAniColour", 10: "SalonAniSwish",
       11: "SalonAniSparkle"}


def hand():
    """dragMc: frame n + 2 holds tool n with its hit area and its animation at the working end."""
    tools, anis, hits = [key(1)], [key(1)], [key(1)]
    for n in range(1, 13):
        end = working_end(n)
        tools.append(key(n + 2, art(f"salon_tool_{n}_hand")))
        anis.append(key(n + 2, sym(ANI.get(n, "SalonAniNone"), "ani", x=end[0], y=end[1])))
        hits.append(key(n + 2, square_hit("hitMc", end, TOOL_HIT)))
    return symbol("SalonHand", [layer("tool", *tools), layer("ani", *anis), layer("hit", *hits)], frames=14,
                  autoplay=False)


def tool_animations():
    fade = lambda linkage, piece, frames, start, end: symbol(linkage, [layer(
        "effect", key(1), key(2, art(piece, **start), tween="quadOut"), key(frames, art(piece, **end)))],
        frames=frames, autoplay=False)
    return [
        symbol("SalonAniNone", []),
        symbol("SalonAniShower", [layer("water", key(1, art("salon_shower_water_a"), hold=3),
                                        key(4, art("salon_shower_water_b"), hold=3))], frames=6),
        symbol("SalonAniDryer", [layer("air",
                                       key(1, art("salon_dryer_air", scaleX=0.8), tween="quadInOut"),
                                       key(7, art("salon_dryer_air", scaleX=1.25, alpha=0.7), tween="quadInOut"),
                                       key(12, art("salon_dryer_air", scaleX=0.8)))], frames=12),
        symbol("SalonAniSteam", [
            layer("puff a", key(1), key(2, art("salon_steam_a", scale=0.7), tween="quadOut"),
                  key(20, art("salon_steam_a", y=-50, scale=1.1, alpha=0))),
            layer("puff b", key(1), key(8, art("salon_steam_b", scale=0.7), tween="quadOut"),
                  key(24, art("salon_steam_b", y=-50, scale=1.1, alpha=0)))], frames=24, autoplay=False),
        fade("SalonAniColour", "salon_colour_dabs", 13, {"alpha": 1}, {"y": 24, "alpha": 0.2}),
        symbol("SalonAniSwish", [layer("swish", key(1),
                                       key(2, art("salon_swish", scale=0.6, alpha=0.3), tween="quadOut"),
                                       key(7, art("salon_swish"), tween="quadIn"),
                                       key(13, art("salon_swish", scale=1.1, alpha=0)))], frames=13, autoplay=False),
        symbol("SalonAniSparkle", [layer("mist", key(1),
                                         key(2, art("salon_sparkle_mist", scale=0.5, alpha=0.3), tween="quadOut"),
                                         key(8, art("salon_sparkle_mist"), tween="quadIn"),
                                         key(13, art("salon_sparkle_mist", scale=1.15, alpha=0)))],
               frames=13, autoplay=False),
    ]


# The head and hair ------------------------------------------------------------------------------

def face():
    looks = ["neutral", "happy", "surprised", "sleepy"]
    return symbol("SalonFace", [layer("face", *[key(i + 1, art(f"salon_face_{f}")) for i, f in enumerate(looks)])],
                  frames=4, labels={f: i + 1 for i, f in enumerate(looks)}, autoplay=False)


def hair():
    """hh.hh: 1 the brown cap; 2-35 the colour spreads over it; 36-70 the coloured hairdo fades
    away over the styled one; 71 the flower and sparkles.

    The styled hairdo has more volume on top; faded in over the coloured one it would leave a
    see-through dome for most of the step, so it comes in quickly underneath and the coloured one
    fades off it."""
    return symbol("SalonHair", [
        layer("cap", key(1, art("salon_hair_cap"), hold=34)),
        layer("styled", key(1), key(36, art("salon_hair_styled", alpha=0), tween=True),
              key(42, art("salon_hair_styled"))),
        layer("coloured", key(1), key(2, art("salon_hair_coloured", alpha=0), tween=True),
              key(35, art("salon_hair_coloured"), tween=True), key(69, art("salon_hair_coloured", alpha=0)), key(70)),
        layer("finish", key(1), key(71, art("salon_hair_sparkles"), art("salon_hair_ornament"))),
    ], frames=71, autoplay=False)


def hair_side(side):
    """hh1 / hh2: 1 messy; 2-35 the dryer fluffs it; 36-45 the comb smooths it."""
    suffix = "_right" if side == "Right" else ""
    return symbol(f"SalonHairSide{side}", [
        layer("messy", key(1, art(f"salon_hair_side_messy{suffix}"), hold=34)),
        layer("dry", key(1), key(2, art(f"salon_hair_side_dry{suffix}", alpha=0), tween=True),
              key(35, art(f"salon_hair_side_dry{suffix}"), hold=10)),
        layer("combed", key(1), key(36, art(f"salon_hair_side_combed{suffix}", alpha=0), tween=True),
              key(45, art(f"salon_hair_side_combed{suffix}"))),
    ], frames=45, autoplay=False)


def hair_stroke(side):
    """hh11 / hh21: 2-11 a comb shine runs down the side; 13-30 the curls come with steam."""
    sign, suffix = (1, "_right") if side == "Right" else (-1, "")
    return symbol(f"SalonHairStroke{side}", [
        layer("shine", key(1), key(2, art(f"salon_comb_shine{suffix}", y=-60), tween="quadOut"),
              key(11, art(f"salon_comb_shine{suffix}", y=40, alpha=0)), key(12)),
        layer("curls", key(1), key(13, art(f"salon_hair_side_curled{suffix}", alpha=0), tween="quadOut"),
              key(30, art(f"salon_hair_side_curled{suffix}"))),
        layer("steam low", key(1), key(13, art("salon_steam_a", x=sign * 190, y=-40, scale=0.8), tween="quadOut"),
              key(29, art("salon_steam_a", x=sign * 200, y=-150, scale=1.2, alpha=0)), key(30)),
        layer("steam high", key(1), key(17, art("salon_steam_b", x=sign * 170, y=-200, scale=0.8), tween="quadOut"),
              key(29, art("salon_steam_b", x=sign * 180, y=-300, scale=1.2, alpha=0)), key(30)),
    ], frames=30, autoplay=False)


def head():
    return symbol("SalonHead", [
        layer("head", key(1, art("salon_head"))),
        layer("face", key(1, sym("SalonFace", "face"))),
        layer("hh1", key(1, sym("SalonHairSideLeft", "hh1"))),
        layer("hh2", key(1, sym("SalonHairSideRight", "hh2"))),
        layer("hh11", key(1, sym("SalonHairStrokeLeft", "hh11"))),
        layer("hh21", key(1, sym("SalonHairStrokeRight", "hh21"))),
        layer("hair", key(1, sym("SalonHair", "hh"))),
    ])


# Foam and water ---------------------------------------------------------------------------------

def foam():
    """bubb01: 2-35 the foam grows as the sponge rubs; 36-69 the shower rinses it away; 70 gone."""
    f = lambda size, s, **extra: art(f"salon_foam_{size}", **scaled_about(FOAM_CENTRE, s), **extra)
    return symbol("SalonFoam", [
        layer("foam", key(1),
              key(2, f("small", 0.3, alpha=0.6), tween=True), key(12, f("small", 1)),
              key(13, f("medium", 0.85), tween=True), key(24, f("medium", 1)),
              key(25, f("large", 0.9), tween=True), key(35, f("large", 1), hold=12),
              key(47, f("medium", 1), hold=12),
              key(59, f("small", 1), tween=True), key(69, f("small", 0.8, alpha=0.1)), key(70)),
        layer("drips", key(1), key(36, art("salon_foam_drips", alpha=0), tween=True),
              key(40, art("salon_foam_drips"), hold=19), key(59, art("salon_foam_drips"), tween=True),
              key(69, art("salon_foam_drips", alpha=0)), key(70)),
    ], frames=70, autoplay=False)


def water():
    """bubb02: 2-35 the hair gets wet under the shower; 36-69 the dryer dries it; 70 dry."""
    return symbol("SalonWater", [
        layer("wet", key(1), key(2, art("salon_wet_hair", alpha=0), tween=True),
              key(35, art("salon_wet_hair"), tween=True), key(69, art("salon_wet_hair", alpha=0)), key(70)),
        layer("drops", key(1), key(12, art("salon_water_drops_many", alpha=0), tween=True),
              key(20, art("salon_water_drops_many"), hold=16), key(36, art("salon_water_drops_few"), tween=True),
              key(69, art("salon_water_drops_few", alpha=0)), key(70)),
    ], frames=70, autoplay=False)


# Pours ------------------------------------------------------------------------------------------

# The bottles are drawn pouring straight down; turned a little further about the mouth they stay
# clear of the top edge of the stage.
POUR_TURN = 22


def pour_layers(kind, pour_end, fade):
    """The pour from frame 3: the bottle turns over above the head (3-8), the stream runs and the
    dollop grows (9 to pour_end), then the stream stops and the bottle goes in `fade` frames."""
    bottle, stream = f"salon_pour_bottle_{kind}", f"salon_pour_stream_{kind}"
    pouring = art(bottle, **turned_about(MOUTH, POUR_TURN))
    gone = pour_end + fade
    return [
        layer("target", key(1), key(2, sym("SalonPourRing")), key(3)),
        layer("bottle", key(1, hold=2),
              key(3, art(bottle, alpha=0, **turned_about(MOUTH, POUR_TURN + 50, 60, -70)), tween="quadOut"),
              key(8, pouring, hold=pour_end - 7), key(pour_end + 1, pouring, tween="quadIn"),
              key(gone, art(bottle, alpha=0, **turned_about(MOUTH, POUR_TURN + 30, 50, -80))), key(gone + 1)),
        layer("stream", key(1, hold=8), key(9, art(stream, **scaled_about(MOUTH, 1, 1, 0.15)), tween="quadOut"),
              key(12, art(stream), hold=pour_end - 12), key(pour_end, art(stream), tween=True),
              key(pour_end + 1, art(stream, alpha=0)), key(pour_end + 2)),
    ]


def pour_shampoo():
    """liq01: pour 3-24 (stops at 25 on the full dollop); 26-40 the dollop used up as the sponge rubs."""
    blob = lambda size, s=1: art(f"salon_blob_shampoo_{size}", **scaled_about(CROWN, s))
    return symbol("SalonPourTarget1", [
        layer("dollop", key(1, hold=8), key(9, blob("small", 0.4), tween="quadOut"), key(13, blob("small")),
              key(14, blob("half"), hold=5), key(19, blob("full"), hold=12), key(31, blob("half"), hold=5),
              key(36, blob("small"), hold=4), key(40)),
        *pour_layers("shampoo", 22, 2),
        layer("hit", key(1, hit("hit", POUR_HIT), hold=40)),
    ], frames=40, autoplay=False)


def pour_soak(linkage, kind, gloss):
    """liq02 / liq03: pour 3-30; the dollop melts in (into a shine for the conditioner) by 44; stops at 45."""
    dollop = lambda s, **extra: art(f"salon_blob_{kind}", **scaled_about(CROWN, s), **extra)
    layers = [layer("dollop", key(1, hold=8), key(9, dollop(0.3), tween="quadOut"), key(30, dollop(1)),
                    key(31, dollop(1), tween="quadIn"), key(42, dollop(1.25, alpha=0)), key(43))]
    if gloss:
        layers.append(layer("shine", key(1, hold=30), key(31, art("salon_hair_gloss", alpha=0), tween="quadOut"),
                            key(37, art("salon_hair_gloss"), tween="quadIn"), key(43, art("salon_hair_gloss", alpha=0)),
                            key(44)))
    layers += pour_layers(kind, 30, 4)
    layers.append(layer("hit", key(1, hit("hit", POUR_HIT), hold=45)))
    return symbol(linkage, layers, frames=45, autoplay=False)


# Guide layer and meter --------------------------------------------------------------------------

RUB_CENTRE = (G.RUB[0], G.RUB[1])
PLACE_CENTRE = (E.ORNAMENT_AT[0] - 8, E.ORNAMENT_AT[1] - 6)
POINTER_AT = (L.TOOL12_AT[0] - HEAD[0], L.TOOL12_AT[1] - 72 - HEAD[1])


def guide_helpers():
    hint = lambda x: kit("kit_tap_hand", x=x, y=RUB_CENTRE[1] - 40, scale=0.6, alpha=0.9)
    return [
        symbol("SalonRubGuide", [
            layer("area", key(1, art("salon_guide_rub"), tween="quadInOut"),
                  key(20, art("salon_guide_rub", alpha=0.6), tween="quadInOut"), key(40, art("salon_guide_rub"))),
            layer("hint", key(1, hint(-120), tween="quadInOut"), key(20, hint(120), tween="quadInOut"),
                  key(40, hint(-120))),
        ], frames=40),
        symbol("SalonGuidePointer", [layer("arrow", key(1, art("salon_guide_pointer"), tween="quadInOut"),
                                           key(12, art("salon_guide_pointer", y=-20), tween="quadInOut"),
                                           key(24, art("salon_guide_pointer")))], frames=24),
        loop_pulse("SalonPlaceGuide", "salon_guide_place", PLACE_CENTRE, 30, 1, 1.1),
        loop_pulse("SalonPourRing", "salon_pour_target", CROWN, 30, 1, 1.1),
        loop_pulse("SalonSlotGlow", "salon_slot_lit", (0, 0), 30, 1, 1.07),
    ]


def stroke_frame(frame, kind, side):
    """A stroke path down one side with its numbered points and their hit areas in stroke order."""
    mirror = -1 if side == "right" else 1  # the points are given for the left side
    points = [(mirror * x, y) for x, y in G.STROKES[kind]]
    return (key(frame, art(f"salon_guide_{kind}_{side}", name="path")),
            key(frame, *[art(f"salon_guide_point_{i + 1}", name=f"point{i + 1}", x=x, y=y)
                         for i, (x, y) in enumerate(points)]),
            key(frame, *[square_hit(f"hit{i + 1}", p, POINT_HIT) for i, p in enumerate(points)]))


def guide():
    """arrowMc: 1 nothing; 2 where to rub; 3-6 the stroke paths; 7 the pointer to tool12; 8 its place."""
    strokes = [stroke_frame(3, "comb", "left"), stroke_frame(4, "comb", "right"), stroke_frame(5, "curl", "left"),
               stroke_frame(6, "curl", "right")]
    return symbol("SalonGuide", [
        layer("guide", key(1), key(2, sym("SalonRubGuide")), *[s[0] for s in strokes],
              key(7, sym("SalonGuidePointer", x=POINTER_AT[0], y=POINTER_AT[1])), key(8, sym("SalonPlaceGuide"))),
        layer("points", key(1, hold=2), *[s[1] for s in strokes], key(7)),
        layer("hits", key(1), key(2, hit("hit", RUB_HIT)), *[s[2] for s in strokes], key(7), key(8, hit("hit", PLACE_HIT))),
    ], frames=8, autoplay=False)


METER_BOTTOM = G.TUBE_BOTTOM - 6


def meter(linkage, frames):
    """Frame k shows the fill at (k - 1) / (frames - 1) of its height."""
    full = frames - 1
    return symbol(linkage, [layer("fill", key(1), key(2, art("salon_meter_fill", scaleY=1 / full), tween=True),
                                  key(frames, art("salon_meter_fill")))], frames=frames, autoplay=False)


def progress_bar():
    return symbol("SalonProgressBar", [
        layer("panel", key(1), key(2, art("salon_bar_panel"))),
        layer("tube", key(1), key(2, art("salon_meter_frame"))),
        layer("meter", key(1), key(2, sym("SalonMeter", "bar", y=METER_BOTTOM))),
    ], frames=2, autoplay=False)


# Praise and buttons -----------------------------------------------------------------------------

PRAISE = ["AWESOME", "EXCELLENT", "AMAZING", "FABULOUS", "FANTASTIC", "GREAT JOB"]
PRAISE_SCALE = 0.7


def praise_label():
    """dreamMc: frames 1-6 a bubble with its own text field each; "end" shows nothing."""
    box = [number(v * PRAISE_SCALE) for v in (-150, -55, 300, 110)]
    return symbol("PraiseLabel", [
        layer("bubble", key(1, kit("kit_praise_bubble", scale=PRAISE_SCALE), hold=6), key(7)),
        layer("text", *[key(i + 1, field("txt", box, word, "praise")) for i, word in enumerate(PRAISE)], key(7)),
    ], frames=7, labels={"end": 7}, autoplay=False)


def well_done_label():
    """A ribbon that swells gently while its text stays placed."""
    box = [-250, -45, 500, 90]
    look = lambda s: [kit("kit_ribbon", scale=s), field("txt", box, "WELL DONE", "ribbon", scale=s)]
    return symbol("WellDoneLabel", [
        layer("ribbon", key(1, *look(1), tween="quadInOut"), key(20, *look(1.06), tween="quadInOut"),
              key(40, *look(1))),
    ], frames=40)


def next_button():
    return symbol("SalonNextButton", [layer("button", key(1, kit("kit_btn_pill"), sym("NextLabel", "label")))])


# The scene --------------------------------------------------------------------------------------

def scene():
    hx, hy = HEAD
    at_head = lambda linkage, name: key(1, sym(linkage, name, x=hx, y=hy))
    return symbol("HairSalonScene", [
        layer("room", key(1, art("salon_background"))),
        layer("mother", key(1, art("salon_mother_body", x=hx, y=hy))),
        layer("hh", at_head("SalonHead", "hh")),
        layer("liq01", at_head("SalonPourTarget1", "liq01")),
        layer("liq02", at_head("SalonPourTarget2", "liq02")),
        layer("liq03", at_head("SalonPourTarget3", "liq03")),
        layer("bubb02", at_head("SalonWater", "bubb02")),
        layer("bubb01", at_head("SalonFoam", "bubb01")),
        layer("arrowMc", at_head("SalonGuide", "arrowMc")),
        layer("tool12", key(1, sym("SalonTool12", "tool12", x=L.TOOL12_AT[0], y=L.TOOL12_AT[1]))),
        layer("panMc", key(1, sym("SalonPanel", "panMc", x=L.PANEL_AT[0], y=L.PANEL_AT[1]))),
        layer("barMc1", key(1, sym("SalonProgressBar", "barMc1", x=BAR_AWAY_X, y=L.BAR_AT[1]))),
        layer("dreamMc", key(1, sym("PraiseLabel", "dreamMc", x=DREAM_AT[0], y=DREAM_AT[1]))),
        layer("nextBtn", key(1, sym("SalonNextButton", "nextBtn", x=NEXT_AT[0], y=NEXT_AT[1]))),
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=MORE_AT[0], y=MORE_AT[1], scale=0.7))),
        layer("dragMc", key(1, sym("SalonHand", "dragMc", x=2000, y=hy))),
    ], autoplay=False)


BAR_AWAY_X = 1600
DREAM_AT = (350, 104)
NEXT_AT = (1110, 690)
# Top right, left of the root's music toggle, which sits in the corner on every screen.
MORE_AT = (1088, 62)

STYLES = {
    "praise": {"font": "Noto Sans", "size": 30, "bold": True, "color": "#B5446E", "align": "center"},
    "ribbon": {"font": "Noto Sans", "size": 56, "bold": True, "color": "#FFFFFF", "align": "center"},
}


def symbols():
    return [
        scene(), hit_area(), *[tool_button(n) for n in range(1, 13)], panel(), hand(), *tool_animations(),
        face(), hair(), hair_side("Left"), hair_side("Right"), hair_stroke("Left"), hair_stroke("Right"), head(),
        foam(), water(), pour_shampoo(), pour_soak("SalonPourTarget2", "conditioner", True),
        pour_soak("SalonPourTarget3", "colour", False), *guide_helpers(), guide(),
        meter("SalonMeter", 35), meter("LongMeter", 69), progress_bar(), praise_label(), well_done_label(),
        next_button(),
    ]


# Button labels: a field `playBt` that the code fills with its key's text, fitted to its lines ---

# (clip, text it starts with, the button it sits on): the round button's labels are narrow and tall,
# the pill's wide. How many lines each may take is the clip's own (LabelClip).
LABELS = [("PlayLabel", "PLAY", "pill"), ("NextLabel", "NEXT", "pill"), ("NextLabelTall", "NEXT", "round"),
          ("MoreGamesLabel", "MORE GAMES", "pill"), ("MoreGamesLabelAlt", "MORE GAMES", "pill"),
          ("MoreGamesLabelTall", "MORE GAMES", "round"), ("ReplayLabel", "REPLAY", "pill"),
          ("SaveLabel", "SAVE", "pill"), ("PrintLabel", "PRINT", "pill"), ("ShowLabel", "SHOW", "pill"),
          ("ResetLabel", "RESET", "pill")]
LABEL_BOXES = {"pill": [-115, -34, 230, 68], "round": [-62, -52, 124, 104]}
LABEL_STYLES = {
    "pillLabel": {"font": "Noto Sans", "size": 38, "bold": True, "color": "#FFFFFF", "align": "center"},
    "roundLabel": {"font": "Noto Sans", "size": 30, "bold": True, "color": "#FFFFFF", "align": "center"},
}


def labels():
    return [symbol(linkage, [layer("label", key(1, field("playBt", LABEL_BOXES[shape], text, shape + "Label")))])
            for linkage, text, shape in LABELS]


def libraries(art_folder):
    return [("library/salon.json", STYLES, with_art_files(symbols(), art_files(os.path.join(art_folder, "salon")))),
            ("library/labels.json", LABEL_STYLES, labels())]


if __name__ == "__main__":
    J.main(libraries)
