"""The tappable targets of the top screen in one driver dump, checked against the window: every target lies
inside it, no two overlap, and nothing else takes the taps drawn on one (the driver lists what does as
"coveredBy"). Any end-to-end case can call check_targets on the dump taken with a screenshot.

A target's tappable area is its "visible" rect when a mask clips it (a list item scrolled out of view has none
and is skipped), else its "rect"; rects are [x, y, width, height] in screen pixels, top-left origin. A target
inside another (a button on a draggable panel) is the inner one's to take, so nested paths never count as
overlapping; a screen whose design has one target over another (a backdrop that closes the popup on a tap
outside) names it in allow_overlap, which also lets that target sit under others."""


def _area(target):
    x, y, w, h = target.get("visible", target["rect"])
    return x, y, w, h


def _nested(a, b):
    return a.startswith(b + "/") or b.startswith(a + "/")


def top_screen(dump):
    for screen in dump["screens"]:
        if screen["name"] == dump["top"]:
            return screen
    raise AssertionError(f"the top screen {dump['top']!r} is not among the dumped screens")


def target_faults(dump, allow_overlap=()):
    """What is wrong with the top screen's targets, one line per fault; empty when all is well."""
    width, height = dump["size"]
    faults, areas = [], []
    for t in top_screen(dump)["targets"]:
        x, y, w, h = _area(t)
        if w <= 0 or h <= 0:
            continue
        # The driver rounds to whole pixels: a pixel of slack at each edge.
        if x < -1 or y < -1 or x + w > width + 1 or y + h > height + 1:
            faults.append(f"{t['path']} at {[x, y, w, h]} lies outside the {width}x{height} window")
        covering = [c for c in t.get("coveredBy", []) if c not in allow_overlap and t["path"] not in allow_overlap]
        if covering:
            faults.append(f"{t['path']} is covered by {', '.join(covering)}: a tap on it goes there")
        areas.append((t["path"], (x, y, w, h)))
    for i, (pa, (ax, ay, aw, ah)) in enumerate(areas):
        for pb, (bx, by, bw, bh) in areas[i + 1:]:
            if _nested(pa, pb) or pa in allow_overlap or pb in allow_overlap:
                continue
            across = min(ax + aw, bx + bw) - max(ax, bx)
            down = min(ay + ah, by + bh) - max(ay, by)
            if across > 1 and down > 1:
                faults.append(f"{pa} {[ax, ay, aw, ah]} overlaps {pb} {[bx, by, bw, bh]} by {across}x{down}")
    return faults


def check_targets(dump, allow_overlap=(), context=""):
    faults = target_faults(dump, allow_overlap)
    if faults:
        where = f"{context}: " if context else ""
        raise AssertionError(where + f"{dump['top']} at {dump['size'][0]}x{dump['size'][1]}: " + "; ".join(faults))
