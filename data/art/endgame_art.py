"""The end of a game and the pause screen, in the kit's style: a dark inset
for the score, outlined buttons beside the main one, white glyphs for the
buttons, ribbons for "out of moves" and a new best, the sound switches, and
the house's placeholder ad card."""


def endgame_art(save, shade, gradient, radial, star):
    # The score's well inside the panel, and an outlined button for the quieter choices.
    save("panel_inset", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="28" fill="#262a45"/>'
         '<rect x="2" y="4" width="92" height="90" rx="26" fill="#2e3352"/>', (32, 32, 32, 32))
    save("button_ghost", 96, 96, '<rect x="2" y="2" width="92" height="90" rx="28" fill="#ffffff" fill-opacity="0.08"/>'
         '<rect x="3" y="3" width="90" height="88" rx="27" fill="none" stroke="#c9cef0" stroke-opacity="0.7" stroke-width="4"/>',
         (32, 32, 32, 32))

    # White glyphs to sit on the buttons.
    save("glyph_retry", 64, 64, '<path d="M47 21 A20 20 0 1 0 51 38" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
         '<polygon points="54,8 56,28 37,23" fill="#ffffff"/>')
    save("glyph_video", 64, 64, '<rect x="6" y="16" width="36" height="32" rx="8" fill="#ffffff"/>'
         '<polygon points="42,28 58,18 58,46 42,36" fill="#ffffff"/>'
         '<polygon points="19,24 31,32 19,40" fill="#3a8f4b"/>')
    cells = "".join(f'<rect x="{8 + 17 * c}" y="{8 + 17 * r}" width="14" height="14" rx="3" fill="#ffffff" '
                    f'fill-opacity="{1 if (r + c) % 2 == 0 else 0.55}"/>' for r in range(3) for c in range(3))
    save("glyph_board_square", 64, 64, cells)
    hexes = ""
    for cx, cy in ((32, 14), (17, 23), (47, 23), (32, 32), (17, 41), (47, 41), (32, 50)):
        pts = " ".join(f"{cx + 8.5 * dx:.1f},{cy + 8.5 * dy:.1f}" for dx, dy in
                       ((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)))
        hexes += f'<polygon points="{pts}" fill="#ffffff" fill-opacity="{1 if (cx, cy) == (32, 32) else 0.7}"/>'
    save("glyph_board_hexa", 64, 64, hexes)
    save("glyph_brush", 64, 64, '<path d="M42 8 L56 22 L32 46 L18 32 Z" fill="#ffffff"/>'
         '<path d="M16 35 L29 48 Q24 58 12 58 Q8 58 6 56 Q12 52 10 46 Q11 38 16 35 Z" fill="#ffe27a"/>')
    save("glyph_play", 64, 64, '<polygon points="20,12 52,32 20,52" fill="#ffffff" stroke="#ffffff" stroke-width="6" '
         'stroke-linejoin="round"/>')

    # Ribbons: slate for the end of the moves, gold for a new best.
    def ribbon(name, w, h, colour, edge):
        tail = h * 0.35
        body = gradient("g", shade(colour, 1.2), shade(colour, 0.9), 4, h - 8)
        body += (f'<polygon points="0,{tail} {tail * 1.6},{tail} {tail * 1.6},{h - 4} 0,{h - 4} {tail * 0.7},{(tail + h - 4) / 2}" '
                 f'fill="{edge}"/>')
        body += (f'<polygon points="{w},{tail} {w - tail * 1.6},{tail} {w - tail * 1.6},{h - 4} {w},{h - 4} '
                 f'{w - tail * 0.7},{(tail + h - 4) / 2}" fill="{edge}"/>')
        body += f'<rect x="{tail}" y="2" width="{w - 2 * tail}" height="{h - tail - 4}" rx="10" fill="{shade(edge, 0.8)}"/>'
        body += f'<rect x="{tail}" y="0" width="{w - 2 * tail}" height="{h - tail - 8}" rx="10" fill="url(#g)"/>'
        body += f'<rect x="{tail + 14}" y="6" width="{w - 2 * tail - 28}" height="{h * 0.12:.1f}" rx="4" fill="#ffffff" fill-opacity="0.25"/>'
        save(name, w, h, body)
    ribbon("ribbon_slate", 480, 150, "#5a6180", "#3a3f63")
    ribbon("ribbon_gold", 240, 80, "#f6c33b", "#b86d1d")
    save("sparkle", 48, 48, f'<polygon points="{star(24, 24, 24, 6)}" fill="#fff3c4"/>'
         f'<polygon points="{star(24, 24, 12, 3, 4, 45)}" fill="#ffffff"/>')

    # The sound switches: a track, its green fill when on, and a knob with a tick or a dash.
    save("switch_track", 120, 56, '<rect x="0" y="0" width="120" height="56" rx="28" fill="#1f2238"/>'
         '<rect x="3" y="4" width="114" height="50" rx="25" fill="#2e3352"/>')
    save("switch_fill", 120, 56, gradient("g", shade("#5cc26f", 1.2), shade("#5cc26f", 0.9), 2, 54)
         + '<rect x="0" y="0" width="120" height="56" rx="28" fill="#3a8f4b"/>'
         '<rect x="2" y="2" width="116" height="50" rx="25" fill="url(#g)"/>')
    knob = '<circle cx="24" cy="26" r="22" fill="#000000" fill-opacity="0.25"/><circle cx="24" cy="23" r="21" fill="#ffffff"/>'
    save("switch_knob_on", 48, 48, knob + '<path d="M15 23 L22 30 L34 17" fill="none" stroke="#3a8f4b" stroke-width="5" '
         'stroke-linecap="round" stroke-linejoin="round"/>')
    save("switch_knob_off", 48, 48, knob + '<rect x="15" y="20" width="18" height="6" rx="3" fill="#9aa3b5"/>')

    # The house card: a bright poster of the game's own blocks.
    poster = gradient("g", "#4a5fc9", "#2a2f6a", 0, 512) + '<rect width="384" height="512" rx="40" fill="url(#g)"/>'
    poster += radial("r", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)]) + '<circle cx="192" cy="200" r="180" fill="url(#r)"/>'
    colours = ["#e8505b", "#f39c3d", "#f6d04d", "#5cc26f", "#2fb8ac", "#3f8fe6", "#b25fd3"]
    for k, (x, y) in enumerate(((112, 120), (192, 120), (152, 190), (232, 190), (112, 260), (192, 260), (272, 260))):
        c = colours[k]
        poster += (f'<rect x="{x - 34}" y="{y - 34}" width="68" height="68" rx="14" fill="{shade(c, 0.7)}"/>'
                   f'<rect x="{x - 34}" y="{y - 37}" width="68" height="66" rx="14" fill="{c}"/>'
                   f'<rect x="{x - 24}" y="{y - 31}" width="48" height="10" rx="5" fill="#ffffff" fill-opacity="0.3"/>')
    save("house_card", 384, 512, poster)
