#!/usr/bin/env python3
"""End-to-end checks of the wide desktop window: the screens in a centred area of the landscape layout's shape with
the side panels beside it, the panels' looks and buttons following the top screen, and no panels at 16:9 or in
portrait.

usage: desktop_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import subprocess
import sys

from e2e import PLAYER, STARTED, app_env, cases_of, check, dumps, not_blank, read_png, run_case
from targets import target_faults

PANEL = "DesktopFrame/WindowsPanel"
SPOT_AD = f"{PANEL}/LeftSide/Content/SpotAd"
RATE_US = f"{PANEL}/LeftSide/Content/RateUs"
AREA = [321, 0, 1917, 1080]  # 1080 x 1.775 wide, in the middle of 2560
# The pictures are taken at half that size, the same shape: they are read in Python.
SMALL, SMALL_AREA = (1280, 540), [160, 0, 959, 540]


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax - 1 and y >= ay - 1 and x + w <= ax + aw + 1 and y + h <= ay + ah + 1


def frame_paths(d):
    return {t["path"] for t in d["desktopFrame"]["targets"]}


def case_wide_window_menu_and_game(run):
    """A returning player's menu and a square game at 2560 x 1080: every target of the top screen inside the
    centred area, the panels filling the rest in the menu's look with its more-games and rate buttons, which go
    over another screen and in a game, whose look the panels take; back at 1280 x 720 and 720 x 1280 the screens
    have the whole window and there are no panels."""
    data = os.path.join(run.dir, "wide-player")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as f:
        # The rate button is due, and the daily reward taken (on a day no calendar reaches), so it opens nothing.
        json.dump({"int": {**PLAYER, "currentSessionCount": 3, "LastDailyRewardCollectedDay": 366,
                           "LastDailyRewardCollectedYear": 9999}}, f)
    shots = {name: run.path(f"wide-{name}.png") for name in ("menu", "game")}
    small = f"resize {SMALL[0]} {SMALL[1]}\nwait 0.5"
    script = run.path("wide.txt")
    with open(script, "w") as f:
        f.write(f"wait {STARTED}\nresize 2560 1080\nwait 1.5\ndump\n{small}\nshot {shots['menu']}\ndump\n"
                f"resize 2560 1080\nwait 0.5\ntap {SPOT_AD}\nwait 1.5\ndump\nkey back\nwait 1\n"
                f"tap MainMenu/MainContainer/Modes/Classic\nwait 3\ndump\n{small}\nshot {shots['game']}\n"
                f"resize 1280 720\nwait 1\ndump\nresize 720 1280\nwait 1\ndump\n")
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--script", script],
                       capture_output=True, text=True, timeout=120, env=app_env())
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
    menu, small_menu, games, game, landscape, portrait = dumps(r.stdout)

    for d, name, top, look in ((menu, "menu", "MainMenu", "MainMenu"), (game, "game", "Gameplay", "Gameplay")):
        check(d["top"] == top and d["orientation"] == "LandscapeLeft", f"{name}: {d['top']} for {d['orientation']}")
        frame = d.get("desktopFrame")
        check(frame and frame["area"] == AREA, f"{name}: frame {frame}")
        check(frame["look"] == look, f"{name}: look {frame['look']}")
        sides = frame["sides"]
        check(sides["LeftSide"]["rect"] == [0, 0, 321, 1080] and sides["RightSide"]["rect"] == [2238, 0, 322, 1080],
              f"{name}: sides {sides}")
        check(not target_faults(d), f"{name}: {target_faults(d)}")
        screen = next(s for s in d["screens"] if s["name"] == top)
        outside = [t["path"] for t in screen["targets"] if not inside(t["rect"], AREA)]
        check(not outside, f"{name}: outside the centred area: {outside}")
        for t in frame["targets"]:
            check(not inside(t["rect"], AREA), f"{name}: the panel's {t['path']} lies over the screens")
    # The same at half the size; the sides draw their own colour beside the screens, which do not spill over them.
    check(small_menu["desktopFrame"]["area"] == SMALL_AREA, f"at {SMALL}: {small_menu['desktopFrame']}")
    width, height, rows = read_png(shots["menu"])
    check((width, height) == SMALL, f"the picture is {width}x{height}")
    check(len({p for row in rows[::16] for p in row[::16]}) > 20, "the menu's picture is blank")
    check(rows[270][60] != rows[270][640] and rows[270][60] == rows[270][1220], "the sides look like the screens")
    check(not_blank(shots["game"]), "the game's picture is blank")
    check(frame_paths(menu) == {SPOT_AD, RATE_US}, f"over the menu: {frame_paths(menu)}")

    check(games["top"] in ("MoreGamesOfflineFinal", "MoreGamesMainMenu"), f"more games opened {games['top']}")
    check(not frame_paths(games), f"over {games['top']} the panel keeps {frame_paths(games)}")
    check(not frame_paths(game), f"in a game the panel keeps {frame_paths(game)}")

    for d, size in ((landscape, [1280, 720]), (portrait, [720, 1280])):
        check(d["size"] == size and "desktopFrame" not in d, f"at {size}: {d.get('desktopFrame')}")
        check(not target_faults(d), f"at {size}: {target_faults(d)}")


def case_wide_from_the_start(run):
    """Started offline in a wide window, the menu's side panels carry its more-games and rate buttons from the
    first check on, although the menu came onto the stack without a screen event; the more-games button opens the
    page of our games."""
    data = os.path.join(run.dir, "wide-start")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {**PLAYER, "currentSessionCount": 3, "LastDailyRewardCollectedDay": 366,
                           "LastDailyRewardCollectedYear": 9999}}, f)
    script = run.path("wide-start.txt")
    with open(script, "w") as f:
        f.write(f"wait {STARTED}\ndump\ntap {SPOT_AD}\nwait 1.5\ndump\n")
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--size", "2560x1080", "--script", script],
                       capture_output=True, text=True, timeout=120, env=app_env(TESSIVO_CONNECTIVITY="offline"))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
    menu, games = dumps(r.stdout)
    check(menu["top"] == "MainMenu" and frame_paths(menu) == {SPOT_AD, RATE_US}, f"over the menu: {frame_paths(menu)}")
    check(games["top"] in ("MoreGamesOfflineFinal", "MoreGamesMainMenu"), f"more games opened {games['top']}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
