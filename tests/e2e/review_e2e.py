#!/usr/bin/env python3
"""End-to-end checks of the store review around the game-over screen, over a scripted store and with the
remote switch on: the 70th game over asks the store, its prepared review brings the reward popup (credited
as it opens, kept when the app is killed), claimed and closed in both orientations, and closing launches the
review.

usage: review_e2e.py CASE TESSIVO_BINARY"""

import json
import sys

from e2e import cases_of, check, not_blank, run_case
from profile_e2e import START, Session, record
from targets import check_targets

POPUP = "ReviewRewardPopup"
# The 70th game is the one that asks; the switch comes with the remote values, fetched before START.
SETTINGS = {"TotalGamesPlayed": 69}
REMOTE = {"nativereview_google_enabled": 1}
STORE = {"store": {"review": ["success: review-1"], "launch_review": ["success"]}}


def session(run):
    files = {}
    for name, content in (("services", STORE), ("remote", REMOTE)):
        files[name] = run.path(f"{name}.json")
        with open(files[name], "w") as f:
            json.dump(content, f)
    return Session(run, settings=SETTINGS, env={"TESSIVO_SERVICES_PROVIDER": f"scripted:{files['services']}",
                                                "TESSIVO_REMOTE_CONFIG_FILE": files["remote"]})


def popup(dump):
    return next(s for s in dump["screens"] if s["name"] == POPUP)


def store_calls(dump):
    return [(c["request"], c.get("detail", "")) for c in dump["services"]["sdk"]["calls"] if c["sdk"] == "store"]


def case_reward_popup_both_orientations(run):
    """Killed right after the popup opens, the reward (100 coins, 1 bomb) is in the save. A second install: the
    gift in portrait and landscape, Claim, the reward in landscape and portrait (drawn, targets free), Great
    back to the game-over screen, and the review launched once with the store's handle."""
    killed = session(run)
    killed.killed_after([START.strip(), "open LevelCompletedPopup", "wait 0.5", "expect-top " + POPUP])
    saved = record(killed)
    # A new install starts with 100 coins and 3 bombs.
    check(saved.findtext("Coins") == "200" and saved.findtext("BombPowerCount") == "4",
          f"the save holds coins {saved.findtext('Coins')} and bombs {saved.findtext('BombPowerCount')}")

    s = session(run)
    shots = {k: run.path(f"review-{k}.png") for k in ("gift-portrait", "gift-landscape", "reward-landscape", "reward-portrait")}
    d = s.script(START + "open LevelCompletedPopup\nwait 1.5\n"
                 f"shot {shots['gift-portrait']}\ndump\n"
                 f"resize 1280 720\nwait 1\nshot {shots['gift-landscape']}\ndump\n"
                 f"tap {POPUP}/MainContent/btnClaim\nwait 3.4\nshot {shots['reward-landscape']}\ndump\n"
                 f"resize 720 1280\nwait 1\nshot {shots['reward-portrait']}\ndump\n"
                 f"tap {POPUP}/MainContent/btnGreat\nwait 1.5\ndump\n")
    gift_p, gift_l, reward_l, reward_p, closed = d
    for dump, key, orientation, claimed in ((gift_p, "gift-portrait", "Portrait", False), (gift_l, "gift-landscape", "LandscapeLeft", False),
                                            (reward_l, "reward-landscape", "LandscapeLeft", True),
                                            (reward_p, "reward-portrait", "Portrait", True)):
        check(dump["top"] == POPUP and dump["orientation"] == orientation, f"{key}: {dump['top']} laid out for {dump['orientation']}")
        check(not_blank(shots[key]), f"{shots[key]} is blank")
        check_targets(dump, context=key)
        state = popup(dump)["state"]
        check(state == {"coins": 100, "bombs": 1, "claimed": claimed, "gift": not claimed, "reward": claimed, "great": claimed},
              f"{key}: state {state}")
        texts = popup(dump)["texts"]
        check(all(t["fits"] and not t["missingGlyphs"] for t in texts), f"{key}: texts {texts}")
    shown = {t["path"].split("/")[-1]: t["text"] for t in popup(gift_p)["texts"]}
    check(shown.get("txtTitle") == "A gift for you!" and shown.get("txtLabel") == "Claim", f"texts {shown}")
    check(gift_p["NativeReview"]["FirstNativeReviewFlow"] == 0 and gift_p["NativeReview"]["SecondNativeReviewFlow"] == 2,
          f"keys {gift_p['NativeReview']}")
    check(closed["top"] == "LevelCompletedPopup", f"Great left {closed['stack']}")
    check(store_calls(closed) == [("review", ""), ("launch_review", "review-1")], f"store calls {store_calls(closed)}")
    check(not closed["NativeReview"]["prepared"], f"the review is still held: {closed['NativeReview']}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
