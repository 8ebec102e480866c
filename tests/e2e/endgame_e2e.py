#!/usr/bin/env python3
"""End-to-end checks of the end of a game, played by a bot outside the app that only reads the driver's dump,
drags blocks and taps what the dump lists: the out-of-moves sequence, continues for coins and by the house's
video card, the last game over without a continue, a new game, the pause screen and home, with screenshots
of both screens in both orientations.

usage: endgame_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import re
import sys

from e2e import cases_of, check, read_png, run_case
from gamebot import GameBot
from profile_e2e import read_save, write_save
from targets import check_targets

GAME_OVER = "LevelCompletedPopup"
OVERLAY = "SliderHelpInfoPopup"  # bomb mode's


def drop_free_bomb(bot, game):
    """A continue's bomb, dropped with a tap where it takes the most blocks."""
    step = GameBot.pitch(game)
    filled = [c for c in game["cells"] if c["colour"] >= 0]
    best = max(game["cells"], key=lambda a: sum(abs(a["x"] - c["x"]) < 1.6 * step and abs(a["y"] - c["y"]) < 1.6 * step
                                                 for c in filled))
    bot.send(f"tapat {best['x']} {best['y']}")
    bot.send("wait 1.2")


def play_to_game_over(bot, limit=300):
    """Moves until no tray block fits. Answers the game time at which the rules decided it."""
    for _ in range(limit):
        placed = bot.play_move(settle=0.05)
        game = bot.game()
        if game["over"]:
            return bot.dump()["time"]
        if placed is None and game["freeBomb"] and game["inputOpen"]:
            drop_free_bomb(bot, game)
            check(not bot.game()["freeBomb"], "the tap did not drop the free bomb")
            continue
        check(placed is not None, f"the bot is stuck in a running game: {game}")
    raise AssertionError(f"no game over in {limit} moves")


def wait_for_top(bot, name, seconds, step=0.1):
    """Steps the game until the screen is on top; the game time it took."""
    waited = 0.0
    while waited <= seconds:
        d = bot.dump()
        if d["top"] == name:
            return waited, d
        bot.send(f"wait {step}")
        waited += step
    raise AssertionError(f"{name} not on top after {seconds} s: {d['stack']}")


def state(dump, name):
    return next(s for s in dump["screens"] if s["name"] == name)["state"]


def button(dump, name, action):
    """The dump's target of the top screen's button for that action."""
    names = [b["name"] for b in state(dump, name)["buttons"] if b["action"] == action]
    check(names, f"no {action} button on {name}: {state(dump, name)['buttons']}")
    screen = next(s for s in dump["screens"] if s["name"] == name)
    return next(t for t in screen["targets"] if t["path"].endswith("/" + names[0]))


def tap(bot, target, settle):
    bot.send(f"tapat {target['x']} {target['y']}")
    bot.send(f"wait {settle}")


def saturation(rows, x, y):
    r, g, b = rows[y][x]
    return max(r, g, b) - min(r, g, b)


def shots_fit(run, bot, tag):
    """A screenshot of the top screen, drawn, with its targets in the window, apart and uncovered."""
    path = run.path(f"{tag}.png")
    bot.shot(path)
    d = bot.dump()
    check_targets(d, context=tag)
    w, h, rows = read_png(path)
    check((w, h) == tuple(d["size"]), f"{tag}: picture {w}x{h}")
    check(len({rows[y][x] for y in range(0, h, 8) for x in range(0, w, 8)}) > 60, f"{tag}: hardly anything drawn")
    if os.environ.get("TESSIVO_KEEP_SHOTS"):
        import shutil
        shutil.copy(path, os.environ["TESSIVO_KEEP_SHOTS"])
    return d


def with_saved(run, field, value):
    """A data folder whose player's save holds that value in that field (the save as a first run writes it, edited)."""
    data = run.path(f"data-{field}")
    bot = GameBot(run.binary, data, "square")
    bot.close()
    record = read_save(data, "UserData.xml")
    record = re.sub(rf"<{field}>\d+</{field}>", f"<{field}>{value}</{field}>", record)
    write_save(data, "UserData.xml", record)
    return data


def case_new_best_ribbon_both_orientations(run):
    """A game that beats the stored best: the game-over screen's ribbon comes out 2.5 s after it opens and
    sits clear of the score, in portrait and in landscape."""
    bot = GameBot(run.binary, with_saved(run, "UserBestScore_Square", 1), "square", seed=4)
    try:
        play_to_game_over(bot)
        wait_for_top(bot, GAME_OVER, 4.5)
        bot.send("wait 3.2")  # the ribbon pops in after 2.5 s
        for size in ((720, 1280), (1280, 720)):
            bot.send(f"resize {size[0]} {size[1]}")
            bot.send("wait 0.3")
            d = shots_fit(run, bot, f"new-best-{size[0]}x{size[1]}")
            s = state(d, GAME_OVER)
            check(s["newBest"] and s["best"] == s["score"], f"not a new best: {s}")
            ribbon, score = s["ribbon"], s["scoreRect"]
            check(ribbon is not None, f"no ribbon at {size}: {s}")
            apart = ribbon[1] >= score[1] + score[3] or ribbon[1] + ribbon[3] <= score[1] \
                or ribbon[0] >= score[0] + score[2] or ribbon[0] + ribbon[2] <= score[0]
            check(apart, f"the ribbon {ribbon} covers the score {score} at {size}")
    finally:
        bot.close()


