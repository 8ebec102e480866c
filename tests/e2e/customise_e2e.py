#!/usr/bin/env python3
"""End-to-end checks of the customise shop: unlocks for coins and by a rewarded video, selection, the offline and
no-video paths, a kill at the frame of a coin unlock, and the shop's tabs and the game screen's looks in both
orientations.

usage: customise_e2e.py CASE TESSIVO_BINARY"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

from e2e import STARTED, app_env, cases_of, check, dumps, not_blank, run_case, screen_state
from profile_e2e import Session, read_save, record, write_save
from targets import check_targets

SHOP = "CustomizeShopPopup"
PANES = {"portrait": f"{SHOP}/Content_Portrait/Panes_Portrait", "landscape": f"{SHOP}/Content_Landscape/Panes_Landscape"}
KINDS = {"themes": ("Themes", "themeItem", "tab_Themes"), "blocks": ("Blocks", "blockItem", "tab_Blocks"),
         "avatars": ("Avatars", "avatarItem", "tab_Avatars")}
GREAT = "PurchaseSuccessfulPopup/MainContent/btn_Great"
MENU_CUSTOMISE = "MainMenu/MainContainer/BottomBar/Customise"
VIDEO_PLACEMENT = 2  # the customise shop's


def button(kind, item, control):
    pane, name, _ = KINDS[kind]
    return f"{PANES['portrait']}/{pane}/Scroll View/Viewport/{name}_{item}/Controls/btn_{control}"


def open_shop(kind, from_profile=False):
    """The shop on the tab of that kind: opened bare and the tab tapped, or as the edit-profile screen opens it
    (on the avatars; that screen, beneath, shows a toast of its own for each new avatar)."""
    if from_profile:
        return [f"wait {STARTED}", "open EditProfilePopup", "wait 1", "tap EditProfilePopup/MainContent/Picture/btn_ChangeAvatar",
                "wait 1.5"] + ([] if kind == "avatars" else [f"tap {SHOP}/Tabs/{KINDS[kind][2]}", "wait 1"])
    return [f"wait {STARTED}", f"open {SHOP}", "wait 0.6", f"tap {SHOP}/Tabs/{KINDS[kind][2]}", "wait 1"]


def seeded(run, coins):
    """An installation whose record holds that many coins."""
    s = Session(run)
    s.script(f"wait {STARTED}\n")
    doc = record(s)
    doc.find("Coins").text = str(coins)
    write_save(s.data, "UserData.xml", ET.tostring(doc, encoding="unicode"))
    return s


def owned(doc, tag):
    """The ids of an owned list of the record (one element per id)."""
    return [e.text for e in doc.findall(tag)]


def set_owned(doc, tag, ids):
    at = list(doc).index(doc.find(tag))
    for e in doc.findall(tag):
        doc.remove(e)
    for i, item in enumerate(ids):
        e = ET.Element(tag)
        e.text, e.tail = str(item), "\n  "
        doc.insert(at + i, e)


def set_owned_in(data, lists):
    """The installation's record in that data folder with those owned lists."""
    doc = ET.fromstring(read_save(data, "UserData.xml"))
    for tag, ids in lists.items():
        set_owned(doc, tag, ids)
    write_save(data, "UserData.xml", ET.tostring(doc, encoding="unicode"))


def controls(dump, kind, item):
    """The controls the item's cell shows, per copy of the list."""
    name = f"{KINDS[kind][1]}_{item}"
    cells = screen_state(dump, SHOP)["cells"]
    return {copy: next((c["controls"] for c in cells[copy] if c["name"] == name), None) for copy in ("portrait", "landscape")}


def expect(dump, step, kind, current, owned, coins, shown=None, previous=None, top=SHOP, text_id=None, toast=False):
    """After each step: one selected item per kind, the economy as given, the item's cell and the previous item's
    select button in both copies, the top screen with the confirmation's text, and the profile toast or none."""
    economy = dump["economy"]
    for k in KINDS:
        check(len(economy[k]["selected"]) == 1, f"{step}: one selected {k}: {economy[k]}")
    check(economy["coins"] == coins, f"{step}: coins {economy['coins']}, expected {coins}")
    check(economy[kind]["current"] == current and economy[kind]["owned"] == owned, f"{step}: {kind} {economy[kind]}")
    check(dump["top"] == top, f"{step}: top {dump['top']}, expected {top}")
    if text_id:
        check(screen_state(dump, "PurchaseSuccessfulPopup")["textId"] == text_id, f"{step}: the confirmation's text")
    if shown:
        check(controls(dump, kind, current) == {"portrait": [shown], "landscape": [shown]}, f"{step}: {controls(dump, kind, current)}")
    if previous is not None:
        check(controls(dump, kind, previous) == {"portrait": ["checkOff"], "landscape": ["checkOff"]},
              f"{step}: the previous item {controls(dump, kind, previous)}")
    toasted = "notification" in dump["audio"]["oneshots"]
    check(toasted == toast, f"{step}: the profile toast {'missing' if toast else 'shown'}")


