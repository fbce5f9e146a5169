"""Writes assets/library/leave.json: the leave dialog's panels, the loading curtain and the
plain screen the dialog is shown over when it runs alone (art: leave_art.py).

LeaveUi (app/LeaveUi) stretches both panels from their 800 x 480 design to the dialog size.
LeavePanel carries the question "exit" and the buttons "leaveui_yes" and "leaveui_no"; ResumePanel
the title "resume" and the big play button "leaveui_yes" (ResumeButton). LeaveUiPanel
(app/LeaveUiPanel) writes every label from the game's string table. The banner area at (206, 300),
386 x 148, is left free. LoadingCurtain (app/LoadingCurtain) rests at y 373, which its drawing
covers the stage from. LeaveScene (app/LeaveScene) is the plain screen of the "leave" run.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import library_json as J  # noqa: E402
import palette as P  # noqa: E402

ART = "kit/leave.svg#"
STYLES = {"leaveTitle": {"font": "Noto Sans", "bold": True, "color": P.OUTLINE, "align": "center"}}
BUTTON_SCALE = 0.8


def layer(name, element):
    return J.layer(name, J.key(1, element))


def title(name, box, size, color=P.OUTLINE):
    return layer(name, J.field(name, box, {"style": "leaveTitle", "size": size, "color": color}))


def button(linkage, name, x, y):
    return layer(name, J.sym(linkage, name, x=x, y=y, scale=BUTTON_SCALE))


def leave_panel():
    return J.symbol("LeavePanel", [
        layer("panel", J.art(ART + "kit_leave_panel_leave", x=0, y=0)),
        layer("door", J.art(ART + "kit_leave_door", x=122, y=212, scale=0.8)),
        title("exit", (60, 44, 680, 96), 58, P.PRIMARY_SHADE),
        button("YesButton", "leaveui_yes", 320, 226),
        button("NoButton", "leaveui_no", 570, 226),
    ], autoplay=False)


def resume_panel():
    return J.symbol("ResumePanel", [
        layer("panel", J.art(ART + "kit_leave_panel_resume", x=0, y=0)),
        layer("sparkles", J.art(ART + "kit_leave_sparkles", x=400, y=232, scale=0.85)),
        title("resume", (60, 44, 680, 96), 58, P.SECONDARY_SHADE),
        layer("leaveui_yes", J.sym("ResumeButton", "leaveui_yes", x=400, y=228, scale=0.72)),
        layer("hand", J.art(ART + "kit_leave_wave", x=444, y=262, scale=0.8)),
    ], autoplay=False)


def resume_button():
    return J.symbol("ResumeButton", [layer("face", J.art(ART + "kit_leave_play"))], autoplay=False)


def curtain():
    return J.symbol("LoadingCurtain", [layer("curtain", J.art(ART + "kit_leave_curtain", x=640, y=0))],
                    autoplay=False)


def scene():
    return J.symbol("LeaveScene", [layer("background", J.art("kit/ui.svg#kit_loading_backdrop", name="background"))],
                    autoplay=False)


def symbols():
    return [leave_panel(), resume_panel(), resume_button(), curtain(), scene()]


def libraries(_art_folder):
    return [("library/leave.json", STYLES, symbols())]


if __name__ == "__main__":
    J.main(libraries)
