#!/usr/bin/env python3
"""End-to-end checks of the cross-promotion: the home screen's icon of one of our games and the store
question, the redirect popup over the menu, in both orientations; the popup's Yes without a game, and its
Later taken twice in a row; the more-games page of the games that ship with the app, and that of a catalogue
downloaded from the local storage (skipped without the cloud servers).

usage: spotad_e2e.py CASE TESSIVO_BINARY"""

import http.client
import json
import os
import subprocess
import sys

from e2e import STARTED, Session, app_env, cases_of, check, dumps, not_blank, returning_player, run_case
from leaderboard_e2e import Cloud
from targets import target_faults

POPUP = "RedirectHouseAdPopup"


def case_redirect_popup_both_orientations(run):
    """The home screen shows the icon of a game of the resource catalogue, drawn and tappable in both
    orientations. The store question opened without a game (as the more-games screen opens it): the question
    and no banner, drawn and tappable in portrait and in landscape; Yes opens nothing and keeps it open; two
    quick taps on Later close the popup and nothing beneath it. Without the catalogue the menu's more-games
    button opens the page of the games that ship with the app, the icon's game framed, in both orientations."""
    shots = [run.path(f"redirect-{i}.png") for i in range(2)]
    menu_shots = [run.path(f"menu-{i}.png") for i in range(2)]
    more_shots = [run.path(f"more-{i}.png") for i in range(2)]
    script = run.path("redirect.txt")
    with open(script, "w") as f:
        f.write(f"wait {STARTED}\nshot {menu_shots[0]}\ndump\nopen {POPUP}\nwait 1\nshot {shots[0]}\ndump\n"
                f"resize 1280 720\nwait 1\nshot {shots[1]}\ndump\n"
                f"tap {POPUP}/MainContent/btnYes\nwait 1\ndump\n"
                f"tap {POPUP}/MainContent/btnLater\ntap {POPUP}/MainContent/btnLater\nwait 1\nshot {menu_shots[1]}\ndump\n"
                f"tap MainMenu/MainContainer/BottomBar/MoreGames\nwait 2\nshot {more_shots[1]}\ndump\n"
                f"resize 720 1280\nwait 2\nshot {more_shots[0]}\ndump\n")
    r = subprocess.run([run.binary, "--headless", "--data-dir", returning_player(run), "--seed", "1", "--script", script],
                       capture_output=True, text=True, timeout=120, env=app_env())
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-3000:]}")
    menu, portrait, landscape, after_yes, after_later, more_landscape, more_portrait = dumps(r.stdout)
    for d, shot, orientation in ((more_landscape, more_shots[1], "Landscape"), (more_portrait, more_shots[0], "Portrait")):
        check(d["top"] == "MoreGamesOfflineFinal" and not_blank(shot), f"{shot}: {d['top']}")
        check(not target_faults(d), f"{orientation}: {target_faults(d)}")
        state = next(s for s in d["screens"] if s["name"] == "MoreGamesOfflineFinal")["state"]
        games = state["tabs"]["Parent"]
        check(state["orientation"] == orientation and state["tab"] == "Parent", f"state {state}")
        check(games["slots"] == menu["spotAd"]["resourceCatalogue"] and games["pages"] == [1, 1], f"slots {games}")
        check(state["framed"] and state["framed"] == games["game"], f"the icon's game is not framed: {state}")
    for d, shot in ((menu, menu_shots[0]), (after_later, menu_shots[1])):
        check(d["top"] == "MainMenu" and not_blank(shot), f"{shot}: {d['top']}")
        check(not target_faults(d), f"{d['orientation']}: {target_faults(d)}")
        icon = [t for t in d["screens"][0]["targets"] if t["path"] == "MainMenu/MainContainer/SpotAd"]
        check(icon and not icon[0].get("coveredBy"), f"{d['orientation']}: the game icon is no free target: {icon}")
    for d, shot, orientation in ((portrait, shots[0], "Portrait"), (landscape, shots[1], "LandscapeLeft")):
        check(d["top"] == POPUP and d["orientation"] == orientation, f"{d['top']} laid out for {d['orientation']}")
        check(not_blank(shot), f"{shot} is blank")
        check(not target_faults(d), f"{orientation}: {target_faults(d)}")
        screen = next(s for s in d["screens"] if s["name"] == POPUP)
        check(screen["state"] == {"gameId": "", "banner": ""}, f"state {screen['state']}")
        shown = {"/".join(t["path"].split("/")[-2:]): t["text"] for t in screen["texts"]}
        check(shown.get("MainContent/txtMessage") == "Get this game from the store?", f"texts {shown}")
        check(shown.get("btnLater/txtLabel") == "Later" and shown.get("btnYes/txtLabel") == "Yes", f"buttons {shown}")
    check(after_yes["top"] == POPUP, f"Yes closed it: {after_yes['stack']}")
    check(not after_yes.get("device", {}).get("openedUrls"), f"Yes opened {after_yes.get('device')}")
    check(after_later["stack"] == ["MainMenu"], f"two taps on Later left {after_later['stack']}")
    check("spotAd" in after_later and after_later["spotAd"]["resourceCatalogue"], "the dump reports the catalogue")