def case_unlocks_and_selection(run):
    """A table of actions on seeded records, each followed by a dump."""
    # The balance equal to the price: the skin is bought and the balance ends at 0.
    s = seeded(run, 300)
    d = s.script("\n".join(open_shop("blocks") + [f"tap {button('blocks', 2, 'Coin')}", "wait 1", "dump",
                                                   f"tap {GREAT}", "wait 3", "dump"]) + "\n")
    expect(d[0], "coins equal to the price", "blocks", 2, [0, 2, 4], 0, "checkOn", 0, "PurchaseSuccessfulPopup",
           "txtPurchaseBlock")
    expect(d[1], "great on a skin", "blocks", 2, [0, 2, 4], 0, "checkOn", 0)
    saved = record(s)
    check(saved.findtext("Coins") == "0", f"saved coins {saved.findtext('Coins')}")

    # One coin short, then the video paths, then a selection, on the avatars.
    s = seeded(run, 199)
    video, unchanged = button("avatars", 3, "Video"), ("avatars", 0, [0, 1, 2], 199)
    steps = [
        ("one coin short", [f"tap {button('avatars', 4, 'Coin')}"], dict(top="CoinShopPopup")),
        ("offline", ["key back", "wait 1", "net offline", f"tap {video}"], dict(top="ConnectionLostPopup")),
        ("no video ready", ["key back", "wait 1", "net online", "ads none", f"tap {video}"], dict(top="WatchMoreVideosPopup")),
        ("video failed", ["key back", "wait 1", "ads ready", f"tap {video}", "wait 1", f"ads fail {VIDEO_PLACEMENT}"], {}),
        ("completed for another placement", ["ads complete 16"], {}),
    ]
    script = open_shop("avatars")
    for _, lines, _ in steps:
        script += lines + ["wait 1", "dump"]
    # A completion blocks input for 2 s.
    script += [f"ads complete {VIDEO_PLACEMENT}", "wait 2.1", "dump", f"tap {GREAT}", "wait 3.5", "dump",
               f"ads complete {VIDEO_PLACEMENT}", "wait 1", "dump",
               f"tap {button('avatars', 1, 'CheckOff')}", "wait 1", "dump"]
    d = s.script("\n".join(script) + "\n")
    for (step, _, extra), dump in zip(steps, d):
        expect(dump, step, *unchanged, **extra)
        check(controls(dump, "avatars", 3)["portrait"] == ["video"], f"{step}: the video button stays")
    check(d[3]["adStandIn"]["shown"] == [VIDEO_PLACEMENT], f"the video asked for: {d[3]['adStandIn']}")
    rest = d[len(steps):]
    expect(rest[0], "video completed", "avatars", 3, [0, 1, 2, 3], 199, "checkOn", 0, "PurchaseSuccessfulPopup",
           "txt_enjoyReward")
    expect(rest[1], "great on an avatar", "avatars", 3, [0, 1, 2, 3], 199, toast=True)
    expect(rest[2], "a repeated completion", "avatars", 3, [0, 1, 2, 3], 199, "checkOn")
    expect(rest[3], "select an owned avatar", "avatars", 1, [0, 1, 2, 3], 199, "checkOn", 3, toast=True)


def case_coin_unlock_survives_a_kill(run):
    """Killed at the frame the coin unlock runs, the app restarts with the skin and its debit, or with neither."""
    for frames in (0, 1):
        s = seeded(run, 300)
        s.killed_after(open_shop("blocks") + [f"tap {button('blocks', 2, 'Coin')}", "wait 0.5"] + ["wait 0.0166"] * frames)
        d = s.script(f"wait {STARTED}\ndump\n")[0]
        blocks, coins = d["economy"]["blocks"], d["economy"]["coins"]
        check((2 in blocks["owned"]) == (coins == 0) and coins in (0, 300), f"after the restart: {coins} coins, {blocks}")
        saved = record(s)
        check((saved.findtext("Coins") == "0") == ("2" in owned(saved, "Blocks")), "the saved record")


