#!/usr/bin/env python3
"""End-to-end checks of the tournament's screens in the real app, headless and in lock-step with the local table
server, for a player with a stored identity whose slot rows are seeded there: the leaderboard's ranks, tie, tabs,
pinned row, rank change and offline panel, and a tournament that ends into its result screen, with screenshots in
both orientations.

usage: leaderboard_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import re
import sys

from concurrent.futures import ThreadPoolExecutor

from e2e import (Session, Skipped, app_env, cases_of, check, languages, not_blank, proxy_call, returning_player, run_case,
                 text_faults)
from targets import check_targets

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "online", "peers"))
import fixture_tables  # noqa: E402

BOARD = "LeaderboardPopup"
START, END = "2025-01-31 08:00:00", "2025-02-02 08:00:00"  # the app's clock starts at 08:30 (Session's --utc)


class Cloud:
    """A namespace of the local table server with an identity, and rows put straight into its tables."""

    def __init__(self):
        self.endpoint = os.environ.get("TESSIVO_TEST_CLOUD_ENDPOINT")
        moto = os.environ.get("TESSIVO_TEST_MOTO_ENDPOINT")
        if not self.endpoint or not moto:
            raise Skipped("needs the local cloud peers: run scripts/test, which starts them")
        self.space = proxy_call(self.endpoint, "/__proxy/namespace", {"identity": True})
        self.host, self.port = moto.rsplit("//", 1)[1].split(":")
        self.me = self.space["identity"]

    def put(self, table, row):
        item = {k: ({"N": str(v)} if isinstance(v, int) else {"S": v}) for k, v in row.items()}
        fixture_tables._call(self.host, int(self.port), self.space["account"], "dynamodb", "DynamoDB_20120810.PutItem",
                             {"TableName": table, "Item": item}, "application/x-amz-json-1.0")

    def tournament(self, end=END, players=0):
        self.put("Tessivo_Tournament", {"Tournament_Id": "T1", "StartTime": START, "EndTime": end, "SlotLimit": 100,
                                        "UserCount": players, "UserLimit": 1000})

    def slot(self, uid, name, square, hexa, end=END):
        self.put("Tessivo_Tournament_Slot", {"Unique_Id": uid, "Tournament_Id": "T1", "StartTime": START, "EndTime": end,
                                             "SlotNo": 1, "Square_BestScore": square, "Hexa_BestScore": hexa,
                                             "UserName": name, "AvtarId": 2, "IsClaim": 0})

    def requests(self, target):
        return [r["request"] for r in proxy_call(self.endpoint, "/__proxy/requests?account=" + self.space["account"])
                if r["target"] == target]

    def player(self, run, language=None, **ints):
        data = returning_player(run, language)
        with open(os.path.join(data, "settings.json")) as f:
            settings = json.load(f)
        settings["int"].update({"HexaModeUnlocked": 1, "FirstLaunch": 1, **ints})  # past its first menu
        settings["string"] = {**settings.get("string", {}), "UserUniqueId": self.me}
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(settings, f)
        return data

    def env(self):
        return app_env(TESSIVO_CLOUD_ENDPOINT=self.endpoint, TESSIVO_CLOUD_IDENTITY_POOL=self.space["pool"], TZ="UTC")


def screen(dump, name):
    for s in dump["screens"]:
        if s["name"] == name:
            return s
    return None


def state(session, name=BOARD):
    s = screen(session.ask("dump"), name)
    check(s is not None, f"{name} is not open")
    return s["state"]


def tap(session, suffix):
    dump = session.ask("dump")
    paths = [t["path"] for t in screen(dump, dump["top"])["targets"] if t["path"].endswith(suffix)]
    check(paths, f"no target {suffix} on {dump['top']}")
    session.ask("tap " + paths[0])


def until(session, condition, seconds, what):
    for _ in range(int(seconds / 0.5)):
        if condition(session.ask("dump")):
            return
        session.ask("wait 0.5")
    raise AssertionError(f"no {what} within {seconds} s of game time")


def countdown(session):
    """The leaderboard's countdown as shown, and the seconds the tournament's timer holds."""
    d = session.ask("dump")
    texts = [t["text"] for t in screen(d, BOARD)["texts"] if t["path"].endswith("TournamentTimer/txtTimer")]
    check(len(texts) == 1, f"the countdown label: {texts}")
    return texts[0], d["LeaderboardController"]["timeLeft"]


def check_countdown_over_a_day(session):
    """More than a day left, in English: days, hours of the day and minutes, each of two digits."""
    text, left = countdown(session)
    m = re.fullmatch(r"(\d{2})d (\d{2})h (\d{2})m ?", text)
    check(m, f"the countdown reads {text!r}")
    shown = int(m[1]) * 86400 + int(m[2]) * 3600 + int(m[3]) * 60
    check(0 <= left - shown < 60 and left > 86400, f"{text!r} shown for {left} s left")


def shot_and_targets(run, session, tag):
    path = run.path(tag + ".png")
    session.ask("shot " + path)
    check(not_blank(path), f"{tag}: the screenshot is blank")
    check_targets(session.ask("dump"))


def case_leaderboard_ranks_tabs_and_rank_change(run):
    """The leaderboard from the menu: scores 100, 90, 90 (the player's) and 80 rank 1, 2, 2, 4 with the player first
    of the tie, a rival named in colour tags shows the tags, and the player's row travels from the stored place 7 to
    2; the hexagonal tab lists 100 of 150 rows and pins the player's place 120; offline at a resume shows the
    offline panel, back online the next fill shows the list again. The countdown under way shows the tournament's
    time left. Shot in portrait and landscape."""
    cloud = Cloud()
    cloud.tournament(players=150)
    cloud.slot("a", "Ann", 100, 1990)
    cloud.slot("rival", "<color=red>X</color>", 90, 1980)
    cloud.slot(cloud.me, "Me", 90, 2000 - 10 * 120 + 5)  # hexagonal: between the 119th and the 120th
    cloud.slot("d", "Dee", 80, 1970)
    for i in range(4, 150):
        cloud.slot(f"p{i}", f"Player {i}", 10, 2000 - 10 * i)
    session = Session(run, cloud.player(run, ClassicOldRank=7), cloud.env())
    until(session, lambda d: any(t["path"].endswith("BottomBar/Leaderboard") for t in screen(d, "MainMenu")["targets"])
          if screen(d, "MainMenu") else False, 30, "leaderboard button")
    check(len(session.ask("dump")["LeaderboardController"]["rows"]) == 150, "the slot's rows fetched")
    tap(session, "BottomBar/Leaderboard")
    session.ask("wait 0.8")
    check_countdown_over_a_day(session)
    start = state(session)
    own = [r for r in start["rows"] if r["own"]]
    check(own and own[0]["place"] == 7 and own[0]["rank"] == "7", f"the own row starts at its old place: {own}")

    until(session, lambda d: screen(d, BOARD)["state"]["sequence"] == "done", 8, "end of the rank change")
    s = state(session)
    rows = s["rows"]
    check([r["rank"] or r["badge"] for r in rows[:4]] == ["lb_badge_1", "lb_badge_2", "lb_badge_2", "4"], rows[:4])
    check(rows[1]["own"] and rows[1]["name"] == "You", f"the player heads the tie: {rows[:3]}")
    check(rows[2]["name"] == "<color=red>X</color>", f"the rival's name as typed: {rows[2]}")
    check(s["landing"] == {"effect": "flash silver", "sound": "rank_other"}, s["landing"])
    check(len(rows) == 100, f"{len(rows)} rows built of 150")
    check_countdown_over_a_day(session)  # the ticks go on writing it in their own form
    shot_and_targets(run, session, "square-portrait")

    tap(session, "PortraitTabs/Tab1")
    session.ask("wait 1.2")  # the press, then the fill half a second later
    until(session, lambda d: screen(d, BOARD)["state"]["sequence"] == "done" and screen(d, BOARD)["state"]["tab"] == 1,
          8, "the hexagonal tab")
    session.ask("wait 1.5")  # the bottom panel's check follows the build
    s = state(session)
    check(len(s["rows"]) == 100 and not any(r["own"] for r in s["rows"]), f"the player is past the built rows: {[r for r in s['rows'] if r['own']]}, {len(s['rows'])}")
    check(s["pinned"] == {"rank": "120", "score": str(2000 - 10 * 120 + 5)}, f"pinned: {s['pinned']}")
    session.ask("resize 1280 720")
    session.ask("wait 1")
    check_countdown_over_a_day(session)
    shot_and_targets(run, session, "hexa-landscape")

    for command in ("net offline", "focus lost", "focus gained", "wait 1.5"):
        session.ask(command)
    check(state(session)["offline"], "offline at a resume: the offline panel")
    shot_and_targets(run, session, "offline-landscape")
    for command in ("net online", "focus lost", "focus gained", "wait 1.5"):
        session.ask(command)
    check(not state(session)["offline"], "back online: the list again")
    tap(session, "UpperContainer/btnClose")
    session.ask("wait 1.2")
    check(session.ask("dump")["top"] == "MainMenu", "closed to the menu")
    session.close()


def case_tournament_end_pays_the_rank_once(run):
    """A tournament that ends while the menu is open: the player ranked 7th on the square board (no place on the
    other) gets the one-board result screen with the fourth medal and 7, 50 coins once and the claim on the slot
    row; the video adds 150. Shot in portrait and landscape."""
    cloud = Cloud()
    end = "2025-01-31 08:30:40"
    cloud.tournament(end=end, players=18)
    for i, score in enumerate((100, 90, 80, 70, 60, 50)):
        cloud.slot(f"s{i}", f"Square {i}", score, 0, end)
    for i in range(11):
        cloud.slot(f"h{i}", f"Hexa {i}", 0, 200 - i, end)
    cloud.slot(cloud.me, "Me", 40, 5, end)
    session = Session(run, cloud.player(run, IsRewardAvailabe=1), cloud.env())
    until(session, lambda d: d["top"] == "Congratulation_Leaderboard", 80, "result screen")
    coins = session.ask("dump")["economy"]["coins"]
    s = state(session, "Congratulation_Leaderboard")
    check(s["board"] == "Classic" and s["rank"] == 7 and s["badge"] == "lb_badge_4", s)
    check(s["credited"] == {"coins": 50, "rotate": 0, "bomb": 0}, s["credited"])
    claims = [u for u in cloud.requests("UpdateItem") if "IsClaim" in json.dumps(u)]
    check(claims and all(u["Key"]["Unique_Id"] == {"S": cloud.me} for u in claims), f"the claim: {claims}")
    session.ask("wait 3")
    shot_and_targets(run, session, "result-portrait")
    session.ask("ads ready")
    tap(session, "freeCoin_btn")
    session.ask("wait 0.6")
    session.ask("ads complete 18")
    session.ask("wait 0.6")
    check(session.ask("dump")["economy"]["coins"] == coins + 150, "the video pays three times the reward")
    session.ask("resize 1280 720")
    session.ask("wait 1")
    shot_and_targets(run, session, "result-landscape")
    session.close()


LONG_NAME = "Søren Ødegård-Lindqvist Berger"  # 30 characters, the most a stored name keeps


def case_long_name_fits_every_language(run):
    """In every language, in portrait and in landscape, the leaderboard with a rival of a 30-character name: every
    label fits, and the name ends in an ellipsis where it does not fit whole."""
    cloud = Cloud()
    cloud.tournament(players=3)
    cloud.slot("long", LONG_NAME, 100, 100)
    cloud.slot("short", "Ann", 90, 90)
    cloud.slot(cloud.me, "Me", 80, 80)

    def faults(name):
        session = Session(run, cloud.player(run, name), cloud.env())
        try:
            until(session, lambda d: any(t["path"].endswith("BottomBar/Leaderboard") for t in screen(d, "MainMenu")["targets"])
                  if screen(d, "MainMenu") else False, 30, "leaderboard button")
            tap(session, "BottomBar/Leaderboard")
            until(session, lambda d: screen(d, BOARD) and screen(d, BOARD)["state"]["sequence"] == "done", 8, "the rows")
            taken = [session.ask("dump")]
            session.ask("resize 1280 720")
            session.ask("wait 1")
            taken.append(session.ask("dump"))
            found = text_faults(name, taken)
            for d in taken:
                shown = [t for t in screen(d, BOARD)["texts"] if t["text"].startswith("Søren")]
                if not shown or not (" ".join(shown[0]["lines"]) == LONG_NAME or shown[0]["lines"][-1].endswith("…")):
                    found.add(f"{name} at {d['size']}: the long name shows as {shown}")
            return found
        finally:
            session.close()

    with ThreadPoolExecutor(max_workers=6) as pool:
        found = sorted(f for fs in pool.map(faults, [name for name, code in languages()]) for f in fs)
    check(not found, "\n".join(found))


if __name__ == "__main__":
    sys.exit(run_case(__doc__.strip().splitlines()[-1], cases_of(globals())))
