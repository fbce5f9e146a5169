"""The kitchen's pages 3 to 5 as library symbols: what panMc shows on those pages, the single
ingredients and bowl13 that stand in the scene, the two long clips (the pan, KitchenPan, 585
frames; the mixing bowl, KitchenMixingBowl, 180 frames) and the objects dragMc holds on them.

The kitchen's library module places them:

- `page_elements(page)`: the elements of panMc's page 3, 4 or 5, in the panel's coordinates
  (its registration point), with the instance names the scene reaches for;
- `scene_elements()`: opt03 to opt05 and bowl13 at their stage positions;
- `hand_frames()`: dragMc's frame 2 and 13 to 34, each a list of elements ending in its hitMc;
- `symbols()`: every symbol those elements place.

The long clips are keyframes with tweens: each ingredient falls into the pan over a dozen frames
and stays there; during the stirring every piece turns about the pan's centre, one frame (about
seven degrees) per counted move.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from library_json import art, key, layer, sym, symbol  # noqa: E402
from salon_library import hit  # noqa: E402

PAN_FILE, MIX_FILE = "kitchen/pan.svg", "kitchen/mixing.svg"


def pan_art(pid, **props):
    return art(f"{PAN_FILE}#kitchen_{pid}", **props)


def mix_art(pid, **props):
    return art(f"{MIX_FILE}#kitchen_{pid}", **props)


# Positions in the panel's coordinates ----------------------------------------------------------

STOVE_AT = (0, 60)
BURNER_AT = (STOVE_AT[0], STOVE_AT[1] - 40)
KNOB_AT = (STOVE_AT[0] - 110, STOVE_AT[1] + 114)
ROWS_AT = {"opt01": (-70, -250), "opt02": (70, -250)}

BOARD_AT = (-40, -150)
KNIFE_AT = (190, -170)
PLATE11_AT = (-40, 60)
PLATE12_AT = (0, 230)
PLATE1_AT = (170, 60)

MIXING_AT = (0, 20)
BOWLS_AT = {"bowlmc12": (-150, -220), "bowlmc13": (0, -220), "bowlmc14": (150, -220)}
DISH_AT = (120, 200)
PORTIONS_AT = [(-140, 90), (0, 112), (140, 90)]

# On stage: the single ingredients and bowl13 along the counter, right of the panel.
SCENE_AT = {"opt03": (760, 650), "opt04": (880, 650), "opt05": (1000, 650), "bowl13": (1120, 650)}

# Ingredients in the order they go into the pan, and where each waits.
ORDER = ["butter", "salt", "onion", "carrot", "tomato", "peas", "mushroom", "corn", "pepper", "sausage",
         "herbs", "sauce"]
ROWS = {"opt01": ["butter", "carrot", "peas", "corn"], "opt02": ["salt", "tomato", "mushroom", "herbs"]}
SINGLES = {"opt03": "onion", "opt04": "pepper", "opt05": "sausage"}
# The pan's segments, from its first frame to its last: ingredient k goes in over SEGMENTS[k - 1].
SEGMENTS = [(1, 26), (26, 115), (115, 198), (198, 221), (221, 252), (252, 284), (284, 307), (307, 330),
            (330, 391), (391, 449), (449, 531), (531, 532)]
STIR_FIRST, STIR_LAST, PAN_TAKEN = 532, 584, 585
BOWL_SEGMENTS = [("lettuce", 1, 26), ("tomatoes", 26, 58), ("corn", 58, 127)]
BOWL_STIR_FIRST, BOWL_STIR_LAST, BOWL_TAKEN = 128, 179, 180
FALL = 12  # frames an ingredient takes to fall into the pan or the bowl


# Slots: rows and single ingredients --------------------------------------------------------------

ICON_IN_SLOT = 0.85


def slot_frames(icon, start=1):
    """Four frames from start: waiting, offered (a glowing, breathing board), taken, used."""
    return ([key(start, pan_art("tray")), key(start + 1, sym("KitchenTrayGlow")),
             key(start + 2, pan_art("tray_empty"), hold=2)],
            [key(start, icon, hold=2), key(start + 2)])


def row(name):
    trays, icons = [], []
    for i, ingredient in enumerate(ROWS[name]):
        t, c = slot_frames(pan_art(f"ing_{ingredient}", scale=ICON_IN_SLOT), 4 * i + 1)
        trays += t
        icons += c
    frames = 16
    if name == "opt02":
        # 17: the stove is off, the serving plate waits; 18: the pan's food served onto it.
        trays += [key(17, pan_art("serving_plate", y=20), hold=2)]
        icons += [key(18, pan_art("served_food", y=10))]
        frames = 18
    linkage = "KitchenRow1" if name == "opt01" else "KitchenRow2"
    return symbol(linkage, [layer("tray", *trays), layer("ingredient", *icons)], frames=frames, autoplay=False)


def single(name, ingredient):
    trays, icons = slot_frames(pan_art(f"ing_{ingredient}", scale=ICON_IN_SLOT))
    return symbol(f"KitchenSingle{name[-1]}", [layer("tray", *trays), layer("ingredient", *icons)], frames=4,
                  autoplay=False)


def bowl13():
    """bowl13: 1 idle, 2 offered, 3 taken (its place on the counter left empty)."""
    return symbol("KitchenBowl13", [
        layer("tray", key(1), key(2, sym("KitchenTrayGlow", scale=1.2)), key(3, pan_art("tray_empty", scale=1.2))),
        layer("bowl", key(1, pan_art("ing_sauce"), hold=2), key(3)),
    ], frames=3, autoplay=False)


def pulse(linkage, element_of, frames=30):
    return symbol(linkage, [layer("pulse", key(1, element_of(1), tween="quadInOut"),
                                  key(frames // 2, element_of(1.08), tween="quadInOut"),
                                  key(frames, element_of(1)))], frames=frames)


# The stove and the pan ---------------------------------------------------------------------------

def stove_switch():
    """on2: its inner on2 shows the knob off at 1, turned on with the burner lit at 2."""
    flame_at = (BURNER_AT[0] - KNOB_AT[0], BURNER_AT[1] - KNOB_AT[1])
    knob = symbol("KitchenStoveKnob", [
        layer("flame", key(1), key(2, sym("KitchenFlame", x=flame_at[0], y=flame_at[1]))),
        layer("knob", key(1, pan_art("knob_off")), key(2, pan_art("knob_on"))),
    ], frames=2, autoplay=False)
    switch = symbol("KitchenStoveSwitch", [layer("switch", key(1, sym("KitchenStoveKnob", "on2")))])
    flame = symbol("KitchenFlame", [layer("flame", key(1, pan_art("flame"), tween="quadInOut"),
                                          key(6, pan_art("flame", scale=1.04, alpha=0.85), tween="quadInOut"),
                                          key(12, pan_art("flame")))], frames=12)
    return [knob, switch, flame]


def steam():
    """Soft puffs rising from the pan and fading, over and over."""
    puff = lambda name, start, x: layer(name, key(1, hold=start - 1) if start > 1 else key(1), key(
        start, pan_art("steam", x=x, y=-20, scale=0.6, alpha=0), tween="quadOut"),
        key(start + 12, pan_art("steam", x=x, y=-70, scale=0.9, alpha=0.9), tween="quadIn"),
        key(start + 28, pan_art("steam", x=x + 10, y=-140, scale=1.2, alpha=0)))
    return symbol("KitchenSteam", [puff("left", 2, -40), puff("right", 16, 40)], frames=46)


def fall_in(piece, first, last, stir_turn=True, hold_until=STIR_FIRST - 1):
    """A layer: piece lands in the pan over FALL frames from first + 1, stays, turns while stirred."""
    land = min(first + FALL, last)
    keys = [key(1, hold=first)] if first > 1 else [key(1)]
    keys += [key(first + 1, piece(scale=0.5, y=-60, alpha=0), tween="quadOut"),
             key(land, piece(), hold=hold_until - land + 1)]
    if stir_turn:
        keys += [key(STIR_FIRST, piece(), tween=True), key(STIR_LAST, piece(rotation=360))]
    keys.append(key(PAN_TAKEN))
    return keys


def dropping(first, last, icon):
    """The ingredient itself above the pan, tipping in and fading as it goes."""
    end = min(first + FALL, last)
    return [key(first + 1, icon(x=40, y=-150, rotation=-20), tween="quadIn"),
            key(end, icon(x=10, y=-50, rotation=-70, scale=0.6, alpha=0), hold=1), key(end + 1)]


def pan_clip():
    layers = [layer("pan", key(1, pan_art("pan"), hold=STIR_LAST), key(PAN_TAKEN))]
    for ingredient, (first, last) in zip(ORDER[:-1], SEGMENTS[:-1]):
        piece = lambda ing=ingredient, **p: pan_art(f"pan_{ing}", **p)
        layers.append(layer(ingredient, *fall_in(piece, first, last)))
    layers.append(layer("sauce", key(1, hold=STIR_FIRST - 1),
                        key(STIR_FIRST, pan_art("pan_sauce", alpha=0.2), tween=True),
                        key(STIR_LAST, pan_art("pan_sauce", rotation=360)), key(PAN_TAKEN)))
    layers.append(layer("gloss", key(1, hold=STIR_FIRST - 1), key(STIR_FIRST, pan_art("pan_gloss", alpha=0), tween=True),
                        key(STIR_LAST, pan_art("pan_gloss")), key(PAN_TAKEN)))
    drops = [key(1)]
    for ingredient, (first, last) in zip(ORDER[:-1], SEGMENTS[:-1]):
        drops += dropping(first, last, lambda ing=ingredient, **p: pan_art(f"ing_{ing}", **p))
    layers.append(layer("dropping", *drops))
    # Steam rises once the first ingredient sizzles; a second plume once the pan is fuller.
    layers.append(layer("steam", key(1), key(2, sym("KitchenSteam", x=-30, y=-60), hold=STIR_LAST - 1),
                        key(PAN_TAKEN)))
    layers.append(layer("more steam", key(1, hold=SEGMENTS[2][1] - 1), key(SEGMENTS[2][1], sym("KitchenSteam", x=50, y=-40),
                                                                             hold=STIR_LAST - SEGMENTS[2][1] + 1),
                        key(PAN_TAKEN)))
    return symbol("KitchenPan", layers, frames=PAN_TAKEN, autoplay=False)


def mixing_clip():
    fill = lambda name, **p: mix_art(f"fill_{name}", **p)
    layers = [layer("back", key(1, mix_art("mixing_back"), hold=BOWL_STIR_LAST), key(BOWL_TAKEN))]
    drops = [key(1)]
    for name, first, last in BOWL_SEGMENTS:
        land = first + FALL
        layers.append(layer(name, key(1, hold=first) if first > 1 else key(1),
                            key(first + 1, fill(name, y=-40, scaleY=0.3, alpha=0), tween="quadOut"),
                            key(land, fill(name), hold=BOWL_STIR_FIRST - land),
                            key(BOWL_STIR_FIRST, fill(name), tween=True),
                            key(BOWL_STIR_LAST, fill(name, alpha=0)), key(BOWL_TAKEN)))
        bowl = lambda n=name, **p: mix_art(f"bowl_{n}", **p)
        drops += [key(first + 1, bowl(x=110, y=-160, rotation=0), tween="quadInOut"),
                  key(land, bowl(x=70, y=-130, rotation=-80, alpha=0), hold=1), key(land + 1)]
    layers += [
        layer("sauce", key(1, hold=BOWL_STIR_FIRST - 1), key(BOWL_STIR_FIRST, fill("sauce"), tween=True),
              key(BOWL_STIR_LAST, fill("sauce", alpha=0)), key(BOWL_TAKEN)),
        layer("mixed", key(1, hold=BOWL_STIR_FIRST - 1), key(BOWL_STIR_FIRST, fill("mixed", alpha=0), tween=True),
              key(BOWL_STIR_LAST, fill("mixed")), key(BOWL_TAKEN)),
        layer("swirl", key(1, hold=BOWL_STIR_FIRST - 1), key(BOWL_STIR_FIRST, mix_art("swirl"), tween="quadInOut"),
              key(153, mix_art("swirl", scaleX=-1), tween="quadInOut"), key(BOWL_STIR_LAST, mix_art("swirl", alpha=0)),
              key(BOWL_TAKEN)),
        layer("front", key(1, mix_art("mixing_front"), hold=BOWL_STIR_LAST), key(BOWL_TAKEN)),
        layer("dropping", *drops),
    ]
    return symbol("KitchenMixingBowl", layers, frames=BOWL_TAKEN, autoplay=False)


# Page 4 ------------------------------------------------------------------------------------------

def page4_symbols():
    glow_under = lambda s=1.0: sym("KitchenTrayGlow", scale=s)
    return [
        symbol("KitchenKnife2", [layer("tray", key(1), key(2, glow_under(1.3)), key(3, pan_art("tray_empty", scale=1.3))),
                                 layer("knife", key(1, mix_art("knife", y=80, rotation=30), hold=2), key(3))],
               frames=3, autoplay=False),
        symbol("KitchenMelon", [layer("board", key(1, mix_art("board"))),
                                layer("melon", key(1, mix_art("melon")), key(2, mix_art("melon_cut")), key(3))],
               frames=3, autoplay=False),
        symbol("KitchenPlate11", [layer("plate", key(1, mix_art("plate")), key(2, mix_art("plate_melon")),
                                        key(3, pan_art("tray_empty", scaleX=1.6, scaleY=0.7)))],
               frames=3, autoplay=False),
        symbol("KitchenPlate12", [layer("mat", key(1, mix_art("place_mat"))),
                                  layer("plate", key(1), key(2, mix_art("plate_melon")))], frames=2, autoplay=False),
        symbol("KitchenPlateStack", [layer("plates", key(1, mix_art("plate_stack")))]),
    ]


# Page 5 ------------------------------------------------------------------------------------------

def ingredient_bowl(n, name):
    return symbol(f"KitchenIngredientBowl{n}", [
        layer("glow", key(1), key(2, sym("KitchenTrayGlow", scale=1.3)), key(3)),
        layer("bowl", key(1, mix_art(f"bowl_{name}"), hold=2), key(3, pan_art("tray_empty", scaleX=1.3, scaleY=0.6)),
              key(4, mix_art(f"bowl_{name}_empty"))),
    ], frames=4, autoplay=False)


def serving_dish():
    """bowlmc15: 1 empty, 2 filled, 3 to 8 three portions, each taken (odd) and put down (even)."""
    looks = ["dish", "dish_full", "dish_part", "dish_part", "dish_little", "dish_little", "dish", "dish"]
    bowls = []
    for i, (x, y) in enumerate(PORTIONS_AT):
        full_from = 4 + 2 * i
        bowls.append(layer(f"portion {i + 1}", key(1, mix_art("portion_bowl", x=x, y=y), hold=full_from - 1),
                           key(full_from, mix_art("portion_bowl_full", x=x, y=y), hold=8 - full_from + 1)))
    return symbol("KitchenServingDish", [layer("dish", *[key(f + 1, mix_art(look)) for f, look in enumerate(looks)]),
                                         *bowls], frames=8, autoplay=False)


# What the pages, the scene and the hand show ------------------------------------------------------

def page_elements(page):
    if page == 3:
        return [pan_art("stove", x=STOVE_AT[0], y=STOVE_AT[1]),
                sym("KitchenStoveSwitch", "on2", x=KNOB_AT[0], y=KNOB_AT[1]),
                sym("KitchenPan", "panmc1", x=BURNER_AT[0], y=BURNER_AT[1]),
                *[sym(f"KitchenRow{i + 1}", name, x=at[0], y=at[1]) for i, (name, at) in enumerate(ROWS_AT.items())]]
    if page == 4:
        return [sym("KitchenPlateStack", "plate1", x=PLATE1_AT[0], y=PLATE1_AT[1]),
                sym("KitchenPlate12", "plate12", x=PLATE12_AT[0], y=PLATE12_AT[1]),
                sym("KitchenPlate11", "plate11", x=PLATE11_AT[0], y=PLATE11_AT[1]),
                sym("KitchenMelon", "vegmc1", x=BOARD_AT[0], y=BOARD_AT[1]),
                sym("KitchenKnife2", "knife02", x=KNIFE_AT[0], y=KNIFE_AT[1])]
    if page == 5:
        return [sym("KitchenMixingBowl", "bowlmc11", x=MIXING_AT[0], y=MIXING_AT[1]),
                *[sym(f"KitchenIngredientBowl{i + 2}", name, x=at[0], y=at[1])
                  for i, (name, at) in enumerate(BOWLS_AT.items())],
                sym("KitchenServingDish", "bowlmc15", x=DISH_AT[0], y=DISH_AT[1])]
    raise ValueError(f"pages 3 to 5 only, not {page}")


def scene_elements():
    singles = [sym(f"KitchenSingle{name[-1]}", name, x=SCENE_AT[name][0], y=SCENE_AT[name][1]) for name in SINGLES]
    return singles + [sym("KitchenBowl13", "bowl13", x=SCENE_AT["bowl13"][0], y=SCENE_AT["bowl13"][1])]


def held(piece, hit_rect):
    return [piece, hit("hitMc", hit_rect)]


ING_HIT = (-36, -56, 72, 72)


def hand_frames():
    """dragMc's frames for pages 3 to 5: frame -> elements, the grip at the pointer."""
    frames = {2: held(pan_art("spoon"), (-26, -176, 52, 52))}
    drag = {"opt01": [13, 16, 18, 20], "opt02": [14, 17, 19, 23]}
    for name, numbers in drag.items():
        for n, ingredient in zip(numbers, ROWS[name]):
            frames[n] = held(pan_art(f"ing_{ingredient}", y=-20), ING_HIT)
    for n, name in ((15, "opt03"), (21, "opt04"), (22, "opt05")):
        frames[n] = held(pan_art(f"ing_{SINGLES[name]}", y=-20), ING_HIT)
    frames[24] = held(pan_art("ing_sauce", y=-20, rotation=-20), ING_HIT)
    frames[25] = [sym("KitchenHeldPan"), hit("hitMc", (-170, -50, 100, 100))]
    frames[26] = held(mix_art("knife"), (-14, -150, 28, 100))
    frames[27] = held(mix_art("melon_cut", y=-20, scale=0.6), (-50, -50, 100, 60))
    frames[28] = held(mix_art("plate_melon", y=-10), (-60, -40, 120, 60))
    for n, name in zip((29, 30, 31), ("lettuce", "tomatoes", "corn")):
        frames[n] = held(mix_art(f"bowl_{name}", y=-10), (-40, -40, 80, 60))
    frames[32] = held(pan_art("ing_sauce", y=-20), ING_HIT)
    frames[33] = [sym("KitchenHeldMixingBowl"), hit("hitMc", (-70, -30, 140, 90))]
    frames[34] = held(mix_art("portion"), (-24, -150, 48, 40))
    return dict(sorted(frames.items()))