def case_shop_tabs_both_orientations(run):
    """The three tabs in portrait and landscape, drawn, every text fitting and the targets apart."""
    s = Session(run)
    lines, shots = open_shop("avatars", from_profile=True), []
    for kind in ("avatars", "themes", "blocks"):
        if kind != "avatars":
            lines += [f"tap {SHOP}/Tabs/{KINDS[kind][2]}", "wait 1"]
        for size in ("720 1280", "1280 720"):
            shots.append((kind, size, run.path(f"{kind}-{size.replace(' ', 'x')}.png")))
            lines += [f"resize {size}", "wait 1", f"shot {shots[-1][2]}", "dump"]
    d = s.script("\n".join(lines) + "\n")
    check(len(d) == len(shots), f"{len(d)} dumps")
    with open(os.path.join(s.data, "settings.json")) as f:
        check(json.load(f)["int"]["LastOpenedCustomiseTab"] == 2, "the last tab opened is stored")
    # The home screen's button opens the shop on that tab the next time.
    again = s.script(f"wait {STARTED}\ntap {MENU_CUSTOMISE}\nwait 1.5\ndump\n")[0]
    check(screen_state(again, SHOP)["tab"] == 2, f"the home screen's shop opens on {screen_state(again, SHOP)}")
    for dump, (kind, size, shot) in zip(d, shots):
        where = f"{kind} at {size}"
        check(not_blank(shot), f"{where}: the picture is blank")
        check(screen_state(dump, SHOP)["tab"] == list(KINDS).index(kind) + 1, f"{where}: the tab open")
        check(all(t["fits"] for t in dump["screens"][-1]["texts"]), f"{where}: a text overflows its box")
        check_targets(dump, context=where)


def case_game_in_every_theme(run):
    """The game screen in every theme with the Gem skin, on both boards, portrait and landscape in turn: each
    picture drawn, each unlike the others."""
    s = Session(run)
    s.script(f"wait {STARTED}\n")
    doc = record(s)
    themes = len(ET.parse(os.path.join(os.path.dirname(__file__), "../../data/catalogue/ThemeData.xml")).getroot().find("Themes"))
    set_owned(doc, "Themes", range(themes))
    set_owned(doc, "Blocks", (0, 2))
    write_save(s.data, "UserData.xml", ET.tostring(doc, encoding="unicode"))
    with open(os.path.join(s.data, "settings.json")) as f:
        settings = json.load(f)

    def look(job):
        """One theme on one board, in its own copy of the installation."""
        theme, board = job
        data = run.path(f"data-theme{theme}-{board}")
        shutil.copytree(s.data, data)
        own = json.loads(json.dumps(settings))  # each job its own copy: the jobs run side by side
        own["string"].update({f"statusTheme{k}": "1" if k == theme else "0" for k in range(themes)})
        own["string"].update(statusBlock0="0", statusBlock2="1")
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(own, f)
        shot, script = run.path(f"theme{theme}-{board}.png"), run.path(f"theme{theme}-{board}.txt")
        with open(script, "w") as f:
            f.write(f"wait 2.5\nshot {shot}\ndump\n")
        size = "720x1280" if theme % 2 == 0 else "1280x720"
        return theme, board, shot, subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--mode", board,
                                                   "--size", size, "--script", script],
                                                  capture_output=True, text=True, timeout=120, env=app_env())

    digests = {}
    with ThreadPoolExecutor(max_workers=4) as pool:
        for theme, board, shot, r in pool.map(look, [(t, b) for t in range(themes) for b in ("square", "hexa")]):
            where = f"theme {theme} on {board}"
            check(r.returncode == 0, f"{where}: exit {r.returncode}: {r.stderr}")
            d = dumps(r.stdout)[-1]
            check(d["economy"]["themes"]["current"] == theme and d["economy"]["blocks"]["current"] == 2, d["economy"])
            check(not_blank(shot), f"{where}: blank")
            check_targets(d, context=where)
            with open(shot, "rb") as f:
                digests.setdefault(hashlib.sha1(f.read()).hexdigest(), []).append(where)
    same = [v for v in digests.values() if len(v) > 1]
    check(not same, f"looks drawn alike: {same}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
