#!/usr/bin/env python3
"""End-to-end checks of the home screen and the screens over it: a language switch reaches every label of every
open screen, the trophy's badge follows what can be collected, the settings without a cloud identity, and the
looks of the Hexa button, the daily reward's card and the tournament's button in both orientations.

usage: menu_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import re
import subprocess
import sys
import tempfile
import threading

from e2e import (PLAYER, STARTED, app_env, both_orientations, cases_of, check, not_blank, read_png, run_case, table,
                 target)
from gamebot import GameBot
from targets import check_targets

SETTINGS = "MainMenu/MainContainer/BottomBar/Settings"
LANGUAGE_ROW = "SelectLanguage/MainContent/ScrollContent/Viewport/Content/"
ACHIEVEMENT_ROW = "AchievementScreen/ListPanel/ScrollView/Viewport/Content"


class App(GameBot):
    """The app started on the menu (or, with a mode, in a game) over a data folder of stored settings, driven one
    command at a time; the game bot's moves work in its games."""

    def __init__(self, run, settings=None, strings=None, mode=None, size=(720, 1280), env=None, seed=1):
        self.data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
        with open(os.path.join(self.data, "settings.json"), "w") as f:
            json.dump({"int": {**PLAYER, **(settings or {})}, "string": strings or {}}, f)
        args = [run.binary, "--headless", "--data-dir", self.data, "--seed", str(seed), "--size",
                f"{size[0]}x{size[1]}", "--script", "-"] + (["--mode", mode] if mode else [])
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, env=app_env(**(env or {})), bufsize=1)
        self.errors = []
        self.reader = threading.Thread(target=lambda: self.errors.extend(self.proc.stderr), daemon=True)
        self.reader.start()
        self.log = []
        self.neighbours = None
        self.send(f"wait {STARTED}")

    def tap_target(self, dump, path, settle):
        t = target(dump, path)
        self.send(f"tapat {t['x']} {t['y']}")
        self.send(f"wait {settle}")


def screen(dump, name):
    return next((s for s in dump["screens"] if s["name"] == name), None)


def masked(text):
    """A text with its numbers and its placeholder made one mark, so a table text matches it as shown."""
    return re.sub(r"\d[\d,.]*|###", "#", text.strip())


def stale_texts(dump, old, new):
    """The labels of every open screen that still show a text of the old language's table that the new one words
    otherwise."""
    before = {masked(t) for t in table(old).values()}
    after = {masked(t) for t in table(new).values()}
    return [(s["name"], t["path"], t["text"]) for s in dump["screens"] for t in s["texts"]
            if masked(t["text"]) in before - after]


def case_language_switch_reaches_every_text(run):
    """A switch made in the picker over the settings over the menu: every text of the three screens is in the new
    language at once, the menu's Hexa caption too; after a game and Home, the menu is still wholly in it. The same
    from Arabic, right to left, back to English."""
    for old, new, row in (("EN", "DE", "German"), ("AR", "EN", "English")):
        language = {"EN": "English", "AR": "Arabic"}[old]
        app = App(run, settings={"DefaultLanguage": 1}, strings={"CurrentLanguage": language}, env={"TESSIVO_CONNECTIVITY": "offline"})
        try:
            app.send(f"tap {SETTINGS}")
            app.send("wait 1")
            app.send("tap SettingsPopup/MainContent/List/Content/Language")
            app.send("wait 1")
            d = app.dump()
            check(d["top"] == "SelectLanguage" and stale_texts(d, new, old) == [], f"{old}: before the switch: {d['top']}")
            app.tap_target(d, LANGUAGE_ROW + row, 0.2)
            # The table loads on a worker: give it frames (and the wall time between them) until it has arrived.
            for _ in range(100):
                d = app.dump()
                if not stale_texts(d, old, new):
                    break
                app.send("wait 0.05")
            check([s["name"] for s in d["screens"]][:2] == ["MainMenu", "SettingsPopup"], f"{old}: open {d['stack']}")
            stale = stale_texts(d, old, new)
            check(not stale, f"{old} to {new}: still in the old language: {stale}")
            menu = {t["path"].split("/")[-1]: t["text"] for t in screen(d, "MainMenu")["texts"]}
            check(menu["txt_UnlockDetail"] == table(new)["txt_unlocktag"].replace("###", "250"), f"{old}: {menu}")
            for _ in range(3):
                app.send("key back")
                app.send("wait 1")
            app.send("tap MainMenu/MainContainer/Modes/Classic")
            app.send("wait 3")
            app.send("key back")
            app.send("wait 1")
            app.send("tap PausePopup/MainContent/Buttons/btnHome")
            app.send("wait 4")
            d = app.dump()
            check(d["top"] == "MainMenu", f"{old}: home leads to {d['top']}")
            stale = stale_texts(d, old, new)
            check(not stale, f"{old} to {new}, after Home: still in the old language: {stale}")
        finally:
            app.close()


