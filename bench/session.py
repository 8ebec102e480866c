#!/usr/bin/env python3
"""A player's session, measured from outside: memory through it and the CPU of the idle screens.

    bench/session.py [--runs N] [--window] [--idle-seconds S] BINARY ...

Memory: the menu (after the loading screen), a classic game played to its end by the bot, the coin, power
and customise shops, the settings; the resident size after each and the peak of the whole run. Idle: the
game run as a player runs it (no script, so its own loop paces it), on the menu and on a game, its CPU over
S seconds once it has settled. --window opens windows on $DISPLAY (an Xvfb works); else the runs are
headless, where only the memory means anything. Binaries run interleaved, medians printed side by side.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from gamebot import GameBot  # noqa: E402


def rss(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_run(binary, window):
    data = tempfile.mkdtemp(prefix="tessivo-session-")
    try:
        bot = GameBot(binary, data, None, seed=1, window=window)
        pid = bot.proc.pid
        figures = {}
        bot.send("wait 4")  # the loading screen, then the menu
        figures["menu"] = rss(pid)
        bot.send("tap MainMenu/MainContainer/Modes/Classic")
        bot.send("wait 3")
        for _ in range(400):
            placed = bot.play_move(settle=0.05)
            game = bot.game()
            if game["over"]:
                break
            if placed is None:
                bot.send("wait 0.5")
        bot.send("wait 4")  # the out-of-moves sequence and the game-over screen
        figures["game over"] = rss(pid)
        for shop in ("CoinShopPopup", "PowerShopPopup", "CustomizeShopPopup"):
            bot.send(f"open {shop}")
            bot.send("wait 1.5")
            bot.send("key back")
            bot.send("wait 1")
        figures["shops"] = rss(pid)
        bot.send("open SettingsPopup")
        bot.send("wait 1.5")
        figures["settings"] = rss(pid)
        bot.proc.stdin.write("quit\n")
        bot.proc.stdin.flush()
        _, _, usage = os.wait4(pid, 0)
        figures["peak"] = usage.ru_maxrss / 1024
        return figures
    finally:
        shutil.rmtree(data, ignore_errors=True)


def idle_run(binary, mode, seconds):
    data = tempfile.mkdtemp(prefix="tessivo-idle-")
    try:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"int": GameBot.PLAYER}, f)
        args = [binary, "--data-dir", data, "--seed", "1"] + (["--mode", mode] if mode else [])
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", TESSIVO_CONNECTIVITY="offline")
        p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(8)  # loaded, laid out, every opening animation over
        before = cpu_seconds(p.pid)
        time.sleep(seconds)
        used = cpu_seconds(p.pid) - before
        p.terminate()
        p.wait(timeout=30)
        return 100 * used / seconds
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("binaries", nargs="+")
    a = parser.parse_args()
    goal = 60 if a.window else 80
    memory = {b: [] for b in a.binaries}
    idle = {b: {"menu": [], "game": []} for b in a.binaries}
    for _ in range(a.runs):
        for b in a.binaries:
            memory[b].append(memory_run(b, a.window))
            if a.window:
                idle[b]["menu"].append(idle_run(b, None, a.idle_seconds))
                idle[b]["game"].append(idle_run(b, "square", a.idle_seconds))
    print(f"{'window' if a.window else 'headless'}, medians of {a.runs} runs")
    for b in a.binaries:
        rows = memory[b]
        figures = ", ".join(f"{k} {statistics.median(r[k] for r in rows):.1f}" for k in rows[0])
        print(f"  {b}: resident MiB (goal under {goal} throughout): {figures}")
        if a.window:
            print(f"  {b}: idle CPU % of a core (goal: nothing drawn, the loop asleep): "
                  f"menu {statistics.median(idle[b]['menu']):.2f}, game {statistics.median(idle[b]['game']):.2f}")


if __name__ == "__main__":
    main()
