#!/usr/bin/env python3
"""End-to-end checks of the sound designers' replacement sounds. A development build (TESSIVO_DEV_SOUNDS=ON) shows
the home screen's sound control, which opens "ReplaceSound"; its start button fetches the mapping and the files from
a loopback test server, and the tap sound plays the downloaded file from then on, also after a restart without the
server. A release build shows no such control.

usage: devsounds_e2e.py CASE TESSIVO_BINARY"""

import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import threading
import wave

from e2e import STARTED, app_env, asker, cases_of, check, dumps, not_blank, returning_player, run_case, screen_state
from targets import check_targets

CONTROL = "MainMenu/MainContainer/ReplaceSound"


def short_wav():
    """A tenth of a second of a quiet tone, 16-bit mono."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(((i % 50 - 25) * 200).to_bytes(2, "little", signed=True) for i in range(2205)))
    return out.getvalue()


class SoundServer(http.server.BaseHTTPRequestHandler):
    """The test server's folder for the product: a listing page, the mapping and one file."""
    files = {
        "/Tessivo/": b'<html><body><a href="tap_soft.wav">tap_soft.wav</a> <a href="AudioDetails.xml">AudioDetails.xml</a></body></html>',
        "/Tessivo/AudioDetails.xml": b'<?xml version="1.0" encoding="utf-8"?>\n<sounds><audio tag="tap" audioToReplace="tap_soft"/></sounds>',
        "/Tessivo/tap_soft.wav": short_wav(),
    }
    asked = []

    def do_GET(self):
        SoundServer.asked.append(self.path)
        body = SoundServer.files.get(self.path)
        self.send_response(200 if body is not None else 404)
        self.send_header("Content-Length", str(len(body or b"")))
        self.end_headers()
        self.wfile.write(body or b"")

    def log_message(self, *args):
        pass


def menu_targets(d):
    return [t["path"] for s in d["screens"] if s["name"] == "MainMenu" for t in s["targets"]]


def taps_heard(d):
    return [clip for clip in d["audio"]["oneshots"] if clip.endswith("tap")]


def case_release_menu_has_no_sound_control(run):
    """The release build's home screen has no sound control, and nothing is fetched or replaced."""
    out = run.script(f"wait {STARTED}\ndump\ntap MainMenu/MainContainer/BottomBar/Settings\nwait 1\ndump\n",
                     data=returning_player(run))
    first, settings = dumps(out.stdout)
    check(first["top"] == "MainMenu" and CONTROL not in menu_targets(first), f"the control shows: {menu_targets(first)}")
    check(taps_heard(settings) == ["tap"], f"the built-in tap plays: {settings['audio']['oneshots']}")


def case_menu_opens_replace_sound(run):
    """The control opens "ReplaceSound" in both orientations; Start fetches the mapped file and the tap sound plays
    it; a restart registers it again from the data folder without the server."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SoundServer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    data = returning_player(run)
    env = app_env(TESSIVO_DEV_SOUND_SERVER=f"http://127.0.0.1:{server.server_port}/")
    shots = [run.path(f"replace-sound-{name}.png") for name in ("portrait", "landscape", "menu-landscape")]
    p = subprocess.Popen(run.args("-", data=data, extra=["--lockstep-network"]), stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env, bufsize=1)
    ask = asker(p)

    def do(*lines):
        for line in lines:
            answer = ask(line)
            check(answer == "ok", f"{line}: {answer}")

    def dump():
        return json.loads(ask("dump"))

    try:
        do(f"wait {STARTED}")
        menu = dump()
        do(f"tap {CONTROL}", "wait 1", "expect-top ReplaceSound", "tap ReplaceSound/MainContent/Start")
        # The mapping is parsed on a worker thread: the run goes on until it is through, a minute of game time at most.
        for _ in range(600):
            do("wait 0.1")
            if not screen_state(dump(), "ReplaceSound")["busy"]:
                break
        do(f"shot {shots[0]}")
        portrait = dump()
        do("resize 1280 720", "wait 1", f"shot {shots[1]}")
        landscape = dump()
        do("key back", "wait 1", f"shot {shots[2]}")
        back = dump()
        do("tap MainMenu/MainContainer/BottomBar/Settings", "wait 1")
        settings = dump()
    finally:
        p.stdin.close()
        p.wait(timeout=60)
        server.shutdown()
    check(CONTROL in menu_targets(menu), f"no sound control on the menu: {menu_targets(menu)}")
    for d, shot, name in ((portrait, shots[0], "portrait"), (landscape, shots[1], "landscape")):
        check(d["top"] == "ReplaceSound" and not_blank(shot), f"{name}: top {d['top']}, or a blank picture")
        check_targets(d, context=name)
        state = screen_state(d, "ReplaceSound")
        check(not state["busy"] and list(state["replaced"]) == ["tap"], f"{name}: {state}")
        check("tap-->tap_soft" in state["status"], f"{name}: status {state['status']!r}")
    check(back["top"] == "MainMenu" and CONTROL in menu_targets(back), f"landscape menu: {back['top']}")
    check_targets(back, context="menu landscape")
    check("/Tessivo/AudioDetails.xml" in SoundServer.asked and "/Tessivo/tap_soft.wav" in SoundServer.asked,
          f"asked {SoundServer.asked}")
    heard = taps_heard(settings)
    check(len(heard) == 1 and heard[0].startswith("replaced/"), f"the tap plays {settings['audio']['oneshots']}")

    # The next start finds the file in the data folder; the server is gone. The start-up load parses on a worker
    # too: the screen shows when it is through.
    asked = len(SoundServer.asked)
    p = subprocess.Popen(run.args("-", data=data), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, env=env, bufsize=1)
    ask = asker(p)
    try:
        do(f"wait {STARTED}", f"tap {CONTROL}", "wait 1")
        for _ in range(600):
            if not screen_state(dump(), "ReplaceSound")["busy"]:
                break
            do("wait 0.1")
        do("key back", "wait 1", "tap MainMenu/MainContainer/BottomBar/Settings", "wait 1")
        d = dump()
    finally:
        p.stdin.close()
        p.wait(timeout=60)
    heard = taps_heard(d)
    check(len(heard) == 1 and heard[0].startswith("replaced/"), f"after a restart the tap plays {d['audio']['oneshots']}")
    check(len(SoundServer.asked) == asked, "a restart asks the server nothing")
    if os.environ.get("TESSIVO_KEEP_SHOTS"):
        for path in shots:
            shutil.copy(path, os.environ["TESSIVO_KEEP_SHOTS"])


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
