"""The review reward: a wrapped gift with a gold star on its bow, the claim button's gift glyph, and a row of five
stars for the panel's top, in the kit's style (the gift screen's reds and golds)."""


def review_art(save, shade, gradient, radial, star, gift_mark):
    # The gift: a box and lid in the gift screen's red, a gold ribbon, a star where the bow is tied.
    w, h = 220, 220
    body = radial("glow", [(0, "#fff3c4", 0.55), (0.6, "#ffe27a", 0.18), (1, "#ffe27a", 0)])
    body += f'<circle cx="110" cy="118" r="104" fill="url(#glow)"/>'
    body += gradient("box", "#ff7a84", "#c8394a", 96, 206)
    body += '<rect x="34" y="100" width="152" height="108" rx="14" fill="#8c2634"/>'
    body += '<rect x="36" y="96" width="148" height="106" rx="12" fill="url(#box)"/>'
    body += '<rect x="36" y="96" width="148" height="12" fill="#000000" fill-opacity="0.15"/>'
    body += gradient("lid", "#ff8c95", "#d8465a", 70, 110)
    body += '<rect x="24" y="74" width="172" height="40" rx="11" fill="#8c2634"/>'
    body += '<rect x="26" y="70" width="168" height="40" rx="10" fill="url(#lid)"/>'
    body += '<rect x="36" y="76" width="148" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.28"/>'
    body += '<rect x="97" y="70" width="26" height="132" fill="#ffd36b"/><rect x="102" y="70" width="6" height="132" fill="#fff3c4" fill-opacity="0.6"/>'
    # The bow's loops, then the star over the knot.
    body += '<path d="M110 70 C88 36 58 40 66 58 C72 70 92 70 110 70 Z" fill="#ffd36b" stroke="#d19a1e" stroke-width="3"/>'
    body += '<path d="M110 70 C132 36 162 40 154 58 C148 70 128 70 110 70 Z" fill="#ffd36b" stroke="#d19a1e" stroke-width="3"/>'
    body += f'<polygon points="{star(110, 58, 30, 13, 5)}" fill="{shade("#f2b134", 0.7)}" transform="translate(0 3)"/>'
    body += gradient("st", "#fff3c4", "#f2b134", 28, 88)
    body += f'<polygon points="{star(110, 58, 30, 13, 5)}" fill="url(#st)" stroke="#d19a1e" stroke-width="2.5"/>'
    for x, y, r in ((36, 40, 9), (186, 34, 7), (196, 150, 6), (22, 160, 7)):
        body += f'<polygon points="{star(x, y, r, r / 3.5)}" fill="#ffffff" fill-opacity="0.85"/>'
    save("review_gift", w, h, body)

    # The claim button's glyph: the kit's small wrapped box, in white.
    save("glyph_gift", 64, 64, gift_mark(32, 34, 44).replace('fill="#e8505b"', 'fill="#ffffff" fill-opacity="0.55"'))

    # Five gold stars, the middle one largest, as a rating reads.
    w, h = 300, 64
    body = gradient("s", "#fff3c4", "#f2b134", 4, 60)
    for cx, r in ((34, 20), (92, 25), (150, 30), (208, 25), (266, 20)):
        body += f'<polygon points="{star(cx, 34, r, r * 0.45, 5)}" fill="#b07a14" transform="translate(0 3)"/>'
        body += f'<polygon points="{star(cx, 34, r, r * 0.45, 5)}" fill="url(#s)" stroke="#d19a1e" stroke-width="2"/>'
    save("review_stars", w, h, body)
