#!/usr/bin/env python3
"""End-to-end checks of the privacy screens: the personalised-ads offer after consent, its confirmation and the
settings' personalised-ads screen, each through its main path and shot in portrait and in landscape.

usage: privacy_e2e.py CASE TESSIVO_BINARY"""

import http.server
import json
import os
import sys
import tempfile
import threading

from e2e import PLAYER, STARTED, Session, cases_of, check, dumps, not_blank, run_case, screen_state, settings_run
from leaderboard_e2e import Cloud, fixture_tables
from targets import check_targets


def shots_both(run, tag):
    """Script lines that shoot and dump the screen as it is in portrait and in landscape, back in portrait after."""
    p, l = run.path(f"{tag}-720x1280.png"), run.path(f"{tag}-1280x720.png")
    return [p, l], f"shot {p}\ndump\nresize 1280 720\nwait 0.5\nshot {l}\ndump\nresize 720 1280\nwait 0.5\n"


def case_personalised_ads(run):
    """A player who consented before the offer existed: the offer is on top and takes no back key until answered;
    its decline asks for a confirmation, whose agree turns personalised ads off, stores it, lets the ads read it
    again and leaves the menu; the settings' screen (which the settings open by that choice) turns them on again."""
    offer, offer_lines = shots_both(run, "offer")
    confirm, confirm_lines = shots_both(run, "confirm")
    on, on_lines = shots_both(run, "on")
    d = settings_run(run, offer_lines + "key back\nwait 0.6\ndump\n"
                     "tap PersonalizeOfferAccept/MainContent/btnThanks\nwait 0.6\n" + confirm_lines
                     + "tap PersonalizeOfferOffConfiration/MainContent/btnAgree\nwait 1\ndump\n"
                     "tap MainMenu/MainContainer/BottomBar/Settings\nwait 1\nopen PersonalizeOfferOn\nwait 1\n" + on_lines
                     + "tap PersonalizeOfferOn/MainContent/btnAction\nwait 1\ndump\n", ints={"PersonalizeOfferAcceptSet": 0})
    shown = {"PersonalizeOfferAccept": (offer, d[0:2]), "PersonalizeOfferOffConfiration": (confirm, d[3:5]),
             "PersonalizeOfferOn": (on, d[6:8])}
    for name, (shots, dumped) in shown.items():
        for shot, dump in zip(shots, dumped):
            check(dump["top"] == name and not_blank(shot), f"{shot}: top {dump['top']}")
            check_targets(dump, context=f"{name} at {dump['size']}")
    state = screen_state(d[0], "PersonalizeOfferAccept")
    check(not state["IfUserInput"] and state["description"].count("\n") == 3, f"the offer: {state}")
    check(d[2]["top"] == "PersonalizeOfferAccept", f"the back key closed the unanswered offer: {d[2]['stack']}")
    check(screen_state(d[3], "PersonalizeOfferOffConfiration")["opener"] == "PersonalizeOfferAccept", "the opener")

    def choice(dump):
        c = dump["services"]["consent"]
        return c["ads_personalized_status"], c["ads_personalized_modified"], c["PersonalizeOfferAcceptSet"]
    off, back_on = d[5], d[8]
    check(off["stack"] == ["MainMenu"] and choice(off) == (False, True, 1), f"after the agree: {off['stack']} {choice(off)}")
    check(off["ads"]["npa"] == 1 and off["ads"]["personalizeReads"] >= 1, f"the ads: {off['ads']}")
    check(back_on["stack"] == ["MainMenu", "SettingsPopup"] and choice(back_on)[0] is True
          and back_on["ads"]["npa"] == 0, f"turned on again: {back_on['stack']} {choice(back_on)} {back_on['ads']['npa']}")


def case_erasure_wipe_and_offline(run):
    """A start one second after a stored erasure moment meets the consent screen of a fresh install: the game's
    files and settings are gone, a file of the user's and the folder a link points to are not. Offline, the erase
    button opens the connection message and no overlay."""
    data = tempfile.mkdtemp(dir=run.dir, prefix="data-")  # holds files already: not the game's own folder
    outside = tempfile.mkdtemp(dir=run.dir, prefix="outside-")
    with open(os.path.join(outside, "keep.txt"), "w") as f:
        f.write("mine")
    os.symlink(outside, os.path.join(data, "Linked"))
    with open(os.path.join(data, "notes.txt"), "w") as f:
        f.write("mine")
    with open(os.path.join(data, "analytics.jsonl"), "w") as f:
        f.write("{}\n")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {**PLAYER, "DefaultLanguage": 1, "DeleteReqStatus": 1}, "float": {},
                   "string": {"DataEraseEndDate": "1715212740", "UserUniqueId": "eu-west-1:old-player"}}, f)
    r = run.script("wait 3\ndump\n", extra=("--utc", "2024-05-08T23:59:01"), data=data)
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-2000:]}")
    d = dumps(r.stdout)[0]
    check(d["top"] == "GDPRPopup", f"after the wipe: {d['stack']}")
    with open(os.path.join(data, "settings.json")) as f:
        kept = json.load(f)
    check("DataEraseEndDate" not in kept.get("string", {}) and "UserUniqueId" not in kept.get("string", {})
          and kept["int"].get("IsRequiredToLogoutFB") == 1 and "DeleteReqStatus" not in kept["int"], f"settings {kept}")
    left = sorted(os.listdir(data))
    check("notes.txt" in left and "Linked" in left and "analytics.jsonl" not in left, f"left {left}")
    check(os.path.exists(os.path.join(outside, "keep.txt")), "the linked folder's file is gone")

    shot = run.path("request-offline.png")
    d = settings_run(run, "open PersonalizeDataDeleteRequest\nwait 1\n"
                     f"shot {shot}\ndump\ntap PersonalizeDataDeleteRequest/MainContent/btnErase\nwait 1\ndump\n",
                     env={"TESSIVO_CONNECTIVITY": "offline"})
    check(d[0]["top"] == "PersonalizeDataDeleteRequest" and not_blank(shot), f"the request: {d[0]['top']}")
    check(d[1]["top"] == "ConnectionLostPopup" and not d[1].get("loadingVeil") and
          not screen_state(d[1], "PersonalizeDataDeleteRequest")["waiting"], f"offline erase: {d[1]['stack']}")