def with_coins(run, coins):
    """A data folder whose player has that many coins."""
    return with_saved(run, "Coins", coins)


def case_game_over_continues_new_game_and_pause(run):
    """Out of moves: the blocks grey and the game-over screen opens about 3 s after the decision; two continues
    for 100 coins each, each arming the free bomb; the third game over offers none; a new game starts at 0 with
    the first goal and takes drags; the back key pauses it and resume lets the multiplier run on; home from the
    pause screen reaches the home screen; the best score is in the save after the process ends."""
    data = with_coins(run, 200)
    bot = GameBot(run.binary, data, "square", seed=4)
    best = 0
    try:
        for over in (1, 2, 3):
            decided = play_to_game_over(bot)
            game = bot.game()
            check(not game["inputOpen"], f"game over {over}: the board still takes drags")
            if over == 1:
                # The blocks grey over the second after the decision.
                placed = [c for c in game["cells"] if c["colour"] >= 0 and c["colour"] != 9]
                # A goal reached by the last moves shows its panel over part of the board for a while.
                px, py, pw, ph = game["levelUp"].get("rect", (0, 0, 0, 0))
                placed = [c for c in placed if not (px <= c["x"] < px + pw and py <= c["y"] < py + ph)]
                bot.shot(run.path("before-grey.png"))
                bot.send("wait 1.4")
                bot.shot(run.path("grey.png"))
                rows_before = read_png(run.path("before-grey.png"))[2]
                rows_grey = read_png(run.path("grey.png"))[2]
                coloured = sum(saturation(rows_before, c["x"], c["y"]) > 40 for c in placed)
                greyed = sum(saturation(rows_grey, c["x"], c["y"]) < 12 for c in placed)
                check(coloured >= len(placed) * 0.8 and greyed == len(placed),
                      f"{coloured}/{len(placed)} cells coloured before, {greyed} grey after")
            waited, d = wait_for_top(bot, GAME_OVER, 4.5)
            opened = d["time"] - decided
            check(3.0 <= opened <= 3.6, f"game over {over}: the screen opened {opened:.2f} s after the decision")
            bot.send("wait 1.5")  # its buttons pop in
            d = shots_fit(run, bot, f"game-over-{over}-portrait") if over != 2 else bot.dump()
            s = state(d, GAME_OVER)
            # Every token has landed by now: the screen's score is the game's.
            check(s["score"] == str(d["game"]["score"]), f"shown {s['score']}, played {d['game']['score']}")
            best = max(best, d["game"]["score"])
            if over < 3:
                check(s["continueOffered"] and d["game"]["continuesLeft"] == 3 - over, f"game over {over}: {s}")
                coin = button(d, GAME_OVER, "continueCoins")
                price = next(b["cost"]["coins"] for b in s["buttons"] if b["action"] == "continueCoins")
                check(price == 100 and s["coins"] == 300 - 100 * over, f"coins {s['coins']}, price {price}")
                tap(bot, coin, 1.0)
                d = bot.dump()
                # The free bomb comes out in bomb mode, whose overlay is the tutorial's panel.
                check(d["stack"][-2:] == ["Gameplay", OVERLAY] and not d["game"]["over"],
                      f"continue {over}: {d['stack']} {d['game']['over']}")
                check(d["game"]["freeBomb"] and d["game"]["continuesLeft"] == 2 - over, f"continue {over}: {d['game']}")
                check(d["game"]["inputOpen"], "the board takes drags again")
            else:
                check(not s["continueOffered"], f"a third continue: {s}")
                actions = {b["action"] for b in s["buttons"]}
                check(not actions & {"continueCoins", "continueVideo"}, f"continue buttons on the last game over: {actions}")
                check(s["coins"] == 0, f"coins after two continues: {s['coins']}")
                tap(bot, button(d, GAME_OVER, "newGame"), 3.0)
        d = bot.dump()
        game = d["game"]
        check(d["top"] == "Gameplay" and game["score"] == 0 and game["goal"] == 120 and not game["over"],
              f"the new game: {d['stack']} {game['score']} {game['goal']}")
        check(game["continuesLeft"] == 2 and not game["freeBomb"], f"the new game's continues: {game}")
        check(game["inputOpen"], "the new game takes drags (its intro opened the input gate)")

        # A combo running when the back key pauses the game: its bar stands still, and drains again after resume.
        for _ in range(40):
            if bot.game()["multiplier"] >= 2:
                break
            check(bot.play_move(settle=0.1), "the new game ended before a combo")
        while not bot.game()["inputOpen"]:  # the back key waits for the input gate, as every tap does
            bot.send("wait 0.05")
        fill = bot.game()["multiplierFill"]
        check(0 < fill < 1, f"a combo draining: {fill}")
        bot.send("key back")
        waited, d = wait_for_top(bot, "PausePopup", 1.0)
        paused = bot.game()["multiplierFill"]
        bot.send("wait 1.5")
        shots_fit(run, bot, "pause-portrait")
        check(bot.game()["multiplierFill"] == paused, "the combo bar drained while paused")
        bot.send("tap PausePopup/MainContent/Buttons/btnPlay")
        bot.send("wait 1.0")
        d = bot.dump()
        check(d["top"] == "Gameplay" and d["game"]["multiplierFill"] < paused, f"after resume: {d['top']} {d['game']['multiplierFill']}")

        bot.send("key back")
        wait_for_top(bot, "PausePopup", 1.0)
        bot.send("wait 0.6")
        bot.send("tap PausePopup/MainContent/Buttons/btnHome")
        bot.send("wait 1.0")
        d = bot.dump()
        check(d["stack"] == ["MainMenu"] and "game" not in d, f"home from pause: {d['stack']}")
    finally:
        errors = bot.close()
    check("Error" not in errors, f"the run logged errors: {errors[-2000:]}")
    record = read_save(data, "UserData.xml")
    saved = int(re.search(r"<UserBestScore_Square>(\d+)<", record).group(1))
    check(saved == best and best > 0, f"saved best {saved}, played best {best}")


