#!/usr/bin/env python3
"""End-to-end checks of the rate-us popups, which nothing in the game opens: opened by name over the menu, taken
through their main paths in portrait and in landscape, each shot drawn and its targets apart and uncovered.

usage: rateus_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import shutil
import sys

from e2e import STARTED, asker, cases_of, check, not_blank, returning_player, run_case, screen_state, target
from targets import check_targets


def case_popups_both_orientations(run):
    """Portrait: "LikeTheGame" answered yes opens the star rating, whose faded rate button takes no tap; three
    stars slid and let go thank the player and close 2 s later, rated. Landscape: "LoveOurGame" asked later counts
    only that; "RateUsPopup" opens the store page; five stars slid wake the rate button up."""
    p = run.interactive(data=returning_player(run))
    ask = asker(p)
    shots = []

    def dump():
        return json.loads(ask("dump"))

    def shot(name, top):
        path = run.path(f"{name}.png")
        check(ask(f"shot {path}") == "ok", f"{name}: no picture")
        d = dump()
        check(d["top"] == top and not_blank(path), f"{name}: top {d['top']}, or a blank picture")
        check_targets(d, context=name)
        shots.append(path)
        return d

    def do(*lines):
        for line in lines:
            answer = ask(line)
            check(answer == "ok", f"{line}: {answer}")

    def slide_to(d, stars):
        """Drags over the star row from its left end to the middle of the star of that number and lets go."""
        x, y, w, h = target(d, "RateUsStarPopup/MainContent/StarSlider")["rect"]
        do(f"drag {x + 2} {y + h // 2} {x + w * (2 * stars - 1) // 10} {y + h // 2} 0.3", "wait 0.1")

    try:
        do(f"wait {STARTED}", "open LikeTheGame", "wait 1")
        shot("like-portrait", "LikeTheGame")
        do("tap LikeTheGame/MainContent/btnYes", "wait 1.5")
        d = dump()
        check(d["top"] == "RateUsStarPopup", f"after yes: {d['top']}")
        check(d["RateUs"]["stored"]["LikeTheGameClickedYes"] == 4 and d["RateUs"]["stored"]["UserLikeGame"] == 1, d["RateUs"])
        check(screen_state(d, "RateUsStarPopup")["rateButton"] == "faded", screen_state(d, "RateUsStarPopup"))
        do("tap RateUsStarPopup/MainContent/btnRate", "wait 1")
        check(dump()["top"] == "RateUsStarPopup", "the faded rate button closed the popup")

        slide_to(d, 3)
        d = shot("stars-portrait", "RateUsStarPopup")
        state = screen_state(d, "RateUsStarPopup")
        check(state["stars"] == 3 and state["thankYou"] and state["rateButton"] == "hidden" and state["closing"], state)
        do("wait 2.2")
        d = dump()
        check(d["top"] == "MainMenu", f"2 s after the release: {d['top']}")
        check(d["RateUs"]["stored"]["RateUsDone"] == 1 and d["RateUs"]["stored"]["PressedNoThanks"] == 0, d["RateUs"])
        check(not d.get("device", {}).get("openedUrls"), "stars alone open no page")

        do("resize 1280 720", "wait 1", "open LoveOurGame", "wait 1")
        shot("love-landscape", "LoveOurGame")
        do("tap LoveOurGame/MainContent/btnAskLater", "wait 1")
        d = dump()
        stored = d["RateUs"]["stored"]
        check(d["top"] == "MainMenu" and stored["PressedAskLater"] == 1 and stored["UserLikeGame"] == 1
              and stored["UserDislikeGame"] == 0, d["RateUs"])

        do("open RateUsPopup", "wait 1")
        shot("rate-landscape", "RateUsPopup")
        do("tap RateUsPopup/MainContent/btnRateNow", "wait 1.5")
        d = dump()
        urls = d["device"]["openedUrls"]
        check(d["top"] == "MainMenu" and len(urls) == 1 and urls[0].startswith("https://"), f"{d['top']}, {urls}")

        do("open RateUsStarPopup", "wait 1")
        slide_to(dump(), 5)
        d = shot("stars-landscape", "RateUsStarPopup")
        state = screen_state(d, "RateUsStarPopup")
        check(state["stars"] == 5 and state["rateButton"] == "shown" and not state["closing"], state)
        if os.environ.get("TESSIVO_KEEP_SHOTS"):
            for path in shots:
                shutil.copy(path, os.environ["TESSIVO_KEEP_SHOTS"])
    finally:
        p.stdin.close()
        p.wait(timeout=60)


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
