"""Writes assets/library/checkup.json: the check-up page (UIGamePage2) and its clips, assembled from
checkup/clinic.svg, checkup/props.svg and the kit's lying mother, with the places of
checkup_layout."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checkup_layout as L  # noqa: E402
import library_json as J  # noqa: E402
from library_json import art, key, layer, sym, symbol  # noqa: E402

STEPS = 6
BAR_FRAMES = 50
DRINK_FRAMES = 70
PRESS_FRAMES = 50
EFFECT_FRAMES = 35
# The mother's face while each step's tip shows.
FACES = ["neutral", "sleepy", "surprised", "happy", "neutral", "happy"]
TIPS = ["RUB ON SOME LOTION", "TIME FOR A LITTLE REST", "CHECK THE TEMPERATURE", "LISTEN TO THE BABY'S HEART",
        "DRINK SOME MILK", "ONE VITAMIN STAR"]


def prop(pid, **props):
    return art(f"checkup/props.svg#{pid}", **props)


def kit(file, pid, **props):
    return art(f"kit/{file}.svg#{pid}", **props)


def at_girl(offset):
    return L.GIRL_AT[0] + offset[0], L.GIRL_AT[1] + offset[1]


def on_face(pid):
    return kit("mother", pid, x=L.NECK[0], y=L.NECK[1], rotation=L.HEAD_TURN)


def face():
    return symbol("CheckupFace", [layer("face", *[key(i + 1, on_face(f"kit_mother_face_{f}"))
                                                  for i, f in enumerate(FACES)])], frames=STEPS, autoplay=False)


def girl():
    """girlMc: 1 on the couch with her face per step (faceMc); 2 her happy final look."""
    return symbol("CheckupGirl", [
        layer("body", key(1, kit("mother", "kit_mother_lying_noface"), hold=2)),
        layer("face", key(1, sym("CheckupFace", "faceMc")),
              key(2, on_face("kit_mother_face_happy"), prop("checkup_cheer", x=L.NECK[0] + 40, y=L.NECK[1] - 140))),
    ], frames=2, autoplay=False)


def meter(linkage):
    """Frame k shows k / 50 of the bar."""
    return symbol(linkage, [
        layer("frame", key(1, kit("ui", "kit_progress_frame"), hold=BAR_FRAMES)),
        layer("fill", key(1, kit("ui", "kit_progress_fill", scaleX=1 / BAR_FRAMES), tween=True),
              key(BAR_FRAMES, kit("ui", "kit_progress_fill"))),
    ], frames=BAR_FRAMES, autoplay=False)


def step_bar():
    """pBar: frame i while step i runs (the steps before it ticked), 7 when all are done."""
    def dots(frame):
        kinds = ["done" if i < frame else "now" if i == frame else "todo" for i in range(1, STEPS + 1)]
        return key(frame, *[prop(f"checkup_step_{k}", x=L.STEP_BAR_STEP * i, y=0) for i, k in enumerate(kinds)])
    return symbol("CheckupStepBar", [layer("line", key(1, prop("checkup_step_line"), hold=STEPS + 1)),
                                     layer("dots", *[dots(f) for f in range(1, STEPS + 2)])],
                  frames=STEPS + 1, autoplay=False)


def tip_text():
    icons = [prop("checkup_tool_1", scale=0.6), prop("checkup_rest_card", scale=0.2),
             prop("checkup_tool_2", rotation=-30, x=-10, y=40, scale=0.55), prop("checkup_tool_3", x=-20, y=50, scale=0.4),
             prop("checkup_tool_4", scale=0.6), prop("checkup_tool_5", scale=0.6)]
    keys = [key(i + 1, dict(icon, x=icon.get("x", 0) - 200, y=icon.get("y", 0) + 6),
                J.field("txt", [-140, -50, 390, 110], {"style": "tip", "text": text, "wrap": True}))
            for i, (icon, text) in enumerate(zip(icons, TIPS))]
    return symbol("CheckupTipText", [layer("text", *keys)], frames=STEPS, autoplay=False)


def tip():
    return symbol("CheckupTip", [layer("bubble", key(1, prop("checkup_tip"))),
                                 layer("t", key(1, sym("CheckupTipText", "t"))),
                                 layer("hand", key(1, sym("TapHand", x=250, y=40, scale=0.5)))])


def arrow():
    bob = symbol("CheckupArrowBob", [layer("arrow", key(1, prop("checkup_arrow"), tween="quadInOut"),
                                           key(12, prop("checkup_arrow", y=24), tween="quadInOut"),
                                           key(24, prop("checkup_arrow")))], frames=24)
    return [bob, symbol("CheckupArrow", [layer("arrow", key(1), key(2, sym("CheckupArrowBob")))], frames=2,
                        autoplay=False)]


def pulse(linkage, pid):
    return symbol(linkage, [layer("pulse", key(1, prop(pid), tween="quadInOut"),
                                  key(15, prop(pid, scale=1.15), tween="quadInOut"), key(30, prop(pid)))], frames=30)


def rub():
    return symbol("CheckupRub", [layer("area", key(1, sym("CheckupRubPulse"))),
                                 layer("hand", key(1, sym("TapHand", x=60, y=40, scale=0.6)))])


def listen():
    spots = [sym("CheckupSpotPulse", f"t{i + 1}", x=x, y=y) for i, (x, y) in enumerate(L.SPOTS)]
    return symbol("CheckupListen", [
        layer("spots", key(1, *spots)),
        layer("bar", key(1, sym("CheckupMeter", "pBar", x=L.SPOT_BAR_AT[0], y=L.SPOT_BAR_AT[1], scale=0.6))),
    ])


def drink():
    """step5Mc: 1 the glass waits by her mouth; 2-69 she drinks; 70 the glass is empty."""
    mouth = (L.NECK[0] - 40 - L.CUP_AT[0], L.NECK[1] - 4 - L.CUP_AT[1])
    sip = lambda pid, **extra: prop(pid, x=mouth[0] + 30, y=mouth[1] - 30, **extra)
    return symbol("CheckupDrink", [layer("glass", key(1, prop("checkup_tool_4")),
                                         key(2, prop("checkup_glass_drinking"), tween="quadOut"),
                                         key(10, sip("checkup_glass_drinking"), tween="quadInOut"),
                                         key(35, sip("checkup_glass_drinking", rotation=-8), tween="quadInOut"),
                                         key(55, sip("checkup_glass_drinking")),
                                         key(56, sip("checkup_glass_empty"), hold=15))],
                  frames=DRINK_FRAMES, autoplay=False)


def press():
    """t2: 1 nothing; 2-18 the press comes down on the star; 18-34 the star bursts; 35-50 it lifts."""
    return symbol("CheckupPress", [
        layer("burst", key(1, hold=17), key(18, prop("checkup_star_burst", scale=0.3), tween="quadOut"),
              key(34, prop("checkup_star_burst", scale=1.4), tween="quadIn"),
              key(PRESS_FRAMES, prop("checkup_star_burst", scale=1.6, alpha=0))),
        layer("press", key(1), key(2, prop("checkup_tool_5", y=-150, alpha=0.4), tween="quadIn"),
              key(18, prop("checkup_tool_5", y=-60), hold=16), key(34, prop("checkup_tool_5", y=-60), tween="quadOut"),
              key(PRESS_FRAMES, prop("checkup_tool_5", y=-170, alpha=0))),
    ], frames=PRESS_FRAMES, autoplay=False)


def vitamin():
    return symbol("CheckupVitamin", [layer("t2", key(1, sym("CheckupPress", "t2"))),
                                     layer("t1", key(1, sym("CheckupStarPulse", "t1")))])


def effect():
    """effectMc: 1 nothing; 2-35 hearts and stars rise around her and fade."""
    rise = lambda n, x, pid: layer(f"rise {n}", key(1), key(2, prop(pid, x=x, y=40, scale=0.4, alpha=0.2), tween="quadOut"),
                                   key(20, prop(pid, x=x * 1.3, y=-90, scale=1)),
                                   key(21, prop(pid, x=x * 1.3, y=-90), tween="quadIn"),
                                   key(EFFECT_FRAMES, prop(pid, x=x * 1.4, y=-180, alpha=0)))
    return symbol("CheckupEffect", [rise(1, -220, "checkup_heart"), rise(2, -80, "checkup_cheer"),
                                    rise(3, 90, "checkup_heart"), rise(4, 230, "checkup_star_burst")],
                  frames=EFFECT_FRAMES, autoplay=False)


def tool(n):
    layers = [layer("tool", key(1, prop(f"checkup_tool_{n}")))]
    if n == 5:
        layers.append(layer("hit", key(1, sym("CheckupHit", "hitMc", x=0, y=52))))
    return symbol(f"CheckupTool{n}", layers)


def page():
    gx, gy = L.GIRL_AT
    return symbol("UIGamePage2", [
        layer("clinic", key(1, art("checkup/clinic.svg#checkup_background"))),
        layer("girlMc", key(1, sym("CheckupGirl", "girlMc", x=gx, y=gy))),
        layer("step1Mc", key(1, sym("CheckupRub", "step1Mc", **dict(zip("xy", at_girl(L.BELLY)))))),
        layer("step3Mc", key(1, sym("CheckupThermo", "step3Mc", **dict(zip("xy", at_girl(L.FOREHEAD)))))),
        layer("step4Mc", key(1, sym("CheckupListen", "step4Mc", x=gx, y=gy))),
        layer("step5Mc", key(1, sym("CheckupDrink", "step5Mc", **dict(zip("xy", at_girl(L.CUP_AT)))))),
        layer("step6Mc", key(1, sym("CheckupVitamin", "step6Mc", **dict(zip("xy", at_girl(L.ARM_SPOT)))))),
        layer("effectMc", key(1, sym("CheckupEffect", "effectMc", x=gx, y=gy - 150))),
        layer("arrowMcc11", key(1, sym("CheckupArrow", "arrowMcc11", x=L.ARROW_AT[0], y=L.ARROW_AT[1]))),
        layer("step2Mc", key(1, sym("CheckupRest", "step2Mc", x=L.REST_AT[0], y=L.REST_AT[1]))),
        layer("pBar", key(1, sym("CheckupStepBar", "pBar", x=L.STEP_BAR_AT[0], y=L.STEP_BAR_AT[1]))),
        layer("pBar1", key(1, sym("CheckupMeter", "pBar1", x=L.PROGRESS_AT[0], y=L.PROGRESS_AT[1],
                                  scale=L.PROGRESS_SCALE))),
        layer("tsMc", key(1, sym("CheckupTip", "tsMc", x=L.TIP_AT[0], y=L.TIP_AT[1]))),
        layer("tools", key(1, *[sym(f"CheckupTool{n}", f"tool{n}", x=x, y=y)
                                for n, (x, y) in enumerate(L.TOOLS_AT, 1)])),
        layer("nextBtn", key(1, sym("NextButton", "nextBtn", x=L.NEXT_AT[0], y=L.NEXT_AT[1]))),
        layer("moreBtn", key(1, sym("MoreGamesRoundButton", "moreBtn", x=L.MORE_AT[0], y=L.MORE_AT[1], scale=0.7))),
    ], autoplay=False)


STYLES = {
    "tip": {"font": "Noto Sans", "size": 34, "bold": True, "color": "#2E7D6B", "align": "center"},
}


def symbols():
    return [
        page(), girl(), face(), meter("CheckupMeter"), step_bar(), tip_text(), tip(), *arrow(),
        pulse("CheckupRubPulse", "checkup_rub_area"), pulse("CheckupSpotPulse", "checkup_spot"),
        pulse("CheckupStarPulse", "checkup_star_spot"), rub(), listen(), drink(), press(), vitamin(), effect(),
        symbol("CheckupRest", [layer("card", key(1, prop("checkup_rest_card")))]),
        symbol("CheckupThermo", [layer("thermometer", key(1, prop("checkup_thermo_on")), key(2, prop("checkup_thermo_ok")))],
               frames=2, autoplay=False),
        symbol("CheckupHit", [layer("area", key(1, prop("checkup_hit")))]),
        *[tool(n) for n in range(1, 6)],
    ]


def libraries(art_folder):
    return [("library/checkup.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
