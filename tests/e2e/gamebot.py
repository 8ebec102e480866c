"""A player outside the app: it reads only the driver's dump and moves the
pointer (press, move, release), as any outside tool could. Used by the
end-to-end tests and by scripts/screenshots.

    bot = GameBot(binary, data_dir, "square", seed=1, size=(720, 1280))
    while bot.play_move():
        ...
    bot.shot("game.png"); bot.close()
"""

import json
import math
import os
import subprocess
import threading


class GameBot:
    # A player past the consent screen, so that a game's Home leads to the home screen alone, and past the
    # tutorials, so that a game is a free one.
    PLAYER = {"GDPRPopup": 1, "GDPRPopupNewFlow": 1, "PersonalizeOfferAcceptSet": 1, "ClassicSquare_TutorialHelp": 1, "SpareBlockHelpDone": 1, "GiftBlockHelp": 3}

    def __init__(self, binary, data_dir, mode, seed=1, size=(720, 1280), env=None, settings=None, window=False):
        # A new data folder starts with the stored settings given, else those of the player above.
        path = os.path.join(data_dir, "settings.json")
        if not os.path.exists(path):
            os.makedirs(data_dir, exist_ok=True)
            with open(path, "w") as f:
                json.dump({"int": GameBot.PLAYER if settings is None else settings}, f)
        # A window (on $DISPLAY) for what only a window shows, such as its memory; the game's mode, or None for
        # the loading screen and the menu.
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", TESSIVO_CONNECTIVITY="online", **(env or {}))
        if not window:
            env["SDL_VIDEODRIVER"] = "dummy"
        args = [binary, "--data-dir", data_dir, "--seed", str(seed), "--size", f"{size[0]}x{size[1]}", "--script", "-"]
        args += [] if window else ["--headless"]
        args += ["--mode", mode] if mode else []
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, env=env, bufsize=1)
        # Its log lines are read as they come, so a chatty run never blocks on a full pipe.
        self.errors = []
        self.reader = threading.Thread(target=lambda: self.errors.extend(self.proc.stderr), daemon=True)
        self.reader.start()
        self.log = []  # every command sent and its answer
        self.send("wait 2.5")  # the board slides in, the tray grows in
        self.neighbours = None

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        self.log.append((line, answer))
        if answer.startswith("error"):
            raise AssertionError(f"{line}: {answer}")
        return answer

    def dump(self):
        return json.loads(self.send("dump"))

    def game(self):
        return self.dump()["game"]

    def shot(self, path):
        self.send(f"shot {path}")

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)
        self.reader.join(timeout=5)
        return "".join(self.errors)

    # Board geometry as the dump draws it.
    @staticmethod
    def pitch(game):
        cells = game["cells"]
        return min(math.hypot(c["x"] - cells[0]["x"], c["y"] - cells[0]["y"]) for c in cells[1:])

    def touching(self, game):
        if self.neighbours is None:
            step = self.pitch(game)
            self.neighbours = {a["id"]: [b["id"] for b in game["cells"]
                                         if b is not a and math.hypot(a["x"] - b["x"], a["y"] - b["y"]) < step * 1.2]
                               for a in game["cells"]}
        return self.neighbours

    def placements(self, game, drag):
        """Pointer offsets that put every lifted cell over an empty board cell, with
        the cells they would cover: a list of (dx, dy, [(cell id, colour)])."""
        cells = game["cells"]
        step = self.pitch(game)
        d0 = drag[0]
        found = []
        for anchor in cells:
            if anchor["colour"] != -1:
                continue
            used = []
            for d in drag:
                tx, ty = anchor["x"] + d["x"] - d0["x"], anchor["y"] + d["y"] - d0["y"]
                c = min(cells, key=lambda c: (c["x"] - tx) ** 2 + (c["y"] - ty) ** 2)
                if (c["x"] - tx) ** 2 + (c["y"] - ty) ** 2 > (0.3 * step) ** 2 or c["colour"] != -1 \
                        or c["id"] in [u for u, _ in used]:
                    used = None
                    break
                used.append((c["id"], d["colour"]))
            if used:
                found.append((anchor["x"] - d0["x"], anchor["y"] - d0["y"], used))
        return found

    def group_size(self, game, used):
        """The largest same-colour group a placement would make (a player's guess at a blast)."""
        colour = {c["id"]: c["colour"] for c in game["cells"]}
        colour.update(dict(used))
        touching = self.touching(game)
        best = 0
        for cid, col in used:
            seen, stack = {cid}, [cid]
            while stack:
                for n in touching[stack.pop()]:
                    if n not in seen and colour[n] == col:
                        seen.add(n)
                        stack.append(n)
            best = max(best, len(seen))
        return best

    def lift(self, slot):
        grab = slot["grab"]
        self.at = (grab["x"], grab["y"])
        self.send(f"press {grab['x']} {grab['y']}")
        self.send("wait 0.3")  # the lifted block grows to the board's size
        return self.game()

    def move_by(self, dx, dy, seconds=0.3):
        self.at = (self.at[0] + dx, self.at[1] + dy)
        self.send(f"move {self.at[0]:.0f} {self.at[1]:.0f} {seconds}")

    def play_move(self, settle=0.8, before_release=None):
        """One move: the tray block and place that make the biggest group. Returns
        what was placed, or None when the game is over, nothing fits or the bomb is out
        (the tray makes way for it until it is dropped or put away)."""
        for _ in range(12):
            game = self.game()
            if game["over"] or game.get("powers", {}).get("bombMode"):
                return None
            if game["inputOpen"]:
                break
            self.send("wait 0.5")
        for slot in game["tray"]:
            if slot["empty"]:
                continue
            lifted = self.lift(slot)
            if "drag" not in lifted:
                self.send("release")
                continue
            options = self.placements(lifted, lifted["drag"]["cells"])
            if not options:
                self.send("release")
                self.send("wait 0.5")
                continue
            dx, dy, used = max(options, key=lambda o: self.group_size(lifted, o[2]))
            # Half a cell below the place first, between two rows of cells, then
            # straight up onto it: a block that slides on past where it snapped
            # lets go of the snap, as a finger that slides on would.
            half = self.pitch(lifted) / 2
            self.move_by(dx, dy + half)
            # It rides higher or lower above the finger depending on where it is
            # (it comes down near the spare slot): look again and put it right.
            now = self.game()
            if "drag" not in now:
                # A goal reached meanwhile sends a lifted block back: try again.
                self.send("release")
                self.send("wait 0.5")
                return self.play_move(settle, before_release)
            moved = now["drag"]["cells"][0]
            target = lifted["cells"][used[0][0] - 1]
            if abs(moved["x"] - target["x"]) > 1 or abs(moved["y"] - (target["y"] + half)) > 1:
                self.move_by(target["x"] - moved["x"], target["y"] + half - moved["y"], 0.1)
            self.move_by(0, -half, 0.1)
            if before_release:
                before_release(self)
            self.send("release")
            self.send(f"wait {settle}")
            return {"slot": slot["slot"], "cells": used, "before": lifted}
        return None


def game_errors(log):
    """The error lines of a run's log, but for the cloud's failed identity fetch: no cloud stands behind a test run."""
    return [line for line in log.splitlines() if "error" in line.lower() and "AWS Exception" not in line]