def badge(dump):
    state = screen(dump, "MainMenu")["state"]
    return state["achievementBadgeShown"], state["achievementBadge"]


def case_achievement_badge_follows_collectable(run):
    """After a first game the trophy wears the badge, as tiers wait to be collected; once each is collected and
    the screen closed, it has none."""
    app = App(run, mode="hexa")
    try:
        moves = 0
        while moves < 400 and app.play_move():
            moves += 1
        app.send("wait 5")
        d = app.dump()
        check(d["game"]["over"], f"the game did not end in {moves} moves")
        app.tap_target(d, "LevelCompletedPopup/MainContent/btn_Home", 2.5)
        d = app.dump()
        waiting = d["achievements"]["collectable"]
        check(d["top"] == "MainMenu" and waiting > 0, f"after the game: {d['top']}, {waiting} to collect")
        check(badge(d) == (True, waiting), f"after the game: badge {badge(d)} with {waiting} to collect")

        app.send("tap MainMenu/MainContainer/GameServices")
        app.send("wait 1.5")
        # Each collect brings its reward popup; the next tier of the same achievement may wait behind it.
        for _ in range(3 * waiting):
            d = app.dump()
            if d["achievements"]["collectable"] == 0:
                break
            rows = screen(d, "AchievementScreen")["state"]["rows"]
            row = next(r["row"] for r in rows if r["collect"])
            app.send(f"tap {ACHIEVEMENT_ROW}/{row}/reward-content/btn-collect")
            app.send("wait 3.5")  # the coins fly to the balance
            if screen(app.dump(), "AchievementCollectVideo"):
                app.send("tap AchievementCollectVideo/MainContent/btn_Great")
                app.send("wait 1.5")
        d = app.dump()
        check(d["top"] == "AchievementScreen" and d["achievements"]["collectable"] == 0,
              f"{d['top']} with {d['achievements']['collectable']} left to collect")
        app.send("key back")
        app.send("wait 1")
        d = app.dump()
        check(d["top"] == "MainMenu" and badge(d) == (False, 0), f"all collected: badge {badge(d)}")
    finally:
        app.close()


def case_settings_without_identity(run):
    """Without a cloud identity the settings show no id row, so nothing copies an empty text or says it was
    copied."""
    app = App(run, env={"TESSIVO_CONNECTIVITY": "offline"})
    try:
        app.send(f"tap {SETTINGS}")
        app.send("wait 1")
        d = app.dump()
        state = screen(d, "SettingsPopup")["state"]
        check(state["userId"] is None, f"no identity: {state['userId']!r}")
        paths = {t["path"] for t in screen(d, "SettingsPopup")["targets"]}
        check("SettingsPopup/MainContent/List/Content/UserId" not in paths, "the id row can be tapped")
        check(not any(t["text"].startswith(table("EN")["txtUserId"]) for t in screen(d, "SettingsPopup")["texts"]),
              "an empty id line shows")
        check_targets(d, context="settings without an identity")
        check(not d.get("device", {}).get("clipboard") and not state["toast"], f"copied: {d.get('device')}")
    finally:
        app.close()


def label_box(rows, rect):
    """The box of a button's white label pixels, right of its icon: (left, top, right, bottom) from its corner."""
    x0, y0, w, h = rect
    found = [(x, y) for y in range(y0, y0 + h) for x in range(x0 + 150, x0 + w)
             if min(rows[y][x]) > 230]
    check(found, f"no label drawn in {rect}")
    xs, ys = [p[0] for p in found], [p[1] for p in found]
    return min(xs) - x0, min(ys) - y0, max(xs) - x0, max(ys) - y0


