"""The gift bars, powers, level-up and gift reward kit, in the style of
generate.py: the bars' rings around the power buttons, the combo button, bomb
mode's panel and target marks, the level-up panels and ribbon, and the gift
box with its presents."""

import math


def powers_art(save, shade, gradient, radial, star, hex_points, gift_mark):
    # Gift bars: a ring around each power button, filled radially from the top.
    ring = '<circle cx="64" cy="64" r="57" fill="none" stroke="{color}" stroke-width="{width}"/>'
    save("giftbar_track", 128, 128, ring.format(color="#14172b", width=13)
         + ring.format(color="#262a45", width=9))
    for name, color in (("giftbar_rotate", "#8f86ff"), ("giftbar_bomb", "#ffb347")):
        save(name, 128, 128, gradient("g", shade(color, 1.25), shade(color, 0.85), 6, 122)
             + ring.format(color="url(#g)", width=9)
             + '<circle cx="64" cy="64" r="57" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2" '
               'stroke-dasharray="30 330"/>')
    # Where gifts land: a small wrapped box on a golden disc.
    save("gift_icon", 48, 48, gradient("g", "#ffd36b", "#e59a1c", 2, 46)
         + '<circle cx="24" cy="25" r="22" fill="#a8690f"/><circle cx="24" cy="23" r="21" fill="url(#g)"/>'
         + gift_mark(24, 25, 24))

    # The combo button: a teal glossy disc carrying a small bomb and a turn arrow.
    body = gradient("g", shade("#2fb8ac", 1.25), shade("#2fb8ac", 0.85), 6, 88)
    body += f'<circle cx="48" cy="49" r="46" fill="{shade("#2fb8ac", 0.6)}"/>'
    body += '<circle cx="48" cy="46" r="43" fill="url(#g)"/>'
    body += '<ellipse cx="48" cy="22" rx="28" ry="11" fill="#ffffff" fill-opacity="0.25"/>'
    save("power_combo", 96, 96, body)
    save("combo_bomb", 48, 48, '<circle cx="22" cy="28" r="16" fill="#2b2f4a"/><circle cx="17" cy="23" r="5" fill="#ffffff" fill-opacity="0.35"/>'
         '<rect x="28" y="6" width="7" height="12" rx="2" transform="rotate(40 31 12)" fill="#6b7386"/>'
         '<circle cx="38" cy="8" r="5" fill="#fff3c4"/>')
    save("combo_rotate", 48, 48, '<circle cx="24" cy="24" r="20" fill="#6c63d9"/>'
         '<path d="M24 11 A13 13 0 1 1 12 29" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
         '<polygon points="24,3 32,11 24,19" fill="#ffffff"/>')
    save("badge_free", 96, 40, '<rect x="0" y="0" width="96" height="40" rx="20" fill="#3a8f4b"/>'
         '<rect x="2" y="2" width="92" height="34" rx="17" fill="#5cc26f"/>', (20, 20, 20, 20))
    # The soft ring that makes a turn button glow.
    save("rotate_glow", 96, 96, radial("r", [(0, "#ffe27a", 0), (0.55, "#ffe27a", 0), (0.72, "#ffe27a", 0.9), (1, "#ffe27a", 0)])
         + '<circle cx="48" cy="48" r="48" fill="url(#r)"/>')

    # Bomb mode: the bomb resting in its panel, the glow under it, and the cells it would blast.
    save("bomb_drag", 128, 128, gradient("g", "#4a5078", "#1f2238", 30, 120)
         + '<circle cx="60" cy="74" r="44" fill="#14172b"/><circle cx="60" cy="72" r="42" fill="url(#g)"/>'
         '<circle cx="45" cy="56" r="12" fill="#ffffff" fill-opacity="0.3"/>'
         '<rect x="74" y="18" width="18" height="26" rx="4" transform="rotate(40 83 31)" fill="#6b7386"/>'
         '<path d="M92 18 Q100 8 108 12" fill="none" stroke="#c9a66b" stroke-width="4" stroke-linecap="round"/>'
         f'<polygon points="{star(110, 12, 12, 4, 5)}" fill="#ffe27a"/><circle cx="110" cy="12" r="4" fill="#ffffff"/>')
    save("bomb_glow", 128, 128, radial("r", [(0, "#ffb347", 0.75), (0.5, "#f39c3d", 0.35), (1, "#f39c3d", 0)])
         + '<circle cx="64" cy="64" r="64" fill="url(#r)"/>')
    target = '<circle cx="{c}" cy="{cy}" r="{r}" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3"/>'
    save("cell_square_bomb", 64, 64, '<rect x="2" y="2" width="60" height="60" rx="11" fill="#e8505b" fill-opacity="0.55" '
         'stroke="#ffb3b8" stroke-width="3"/>' + target.format(c=32, cy=32, r=12))
    save("cell_hexa_bomb", 64, 56, f'<polygon points="{hex_points(32, 28, 30)}" fill="#e8505b" fill-opacity="0.55" '
         'stroke="#ffb3b8" stroke-width="3"/>' + target.format(c=32, cy=28, r=10))

    # The level-up panels: a board with a golden rim, and the ribbon across its top.
    save("levelup_board", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="30" fill="#c98a12"/>'
         '<rect x="4" y="4" width="88" height="88" rx="26" fill="#3a3f63"/>'
         '<rect x="10" y="10" width="76" height="76" rx="21" fill="#2e3352"/>', (34, 34, 34, 34))
    ribbon = gradient("g", "#ff7a84", "#c8394a", 4, 56)
    ribbon += '<polygon points="0,14 28,14 28,58 14,48 0,58" fill="#9e2c3a"/>'
    ribbon += '<polygon points="160,14 132,14 132,58 146,48 160,58" fill="#9e2c3a"/>'
    ribbon += '<rect x="16" y="4" width="128" height="46" rx="8" fill="url(#g)"/>'
    ribbon += '<rect x="24" y="9" width="112" height="8" rx="4" fill="#ffffff" fill-opacity="0.25"/>'
    save("levelup_ribbon", 160, 60, ribbon, (48, 0, 48, 0))
    save("levelup_rays", 256, 256, radial("r", [(0, "#fff3c4", 0.8), (0.5, "#ffe27a", 0.25), (1, "#ffe27a", 0)])
         + '<circle cx="128" cy="128" r="128" fill="url(#r)"/>'
         + "".join(f'<polygon points="128,128 {128 + 128 * math.cos(math.radians(a - 6)):.1f},{128 + 128 * math.sin(math.radians(a - 6)):.1f} '
                   f'{128 + 128 * math.cos(math.radians(a + 6)):.1f},{128 + 128 * math.sin(math.radians(a + 6)):.1f}" '
                   'fill="#ffffff" fill-opacity="0.18"/>' for a in range(0, 360, 30)))

    # The gift reward screen: the box and its lid, a present's stand, and the banner behind the row.
    box = gradient("g", "#ff7a84", "#c8394a", 10, 150)
    box += '<rect x="8" y="12" width="184" height="140" rx="14" fill="#8c2634"/>'
    box += '<rect x="10" y="10" width="180" height="136" rx="12" fill="url(#g)"/>'
    box += '<rect x="86" y="10" width="28" height="136" fill="#ffd36b"/><rect x="92" y="10" width="6" height="136" fill="#fff3c4" fill-opacity="0.6"/>'
    box += '<rect x="10" y="10" width="180" height="16" fill="#000000" fill-opacity="0.15"/>'
    save("gift_box_bottom", 200, 160, box)
    cap = gradient("g", "#ff8c95", "#d8465a", 30, 84)
    cap += '<path d="M100 34 C80 0 52 4 60 22 C66 34 86 34 100 34 Z" fill="#ffd36b" stroke="#d19a1e" stroke-width="3"/>'
    cap += '<path d="M100 34 C120 0 148 4 140 22 C134 34 114 34 100 34 Z" fill="#ffd36b" stroke="#d19a1e" stroke-width="3"/>'
    cap += '<rect x="0" y="32" width="200" height="52" rx="12" fill="#8c2634"/>'
    cap += '<rect x="2" y="30" width="196" height="50" rx="11" fill="url(#g)"/>'
    cap += '<rect x="86" y="30" width="28" height="50" fill="#ffd36b"/>'
    cap += '<rect x="12" y="36" width="176" height="9" rx="4" fill="#ffffff" fill-opacity="0.25"/>'
    save("gift_box_cap", 200, 88, cap)
    save("present_stand", 128, 128, radial("r", [(0, "#ffffff", 0.35), (0.6, "#ffe27a", 0.15), (1, "#ffe27a", 0)])
         + '<circle cx="64" cy="64" r="64" fill="url(#r)"/><circle cx="64" cy="64" r="46" fill="#ffffff" fill-opacity="0.10" '
           'stroke="#ffffff" stroke-opacity="0.25" stroke-width="3"/>')
    for name, w in (("gift_patti_portrait", 160), ("gift_patti_landscape", 256)):
        body = gradient("g", "#4b5394", "#2e3362", 0, 96)
        body += f'<rect x="0" y="8" width="{w}" height="80" rx="18" fill="#22264a"/>'
        body += f'<rect x="0" y="4" width="{w}" height="80" rx="18" fill="url(#g)"/>'
        body += f'<rect x="12" y="12" width="{w - 24}" height="8" rx="4" fill="#ffffff" fill-opacity="0.15"/>'
        save(name, w, 96, body, (40, 40, 40, 40))
    # A pointing hand for the help screens: a white glove with a dark outline, its finger at the top left.
    hand = ('<g stroke="#1d2140" stroke-width="5" stroke-linejoin="round" fill="#ffffff">'
            '<path d="M22 10 C22 2 36 2 36 10 L36 46 L42 44 C46 38 58 40 58 48 L62 46 C66 40 78 42 78 50 L82 50 '
            'C86 44 98 46 98 56 L98 84 C98 104 84 118 64 118 L50 118 C38 118 30 110 24 100 L8 72 '
            'C4 64 14 56 22 64 L22 10 Z"/></g>'
            '<path d="M26 14 L26 60" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M44 104 L84 104" stroke="#c9cde6" stroke-width="5" stroke-linecap="round"/>')
    save("hand_point", 104, 124, hand)
