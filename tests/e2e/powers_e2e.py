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


def case_first_bomb_with_its_help_and_closing_helps(run):
    """The first bomb of a game, dragged while its help shows, blasts and spends one bomb in both layouts, even when
    it slides on within the cell it came onto; the help's skip and the back key close only the help and bomb mode,
    and then the back key pauses the game; the combo power's help closes to the game as well."""
    for size in ((720, 1280), (1280, 720)):
        bot = GameBot(run.binary, run.path(f"data-{size[0]}"), "square", seed=7, size=size)
        try:
            for _ in range(3):
                check(bot.play_move(), "no move in a fresh game")
            bot.send(f"tap {BOMB_BUTTON}")
            bot.send("wait 1")
            d = bot.dump()
            panel = d["game"]["tutorial"]["panel"]
            check(d["top"] == "SliderHelpInfoPopup" and panel["text"] == "txtBombPower_Desc", f"the help at {size}: {panel}")
            # One instruction at a time: the help's, not the tray's line as well.
            texts = [t["path"] for s in d["screens"] for t in s["texts"]]
            check("Gameplay/BottomContainer/DraggingPowersParent/txt_Hint" not in texts, f"two instructions at {size}")
            game = d["game"]
            bombs, bomb = game["bombPowers"], game["powers"]["bomb"]
            pitch = GameBot.pitch(game)
            # Onto a filled cell from its corner, then on to its middle: it still blasts there.
            filled = [c for c in game["cells"] if c["colour"] != -1]
            cell = min(filled, key=lambda c: (c["x"] - bomb["x"]) ** 2 + (c["y"] - bomb["y"]) ** 2)
            rise = size[1] // 10  # the bomb rides a tenth of the height above the finger
            bot.send(f"press {bomb['x']} {bomb['y']}")
            bot.send("wait 0.1")
            bot.send(f"move {cell['x'] + 0.45 * pitch:.0f} {cell['y'] + rise + 0.45 * pitch:.0f} 0.5")
            bot.send(f"move {cell['x']} {cell['y'] + rise} 0.3")
            bot.send("wait 0.1")
            check(cell["id"] in bot.game()["powers"]["bombArea"], f"at {size} the bomb over cell {cell['id']} lost it")
            bot.send("release")
            bot.send("wait 1.2")
            d = bot.dump()
            check(d["game"]["bombPowers"] == bombs - 1 and not d["game"]["powers"]["bombMode"], f"at {size}: {d['game']['powers']}")
            check(d["stack"] == ["Gameplay"], f"after the blast at {size}: {d['stack']}")
        finally:
            bot.close()

    bot = GameBot(run.binary, run.path("data-skip"), "square", seed=7)
    try:
        for _ in range(3):
            check(bot.play_move(), "no move in a fresh game")
        bombs = bot.game()["bombPowers"]

        def after(command, settle=1.0):
            bot.send(command)
            bot.send(f"wait {settle}")
            return bot.dump()

        d = after(f"tap {BOMB_BUTTON}")
        check(d["top"] == "SliderHelpInfoPopup", f"the help: {d['stack']}")
        d = after("tap SliderHelpInfoPopup/LevelInfoPanel/Buttons/btn_Skip")
        check(d["stack"] == ["Gameplay"] and not d["game"]["powers"]["bombMode"], f"skipped: {d['stack']}")
        check(d["game"]["bombPowers"] == bombs, "a skip spends no bomb")
        # Once shown, the help stays away: bomb mode's overlay has no text, and the tray says what to do.
        d = after(f"tap {BOMB_BUTTON}")
        check(d["game"]["powers"]["bombMode"] and d["game"]["tutorial"]["panel"]["text"] == "", f"again: {d['game']['tutorial']}")
        texts = [t["path"] for s in d["screens"] for t in s["texts"]]
        check("Gameplay/BottomContainer/DraggingPowersParent/txt_Hint" in texts, f"the tray's line: {texts}")
        d = after("key back")
        check(d["stack"] == ["Gameplay"] and not d["game"]["powers"]["bombMode"], f"back in bomb mode: {d['stack']}")
        d = after("key back")
        check(d["stack"] == ["Gameplay", "PausePopup"], f"the back key pauses the game again: {d['stack']}")
        d = after("key back")
        check(d["stack"] == ["Gameplay"], f"back from the pause: {d['stack']}")
        # The combo power's first tap shows its help, which closes to the game.
        d = after("tap Gameplay/ComboPower")
        check(d["top"] == "ComboPowerHelpPopup", f"the combo's help: {d['stack']}")
        d = after("key back")
        check(d["stack"] == ["Gameplay"], f"the combo's help closed: {d['stack']}")
    finally:
        errors = bot.close()
    errors = game_errors(errors)
    check(not errors, "\n".join(errors))


def case_spare_slot_arrow_both_orientations(run):
    """The empty spare slot shows its arrow; a block parked there hides it in both layouts, and the arrow is back
    once the block has left for the board."""
    bot = GameBot(run.binary, run.path("data"), "square", seed=2)
    try:
        game = bot.game()
        check(game["spareSlot"]["shown"] and game["spareSlot"]["arrow"], f"the empty slot: {game['spareSlot']}")
        spare = game["spareSlot"]
        bot.lift(game["tray"][0])
        bot.send(f"move {spare['x']} {spare['y']} 0.4")
        bot.send("release")
        bot.send("wait 0.6")
        for d in both_orientations(bot, run, "parked", "Gameplay"):
            check(not d["game"]["tray"][3]["empty"] and not d["game"]["spareSlot"]["arrow"], f"parked: {d['game']['spareSlot']}")
        # The bot plays the parked block: it sees the tray's three as empty.
        real = bot.game

        def spare_only():
            game = real()
            for slot in game["tray"][:3]:
                slot["empty"] = True
            return game

        bot.game = spare_only
        placed = bot.play_move()
        bot.game = real
        check(placed and placed["slot"] == 3, f"the parked block found no place: {placed}")
        game = bot.game()
        check(game["tray"][3]["empty"] and game["spareSlot"]["arrow"], f"the block left the slot: {game['spareSlot']}")
    finally:
        bot.close()


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
