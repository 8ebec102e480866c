#!/usr/bin/env python3
"""End-to-end checks of consent and the outside services: the first-run consent screen and the start-up gate,
and the remote values fetched from a loopback server, cached and used by the next run.

usage: consent_e2e.py CASE TESSIVO_BINARY"""

import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

from e2e import app_env, cases_of, check, dumps, not_blank, run_case
from targets import check_targets

KEY = "73915046285017364928103756481920"  # the development data key (DataEncryptor::DevelopmentKey)
UTC = "2024-01-01T00:00:00"
UTC_SECONDS = 1704067200
ACCEPT = "GDPRPopup/MainContent/btnAccept"
LINKS = ("GDPRPopup/MainContent/btnPrivacyPolicy", "GDPRPopup/MainContent/btnTermsOfServices")


def decipher(path):
    with open(path, "rb") as f:
        raw = f.read()
    r = subprocess.run(["openssl", "enc", "-d", "-aes-256-ecb", "-a", "-A", "-K", KEY.encode().hex()], input=raw,
                       capture_output=True)
    check(r.returncode == 0, f"{path} does not decipher: {r.stderr.decode()}")
    return r.stdout.decode()


class Install:
    """Runs of the app over one data folder at a fixed device time."""

    def __init__(self, run, env=None):
        self.run = run
        self.data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
        self.env = app_env(**(env or {}))

    def script(self, text):
        name = self.run.path(f"script{len(os.listdir(self.run.dir))}.txt")
        with open(name, "w") as f:
            f.write(text)
        r = subprocess.run([self.run.binary, "--headless", "--data-dir", self.data, "--seed", "1", "--utc", UTC,
                            "--script", name], capture_output=True, text=True, timeout=120, env=self.env)
        check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
        return dumps(r.stdout)

    def until(self, before, done, seconds=30):
        """Runs the lines, then dumps every 0.2 s of game time until done(dump) holds or the wall clock runs out:
        an answer over the network takes real time, which the virtual clock does not wait for."""
        app = subprocess.Popen([self.run.binary, "--headless", "--data-dir", self.data, "--seed", "1", "--utc", UTC,
                                "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, env=self.env, bufsize=1)
        try:
            def ask(line):
                app.stdin.write(line + "\n")
                app.stdin.flush()
                return app.stdout.readline()
            for line in before:
                check(ask(line).startswith("ok"), f"{line!r} was not ok")
            deadline = time.monotonic() + seconds
            while True:
                ask("wait 0.2")
                dump = json.loads(ask("dump"))
                if done(dump) or time.monotonic() > deadline:
                    return dump
                time.sleep(0.05)
        finally:
            app.stdin.close()
            app.wait(timeout=30)

    def analytics(self):
        path = os.path.join(self.data, "analytics.jsonl")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return [json.loads(line) for line in f]

    def stored(self):
        with open(os.path.join(self.data, "settings.json")) as f:
            doc = json.load(f)
        return {**doc.get("int", {}), **doc.get("string", {}), **doc.get("float", {})}

    def store(self, change):
        path = os.path.join(self.data, "settings.json")
        with open(path) as f:
            doc = json.load(f)
        change(doc)
        with open(path, "w") as f:
            json.dump(doc, f)


FRAME = 1 / 60 + 0.001  # a delayed call lands on a frame


def at(got, want):
    """Names in order, each time within a frame of the one wanted."""
    return [n for n, _ in got] == [n for n, _ in want] and all(abs(a - b) <= FRAME for (_, a), (_, b) in zip(got, want))


def top(dump):
    return dump["stack"][-1] if dump["stack"] else None


def services(dump):
    return dump["services"]


def since_clock(dump):
    """Each started service's time after the app clock started."""
    s = services(dump)
    return [(x["name"], x["at"] - s["clock"]["startedAt"]) for x in s["started"]]


def case_first_run_gate(run):
    """A fresh install: the consent screen on top, back ignored, nothing starts until the accept; the accept
    starts the services in their order, stores consent and its time, and opens a game. The next start passes
    the gate 0.2 s after the clock; an install that consented under the earlier flow is asked again, once."""
    i = Install(run)
    shots = [run.path(f"consent-{w}x{h}.png") for w, h in ((720, 1280), (1280, 720))]
    d = i.script("wait 2.5\ndump\nkey back\nwait 0.6\ndump\nwait 2\ndump\n"
                 f"shot {shots[0]}\nresize 1280 720\nwait 0.5\nshot {shots[1]}\ndump\nresize 720 1280\nwait 0.5\n"
                 f"tap {LINKS[0]}\nwait 0.6\ntap {LINKS[1]}\nwait 0.6\ndump\n"
                 f"tap {ACCEPT}\nwait 1\ndump\nwait 0.5\ndump\nwait 2\ndump\n")
    check(top(d[0]) == "GDPRPopup" and top(d[1]) == "GDPRPopup", f"tops {top(d[0])}, {top(d[1])}")
    check(services(d[2])["started"] == [] and not services(d[2])["gate"]["passed"], f"before the accept {services(d[2])}")
    # The screen in both orientations: drawn, its targets apart and inside the window, the backdrop square and
    # as tall as the window, the two links shown and the combined entry hidden.
    for shot, shown in zip(shots, (d[2], d[3])):
        check(not_blank(shot), f"{shot} is blank")
        check_targets(shown, context=f"the consent screen at {shown['size']}")
        state = next(s for s in shown["screens"] if s["name"] == "GDPRPopup")["state"]
        height = 1280 if shown["size"][1] > shown["size"][0] else 720
        check(state["backdrop"] == [height, height] and state["privacyPolicy"] and state["termsOfServices"]
              and not state["termsAndPolicy"] and state["description"].startswith("We have updated"), f"{state}")
    opened = d[4]["device"]["openedUrls"]
    check(opened == ["https://tessivo.example/privacypolicy.html#privacy/", "https://tessivo.example/privacypolicy.html#terms/"]
          and top(d[4]) == "GDPRPopup", f"the links opened {opened}, top {top(d[4])}")
    d = d[0:3] + d[5:]
    gate = services(d[5])["gate"]["at"]
    started = [(x["name"], x["at"] - gate) for x in services(d[5])["started"]]
    check(at(started, [("game_services", 0), ("social", 0.3), ("ads", 0.5), ("cloud", 0.6), ("analytics", 0.9)]),
          f"started {started}")
    # Nothing reached the analytics service before it started, 0.9 s after the gate; then it switched collection on.
    events = i.analytics()
    check(events and all(e["time"] >= UTC_SECONDS + gate + 0.9 - FRAME for e in events)
          and {"collection": True} in [{k: v for k, v in e.items() if k != "time"} for e in events], f"analytics {events}")
    stored = i.stored()
    for key in ("GDPRPopup", "GDPRPopupNewFlow", "ConsentReceived", "PersonalizeOfferAcceptSet"):
        check(stored.get(key) == 1, f"{key} = {stored.get(key)}")
    check(stored.get("ConsentTimeStamp") == str(UTC_SECONDS + int(gate)), f"ConsentTimeStamp {stored.get('ConsentTimeStamp')}")
    # The first game opens at the tutorial's first step, its panel over the game.
    check(d[5]["stack"][-2:] == ["Gameplay", "SliderHelpInfoPopup"], f"after the accept the stack is {d[5]['stack']}")

    # The privacy-options failure over the menu, in both orientations; its button closes it.
    shots = [run.path(f"form-error-{w}x{h}.png") for w, h in ((720, 1280), (1280, 720))]
    opened = i.script(f"wait 4\ndump\nopen PrivacyOptionsFormError\nwait 0.6\nshot {shots[0]}\ndump\n"
                      f"resize 1280 720\nwait 0.5\nshot {shots[1]}\ndump\n"
                      "tap PrivacyOptionsFormError/MainContent/btnClose\nwait 1\ndump\n"
                      "open CoinShopPopup\nwait 0.2\nkey back\ndump\nwait 1\n")
    d = opened[0]
    for shot, shown in zip(shots, opened[1:3]):
        check(top(shown) == "PrivacyOptionsFormError" and not_blank(shot), f"{shot}: top {top(shown)}")
        check_targets(shown, context=f"the form error at {shown['size']}")
    check(top(opened[3]) == "MainMenu" and top(opened[4]) == "MainMenu", f"closed: {top(opened[3])}, {top(opened[4])}")
    # A shop on top for 0.2 s is not reported; the menu below is, 0.4 s after the close.
    closed = UTC_SECONDS + opened[4]["time"]
    views = [(e["parameters"]["screen_name"], e["time"] - closed) for e in i.analytics() if e.get("event") == "screen_view"]
    check(views and views[-1][0] == "MainMenu" and abs(views[-1][1] - 0.4) <= FRAME + 0.001
          and "CoinShopPopup" not in [n for n, _ in views], f"screen views {views}")
    check(top(d) != "GDPRPopup", "consent is not asked twice")
    check(at(since_clock(d), [("game_services", 0.2), ("social", 0.5), ("ads", 0.7), ("cloud", 0.8), ("analytics", 1.1)]),
          f"second start {since_clock(d)}")

    i.store(lambda doc: doc["int"].pop("GDPRPopupNewFlow"))
    d = i.script("wait 2.5\ndump\n")[0]
    check(top(d) == "GDPRPopup" and services(d)["started"] == [], f"an earlier consent is asked again: {top(d)}")
    check(i.stored().get("GDPRPopupNewFlow") == 2 and "GDPRPopup" not in i.stored(), f"{i.stored()}")
    d = i.script("wait 2.5\ndump\n")[0]
    check(top(d) == "GDPRPopup", "still unanswered, still asked")


class Values(http.server.BaseHTTPRequestHandler):
    body = b""
    requests = 0

    def do_GET(self):
        Values.requests += 1
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(Values.body)))
        self.end_headers()
        self.wfile.write(Values.body)

    def log_message(self, *args):
        pass