def case_game_over_video_continue_and_home(run):
    """With the house's placeholder ads, in landscape: the continue is by video; the card shows over everything
    and its close continues the game without taking coins; the pause screen fits; home from the second game
    over reaches the home screen, and the interstitial that the pacing asks for then shows its card."""
    data = run.path("data-house")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"int": GameBot.PLAYER}, f)  # the consent screen accepted (the ads start), the tutorials done
    bot = GameBot(run.binary, data, "square", seed=4, size=(1280, 720), env={"TESSIVO_ADS": "house"})
    try:
        bot.send("key back")
        wait_for_top(bot, "PausePopup", 1.0)
        bot.send("wait 1.0")
        shots_fit(run, bot, "pause-landscape")
        bot.send("key back")  # the back key closes the pause screen at once
        wait_for_top(bot, "Gameplay", 0.5)

        play_to_game_over(bot)
        bot.send("wait 1.6")
        bot.shot(run.path("out-of-moves-landscape.png"))
        wait_for_top(bot, GAME_OVER, 3.0)
        bot.send("wait 1.5")
        d = shots_fit(run, bot, "game-over-landscape")
        s = state(d, GAME_OVER)
        coins = s["coins"]
        check({b["action"] for b in s["buttons"]} >= {"continueVideo", "home"}, f"buttons {s['buttons']}")
        tap(bot, button(d, GAME_OVER, "continueVideo"), 0.8)
        d = bot.dump()
        check(d["ads"]["showing"] == 14 and d["top"] == GAME_OVER, f"the video card: {d['ads']} over {d['top']}")
        bot.shot(run.path("house-card-landscape.png"))
        bot.send("key back")  # the card takes no back key: the game-over screen stays
        bot.send("wait 5.2")  # the video pays once its countdown has run out
        bot.send("tap HouseAdCard/btnClose")
        bot.send("wait 1.0")
        d = bot.dump()
        check(d["stack"][-2:] == ["Gameplay", OVERLAY] and not d["game"]["over"] and d["game"]["freeBomb"],
              f"after the video: {d['stack']}")

        play_to_game_over(bot)
        waited, d = wait_for_top(bot, GAME_OVER, 4.5)
        bot.send("wait 1.5")
        d = bot.dump()
        check(state(d, GAME_OVER)["coins"] == coins, "the video continue took coins")
        tap(bot, button(d, GAME_OVER, "home"), 1.0)
        d = bot.dump()
        check(d["stack"] == ["MainMenu"], f"home from the game over: {d['stack']}")
        check(d["ads"]["showing"] == "interstitial", f"the second game over's interstitial: {d['ads']}")
        bot.send("tap HouseAdCard/btnClose")
        bot.send("wait 0.5")
        check(bot.dump()["ads"]["showing"] is None, "the interstitial card closed")
    finally:
        errors = bot.close()
    check("Error" not in errors, f"the run logged errors: {errors[-2000:]}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
