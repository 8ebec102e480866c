"""The leaderboard and its result screens, in the kit's style: medals for the
first three places and a plain one for the rest, their ribbons and avatar
rings, the score plates of each row, the rank disc, the four gift markers, gift
boxes in the medals' colours and the flashes of a new place."""

# Gold, silver, bronze, and the slate of every other place.
MEDALS = [("#f6c33b", "#b86d1d"), ("#d9def0", "#7d86a8"), ("#e0955a", "#8f4f22"), ("#7d86c8", "#3a3f63")]
# The gift markers: rank 1, 2, 3 and ranks 4 to 10.
GIFTS = [("red", "#e8505b"), ("blue", "#3f8fe6"), ("purple", "#b25fd3"), ("other", "#5cc26f")]


def leaderboard_art(save, shade, gradient, radial, star):
    for i, (face, edge) in enumerate(MEDALS, start=1):
        # A medal on two ribbon tails; the fourth carries no star, as its number is written on it.
        body = gradient("g", shade(face, 1.25), shade(face, 0.85), 14, 86)
        body += f'<polygon points="26,58 16,96 30,88 38,98 44,64" fill="{shade(edge, 0.9)}"/>'
        body += f'<polygon points="70,58 80,96 66,88 58,98 52,64" fill="{shade(edge, 0.9)}"/>'
        body += f'<circle cx="48" cy="46" r="36" fill="{edge}"/>'
        body += '<circle cx="48" cy="44" r="33" fill="url(#g)"/>'
        body += f'<circle cx="48" cy="44" r="24" fill="none" stroke="{shade(face, 1.4)}" stroke-width="3" stroke-opacity="0.7"/>'
        if i < 4:
            body += f'<polygon points="{star(48, 44, 16, 7, 5)}" fill="{shade(face, 1.5)}" stroke="{edge}" stroke-width="2"/>'
        body += '<path d="M24 30 Q34 16 52 14" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>'
        save(f"lb_badge_{i}", 96, 104, body)
        if i == 4:
            continue
        # The soft halo behind a medal in a row, and the ring round the avatar of that place.
        save(f"lb_badge_bg_{i}", 96, 96, radial("r", [(0, shade(face, 1.3), 0.9), (0.6, face, 0.35), (1, face, 0)])
             + '<circle cx="48" cy="48" r="48" fill="url(#r)"/>')
        save(f"lb_avatar_frame_{i}", 96, 96, gradient("g", shade(face, 1.3), shade(face, 0.8), 2, 94)
             + f'<circle cx="48" cy="48" r="46" fill="{edge}"/><circle cx="48" cy="47" r="44" fill="url(#g)"/>'
             '<circle cx="48" cy="48" r="36" fill="#1f2238"/>')

    # Score plates: the first three places in their metal, other players slate, the player's own green.
    plates = [c for c, _ in MEDALS[:3]] + ["#4a5078", "#5cc26f"]
    for i, colour in enumerate(plates):
        save(f"lb_score_bg_{i}", 96, 64, gradient("g", shade(colour, 1.15), shade(colour, 0.85), 2, 60)
             + f'<rect x="0" y="2" width="96" height="62" rx="24" fill="{shade(colour, 0.6)}"/>'
             '<rect x="0" y="0" width="96" height="58" rx="24" fill="url(#g)"/>'
             '<rect x="12" y="6" width="72" height="10" rx="5" fill="#ffffff" fill-opacity="0.22"/>', (28, 28, 28, 28))
    save("lb_rank_bg", 80, 80, '<circle cx="40" cy="42" r="36" fill="#1f2238"/>'
         '<circle cx="40" cy="40" r="35" fill="#3a3f63"/><circle cx="40" cy="40" r="28" fill="#2e3352"/>')
    # The rows themselves: other players on a dark card, the player's own lit.
    save("lb_row", 96, 96, '<rect x="0" y="4" width="96" height="92" rx="26" fill="#1f2238"/>'
         '<rect x="0" y="0" width="96" height="90" rx="26" fill="#2e3352"/>', (32, 32, 32, 32))
    save("lb_row_own", 96, 96, gradient("g", "#4b5396", "#353a6c", 0, 90)
         + '<rect x="0" y="4" width="96" height="92" rx="26" fill="#1f2238"/>'
         '<rect x="0" y="0" width="96" height="90" rx="26" fill="url(#g)"/>'
         '<rect x="2" y="2" width="92" height="86" rx="24" fill="none" stroke="#ffe27a" stroke-width="4"/>', (32, 32, 32, 32))
    save("lb_row_slot", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="26" fill="#ffffff" fill-opacity="0.05" '
         'stroke="#c9cef0" stroke-opacity="0.35" stroke-width="3" stroke-dasharray="10 8"/>', (32, 32, 32, 32))

    # Gift markers and the result screens' gift boxes, a box and its lid per medal.
    for i, (name, colour) in enumerate(GIFTS, start=1):
        body = gradient("g", shade(colour, 1.25), shade(colour, 0.85), 24, 60)
        body += f'<rect x="8" y="26" width="48" height="32" rx="6" fill="url(#g)"/>'
        body += f'<rect x="4" y="16" width="56" height="14" rx="5" fill="{shade(colour, 1.1)}"/>'
        body += '<rect x="28" y="16" width="8" height="42" fill="#ffe27a"/>'
        body += ('<path d="M32 16 C22 2 10 8 18 15 Z M32 16 C42 2 54 8 46 15 Z" fill="#ffe27a" stroke="#b86d1d" '
                 'stroke-width="2"/>')
        save(f"lb_gift_{name}", 64, 64, body)
        face, edge = MEDALS[i - 1]
        box = gradient("g", shade(face, 1.2), shade(face, 0.8), 0, 120)
        save(f"lb_giftbox_bottom_{i}", 160, 120, box + f'<rect x="8" y="0" width="144" height="118" rx="14" fill="{edge}"/>'
             '<rect x="10" y="0" width="140" height="112" rx="12" fill="url(#g)"/>'
             f'<rect x="70" y="0" width="20" height="112" fill="{shade(colour, 1.1)}"/>')
        lid = gradient("g", shade(face, 1.35), shade(face, 0.9), 40, 90)
        save(f"lb_giftbox_cap_{i}", 180, 96, lid + f'<rect x="0" y="44" width="180" height="50" rx="12" fill="{edge}"/>'
             '<rect x="2" y="44" width="176" height="44" rx="11" fill="url(#g)"/>'
             f'<rect x="80" y="44" width="20" height="44" fill="{shade(colour, 1.1)}"/>'
             f'<path d="M90 46 C60 0 30 20 58 42 Z M90 46 C120 0 150 20 122 42 Z" fill="{shade(colour, 1.1)}" '
             f'stroke="{shade(colour, 0.7)}" stroke-width="3"/>')

    # The flashes of a landing: a burst star in each medal's light, and a plain white one.
    for name, colour in (("gold", "#ffe27a"), ("silver", "#eef1ff"), ("bronze", "#f4b98a"), ("white", "#ffffff")):
        save(f"lb_flash_{name}", 64, 64, radial("r", [(0, "#ffffff", 1), (0.35, colour, 0.8), (1, colour, 0)])
             + '<circle cx="32" cy="32" r="32" fill="url(#r)"/>'
             f'<polygon points="{star(32, 32, 31, 5, 4)}" fill="#ffffff" fill-opacity="0.9"/>')
