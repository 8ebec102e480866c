#!/usr/bin/env python3
"""Draws the game's visual kit as SVG files in this folder, plus sprites.json
(each sprite's pixel size and nine-slice border, read by the app at start).

The SVGs are committed; rerun after changing a recipe."""

import json
import math
import os

from flags import flags
from powers_art import powers_art
from customise_art import customise_art
from profile_art import profile_art
from settings_art import settings_art
from consent_art import consent_art
from endgame_art import endgame_art
from spotad_art import spotad_art
from desktop_art import desktop_art
from leaderboard_art import leaderboard_art
from sale_art import sale_art
from share_art import share_art
from rateus_art import rateus_art
from review_art import review_art
from effects_art import effects_art

HERE = os.path.dirname(os.path.abspath(__file__))

# Nine cell colours, ordered as the boards number them (0..8); gift is 9.
COLORS = [
    ("red", "#e8505b"), ("orange", "#f39c3d"), ("yellow", "#f6d04d"),
    ("green", "#5cc26f"), ("teal", "#2fb8ac"), ("blue", "#3f8fe6"),
    ("indigo", "#6c63d9"), ("purple", "#b25fd3"), ("pink", "#f27ab4"),
]

sprites = {}


def shade(hex_color, factor):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if factor >= 1:
        f = factor - 1
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (int(c * factor) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def save(name, w, h, body, border=(0, 0, 0, 0), folder="", file=None, bands=0):
    """Writes NAME.svg (in FOLDER, or as FILE) and lists the sprite; a name may
    also stand for a file written under another name, at another size. BANDS: the
    picture's rows are the same made apart (a vertical gradient), so the app makes
    it in that many bands of rows side by side."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f'{body}\n</svg>\n')
    file = file or os.path.join(folder, name.replace("/", "_") + ".svg")
    if body is not None:
        os.makedirs(os.path.join(HERE, os.path.dirname(file)), exist_ok=True)
        with open(os.path.join(HERE, file), "w") as out:
            out.write(svg)
    sprites[name] = {"file": file, "width": w, "height": h,
                     "border": {"left": border[0], "bottom": border[1], "right": border[2], "top": border[3]}}
    if bands:
        sprites[name]["bands"] = bands


def gradient(gid, top, bottom, y0=0, y1=64):
    # User-space coordinates: the SVG rasteriser misplaces bounding-box gradients when it scales.
    return (f'<defs><linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" x2="0" y2="{y1}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>')


def square_cell(name, color):
    s = 64
    body = gradient("g", shade(color, 1.25), shade(color, 0.85), 3, 58)
    body += f'<rect x="2" y="2" width="60" height="60" rx="11" fill="{shade(color, 0.7)}"/>'
    body += '<rect x="3" y="3" width="58" height="55" rx="10" fill="url(#g)"/>'
    body += f'<rect x="10" y="8" width="44" height="12" rx="6" fill="#ffffff" fill-opacity="0.28"/>'
    save(name, s, s, body)


def hex_points(cx, cy, r):
    # Flat-topped hexagon: the hexagonal board stacks its cells in columns.
    return " ".join(f"{cx + r * math.cos(math.radians(60 * k)):.2f},{cy + r * math.sin(math.radians(60 * k)):.2f}"
                    for k in range(6))


def hex_cell(name, color):
    w, h = 64, 56
    body = gradient("g", shade(color, 1.25), shade(color, 0.85), 2, 54)
    body += f'<polygon points="{hex_points(32, 28, 31)}" fill="{shade(color, 0.7)}"/>'
    body += f'<polygon points="{hex_points(32, 27, 28.5)}" fill="url(#g)"/>'
    body += f'<polygon points="{hex_points(32, 17, 12)}" fill="#ffffff" fill-opacity="0.22"/>'
    save(name, w, h, body)


def pointy_points(cx, cy, rx, ry):
    # A hexagon standing on a point, stretched to rx by ry.
    return " ".join(f"{cx + rx * math.cos(math.radians(90 + 60 * k)):.2f},{cy + ry * math.sin(math.radians(90 + 60 * k)):.2f}"
                    for k in range(6))


def gift_mark(cx, cy, size):
    # A small wrapped box: body, lid, ribbon.
    s = size
    return (f'<rect x="{cx - s * 0.42}" y="{cy - s * 0.1}" width="{s * 0.84}" height="{s * 0.52}" rx="3" fill="#ffffff"/>'
            f'<rect x="{cx - s * 0.5}" y="{cy - s * 0.34}" width="{s}" height="{s * 0.26}" rx="3" fill="#ffffff"/>'
            f'<rect x="{cx - s * 0.08}" y="{cy - s * 0.34}" width="{s * 0.16}" height="{s * 0.76}" fill="#e8505b"/>'
            f'<circle cx="{cx - s * 0.16}" cy="{cy - s * 0.42}" r="{s * 0.12}" fill="none" stroke="#ffffff" stroke-width="3"/>'
            f'<circle cx="{cx + s * 0.16}" cy="{cy - s * 0.42}" r="{s * 0.12}" fill="none" stroke="#ffffff" stroke-width="3"/>')


def gift_cells():
    gold = "#f2b134"
    body = gradient("g", "#ffd36b", "#e59a1c")
    body += f'<rect x="2" y="2" width="60" height="60" rx="11" fill="{shade(gold, 0.7)}"/>'
    body += '<rect x="3" y="3" width="58" height="55" rx="10" fill="url(#g)"/>' + gift_mark(32, 32, 34)
    save("Gift_9", 64, 64, body)
    body = gradient("g", "#ffd36b", "#e59a1c")
    body += f'<polygon points="{hex_points(32, 28, 31)}" fill="{shade(gold, 0.7)}"/>'
    body += f'<polygon points="{hex_points(32, 27, 28.5)}" fill="url(#g)"/>' + gift_mark(32, 29, 28)
    save("HexaGift_9", 64, 56, body)


def empty_cells():
    save("cell_square_empty", 64, 64, '<rect x="3" y="3" width="58" height="58" rx="10" fill="#ffffff" fill-opacity="0.10"/>')
    save("cell_hexa_empty", 64, 56, f'<polygon points="{hex_points(32, 28, 29)}" fill="#ffffff" fill-opacity="0.10"/>')


def rounded(name, w, h, r, fill, edge, border, highlight=True):
    body = gradient("g", shade(fill, 1.15), shade(fill, 0.9), 2, h - 6)
    body += f'<rect x="0" y="0" width="{w}" height="{h}" rx="{r}" fill="{edge}"/>'
    body += f'<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="{r - 2}" fill="url(#g)"/>'
    if highlight:
        body += f'<rect x="{r}" y="5" width="{w - 2 * r}" height="{r * 0.7:.1f}" rx="{r * 0.35:.1f}" fill="#ffffff" fill-opacity="0.25"/>'
    save(name, w, h, body, border)


def frames_and_panels():
    # Nine-slice pieces: the corners keep their radius at every size.
    rounded("button_green", 96, 96, 28, "#5cc26f", "#3a8f4b", (32, 32, 32, 32))
    rounded("button_blue", 96, 96, 28, "#3f8fe6", "#2a63a8", (32, 32, 32, 32))
    rounded("button_orange", 96, 96, 28, "#f39c3d", "#b86d1d", (32, 32, 32, 32))
    rounded("button_grey", 96, 96, 28, "#9aa3b5", "#6b7386", (32, 32, 32, 32))
    panel = ('<rect x="0" y="0" width="96" height="96" rx="30" fill="#2b2f4a"/>'
             '<rect x="4" y="4" width="88" height="88" rx="26" fill="#3a3f63"/>')
    save("panel", 96, 96, panel, (34, 34, 34, 34))
    save("panel_light", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="30" fill="#f4f1ea"/>'
         '<rect x="3" y="3" width="90" height="90" rx="27" fill="#ffffff"/>', (34, 34, 34, 34))
    frame = ('<rect x="0" y="0" width="96" height="96" rx="24" fill="#1f2238"/>'
             '<rect x="6" y="6" width="84" height="84" rx="18" fill="#2e3352"/>'
             '<rect x="10" y="10" width="76" height="76" rx="14" fill="#262a45"/>')
    save("board_frame_square", 96, 96, frame, (30, 30, 30, 30))
    # The hexagonal board is a hexagon standing on a point: its columns of
    # flat-topped cells grow to the middle one. Drawn in board units (columns
    # 70.75 apart, cells 88 apart in a column) with an even margin.
    w, h = 698, 824

    def board_hexagon(pad):
        x = 283 + 46 + pad
        top = 392 + pad
        side = top - (352 - 176) / 283 * x
        pts = [(0, top), (x, side), (x, -side), (0, -top), (-x, -side), (-x, side)]
        return " ".join(f"{w / 2 + px:.1f},{h / 2 - py:.1f}" for px, py in pts)
    # Drawn in greys: the board look tints it (its border colour), so one frame serves every theme.
    hexa = (f'<polygon points="{board_hexagon(20)}" fill="#ababab" stroke="#ababab" stroke-width="24" stroke-linejoin="round"/>'
            f'<polygon points="{board_hexagon(10)}" fill="#ffffff" stroke="#ffffff" stroke-width="16" stroke-linejoin="round"/>'
            f'<polygon points="{board_hexagon(2)}" fill="#d4d4d4" stroke="#d4d4d4" stroke-width="12" stroke-linejoin="round"/>')
    save("board_frame_hexa", w, h, hexa)
    save("white", 8, 8, '<rect width="8" height="8" fill="#ffffff"/>')
    save("circle", 64, 64, '<circle cx="32" cy="32" r="32" fill="#ffffff"/>')
    # Every screen's backdrop, the first frame's largest picture.
    save("background", 64, 128, gradient("g", "#3b4371", "#1d2140", 0, 128) + '<rect width="64" height="128" fill="url(#g)"/>', bands=4)


def icon(name, body, bg=None):
    inner = f'<circle cx="32" cy="32" r="31" fill="{bg}"/>' if bg else ""
    save(name, 64, 64, inner + body)


def icons():
    icon("icon_coin", '<circle cx="32" cy="32" r="28" fill="#c98a12"/><circle cx="32" cy="31" r="25" fill="#f6c33b"/>'
         '<circle cx="32" cy="31" r="17" fill="none" stroke="#e0a623" stroke-width="4"/>'
         '<rect x="28" y="19" width="8" height="24" rx="3" fill="#fff3c4"/>')
    icon("icon_rotate", '<path d="M32 12 A20 20 0 1 1 13 38" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
         '<polygon points="32,2 44,13 32,23" fill="#ffffff"/>', "#6c63d9")
    icon("icon_bomb", '<circle cx="29" cy="37" r="20" fill="#2b2f4a"/><circle cx="22" cy="30" r="6" fill="#ffffff" fill-opacity="0.35"/>'
         '<rect x="36" y="10" width="8" height="14" rx="2" transform="rotate(40 40 17)" fill="#6b7386"/>'
         '<circle cx="48" cy="10" r="6" fill="#f39c3d"/><circle cx="48" cy="10" r="3" fill="#f6d04d"/>')
    icon("icon_pause", '<rect x="20" y="17" width="9" height="30" rx="3" fill="#ffffff"/>'
         '<rect x="35" y="17" width="9" height="30" rx="3" fill="#ffffff"/>', "#3f8fe6")
    icon("icon_home", '<polygon points="32,13 52,31 46,31 46,50 18,50 18,31 12,31" fill="#ffffff"/>'
         '<rect x="28" y="37" width="8" height="13" fill="#5cc26f"/>', "#5cc26f")
    icon("icon_sound", '<polygon points="14,26 24,26 36,15 36,49 24,38 14,38" fill="#ffffff"/>'
         '<path d="M42 24 Q48 32 42 40" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
         '<path d="M47 18 Q57 32 47 46" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>', "#2fb8ac")
    icon("icon_music", '<rect x="24" y="14" width="5" height="30" fill="#ffffff"/><rect x="41" y="10" width="5" height="30" fill="#ffffff"/>'
         '<polygon points="24,14 46,10 46,17 24,21" fill="#ffffff"/>'
         '<ellipse cx="21" cy="45" rx="8" ry="6" fill="#ffffff"/><ellipse cx="38" cy="41" rx="8" ry="6" fill="#ffffff"/>', "#b25fd3")
    icon("icon_close", '<rect x="29" y="12" width="7" height="40" rx="3" transform="rotate(45 32 32)" fill="#ffffff"/>'
         '<rect x="29" y="12" width="7" height="40" rx="3" transform="rotate(-45 32 32)" fill="#ffffff"/>', "#e8505b")
    teeth = "".join(f'<rect x="28" y="8" width="8" height="12" rx="2" transform="rotate({a} 32 32)" fill="#ffffff"/>'
                    for a in range(0, 360, 45))
    icon("icon_settings", teeth + '<circle cx="32" cy="32" r="15" fill="#ffffff"/><circle cx="32" cy="32" r="6" fill="#6b7386"/>',
         "#6b7386")
    # The cloud sync's status: two arrows chasing round while it runs, a tick once it is done.
    icon("icon_sync", '<path d="M46 24 A16 16 0 0 0 17 27" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
         '<polygon points="50,14 52,31 36,26" fill="#ffffff"/>'
         '<path d="M18 40 A16 16 0 0 0 47 37" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
         '<polygon points="14,50 12,33 28,38" fill="#ffffff"/>', "#3f8fe6")
    icon("icon_tick", '<polyline points="18,33 28,43 47,22" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"'
         ' stroke-linejoin="round"/>', "#5cc26f")


def radial(gid, stops):
    body = f'<defs><radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
    for offset, color, opacity in stops:
        body += f'<stop offset="{offset}" stop-color="{color}" stop-opacity="{opacity}"/>'
    return body + '</radialGradient></defs>'


def star(cx, cy, outer, inner, points=4, turn=0):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn - 90 + 180 * k / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def game_kit():
    # Tray slots: a soft well, and the glow that marks where a block will go.
    save("slot_bg", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="28" fill="#ffffff" fill-opacity="0.07"/>'
         '<rect x="2" y="2" width="92" height="92" rx="26" fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="2"/>',
         (32, 32, 32, 32))
    save("slot_highlight", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="26" fill="#ffe27a" fill-opacity="0.12"/>'
         '<rect x="3" y="3" width="90" height="90" rx="26" fill="none" stroke="#ffe27a" stroke-width="5"/>', (32, 32, 32, 32))
    # The spare slot: a dashed bay with a small arrow into it.
    dash = '<rect x="5" y="5" width="118" height="118" rx="26" fill="#ffffff" fill-opacity="0.05" stroke="#ffffff" ' \
           'stroke-opacity="0.35" stroke-width="4" stroke-dasharray="14 10"/>'
    save("spare_bg", 128, 128, dash + '<path d="M64 40 L64 80 M50 68 L64 82 L78 68" fill="none" stroke="#ffffff" '
         'stroke-opacity="0.30" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    # Where a dragged block would land.
    save("cell_square_hover", 64, 64, '<rect x="3" y="3" width="58" height="58" rx="10" fill="#ffffff" fill-opacity="0.35" '
         'stroke="#ffffff" stroke-opacity="0.9" stroke-width="3"/>')
    save("cell_hexa_hover", 64, 56, f'<polygon points="{hex_points(32, 28, 28)}" fill="#ffffff" fill-opacity="0.35" '
         'stroke="#ffffff" stroke-opacity="0.9" stroke-width="3"/>')

    # The goal ring: a track, the fill drawn radially, and the marker riding its edge.
    save("ring_track", 128, 128, '<circle cx="64" cy="64" r="56" fill="#1f2238"/>'
         '<circle cx="64" cy="64" r="52" fill="none" stroke="#14172b" stroke-width="12"/>'
         '<circle cx="64" cy="64" r="44" fill="#2e3352"/>')
    save("ring_fill", 128, 128, gradient("g", "#ffe27a", "#f39c3d", 8, 120)
         + '<circle cx="64" cy="64" r="52" fill="none" stroke="url(#g)" stroke-width="12"/>')
    save("ring_marker", 32, 32, radial("r", [(0, "#ffffff", 1), (0.45, "#fff3c4", 0.95), (1, "#ffe27a", 0)])
         + '<circle cx="16" cy="16" r="16" fill="url(#r)"/>')

    # Goal markers: a round bird for the square board, a flower for the hexagonal one.
    bird = (gradient("b", "#7fd3ff", "#3f8fe6", 14, 58)
            + '<ellipse cx="32" cy="37" rx="22" ry="20" fill="#2a63a8"/>'
            '<ellipse cx="32" cy="36" rx="20" ry="18" fill="url(#b)"/>'
            '<ellipse cx="34" cy="44" rx="12" ry="8" fill="#ffffff" fill-opacity="0.75"/>'
            '<path d="M12 34 Q4 26 10 20 Q16 28 20 30 Z" fill="#2a63a8"/>'
            '<path d="M28 18 Q30 8 38 10 Q34 14 34 19 Z" fill="#f6d04d"/>'
            '<circle cx="40" cy="30" r="5" fill="#ffffff"/><circle cx="41" cy="30" r="2.6" fill="#1f2238"/>'
            '<polygon points="50,33 60,36 50,40" fill="#f39c3d"/>')
    save("goal_bird", 64, 64, bird)
    petals = "".join(f'<ellipse cx="32" cy="15" rx="9" ry="14" fill="#f27ab4" transform="rotate({a} 32 32)"/>'
                     for a in range(0, 360, 60))
    petals += "".join(f'<ellipse cx="32" cy="17" rx="6" ry="10" fill="#f7a6cf" transform="rotate({a} 32 32)"/>'
                      for a in range(0, 360, 60))
    save("goal_flower", 64, 64, petals + '<circle cx="32" cy="32" r="10" fill="#f39c3d"/><circle cx="32" cy="32" r="7" fill="#f6d04d"/>'
         '<circle cx="29" cy="29" r="2.5" fill="#ffffff" fill-opacity="0.7"/>')

    # The multiplier: a track, a fill per look (the stage's colours repeat every six), and its glow.
    save("multiplier_track", 96, 32, '<rect x="0" y="0" width="96" height="32" rx="16" fill="#14172b"/>'
         '<rect x="2" y="2" width="92" height="28" rx="14" fill="#262a45"/>', (16, 16, 16, 16))
    for k, color in enumerate(["#f39c3d", "#f27ab4", "#b25fd3", "#3f8fe6", "#5cc26f", "#e8505b"]):
        save(f"multiplier_bar_{k}", 96, 32, gradient("g", shade(color, 1.3), shade(color, 0.9), 3, 29)
             + '<rect x="3" y="3" width="90" height="26" rx="13" fill="url(#g)"/>'
             '<rect x="10" y="6" width="76" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.35"/>', (16, 16, 16, 16))
    save("glow", 128, 128, radial("r", [(0, "#ffffff", 0.9), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)])
         + '<circle cx="64" cy="64" r="64" fill="url(#r)"/>')

    # Tokens: a bright orb of each colour with a white core; bursts and sparkles.
    for i, (_, color) in enumerate(COLORS):
        save(f"token_{i}", 48, 48, radial("r", [(0, "#ffffff", 1), (0.3, shade(color, 1.35), 1), (0.62, color, 0.9), (1, color, 0)])
             + '<circle cx="24" cy="24" r="24" fill="url(#r)"/>')
    save("spark", 32, 32, f'<polygon points="{star(16, 16, 16, 4)}" fill="#ffffff"/>')
    save("puff", 32, 32, radial("r", [(0, "#ffffff", 1), (0.5, "#ffffff", 0.6), (1, "#ffffff", 0)])
         + '<circle cx="16" cy="16" r="16" fill="url(#r)"/>')

    # Power counters: a red badge with the count, a green one with a plus when none are left.
    save("badge", 40, 40, '<circle cx="20" cy="20" r="19" fill="#a2383f"/><circle cx="20" cy="19" r="17" fill="#e8505b"/>'
         '<ellipse cx="20" cy="11" rx="10" ry="4" fill="#ffffff" fill-opacity="0.3"/>')
    save("badge_plus", 40, 40, '<circle cx="20" cy="20" r="19" fill="#3a8f4b"/><circle cx="20" cy="19" r="17" fill="#5cc26f"/>'
         '<rect x="17" y="9" width="6" height="20" rx="2" fill="#ffffff"/><rect x="10" y="16" width="20" height="6" rx="2" fill="#ffffff"/>')
    # Power buttons: a glossy round button with the power's picture.
    def round_button(name, color, inner):
        body = gradient("g", shade(color, 1.25), shade(color, 0.85), 6, 88)
        body += f'<circle cx="48" cy="49" r="46" fill="{shade(color, 0.6)}"/>'
        body += '<circle cx="48" cy="46" r="43" fill="url(#g)"/>'
        body += '<ellipse cx="48" cy="22" rx="28" ry="11" fill="#ffffff" fill-opacity="0.25"/>'
        save(name, 96, 96, body + inner)
    round_button("power_rotate", "#6c63d9",
                 '<path d="M48 24 A22 22 0 1 1 27 55" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
                 '<polygon points="48,12 62,25 48,37" fill="#ffffff"/>')
    round_button("power_bomb", "#f39c3d",
                 '<circle cx="45" cy="53" r="21" fill="#2b2f4a"/><circle cx="38" cy="46" r="6" fill="#ffffff" fill-opacity="0.35"/>'
                 '<rect x="52" y="24" width="9" height="15" rx="2" transform="rotate(40 56 31)" fill="#6b7386"/>'
                 '<circle cx="65" cy="23" r="6" fill="#fff3c4"/><circle cx="65" cy="23" r="3" fill="#ffffff"/>')
    # The turn button of a tray slot: small, quiet until it helps.
    save("slot_rotate", 64, 64, '<circle cx="32" cy="33" r="30" fill="#3a3f63"/><circle cx="32" cy="31" r="28" fill="#6c63d9"/>'
         '<path d="M32 15 A15 15 0 1 1 18 38" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
         '<polygon points="32,6 42,15 32,24" fill="#ffffff"/>')

    # The top bar behind the score.
    save("topbar", 96, 96, gradient("g", "#2e3352", "#232842", 0, 96)
         + '<rect x="0" y="0" width="96" height="96" rx="30" fill="#1a1d33"/>'
         '<rect x="0" y="0" width="96" height="92" rx="30" fill="url(#g)"/>', (34, 34, 34, 34))


def menu_kit():
    # The big mode buttons and the pill behind the coin count.
    rounded("button_purple", 96, 96, 28, "#6c63d9", "#463f9e", (32, 32, 32, 32))
    save("pill", 96, 56, '<rect x="0" y="0" width="96" height="56" rx="28" fill="#14172b" fill-opacity="0.85"/>'
         '<rect x="2" y="2" width="92" height="52" rx="26" fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="2"/>',
         (28, 28, 28, 28))
    # The tip bubble's tail, under the light panel.
    save("bubble_tail", 48, 24, '<polygon points="0,0 48,0 24,24" fill="#ffffff"/>')
    # The loading veil's spinner: a ring with a bright arc.
    save("spinner", 96, 96, '<circle cx="48" cy="48" r="38" fill="none" stroke="#ffffff" stroke-opacity="0.15" stroke-width="10"/>'
         '<path d="M48 10 A38 38 0 0 1 86 48" fill="none" stroke="#ffe27a" stroke-width="10" stroke-linecap="round"/>')

    # The logo: a square block and a hexagonal one leaning together, as the two boards.
    logo = ""
    cells = [(0, 0, 0), (1, 0, 1), (0, 1, 5), (1, 1, 3), (2, 1, 2)]
    for col, row, c in cells:
        x, y, color = 18 + col * 62, 70 + row * 62, COLORS[c][1]
        logo += (f'<g transform="rotate(-8 120 140)">'
                 f'<rect x="{x}" y="{y}" width="58" height="58" rx="11" fill="{shade(color, 0.7)}"/>'
                 f'<rect x="{x + 1}" y="{y + 1}" width="56" height="53" rx="10" fill="{shade(color, 1.1)}"/>'
                 f'<rect x="{x + 8}" y="{y + 6}" width="40" height="11" rx="5.5" fill="#ffffff" fill-opacity="0.3"/></g>')
    for cx, cy, c in [(250, 92, 7), (300, 121, 4), (250, 150, 8), (300, 179, 6)]:
        color = COLORS[c][1]
        logo += (f'<polygon points="{hex_points(cx, cy, 31)}" fill="{shade(color, 0.7)}"/>'
                 f'<polygon points="{hex_points(cx, cy - 1, 29)}" fill="{shade(color, 1.1)}"/>'
                 f'<ellipse cx="{cx}" cy="{cy - 14}" rx="14" ry="5" fill="#ffffff" fill-opacity="0.3"/>')
    for cx, cy, r in [(196, 40, 14), (350, 70, 9), (30, 40, 8)]:
        logo += f'<polygon points="{star(cx, cy, r, r / 4)}" fill="#ffe27a"/>'
    save("logo_blocks", 370, 240, logo)

    # Mode pictures: a small square board, and the hexagonal board's flower of cells.
    board = '<rect x="4" y="4" width="120" height="120" rx="22" fill="#1f2238" fill-opacity="0.55"/>'
    picks = [0, 2, 5, 3, 1, 7, 4, 8, 6]
    for k, c in enumerate(picks):
        x, y, color = 14 + (k % 3) * 35, 14 + (k // 3) * 35, COLORS[c][1]
        board += (f'<rect x="{x}" y="{y}" width="31" height="31" rx="7" fill="{shade(color, 0.72)}"/>'
                  f'<rect x="{x + 1}" y="{y + 1}" width="29" height="27" rx="6" fill="{shade(color, 1.1)}"/>'
                  f'<rect x="{x + 5}" y="{y + 4}" width="21" height="6" rx="3" fill="#ffffff" fill-opacity="0.3"/>')
    save("mode_classic", 128, 128, board)
    flower = f'<polygon points="{pointy_points(64, 64, 60, 62)}" fill="#1f2238" fill-opacity="0.55"/>'
    centres = [(64, 64)] + [(64 + 33 * math.cos(math.radians(a)), 64 + 33 * math.sin(math.radians(a))) for a in range(30, 390, 60)]
    for (cx, cy), c in zip(centres, [2, 0, 1, 3, 4, 5, 7]):
        color = COLORS[c][1]
        flower += (f'<polygon points="{hex_points(cx, cy, 17)}" fill="{shade(color, 0.72)}"/>'
                   f'<polygon points="{hex_points(cx, cy - 1, 15.5)}" fill="{shade(color, 1.1)}"/>')
    save("mode_hexa", 128, 128, flower)

    # Round icons of the menu's smaller buttons.
    icon("icon_lock", '<path d="M22 30 V22 A10 10 0 0 1 42 22 V30" fill="none" stroke="#ffffff" stroke-width="6"/>'
         '<rect x="15" y="29" width="34" height="25" rx="6" fill="#ffffff"/><circle cx="32" cy="40" r="4" fill="#6c63d9"/>'
         '<rect x="30" y="41" width="4" height="8" rx="2" fill="#6c63d9"/>', "#2b2f4a")
    icon("icon_palette", '<path d="M32 12 C16 12 10 24 10 33 C10 45 20 52 30 52 C35 52 36 48 33 45 C31 42 33 38 38 38 H44 '
         'C50 38 54 34 54 28 C54 19 44 12 32 12 Z" fill="#ffffff"/>'
         '<circle cx="22" cy="30" r="4" fill="#e8505b"/><circle cx="28" cy="21" r="4" fill="#f6d04d"/>'
         '<circle cx="39" cy="21" r="4" fill="#5cc26f"/><circle cx="45" cy="29" r="4" fill="#3f8fe6"/>', "#f27ab4")
    icon("icon_games", '<rect x="14" y="14" width="16" height="16" rx="4" fill="#ffffff"/><rect x="34" y="14" width="16" height="16" rx="4" '
         'fill="#ffffff"/><rect x="14" y="34" width="16" height="16" rx="4" fill="#ffffff"/>'
         '<rect x="34" y="34" width="16" height="16" rx="8" fill="#ffe27a"/>', "#2fb8ac")
    icon("icon_leaderboard", '<rect x="12" y="32" width="13" height="18" rx="2" fill="#ffffff"/>'
         '<rect x="26" y="20" width="13" height="30" rx="2" fill="#ffffff"/><rect x="40" y="38" width="13" height="12" rx="2" fill="#ffffff"/>'
         f'<polygon points="{star(32, 12, 7, 3, 5)}" fill="#ffe27a"/>', "#3f8fe6")
    icon("icon_star", f'<polygon points="{star(32, 33, 22, 9, 5)}" fill="#ffffff"/>', "#f39c3d")
    icon("icon_gamepad", '<rect x="10" y="22" width="44" height="24" rx="12" fill="#ffffff"/>'
         '<rect x="18" y="31" width="12" height="4" rx="1" fill="#5cc26f"/><rect x="22" y="27" width="4" height="12" rx="1" fill="#5cc26f"/>'
         '<circle cx="41" cy="30" r="3" fill="#5cc26f"/><circle cx="46" cy="36" r="3" fill="#5cc26f"/>', "#5cc26f")


def main():
    # The default skin; its pictures carry their colour after the underscore.
    for i, (cname, color) in enumerate(COLORS):
        square_cell(f"Square0_{i}", color)
        hex_cell(f"Hexa0_{i}", color)
    gift_cells()
    empty_cells()
    frames_and_panels()
    icons()
    game_kit()
    menu_kit()
    flags(save)
    profile_art(save, shade, gradient, radial, star)
    settings_art(save, gradient, shade)
    consent_art(save, shade, gradient, radial, [c for _, c in COLORS])
    endgame_art(save, shade, gradient, radial, star)
    leaderboard_art(save, shade, gradient, radial, star)
    sale_art(save, shade, gradient)
    powers_art(save, shade, gradient, radial, star, hex_points, gift_mark)
    customise_art(save, shade, gradient, radial, star, hex_points, square_cell, hex_cell, COLORS)
    spotad_art(save, shade, gradient, hex_points)
    desktop_art(save, gradient)
    share_art(save, shade, gradient, hex_points, [c for _, c in COLORS])
    rateus_art(save, shade, gradient, star)
    review_art(save, shade, gradient, radial, star, gift_mark)
    effects_art(save, shade, gradient, radial, star)
    manifest = {"colors": [c for _, c in COLORS], "sprites": sprites}
    with open(os.path.join(HERE, "sprites.json"), "w") as out:
        json.dump(manifest, out, indent=1, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    main()
