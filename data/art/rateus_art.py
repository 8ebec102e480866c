"""The rate-us popups' pictures, in the kit's style: a glossy red heart and its broken twin for the love question,
and a cheerful yellow block with a smile and little hearts for the like question."""

LEFT = "M64 112 C58 106 16 80 12 50 C8 26 24 12 42 12 C52 12 60 18 64 28"
RIGHT = "C68 18 76 12 86 12 C104 12 120 26 116 50 C112 80 70 106 64 112"
HEART = LEFT + " " + RIGHT + " Z"
# The crack of the broken heart, from the notch at the top down to the tip.
CRACK = [(56, 46), (70, 60), (58, 78), (68, 92)]


def rateus_art(save, shade, gradient, star):
    red = "#e8505b"

    def heart(gid, top, bottom, path=HEART, shine=True):
        return (gradient(gid, top, bottom, 12, 112)
                + f'<path d="{path}" fill="{shade(bottom, 0.7)}" transform="translate(0 4)"/>'
                + f'<path d="{path}" fill="url(#{gid})"/>'
                + ('<ellipse cx="40" cy="34" rx="16" ry="9" transform="rotate(-30 40 34)" fill="#ffffff" fill-opacity="0.4"/>'
                   if shine else ""))

    save("rate_heart", 128, 128, heart("g", shade(red, 1.3), shade(red, 0.9))
         + f'<polygon points="{star(98, 22, 12, 3)}" fill="#fff3c4"/>')

    # Two halves split along the crack and tipped apart, a shade duller than the whole heart.
    down = " ".join(f"L{x} {y}" for x, y in CRACK)
    up = " ".join(f"L{x} {y}" for x, y in reversed(CRACK))
    dull_top, dull_bottom = "#b47a86", "#7d4a5c"
    # Tipped apart, the halves reach past the whole heart's outline: drawn a little smaller so they stay in the picture.
    save("rate_heart_broken", 128, 128,
         '<g transform="translate(64 64) scale(0.86) translate(-64 -64)">'
         '<g transform="translate(-7 2) rotate(-7 64 112)">' + heart("a", dull_top, dull_bottom, f"{LEFT} {down} Z") + '</g>'
         + '<g transform="translate(7 2) rotate(7 64 112)">'
         + heart("b", dull_top, dull_bottom, f"M64 28 {RIGHT} {up} Z", shine=False) + '</g></g>')

    # A yellow cell with a face, as the board's cells are drawn, and two small hearts beside it.
    yellow = "#f6d04d"
    face = (gradient("f", shade(yellow, 1.25), shade(yellow, 0.85), 20, 132)
            + f'<rect x="18" y="22" width="112" height="112" rx="22" fill="{shade(yellow, 0.7)}"/>'
            + '<rect x="20" y="22" width="108" height="104" rx="20" fill="url(#f)"/>'
            + '<rect x="34" y="32" width="80" height="18" rx="9" fill="#ffffff" fill-opacity="0.3"/>'
            + '<ellipse cx="56" cy="70" rx="8" ry="11" fill="#2b2f4a"/><ellipse cx="92" cy="70" rx="8" ry="11" fill="#2b2f4a"/>'
            + '<circle cx="59" cy="66" r="3" fill="#ffffff"/><circle cx="95" cy="66" r="3" fill="#ffffff"/>'
            + '<path d="M52 92 Q74 114 96 92" fill="none" stroke="#2b2f4a" stroke-width="7" stroke-linecap="round"/>'
            + f'<ellipse cx="42" cy="92" rx="8" ry="5" fill="{red}" fill-opacity="0.35"/>'
            + f'<ellipse cx="106" cy="92" rx="8" ry="5" fill="{red}" fill-opacity="0.35"/>')
    for x, y, s in ((138, 30, 0.26), (150, 70, 0.18)):
        face += f'<path d="{HEART}" fill="{red}" transform="translate({x - 64 * s:.1f} {y - 64 * s:.1f}) scale({s})"/>'
    save("rate_face", 170, 150, face)