def case_remote_values(run):
    """A loopback endpoint serves the board unlock at 500 and a shop value: after consent the record, the cache
    and the home screen show 500 and the shop value keeps its default; the next run has 500 from 1 s, before
    any fetch; a fresh start caches the 31 defaults; a garbage cache is set aside."""
    Values.body = json.dumps({"hexamode_unlockscore": "500", "rotatepower_coin_shopvalue": "video_9"}).encode()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Values)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        i = Install(run, {"TESSIVO_REMOTE_CONFIG_URL": f"http://127.0.0.1:{server.server_port}/values.json"})
        d = i.script("wait 3\ndump\n")[0]
        cache = os.path.join(i.data, "RemoteConfigData.json")
        fresh = json.loads(decipher(cache))
        check(len(fresh) == 31 and fresh["SpotAd_Download_Start_SessionCount"] == 3, f"fresh cache {fresh}")
        check(" " not in decipher(cache).replace("bombpower_1 ", ""), "the cache has no white space")
        check(services(d)["remote"]["requests"] == 0, "no fetch before consent")

        d = i.until(["wait 3.5", f"tap {ACCEPT}", "wait 2"], lambda d: services(d)["remote"]["outcome"] == "success")
        remote = services(d)["remote"]
        check(remote["values"]["hexamode_unlockscore"] == 500, f"record {remote}")
        check(remote["values"]["rotatepower_coin_shopvalue"] == fresh["rotatepower_coin_shopvalue"], "the shop value is never fetched")
        check(json.loads(decipher(cache))["hexamode_unlockscore"] == 500, "the cache keeps it")

        Values.body = b"{}"
        d = i.script("wait 3.5\ndump\n")[0]
        check(services(d)["remote"]["values"]["hexamode_unlockscore"] == 500, "the next run reads the cache")
        menu = next(s.get("state") for s in d["screens"] if s["name"] == "MainMenu")
        check(menu and menu["unlockScore"] == 500, f"the home screen {menu}")

        with open(cache, "wb") as f:
            f.write(b"garbage")
        d = i.script("wait 3.5\ndump\n")[0]
        check(os.path.exists(cache + ".damaged"), "a garbage cache is set aside")
        check(len(json.loads(decipher(cache))) == 31, "and rebuilt")

        # An analytics service whose dependency check fails starts neither itself nor the fetch.
        script = run.path("services.json")
        with open(script, "w") as f:
            json.dump({"analytics": {"dependencies": ["error: a dependency is missing"]}}, f)
        j = Install(run, {"TESSIVO_REMOTE_CONFIG_URL": f"http://127.0.0.1:{server.server_port}/values.json",
                          "TESSIVO_SERVICES_PROVIDER": f"scripted:{script}"})
        with open(os.path.join(j.data, "settings.json"), "w") as f:
            json.dump({"int": {"GDPRPopup": 1, "GDPRPopupNewFlow": 1}}, f)
        s = services(j.script("wait 3\ndump\n")[0])
        check(s["sdk"] == {"provider": "scripted", "calls": [{"sdk": "analytics", "request": "dependencies", "outcome": "error"}]}
              and "analytics" in [x["name"] for x in s["started"]] and s["remote"]["requests"] == 0, f"{s}")
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