class ServerTimePage(http.server.BaseHTTPRequestHandler):
    """The maker's server-time page: the time in UTC as text."""
    PATH = "/lvgames2/parlovane/plv_api/GetServerTime.php"
    asked = 0

    def do_GET(self):
        ServerTimePage.asked += 1
        body = b"2024-05-01 10:20:30" if self.path == self.PATH else b"<html>not here</html>"
        self.send_response(200 if self.path == self.PATH else 404)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def case_erasure_request_and_cancel_with_the_cloud(run):
    """Against the local table server and a loopback server-time page answering 2024-05-01 10:20:30: the erase
    writes the profile row and the request item and shows the moment; the next start opens the notice, whose back
    offers only to quit; its cancel clears the row, the item and the stored request, and the start after it goes
    to the menu."""
    cloud = Cloud()
    page = http.server.ThreadingHTTPServer(("127.0.0.1", 0), ServerTimePage)
    threading.Thread(target=page.serve_forever, daemon=True).start()
    try:
        data = cloud.player(run)
        env = {**cloud.env(), "TESSIVO_SERVER_TIME_HOST": f"http://127.0.0.1:{page.server_port}"}

        def start():
            session = Session(run, data, env, utc="2024-05-01T10:20:00Z")
            session.ask(f"wait {STARTED}")
            return session

        def until(session, done, what, seconds=10):
            for _ in range(int(seconds / 0.25)):
                dump = session.ask("dump")
                if done(dump):
                    return dump
                session.ask("wait 0.25")
            raise AssertionError(f"no {what} within {seconds} s of game time: {session.ask('dump')['stack']}")

        def item(table, key):
            return fixture_tables._call(cloud.host, int(cloud.port), cloud.space["account"], "dynamodb",
                                        "DynamoDB_20120810.GetItem", {"TableName": table, "Key": key, "ConsistentRead": True},
                                        "application/x-amz-json-1.0").get("Item")
        row = lambda: item("Tessivo_UserProfile", {"UniqueId": {"S": cloud.me}})  # noqa: E731
        request = lambda: item("Personalizedata_DeleteReq_Info", {"Unique_Id": {"S": cloud.me}})  # noqa: E731

        first = start()
        until(first, lambda d: first.sync()["lastOutcome"] == "inserted", "first sync")
        first.ask("open PersonalizeDataDeleteRequest")
        first.ask("wait 1")
        first.ask("tap PersonalizeDataDeleteRequest/MainContent/btnErase")
        d = until(first, lambda d: d["top"] == "PersonalizeDataDeleteInfo", "pending screen")
        check(screen_state(d, "PersonalizeDataDeleteInfo")["moment"] == "May 8, 2024 11:59 PM UTC", f"{d['stack']}")
        first.close()
        check(ServerTimePage.asked == 1, f"the page was asked {ServerTimePage.asked} times")
        r = row()
        check(r and r.get("delete_request_status") == {"BOOL": True} and r.get("delete_request_timestamp") == {"S": "1715212740"}
              and r.get("delete_request_current_timestamp") == {"S": "1714558830"}, f"the row {r}")
        check(request() == {"Unique_Id": {"S": cloud.me}, "GameName": {"S": "Tessivo"},
                            "Delete_Time": {"S": "2024-05-08 23:59:00"}}, f"the request {request()}")

        second = start()
        d = second.ask("dump")
        check(d["top"] == "PersonalizeDeleteNotice", f"the next start: {d['stack']}")
        second.ask("key back")
        second.ask("wait 0.6")
        check(second.ask("dump")["top"] == "QuitGamePopup", "back on the notice offers to quit")
        second.ask("key back")
        second.ask("wait 0.6")
        second.ask("tap PersonalizeDeleteNotice/MainContent/btnCancel")
        until(second, lambda d: "PersonalizeDeleteNotice" not in d["stack"], "end of the cancel")
        second.close()
        r = row()
        check(r.get("delete_request_status") == {"BOOL": False} and r.get("delete_request_timestamp") == {"S": "NULL"},
              f"the row after the cancel {r}")
        check(request() is None, f"the request after the cancel {request()}")
        with open(os.path.join(data, "settings.json")) as f:
            kept = json.load(f)
        check("DataEraseEndDate" not in kept.get("string", {}) and kept["int"].get("DeleteReqStatus", 0) == 0, f"{kept}")

        third = start()
        d = third.ask("dump")
        third.close()
        check(d["top"] == "MainMenu", f"after the cancel: {d['stack']}")
    finally:
        page.shutdown()


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
