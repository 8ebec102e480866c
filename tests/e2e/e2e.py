#!/usr/bin/env python3
"""End-to-end checks: run the real tessivo binary headless on the virtual clock
with a script and look at what it answers, its exit status and its pictures.

usage: e2e.py CASE TESSIVO_BINARY"""

import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib
from concurrent.futures import ProcessPoolExecutor

from targets import check_targets, target_faults

from gamebot import GameBot


def read_png(path):
    """Width, height and rows of (r, g, b) for 8-bit RGB or RGBA PNGs (what IMG_SavePNG writes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"unexpected PNG format {depth}/{colour}"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if kind else 0):  # the game writes its rows unfiltered: nothing to undo
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(list(zip(line[0::channels], line[1::channels], line[2::channels])))
        prev = line
    return width, height, rows


def app_env(**extra):
    """The environment of an app run: SDL's dummy drivers and an English locale (a first
    launch takes the device language), unless the case asks for another."""
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    # Online without asking the network, so no run depends on whether the machine has one.
    env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LANG="C.UTF-8", TESSIVO_CONNECTIVITY="online")
    env.update(extra)
    return env


class Run:
    def __init__(self, binary):
        self.binary = binary
        self.dir = tempfile.mkdtemp(prefix="tessivo-e2e-")

    def path(self, name):
        return os.path.join(self.dir, name)

    def args(self, script, headless=True, extra=(), data=None):
        data = data or tempfile.mkdtemp(dir=self.dir, prefix="data-")
        out = [self.binary] + (["--headless"] if headless else []) + ["--data-dir", data, "--seed", "1", "--script", script]
        return out + list(extra)

    def script(self, text, headless=True, extra=(), env=None, data=None):
        name = self.path(f"script{len(os.listdir(self.dir))}.txt")
        with open(name, "w") as f:
            f.write(text)
        return subprocess.run(self.args(name, headless, extra, data), capture_output=True, text=True, timeout=120,
                              env=env or app_env())

    def interactive(self, data=None):
        env = app_env()
        return subprocess.Popen(self.args("-", data=data), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, env=env, bufsize=1)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def dumps(stdout):
    return [json.loads(line) for line in stdout.splitlines() if line.startswith("{")]


def target(dump, path):
    for screen in dump["screens"]:
        for t in screen["targets"]:
            if t["path"] == path:
                return t
    raise AssertionError(f"no target {path} in {json.dumps(dump)}")


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


STARTED = 3  # seconds of game time after which the loading screen has gone and the first screens stand


# A player past the consent screen and the tutorials.
PLAYER = {"GDPRPopup": 1, "GDPRPopupNewFlow": 1, "PersonalizeOfferAcceptSet": 1, "ClassicSquare_TutorialHelp": 1, "SpareBlockHelpDone": 1, "GiftBlockHelp": 3}


def returning_player(run, language=None):
    """A data folder of a player past the consent screen and the tutorial (and the first launch, in that
    language): the app starts on the menu."""
    data = tempfile.mkdtemp(dir=run.dir, prefix="returning-")
    settings = {"int": PLAYER}
    if language:
        settings = {"int": {**PLAYER, "DefaultLanguage": 1}, "string": {"CurrentLanguage": language}}
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(settings, f)
    return data


def case_loading_and_menu_render(run):
    """The loading screen, then the consent screen on a first start and the menu itself: drawn in our colours."""
    loading, menu = run.path("loading.png"), run.path("menu.png")
    r = run.script(f"wait 0.5\nshot {loading}\ndump\n")
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)[0]
    check(d["stack"] == [] and d["loading"]["figure"] == 0, f"nothing but the loading screen yet: {d}")
    _, _, rows = read_png(loading)
    bar = [p for p in rows[1046][130:590] if near(p, (0x26, 0x2a, 0x45), 20)]
    check(len(bar) > 300, f"the bar's track is drawn: {len(bar)} pixels")
    check(not_blank(loading), "the logo and the name are drawn")
    r = run.script(f"wait {STARTED}\nshot {menu}\ndump\n", data=returning_player(run))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)[0]
    check(d["stack"] == ["MainMenu"] and "loading" not in d, f"the menu alone: {d['stack']}")
    check_targets(d, context="the menu")
    classic = target(d, "MainMenu/MainContainer/Modes/Classic")
    _, _, rows = read_png(menu)
    check(near(rows[classic["y"] + 30][classic["x"] + 150], (0x5c, 0xc2, 0x6f), 50), "the Classic button is green")
    check(near(rows[8][360], (0x3b, 0x43, 0x71), 30), f"background pixel {rows[8][360]}")


def case_tap_counts(run):
    """A tap reaches its button once: the tap sound, and a second tap within the button's block is dropped."""
    r = run.script(f"wait {STARTED}\ndump\ntap MainMenu/MainContainer/BottomBar/Settings\n"
                   "tap MainMenu/MainContainer/BottomBar/Customise\nwait 0.6\ndump\ntapat 5 640\ndump\n",
                   data=returning_player(run))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)
    check(d[1]["stack"] == ["MainMenu", "SettingsPopup"], f"one screen opened: {d[1]['stack']}")
    check(d[1]["audio"]["oneshots"] == ["tap"], f"one tap sound since the last dump: {d[1]['audio']}")
    check(d[2]["stack"] == ["MainMenu", "SettingsPopup"] and d[2]["audio"]["oneshots"] == [],
          "a tap on the backdrop does nothing")
    check(d[0]["audio"]["music"] == "menu_music", f"the menu's music: {d[0]['audio']}")


def asker(p):
    """Sends one command to an interactive run and answers its one line of reply."""
    def ask(line):
        p.stdin.write(line + "\n")
        p.stdin.flush()
        return p.stdout.readline().strip()
    return ask


def case_unknown_command(run):
    r = run.script("wait 0.1\n\n# fine so far\nfly away\n")
    check(r.returncode == 2, f"exit {r.returncode}")
    check("line 4" in r.stderr and "unknown command 'fly'" in r.stderr, f"stderr {r.stderr!r}")


def case_bad_path(run):
    r = run.script(f"wait {STARTED}\ntap MainMenu/NoSuchButton\n")
    check(r.returncode == 2, f"exit {r.returncode}")
    check("line 2" in r.stderr and "MainMenu/NoSuchButton" in r.stderr, f"stderr {r.stderr!r}")


def case_expect_top(run):
    r = run.script(f"wait {STARTED}\nexpect-top GDPRPopup\n")
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    r = run.script(f"wait {STARTED}\nexpect-top MainMenu\n")
    check(r.returncode == 1, f"exit {r.returncode}")
    check("line 2" in r.stderr and "MainMenu" in r.stderr and "GDPRPopup" in r.stderr, f"stderr {r.stderr!r}")


def case_interactive_answers(run):
    p = run.interactive()
    out, _ = p.communicate(f"wait {STARTED}\njump\ndump\nquit\n", timeout=60)
    lines = out.splitlines()
    check(lines[0] == "ok", f"answers {lines}")
    check(lines[1].startswith("error: line 2: unknown command"), f"answers {lines}")
    check(json.loads(lines[2])["top"] == "GDPRPopup", f"answers {lines}")
    check(lines[3] == "ok" and len(lines) == 4, f"answers {lines}")
    check(p.returncode == 2, f"exit {p.returncode}")


def case_window_matches_headless(run):
    shots = {}
    for headless in (True, False):
        shot = run.path(f"frame-{headless}.png")
        r = run.script(f"wait {STARTED}\ntap MainMenu/MainContainer/Modes/Hexa\nwait 1\nshot {shot}\n", headless=headless,
                       data=returning_player(run))
        check(r.returncode == 0, f"headless={headless}: exit {r.returncode}: {r.stderr}")
        shots[headless] = read_png(shot)
    check(shots[True][:2] == shots[False][:2], f"sizes {shots[True][:2]} and {shots[False][:2]}")
    differing = sum(a != b for ra, rb in zip(shots[True][2], shots[False][2]) for a, b in zip(ra, rb))
    check(differing == 0, f"{differing} pixels differ between the window and headless")


