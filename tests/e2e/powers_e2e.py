#!/usr/bin/env python3
"""End-to-end checks of the powers on the game screen: bomb mode with the area a dropped bomb would blast, and the
level-up panel of a reached goal, each shot in portrait and in landscape with its targets checked.

usage: powers_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import sys

from e2e import both_orientations, cases_of, check, not_blank, run_case
from gamebot import GameBot, game_errors

BOMB_BUTTON = "Gameplay/PowerContainer/BombPower"


def case_bomb_mode_and_level_up_both_orientations(run):
    """The bomb comes out of its button in both layouts, shows its area over filled cells, blasts and is spent;
    then play reaches the first goal and the achieved panel shows it in both layouts while its reward flies."""
    bot = GameBot(run.binary, run.path("data"), "square")
    try:
        for _ in range(3):
            check(bot.play_move(), "no move in a fresh game")
        bombs = bot.game()["bombPowers"]
        check(bombs > 0, "a new player has bombs")
        bot.send(f"tap {BOMB_BUTTON}")
        bot.send("wait 1")
        # The first bomb shows how it is dropped, on bomb mode's overlay.
        for d in both_orientations(bot, run, "bomb", "SliderHelpInfoPopup"):
            powers = d["game"]["powers"]
            check(powers["bombMode"] and "bomb" in powers, f"bomb mode: {powers}")
            panel = d["game"]["tutorial"]["panel"]
            check(panel["bomb"] and panel["text"] == "txtBombPower_Desc" and panel["canSkipBombPower"], f"the help: {panel}")

        # Held over a filled cell, the bomb marks the area it would blast.
        game = bot.game()
        bomb = game["powers"]["bomb"]
        filled = next(c for c in game["cells"] if c["colour"] != -1)
        bot.send(f"press {bomb['x']} {bomb['y']}")
        bot.send("wait 0.1")
        bot.send(f"move {filled['x']} {filled['y'] + 128} 0.4")  # the bomb rides a tenth of the height above the finger
        bot.send("wait 0.1")
        area = bot.game()["powers"]["bombArea"]
        check(filled["id"] in area, f"the area {area} lacks the cell {filled['id']} under the bomb")
        shot = run.path("bomb-area.png")
        bot.shot(shot)
        check(not_blank(shot), "the area picture is blank")
        bot.send("release")
        bot.send("wait 1.2")
        game = bot.game()
        check(game["bombPowers"] == bombs - 1 and not game["powers"]["bombMode"], f"after the blast: {game['powers']}")
        check(all(game["cells"][cid - 1]["colour"] == -1 for cid in area), "the area is clear")
        check(bot.dump()["top"] == "Gameplay", "the overlay goes with bomb mode")
        # The desktop keeps the analytics events as JSON lines in the data folder.
        with open(os.path.join(run.path("data"), "analytics.jsonl")) as f:
            events = [json.loads(line) for line in f]
        used = [e for e in events if e.get("event") == "power_used_bombpower"]
        check(used and used[0]["parameters"] == {"gamemode": "classic"}, f"the power-use event: {events}")

        moves = 0
        while not bot.game()["levelUp"]["running"]:
            check(moves < 60 and bot.play_move(settle=0.3), f"no goal reached in {moves} moves")
            moves += 1
        for _ in range(30):
            if bot.game()["levelUp"]["panel"] == "achive":
                break
            bot.send("wait 0.1")
        shots = both_orientations(bot, run, "levelup", "Gameplay")
        for d in shots:
            level = d["game"]["levelUp"]
            check(level["panel"] == "achive" and level["score"] == "120", f"the achieved panel: {level}")
        bot.send("wait 8")
        game = bot.game()
        check(not game["levelUp"]["running"] and game["goal"] == 500, f"after the level-up: goal {game['goal']}")
    finally:
        errors = bot.close()
    # No cloud stands behind this run, so the gateway's identity fetch after the consent gate fails, as it should.
    errors = game_errors(errors)
    check(not errors, "\n".join(errors))


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
