#!/usr/bin/env python3
"""End-to-end checks of the social login over a scripted network, its photo from a loopback picture server.

usage: social_e2e.py CASE TESSIVO_BINARY"""

import http.server
import json
import os
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

from e2e import PLAYER, app_env, cases_of, check, dumps, not_blank, run_case
from targets import check_targets

LOGIN = "SettingsPopup/MainContent/List/Content/Login"


def png(width, height, rgba):
    """A small picture of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Pictures(http.server.BaseHTTPRequestHandler):
    asked = []

    def do_GET(self):
        Pictures.asked.append(self.path)
        body = png(8, 8, (80, 160, 240, 255)) if self.path == "/42/picture?type=large" else b"not a picture"
        self.send_response(200 if body[:4] == b"\x89PNG" else 404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def screen_names(dump):
    return [s["name"] for s in dump["screens"]]


def case_login_settings_and_logout(run):
    """A returning player logs in from the settings: the network's id, name and photo are taken and the row shows
    the logout; in both orientations; a disconnect offline keeps the player logged in and the settings open."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pictures)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        script = run.path("services.json")
        with open(script, "w") as f:
            json.dump({"social": {"initialize": ["success"], "log_in": ["success"],
                                  "graph": {"GET /me": [{"answer": {"id": "42", "name": "Ann Lee"}}]}}}, f)
        data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"int": {**PLAYER, "UserProfileDataInserted": 1}}, f)
        shots = [run.path(f"settings-{i}.png") for i in range(2)]
        lines = f"""wait 3
tap MainMenu/MainContainer/BottomBar/Settings
wait 1
dump
tap {LOGIN}
wait 2
dump
shot {shots[0]}
resize 1280 720
wait 1
shot {shots[1]}
dump
resize 720 1280
wait 1
tap {LOGIN}
wait 1
dump
net offline
tap DisconnectingFromFacebookPopup/MainContent/btnDisconnect
wait 1.5
dump
"""
        path = run.path("script.txt")
        with open(path, "w") as f:
            f.write(lines)
        env = app_env(TESSIVO_SERVICES_PROVIDER=f"scripted:{script}",
                      TESSIVO_SOCIAL_GRAPH_HOST=f"http://127.0.0.1:{server.server_port}")
        r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--lockstep-network", "--script", path],
                           capture_output=True, text=True, timeout=120, env=env)
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
        before, after, turned, question, offline = dumps(r.stdout)
        check(before["top"] == "SettingsPopup" and before["services"]["social"]["loggedIn"] is False, f"{before['services']['social']}")
        social = after["services"]["social"]
        check(social["loggedIn"] and social["meId"] == "42" and social["previousFacebookId"] == "1" and social["meName"] == "Ann Lee",
              f"{social}")
        check(social["photo"] == "SocialPhoto" and Pictures.asked == ["/42/picture?type=large"], f"{social} {Pictures.asked}")
        calls = [c["request"] for c in after["services"]["sdk"]["calls"] if c["sdk"] == "social"]
        check(calls == ["initialize", "activate", "log_in", "graph"], f"{calls}")
        with open(os.path.join(data, "settings.json")) as f:
            check(json.load(f).get("string", {}).get("FacebookId") == "42", "the id is stored")
        for d, shot in ((after, shots[0]), (turned, shots[1])):
            check(not_blank(shot), f"{shot} is drawn")
            check_targets(d, context="settings, logged in")
        check(question["top"] == "DisconnectingFromFacebookPopup", question["top"])
        check_targets(question, context="logout question")
        check(offline["top"] == "ConnectionLostPopup" and "SettingsPopup" in screen_names(offline)
              and offline["services"]["social"]["loggedIn"], f"{screen_names(offline)} {offline['services']['social']}")
    finally:
        server.shutdown()


def case_desktop_offers_no_social_network(run):
    """Without a social network on the platform (the desktop), a returning player past the sessions of the login
    prompt sees neither the prompt nor the settings row, whatever the server's switch says."""
    data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {**PLAYER, "UserProfileDataInserted": 1, "IsEnableFacebook": 1, "currentSessionCount": 4}}, f)
    path = run.path("script.txt")
    with open(path, "w") as f:
        f.write("wait 6\ndump\nkey back\nwait 1\ntap MainMenu/MainContainer/BottomBar/Settings\nwait 1\ndump\n")
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--script", path],
                       capture_output=True, text=True, timeout=120, env=app_env())
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
    menu, settings = dumps(r.stdout)
    check(menu["session"]["currentSessionCount"] == 5, f"{menu['session']}")
    # The scheduler passes the prompt by and goes on to the daily reward.
    check(screen_names(menu) == ["MainMenu", "DailyRewardPopup"] and menu["services"]["social"] is None, f"{screen_names(menu)}")
    targets = [t["path"] for s in settings["screens"] for t in s.get("targets", [])]
    check(settings["top"] == "SettingsPopup" and LOGIN not in targets, f"{targets}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