FIXTURES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "wsa", "fixtures")
CATALOGUE_STAMP = "2026-12-01 10:00:00"


def catalogue(parents, kids):
    """A server catalogue of this app's row listing the given games, and their rows (ids GAME01... and KIDS01...)."""
    head = ("GameId,GameName,IconName,BannerName,IOSAppId,WindowAppId,PackageName,GameDispalyPriorityParent,"
            "GameDispalyPriorityChild,Plateform,GameType,ReferalShuffix,c12,c13,c14,c15,c16,c17,UpdateDateAndTime")
    games = [f"GAME{i:02}" for i in range(1, parents + 1)] + [f"KIDS{i:02}" for i in range(1, kids + 1)]
    rows = [head, f"TESSIVO,Tessivo,tessivo_icon.png,tessivo_banner.png,id0000000001,9NBLOCKS00001,com.tessivo.game,"
                  f"{';'.join(games[:parents])},{';'.join(games[parents:])},GOOGLE|IOS,PUZZLE,tessivo_home,,,,,,,{CATALOGUE_STAMP}"]
    for n, game in enumerate(games):
        kind = "KIDS" if game.startswith("KIDS") else "PUZZLE"
        rows.append(f"{game},Game {n},{game.lower()}_icon.png,{game.lower()}_banner.png,id{n:010},,com.tessivo.{game.lower()},,,"
                    f"GOOGLE|IOS,{kind},,,,,,,,{CATALOGUE_STAMP}")
    return "\n".join(rows) + "\n", games


def store_put(cloud, path, body, taken_ok=False):
    """An object put straight into the namespace's storage (the local server checks no signature). Bucket names
    are the server's, not a namespace's: with taken_ok a bucket made before (409) is used as it is."""
    scope = "AKIDTESSIVOLOCAL0001/20240101/us-west-2/s3/aws4_request"
    headers = {"x-moto-account-id": cloud.space["account"], "x-amz-content-sha256": "UNSIGNED-PAYLOAD",
               "Authorization": f"AWS4-HMAC-SHA256 Credential={scope}, SignedHeaders=host, Signature=0"}
    connection = http.client.HTTPConnection(cloud.host, int(cloud.port), timeout=60)
    connection.request("PUT", path, body=body, headers=headers)
    answer = connection.getresponse()
    answer.read()
    connection.close()
    check(answer.status == 200 or taken_ok and answer.status == 409, f"PUT {path}: {answer.status}")