def case_landscape_resize(run):
    shot = run.path("wide.png")
    r = run.script(f"wait {STARTED}\nresize 1280 720\nwait 0.3\nshot {shot}\ndump\n", data=returning_player(run))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    width, height, _ = read_png(shot)
    check((width, height) == (1280, 720), f"picture is {width}x{height}")
    d = dumps(r.stdout)[0]
    check(d["size"] == [1280, 720] and d["orientation"] == "LandscapeLeft", f"size {d['size']}, {d['orientation']}")
    check_targets(d, context="the menu in landscape")
    classic = target(d, "MainMenu/MainContainer/Modes/Classic")
    check(classic["x"] > 640, f"the boards stand on the right in landscape: {classic}")


def case_back_key_by_screen(run):
    """The back key: nothing on the consent screen, the quit question on the menu, which it closes again."""
    r = run.script(f"wait {STARTED}\nkey back\nwait 0.6\nexpect-top GDPRPopup\n")
    check(r.returncode == 0, f"consent: exit {r.returncode}: {r.stderr}")
    r = run.script(f"wait {STARTED}\nkey back\nwait 0.6\nexpect-top QuitGamePopup\nkey back\nwait 0.6\nexpect-top MainMenu\n",
                   data=returning_player(run))
    check(r.returncode == 0, f"menu: exit {r.returncode}: {r.stderr}")


def case_popup_takes_taps(run):
    """A popup over the menu takes the taps drawn on it: a tap where Classic lies starts no game."""
    r = run.script(f"wait {STARTED}\ndump\n", data=returning_player(run))
    classic = target(dumps(r.stdout)[0], "MainMenu/MainContainer/Modes/Classic")
    r = run.script(f"wait {STARTED}\nkey back\nwait 0.6\ntapat {classic['x'] - 200} {classic['y']}\nwait 1\ndump\n",
                   data=returning_player(run))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)[0]
    check(d["stack"] == ["MainMenu", "QuitGamePopup"], f"the tap went to the popup: {d['stack']}")
    check(d["screens"][0]["targets"][0].get("coveredBy"), "the menu's targets lie under the popup")


def deciphered(path, key):
    r = subprocess.run(["openssl", "enc", "-d", "-aes-256-ecb", "-base64", "-A", "-K", key.encode().hex(), "-in", path],
                       capture_output=True, text=True)
    check(r.returncode == 0, f"{path} deciphers: {r.stderr}")
    return r.stdout


