#!/usr/bin/env python3
"""End-to-end checks of the block preview (tessivo --block-preview square|hexa), the development screen of the block
templates: Next block steps through every template and back to the first, Turn through every turn of the shown one
and back to its first; each template in each turn is shot, and the shots of a board make one picture of them all.
The screen is shot in portrait and in landscape with its targets checked.

usage: preview_e2e.py CASE TESSIVO_BINARY"""

import os
import struct
import subprocess
import sys
import zlib

from e2e import app_env, cases_of, check, dumps, not_blank, read_png, run_case
from targets import check_targets

THUMB = (180, 320)  # each shot, small enough to read back quickly
COLUMNS = 8


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def preview(run, board, script, size):
    data = run.path(f"data-{board}")
    os.makedirs(data, exist_ok=True)
    name = run.path(f"{board}-{size[0]}.txt")
    with open(name, "w") as f:
        f.write("wait 0.3\n" + script)
    r = subprocess.run([run.binary, "--headless", "--data-dir", data, "--size", f"{size[0]}x{size[1]}", "--block-preview", board,
                        "--script", name], capture_output=True, text=True, timeout=120, env=app_env())
    check(r.returncode == 0, f"{board}: exit {r.returncode}: {r.stderr}")
    check("error" not in r.stderr.lower(), r.stderr)
    return dumps(r.stdout)


def state(dump):
    return next(s for s in dump["screens"] if s["name"] == "BlockPreview")["state"]


def case_every_template_and_turn(run):
    for board in ("square", "hexa"):
        first = state(preview(run, board, "dump\n", THUMB)[0])
        count = first["templates"]
        check(count >= 5 and first["template"] == 0, f"{board}: {first}")
        # Every template in every turn: a shot after each Next and each Turn, and a dump to know where it stands.
        script, shots = [], []
        for template in range(count):
            script.append("dump")
            script.append("tap BlockPreview/Buttons/btnNext\nwait 0.05\ndump")
        d = [state(x) for x in preview(run, board, "\n".join(script) + "\n", THUMB)]
        shown = [s["template"] for s in d[::2]]
        check(shown == list(range(count)), f"{board}: Next shows {shown}")
        check(d[-1]["template"] == 0, f"{board}: Next after the last shows the first again: {d[-1]}")
        turns = [s["turns"] for s in d[::2]]

        script = []
        for template, n in enumerate(turns):
            for turn in range(n):
                shot = run.path(f"{board}-{template}-{turn}.png")
                shots.append(shot)
                script.append(f"shot {shot}")
                script.append("tap BlockPreview/Buttons/btnTurn\nwait 0.15\ndump")
            script.append("tap BlockPreview/Buttons/btnNext\nwait 0.05")
        d = [state(x) for x in preview(run, board, "\n".join(script) + "\n", THUMB)]
        at = 0
        for template, n in enumerate(turns):
            seen = [s["turn"] for s in d[at:at + n]]
            at += n
            # A block that turns goes 1, 2, ... and back to 0; one that cannot stays in its only turn.
            check(seen == [(k + 1) % n for k in range(n)], f"{board} template {template}: turns {seen} of {n}")

        # One picture of the board's blocks in all their turns.
        thumbs = [read_png(s) for s in shots]
        check(all(not_blank(s) for s in shots[:3]), f"{board}: blank shots")
        width, height = THUMB
        lines = (len(thumbs) + COLUMNS - 1) // COLUMNS
        rows = [[(20, 22, 48)] * (width * COLUMNS) for _ in range(height * lines)]
        for i, (w, h, picture) in enumerate(thumbs):
            check((w, h) == THUMB, f"{board}: a shot of {w}x{h}")
            x0, y0 = (i % COLUMNS) * width, (i // COLUMNS) * height
            for y in range(h):
                rows[y0 + y][x0:x0 + w] = picture[y]
        sheet = run.path(f"blocks-{board}.png")
        write_png(sheet, width * COLUMNS, height * lines, rows)
        check(not_blank(sheet), f"{board}: the sheet is blank")
        if os.environ.get("TESSIVO_KEEP_SHOTS"):
            import shutil
            shutil.copy(sheet, os.environ["TESSIVO_KEEP_SHOTS"])


def case_both_orientations(run):
    for size in ((720, 1280), (1280, 720)):
        shot = run.path(f"preview-{size[0]}x{size[1]}.png")
        d = preview(run, "square", f"tap BlockPreview/Buttons/btnNext\nwait 0.1\nshot {shot}\ndump\n", size)[0]
        check(d["top"] == "BlockPreview" and not_blank(shot), f"{size}: top {d['top']}, or a blank picture")
        check_targets(d, context=f"the block preview at {size}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
