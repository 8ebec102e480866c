#!/usr/bin/env python3
"""End-to-end checks of the cross-promotion: the home screen's icon of one of our games and the store
question, the redirect popup over the menu, in both orientations; the popup's Yes without a game, and its
Later taken twice in a row; the more-games page of the games that ship with the app.

usage: spotad_e2e.py CASE TESSIVO_BINARY"""

import subprocess
import sys

from e2e import STARTED, app_env, cases_of, check, dumps, not_blank, returning_player, run_case
from targets import target_faults

POPUP = "RedirectHouseAdPopup"


def case_redirect_popup_both_orientations(run):
    """The home screen shows the icon of a game of the resource catalogue, drawn and tappable in both
    orientations. The store question opened without a game (as the more-games screen opens it): the question
    and no banner, drawn and tappable in portrait and in landscape; Yes opens nothing and keeps it open; two
    quick taps on Later close the popup and nothing beneath it. Without the catalogue the menu's more-games
    button opens the page of the games that ship with the app, the icon's game framed, in both orientations."""
    shots = [run.path(f"redirect-{i}.png") for i in range(2)]
    menu_shots = [run.path(f"menu-{i}.png") for i in range(2)]
    more_shots = [run.path(f"more-{i}.png") for i in range(2)]
    script = run.path("redirect.txt")
    with open(script, "w") as f:
        f.write(f"wait {STARTED}\nshot {menu_shots[0]}\ndump\nopen {POPUP}\nwait 1\nshot {shots[0]}\ndump\n"
                f"resize 1280 720\nwait 1\nshot {shots[1]}\ndump\n"
                f"tap {POPUP}/MainContent/btnYes\nwait 1\ndump\n"
                f"tap {POPUP}/MainContent/btnLater\ntap {POPUP}/MainContent/btnLater\nwait 1\nshot {menu_shots[1]}\ndump\n"
                f"tap MainMenu/MainContainer/BottomBar/MoreGames\nwait 2\nshot {more_shots[1]}\ndump\n"
                f"resize 720 1280\nwait 2\nshot {more_shots[0]}\ndump\n")
    r = subprocess.run([run.binary, "--headless", "--data-dir", returning_player(run), "--seed", "1", "--script", script],
                       capture_output=True, text=True, timeout=120, env=app_env())
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
    menu, portrait, landscape, after_yes, after_later, more_landscape, more_portrait = dumps(r.stdout)
    for d, shot, orientation in ((more_landscape, more_shots[1], "Landscape"), (more_portrait, more_shots[0], "Portrait")):
        check(d["top"] == "MoreGamesOfflineFinal" and not_blank(shot), f"{shot}: {d['top']}")
        check(not target_faults(d), f"{orientation}: {target_faults(d)}")
        state = next(s for s in d["screens"] if s["name"] == "MoreGamesOfflineFinal")["state"]
        games = state["tabs"]["Parent"]
        check(state["orientation"] == orientation and state["tab"] == "Parent", f"state {state}")
        check(games["slots"] == menu["spotAd"]["resourceCatalogue"] and games["pages"] == [1, 1], f"slots {games}")
        check(state["framed"] and state["framed"] == games["game"], f"the icon's game is not framed: {state}")
    for d, shot in ((menu, menu_shots[0]), (after_later, menu_shots[1])):
        check(d["top"] == "MainMenu" and not_blank(shot), f"{shot}: {d['top']}")
        check(not target_faults(d), f"{d['orientation']}: {target_faults(d)}")
        icon = [t for t in d["screens"][0]["targets"] if t["path"] == "MainMenu/MainContainer/SpotAd"]
        check(icon and not icon[0].get("coveredBy"), f"{d['orientation']}: the game icon is no free target: {icon}")
    for d, shot, orientation in ((portrait, shots[0], "Portrait"), (landscape, shots[1], "LandscapeLeft")):
        check(d["top"] == POPUP and d["orientation"] == orientation, f"{d['top']} laid out for {d['orientation']}")
        check(not_blank(shot), f"{shot} is blank")
        check(not target_faults(d), f"{orientation}: {target_faults(d)}")
        screen = next(s for s in d["screens"] if s["name"] == POPUP)
        check(screen["state"] == {"gameId": "", "banner": ""}, f"state {screen['state']}")
        shown = {"/".join(t["path"].split("/")[-2:]): t["text"] for t in screen["texts"]}
        check(shown.get("MainContent/txtMessage") == "Get this game from the store?", f"texts {shown}")
        check(shown.get("btnLater/txtLabel") == "Later" and shown.get("btnYes/txtLabel") == "Yes", f"buttons {shown}")
    check(after_yes["top"] == POPUP, f"Yes closed it: {after_yes['stack']}")
    check(not after_yes.get("device", {}).get("openedUrls"), f"Yes opened {after_yes.get('device')}")
    check(after_later["stack"] == ["MainMenu"], f"two taps on Later left {after_later['stack']}")
    check("spotAd" in after_later and after_later["spotAd"]["resourceCatalogue"], "the dump reports the catalogue")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