def case_first_start_to_game_and_quit(run):
    """From an empty data folder: the loading screen goes shortly after its figure passes 100, consent is asked and
    cannot be dismissed with the back key, accepting starts a game on the square board at the tutorial's first step,
    and the pause screen's home button leads back to the menu; the next start skips consent,
    the locked hexagonal board shows its tip, Classic starts a game and drops a tap on Settings within 0.5 s; the back
    key on the menu asks to quit and Yes ends the process with status 0; the save holds the default record."""
    key = "20260817142233445566778899001122"
    env = app_env(TESSIVO_DATA_KEY=key)
    data = run.path("player")
    polls = "".join(f"wait 0.1\ndump\n" for _ in range(22))
    first = (f"wait 1.4\n{polls}expect-top GDPRPopup\nkey back\nwait 0.6\nexpect-top GDPRPopup\n"
             "tap GDPRPopup/MainContent/btnAccept\nwait 1.1\nexpect-top Gameplay\nwait 0.6\ndump\n"
             # and back: the pause button pauses the tutorial's step too, home leaves the game for the menu
             "tap Gameplay/TopBar/btn_Pause\nwait 1\nexpect-top PausePopup\ntap PausePopup/MainContent/Buttons/btnHome\n"
             "wait 1.2\nexpect-top MainMenu\ndump\n")
    r = run.script(first, data=data, env=env)
    check(r.returncode == 0, f"first start: exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)
    passed = next(i for i, x in enumerate(d) if x.get("loading", {}).get("figure", 0) >= 100)
    gone = next(i for i, x in enumerate(d) if "loading" not in x)
    check(0.4 <= d[gone]["time"] - d[passed]["time"] <= 0.75,
          f"gone {d[gone]['time'] - d[passed]['time']:.2f} s after the figure reached 100")
    check(all(a["loading"]["figure"] <= b["loading"]["figure"] for a, b in zip(d[:gone - 1], d[1:gone])), "the figure never falls")
    game, back = d[-2], d[-1]
    check(game["stack"] == ["MainMenu", "Gameplay", "SliderHelpInfoPopup"], f"accepting starts the game: {game['stack']}")
    check((game.get("game") or {}).get("board") == "square", f"on the square board: {game.get('game')}")
    check(game["game"]["tutorial"]["step"] == 1, f"at the tutorial's first step: {game['game']['tutorial']}")
    check(not game["loadingVeil"] and game["game"]["inputOpen"], "the veil is lifted and the board takes drags")
    check(back["stack"] == ["MainMenu"] and back["screens"][0]["state"]["contentShown"], f"home again: {back['stack']}")

    # A player who has taken today's daily reward already, so the menu stays on top.
    with open(os.path.join(data, "settings.json")) as f:
        stored = json.load(f)
    today = time.localtime()
    stored.setdefault("int", {}).update(LastDailyRewardCollectedDay=today.tm_yday, LastDailyRewardCollectedYear=today.tm_year)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(stored, f)

    tip, menu_l = run.path("tip.png"), run.path("menu-landscape.png")
    second = (f"wait {STARTED}\nexpect-top MainMenu\ndump\ntap MainMenu/MainContainer/Modes/Hexa\nwait 0.9\ndump\nshot {tip}\n"
              "wait 4.3\ndump\nwait 0.6\ndump\nresize 1280 720\nwait 0.5\nshot {menu_l}\ndump\nresize 720 1280\nwait 0.5\n"
              "tap MainMenu/MainContainer/Modes/Classic\nwait 0.2\ntap MainMenu/MainContainer/BottomBar/Settings\n"
              "wait 0.5\nexpect-top Gameplay\nwait 1\ndump\n").replace("{menu_l}", menu_l)
    r = run.script(second, data=data, env=env)
    check(r.returncode == 0, f"second start: exit {r.returncode}: {r.stderr}")
    d = dumps(r.stdout)
    texts = {t["path"]: t["text"] for t in d[0]["screens"][0]["texts"]}
    check(texts["MainMenu/MainContainer/Modes/Hexa/Content/txt_UnlockDetail"] == "Unlocks at 250", f"texts {texts}")
    shown = [x["screens"][0]["state"]["tipShown"] for x in d[:4]]
    check(shown == [False, True, True, False], f"the tip shows for its 5.2 s: {shown}")
    check("Score 250 points" in {t["path"]: t["text"] for t in d[1]["screens"][0]["texts"]}[
        "MainMenu/MainContainer/Modes/TipBubble/txt_unlockDesc"], "the tip names the unlock score")
    check_targets(d[1], context="the menu with its tip")
    check_targets(d[4], context="the menu in landscape")
    check(d[-1]["stack"] == ["MainMenu", "Gameplay", "SliderHelpInfoPopup"], f"Settings was dropped: {d[-1]['stack']}")
    check((d[-1].get("game") or {}).get("board") == "square", f"Classic is the square board: {d[-1].get('game')}")

    third = f"wait {STARTED}\nkey back\nwait 0.6\nexpect-top QuitGamePopup\ntap QuitGamePopup/MainContent/btnYes\nwait 2\ndump\n"
    r = run.script(third, data=data, env=env)
    check(r.returncode == 0, f"Yes ends the process with status 0: {r.returncode}: {r.stderr}")
    check(dumps(r.stdout) == [], "nothing runs after Yes")
    record = deciphered(os.path.join(data, "UserData.xml"), key)
    for field, value in (("Coins", "100"), ("RotatePowerCount", "10"), ("BombPowerCount", "3")):
        check(f"<{field}>{value}</{field}>" in record, f"the default record has {field} {value}: {record[:300]}")


def case_command_line(run):
    # A data folder of this case's own: runs in parallel must not meet in the default one.
    env = app_env(TESSIVO_DATA_DIR=run.path("data"))
    missing = run.path("no-such-script.txt")
    cases = [  # arguments, exit status, start of standard output, start of standard error
        (["--help"], 0, "usage: tessivo [", ""),
        (["--bogus"], 2, "", "tessivo: unknown option '--bogus'\nusage: tessivo ["),
        (["--block-preview", "round"], 2, "", "tessivo: --block-preview takes square or hexa, not 'round'\nusage: tessivo ["),
        (["--headless", "--script", missing], 2, "", f"tessivo: {missing}: cannot read the script: "),
    ]
    for args, status, out, err in cases:
        r = subprocess.run([run.binary] + args, capture_output=True, text=True, timeout=60, env=env)
        check(r.returncode == status, f"{args}: exit {r.returncode}: {r.stderr}")
        check(r.stdout.startswith(out) and (out or not r.stdout), f"{args}: stdout {r.stdout!r}")
        check(r.stderr.startswith(err) and (err or not r.stderr), f"{args}: stderr {r.stderr!r}")
        check((r.stdout + r.stderr).count("usage:") <= 1, f"{args}: the usage once: {r.stdout + r.stderr!r}")


def case_driver_never_hangs_or_lies(run):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    folder = run.path("a-folder")
    os.mkdir(folder)
    blocker = run.path("a-file")
    open(blocker, "w").close()
    good = b"wait 3\nexpect-top GDPRPopup\ndump\n"
    cases = [  # name, script bytes or a path, extra arguments, exit status, what standard error says
        ("a wait of a billion seconds", b"wait 1e9\n", [], 2, "line 1: wait needs a number of seconds from 0 to 86400"),
        ("a wait past a long's range", b"wait 1e19\n", [], 2, "from 0 to 86400"),
        ("a drag of a year", b"drag 1 2 3 4 3e7\n", [], 2, "line 1: drag needs a duration from 0 to 86400"),
        ("a shot to a full device", b"shot /dev/full\n", [], 2, "line 1: cannot write the picture /dev/full"),
        ("a shot to a read-only file", b"shot /proc/version\n", [], 2, "line 1: cannot write the picture /proc/version"),
        ("a folder as the script", folder, [], 2, f"{folder}: cannot read the script: it is a folder"),
        ("an endless line", "/dev/zero", [], 2, "line 1: longer than 4096 characters"),
        ("a byte-order mark", b"\xef\xbb\xbf" + good, [], 0, ""),
        ("CR LF line ends", good.replace(b"\n", b"\r\n"), [], 0, ""),
        ("CR line ends", good.replace(b"\n", b"\r"), [], 0, ""),
        ("a data folder that cannot be written", good, ["--data-dir", blocker + "/data"], 2,
         f"the data folder {blocker}/data cannot be written"),
        ("a resource folder that does not exist", good, ["--resources", run.path("no-such-data")], 2,
         f"the resource folder {run.path('no-such-data')} is not a folder"),
        ("a resource folder without the loading screen", good, ["--resources", folder], 2,
         f"the resource folder {folder} has no loading screen"),
        ("a video for a placement below them all", b"ads complete -1\n", [], 2, "line 1: usage: ads"),
        ("a video for a placement there is not", b"wait 0.1\nads fail 99999\n", [], 2, "line 2: ads fail: 99999 is no ad placement"),
    ]
    for name, script, extra, status, says in cases:
        path = script
        if isinstance(script, bytes):
            path = run.path("case.txt")
            with open(path, "wb") as f:
                f.write(script)
        args = run.args(path) + extra
        r = subprocess.run(args, capture_output=True, text=True, timeout=60, env=env)
        check(r.returncode == status, f"{name}: exit {r.returncode}: {r.stderr}")
        check(says in r.stderr, f"{name}: stderr {r.stderr!r}")
        if status == 0:
            check(len(dumps(r.stdout)) == 1, f"{name}: {r.stdout!r}")
    p = subprocess.run(run.args("-"), input="wait 0.1\n" + "x" * 5000 + "\ndump\n", capture_output=True, text=True,
                       timeout=60, env=env)
    check(p.returncode == 2 and p.stdout.splitlines() == ["ok", "error: line 2: longer than 4096 characters"],
          f"an endless line on standard input ends the run: {p.returncode} {p.stdout!r}")


def case_first_start_opens_libraries_when_needed(run):
    """A first start (no consent, so no cloud) never maps the HTTP client or the archive reader, and the sound
    thread opens the mixer by itself; its settings are on disk once the first frame is up."""
    data = run.path("player")
    p = run.interactive(data=data)
    p.stdin.write(f"wait {STARTED}\ndump\n")
    p.stdin.flush()
    p.stdout.readline()
    check(json.loads(p.stdout.readline())["top"] == "GDPRPopup", "consent is asked")
    maps = ""
    for _ in range(100):
        with open(f"/proc/{p.pid}/maps") as f:
            maps = f.read()
        if "libSDL2_mixer" in maps:
            break
        time.sleep(0.1)
    p.communicate("quit\n", timeout=60)
    check("libSDL2_mixer" in maps, "the sound thread opened the mixer")
    for library in ("libcurl", "libzip"):
        check(library not in maps, f"{library} is mapped before anything needs it")
    with open(os.path.join(data, "settings.json")) as f:
        stored = json.load(f)
    check(stored["string"].get("CurrentLanguage") == "English" and "isSoundEnabled" in stored["int"], f"stored: {stored}")


def case_start_clears_cut_short_writes(run):
    data = run.path("kept-data")
    os.makedirs(os.path.join(data, "folder"))
    files = {"UserData.xml.tmp": False, "folder/x.xml.tmp": False, "notes.txt": True, "UserData.xml": True}
    for name in files:
        with open(os.path.join(data, name), "w") as f:
            f.write("left by a write that was killed")
    r = run.script("wait 0.1\n", extra=["--data-dir", data])
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    for name, stays in files.items():
        check(os.path.exists(os.path.join(data, name)) == stays, f"{name} {'kept' if stays else 'removed'}")


class Skipped(Exception):
    """The case needs something this run does not have; ctest counts exit 77 as skipped."""


def proxy_call(endpoint, path, body=None):
    """The verifying proxy's control paths (tests/online/peers/verifying_proxy.py)."""
    request = urllib.request.Request(endpoint + path, data=None if body is None else json.dumps(body).encode(),
                                     method="GET" if body is None else "POST")
    with urllib.request.urlopen(request, timeout=30) as answer:
        return json.loads(answer.read())


class Session:
    """The app under --script - in lock-step with the network: one command, one answer."""

    def __init__(self, run, data, env, size="720x1280", utc="2025-01-31T08:30:00Z"):
        args = [run.binary, "--headless", "--lockstep-network", "--utc", utc, "--data-dir", data,
                "--seed", "1", "--size", size, "--script", "-"]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=env, bufsize=1)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        check(not answer.startswith("error") and answer, f"{command}: {answer or self.process.stderr.read()}")
        return json.loads(answer) if answer.startswith("{") else answer

    def sync(self):
        return self.ask("dump")["DataBaseManager"]

    def close(self):
        self.ask("quit")
        self.process.stdin.close()
        check(self.process.wait(60) == 0, f"exit {self.process.returncode}: {self.process.stderr.read()}")


