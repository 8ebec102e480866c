"""The consent screen's pieces: a soft square backdrop of scattered cells that
fades out at its edges, so it sits on the dimmed screen in either
orientation, and a shield with a check for the panel's header."""

import math


def consent_art(save, shade, gradient, radial, colors):
    size = 320
    body = radial("glow", [(0, "#5a62a0", 0.95), (0.55, "#3b4371", 0.7), (1, "#1d2140", 0)])
    body += f'<rect x="0" y="0" width="{size}" height="{size}" fill="url(#glow)"/>'
    # Two rings of tilted cells in the board colours, fainter towards the edge.
    for ring, (radius, count, cell, alpha) in enumerate(((96, 9, 22, 0.34), (138, 13, 16, 0.2))):
        for k in range(count):
            angle = 2 * math.pi * k / count + ring * 0.35
            cx, cy = size / 2 + radius * math.cos(angle), size / 2 + radius * math.sin(angle)
            color = colors[(k * 4 + ring) % len(colors)]
            tilt = (k * 23 + ring * 11) % 40 - 20
            half = cell / 2
            body += (f'<g transform="translate({cx:.1f} {cy:.1f}) rotate({tilt})" opacity="{alpha}">'
                     f'<rect x="{-half}" y="{-half}" width="{cell}" height="{cell}" rx="{cell * 0.2:.1f}" fill="{shade(color, 0.8)}"/>'
                     f'<rect x="{-half + 1}" y="{-half + 1}" width="{cell - 2}" height="{cell - 4}" rx="{cell * 0.18:.1f}" fill="{color}"/>'
                     '</g>')
    save("consent_bg", size, size, body)

    shield = "M48 8 L82 20 V46 C82 68 67 82 48 90 C29 82 14 68 14 46 V20 Z"
    save("consent_shield", 96, 96, gradient("g", shade("#5cc26f", 1.2), shade("#5cc26f", 0.85), 8, 90)
         + f'<path d="{shield}" fill="#2f7a3e" transform="translate(0 3)"/>'
         f'<path d="{shield}" fill="url(#g)"/>'
         '<path d="M32 48 L44 60 L66 36" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
         'stroke-linejoin="round"/>')
