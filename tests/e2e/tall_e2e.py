#!/usr/bin/env python3
"""End-to-end check of an extra-tall portrait window (720 x 1560, a phone of 19.5:9): the screens take the full
width, as on a 16:9 window, and the extra height goes between their parts; the menu, a game and its pause popup are
drawn with their targets inside the window and apart.

usage: tall_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import shutil
import sys

from e2e import STARTED, cases_of, check, dumps, not_blank, returning_player, run_case, target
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


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