def case_profile_sync(run):
    """The profile's sync with its cloud row in the real app, headless and in lock-step with the local table server:
    a first start with a stored identity inserts one whole row, a second start finds it and shows the status pill,
    done 3 s after the result and gone at 5 s, drawn near the top in portrait and in landscape."""
    endpoint = os.environ.get("TESSIVO_TEST_CLOUD_ENDPOINT")
    if not endpoint:
        raise Skipped("needs the local cloud peers: run scripts/test, which starts them")
    space = proxy_call(endpoint, "/__proxy/namespace", {"identity": True})
    data = returning_player(run)
    with open(os.path.join(data, "settings.json")) as f:
        settings = json.load(f)
    settings["string"] = {"UserUniqueId": space["identity"]}
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(settings, f)
    env = app_env(TESSIVO_CLOUD_ENDPOINT=endpoint, TESSIVO_CLOUD_IDENTITY_POOL=space["pool"], TZ="UTC")

    def requests(target):
        return [r["request"] for r in proxy_call(endpoint, "/__proxy/requests?account=" + space["account"])
                if r["target"] == target]

    first = Session(run, data, env)
    first.ask(f"wait {STARTED}")
    state = first.sync()
    check(state == {"syncing": False, "lastOutcome": "inserted", "overlay": "none", "UserProfileDataInserted": 1,
                    "social": {"case": "none", "step": "none", "removedFBSyncLoading": True}}, state)
    check(len(requests("Query")) == 1, "the launch synced more than once")
    # Back after two minutes away: a new session, which syncs again.
    for command in ("focus lost", "wait 125", "focus gained", "wait 1"):
        first.ask(command)
    check(len(requests("Query")) == 2 and first.sync()["lastOutcome"] == "phone wins", first.sync())
    first.close()
    puts = requests("PutItem")
    check(len(puts) == 1 and puts[0]["ConditionExpression"] == "attribute_not_exists(UniqueId)", puts)
    item = puts[0]["Item"]
    check(len(item) == 31 and item["UniqueId"] == {"S": space["identity"]} and item["FacebookId"] == {"S": "1"}
          and item["CoinsToAdd"] == {"N": "0"} and item["ConsentReceived"] == {"BOOL": False}
          and item["TotalPlayingDays"] == {"N": "1"} and item["Platform"] == {"S": "Google"}
          and re.fullmatch(r"1/31/2025 8:30:0\d AM", item["LastPlayedTime"]["S"]), item)  # the device's time, from --utc

    shots = {}
    for size in ("720x1280", "1280x720"):
        second = Session(run, data, env, size)
        start = None
        for _ in range(300):  # the loading screen, then the answer a few frames away in lock-step
            second.ask("wait 0.016")
            dump = second.ask("dump")
            if dump.get("DataBaseManager", {}).get("overlay", "none") != "none":
                start = dump["time"]
                break
        check(start is not None, "the status pill never showed")
        for after, overlay in ((2.9, "syncing"), (3.1, "done"), (4.9, "done"), (5.1, "none")):
            second.ask(f"wait {after - (second.ask('dump')['time'] - start):.3f}")
            state = second.sync()
            check(state["overlay"] == overlay and state["lastOutcome"] == "phone wins", f"{size}: {after} s after the result: {state}")
            if after in (2.9, 3.1, 5.1):  # the first once the loading screen has gone from over it
                second.ask(f"shot {run.path(size + '-' + overlay + '.png')}")
        second.close()
        shots[size] = {state: read_png(run.path(f"{size}-{state}.png")) for state in ("syncing", "done", "none")}
    check(len(requests("PutItem")) == 1, "a later start inserted again")

    # The pill hangs centred below the top bar in portrait and in the top row in landscape; its round icon sits at
    # its left end (a point of the icon's disc below its drawing).
    for size, (w, h), width, top in (("720x1280", (720, 1280), 440, 132), ("1280x720", (1280, 720), 520, 24)):
        icon = (w // 2 - width // 2 + 50, top + 46 + 22)
        colours = {state: shot[2][icon[1]][icon[0]] for state, shot in shots[size].items()}
        check(near(colours["syncing"], (0x3f, 0x8f, 0xe6), 60), f"{size}: the sync icon is not drawn: {colours}")
        check(near(colours["done"], (0x5c, 0xc2, 0x6f), 60), f"{size}: the done icon is not drawn: {colours}")
        check(not near(colours["none"], colours["syncing"], 20), f"{size}: the pill did not go: {colours}")


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def doc(name):
    with open(os.path.join(SOURCE, name)) as f:
        return f.read()


def blocks(text, language):
    """The fenced code blocks of one language in a Markdown text."""
    return re.findall(r"^```" + language + r"\n(.*?)^```", text, re.S | re.M)


def shell_commands(text):
    return [line.split(" #")[0].strip() for block in blocks(text, "sh") for line in block.splitlines() if line.strip()]


def not_blank(path):
    _, _, rows = read_png(path)
    colours = {p for row in rows[::16] for p in row[::16]}
    return len(colours) > 20


def case_documented_commands(run):
    """Every shell command the README and docs/driver.md show, run as written (placeholders filled in)."""
    build = os.path.dirname(os.path.dirname(os.path.abspath(run.binary)))
    build_rel = os.path.relpath(build, SOURCE)
    env = app_env(TESSIVO_BUILD_DIR=build_rel,
               TESSIVO_DATA_DIR=run.path("data"))
    documented = doc("docs/driver.md")
    started = "wait 3\n"  # the documented dump: a first start, 3 s in
    expected_dump = json.loads(blocks(documented, "json")[0])

    def sh(command, stdin=None):
        # The suite may run from another build folder than the docs' build/.
        command = re.sub(r"(?<![\w./-])build(?=/|\s|$)", build_rel, command)
        r = subprocess.run(command, shell=True, cwd=SOURCE, input=stdin, capture_output=True, text=True,
                           timeout=600, env=env)
        check(r.returncode == 0, f"{command!r}: exit {r.returncode}: {r.stderr[-2000:]}")
        return r

    commands = shell_commands(doc("README.md")) + shell_commands(documented)
    check(len(commands) >= 7, f"found only {commands}")
    for command in commands:
        if command == "scripts/play":
            shot = run.path("play.png")
            with open(run.path("play.txt"), "w") as f:
                f.write(f"wait 0.2\nshot {shot}\nquit\n")
            sh(f"{command} --headless --script {run.path('play.txt')}")
            check(not_blank(shot), f"{command}: the picture is blank")
        elif command == "scripts/test" or command.startswith("ctest "):
            # The suite itself: CI runs it through .ci/run, which this checks, rather than from inside it.
            check(re.search(r"^scripts/test$", doc(".ci/run"), re.M), ".ci/run runs the README's test command")
            check('ctest --test-dir "${TESSIVO_BUILD_DIR:-build}" --output-on-failure' in doc("scripts/test"),
                  "scripts/test runs the README's ctest command")
        elif command.startswith("cmake "):
            sh(command)
        elif "docs/example.txt" in command:
            shot = "/tmp/tessivo/example.png"
            if os.path.exists(shot):
                os.remove(shot)
            r = sh(command)
            check(dumps(r.stdout)[0]["top"] in ("GDPRPopup", "MainMenu"), f"{command}: {r.stdout}")
            check(not_blank(shot), f"{command}: no picture at {shot}")
        elif command.startswith("tessivo ") and command.endswith("--script FILE"):
            with open(run.path("taps.txt"), "w") as f:
                f.write(started + "dump\n")
            filled = command.replace("tessivo", run.binary, 1).replace("DIR", run.path("d1")).replace(" N ", " 1 ")
            r = sh(filled.replace("FILE", run.path("taps.txt")))
            check(dumps(r.stdout) == [expected_dump], f"the documented dump differs from {r.stdout}")
        elif command.startswith("tessivo ") and command.endswith("--script -"):
            filled = command.replace("tessivo", run.binary, 1).replace("DIR", run.path("d2")).replace(" N ", " 1 ")
            r = sh(filled, stdin=started + "dump\nquit\n")
            lines = r.stdout.splitlines()
            check(lines[:1] == ["ok"] and lines[2:] == ["ok"], f"answers {lines}")
            check(json.loads(lines[1]) == expected_dump, f"the documented dump differs from {lines[1]}")
        else:
            raise AssertionError(f"no way to run the documented command {command!r}: teach this test")


def case_documented_script_commands(run):
    """Every row of the driver's command table runs, placeholders filled in."""
    section = doc("docs/driver.md").split("## Commands")[1].split("\n## ")[0]
    values = {"SECONDS": "0.1", "PATH": "LoadingScene", "X": "360", "Y": "360", "X1": "200", "Y1": "1080",
              "X2": "520", "Y2": "1080", "W": "1280", "H": "720", "FILE.png": run.path("table.png"), "NAME": "SettingsPopup",
              "TEXT": "Ann", "LEFT": "0", "TOP": "40", "RIGHT": "0", "BOTTOM": "0",
              "PLACEMENT": "2"}
    lines = []
    for usage in re.findall(r"^\| `([^`]+)` \|", section, re.M):
        words = usage.replace("\\|", "|").split()
        for alternative in (words[1].split("|") if len(words) == 2 and "|" in words[1] else [None]):
            filled = [alternative if alternative and i == 1 else values.get(w, w) for i, w in enumerate(words)]
            check(all(not w.isupper() for w in filled), f"no value for a placeholder of {usage!r}")
            lines.append(" ".join(filled))
    check(len(lines) >= 11, f"commands found: {lines}")
    lines.sort(key=lambda line: line == "quit")  # quit ends the run
    # The cloud, once started, talks to a port where nothing listens, never to the real service.
    r = run.script("\n".join(lines) + "\n", env=app_env(TESSIVO_CLOUD_ENDPOINT="http://127.0.0.1:9"))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}\nscript: {lines}")
    check(os.path.exists(run.path("table.png")), "the shot was written")


