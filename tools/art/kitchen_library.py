"""Writes assets/library/kitchen.json, the kitchen's clips as library symbols: the scene, its panel
with five pages, the vegetables and their cut stages, the plate, the bowl of page 2 and what it
pours and mixes, the object in the hand (dragMc) and the guide layer (arrowMc). Pages 3 to 5,
their single ingredients and what the hand holds there come from kitchen_pages (its own library
file), placed here.

The panel and the guide share one origin (kitchen_scene.PANEL_AT), so a guide mark is placed at
the panel position of what it points at. Long ranges are keyframes with tweens.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kitchen_pages as KB  # noqa: E402
import kitchen_scene as K  # noqa: E402
import kitchen_veg as V  # noqa: E402
import salon_library as S  # noqa: E402
from library_json import art, key, layer, sym, symbol  # noqa: E402

PX, PY = K.PANEL_AT
WORK = K.WORK_AT
SERVE = K.SERVE_AT
SLOT = [(K.STRIP_X, y) for y in K.SLOTS]
# Things in the scene itself, in panel coordinates so the guide can point at them.
BOWL11_AT = (400, 30)
BOWL13_AT = (550, 50)
# Pages 3 to 5 are moved by these in the panel: the pan, like the bowl before it, stands on the
# frame-26 target; page 5 sits higher so that the portion bowls below the dish stay in view.
PAGE_SHIFT = {3: (-40, 40), 4: (-40, 40), 5: (-40, -40)}
SINGLES_AT = {"opt03": (360, 180), "opt04": (460, 190), "opt05": (560, 180)}
MOTHER_AT = (530, 200)
SWITCH_AT = (-330, 130)
# The tin stands right beside the bowl: the filled bowl13 goes straight over.
TIN_AT = (200, 110)
VEG_AT = (WORK[0], WORK[1] - 10)

# Page 1: where each vegetable starts on the board (vegmc) and how many strokes it takes.
VEG_FIRST = [1, 7, 13, 19, 22]
# The guide's first stroke frame of each vegetable.
STROKE_FIRST = [3, 9, 13, 17, 18]
HAND_HIT = 50
POINT_HIT = 70
TARGET = (220, 130)


def veg(pid, **props):
    return art(f"kitchen/veg.svg#{pid}", **props)


def room(pid, **props):
    return art(f"kitchen/background.svg#{pid}", **props)


def at(p, **props):
    return {"x": p[0], "y": p[1], **props}


# Small clips ------------------------------------------------------------------------------------

def glow():
    return S.loop_pulse("KitchenGlow", "kitchen/veg.svg#kitchen_glow", (0, 0), 30, 0.95, 1.08)


def button(linkage, idle, taken=None, emptied=None, slot=True):
    """1 idle, 2 offered (glowing), 3 taken (the slot left empty), 4 emptied (when there is one)."""
    frames = 4 if emptied else 3
    base = [key(1, veg("kitchen_slot"), hold=frames)] if slot else []
    return symbol(linkage, [
        layer("slot", *base) if slot else layer("slot", key(1)),
        layer("glow", key(1), key(2, sym("KitchenGlow")), key(3)),
        layer("object", key(1, veg(idle), hold=2), key(3, *([veg(taken)] if taken else [])),
              *([key(4, veg(emptied))] if emptied else [])),
    ], frames=frames, autoplay=False)


def vegetables():
    """vegmc: each vegetable whole, then cut stroke by stroke, then lifted away; 30: the empty board."""
    keys = []
    for i, first in enumerate(VEG_FIRST):
        n = V.VEGETABLES[i][5]
        name = V.VEGETABLES[i][0]
        keys += [key(first + k, veg(f"kitchen_veg_{name}_{k}")) for k in range(n + 1)]
        keys.append(key(first + n + 1))
    return symbol("KitchenVegetables", [layer("vegetable", *keys)], frames=30, autoplay=False)


PILE_SCALE = 0.5
# Where each vegetable lies on the plate, around its middle.
ON_PLATE = [(-46, -18), (40, -22), (-10, 6), (56, 8), (-58, 12)]


def cut_vegetable(i, **props):
    name, n = V.VEGETABLES[i][0], V.VEGETABLES[i][5]
    return veg(f"kitchen_veg_{name}_{n}", **props)


def plate():
    """platemc: frames 1-5 the plate with the first 1 to 5 vegetables on it; 6 the plate at the
    opening; "end" (7) the plate waiting for the next vegetable, glowing."""
    pile = [cut_vegetable(i, x=x, y=y, scale=PILE_SCALE) for i, (x, y) in enumerate(ON_PLATE)]
    return symbol("KitchenPlate", [
        layer("glow", key(1, hold=6), key(7, sym("KitchenGlow", scaleX=1.5, scaleY=0.8))),
        layer("plate", key(1, veg("kitchen_veg_plate"), hold=7)),
        *[layer(f"veg{i + 1}", *([key(1, hold=i)] if i else []), key(i + 1, pile[i], hold=5 - i), key(6))
          for i in range(5)],
    ], frames=7, labels={"end": 7}, autoplay=False)


def switch():
    light = symbol("KitchenSwitchLight", [layer("light", key(1, veg("kitchen_switch_off")),
                                               key(2, veg("kitchen_switch_on")))], frames=2, autoplay=False)
    box = symbol("KitchenSwitch", [layer("box", key(1, veg("kitchen_switch_box"))),
                                   layer("light", key(1, sym("KitchenSwitchLight", "on1")))])
    return [light, box]


def tin():
    return symbol("KitchenTin", [layer("tin", key(1, veg("kitchen_tin_empty")), key(2, veg("kitchen_tin_full")))],
                  frames=2, autoplay=False)


# The bowl of page 2 -----------------------------------------------------------------------------

JUG_AT = (120, -150)
FLOUR_AT = (110, -160)


def bowl_clip():
    """bowlmc: 2-55 the tea pours in from the jug, 56 rests; 57-82 the flour goes in, 83 rests;
    84-210 the mixer whisks the batter smooth; 211 smooth and still; 212 emptied into bowl13."""
    tilt = lambda deg, dx=0, dy=0, alpha=None: veg("kitchen_jug_tea", alpha=alpha,
                                                  **S.turned_about((0, 0), deg, JUG_AT[0] + dx, JUG_AT[1] + dy))
    tip = lambda deg, dx=0, dy=0, alpha=None: veg("kitchen_flour", alpha=alpha,
                                                 **S.turned_about((0, 0), deg, FLOUR_AT[0] + dx, FLOUR_AT[1] + dy))
    def content(pid, s, alpha=None):
        props = S.scaled_about((0, 4), s)
        return veg(pid, x=props["x"], y=props["y"] + 4, scale=s, alpha=alpha)
    turns = [key(84 + 14 * i, veg("kitchen_batter_swirl", y=6, rotation=120 * i), tween=i < 8) for i in range(9)]
    return symbol("KitchenBowl", [
        layer("bowl", key(1, veg("kitchen_mixer_bowl"), hold=212)),
        layer("tea", key(1, hold=16), key(17, content("kitchen_tea", 0.2), tween="quadOut"),
              key(52, content("kitchen_tea", 1), hold=14), key(67, content("kitchen_tea", 1), tween=True),
              key(82, content("kitchen_tea", 1, alpha=0)), key(83)),
        layer("batter", key(1, hold=65), key(66, content("kitchen_batter_lumpy", 0.9, alpha=0), tween=True),
              key(82, content("kitchen_batter_lumpy", 1), hold=30), key(112, content("kitchen_batter_lumpy", 1),
                                                                       tween=True),
              key(200, content("kitchen_batter_lumpy", 1, alpha=0)), key(201)),
        layer("smooth", key(1, hold=111), key(112, content("kitchen_batter", 1, alpha=0), tween=True),
              key(200, content("kitchen_batter", 1), hold=12), key(212)),
        layer("swirl", key(1, hold=83), *turns, key(210)),
        layer("whisk", key(1, hold=83), *[key(84 + 8 * i, veg("kitchen_whisk", x=(-18 if i % 2 else 18), y=-10),
                                              tween="quadInOut" if i < 15 else None) for i in range(16)], key(210)),
        layer("stream", key(1, hold=11), key(12, veg("kitchen_tea_stream", x=0, y=-4, scaleY=0.2), tween="quadOut"),
              key(17, veg("kitchen_tea_stream", y=-4), hold=33), key(50, veg("kitchen_tea_stream", y=-4), tween=True),
              key(53, veg("kitchen_tea_stream", y=-4, alpha=0)), key(54)),
        layer("jug", key(1), key(2, tilt(10, 40, -60, alpha=0), tween="quadOut"), key(10, tilt(-60), hold=40),
              key(50, tilt(-60), tween="quadIn"), key(55, tilt(-10, 40, -60, alpha=0)), key(56)),
        layer("powder", key(1, hold=62), key(63, veg("kitchen_flour_powder", y=-10, alpha=0.3), tween=True),
              key(70, veg("kitchen_flour_powder", y=10), tween=True), key(78, veg("kitchen_flour_powder", y=20,
                                                                                  alpha=0)), key(79)),
        layer("flour", key(1, hold=56), key(57, tip(10, 40, -60, alpha=0), tween="quadOut"), key(63, tip(-120),
                                                                                                    hold=14),
              key(77, tip(-120), tween="quadIn"), key(82, tip(-20, 40, -60, alpha=0)), key(83)),
    ], frames=212, autoplay=False)


# The hand and the guide -------------------------------------------------------------------------

KNIFE_EDGE = (0, -130)


def hand():
    """dragMc: 3 the knife (held by its grip, the blade's middle is what cuts); 4-8 the five cut
    vegetables; 9 the tea jug; 10 the flour; 11 the empty bowl13; 12 it filled; 2 and 13-34 what
    pages 3 to 5 hand over."""
    held = [(3, veg("kitchen_veg_knife"), KNIFE_EDGE, 36)]
    held += [(4 + i, cut_vegetable(i, scale=0.6), (0, 0), HAND_HIT) for i in range(5)]
    held += [(9, veg("kitchen_jug_tea"), (0, 40), HAND_HIT), (10, veg("kitchen_flour"), (0, 40), HAND_HIT),
             (11, veg("kitchen_bowl_small"), (0, 30), HAND_HIT), (12, veg("kitchen_bowl_small_full"), (0, 30), HAND_HIT)]
    objects = {f: [e] for f, e, _, _ in held}
    hits = {f: S.square_hit("hitMc", c, size) for f, _, c, size in held}
    for f, elements in KB.hand_frames().items():
        objects[f], hits[f] = elements[:-1], elements[-1]
    return symbol("KitchenHand", [
        layer("object", key(1), *[key(f, *objects[f]) for f in sorted(objects)]),
        layer("hit", key(1), *[key(f, hits[f]) for f in sorted(hits)]),
    ], frames=34, autoplay=False)


def hint_clips():
    point = lambda y: S.kit("kit_tap_hand", x=30, y=y, scale=0.6, rotation=-20)
    return [
        symbol("KitchenHint", [layer("hand", key(1, point(40), tween="quadInOut"), key(12, point(20), tween="quadInOut"),
                                     key(24, point(40)))], frames=24),
        S.loop_pulse("KitchenTargetMark", "kitchen/veg.svg#kitchen_target", (0, 0), 30, 1, 1.1),
        S.loop_pulse("KitchenTapMark", "kitchen/veg.svg#kitchen_tap_ring", (0, 0), 24, 0.9, 1.15),
    ]


def hint(frame, p):
    return frame, [sym("KitchenHint", **at(p))], []


def target(frame, p, size=TARGET):
    w, h = size
    return frame, [sym("KitchenTargetMark", **at(p, scaleX=w / 220, scaleY=h / 120))], \
        [S.hit("hit", (p[0] - w / 2, p[1] - h / 2, w, h))]


def tap(frame, name, p):
    return frame, [sym("KitchenTapMark", **at(p)), sym("KitchenHint", **at(p))], [S.square_hit(name, p, 96)]


def stroke(frame, x, half, centre=VEG_AT):
    """A cut across the vegetable at x (from its middle): hit1 above it, hit2 on it, hit3 below."""
    cx, cy = centre[0] + x, centre[1]
    points = [(cx, cy - half), (cx, cy), (cx, cy + half)]
    marks = [veg("kitchen_cut_line", x=cx, y=cy, scaleY=half / 100)]
    marks += [art(f"salon/guide.svg#salon_guide_point_{i + 1}", name=f"point{i + 1}", x=px, y=py, scale=0.8)
              for i, (px, py) in enumerate(points)]
    return frame, marks, [S.square_hit(f"hit{i + 1}", p, POINT_HIT) for i, p in enumerate(points)]


def vegetable_strokes():
    frames = []
    for i, first in enumerate(STROKE_FIRST):
        name, r, half_len, _, _, n = V.VEGETABLES[i]
        for j, x in enumerate(V.cuts(half_len, n)):
            # With j cuts open, the pieces before this cut have moved half a gap each way.
            x += V.GAP * j / 2
            frames.append(stroke(first + j, x, max(r(x), 30) + 40))
    return frames


def shifted(p, page=3):
    dx, dy = PAGE_SHIFT[page]
    return p[0] + dx, p[1] + dy


def later_page(page):
    """Page 3, 4 or 5 moved into place; the second knife waits where the first one did, so the
    guide's knife hint (frame 2) points at both."""
    elements = []
    for e in KB.page_elements(page):
        e = dict(e)
        if e.get("name") == "knife02":
            e["x"], e["y"] = SLOT[1]
        else:
            e["x"], e["y"] = shifted((e.get("x", 0), e.get("y", 0)), page)
        elements.append(e)
    return elements


def singles():
    """opt03 to opt05 on the counter (bowl13 is the scene's own small bowl, used on three pages)."""
    out = []
    for e in KB.scene_elements():
        if e.get("name") in SINGLES_AT:
            x, y = SINGLES_AT[e["name"]]
            out.append(dict(e, x=PX + x, y=PY + y))
    return out


PAN_AT = shifted(KB.BURNER_AT)
ROW_AT = {name: shifted(p) for name, p in KB.ROWS_AT.items()}
KNOB_AT = shifted(KB.KNOB_AT)
MELON_AT = shifted(KB.BOARD_AT)
MIXING_AT = shifted(KB.MIXING_AT, 5)
DISH_AT = shifted(KB.DISH_AT, 5)
DISH_AWAY = (-100, DISH_AT[1])


def stir(frame, p):
    return frame, [veg("kitchen_stir_ring", **at(p))], []


def cooking_frames():
    """The guide frames of pages 3 to 5."""
    ingredients = {35: "opt01", 36: "opt02", 38: "opt01", 39: "opt02", 40: "opt01", 41: "opt02", 42: "opt01",
                   45: "opt02"}
    return [tap(32, "hit13", KNOB_AT), tap(33, "hit14", KNOB_AT), target(34, PAN_AT, (200, 160)),
            *[hint(f, ROW_AT[row]) for f, row in ingredients.items()],
            hint(37, SINGLES_AT["opt03"]), hint(43, SINGLES_AT["opt04"]), hint(44, SINGLES_AT["opt05"]),
            hint(46, BOWL13_AT), hint(47, PAN_AT), target(48, ROW_AT["opt02"], (180, 120)),
            stroke(49, 0, 100, MELON_AT), hint(50, MELON_AT), target(51, shifted(KB.PLATE11_AT)),
            hint(52, shifted(KB.PLATE11_AT)), target(53, shifted(KB.PLATE12_AT)),
            target(54, MIXING_AT, (260, 160)), *[hint(55 + i, shifted(p, 5)) for i, p in enumerate(KB.BOWLS_AT.values())],
            hint(58, BOWL13_AT), target(59, MIXING_AT, (260, 160)), hint(60, MIXING_AT), target(61, DISH_AT, (260, 120)),
            hint(62, DISH_AWAY), target(63, (DISH_AWAY[0], DISH_AWAY[1] + 100), (420, 90)),
            stir(64, PAN_AT), stir(65, MIXING_AT)]


def page_frames():
    """The guide frames of pages 1 and 2."""
    return [hint(2, SLOT[1]), *vegetable_strokes(), hint(7, VEG_AT), target(8, SERVE),
            hint(25, BOWL11_AT), target(26, (WORK[0], WORK[1] - 20), (300, 150)), hint(27, SLOT[1]),
            tap(28, "hit11", SWITCH_AT), tap(29, "hit12", SWITCH_AT), hint(30, BOWL13_AT),
            target(31, TIN_AT)]


def guide():
    frames = {f: (m, h) for f, m, h in page_frames() + cooking_frames()}
    marks, hits = [], []
    for frame in range(1, max(frames) + 2):
        if frame in frames:
            m, h = frames[frame]
            marks.append(key(frame, *m))
            hits.append(key(frame, *h))
        elif frame - 1 in frames or frame == 1:
            marks.append(key(frame))
            hits.append(key(frame))
    return symbol("KitchenGuide", [layer("marks", *marks), layer("hits", *hits)], frames=65, autoplay=False)


# The panel and the scene ------------------------------------------------------------------------

def page1():
    return [veg("kitchen_cutting_board", **at(WORK)),
            sym("KitchenTray", "plate1", **at(SERVE, y=SERVE[1] + 14)),
            sym("KitchenPlate", "platemc", **at(SERVE)),
            sym("KitchenVegetables", "vegmc", **at(VEG_AT)),
            sym("KitchenKnife", "knife01", **at(SLOT[1]))]


def page2():
    return [sym("KitchenSwitch", "on1", **at(SWITCH_AT)),
            sym("KitchenFlour", "bowl12", **at(SLOT[1])),
            sym("KitchenTin", "bowl120", **at(TIN_AT)),
            sym("KitchenBowl", "bowlmc", **at(WORK))]


def panel():
    pages = [page1(), page2(), later_page(3), later_page(4), later_page(5)]
    return symbol("KitchenPanel", [
        layer("strip", key(1, room("kitchen_panel", **at((K.STRIP_X, 0))), hold=6)),
        layer("page", *[key(i + 1, *p) if p else key(i + 1) for i, p in enumerate(pages)], key(6)),
    ], frames=6, labels={"end": 6}, autoplay=False)


def scene():
    place = lambda p: {"x": PX + p[0], "y": PY + p[1]}
    return symbol("KitchenScene", [
        layer("room", key(1, room("kitchen_background"))),
        layer("model11", key(1, sym("KitchenMother", "model11", **place(MOTHER_AT)))),
        layer("counter", key(1, room("kitchen_counter"))),
        layer("bowl11", key(1, sym("KitchenJug", "bowl11", **place(BOWL11_AT)))),
        layer("bowl13", key(1, sym("KitchenSmallBowl", "bowl13", **place(BOWL13_AT)))),
        layer("singles", key(1, *singles())),
        layer("panMc", key(1, sym("KitchenPanel", "panMc", x=PX, y=PY))),
        layer("arrowMc", key(1, sym("KitchenGuide", "arrowMc", x=PX, y=PY))),
        layer("dreamMc", key(1, sym("PraiseLabel", "dreamMc", x=S.DREAM_AT[0], y=S.DREAM_AT[1]))),
        layer("nextBtn", key(1, sym("SalonNextButton", "nextBtn", x=S.NEXT_AT[0], y=S.NEXT_AT[1]))),
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=S.MORE_AT[0], y=S.MORE_AT[1], scale=0.7))),
        layer("dragMc", key(1, sym("KitchenHand", "dragMc", x=2000, y=PY))),
    ], autoplay=False)


def mother():
    return symbol("KitchenMother", [layer("mother", key(1, art("kit/mother.svg#kit_mother_standing", scale=0.62)))])


def symbols():
    return [
        scene(), panel(), glow(), vegetables(), plate(), *switch(), tin(), bowl_clip(), hand(), *hint_clips(), guide(),
        mother(),
        button("KitchenKnife", "kitchen_veg_knife"),
        button("KitchenFlour", "kitchen_flour", None, "kitchen_flour_empty"),
        button("KitchenJug", "kitchen_jug_tea", None, "kitchen_jug_empty", slot=False),
        button("KitchenSmallBowl", "kitchen_bowl_small", None, slot=False),
        symbol("KitchenTray", [layer("tray", key(1, veg("kitchen_plate_tray")))]),
    ]


def libraries(art_folder):
    return [("library/kitchen.json", {}, symbols())]


if __name__ == "__main__":
    import library_json

    library_json.main(libraries)
