#!/usr/bin/env python3
"""Whole-process start-up of the game: memory, first frame and start to exit.

    bench/startup.py [--runs N] [--window] [--cold-cache] BINARY[:NAME=VALUE,...] ...

Each binary runs N times, interleaved with the others so they share the machine's
load, and the medians are printed side by side (give the build of main first to
compare against what is there today; the same binary twice with settings of its own
compares those, e.g. SDL_FRAMEBUFFER_ACCELERATION=1 for the window as it was shown
before). A run is timed from just before its launch:
"first frame" is when the driver answers its first command (in a window the first frame
is drawn and shown before the driver reads anything; headless nothing is drawn until
asked, so there two shots follow, and the second's time, spent encoding the same picture
again, is taken off the first's answer), "exit" when the process
has ended. "memory" is the peak resident size. --window opens a window on $DISPLAY (an
Xvfb works); else the runs are headless. Pictures come from $XDG_CACHE_HOME as usual;
--cold-cache gives every run an empty picture cache of its own, as on a first start.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(binary, window, env, cold):
    data = tempfile.mkdtemp(prefix="tessivo-startup-")
    if cold:
        env = dict(env, XDG_CACHE_HOME=os.path.join(data, "cache"))
    args = [binary, "--data-dir", os.path.join(data, "data"), "--seed", "1", "--script", "-"] + ([] if window else ["--headless"])
    start = time.monotonic()
    p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    shot = f"shot {os.path.join(data, 'first.png')}\n".encode()
    p.stdin.write(b"wait 0\n" if window else shot)
    p.stdin.flush()
    first = p.stdout.readline()
    frame = time.monotonic()
    if not window:
        p.stdin.write(shot)
        p.stdin.flush()
        again = p.stdout.readline()
        frame -= time.monotonic() - frame
        first = first if again.strip() == b"ok" else again
    p.stdin.write(b"quit\n")
    p.stdin.flush()
    p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    end = time.monotonic()
    p.returncode = os.waitstatus_to_exitcode(status)
    subprocess.run(["rm", "-rf", data])
    if first.strip() != b"ok" or p.returncode != 0:
        sys.exit(f"{binary}: answered {first!r}, exit {p.returncode}")
    return {"first frame ms": (frame - start) * 1000, "exit ms": (end - start) * 1000,
            "memory MiB": usage.ru_maxrss / 1024}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--cold-cache", action="store_true")
    parser.add_argument("binaries", nargs="+", help="BINARY or BINARY:NAME=VALUE,...")
    a = parser.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"), LANG="C.UTF-8")
    if not a.window:
        env["SDL_VIDEODRIVER"] = "dummy"
    runs = {}
    for item in a.binaries:
        binary, _, settings = item.partition(":")
        runs[item] = (binary, dict(env, **dict(s.split("=", 1) for s in settings.split(",") if s)))
    results = {item: [] for item in runs}
    for _ in range(a.runs):
        for item, (binary, run_env) in runs.items():
            results[item].append(run_once(binary, a.window, run_env, a.cold_cache))
    goal = 150 if a.window else 80
    print(f"{'window' if a.window else 'headless'}, {'cold' if a.cold_cache else 'warm'} picture cache, medians of {a.runs} runs"
          f" (goal: first frame under {goal} ms{'' if a.window else ' with a cold cache'})")
    for item, rows in results.items():
        figures = ", ".join(f"{k} {statistics.median(r[k] for r in rows):.1f}" for k in rows[0])
        print(f"  {item}: {figures}")


if __name__ == "__main__":
    main()