def templates():
    folder = os.path.join(SOURCE, "data", "templates")
    return sorted(name[:-4] for name in os.listdir(folder) if name.endswith(".xml"))


# Screens that, opened by name with nothing to show, close by themselves (the single sale offer without a sale).
CLOSE_WHEN_EMPTY = {"SingleDaySaleScreen"}


def open_and_turn(job):
    """One template opened at one size, then turned to the other; the faults found, or none."""
    binary, folder, name, start, turned = job
    env = app_env()
    tag = f"{name}-{start[0]}x{start[1]}"
    shots = [os.path.join(folder, f"{tag}-{i}.png") for i in range(2)]
    script = os.path.join(folder, f"{tag}.txt")
    with open(script, "w") as f:
        # Opened over the menu of a player past the consent screen, once the start-up is over.
        f.write(f"wait {STARTED}\nopen {name}\nwait 1\nshot {shots[0]}\ndump\n"
                f"resize {turned[0]} {turned[1]}\nwait 1\nshot {shots[1]}\ndump\n")
    data = tempfile.mkdtemp(dir=folder, prefix="data-")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": PLAYER}, f)
    r = subprocess.run([binary, "--headless", "--data-dir", data, "--seed", "1", "--size", f"{start[0]}x{start[1]}",
                        "--script", script], capture_output=True, text=True, timeout=120, env=env)
    if r.returncode != 0:
        return [f"{tag}: exit {r.returncode}: {r.stderr}"]
    faults = []
    for d, shot, size in zip(dumps(r.stdout), shots, (start, turned)):
        seen = f"{tag}, shown at {size[0]}x{size[1]}"
        wanted = "LandscapeLeft" if size[0] > size[1] else "Portrait"
        if name in CLOSE_WHEN_EMPTY:
            if name in [x["name"] for x in d["screens"]]:
                faults.append(f"{seen}: still open with nothing to show")
        elif d["top"] != name or d["size"] != list(size):
            faults.append(f"{seen}: top {d['top']}, size {d['size']}")
        elif d["orientation"] != wanted:
            faults.append(f"{seen}: laid out for {d['orientation']}")
        elif not not_blank(shot):
            faults.append(f"{seen}: the picture is blank")
        faults += [f"{seen}: {fault}" for fault in target_faults(d)]
    return faults


def case_every_template_both_orientations(run):
    """Every screen template opened in portrait and in landscape, then turned: drawn, laid out for the window's
    shape, and its tappable targets inside the window, apart and uncovered."""
    portrait, landscape = (720, 1280), (1280, 720)
    jobs = [(run.binary, run.dir, name, start, turned)
            for name in templates() for start, turned in ((portrait, landscape), (landscape, portrait))]
    with ProcessPoolExecutor(max_workers=6) as pool:  # the pictures are read in Python: one process each
        faults = [fault for found in pool.map(open_and_turn, jobs) for fault in found]
    check(not faults, "\n".join(faults))


def case_target_check(run):
    """The target check itself, on dumps made up to show each fault."""
    def dump(*targets, size=(720, 1280)):
        return {"size": list(size), "top": "S", "screens": [{"name": "S", "targets": [
            dict(path=p, rect=r, **extra) for p, r, extra in targets]}]}
    cases = [  # dump, allowed overlaps, number of faults
        (dump(("S/A", [0, 0, 100, 100], {}), ("S/B", [100, 0, 100, 100], {})), (), 0),  # edge to edge
        (dump(("S/A", [0, 0, 100, 100], {}), ("S/B", [90, 50, 100, 100], {})), (), 1),
        (dump(("S/A", [0, 0, 100, 100], {}), ("S/B", [90, 50, 100, 100], {})), ("S/A",), 0),
        (dump(("S/Panel", [0, 0, 300, 300], {}), ("S/Panel/Button", [10, 10, 100, 100], {})), (), 0),
        (dump(("S/A", [650, 10, 100, 100], {})), (), 1),
        (dump(("S/A", [10, 10, 100, 100], {})), (), 0),
        (dump(("S/A", [10, 10, 100, 100], {}), size=(100, 100)), (), 1),
        # a list item scrolled out of its viewport is not there to tap
        (dump(("S/List/Item", [10, 1300, 100, 100], {"visible": [10, 1280, 100, 0]})), (), 0),
        (dump(("S/List/Item", [10, 1200, 100, 100], {"visible": [10, 1200, 100, 50]}),
              ("S/Other", [10, 1260, 100, 20], {})), (), 0),
        (dump(("S/Button", [10, 10, 100, 100], {"coveredBy": ["S/Panel"]})), (), 1),
        (dump(("S/Button", [10, 10, 100, 100], {"coveredBy": ["S/Panel"]})), ("S/Panel",), 0),
    ]
    for i, (d, allowed, count) in enumerate(cases):
        faults = target_faults(d, allowed)
        check(len(faults) == count, f"case {i}: {faults}")
    try:
        check_targets(cases[1][0], context="made up")
        raise AssertionError("check_targets let an overlap pass")
    except AssertionError as e:
        check("S/A" in str(e) and "overlaps S/B" in str(e), f"the message names both targets: {e}")


def languages():
    """The language list: (name, code) in its order."""
    with open(os.path.join(SOURCE, "data", "Locale.xml"), encoding="utf-8") as f:
        return re.findall(r'languageName="([^"]+)"[^>]*languageLocale="([^"]+)"', f.read())


def table(code):
    """One language's texts by id."""
    with open(os.path.join(SOURCE, "data", "Locales", f"strings-{code.upper()}.xml"), encoding="utf-8") as f:
        texts = re.findall(r'<string name="([^"]+)">(.*?)</string>', f.read(), re.S)
    unescape = lambda t: re.sub(r"&#(\d+);", lambda m: chr(int(m.group(1))), t).replace("&amp;", "&")
    return {k: unescape(v) for k, v in texts}


def texts(dump, screen):
    return {t["path"]: t["text"] for s in dump["screens"] if s["name"] == screen for t in s["texts"]}


