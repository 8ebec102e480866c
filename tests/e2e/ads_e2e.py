"""The ads through the real app over a scripted network drawn with the house's strip and card (see README, setting
TESSIVO_ADS), from the home screen of a player past the consent screen: the banner strip with the menu's bottom row
lifted over it, the coin shop hiding it and its close showing it again half a second later, the no-video popup's
offer, a video's card with its countdown, the popup waiting and then saying that no video is available, and the
thanks popup, each shot drawn and its targets apart and uncovered."""
import json
import os
import subprocess
import sys
import tempfile

from e2e import app_env, cases_of, check, dumps, read_png, run_case, target
from targets import check_targets

# Banners load; the first video loads and pays once its 2 s countdown has run out, every later load fails.
SCRIPT = {"start": {"delay": 0.2},
          "banner": {"load": [{"latency": 0.3, "ok": True}]},
          "interstitial": {"load": [{"latency": 0.3, "error": "No fill."}]},
          "rewarded": {"load": [{"latency": 0.3, "ok": True}, {"latency": 0.3, "error": "No fill."}],
                       "show": [{"reward": "before", "countdown": 2}]}}
POPUP = "WatchMoreVideosPopup"


def ads_run(run, tag, size):
    data = tempfile.mkdtemp(dir=run.dir, prefix="data-")
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": {"DefaultLanguage": 1, "GDPRPopup": 1, "GDPRPopupNewFlow": 1, "PersonalizeOfferAcceptSet": 1}, "float": {}, "string": {}}, f)
    script_file = os.path.join(data, "ads.json")
    with open(script_file, "w") as f:
        json.dump(SCRIPT, f)
    shots = {k: run.path(f"{tag}-{k}.png") for k in ("strip", "offer", "card", "novideo", "thanks")}
    # The outside services start about 2 s in and the ads half a second later; the banner shows 0.5 s after its
    # load, and the first video is asked for 3 s after the start.
    commands = f"""wait 2
dump
wait 2.5
shot {shots['strip']}
dump
open CoinShopPopup
dump
key back
wait 0.3
dump
wait 0.4
dump
wait 1
open {POPUP}
wait 0.8
shot {shots['offer']}
dump
tap {POPUP}/MainContent/VideoAvailable/btnMore
wait 0.5
shot {shots['card']}
dump
wait 2.2
tap HouseAdCard/btnClose
wait 3.0
dump
tap {POPUP}/MainContent/VideoAvailable/btnMore
wait 3.5
shot {shots['novideo']}
dump
tap {POPUP}/MainContent/VideoNotAvailable/btnOk
wait 1.0
dump
open ThanksForWatchingPopup
wait 1.0
shot {shots['thanks']}
dump
"""
    name = os.path.join(data, "script.txt")
    with open(name, "w") as f:
        f.write(commands)
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--seed", "1", "--size", f"{size[0]}x{size[1]}",
                        "--script", name], capture_output=True, text=True, timeout=120,
                       env=app_env(TESSIVO_ADS=f"scripted:{script_file}"))
    check(r.returncode == 0, f"exit {r.returncode}: {r.stderr[-2000:]}")
    trouble = [line for line in r.stderr.splitlines() if line.startswith(("[error]", "[warning]"))
               and ("ads: " in line.lower() or "ads <><>" in line.lower())]
    check(not trouble, f"the ads logged trouble: {trouble}")
    return dumps(r.stdout), shots


def drawn(path, dump, tag):
    w, h, rows = read_png(path)
    check((w, h) == tuple(dump["size"]), f"{tag}: picture {w}x{h}")
    check(len({rows[y][x] for y in range(0, h, 8) for x in range(0, w, 8)}) > 40, f"{tag}: hardly anything drawn")


def popup_state(dump):
    return next(s for s in dump["screens"] if s["name"] == POPUP)["state"]


def bottom_row(dump):
    return target(dump, "MainMenu/MainContainer/BottomBar/MoreGames")["y"]


def check_run(run, tag, size):
    (bare, strip, shop, closing, reshown, offer, card, after, novideo, closed, thanks), shots = ads_run(run, tag, size)
    check(bare["top"] == "MainMenu" and not bare["ads"]["formats"]["banner"]["showing"], f"{tag}: the menu, no banner yet")
    check(strip["ads"]["formats"]["banner"]["showing"], f"{tag}: the banner strip: {strip['ads']['formats']}")
    check(bottom_row(strip) < bottom_row(bare), f"{tag}: the menu's bottom row is lifted over the banner")
    npa = "0" if strip["services"]["consent"]["ads_personalized_status"] else "1"
    check([c["extras"] for c in strip["ads"]["calls"] if c["call"] == "load"][0] == {"npa": npa},
          f"{tag}: requests carry the personalisation choice: {strip['ads']['calls']}")
    check(shop["top"] == "CoinShopPopup" and not shop["ads"]["formats"]["banner"]["showing"],
          f"{tag}: the coin shop hides the banner at once: {shop['top']}")
    check(closing["top"] == "MainMenu" and not closing["ads"]["formats"]["banner"]["showing"],
          f"{tag}: not yet shown again: {closing['top']}")
    check(reshown["ads"]["formats"]["banner"]["showing"], f"{tag}: shown again half a second after the shop's close")
    check(offer["top"] == POPUP and popup_state(offer)["offer"], f"{tag}: the offer: {offer['top']}")
    check(card["ads"]["showing"] == 17, f"{tag}: the More video's card: {card['ads']['showing']}")
    check(after["top"] == POPUP and popup_state(after)["offer"], f"{tag}: the offer again after the video: {after['stack']}")
    check(popup_state(novideo)["noVideo"], f"{tag}: no video: {popup_state(novideo)}")
    check(closed["stack"] == ["MainMenu"], f"{tag}: OK closes every popup of the chain: {closed['stack']}")
    check(thanks["top"] == "ThanksForWatchingPopup", f"{tag}: the thanks popup: {thanks['top']}")
    for key, dump in (("strip", strip), ("offer", offer), ("card", card), ("novideo", novideo), ("thanks", thanks)):
        drawn(shots[key], dump, f"{tag}-{key}")
        if key != "card":  # the card is no screen of the stack: the popup under it waits
            check_targets(dump, context=f"{tag}-{key}")


def case_portrait(run):
    """Portrait: the strip, the offer, the card, the no-video message and the thanks popup."""
    check_run(run, "portrait", (720, 1280))


def case_landscape(run):
    """Landscape: the same path."""
    check_run(run, "landscape", (1280, 720))


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