def case_hexa_button_unlocked_both_orientations(run):
    """Once the Hexa board is unlocked, its name sits beside its icon in the middle of the button, where Classic's
    stands in its own, in portrait and in landscape."""
    app = App(run, settings={"HexaModeUnlocked": 1}, env={"TESSIVO_CONNECTIVITY": "offline"})
    try:
        for d, size in zip(both_orientations(app, run, "hexa", "MainMenu"), ((720, 1280), (1280, 720))):
            _, _, rows = read_png(run.path(f"hexa-{size[0]}x{size[1]}.png"))
            classic = label_box(rows, target(d, "MainMenu/MainContainer/Modes/Classic")["rect"])
            hexa = label_box(rows, target(d, "MainMenu/MainContainer/Modes/Hexa")["rect"])
            centre = lambda box: (box[1] + box[3]) / 2
            check(abs(classic[0] - hexa[0]) <= 2 and abs(centre(classic) - centre(hexa)) <= 3,
                  f"at {size}: Classic's label at {classic}, Hexa's at {hexa} in their buttons")
    finally:
        app.close()


def case_daily_reward_turned_card_both_orientations(run):
    """The card turned for a coin reward shows its coin at once (no empty disc while the coins wait to fly), over
    the panel's own colour, with its buttons and the balance laid out apart, in portrait and in landscape."""
    for size in ((720, 1280), (1280, 720)):
        app = App(run, size=size, env={"TESSIVO_CONNECTIVITY": "offline"}, seed=3)  # a draw of 50 coins
        try:
            app.send("open DailyRewardPopup")
            app.send("wait 1")
            app.send("tap DailyRewardPopup/MainContent/Card1")
            app.send("wait 0.8")
            shot = run.path(f"daily-{size[0]}.png")
            app.shot(shot)
            d = app.dump()
            state = screen(d, "DailyRewardPopup")["state"]
            check(state["reward"]["type"] == "Coin" and state["coinsFlown"] == 0, f"at {size}: {state}")
            check(not_blank(shot), f"{shot} is blank")
            check_targets(d, context=f"daily reward at {size}")
            _, _, rows = read_png(shot)
            gold = sum(1 for row in rows[::2] for p in row[::2] if p[0] > 200 and 140 < p[1] < 215 and p[2] < 90)
            # A quarter of the pixels: the reward's coin gives some 900, the balance's some 500.
            check(gold > 1200, f"at {size}: the turned card shows no coin ({gold} gold pixels in a quarter)")
        finally:
            app.close()


def case_leaderboard_button_matches_the_bar_both_orientations(run):
    """With the cloud and a running tournament the home screen's leaderboard button comes in at the size of the
    bar's other buttons, its label fitting, in portrait and in landscape, also after a game and Home."""
    from e2e import Session
    from leaderboard_e2e import Cloud, until

    cloud = Cloud()
    cloud.tournament(players=2)
    cloud.slot("a", "Ann", 100, 100)
    cloud.slot(cloud.me, "Me", 90, 90)
    session = Session(run, cloud.player(run), cloud.env())
    bar = "MainMenu/MainContainer/BottomBar/"
    until(session, lambda d: screen(d, "MainMenu") and any(t["path"] == bar + "Leaderboard"
                                                           for t in screen(d, "MainMenu")["targets"]), 30, "the button")
    for leg in ("start", "home"):
        if leg == "home":
            for line in ("resize 720 1280", "wait 1", "tap MainMenu/MainContainer/Modes/Classic", "wait 3", "key back",
                         "wait 1", "tap PausePopup/MainContent/Buttons/btnHome", "wait 4"):
                session.ask(line)
        for size in ((720, 1280), (1280, 720)):
            session.ask(f"resize {size[0]} {size[1]}")
            session.ask("wait 1")
            shot = run.path(f"leaderboard-{leg}-{size[0]}.png")
            session.ask(f"shot {shot}")
            d = session.ask("dump")
            check(not_blank(shot), f"{shot} is blank")
            check_targets(d, context=f"menu with the leaderboard at {size}")
            rects = {t["path"][len(bar):]: t["rect"] for t in screen(d, "MainMenu")["targets"] if t["path"].startswith(bar)}
            sizes = {name: rect[2:] for name, rect in rects.items()}
            check(sizes.get("Leaderboard") == sizes["Settings"] == sizes["MoreGames"], f"{leg} at {size}: {sizes}")
            labels = [t for t in screen(d, "MainMenu")["texts"] if t["path"].startswith(bar)]
            check(len(labels) == len(rects) and all(t["fits"] for t in labels), f"{leg} at {size}: {labels}")
    session.close()


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