TAGLINE = "MainMenu/MainContainer/LogoArea/Logo/txtTagline"
CLASSIC = "MainMenu/MainContainer/Modes/Classic/txtClassic"


def case_language_first_launch(run):
    """The first launch takes the device language and keeps it; a later launch under another one keeps it too."""
    german = table("DE")
    data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
    for lang in ("de_DE.UTF-8", "fr_FR.UTF-8"):
        r = run.script(f"wait {STARTED}\ndump\n", env=app_env(LANG=lang), data=data)
        check(r.returncode == 0, f"{lang}: exit {r.returncode}: {r.stderr}")
        shown = texts(dumps(r.stdout)[0], "MainMenu")
        check(shown.get(TAGLINE) == german["txtTagline"], f"{lang}: {shown}")
        with open(os.path.join(data, "settings.json")) as f:
            check(json.load(f)["string"]["CurrentLanguage"] == "German", f"{lang}: stored {f.name}")
    # Every regional form of a language the game ships starts in it; a language it lacks starts in English.
    for lang, name, code in (("ar_SA.UTF-8", "Arabic", "AR"), ("ar_EG", "Arabic", "AR"), ("el_GR.UTF-8", "Greek", "EL"),
                             ("he_IL.UTF-8", "English", "EN")):
        data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
        r = run.script(f"wait {STARTED}\ndump\n", env=app_env(LANG=lang), data=data)
        check(r.returncode == 0, f"{lang}: exit {r.returncode}: {r.stderr}")
        shown = texts(dumps(r.stdout)[0], "MainMenu")
        check(shown.get(TAGLINE) == table(code)["txtTagline"], f"{lang}: {shown}")
        with open(os.path.join(data, "settings.json")) as f:
            check(json.load(f)["string"]["CurrentLanguage"] == name, f"{lang}: stored {f.name}")


def case_language_picker(run):
    """A row of the picker switches every open screen's texts, all in the frame the new language arrives."""
    p = run.interactive(data=returning_player(run))
    ask = asker(p)

    check(ask(f"wait {STARTED}") == "ok", "the menu is up")
    check(ask("open SelectLanguage") == "ok" and ask("wait 0.5") == "ok", "the picker opens")
    before = json.loads(ask("dump"))
    row = target(before, "SelectLanguage/MainContent/ScrollContent/Viewport/Content/German")
    check(ask(f"tapat {row['x']} {row['y']}") == "ok", "tap answered")
    german, english = table("DE"), table("EN")
    wanted = {("MainMenu", TAGLINE): german["txtTagline"], ("MainMenu", CLASSIC): german["txtClassic"],
              ("SelectLanguage", "SelectLanguage/MainContent/txtTitle"): german["txtLanguage"]}
    for frame in range(60):
        d = json.loads(ask("dump"))
        shown = {(screen, path): texts(d, screen).get(path) for screen, path in wanted}
        if any(v != english[k] for v, k in zip(shown.values(), ("txtTagline", "txtClassic", "txtLanguage"))):
            check(shown == wanted, f"frame {d['frame']}: only part switched: {shown}")
            break
        check(ask("wait 0.016") == "ok", "a frame")
    else:
        raise AssertionError("no text switched to German within a second")
    ask("quit")
    p.wait(timeout=30)


def language_faults(job):
    """Every template opened in one language, in portrait, in landscape and in a large landscape window: the labels
    that do not fit their boxes, cut a word, fall under the floor size or under another target, or have characters
    no font can draw."""
    binary, folder, name = job
    # Over the menu, once the start-up is over, each dumped once its opening animation has run; the back key closes each again (on the menu it opens the quit
    # question, the next one's screen comes over it).
    opening = "".join(f"open {t}\nwait 0.5\ndump\nkey back\nwait 0.6\n" for t in templates())
    script = os.path.join(folder, f"fit-{name}.txt")
    with open(script, "w") as f:
        f.write(f"wait {STARTED}\n" + opening + "resize 1280 720\nwait 0.2\n" + opening + "resize 1920 1080\nwait 0.2\n" + opening)
    data = tempfile.mkdtemp(dir=folder, prefix="data-")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {**PLAYER, "DefaultLanguage": 1}, "string": {"CurrentLanguage": name}}, f)
    r = subprocess.run([binary, "--headless", "--data-dir", data, "--script", script],
                       capture_output=True, text=True, timeout=600, env=app_env())
    if r.returncode != 0:
        return [f"{name}: exit {r.returncode}: {r.stderr[-500:]}"]
    return sorted(text_faults(name, dumps(r.stdout)))


def text_faults(name, taken):
    """The labels of the dumps that look broken, one line each (as a set: a screen dumped twice says it once)."""
    faults = set()
    for d in taken:
        seen = f"{name} at {d['size'][0]}x{d['size'][1]}"
        for s in d["screens"]:
            for t in s["texts"]:
                if t["missingGlyphs"]:
                    faults.add(f"{seen}: {t['path']} cannot draw {t['missingGlyphs']!r} of {t['text']!r}")
                if not t["fits"]:
                    faults.add(f"{seen}: {t['path']} {', '.join(t.get('faults', []))} at {t['size']} px: {t['lines']!r}")
    return faults


def both_ways(steps):
    """A script's lines in portrait, then again turned to landscape."""
    return f"{steps}resize 1280 720\nwait 0.5\n{steps}"


# Screens reached in play that no template opened alone shows, each from a start of its own: the customise tabs,
# the settings scrolled to their end, the tutorial's panels at the steps a restart resumes at; the bomb's help. The
# player has a cloud identity (shown in the settings); the runs have no cloud to reach.
PLAY_SCRIPTS = [both_ways("open CustomizeShopPopup\nwait 0.8\n" + "".join(f"tap CustomizeShopPopup/Tabs/{tab}\nwait 0.8\ndump\n"
                                                                       for tab in ("tab_Themes", "tab_Blocks", "tab_Avatars"))),
                # With a cloud identity to show, and the toasts of its copy and of a share.
                "open SettingsPopup\nwait 1\ndump\n" + "".join(f"tap SettingsPopup/MainContent/List/Content/{row}\nwait 0.6\ndump\n"
                                                            "wait 3\n" for row in ("UserId", "Share"))
                + "drag 360 1000 360 200 0.5\nwait 1\ndump\nresize 1280 720\nwait 1\ndump\n"
                "tap SettingsPopup/MainContent/List/Content/UserId\nwait 0.6\ndump\ndrag 640 560 640 160 0.5\nwait 1\ndump\n"]
IDENTITY = {"UserUniqueId": "eu-west-1:7d1c0e55-1900-4a19-9b19-000000000019"}
TUTORIAL_PLAYER = {"GDPRPopup": 1, "GDPRPopupNewFlow": 1, "PersonalizeOfferAcceptSet": 1}


