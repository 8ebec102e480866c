#!/usr/bin/env python3
"""End-to-end checks of the coin shop, the power shop and the daily reward: the offers shown, the free video
through the recording ad stand-in and the connection switch, a coin bundle bought and one too dear, the daily
reward by the device's date (--utc, TZ) from the second session on, a kill right after a card is turned, and
the three popups in both orientations, and the festival sale's two popups opened by name.

usage: economy_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import resource
import subprocess
import sys
import xml.etree.ElementTree as ET

from e2e import STARTED, asker, cases_of, check, not_blank, read_png, run_case, screen_state
from profile_e2e import Session, record, write_save
from targets import check_targets

os.environ["TZ"] = "UTC"  # the device's local date is the --utc date

COINS, POWERS, DAILY = "CoinShopPopup", "PowerShopPopup", "DailyRewardPopup"
SALE, SINGLE = "festivalsale_SaleScreenPortrait", "SingleDaySaleScreen"
ROW = f"{COINS}/MainContent/MainContentPortrait/Scroll View/Viewport/Content/Row"
FREE_VIDEO = f"{COINS}/MainContent/MainContentPortrait/VideoRow/btn"


class Device(Session):
    """One installation whose device clock starts at a given UTC time."""

    def __init__(self, run, utc="2026-07-19T12:00:00Z"):
        super().__init__(run)
        self.utc = utc

    def args(self, script):
        return super().args(script) + ["--utc", self.utc]


def seeded(run, **fields):
    """An installation whose record holds those values (Coins, RotatePowerCount, ...)."""
    s = Device(run)
    s.script(f"wait {STARTED}\n")
    doc = record(s)
    for tag, value in fields.items():
        doc.find(tag).text = str(value)
    write_save(s.data, "UserData.xml", ET.tostring(doc, encoding="unicode"))
    return s


def shots_both_orientations(run, name, lines):
    """Script lines that shoot and dump the top screen in portrait and in landscape, back in portrait after."""
    files = [run.path(f"{name}-portrait.png"), run.path(f"{name}-landscape.png")]
    lines += ["wait 1", f"shot {files[0]}", "dump", "resize 1280 720", "wait 1", f"shot {files[1]}", "dump", "resize 720 1280", "wait 1"]
    return files


def check_shown(dumps, files, where):
    for dump, shot, orientation in zip(dumps, files, ("portrait", "landscape")):
        at = f"{where} in {orientation}"
        check(not_blank(shot), f"{at}: the picture is blank")
        check(all(t["fits"] for t in dump["screens"][-1]["texts"]), f"{at}: a text overflows its box")
        check_targets(dump, context=at)


def case_coin_shop(run):
    """The rows, a buy button that only answers, the free video paid once for its own placement, offline, and
    the shop in both orientations."""
    s = Device(run)
    lines = [f"wait {STARTED}", "net online", "ads ready", f"open {COINS}", "wait 0.6"]
    files = shots_both_orientations(run, "coins", lines)
    lines += [f"tap {ROW}2/btn", "wait 1", "dump",
              f"tap {FREE_VIDEO}", "wait 0.6", "ads complete 7", "wait 1", "dump",
              "ads complete 4", "wait 1", "dump", "wait 1.5", "key back", "wait 1",
              "net offline", f"tap {FREE_VIDEO}", "wait 0.6", "dump"]
    d = s.script("\n".join(lines) + "\n")
    check(len(d) == 6, f"{len(d)} dumps")
    check_shown(d[:2], files, "the coin shop")
    rows = screen_state(d[0], COINS)["rows"]
    check([r["catalogue"] for r in rows] == [0, 1, 2, 3, 4, 6, 7], f"the rows' offers: {rows}")
    check(rows[1]["desc"] == "1,200 Coins" and rows[1]["price"] == "$3.99", f"row 1: {rows[1]}")
    check(screen_state(d[1], COINS)["layout"] == "landscape", "the landscape layout shows when turned")
    coins = d[0]["economy"]["coins"]
    check(d[2]["economy"]["coins"] == coins and "tap" in d[2]["audio"]["oneshots"], f"a buy button: {d[2]['audio']}")
    check(d[3]["economy"]["coins"] == coins and d[3]["top"] == COINS, "another placement's video pays nothing")
    check(d[3]["adStandIn"]["shown"] == [4], f"the shop asked for its own video: {d[3]['adStandIn']}")
    check(d[4]["economy"]["coins"] == coins + 100 and d[4]["top"] == "ThanksForWatchingPopup", "a completed video pays 100")
    check(d[5]["top"] == "ConnectionLostPopup", f"offline: {d[5]['top']}")


def case_full_disk_keeps_earned_coins(run):
    """A file size limit stands for a full disk: the game is not killed, the coins earned meanwhile stay and are
    saved once writes work again (by the retry timer, with no change), the player is told once per run of
    failures, and the next start shows every coin."""
    s = Device(run)
    s.script(f"wait {STARTED}\n")  # a first start, saved whole
    before = int(record(s).find("Coins").text)
    _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    # Below the size of any file the game writes; only the soft limit, so that it can be lifted from here.
    full, freed = (64, hard), (hard, hard)
    earn = [f"tap {FREE_VIDEO}", "wait 0.6", "ads complete 4", "wait 2.5", "key back", "wait 1"]
    calm, told = run.path("calm.png"), run.path("told.png")
    with open(run.path("full-disk.log"), "w") as err:
        app = subprocess.Popen(s.args("-"), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True,
                               env=s.env, bufsize=1, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, full))
        ask = asker(app)

        def say(lines):
            for line in lines:
                answer = ask(line)
                check(answer == "ok", f"{line!r} answered {answer!r}; the log: {open(err.name).read()[-2000:]}")

        say([f"wait {STARTED}", "net online", "ads ready", f"open {COINS}", "wait 0.6"] + earn + earn)
        filled = json.loads(ask("dump"))
        resource.prlimit(app.pid, resource.RLIMIT_FSIZE, freed)
        say(["wait 6", f"shot {calm}"])
        retried = json.loads(ask("dump"))
        # Full once more: told again, and the notice shot once the picture can be written.
        resource.prlimit(app.pid, resource.RLIMIT_FSIZE, full)
        say(earn)
        resource.prlimit(app.pid, resource.RLIMIT_FSIZE, freed)
        say([f"shot {told}"])
        again = json.loads(ask("dump"))
        say(["wait 6"])
        check(ask("quit") == "ok", "quit")
        app.wait(timeout=30)
    check(app.returncode == 0, f"the game ran on through the full disk: exit {app.returncode}")
    check(filled["economy"]["coins"] == before + 200 and filled["saves"] == {"pending": True, "noticesShown": 1},
          f"two videos on a full disk, told once: {filled['economy']['coins']}, {filled['saves']}")
    check(retried["saves"] == {"pending": False, "noticesShown": 1}, f"the retry wrote it once space came back: {retried['saves']}")
    check(again["economy"]["coins"] == before + 300 and again["saves"]["noticesShown"] == 2, f"full again: {again['saves']}")
    d = s.script(f"wait {STARTED}\ndump\n")
    check(d[0]["economy"]["coins"] == before + 300, f"after a restart {d[0]['economy']['coins']}, not {before + 300}")
    # The notice is a card at the bottom of the screen, over the shop as it was.
    _, _, calm_rows = read_png(calm)
    _, _, told_rows = read_png(told)
    changed = sum(1 for y in range(1280 - 300, 1280 - 130, 4) for x in range(60, 660, 4) if calm_rows[y][x] != told_rows[y][x])
    check(changed > 2000 and not_blank(told), f"the notice is drawn: {changed} pixels changed")


def case_power_shop(run):
    """The rotate shop bought from with exactly enough coins, the bomb shop's rows, one coin short, and the shop
    in both orientations."""
    s = seeded(run, Coins=100, RotatePowerCount=0)
    lines = [f"wait {STARTED}", f"open {POWERS}", "wait 0.6", "dump", f"tap {POWERS}/MainContent/Power1/btn", "wait 1.5", "dump"]
    d = s.script("\n".join(lines) + "\n")
    check(screen_state(d[0], POWERS)["kind"] == "RotatePower", "the shop opened for turns")
    check(d[1]["economy"]["coins"] == 0 and d[1]["top"] != POWERS, f"bought with exactly enough: {d[1]['stack']}")
    check(record(s).find("RotatePowerCount").text == "3", "three turns more")

    s = seeded(run, Coins=99)
    lines = [f"wait {STARTED}", f"open {POWERS}", "wait 0.6"]
    files = shots_both_orientations(run, "powers", lines)
    lines += [f"tap {POWERS}/MainContent/Power1/btn", "wait 1", "dump"]
    d = s.script("\n".join(lines) + "\n")
    check_shown(d[:2], files, "the power shop")
    check(d[2]["top"] == COINS and d[2]["stack"][-2] == POWERS and d[2]["economy"]["coins"] == 99, "one coin short: the coin shop")


def daily(dump):
    return dump["economy"]["dailyRewardAvailable"]


def case_daily_reward(run):
    """The first session has a reward and no popup; the second opens it; a kill right after a card is turned
    leaves nothing to take that day; the next day has it again. The popup in both orientations."""
    s = Device(run)
    d = s.script(f"wait {STARTED + 3}\ndump\n")
    check(daily(d[0]) and d[0]["top"] == "MainMenu", f"first session: available, not offered ({d[0]['stack']})")

    lines = [f"wait {STARTED + 3}"]
    files = shots_both_orientations(run, "daily", lines)
    d = s.script("\n".join(lines) + "\n")
    check(d[0]["top"] == DAILY, f"the second session offers it: {d[0]['stack']}")
    check_shown(d, files, "the daily reward")
    coins = d[0]["economy"]["coins"]

    s.killed_after([f"wait {STARTED + 3}", f"tap {DAILY}/MainContent/Card0", "wait 0.05"])
    d = s.script(f"wait {STARTED + 3}\ndump\n")
    check(not daily(d[0]) and d[0]["top"] == "MainMenu", f"after the kill: nothing to take ({d[0]['stack']})")
    check(d[0]["economy"]["coins"] >= coins, "what the card gave is kept")

    s.utc = "2026-07-20T12:00:00Z"
    d = s.script(f"wait {STARTED + 3}\nresize 1280 720\nwait 0.5\ntap {DAILY}/MainContent/Card3\nwait 2.5\n"
                 f"shot {run.path('daily-picked.png')}\ndump\n")
    state = screen_state(d[0], DAILY)
    check(daily(d[0]) is False and state["picked"] and state["reward"]["draw"] in range(1, 101), f"the next day: {state}")
    check(not_blank(run.path("daily-picked.png")), "the turned card is drawn")
    check_targets(d[0], context="the turned card in landscape")




def case_sale_popups(run):
    """The festival sale's popups opened by name (no sale runs in the game): the tiered one for a player who
    never paid with its two offers in both orientations, its More deals into the coin shop, and the single-offer
    one, which has nothing to sell without a running sale and closes by itself."""
    s = Device(run)
    lines = [f"wait {STARTED}", f"open {SALE}", "wait 0.6"]
    tiered = shots_both_orientations(run, "sale", lines)
    lines += [f"tap {SALE}/MainContent/btnMoreDeals", "wait 1", "dump", "key back", "wait 1", f"open {SINGLE}", "wait 0.2", "dump"]
    d = s.script("\n".join(lines) + "\n")
    check(len(d) == 4, f"{len(d)} dumps")
    check_shown(d[:2], tiered, "the tiered sale popup")
    state = screen_state(d[0], SALE)
    check(state["nonPayer"] and state["offers"] == ["Offer-1:festivalsalenp1", "Offer-2:festivalsalenp2"], f"its offers: {state}")
    check(d[2]["top"] == "CoinShopPopup_WSA" and SALE not in [x["name"] for x in d[2]["screens"]], f"More deals: {d[2]['top']}")
    check(d[3]["top"] == "MainMenu" and SINGLE not in [x["name"] for x in d[3]["screens"]], f"the single offer: {d[3]['top']}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