def held_clips():
    """The pan with its cooked food and the stirred mixing bowl as they look in the hand: smaller,
    held by the pan's handle and the bowl's rim."""
    s = 0.6
    pan_x = -200 * s
    pan = [pan_art("pan", x=pan_x, scale=s)] + [pan_art(f"pan_{i}", x=pan_x, scale=s) for i in ORDER]
    pan.append(pan_art("pan_gloss", x=pan_x, scale=s))
    bowl = [mix_art(p, scale=s, y=40) for p in ("mixing_back", "fill_mixed", "mixing_front")]
    return [symbol("KitchenHeldPan", [layer("pan", key(1, *pan))]),
            symbol("KitchenHeldMixingBowl", [layer("bowl", key(1, *bowl))])]


def symbols():
    return [
        row("opt01"), row("opt02"), *[single(n, i) for n, i in SINGLES.items()], bowl13(),
        pulse("KitchenTrayGlow", lambda s: pan_art("tray_lit", scale=s)),
        *stove_switch(), steam(), pan_clip(), *page4_symbols(),
        mixing_clip(), *[ingredient_bowl(i + 2, n) for i, n in enumerate(("lettuce", "tomatoes", "corn"))],
        serving_dish(), *held_clips(),
    ]


# The symbols have their own file; the kitchen's library module places them in its scene.
def libraries(art_folder):
    return [("library/kitchen_pages.json", {}, symbols())]


if __name__ == "__main__":
    import library_json

    library_json.main(libraries)