def play_faults(job):
    """One language's screens reached in play, each in portrait and in landscape: the labels that look broken."""
    binary, folder, name = job

    def data(ints):
        path = tempfile.mkdtemp(dir=folder, prefix="data-")
        with open(os.path.join(path, "settings.json"), "w") as f:
            json.dump({"int": {**ints, "DefaultLanguage": 1}, "string": {**IDENTITY, "CurrentLanguage": name}}, f)
        return path

    runs = [(steps, PLAYER, []) for steps in PLAY_SCRIPTS]
    runs += [(both_ways("dump\n"), {**TUTORIAL_PLAYER, **({"ClassicSquare_TutorialHelp_Completed": step} if step else {})},
              ["--mode", "square"]) for step in (0, 4, 6)]
    faults = set()
    for i, (steps, ints, extra) in enumerate(runs):
        folder_of_run = data(ints)
        script = os.path.join(folder_of_run, "script.txt")
        with open(script, "w") as f:
            f.write(f"wait {STARTED}\n{steps}")
        r = subprocess.run([binary, "--headless", "--data-dir", folder_of_run, "--seed", "1", "--size", "720x1280", "--script",
                            script] + extra, capture_output=True, text=True, timeout=300, env=app_env())
        if r.returncode != 0:
            faults.add(f"{name}, run {i}: exit {r.returncode}: {r.stderr[-500:]}")
            continue
        faults |= text_faults(name, dumps(r.stdout))
    # The bomb's help shows over a game under way.
    bot = GameBot(binary, data(PLAYER), "square", env={"LANG": "C.UTF-8"})
    try:
        for _ in range(3):
            check(bot.play_move(), f"{name}: no move in a fresh game")
        bot.send("tap Gameplay/PowerContainer/BombPower")
        bot.send("wait 1")
        taken = [bot.dump()]
        bot.send("resize 1280 720")
        bot.send("wait 0.5")
        taken.append(bot.dump())
        check(all(d["top"] == "SliderHelpInfoPopup" for d in taken), f"{name}: no bomb help: {[d['stack'] for d in taken]}")
        faults |= text_faults(name, taken)
    finally:
        bot.close()
    return sorted(faults)


def case_play_screens_fit_every_language(run):
    """In every language, the screens reached in play (customise tabs, settings to their end with the copy toasts,
    the bomb's help, the tutorial's panels) have labels that fit, in both orientations."""
    jobs = [(run.binary, run.dir, name) for name, code in share(languages())]
    check(jobs, "no language to check")
    with ProcessPoolExecutor(max_workers=3) as pool:
        faults = [fault for found in pool.map(play_faults, jobs) for fault in found]
    check(not faults, "\n".join(faults))


def share(items):
    """The part of a case's runs that this process takes: TESSIVO_E2E_SHARD=K/N takes every Nth from the Kth, so
    that the suite can spread a long case over its cores as N tests; unset, all of them."""
    k, _, n = os.environ.get("TESSIVO_E2E_SHARD", "0/1").partition("/")
    return items[int(k)::int(n)]


def case_every_language_fits(run):
    """In every language, every screen's labels fit their boxes and every character is drawn, in both orientations."""
    jobs = [(run.binary, run.dir, name) for name, code in share(languages())]
    check(jobs, "no language to check")
    with ProcessPoolExecutor(max_workers=6) as pool:
        faults = [fault for found in pool.map(language_faults, jobs) for fault in found]
    check(not faults, "\n".join(faults))


def case_language_shots(run):
    """The menu in scripts that need shaping: drawn, and different from the English picture."""
    pictures = {}
    for name in ("English", "German", "Japanese", "Thai", "Hindi", "Arabic"):
        shot = run.path(f"language-{name}.png")
        r = run.script(f"wait {STARTED}\nshot {shot}\n", data=returning_player(run, name))
        check(r.returncode == 0 and not_blank(shot), f"{name}: exit {r.returncode}: {r.stderr}")
        pictures[name] = read_png(shot)[2]
        if os.environ.get("TESSIVO_KEEP_SHOTS"):
            shutil.copy(shot, os.environ["TESSIVO_KEEP_SHOTS"])
    for name, rows in pictures.items():
        if name != "English":
            check(rows != pictures["English"], f"the {name} picture is the English one")


def case_mixed_direction_shots(run):
    """Arabic texts with Latin words or digits inside (the personalised-ads offer, the tournament rules, the
    achievements), shot in both orientations: each Latin or number run keeps the words and spaces around it."""
    wanted = {"PersonalizeOfferAccept": "تُبقي Tessivo مجانية", "LeagueInfoPopup": "أول 10 على",
              "AchievementScreen": "احرز 300 في"}
    for name, phrase in wanted.items():
        shots = [run.path(f"mixed-{name}-{i}.png") for i in range(2)]
        r = run.script(f"wait {STARTED}\nopen {name}\nwait 1\nshot {shots[0]}\ndump\nresize 1280 720\nwait 1\n"
                       f"shot {shots[1]}\ndump\n", data=returning_player(run, "Arabic"))
        check(r.returncode == 0, f"{name}: exit {r.returncode}: {r.stderr}")
        for d, shot in zip(dumps(r.stdout), shots):
            check(d["top"] == name and not_blank(shot), f"{name} at {d['size']}: top {d['top']} or a blank picture")
            lines = [line for t in next(s for s in d["screens"] if s["name"] == name)["texts"] for line in t["lines"]]
            check(any(phrase in line for line in lines), f"{name} at {d['size']}: no line holds {phrase!r}: {lines}")
            if os.environ.get("TESSIVO_KEEP_SHOTS"):
                shutil.copy(shot, os.environ["TESSIVO_KEEP_SHOTS"])


GAME_KEYS = {"board", "cells", "tray", "score", "goal", "multiplier", "multiplierFill", "rotatePowers", "bombPowers", "inputOpen",
             "over", "continuesLeft", "best", "freeBomb", "powers", "levelUp", "spareSlot", "tutorial"}
SLOT_KEYS = {"slot", "template", "turn", "colour", "empty", "cells", "grab", "turnGlow"}


def case_game_plays_both_boards(run):
    for mode, count in (("square", 64), ("hexa", 61)):
        bot = GameBot(run.binary, run.path(f"data-{mode}"), mode)
        try:
            game = bot.game()
            check(set(game) == GAME_KEYS, f"game keys {sorted(game)}")
            check(game["board"] == mode and len(game["cells"]) == count, f"{mode}: {len(game['cells'])} cells")
            check([s["slot"] for s in game["tray"]] == [0, 1, 2, 3], f"slots {game['tray']}")
            check(all(set(s) == SLOT_KEYS for s in game["tray"]), f"slot keys {game['tray'][0]}")
            check(game["tray"][3]["empty"] and not any(s["empty"] for s in game["tray"][:3]), "three blocks, no parked one")

            def lifted_over_targets(b):
                g = b.game()
                check(set(g["drag"]) == {"slot", "cells"}, f"drag {g['drag']}")
                step = GameBot.pitch(g)
                for d in g["drag"]["cells"]:
                    nearest = min(math.hypot(c["x"] - d["x"], c["y"] - d["y"]) for c in g["cells"])
                    check(nearest < 0.3 * step, f"{mode}: a lifted cell {d} lies over no board cell")

            for move in range(8):
                placed = bot.play_move(before_release=lifted_over_targets)
                check(placed, f"{mode}: no move {move} in a fresh game")
                after = bot.game()
                check("drag" not in after, "nothing is lifted after the release")
                for cid, colour in placed["cells"]:
                    shown = after["cells"][cid - 1]["colour"]
                    # Each covered cell shows the block's colour, or is empty again after a blast.
                    check(shown == colour or shown == -1, f"{mode} move {move}: cell {cid} shows {shown}, not {colour}")
                tray_before = placed["before"]["tray"][placed["slot"]]
                check(after["tray"][placed["slot"]]["empty"] or not tray_before["empty"], "the slot gave up its block")
        finally:
            bot.close()


def case_game_replays_exactly(run):
    logs, pictures = [], []
    for i in range(2):
        bot = GameBot(run.binary, run.path(f"data-{i}"), "hexa", seed=7)
        try:
            for _ in range(6):
                bot.play_move()
            bot.shot(run.path(f"replay{i}.png"))
        finally:
            bot.close()
        logs.append([answer for _, answer in bot.log])
        with open(run.path(f"replay{i}.png"), "rb") as f:
            pictures.append(f.read())
    check(logs[0] == logs[1], "the same seed and moves gave other answers")
    check(pictures[0] == pictures[1], "the same seed and moves drew other pictures")


