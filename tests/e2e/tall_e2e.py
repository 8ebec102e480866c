#!/usr/bin/env python3
"""End-to-end check of an extra-tall portrait window (720 x 1560, a phone of 19.5:9): the screens take the full
width, as on a 16:9 window, and the extra height goes between their parts; the menu, a game and its pause popup are
drawn with their targets inside the window and apart.

usage: tall_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import shutil
import sys

from e2e import STARTED, cases_of, check, dumps, not_blank, read_png, returning_player, run_case, target
from targets import check_targets

CLASSIC = "MainMenu/MainContainer/Modes/Classic"


def board_width(d):
    xs = [c["x"] for c in d["game"]["cells"]]
    return max(xs) - min(xs)


def run_screens(run, size, shots):
    script = [f"wait {STARTED}", f"shot {shots[0]}", "dump", f"tap {CLASSIC}", "wait 3", f"shot {shots[1]}", "dump",
              "key back", "wait 1.5", f"shot {shots[2]}", "dump"]
    out = run.script("\n".join(script) + "\n", data=returning_player(run), extra=["--size", size])
    check(out.returncode == 0, f"{size}: the run failed: {out.stderr}")
    return dumps(out.stdout)


def case_extra_tall_window_menu_game_and_popup(run):
    """At 720 x 1560 the menu's buttons and the board are as wide as at 720 x 1280 (the canvas fits the width), and
    every screen stays inside the window."""
    shots = [run.path(f"tall-{name}.png") for name in ("menu", "game", "pause")]
    menu, game, pause = run_screens(run, "720x1560", shots)
    for d, shot, top in ((menu, shots[0], "MainMenu"), (game, shots[1], "Gameplay"), (pause, shots[2], "PausePopup")):
        check(d["top"] == top and d["orientation"] == "Portrait" and not_blank(shot), f"{top}: {d['top']}, or blank")
        check_targets(d, context=top)
    reference = run_screens(run, "720x1280", [run.path(f"reference-{n}.png") for n in ("menu", "game", "pause")])
    tall_button, button = target(menu, CLASSIC)["rect"], target(reference[0], CLASSIC)["rect"]
    check(tall_button[2] == button[2] and tall_button[0] == button[0], f"Classic {tall_button} at 720x1560, {button} at 720x1280")
    check(abs(board_width(game) - board_width(reference[1])) <= 1, f"board {board_width(game)} against {board_width(reference[1])}")
    check(tall_button[1] > button[1], "the extra height is not shared out")
    if os.environ.get("TESSIVO_KEEP_SHOTS"):
        for path in shots:
            shutil.copy(path, os.environ["TESSIVO_KEEP_SHOTS"])


def all_targets(d):
    return [t for screen in d["screens"] for t in screen["targets"]]


def case_notch_keeps_the_screens_inside_the_safe_area(run):
    """A notch at the top of a portrait window, then at the left of the turned one: the screens are drawn inside
    the safe area (in landscape with the notch's width kept free on both sides), their targets too, and the portrait
    notch's band of the picture shows none of them. The turned device reports its new safe area once the turn is decided."""
    shots = [run.path("notch-portrait.png"), run.path("notch-landscape.png")]
    script = [f"wait {STARTED}", "safearea 0 80 0 0", "wait 0.5", f"shot {shots[0]}", "dump",
              "resize 1280 720", "wait 0.5", "safearea 80 0 0 0", "wait 1", f"shot {shots[1]}", "dump"]
    out = run.script("\n".join(script) + "\n", data=returning_player(run))
    check(out.returncode == 0, f"the run failed: {out.stderr}")
    portrait, landscape = dumps(out.stdout)
    for d, orientation, safe, canvas in ((portrait, "Portrait", [0, 80, 720, 1200], [0, 80, 720, 1200]),
                                         (landscape, "LandscapeLeft", [80, 0, 1200, 720], [80, 0, 1120, 720])):
        check(d["orientation"] == orientation and d["top"] == "MainMenu", f"{d['orientation']}, {d['top']}")
        check(d["safeArea"] == safe and d["canvasArea"] == canvas, f"{orientation}: safe {d['safeArea']}, canvas {d['canvasArea']}")
        x, y, w, h = canvas
        targets = all_targets(d)
        check(targets, f"{orientation}: nothing to tap")
        for t in targets:
            tx, ty, tw, th = t["rect"]
            check(tx >= x and ty >= y and tx + tw <= x + w and ty + th <= y + h, f"{orientation}: {t['path']} at {t['rect']}")
    # The portrait notch's band is left bare; the landscape bands are the window's side panels.
    _, _, rows = read_png(shots[0])
    check(len({p for row in rows[:80] for p in row}) == 1, "the notch's band is drawn on")
    check(all(not_blank(shot) for shot in shots), "a blank picture")
    if os.environ.get("TESSIVO_KEEP_SHOTS"):
        for path in shots:
            shutil.copy(path, os.environ["TESSIVO_KEEP_SHOTS"])


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
