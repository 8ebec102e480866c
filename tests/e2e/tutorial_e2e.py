#!/usr/bin/env python3
"""End-to-end checks of the first games on the square board, from empty stored settings: the tutorial's steps on
their prepared boards played by drags and a turn as a player would make them, the stored resume point after each,
a restart that resumes at the stored step, the back key and the pause screen's home during a step, and the panel
shot in portrait and in landscape with its targets checked.

usage: tutorial_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import sys

from e2e import both_orientations, cases_of, check, run_case
from gamebot import GameBot, game_errors

NEW_PLAYER = {"GDPRPopup": 1, "GDPRPopupNewFlow": 1, "PersonalizeOfferAcceptSet": 1}  # past consent, before the tutorial
FIRST_BOARD = {17: 6, 18: 6, 42: 1, 50: 1, 29: 0, 37: 0, 43: 0, 44: 0, 53: 0, 61: 0, 30: 4, 38: 4, 47: 4, 48: 4,
               54: 4, 62: 4}
SECOND_BOARD = {13: 4, 21: 4, 53: 6, 61: 6, 42: 0, 43: 0, 38: 1, 39: 1}
PAUSE = "Gameplay/TopBar/btn_Pause"
PANEL = "SliderHelpInfoPopup"


def stored(bot):
    with open(os.path.join(bot.data, "settings.json")) as f:
        return json.load(f).get("int", {})


def start(run, settings=None):
    data = run.path("data")
    bot = GameBot(run.binary, data, "square", settings=settings)
    bot.data = data
    return bot


def tutorial(bot):
    return bot.game()["tutorial"]


def filled(game):
    return {c["id"]: c["colour"] for c in game["cells"] if c["colour"] != -1}


def wait_for_step(bot, step, seconds=5):
    for _ in range(int(seconds / 0.25)):
        t = tutorial(bot)
        if t["step"] == step and t["showing"] and bot.game()["inputOpen"]:
            return t
        bot.send("wait 0.25")
    raise AssertionError(f"step {step} never showed: {tutorial(bot)}")


def glowing(bot, seconds):
    """The tray slots whose turn button glowed at some moment of that much game time."""
    seen = set()
    for _ in range(int(seconds * 2)):
        seen |= {t["slot"] for t in bot.game()["tray"] if t.get("turnGlow")}
        bot.send("wait 0.5")
    return seen


def drag_onto(bot, slot, first_cell):
    """Lifts the block of a slot and lets go with its first cell over a board cell, as bot.play_move does."""
    game = bot.game()
    lifted = bot.lift(game["tray"][slot])
    check("drag" in lifted, f"slot {slot} did not lift: {lifted['tray'][slot]}")
    target = lifted["cells"][first_cell - 1]
    half = bot.pitch(lifted) / 2
    moved = lifted["drag"]["cells"][0]
    bot.move_by(target["x"] - moved["x"], target["y"] + half - moved["y"])
    now = bot.game()["drag"]["cells"][0]
    bot.move_by(target["x"] - now["x"], target["y"] + half - now["y"], 0.1)
    bot.move_by(0, -half, 0.1)
    bot.send("release")
    bot.send("wait 0.3")


def case_steps_resume_and_complete(run):
    """Steps 1 to 3 on the first board by drags, a quit at step 4 and a restart there, the turn and the drag of
    steps 4 and 5, the spare-slot drop of step 6 and the first free board; the stored keys after each."""
    bot = start(run, NEW_PLAYER)
    try:
        t = wait_for_step(bot, 1)
        game = bot.game()
        check(filled(game) == FIRST_BOARD, f"the first board: {filled(game)}")
        check(t["targets"] == [34] and t["slot"] == 1 and game["goal"] == 30, f"step 1: {t}, goal {game['goal']}")
        check(t["panel"]["text"] == "txtVexoHelp_1" and t["panel"]["skip"], f"the panel: {t['panel']}")
        both_orientations(bot, run, "step1", PANEL)
        # A block the step does not ask for stays in the tray.
        bot.lift(bot.game()["tray"][0])
        check("drag" not in bot.game(), "slot 0 lifted at step 1")
        bot.send("release")

        drag_onto(bot, 1, 34)
        t = wait_for_step(bot, 2)
        check(t["targets"] == [9, 10] and stored(bot).get("ClassicSquare_TutorialHelp_Completed") == 0, f"step 2: {t}")
        drag_onto(bot, 2, 9)
        t = wait_for_step(bot, 3)
        check(t["targets"] == [45, 46], f"step 3: {t}")
        drag_onto(bot, 0, 45)
        bot.send("wait 0.5")
        check(filled(bot.game()) == {}, f"each drag blasted its groups, the last two took the rest: {filled(bot.game())}")
        check(stored(bot).get("ClassicSquare_TutorialHelp_Completed") == 4, f"resume at 4: {stored(bot)}")
        t = wait_for_step(bot, 4)
        check(filled(bot.game()) == SECOND_BOARD, f"the second board: {filled(bot.game())}")
    finally:
        errors = bot.close()
    check(not game_errors(errors), errors)

    # Quit at step 4: the next start resumes there.
    bot = start(run)
    try:
        t = wait_for_step(bot, 4)
        check(filled(bot.game()) == SECOND_BOARD and t["targets"] == [29, 37, 44, 45], f"resumed: {t}")
        both_orientations(bot, run, "step4", PANEL)
        # Three of the glow's draws: only the block the step turns may glow.
        glow = glowing(bot, 38)
        check(glow <= {1}, f"turn buttons glowed at step 4 on slots {glow}")
        rotate = bot.game()["rotatePowers"]
        for _ in range(2):
            bot.send("tap Gameplay/BottomContainer/img_block_bg_1/btn_Rotate")
            bot.send("wait 0.5")
        t = tutorial(bot)
        check(t["step"] == 5 and bot.game()["tray"][1]["turn"] == 2, f"the turned block moves the step on: {t}")
        check(bot.game()["rotatePowers"] == rotate - 1, "the turn spends one power")
        drag_onto(bot, 1, 45)
        bot.send("wait 0.5")
        check(stored(bot).get("ClassicSquare_TutorialHelp_Completed") == 6, f"resume at 6: {stored(bot)}")
        t = wait_for_step(bot, 6)
        game = bot.game()
        check(filled(game) == {} and t["targets"] == [], f"step 6 on an empty board: {t}")
        bot.send("wait 1.6")  # the board slides in, the hand starts
        both_orientations(bot, run, "step6", PANEL)
        glow = glowing(bot, 14)
        check(not glow, f"turn buttons glowed at step 6 on slots {glow}")
        # The block goes into the spare slot.
        lifted = bot.lift(game["tray"][1])
        spare = lifted["spareSlot"]
        check(spare["shown"] and lifted["tray"][3]["empty"], f"the spare slot is there and empty: {spare}")
        bot.send(f"move {spare['x']} {spare['y']} 0.4")
        bot.send("release")
        bot.send("wait 0.6")
        game = bot.game()
        keys = stored(bot)
        check(game["tutorial"]["step"] == -1 and not game["tutorial"]["showing"], f"complete: {game['tutorial']}")
        check(keys.get("ClassicSquare_TutorialHelp") == 1 and keys.get("SpareBlockHelpDone") == 1
              and keys.get("DefaultBlockPlacement") == 1, f"the stored keys: {keys}")
        check(len(filled(game)) == 12 and bot.dump()["top"] == "Gameplay", f"the first free board: {filled(game)}")
        check(bot.play_move(), "free play goes on after the tutorial")
    finally:
        errors = bot.close()
    check(not game_errors(errors), errors)


def case_back_key_and_home(run):
    """The back key skips steps 1 and 4 to the next board; the pause screen's home leaves step 6 for the menu, the
    next start resumes at step 6 and the back key there completes the tutorial, the spare slot left unstored."""
    bot = start(run, NEW_PLAYER)
    try:
        wait_for_step(bot, 1)
        bot.send("key back")
        t = wait_for_step(bot, 4)
        check(filled(bot.game()) == SECOND_BOARD and stored(bot).get("ClassicSquare_TutorialHelp_Completed") == 4,
              f"back at step 1: {t}")
        bot.send("key back")
        wait_for_step(bot, 6)
        bot.send(f"tap {PAUSE}")
        bot.send("wait 1")
        check(bot.dump()["top"] == "PausePopup", "the pause screen opens during a step")
        bot.send("tap PausePopup/MainContent/Buttons/btnHome")
        bot.send("wait 1.5")
        d = bot.dump()
        check(d["stack"] == ["MainMenu"], f"home from step 6: {d['stack']}")
    finally:
        errors = bot.close()
    check(not game_errors(errors), errors)

    bot = start(run)
    try:
        wait_for_step(bot, 6)
        bot.send("key back")
        bot.send("wait 1")
        game = bot.game()
        keys = stored(bot)
        check(game["tutorial"]["step"] == -1 and keys.get("ClassicSquare_TutorialHelp") == 1
              and "SpareBlockHelpDone" not in keys, f"back at step 6 completes: {game['tutorial']}, {keys}")
        check(bot.dump()["top"] == "Gameplay" and bot.play_move(), "free play after the skip")
    finally:
        errors = bot.close()
    check(not game_errors(errors), errors)


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