def case_game_screens_fit_both_orientations(run):
    for mode in ("square", "hexa"):
        for width, height in ((720, 1280), (1280, 720)):
            where = f"{mode} {width}x{height}"
            bot = GameBot(run.binary, run.path(f"data-{mode}-{width}"), mode, size=(width, height))
            try:
                for _ in range(4):
                    bot.play_move()
                shot = run.path(f"{mode}-{width}.png")
                bot.shot(shot)
                d = bot.dump()
            finally:
                bot.close()
            game = d["game"]
            inside = lambda x, y: 0 <= x < width and 0 <= y < height
            check(all(inside(c["x"], c["y"]) for c in game["cells"]), f"{where}: a cell outside the window")
            for slot in game["tray"]:
                check(all(inside(c["x"], c["y"]) for c in slot["cells"]), f"{where}: slot {slot['slot']} outside")
            # Mid-game, with blocks in the tray and buttons shown: every target in the window, apart, uncovered.
            check_targets(d, context=where)
            w, h, rows = read_png(shot)
            check((w, h) == (width, height), f"{where}: picture {w}x{h}")
            colours = {rows[y][x] for y in range(0, h, 8) for x in range(0, w, 8)}
            check(len(colours) > 100, f"{where}: only {len(colours)} colours drawn")


def settings_run(run, script, size=(720, 1280), strings=None, ints=None, env=None):
    """A run of a returning player with stored strings (a cloud identity, a language) and ints over the player's,
    from the menu; its dumps."""
    data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {**PLAYER, "DefaultLanguage": 1, **(ints or {})}, "float": {}, "string": strings or {}}, f)
    name = os.path.join(data, "script.txt")
    with open(name, "w") as f:
        f.write(f"wait {STARTED}\n" + script)
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--size", f"{size[0]}x{size[1]}",
                        "--script", name], capture_output=True, text=True, timeout=120, env=app_env(**(env or {})))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr}")
    return dumps(r.stdout)


def screen_state(dump, name):
    return next(s for s in dump["screens"] if s["name"] == name)["state"]


def case_settings_and_support(run):
    """The settings, opened from the menu, and the support form through their main paths in portrait and in
    landscape: switches, the id copy with its toast, a link, the form typed in Japanese, each shot drawn and its
    targets apart and uncovered."""
    uid = "eu-west-1:7d1c0e55-1900-4a19-9b19-000000000019"
    shots = {k: run.path(f"{k}.png") for k in ("settings", "toast", "support", "topics", "settings-land",
                                                "settings-land-end", "support-land")}
    d = settings_run(run, f"""tap MainMenu/MainContainer/BottomBar/Settings
wait 1
shot {shots['settings']}
dump
tap SettingsPopup/MainContent/List/Content/Sound
wait 0.6
drag 360 1000 360 400 0.5
wait 1
tap SettingsPopup/MainContent/List/Content/UserId
wait 0.6
tap SettingsPopup/MainContent/List/Content/UserId
wait 0.6
shot {shots['toast']}
dump
tap SettingsPopup/MainContent/List/Content/MoreGames
wait 0.6
tap SettingsPopup/MainContent/List/Content/Support
wait 1
type player@example.jp
tap SupportPopup/MainContent/Topic
wait 0.2
shot {shots['topics']}
tap SupportPopup/Dropdown List/Item 2
tap SupportPopup/MainContent/Message
type ゲームがとても楽しいです。
wait 0.2
shot {shots['support']}
dump
tap SupportPopup/MainContent/Send
wait 21.5
dump
key back
wait 1
tap SettingsPopup/MainContent/Close
wait 1
dump
""", strings={"UserUniqueId": uid})
    opened, copied, typed, sent, closed = d
    check(opened["top"] == "SettingsPopup", f"top {opened['top']}")
    state = screen_state(opened, "SettingsPopup")
    # The identity is shown in its display form: the region gone, letters, digits and "-" only.
    shown = state["userId"].removeprefix("User ID : ")
    check(state["sound"] and state["music"] and state["userId"].startswith("User ID : ") and shown != uid
          and ":" not in shown and re.fullmatch(r"[a-z0-9-]+", shown), f"opened: {state}")
    check_targets(opened, context="settings, portrait")
    state = screen_state(copied, "SettingsPopup")
    check(not state["sound"] and state["toast"], f"after the switch and two copies: {state}")
    check(copied["audio"]["oneshots"].count("switch") == 1, f"sounds: {copied['audio']}")
    check(copied["device"]["clipboard"] == shown, f"clipboard: {copied.get('device')}")
    check_targets(copied, context="settings with its toast")
    check(typed["top"] == "SupportPopup", f"top {typed['top']}")
    form = screen_state(typed, "SupportPopup")
    check(form["email"] == "player@example.jp" and form["message"] == "ゲームがとても楽しいです。" and form["topic"] == 2
          and form["ready"], f"the form: {form}")
    check(typed["device"]["openedUrls"] == ["https://tessivo.example/games"], f"links: {typed['device']}")
    check_targets(typed, context="support, portrait")
    # The desktop has no cloud to store the message: no answer comes, and after the send's time-out the form stays
    # with its error line, nothing lost.
    form = screen_state(sent, "SupportPopup")
    check(sent["top"] == "SupportPopup" and not form["sending"] and form["sendFailed"]
          and not any(s["name"] == "Support_Notification" for s in sent["screens"]), f"send without a cloud: {form}")
    check(closed["top"] == "MainMenu", f"after back and close: {closed['stack']}")

    landscape = settings_run(run, f"""open SettingsPopup
wait 1
shot {shots['settings-land']}
dump
drag 640 560 640 160 0.5
wait 1
shot {shots['settings-land-end']}
dump
tap SettingsPopup/MainContent/List/Content/Support
wait 1
shot {shots['support-land']}
dump
""", size=(1280, 720))
    for dump, where in zip(landscape, ("settings", "settings scrolled to its end", "support")):
        check(dump["orientation"] == "LandscapeLeft", f"{where}: {dump['orientation']}")
        check_targets(dump, context=f"{where}, landscape")
    end = next(s for s in landscape[1]["screens"] if s["name"] == "SettingsPopup")["targets"]
    legal = next(t for t in end if t["path"].endswith("/Legal"))
    check(legal.get("visible", legal["rect"])[3] == legal["rect"][3], f"the last row shows whole once scrolled: {legal}")
    for name, path in shots.items():
        check(not_blank(path), f"the {name} shot is blank")


def both_orientations(bot, run, tag, top):
    """Shots and dumps of a game bot's screen as it is, in portrait and turned to landscape, each drawn with
    `top` on top and its targets checked; it is left in portrait."""
    dumps_taken = []
    for size in ((720, 1280), (1280, 720)):
        bot.send(f"resize {size[0]} {size[1]}")
        bot.send("wait 0.2")
        shot = run.path(f"{tag}-{size[0]}x{size[1]}.png")
        bot.shot(shot)
        d = bot.dump()
        check(d["top"] == top and not_blank(shot), f"{tag} at {size}: top {d['top']}, or a blank picture")
        check_targets(d, context=tag)
        if os.environ.get("TESSIVO_KEEP_SHOTS"):
            shutil.copy(shot, os.environ["TESSIVO_KEEP_SHOTS"])
        dumps_taken.append(d)
    bot.send("resize 720 1280")
    bot.send("wait 0.2")
    return dumps_taken


def cases_of(names):
    """The case_ functions of a module's globals, by the name the command line gives."""
    return {name[5:]: fn for name, fn in names.items() if name.startswith("case_")}


def run_case(usage, cases):
    """Runs the case the command line names against the binary it names; the exit status."""
    if len(sys.argv) != 3 or sys.argv[1] not in cases:
        print(usage + "\ncases: " + ", ".join(cases), file=sys.stderr)
        return 2
    run = Run(sys.argv[2])
    try:
        cases[sys.argv[1]](run)
    except Skipped as e:
        print(f"skipped {sys.argv[1]}: {e}")
        return 77
    except AssertionError as e:
        print(f"FAIL {sys.argv[1]}: {e}", file=sys.stderr)
        return 1
    finally:
        run.close()
    print(f"ok {sys.argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