def case_more_games_from_the_cloud_catalogue(run):
    """A catalogue of 13 games and 2 kids games in the local storage, downloaded in lock-step: the menu's button
    opens the more-games page of the downloaded games in two portrait pages, the menu icon's game framed (the
    Child tab, with nothing stored, frames its first game); a drag of 75 px turns no page, one of 76 px does; the
    banner tap asks for the framed game's store link."""
    cloud = Cloud()
    csv, games = catalogue(13, 2)
    store_put(cloud, "/spotadlive", b"<CreateBucketConfiguration><LocationConstraint>us-west-2</LocationConstraint>"
                                    b"</CreateBucketConfiguration>", taken_ok=True)
    store_put(cloud, "/spotadlive/SpotAdCsv/SpotAd_GameDetails.csv", csv.encode())
    with open(os.path.join(FIXTURES, "SpotAdIcons", "hexlink_icon.png"), "rb") as f:
        icon = f.read()
    with open(os.path.join(FIXTURES, "SpotAdBannerGoogle", "hexlink_banner.png"), "rb") as f:
        banner = f.read()
    for game in games:
        store_put(cloud, f"/spotadlive/SpotAdIcons/{game.lower()}_icon.png", icon)
        store_put(cloud, f"/spotadlive/SpotAdBannerGoogle/{game.lower()}_banner.png", banner)
    # Past the download gate in the first session, with the server's stamp newer than any cache.
    data = cloud.player(run, MoreGamesOpen=1, SpotAd_Download_Start_SessionCount=1)
    with open(os.path.join(data, "settings.json")) as f:
        settings = json.load(f)
    settings["string"]["SpotAdDataUpdate"] = CATALOGUE_STAMP
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(settings, f)

    session = Session(run, data, cloud.env())
    session.ask(f"wait {STARTED}")
    session.ask("wait 40")  # the passes fetch a file every 2 s or so
    menu = session.ask("dump")
    check(menu["spotAd"]["available"], f"not every image came: {menu['spotAd']}")
    session.ask("tap MainMenu/MainContainer/BottomBar/MoreGames")
    session.ask("wait 1")
    shown = [session.ask("dump")]
    # Under the automatic turn's 6 s: each drag and its settling take 0.7 s.
    for command in ("drag 400 700 325 700 0.2", "drag 400 700 324 700 0.2", "tap MoreGamesMainMenu/Portrait/ParentMain/Banner",
                    "tap MoreGamesMainMenu/Portrait/Tabs/ChildTab"):
        session.ask(command)
        session.ask("wait 0.5")
        shown.append(session.ask("dump"))
    session.close()
    opened, short, long, _, child = [next(s for s in d["screens"] if s["name"] == "MoreGamesMainMenu")["state"]
                                     if d["top"] == "MoreGamesMainMenu" else d["top"] for d in shown]
    check(isinstance(opened, dict), f"the button opened {opened}")
    parent = opened["tabs"]["Parent"]
    check(parent["slots"] == games[:13] and parent["pages"][0] == 2 and opened["tabs"]["Child"]["slots"] == games[13:],
          f"the downloaded games are not shown: {opened}")
    stored = opened["framed"]
    check(stored in games[:13] and parent["game"] == stored and opened["tab"] == "Parent", f"framed {opened}")
    check(short["tabs"]["Parent"]["current"][0] == 0, f"75 px turned the page: {short}")
    check(long["tabs"]["Parent"]["current"][0] == 1, f"76 px turned no page: {long}")
    check(not shown[2].get("device", {}).get("openedUrls"), f"a drag opened {shown[2].get('device')}")
    urls = shown[3].get("device", {}).get("openedUrls", [])
    check(len(urls) == 1 and urls[0].lower() == f"market://details?id=com.tessivo.{stored.lower()}"
          "&referrer=utm_source%3dsa%26utm_campaign%3dtessivo_home", f"the banner opened {urls}")
    check(child["tab"] == "Child" and child["framed"] == games[13], f"the Child tab frames {child}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
