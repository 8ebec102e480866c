#!/usr/bin/env python3
"""End-to-end checks of the profile's screens and saves: sessions on resume, the achievement file, the collect
of a tier with the app killed right after it, and the achievement and edit-profile screens in both orientations.

usage: profile_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from e2e import STARTED, app_env, cases_of, check, dumps, not_blank, run_case
from gamebot import GameBot
from targets import check_targets

KEY = "73915046285017364928103756481920"  # the development data key (DataEncryptor::DevelopmentKey)
START = f"wait {STARTED}\n"  # the loading screen has gone and the main scene's managers are there
ROW = "AchievementScreen/ListPanel/ScrollView/Viewport/Content"


def cipher(data, decrypt):
    """AES-256-ECB with PKCS7 over the text, as Base64 on one line: the saves' format."""
    args = ["openssl", "enc", "-aes-256-ecb", "-a", "-A", "-K", KEY.encode().hex()] + (["-d"] if decrypt else [])
    r = subprocess.run(args, input=data, capture_output=True)
    check(r.returncode == 0, f"openssl: {r.stderr.decode()}")
    return r.stdout


def read_save(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        raw = f.read()
    check(not raw.lstrip().startswith(b"<"), f"{name} is stored in plain text")
    return cipher(raw, True).decode()


def write_save(folder, name, text):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(cipher(text.encode(), False))


class Session:
    """Runs of the app over one data folder, as one player's installation."""

    def __init__(self, run, size=(720, 1280), settings=None, env=None):
        self.run = run
        self.data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
        self.size = size
        self.env = app_env(**(env or {}))
        # A player past the consent screen and the tutorials (and what else the case stores); each run waits for
        # the loading screen to go (START).
        with open(os.path.join(self.data, "settings.json"), "w") as f:
            json.dump({"int": {**GameBot.PLAYER, **(settings or {})}}, f)

    def args(self, script):
        return [self.run.binary, "--headless", "--data-dir", self.data, "--seed", "1",
                "--size", f"{self.size[0]}x{self.size[1]}", "--script", script]

    def script(self, text):
        name = self.run.path(f"script{len(os.listdir(self.run.dir))}.txt")
        with open(name, "w") as f:
            f.write(text)
        r = subprocess.run(self.args(name), capture_output=True, text=True, timeout=120, env=self.env)
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
        return dumps(r.stdout)

    def killed_after(self, lines):
        """Answers each line, then the process is killed outright, as a crash or the system would."""
        app = subprocess.Popen(self.args("-"), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, env=self.env, bufsize=1)
        for line in lines:
            app.stdin.write(line + "\n")
            app.stdin.flush()
            answer = app.stdout.readline()
            check(answer.startswith(("ok", "{")), f"{line!r} answered {answer!r}")
        app.send_signal(signal.SIGKILL)
        app.wait(timeout=10)


def achievements(dump):
    return {a["id"]: a for a in dump["achievements"]["list"]}


def reach_first_tier(session, achievement="1"):
    """The installation's file with the first tier of an achievement reached (as five games would leave it)."""
    doc = ET.fromstring(read_save(session.data, "AchievementData.xml"))
    element = next(e for e in doc.iter("Achievement") if e.get("id") == achievement)
    tier = element.find("target")
    tier.set("currentScore", tier.get("totalScore"))
    tier.set("targetCompleted", "True")
    write_save(session.data, "AchievementData.xml", ET.tostring(doc, encoding="unicode"))


def record(session):
    return ET.fromstring(read_save(session.data, "UserData.xml"))


def case_sessions_on_resume(run):
    """Resumes after 119.9 s, 120 s and 3600 s in the background: the first continues the session, the
    other two open one each."""
    s = Session(run)
    d = s.script(START + "dump\n"
                 "focus lost\nwait 119.9\nfocus gained\nwait 0.2\ndump\n"
                 "focus lost\nwait 120\nfocus gained\nwait 0.2\ndump\n"
                 "focus lost\nwait 3600\nfocus gained\nwait 0.2\ndump\n")
    counts = [x["session"]["currentSessionCount"] for x in d]
    check(counts == [1, 1, 2, 3], f"session counts {counts}")
    check(d[0]["session"]["isFreshLaunchSession"], "the launch is a fresh session")
    check(not d[2]["session"]["isFreshLaunchSession"], "a resume is not")
    away = d[2]["session"]["sessionBackgroundDuration"]
    check(120 <= away < 120.2, f"away {away}")
    check(all(not x["session"]["paused"] for x in d), "no stay is left pending after a resume")


def case_achievements_first_run(run):
    """A first run copies the achievements enciphered, every id once, and lists them in order."""
    s = Session(run)
    d = s.script(START + "dump\n")[0]
    listed = [a["id"] for a in d["achievements"]["list"]]
    doc = ET.fromstring(read_save(s.data, "AchievementData.xml"))
    stored = [e.get("id") for e in doc.iter("Achievement")]
    check(stored == listed, f"file {stored}, listed {listed}")
    check(len(set(stored)) == len(stored) == 10, f"ids {stored}")
    check(all(a["star"] == 0 and not a["completed"] for a in d["achievements"]["list"]), "all start at 0 stars")


def case_collect_survives_a_kill(run):
    """A collected reward is kept when the app is killed right after the tap, or the popup is closed at once."""
    for closing in ([], ["wait 0.55", "key back", "wait 3"]):
        s = Session(run)
        s.script(START)
        reach_first_tier(s)
        s.killed_after([START.strip(), "open AchievementScreen", "wait 0.6", f"tap {ROW}/ach-1/reward-content/btn-collect"]
                       + closing)
        d = s.script(START + "open AchievementScreen\nwait 1\ndump\n")[0]
        first = achievements(d)["1"]
        check(first["star"] == 1 and first["tiers"][0]["collected"], f"after the restart: {first}")
        saved = record(s)
        check(saved.findtext("Coins") == "120", f"coins {saved.findtext('Coins')} (100 and the reward of 20)")
        check(saved.findtext("CompletedAchievementIds") == "1_1_0", saved.findtext("CompletedAchievementIds"))
        rows = {r["row"]: r for r in d["screens"][-1]["state"]["rows"]}
        check(rows["ach-1"]["stars"] == 1 and not rows["ach-1"]["collect"], f"the row {rows['ach-1']}")


def shots(session, name, lines, tag):
    """The screen opened in portrait, turned to landscape and back, with its targets checked each time."""
    files = [session.run.path(f"{tag}-{o}.png") for o in ("portrait", "landscape")]
    d = session.script(START + "\n".join(lines) + f"\nwait 1\nshot {files[0]}\ndump\n"
                       f"resize 1280 720\nwait 1\nshot {files[1]}\ndump\n")
    for dump, shot in zip(d[-2:], files):
        check(dump["top"] == name, f"top {dump['top']}")
        check(not_blank(shot), f"{shot} is blank")
        check_targets(dump, context=tag)
    return d


def case_achievement_screens_both_orientations(run):
    """The achievement screen with a tier to collect, and the reward popup over it, in both orientations."""
    s = Session(run)
    s.script(START)
    reach_first_tier(s)
    d = shots(s, "AchievementScreen", ["open AchievementScreen"], "achievements")
    rows = d[-1]["screens"][-1]["state"]["rows"]
    check(rows[0]["row"] == "ach-1" and rows[0]["collect"], f"the collectable row first: {rows[0]}")
    check(rows[0]["title"] == "Puzzle Starter" and rows[0]["desc"] == "Play 5 games", f"texts {rows[0]}")
    check(all(r["fits"] for r in d[-1]["screens"][-1]["texts"]), "every text fits its box")
    shots(s, "AchievementCollectVideo", ["open AchievementScreen", "wait 0.6",
                                         f"tap {ROW}/ach-1/reward-content/btn-collect", "wait 2"], "reward")


def case_edit_profile(run):
    """The edit-profile popup in both orientations; a typed name is kept trimmed."""
    s = Session(run)
    d = shots(s, "EditProfilePopup", ["open EditProfilePopup"], "profile")
    state = d[-1]["screens"][-1]["state"]
    check(re.fullmatch(r"Guest\d{6,7}", state["field"]) and not state["saveEnabled"], f"opened with {state}")
    s.script(START + "open EditProfilePopup\nwait 1\ntap EditProfilePopup/MainContent/Form/NickField\n"
             + "key backspace\n" * 12 + "type   Mira Star  \nkey enter\nwait 0.2\n"
             "tap EditProfilePopup/MainContent/Form/btn_Save\nwait 1.5\n")
    check(record(s).findtext("UserNickName") == "Mira Star", record(s).findtext("UserNickName"))


def case_games_advance_achievements(run):
    """A game played to its end through the driver counts for the achievements of games played, best score and
    blasts; the first Hexa game reaches its tier, which the screen then offers to collect at the top of its list."""
    data = run.path("data-game")
    bot = GameBot(run.binary, data, "hexa")
    try:
        moves = 0
        while moves < 400 and bot.play_move():
            moves += 1
        bot.send("wait 3.2")  # the out-of-moves steps, and the game counted
        d = bot.dump()
        score = d["game"]["score"]
        listed = achievements(d)
    finally:
        bot.close()
    check(d["game"]["over"], f"the game did not end in {moves} moves")
    check(listed["2"]["tiers"][0]["completed"], f"the first Hexa game: {listed['2']}")
    check(listed["1"]["tiers"][0]["current"] == 1, f"games played: {listed['1']}")
    check(listed["10"]["tiers"][0]["current"] == 0, "a Hexa game is no Classic game")
    check(listed["4"]["tiers"][0]["current"] == min(score, 300), f"Hexa best {listed['4']} after {score} points")
    check(listed["5"]["tiers"][0]["current"] > 0, f"blasts {listed['5']}")
    check(d["achievements"]["collectable"] >= 1, "a tier to collect")
    s = Session(run)
    s.data = data
    after = s.script(START + "open AchievementScreen\nwait 1\ndump\n")[0]
    rows = after["screens"][-1]["state"]["rows"]
    collectable = [r["row"] for r in rows if r["collect"]]
    check("ach-2" in collectable, f"the first Hexa game's row can be collected: {collectable}")
    check([r["row"] for r in rows[:len(collectable)]] == collectable, f"what can be collected comes first: {rows}")
    check(achievements(after)["4"]["tiers"][0]["current"] == min(score, 300), "the counts were saved")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
